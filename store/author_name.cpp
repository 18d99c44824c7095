/*
 * Picks the part of a From text to display, as a view into the caller's text, so the result is
 * valid only while that text lives.
 */
#include "store/author_name.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"

std::string_view GetAuthorDisplayName(std::string_view from) {
  std::string_view name;
  const std::size_t angle = from.find('<');
  // In " <a@x>" the bracket is at index 1, so the whole text is returned.
  if (angle != std::string_view::npos && angle >= 2 && from[angle - 1] == ' ') {
    name = from.substr(0, angle);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  } else if (const std::size_t open = from.find('('); open != std::string_view::npos) {
    const std::size_t close = from.rfind(')');
    if (close != std::string_view::npos && close > open) name = from.substr(open + 1, close - open - 1);
  }
  return name.empty() ? from : name;
}

std::string_view GetAuthorText(std::string_view from) {
  return GetIntParam(Setting::ArticleShowFullAddress) ? from : GetAuthorDisplayName(from);
}
