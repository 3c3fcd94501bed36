#pragma once

#include "app/lifetime.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/mediacommandsink.h"
#include "platform/settingsstore.h"
#include "scriptedprompts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

#include <cstdlib>

// Records the multimedia command strings the windows send.
class RecordingMediaCommandSink : public MediaCommandSink
{
public:
    explicit RecordingMediaCommandSink(QStringList *log)
        : m_log(log)
    {
    }
    void sendCommand(const QString &command) override { m_log->append(command); }

private:
    QStringList *m_log;
};

// What a test of the set-up windows starts from: empty state, memory settings, English texts,
// recorded music commands and prompts, and no real ending of the program.
struct SetupTestBench
{
    QStringList mediaCommands;
    ScriptedPrompts *prompts = nullptr;   // installed afresh by reset()
    int exits = 0;
    // The hand-over: how often the main window was loaded, and what it found when it was.
    int mainWindowLoads = 0;
    QString formModeAtMainWindow;
    QStringList mediaCommandsAtMainWindow;
    QPointer<QWidget> mainWindow;

    void reset()
    {
        QStandardPaths::setTestModeEnabled(true);
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        ResetProgramState();
        FillLanguageStrings(Language(), QStringLiteral("Eng"));
        Lifetime::Reset();
        Lifetime::SetExitHandler([this] { ++exits; });
        Windows() = ProgramWindows{};
        mediaCommands.clear();
        exits = 0;
        mainWindowLoads = 0;
        Windows().loadMainWindow = [this] {
            ++mainWindowLoads;
            formModeAtMainWindow = State().Progress.FormMode;
            mediaCommandsAtMainWindow = mediaCommands;
            // A stand-in main window keeps the program alive after the hand-over.
            auto *standIn = new QWidget;
            Lifetime::RegisterWindow(standIn);
            standIn->show();
            mainWindow = standIn;
        };
        InstallMediaCommandSink(std::make_unique<RecordingMediaCommandSink>(&mediaCommands));
        prompts = InstallScriptedPrompts();
    }
};

// Centred on the screen by the outer size, frame included (to a pixel of rounding).
inline bool IsCentred(const QWidget *window)
{
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window->frameGeometry();
    return std::abs(frame.center().x() - area.center().x()) <= 1 && std::abs(frame.center().y() - area.center().y()) <= 1;
}

// Unloads what a test left open.
inline void UnloadAll(std::initializer_list<QWidget *> windows)
{
    for (QWidget *window : windows) {
        if (window)
            Lifetime::UnloadWindow(window);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window's control by its name.
template <typename T>
T *Control(const QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The five-character question keys of a question order.
inline QStringList KeysOf(const QString &order)
{
    QStringList keys;
    for (qsizetype at = 0; at + 5 <= order.size(); at += 5)
        keys << order.mid(at, 5);
    return keys;
}

// Fills the loaded quiz as a quiz file would: `before` questions ahead of the first chapter line,
// then one chapter per entry of `chapterSizes` with that many questions. Question n reads "Q<n>"
// with the single answer "A<n>".
inline void FillLoadedQuiz(const QList<int> &chapterSizes, int before = 0)
{
    ProgramState &state = State();
    LoadedQuiz &loaded = state.Loaded;
    loaded = LoadedQuiz{};
    loaded.FileQuestions << QString();
    loaded.FileAnswers << AnswerSlots{};
    loaded.FileHelpComment << QString();
    loaded.FileQuestionType << QString();
    loaded.AnswerOrder << QString();

    int number = 0;
    auto addQuestion = [&](int chapter) {
        ++number;
        loaded.QuestionIndex += QChar(64 + chapter) + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
        loaded.FileQuestions << QStringLiteral("Q%1").arg(number);
        AnswerSlots answers{};
        answers[0] = QStringLiteral("A%1").arg(number);
        loaded.FileAnswers << answers;
        loaded.FileHelpComment << QString();
        loaded.FileQuestionType << QString();
        loaded.AnswerOrder << QStringLiteral("0");
    };
    for (int i = 0; i < before; ++i)
        addQuestion(0);
    for (int chapter = 1; chapter <= chapterSizes.size(); ++chapter) {
        if (chapter <= 25)
            state.Chapters.ChapterName[chapter] = QStringLiteral("Chapter %1").arg(chapter);
        for (int i = 0; i < chapterSizes[chapter - 1]; ++i)
            addQuestion(chapter);
    }
    state.Chapters.ChapterCount = static_cast<int>(chapterSizes.size());
    state.LoadedQuestionCount = number;
    state.Location.QuizFilePath = QStringLiteral("/quizzes/Birds.oqt");
    state.Location.deriveFromPath();
}
