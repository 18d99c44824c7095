// The author of an article as the message list names him.
#pragma once

#include <string_view>

// The display name in a From text: the phrase before "<" (when a blank stands just before it,
// at index 2 or later) with trailing blanks cut, else the text between the first "(" and the
// last ")" after it; when that is empty, the whole text.
std::string_view GetAuthorDisplayName(std::string_view from);
// The whole From text when [Article] ShowFullAddress is on, else the display name.
std::string_view GetAuthorText(std::string_view from);
