// Column widths of the material dialogs' tables. The widths were chosen for a smaller dialog
// font than the platform's; a column whose texts would be cut grows to fit them.
#pragma once

#include <QStringList>

class CComboListCtrl;

// Widens column so that each of texts shows whole in the grid's font; never narrows it.
void WidenColumnToFit(CComboListCtrl* grid, int column, const QStringList& texts);

// The width a grid of these columns needs to show them all without a horizontal scroll bar,
// its frame and the vertical scroll bar included.
int GridWidthFor(const CComboListCtrl* grid);
