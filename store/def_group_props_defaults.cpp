// The process-wide default record and its file "grpprops.dat".
#include <cerrno>
#include <fstream>
#include <memory>

#include "foundation/bounded_copy.h"
#include "foundation/file_error_text.h"
#include "foundation/file_transaction.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "foundation/xerror.h"
#include "store/address_handler.h"
#include "store/adrs_parser.h"
#include "store/def_group_props.h"

namespace {

constexpr const char* kDefaultsFileName = "grpprops.dat";
constexpr const char* kDefaultsTempName = "grpprops.tmp";
constexpr std::uint32_t kLocDefaultsWrite = MakeLocation(16, 57, 299);
constexpr unsigned kMsgDefaultsWriteFailed = 4787;

// Holds null until Defaults() loads the record; that null is the sign that loading is still to be
// done.
std::unique_ptr<DefGroupProps>& DefaultRecord() {
  static std::unique_ptr<DefGroupProps> record;
  return record;
}

}  // namespace

// The order sets the precedence: file values replace built-in ones, and the settings then replace
// the file's From, Organization and Reply-To strings. Without a file the built-in values remain.
DefGroupProps::DefGroupProps(SavedDefaults) {
  SetBuiltInDefaults();
  std::ifstream file(HomePath(kDefaultsFileName), std::ios::binary);
  if (file) Read(file, true);
  TakeSettingStrings();
}

// With a non-blank full name, From becomes the address followed by the name in parentheses. Only
// then is the address cut to 500 characters; without a name it is taken whole.
void DefGroupProps::TakeSettingStrings() {
  strings[kFrom] = GetStringParam(Setting::ProfileEMailAddress);
  strings[kOrganization] = GetStringParam(Setting::ProfileOrganization);
  strings[kReplyTo] = GetStringParam(Setting::ProfileReplyTo);
  const char* fullName = GetStringParam(Setting::ProfileFullName);
  if (!TrimmedString(fullName).empty()) {
    // "%.500s (%.500s)": each part is bounded, the whole is not cut.
    strings[kFrom] = strings[kFrom].substr(0, 500) + " (" + std::string(fullName).substr(0, 500) + ")";
  }
}

// The record is later changed in place by assignment, so references returned here stay valid.
DefGroupProps& DefGroupProps::Defaults() {
  std::unique_ptr<DefGroupProps>& record = DefaultRecord();
  if (!record) record = std::make_unique<DefGroupProps>(kSavedDefaults);
  return *record;
}

DefGroupProps DefGroupProps::GetDefaults() { return Defaults(); }

// Takes the record by value because Write updates its lengths; the caller's record stays
// unchanged.
void DefGroupProps::SaveDefaultsFile(DefGroupProps record) {
  std::string path = HomePath(kDefaultsFileName);
  // The new content goes to a temporary file that replaces the old one only when complete.
  FileTransaction<DefGroupProps> transaction(kDefaultsTempName);
  {
    std::ofstream file(transaction.GetTempPath(), std::ios::binary | std::ios::trunc);
    if (file) {
      record.Write(file);
      // Closing flushes the buffered bytes, so a write that fails this late still shows in the
      // check below. That check also catches a file that could not be opened.
      file.close();
    }
    if (!file) {
      // Saved at once, before building the message can change errno.
      int error = errno;
      throw XError(kLocDefaultsWrite, -1,
                   FormatResourceString(kMsgDefaultsWriteFailed, path.c_str(), FileErrorText(error).c_str()));
    }
  }
  // Reached only after the stream is closed and its scope has ended.
  transaction.Commit(path, nullptr);
}

void DefGroupProps::SaveDefaults(const DefGroupProps& record) {
  // The running program takes the new defaults only once they are on disk.
  SaveDefaultsFile(record);
  DefGroupProps& defaults = Defaults();
  defaults = record;

  // The last address of the From string gives the profile's address and name.
  CopyAddressHandler address;
  ADRSParser().Parse(defaults.strings[kFrom].c_str(), address);
  std::string local = TrimmedString(address.GetLocalPart().c_str());
  std::string domain = TrimmedString(address.GetDomain().c_str());
  // Two empty parts give an empty setting instead of a lone "@".
  std::string email = local.empty() && domain.empty() ? std::string() : local + "@" + domain;
  SetStringParam(Setting::ProfileEMailAddress, email.c_str());
  SetStringParam(Setting::ProfileFullName, address.GetPhrase().c_str());
  SetStringParam(Setting::ProfileOrganization, defaults.strings[kOrganization].c_str());
  SetStringParam(Setting::ProfileReplyTo, defaults.strings[kReplyTo].c_str());
  FlushSettings();
}

// The change is made on a copy and saved first, so an exception from saving leaves the running
// defaults as they were. A null name clears the signature. Unlike SaveDefaults, this leaves the
// profile settings alone.
void DefGroupProps::SetDefaultSignature(const char* name) {
  DefGroupProps record = Defaults();
  CopyStringBounded(record.Signature, name ? name : "", sizeof Signature);
  SaveDefaultsFile(record);
  Defaults() = record;
}

// Follows the same order as SetDefaultSignature. The field has 4 bytes, room for a three-letter
// code and its terminator.
void DefGroupProps::SetDefaultSpellLanguage(const char* code) {
  DefGroupProps record = Defaults();
  CopyStringBounded(record.SpellLanguage, code ? code : "", sizeof SpellLanguage);
  SaveDefaultsFile(record);
  Defaults() = record;
}

std::string DefGroupProps::GetDefaultSignature() { return Defaults().Signature; }

std::uint16_t DefGroupProps::GetDefaultSampleCount() { return Defaults().SampleCount; }

// Refreshes only the strings backed by settings; the file is not read again if the record is
// already loaded.
void DefGroupProps::ReloadDefaults() { Defaults().TakeSettingStrings(); }
