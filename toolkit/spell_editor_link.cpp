/*
 * Keeps one set of spelling handlers for the whole program, with null members until a set is
 * installed.
 */
#include "toolkit/spell_editor_link.h"

namespace {

SpellEditorLink& Link() {
  static SpellEditorLink link;
  return link;
}

}  // namespace

SpellEditorLink SetSpellEditorLink(const SpellEditorLink& link) {
  // Copied before the overwrite, so that the caller can put the old handlers back later.
  const SpellEditorLink previous = Link();
  Link() = link;
  return previous;
}

const SpellEditorLink& GetSpellEditorLink() { return Link(); }
