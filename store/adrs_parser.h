// The RFC 822 address-list parser: calls its AddressHandler once for every mailbox, in order,
// with the mailbox's local part, domain and display phrase.
#pragma once

#include <string>

#include "store/address_handler.h"
#include "store/adrs_scanner.h"
#include "store/parser.h"

class ADRSParser : public Parser<ADRSSTYPE> {
 public:
  ADRSParser();

  using BaseParser::Parse;
  // 1 when the whole text is an address list; 0 when it is not, after the mailboxes before the
  // point of failure have been delivered. The parser's own errors are not shown.
  int Parse(const char* text, AddressHandler& handler);
  int CheckAddresses(const char* text);

 protected:
  int DoParse(Scanner* scanner) override;

 private:
  void RunAction(int rule);
  void Deliver(const std::string& phrase);

  AddressHandler* handler = nullptr;
  std::string localPart;
  std::string domain;
  std::string phrase;
};

// True when both texts parse and their last mailboxes have the same local part and domain,
// compared without regard to case; the phrases are not compared.
bool IsSameAddress(const char* text1, const char* text2);

// The SMTP path "<local@domain>", with the characters of the local part that SMTP treats as
// special escaped by a backslash.
std::string MakeRouteAddress(const char* localPart, const char* domain);
