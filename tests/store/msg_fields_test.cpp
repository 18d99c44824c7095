/*
 * Tests the table of header field names and MsgFields, the set of field values of one message. The
 * table turns names into ids and back and says which kinds of message a field belongs to.
 * MsgFields tells an absent field from an empty one, writes its fields in id order and can be cut
 * down to the fields of a mask.
 */
#include "store/msg_fields.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Written(const MsgFields& fields) {
  std::ostringstream out;
  fields.Write(out);
  return out.str();
}

TEST(HeaderFieldTableTest, Lookup) {
  // Case is ignored, but the whole name must match: "Subj" and "Subject " with its blank both give
  // 41, the id for unknown names.
  struct Case {
    const char* name;
    int id;
  } cases[] = {
      {"subject", 7}, {"SUBJECT", 7}, {"Subject", 7}, {"Subject ", 41}, {"From", 0},
      {"message-id", 18}, {"X-Folder", 40}, {"X-Field-Body", 42}, {"x-field-eof", 43}, {"X-Field-Unknown", 41},
      {"", 41}, {"Subj", 41}, {"X-Notes-Form", 33},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFieldId(c.name), c.id) << c.name;
  EXPECT_STREQ(GetFieldName(kFieldFollowupTo), "Followup-To");
  // Ids without a name give an empty string rather than null, which lets the loop below
  // dereference the result and skip them.
  EXPECT_STREQ(GetFieldName(37), "");
  EXPECT_STREQ(GetFieldName(39), "");
  for (int id = 0; id < kFieldCount; ++id)
    if (*GetFieldName(id)) {
      EXPECT_EQ(FindFieldId(GetFieldName(id)), id) << id;
    }
  EXPECT_TRUE(IsFieldInMask(kFieldFrom, kFieldMail));
  EXPECT_TRUE(IsFieldInMask(kFieldFrom, kFieldNews));
  EXPECT_FALSE(IsFieldInMask(kFieldBcc, kFieldNews));
  // X-Signature belongs to neither mail nor news; the strip test below finds it under
  // kFieldInternal.
  EXPECT_FALSE(IsFieldInMask(kFieldXSignature, kFieldMail | kFieldNews));
  EXPECT_EQ(IsRequiredField(kFieldNewsgroups), 1);
  EXPECT_EQ(IsRequiredField(kFieldTo), 0);
}

TEST(MsgFieldsTest, PresentAbsentAndBlank) {
  MsgFields fields;
  EXPECT_EQ(Written(fields), "");
  std::string out = "unchanged";
  // Get on an absent field returns 0 and leaves the caller's string untouched.
  EXPECT_EQ(fields.Get(kFieldSubject, out), 0);
  EXPECT_EQ(out, "unchanged");
  // Absent counts as blank too, so IsBlank alone cannot tell whether a field is there; Has can.
  EXPECT_EQ(fields.IsBlank(kFieldSubject), 1);

  fields.Set(kFieldSubject, "   ");
  EXPECT_EQ(fields.Has(kFieldSubject), 1);
  EXPECT_EQ(fields.IsBlank(kFieldSubject), 1);
  fields.Set(kFieldTo, "");
  // Set with an empty text still makes the field present. Only Remove or Clear takes it away.
  EXPECT_EQ(fields.Get(kFieldTo, out), 1);
  EXPECT_EQ(out, "");
  fields.Set(kFieldTo, " \t\r\nx\r\n");
  EXPECT_EQ(fields.IsBlank(kFieldTo), 0);
  fields.Remove(kFieldTo);
  EXPECT_EQ(fields.Has(kFieldTo), 0);

  MsgFields copy(fields);
  fields.Clear();
  EXPECT_EQ(fields.Has(kFieldSubject), 0);
  EXPECT_EQ(copy.Has(kFieldSubject), 1);
}

TEST(MsgFieldsTest, WritesInIdOrder) {
  MsgFields fields;
  fields.Set(kFieldXSignature, "Work");
  fields.Set(kFieldSubject, "Folded\r\n\tcontinued");
  fields.Set(kFieldFrom, "a@example.com");
  fields.Set(kFieldReferences, "");
  // The order of the Set calls plays no part. An empty but present field is written with its colon
  // and blank, and a folded value goes out with its line break.
  EXPECT_EQ(Written(fields),
            "From: a@example.com\r\nSubject: Folded\r\n\tcontinued\r\nReferences: \r\nX-Signature: Work\r\n");
  std::ostringstream one;
  // Unlike Write, WriteField puts out the field even when it is absent, with an empty value.
  fields.WriteField(one, kFieldDate);
  fields.WriteField(one, kFieldFrom);
  WriteField(one, "X-Custom", "v");
  EXPECT_EQ(one.str(), "Date: \r\nFrom: a@example.com\r\nX-Custom: v\r\n");
}

TEST(MsgFieldsTest, StripByMask) {
  struct Case {
    // A field stays if it belongs to one of the mask's kinds and is not an optional blank. From
    // and Subject belong to both mail and news, To and Newsgroups to one each.
    int mask;
    std::string kept;
  } cases[] = {
      {kFieldMail, "From: me\r\nTo: you\r\nSubject:   \r\n"},
      {kFieldNews, "From: me\r\nNewsgroups: alt.test\r\nSubject:   \r\n"},
      {kFieldMail | kFieldNews, "From: me\r\nTo: you\r\nNewsgroups: alt.test\r\nSubject:   \r\n"},
      {kFieldInternal, "X-Signature: Work\r\n"},
  };
  for (const auto& c : cases) {
    MsgFields fields;
    fields.Set(kFieldFrom, "me");
    fields.Set(kFieldTo, "you");
    fields.Set(kFieldNewsgroups, "alt.test");
    fields.Set(kFieldXSignature, "Work");
    fields.Set(kFieldSubject, "  ");    // blank but required: kept
    fields.Set(kFieldKeywords, "\t");  // blank and optional: dropped
    fields.StripFields(c.mask);
    EXPECT_EQ(Written(fields), c.kept) << c.mask;
  }
}

}  // namespace
