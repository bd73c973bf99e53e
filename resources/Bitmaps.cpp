#include "resources/Bitmaps.h"

QString BitmapResourcePath(int id)
{
    return QStringLiteral(":/bitmaps/%1.png").arg(id);
}

QPixmap TavoraBitmap(int id)
{
    return QPixmap(BitmapResourcePath(id));
}

QIcon TavoraIcon()
{
    QIcon icon;
    for (int size : TavoraIconSizes)
        icon.addFile(QStringLiteral(":/icons/tavora-%1.png").arg(size), QSize(size, size));
    return icon;
}
