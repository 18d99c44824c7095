// The plain controls of a configuration page bound to settings by control id: check boxes over
// integer settings, edits over string settings, number fields over integer settings, and a
// password edit over a scrambled setting. Each
// set reads its settings when it is built, shows its copies in the page's controls, reads them
// back and writes them through the setters, in the order it was given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win/windows.h"

class NumEdit;

struct SettingField {
  int controlId;
  int settingId;
};

class CheckFields {
 public:
  CheckFields(std::initializer_list<SettingField> fields);
  void Show(HWND page) const;
  void Read(HWND page);
  void Save() const;
  std::int16_t Value(int settingId) const;

 private:
  std::vector<SettingField> fields;
  std::vector<std::int16_t> values;
};

class TextFields {
 public:
  struct Field {
    int controlId;
    int settingId;
    UINT limit;  // characters, 0: none
  };
  TextFields(std::initializer_list<Field> fields);
  void Show(HWND page) const;
  void Read(HWND page);
  void Save() const;

 private:
  std::vector<Field> fields;
  std::vector<std::string> values;
};

class NumberFields {
 public:
  struct Field {
    NumEdit* edit;  // owned by the page
    int settingId;
  };
  NumberFields(std::initializer_list<Field> fields);
  void Show() const;
  void Read();
  void Save() const;

 private:
  std::vector<Field> fields;
  std::vector<std::int16_t> values;
};

// A password kept in the settings only scrambled, and only while the user wants it remembered:
// otherwise saving erases it.
class PasswordField {
 public:
  PasswordField(int controlId, int settingId, UINT limit);
  void Show(HWND page) const;
  void Read(HWND page);
  void Save(bool remembered);

 private:
  int controlId;
  int settingId;
  UINT limit;
  std::string password;
};
