// The chapter choice, the draw and recycling: a loaded quiz shaped by the input, boxes, count
// and seed from it. The draw must take the same questions as taking each chosen key out of the
// candidate text; recycling must keep the store's arrays in step.

#include "drawinput.h"
#include "fuzzcheck.h"

#include "app/quizstate.h"
#include "app/random.h"
#include "quiz/scoring.h"
#include "setup/chapterchoice.h"
#include "setup/questiondraw.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const DrawInput input = DecodeDrawInput(FuzzInput(data, size));
    ProgramState &state = State();
    ChapterBoxes checked = input.checked;
    state.Header.KeepQuestionOrder = input.keepOrder;
    const QString &typed = input.typed;
    const quint64 seed = input.seed;

    const QString candidates = CandidateKeys(checked);
    const int available = AvailableQuestions(checked);
    // Each candidate key is five characters, the chapter letter and a four-digit question number,
    // so the text must hold exactly five per available question.
    FUZZ_CHECK(candidates.size() == 5 * qsizetype(available), "the count shown is the number of candidates");
    // The input's boxes are replaced only for this check and are restored before the draw.
    checked.fill(true);
    FUZZ_CHECK(state.Chapters.ChapterCount == 0 || QuestionsInCheckedChapters(checked) == OfferedCount(),
               "every box checked offers the offered count");
    checked = input.checked;

    const std::optional<int> count = AcceptedQuestionCount(typed, available);
    if (count)
        FUZZ_CHECK(*count >= 1 && *count <= available, "an accepted count is one of those available");
    // A typed count that is not accepted falls back to drawing every available question.
    const int drawn = count.value_or(available);

    // The draw as taking each chosen key out of the text of candidates.
    SeedRandom(seed);
    QString left = candidates;
    QString expected;
    for (int j = 0; j < drawn; ++j) {
        const qsizetype keys = left.size() / 5;
        const qsizetype i = state.Header.KeepQuestionOrder ? 0 : std::min(qsizetype(Rnd() * keys), keys - 1);
        expected += left.mid(i * 5, 5);
        left.remove(i * 5, 5);
    }
    // Reseeding gives DrawQuestions the same random sequence the reference used.
    SeedRandom(seed);
    DrawQuestions(drawn, checked);
    QuestionStore &store = state.Questions;
    FUZZ_CHECK(store.QuestionCount == drawn, "the count asked for is drawn");
    FUZZ_CHECK(store.QuestionOrder == expected, "the same keys in the same order");
    QSet<QString> seen;
    for (int j = 1; j <= drawn; ++j) {
        const QString key = store.QuestionOrder.mid(5 * (j - 1), 5);
        FUZZ_CHECK(!seen.contains(key), "no question drawn twice: " + key);
        seen.insert(key);
        // The four digits after the letter index FileQuestions directly, since slot 0 of each
        // loaded list is the empty entry DecodeDrawInput puts first.
        const int q = key.mid(1).toInt();
        // The store's arrays are indexed from 1 as well, so position j holds the j-th drawn
        // question.
        FUZZ_CHECK(store.QuestionText.at(j) == state.Loaded.FileQuestions.at(q), "question text of " + key);
        FUZZ_CHECK(store.Answers.at(j) == AnswersInDisplayOrder(q), "answers of " + key);
    }

    // Wrong answers with recycling, at places from the input.
    store.resetAnswerState(state.LoadedQuestionCount);
    for (const Recycling &wrong : input.recycling) {
        // A draw of zero questions leaves nothing to answer wrongly.
        if (store.QuestionCount == 0)
            break;
        const int before = store.QuestionCount;
        // The input byte is folded into 1 to before: byte 7 with 5 questions gives question 3.
        const int q = 1 + wrong.question % before;
        const QString key = store.QuestionOrder.mid(5 * (q - 1), 5);
        const QString text = store.QuestionText.at(q);
        CountSubmission(state, q, false, true);
        const int p = RecycleQuestion(store, q, wrong.place);
        // The copy must come after the answered question and at most one past the old end.
        FUZZ_CHECK(p > q && p <= before + 1, QString("copy of %1 placed at %2 of %3").arg(q).arg(p).arg(before + 1));
        FUZZ_CHECK(store.QuestionCount == before + 1, "the quiz grows by one");
        FUZZ_CHECK(store.QuestionOrder.size() == 5 * qsizetype(store.QuestionCount), "one key per question");
        FUZZ_CHECK(store.QuestionText.size() == store.QuestionCount + 1 && store.Answers.size() == store.QuestionCount + 1
                       && store.QuestionType.size() == store.QuestionCount + 1
                       && store.HelpComment.size() == store.QuestionCount + 1,
                   "the question arrays grow with the quiz");
        // The answer state only needs to be at least as long as the quiz, not equal to it.
        FUZZ_CHECK(store.UserAnswer.size() > store.QuestionCount && store.ChoiceChecked.size() > store.QuestionCount
                       && store.DragPlacement.size() > store.QuestionCount,
                   "the answer state covers every question");
        FUZZ_CHECK(store.QuestionOrder.mid(5 * (p - 1), 5) == key && store.QuestionText.at(p) == text,
                   "the copy is question q's");
        // Each wrong answer must add both a list entry and a count, keeping the list one longer
        // than the count.
        FUZZ_CHECK(state.Progress.IncorrectList.size() == state.Progress.IncorrectCount + 1, "one entry per wrong answer");
    }
    return 0;
}
