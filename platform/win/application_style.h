// The proxy styles that bring the toolkit's widgets to the desktop's look and behaviour, each
// made once and owned by the application.
#pragma once

class QStyle;

// The style in the slot, made by make at the first call (and again once the application that
// owned it has gone).
QStyle* ApplicationStyle(QStyle*& slot, QStyle* (*make)());
