/*
 * Converts the record between its members and a stored form of a 500-byte little-endian block
 * followed by zero-terminated strings, and resolves values against the process-wide defaults. One
 * table of word slots drives the built-in defaults, packing, unpacking and clamping, so these
 * steps agree on offsets. Reading lays the stored bytes over a block of packed defaults, unpacks
 * it, converts older forms, then clamps, and takes the strings last. Each group of values has a
 * word that says whether the record's own values or the defaults count; the getters look at it on
 * every call, while ResolveDefaults copies default values into the record.
 */
#include "store/def_group_props.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

#include "foundation/bounded_copy.h"
#include "foundation/ini_paths.h"
#include "foundation/little_endian.h"
#include "foundation/trimmed_string.h"
#include "store/msg_fields.h"
#include "store/retrieval_range.h"

namespace {

// One 16-bit word of the value block: where it is stored, its built-in default, and the
// clamp applied on reading (a value of clampAt or more becomes clampTo; clampAt 0: none).
struct WordSlot {
  std::uint16_t offset;
  // A pointer to member lets one loop reach the same word in whichever record it works on.
  std::uint16_t DefGroupProps::*field;
  std::uint16_t builtIn;
  std::uint16_t clampAt;
  std::uint16_t clampTo;
};

using P = DefGroupProps;
// Offsets follow the packed layout, not natural alignment: the 65-byte text at 18 ends at 83, so
// the words from 83 to 91 sit on odd offsets. A new word needs a row here, or it is neither
// initialised, stored nor clamped.
constexpr WordSlot kWordSlots[] = {
    {0, &P::Length, 500, 0, 0},
    {2, &P::MarkReadOnHeaders, 1, 0, 0},
    {4, &P::MarkReadOnBodies, 1, 0, 0},
    {6, &P::OldPurgeNoBodies, 1, 0, 0},
    {8, &P::UnreadNoBodyAction, 0, 3, 0},
    {10, &P::UnreadNoBodyDays, 30, 32767, 30},
    {12, &P::OldPurgeBodies, 1, 0, 0},
    {14, &P::UnreadBodyAction, 0, 4, 3},
    {16, &P::UnreadBodyDays, 30, 32767, 30},
    {83, &P::GetAllBodies, 0, 0, 0},
    {85, &P::LimitBodyLines, 0, 0, 0},
    {87, &P::MaxBodyLines, 500, 32767, 500},
    {89, &P::LimitHeaders, 0, 0, 0},
    {91, &P::MaxHeaders, 500, 32767, 500},
    {178, &P::UseDefaultMarkRead, 1, 3, 1},
    {180, &P::UseDefaultPurge, 1, 3, 1},
    {182, &P::Reserved182, 1, 0, 0},
    {184, &P::UseDefaultReservedText, 1, 3, 1},
    {186, &P::UseDefaultRetrieve, 1, 3, 1},
    {188, &P::UseDefaultPosting, 1, 3, 1},
    {190, &P::EmptyGroupAction, 3, 4, 3},
    {192, &P::SampleCount, 50, 32767, 50},
    {194, &P::UseDefaultAttach, 1, 3, 1},
    {452, &P::SpellLanguageState, 3, 0, 0},
    {458, &P::AttachOption, 0, 0, 0},
    {460, &P::ReadNoBodyAction, 0, 3, 0},
    {462, &P::ReadNoBodyDays, 30, 32767, 30},
    {464, &P::ReadBodyAction, 0, 4, 3},
    {466, &P::ReadBodyDays, 30, 32767, 30},
    {468, &P::CopyToAuthor, 0, 0, 0},
    {470, &P::StringsLength, 0, 0, 0},
};

constexpr const char* kDefaultAttachmentFolder = "attachments/";
constexpr std::uint16_t kHighestRetrievedOffset = 174;
constexpr std::uint16_t kUseDefaultFieldOffset = 472;
constexpr std::uint16_t kValidSpellLanguage = 3;

// Stored lengths of the older forms; any other length word is read as the oldest.
constexpr std::uint16_t kOldestLength = 194;
// 194 is not listed because the caller falls back to that length for every unlisted value.
bool IsKnownLength(std::uint16_t length) {
  return length == 452 || length == 468 || length == 472 || length == 500;
}

// The header field of each default string.
constexpr int kStringFieldIds[DefGroupProps::kStringCount] = {
    kFieldFrom, kFieldCc, kFieldBcc, kFieldControl, kFieldApproved, kFieldFollowupTo, kFieldDistribution,
    kFieldKeywords, kFieldSummary, kFieldSender, kFieldOrganization, kFieldReplyTo, kFieldExpires,
    kFieldNewsgroups};

// The rest of the field is zero-filled, so no earlier block bytes survive behind a shorter text. A
// text that fills the whole field is stored without a terminator.
void PutText(std::uint8_t* block, std::size_t offset, const char* text, std::size_t size) {
  std::size_t i = 0;
  for (; i < size && text[i]; ++i) block[offset + i] = static_cast<std::uint8_t>(text[i]);
  for (; i < size; ++i) block[offset + i] = 0;
}

// Copies the stored bytes and ends the field with a terminator in its last byte.
void GetText(const std::uint8_t* block, std::size_t offset, char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(block[offset + i]);
  text[size - 1] = '\0';
}

// Both arrays must have the same size N, so a copy between fields of different lengths does not
// compile.
template <std::size_t N>
void CopyText(char (&to)[N], const char (&from)[N]) {
  CopyStringBounded(to, from, N);
}

}  // namespace

