/*
 * Works out what the chapter dialog offers and accepts. Questions are counted by the first letter
 * of each five-character key in the loaded question index, chapter n being the n-th capital
 * letter, 'A' for 1. The typed count and the key test depend only on their arguments.
 */
#include "setup/chapterchoice.h"

#include "app/numeric.h"
#include "app/quizstate.h"

#include <Qt>

#include <cmath>

namespace {

int keysWithLetter(const QString &index, QChar letter)
{
    int count = 0;
    // Steps one key at a time; only the first character of each five-character key names its
    // chapter.
    for (qsizetype at = 0; at < index.size(); at += 5) {
        if (index.at(at) == letter)
            ++count;
    }
    return count;
}

QChar chapterLetter(int chapter)
{
    return QChar(64 + chapter);
}

} // namespace

int ShownChapterBoxes()
{
    return std::clamp(State().Chapters.ChapterCount, 0, ChapterBoxCount);
}

int OfferedCount()
{
    if (State().Chapters.ChapterCount == 0)
        return State().LoadedQuestionCount;
    ChapterBoxes all;
    all.fill(true);
    return QuestionsInCheckedChapters(all);
}

int QuestionsInCheckedChapters(const ChapterBoxes &checked)
{
    const QString &index = State().Loaded.QuestionIndex;
    int count = 0;
    for (int box = 0; box < ShownChapterBoxes(); ++box) {
        if (checked[box])
            count += keysWithLetter(index, chapterLetter(box + 1));
    }
    return count;
}

QString AvailableCountText(int availableCount, int chapterCount)
{
    // Two spaces in front, then the right four characters: 42 becomes "  42", 123 becomes " 123"
    // and 1234 stays "1234".
    const QString padded = (QStringLiteral("  ") + QString::number(availableCount)).right(4);
    const LanguageStrings &lng = Language();
    return padded + QLatin1Char(' ') + (chapterCount >= 2 ? lng.LngAvailFromChapters : lng.LngAvailFromQuiz);
}

QString ChapterBoxCaption(const QString &chapterName)
{
    QString caption = chapterName;
    return caption.replace(QStringLiteral(" & "), QStringLiteral(" && "));
}

std::optional<int> AcceptedQuestionCount(const QString &typed, int availableCount)
{
    const double value = NumericValue(typed);
    // Zero, negatives, values above availableCount and fractions are all rejected: with 40
    // available, a value of 12 is accepted, while 0, 2.5 or 41 give nothing.
    if (value <= 0 || value > availableCount || value != std::floor(value))
        return std::nullopt;
    return static_cast<int>(value);
}

bool KeyTypesIntoCount(int key, const QString &text)
{
    if (key == Qt::Key_Backspace)
        return true;
    // Delete and Esc carry control characters as their text; only a printable one is typing.
    return !text.isEmpty() && text.at(0).isPrint();
}
