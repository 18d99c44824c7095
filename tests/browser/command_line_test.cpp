// The first command-line token that names the INI file or its directory.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "browser/newsread/command_line.h"

namespace {

struct TokenCase {
  const char* line;
  std::optional<std::string> token;
};

TEST(CommandLineTest, FirstToken) {
  const TokenCase cases[] = {
      {"", std::nullopt},
      {" \t  \t", std::nullopt},
      {"/home/u/news", "/home/u/news"},
      {"  \t/home/u/news  other", "/home/u/news"},
      {"a\tb", "a"},
      {"\"/home/u/my news\" second", "/home/u/my news"},
      {"\t \"with blank\"", "with blank"},
      {"\"unclosed quote", "unclosed quote"},
      {"\"\"", ""},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(FirstCommandToken(c.line), c.token) << '[' << c.line << ']';
  EXPECT_EQ(FirstCommandToken(nullptr), std::nullopt);
}

// What main hands over from the argument vector comes back as the first argument, blanks kept.
TEST(CommandLineTest, JoinedArgumentsGiveTheFirstBack) {
  char prog[] = "kolvi", first[] = "/tmp/my news/kolvi.ini", second[] = "x";
  char* argv[] = {prog, first, second};
  EXPECT_EQ(FirstCommandToken(JoinCommandLine(3, argv).c_str()), first);
  EXPECT_EQ(FirstCommandToken(JoinCommandLine(1, argv).c_str()), std::nullopt);
}

}  // namespace
