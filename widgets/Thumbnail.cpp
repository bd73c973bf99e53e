#include "widgets/Thumbnail.h"

#include <QImageReader>
#include <QPainter>

ThumbnailPlacement PlaceThumbnail(QSize picture, QSize box)
{
    const int w = picture.width(), h = picture.height();
    const int width = box.width(), height = box.height();
    ThumbnailPlacement p;
    if (width / height > w / h)
        p.scaled = QSize(w * height / h, height);
    else
        p.scaled = QSize(width, h * width / w);

    const float boxRatio = static_cast<float>(height) / static_cast<float>(width);
    const float pictureRatio = static_cast<float>(h) / static_cast<float>(w);
    if (boxRatio < pictureRatio) {
        const int drawnWidth = static_cast<int>(static_cast<float>(height) / pictureRatio);
        p.drawn = QRect((width - drawnWidth) / 2, 0, drawnWidth, height);
    } else {
        const int drawnHeight = static_cast<int>(static_cast<float>(width) * pictureRatio);
        p.drawn = QRect(0, (height - drawnHeight) / 2, width, drawnHeight);
    }
    return p;
}

QPixmap MakeThumbnail(const QString& path, QWidget* /*window*/, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return {};

    const ThumbnailPlacement place = PlaceThumbnail(picture.size(), QSize(width, height));
    const QImage scaled = picture.scaled(place.scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPixmap thumbnail(width, height);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(0, 0, width - 1, height - 1);
    // The copy is inset by one pixel on every side so the frame stays visible.
    const QRect target = place.drawn.adjusted(1, 1, -1, -1);
    if (target.width() > 0 && target.height() > 0)
        painter.drawImage(target.topLeft(), scaled, QRect(QPoint(1, 1), target.size()));
    return thumbnail;
}
