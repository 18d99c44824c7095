/*
 * Overwrites the stored mailbox, so the last one reported remains.
 */
#include "store/address_handler.h"

void CopyAddressHandler::HandleAddress(const char* newLocalPart, const char* newDomain, const char* newPhrase) {
  localPart = newLocalPart;
  domain = newDomain;
  phrase = newPhrase;
}
