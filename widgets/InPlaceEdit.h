// CInPlaceEdit: the edit box that CComboListCtrl opens over a cell. One exists at a time for the
// whole program, while an edit is under way; it ends the edit when it loses the focus (Enter and
// Escape send the focus back to the grid, Escape also restores the text the cell had).
//
// It takes only the characters of ValidChars (empty: any); a refused character beeps and is
// reported by CharacterRefused. Pasting inserts the clipboard's text only when every character of
// it is valid, and never when ValidChars is empty.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

class CComboListCtrl;

class CInPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CInPlaceEdit(CComboListCtrl* grid);

    int Row = -1;
    int Column = -1;
    bool Cancelled = false;
    QString ValidChars;
    QString InitialText;

    CComboListCtrl* Grid() const { return m_grid; }

    // Whether a typed character goes in.
    bool Accepts(QChar c) const;
    // The paste rule; mode Selection is the X11 middle-button paste.
    void PasteChecked(QClipboard::Mode mode = QClipboard::Clipboard);

    // Ends the edit now: hands the end record to the grid and closes the window later. Once only.
    void EndEdit();
    // The grid goes away: close without reporting.
    void Abandon();

signals:
    void CharacterRefused(QChar c);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Refuse(QChar c);

    QPointer<CComboListCtrl> m_grid;
    bool m_ended = false;
};
