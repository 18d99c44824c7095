/*
 * Copies a string resource into the caller's buffer, cut to size - 1 bytes so that the ending zero
 * fits.
 */
#include <algorithm>
#include <cstring>

#include "platform/win/windows.h"

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const char* text = FindStringResource(id);
  if (!text) {
    buffer[0] = 0;
    return 0;
  }
  int n = std::min<int>(static_cast<int>(std::strlen(text)), size - 1);
  std::memcpy(buffer, text, static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}
