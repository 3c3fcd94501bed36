#pragma once

#include <QString>
#include <Qt>

// The user's fonts for four kinds of text in the main window, kept in the settings section
// "FontSet". Rows: 0 the question box, 1 the help comment box, 2 the answer choices, 3 the essay
// boxes.
namespace FontSet {

inline constexpr int RowCount = 4;
inline constexpr int ChoicesRow = 2;

// A row's keys and its factory font, which is also what a missing key stands for.
struct Row
{
    const char *fontPrefix;   // "QuestionFont": the keys are the prefix and Name, Size, Bold, Italic
    const char *alignKey;     // empty for the choices, which have no alignment
    const char *name;
    const char *size;
    bool bold;
    bool italic;
    int align;                // 0 left, 1 right, 2 centre
};
const Row &RowOf(int row);

QString NameKey(int row);
QString SizeKey(int row);
QString BoldKey(int row);
QString ItalicKey(int row);

// The font of a row as stored; a missing key gives the factory value.
struct StoredFont
{
    QString name;
    QString sizeText;
    bool bold = false;
    bool italic = false;
};
StoredFont ReadStoredFont(int row);

// The stored alignment as the main window reads it: the text's leading number rounded (a half to
// the even neighbour); a missing key or a number outside 0 to 2 gives the row's factory value.
int ReadAlignment(int row);
// The stored alignment as the font dialog reads it: only the exact texts "0", "1" and "2" count.
int ReadAlignmentText(int row);

Qt::Alignment AlignmentFlag(int code);

// Style names: "Regular", "Bold", "Italic", "Bold Italic".
QString StyleName(bool bold, bool italic);
// As the style is written back: bold when it begins with "Bold", italic when it holds "Italic".
bool StyleIsBold(const QString &style);
bool StyleIsItalic(const QString &style);

// A size in points as the font boxes show it: decimal, no trailing zeros, the system's number
// format ("12", "10.5").
QString SizeText(double points);
// A size text as a number of points, in the system's format or with a decimal point; 0 when it is
// not a finite number.
double SizeFromText(const QString &text);
// The points a row's font takes: its size text, or the factory size when that is not a size.
double PointsOf(int row, const QString &sizeText);

// The written form of a flag.
QString FlagText(bool value);

} // namespace FontSet
