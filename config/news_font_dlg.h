// The program's font dialog: the common font dialog under the caption of its template, centred
// on its parent, with a Help button that opens the topic of the template's id. The font
// commands of the Options menu run it on one of the screen font settings.
#pragma once

#include <cstdint>

#include "platform/framework/choose_font_dialog.h"

class FontStyle;

class NewsFontDlg : public TChooseFontDialog {
 public:
  // The template id is also the help topic; the caption is the template's.
  NewsFontDlg(TWindow* parent, TData& data, int templateId);

  void SetupWindow() override;

 protected:
  DECLARE_RESPONSE_TABLE(NewsFontDlg);

 private:
  void CmHelp();
  std::uint16_t helpId;
};

// The font commands 4404 to 4407: the dialog opens on the font of the command's setting, and a
// font confirmed with OK is stored there and the settings are flushed, so that the windows
// showing text in it redraw. Any other id stands for the browser font.
void RunFontCommand(UINT commandId);

// Runs the font dialog of the template on the style (with the printer's fonts when a printer
// DC is given); true, with the chosen font in the style, on OK.
bool ChooseFontStyle(TWindow* parent, int templateId, DWORD extraFlags, HDC printer, FontStyle& style);
