/*
 * Turns header values of a quiz into settings. It recognises the header keys and converts a time
 * limit into whole seconds. It strips version flags out of the minimum version while switching on
 * the header options they name. It also formats a file's modification time for display. The number
 * conversions go through roundedToInt32, which gives no value, instead of a wrapped one, outside
 * the 32-bit range.
 */
#include "quizfile/quizheader.h"

#include "app/numeric.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

QString HeaderKeyOf(const QString &line)
{
    return line.left(5).toUpper();
}

bool IsHeaderKey(const QString &key)
{
    static const QStringList keys = {"TITL:", "AUTH:", "COMP:", "MODI:", "MVER:", "NOTE:", "TIME:"};
    return keys.contains(key);
}

namespace {

std::optional<qint32> roundedToInt32(double value)
{
    // Checked before rounding, so a huge number never reaches a conversion it cannot survive.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    const qint64 rounded = RoundHalfEven(value);
    if (rounded > std::numeric_limits<qint32>::max() || rounded < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(rounded);
}

// A long time format without its time zone ("h:mm:ss AP t" gives "h:mm:ss AP"): the system time
// format the header shows ends with the time itself, so " PM" becomes a closing "pm".
QString withoutTimeZone(const QString &format)
{
    // A run of "t" letters, with the blanks before it and optional parentheses around it.
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    QString result;
    QString plain;   // the unquoted characters not yet copied
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            if (!quoted) {
                // Zone letters are only removed from unquoted runs, at each opening quote and at
                // the end, so a "t" inside quotes stays literal text.
                result += plain.remove(zone);
                plain.clear();
            }
            quoted = !quoted;
            result += c;
        } else if (quoted) {
            result += c;
        } else {
            plain += c;
        }
    }
    result += plain.remove(zone);
    return result.trimmed();
}

} // namespace

std::optional<qint32> TimeLimitFromText(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return roundedToInt32(NumericValue(text) * 60.0);
    // The minutes are rounded to seconds first and the seconds are added after, so "2:30" gives
    // 120 + 30 = 150.
    const std::optional<qint32> minutes = roundedToInt32(NumericValue(text.left(colon)) * 60.0);
    if (!minutes)
        return std::nullopt;
    return roundedToInt32(double(*minutes) + NumericValue(text.mid(colon + 1)));
}

QString ApplyVersionFlags(QuizHeader &header)
{
    struct Flag
    {
        const char *text;
        float version;
    };
    static constexpr Flag flags[] = {{"<MONO>", 2.75f}, {"<SEQQ>", 2.82f}, {"<RECY>", 2.84f}, {"<NOFB>", 2.92f}};

    // The leading number is read before the flags are removed and again after, and the larger of
    // the two counts.
    float version = float(NumericValue(header.MinVersion));
    for (const Flag &flag : flags) {
        const QString text = QString::fromLatin1(flag.text);
        if (!header.MinVersion.contains(text, Qt::CaseInsensitive))
            continue;
        header.MinVersion.remove(text, Qt::CaseInsensitive);
        version = std::max(version, flag.version);
        // Any flag other than MONO, SEQQ and RECY is <NOFB>, which sets NoFeedbackMode to -1.
        if (text == u"<MONO>")
            header.MonoFontSuggested = true;
        else if (text == u"<SEQQ>")
            header.KeepQuestionOrder = true;
        else if (text == u"<RECY>")
            header.RecycleIncorrect = true;
        else
            header.NoFeedbackMode = -1;
    }
    version = std::max(version, float(NumericValue(header.MinVersion)));
    // This applies only when no reading and no flag gave a version.
    if (version == 0.0f)
        version = 2.63f;
    // Up to seven significant digits, no trailing zeros: 2.75, 3, 2.9.
    return QString::number(double(version), 'G', 7);
}

QString FileDateText(const QDateTime &modified, const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat) + u' '
                           + withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    QString text = locale.toString(modified, format);
    // The replacements run in this order so that " PM" is joined before the blanks become commas:
    // "3/4/25 2:05:00 PM" becomes "3.4.25, 2:05:00pm".
    text.replace(u'/', u'.');
    text.replace(QStringLiteral(" PM"), QStringLiteral("pm"));
    text.replace(QStringLiteral(" AM"), QStringLiteral("am"));
    text.replace(QStringLiteral(" "), QStringLiteral(", "));
    return text;
}
