/*
 * Maps a question's type tag to its kind of question; any tag not listed here counts as multiple
 * choice.
 */
#include "quiz/questionkind.h"

QuestionKind KindOfTag(const QString &tag)
{
    if (tag == QLatin1String("[FC]"))
        return QuestionKind::FlashCard;
    // Only these exact spellings match, while IsTypedAnswerTag ignores case altogether.
    if (tag == QLatin1String("[BL]") || tag == QLatin1String("[bL]"))
        return QuestionKind::Blank;
    if (tag == QLatin1String("[DD]"))
        return QuestionKind::DragDrop;
    if (tag == QLatin1String("[ES]") || tag == QLatin1String("[eS]"))
        return QuestionKind::Essay;
    return QuestionKind::MultipleChoice;
}

bool IsTypedAnswerTag(const QString &tag)
{
    const QString upper = tag.toUpper();
    return upper == QLatin1String("[BL]") || upper == QLatin1String("[ES]");
}
