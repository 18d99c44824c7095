/*
 * Checks how an article's header line is cut into fields, how ArticleItem presents them and how
 * DateFmt writes a date. TakeTabField cuts a writable line in place and moves a cursor along it,
 * and ArticleItem points into such a shared line. Two of the tests change a setting or the time
 * zone halfway to show which results follow it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "browser/date_fmt.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/win_change.h"
#include "store/article_item.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/time_zone_fixture.h"

namespace {

// Makes a heap copy for PtrA to hold, because the item cuts its line in place and a string literal
// must not be written to.
PtrA<char> Line(const char* text) {
  char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
  std::strcpy(copy, text);
  return PtrA<char>(copy);
}

TEST(TakeTabFieldTest, CutsFieldsInPlace) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;  // four takes
  } cases[] = {
      {"a\tb\tc\td", {"a", "b", "c", "d"}},
      {"a\t\tc", {"a", "", "c", ""}},       // an empty field; the end gives empty fields
      {"", {"", "", "", ""}},
      {"\t", {"", "", "", ""}},
      {"only", {"only", "", "", ""}},
      {"a\tb\tc\td\te", {"a", "b", "c", "d"}},  // the rest stays behind the cursor
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    char* cursor = text.data();
    for (const std::string& expected : c.fields) EXPECT_EQ(TakeTabField(cursor), expected) << c.text;
    // Taking fields at the end must leave the cursor on the terminator at most, however often it
    // is repeated.
    EXPECT_LE(cursor, text.data() + text.size());
  }
}

TEST(ArticleItemTest, SharesAndCutsItsLine) {
  IniFixture ini;
  const PtrA<char> line = Line("Subject\tJo Reader <jo@example.org>\t<1@x>\t<0@x>");
  const ArticleItem item(line, 5, 7, 1, 0, 0, 0, 1, ArticleItem::kFollowUp, 3, 0, 0);
  EXPECT_STREQ(item.subject, "Subject");
  EXPECT_STREQ(item.messageId, "<1@x>");
  EXPECT_STREQ(item.references, "<0@x>");
  EXPECT_TRUE(item.IsFollowUp());
  EXPECT_EQ(item.GetAuthorText(), "Jo Reader");
  // The same item now gives the full address, so the setting is consulted on each call and not
  // when the item is built.
  SetIntParam(Setting::ArticleShowFullAddress, 1);
  EXPECT_EQ(item.GetAuthorText(), "Jo Reader <jo@example.org>");

  // Fields of an item without an article are empty strings, not null.
  const ArticleItem none;
  EXPECT_STREQ(none.subject, "");
  EXPECT_EQ(none.displayState, ArticleItem::kNoArticle);
}

class DateFmtTest : public TimeZoneTest {};

TEST_F(DateFmtTest, WritesTheLocalDateAloneAndRecompilesAfterWinIniChanges) {
  SetLocalZone("0", 0);
  const std::string text = DateFmt::Get().Format(1000000000);  // 9 Sep 2001 01:46:40 GMT
  EXPECT_NE(text.find("2001"), std::string::npos) << text;
  EXPECT_EQ(text.find("01:46"), std::string::npos) << text;
  // No colon at all, which rules out a time in any zone or hour format.
  EXPECT_EQ(text.find(':'), std::string::npos) << text;
  // Two hours west, the same moment is 23:46:40 on 8 September.
  SetLocalZone("-120", 0);  // the day before, two hours west
  const std::string west = DateFmt::Get().Format(1000000000);
  EXPECT_NE(west, text);
  BroadcastWinIniChange("intl");
  EXPECT_EQ(DateFmt::Get().Format(1000000000), west);
}

}  // namespace
