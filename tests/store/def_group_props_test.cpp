/*
 * Checks the property record of a newsgroup: its stored form with the older, shorter layouts, and
 * the way a group's values combine with the saved defaults. The form tests work on byte strings
 * alone, patching words at fixed offsets to imitate old or damaged records. The others need the
 * ini fixture, because the defaults live partly in a file and partly in the profile settings.
 * Saving changes the file, the settings and the defaults held in memory, so the later tests check
 * these together.
 */
#include "store/def_group_props.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include <cstring>
#include <sstream>

#include "foundation/little_endian.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "store/msg_fields.h"
#include "tests/support/ini_fixture.h"

namespace {

// A stored form of the given length word, its bytes after the word from a record's block.
std::string StoredForm(std::uint16_t lengthWord, std::size_t blockBytes, const DefGroupProps& from,
                       const std::string& tail = std::string()) {
  // Writes a copy, so the caller's record stays untouched. An older form is imitated by cutting
  // the current one short and replacing its leading length word, so blockBytes must be at least 2.
  DefGroupProps copy = from;
  std::ostringstream full;
  copy.Write(full);
  std::string bytes = full.str().substr(0, blockBytes);
  PutLE16(reinterpret_cast<std::uint8_t*>(bytes.data()), lengthWord);
  return bytes + tail;
}

// Offsets count from the start of the form, its length word included. Nothing checks the range, so
// both bytes at the offset must exist.
void SetWord(std::string& bytes, std::size_t offset, std::uint16_t value) {
  PutLE16(reinterpret_cast<std::uint8_t*>(bytes.data()) + offset, value);
}

// The number of bytes consumed is passed out only if the caller asks for it.
DefGroupProps ReadFrom(const std::string& bytes, std::uint32_t* taken = nullptr) {
  std::istringstream in(bytes);
  DefGroupProps props;
  std::uint32_t n = props.Read(in, true);
  if (taken) *taken = n;
  return props;
}

// A record whose every value differs from the built-in defaults.
DefGroupProps Distinct() {
  // Values equal to the defaults could not show whether a field was really read or just left as
  // constructed.
  DefGroupProps p;
  p.MarkReadOnHeaders = 0;
  p.UnreadNoBodyAction = 2;
  p.UnreadNoBodyDays = 11;
  p.UnreadBodyAction = 1;
  p.UnreadBodyDays = 12;
  p.GetAllBodies = 1;
  p.MaxBodyLines = 77;
  p.SampleCount = 9;
  p.EmptyGroupAction = 1;
  // These are fixed character arrays, so the texts must fit with their terminators.
  std::strcpy(p.Signature, "work");
  std::strcpy(p.AttachmentDir, "/tmp/att");
  std::strcpy(p.SpellLanguage, "deu");
  p.AttachOption = 4;
  p.ReadNoBodyAction = 1;
  p.ReadNoBodyDays = 13;
  p.ReadBodyAction = 2;
  p.ReadBodyDays = 14;
  p.CopyToAuthor = 1;
  p.UseDefaultPosting = 0;
  // OlderForms looks at this entry: with 0 stored here, a 1 after reading proves that the word was
  // not part of the shorter form.
  p.UseDefaultField[3] = 0;
  return p;
}

// Gives each test its own settings and directory, so saved defaults do not carry over between
// tests.
class DefGroupPropsTest : public testing::Test {
 protected:
  IniFixture ini;
};

}  // namespace

TEST(DefGroupPropsFormTest, StoredLengths) {
  DefGroupProps all;
  all.SetString(DefGroupProps::kCc, "c");
  std::ostringstream out;
  all.Write(out);
  // The fixed block is 500 bytes and the strings follow it, here 15 bytes. The leading word counts
  // the block alone; the strings have their own length in StringsLength.
  EXPECT_EQ(out.str().size(), 515u);
  EXPECT_EQ(all.StringsLength, 15);
  EXPECT_EQ(GetLE16(reinterpret_cast<const std::uint8_t*>(out.str().data())), 500);

  DefGroupProps none;
  std::ostringstream empty;
  none.Write(empty);
  // With no string set, nothing follows the block.
  EXPECT_EQ(empty.str().size(), 500u);
  EXPECT_EQ(none.StringsLength, 0);
}

