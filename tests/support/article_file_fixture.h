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

class ArticleFileTest : public testing::Test {
 protected:
  // Writes the database of the id and opens it as file.
  void Open(std::uint32_t id, const std::vector<TestArticle>& articles);
  // The subjects of the articles, in their order.
  std::vector<std::string> Subjects();
  ArticleRec Record(long p);
  // Whether the article at p starts or ends its thread.
  std::uint16_t LinksOf(long p);

  IniFixture ini;
  RecordingOwner owner;
  SetN waiting;
  std::unique_ptr<ArticleFile> file;
};
