#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "setup/frmchapters.h"
#include "setup/recentfiles.h"
#include "setup/setuppictures.h"
#include "setup/setupwindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Stands in for the main window until it exists: shows which questions were drawn.
class DrawnQuizWindow : public QWidget
{
public:
    DrawnQuizWindow()
    {
        Lifetime::RegisterWindow(this);
        UpdateRecentFiles();
        setWindowTitle(ProgramTitleWithQuiz(State().Location.QuizName));
        const QuestionStore &store = State().Questions;
        QString text = QStringLiteral("%1 questions drawn (%2).").arg(store.QuestionCount).arg(State().Progress.FormMode);
        for (int j = 1; j <= store.QuestionCount; ++j)
            text += QStringLiteral("\n%1  %2").arg(store.QuestionOrder.mid(5 * j - 5, 5), store.QuestionText.value(j));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(text, this));
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!Lifetime::IsUnloadingByCode())
            Lifetime::EndProgram();
        event->accept();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVA"));
    // The program ends by its own rule: when a main window of the flow is closed by the user.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(OrvaIcon());
    RegisterBundledFonts();

    QString path = QApplication::arguments().value(1);
    if (path.isEmpty())
        path = Prompts().chooseQuizFile();
    if (path.isEmpty())
        return 0;
    State().Location.QuizFilePath = QFileInfo(path).absoluteFilePath();
    State().Location.deriveFromPath();

    Windows().loadChapterDialog = LoadChapterDialog;
    Windows().showIntro = LoadChapterDialog;
    Windows().loadMainWindow = [] { (new DrawnQuizWindow)->show(); };
    // Started from the event loop, so that ending the program during the start leaves the loop.
    QTimer::singleShot(0, Main);
    return QApplication::exec();
}
