/*
 * Builds the text lines of the quiz information window from State().Header and the language
 * strings. Header lines get labels padded to a common width, and QuizInformationLines writes its
 * defaults and truncated values back into the header.
 */
#include "setup/quizinformation.h"

#include "app/numeric.h"
#include "app/quizstate.h"

namespace {

constexpr qsizetype shownLength = 44;

// Truncates in place; text of 44 characters or fewer is left as it is.
void cut(QString &text)
{
    if (text.size() > shownLength)
        text.truncate(shownLength);
}

} // namespace

QString PadLabel(const QString &label)
{
    // For example "Author" (6 characters) gets 5 leading spaces, giving "     Author: "; a label
    // of 11 or more characters gets none.
    return QString(std::max<qsizetype>(11 - label.size(), 0), QLatin1Char(' ')) + label + QStringLiteral(": ");
}

QStringList QuizInformationLines()
{
    QuizHeader &header = State().Header;
    const LanguageStrings &lng = Language();
    QStringList lines;

    if (header.QuizTitle.isEmpty())
        header.QuizTitle = State().Location.QuizName;
    cut(header.QuizTitle);
    lines << PadLabel(lng.LngQuizTitle) + header.QuizTitle;

    if (!header.QuizAuthor.isEmpty()) {
        cut(header.QuizAuthor);
        lines << PadLabel(lng.LngAuthor) + header.QuizAuthor;
    } else if (!header.QuizCompiledBy.isEmpty()) {
        cut(header.QuizCompiledBy);
        lines << PadLabel(lng.LngCompiledBy) + header.QuizCompiledBy;
    } else {
        lines << PadLabel(lng.LngCompiledBy) + lng.LngAnonymous;
    }

    // The modification date is shown as stored, without truncation or a default.
    lines << PadLabel(lng.LngModified) + header.QuizModified;

    if (header.MinVersion.isEmpty())
        header.MinVersion = QStringLiteral("2.63");
    lines << PadLabel(lng.LngMinVersion) + header.MinVersion;
    return lines;
}

QString QuizNoteText()
{
    const QString &note = State().Header.QuizNote;
    return note.isEmpty() ? QString() : Language().LngNote + note;
}

QString TimerLine(qint32 seconds)
{
    // A limit of zero seconds means the quiz has no timer.
    if (seconds == 0)
        return Language().LngNoTimer;
    return Language().LngTimer + QStringLiteral(" = ") + MinutesSecondsText(seconds);
}
