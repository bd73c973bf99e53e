// The program's pictures, keyed by their resource ids (150 the navigation background, 186 the
// header band, ...). Each is a PNG under :/bitmaps/, drawn by resources/draw/.
#pragma once

#include <QPixmap>
#include <QString>

// ":/bitmaps/<id>.png"
QString BitmapResourcePath(int id);
// The picture, or a null pixmap when the program has none of that id.
QPixmap TavoraBitmap(int id);
