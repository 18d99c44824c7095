// The tabbed dialog of the program: a template with OK, Cancel and Help, and a tab control over
// the rest that shows one page at a time. The dialog routes commands to the current page, asks
// every page before it closes with OK, answers help for the current page, and while it is open
// a keyboard hook lets Tab, Shift+Tab, Ctrl+PgUp and Ctrl+PgDn cross between pages and buttons.
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/f_dialog.h"
#include "toolkit/property_style.h"

class TPropertyPage;
class TPropertyTab;

class TPropertyDialog : public FDialog {
 public:
  TPropertyDialog(TWindow* parent, TResId resId, std::uint16_t style = 0, TModule* module = nullptr);
  ~TPropertyDialog() override;

  // Pages are added in tab order before the dialog runs; the dialog owns them from here on.
  virtual void AddPage(UINT titleId, TPropertyPage* page, std::uint16_t state = 1);
  virtual void SelectPage(int index);
  virtual void NextPage();
  virtual void PreviousPage();
  // Called each time a page has become current.
  virtual void PageSelected(int) {}
  virtual void CmOk();
  virtual void CmCancel();
  // 1 closes as OK, 2 as Cancel, any other result ends the dialog with it.
  virtual void CloseWith(int result);
  // Cuts the page area so that the buttons stay free.
  virtual void AdjustPageArea(TRect& area);

  // Runs the dialog modally: IDOK, IDCANCEL or the result given to CloseWith.
  int Execute() override;
  void SetupWindow() override;
  void CleanupWindow() override;
  bool PreProcessMsg(MSG& msg) override;
  // The current page's help topic.
  std::uint16_t GetHelpId() const override;

  // -1: the current page.
  TPropertyPage* GetPage(int index = -1) const;
  int GetPageCount() const;
  TPropertyPage* FirstPageThat(const std::function<bool(TPropertyPage&)>& test) const;
  void ForEachPage(const std::function<void(TPropertyPage&)>& action) const;
  LRESULT SendToPages(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetMinTabWidth(int pixels);
  void SetTabTextPadding(int pixels);
  void SetTabLineColor(TColor colour);
  // Null once set-up found no pages.
  TPropertyTab* GetTabControl() const { return tab; }
  std::uint16_t GetStyle() const { return style; }

  // Refreshes the colours of every open tab control after the system colours changed.
  static void RefreshAllTabColors();

 protected:
  void EvSize(WPARAM kind, LPARAM size);
  // Commands and their enablers go to the current page first when it has an entry for them.
  DECLARE_RESPONSE_TABLE(TPropertyDialog);

 private:
  void LayoutTabControl();
  void DropTabControl();

  TPropertyTab* tab;
  std::uint16_t style;
};
