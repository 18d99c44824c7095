/*
 * Runs a dialog around one tab control, which holds the pages. Pages are added before the dialog
 * opens; set-up then registers and places the tab control, or deletes it when there are no pages,
 * which is why later calls test tab for null. OK closes the dialog only after the pages agree, and
 * commands other than OK and Cancel are offered to the current page before the dialog's own
 * entries.
 */
#include "toolkit/property_dialog.h"

#include "foundation/resource_string.h"
#include "platform/win/ctl3d.h"
#include "platform/win/win_input.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"
#include "toolkit/property_keyboard.h"
#include "toolkit/property_page.h"
#include "toolkit/property_tab.h"

namespace {

constexpr int kFrameInset = 8;
constexpr int kButtonGap = 6;

}  // namespace

DEFINE_RESPONSE_ENTRIES(TPropertyDialog,
    Response::Command<&TPropertyDialog::CmOk>(IDOK),
    Response::Command<&TPropertyDialog::CmCancel>(IDCANCEL),
    Response::Message<&TPropertyDialog::EvSize>(WM_SIZE))

TPropertyDialog::TPropertyDialog(TWindow* parent, TResId resId, std::uint16_t style, TModule* module)
    : FDialog(parent, resId, module), tab(new TPropertyTab(this, style)), style(style) {}

TPropertyDialog::~TPropertyDialog() {
  // The hook stays from the first dialog's set-up until the last one is gone.
  if (tab) UnregisterPropertyTab(tab);
  ReleasePropertyHook();
}

void TPropertyDialog::AddPage(UINT titleId, TPropertyPage* page, std::uint16_t state) {
  // The index is the count before AddEntry raises it, so the first page gets 0. The tab control
  // must still exist here, which set-up does not guarantee for a dialog opened without pages.
  page->AttachToDialog(this, GetPageCount());
  // The tab control owns its pages from now on, whether or not the dialog ever opens.
  if (!page->GetHandle()) page->SetParent(tab);
  tab->AddEntry(titleId, page, state);
}

void TPropertyDialog::SelectPage(int index) {
  if (tab) tab->SelectPage(index);
}

void TPropertyDialog::NextPage() {
  if (tab) tab->StepPage(+1);
}

void TPropertyDialog::PreviousPage() {
  if (tab) tab->StepPage(-1);
}

void TPropertyDialog::CmOk() {
  if (style & PropertyStyle::kNoOkCancel) return;
  // The pages are applied only after the closing check has passed, and a refusal from either step
  // leaves the dialog open. Without a tab control there is nothing to ask.
  if (!tab || (tab->CanClosePages() && tab->ApplyPages())) CloseWith(IDOK);
}

void TPropertyDialog::CmCancel() { CloseWith(IDCANCEL); }

void TPropertyDialog::CloseWith(int result) {
  // CmCancel has no test of its own, so this one also stops Cancel in a dialog without the two
  // buttons.
  if (style & PropertyStyle::kNoOkCancel) return;
  if (result == IDOK)
    TDialog::CmOk();
  else if (result == IDCANCEL)
    TDialog::CmCancel();
  else
    CloseWindow(result);
}

// Ends the page area a gap before the OK button: a button whose top is at 300 in client
// coordinates gives a bottom of 294. A dialog without that button keeps the area as it is.
void TPropertyDialog::AdjustPageArea(TRect& area) {
  HWND ok = ::GetDlgItem(HWindow, IDOK);
  if (!ok) return;
  RECT button{};
  ::GetWindowRect(ok, &button);
  POINT topLeft{button.left, button.top};
  ::ScreenToClient(HWindow, &topLeft);
  if (style & PropertyStyle::kButtonsRight)
    area.right = topLeft.x - kButtonGap;
  else
    area.bottom = topLeft.y - kButtonGap;
}

int TPropertyDialog::Execute() { return RunModal(); }

void TPropertyDialog::SetupWindow() {
  FDialog::SetupWindow();
  if (style & PropertyStyle::kLightFont) SetLightFont(HWindow);
  // The handlers need a registered tab control with at least one page, so an empty one is removed
  // instead of being shown.
  if (tab && tab->GetEntryCount() > 0) {
    RegisterPropertyTab(tab);
    LayoutTabControl();
    tab->SetFocus();
  } else {
    DropTabControl();
  }
}

void TPropertyDialog::CleanupWindow() {
  if (tab) {
    // The pages go first, while the dialog's window clean-up has not yet run in the base class.
    tab->DestroyPages();
    // The destructor unregisters the same tab control again, so the call has to accept one that is
    // no longer registered.
    UnregisterPropertyTab(tab);
  }
  FDialog::CleanupWindow();
}

