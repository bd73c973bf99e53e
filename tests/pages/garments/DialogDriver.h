// Driving the material dialogs as a user does: grid cells through their in-place editors, and a
// modal dialog answered from a timer while its opener waits in exec().
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "widgets/ComboListCtrl.h"
#include "widgets/InPlaceCombo.h"
#include "widgets/InPlaceEdit.h"

namespace DialogDriver {

inline QPoint CellCentre(CComboListCtrl* grid, int row, int column)
{
    return {grid->columnViewportPosition(column) + grid->columnWidth(column) / 2,
            grid->rowViewportPosition(row) + grid->rowHeight(row) / 2};
}

// Clicks the cell, replaces its text by text (empty: the cell is emptied) and presses Enter.
inline bool TypeIntoCell(CComboListCtrl* grid, int row, int column, const QString& text)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
    CInPlaceEdit* edit = CComboListCtrl::ActiveEdit();
    if (!edit)
        return false;
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    return CComboListCtrl::ActiveEdit() == nullptr && grid->GetItemText(row, column) == text;
}

// Clicks the cell of a drop-down column, picks choice with the keyboard and presses Enter. The
// choices offered are returned through shown.
inline bool PickInCell(CComboListCtrl* grid, int row, int column, const QString& choice,
                       QStringList* shown = nullptr)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row, column));
    CInPlaceCombo* combo = CComboListCtrl::ActiveCombo();
    if (!combo)
        return false;
    if (shown) {
        shown->clear();
        for (int i = 0; i < combo->count(); ++i)
            *shown << combo->itemText(i);
    }
    const int index = combo->findText(choice, Qt::MatchExactly);
    if (index < 0)
        return false;
    // Home, then Down to the choice, as the keyboard moves through a closed drop-down list.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = combo->currentIndex(); i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    return CComboListCtrl::ActiveCombo() == nullptr && grid->GetItemText(row, column) == choice;
}

// Once a modal dialog of type T is up (within about five seconds), runs act on it; act closes it.
// When none comes, nothing is run and *seen stays false.
template <typename T> void WhenModal(std::function<void(T*)> act, bool* seen, int triesLeft = 500)
{
    *seen = false;
    QTimer::singleShot(10, qApp, [act, seen, triesLeft] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            *seen = true;
            act(dialog);
        } else if (triesLeft > 0) {
            WhenModal<T>(act, seen, triesLeft - 1);
        }
    });
}

} // namespace DialogDriver
