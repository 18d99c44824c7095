/*
 * Exercises the compressed lexicon from both ends: the writer turns word lists into .clx files,
 * and the reader is then driven either through a spelling session in slot 3 or directly through
 * Probe, Open and LoadBlock. Damaged files are made by changing or cutting the bytes of a good
 * one, so those cases depend on fixed header offsets. A lexicon that Open hands back belongs to
 * the test, which deletes it before opening the same path with another cache limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "compose/spell/compressed_lexicon.h"
#include "compose/spell/compressed_lexicon_writer.h"
#include "compose/spell/spell_engine.h"
#include "foundation/little_endian.h"
#include "tests/compose/spell/spell_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using spell::CompressedLexicon;

// A hex escape takes in every hex digit that follows it, so the sharp s and the e after it must
// stand in separate literals. Some entries are here because the format cannot hold them or a
// lookup cannot reach them.
const std::vector<std::string> kWords = {
    "a", "I", "an", "of", "the", "then", "there", "therefore", "thermal", "them", "themselves", "these",
    "cat", "cats", "catalogue", "category", "can't", "won't", "o'clock", "rock'n'roll", "caf\xE9", "na\xEFve",
    "\xE9t\xE9", "\xE9tudiant", "gro\xDF", "stra\xDF" "e", "Zebra", "zebras", "walking", "talking", "singing",
    "running", "jumping", "nation", "station", "relation", "bat", "batting", "John's", "x" "\xF0" "y"};

TEST(CompressedLexicon, WrittenWordsReadBackAndNoOthers) {
  SpellSessionFixture f;
  f.OpenCompressed(3, kWords);
  for (const std::string& word : kWords) {
    if (word == "John's" || word == "can't" || word == "won't" || word == "o'clock" || word == "x\xF0y") continue;
    EXPECT_EQ(f.Check(word.c_str()), 0) << word;
  }
  // Near misses: prefixes such as th, the sharp s spelled out in strasse, and john and xy, which
  // would be found if the writer trimmed John's or dropped the eth instead of leaving the word
  // out.
  for (const char* word : {"th", "thee", "therm", "cata", "catz", "zebr", "b", "walk", "\xE9t", "strasse", "john", "xy"}) {
    EXPECT_EQ(f.Check(word), 1) << word;
  }
}

TEST(CompressedLexicon, TheWriterCountsWhatItCannotHold) {
  TempDir dir;
  spell::LexiconWriteResult result;
  std::vector<std::string> words = kWords;
  words.push_back(std::string(31, 'a'));
  words.push_back("\xDF" "ab");
  words.push_back("the");
  ASSERT_TRUE(spell::WriteCompressedLexicon(dir.File("w.clx"), words, 1033, {}, result));
  EXPECT_EQ(result.unrepresentable, 3u) << "x-eth-y, 31 letters, a sharp s among the bucket letters";
  EXPECT_EQ(result.unreachable, 4u) << "John's, can't, won't, o'clock";
  // Of the three words added above, two are unrepresentable and the second "the" is stored once,
  // so none adds to the total. The 40 of kWords less x-eth-y and the four unreachable ones make
  // 35.
  EXPECT_EQ(result.written, kWords.size() - 5);

  std::vector<std::string> many;
  // 26 first letters times 17 second letters give 442 words, each with its own opening pair.
  // Cutting the list to 439 drops zo, zp and zq and turns the refusal into a success.
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'q'; ++b) many.push_back(std::string{a, b});
  }
  ASSERT_GE(many.size(), 440u);
  EXPECT_FALSE(spell::WriteCompressedLexicon(dir.File("many.clx"), many, 1033, {}, result));
  many.resize(439);
  EXPECT_TRUE(spell::WriteCompressedLexicon(dir.File("many.clx"), many, 1033, {}, result));
}

TEST(CompressedLexicon, FragmentsAndLongBlocksRoundTrip) {
  SpellSessionFixture f;
  std::vector<std::string> words;
  for (const char* stem : {"walk", "talk", "sing", "stat", "nat", "relat", "constell", "administr"}) {
    for (const char* ending : {"", "ing", "ion", "ions", "ional", "ionally", "ed"}) words.push_back(std::string(stem) + ending);
  }
  for (int i = 0; i < 3000; ++i) words.push_back("co" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i));
  std::vector<std::string> letters;
  for (std::string w : words) {
    // Digits go and an x is appended, so walk + ing is stored as walkingx and coa26 as coax.
    w.erase(std::remove_if(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }), w.end());
    letters.push_back(w + "x");
  }
  f.OpenCompressed(3, letters);
  for (const std::string& word : letters) ASSERT_EQ(f.Check(word.c_str()), 0) << word;
}

TEST(CompressedLexicon, RefusesBadHeaders) {
  TempDir dir;
  const std::string path = dir.File("bad.clx");
  spell::LexiconWriteResult result;
  ASSERT_TRUE(spell::WriteCompressedLexicon(path, kWords, 1036, {}, result));
  const std::string good = ReadWholeFile(path);
  int language = 0;
  EXPECT_EQ(CompressedLexicon::Probe(path.c_str(), language), 0);
  EXPECT_EQ(language, 1036);

  std::string badMagic = good;
  // Each copy has a single defect: one flipped bit at offset 256, or a little-endian count of 440
  // at offset 260, just above the 439 two-letter words that the writer accepts.
  badMagic[256] ^= 1;
  std::string tooManyShort = good;
  PutLE16(reinterpret_cast<std::uint8_t*>(&tooManyShort[260]), 440);
  for (const std::string& bytes : {badMagic, tooManyShort}) {
    WriteWholeFile(path, bytes);
    EXPECT_EQ(CompressedLexicon::Probe(path.c_str(), language), 0) << "the probe reads only the language";
    CompressedLexicon* lexicon = nullptr;
    EXPECT_EQ(CompressedLexicon::Open(path.c_str(), -1, lexicon), -6);
    EXPECT_EQ(lexicon, nullptr);
  }
  WriteWholeFile(path, good.substr(0, 600));
  EXPECT_EQ(CompressedLexicon::Probe(path.c_str(), language), -6);
  WriteWholeFile(path, good.substr(0, 700));
  CompressedLexicon* lexicon = nullptr;
  EXPECT_EQ(CompressedLexicon::Open(path.c_str(), -1, lexicon), -6) << "a short directory";

  // The 700-byte file is still at this path. The failed open must leave slot 3 without a lexicon,
  // which the -7 shows.
  const int s = SpellOpenSession();
  EXPECT_EQ(SpellOpenLexicon(s, 3, path.c_str(), -1), -6);
  EXPECT_EQ(SpellCountWords(s, 3), -7);
  SpellCloseSession(s);
}

TEST(CompressedLexicon, TheBlockCacheEvictsTheLeastRecentlyUsed) {
  TempDir dir;
  const std::string path = dir.File("cache.clx");
  // Three buckets of about the same size.
  std::vector<std::string> words;
  for (const char* prefix : {"ba", "ca", "da"}) {
    // Two varying letters give 676 combinations, so the 600 words of a prefix are distinct.
    // words[600] is caaaq, the first one of the c bucket.
    for (int i = 0; i < 600; ++i) words.push_back(std::string(prefix) + static_cast<char>('a' + i % 26) + static_cast<char>('a' + i / 26 % 26) + "q");
  }
  spell::LexiconWriteResult result;
  ASSERT_TRUE(spell::WriteCompressedLexicon(path, words, 1033, {}, result));
  CompressedLexicon* lexicon = nullptr;
  ASSERT_EQ(CompressedLexicon::Open(path.c_str(), 10, lexicon), -12) << "a limit below a block's size";
  ASSERT_EQ(CompressedLexicon::Open(path.c_str(), -1, lexicon), 0);
  const int b = spell::BucketOf('b', 'a');
  const int c = spell::BucketOf('c', 'a');
  const int d = spell::BucketOf('d', 'a');
  const int sizeB = lexicon->GetBucket(b)->size;
  const int sizeC = lexicon->GetBucket(c)->size;
  const int sizeD = lexicon->GetBucket(d)->size;
  delete lexicon;

  // Room for b with either of the other blocks but not for the three together, so loading the
  // third must evict one.
  ASSERT_EQ(CompressedLexicon::Open(path.c_str(), sizeB + std::max(sizeC, sizeD), lexicon), 0);
  EXPECT_FALSE(lexicon->IsLoaded(b)) << "opening reads no block";
  EXPECT_EQ(lexicon->LoadBlock(b), 0);
  EXPECT_EQ(lexicon->LoadBlock(c), 0);
  EXPECT_EQ(lexicon->LoadBlock(b), 0) << "b is used again, so c is now the oldest";
  EXPECT_EQ(lexicon->LoadBlock(d), 0);
  EXPECT_TRUE(lexicon->IsLoaded(b));
  EXPECT_FALSE(lexicon->IsLoaded(c));
  EXPECT_TRUE(lexicon->IsLoaded(d));
  // Reading c back pushes out b, because d was loaded after the last use of b.
  EXPECT_TRUE(lexicon->Contains(words[600].c_str())) << "an evicted block is read again";
  EXPECT_FALSE(lexicon->IsLoaded(b));
  EXPECT_EQ(lexicon->LoadBlock(spell::BucketOf('e', 'a')), -1) << "no such block";
  delete lexicon;
}

}  // namespace