DefGroupProps::DefGroupProps() { SetBuiltInDefaults(); }

// Leaves the default strings alone, which is why Read clears them separately.
void DefGroupProps::SetBuiltInDefaults() {
  for (const WordSlot& slot : kWordSlots) this->*slot.field = slot.builtIn;
  ReservedText[0] = '\0';
  Signature[0] = '\0';
  HighestRetrieved = 0;
  AttachmentDir[0] = '\0';
  CopyStringBounded(SpellLanguage, "enu", sizeof SpellLanguage);
  for (std::uint16_t& word : UseDefaultField) word = kUseDefaults;
}

// Together these writes cover all 500 bytes. StringsLength and Length must be set beforehand,
// since they are packed like other words.
void DefGroupProps::Pack(std::uint8_t* block) const {
  for (const WordSlot& slot : kWordSlots) PutLE16(block + slot.offset, this->*slot.field);
  PutText(block, 18, ReservedText, sizeof ReservedText);
  PutText(block, 93, Signature, sizeof Signature);
  PutLE32(block + kHighestRetrievedOffset, HighestRetrieved);
  PutText(block, 196, AttachmentDir, sizeof AttachmentDir);
  PutText(block, 454, SpellLanguage, sizeof SpellLanguage);
  // The 14 words fill the end of the block: the last one is at 472 + 2 * 13 = 498 and ends at 500.
  for (int i = 0; i < kStringCount; ++i) PutLE16(block + kUseDefaultFieldOffset + 2 * i, UseDefaultField[i]);
}

// Takes words as stored, so values can be out of range until Clamp has run.
void DefGroupProps::Unpack(const std::uint8_t* block) {
  for (const WordSlot& slot : kWordSlots) this->*slot.field = GetLE16(block + slot.offset);
  GetText(block, 18, ReservedText, sizeof ReservedText);
  GetText(block, 93, Signature, sizeof Signature);
  HighestRetrieved = GetLE32(block + kHighestRetrievedOffset);
  GetText(block, 196, AttachmentDir, sizeof AttachmentDir);
  GetText(block, 454, SpellLanguage, sizeof SpellLanguage);
  for (int i = 0; i < kStringCount; ++i) UseDefaultField[i] = GetLE16(block + kUseDefaultFieldOffset + 2 * i);
}

// Out-of-range words are replaced, not cut to the nearest limit: a stored UnreadBodyDays of 40000
// becomes 30, and an UnreadBodyAction of 7 becomes 3. A field word of 3 or more falls back to
// kUseDefaults.
void DefGroupProps::Clamp() {
  for (const WordSlot& slot : kWordSlots) {
    std::uint16_t& value = this->*slot.field;
    if (slot.clampAt != 0 && value >= slot.clampAt) value = slot.clampTo;
  }
  for (std::uint16_t& word : UseDefaultField) {
    if (word >= 3) word = kUseDefaults;
  }
}

