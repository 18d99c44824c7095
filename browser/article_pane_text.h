// What the message text pane appends after a message's text: the explanation of a body that is
// not shown (not retrieved, marked, being retrieved, gone, a binary file), or the debugging
// details of the message.
#pragma once

#include <cstdint>
#include <string>

struct ArticleTextFacts {
  std::uint16_t displayState = 5;  // the ArticleItem display states 0-5
  bool binaryFile = false;
  bool folder = false;
  std::uint32_t lines = 0;
  std::uint16_t threadRole = 0;
  std::uint32_t number = 0;
  std::uint32_t headerBlock = 0;
};

struct ArticleTextSettings {
  bool online = false;
  int autoView = 0;
  bool viewLaunchesBinary = false;
  bool showDetail = false;
};

// The settings as they stand now; online is what the task manager says.
ArticleTextSettings CurrentArticleTextSettings(bool online);

// Whether Enter can fetch the body now rather than only mark it for later.
bool CanRetrieveNow(const ArticleTextFacts& facts, const ArticleTextSettings& settings);

std::string ArticleExtraText(const ArticleTextFacts& facts, const ArticleTextSettings& settings);
