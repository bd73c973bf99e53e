// The editable list grid driven by real mouse and key events: which cell a click edits, the
// drop-down choices, how edits end and what the parent is told, the character filter and the
// paste rule, narrow columns and horizontal scrolling.
#include "widgets/ComboListCtrl.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>

#include "widgets/InPlaceCombo.h"
#include "widgets/InPlaceEdit.h"

namespace {

const QStringList Weather = {"Sunny", "Tender rain", "Cloudy", "Heavy rain"};

enum Column {
    ColName = 0, // 80 px, read-only
    ColValue,    // 70 px, edit box
    ColWeather,  // 100 px, drop-down (also marked read-only)
    ColTiny,     // 8 px, drop-down
    ColTinyEdit, // 8 px, edit box
    ColFar,      // 120 px, edit box
    ColFurther,  // 120 px, edit box
    ColLast,     // 200 px, edit box
};
const int Widths[] = {80, 70, 100, 8, 8, 120, 120, 200};

enum Editor { None, Edit, Combo };

} // namespace

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class ComboListCtrlTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickOpensEditorOfCell_data();
    void clickOpensEditorOfCell();
    void clickBelowLastRowChangesNothing();
    void clickOutsideTheCellsKeepsTheOpenEdit_data();
    void clickOutsideTheCellsKeepsTheOpenEdit();
    void shiftAndCtrlClickSelectWithoutEditor_data();
    void shiftAndCtrlClickSelectWithoutEditor();

    void dropDownChoices_data();
    void dropDownChoices();
    void pickingFromTheDropDownStoresTheChoice();
    void escapeWithTheListOpenTellsNothing_data();
    void escapeWithTheListOpenTellsNothing();
    void dropDownBandInTallRow();

    void escapeAndUnchangedEnterTellNothing_data();
    void escapeAndUnchangedEnterTellNothing();
    void changedCellIsToldWithItsNewText();
    void enterAndEscapeStayOutOfTheDialog();
    void userScrollingEndsTheEdit();

    void characterFilter_data();
    void characterFilter();
    void pasteRule_data();
    void pasteRule();

    void editorScrollsItsColumnIntoView_data();
    void editorScrollsItsColumnIntoView();

    void editorsAreSharedBetweenGrids();

private:
    QPoint CellPoint(int row, int column, int dx = -1) const;
    void Click(QPoint p, Qt::KeyboardModifiers modifiers = {});
    void OpenEditor(int row, int column);
    void OpenDropDownPart(CInPlaceCombo* combo);

    QDialog* m_host = nullptr;
    CComboListCtrl* m_grid = nullptr;
    QLineEdit* m_elsewhere = nullptr;
    QPushButton* m_default = nullptr;
};

void ComboListCtrlTest::init()
{
    m_host = new QDialog;
    m_host->resize(420, 320);
    m_grid = new CComboListCtrl(m_host, 77);
    m_grid->setGeometry(10, 10, 300, 200);
    m_grid->SetListStyle(CComboListCtrl::GridLines | CComboListCtrl::FullRowSelect);
    const char* titles[] = {"Name", "Value", "Weather", "T", "E", "Far", "Further", "Last"};
    for (int c = 0; c < 8; ++c)
        m_grid->InsertColumn(c, QString::fromLatin1(titles[c]), Qt::AlignLeft, Widths[c]);
    m_grid->SetReadOnlyColumn(ColName);
    m_grid->SetReadOnlyColumn(ColWeather);
    m_grid->SetComboColumn(ColWeather, 4, Weather);
    m_grid->SetComboColumn(ColTiny, 2, {"a", "b"});
    m_grid->ValidEditChars = QStringLiteral("+-0123456789.");
    for (int r = 0; r < 4; ++r) {
        const int row = m_grid->InsertItem(r, QStringLiteral("row%1").arg(r));
        m_grid->SetItemText(row, ColValue, QString::number(10 + r));
        m_grid->SetItemText(row, ColWeather, QStringLiteral("Sunny"));
    }
    m_elsewhere = new QLineEdit(m_host);
    m_elsewhere->setGeometry(10, 220, 200, 24);
    m_default = new QPushButton(QStringLiteral("OK"), m_host);
    m_default->setGeometry(320, 280, 80, 28);
    m_default->setDefault(true);
    connect(m_default, &QPushButton::clicked, m_host, &QDialog::accept);

    m_host->show();
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host));
    m_grid->horizontalScrollBar()->setValue(0);
}