std::uint32_t DefGroupProps::Read(std::istream& in, bool defaultsFile) {
  // The block starts out holding the packed defaults, so whatever an older form or a short stream
  // does not supply keeps its built-in value. The 194-byte form ends just before UseDefaultAttach,
  // for example, which therefore stays 1.
  SetBuiltInDefaults();
  for (std::string& text : strings) text.clear();
  std::uint8_t block[kBlockSize];
  Pack(block);

  std::uint8_t lengthBytes[2] = {0, 0};
  in.read(reinterpret_cast<char*>(lengthBytes), 2);
  std::uint32_t taken = static_cast<std::uint32_t>(in.gcount());
  std::uint16_t length = GetLE16(lengthBytes);
  if (!IsKnownLength(length)) length = kOldestLength;
  if (taken == 2) {
    // The length word is already consumed, so reading goes on at byte 2. The accepted lengths
    // reach at most 500, which keeps the read inside the block.
    in.read(reinterpret_cast<char*>(block + 2), length - 2);
    taken += static_cast<std::uint32_t>(in.gcount());
  }
  Unpack(block);
  // In memory the record has the current form; the local length still tells the conversion below
  // what was stored.
  Length = kBlockSize;

  // These two forms end before offset 460, so they have no separate actions for read articles. The
  // old switches are folded into the unread actions first, then both sets are made equal: with
  // OldPurgeBodies 0, UnreadBodyAction and ReadBodyAction both become 3.
  if (length == 194 || length == 452) {
    if (OldPurgeNoBodies == 0) UnreadNoBodyAction = 0;
    if (OldPurgeBodies == 0) UnreadBodyAction = 3;
    ReadNoBodyAction = UnreadNoBodyAction;
    ReadNoBodyDays = UnreadNoBodyDays;
    ReadBodyAction = UnreadBodyAction;
    ReadBodyDays = UnreadBodyDays;
  }
  if (SpellLanguageState != kValidSpellLanguage) {
    // While the defaults file is being read the default record does not exist yet, so calling
    // Defaults() here would construct it again without end. A state above 3 keeps the stored
    // language.
    if (SpellLanguageState < kValidSpellLanguage && !defaultsFile) {
      CopyText(SpellLanguage, Defaults().SpellLanguage);
    }
    SpellLanguageState = kValidSpellLanguage;
  }
  // Runs after the conversion so that the values copied to the read actions are clamped as well.
  Clamp();

  // A stream that failed within the block is not read further, and the strings stay empty.
  if (StringsLength != 0 && in) {
    // The announced length is only a bound: a short stream gives the strings it holds.
    std::vector<char> buffer(StringsLength + 1u, '\0');
    in.read(buffer.data(), StringsLength);
    std::size_t got = static_cast<std::size_t>(in.gcount());
    taken += static_cast<std::uint32_t>(got);
    std::size_t position = 0;
    // Each string ends at its zero byte and the next starts behind it. The bytes "a", 0, 0, "b", 0
    // give "a", an empty string and "b" at positions 0, 2 and 3. The extra zero in the buffer ends
    // a last string that came without one.
    for (int i = 0; i < kStringCount && position < got; ++i) {
      strings[i] = buffer.data() + position;
      position += strings[i].size() + 1;
    }
  }
  return taken;
}

// Not const, because it brings StringsLength and Length up to date before packing them.
void DefGroupProps::Write(std::ostream& out) {
  std::size_t total = 0;
  for (const std::string& text : strings) total += text.size() + 1;
  // Fourteen empty strings would be 14 terminators and nothing else; then 0 is stored and no
  // string bytes follow the block.
  StringsLength = total == kStringCount ? 0 : static_cast<std::uint16_t>(total);
  Length = kBlockSize;
  std::uint8_t block[kBlockSize] = {};
  Pack(block);
  out.write(reinterpret_cast<const char*>(block), kBlockSize);
  if (StringsLength != 0) {
    for (const std::string& text : strings) out.write(text.c_str(), static_cast<std::streamsize>(text.size() + 1));
  }
}

