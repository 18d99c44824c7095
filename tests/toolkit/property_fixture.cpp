/*
 * Registers the dialog templates and tab titles that the property tests open by id, and gives them
 * a page that records its calls. Each override of RecordingPage appends one entry to a log owned
 * by the test, so the order of entries across several pages is the order in which they were
 * called. The page holds only a reference to that log, so the log has to outlive the pages.
 */
#include "tests/toolkit/property_fixture.h"

#include <iterator>

#include "platform/win/dialog_template.h"
#include "platform/win/resource_registry.h"
#include "platform/win/win_controls.h"

KOLVI_DIALOG_TEMPLATES(propertyTestTemplates,
    Dialog(kTestPropertyDialog, 0, 0, 290, 248).Caption("Tabs").Font(8, "MS Sans Serif").Controls({
        DefPushButton("OK", IDOK, 70, 228, 45, 14, WS_TABSTOP),
        PushButton("&Cancel", IDCANCEL, 122, 228, 45, 14, WS_TABSTOP),
        PushButton("Help", 20, 174, 228, 45, 14, WS_TABSTOP),
    }),
    Dialog(kTestPageWithFields, 0, 0, 280, 188).Style(WS_CHILD).Font(8, "MS Sans Serif").Controls({
        LText("&Name:", 100, 8, 8, 60, 8),
        EditText(101, 70, 6, 100, 12, WS_TABSTOP | ES_AUTOHSCROLL),
        LText("C&ount:", 104, 8, 26, 60, 8),
        EditText(102, 70, 24, 40, 12, WS_TABSTOP),
        AutoCheckBox("&Flag", 103, 8, 44, 100, 10, WS_TABSTOP),
    }),
    Dialog(kTestPagePlain, 0, 0, 280, 188).Style(WS_CHILD).Font(8, "MS Sans Serif").Controls({
        AutoCheckBox("Chec&k", 101, 8, 8, 100, 10, WS_TABSTOP),
    }))

KOLVI_STRING_TABLE(kPropertyTestStrings,
  {30510, "Page &A"}, {30511, "Page &B"}, {30512, "Page &C"}, {30513, "Page &D"}, {30514, "Page &E"},
  {30515, "Page &F"}, {30516, "Page &G"}, {30517, "Page &H"}, {30518, "Page &I"}, {30519, "Page &J"},
  {30520, "Page &K"}, {30530, "A &much longer title for one tab"},
)

RecordingPage::RecordingPage(int number, std::vector<std::string>& log, int templateId)
    : TPropertyPage(templateId), number(number), log(log) {
  // The plain template has no control 102, so there count stays null and a test must not use it.
  if (templateId == kTestPageWithFields) count = new NumEdit(this, 102, false, 0, 15);
}

// An entry is the word, a space and the page's number: "ask" on page 2 gives "ask 2".
void RecordingPage::Note(const char* what) { log.push_back(std::string(what) + " " + std::to_string(number)); }

void RecordingPage::SetupWindow() {
  TPropertyPage::SetupWindow();
  Note("setup");
}

bool RecordingPage::CanDeactivate() {
  // Noted before the base class answers, so a refusal is logged too.
  Note("ask");
  return TPropertyPage::CanDeactivate();
}

bool RecordingPage::ApplyData() {
  Note("apply");
  return TPropertyPage::ApplyData();
}

void RecordingPage::PageSelected() { Note("selected"); }