TEST(DefGroupPropsFormTest, RoundTrip) {
  DefGroupProps p = Distinct();
  p.SetString(DefGroupProps::kFrom, "me@example.com");
  p.SetString(DefGroupProps::kNewsgroups, "comp.test");
  std::ostringstream out;
  p.Write(out);
  std::uint32_t taken = 0;
  DefGroupProps back = ReadFrom(out.str(), &taken);
  EXPECT_EQ(taken, out.str().size());
  std::ostringstream again;
  back.Write(again);
  // Comparing the bytes of a second write covers every stored field without naming each one.
  EXPECT_EQ(again.str(), out.str());
  EXPECT_EQ(back.GetString(DefGroupProps::kNewsgroups), "comp.test");
  EXPECT_STREQ(back.SpellLanguage, "deu");
}

TEST(DefGroupPropsFormTest, OlderForms) {
  const DefGroupProps distinct = Distinct();
  // The length word selects the layout. The values 0 and 999 match none and are read as the
  // oldest, 194 bytes. Of the longer ones, 452 brings the attachment directory, 468 the spelling
  // language and 472 the copy to the author; what a form lacks keeps its default.
  struct Case {
    std::uint16_t lengthWord;
    std::size_t stored;  // the bytes the form holds
    bool hasAttachments, hasSpelling, hasCopyToAuthor;
  } cases[] = {
      {0, 194, false, false, false},    {194, 194, false, false, false}, {999, 194, false, false, false},
      {452, 452, true, false, false},   {468, 468, true, true, false},   {472, 472, true, true, true},
  };
  for (const Case& c : cases) {
    std::uint32_t taken = 0;
    // The extra text stands for whatever comes next in the stream and must not be consumed.
    DefGroupProps p = ReadFrom(StoredForm(c.lengthWord, c.stored, distinct) + "trailing", &taken);
    EXPECT_EQ(taken, c.stored) << c.lengthWord;
    EXPECT_EQ(p.MaxBodyLines, 77) << c.lengthWord;
    EXPECT_EQ(p.SampleCount, 9) << c.lengthWord;
    EXPECT_STREQ(p.AttachmentDir, c.hasAttachments ? "/tmp/att" : "") << c.lengthWord;
    EXPECT_STREQ(p.SpellLanguage, c.hasSpelling ? "deu" : "enu") << c.lengthWord;
    EXPECT_EQ(p.CopyToAuthor, c.hasCopyToAuthor ? 1 : 0) << c.lengthWord;
    EXPECT_EQ(p.UseDefaultField[3], 1) << c.lengthWord;  // the word arrived with the 500-byte form
    if (c.stored <= 452) {
      // The read-message purge fields take the unread ones.
      EXPECT_EQ(p.ReadNoBodyAction, 2) << c.lengthWord;
      EXPECT_EQ(p.ReadBodyDays, 12) << c.lengthWord;
    } else {
      // Forms longer than 452 bytes carry read-message fields of their own, so the stored 1 and 14
      // win over the unread values 2 and 12.
      EXPECT_EQ(p.ReadNoBodyAction, 1) << c.lengthWord;
      EXPECT_EQ(p.ReadBodyDays, 14) << c.lengthWord;
    }
  }
}

TEST(DefGroupPropsFormTest, OldPurgeSwitchesConvert) {
  // The stored actions are 2 and 1, so the 0 and 3 expected below can only come from the two
  // switches being zero.
  std::string bytes = StoredForm(452, 452, Distinct());
  SetWord(bytes, 6, 0);   // OldPurgeNoBodies
  SetWord(bytes, 12, 0);  // OldPurgeBodies
  DefGroupProps p = ReadFrom(bytes);
  EXPECT_EQ(p.UnreadNoBodyAction, 0);
  EXPECT_EQ(p.ReadNoBodyAction, 0);
  EXPECT_EQ(p.UnreadBodyAction, 3);
  EXPECT_EQ(p.ReadBodyAction, 3);
}

