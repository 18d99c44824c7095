// A test of the operations of one article database: it writes the described articles and opens
// the database with an owner that records what it tells its views.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/set_n.h"
#include "store/article_file.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/ini_fixture.h"

// The subjects of the articles of a database, in their order.
std::vector<std::string> SubjectsOf(ArticleFile& file);
// The stored text of the article at p after its header line; "(none)" without one.
std::string BodyOf(ArticleFile& file, long p);

class ArticleFileTest : public testing::Test {
 protected:
  // Writes the database of the id and opens it as file.
  void Open(std::uint32_t id, const std::vector<TestArticle>& articles);
  std::vector<std::string> Subjects() { return SubjectsOf(*file); }
  std::string Body(long p) { return BodyOf(*file, p); }
  ArticleRec Record(long p);
  // Whether the article at p starts or ends its thread.
  std::uint16_t LinksOf(long p);

  IniFixture ini;
  RecordingOwner owner;
  SetN waiting;
  std::unique_ptr<ArticleFile> file;
};
