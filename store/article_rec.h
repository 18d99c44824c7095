// The 32-byte records of a group's article index: the header record (record 0) and one article
// record per list position, converted field by field to and from their little-endian form.
#pragma once

#include <cstdint>

struct ArticleRec {
  static constexpr int kRecordSize = 32;

  std::uint32_t TextBlock = 0;    // head block of the stored text in the DAT file; stable key
  std::uint32_t IdHash = 0;       // message-id hash (layout 0: the body state)
  std::uint32_t Number = 0;       // article number on the server
  std::uint32_t SubjectHash = 0;  // subject hash, "Re:" prefixes skipped
  std::uint32_t ParentHash = 0;   // hash of the direct parent's message-id, 0 for none
  std::uint16_t Lines = 0;        // 0xFFFF for 65,535 lines or more
  std::uint16_t Flags = 0;
  std::int32_t Date = 0;          // seconds since 1970 GMT, signed
  std::uint16_t TextLength = 0;   // header text line at the start of the stored text, CR LF included
  std::uint16_t Links = 0;

  void Store(std::uint8_t* out) const;
  void Load(const std::uint8_t* in);
};

// Flags bits.
constexpr std::uint16_t kArticleOldFlagsMask = 0x001F;  // cleared when brought to version 2
constexpr std::uint16_t kArticleIsMail = 0x0020;
constexpr std::uint16_t kArticleHadBody = 0x0040;
constexpr std::uint16_t kArticleGoneFromServer = 0x0080;
constexpr int kArticleVersionShift = 8;
constexpr std::uint16_t kArticleVersionMask = 0x0700;
constexpr int kArticleBodyStateShift = 11;
constexpr std::uint16_t kArticleBodyStateMask = 0x1800;
constexpr std::uint16_t kArticleManyReferences = 0x2000;
constexpr std::uint16_t kArticleFullBodyKept = 0x4000;
constexpr std::uint16_t kArticleAttachmentDecoded = 0x8000;
constexpr std::uint16_t kArticleCurrentVersion = 2;

// Links bits.
constexpr std::uint16_t kLinkThreadEnd = 0x0001;
constexpr std::uint16_t kLinkThreadStart = 0x0002;
constexpr std::uint16_t kLinkWorkStored = 0x0004;
constexpr std::uint16_t kLinkWorkUnread = 0x0010;
constexpr int kLinkDepthShift = 5;
constexpr std::uint16_t kLinkDepthMask = 0x01E0;
constexpr std::uint16_t kLinkWorkWaiting = 0x0200;
constexpr int kLinkThreadStateShift = 10;
constexpr std::uint16_t kLinkThreadStateMask = 0x0C00;
constexpr std::uint16_t kLinkWorkKept = 0x1000;
constexpr std::uint16_t kLinkWorkMarkedBody = 0x4000;
constexpr std::uint16_t kLinkWorkMarkedFile = 0x8000;

inline int GetRecordVersion(const ArticleRec& record) {
  return (record.Flags & kArticleVersionMask) >> kArticleVersionShift;
}

// Record 0 of the index, seen through its own fields.
struct ArticleFileHeader {
  static constexpr std::uint32_t kCurrentLayout = 0xFFFFFFFF;
  static constexpr std::uint16_t kSortValidMask = 0xE000;

  std::uint32_t Reserved0 = 0;
  std::uint32_t OldHighest = kCurrentLayout;
  std::uint32_t RecordCount = 1;
  std::uint32_t Reserved12 = 0;
  std::uint16_t SortOrder = 0;
  std::uint16_t SortOrderTag = 0;
  std::uint32_t OldSetsBlock = 0;
  std::uint8_t Reserved24[8] = {};

  bool IsCurrentLayout() const { return OldHighest == kCurrentLayout; }
  // The older layout kept the group properties' DAT record where the sort order now lies.
  std::uint32_t OldPropsBlock() const {
    return SortOrder | (static_cast<std::uint32_t>(SortOrderTag) << 16);
  }
  void ClearOldPropsBlock() { SortOrder = SortOrderTag = 0; }

  void Store(std::uint8_t* out) const;
  void Load(const std::uint8_t* in);
  // The index file holds the header as its record 0.
  ArticleRec ToRecord() const;
  static ArticleFileHeader FromRecord(const ArticleRec& record);
};
