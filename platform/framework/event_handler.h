// Response tables: how the framework's objects map messages, commands, command ranges, command
// enablers and child notifications to member functions.
//
// A class declares its table with DECLARE_RESPONSE_TABLE(Class) and defines it in its .cpp:
//
//   DEFINE_RESPONSE_TABLE(MyWin, TWindow,
//       Response::Message<&MyWin::EvTimer>(WM_TIMER),                 // LRESULT or void (WPARAM, LPARAM), or ()
//       Response::Command<&MyWin::CmSend>(4384),                      // void ()
//       Response::CommandEnable<&MyWin::CeSend>(4384),                // void (TCommandEnabler&)
//       Response::CommandRange<&MyWin::CmFolder>(5000, 5099),         // void (UINT id)
//       Response::ChildNotify<&MyWin::EvNameChange>(101, EN_CHANGE),  // void () or void (UINT code)
//       Response::NotifyAtChild<&MyWin::EvChange>(EN_CHANGE))         // a control's own notification
//
// The lookup Find is virtual: the table of a class is searched first, then its base's. A class
// that must look elsewhere first declares DECLARE_RESPONSE_ENTRIES, writes its own Find with
// DEFINE_RESPONSE_ENTRIES and calls FindOwnEntry and its base's Find itself.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/win/windows.h"

class TEventHandler;
class TCommandEnabler;

// The framework's own queries, travelling like messages through Find.
constexpr UINT WM_COMMAND_ENABLE = 0xBFF0;  // lParam: TCommandEnabler*
constexpr UINT WM_NOTIFY_AT_CHILD = 0xBFF1;  // a control's notification offered to the control

enum class TResponseKind : unsigned char { Message, Command, CommandRange, CommandEnable, ChildNotify, NotifyAtChild };

struct TEventInfo;
using TResponseThunk = LRESULT (*)(TEventHandler& object, const TEventInfo& info, WPARAM wParam, LPARAM lParam);

struct TResponseTableEntry {
  TResponseKind kind;
  UINT msg;
  UINT id;
  UINT lastId;
  UINT notifyCode;
  TResponseThunk thunk;
};

struct TEventInfo {
  explicit TEventInfo(UINT msg, UINT id = 0, UINT notifyCode = 0) : Msg(msg), Id(id), NotifyCode(notifyCode) {}
  UINT Msg;
  UINT Id;          // command or control id
  UINT NotifyCode;  // 0 for menus and button clicks, 1 for accelerators
  const TResponseTableEntry* Entry = nullptr;
  TEventHandler* Object = nullptr;  // who handles it; Find may choose another object
};

class TEventHandler {
 public:
  virtual ~TEventHandler() = default;
  // Looks for an entry that handles the event and fills info.Entry and info.Object.
  virtual bool Find(TEventInfo& info);
  // Calls the handler that Find chose.
  static LRESULT Dispatch(const TEventInfo& info, WPARAM wParam, LPARAM lParam);

 protected:
  bool SearchEntries(const TResponseTableEntry* begin, const TResponseTableEntry* end, TEventInfo& info);
};

namespace response_detail {
template <class M>
struct MemberClass;
template <class C, class T>
struct MemberClass<T C::*> {
  using type = C;
};
template <auto M>
using ClassOf = typename MemberClass<decltype(M)>::type;

template <auto M>
LRESULT MessageThunk(TEventHandler& h, const TEventInfo&, WPARAM wParam, LPARAM lParam) {
  auto& self = static_cast<ClassOf<M>&>(h);
  if constexpr (std::is_invocable_v<decltype(M), ClassOf<M>&, WPARAM, LPARAM>) {
    if constexpr (std::is_void_v<std::invoke_result_t<decltype(M), ClassOf<M>&, WPARAM, LPARAM>>) {
      (self.*M)(wParam, lParam);
      return 0;
    } else {
      return static_cast<LRESULT>((self.*M)(wParam, lParam));
    }
  } else if constexpr (std::is_void_v<std::invoke_result_t<decltype(M), ClassOf<M>&>>) {
    (self.*M)();
    return 0;
  } else {
    return static_cast<LRESULT>((self.*M)());
  }
}

template <auto M>
LRESULT CommandThunk(TEventHandler& h, const TEventInfo& info, WPARAM, LPARAM) {
  auto& self = static_cast<ClassOf<M>&>(h);
  if constexpr (std::is_invocable_v<decltype(M), ClassOf<M>&, UINT>)
    (self.*M)(info.Id);
  else
    (self.*M)();
  return 0;
}

template <auto M>
LRESULT NotifyThunk(TEventHandler& h, const TEventInfo& info, WPARAM, LPARAM) {
  auto& self = static_cast<ClassOf<M>&>(h);
  if constexpr (std::is_invocable_v<decltype(M), ClassOf<M>&, UINT>)
    (self.*M)(info.NotifyCode);
  else
    (self.*M)();
  return 0;
}

template <auto M>
LRESULT EnableThunk(TEventHandler& h, const TEventInfo&, WPARAM, LPARAM lParam) {
  (static_cast<ClassOf<M>&>(h).*M)(*reinterpret_cast<TCommandEnabler*>(lParam));
  return 0;
}
}  // namespace response_detail

