// The tab control of a property dialog (window class "tbProperty"): one row of tabs that scrolls
// with two arrows, or several rows that bring the selected row to the front; it creates the page
// windows below the tabs (at once or when first shown), and asks the pages whether they may be
// left and applied.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/color.h"
#include "platform/framework/control.h"
#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"

class TPropertyPage;

struct TPropertyEntry {
  std::string title;
  TPropertyPage* page;  // not owned; several entries may name one page
  std::uint16_t width = 0;
  std::uint16_t state;  // 0 disabled; with kStateHides also hidden
};

class TPropertyTab : public TControl {
 public:
  static constexpr int kControlId = 29000;
  static constexpr int kMaxRows = 20;
  static constexpr int kDefaultMinTabWidth = 64;
  struct Row {
    int first;
    int last;
  };

  TPropertyTab(TWindow* parent, std::uint16_t style);
  ~TPropertyTab() override;

  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  void AddEntry(UINT titleId, TPropertyPage* page, std::uint16_t state);
  // -1 does nothing; the current entry again only moves the focus to the tabs.
  void SelectPage(int index);
  // The next shown and enabled entry in the direction (+1 or -1), wrapping round.
  void StepPage(int direction);
  // The first enabled entry whose title has the (upper-case) mnemonic; false when none.
  bool SelectByMnemonic(char key);
  // One-row style: moves the first shown entry by the step over disabled entries.
  void ScrollTabs(int step);

  std::uint16_t GetEntryState(int index) const;
  void SetEntryState(int index, std::uint16_t state);
  bool IsEntryShown(int index) const;
  bool IsCurrent(int index) const { return index == current; }
  int GetCurrent() const { return current; }
  int GetEntryCount() const { return static_cast<int>(entries.size()); }
  // -1: the current entry's page; null for an index out of range.
  TPropertyPage* GetEntryPage(int index) const;
  std::uint16_t GetStyle() const { return style; }

  // Every page is asked to be left; the first that refuses becomes current with its focus back.
  bool CanClosePages();
  // Every page whose window exists applies its data; false at the first that refuses.
  bool ApplyPages();
  void DestroyPages();

  void SetMinTabWidth(int pixels);
  void SetTextPadding(int pixels);
  void SetLineColor(TColor colour);
  void UpdateColors();
  void FocusFirstPageItem();

  // The layout as it stands (client coordinates).
  int GetRowCount() const { return rowCount; }
  // The entries of the row shown at that position, 0 being the front row next to the pages.
  Row GetRowAt(int position) const { return rows[rowOrder[position]]; }
  int GetRowHeight() const { return rowHeight; }
  int GetTabWidth(int index) const { return entries[index].width; }
  // An empty rectangle for an entry that has no tab on screen.
  TRect GetTabRect(int index) const;
  const TRect& GetPageRect() const { return pageRect; }
  bool IsLeftArrowEnabled() const { return leftArrow; }
  bool IsRightArrowEnabled() const { return rightArrow; }
  bool AreArrowsShown() const { return leftArrow || rightArrow; }
  int GetFirstShown() const { return firstShown; }
  // The entry whose tab holds the point, -1 for none.
  int EntryAt(const TPoint& point) const;

 protected:
  void EvLButtonDown(WPARAM keys, LPARAM point);
  void EvSize(WPARAM kind, LPARAM size);
  void EvFocusChange();
  void EvKeyDown(WPARAM key, LPARAM data);
  LRESULT EvGetDlgCode(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TPropertyTab);

 private:
  bool MultiRow() const;
  int Measure(TDC& dc, const TPropertyEntry& entry) const;
  void LayoutTabs();
  void StretchRows();
  void RestretchRows();
  // The tabs measured and laid out again after a change of their widths.
  void Relayout();
  void UpdateScrollArrows();
  bool ScrollToEntry(int index);
  void ShowCurrentPage();
  void MovePages() const;
  int RowPositionOf(int index) const;
  // The x where the entry's tab starts on its run of tabs, counted from that run's start.
  int TabLeft(int index) const;
  int ShownWidth(int index) const;
  TRect RowsRect() const;
  TRect ArrowRect(bool left) const;
  TRect ArrowArea() const;
  int ClientRight() const;
  void RepaintTab(int index);
  void RepaintRows();

  void PaintFrame(TDC& dc, const TRect& client);
  void PaintArrows(TDC& dc);
  void PaintRow(TDC& dc, int position);
  void PaintTab(TDC& dc, int index, const TRect& span, bool front);
  void PaintLabel(TDC& dc, int index, const TRect& tab);

  std::vector<TPropertyEntry> entries;
  TFont normalFont;
  std::unique_ptr<TFont> boldFont;
  std::unique_ptr<TPen> outlinePen;
  int current = 0;
  std::uint16_t style;
  int rowHeight = 0;
  int textHeight = 0;
  int minTabWidth = kDefaultMinTabWidth;
  int labelPadding = 6;
  TRect pageRect;
  int rowCount = 1;
  Row rows[kMaxRows] = {};
  int rowOrder[kMaxRows];
  int firstShown = 0;
  bool leftArrow = false;
  bool rightArrow = false;
  int rowLimit = 0;
  TColor highlight, face, shadow, frame;
  bool look3d;
};
