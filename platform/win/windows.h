// Windows-style types and functions that the program is written against.
// This header and everything it includes is free of Qt.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;  // pointer-sized, so that a message can carry an address
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using COLORREF = DWORD;
using ATOM = WORD;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Opaque handles: each is a distinct pointer type so that they do not mix.
#define KOLVI_DECLARE_HANDLE(name) \
  struct name##__;                 \
  using name = name##__*
// The struct behind each handle is declared but not defined here, so code can pass, compare and
// null-check a handle but not dereference it. Turning one handle type into another takes an
// explicit cast, while any of them converts to HANDLE, a plain void pointer, without one.
KOLVI_DECLARE_HANDLE(HWND);
KOLVI_DECLARE_HANDLE(HINSTANCE);
KOLVI_DECLARE_HANDLE(HMENU);
KOLVI_DECLARE_HANDLE(HDC);
KOLVI_DECLARE_HANDLE(HGDIOBJ);
KOLVI_DECLARE_HANDLE(HFONT);
KOLVI_DECLARE_HANDLE(HBRUSH);
KOLVI_DECLARE_HANDLE(HPEN);
KOLVI_DECLARE_HANDLE(HBITMAP);
KOLVI_DECLARE_HANDLE(HRGN);
KOLVI_DECLARE_HANDLE(HPALETTE);
KOLVI_DECLARE_HANDLE(HICON);
KOLVI_DECLARE_HANDLE(HACCEL);
KOLVI_DECLARE_HANDLE(HHOOK);
KOLVI_DECLARE_HANDLE(HTASK);
KOLVI_DECLARE_HANDLE(HGLOBAL);
#undef KOLVI_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HANDLE = void*;

using FARPROC = void (*)();
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

struct POINT {
  LONG x = 0;
  LONG y = 0;
};
struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

// The two parameters are pointer-sized while the time stays 32 bits wide. A default-constructed
// MSG has a null window and message 0.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// The parameter is a DWORD, so a pointer-sized wParam or lParam loses its upper half on the way
// in. For 0x00120034 this gives 0x0034 and HIWORD gives 0x0012. Both results are unsigned: a
// negative coordinate packed into a half needs a cast to a signed 16-bit type to get its sign
// back.
constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high word is widened to DWORD before the shift. Left as a WORD it would be promoted to a
// signed int, and a value from 0x8000 up would be shifted into the sign bit. MAKELONG(1, 0x8000)
// has the bits 0x80000001, a negative LONG.
constexpr LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WORD MAKEWORD(BYTE low, BYTE high) { return static_cast<WORD>(low | (high << 8)); }
// The step through DWORD stops sign extension where pointers have 64 bits: MAKELPARAM(0, 0x8000)
// is 0x80000000, whereas widening the negative LONG directly would fill the upper half with ones.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high))); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high))); }
// A resource named by number travels in a name pointer, as on Windows.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
// Ask this before reading a name as text, because a numbered resource is not an address that can
// be dereferenced. Values up to 0xFFFF count as numbers, so a null name does too, as number 0.
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

#include "platform/win/win_messages.h"
#include "platform/win/resource_registry.h"
#include "platform/win/win_window.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_timer.h"
#include "platform/win/win_message_box.h"
#include "platform/win/win_profile.h"
#include "platform/win/win_module.h"
#include "platform/win/win_string.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_sys_params.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_cursor.h"
#include "platform/win/win_position.h"
#include "platform/win/win_input.h"
#include "platform/win/win_scroll.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_memory.h"
#include "platform/win/win_clipboard.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_common_dialogs.h"
#include "platform/win/win_print.h"
#include "platform/win/win_shell.h"
#include "platform/win/win_sound.h"
#include "platform/win/win_help.h"
