// The framework's list box, and the list part of its combo box.
#pragma once

#include <string>

#include "platform/framework/control.h"

class TListBox : public TControl {
 public:
  // The list's messages: LB_ for a list box, CB_ for a combo box.
  struct Messages {
    UINT add, insert, del, reset, count, find, findExact, getText, getTextLen, getData, setData, getSel, setSel, selectString;
  };

  TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
  TListBox(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override;

  // Each answers the item's index, or a negative error (LB_ERR).
  virtual int AddString(const char* text);
  virtual int InsertString(const char* text, int index);
  virtual int DeleteString(int index);
  virtual void ClearList();
  virtual int GetCount() const;
  // The first item after searchIndex (-1: from the top) that starts with the text, or that is it.
  virtual int FindString(const char* text, int searchIndex = -1) const;
  virtual int FindExactString(const char* text, int searchIndex = -1) const;
  // Copies the item's text and a zero; answers its length or LB_ERR.
  virtual int GetString(char* buffer, int index) const;
  virtual int GetStringLen(int index) const;
  std::string GetString(int index) const;
  virtual LPARAM GetItemData(int index) const;
  virtual int SetItemData(int index, LPARAM data);
  // Single selection: the selected item or a negative value; -1 clears the selection.
  virtual int GetSelIndex() const;
  virtual int SetSelIndex(int index);
  virtual int SetSelString(const char* text, int searchIndex = -1);
  // Multiple selection.
  int GetSelCount() const;
  int GetSelIndexes(int* indexes, int maxCount) const;
  int SetSel(int index, bool select);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  // Tab stops in dialog units (LB_SETTABSTOPS).
  bool SetTabStops(int numTabs, const int* tabs);
  int GetCaretIndex() const;
  int SetCaretIndex(int index);

 protected:
  explicit TListBox(TWindow* parent, int resourceId, const Messages& messages, TModule* module);
  TListBox(TWindow* parent, int id, int x, int y, int w, int h, const Messages& messages, TModule* module);

 private:
  const Messages& Msg;
};