// Loops over the groups stop before kGroupCount, which would otherwise yield the attachment word.
std::uint16_t& DefGroupProps::GroupWord(Group group) {
  switch (group) {
    case kMarkReadGroup: return UseDefaultMarkRead;
    case kPurgeGroup: return UseDefaultPurge;
    case kReservedTextGroup: return UseDefaultReservedText;
    case kRetrieveGroup: return UseDefaultRetrieve;
    case kPostingGroup: return UseDefaultPosting;
    case kAttachGroup: break;
    case kGroupCount: break;
  }
  return UseDefaultAttach;
}

// Reuses the switch of the other overload; the cast does no harm because the word is only read and
// returned by value.
std::uint16_t DefGroupProps::GroupWord(Group group) const {
  return const_cast<DefGroupProps*>(this)->GroupWord(group);
}

// Copies the values of a group but not its word, so callers decide whether the word moves too.
// HighestRetrieved belongs to no group and is not copied here.
void DefGroupProps::CopyGroup(Group group, const DefGroupProps& from) {
  switch (group) {
    case kMarkReadGroup:
      MarkReadOnHeaders = from.MarkReadOnHeaders;
      MarkReadOnBodies = from.MarkReadOnBodies;
      break;
    case kPurgeGroup:
      UnreadNoBodyAction = from.UnreadNoBodyAction;
      UnreadNoBodyDays = from.UnreadNoBodyDays;
      UnreadBodyAction = from.UnreadBodyAction;
      UnreadBodyDays = from.UnreadBodyDays;
      ReadNoBodyAction = from.ReadNoBodyAction;
      ReadNoBodyDays = from.ReadNoBodyDays;
      ReadBodyAction = from.ReadBodyAction;
      ReadBodyDays = from.ReadBodyDays;
      break;
    case kReservedTextGroup:
      CopyText(ReservedText, from.ReservedText);
      break;
    case kRetrieveGroup:
      GetAllBodies = from.GetAllBodies;
      LimitBodyLines = from.LimitBodyLines;
      MaxBodyLines = from.MaxBodyLines;
      LimitHeaders = from.LimitHeaders;
      MaxHeaders = from.MaxHeaders;
      EmptyGroupAction = from.EmptyGroupAction;
      SampleCount = from.SampleCount;
      break;
    case kPostingGroup:
      CopyText(Signature, from.Signature);
      CopyText(SpellLanguage, from.SpellLanguage);
      CopyToAuthor = from.CopyToAuthor;
      break;
    case kAttachGroup:
      CopyText(AttachmentDir, from.AttachmentDir);
      AttachOption = from.AttachOption;
      break;
    case kGroupCount:
      break;
  }
}

// Replaces the whole record, including its strings, words and HighestRetrieved.
void DefGroupProps::AssignDefaults() { *this = Defaults(); }

// The words stay kUseDefaults, so a later call picks up defaults changed in the meantime. Groups
// marked kOwnValues or kNoChange are left as they are.
void DefGroupProps::ResolveDefaults() {
  const DefGroupProps& defaults = Defaults();
  if (&defaults == this) return;
  for (int g = 0; g < kGroupCount; ++g) {
    Group group = static_cast<Group>(g);
    if (GroupWord(group) == kUseDefaults) CopyGroup(group, defaults);
  }
  for (int i = 0; i < kStringCount; ++i) {
    if (UseDefaultField[i] == kUseDefaults) strings[i] = defaults.strings[i];
  }
}

// The values shown at the start are the defaults, but MergeChanges ignores a group or string until
// its word is changed from kNoChange.
void DefGroupProps::InitMixed() {
  AssignDefaults();
  for (int g = 0; g < kGroupCount; ++g) GroupWord(static_cast<Group>(g)) = kNoChange;
  for (std::uint16_t& word : UseDefaultField) word = kNoChange;
}

