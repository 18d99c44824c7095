// Receivers of the mailboxes that the address parser recognises, one call per mailbox.
#pragma once

#include <string>

class AddressHandler {
 public:
  virtual ~AddressHandler() = default;
  // Three texts; the phrase may be empty.
  virtual void HandleAddress(const char* localPart, const char* domain, const char* phrase) = 0;
};

// Keeps the last mailbox it was given.
class CopyAddressHandler : public AddressHandler {
 public:
  explicit CopyAddressHandler(const std::string& localPart = std::string(), const std::string& domain = std::string(),
                              const std::string& phrase = std::string())
      : localPart(localPart), domain(domain), phrase(phrase) {}

  void HandleAddress(const char* localPart, const char* domain, const char* phrase) override;

  const std::string& GetLocalPart() const { return localPart; }
  const std::string& GetDomain() const { return domain; }
  const std::string& GetPhrase() const { return phrase; }

 private:
  std::string localPart;
  std::string domain;
  std::string phrase;
};
