// The BUTTON class: push buttons, check boxes (two- and three-state, automatic or not), radio
// buttons (automatic ones clear the others of their group) and group boxes over the toolkit's
// buttons. The control keeps the check state; the widget only shows it. BN_CLICKED comes from
// the user's clicks and keys and from BM_CLICK, never from BM_SETCHECK.
#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>

#include "platform/win/application_style.h"
#include "platform/win/button_metrics.h"
#include "platform/win/gdi_internal.h"
#include "platform/win/owner_draw.h"
#include "platform/win/standard_control.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/window_record.h"

namespace {

// The text broken at blanks into lines no wider than the room (a word wider than it stands alone).
QString WrappedText(const QString& text, const QFontMetrics& metrics, int room) {
  // A mnemonic's ampersand takes no room; a doubled one shows as one.
  auto shown = [](QString line) {
    const QChar kept(0x01);
    return line.replace(QLatin1String("&&"), QString(kept)).remove(QLatin1Char('&')).replace(kept, QLatin1Char('&'));
  };
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(shown(longer)) > room) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines.join(QLatin1Char('\n'));
}

// The box of a check box or radio button and the gap before its text in the desktop's proportions,
// which the templates leave room for; the toolkit's own are wider and cut the labels.
class IndicatorStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return kButtonIndicatorSize;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return kButtonIndicatorGap;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

QStyle* IndicatorStyleOfApplication() {
  static QStyle* style = nullptr;
  return ApplicationStyle(style, [] { return static_cast<QStyle*>(new IndicatorStyle); });
}

// Toolkit buttons that leave their check state to the control; with BS_MULTILINE the text wraps
// at the button's width.
template <class Button>
class ControlledButton : public Button {
 public:
  ControlledButton() { this->setStyle(IndicatorStyleOfApplication()); }
  void SetWrapping(bool wrap) { wrap_ = wrap; }
  void SetWholeText(const QString& text) {
    text_ = text;
    ShowText();
  }

 protected:
  void nextCheckState() override {}
  void resizeEvent(QResizeEvent* e) override {
    Button::resizeEvent(e);
    if (wrap_) ShowText();
  }
  void changeEvent(QEvent* e) override {
    Button::changeEvent(e);
    if (wrap_ && e->type() == QEvent::FontChange) ShowText();
  }

 private:
  void ShowText() {
    if (!wrap_) return Button::setText(text_);
    const int room = this->width() - kButtonIndicatorSize - kButtonIndicatorGap;
    Button::setText(WrappedText(text_, this->fontMetrics(), std::max(1, room)));
  }

  bool wrap_ = false;
  QString text_;
};

using ControlledCheckBox = ControlledButton<QCheckBox>;

class ControlledRadioButton : public ControlledButton<QRadioButton> {
 public:
  ControlledRadioButton() { setAutoExclusive(false); }
};

// The desktop's group box: an etched frame whose top line runs through the middle of the title,
// so that the controls a template puts just below the title stay clear of the frame.
class EtchedGroupBox : public QGroupBox {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QRect frame(0, metrics.height() / 2, width() - 1, height() - metrics.height() / 2 - 1);
    painter.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty()) return;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const int indent = metrics.averageCharWidth();
    const QRect room(indent, 0, std::max(0, width() - 2 * indent), metrics.height());
    const QRect text = style()->itemTextRect(metrics, room, flags, isEnabled(), title());
    painter.fillRect(text.adjusted(-2, 0, 2, 0), palette().brush(QPalette::Window));
    style()->drawItemText(&painter, text, flags, palette(), isEnabled(), title(), QPalette::WindowText);
  }
};

class OwnerDrawnButton : public QPushButton {
 public:
  explicit OwnerDrawnButton(HWND hwnd) : hwnd_(hwnd) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    UINT state = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
    PaintOwnerDrawnItem(*this, hwnd_, ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, state, rect());
  }

 private:
  HWND hwnd_;
};