void ComboListCtrlTest::cleanup()
{
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!CComboListCtrl::ActiveEdit());
    QVERIFY(!CComboListCtrl::ActiveCombo());
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                         [](QWidget* w) { return w->isVisible(); }));
}

// A point inside the cell, dx pixels from its left edge (the middle when -1), in viewport
// coordinates as the grid now stands.
QPoint ComboListCtrlTest::CellPoint(int row, int column, int dx) const
{
    const int left = m_grid->columnViewportPosition(column);
    const int x = dx < 0 ? left + m_grid->columnWidth(column) / 2 : left + dx;
    return {x, m_grid->rowViewportPosition(row) + m_grid->rowHeight(row) / 2};
}

void ComboListCtrlTest::Click(QPoint p, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, p);
}

void ComboListCtrlTest::OpenEditor(int row, int column)
{
    Click(CellPoint(row, column));
    QVERIFY(CComboListCtrl::ActiveEdit() || CComboListCtrl::ActiveCombo());
}

// Opens the list part with a click, as the user does, and waits until it takes clicks.
void ComboListCtrlTest::OpenDropDownPart(CInPlaceCombo* combo)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QTRY_VERIFY(combo->view()->isVisible());
    // The drop-down part ignores a release that comes too soon after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

void ComboListCtrlTest::clickOpensEditorOfCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("dx"); // from the column's left edge; -1: the middle
    QTest::addColumn<int>("editor");
    QTest::addColumn<int>("editedColumn");
    QTest::newRow("edit-box column") << int(ColValue) << -1 << int(Edit) << int(ColValue);
    QTest::newRow("read-only column") << int(ColName) << -1 << int(None) << -1;
    QTest::newRow("drop-down column that is also read-only")
        << int(ColWeather) << -1 << int(Combo) << int(ColWeather);
    // The right border of "Value" is the left edge of "Weather": the left column owns it.
    QTest::newRow("border goes to the left column") << int(ColWeather) << 0 << int(Edit) << int(ColValue);
    QTest::newRow("border of a read-only column") << int(ColValue) << 0 << int(None) << -1;
    QTest::newRow("drop-down narrower than 10 px") << int(ColTiny) << 4 << int(None) << -1;
    QTest::newRow("edit box narrower than 10 px") << int(ColTinyEdit) << 4 << int(Edit) << int(ColTinyEdit);
}

void ComboListCtrlTest::clickOpensEditorOfCell()
{
    QFETCH(int, column);
    QFETCH(int, dx);
    QFETCH(int, editor);
    QFETCH(int, editedColumn);

    Click(CellPoint(1, column, dx));
    QCOMPARE(m_grid->currentIndex().row(), 1); // the list's own press handling ran
    QCOMPARE(CComboListCtrl::ActiveEdit() != nullptr, editor == Edit);
    QCOMPARE(CComboListCtrl::ActiveCombo() != nullptr, editor == Combo);
    if (CInPlaceEdit* edit = CComboListCtrl::ActiveEdit()) {
        QCOMPARE(edit->Row, 1);
        QCOMPARE(edit->Column, editedColumn);
        QCOMPARE(edit->text(), m_grid->GetItemText(1, editedColumn));
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(QApplication::focusWidget(), edit);
    }
    if (CInPlaceCombo* combo = CComboListCtrl::ActiveCombo()) {
        QCOMPARE(combo->Column, editedColumn);
        QCOMPARE(QApplication::focusWidget(), combo);
    }
}

