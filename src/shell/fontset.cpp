/*
 * Holds the four font rows' settings keys and factory values, and reads them from the "FontSet"
 * section, falling back to the factory value when a key is missing. It also converts between font
 * sizes, style names, alignment codes and flags and their stored text forms. RowOf indexes the
 * table directly, so every row argument must be 0 to 3.
 */
#include "shell/fontset.h"

#include "app/numeric.h"
#include "platform/settingsstore.h"

#include <QLocale>

#include <cmath>

namespace FontSet {

namespace {

const QString section = QStringLiteral("FontSet");

// The fields are: key prefix, alignment key, factory name, size text, bold, italic and alignment
// code. The choices row has no alignment key, and the help comment box is centred by default.
const Row rows[RowCount] = {
    {"QuestionFont", "QuestionAlign", "Tahoma", "14", false, false, 0},
    {"HelpCommentFont", "HelpAlign", "Courier New", "12", true, false, 2},
    {"chkFont", "", "Tahoma", "8", true, false, 0},
    {"EssayFont", "EssayAlign", "Courier New", "12", true, false, 0},
};

QString key(int row, const char *suffix)
{
    // For example, row 0 with "Size" gives "QuestionFontSize".
    return QLatin1String(RowOf(row).fontPrefix) + QLatin1String(suffix);
}

} // namespace

const Row &RowOf(int row)
{
    return rows[row];
}

QString NameKey(int row)
{
    return key(row, "Name");
}

QString SizeKey(int row)
{
    return key(row, "Size");
}

QString BoldKey(int row)
{
    return key(row, "Bold");
}

QString ItalicKey(int row)
{
    return key(row, "Italic");
}

StoredFont ReadStoredFont(int row)
{
    const Row &factory = RowOf(row);
    StoredFont font;
    font.name = GetOrvaSetting(section, NameKey(row), QLatin1String(factory.name));
    font.sizeText = GetOrvaSetting(section, SizeKey(row), QLatin1String(factory.size));
    // The default is passed through FlagText, so a missing key reads back through SettingToBool as
    // the factory flag.
    font.bold = SettingToBool(GetOrvaSetting(section, BoldKey(row), FlagText(factory.bold)));
    font.italic = SettingToBool(GetOrvaSetting(section, ItalicKey(row), FlagText(factory.italic)));
    return font;
}

int ReadAlignment(int row)
{
    const Row &factory = RowOf(row);
    const QString alignKey = QLatin1String(factory.alignKey);
    // A missing key returns the factory value directly, without being parsed as a number.
    if (alignKey.isEmpty() || !CurrentSettingsStore().contains(QStringLiteral("ORVA"), section, alignKey))
        return factory.align;
    // For example "1.5" and "2.5" both round to 2 and "0.5" rounds to 0; "3" or "-1" fall back to
    // the factory value.
    const qint64 code = RoundHalfEven(NumericValue(GetOrvaSetting(section, alignKey)));
    return code >= 0 && code <= 2 ? int(code) : factory.align;
}

int ReadAlignmentText(int row)
{
    const Row &factory = RowOf(row);
    // Only an exact match counts: " 1" or "1.0" gives the factory value.
    const QString text = GetOrvaSetting(section, QLatin1String(factory.alignKey), QString::number(factory.align));
    for (int code = 0; code <= 2; ++code) {
        if (text == QString::number(code))
            return code;
    }
    return factory.align;
}

Qt::Alignment AlignmentFlag(int code)
{
    // Codes other than 1 and 2, including out-of-range ones, mean left.
    switch (code) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

QString StyleName(bool bold, bool italic)
{
    if (bold && italic)
        return QStringLiteral("Bold Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (italic)
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

bool StyleIsBold(const QString &style)
{
    // "Bold Italic" is both; "Italic" alone is not bold.
    return style.startsWith(QLatin1String("Bold"));
}

bool StyleIsItalic(const QString &style)
{
    return style.contains(QLatin1String("Italic"));
}

QString SizeText(double points)
{
    QLocale locale = QLocale::system();
    // Without group separators, a size such as 1000 is shown as "1000" and can be read back.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The chooser reports single precision; seven digits show it without binary noise.
    return locale.toString(double(float(points)), 'g', 7);
}

double SizeFromText(const QString &text)
{
    // "inf" and "nan" convert, but are no size a font can take.
    bool ok = false;
    // The system's number format is tried first; a text it rejects is tried again with the C
    // locale's decimal point.
    const double points = QLocale::system().toDouble(text.trimmed(), &ok);
    if (ok)
        return std::isfinite(points) ? points : 0.0;
    const double plain = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(plain) ? plain : 0.0;
}

double PointsOf(int row, const QString &sizeText)
{
    const double points = SizeFromText(sizeText);
    // A size that is zero, negative, infinite or not a number, such as "abc", gives the row's
    // factory size, for example 12 for row 1.
    return points > 0 ? points : SizeFromText(QLatin1String(RowOf(row).size));
}

QString FlagText(bool value)
{
    // True is written as "-1" and false as "0".
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace FontSet
