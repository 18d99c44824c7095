/*
 * Feeds the article settings into BigEdit, once at construction and again through ApplyAppearance,
 * and opens the editing popup on the right button. Pressing and releasing the button are both
 * handled, and one setting decides which of the two shows the menu.
 */
#include "compose/msg_edit.h"

#include "foundation/app_services.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/geometry.h"
#include "platform/win/windows.h"

namespace {

constexpr int kPopupMenu = 20582;

const char* ArticleFont(bool fixedFont) {
  return GetStringParam(fixedFont ? Setting::ArticleFixedFont : Setting::ArticleVariableFont);
}

}  // namespace

DEFINE_RESPONSE_TABLE(MsgEdit, BigEdit,
    Response::Message<&MsgEdit::EvRButtonDown>(WM_RBUTTONDOWN),
    Response::Message<&MsgEdit::EvRButtonUp>(WM_RBUTTONUP))

MsgEdit::MsgEdit(TWindow* parent, int id, bool wordWrap, bool fixedFont, const std::string& spellingLanguage)
    : BigEdit(parent, false, wordWrap, GetIntParam(Setting::MessageLineLength), GetIntParam(Setting::ArticleTabSpacing),
              ArticleFont(fixedFont), GetColorParam(Setting::ColorsArticleNormalColor),
              GetColorParam(Setting::ColorsArticleQuotedColor), GetStringParam(Setting::ArticleQuotedTextMarkers),
              spellingLanguage.c_str()) {
  // Attr is read when the window is created, so the style and the id must be set here.
  Attr.Style |= WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP;
  Attr.Id = id;
}

void MsgEdit::ApplyAppearance(bool fixedFont) {
  // These are the constructor's values except word wrap and the spelling language, which this call
  // does not pass.
  SetAppearance(GetIntParam(Setting::MessageLineLength), GetIntParam(Setting::ArticleTabSpacing), ArticleFont(fixedFont),
                GetColorParam(Setting::ColorsArticleNormalColor), GetColorParam(Setting::ColorsArticleQuotedColor),
                GetStringParam(Setting::ArticleQuotedTextMarkers));
}

// This test and the one in EvRButtonUp are opposites, so with an unchanged setting one click opens
// one menu.
void MsgEdit::EvRButtonDown(WPARAM, LPARAM point) {
  if (!GetIntParam(Setting::BrowserRightButtonSelects)) ShowPopup(point);
}

void MsgEdit::EvRButtonUp(WPARAM, LPARAM point) {
  if (GetIntParam(Setting::BrowserRightButtonSelects)) ShowPopup(point);
}

void MsgEdit::ShowPopup(LPARAM point) {
  // Windows does not move the focus on a right click by itself.
  SetFocus();
  // The coordinates are signed 16-bit values. Left of the client area x can arrive as 65531, which
  // the cast to short turns back into -5.
  TPoint at(static_cast<short>(LOWORD(static_cast<DWORD>(point))), static_cast<short>(HIWORD(static_cast<DWORD>(point))));
  // Mouse messages carry client coordinates, while the menu is placed on the screen.
  ClientToScreen(at);
  ShowContextMenu(kPopupMenu, at);
}
