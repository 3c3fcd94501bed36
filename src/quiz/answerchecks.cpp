/*
 * Answers are graded without any widget, as pure functions of a question's tag, its answer slots
 * and what the user typed or where they dragged items. Fill-in-the-blank and essay checks give one
 * verdict. The drag check returns a DragOrderCheck that says how to redraw the right column and
 * which item boxes to keep. Flash cards are never graded; they only get a notice text.
 */
#include "quiz/answerchecks.h"

#include "quiz/quizlayout.h"

namespace {

const QChar lineBreak = QLatin1Char('\n');

} // namespace

bool IsBlankAnswerRight(const QString &tag, const AnswerSlots &slots, const QString &typed)
{
    // Any tag other than these two sets neither flag, so every answer comes out wrong.
    const bool ignoreCase = tag == QLatin1String("[BL]");
    const bool exact = tag == QLatin1String("[bL]");
    bool right = false;
    for (int k = 0; k <= 4; ++k) {
        const QString &accepted = slots[k];
        // An empty slot is skipped, not a stop, so a later slot still accepts. With slots "",
        // "cat" and "[BL]", typing "CAT" is right.
        if (accepted.isEmpty())
            continue;
        if ((ignoreCase && accepted.toUpper() == typed.toUpper()) || (exact && accepted == typed))
            right = true;
    }
    return right;
}

QStringList ListedBlankAnswers(const AnswerSlots &slots)
{
    QStringList listed;
    for (int k = 0; k <= 4 && !slots[k].isEmpty(); ++k)
        listed << slots[k];
    return listed;
}

int DragItemPlace(const QString &slot)
{
    if (slot.isEmpty())
        return 0;
    const QChar first = slot.front();
    return first >= QLatin1Char('0') && first <= QLatin1Char('9') ? first.unicode() - '0' : 0;
}

QString DragItemText(const QString &slot)
{
    return slot.mid(1);
}

DragOrderCheck CheckDragOrder(const AnswerSlots &slots, const std::array<quint8, 9> &placement)
{
    DragOrderCheck check;
    for (int k = 1; k <= 8; ++k)
        check.itemShown[k] = placement[k] >= 1 && placement[k] <= 8;
    const int n = CountDragItems(slots);
    // Example with n = 3: item 1 "2apple" has d = 2 and row 3, so it is right only when
    // placement[1] is 3. A digit of 3 makes it wrong, yet row 4 is still written, in red.
    for (int k = 1; k <= n; ++k) {
        const int d = DragItemPlace(slots[k - 1]);
        const int row = d + 1;
        const bool right = d < n && placement[k] == row;
        if (!right)
            check.answerWrong = true;
        // Digits 8 and 9 name a row the column does not have.
        if (row > 8)
            continue;
        check.rowWritten[row] = true;
        check.rowText[row] = DragItemText(slots[k - 1]);
        if (!right)
            check.rowRed[row] = true;
    }
    return check;
}

QString EssayModelAnswer(const AnswerSlots &slots)
{
    QStringList lines;
    for (int k = 0; k < 8 && !slots[k].isEmpty(); ++k)
        lines << slots[k];
    return lines.join(lineBreak);
}

QString WithoutOneTrailingLineBreak(const QString &text)
{
    // Only one break is dropped: "a\n\n" becomes "a\n" and no longer matches a model answer of
    // "a".
    return text.endsWith(lineBreak) ? text.chopped(1) : text;
}

bool IsEssayAnswerRight(const QString &tag, const AnswerSlots &slots, const QString &typed)
{
    const QString model = EssayModelAnswer(slots);
    const QString answer = WithoutOneTrailingLineBreak(typed);
    if (tag == QLatin1String("[eS]"))
        return answer == model;
    return answer.toUpper() == model.toUpper();
}

QString FlashCardNotice(const LanguageStrings &strings, bool autoHelp)
{
    // Gives a line break, the mode line, an empty line, then the hint in parentheses.
    return lineBreak + strings.LngFlashCardMode + lineBreak + lineBreak + QLatin1Char('(') + strings.LngFlashHint
           + (autoHelp ? QString() : strings.LngCheckHelp) + QLatin1Char(')');
}
