/*
 * Reads multiple-choice answer slots: a slot may begin with "*" to mark a correct choice and may
 * end with an explanation between "<?" and "?>". CheckChoices compares the stars with the ticks
 * and marks every disagreement.
 */
#include "quiz/multiplechoice.h"

bool HasChoiceExplanation(const QString &slot)
{
    return slot.endsWith(QLatin1String("?>")) && slot.contains(QLatin1String("<?"));
}

QString ChoiceDisplayText(const QString &slot)
{
    // The text is cut at the first "<?": "Rome<?why?>" shows as "Rome".
    if (HasChoiceExplanation(slot))
        return slot.left(slot.indexOf(QLatin1String("<?")));
    return slot;
}

QString ChoiceCaption(int k, const QString &slot)
{
    QString text = ChoiceDisplayText(slot);
    if (text.startsWith(QLatin1Char('*')))
        text.remove(0, 1);
    // For k=2 and slot "*Paris" the caption is "C) Paris".
    return QChar(char16_t(u'A' + k)) + QStringLiteral(") ") + text;
}

bool IsChoiceDisabled(const QString &slot)
{
    return ChoiceDisplayText(slot).isEmpty();
}

bool IsChoiceStarred(const QString &slot)
{
    return slot.startsWith(QLatin1Char('*'));
}

ChoiceCheck CheckChoices(const AnswerSlots &slots, const std::array<bool, 8> &checked)
{
    ChoiceCheck result;
    for (int k = 0; k < 8; ++k) {
        // The star is tested on the raw slot; an empty slot is unstarred, so it is wrong only if
        // ticked.
        const bool starred = IsChoiceStarred(slots[k]);
        if (starred && !checked[k])
            result.marks[k] = ChoiceMark::ShouldBeChecked;
        else if (!starred && checked[k])
            result.marks[k] = ChoiceMark::ShouldBeUnchecked;
        if (result.marks[k] != ChoiceMark::None)
            result.answerWrong = true;
    }
    return result;
}