void ComboListCtrlTest::clickBelowLastRowChangesNothing()
{
    Click(CellPoint(2, ColName));
    QCOMPARE(m_grid->GetFirstSelectedItem(), 2);
    const QModelIndex current = m_grid->currentIndex();

    const int belowRows = m_grid->rowViewportPosition(3) + m_grid->rowHeight(3) + 10;
    Click(QPoint(m_grid->columnViewportPosition(ColValue) + 10, belowRows));
    QCOMPARE(m_grid->GetFirstSelectedItem(), 2);
    QCOMPARE(m_grid->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(m_grid->currentIndex(), current);
    QVERIFY(!CComboListCtrl::ActiveEdit());

    // A drag that starts there selects nothing either.
    QTest::mousePress(m_grid->viewport(), Qt::LeftButton, {}, QPoint(20, belowRows));
    QTest::mouseMove(m_grid->viewport(), CellPoint(0, ColName));
    QTest::mouseRelease(m_grid->viewport(), Qt::LeftButton, {}, CellPoint(0, ColName));
    QCOMPARE(m_grid->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(m_grid->GetFirstSelectedItem(), 2);
}

void ComboListCtrlTest::clickOutsideTheCellsKeepsTheOpenEdit_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("below the last row") << "below";
    QTest::newRow("right of the last column") << "right";
}

void ComboListCtrlTest::clickOutsideTheCellsKeepsTheOpenEdit()
{
    QFETCH(QString, where);

    // Narrow columns leave room right of the last one.
    if (where == QLatin1String("right"))
        for (int c = ColFar; c <= ColLast; ++c)
            m_grid->setColumnWidth(c, 2);
    m_grid->SetItemText(1, ColValue, QStringLiteral("20"));
    QSignalSpy changed(m_grid, &CComboListCtrl::CellChanged);
    OpenEditor(1, ColValue);
    QPointer<CInPlaceEdit> edit = CComboListCtrl::ActiveEdit();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), QStringLiteral("207"));

    const QPoint outside =
        where == QLatin1String("below")
            ? QPoint(CellPoint(0, ColValue).x(), m_grid->rowViewportPosition(3) + m_grid->rowHeight(3) + 10)
            : QPoint(m_grid->horizontalHeader()->length() + 10, CellPoint(1, ColValue).y());
    QVERIFY(!m_grid->HitTestCell(outside));
    Click(outside);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(edit);
    QCOMPARE(CComboListCtrl::ActiveEdit(), edit.data());
    QCOMPARE(QApplication::focusWidget(), edit.data());
    QCOMPARE(edit->text(), QStringLiteral("207"));
    QCOMPARE(m_grid->GetItemText(1, ColValue), QStringLiteral("20"));
    QCOMPARE(changed.size(), 0);

    // The edit goes on as before: Enter stores what was typed.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m_grid->GetItemText(1, ColValue), QStringLiteral("207"));
    QCOMPARE(changed.size(), 1);
}

void ComboListCtrlTest::shiftAndCtrlClickSelectWithoutEditor_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << QList<int>{0, 1, 2};
    QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << QList<int>{0, 2};
}

void ComboListCtrlTest::shiftAndCtrlClickSelectWithoutEditor()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, selected);

    Click(CellPoint(0, ColName));
    const QString startText = m_grid->EditStartText();
    Click(CellPoint(2, ColValue), modifiers);
    QVERIFY(!CComboListCtrl::ActiveEdit());
    QList<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, selected);
    QCOMPARE(m_grid->EditStartText(), startText); // only clicks without Shift or Ctrl set it
}

void ComboListCtrlTest::dropDownChoices_data()
{
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("told"); // Enter then tells a change
    const QStringList withEmpty = Weather + QStringList{QString()};
    QTest::newRow("one of the choices") << "Cloudy" << Weather << 2 << false;
    QTest::newRow("unknown text is the extra last choice")
        << "Foggy" << (Weather + QStringList{"Foggy"}) << 4 << false;
    QTest::newRow("beginning of an earlier choice selects it")
        << "Heavy" << (Weather + QStringList{"Heavy"}) << 3 << true;
    QTest::newRow("letter case counts for the extra choice, not for selecting")
        << "cloudy" << (Weather + QStringList{"cloudy"}) << 2 << true;
    QTest::newRow("empty cell opens with the first choice") << "" << withEmpty << 0 << true;
}

void ComboListCtrlTest::dropDownChoices()
{
    QFETCH(QString, cellText);
    QFETCH(QStringList, choices);
    QFETCH(int, selected);
    QFETCH(bool, told);

    m_grid->SetItemText(1, ColWeather, cellText);
    QSignalSpy changed(m_grid, &CComboListCtrl::CellChanged);
    OpenEditor(1, ColWeather);
    CInPlaceCombo* combo = CComboListCtrl::ActiveCombo();
    QVERIFY(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, choices);
    QCOMPARE(combo->currentIndex(), selected);
    QCOMPARE(combo->InitialText, cellText);
    QVERIFY(!combo->view()->isVisible()); // the user opens the drop-down part
    QCOMPARE(combo->maxVisibleItems(), CComboListCtrl::DropDownRows(int(choices.size())) - 1);

    QTest::keyClick(combo, Qt::Key_Return);
    QVERIFY(!CComboListCtrl::ActiveCombo());
    QCOMPARE(m_grid->GetItemText(1, ColWeather), choices[selected]);
    QCOMPARE(changed.size(), told ? 1 : 0);
}

