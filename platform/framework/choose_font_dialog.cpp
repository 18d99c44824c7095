/*
 * Runs ChooseFont on the caller's TData, which must outlive this object because only a reference
 * is kept.
 */
#include "platform/framework/choose_font_dialog.h"

#include "platform/framework/module.h"

TChooseFontDialog::TChooseFontDialog(TWindow* parent, TData& data, TResId templateId, const char* title, TModule* module)
    : TCommonDialog(parent, title, module), Data(data) {
  if (templateId.Id()) cf.lpTemplateName = templateId;
}

int TChooseFontDialog::DoExecute() {
  TModule* module = GetModule();
  cf.hwndOwner = Parent ? Parent->HWindow : nullptr;
  cf.hInstance = module ? module->GetInstance() : nullptr;
  cf.hDC = Data.DC;
  // ChooseFont writes the chosen font straight into the caller's LogFont; the other results are
  // copied back below.
  cf.lpLogFont = &Data.LogFont;
  cf.iPointSize = Data.PointSize;
  cf.Flags = Data.Flags | CF_ENABLEHOOK | (cf.lpTemplateName ? CF_ENABLETEMPLATE : 0);
  cf.rgbColors = Data.Color;
  cf.lpszStyle = Data.Style;
  cf.nSizeMin = Data.SizeMin;
  cf.nSizeMax = Data.SizeMax;
  cf.lpfnHook = &TCommonDialog::HookProc;
  // Must precede ChooseFont, whose hook call binds the window to this object.
  BeginBinding();
  BOOL ok = ::ChooseFont(&cf);
  Data.PointSize = cf.iPointSize;
  Data.Color = cf.rgbColors;
  Data.FontType = cf.nFontType;
  // A plain cancel also gives 0, so a nonzero Error means failure.
  Data.Error = ok ? 0 : ::CommDlgExtendedError();
  return ok ? IDOK : IDCANCEL;
}
