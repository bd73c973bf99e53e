#include "widgets/InPlaceEdit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "widgets/ComboListCtrl.h"

CInPlaceEdit::CInPlaceEdit(CComboListCtrl* grid) : QLineEdit(grid->viewport()), m_grid(grid)
{
    setObjectName(QStringLiteral("InPlaceEdit"));
    setFont(grid->font());
    setFrame(true);
    // Dropping text would go round the character filter.
    setAcceptDrops(false);
}

bool CInPlaceEdit::Accepts(QChar c) const
{
    if (ValidChars.isEmpty() || ValidChars.contains(c))
        return true;
    // Backspace and the copy, paste and cut controls.
    const char16_t code = c.unicode();
    return code == 8 || code == 3 || code == 22 || code == 24;
}

void CInPlaceEdit::Refuse(QChar c)
{
    QApplication::beep();
    emit CharacterRefused(c);
}

void CInPlaceEdit::PasteChecked(QClipboard::Mode mode)
{
    if (ValidChars.isEmpty() || isReadOnly())
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data || !data->hasText())
        return;
    const QString text = data->text();
    for (QChar c : text)
        if (!ValidChars.contains(c))
            return;
    insert(text);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape end the edit here, so they never reach the page's default or cancel button.
    switch (event->key()) {
    case Qt::Key_Escape:
        Cancelled = true;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (m_grid)
            m_grid->setFocus(Qt::OtherFocusReason);
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        PasteChecked();
        return;
    }
    // Printable characters go through the filter; control characters are the editing commands
    // (select all, undo, copy, cut) and pass.
    const QString text = event->text();
    for (QChar c : text) {
        if (c.isPrint() && !Accepts(c)) {
            event->accept();
            Refuse(c);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CInPlaceEdit::inputMethodEvent(QInputMethodEvent* event)
{
    for (QChar c : event->commitString()) {
        if (!Accepts(c)) {
            Refuse(c);
            QInputMethodEvent nothing;
            QLineEdit::inputMethodEvent(&nothing);
            event->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void CInPlaceEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's "Paste" follows the paste rule like Ctrl+V.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteChecked(); });
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

void CInPlaceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        PasteChecked(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or another popup takes the focus only for a while.
    if (event->reason() != Qt::PopupFocusReason)
        EndEdit();
}

void CInPlaceEdit::EndEdit()
{
    if (m_ended)
        return;
    m_ended = true;
    CComboListCtrl::EditorFinished(this, m_grid, Row, Column, Cancelled ? InitialText : text());
}

void CInPlaceEdit::Abandon()
{
    m_ended = true;
    CComboListCtrl::EditorClosed(this);
}
