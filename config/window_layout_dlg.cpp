/*
 * Lets the user pick a pane arrangement and a pane order from two strips of picture buttons. A
 * click or an arrow key changes a strip's selected index and calls SelectionChanged, through which
 * the upper strip has the dialog swap the lower strip's pictures. SetupWindow fits the dialog
 * round the strips once their real size is known. The caller's values are read at construction and
 * written in CanClose.
 */
#include "config/window_layout_dlg.h"

#include <algorithm>

#include "platform/framework/dc.h"

namespace {

constexpr int kTemplate = 20601;
constexpr int kArrangementLabel = 101;
constexpr int kArrangementPlace = 102;
constexpr int kOrderLabel = 103;
constexpr int kOrderPlace = 104;
constexpr int kHelpButton = 20;

constexpr LayoutPictures kArrangementPictures = {20529, 20530, 20531, 20532, 20533, 20534};

// The pictures are numbered row by row, six orders to an arrangement: arrangement 2 with order 3
// is 20535 + 12 + 3 = 20550. The last one is 20570.
constexpr std::array<LayoutPictures, 6> MakeOrderPictures() {
  std::array<LayoutPictures, 6> table{};
  for (int a = 0; a < 6; ++a)
    for (int o = 0; o < 6; ++o) table[a][o] = static_cast<WORD>(20535 + 6 * a + o);
  return table;
}
constexpr std::array<LayoutPictures, 6> kOrderPictures = MakeOrderPictures();

// A child's rectangle in its dialog's client coordinates.
TRect RectInDialog(HWND dialog, HWND child) {
  RECT r;
  ::GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top};
  ::ScreenToClient(dialog, &topLeft);
  // Only the corner is converted to client coordinates; width and height come from the screen
  // rectangle, as a move of origin does not change them.
  return TRect(topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top));
}

void MoveBy(HWND dialog, int id, int dx, int dy) {
  HWND child = ::GetDlgItem(dialog, id);
  // A dialog template without this control is accepted, and nothing is moved.
  if (!child) return;
  const TRect r = RectInDialog(dialog, child);
  ::MoveWindow(child, r.left + dx, r.top + dy, r.Width(), r.Height(), TRUE);
}

}  // namespace

LayoutButtons::MyButton::MyButton(LayoutButtons& strip, WORD picture, int id, bool down)
    : TButtonGadget(picture, id, Exclusive, true, down ? Down : Up, false), strip(strip) {}

void LayoutButtons::MyButton::Activate() {
  TButtonGadget::Activate();
  // The base class has dealt with the button's own state by now; the strip still has to record the
  // choice and announce it.
  strip.Select(GetId());
}

DEFINE_RESPONSE_TABLE(LayoutButtons, TToolBox,
                      Response::Message<&LayoutButtons::EvKeyDown>(WM_KEYDOWN),
                      Response::Message<&LayoutButtons::EvGetDlgCode>(WM_GETDLGCODE))

LayoutButtons::LayoutButtons(TWindow* parentDialog, int count, const LayoutPictures& pictures, int selected)
    : TToolBox(parentDialog, count, 1),
      count(static_cast<std::uint16_t>(count)),
      selected(static_cast<std::uint16_t>(selected)) {
  // The whole strip is one tab stop with a group of its own; within it the arrow keys move the
  // choice.
  Attr.Style |= WS_GROUP | WS_TABSTOP;
  for (int i = 0; i < count; ++i)
    Insert(*new MyButton(*this, pictures[static_cast<std::size_t>(i)], kFirstButtonId + i, i == selected));
}

LayoutButtons::MyButton* LayoutButtons::GetButton(int index) const {
  // Null when no gadget has that id or it is of another class, so the callers test the result.
  return dynamic_cast<MyButton*>(GadgetWithId(kFirstButtonId + index));
}

// The plain strip has nobody to tell; ArrangementButtons overrides this to pass the change on.
void LayoutButtons::SelectionChanged(int) {}

// Takes a gadget id, not an index: id 103 is index 3. Clicking the button already chosen announces
// nothing, but still brings the focus to the strip.
void LayoutButtons::Select(int gadgetId) {
  if (gadgetId != kFirstButtonId + selected) {
    selected = static_cast<std::uint16_t>(gadgetId - kFirstButtonId);
    SelectionChanged(selected);
  }
  // With TRUE as the last argument, WM_NEXTDLGCTL takes the window handle to focus, and the dialog
  // keeps its default button in order, which a bare SetFocus would not do.
  if (Parent && Parent->HWindow) Parent->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(HWindow), TRUE);
}

void LayoutButtons::SetBitmaps(const LayoutPictures& pictures) {
  for (int i = 0; i < count; ++i)
    if (MyButton* button = GetButton(i)) button->SetGlyph(pictures[static_cast<std::size_t>(i)]);
  // Before the window exists there is nothing to repaint; the new pictures show at its first
  // painting.
  if (HWindow) Invalidate(false);
}

