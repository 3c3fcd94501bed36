#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "quiz/frmquiz.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Stands in for the chapter dialog until it exists: shows which quiz was chosen.
void loadChapterDialog()
{
    auto *window = new QWidget;
    Lifetime::RegisterWindow(window);
    window->setWindowTitle(ProgramTitleWithQuiz(State().Location.QuizName));
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(State().Location.QuizFilePath, window));
    window->resize(480, 120);
    window->show();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVA"));
    // The program ends by its own rule: when a main window of the flow is closed by the user.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterBundledFonts();

    QString path = QApplication::arguments().value(1);
    if (path.isEmpty())
        path = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open a quiz"), QuizDialogStartFolder(),
                                            QuizDialogFilter());
    if (path.isEmpty())
        return 0;
    State().Location.QuizFilePath = QFileInfo(path).absoluteFilePath();
    State().Location.deriveFromPath();

    Windows().loadChapterDialog = loadChapterDialog;
    Windows().showIntro = loadChapterDialog;
    Windows().loadMainWindow = [] { LoadMainWindow(); };
    Main();
    return QApplication::exec();
}
