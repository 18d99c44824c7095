// The framework's font dialog over ChooseFont.
#pragma once

#include "platform/framework/common_dialog.h"
#include "platform/framework/res_id.h"

class TChooseFontDialog : public TCommonDialog {
 public:
  struct TData {
    DWORD Flags = 0;
    DWORD Error = 0;
    HDC DC = nullptr;  // the printer's DC with CF_PRINTERFONTS
    LOGFONT LogFont;
    int PointSize = 0;  // tenths of a point
    COLORREF Color = 0;
    char* Style = nullptr;
    WORD FontType = 0;
    int SizeMin = 0;
    int SizeMax = 0;
  };

  TChooseFontDialog(TWindow* parent, TData& data, TResId templateId = 0, const char* title = nullptr,
                    TModule* module = nullptr);

  TData& Data;

 protected:
  // Runs the layer's dialog; the font, size, colour and type come back into Data.
  int DoExecute() override;
  CHOOSEFONT cf;
};
