// Dialog units of the window templates, in pixels. The templates were laid out for an 8-point
// dialog font whose average character is 6 x 13 pixels: a horizontal unit is a quarter of the
// width (1.5 px), a vertical unit an eighth of the height (1.625 px), rounded to the nearest pixel.
#pragma once

#include <QRect>

inline int DialogUnitsX(int units)
{
    return (units * 6 + (units >= 0 ? 2 : -2)) / 4;
}
inline int DialogUnitsY(int units)
{
    return (units * 13 + (units >= 0 ? 4 : -4)) / 8;
}

inline QRect DialogRect(int x, int y, int width, int height)
{
    return QRect(DialogUnitsX(x), DialogUnitsY(y), DialogUnitsX(width), DialogUnitsY(height));
}