void ComboListCtrlTest::pickingFromTheDropDownStoresTheChoice()
{
    QSignalSpy changed(m_grid, &CComboListCtrl::CellChanged);
    OpenEditor(0, ColWeather);
    CInPlaceCombo* combo = CComboListCtrl::ActiveCombo();
    OpenDropDownPart(combo);
    QVERIFY(CComboListCtrl::ActiveCombo()); // opening the drop-down part does not end the edit
    const QRect heavy = combo->view()->visualRect(combo->model()->index(3, 0));
    QTest::mouseMove(combo->view()->viewport(), heavy.center());
    QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, heavy.center());
    QTRY_VERIFY(!CComboListCtrl::ActiveCombo());
    QCOMPARE(m_grid->GetItemText(0, ColWeather), QStringLiteral("Heavy rain"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(QApplication::focusWidget(), m_grid);
}

void ComboListCtrlTest::escapeWithTheListOpenTellsNothing_data()
{
    QTest::addColumn<QString>("cellText"); // opens with a choice selected that differs from it
    QTest::addColumn<bool>("moveFirst");   // move through the open list before Escape
    QTest::newRow("beginning of a choice") << "Heavy" << false;
    QTest::newRow("empty cell") << "" << false;
    QTest::newRow("after moving in the list") << "Sunny" << true;
}

void ComboListCtrlTest::escapeWithTheListOpenTellsNothing()
{
    QFETCH(QString, cellText);
    QFETCH(bool, moveFirst);

    m_grid->SetItemText(2, ColWeather, cellText);
    QSignalSpy changed(m_grid, &CComboListCtrl::CellChanged);
    OpenEditor(2, ColWeather);
    CInPlaceCombo* combo = CComboListCtrl::ActiveCombo();
    OpenDropDownPart(combo);
    // The keys go to the open list through its window, as the user's keys do.
    QWindow* popup = combo->view()->window()->windowHandle();
    QVERIFY(popup);
    if (moveFirst)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!CComboListCtrl::ActiveCombo());
    QCOMPARE(m_grid->GetItemText(2, ColWeather), cellText);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(QApplication::focusWidget(), m_grid);
}

void ComboListCtrlTest::dropDownBandInTallRow()
{
    m_grid->verticalHeader()->resizeSection(0, 41);
    OpenEditor(0, ColWeather);
    const QRect r = CComboListCtrl::ActiveCombo()->geometry();
    QCOMPARE(r.top(), m_grid->rowViewportPosition(0) + (41 - 25) / 2);
    QCOMPARE(r.height(), 25);
    QCOMPARE(r.left(), m_grid->columnViewportPosition(ColWeather));
    QCOMPARE(r.width(), Widths[ColWeather]);
}

void ComboListCtrlTest::escapeAndUnchangedEnterTellNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("change"); // change the editor's text before the key
    QTest::addColumn<int>("key");
    QTest::newRow("edit box, Escape after typing") << int(ColValue) << true << int(Qt::Key_Escape);
    QTest::newRow("edit box, Enter unchanged") << int(ColValue) << false << int(Qt::Key_Return);
    QTest::newRow("list, Escape after choosing") << int(ColWeather) << true << int(Qt::Key_Escape);
    QTest::newRow("list, Enter unchanged") << int(ColWeather) << false << int(Qt::Key_Enter);
}

void ComboListCtrlTest::escapeAndUnchangedEnterTellNothing()
{
    QFETCH(int, column);
    QFETCH(bool, change);
    QFETCH(int, key);

    const QString before = m_grid->GetItemText(2, column);
    QSignalSpy changed(m_grid, &CComboListCtrl::CellChanged);
    OpenEditor(2, column);
    QWidget* editor = QApplication::focusWidget();
    if (change) {
        if (column == ColWeather)
            QTest::keyClick(editor, Qt::Key_Down);
        else
            QTest::keyClicks(editor, QStringLiteral("99"));
    }
    QTest::keyClick(editor, Qt::Key(key));
    QVERIFY(!CComboListCtrl::ActiveEdit() && !CComboListCtrl::ActiveCombo());
    QCOMPARE(QApplication::focusWidget(), m_grid);
    QCOMPARE(m_grid->GetItemText(2, column), before);
    QCOMPARE(changed.size(), 0);
}