// A word outside its range is replaced, not rejected, and the rest of the record is still used.
// The replacement need not be the nearest bound: an UnreadNoBodyAction of 3 becomes 0, while an
// UnreadBodyAction of 4 becomes 3.
TEST(DefGroupPropsFormTest, OutOfRangeValuesAreClamped) {
  std::string bytes = StoredForm(500, 500, DefGroupProps());
  SetWord(bytes, 16, 40000);  // UnreadBodyDays
  SetWord(bytes, 190, 7);     // EmptyGroupAction
  SetWord(bytes, 186, 5);     // UseDefaultRetrieve
  // The per-field words start at offset 472 and take two bytes each, so this is field 4.
  SetWord(bytes, 472 + 2 * 4, 9);
  SetWord(bytes, 14, 4);      // UnreadBodyAction
  SetWord(bytes, 8, 3);       // UnreadNoBodyAction
  // Fills all 81 bytes of the signature. Reading must end it itself, which leaves 80 characters.
  std::memset(bytes.data() + 93, 'x', 81);  // a signature without its terminator
  DefGroupProps p = ReadFrom(bytes);
  EXPECT_EQ(p.UnreadBodyDays, 30);
  EXPECT_EQ(p.EmptyGroupAction, 3);
  EXPECT_EQ(p.UseDefaultRetrieve, 1);
  EXPECT_EQ(p.UseDefaultField[4], 1);
  EXPECT_EQ(p.UnreadBodyAction, 3);
  EXPECT_EQ(p.UnreadNoBodyAction, 0);
  EXPECT_EQ(std::string(p.Signature), std::string(80, 'x'));
}

TEST(DefGroupPropsFormTest, ShortStreamsAreBounded) {
  DefGroupProps p;
  p.SetString(DefGroupProps::kFrom, "from");
  p.SetString(DefGroupProps::kCc, "cc");
  std::ostringstream out;
  p.Write(out);
  std::string bytes = out.str();
  // The word at 470 announces the length of the strings. Reading must stop at the end of the
  // stream and still split what did arrive.
  SetWord(bytes, 470, 60000);  // strings announced far beyond what follows
  std::uint32_t taken = 0;
  DefGroupProps back = ReadFrom(bytes, &taken);
  EXPECT_EQ(taken, bytes.size());
  EXPECT_EQ(back.GetString(DefGroupProps::kFrom), "from");
  EXPECT_EQ(back.GetString(DefGroupProps::kCc), "cc");
  EXPECT_EQ(back.GetString(DefGroupProps::kBcc), "");

  // A block cut short keeps the defaults beyond its end.
  ReadFrom(StoredForm(500, 100, Distinct()), &taken);
  EXPECT_EQ(taken, 100u);
  // With no bytes at all the record keeps its constructed values.
  EXPECT_EQ(ReadFrom("").MaxHeaders, 500);
}

TEST_F(DefGroupPropsTest, ResolveMergeAndMixed) {
  DefGroupProps defaults = Distinct();
  defaults.SetString(DefGroupProps::kOrganization, "Org");
  // Also replaces the defaults in memory, which the group below consults through its getters.
  DefGroupProps::SaveDefaults(defaults);

  DefGroupProps group;  // built-in values, every word "use the defaults"
  // The retrieval values and the organization now belong to the group; everything else still
  // follows the defaults.
  group.UseDefaultRetrieve = DefGroupProps::kOwnValues;
  group.UseDefaultField[DefGroupProps::kOrganization] = DefGroupProps::kOwnValues;
  EXPECT_TRUE(group.HasOverrides());
  EXPECT_EQ(group.GetSignature(), "work");
  EXPECT_EQ(group.GetSpellLanguage(), "deu");
  EXPECT_EQ(group.GetCopyToAuthor(), 1);
  EXPECT_EQ(group.GetAttachmentDir(), "/tmp/att");
  EXPECT_EQ(group.GetMaxBodyLines(), 500);  // its own retrieval values
  // Copies the defaults into the parts that follow them, so the plain members can be read
  // afterwards. The group's own parts stay: MaxBodyLines remains 500 although the default is 77,
  // and the organization remains empty although the default is "Org".
  group.ResolveDefaults();
  EXPECT_EQ(group.UnreadBodyDays, 12);
  EXPECT_EQ(group.MaxBodyLines, 500);
  EXPECT_STREQ(group.Signature, "work");
  EXPECT_EQ(group.GetString(DefGroupProps::kOrganization), "");

  DefGroupProps mixed;
  // Prepares a record that describes changes to be merged into others. At first it changes
  // nothing; a part takes effect only once its switch is set to own values.
  mixed.InitMixed();
  EXPECT_FALSE(mixed.HasOverrides());
  mixed.UseDefaultPurge = DefGroupProps::kOwnValues;
  mixed.ReadBodyDays = 99;
  mixed.UseDefaultField[DefGroupProps::kSummary] = DefGroupProps::kOwnValues;
  mixed.SetString(DefGroupProps::kSummary, "sum");
  DefGroupProps target;
  target.MaxBodyLines = 123;
  // The purge values and the summary are marked and carried over. The retrieval switch was left
  // alone, so the target keeps its 123.
  target.MergeChanges(mixed);
  EXPECT_EQ(target.UseDefaultPurge, DefGroupProps::kOwnValues);
  EXPECT_EQ(target.ReadBodyDays, 99);
  EXPECT_EQ(target.MaxBodyLines, 123);
  EXPECT_EQ(target.UseDefaultRetrieve, DefGroupProps::kUseDefaults);
  EXPECT_EQ(target.GetString(DefGroupProps::kSummary), "sum");
}

