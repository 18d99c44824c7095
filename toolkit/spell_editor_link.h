// What a text editor tells the spelling dialog and asks of it. The dialog installs its
// handlers when it exists; until then an editor has no spelling dialog to talk to.
#pragma once

class BigEdit;

struct SpellEditorLink {
  // The editor is going away.
  void (*editorClosed)(BigEdit* editor) = nullptr;
  // The user changed or moved something in the editor under a running check.
  void (*interrupted)(BigEdit* editor) = nullptr;
  // The dialog works on this editor now, so its selection is shown without the focus.
  bool (*isActiveFor)(BigEdit* editor) = nullptr;
};

// Answers the handlers installed before.
SpellEditorLink SetSpellEditorLink(const SpellEditorLink& link);
const SpellEditorLink& GetSpellEditorLink();
