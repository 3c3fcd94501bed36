#pragma once

#include <QString>

// The number a text begins with (leading blanks skipped, an optional sign, digits with an
// optional decimal point and exponent); 0 when the text does not begin with a number.
double NumericValue(const QString &text);

// Rounds to the nearest whole number, an exact half to the even neighbour.
qint64 RoundHalfEven(double value);
