#include "setup/questiondraw.h"

#include "app/random.h"

#include <vector>

namespace {

bool isMultipleChoiceKind(const QString &type)
{
    return type != u"[BL]" && type != u"[bL]" && type != u"[FC]" && type != u"[DD]" && type != u"[ES]"
        && type != u"[eS]";
}

// Whether the tag in upper case is "[BL]": only "b" and "l" turn into "B" and "L".
bool isBlankKind(const QString &type)
{
    return type.size() == 4 && type.at(0) == u'[' && (type.at(1) == u'B' || type.at(1) == u'b')
        && (type.at(2) == u'L' || type.at(2) == u'l') && type.at(3) == u']';
}

} // namespace

namespace {

// Where the candidates' keys stand in QuestionIndex (the offset of each key), in candidate order.
std::vector<qsizetype> candidatePlaces(const ChapterBoxes &checked)
{
    const QString &index = State().Loaded.QuestionIndex;
    std::vector<qsizetype> places;
    places.reserve(std::size_t(index.size() / 5));
    if (State().Chapters.ChapterCount == 0) {
        for (qsizetype at = 0; at + 5 <= index.size(); at += 5)
            places.push_back(at);
        return places;
    }
    // One pass over the index, each key put with its chapter, then the checked chapters in order.
    std::array<std::vector<qsizetype>, ChapterBoxCount> byChapter;
    const int shown = ShownChapterBoxes();
    for (qsizetype at = 0; at + 5 <= index.size(); at += 5) {
        const int box = index.at(at).unicode() - 65;
        if (box >= 0 && box < shown && checked[std::size_t(box)])
            byChapter[std::size_t(box)].push_back(at);
    }
    for (const std::vector<qsizetype> &chapter : byChapter)
        places.insert(places.end(), chapter.begin(), chapter.end());
    return places;
}

// The question number a key's four digits give.
int questionNumberOfKey(QStringView key)
{
    int number = 0;
    for (const QChar digit : key.mid(1, 4)) {
        if (!digit.isDigit())
            return key.mid(1).toInt();
        number = number * 10 + digit.digitValue();
    }
    return number;
}

} // namespace

QString CandidateKeys(const ChapterBoxes &checked)
{
    const QString &index = State().Loaded.QuestionIndex;
    QString candidates;
    for (const qsizetype at : candidatePlaces(checked))
        candidates += QStringView(index).mid(at, 5);
    return candidates;
}

AnswerSlots AnswersInDisplayOrder(int fileQuestion)
{
    const LoadedQuiz &loaded = State().Loaded;
    if (fileQuestion < 0 || fileQuestion >= loaded.FileAnswers.size())
        return {};
    const AnswerSlots &fileAnswers = loaded.FileAnswers.at(fileQuestion);
    const QString type = loaded.FileQuestionType.value(fileQuestion);
    if (isBlankKind(type) || type == QLatin1String("[FC]"))
        return fileAnswers;

    const bool drag = type == QLatin1String("[DD]");
    const bool multipleChoice = !drag && isMultipleChoiceKind(type);
    AnswerSlots shown;
    const QString order = loaded.AnswerOrder.value(fileQuestion);
    for (qsizetype k = 0; k < order.size() && k < 8; ++k) {
        const int slot = order.at(k).digitValue();
        if (slot < 0 || slot > 7)
            continue;
        if (drag)
            shown[k] = QChar(u'0' + slot) + fileAnswers[slot];
        else if (multipleChoice && fileAnswers[slot].contains(u'&'))
            shown[k] = QString(fileAnswers[slot]).replace(QLatin1Char('&'), QStringLiteral("&&"));
        else
            shown[k] = fileAnswers[slot];
    }
    return shown;
}

namespace {

// The candidates not yet drawn, as counts over their places (a Fenwick tree), so the k-th one
// left is found, and taken out, in logarithmic time instead of closing the gap in a text.
class RemainingCandidates
{
public:
    explicit RemainingCandidates(qsizetype count)
        : tree(std::size_t(count) + 1, 0), left(count)
    {
        for (qsizetype place = 1; place <= count; ++place) {
            tree[std::size_t(place)] += 1;
            const qsizetype parent = place + (place & -place);
            if (parent <= count)
                tree[std::size_t(parent)] += tree[std::size_t(place)];
        }
        while (highestStep * 2 <= count)
            highestStep *= 2;
    }

