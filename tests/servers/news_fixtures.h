// The news server the integration tests share, started once for the test program with its
// fixture groups fed: threads by References with and without "Lines:", a cancel and a supersede,
// a body line over a megabyte, a three-part uuencoded file, a group that refuses posting, groups
// for posting, for feeding more later and for a cancel after the headers came, and (on request) a
// group of 100,000 articles.
#pragma once

#include <string>
#include <vector>

#include "tests/servers/inn_server.h"

namespace news_fixtures {

inline constexpr const char* kThreads = "kolvi.threads";
inline constexpr const char* kBinaries = "kolvi.binaries";
inline constexpr const char* kNoPost = "kolvi.nopost";
inline constexpr const char* kPost = "kolvi.post";
inline constexpr const char* kGrow = "kolvi.grow";
inline constexpr const char* kCancelLater = "kolvi.cancel-later";
inline constexpr const char* kBig = "kolvi.big";
inline constexpr std::size_t kBigCount = 100000;

// An article as fed: the usual head, the extra header lines (each ending in CR LF), the body.
std::string Article(const std::string& group, const std::string& id, const std::string& subject,
                    const std::string& extraHeaders, const std::string& body);
// The file that the three parts in kBinaries carry, and its name.
const std::string& BinaryFile();
inline constexpr const char* kBinaryName = "picture.bin";

// The shared server, started and fed at the first call; every later call rethrows a failure to
// start, so that each test reports it.
InnServer& Server();
// Feeds kBig at the first call.
void EnsureBigGroup();

}  // namespace news_fixtures
