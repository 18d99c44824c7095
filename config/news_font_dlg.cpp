/*
 * Runs the common font dialog on a FontStyle and stores the result for the font commands.
 * RunFontCommand looks the command up in a table, makes the style from its setting and passes it
 * to ChooseFontStyle, which turns it into a LOGFONT, runs NewsFontDlg and builds a new style from
 * what was chosen. Cancel leaves both the style and the setting as they were.
 */
#include "config/news_font_dlg.h"

#include "foundation/app_services.h"
#include "foundation/font_style.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/f_dialog.h"

namespace {

constexpr UINT kHelpButton = 1038;

struct FontCommand {
  UINT command;
  int setting;
  int templateId;
  DWORD extraFlags;
};

constexpr FontCommand kFontCommands[] = {
    {4404, Setting::BrowserNormalFont, 4439, 0},
    {4405, Setting::BrowserBoldFont, 4440, 0},
    {4406, Setting::ArticleVariableFont, 4441, 0},
    {4407, Setting::ArticleFixedFont, 4442, CF_FIXEDPITCHONLY},
};

const FontCommand& FindFontCommand(UINT commandId) {
  for (const FontCommand& c : kFontCommands)
    if (c.command == commandId) return c;
  // The first row doubles as the fallback, so it has to stay the browser's normal font.
  return kFontCommands[0];
}

LOGFONT ScreenLogFont(const FontStyle& style) {
  HDC screen = ::GetDC(nullptr);
  LOGFONT font = style.MakeLogFont(screen);
  ::ReleaseDC(nullptr, screen);
  return font;
}

}  // namespace

DEFINE_RESPONSE_TABLE(NewsFontDlg, TChooseFontDialog, Response::Command<&NewsFontDlg::CmHelp>(kHelpButton))

NewsFontDlg::NewsFontDlg(TWindow* parent, TData& data, int templateId)
    : TChooseFontDialog(parent, data, templateId), helpId(static_cast<std::uint16_t>(templateId)) {}

void NewsFontDlg::SetupWindow() {
  TChooseFontDialog::SetupWindow();
  FDialog::CenterOverParent(*this);
}

void NewsFontDlg::CmHelp() { ShowHelpTopic(helpId); }

bool ChooseFontStyle(TWindow* parent, int templateId, DWORD extraFlags, HDC printer, FontStyle& style) {
  TChooseFontDialog::TData data;
  // CF_INITTOLOGFONTSTRUCT makes the dialog open on data.LogFont, and CF_FORCEFONTEXIST makes it
  // refuse a font that does not exist.
  data.Flags = CF_SCREENFONTS | CF_SHOWHELP | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | extraFlags;
  if (printer) {
    // Added to CF_SCREENFONTS, this lists the printer's fonts beside the screen's; the dialog
    // needs the printer's DC for it.
    data.Flags |= CF_PRINTERFONTS;
    data.DC = printer;
  }
  data.LogFont = ScreenLogFont(style);
  data.PointSize = style.GetSize();
  data.Color = 0;
  int result;
  {
    NewsFontDlg dialog(parent, data, templateId);
    result = dialog.Execute();
  }
  if (result != IDOK) return false;
  // The dialog offers no colour: a chosen font is always black.
  style = FontStyle(data.LogFont, static_cast<std::int16_t>(data.PointSize), RGB(0, 0, 0), -1);
  return true;
}

void RunFontCommand(UINT commandId) {
  const FontCommand& command = FindFontCommand(commandId);
  FontStyle style(GetStringParam(command.setting));
  if (!ChooseFontStyle(GetMainWindow(), command.templateId, command.extraFlags, nullptr, style)) return;
  SetStringParam(command.setting, style.Format().c_str());
  FlushSettings();
}
