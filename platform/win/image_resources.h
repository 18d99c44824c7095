// The registry of the program's bitmaps, icons and cursors: XPM images that the files of
// resources/ register at start-up, found by kind and id like a module's resources.
#pragma once

#include <cstddef>

enum class ImageResourceKind { Bitmap, Icon, Cursor };

struct ImageResourceEntry {
  ImageResourceKind kind;
  unsigned int id;
  const char* const* xpm;  // the image in XPM form; "None" pixels are transparent
  int hotspotX = 0;        // cursors only
  int hotspotY = 0;
};

// Adds a table of images; a kind and id registered twice stops the program at start-up.
void RegisterImageResources(const ImageResourceEntry* entries, std::size_t count);

// The entry of an image, or nullptr when no table holds it.
const ImageResourceEntry* FindImageResource(ImageResourceKind kind, unsigned int id);

// Registers a table of images from a static initializer in a resources/ file.
#define KOLVI_IMAGE_TABLE(name, ...)                                                \
  namespace {                                                                       \
  const ImageResourceEntry name[] = {__VA_ARGS__};                                  \
  const bool name##_registered = (RegisterImageResources(name, std::size(name)), true); \
  }
