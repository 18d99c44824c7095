// Texts of the follow-up, reply, forward, new-post and cancel builders.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kAnswerStrings,
  {4742, "You may not cancel a usenet message that you did not post."})
