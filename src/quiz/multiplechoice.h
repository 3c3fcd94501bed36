#pragma once

#include "app/quizstate.h"

#include <array>

// What a choice shows: the slot's text without a trailing explanation ("<?" ... "?>").
QString ChoiceDisplayText(const QString &slot);
// The check box caption of choice k: "A) " to "H) ", then the shown text without a leading "*".
QString ChoiceCaption(int k, const QString &slot);
// A choice with nothing to show (a "*" alone still counts as text) cannot be checked.
bool IsChoiceDisabled(const QString &slot);
// A choice is correct when its text begins with "*".
bool IsChoiceStarred(const QString &slot);
// The slot carries an explanation: it ends with "?>" and holds "<?".
bool HasChoiceExplanation(const QString &slot);

enum class ChoiceMark { None, ShouldBeChecked, ShouldBeUnchecked };

struct ChoiceCheck
{
    bool answerWrong = false;
    std::array<ChoiceMark, 8> marks{};
};

// All or nothing over the eight slots, shown or not: a starred choice left unchecked and an
// unstarred one checked are each wrong and get a mark.
ChoiceCheck CheckChoices(const AnswerSlots &slots, const std::array<bool, 8> &checked);
