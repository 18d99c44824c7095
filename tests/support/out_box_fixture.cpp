/*
 * Sets up an outbox with recording links and fills it with messages for tests. The document types
 * and the links are in place before Reopen creates the view through which Box reaches the outbox.
 * After Close, Box and Store need another Reopen, because the view is null.
 */
#include "tests/support/out_box_fixture.h"

#include "foundation/text_buf.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"

OutBoxFixture::OutBoxFixture() {
  manager.RegisterDocType(new OutBoxIndexEntry);
  manager.RegisterDocType(new GroupFileIndexEntry);
  manager.RegisterDocType(new CabinetIndexEntry);
  manager.RegisterDocType(new ArticleListIndexEntry);
  SetOutBoxLinks(&links);
  ResetMessageBoxes();
  Reopen();
}

OutBoxFixture::~OutBoxFixture() {
  // The view goes first, so that the links are still set while the document closes.
  view.reset();
  SetOutBoxLinks(nullptr);
  ResetMessageBoxes();
}

LONG OutBoxFixture::Store(bool mail, bool hasMailPart, int command, const MsgFields& fields, const std::string& body) {
  return StoreOutBoxMessage(Box(), mail, hasMailPart, command, fields, body);
}

LONG StoreOutBoxMessage(OutBox& box, bool mail, bool hasMailPart, int command, const MsgFields& fields,
                        const std::string& body) {
  // The outbox gets a copy, so a test can use its own fields again for the next message.
  MsgFields copy(fields);
  TextBuf text;
  text.Clear();
  text.Append(body.data(), static_cast<unsigned>(body.size()));
  box.StoreMessage(mail, hasMailPart, command, 0, 0, copy, text);
  // The new message is taken to be the last one: with two stored before it, the answer is 2.
  return box.GetCount() - 1;
}

MsgFields MailFields(const std::string& to, const std::string& subject) {
  MsgFields fields;
  fields.Set(kFieldFrom, "Me <me@example.net>");
  fields.Set(kFieldTo, to);
  fields.Set(kFieldSubject, subject);
  return fields;
}

MsgFields NewsFields(const std::string& newsgroups, const std::string& subject) {
  MsgFields fields;
  fields.Set(kFieldFrom, "Me <me@example.net>");
  fields.Set(kFieldNewsgroups, newsgroups);
  fields.Set(kFieldSubject, subject);
  return fields;
}
