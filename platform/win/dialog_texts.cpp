/*
 * Looks up dialog texts by id, with the id's digits as fallback.
 */
#include "platform/win/dialog_texts.h"

#include "platform/win/resource_registry.h"

std::string DialogText(unsigned id) {
  const char* text = FindStringResource(id);
  return text ? text : std::to_string(id);
}
