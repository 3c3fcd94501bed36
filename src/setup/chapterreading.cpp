// The chapter dialog's start: it shows itself and reads the chosen quiz file.
#include "setup/frmchapters.h"

#include "app/lifetime.h"
#include "app/quizstate.h"
#include "app/random.h"
#include "app/startup.h"
#include "platform/mediacommandsink.h"
#include "platform/userprompts.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>

void frmChapters::Form_Load()
{
    placeFromRecord();
    show();
    readChosenQuiz();
}

void frmChapters::readChosenQuiz()
{
    QPointer<frmChapters> self(this);
    auto gone = [&self] { return !self || Lifetime::IsEnding(); };

    for (;;) {
        Randomize();
        const QuizFileOutcome outcome = ReadQuizFile(*this);
        if (gone())
            return;
        switch (outcome) {
        case QuizFileOutcome::Read:
            ShowChapterChoice();
            return;
        case QuizFileOutcome::SavedQuiz:
            // A saved quiz goes to the main window as it is; this dialog stays as it stands.
            State().Progress.FormMode = QStringLiteral("LoadSavedQuiz");
            State().LoadingSavedQuiz = true;
            if (Windows().loadMainWindow)
                Windows().loadMainWindow();
            return;
        case QuizFileOutcome::Missing: {
            SendMediaCommand(QStringLiteral("Stop MM"));
            SendMediaCommand(QStringLiteral("Close MM"));
            const QString &path = State().Location.QuizFilePath;
            if (!path.isEmpty())
                Prompter().tell(this, QStringLiteral("The quiz file could not be found:\n") + path);
            break;
        }
        case QuizFileOutcome::Corrupt:
            // Already reported while reading.
            break;
        case QuizFileOutcome::TooLarge: {
            const QString &path = State().Location.QuizFilePath;
            Prompter().tell(this, TooLargeFileMessage(path, QFileInfo(path).size()));
            break;
        }
        }
        if (gone())
            return;

        // Another file, or the end: the program is never left without a window.
        const QString path = ChooseQuizFile(this);
        if (gone())
            return;
        if (path.isEmpty()) {
            Lifetime::EndProgram();
            return;
        }
        State().Location.QuizFilePath = QFileInfo(path).absoluteFilePath();
    }
}

QString TooLargeFileMessage(const QString &path, qint64 size)
{
    const QString shownSize = QLocale::c().formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat);
    return QStringLiteral("This file is %1, too large to be a quiz file:\n").arg(shownSize) + path;
}

void LoadChapterDialog()
{
    auto *dialog = new frmChapters;
    dialog->Form_Load();
}
