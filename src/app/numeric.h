#pragma once

#include <QString>

// The number a text begins with (leading blanks skipped, an optional sign, digits with an
// optional decimal point and exponent); 0 when the text does not begin with a number.
double NumericValue(const QString &text);

// Rounds to the nearest whole number, an exact half to the even neighbour; a value beyond the
// range gives the nearest end, not a number gives 0.
qint64 RoundHalfEven(double value);

// Seconds as minutes, ":" and two digits of seconds (90 gives "1:30", 3600 "60:00"); a negative
// count has its sign in front ("-1:05"), as a header may give a negative time limit.
QString MinutesSecondsText(qint32 seconds);
