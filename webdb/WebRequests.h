// The requests of the web database: each function returns the path and query that follow
// BaseUrl. Every text put into a request is percent-encoded as a URL component (letters, digits
// and "-", "_", ".", "~" stay, a blank becomes %20), so a separator in a value cannot change it.
#pragma once

#include <QString>

namespace webdb {

// The address of the bundled database (tavora-webdb on this machine), ending in "/".
QString DefaultBaseUrl();

QString PercentEncoded(const QString& text);

QString HumanByMeasurementsPath(int gender, const QString& nation, double breast, double waist, double hip);
QString HumanByIdPath(const QString& modelId);
QString HumanThumbnailPath(const QString& modelId);
QString GarmentImageListPath(int gender, const QString& nation, const QString& sizeClass,
                             const QString& size);
QString GarmentPicturePath(const QString& productId);
QString CoverRatiosPath(const QString& garmentNumber);
QString SegmentPagePicturePath(const QString& garmentNumber);
// picture 1..6, the files "P1.bmp" to "P6.bmp": Head, Trunk, Legs, Arms, Hands, Feet.
QString SegmentPicturePath(int picture, const QString& garmentNumber);

} // namespace webdb