void ComboListCtrlTest::changedCellIsToldWithItsNewText()
{
    QString cellWhenTold;
    int gridId = -1;
    EndRecord told;
    connect(m_grid, &CComboListCtrl::CellChanged, this, [&](int id, const EndRecord& record) {
        gridId = id;
        told = record;
        cellWhenTold = m_grid->GetItemText(record.Row, record.Column);
    });
    OpenEditor(3, ColValue);
    QTest::keyClicks(CComboListCtrl::ActiveEdit(), QStringLiteral("-4.5"));
    // Any move of the focus ends the edit, here a click into another field of the dialog.
    QTest::mouseClick(m_elsewhere, Qt::LeftButton);
    QVERIFY(!CComboListCtrl::ActiveEdit());
    QCOMPARE(gridId, 77);
    QCOMPARE(told.Sender, m_grid);
    QVERIFY(told.HasText);
    QCOMPARE(told.Row, 3);
    QCOMPARE(told.Column, int(ColValue));
    QCOMPARE(told.Text, QStringLiteral("-4.5"));
    QCOMPARE(told.TextLength, 4);
    QCOMPARE(cellWhenTold, QStringLiteral("-4.5"));
}

void ComboListCtrlTest::enterAndEscapeStayOutOfTheDialog()
{
    QSignalSpy pressed(m_default, &QPushButton::clicked);
    OpenEditor(0, ColValue);
    QTest::keyClick(CComboListCtrl::ActiveEdit(), Qt::Key_Return);
    OpenEditor(0, ColValue);
    QTest::keyClick(CComboListCtrl::ActiveEdit(), Qt::Key_Escape);
    OpenEditor(0, ColWeather);
    QTest::keyClick(CComboListCtrl::ActiveCombo(), Qt::Key_Escape);
    QCOMPARE(pressed.size(), 0);
    QVERIFY(m_host->isVisible());
}

void ComboListCtrlTest::userScrollingEndsTheEdit()
{
    QSignalSpy changed(m_grid, &CComboListCtrl::CellChanged);
    OpenEditor(0, ColValue);
    QTest::keyClicks(CComboListCtrl::ActiveEdit(), QStringLiteral("5"));
    m_grid->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(!CComboListCtrl::ActiveEdit());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_grid->GetItemText(0, ColValue), QStringLiteral("5"));
    QVERIFY(m_grid->horizontalScrollBar()->value() > 0);
}

void ComboListCtrlTest::characterFilter_data()
{
    QTest::addColumn<QString>("validChars");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("refused");
    QTest::newRow("digits, sign, point") << "+-0123456789."
                                         << "-1.5"
                                         << "-1.5" << 0;
    QTest::newRow("a letter beeps and changes nothing") << "+-0123456789."
                                                        << "12a3"
                                                        << "123" << 1;
    QTest::newRow("comma and blank refused") << "0123456789"
                                             << "1, 2"
                                             << "12" << 2;
    QTest::newRow("no set: every character") << ""
                                             << "ab, c!"
                                             << "ab, c!" << 0;
}

void ComboListCtrlTest::characterFilter()
{
    QFETCH(QString, validChars);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, refused);

    m_grid->ValidEditChars = validChars;
    OpenEditor(0, ColValue);
    CInPlaceEdit* edit = CComboListCtrl::ActiveEdit();
    QSignalSpy refusals(edit, &CInPlaceEdit::CharacterRefused);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(refusals.size(), refused);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), expected.chopped(1));
}

void ComboListCtrlTest::pasteRule_data()
{
    QTest::addColumn<QString>("validChars");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::newRow("valid text pastes") << "+-0123456789."
                                       << "12.5"
                                       << "12.5";
    QTest::newRow("one invalid character: nothing") << "+-0123456789."
                                                    << "12,5"
                                                    << "";
    QTest::newRow("no set: nothing is pasted") << ""
                                               << "abc"
                                               << "";
}

