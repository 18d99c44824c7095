// Menus on the screen: a top-level window's menu bar and context menus, built from the menu
// data each time a popup opens, after the owner had WM_INITMENUPOPUP to adapt it.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <deque>

#include "platform/win/menu_test_hook.h"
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

void Fill(QMenu* qmenu, HMENU menu, HWND owner);

// A popup asks its owner to adapt it each time before it opens, then shows what the data say.
QMenu* MakePopup(QWidget* parent, HMENU popup, int position, HWND owner, const QString& title) {
  auto* qmenu = new QMenu(title, parent);
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, popup, position, owner] {
    if (!IsWindow(owner) || !IsMenu(popup)) return;
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(position), 0));
    if (IsMenu(popup)) Fill(qmenu, popup, owner);
  });
  Fill(qmenu, popup, owner);
  return qmenu;
}

void Fill(QMenu* qmenu, HMENU menu, HWND owner) {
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
      QMenu* sub = MakePopup(qmenu, GetSubMenu(menu, i), i, owner, text);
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
    QObject::connect(action, &QAction::triggered, [owner, id] {
      if (IsWindow(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    });
  }
}

}  // namespace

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
      bar = new QMenuBar(widget);
      bar->setNativeMenuBar(false);
    }
    bar->clear();
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      QString text = BytesToQString(ItemText(menu, i));
      QAction* action = nullptr;
      if (state & MF_POPUP) {
        QMenu* popup = MakePopup(bar, GetSubMenu(menu, i), i, topLevel, text);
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
    bar->setGeometry(0, 0, widget->width(), bar->sizeHint().height());
    bar->show();
  }
  if (MenuBarHeight(topLevel) != before) {
    NoteGeometryChanged(topLevel);
    InvalidateRect(topLevel, nullptr, TRUE);
  }
}

BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || !IsWindow(owner)) return FALSE;
  Tracked().push_back(menu);
  SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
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
    QPointer<QMenu> qmenu = new QMenu(WidgetOf(TopLevelOf(owner)));
    Fill(qmenu, menu, owner);
    QAction* action = qmenu->exec(QPoint(x, y));
    if (action) chosen = action->data().toUInt();
    delete qmenu.data();
  }
  SendSelect(owner, 0, 0xFFFF, nullptr);
  if (chosen && IsWindow(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

void QueuePopupMenuChoice(UINT command) { QueuedChoices().push_back(command); }
const std::vector<HMENU>& TrackedPopupMenus() { return Tracked(); }
void ResetPopupMenus() {
  QueuedChoices().clear();
  Tracked().clear();
}

