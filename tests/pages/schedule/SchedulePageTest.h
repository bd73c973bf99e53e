// Helpers for the tests of the schedule pages: the main window on screen, a page opened from
// the navigation panel, a fresh case, and a grid cell edited by mouse and keys.
#pragma once

#include <QApplication>
#include <QTest>

#include "app/MainForm.h"
#include "app/TavoraApp.h"
#include "app/TavoraDlg.h"
#include "widgets/ComboListCtrl.h"
#include "widgets/InPlaceEdit.h"
#include "widgets/TextConversion.h"

namespace SchedulePageTest {

inline CMainForm* Form()
{
    return theApp()->MainForm();
}
inline CSimulateData& Data()
{
    return theApp()->SimData();
}

inline bool ShowForm()
{
    CMainForm* form = Form();
    if (!form->isVisible())
        form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

// Back to the navigation panel, then into page, as the step buttons do.
inline bool OpenPage(QWidget* page)
{
    CMainForm* form = Form();
    if (form->CurrentMode() != ModeNavigation) {
        form->ShowPage(ModeNavigation, nullptr);
        if (!QTest::qWaitFor([form] { return form->CurrentMode() == ModeNavigation; }))
            return false;
    }
    form->ShowPage(ModePage, page);
    return QTest::qWaitFor(
        [form, page] { return form->CurrentMode() == ModePage && form->CurrentPage() == page; });
}

inline bool BackOnNavigationPanel()
{
    CMainForm* form = Form();
    return QTest::qWaitFor(
        [form] { return form->CurrentMode() == ModeNavigation && form->CurrentPage() == form->NavPanel(); });
}

inline void ClearStages()
{
    Data().Stages.clear();
    for (auto& list : Data().SegmentBoundaries)
        list.clear();
}

// A stage as the activity page creates it, appended to the case.
inline StageType* AddStage(const char* name, double rate, double duration)
{
    auto stage = std::make_unique<StageType>();
    WideToAnsi(stage->StageName, QString::fromLatin1(name));
    stage->MetabolicRate = rate;
    stage->Duration = duration;
    for (int segment = 0; segment < SegmentCount; ++segment)
        Data().SetBoudanrySegmentCondition(stage.get(), segment);
    Data().Stages.push_back(std::move(stage));
    return Data().Stages.back().get();
}

// Clicks the cell, types text over the selected old one and presses Enter.
inline bool TypeIntoCell(CComboListCtrl* grid, int row, int column, const QString& text)
{
    const QPoint p(grid->columnViewportPosition(column) + grid->columnWidth(column) / 2,
                   grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    CInPlaceEdit* edit = CComboListCtrl::ActiveEdit();
    if (!edit)
        return false;
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    return CComboListCtrl::ActiveEdit() == nullptr;
}

} // namespace SchedulePageTest
