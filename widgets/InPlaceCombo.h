// CInPlaceCombo: the drop-down list of fixed choices that CComboListCtrl opens over a cell of a
// drop-down column. One exists at a time for the whole program, while an edit is under way. The
// user picks one of Choices (no free text); closing the drop-down part, Enter or Escape send the
// focus back to the grid, and losing the focus ends the edit with the selected choice (Escape:
// with the text the cell had).
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>

class CComboListCtrl;

class CInPlaceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CInPlaceCombo(CComboListCtrl* grid);

    int Row = -1;
    int Column = -1;
    bool Cancelled = false;
    QString InitialText;
    QStringList Choices;

    CComboListCtrl* Grid() const { return m_grid; }

    void EndEdit();
    void Abandon();

    // Fills the list with Choices, in their order, none selected; the drop-down part is at
    // least wide enough for the longest choice.
    void FillChoices();

    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<CComboListCtrl> m_grid;
    bool m_ended = false;
};