    qsizetype size() const { return left; }

    // The place (0-based in the original list) of the k-th candidate left, counted from 0,
    // which is then taken out.
    qsizetype take(qsizetype k)
    {
        qsizetype place = 0;
        qsizetype rest = k + 1;
        for (qsizetype step = highestStep; step > 0; step /= 2) {
            const qsizetype next = place + step;
            if (next < qsizetype(tree.size()) && tree[std::size_t(next)] < rest) {
                place = next;
                rest -= tree[std::size_t(next)];
            }
        }
        for (qsizetype at = place + 1; at < qsizetype(tree.size()); at += at & -at)
            tree[std::size_t(at)] -= 1;
        --left;
        return place;
    }

private:
    std::vector<qsizetype> tree;
    qsizetype left;
    qsizetype highestStep = 1;
};

} // namespace

void DrawQuestions(int count, const ChapterBoxes &checked)
{
    QuestionStore &store = State().Questions;
    const LoadedQuiz &loaded = State().Loaded;
    const QString &index = loaded.QuestionIndex;
    const std::vector<qsizetype> candidates = candidatePlaces(checked);
    RemainingCandidates remaining(qsizetype(candidates.size()));
    count = std::clamp(count, 0, static_cast<int>(remaining.size()));

    store.QuestionCount = count;
    store.QuestionOrder.clear();
    store.QuestionOrder.reserve(qsizetype(count) * 5);
    store.QuestionText = QStringList(count + 1);
    store.QuestionType = QStringList(count + 1);
    store.HelpComment = QStringList(count + 1);
    store.Answers = QList<AnswerSlots>(count + 1);

    // First the draw itself, which fixes the asking order; then the questions are copied over in
    // file order, so the texts are visited in the order they were read (a random walk over a
    // large quiz's texts is mostly waiting for memory).
    std::vector<int> quizNumberOf(std::size_t(std::max(State().LoadedQuestionCount, 0)) + 1, 0);
    std::vector<std::pair<int, int>> unusual;   // (quiz number, file number) of keys beyond the loaded quiz
    for (int j = 1; j <= count; ++j) {
        const qsizetype left = remaining.size();
        const qsizetype i = State().Header.KeepQuestionOrder ? 0 : std::min(static_cast<qsizetype>(Rnd() * left), left - 1);
        const QStringView key = QStringView(index).mid(candidates[std::size_t(remaining.take(i))], 5);
        store.QuestionOrder += key;
        const int q = questionNumberOfKey(key);
        if (q > 0 && q < int(quizNumberOf.size()) && quizNumberOf[std::size_t(q)] == 0)
            quizNumberOf[std::size_t(q)] = j;
        else
            unusual.emplace_back(j, q);
    }

    const auto copyQuestion = [&](int j, int q) {
        store.QuestionText[j] = loaded.FileQuestions.value(q);
        store.QuestionType[j] = loaded.FileQuestionType.value(q);
        store.Answers[j] = AnswersInDisplayOrder(q);
        store.HelpComment[j] = loaded.FileHelpComment.value(q);
    };
    std::vector<std::pair<int, int>> inFileOrder;   // (quiz number, file number)
    inFileOrder.reserve(std::size_t(count));
    for (int q = 1; q < int(quizNumberOf.size()); ++q) {
        if (quizNumberOf[std::size_t(q)] != 0)
            inFileOrder.emplace_back(quizNumberOf[std::size_t(q)], q);
    }
    // The places written lie at random in the store; asking for them a few questions ahead
    // hides most of the wait for memory.
    constexpr std::size_t ahead = 8;
    AnswerSlots *answers = store.Answers.data();
    QString *texts = store.QuestionText.data();
    for (std::size_t k = 0; k < inFileOrder.size(); ++k) {
        if (k + ahead < inFileOrder.size()) {
            const int later = inFileOrder[k + ahead].first;
            __builtin_prefetch(answers + later, 1);
            __builtin_prefetch(reinterpret_cast<const char *>(answers + later) + 64, 1);
            __builtin_prefetch(reinterpret_cast<const char *>(answers + later) + 128, 1);
            __builtin_prefetch(texts + later, 1);
        }
        copyQuestion(inFileOrder[k].first, inFileOrder[k].second);
    }
    for (const auto &[j, q] : unusual)
        copyQuestion(j, q);
}
