/*
 * Moves the wrongly answered questions, in IncorrectList order, to the front of the store.
 * Positions 1 to IncorrectCount take each one's text, type, answer slots and help comment, and
 * QuestionOrder is rebuilt from their keys alone.
 */
#include "results/reduction.h"

#include <QList>

namespace {

struct QuestionCopy
{
    QString key;
    QString text;
    QString type;
    AnswerSlots answers;
    QString helpComment;
};

} // namespace

void ReduceToIncorrectQuestions(QuestionStore &store, const QuizProgress &progress)
{
    const int count = progress.IncorrectCount;
    // Every copy is taken before anything is written back, so no question is overwritten unread.
    QList<QuestionCopy> copies;
    copies.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const int q = progress.IncorrectList.value(i);
        // QuestionOrder holds five characters per question, so question 3's key is mid(10, 5),
        // characters 10 to 14.
        copies.append({store.QuestionOrder.mid(5 * (q - 1), 5), store.QuestionText.value(q),
                       store.QuestionType.value(q), store.Answers.value(q), store.HelpComment.value(q)});
    }
    QString order;
    for (int i = 1; i <= count; ++i) {
        const QuestionCopy &copy = copies[i - 1];
        order += copy.key;
        store.QuestionText[i] = copy.text;
        store.QuestionType[i] = copy.type;
        store.Answers[i] = copy.answers;
        store.HelpComment[i] = copy.helpComment;
    }
    store.QuestionOrder = order;
    store.QuestionCount = count;
}
