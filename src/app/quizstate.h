#pragma once

#include "lang/languagestrings.h"

#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>

#include <array>

// Program-wide records through which the windows hand the quiz to each other. Arrays indexed
// by a question number keep element 0 empty, so number n is element n.

using AnswerSlots = std::array<QString, 8>;
// Eight shared texts move like eight pointers, so lists of them shift in one block.
Q_DECLARE_TYPEINFO(AnswerSlots, Q_RELOCATABLE_TYPE);

// The questions of the running quiz, numbered 1..QuestionCount in asking order.
struct QuestionStore
{
    int QuestionCount = 0;
    QString QuestionOrder;           // one five-character QuestionKey per question
    QStringList QuestionText;        // 0..QuestionCount
    QStringList QuestionType;        // 0..QuestionCount, stored type tag
    QList<AnswerSlots> Answers;      // [question][slot], display order
    QStringList HelpComment;         // 0..QuestionCount
    // Answer state, 0..N with N at least QuestionCount.
    QStringList UserAnswer;
    QList<std::array<bool, 8>> ChoiceChecked;      // [question][choice]
    QList<std::array<quint8, 9>> DragPlacement;    // [question][item 1..8] -> drop slot 1..16, 0 = never laid out

    // Makes the answer state empty for questions 0..count.
    void resetAnswerState(int count);
    // Grows the answer state (keeping what it holds) so question `number` has an entry.
    void growAnswerState(int number);
};

struct QuizHeader
{
    QString QuizTitle;
    QString QuizAuthor;
    QString QuizCompiledBy;
    QString QuizModified;
    QString MinVersion;
    QString QuizNote;
    qint32 TimeLimitSeconds = 0;   // 0: no timer; during the quiz, the seconds left
    bool MonoFontSuggested = false;
    bool RecycleIncorrect = false;
    int NoFeedbackMode = 0;        // 0 normal, -1 no feedback, 1 reviewing after a no-feedback quiz
    bool KeepQuestionOrder = false;
};

struct QuizLocation
{
    QString QuizFilePath;
    QString QuizName;      // file name without folder and extension
    QString MediaFolder;   // the path without its extension, ending in the path separator

    // Derives QuizName and MediaFolder from QuizFilePath.
    void deriveFromPath();
};

struct ChapterTable
{
    int ChapterCount = 0;   // chapter lines read; only 1..25 are usable
    std::array<QString, 26> ChapterName;
    std::array<int, 26> ChapterAnswered{};
    std::array<int, 26> ChapterCorrect{};
    std::array<int, 26> ChapterCardsViewed{};

    void clearCounters();
};

struct QuizProgress
{
    int QuestionsShown = 0;
    int AnsweredCount = 0;
    int CorrectCount = 0;
    QString ScorePercent;
    int IncorrectCount = 0;
    QList<int> IncorrectList{0};   // element 0 holds nothing
    bool ReviewIncorrectMode = false;
    int ReviewIncorrectPos = 0;
    QString FormMode;
};

// The quiz file as read, one entry per question block, numbered 1..LoadedQuestionCount.
struct LoadedQuiz
{
    bool Enciphered = false;             // the file began with the enciphered-file marker
    QString QuestionIndex;               // one QuestionKey per block, in file order
    QStringList FileQuestions;           // 0..LoadedQuestionCount
    QList<AnswerSlots> FileAnswers;      // [block][file slot]
    QStringList FileHelpComment;
    QStringList FileQuestionType;
    QStringList AnswerOrder;             // display order: digit k names the file slot shown in display slot k-1
    QString ChapterTypeTag;
    int AnswerCount = 0;
    bool KeepAnswerOrder = false;
    int PoolNumber = 0;
    std::array<QStringList, 10> PoolItems;   // pool A..J, items in file order
    std::array<QString, 10> PoolIndex;       // four characters per item: "xxx0", "xx10", "x100"
    // Each pool's item numbers by item text, made by the first pool question of that pool, so
    // the items equal to a listed answer are found without comparing every item.
    std::array<QMultiHash<QString, int>, 10> PoolItemNumbers;
};

struct ProgramState
{
    QuestionStore Questions;
    QuizHeader Header;
    QuizLocation Location;
    ChapterTable Chapters;
    QuizProgress Progress;
    LoadedQuiz Loaded;
    int LoadedQuestionCount = 0;
    bool LoadingSavedQuiz = false;
    QString WorkText;
    int PrintMode = 0;   // 1 test, 2 answer key, 3 both
};

// The one program-wide state, created empty at start.
ProgramState &State();
// Puts the state back to its start values (tests use it between cases).
void ResetProgramState();

// The chapter index a QuestionKey's letter stands for: its code minus 64, 0 for "@".
int ChapterIndexOfKey(const QString &key);
