#include "widgets/SkinButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "resources/Bitmaps.h"

CxSkinButton::CxSkinButton(QWidget* parent) : QAbstractButton(parent)
{
    m_textColor = palette().color(QPalette::ButtonText);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true); // moves without a button down, so hover comes back after a press
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
}

void CxSkinButton::SetSkin(int normal, int down, int over, int disabled)
{
    SetSkin(TavoraBitmap(normal), TavoraBitmap(down), TavoraBitmap(over), TavoraBitmap(disabled));
}

void CxSkinButton::SetSkin(const QPixmap& normal, const QPixmap& down, const QPixmap& over,
                           const QPixmap& disabled)
{
    m_normal = normal;
    m_down = down;
    m_over = over;
    m_disabled = disabled;
    update();
}

QSize CxSkinButton::sizeHint() const
{
    return m_normal.isNull() ? QSize(178, 42) : m_normal.size() / m_normal.devicePixelRatio();
}

void CxSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap* picture = &m_normal;
    QRect textRect = rect().adjusted(2, 0, -2, 0);
    const bool pushed = isDown(); // the press is under way and the cursor is over the button
    if (!isEnabled())
        picture = &m_disabled;
    else if (pushed) {
        picture = &m_down;
        textRect.translate(1, 1);
    } else if (m_hover && !m_over.isNull())
        picture = &m_over;

    if (picture->isNull())
        painter.fillRect(rect(), palette().color(QPalette::Button));
    else
        painter.drawPixmap(0, 0, *picture);

    if (text().isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (!isEnabled()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawText(textRect, flags, text());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(textRect.translated(-1, -1), flags, text());
    } else {
        painter.setPen(m_textColor);
        painter.drawText(textRect, flags, text());
    }
}

void CxSkinButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CxSkinButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CxSkinButton::mouseMoveEvent(QMouseEvent* event)
{
    // A press clears hover while the mouse stays over the button, so Qt sends no new enter:
    // the first move over it sets hover again.
    if (!m_hover && rect().contains(event->position().toPoint())) {
        m_hover = true;
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CxSkinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_hover = false; // the press ends hover tracking until the mouse moves again
        QAbstractButton::mousePressEvent(event);
        m_pressed = true;
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void CxSkinButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is a second press.
    mousePressEvent(event);
}

void CxSkinButton::focusOutEvent(QFocusEvent* event)
{
    m_pressed = false;
    if (isDown())
        setDown(false);
    QAbstractButton::focusOutEvent(event);
}
