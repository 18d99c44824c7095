// The SCROLLBAR class over the toolkit's scroll bar. As on Windows the thumb stays where the
// program puts it: the user's clicks and drags only tell the parent (WM_HSCROLL, WM_VSCROLL with
// the control in lParam), and the parent moves the thumb with SetScrollPos.
#include <QScrollBar>

#include <algorithm>

#include "platform/win/standard_control.h"

namespace {

// The program's position lives in pos_ and the toolkit's bar merely displays it. Whatever the user
// does goes to the parent through Tell, and the slider then returns to pos_, which changes when
// the program sends SBM_SETPOS or SBM_SETRANGE.
class ScrollBarControl : public StandardControl {
 public:
  ScrollBarControl(HWND hwnd, const CREATESTRUCT& create)
      : StandardControl(hwnd), vertical_(create.style & SBS_VERT), bar_(new QScrollBar(vertical_ ? Qt::Vertical : Qt::Horizontal)) {
    bar_->setRange(min_, max_);
    // A page is a tenth of the range, 10 for the initial 0 to 100, and at least 1 so that a short
    // range can still be paged.
    bar_->setPageStep(std::max(1, (max_ - min_) / 10));
    QObject::connect(bar_, &QAbstractSlider::actionTriggered, SignalContext(), [this](int action) { Action(action); });
    // During a drag the slider follows the mouse; on release the parent gets the final place
    // first, and may answer with SetScrollPos, before the bar is set to whatever pos_ then holds.
    QObject::connect(bar_, &QAbstractSlider::sliderReleased, SignalContext(), [this] {
      Tell(SB_THUMBPOSITION, bar_->sliderPosition());
      Tell(SB_ENDSCROLL, 0);
      ShowPosition();
    });
    SetWidget(bar_);
  }

  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case SBM_SETPOS: {
        int old = pos_;
        // Ordering the two ends first keeps std::clamp valid when the program gave a range with
        // min above max. In the range 0 to 100 a request for 130 stores 100.
        pos_ = std::clamp(static_cast<int>(static_cast<LPARAM>(wParam)), std::min(min_, max_), std::max(min_, max_));
        ShowPosition();
        return old;
      }
      case SBM_GETPOS:
        return pos_;
      case SBM_SETRANGE:
      case SBM_SETRANGEREDRAW: {
        int old = pos_;
        min_ = static_cast<int>(static_cast<LPARAM>(wParam));
        max_ = static_cast<int>(lParam);
        pos_ = std::clamp(pos_, std::min(min_, max_), std::max(min_, max_));
        {
          // Narrowing the range can make the bar move its slider by itself; the scope lets Action
          // tell that from a user's action and stay silent.
          ProgrammaticScope scope(*this);
          bar_->setRange(std::min(min_, max_), std::max(min_, max_));
          bar_->setPageStep(std::max(1, (std::max(min_, max_) - std::min(min_, max_)) / 10));
        }
        ShowPosition();
        return old;
      }
      case SBM_GETRANGE:
        // Either pointer may be null, and that end is then left out.
        if (wParam) *reinterpret_cast<int*>(wParam) = min_;
        if (lParam) *reinterpret_cast<int*>(lParam) = max_;
        return 0;
      case SBM_ENABLE_ARROWS:
        return TRUE;
      case WM_KEYDOWN:
        Key(wParam);
        return 0;
      case WM_KEYUP:
        return 0;
      default:
        return StandardControl::Message(msg, wParam, lParam);
    }
  }

 protected:
  LRESULT DialogCode(const MSG*) const override { return DLGC_WANTARROWS; }
  UINT ColorMessage() const override { return WM_CTLCOLORSCROLLBAR; }

 private:
  void Tell(UINT code, int position) {
    HWND parent = GetParent(Handle());
    if (parent)
      SendMessage(parent, vertical_ ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                  reinterpret_cast<LPARAM>(Handle()));
  }

  void Action(int action) {
    // Moves made under a ProgrammaticScope must not reach the parent, or its own SetScrollPos
    // would come back to it as a scroll message.
    if (Programmatic()) return;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: Tell(SB_LINEUP, 0); break;
      case QAbstractSlider::SliderSingleStepAdd: Tell(SB_LINEDOWN, 0); break;
      case QAbstractSlider::SliderPageStepSub: Tell(SB_PAGEUP, 0); break;
      case QAbstractSlider::SliderPageStepAdd: Tell(SB_PAGEDOWN, 0); break;
      case QAbstractSlider::SliderToMinimum: Tell(SB_TOP, 0); break;
      case QAbstractSlider::SliderToMaximum: Tell(SB_BOTTOM, 0); break;
      case QAbstractSlider::SliderMove:
        // A drag ends here without SB_ENDSCROLL and without putting the slider back: the button is
        // still down, and the sliderReleased handler does both later.
        Tell(SB_THUMBTRACK, bar_->sliderPosition());
        return;
      default:
        return;
    }
    Tell(SB_ENDSCROLL, 0);
    // The toolkit moved its slider on its own; it goes back to where the program has it.
    bar_->setSliderPosition(pos_);
  }

  // The keys of a scroll bar with the focus, as Windows gives them to its parent.
  void Key(WPARAM vk) {
    // Keys bypass the toolkit's bar, so there is no slider to put back. Arrows of both directions
    // work for both kinds of bar: VK_LEFT and VK_UP are a line up.
    UINT code;
    switch (static_cast<int>(vk)) {
      case VK_LEFT: case VK_UP: code = SB_LINEUP; break;
      case VK_RIGHT: case VK_DOWN: code = SB_LINEDOWN; break;
      case VK_PRIOR: code = SB_PAGEUP; break;
      case VK_NEXT: code = SB_PAGEDOWN; break;
      case VK_HOME: code = SB_TOP; break;
      case VK_END: code = SB_BOTTOM; break;
      default: return;
    }
    Tell(code, 0);
    Tell(SB_ENDSCROLL, 0);
  }

  void ShowPosition() {
    ProgrammaticScope scope(*this);
    bar_->setValue(pos_);
    bar_->setSliderPosition(pos_);
  }

  // Must stay declared before bar_, whose initializer reads it to choose the orientation.
  bool vertical_;
  QScrollBar* bar_;
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
};

// Initializing this constant registers the class, so nothing has to call into this code by name.
const bool kScrollBarRegistered = RegisterStandardControlClass(
    "SCROLLBAR", [](HWND hwnd, const CREATESTRUCT& create) -> std::unique_ptr<StandardControl> {
      return std::make_unique<ScrollBarControl>(hwnd, create);
    });

}  // namespace
