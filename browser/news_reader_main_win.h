// The main frame: the MDI frame of every browser, compose, outbox and log window. It passes
// settings changes on to the program's parts and windows and shows the new-mail notice.
#pragma once

#include "platform/framework/decorated_mdi_frame.h"

class NewsReaderMainWin : public TDecoratedMDIFrame {
 public:
  explicit NewsReaderMainWin(TModule* module);

 private:
  LRESULT EvSettingsChanged(WPARAM wParam, LPARAM lParam);
  LRESULT EvNewMail(WPARAM count, LPARAM);

  // Set while the new-mail box is up, so that later notices do not pile boxes on it.
  bool alertShown = false;

  DECLARE_RESPONSE_TABLE(NewsReaderMainWin);
};
