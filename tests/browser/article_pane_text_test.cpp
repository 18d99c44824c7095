// The text the message text pane appends after a message: every display state against the
// online state, AutoView, binary files, folders and the debugging details.
#include <gtest/gtest.h>

#include <string>

#include "browser/article_pane_text.h"

namespace {

// These constants spell out the complete return value, leading and trailing line breaks included,
// because the test compares whole strings.
const char kRetrieveOrMark[] =
    "\r\n[42 lines]\r\n\r\n[Press ENTER to retrieve this message.]\r\n[Press M to mark this message for later retrieval.]\r\n";
const char kRetrieveMarked[] =
    "\r\n[42 lines]\r\n\r\n[Press ENTER to retrieve this message.]\r\n[Message is Marked for later retrieval.]\r\n";
const char kMarkOnly[] = "\r\n[42 lines]\r\n\r\n[Press M to mark this message for later retrieval.]\r\n";
const char kMarkedOnly[] = "\r\n[42 lines]\r\n\r\n[Message is Marked for later retrieval.]\r\n";
const char kGone[] = "\r\n[Sorry.  This message is no longer available.]\r\n";
const char kDeleted[] = "\r\n[The binary attachment has been deleted.]\r\n";
const char kRetrieving[] = "\r\n[Retrieving message...]\r\n";
// For a present binary file, viewLaunchesBinary chooses between this hint and the camera one.
const char kLaunch[] = "\r\n[Press ENTER to launch the file.]\r\n";
const char kCamera[] = "\r\n[Double-click the camera in the message browser to launch the file.]\r\n";

// Each row becomes one call. Facts and settings that a row does not set keep their defaults, so
// the hints expected here also rely on showDetail being off by default.
TEST(ArticleExtraText, TheComposeMatrix) {
  const struct {
    std::uint16_t state;
    bool binary, folder, online;
    int autoView;
    // This matters only in state 1 with a binary file; the first state 1 row sets it for a text
    // message and still expects no text.
    bool launches;
    const char* expected;
  } cases[] = {
      // Not retrieved and marked: online, or offline with AutoView 0 for a text message, can fetch.
      {0, false, false, true, 1, false, kRetrieveOrMark},
      {0, false, false, false, 0, false, kRetrieveOrMark},
      {0, false, false, false, 1, false, kMarkOnly},
      {0, true, false, false, 0, false, kMarkOnly},
      {0, true, false, true, 0, false, kRetrieveOrMark},
      {3, false, false, true, 1, false, kRetrieveMarked},
      {3, false, false, false, 0, false, kRetrieveMarked},
      {3, false, false, false, 1, false, kMarkedOnly},
      {3, true, false, false, 0, false, kMarkedOnly},
      // Present: only a binary file has a hint.
      {1, false, false, false, 0, true, ""},
      {1, true, false, false, 0, true, kLaunch},
      {1, true, false, false, 0, false, kCamera},
      // Gone: in a folder the attachment was deleted.
      {2, false, false, false, 0, false, kGone},
      {2, false, true, false, 0, false, kDeleted},
      {4, false, false, true, 0, false, kRetrieving},
      {5, false, false, true, 0, false, ""},
  };
  for (const auto& c : cases) {
    ArticleTextFacts facts;
    facts.displayState = c.state;
    facts.binaryFile = c.binary;
    facts.folder = c.folder;
    // The same count serves every row, so the four constants containing "[42 lines]" must change
    // together with it.
    facts.lines = 42;
    ArticleTextSettings settings;
    settings.online = c.online;
    settings.autoView = c.autoView;
    settings.viewLaunchesBinary = c.launches;
    // A mismatch does not stop the loop, so the printed inputs identify the failing row. The
    // launch and camera rows print alike and are told apart by their expected text.
    EXPECT_EQ(ArticleExtraText(facts, settings), c.expected)
        << "state " << c.state << " binary " << c.binary << " folder " << c.folder << " online " << c.online
        << " autoView " << c.autoView;
  }
}

TEST(ArticleExtraText, DebugDetailsReplaceTheHints) {
  ArticleTextFacts facts;
  facts.displayState = 0;
  // Distinct values in the role, number and header block would expose swapped fields in the
  // output.
  facts.threadRole = 2;
  facts.number = 4711;
  facts.headerBlock = 93;
  ArticleTextSettings settings;
  settings.showDetail = true;
  EXPECT_EQ(ArticleExtraText(facts, settings), "Stat: 0\r\nThread: 2\r\nNum: 4711\r\nUID: 93\r\n");
  // With showDetail still on and only the state changed, state 5 yields an empty string, so it
  // takes precedence over the details.
  facts.displayState = 5;
  EXPECT_EQ(ArticleExtraText(facts, settings), "");
}

}  // namespace