void TPropertyDialog::DropTabControl() {
  if (!tab) return;
  UnregisterPropertyTab(tab);
  delete tab;
  // The null pointer keeps the destructor and the forwarding methods away from the deleted object.
  tab = nullptr;
}

void TPropertyDialog::LayoutTabControl() {
  TRect area = GetClientRect();
  // Hidden tabs are pushed out of the client area: with a tab row 20 pixels high, the top moves
  // from 0 to -20, and the other edges move 2 pixels outside.
  if (style & PropertyStyle::kTabsHidden) {
    area.left -= 2;
    area.right += 2;
    area.bottom += 2;
    area.top -= tab->GetRowHeight();
  } else {
    area.left += kFrameInset;
    area.top += kFrameInset;
    area.right -= kFrameInset;
    area.bottom -= kFrameInset;
  }
  // This comes after the insets because it replaces the right or bottom edge with one measured
  // from the button.
  AdjustPageArea(area);
  tab->SetWindowPos(nullptr, area, SWP_NOZORDER);
  tab->Invalidate();
}

void TPropertyDialog::EvSize(WPARAM kind, LPARAM) {
  // A size message can arrive before the tab control has a window, and a minimized dialog has no
  // useful area to lay out.
  if (tab && tab->GetHandle() && (style & PropertyStyle::kRelayoutOnSize) && kind != SIZE_MINIMIZED)
    LayoutTabControl();
  DefaultProcessing();
}

bool TPropertyDialog::Find(TEventInfo& info) {
  // A page's menu commands and buttons reach it even when they come to the dialog; OK and Cancel
  // are the dialog's own (the pages hand theirs on to it).
  const bool command = info.Msg == WM_COMMAND || info.Msg == WM_COMMAND_ENABLE;
  if (command && info.Id != IDOK && info.Id != IDCANCEL)
    if (TPropertyPage* page = GetPage(); page && static_cast<TEventHandler*>(page)->Find(info)) return true;
  return FindOwnEntry(info) || FDialog::Find(info);
}

bool TPropertyDialog::PreProcessMsg(MSG& msg) {
  // An Alt mnemonic that no button of the dialog has goes to the tabs and the current page.
  if (msg.message == WM_SYSCHAR && tab) {
    const char key = UpperMnemonic(static_cast<char>(msg.wParam));
    TPropertyPage* page = GetPage();
    if (!FindMnemonicChild(HWindow, key) && page && page->HandleMnemonic(key, page)) return true;
  }
  return FDialog::PreProcessMsg(msg);
}

std::uint16_t TPropertyDialog::GetHelpId() const {
  TPropertyPage* page = GetPage();
  // Help follows the current page, and the dialog's own id serves when there is none.
  return page ? page->GetHelpId() : FDialog::GetHelpId();
}

TPropertyPage* TPropertyDialog::GetPage(int index) const { return tab ? tab->GetEntryPage(index) : nullptr; }

int TPropertyDialog::GetPageCount() const { return tab ? tab->GetEntryCount() : 0; }

TPropertyPage* TPropertyDialog::FirstPageThat(const std::function<bool(TPropertyPage&)>& test) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (TPropertyPage* page = GetPage(i); page && test(*page)) return page;
  return nullptr;
}

void TPropertyDialog::ForEachPage(const std::function<void(TPropertyPage&)>& action) const {
  // The count is read again on each pass, so the loop ends correctly if an action changes the
  // number of pages.
  for (int i = 0; i < GetPageCount(); ++i)
    if (TPropertyPage* page = GetPage(i)) action(*page);
}

LRESULT TPropertyDialog::SendToPages(UINT msg, WPARAM wParam, LPARAM lParam) const {
  LRESULT result = 0;
  ForEachPage([&](TPropertyPage& page) {
    // Pages without a window are skipped, and the last page reached decides the result; with no
    // open page it is 0.
    if (page.GetHandle()) result = page.SendMessage(msg, wParam, lParam);
  });
  return result;
}

void TPropertyDialog::SetMinTabWidth(int pixels) {
  if (tab) tab->SetMinTabWidth(pixels);
}

void TPropertyDialog::SetTabTextPadding(int pixels) {
  if (tab) tab->SetTextPadding(pixels);
}

void TPropertyDialog::SetTabLineColor(TColor colour) {
  if (tab) tab->SetLineColor(colour);
}

void TPropertyDialog::RefreshAllTabColors() {
  // This reaches the registered tab controls of other open dialogs too, not just this one's.
  ForEachOpenPropertyTab([](TPropertyTab& open) { open.UpdateColors(); });
  if (Ctl3dEnabled()) Ctl3dColorChange();
}
