/*
 * Opens a freshly written database for a test and reads back its subjects, bodies and records.
 * Open has to come first, since file is null until then.
 */
#include "tests/support/article_file_fixture.h"

void ArticleFileTest::Open(std::uint32_t id, const std::vector<TestArticle>& articles) {
  // Lets go of the previous database before its files are written anew, which matters when the id
  // is the same.
  file.reset();
  WriteArticleDatabase(id, articles);
  file = std::make_unique<ArticleFile>(owner, waiting, id);
}

std::vector<std::string> SubjectsOf(ArticleFile& file) {
  std::vector<std::string> out;
  for (long p = 0; p < static_cast<long>(file.GetCount()); ++p) out.push_back(file.GetItem(p, p + 1).subject);
  return out;
}

std::string BodyOf(ArticleFile& file, long p) {
  std::unique_ptr<IStreamFile> body = file.OpenBody(p);
  if (!body) return "(none)";
  std::string text(body->GetLength(), '\0');
  // Trims the text to what Read delivered, in case that is less than the length announced.
  text.resize(body->Read(text.data(), static_cast<unsigned>(text.size())));
  return text;
}

ArticleRec ArticleFileTest::Record(long p) {
  ArticleRec record;
  // A failed read marks the test as failed but does not stop it.
  EXPECT_TRUE(file->ReadRecord(p, record));
  return record;
}

std::uint16_t ArticleFileTest::LinksOf(long p) {
  return Record(p).Links & (kLinkThreadStart | kLinkThreadEnd);
}