TEST_F(DefGroupPropsTest, FieldValuesAndDefaultFields) {
  DefGroupProps p;
  p.SetString(DefGroupProps::kFrom, "me@x");
  p.SetString(DefGroupProps::kBcc, "b@x");
  p.SetString(DefGroupProps::kNewsgroups, "comp.test");
  p.SetString(DefGroupProps::kKeywords, "k");
  EXPECT_EQ(p.GetFieldValue(kFieldNewsgroups), "comp.test");
  // The record holds no default for this field, so the answer is an empty text.
  EXPECT_EQ(p.GetFieldValue(kFieldSubject), "");

  MsgFields mail;
  mail.Set(kFieldFrom, "other@x");
  // The flag tells mail from news. Only fields that are missing and have a non-empty default are
  // added; mail gets no Newsgroups and news gets no Bcc.
  p.AddDefaultFields(mail, true);
  std::string value;
  mail.Get(kFieldFrom, value);
  EXPECT_EQ(value, "other@x");  // present fields stay
  EXPECT_EQ(mail.Has(kFieldBcc), 1);
  EXPECT_EQ(mail.Has(kFieldKeywords), 1);
  EXPECT_EQ(mail.Has(kFieldNewsgroups), 0);  // a news field
  EXPECT_EQ(mail.Has(kFieldCc), 0);          // empty default

  MsgFields news;
  p.AddDefaultFields(news, false);
  EXPECT_EQ(news.Has(kFieldNewsgroups), 1);
  EXPECT_EQ(news.Has(kFieldBcc), 0);
}

TEST_F(DefGroupPropsTest, SavedDefaultsFileAndProfile) {
  // No file has been saved yet, so the built-in values apply.
  DefGroupProps missing(DefGroupProps::kSavedDefaults);
  EXPECT_STREQ(missing.Signature, "");
  EXPECT_STREQ(missing.SpellLanguage, "enu");
  EXPECT_EQ(missing.SampleCount, 50);
  EXPECT_EQ(missing.GetString(DefGroupProps::kFrom), "");

  // The sender and organization come from the profile settings, so they appear although no
  // defaults file exists. Address and name are joined as "address (name)", and a name of blanks
  // alone is left out.
  SetStringParam(Setting::ProfileEMailAddress, "me@example.com");
  SetStringParam(Setting::ProfileFullName, "Jo Bloggs");
  SetStringParam(Setting::ProfileOrganization, "Org");
  DefGroupProps withName(DefGroupProps::kSavedDefaults);
  EXPECT_EQ(withName.GetString(DefGroupProps::kFrom), "me@example.com (Jo Bloggs)");
  EXPECT_EQ(withName.GetString(DefGroupProps::kOrganization), "Org");
  SetStringParam(Setting::ProfileFullName, " \t ");
  EXPECT_EQ(DefGroupProps(DefGroupProps::kSavedDefaults).GetString(DefGroupProps::kFrom), "me@example.com");

  DefGroupProps edited = Distinct();
  edited.SetString(DefGroupProps::kFrom, "Ann Other <ann@other.org>");
  edited.SetString(DefGroupProps::kReplyTo, "r@other.org");
  DefGroupProps::SaveDefaults(edited);
  EXPECT_STREQ(GetStringParam(Setting::ProfileEMailAddress), "ann@other.org");
  EXPECT_STREQ(GetStringParam(Setting::ProfileFullName), "Ann Other");
  EXPECT_STREQ(GetStringParam(Setting::ProfileReplyTo), "r@other.org");
  // The temporary file must be gone after a successful save.
  EXPECT_FALSE(PathExists(ini.Dir().File("grpprops.tmp")));

  DefGroupProps loaded(DefGroupProps::kSavedDefaults);
  EXPECT_STREQ(loaded.Signature, "work");
  EXPECT_EQ(loaded.MaxBodyLines, 77);
  EXPECT_EQ(loaded.GetString(DefGroupProps::kFrom), "ann@other.org (Ann Other)");

  DefGroupProps::SetDefaultSignature("private");
  // The language code holds three characters, so the rest is cut off.
  DefGroupProps::SetDefaultSpellLanguage("fra-long");
  EXPECT_EQ(DefGroupProps::GetDefaultSignature(), "private");
  // Reads the file again, which shows that both setters saved their change and did not only alter
  // the defaults in memory.
  DefGroupProps reread(DefGroupProps::kSavedDefaults);
  EXPECT_STREQ(reread.Signature, "private");
  EXPECT_STREQ(reread.SpellLanguage, "fra");
  EXPECT_EQ(DefGroupProps::GetDefaultSampleCount(), 9);
}

