// Small layout helpers shared by the pages.
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A page's closing button ("Finish", "OK", "Cancel"), 90 x 28 px at the bottom right of the
// page; index 0 is the rightmost, 1 the one left of it.
QPushButton* AddClosingButton(QWidget* page, const QString& text, int index = 0);

// A centred note on a page whose content is not available in this version.
QLabel* AddPendingNote(QWidget* page, const QString& title, const QString& text);
