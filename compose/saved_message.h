// The text that Save Messages As writes for one message: the separator, the chosen header
// fields, the body and an empty line, every line ended by CR LF.
#pragma once

#include <ctime>
#include <string>

#include "compose/save_field_list.h"

struct SaveFormat {
  enum Separator : int { kMailbox = 0, kCustom = 1, kNoSeparator = 2 };
  enum Fields : int { kNoFields = 0, kSelectedFields = 1, kAllFields = 2 };

  int separator = kMailbox;
  std::string separatorText;  // with its escapes, as the user wrote it
  int fields = kSelectedFields;
  std::string fieldList;
  bool append = false;

  // The format of the settings, and back.
  static SaveFormat FromSettings();
  void Store() const;
};

// \f a form feed, \n CR LF, \t a tab, \x the character x; a backslash at the end ends the text.
std::string ExpandSeparator(const std::string& text);

// "From local@domain ddd MMM dd HH:mm:ss yyyy" CR LF, of the last address of the From value
// ("???" for both parts when it does not parse) and the date in the local time zone.
std::string MailboxSeparatorLine(const std::string& fromValue, std::time_t date);

// A body line of a mailbox that a reader could take for a separator ("From " after any number
// of ">") gets one more ">"; reading the mailbox takes one away again.
bool NeedsFromQuote(const std::string& line);

// The saved form of a message's stored text (header lines, blank line, body). The separator
// text is already expanded; fields is the format's list, refilled here. The Subject value goes
// to *subject.
std::string SavedMessageText(const std::string& stored, std::time_t date, const SaveFormat& format,
                             const std::string& separator, SaveFieldList& fields, std::string* subject);
