#include "setup/questiondraw.h"

#include "app/random.h"

namespace {

bool isMultipleChoiceKind(const QString &type)
{
    static const QStringList otherKinds{QStringLiteral("[BL]"), QStringLiteral("[bL]"), QStringLiteral("[FC]"),
                                        QStringLiteral("[DD]"), QStringLiteral("[ES]"), QStringLiteral("[eS]")};
    return !otherKinds.contains(type);
}

} // namespace

QString CandidateKeys(const ChapterBoxes &checked)
{
    const QString &index = State().Loaded.QuestionIndex;
    if (State().Chapters.ChapterCount == 0)
        return index;
    QString candidates;
    for (int box = 0; box < ShownChapterBoxes(); ++box) {
        if (!checked[box])
            continue;
        const QChar letter(65 + box);
        for (qsizetype at = 0; at + 5 <= index.size(); at += 5) {
            if (index.at(at) == letter)
                candidates += index.mid(at, 5);
        }
    }
    return candidates;
}

AnswerSlots AnswersInDisplayOrder(int fileQuestion)
{
    const LoadedQuiz &loaded = State().Loaded;
    const AnswerSlots fileAnswers = loaded.FileAnswers.value(fileQuestion);
    const QString type = loaded.FileQuestionType.value(fileQuestion);
    if (type.toUpper() == QLatin1String("[BL]") || type == QLatin1String("[FC]"))
        return fileAnswers;

    AnswerSlots shown;
    const QString order = loaded.AnswerOrder.value(fileQuestion);
    for (qsizetype k = 0; k < order.size() && k < 8; ++k) {
        const int slot = order.at(k).digitValue();
        if (slot < 0 || slot > 7)
            continue;
        if (type == QLatin1String("[DD]"))
            shown[k] = QString::number(slot) + fileAnswers[slot];
        else if (isMultipleChoiceKind(type))
            shown[k] = QString(fileAnswers[slot]).replace(QLatin1Char('&'), QStringLiteral("&&"));
        else
            shown[k] = fileAnswers[slot];
    }
    return shown;
}

void DrawQuestions(int count, const ChapterBoxes &checked)
{
    QuestionStore &store = State().Questions;
    const LoadedQuiz &loaded = State().Loaded;
    QString candidates = CandidateKeys(checked);
    count = std::clamp(count, 0, static_cast<int>(candidates.size() / 5));

    store.QuestionCount = count;
    store.QuestionOrder.clear();
    store.QuestionText = QStringList(count + 1);
    store.QuestionType = QStringList(count + 1);
    store.HelpComment = QStringList(count + 1);
    store.Answers = QList<AnswerSlots>(count + 1);

    for (int j = 1; j <= count; ++j) {
        const qsizetype left = candidates.size() / 5;
        const qsizetype i = State().Header.KeepQuestionOrder ? 0 : std::min(static_cast<qsizetype>(Rnd() * left), left - 1);
        const QString key = candidates.mid(i * 5, 5);
        candidates.remove(i * 5, 5);
        store.QuestionOrder += key;

        const int q = key.mid(1).toInt();
        store.QuestionText[j] = loaded.FileQuestions.value(q);
        store.QuestionType[j] = loaded.FileQuestionType.value(q);
        store.Answers[j] = AnswersInDisplayOrder(q);
        store.HelpComment[j] = loaded.FileHelpComment.value(q);
    }
}
