// Article databases of a few described articles for the tests of the database operations,
// and an owner document that records what the database tells its views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/big_array.h"
#include "store/article_file.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/view.h"
#include "tests/support/set_members.h"

// Links of an article in its thread.
constexpr std::uint16_t kOwnThread = kLinkThreadStart | kLinkThreadEnd;
constexpr std::uint16_t kFirstOfThread = kLinkThreadStart;
constexpr std::uint16_t kInsideThread = 0;
constexpr std::uint16_t kLastOfThread = kLinkThreadEnd;

struct TestArticle {
  std::string subject = "Subject";
  std::string author = "Author <a@example.org>";
  std::string messageId;  // "<n@test>" from the position when empty
  std::string references;  // the compact form of the header text line
  std::string parent;      // the direct parent's message-id
  std::string body;        // the stored message; none when empty
  std::uint16_t links = kOwnThread;
  std::int32_t date = 1000000000;
  std::uint32_t number = 0;  // 100 + position when 0
  std::uint16_t lines = 10;
  std::uint16_t flags = 0;   // added to the version and body state bits
  int bodyState = -1;        // from the body when -1
};

// Two real-looking message-ids of one HashString value, found by a search over random ones: a
// group of a few thousand articles holds such pairs.
inline constexpr const char* kCollidingIdA = "<774607231.321b@news.example.com>";
inline constexpr const char* kCollidingIdB = "<946634093.d3be@news.example.com>";

// Writes the IDX and DAT files of the id in the home directory; the records carry the hashes
// of their message-id, subject and parent.
void WriteArticleDatabase(std::uint32_t id, const std::vector<TestArticle>& articles);
std::string MessageIdOf(const TestArticle& article, std::size_t position);
// The header text line the builder writes for an article (without its CR LF).
std::string HeaderLineOf(const TestArticle& article, std::size_t position);

struct Notification {
  WORD code;
  WORD detail;
  LPARAM value;
  std::vector<long> map;  // the position map of code 1
};

class RecordingOwner : public ArticleFileOwner {
 public:
  RecordingOwner();
  ~RecordingOwner() override;

  void StoreHighestArticle(std::uint32_t number) override { highest.push_back(number); }
  bool IsFolder() const override { return folder; }

  std::vector<Notification> notifications;
  std::vector<std::uint32_t> highest;
  bool folder = false;

 private:
  class Recorder : public View {
   public:
    Recorder(DocMgr& manager, RecordingOwner& owner) : View(manager), owner(owner) {}
    void Notify(WORD code, WORD detail, LPARAM value) override;

   private:
    RecordingOwner& owner;
  };

  DocMgr manager;
  Recorder recorder;
};
