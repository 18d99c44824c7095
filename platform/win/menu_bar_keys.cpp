// The menu bar by keyboard: Alt or F10 selects the bar's first item, Alt and a mnemonic opens
// that popup; then Left and Right move along the bar, Down, Up, Return and Space open, Escape
// closes a popup and then leaves the bar, a letter opens the popup it marks. The popups' own
// keys (arrows, Return, letters) are the toolkit's.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidget>

#include "platform/win/message_queue_internal.h"
#include "platform/win/window_host.h"
#include "platform/win/win_menu.h"

namespace {

QChar MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return QChar();
}

bool IsMouseInput(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove || type == QEvent::HoverMove;
}

class KeyboardMenuBar : public QMenuBar {
 public:
  KeyboardMenuBar(HWND owner, QWidget* parent) : QMenuBar(parent), owner_(owner) {
    setNativeMenuBar(false);
    setFocusPolicy(Qt::NoFocus);
    // A chosen command ends the menu loop.
    connect(this, &QMenuBar::triggered, this, [this] { Leave(); });
  }

  int Selected() const { return selected_; }

  // With a mnemonic, opens the popup it marks (false when none does); without, selects the first
  // item of the bar.
  bool Enter(QChar mnemonic) {
    int index = mnemonic.isNull() ? Step(-1, +1) : ItemWithMnemonic(mnemonic);
    if (index < 0) return false;
    if (selected_ < 0 && IsWindow(owner_)) SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(owner_)), 0);
    keyboardFocusReturn_ = parentWidget();
    setFocus(Qt::MenuBarFocusReason);
    Select(index);
    if (!mnemonic.isNull()) Open();
    return true;
  }

  void Leave() {
    if (selected_ < 0) return;
    selected_ = -1;
    escaped_ = false;
    update();
    if (keyboardFocusReturn_ && hasFocusInWindow()) keyboardFocusReturn_->setFocus(Qt::OtherFocusReason);
    if (IsWindow(owner_)) SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (selected_ < 0) return QMenuBar::keyPressEvent(e);
    if (PopupOpen()) {
      // The open popup passes Left and Right on: the neighbour's popup opens.
      QMenuBar::keyPressEvent(e);
      if (QAction* active = activeAction()) Select(static_cast<int>(actions().indexOf(active)));
      return;
    }
    switch (e->key()) {
      case Qt::Key_Left: Select(Step(selected_, -1)); return;
      case Qt::Key_Right: Select(Step(selected_, +1)); return;
      case Qt::Key_Down:
      case Qt::Key_Up:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space: Open(); return;
      case Qt::Key_Escape:
      case Qt::Key_Alt:
      case Qt::Key_F10: Leave(); return;
      default: break;
    }
    QString text = e->text();
    if (text.size() == 1 && text[0].isPrint()) {
      int index = ItemWithMnemonic(text[0].toLower());
      if (index >= 0) {
        Select(index);
        Open();
      }
    }
  }
  void keyReleaseEvent(QKeyEvent*) override {}
  bool event(QEvent* e) override {
    if (IsMouseInput(e->type()) && IsWindow(owner_) && !IsWindowEnabled(owner_)) {
      // The window's modal box disabled it, menu bar and all: a click goes to the box instead.
      if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        if (HWND popup = GetLastActivePopup(owner_); popup && popup != owner_) SetActiveWindow(popup);
      return true;
    }
    return QMenuBar::event(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    Leave();
    QMenuBar::mousePressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    // The focus goes to a popup of the bar's while one opens; elsewhere the loop ends.
    if (e->reason() != Qt::PopupFocusReason && !PopupOpen() && !QApplication::activePopupWidget()) Leave();
    QMenuBar::focusOutEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QMenuBar::paintEvent(e);
    if (selected_ < 0 || PopupOpen()) return;
    QAction* action = actions().value(selected_);
    if (!action) return;
    QPainter painter(this);
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    option.rect = actionGeometry(action);
    option.state |= QStyle::State_Selected | QStyle::State_Sunken | QStyle::State_HasFocus;
    style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
  }
  void actionEvent(QActionEvent* e) override {
    QMenuBar::actionEvent(e);
    if (e->type() != QEvent::ActionAdded || !e->action()->menu()) return;
    QMenu* popup = e->action()->menu();
    popup->installEventFilter(this);
    connect(popup, &QMenu::aboutToHide, this, [this] {
      // Closed by Escape, the popup leaves its item selected; closed otherwise, the loop ends.
      PostCallback([bar = QPointer<KeyboardMenuBar>(this)] {
        if (!bar || bar->PopupOpen()) return;
        if (bar->escaped_) {
          bar->escaped_ = false;
          bar->setFocus(Qt::MenuBarFocusReason);
          bar->update();
        } else {
          bar->Leave();
        }
      });
    });
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && selected_ >= 0) escaped_ = true;
    return QMenuBar::eventFilter(watched, e);
  }

 private:
  bool hasFocusInWindow() const { return window()->focusWidget() == this; }

  bool PopupOpen() const {
    QAction* active = activeAction();
    return active && active->menu() && active->menu()->isVisible();
  }

  bool Usable(int index) const {
    QAction* action = actions().value(index);
    return action && action->isVisible() && action->isEnabled() && !action->isSeparator();
  }

  // The next usable item from index in the direction, round the bar.
  int Step(int index, int direction) const {
    int count = static_cast<int>(actions().size());
    for (int i = 1; i <= count; ++i) {
      int candidate = ((index + direction * i) % count + count) % count;
      if (Usable(candidate)) return candidate;
    }
    return -1;
  }

  int ItemWithMnemonic(QChar mnemonic) const {
    for (int i = 0; i < actions().size(); ++i)
      if (Usable(i) && MnemonicOf(actions()[i]->text()) == mnemonic) return i;
    return -1;
  }

  void Select(int index) {
    if (index < 0) return;
    selected_ = index;
    update();
    if (IsWindow(owner_)) SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(index), MF_POPUP), reinterpret_cast<LPARAM>(GetMenu(owner_)));
  }

  void Open() {
    QAction* action = actions().value(selected_);
    if (!action) return;
    if (QMenu* popup = action->menu()) {
      setActiveAction(action);
      // Opened by keyboard, a popup shows its first item selected.
      for (QAction* item : popup->actions())
        if (item->isEnabled() && !item->isSeparator() && item->isVisible()) {
          popup->setActiveAction(item);
          break;
        }
      return;
    }
    action->trigger();
    Leave();
  }

  HWND owner_;
  int selected_ = -1;
  bool escaped_ = false;
  QPointer<QWidget> keyboardFocusReturn_;
};

KeyboardMenuBar* BarOf(HWND topLevel) {
  QWidget* widget = WidgetOf(topLevel);
  return widget ? widget->findChild<KeyboardMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

QMenuBar* MakeMenuBar(HWND topLevel, QWidget* parent) { return new KeyboardMenuBar(topLevel, parent); }

bool EnterMenuBarByKeyboard(HWND topLevel, char mnemonic) {
  KeyboardMenuBar* bar = BarOf(topLevel);
  if (!bar || bar->isHidden()) return false;
  QChar key = mnemonic ? QChar::fromLatin1(mnemonic).toLower() : QChar();
  return bar->Enter(key);
}

int KeyboardMenuBarItem(HWND topLevel) {
  KeyboardMenuBar* bar = BarOf(topLevel);
  return bar ? bar->Selected() : -1;
}

bool MenuPopupOpen() { return QApplication::activePopupWidget() != nullptr; }

int MenuBarPopupCount(HWND topLevel) {
  KeyboardMenuBar* bar = BarOf(topLevel);
  return bar ? static_cast<int>(bar->findChildren<QMenu*>().size()) : 0;
}
