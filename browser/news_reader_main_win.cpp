#include "browser/news_reader_main_win.h"

#include "browser/newsread/app_globals.h"
#include "foundation/message_box.h"
#include "foundation/product.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/check_mail_task.h"
#include "online/task_mgr.h"
#include "platform/framework/mdi_client.h"
#include "store/def_group_props.h"
#include "store/time_zone.h"

namespace {

constexpr UINT WM_SETTINGS_CHANGED = WM_USER + 16;
constexpr unsigned kMsgNewMailMany = 4902;
constexpr unsigned kMsgNewMailOne = 4903;
constexpr unsigned kMsgNewMailNone = 4904;

}  // namespace

DEFINE_RESPONSE_TABLE(NewsReaderMainWin, TDecoratedMDIFrame,
    Response::Message<&NewsReaderMainWin::EvSettingsChanged>(WM_SETTINGS_CHANGED),
    Response::Message<&NewsReaderMainWin::EvNewMail>(WM_NEWMAIL))

NewsReaderMainWin::NewsReaderMainWin(TModule* module)
    : TDecoratedMDIFrame(kProductWord, 0, *new TMDIClient(module), false, module) {}

LRESULT NewsReaderMainWin::EvSettingsChanged(WPARAM wParam, LPARAM lParam) {
  const SetN& changed = *reinterpret_cast<const SetN*>(lParam);
  if (changed.Test(Setting::TimeZoneMinutesFromGMT) || changed.Test(Setting::TimeZoneObserveDST)) AbsDateStatics::Reload();
  GetTaskMgr().SettingsChanged(changed);
  DefGroupProps::ReloadDefaults();
  SendMessageToChildren(WM_SETTINGS_CHANGED, wParam, lParam);
  return 0;
}

LRESULT NewsReaderMainWin::EvNewMail(WPARAM count, LPARAM) {
  if (!GetIntParam(Setting::EMailAlertBox) || alertShown) return 0;
  alertShown = true;
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clear{alertShown};
  const unsigned id = count == 0 ? kMsgNewMailNone : count == 1 ? kMsgNewMailOne : kMsgNewMailMany;
  ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, 0, id, static_cast<unsigned>(count));
  return 0;
}
