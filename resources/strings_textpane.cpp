// Texts of the message text pane.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the notes shown in place of a message or its attachment. Texts 4633 to 4636 cover two
// yes-or-no choices and take the same line count: the first two offer ENTER to retrieve, the last
// two do not, and within each pair the second is for a message already marked.
KOLVI_STRING_TABLE(kTextPaneStrings,
  {4484, "&View This Message\tEnter"},
  {4629, "\r\n[Sorry.  This message is no longer available.]\r\n"},
  {4630, "\r\n[Retrieving message...]\r\n"},
  {4631, "\r\n[Press ENTER to launch the file.]\r\n"},
  {4632, "\r\n[Double-click the camera in the message browser to launch the file.]\r\n"},
  {4633, "\r\n[%lu lines]\r\n\r\n[Press ENTER to retrieve this message.]\r\n[Press M to mark this message for later "
         "retrieval.]\r\n"},
  {4634, "\r\n[%lu lines]\r\n\r\n[Press ENTER to retrieve this message.]\r\n[Message is Marked for later "
         "retrieval.]\r\n"},
  {4635, "\r\n[%lu lines]\r\n\r\n[Press M to mark this message for later retrieval.]\r\n"},
  {4636, "\r\n[%lu lines]\r\n\r\n[Message is Marked for later retrieval.]\r\n"},
  {4876, "\r\n[The binary attachment has been deleted.]\r\n"})
