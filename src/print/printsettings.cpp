/*
 * Keeps the print dialog's choices in the settings store under one section. LoadPrintSettings
 * starts from DefaultPrintSettings and replaces each field with its saved text, and
 * SavePrintSettings writes the same keys back, so each key read must match a key saved. Check
 * boxes are stored as "1" or "0", the student-line side as "True" or "False", and option indices
 * as numbers that are checked against their option count when read. The file also picks the title
 * to print and turns a margin option into a margin size.
 */
#include "print/printsettings.h"

#include "app/quizstate.h"
#include "platform/settingsstore.h"

#include <cmath>

namespace {

const QString section = QStringLiteral("PrintSet");

QString checkText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

bool readCheck(const QString &key, bool defaultValue)
{
    // The default passes through the same text form, so a missing key gives the default by the
    // same conversion.
    return SettingToBool(GetOrvaSetting(section, key, checkText(defaultValue)));
}

QString readText(const QString &key, const QString &defaultValue)
{
    return GetOrvaSetting(section, key, defaultValue);
}

// An option index as saved; one the dialog could not have written keeps the default.
int readIndex(const QString &key, int defaultValue, int count)
{
    // Only whole numbers inside the count are kept: with a count of 2, "1" gives 1, while "2.5",
    // "-1" and "3" each give the default.
    const double value = SettingToNumber(GetOrvaSetting(section, key, QString::number(defaultValue)));
    if (value != std::floor(value) || value < 0 || value >= count)
        return defaultValue;
    return int(value);
}

} // namespace

PrintSettings DefaultPrintSettings()
{
    PrintSettings s;
    // The two student lines default to labels followed by underscore rules to write on.
    s.titleText[2] = QStringLiteral("Name: ") + QString(39, QLatin1Char('_'));
    s.titleText[3] = QStringLiteral("Date: ") + QString(22, QLatin1Char('_')) + QStringLiteral("    Period: ")
                     + QString(5, QLatin1Char('_'));
    // Index by header row: the title, the subtitle and the two student lines.
    s.fontName = {QStringLiteral("Arial"), QStringLiteral("Arial"), QStringLiteral("Courier New"),
                  QStringLiteral("Courier New")};
    s.fontSize = {QStringLiteral("20"), QStringLiteral("14"), QStringLiteral("9"), QStringLiteral("9")};
    return s;
}

PrintSettings LoadPrintSettings()
{
    const PrintSettings d = DefaultPrintSettings();
    PrintSettings s = d;
    s.titleTicked[0] = readCheck(QStringLiteral("chkT0"), d.titleTicked[0]);
    s.fontName[0] = readText(QStringLiteral("txtFN0"), d.fontName[0]);
    s.fontSize[0] = readText(QStringLiteral("txtFS0"), d.fontSize[0]);
    s.titleTicked[1] = readCheck(QStringLiteral("chkT1"), d.titleTicked[1]);
    s.titleText[1] = readText(QStringLiteral("txtT1"), d.titleText[1]);
    s.fontName[1] = readText(QStringLiteral("txtFN1"), d.fontName[1]);
    s.fontSize[1] = readText(QStringLiteral("txtFS1"), d.fontSize[1]);
    // This key is read directly because it is stored as "True" or "False" rather than as a check's
    // "1" or "0", and defaults to "True".
    s.studentLinesRight = SettingToBool(GetOrvaSetting(section, QStringLiteral("optSBA1"), QStringLiteral("True")));
    s.titleTicked[2] = readCheck(QStringLiteral("chkT2"), d.titleTicked[2]);
    s.titleText[2] = readText(QStringLiteral("txtT2"), d.titleText[2]);
    s.fontName[2] = readText(QStringLiteral("txtFN2"), d.fontName[2]);
    s.fontSize[2] = readText(QStringLiteral("txtFS2"), d.fontSize[2]);
    s.titleTicked[3] = readCheck(QStringLiteral("chkT3"), d.titleTicked[3]);
    s.titleText[3] = readText(QStringLiteral("txtT3"), d.titleText[3]);
    s.fontName[3] = readText(QStringLiteral("txtFN3"), d.fontName[3]);
    s.fontSize[3] = readText(QStringLiteral("txtFS3"), d.fontSize[3]);
    s.titleTicked[4] = readCheck(QStringLiteral("chkT4"), d.titleTicked[4]);
    s.marginOption = readIndex(QStringLiteral("optM"), d.marginOption, MarginOptionCount);
    s.blankLineFormat = readIndex(QStringLiteral("optBLF0"), d.blankLineFormat, 2);
    s.answerKey = readIndex(QStringLiteral("optAK0"), d.answerKey, 2);
    s.wrapIndent = readIndex(QStringLiteral("optWI0"), d.wrapIndent, 2);
    return s;
}

void SavePrintSettings(const PrintSettings &s)
{
    // These keys must match the ones LoadPrintSettings reads, or a saved value is never found
    // again.
    auto save = [](const char *key, const QString &text) { SaveOrvaSetting(section, QLatin1String(key), text); };
    save("chkT0", checkText(s.titleTicked[0]));
    save("txtFN0", s.fontName[0]);
    save("txtFS0", s.fontSize[0]);
    save("chkT1", checkText(s.titleTicked[1]));
    save("txtT1", s.titleText[1]);
    save("txtFN1", s.fontName[1]);
    save("txtFS1", s.fontSize[1]);
    save("optSBA1", s.studentLinesRight ? QStringLiteral("True") : QStringLiteral("False"));
    save("chkT2", checkText(s.titleTicked[2]));
    save("txtT2", s.titleText[2]);
    save("txtFN2", s.fontName[2]);
    save("txtFS2", s.fontSize[2]);
    save("chkT3", checkText(s.titleTicked[3]));
    save("txtT3", s.titleText[3]);
    save("txtFN3", s.fontName[3]);
    save("txtFS3", s.fontSize[3]);
    save("chkT4", checkText(s.titleTicked[4]));
    save("optM", QString::number(s.marginOption));
    save("optBLF0", QString::number(s.blankLineFormat));
    save("optAK0", QString::number(s.answerKey));
    save("optWI0", QString::number(s.wrapIndent));
}

QString PrintTitleText()
{
    // An empty quiz title falls back to the quiz's name.
    const QString &title = State().Header.QuizTitle;
    return title.isEmpty() ? State().Location.QuizName : title;
}

int MarginSizeOf(int option)
{
    // Each option owns two digits of the table, taken at 2 * option and parsed by toInt. An option
    // outside the range gives a margin of 0.
    static const QString table = QStringLiteral("00060810131620253238");
    if (option < 0 || option >= MarginOptionCount)
        return 0;
    return table.mid(2 * option, 2).toInt();
}
