#include "widgets/MyDialog.h"

#include <QKeyEvent>
#include <QPainter>

CMyDialog::CMyDialog(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId)
{
    // Window is the page colour for the dialog and every child that paints no background of
    // its own (labels, check boxes, group boxes); Base stays white for edit boxes and lists.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BackgroundColor);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

void CMyDialog::MakeChildOf(QWidget* parent)
{
    setParent(parent, Qt::Widget);
    m_escapeCloses = false;
}

void CMyDialog::keyPressEvent(QKeyEvent* event)
{
    if (!m_escapeCloses && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMyDialog::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(rect(), BackgroundColor);
    QDialog::paintEvent(event);
}
