// Thumbnails of downloaded pictures for the garment pages: the picture scaled into a white,
// silver-framed box of a given size.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where MakeThumbnail draws a picture of size picture into a box of size box (before the 1-pixel
// inset), and the size the picture is scaled to. Integer and single-precision steps as the
// garment pages have always computed them.
struct ThumbnailPlacement {
    QSize scaled;
    QRect drawn;
};
ThumbnailPlacement PlaceThumbnail(QSize picture, QSize box);

// Null when the file cannot be read as a picture. The file is decoded by content, not by name.
QPixmap MakeThumbnail(const QString& path, QWidget* window, int width, int height);
