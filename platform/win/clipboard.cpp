// The clipboard over the desktop's: the program's CF_TEXT bytes go out as text and come back
// as bytes, with CR LF line ends on the program's side.
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <cstring>
#include <string>

#include "platform/win/toolkit_text.h"
#include "platform/win/win_clipboard.h"

namespace {

struct ClipboardState {
  bool open = false;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  HGLOBAL given = nullptr;  // the block a GetClipboardData answered, freed at the next one
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

QClipboard* Desktop() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }

void ForgetGiven() {
  if (State().given) GlobalFree(State().given);
  State().given = nullptr;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  ClipboardState& s = State();
  if (s.open) return FALSE;
  s.open = true;
  s.openedBy = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& s = State();
  if (!s.open) return FALSE;
  s.open = false;
  s.openedBy = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& s = State();
  if (!s.open || !Desktop()) return FALSE;
  Desktop()->clear();
  s.owner = s.openedBy;
  ForgetGiven();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  ClipboardState& s = State();
  auto block = static_cast<HGLOBAL>(data);
  if (!s.open || !Desktop() || (format != CF_TEXT && format != CF_OEMTEXT)) return nullptr;
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return nullptr;
  std::string text(bytes, strnlen(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  QString shown = BytesToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Desktop()->setText(shown);
  GlobalFree(block);
  // The block is the clipboard's now; the handle stays the answer, as Windows gives it.
  return data;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& s = State();
  if (!s.open || !Desktop() || (format != CF_TEXT && format != CF_OEMTEXT)) return nullptr;
  QString text = Desktop()->text();
  if (text.isNull()) return nullptr;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  std::string bytes = QStringToProgramBytes(text);
  ForgetGiven();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size() + 1));
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
  GlobalUnlock(block);
  s.given = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT && format != CF_OEMTEXT) return FALSE;
  return Desktop() && !Desktop()->text().isEmpty();
}

HWND GetClipboardOwner() { return State().owner; }