// If other has 0 in its purge word and 2 in the rest, only the purge values and that word are
// taken. A word of kUseDefaults is taken as well, which turns own values back into defaults.
void DefGroupProps::MergeChanges(const DefGroupProps& other) {
  for (int g = 0; g < kGroupCount; ++g) {
    Group group = static_cast<Group>(g);
    if (other.GroupWord(group) == kNoChange) continue;
    GroupWord(group) = other.GroupWord(group);
    CopyGroup(group, other);
  }
  for (int i = 0; i < kStringCount; ++i) {
    if (other.UseDefaultField[i] == kNoChange) continue;
    UseDefaultField[i] = other.UseDefaultField[i];
    strings[i] = other.strings[i];
  }
}

// Only kOwnValues counts; a record full of kNoChange words has no overrides.
bool DefGroupProps::HasOverrides() const {
  for (int g = 0; g < kGroupCount; ++g) {
    if (GroupWord(static_cast<Group>(g)) == kOwnValues) return true;
  }
  for (std::uint16_t word : UseDefaultField) {
    if (word == kOwnValues) return true;
  }
  return false;
}

// The index is not checked and must be from 0 to kStringCount - 1.
int DefGroupProps::GetStringFieldId(int i) { return kStringFieldIds[i]; }

// Returns this record's string without looking at its UseDefaultField word, so default strings
// show up only after ResolveDefaults.
std::string DefGroupProps::GetFieldValue(int fieldId) const {
  for (int i = 0; i < kStringCount; ++i) {
    if (kStringFieldIds[i] == fieldId) return strings[i];
  }
  return std::string();
}

// Values already present in the fields win over the default strings. As in GetFieldValue, the
// record's own strings are used whatever their words say.
void DefGroupProps::AddDefaultFields(MsgFields& fields, bool mail) const {
  for (int i = 0; i < kStringCount; ++i) {
    int id = kStringFieldIds[i];
    if (IsFieldInMask(id, mail ? kFieldMail : kFieldNews) && !fields.Has(id) && !strings[i].empty()) fields.Set(id, strings[i]);
  }
}

// A group still marked kNoChange reads from the defaults too.
const DefGroupProps& DefGroupProps::Source(Group group) const {
  return GroupWord(group) == kOwnValues ? *this : Defaults();
}

std::string DefGroupProps::GetSignature() const { return Source(kPostingGroup).Signature; }
std::string DefGroupProps::GetSpellLanguage() const { return Source(kPostingGroup).SpellLanguage; }
std::uint16_t DefGroupProps::GetCopyToAuthor() const { return Source(kPostingGroup).CopyToAuthor; }

std::string DefGroupProps::GetAttachmentDir() const {
  std::string directory = TrimmedString(Source(kAttachGroup).AttachmentDir);
  // Never the process's working directory: decoded files from the net get a folder of their own.
  return directory.empty() ? HomePath(kDefaultAttachmentFolder) : directory;
}

std::uint16_t DefGroupProps::GetLimitBodyLines() const { return Source(kRetrieveGroup).LimitBodyLines; }
std::uint16_t DefGroupProps::GetMaxBodyLines() const { return Source(kRetrieveGroup).MaxBodyLines; }
std::uint16_t DefGroupProps::GetLimitHeaders() const { return Source(kRetrieveGroup).LimitHeaders; }
// A limit above what a database holds would only be cut at every retrieval.
std::uint16_t DefGroupProps::GetMaxHeaders() const {
  // The minimum is taken in 32 bits; it cannot exceed the 16-bit MaxHeaders, so the cast back
  // loses nothing.
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(Source(kRetrieveGroup).MaxHeaders, kMaxDatabaseArticles));
}
std::uint16_t DefGroupProps::GetEmptyGroupAction() const { return Source(kRetrieveGroup).EmptyGroupAction; }
std::uint16_t DefGroupProps::GetSampleCount() const { return Source(kRetrieveGroup).SampleCount; }
std::uint16_t DefGroupProps::GetMarkReadOnBodies() const { return Source(kMarkReadGroup).MarkReadOnBodies; }
