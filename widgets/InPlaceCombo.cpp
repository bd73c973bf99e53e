#include "widgets/InPlaceCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyle>

#include "widgets/ComboListCtrl.h"

CInPlaceCombo::CInPlaceCombo(CComboListCtrl* grid) : QComboBox(grid->viewport()), m_grid(grid)
{
    setObjectName(QStringLiteral("InPlaceCombo"));
    setFont(grid->font());
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // The drop-down part keeps its scroll bar, disabled while every choice fits.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // While the drop-down part is open it has the keys, and it closes itself on Escape without
    // telling the combo box why.
    view()->installEventFilter(this);
}

bool CInPlaceCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        Cancelled = true; // the popup goes on to close, and closing it ends the edit
    return QComboBox::eventFilter(watched, event);
}

void CInPlaceCombo::FillChoices()
{
    clear();
    addItems(Choices);
    setCurrentIndex(-1);
    int widest = 0;
    for (const QString& choice : Choices)
        widest = qMax(widest, view()->fontMetrics().horizontalAdvance(choice));
    const int scrollBar = view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
    view()->setMinimumWidth(widest + scrollBar + 2 * view()->frameWidth() + 24);
}

void CInPlaceCombo::hidePopup()
{
    QComboBox::hidePopup();
    // Closing the drop-down part (a choice picked or not) ends the edit. The popup hands the
    // focus back to the combo box while it closes, so move it on once that is done.
    QPointer<CInPlaceCombo> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && !self->m_ended && self->m_grid)
                self->m_grid->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void CInPlaceCombo::keyPressEvent(QKeyEvent* event)
{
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
        QComboBox::keyPressEvent(event);
    }
}

void CInPlaceCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The drop-down part takes the focus while it is open (the platform moves it there in two
    // steps, the second without the popup reason): the edit goes on.
    if (event->reason() != Qt::PopupFocusReason && !view()->window()->isVisible())
        EndEdit();
}

void CInPlaceCombo::EndEdit()
{
    if (m_ended)
        return;
    m_ended = true;
    CComboListCtrl::EditorFinished(this, m_grid, Row, Column, Cancelled ? InitialText : currentText());
}

void CInPlaceCombo::Abandon()
{
    m_ended = true;
    CComboListCtrl::EditorClosed(this);
}