void ComboListCtrlTest::pasteRule()
{
    QFETCH(QString, validChars);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    m_grid->ValidEditChars = validChars;
    m_grid->SetItemText(0, ColValue, QString());
    QGuiApplication::clipboard()->setText(clipboard);
    OpenEditor(0, ColValue);
    CInPlaceEdit* edit = CComboListCtrl::ActiveEdit();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), expected);
    // The menu's Paste follows the same rule.
    edit->clear();
    edit->PasteChecked();
    QCOMPARE(edit->text(), expected);
}

void ComboListCtrlTest::editorScrollsItsColumnIntoView_data()
{
    QTest::addColumn<int>("scrollFirst");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("byClick"); // else opened by the page, as for a cell out of sight
    QTest::addColumn<QString>("expectedPlace");
    QTest::newRow("starts left of the view: to the left edge") << 100 << int(ColValue) << true << "left";
    QTest::newRow("ends beyond the right edge: just far enough") << 0 << int(ColFar) << true << "right";
    QTest::newRow("starts right of the view: to the left edge") << 0 << int(ColFurther) << false << "left";
    QTest::newRow("inside: no scroll") << 0 << int(ColValue) << true << "unmoved";
    // The last column cannot reach the left edge; the editor still covers it.
    QTest::newRow("end of the scroll range") << 0 << int(ColLast) << false << "right";
}

void ComboListCtrlTest::editorScrollsItsColumnIntoView()
{
    QFETCH(int, scrollFirst);
    QFETCH(int, column);
    QFETCH(bool, byClick);
    QFETCH(QString, expectedPlace);

    m_grid->horizontalScrollBar()->setValue(scrollFirst);
    const int before = m_grid->columnViewportPosition(column);
    if (byClick) {
        // A point of the column that is in view.
        const int visibleLeft = qMax(before, 0);
        Click(QPoint(visibleLeft + 5, CellPoint(1, column).y()));
    } else {
        QVERIFY(m_grid->ShowInPlaceEdit(1, column, m_grid->GetItemText(1, column)));
    }
    CInPlaceEdit* edit = CComboListCtrl::ActiveEdit();
    QVERIFY(edit);
    QCOMPARE(edit->Column, column);
    const int left = m_grid->columnViewportPosition(column);
    const int viewWidth = m_grid->viewport()->width();
    if (expectedPlace == QLatin1String("left"))
        QCOMPARE(left, 0);
    else if (expectedPlace == QLatin1String("right"))
        QCOMPARE(left + Widths[column], viewWidth);
    else
        QCOMPARE(left, before);
    QCOMPARE(edit->geometry().left(), left + 4);
    QCOMPARE(edit->geometry().right() + 1, left + Widths[column]);
    QCOMPARE(edit->geometry().top(), m_grid->rowViewportPosition(1));
}

void ComboListCtrlTest::editorsAreSharedBetweenGrids()
{
    auto* other = new CComboListCtrl(m_host, 78);
    other->setGeometry(10, 250, 300, 60);
    other->InsertColumn(0, QStringLiteral("A"), Qt::AlignLeft, 100);
    other->InsertItem(0, QStringLiteral("x"));
    other->show();

    QSignalSpy firstChanged(m_grid, &CComboListCtrl::CellChanged);
    QSignalSpy otherChanged(other, &CComboListCtrl::CellChanged);
    OpenEditor(0, ColValue);
    QTest::keyClicks(CComboListCtrl::ActiveEdit(), QStringLiteral("7"));
    const QRect cell = other->visualRect(other->model()->index(0, 0));
    QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, cell.center());
    // The first grid's edit ended and was told to it; the one editor now works in the other grid.
    QCOMPARE(firstChanged.size(), 1);
    QCOMPARE(m_grid->GetItemText(0, ColValue), QStringLiteral("7"));
    CInPlaceEdit* edit = CComboListCtrl::ActiveEdit();
    QVERIFY(edit);
    QCOMPARE(edit->Grid(), other);
    QCOMPARE(edit->ValidChars, QString());
    QTest::keyClicks(edit, QStringLiteral("yz"));

    // A grid that goes away while it edits takes its editor along and tells nothing.
    delete other;
    QVERIFY(!CComboListCtrl::ActiveEdit());
    QCOMPARE(otherChanged.size(), 0);
    OpenEditor(1, ColValue);
    QCOMPARE(CComboListCtrl::ActiveEdit()->Grid(), m_grid);
}

QTEST_MAIN(ComboListCtrlTest)
#include "ComboListCtrlTest.moc"