// The entry builders; always written qualified (Response::Command), so that no member of a
// window class can hide them.
namespace Response {
template <auto M>
constexpr TResponseTableEntry Message(UINT msg) {
  return {TResponseKind::Message, msg, 0, 0, 0, &response_detail::MessageThunk<M>};
}
template <auto M>
constexpr TResponseTableEntry Command(UINT id) {
  return {TResponseKind::Command, WM_COMMAND, id, id, 0, &response_detail::CommandThunk<M>};
}
template <auto M>
constexpr TResponseTableEntry CommandRange(UINT firstId, UINT lastId) {
  return {TResponseKind::CommandRange, WM_COMMAND, firstId, lastId, 0, &response_detail::CommandThunk<M>};
}
template <auto M>
constexpr TResponseTableEntry CommandEnable(UINT id) {
  return {TResponseKind::CommandEnable, WM_COMMAND_ENABLE, id, id, 0, &response_detail::EnableThunk<M>};
}
template <auto M>
constexpr TResponseTableEntry ChildNotify(UINT id, UINT notifyCode) {
  return {TResponseKind::ChildNotify, WM_COMMAND, id, id, notifyCode, &response_detail::NotifyThunk<M>};
}
template <auto M>
constexpr TResponseTableEntry NotifyAtChild(UINT notifyCode) {
  return {TResponseKind::NotifyAtChild, WM_NOTIFY_AT_CHILD, 0, 0, notifyCode, &response_detail::NotifyThunk<M>};
}
}  // namespace Response

// Every class's table, registered at start-up, so that a check can list what the program
// handles (for example the commands that no menu or key reaches).
struct TResponseTableInfo {
  const char* className;
  const TResponseTableEntry* entries;
  std::size_t count;
};
bool RegisterResponseTable(const TResponseTableInfo& table);
const std::vector<TResponseTableInfo>& RegisteredResponseTables();

// The entries are a static member so that their initializer may name the class's private
// handlers; a second static member registers them.
#define DECLARE_RESPONSE_ENTRIES(cls)                 \
  bool FindOwnEntry(TEventInfo& info);                \
  static const TResponseTableEntry responseEntries[]; \
  static const bool responseTableRegistered

#define DECLARE_RESPONSE_TABLE(cls)     \
  bool Find(TEventInfo& info) override; \
  DECLARE_RESPONSE_ENTRIES(cls)

#define DEFINE_RESPONSE_ENTRIES(cls, ...)                                                    \
  const TResponseTableEntry cls::responseEntries[] = {__VA_ARGS__};                          \
  const bool cls::responseTableRegistered =                                                  \
      RegisterResponseTable({#cls, cls::responseEntries, std::size(cls::responseEntries)});  \
  bool cls::FindOwnEntry(TEventInfo& info) {                                                 \
    return SearchEntries(std::begin(responseEntries), std::end(responseEntries), info);      \
  }

#define DEFINE_RESPONSE_TABLE(cls, base, ...)                                          \
  DEFINE_RESPONSE_ENTRIES(cls, __VA_ARGS__)                                            \
  bool cls::Find(TEventInfo& info) { return FindOwnEntry(info) || base::Find(info); }
