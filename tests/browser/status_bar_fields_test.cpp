// The main frame's status-bar fields show the texts the program puts there whole, measured in
// the status bar's own font, and a text too long for the frame never pushes a field off it.
#include <gtest/gtest.h>

#include <string>

#include "browser/text_gauge.h"
#include "toolkit/tip_gadgets.h"
#include "foundation/app_services.h"
#include "platform/framework/dc.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/running_app.h"

namespace {

class StatusBarFieldsTest : public ::testing::Test {
 protected:
  IniFixture ini;
  RunningApp running;
  TTipStatusBar& bar = running.main->GetStatusBarWindow();

  // The width the text takes in the bar's font.
  int TextWidth(const std::string& text) {
    TScreenDC dc;
    dc.SelectObject(bar.GetFont());
    const int width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    dc.RestoreFont();
    return width;
  }
  // Room for text inside a field: its bounds less the border, the margins and what the gauge's
  // bar keeps clear.
  static int TextRoom(const TGadget& field, int extra) {
    return field.GetBounds().Width() - 2 * field.BorderWidth() - 2 * TTextGadget::LeftMargin - extra;
  }
  // Every field lies inside the bar, side by side, the message area keeping its ten characters.
  void ExpectFieldsInside() {
    const TRect client = bar.GetClientRect();
    int left = 0;
    for (const TGadget* field : bar.GetGadgets()) {
      EXPECT_GE(field->GetBounds().left, left);
      EXPECT_LE(field->GetBounds().right, client.right);
      left = field->GetBounds().right;
    }
    EXPECT_GE(TextRoom(*bar.GetGadgets().front(), 0), 10 * bar.GetFontAveWidth());
  }
};

TEST_F(StatusBarFieldsTest, ProgressAndTaskTextsShowWholeWithoutPushingFieldsOff) {
  TextGauge& progress = running.main->GetProgressGauge();
  TTextGadget& tasks = running.main->GetTasksText();
  const int gaugeBar = 2 * ::GetSystemMetrics(SM_CXBORDER);
  const int tenCharacters = TextRoom(progress, gaugeBar);
  EXPECT_EQ(tenCharacters, 10 * bar.GetFontAveWidth());

  for (const char* text : {"Finished retrieving bodies.", "Retrieving headers for comp.os.linux.networking: 120 of 4000",
                           "Connecting to news.example.org..."}) {
    SCOPED_TRACE(text);
    SetStatusProgress(text, 40);
    EXPECT_STREQ(progress.GetText(), text);
    EXPECT_GE(TextRoom(progress, gaugeBar), TextWidth(text));
    ExpectFieldsInside();
  }
  SetStatusTasks("Tasks: 12");
  EXPECT_GE(TextRoom(tasks, 0), TextWidth("Tasks: 12"));
  ExpectFieldsInside();

  // Too long for the frame: the growth gives way, the other fields stay whole and in place.
  const std::string longText(300, 'W');
  SetStatusProgress(longText.c_str(), 0);
  ExpectFieldsInside();
  EXPECT_GE(TextRoom(tasks, 0), TextWidth("Tasks: 12"));
  EXPECT_EQ(tasks.GetBounds().right, bar.GetClientRect().right - TGadgetWindow::Margin);

  // A short or empty text gives the room back.
  SetStatusProgress("", 0);
  EXPECT_EQ(TextRoom(progress, gaugeBar), tenCharacters);
}

}  // namespace
