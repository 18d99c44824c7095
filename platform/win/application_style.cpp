/*
 * Fills the caller's slot with a style whose destruction empties it, so the slot must outlive the
 * style.
 */
#include "platform/win/application_style.h"

#include <QApplication>
#include <QStyle>

QStyle* ApplicationStyle(QStyle*& slot, QStyle* (*make)()) {
  if (!slot) {
    slot = make();
    slot->setParent(qApp);
    QObject::connect(slot, &QObject::destroyed, [&slot] { slot = nullptr; });
  }
  return slot;
}
