// The property record of a newsgroup or folder: marking, purging, retrieval, posting and
// attachment behaviour, each group of values with a use-default word, plus 14 default header
// strings. Every article database keeps one; the process-wide default record lives in
// "grpprops.dat" in the home directory.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

class MsgFields;

class DefGroupProps {
 public:
  static constexpr int kBlockSize = 500;
  static constexpr int kStringCount = 14;

  // Use-default words.
  static constexpr std::uint16_t kOwnValues = 0;
  static constexpr std::uint16_t kUseDefaults = 1;
  static constexpr std::uint16_t kNoChange = 2;

  // Indexes of the default header strings.
  enum StringIndex {
    kFrom, kCc, kBcc, kControl, kApproved, kFollowupTo, kDistribution,
    kKeywords, kSummary, kSender, kOrganization, kReplyTo, kExpires, kNewsgroups,
  };

  enum SavedDefaults { kSavedDefaults };

  // The built-in defaults and empty strings.
  DefGroupProps();
  // The built-in defaults, "grpprops.dat" read over them, then the strings the settings back.
  explicit DefGroupProps(SavedDefaults);

  // Reads the stored form (any of its older lengths); returns the bytes taken, which is less
  // than the form announces when the stream ends early. Never fails: bad values are clamped.
  std::uint32_t Read(std::istream& in, bool defaultsFile);
  void Write(std::ostream& out);

  void AssignDefaults();
  // Each group of values whose word is kUseDefaults takes the default record's values.
  void ResolveDefaults();
  // The defaults with every word kNoChange: the start of an edit of several groups at once.
  void InitMixed();
  // Takes every group of values (with its word) that other does not mark kNoChange.
  void MergeChanges(const DefGroupProps& other);
  bool HasOverrides() const;

  const std::string& GetString(int i) const { return strings[i]; }
  void SetString(int i, const std::string& text) { strings[i] = text; }
  // The header field id of default string i.
  static int GetStringFieldId(int i);
  // The default string of a header field id; empty for a field without one.
  std::string GetFieldValue(int fieldId) const;
  // Adds the non-empty default strings of the fields that belong to the message kind and are
  // still absent from the fields.
  void AddDefaultFields(MsgFields& fields, bool mail) const;

  // Values through the defaults when their group's word says so.
  std::string GetSignature() const;
  std::string GetSpellLanguage() const;
  std::uint16_t GetCopyToAuthor() const;
  // Trimmed; the folder "attachments" in the home directory when empty.
  std::string GetAttachmentDir() const;
  std::uint16_t GetLimitBodyLines() const;
  std::uint16_t GetMaxBodyLines() const;
  std::uint16_t GetLimitHeaders() const;
  std::uint16_t GetMaxHeaders() const;
  std::uint16_t GetEmptyGroupAction() const;
  std::uint16_t GetSampleCount() const;
  std::uint16_t GetMarkReadOnBodies() const;

  // The process-wide default record, loaded on first use.
  static DefGroupProps GetDefaults();
  // Saves the record as "grpprops.dat", then makes it the defaults and writes the strings that
  // settings back into those settings. Throws message 4787 when the file cannot be written, and
  // then neither the defaults nor the settings change.
  static void SaveDefaults(const DefGroupProps& record);
  static void SetDefaultSignature(const char* name);
  static void SetDefaultSpellLanguage(const char* code);
  static std::string GetDefaultSignature();
  static std::uint16_t GetDefaultSampleCount();
  // After a change of settings: the strings that settings back are taken again.
  static void ReloadDefaults();

  // The value block, named and laid out as stored (offsets in the comments).
  std::uint16_t Length;                // 0
  std::uint16_t MarkReadOnHeaders;     // 2
  std::uint16_t MarkReadOnBodies;      // 4
  std::uint16_t OldPurgeNoBodies;      // 6, only for converting the 194- and 452-byte forms
  std::uint16_t UnreadNoBodyAction;    // 8
  std::uint16_t UnreadNoBodyDays;      // 10
  std::uint16_t OldPurgeBodies;        // 12, only for converting the 194- and 452-byte forms
  std::uint16_t UnreadBodyAction;      // 14
  std::uint16_t UnreadBodyDays;        // 16
  char ReservedText[65];               // 18
  std::uint16_t GetAllBodies;          // 83
  std::uint16_t LimitBodyLines;        // 85
  std::uint16_t MaxBodyLines;          // 87
  std::uint16_t LimitHeaders;          // 89
  std::uint16_t MaxHeaders;            // 91
  char Signature[81];                  // 93
  std::uint32_t HighestRetrieved;      // 174
  std::uint16_t UseDefaultMarkRead;    // 178
  std::uint16_t UseDefaultPurge;       // 180
  std::uint16_t Reserved182;           // 182
  std::uint16_t UseDefaultReservedText;  // 184
  std::uint16_t UseDefaultRetrieve;    // 186
  std::uint16_t UseDefaultPosting;     // 188
  std::uint16_t EmptyGroupAction;      // 190
  std::uint16_t SampleCount;           // 192
  std::uint16_t UseDefaultAttach;      // 194
  char AttachmentDir[256];             // 196
  std::uint16_t SpellLanguageState;    // 452
  char SpellLanguage[4];               // 454
  std::uint16_t AttachOption;          // 458
  std::uint16_t ReadNoBodyAction;      // 460
  std::uint16_t ReadNoBodyDays;        // 462
  std::uint16_t ReadBodyAction;        // 464
  std::uint16_t ReadBodyDays;          // 466
  std::uint16_t CopyToAuthor;          // 468
  std::uint16_t StringsLength;         // 470
  std::uint16_t UseDefaultField[kStringCount];  // 472

 private:
  enum Group { kMarkReadGroup, kPurgeGroup, kReservedTextGroup, kRetrieveGroup, kPostingGroup,
               kAttachGroup, kGroupCount };

  void SetBuiltInDefaults();
  void Pack(std::uint8_t* block) const;
  void Unpack(const std::uint8_t* block);
  void Clamp();
  std::uint16_t& GroupWord(Group group);
  std::uint16_t GroupWord(Group group) const;
  void CopyGroup(Group group, const DefGroupProps& from);
  // This record, or the defaults when the group's word is not kOwnValues.
  const DefGroupProps& Source(Group group) const;
  // The header strings that come from the profile settings.
  void TakeSettingStrings();

  // The default record, created and loaded on first use.
  static DefGroupProps& Defaults();
  // Writes the record as "grpprops.dat"; the old file stays when that fails.
  static void SaveDefaultsFile(DefGroupProps record);

  std::string strings[kStringCount];
};
