#include "app/numeric.h"

#include <cmath>
#include <limits>

double NumericValue(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Past the end this gives 0, which no test matches, so every scan stops without its own bounds
    // check.
    auto at = [&](qsizetype k) { return k < n ? text.at(k).unicode() : char16_t(0); };
    while (at(i) == u' ' || at(i) == u'\t')
        ++i;
    const qsizetype start = i;
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    qsizetype digits = 0;
    while (at(i) >= u'0' && at(i) <= u'9') {
        ++i;
        ++digits;
    }
    if (at(i) == u'.') {
        ++i;
        while (at(i) >= u'0' && at(i) <= u'9') {
            ++i;
            ++digits;
        }
    }
    // A sign or a point with no digit gives 0; " -.5x" has one digit and parses "-.5" to -0.5.
    if (digits == 0)
        return 0.0;
    qsizetype end = i;
    // The exponent is taken only when a digit follows, so "2e+" stops before the "e" and gives 2.
    if (at(i) == u'e' || at(i) == u'E') {
        qsizetype j = i + 1;
        if (at(j) == u'+' || at(j) == u'-')
            ++j;
        if (at(j) >= u'0' && at(j) <= u'9') {
            while (at(j) >= u'0' && at(j) <= u'9')
                ++j;
            end = j;
        }
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    // Too large an exponent, as in "1e999", gives 0 instead of infinity.
    return ok && std::isfinite(value) ? value : 0.0;
}

qint64 RoundHalfEven(double value)
{
    // Beyond the range of the result the nearest end stands for the value; not a number is 0.
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    // 2.5 gives 2 and 3.5 gives 4; for -2.5 the floor is -3 and fmod gives -1, so the result is
    // -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        result = lower + 1.0;
    return static_cast<qint64>(result);
}

QString MinutesSecondsText(qint32 seconds)
{
    // Widened before negating, so the lowest qint32 negates without overflow.
    const qint64 magnitude = seconds < 0 ? -qint64(seconds) : qint64(seconds);
    return (seconds < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 60) + QLatin1Char(':')
        + QStringLiteral("%1").arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}
