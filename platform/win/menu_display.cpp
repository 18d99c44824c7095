// Menus on the screen: a top-level window's menu bar and context menus, built from the menu
// data each time a popup opens, after the owner had WM_INITMENUPOPUP to adapt it.
#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <deque>

#include "platform/win/application_style.h"
#include "platform/win/cursor_internal.h"
#include "platform/win/menu_test_hook.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/non_client_frame.h"
#include "platform/win/platform_init.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/window_host.h"
#include "platform/win/win_menu.h"

namespace {

std::deque<UINT>& QueuedChoices() {
  static std::deque<UINT> choices;
  return choices;
}

std::vector<HMENU>& Tracked() {
  static std::vector<HMENU> tracked;
  return tracked;
}

std::string ItemText(HMENU menu, int position) {
  int length = GetMenuString(menu, static_cast<UINT>(position), nullptr, 0, MF_BYPOSITION);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetMenuString(menu, static_cast<UINT>(position), text.data(), length + 1, MF_BYPOSITION);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void SendSelect(HWND owner, UINT item, UINT flags, HMENU menu) {
  if (IsWindow(owner)) SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(item), static_cast<WORD>(flags)), reinterpret_cast<LPARAM>(menu));
}

void Fill(QMenu* qmenu, HMENU menu, HWND owner, UINT commandMessage);

// The popups made for a bar's or a menu's items go with those items when it is built again:
// clearing the items leaves them, and every opening of a popup with submenus and every merge of
// a window's menu into the frame's had left a set behind. An open popup goes once it closes.
void DropPopups(QWidget* owner) {
  for (QMenu* old : owner->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (old->isVisible())
      QObject::connect(old, &QMenu::aboutToHide, old, &QObject::deleteLater);
    else
      old->deleteLater();
  }
}

// Grayed items take the highlight, as the desktop's do: the arrows stop on them, and a letter
// that a grayed item shares with another selects each in turn instead of sticking on the grayed one.
class GrayedItemsSelectableStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
    return hint == SH_Menu_AllowActiveAndDisabled ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

QStyle* MenuStyleOfApplication() {
  static QStyle* style = nullptr;
  return ApplicationStyle(style, [] { return static_cast<QStyle*>(new GrayedItemsSelectableStyle); });
}

// A popup asks its owner to adapt it each time before it opens, then shows what the data say.
QMenu* MakePopup(QWidget* parent, HMENU popup, int position, HWND owner, const QString& title, UINT commandMessage) {
  auto* qmenu = new QMenu(title, parent);
  qmenu->setStyle(MenuStyleOfApplication());
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, popup, position, owner, commandMessage] {
    if (!IsWindow(owner) || !IsMenu(popup)) return;
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(position), 0));
    if (IsMenu(popup)) Fill(qmenu, popup, owner, commandMessage);
  });
  Fill(qmenu, popup, owner, commandMessage);
  return qmenu;
}

// Items post commandMessage with their id when chosen.
void Fill(QMenu* qmenu, HMENU menu, HWND owner, UINT commandMessage) {
  DropPopups(qmenu);
  qmenu->clear();
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    QString text = BytesToQString(ItemText(menu, i));
    // A popup's item count in the high byte of its state can look like MF_SEPARATOR.
    if ((state & MF_SEPARATOR) && !(state & MF_POPUP)) {
      qmenu->addSeparator();
      continue;
    }
    if (state & MF_POPUP) {
      QMenu* sub = MakePopup(qmenu, GetSubMenu(menu, i), i, owner, text, commandMessage);
      QAction* action = qmenu->addMenu(sub);
      action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
      QObject::connect(action, &QAction::hovered, [owner, menu, i] { SendSelect(owner, static_cast<UINT>(i), MF_POPUP, menu); });
      continue;
    }
    UINT id = GetMenuItemID(menu, i);
    QAction* action = qmenu->addAction(text);
    action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
    action->setCheckable((state & MF_CHECKED) != 0);
    action->setChecked((state & MF_CHECKED) != 0);
    action->setData(static_cast<uint>(id));
    QObject::connect(action, &QAction::hovered, [owner, menu, id] { SendSelect(owner, id, 0, menu); });
    QObject::connect(action, &QAction::triggered, [owner, id, commandMessage] {
      if (IsWindow(owner)) PostMessage(owner, commandMessage, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    });
  }
}

QToolButton* CaptionButton(QWidget* parent, const char* name, const QIcon& icon, int side) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  button->setIconSize(QSize(side - 6, side - 6));
  button->setFixedSize(side, side);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The child's system menu shows as its class icon, as its caption would show it.
QIcon SystemMenuIcon(HWND child, QStyle* style) {
  WindowState* state = StateOf(child);
  if (IconObject* icon = state ? FindIcon(state->classIcon) : nullptr; icon && icon->image)
    return QIcon(QPixmap::fromImage(*icon->image));
  return style->standardIcon(QStyle::SP_TitleBarMenuButton);
}