class ButtonControl : public StandardControl {
 public:
  ButtonControl(HWND hwnd, const CREATESTRUCT& create) : StandardControl(hwnd) {
    type_ = static_cast<DWORD>(create.style) & BS_TYPEMASK;
    QWidget* widget = nullptr;
    if (IsPush()) {
      auto* push = new QPushButton;
      push->setAutoDefault(false);
      push->setDefault(type_ == BS_DEFPUSHBUTTON);
      button_ = push;
    } else if (type_ == BS_OWNERDRAW) {
      button_ = new OwnerDrawnButton(hwnd);
    } else if (IsCheckBox()) {
      auto* check = new ControlledCheckBox;
      check->SetWrapping(create.style & BS_MULTILINE);
      check->setTristate(type_ == BS_3STATE || type_ == BS_AUTO3STATE);
      check->setLayoutDirection((create.style & BS_LEFTTEXT) ? Qt::RightToLeft : Qt::LeftToRight);
      button_ = check;
    } else if (IsRadio()) {
      auto* radio = new ControlledRadioButton;
      radio->SetWrapping(create.style & BS_MULTILINE);
      radio->setLayoutDirection((create.style & BS_LEFTTEXT) ? Qt::RightToLeft : Qt::LeftToRight);
      button_ = radio;
    } else {
      group_ = new EtchedGroupBox;
      group_->setAttribute(Qt::WA_TransparentForMouseEvents);
      group_->setFocusPolicy(Qt::NoFocus);
      widget = group_;
    }
    if (button_) {
      widget = button_;
      QObject::connect(button_, &QAbstractButton::clicked, SignalContext(), [this] { Clicked(); });
    }
    SetWidget(widget);
    TextChanged();
  }

  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case BM_GETCHECK:
        return (IsCheckBox() || IsRadio()) ? check_ : 0;
      case BM_SETCHECK:
        SetCheck(static_cast<UINT>(wParam));
        return 0;
      case BM_GETSTATE:
        return check_ | (pushed_ ? BST_PUSHED : 0) | (GetFocus() == Handle() ? BST_FOCUS : 0);
      case BM_SETSTATE:
        pushed_ = wParam != 0;
        if (button_) button_->setDown(pushed_);
        return 0;
      case BM_SETSTYLE:
        SetType(static_cast<DWORD>(wParam) & BS_TYPEMASK);
        return 0;
      case BM_CLICK:
        if (IsWindowEnabled(Handle())) Clicked();
        return 0;
      case WM_CHAR:
        return 0;
      default:
        return StandardControl::Message(msg, wParam, lParam);
    }
  }

 protected:
  bool TakesFocus() const override { return type_ != BS_GROUPBOX; }
  LRESULT DialogCode(const MSG*) const override {
    if (type_ == BS_GROUPBOX) return DLGC_STATIC;
    if (IsRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type_ == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush() || type_ == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
  }
  void TextChanged() override {
    QString text = WindowText();
    if (auto* check = dynamic_cast<ControlledCheckBox*>(button_))
      check->SetWholeText(text);
    else if (auto* radio = dynamic_cast<ControlledRadioButton*>(button_))
      radio->SetWholeText(text);
    else if (button_)
      button_->setText(text);
    else
      group_->setTitle(text);
  }
  UINT ColorMessage() const override { return IsPush() ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC; }
  // A group box encloses other windows and an owner-drawn button is all its owner's.
  bool PaintsBackground() const override { return type_ != BS_GROUPBOX && type_ != BS_OWNERDRAW; }

 private:
  bool IsPush() const { return type_ == BS_PUSHBUTTON || type_ == BS_DEFPUSHBUTTON || type_ == BS_USERBUTTON; }
  bool IsCheckBox() const {
    return type_ == BS_CHECKBOX || type_ == BS_AUTOCHECKBOX || type_ == BS_3STATE || type_ == BS_AUTO3STATE;
  }
  bool IsRadio() const { return type_ == BS_RADIOBUTTON || type_ == BS_AUTORADIOBUTTON; }

  void SetType(DWORD type) {
    SetWindowLong(Handle(), GWL_STYLE, static_cast<LPARAM>((Style() & ~BS_TYPEMASK) | type));
    type_ = type;
    if (auto* push = qobject_cast<QPushButton*>(button_); push && IsPush()) push->setDefault(type == BS_DEFPUSHBUTTON);
    if (auto* check = qobject_cast<QCheckBox*>(button_)) check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
  }

  void SetCheck(UINT check) {
    if (!IsCheckBox() && !IsRadio()) return;
    bool threeState = type_ == BS_3STATE || type_ == BS_AUTO3STATE;
    check_ = check == BST_INDETERMINATE && threeState ? BST_INDETERMINATE : check ? BST_CHECKED : BST_UNCHECKED;
    if (auto* box = qobject_cast<QCheckBox*>(button_))
      box->setCheckState(check_ == BST_INDETERMINATE ? Qt::PartiallyChecked : check_ ? Qt::Checked : Qt::Unchecked);
    else if (button_)
      button_->setChecked(check_ == BST_CHECKED);
  }

  void Clicked() {
    HWND self = Handle();
    switch (type_) {
      case BS_AUTOCHECKBOX:
        SetCheck(check_ ? BST_UNCHECKED : BST_CHECKED);
        break;
      case BS_AUTO3STATE:
        SetCheck(check_ == BST_UNCHECKED ? BST_CHECKED : check_ == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED);
        break;
      case BS_AUTORADIOBUTTON:
        ClearGroup();
        SetCheck(BST_CHECKED);
        break;
      default:
        // The other kinds leave their state to the program (and keep what the widget showed).
        SetCheck(check_);
        break;
    }
    if (IsWindow(self)) Notify(BN_CLICKED);
  }

  // The other automatic radio buttons of the group lose their check.
  void ClearGroup() {
    HWND parent = GetParent(Handle());
    WindowRecord* record = FindWindowRecord(parent);
    if (!record) return;
    const std::vector<HWND> siblings = record->children;
    std::size_t at = 0;
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i] == Handle()) at = i;
    std::size_t first = at;
    while (first > 0 && !(GetWindowLong(siblings[first], GWL_STYLE) & WS_GROUP)) --first;
    for (std::size_t i = first; i < siblings.size(); ++i) {
      if (i > first && (GetWindowLong(siblings[i], GWL_STYLE) & WS_GROUP)) break;
      HWND other = siblings[i];
      if (other == Handle() || (GetWindowLong(other, GWL_STYLE) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
      char name[16];
      GetClassName(other, name, sizeof name);
      if (lstrcmpi(name, "BUTTON") == 0) SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }

  DWORD type_ = BS_PUSHBUTTON;
  UINT check_ = BST_UNCHECKED;
  bool pushed_ = false;
  QAbstractButton* button_ = nullptr;
  QGroupBox* group_ = nullptr;
};

const bool kButtonRegistered = RegisterStandardControlClass(
    "BUTTON", [](HWND hwnd, const CREATESTRUCT& create) -> std::unique_ptr<StandardControl> {
      return std::make_unique<ButtonControl>(hwnd, create);
    });

}  // namespace
