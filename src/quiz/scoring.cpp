/*
 * Keeps the running score and the per-chapter counts as answers are submitted, formats the score
 * and the tally text, chooses the tally's colours, and puts a repeat of a question later in the
 * quiz. CountSubmission changes the program state in place and refreshes ScorePercent after each
 * count. RecycleQuestion grows each of the question store's lists together, so that texts, types,
 * answers, help comments and the five-character order keys stay lined up by question number.
 */
#include "quiz/scoring.h"

#include "quiz/questionkind.h"

#include <cmath>

// Questions count from 1 and each owns five characters of QuestionOrder: question 3's key is
// characters 10 to 14.
int ChapterIndexOfQuestion(const QuestionStore &store, int q)
{
    return ChapterIndexOfKey(store.QuestionOrder.mid(5 * (q - 1), 5));
}

namespace {

// Chapter letters beyond "Y" are never drawn; the clamp keeps a stray key inside the table.
int chapterSlot(int index)
{
    return std::clamp(index, 0, 25);
}

} // namespace

SubmitOutcome CountSubmission(ProgramState &state, int q, bool flashCard, bool answerWrong)
{
    QuizProgress &progress = state.Progress;
    ChapterTable &chapters = state.Chapters;
    const int x = chapterSlot(ChapterIndexOfQuestion(state.Questions, q));
    SubmitOutcome outcome = SubmitOutcome::CardViewed;
    if (flashCard) {
        ++chapters.ChapterCardsViewed[x];
    } else {
        ++progress.AnsweredCount;
        ++chapters.ChapterAnswered[x];
        if (answerWrong) {
            ++progress.IncorrectCount;
            // IncorrectList counts from 1: element 0 stays unused and the n-th wrong answer sits
            // at index n.
            progress.IncorrectList.resize(progress.IncorrectCount + 1);
            progress.IncorrectList[progress.IncorrectCount] = q;
            outcome = SubmitOutcome::Wrong;
        } else {
            ++progress.CorrectCount;
            ++chapters.ChapterCorrect[x];
            outcome = SubmitOutcome::Right;
        }
    }
    // A flash card viewed before any graded answer leaves ScorePercent as it was.
    if (progress.AnsweredCount != 0)
        progress.ScorePercent = FormatScorePercent(progress.CorrectCount, progress.AnsweredCount);
    return outcome;
}

int GradedQuestionCount(const QuestionStore &store)
{
    int graded = 0;
    // A question with no stored type reads an empty tag, which counts as multiple choice and so as
    // graded.
    for (int q = 1; q <= store.QuestionCount; ++q) {
        if (KindOfTag(store.QuestionType.value(q)) != QuestionKind::FlashCard)
            ++graded;
    }
    return graded;
}

QString FormatScorePercent(int correct, int answered, const QLocale &locale)
{
    if (answered == 0)
        return {};
    // A percentage's half is rounded away from zero, as number formatting does (1 of 8 is 13%).
    const qint64 percent = std::llround(100.0 * correct / answered);
    return locale.toString(percent) + locale.percent();
}

int RecycleQuestion(QuestionStore &store, int q, double r)
{
    const int oldCount = store.QuestionCount;
    // For r from 0 up to but below 1, p runs from q + 1 to oldCount + 1: q 3, oldCount 10 and r
    // 0.5 give 3 + 1 + floor(0.5 × 8) = 8.
    const int p = q + 1 + static_cast<int>(std::floor(r * (oldCount - q + 1)));
    const int newCount = oldCount + 1;
    store.QuestionCount = newCount;
    store.growAnswerState(newCount);

    // The later questions move up by one as whole entries (shared texts, moved in one block),
    // and the copy of question q goes into the gap.
    const auto insertCopy = [&](auto &list) {
        // Sizing to oldCount + 1 first makes index q readable and p, at most oldCount + 1, a valid
        // place to insert.
        list.resize(oldCount + 1);
        const auto copy = list[q];
        list.insert(p, copy);
    };
    insertCopy(store.QuestionText);
    insertCopy(store.QuestionType);
    insertCopy(store.Answers);
    insertCopy(store.HelpComment);
    const QString key = store.QuestionOrder.mid(5 * (q - 1), 5);
    // The key was copied before the insert; the clamp keeps the place within an order string
    // shorter than the questions need.
    store.QuestionOrder.insert(std::min<qsizetype>(5 * (p - 1), store.QuestionOrder.size()), key);
    return p;
}

QString TallyText(int n, int noFeedbackMode, const QuizProgress &progress, const LanguageStrings &strings)
{
    const QString head = QLatin1Char(' ') + strings.LngQ + QLatin1Char('#') + QString::number(n) + QLatin1Char('.');
    if (noFeedbackMode == -1)
        return head;
    // The counts start in the same column for question numbers of one to three digits.
    const int gap = n >= 100 ? 1 : n >= 10 ? 2 : 3;
    return head + QString(gap, QLatin1Char(' ')) + QString::number(progress.CorrectCount) + QLatin1Char(' ')
        + strings.LngOutOf + QLatin1Char(' ') + QString::number(progress.AnsweredCount) + QLatin1Char('\n')
        + strings.LngYourScore + progress.ScorePercent;
}

TallyColours TallyColoursFor(int noFeedbackMode, bool flashCard, bool open, bool answerWrong)
{
    const QColor lightCyan(192, 255, 255);
    const QColor lightYellow(255, 255, 192);
    // With mode -1, or while `open` holds, the box stays pale; only a graded answer with feedback
    // turns it green or red with white text.
    if (noFeedbackMode == -1)
        return {Qt::black, flashCard ? lightCyan : lightYellow};
    if (open)
        return {Qt::black, lightYellow};
    if (flashCard)
        return {Qt::black, lightCyan};
    if (!answerWrong)
        return {Qt::white, QColor(0, 128, 0)};
    return {Qt::white, QColor(255, 0, 0)};
}
