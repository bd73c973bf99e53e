#include "resources/Bitmaps.h"

QString BitmapResourcePath(int id)
{
    return QStringLiteral(":/bitmaps/%1.png").arg(id);
}

QPixmap TavoraBitmap(int id)
{
    return QPixmap(BitmapResourcePath(id));
}