// A maximized child's caption has no room of its own: its system menu stands at the left of the
// menu bar and its buttons at the right, as the desktop shows them.
void ShowChildCaptionInBar(QMenuBar* bar, HWND child) {
  delete bar->cornerWidget(Qt::TopLeftCorner);
  delete bar->cornerWidget(Qt::TopRightCorner);
  if (!child) return;
  int side = std::max(12, bar->sizeHint().height() - 4);
  QToolButton* menuButton = CaptionButton(bar, "SystemMenu", SystemMenuIcon(child, bar->style()), side);
  QObject::connect(menuButton, &QToolButton::clicked, menuButton, [menuButton, child] {
    QPoint corner = menuButton->mapToGlobal(QPoint(0, menuButton->height()));
    PostCallback([child, corner] {
      if (IsWindow(child)) TrackSystemMenu(child, POINT{corner.x(), corner.y()});
    });
  });
  bar->setCornerWidget(menuButton, Qt::TopLeftCorner);
  menuButton->show();
  auto* buttons = new QWidget(bar);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const struct {
    const char* name;
    QStyle::StandardPixmap icon;
    UINT command;
  } kButtons[] = {{"Minimize", QStyle::SP_TitleBarMinButton, SC_MINIMIZE},
                  {"Restore", QStyle::SP_TitleBarNormalButton, SC_RESTORE},
                  {"Close", QStyle::SP_TitleBarCloseButton, SC_CLOSE}};
  DWORD style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
  for (const auto& b : kButtons) {
    if (b.command == SC_MINIMIZE && !(style & WS_MINIMIZEBOX)) continue;
    if (b.command == SC_CLOSE && !(style & WS_SYSMENU)) continue;
    QToolButton* button = CaptionButton(buttons, b.name, bar->style()->standardIcon(b.icon), side);
    UINT command = b.command;
    // Posted: the command rebuilds this bar.
    QObject::connect(button, &QToolButton::clicked, button, [child, command] {
      if (IsWindow(child)) PostMessage(child, WM_SYSCOMMAND, command, 0);
    });
    row->addWidget(button);
  }
  bar->setCornerWidget(buttons, Qt::TopRightCorner);
  buttons->show();
}

}  // namespace

HWND MaximizedCaptionedChild(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return nullptr;
  for (HWND child : record->children) {
    WindowRecord* c = FindWindowRecord(child);
    if (!c || c->destroying || !(c->style & WS_VISIBLE)) continue;
    if ((c->style & WS_CAPTION) == WS_CAPTION && (c->style & WS_MAXIMIZE)) return child;
    if (HWND deeper = MaximizedCaptionedChild(child)) return deeper;
  }
  return nullptr;
}

// A square button as high as the bar's items, so that the bar keeps its height.
void RebuildMenuBar(HWND topLevel) {
  QWidget* widget = WidgetOf(topLevel);
  if (!widget) return;
  HMENU menu = GetMenu(topLevel);
  auto* bar = widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  int before = MenuBarHeight(topLevel);
  if (!menu) {
    delete bar;
  } else {
    if (!bar) {
      bar = MakeMenuBar(topLevel, widget);
    }
    DropPopups(bar);
    bar->clear();
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      QString text = BytesToQString(ItemText(menu, i));
      QAction* action = nullptr;
      if (state & MF_POPUP) {
        QMenu* popup = MakePopup(bar, GetSubMenu(menu, i), i, topLevel, text, WM_COMMAND);
        QObject::connect(popup, &QMenu::aboutToShow, popup, [topLevel, menu] {
          if (IsWindow(topLevel)) SendMessage(topLevel, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        });
        QObject::connect(popup, &QMenu::aboutToHide, popup, [topLevel] { SendSelect(topLevel, 0, 0xFFFF, nullptr); });
        action = bar->addMenu(popup);
      } else if (!(state & MF_SEPARATOR)) {
        UINT id = GetMenuItemID(menu, i);
        action = bar->addAction(text);
        QObject::connect(action, &QAction::triggered, [topLevel, id] {
          if (IsWindow(topLevel)) PostMessage(topLevel, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        });
      }
      if (action) action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
    }
    ShowChildCaptionInBar(bar, MaximizedCaptionedChild(topLevel));
    bar->setGeometry(0, 0, widget->width(), bar->sizeHint().height());
    bar->show();
  }
  if (MenuBarHeight(topLevel) != before) {
    NoteGeometryChanged(topLevel);
    InvalidateRect(topLevel, nullptr, TRUE);
  }
}

BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  return TrackMenuPosting(menu, x, y, owner, WM_COMMAND);
}

BOOL TrackMenuPosting(HMENU menu, int x, int y, HWND owner, UINT commandMessage) {
  if (!IsMenu(menu) || !IsWindow(owner)) return FALSE;
  Tracked().push_back(menu);
  SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  // A system menu says so: the owner's command enablers leave its items alone.
  WORD systemMenu = commandMessage == WM_SYSCOMMAND ? 1 : 0;
  SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, systemMenu));
  if (!IsWindow(owner) || !IsMenu(menu)) return FALSE;
  UINT chosen = 0;
  if (IsHeadless()) {
    if (!QueuedChoices().empty()) {
      chosen = QueuedChoices().front();
      QueuedChoices().pop_front();
    }
    // Only an item that the menu shows enabled can be chosen.
    UINT state = chosen ? GetMenuState(menu, chosen, MF_BYCOMMAND) : static_cast<UINT>(-1);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED | MF_POPUP))) chosen = 0;
  } else {
    // The chosen item posts its command itself.
    QPointer<QMenu> qmenu = new QMenu(WidgetOf(TopLevelOf(owner)));
    qmenu->setStyle(MenuStyleOfApplication());
    Fill(qmenu, menu, owner, commandMessage);
    qmenu->exec(QPoint(x, y));
    delete qmenu.data();
  }
  SendSelect(owner, 0, 0xFFFF, nullptr);
  if (chosen && IsWindow(owner)) PostMessage(owner, commandMessage, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

bool PressMenuBarButton(HWND topLevel, const char* name) {
  QWidget* widget = WidgetOf(topLevel);
  auto* button = widget ? widget->findChild<QToolButton*>(QString::fromLatin1(name)) : nullptr;
  if (!button || !button->isVisible()) return false;
  button->click();
  return true;
}

void QueuePopupMenuChoice(UINT command) { QueuedChoices().push_back(command); }
const std::vector<HMENU>& TrackedPopupMenus() { return Tracked(); }
void ResetPopupMenus() {
  QueuedChoices().clear();
  Tracked().clear();
}

