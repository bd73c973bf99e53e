#include "pages/garments/PictureFrame.h"

#include <QFile>
#include <QImage>
#include <QPainter>

QSize DrawnPictureSize(QSize picture, QSize frame)
{
    const int pw = picture.width(), ph = picture.height();
    const int fw = frame.width(), fh = frame.height();
    if (pw <= 0 || ph <= 0 || fw <= 0 || fh <= 0)
        return {};
    if (pw / ph < fw / fh)
        return {fh * pw / ph, fh};
    return {fw, fw * ph / pw};
}

CPictureFrame::CPictureFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setStyleSheet(QStringLiteral("CPictureFrame { background: white; color: #8a9bb0; }"));
}

void CPictureFrame::SetPicturePath(const QString& path)
{
    m_path = path;
    update();
}

void CPictureFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    m_drawn = {};
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QImage picture;
    if (!picture.loadFromData(file.readAll()))
        return;
    const QSize size = DrawnPictureSize(picture.size(), this->size());
    if (size.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    m_drawn = size;
}
