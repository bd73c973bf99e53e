#include "webdb/WebRequests.h"

#include <QUrl>

namespace webdb {

QString DefaultBaseUrl()
{
    return QStringLiteral("http://127.0.0.1:8642/");
}

QString PercentEncoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

namespace {

// "%f": six decimals, always with a point whatever the locale.
QString Fixed(double value)
{
    return QString::asprintf("%f", value);
}

} // namespace

QString HumanByMeasurementsPath(int gender, const QString& nation, double breast, double waist, double hip)
{
    return QStringLiteral("Interface/Human_Item.aspx?gender=%1&nation=%2&breast=%3&waist=%4&hip=%5")
        .arg(gender)
        .arg(PercentEncoded(nation), Fixed(breast), Fixed(waist), Fixed(hip));
}

QString HumanByIdPath(const QString& modelId)
{
    return QStringLiteral("Interface/Human_Item.aspx?id=") + PercentEncoded(modelId);
}

QString HumanThumbnailPath(const QString& modelId)
{
    return QStringLiteral("ThumbFile/humanModel/") + PercentEncoded(modelId) + QStringLiteral(".jpg");
}

QString GarmentImageListPath(int gender, const QString& nation, const QString& sizeClass, const QString& size)
{
    return QStringLiteral("Interface/Garment-image.aspx?gender=%1&nation=%2&sizeClass=%3&size=%4")
        .arg(gender)
        .arg(PercentEncoded(nation), PercentEncoded(sizeClass), PercentEncoded(size));
}

QString GarmentPicturePath(const QString& productId)
{
    return QStringLiteral("Picture.aspx?productID=") + PercentEncoded(productId);
}

QString CoverRatiosPath(const QString& garmentNumber)
{
    return QStringLiteral("Interface/garment_pic.aspx?garmentNo=") + PercentEncoded(garmentNumber);
}

QString SegmentPagePicturePath(const QString& garmentNumber)
{
    return QStringLiteral("Interface/garment_pic.aspx?garmentNo1=") + PercentEncoded(garmentNumber);
}

QString SegmentPicturePath(int picture, const QString& garmentNumber)
{
    static const int keys[6] = {2, 3, 4, 6, 8, 10};
    const int key = keys[qBound(1, picture, 6) - 1];
    return QStringLiteral("Interface/garment_pic.aspx?garmentNo%1=").arg(key) + PercentEncoded(garmentNumber);
}

} // namespace webdb
