/*
 * Checks the text shown for a message's author: first the name picked out of many From forms, then
 * the setting that switches between that name and the whole text.
 */
#include "store/author_name.h"

#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "tests/support/ini_fixture.h"

namespace {

TEST(AuthorName, DisplayNamesOfFromTexts) {
  struct Case {
    const char* from;
    const char* name;
  } cases[] = {
      {"Ann Example <ann@example.com>", "Ann Example"},
      {"Ann Example   <ann@example.com>", "Ann Example"},
      {"ann@example.com (Ann Example)", "Ann Example"},
      {"ann@example.com (Ann (the) Example) x", "Ann (the) Example"},
      {"Ann<ann@example.com>", "Ann<ann@example.com>"},
      {"A <ann@example.com>", "A"},
      {" <ann@example.com>", " <ann@example.com>"},
      {"ann@example.com (no close", "ann@example.com (no close"},
      {"ann@example.com ()", "ann@example.com ()"},
      {"ann@example.com", "ann@example.com"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetAuthorDisplayName(c.from), c.name) << c.from;
}

TEST(AuthorName, FullAddressSettingShowsTheWholeText) {
  IniFixture ini;
  EXPECT_EQ(GetAuthorText("Ann <ann@example.com>"), "Ann");
  SetIntParam(Setting::ArticleShowFullAddress, 1);
  EXPECT_EQ(GetAuthorText("Ann <ann@example.com>"), "Ann <ann@example.com>");
}

}  // namespace
