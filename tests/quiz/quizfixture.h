#pragma once

#include "app/lifetime.h"
#include "app/quizstate.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/feedbacksounds.h"
#include "platform/picturewindows.h"
#include "quiz/frmquiz.h"
#include "scriptedprompts.h"

#include <QResizeEvent>
#include <QStringList>
#include <QTest>
#include <QTextEdit>

#include <memory>

// Every window test starts from here: settings in memory, the program-wide state empty, the
// English texts, and no window loaded.
inline void ResetForWindowTest()
{
    InstallSettingsStore(std::make_unique<MemorySettingsStore>());
    ResetProgramState();
    LoadLanguageStrings();
    Lifetime::Reset();
}

// One question of a test quiz: its key (chapter letter and number), tag and answer slots.
struct FixtureQuestion
{
    QString key;
    QString tag;
    QStringList slots;
    QString text = QStringLiteral("Question");
};

// Puts a drawn quiz into the program-wide state as the hand-over leaves it.
inline void LoadFixtureQuiz(const QList<FixtureQuestion> &questions)
{
    QuestionStore &store = State().Questions;
    store = QuestionStore{};
    store.QuestionCount = int(questions.size());
    store.QuestionText = {QString()};
    store.QuestionType = {QString()};
    store.Answers = {AnswerSlots{}};
    store.HelpComment = {QString()};
    for (const FixtureQuestion &q : questions) {
        store.QuestionOrder += q.key;
        store.QuestionText << q.text;
        store.QuestionType << q.tag;
        AnswerSlots slots;
        for (int k = 0; k < q.slots.size() && k < 8; ++k)
            slots[k] = q.slots[k];
        store.Answers << slots;
        store.HelpComment << QString();
    }
    State().LoadedQuestionCount = int(questions.size());
    store.resetAnswerState(State().LoadedQuestionCount);
    State().Progress.FormMode = QStringLiteral("Chapters");
}

class RecordingSounds : public FeedbackSoundService
{
public:
    int counted = 0;
    QStringList played;
    void countFeedbackSounds() override { ++counted; }
    void playFeedbackSound(const QString &kind) override { played << kind; }
};

class RecordingPictures : public NoPictureWindows
{
public:
    int opened = 0;
    void openQuestionPicture(PictureOpening) override { ++opened; }
};

// Drags item box `item` of the main window with the mouse: pressed in its middle, moved over the
// middle of each slot in turn, released at `releaseAt` (client coordinates) or over the last slot.
// The moves and the release go to the pressed box, as under a real mouse's grab.
inline void dragItem(frmQuiz *w, int item, const QList<int> &over, Qt::MouseButton button = Qt::LeftButton,
                     QPoint releaseAt = {})
{
    QWidget *box = w->txtDrag[item]->viewport();
    QTest::mousePress(box, button, {}, box->rect().center());
    QPoint last = box->mapTo(w->client, box->rect().center());
    for (int slot : over) {
        last = w->txtDrop[slot]->geometry().center();
        QTest::mouseMove(box, box->mapFrom(w->client, last));
    }
    if (!releaseAt.isNull())
        last = releaseAt;
    QTest::mouseRelease(box, button, {}, box->mapFrom(w->client, last));
}

// Records the sizes a widget is given, so that a test can wait for a resize that comes from
// outside the program (the window system), which arrives as an event of its own.
class ResizeRecorder : public QObject
{
public:
    explicit ResizeRecorder(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent *>(event)->size();
        return false;
    }
};
