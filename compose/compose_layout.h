// The two kinds of compose form, news and mail: which header fields the form shows in its own
// controls, which it offers in its field list, and the template that holds the controls.
#pragma once

#include <cstdint>
#include <span>

// A header field with a control of its own on the form.
struct ComposeMainField {
  std::uint16_t fieldId;
  std::uint16_t controlId;
  bool hasBrowseButton;  // at controlId + 1
  bool isCombo;          // a drop-down combo box rather than an edit
  bool isAddress;
  bool isMailPart;       // the message has an e-mail part when this is not blank
};

// A header field of the field list.
struct ComposeListField {
  std::uint16_t fieldId;
  bool isAddress;
  bool isMailPart;
  bool alwaysListed;  // otherwise listed only while Message/ShowAllFields is on
};

struct ComposeLayout {
  std::span<const ComposeMainField> mainFields;
  std::span<const ComposeListField> listFields;
  int templateId;
  bool mail;
  int destinationId;  // the control of the first main field

  static const ComposeLayout& News();
  static const ComposeLayout& Mail();
  static const ComposeLayout& For(bool mail) { return mail ? Mail() : News(); }
};

// Control ids shared by both templates.
namespace ComposeCtl {
constexpr int kSubject = 101;
constexpr int kNewsgroups = 103;
constexpr int kNewsgroupsLabel = 104;
constexpr int kMailTo = 115;
constexpr int kEmailTo = 117;  // the news form's e-mail copy
constexpr int kSignature = 121;
constexpr int kSignatureLabel = 122;
constexpr int kSendNow = 123;
constexpr int kSendLater = 124;
constexpr int kSave = 125;
constexpr int kAllFields = 126;
constexpr int kCancel = 127;
constexpr int kHiddenMarker = 131;  // geometry of the form with the field block hidden
constexpr int kShownMarker = 132;   // geometry of the form with the field block shown
constexpr int kComboHeight = 133;
constexpr int kTextLabel = 134;
constexpr int kAttachment = 135;
constexpr int kAttachmentBrowse = 136;
constexpr int kFieldList = 139;
constexpr int kFieldListLabel = 140;
constexpr int kValue = 141;
constexpr int kValueLabel = 142;
constexpr int kUseDefault = 143;
constexpr int kHelp = 20;
}  // namespace ComposeCtl