TEST_F(DefGroupPropsTest, FailedSaveKeepsTheOldFileAndTheRunningDefaults) {
  DefGroupProps::SaveDefaults(Distinct());
  const std::string before = ReadWholeFile(ini.Dir().File("grpprops.dat"));
  const std::string address = GetStringParam(Setting::ProfileEMailAddress);
  // A directory of the same name prevents the temporary file from being opened for writing, so
  // every way of saving must fail.
  ASSERT_EQ(::mkdir(ini.Dir().File("grpprops.tmp").c_str(), 0700), 0);  // the temporary file cannot be made
  DefGroupProps edited = Distinct();
  edited.MaxBodyLines = 4242;
  edited.SetString(DefGroupProps::kFrom, "lost@example.org");
  const std::function<void()> saves[] = {[] { DefGroupProps::SetDefaultSignature("lost"); },
                                         [] { DefGroupProps::SetDefaultSpellLanguage("fra"); },
                                         [&] { DefGroupProps::SaveDefaults(edited); }};
  // Each save must throw; one that returned quietly would leave the user believing the change was
  // stored.
  for (const auto& save : saves) {
    try {
      save();
      ADD_FAILURE() << "no error";
    } catch (const XError& e) {
      EXPECT_NE(std::string(e.what()).find("Unable to write default property file"), std::string::npos) << e.what();
    }
  }
  ::rmdir(ini.Dir().File("grpprops.tmp").c_str());
  // A failed save must leave the file, the defaults in memory and the profile as they were, so
  // none of these may be changed before the file is written.
  EXPECT_EQ(ReadWholeFile(ini.Dir().File("grpprops.dat")), before);
  EXPECT_EQ(DefGroupProps::GetDefaultSignature(), "work");
  EXPECT_EQ(DefGroupProps::GetDefaults().MaxBodyLines, Distinct().MaxBodyLines);
  EXPECT_STREQ(DefGroupProps::GetDefaults().SpellLanguage, Distinct().SpellLanguage);
  EXPECT_EQ(GetStringParam(Setting::ProfileEMailAddress), address);
}

TEST(DefGroupPropsFormTest, ArbitraryBytesReadSafely) {
  // A fixed seed makes the byte sequence the same on every run, so a failing case can be repeated.
  std::uint32_t seed = 777;
  for (int i = 0; i < 500; ++i) {
    std::string bytes(static_cast<std::size_t>(seed % 700), '\0');
    for (char& c : bytes) {
      seed = seed * 1103515245u + 12345u;
      // Takes higher bits of the generator, since its lowest bits repeat after short periods.
      c = static_cast<char>(seed >> 16);
    }
    std::uint32_t taken = 0;
    DefGroupProps p = ReadFrom(bytes, &taken);
    // Whatever the bytes, reading may not claim more than the stream held, actions must lie in
    // their range, and the character arrays must be terminated within their size.
    EXPECT_LE(taken, bytes.size());
    EXPECT_LT(p.EmptyGroupAction, 4);
    EXPECT_LT(std::strlen(p.AttachmentDir), sizeof p.AttachmentDir);
  }
}
