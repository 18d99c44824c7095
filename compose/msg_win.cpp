/*
 * Creates compose windows and keeps a map from outbox id to open window, so that a stored message
 * is found again instead of being opened twice. The constructor enters the window, FollowOutBoxId
 * moves the entry when the form reports another id, and CleanupWindow and the destructor remove
 * it. OpenMsgWinIn asks the map before it creates anything. The map holds plain pointers and owns
 * no window, so an entry must go before its window does.
 */
#include "compose/msg_win.h"

#include <string>
#include <unordered_map>

#include "compose/msg_win_client.h"
#include "foundation/app_services.h"
#include "foundation/product.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/module.h"
#include "store/docmgr/doc_mgr.h"

namespace {

constexpr int kMenuId = 20575;
constexpr int kNewsIcon = 20493;
constexpr int kMailIcon = 20494;

// The open-composer dictionary: stored messages by outbox id. Id 0 is never entered.
std::unordered_map<DWORD, MsgWin*>& Composers() {
  static std::unordered_map<DWORD, MsgWin*> composers(111);
  return composers;
}

void Forget(DWORD outboxId, MsgWin* window) {
  // The entry goes only if it still belongs to this window, so a window that has since taken the
  // id keeps it. That also makes a second call harmless, as when the destructor follows
  // CleanupWindow.
  auto it = Composers().find(outboxId);
  if (it != Composers().end() && it->second == window) Composers().erase(it);
}

TMDIClient* MainMDIClient() {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(GetMainWindow());
  // The cast gives null both without a main window and for one of another type.
  return frame ? frame->GetMDIClient() : nullptr;
}

}  // namespace

MsgWin::MsgWin(TMDIClient& parent, DocMgr& documents, DWORD outboxId, LONG outboxIndex, bool mail,
               Ptr<MsgFields> fields, Ptr<TextBuf> text)
    : TMDIChild(parent, ""), outboxId(outboxId), mail(mail) {
  client = new MsgWinClient(this, documents, outboxId, outboxIndex, mail, fields, text);
  // The callback holds this window's pointer and must not be called after the window is deleted.
  client->onOutBoxIdChanged = [this](DWORD id) { FollowOutBoxId(id); };
  SetClientWindow(client);
  if (outboxId != 0) Composers()[outboxId] = this;
}

const char* MsgWin::GetClassName() {
  // The strings are static because the caller gets a bare pointer into them. The two kinds need
  // separate names since the icon belongs to the window class.
  static const std::string news = std::string(kMakerWord) + kProductWord + ":NewsMsg";
  static const std::string mailName = std::string(kMakerWord) + kProductWord + ":MailMsg";
  return (mail ? mailName : news).c_str();
}

void MsgWin::GetWindowClass(WNDCLASS& wndClass) {
  // The base fills the whole structure, so the icon has to be set after it.
  TMDIChild::GetWindowClass(wndClass);
  TModule* module = GetModule();
  wndClass.hIcon = ::LoadIcon(module ? module->GetInstance() : nullptr, MAKEINTRESOURCE(mail ? kMailIcon : kNewsIcon));
}

void MsgWin::FollowOutBoxId(DWORD id) {
  // The old entry must go while outboxId still has the old value. A first save from 0 to 57 finds
  // nothing to remove and then enters 57.
  Forget(outboxId, this);
  outboxId = id;
  // Without a window handle nothing is entered, so an id that arrives after the window was
  // destroyed does not make the message look open.
  if (id != 0 && HWindow) Composers()[id] = this;
}

MsgWin::~MsgWin() { Forget(outboxId, this); }

// The discard question comes up only when the base class agrees to close.
bool MsgWin::CanClose() { return TMDIChild::CanClose() && client->ConfirmClose(); }

void MsgWin::SetupWindow() {
  TMDIChild::SetupWindow();
  SetMenuDescr(TMenuDescr(kMenuId, GetModule()));
}

void MsgWin::CleanupWindow() {
  // The message is free for the outbox as soon as its window is gone.
  Forget(outboxId, this);
  TMDIChild::CleanupWindow();
}

MsgWin* FindMsgWin(DWORD outboxId) {
  // New messages share id 0, so they are never matched and several can be open at once.
  if (outboxId == 0) return nullptr;
  auto it = Composers().find(outboxId);
  return it == Composers().end() ? nullptr : it->second;
}

bool IsMsgWinOpen(DWORD outboxId) { return FindMsgWin(outboxId) != nullptr; }

MsgWin* OpenMsgWinIn(TMDIClient& client, DocMgr& documents, DWORD outboxId, LONG outboxIndex, bool mail,
                     Ptr<MsgFields> fields, Ptr<TextBuf> text) {
  if (MsgWin* open = FindMsgWin(outboxId)) {
    client.SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(open->GetHandle()), 0);
    return open;
  }
  auto* window = new MsgWin(client, documents, outboxId, outboxIndex, mail, fields, text);
  TMDIChild* active = client.GetActiveMDIChild();
  // With no active child the new window starts maximized; the style has to be set before Create to
  // take effect.
  if (!active) window->Attr.Style |= WS_MAXIMIZE;
  if (!window->Create()) {
    // The constructor has already entered a stored message in the map; the destructor takes that
    // entry out again.
    delete window;
    return nullptr;
  }
  return window;
}

MsgWin* OpenMsgWin(DWORD outboxId, LONG outboxIndex, bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text) {
  TMDIClient* client = MainMDIClient();
  if (!client) return nullptr;
  return OpenMsgWinIn(*client, GetDocMgr(), outboxId, outboxIndex, mail, fields, text);
}

MsgWin* OpenNewMsgWin(bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text) {
  return OpenMsgWin(0, 0, mail, fields, text);
}
