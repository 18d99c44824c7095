/*
 * Puts compose windows into a running MDI frame and lets tests work them as a user would. Open
 * builds the message and shows its window; Type, Click and Text then reach the controls by id, and
 * Stored and Record read back what the outbox holds. Opening, typing and clicking each pump
 * messages before returning, so a test sees their effects settled. When the outbox itself asks for
 * a window, ComposeLinks records the request and then opens it through the same function as Open.
 */
#include "tests/compose/compose_fixture.h"

#include <gtest/gtest.h>

#include "browser/news_reader_mdi_client.h"
#include "foundation/text_buf.h"
#include "store/def_group_props.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/message_pump.h"
#include "tests/support/show_main_window.h"
#include "toolkit/dialog_helpers.h"

void ComposeLinks::OpenMsgWin(DWORD outboxId, LONG index, bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text) {
  RecordingOutBoxLinks::OpenMsgWin(outboxId, index, mail, fields, text);
  TApplication* app = GetApplicationObject();
  auto* frame = app ? dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow()) : nullptr;
  // With no application, or a main window of another type, the request is recorded but no window
  // opens. The documents pointer is dereferenced here, so it must be set first, as the fixture's
  // constructor does.
  if (frame) OpenMsgWinIn(*frame->GetMDIClient(), *documents, outboxId, index, mail, fields, text);
}

ComposeFixture::ComposeFixture() : client(new NewsReaderMDIClient), frame(new TDecoratedMDIFrame("Frame", 0, *client)) {
  // The default record is process-wide: it takes this home's settings again.
  DefGroupProps::ReloadDefaults();
  links.documents = &box.manager;
  SetOutBoxLinks(&links);
  ShowMainWindow(app, frame, 800, 600);
  PumpMessagesFor(10);
}

// The application takes the frame and its windows with it, before the outbox they view.
ComposeFixture::~ComposeFixture() = default;

MsgWin* ComposeFixture::Open(bool mail, const MsgFields& fields, const std::string& body, DWORD outboxId, LONG index) {
  Ptr<MsgFields> f(new MsgFields(fields));
  Ptr<TextBuf> t(new TextBuf(2048));
  t->Clear();
  t->Append(body.data(), static_cast<unsigned>(body.size()));
  // Append comes before this, so the window starts with a body that counts as unchanged.
  t->SetModified(false);
  MsgWin* window = OpenMsgWinIn(*client, box.manager, outboxId, index, mail, f, t);
  PumpMessagesFor(10);
  return window;
}

namespace {

// Compares addresses only, so it may be asked about a window that is already destroyed.
bool IsChildOf(TMDIClient& client, MsgWin* window) {
  for (TMDIChild* child : client.GetMDIChildren())
    if (child == window) return true;
  return false;
}

}  // namespace

bool ComposeFixture::WaitClosed(MsgWin* window) {
  return PumpMessagesUntil([&] { return !IsChildOf(*client, window); }, 2000);
}

bool ComposeFixture::StaysOpen(MsgWin* window) {
  PumpMessagesFor(30);
  return IsChildOf(*client, window);
}

// A failed read marks the test as failed but does not stop it; the caller then gets whatever the
// fields hold.
MsgFields ComposeFixture::Stored(LONG index, std::string* body) {
  MsgFields fields;
  TextBuf text;
  EXPECT_TRUE(box.Box().ReadMessage(index, fields, text));
  if (body) body->assign(text.GetPtr(0), text.GetLength());
  return fields;
}

OutBoxRec ComposeFixture::Record(LONG index) {
  OutBoxRec record;
  EXPECT_TRUE(box.Box().ReadRecord(index, record));
  return record;
}

std::string Text(MsgWin* window, int id) { return GetDlgItemString(window->GetMsgClient().GetHandle(), id); }

// Selects the control's whole content first, so the simulated keys replace the old text instead of
// adding to it.
void Type(MsgWin* window, int id, const std::string& text) {
  HWND control = GetDlgItem(window->GetMsgClient().GetHandle(), id);
  ::SetFocus(control);
  char className[32] = {};
  ::GetClassName(control, className, sizeof className);
  // A combo box takes both ends of the selection packed into lParam, an edit control takes them as
  // two parameters; 0 to -1 means everything in both.
  if (std::string(className) == "COMBOBOX") {
    ::SendMessage(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  } else {
    ::SendMessage(control, EM_SETSEL, 0, -1);
  }
  SimulateText(text.c_str());
  PumpMessagesFor(5);
}

void Click(MsgWin* window, int id) {
  HWND control = GetDlgItem(window->GetMsgClient().GetHandle(), id);
  ::SendMessage(control, BM_CLICK, 0, 0);
  PumpMessagesFor(5);
}
