// The outbox window: an MDI child listing the outbox messages with their state icons, subject,
// recipients and date, from which messages are opened again, deleted and searched.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/layout_window.h"
#include "platform/framework/mdi_child.h"
#include "store/out_box_view.h"
#include "toolkit/browse_header_msg_handler.h"
#include "toolkit/icon_row.h"
#include "toolkit/list_iterator.h"
#include "toolkit/list_painter.h"

class DocMgr;
class HeaderWin;
class ListBrowser;
class TCommandEnabler;

constexpr UINT CM_OUTBOX_OPEN_MESSAGE = 4409;
constexpr UINT CM_OUTBOX_DELETE_MESSAGES = 4410;

// The icons of the status column for one outbox item: column 0 the outcome (0 failed, 1 sent),
// column 1 the progress (0 queued, 1 being sent); -1 shows nothing.
struct OutBoxIcons {
  int outcome;
  int progress;
};
OutBoxIcons OutBoxItemIcons(const OutBoxItem& item);

// Reads [Browser] OutBoxColumns over the default starts of columns 1-3.
void ReadOutBoxColumns(std::int16_t starts[3]);

class OutBoxClient : public TLayoutWindow, public ListIterator, public ListPainter, public BrowseHeaderMsgHandler {
 public:
  OutBoxClient(TWindow* parent, DocMgr& documents);
  ~OutBoxClient() override;

  void SetupWindow() override;

  // Keeps the text for Find Next and searches for it; true when a message was found.
  bool FindText(bool fromStart, const std::string& text);

  ListBrowser* GetList() const { return list; }
  HeaderWin* GetHeader() const { return header; }
  OutBox* GetOutBox() const { return view.GetOutBox(); }
  const std::string& GetSearchText() const { return searchText; }
  COLORREF ItemTextColor(const OutBoxItem& item, bool isSelected, bool showHighlight) const;

  // ListIterator
  long GetRowCount() override;
  std::int16_t Notify(int kind, WPARAM keys, long row, TPoint point) override;
  // ListPainter
  void PaintRowContents(TDC& dc, long row, bool isFocusRow, bool isSelected, bool showHighlight, const TRect& rowRect,
                        const TRect& paintRect) override;
  void AdjustRowHeight(TDC& dc, int& height, int normalHeight, int boldHeight) override;
  // HeaderMsgHandler
  void ColumnClicked(int) override {}
  void ColumnsResized() override;

 protected:
  void CmOpenMessage();
  void CeOpenMessage(TCommandEnabler& ce);
  void CmDeleteMessages();
  void CmFind();
  void CeFind(TCommandEnabler& ce);
  void CmFindNext();
  void CeFindNext(TCommandEnabler& ce);
  void CmSelectAll();
  void CeSelectAll(TCommandEnabler& ce);
  void EvSetFocus();
  void EvWinIniChange();
  LRESULT EvSettingsChanged(WPARAM, LPARAM changedIds);
  DECLARE_RESPONSE_TABLE(OutBoxClient);

 private:
  // The outbox view passes every notice of the document on to the list.
  class ClientView : public OutBoxView {
   public:
    ClientView(DocMgr& documents, OutBoxClient& owner) : OutBoxView(documents), owner(owner) {}
    void Notify(WORD code, WORD detail, LPARAM value) override;

   private:
    OutBoxClient& owner;
  };
  class List;

  bool Search(bool fromStart, const std::string& text);
  void OpenCurrentMessage();
  void ReadColors();
  void RefreshColumnPixels();
  void ListFocusChanged(bool gained);

  ClientView view;
  HeaderWin* header;
  ListBrowser* list;
  int frameWidth;
  std::int16_t columnPixels[5] = {};
  IconRow icons;
  std::string searchText;
  COLORREF normalColor = 0;
  COLORREF unreadColor = 0;
  COLORREF selectedUnreadColor = 0;
};

class OutBoxWin : public TMDIChild {
 public:
  OutBoxWin(TMDIClient& parent, DocMgr& documents);

  bool Create() override;
  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  // The workspace forgets its outbox window before the window goes.
  void CleanupWindow() override;
  OutBoxClient* GetOutBoxClient() const { return client; }

 private:
  OutBoxClient* client;
};
