// Texts of the dialog kit: value ranges, file-dialog filters and the progress captions.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kKitStrings,
  {4551, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|"},
  {4552, "All Files (*.*)|*.*|JPG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|"},
  {4888, "WAV Files (*.wav)|*.wav|All Files (*.*)|*.*|"},
  {4911, "Value is not in the range %ld to %ld."},
  {29998, "This could be WINHELP but isn't..."},
  {29999, "Help"},
)
