// The scanner of address header values: the RFC 822 specials, atoms, quoted strings, comments
// and domain literals. Every token text it hands out stays valid as long as the scanner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/scanner.h"

using ADRSSTYPE = const std::string*;

class ADRSScanner : public GScanner<ADRSSTYPE> {
 public:
  // Token codes besides the specials, which are their own characters.
  static constexpr int kBadToken = 257;
  static constexpr int kAtom = 258;
  static constexpr int kDomainLiteral = 259;
  static constexpr int kQuotedString = 260;
  static constexpr int kComment = 261;

  explicit ADRSScanner(std::istream* input);

  int Scan() override { return RunScan(); }

 protected:
  int StartState(int startIndex) const override;
  int NextState(int state, int c) const override;
  int Action(int rule) override;

 private:
  // Reads the rest of a quoted string, comment or domain literal; kBadToken when it does not end.
  int ReadDelimited(int token);
  ADRSSTYPE Keep(std::string text);

  std::vector<std::unique_ptr<std::string>> texts;
};
