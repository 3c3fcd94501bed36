/*
 * Sizes the per-question answer lists, derives the quiz name and media folder from the file path,
 * clears chapter counters, and holds the one program state.
 */
#include "app/quizstate.h"

#include <QDir>
#include <QFileInfo>

void QuestionStore::resetAnswerState(int count)
{
    // A negative count still leaves element 0, so the lists are never empty.
    const qsizetype size = std::max(count, 0) + 1;
    UserAnswer = QStringList(size);
    ChoiceChecked = QList<std::array<bool, 8>>(size, std::array<bool, 8>{});
    DragPlacement = QList<std::array<quint8, 9>>(size, std::array<quint8, 9>{});
}

void QuestionStore::growAnswerState(int number)
{
    const qsizetype size = std::max(number, 0) + 1;
    // Only grows: a shorter number leaves the lists and their contents as they are.
    if (UserAnswer.size() < size)
        UserAnswer.resize(size);
    if (ChoiceChecked.size() < size)
        ChoiceChecked.resize(size, std::array<bool, 8>{});
    if (DragPlacement.size() < size)
        DragPlacement.resize(size, std::array<quint8, 9>{});
}

void QuizLocation::deriveFromPath()
{
    // The file name without its extension, and a folder named like it beside it.
    const QFileInfo file(QuizFilePath);
    QuizName = file.completeBaseName();
    // For "quiz.oqt" the suffix takes 4 characters, so the folder is "quiz" plus the separator; a
    // path without an extension keeps its full length.
    const qsizetype extension = file.suffix().isEmpty() ? 0 : file.suffix().size() + 1;
    MediaFolder = QuizFilePath.left(QuizFilePath.size() - extension) + QDir::separator();
}

void ChapterTable::clearCounters()
{
    ChapterAnswered.fill(0);
    ChapterCorrect.fill(0);
    ChapterCardsViewed.fill(0);
}

ProgramState &State()
{
    static ProgramState state;
    return state;
}

void ResetProgramState()
{
    State() = ProgramState{};
}

int ChapterIndexOfKey(const QString &key)
{
    // "A" (65) gives 1; an empty key gives 0.
    return key.isEmpty() ? 0 : key.at(0).unicode() - 64;
}
