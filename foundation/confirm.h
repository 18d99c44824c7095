// Yes/No questions, and questions that a Confirm setting can turn off.
#pragma once

// True when the user answers Yes. No is the default button unless Confirm/DefaultAction is on.
bool AskYesNo(const char* question);
bool AskYesNoMsg(int messageId);

// True at once when the Confirm setting of that id is 0, else the answer to the question.
bool ConfirmSetting(int id, const char* question);
bool ConfirmSettingMsg(int id, int messageId);
