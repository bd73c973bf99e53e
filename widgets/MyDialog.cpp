#include "widgets/MyDialog.h"

#include <QApplication>
#include <QChildEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// The program's style for group boxes, without the fill that some styles (Fusion) lay inside
// the frame: the page colour shows through unchanged. The frame is drawn by the style into an
// image first, and the pixels of its uniform inside are cleared.
class PageGroupBoxStyle : public QProxyStyle {
public:
    PageGroupBoxStyle() { setParent(QCoreApplication::instance()); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox || option->rect.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        QImage frame((QSizeF(option->rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        {
            QPainter framePainter(&frame);
            framePainter.translate(-option->rect.topLeft());
            QProxyStyle::drawPrimitive(element, option, &framePainter, widget);
        }
        // The inside is one translucent colour; it is read three quarters down the middle, away
        // from the title at the top.
        const QRgb inside = frame.pixel(frame.width() / 2, frame.height() * 3 / 4);
        if (qAlpha(inside) != 0 && qAlpha(inside) != 255) {
            for (int y = 0; y < frame.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
                for (int x = 0; x < frame.width(); ++x)
                    if (line[x] == inside)
                        line[x] = 0;
            }
        }
        painter->drawImage(option->rect.topLeft(), frame);
    }
};

QStyle* GroupBoxStyle()
{
    static QPointer<PageGroupBoxStyle> style;
    if (!style)
        style = new PageGroupBoxStyle;
    return style;
}

// List boxes: list views in list mode. Picture lists (icon mode) are list views of the platform,
// which keep their own colours, and so do the drop-down parts of combo boxes (windows of their
// own).
bool IsListBox(const QWidget* widget, const QWidget* page)
{
    const auto* list = qobject_cast<const QListView*>(widget);
    return list && list->viewMode() == QListView::ListMode && list->window() == page->window();
}

} // namespace

CMyDialog::CMyDialog(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId)
{
    // Window is the page colour for the dialog and every child that paints no background of
    // its own (labels, check boxes, group boxes); Base stays white for edit boxes and tables
    // (list boxes get the page colour as their Base in TakePageColour).
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BackgroundColor);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

void CMyDialog::childEvent(QChildEvent* event)
{
    if (event->added() && event->child()->isWidgetType())
        Watch(static_cast<QWidget*>(event->child()));
    QDialog::childEvent(event);
}

void CMyDialog::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
    if (widget->testAttribute(Qt::WA_WState_Polished))
        TakePageColour(widget);
    for (QObject* child : widget->children())
        if (child->isWidgetType())
            Watch(static_cast<QWidget*>(child));
}

bool CMyDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        auto* added = static_cast<QChildEvent*>(event)->child();
        if (added->isWidgetType())
            Watch(static_cast<QWidget*>(added));
    } else if (event->type() == QEvent::Polish) {
        TakePageColour(static_cast<QWidget*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

void CMyDialog::TakePageColour(QWidget* widget)
{
    if (qobject_cast<QGroupBox*>(widget)) {
        if (widget->style() != GroupBoxStyle())
            widget->setStyle(GroupBoxStyle());
    } else if (IsListBox(widget, this)) {
        QPalette pal = widget->palette();
        pal.setColor(QPalette::Base, BackgroundColor);
        pal.setColor(QPalette::AlternateBase, BackgroundColor);
        widget->setPalette(pal);
    }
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
