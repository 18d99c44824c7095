/*
 * Covers the helpers that read and change the state inside an article record: the body state,
 * whether a body is complete or still wanted, and the references that supply the parent hash and
 * the many-references flag. Records are built with a layout version first, since it decides where
 * the body state lies. The reference parser takes a writable buffer, so each call gets a fresh
 * copy of its text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "store/article_state.h"

namespace {

ArticleRec WithVersion(int version, std::uint16_t flags = 0) {
  ArticleRec record;
  record.Flags = static_cast<std::uint16_t>(flags | (version << kArticleVersionShift));
  return record;
}

// The compact references hold hashes in lower-case hex without leading zeros, so the expected text
// is built the same way. The cast makes the argument fit the format.
std::string Hex(const char* id) {
  char text[16];
  std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(HashString(id)));
  return text;
}

}  // namespace

// Version 0 keeps the body state in IdHash: 0 is none, a value with the top bit set is gone and
// another value is stored. The later versions keep it in Flags from bit 11 up, 1 for stored and 2
// for gone, so IdHash 99 in version 2 says nothing about a body.
TEST(ArticleState, BodyStateOfBothLayouts) {
  struct Case {
    int version;
    std::uint32_t idHash;
    std::uint16_t flags;
    int state;
  } cases[] = {
      {0, 0, 0, kBodyNone},           {0, 12345, 0, kBodyStored},
      {0, 0x80000001, 0, kBodyGone},  {2, 99, 0, kBodyNone},
      {2, 0, 1 << 11, kBodyStored},   {1, 0, 2 << 11, kBodyGone},
  };
  for (const Case& c : cases) {
    ArticleRec record = WithVersion(c.version, c.flags);
    record.IdHash = c.idHash;
    EXPECT_EQ(GetBodyState(record), c.state) << c.version << " " << c.idHash;
  }

  ArticleRec current = WithVersion(2);
  current.IdHash = 777;
  SetBodyState(current, kBodyStored);
  EXPECT_EQ(GetBodyState(current), kBodyStored);
  EXPECT_TRUE(current.Flags & kArticleHadBody);
  SetBodyState(current, kBodyGone);
  EXPECT_EQ(GetBodyState(current), kBodyGone);
  EXPECT_TRUE(current.Flags & kArticleHadBody) << "once stored stays recorded";
  EXPECT_EQ(current.IdHash, 777u);

  // In version 0 setting the state overwrites IdHash with a fixed value, while the current layout
  // above left 777 alone.
  ArticleRec oldest = WithVersion(0);
  SetBodyState(oldest, kBodyGone);
  EXPECT_EQ(oldest.IdHash, 0xFFFFFFFFu);
  SetBodyState(oldest, kBodyStored);
  EXPECT_EQ(oldest.IdHash, 1u);
  SetBodyState(oldest, kBodyNone);
  EXPECT_EQ(oldest.IdHash, 0u);
}

// Incomplete and needed are not opposites. A body that is gone is incomplete but is not wanted
// again, while the note of a decoded attachment is incomplete and wanted, unless
// kArticleFullBodyKept says that the full text is there too.
TEST(ArticleState, CompleteBodyAndNeedForOne) {
  struct Case {
    int state;
    std::uint16_t flags;
    bool complete;
    bool needs;
  } cases[] = {
      {kBodyNone, 0, false, true},
      {kBodyStored, 0, true, false},
      {kBodyGone, 0, false, false},
      {kBodyStored, kArticleAttachmentDecoded, false, true},
      {kBodyStored, kArticleAttachmentDecoded | kArticleFullBodyKept, true, false},
  };
  for (const Case& c : cases) {
    ArticleRec record = WithVersion(2, c.flags);
    SetBodyState(record, c.state);
    EXPECT_EQ(IsRecordBodyComplete(record), c.complete) << c.state << " " << c.flags;
    EXPECT_EQ(NeedsBody(record), c.needs) << c.state << " " << c.flags;
  }
}

TEST(ParseReferences, ThreeIdsGiveParentAndCompactAncestors) {
  char text[] = "<a@x>  <b@x>\t<c@x>";
  char compact[kCompactReferencesSize];
  std::uint32_t hashes[kMaxReferences];
  EXPECT_EQ(ParseReferences(text, compact, hashes), 3);
  // Hashes run from the end of the text backwards, so the parent comes first. The compact text
  // leaves the parent out and starts with # and the number of other ancestors in three columns,
  // here 2.
  EXPECT_EQ(hashes[0], HashString("<c@x>"));
  EXPECT_EQ(hashes[1], HashString("<b@x>"));
  EXPECT_EQ(hashes[2], HashString("<a@x>"));
  EXPECT_EQ(std::string(compact), "#  2 " + Hex("<b@x>") + " " + Hex("<a@x>"));
  char joined[] = "<a@x><b@x><c@x>";
  std::string_view ids[kMaxReferences];
  EXPECT_EQ(ParseReferences(joined, compact, hashes, ids), 3);
  EXPECT_EQ(hashes[1], HashString("<b@x>")) << "ids without blanks between them";
  EXPECT_EQ(hashes[2], HashString("<a@x>"));
  EXPECT_EQ(ids[0], "<c@x>");
  EXPECT_EQ(ids[1], "<b@x>");
  EXPECT_EQ(ids[2], "<a@x>");

  ArticleRec record = WithVersion(2);
  char again[] = "<a@x>  <b@x>\t<c@x>";
  SetReferences(record, again);
  EXPECT_EQ(record.ParentHash, HashString("<c@x>"));
  EXPECT_TRUE(record.Flags & kArticleManyReferences);
}

TEST(ParseReferences, SixtyIdsKeepTheFiftyNearestTheEnd) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "<id" + std::to_string(i) + "@host> ";
  std::vector<char> buffer(text.begin(), text.end());
  // The parser gets no length, so the copied characters need their own terminating zero.
  buffer.push_back(0);
  char compact[kCompactReferencesSize];
  std::uint32_t hashes[kMaxReferences];
  // Of 60 ids the 50 nearest the end remain, id59 down to id10. Without the parent that leaves 49
  // in the compact text.
  EXPECT_EQ(ParseReferences(buffer.data(), compact, hashes), 50);
  EXPECT_EQ(hashes[0], HashString("<id59@host>"));
  EXPECT_EQ(hashes[49], HashString("<id10@host>"));
  EXPECT_EQ(std::string(compact, 4), "# 49");
  EXPECT_LT(std::string(compact).size(), kCompactReferencesSize);
}

TEST(ParseReferences, DamagedOrEmptyTexts) {
  struct Case {
    const char* text;
    int n;
    const char* parent;  // null: no parent
  } cases[] = {
      {"", 0, nullptr},
      {"no ids at all", 0, nullptr},
      {"<only@one>", 1, "<only@one>"},
      {"a@b> <c@d>", 1, "<c@d>"},       // no "<" before the first ">" ends the parse there
      {"<x@y> trailing text", 1, "<x@y>"},
  };
  for (const Case& c : cases) {
    std::string copy = c.text;
    // The record starts with the flag set and a parent of 5, so a text without ids has to clear
    // both and cannot pass by leaving them untouched.
    ArticleRec record = WithVersion(2, kArticleManyReferences);
    record.ParentHash = 5;
    char compact[kCompactReferencesSize] = "junk";
    // The hash array may be null when only the count is wanted. With at most one id there are no
    // further ancestors, so the old compact text must be emptied.
    EXPECT_EQ(ParseReferences(copy.data(), compact, nullptr), c.n) << c.text;
    EXPECT_STREQ(compact, "") << c.text;
    copy = c.text;
    SetReferences(record, copy.data());
    EXPECT_EQ(record.ParentHash, c.parent ? HashString(c.parent) : 0u) << c.text;
    EXPECT_FALSE(record.Flags & kArticleManyReferences) << c.text;
  }
}

// The list has the nearest ancestor first, so 11 becomes the parent. The flag means more than one
// reference and is cleared again for a single one; a count of 0 goes with a null list and clears
// the parent.
TEST(TakeParentFromList, ListBecomesParentAndManyReferencesBit) {
  const std::uint32_t hashes[] = {11, 22, 33};
  ArticleRec record = WithVersion(2);
  TakeParentFromList(record, hashes, 3);
  EXPECT_EQ(record.ParentHash, 11u);
  EXPECT_TRUE(record.Flags & kArticleManyReferences);
  TakeParentFromList(record, hashes, 1);
  EXPECT_FALSE(record.Flags & kArticleManyReferences);
  TakeParentFromList(record, nullptr, 0);
  EXPECT_EQ(record.ParentHash, 0u);
}
