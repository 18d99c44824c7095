// The Inbound Email command: once the inbox is chosen or made, a tabbed dialog sets how mail
// arrives (the program's own SMTP server or a POP3 mailbox), how the mailbox is checked, how new
// mail is announced and how the filters file arriving messages.
#pragma once

class MailRouter;
class TWindow;

// Makes sure the catch-all filter has a folder, asking the user to choose or make one, and saves
// the filters; false when the user cancelled.
bool ChooseInbox(TWindow* parent, MailRouter& router);

void RunInboundEmailDlg(TWindow* parent);
