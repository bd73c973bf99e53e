// Numbers in the texts of grid cells and edit boxes, read and shown the same way on every page.
#pragma once

#include <QString>

// The number a text begins with, after blanks are removed at both ends: the longest leading part
// of the form [sign] digits [. digits] [exponent] (digits may stand on either side of the point).
// 0 when the text does not begin with a number ("+", ".", "abc", ""). A value beyond the range of
// a double reads as plus or minus infinity, one too small to represent as 0.
double LeadingNumber(const QString& text);

// How many characters of text (after the leading blanks that are skipped) form that number;
// 0 when there is none. Lets a caller tell "12" from "12abc".
qsizetype LeadingNumberLength(const QString& text);

// The value as printf's "%g" writes it: at most six significant digits, exponent form for very
// large or small values ("41", "3.5", "101325", "1e-10"). Independent of the locale.
QString FormatNumber(double value);
