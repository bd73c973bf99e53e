#include "widgets/MyDialog.h"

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
}

void CMyDialog::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(rect(), BackgroundColor);
    QDialog::paintEvent(event);
}