void LayoutButtons::EvKeyDown(WPARAM key, LPARAM) {
  if (key != VK_LEFT && key != VK_RIGHT) return;
  const int previous = selected;
  // The choice wraps at both ends: with six buttons, Left from 0 goes to 5 and Right from 5 goes
  // to 0.
  const int next = key == VK_LEFT ? (previous == 0 ? count - 1 : previous - 1) : (previous + 1 == count ? 0 : previous + 1);
  // The keyboard does not pass through Activate, so both button states are set here by hand, and
  // exactly one button stays down.
  if (MyButton* old = GetButton(previous)) old->SetButtonState(TButtonGadget::Up);
  if (MyButton* now = GetButton(next)) now->SetButtonState(TButtonGadget::Down);
  selected = static_cast<std::uint16_t>(next);
  SelectionChanged(next);
}

// Without DLGC_WANTARROWS the dialog would use the arrow keys to move between controls, and
// EvKeyDown would not see them.
LRESULT LayoutButtons::EvGetDlgCode(WPARAM, LPARAM) { return DefaultProcessing() | DLGC_WANTARROWS; }

ArrangementButtons::ArrangementButtons(BrowserLayoutDlg& dialog, const LayoutPictures& pictures, int selected)
    : LayoutButtons(&dialog, kLayoutPictureCount, pictures, selected), dialog(dialog) {}

void ArrangementButtons::SelectionChanged(int index) { dialog.SetArrangement(index); }

const LayoutPictures& BrowserLayoutDlg::ArrangementPictures() { return kArrangementPictures; }

const LayoutPictures& BrowserLayoutDlg::PaneOrderPictures(int arrangement) {
  // An arrangement outside the table is brought to its nearest end, so 9 gives the pictures of row
  // 5.
  return kOrderPictures[static_cast<std::size_t>(std::clamp(arrangement, 0, 5))];
}

// The pointers are kept until the dialog closes, so the caller's variables must outlive it.
BrowserLayoutDlg::BrowserLayoutDlg(TWindow* parent, std::uint16_t* arrangement, std::uint16_t* paneOrder)
    : FDialog(parent, kTemplate),
      arrangement(arrangement),
      paneOrder(paneOrder),
      arrangementStrip(new ArrangementButtons(*this, kArrangementPictures, *arrangement)),
      paneOrderStrip(new LayoutButtons(this, kLayoutPictureCount, PaneOrderPictures(*arrangement), *paneOrder)) {}

void BrowserLayoutDlg::SetupWindow() {
  FDialog::SetupWindow();
  // The strips take their natural size and the dialog grows round them.
  for (LayoutButtons* strip : {static_cast<LayoutButtons*>(arrangementStrip), paneOrderStrip}) {
    TSize size;
    strip->GetDesiredSize(size);
    strip->MoveWindow(0, 0, size.cx, size.cy, false);
  }
  const HWND dialog = HWindow;
  const TRect arrangementPlace = RectInDialog(dialog, ::GetDlgItem(dialog, kArrangementPlace));
  TRect strip = RectInDialog(dialog, arrangementStrip->HWindow);
  // Placing the strip right behind its label in the window order also sets its place in the tab
  // order.
  arrangementStrip->SetWindowPos(::GetDlgItem(dialog, kArrangementLabel), strip.MovedTo(arrangementPlace.left, arrangementPlace.top),
                                 SWP_NOSIZE | SWP_NOACTIVATE);
  // growth is how much taller the strip is than its placeholder, and all that lies below moves
  // down by it. A strip of 52 on a placeholder of 40 gives 12.
  int growth = strip.Height() - arrangementPlace.Height();
  MoveBy(dialog, kOrderLabel, 0, growth);
  const TRect orderPlace = RectInDialog(dialog, ::GetDlgItem(dialog, kOrderPlace));
  strip = RectInDialog(dialog, paneOrderStrip->HWindow);
  // The second placeholder has not been moved, so the growth so far is added to its top.
  paneOrderStrip->SetWindowPos(::GetDlgItem(dialog, kOrderLabel), strip.MovedTo(orderPlace.left, orderPlace.top + growth),
                               SWP_NOSIZE | SWP_NOACTIVATE);
  // Now the sum for both strips, which moves the buttons and enlarges the dialog.
  growth += strip.Height() - orderPlace.Height();
  const TRect window = GetWindowRect();
  // The left margin of the strip is repeated on its right. The dialog may widen for this but does
  // not shrink: from 300 to a wanted 340, shift is 20, so the window starts 20 further left and
  // the buttons move 20 to the right within it.
  const int wanted = strip.Width() + 2 * orderPlace.left;
  const int width = std::max(wanted, window.Width());
  const int shift = (width - window.Width()) / 2;
  for (int id : {IDOK, IDCANCEL, kHelpButton}) MoveBy(dialog, id, shift, growth);
  ::MoveWindow(dialog, window.left - shift, window.top - growth / 2, width, window.Height() + growth, FALSE);
}

void BrowserLayoutDlg::SetArrangement(int newArrangement) { paneOrderStrip->SetBitmaps(PaneOrderPictures(newArrangement)); }

bool BrowserLayoutDlg::CanClose() {
  // The base class is asked first, so a refusal leaves the caller's values untouched.
  if (!FDialog::CanClose()) return false;
  *arrangement = static_cast<std::uint16_t>(arrangementStrip->GetSelected());
  *paneOrder = static_cast<std::uint16_t>(paneOrderStrip->GetSelected());
  return true;
}

bool RunBrowserLayoutDlg(TWindow* parent, std::uint16_t* arrangement, std::uint16_t* paneOrder) {
  BrowserLayoutDlg dialog(parent, arrangement, paneOrder);
  return dialog.RunModal() == IDOK;
}
