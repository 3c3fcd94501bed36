#include "quizfixture.h"

#include "craftedpictures.h"

#include "app/lifetime.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/windowsystem.h"
#include "quiz/choicebox.h"
#include "quiz/frmpicform.h"
#include "quiz/frmquiz.h"
#include "quiz/questionpictures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTextEdit>

namespace {

// A platform that keeps its windows' places to itself, as Wayland does.
class HiddenPositions : public WindowSystem
{
public:
    bool reportsWindowPositions() const override { return false; }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestPictureWindows : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QPointer<frmQuiz> m_main;
    std::unique_ptr<QuizPictureWindows> m_windows;

    frmQuiz *openMain(QPoint topLeft)
    {
        LoadFixtureQuiz({{"A0001", QString(), {"*a", "b", "c", "d"}}});
        m_main = new frmQuiz;
        m_main->Form_Load();
        m_main->move(topLeft);
        if (!QTest::qWaitForWindowExposed(m_main))
            qWarning("main window not exposed");
        m_windows = std::make_unique<QuizPictureWindows>(m_main);
        return m_main;
    }

    PictureForm *openQuestion(const QString &name)
    {
        PictureState().PicturePath = State().Location.MediaFolder + name;
        m_windows->openQuestionPicture(PictureOpening::ByUser);
        return QuizPictureWindows::questionWindow();
    }

    PictureForm *openHelp(const QString &name)
    {
        PictureState().HelpPicturePath = State().Location.MediaFolder + name;
        m_windows->openHelpPicture();
        return QuizPictureWindows::helpWindow();
    }

    static int px(double twips) { return TwipsToPixelsX(twips); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_root.isValid());
        QVERIFY(QDir(m_root.path()).mkpath("quiz"));
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(m_root.filePath("quiz/map.png")));
        QImage wide(1400, 90, QImage::Format_RGB32);
        wide.fill(Qt::darkBlue);
        QVERIFY(wide.save(m_root.filePath("quiz/wide.png")));
        // Two colours, saved with a colour table as drawing programs save such a picture.
        QImage huge(3000, 2500, QImage::Format_Mono);
        huge.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        huge.fill(0);
        QVERIFY(huge.save(m_root.filePath("quiz/huge.png")));
        QImage tall(400, 2000, QImage::Format_RGB32);
        tall.fill(Qt::darkCyan);
        QVERIFY(tall.save(m_root.filePath("quiz/tall.png")));
        QImage fits(QSize(300, 700), QImage::Format_RGB32);
        fits.fill(Qt::darkMagenta);
        QVERIFY(fits.save(m_root.filePath("quiz/fits.png")));
        // Pictures whose headers promise what cannot be shown within the bounds.
        const auto write = [this](const QString &name, const QByteArray &bytes) {
            QFile file(m_root.filePath("quiz/" + name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write("deep.png", PngWithoutPixels(6000, 6000, 16, 2)));
        QFile whole(m_root.filePath("quiz/map.png"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QVERIFY(write("cut.png", whole.readAll().chopped(200)));
        QVERIFY(write("drawing.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='150'>"
                                     "<rect width='200' height='150' fill='green'/></svg>"));
    }

    void init()
    {
        ResetForWindowTest();
        PictureState() = PictureWindowState{};
        Lifetime::SetExitHandler([] {});
        InstallScriptedPrompts();
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
        State().Location.QuizFilePath = m_root.filePath("quiz.oqt");
        State().Location.deriveFromPath();
    }

    void cleanup()
    {
        delete QuizPictureWindows::questionWindow();
        delete QuizPictureWindows::helpWindow();
        delete m_main;
        m_windows.reset();
        Lifetime::Reset();
        InstallService<WindowSystem>(nullptr);
    }

    void firstPicture_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addRow("inside the main window's right edge") << QPoint(100, 80) << "map.png" << QSize(200, 150);
        QTest::addRow("never left of the screen") << QPoint(0, 40) << "wide.png" << QSize(1400, 90);
    }

    void firstPicture()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        frmQuiz *main = openMain(mainAt);
        // Wider than the main window may be wider than the screen too: then it is scaled to it,
        // the frame included.
        const QSize frameExtra = main->frameGeometry().size() - main->size();
        size = FitPictureSize(size, QGuiApplication::primaryScreen()->availableGeometry().size() - frameExtra);
        PictureForm *window = openQuestion(name);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QString("frmPicForm"));
        QVERIFY(PictureState().PictureShown);
        QCOMPARE(window->size(), size);
        QVERIFY(window->Picture1->isVisible() && window->Label2->isHidden());
        QCOMPARE(window->Picture1->size(), size);
        // Its frame's right edge 60 twips inside the main window's, once the frame is known.
        const QRect frame = main->frameGeometry();
        QTRY_COMPARE(window->frameGeometry().size(), size + frameExtra);
        QTRY_COMPARE(window->pos(), QPoint(std::max(0, frame.right() + 1 - size.width() - frameExtra.width() - px(60)),
                                           frame.y() + px(60)));
        // An empty caption: Qt would put the program's name in for no title at all.
        QCOMPARE(window->windowTitle(), QString(" "));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    // A picture larger than the screen is scaled down to it, keeping its proportions, shown whole
    // in its own colours, and the window stays on the screen wherever it would open. The
    // offscreen screen is 800 x 800 pixels; its windows get a frame 2 pixels wide.
    void largerThanTheScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("wide and tall, placed by the main window")
            << "huge.png" << false << QRect(0, 133, 800, 667) << QColor(Qt::red);
        QTest::addRow("tall, placed by the main window")
            << "tall.png" << false << QRect(635, 0, 163, 800) << QColor(Qt::darkCyan);
        QTest::addRow("wide and tall, at a saved place")
            << "huge.png" << true << QRect(0, 133, 800, 667) << QColor(Qt::red);
    }

    void largerThanTheScreen()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        QFETCH(QRect, frame);
        QFETCH(QColor, colour);
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
        if (saved) {
            SaveOrvaSetting("Settings", "PicLeft", "3000");
            SaveOrvaSetting("Settings", "PicTop", "3000");
        }
        openMain(QPoint(100, 80));
        PictureForm *window = openQuestion(name);
        QVERIFY(window && window->isVisible());
        // Its frame is known only once it is shown.
        QTRY_COMPARE(window->frameGeometry(), frame);
        const QSize inside = frame.size() - QSize(4, 4);
        QCOMPARE(window->size(), inside);
        QCOMPARE(window->Picture1->geometry(), QRect(QPoint(0, 0), inside));
        // What the window shows, once decoded in the background: the picture, at its centre and
        // near each corner.
        QTRY_VERIFY_WITH_TIMEOUT(!window->Picture1->pixmap().isNull(), 30000);
        const QImage seen = window->grab().toImage();
        QCOMPARE(seen.size(), inside);
        const int right = inside.width() - 3;
        const int bottom = inside.height() - 3;
        for (const QPoint at : {QPoint(inside.width() / 2, inside.height() / 2), QPoint(2, 2), QPoint(right, 2),
                                QPoint(2, bottom), QPoint(right, bottom)})
            QCOMPARE(seen.pixelColor(at), colour);
    }

    // The question's window and the help picture's, showing one picture, decode it once.
    void onePictureDecodedOnce()
    {
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        QVERIFY(picture.save(m_root.filePath("quiz/shared.png")));
        openMain(QPoint(100, 80));
        const int before = QuizPictureDecodes();
        PictureForm *question = openQuestion("shared.png");
        PictureForm *help = openHelp("shared.png");
        QVERIFY(question && help && question != help);
        QVERIFY(question->isVisible() && help->isVisible());
        QCOMPARE(QuizPictureDecodes(), before + 1);
        for (PictureForm *window : {question, help}) {
            QTRY_VERIFY_WITH_TIMEOUT(!window->Picture1->pixmap().isNull(), 30000);
            QCOMPARE(window->Picture1->pixmap().toImage().pixelColor(10, 10), QColor(Qt::darkYellow));
        }
    }

    // A picture that fits the screen is shown at its own size, and its window is moved in where
    // it would reach past the screen's edge.
    void keptOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QPoint>("saved");   // twips; -1 for none
        QTest::addRow("placed by the main window, past the bottom") << QPoint(100, 250) << QPoint(-1, -1);
        QTest::addRow("at a saved place past the bottom right") << QPoint(100, 80) << QPoint(10000, 7000);
        QTest::addRow("by itself, past the bottom") << QPoint(100, 250) << QPoint(-1, -1);
    }

    void keptOnTheScreen()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(QPoint, saved);
        if (saved.x() != -1) {
            SaveOrvaSetting("Settings", "PicLeft", QString::number(saved.x()));
            SaveOrvaSetting("Settings", "PicTop", QString::number(saved.y()));
        }
        openMain(mainAt);
        PictureState().PicturePath = State().Location.MediaFolder + "fits.png";
        m_windows->openQuestionPicture(QString(QTest::currentDataTag()).startsWith("by itself") ? PictureOpening::ByItself
                                                                                                : PictureOpening::ByUser);
        PictureForm *window = QuizPictureWindows::questionWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->Picture1->size(), QSize(300, 700));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(area, QRect(0, 0, 800, 800));
        QTRY_COMPARE(window->frameGeometry().bottom(), 799);
        QVERIFY(area.contains(window->frameGeometry()));
    }

    // The first question's picture opens before its main window has shown and taken its place.
    void placedByTheMainWindowOnceShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::addRow("first picture") << "map.png" << false;
        QTest::addRow("notice") << "moon.png" << false;
        QTest::addRow("saved place stays") << "map.png" << true;
    }

    void placedByTheMainWindowOnceShown()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        if (saved) {
            SaveOrvaSetting("Settings", "PicLeft", "1500");
            SaveOrvaSetting("Settings", "PicTop", "1200");
        }
        LoadFixtureQuiz({{"A0001", QString(), {"*a", "b", "c", "d"}}});
        m_main = new frmQuiz;
        m_main->setGeometry(40, 30, 700, 500);
        m_windows = std::make_unique<QuizPictureWindows>(m_main);
        PictureForm *window = openQuestion(name);
        m_main->setGeometry(2, 150, 690, 480);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        const QRect frame = m_main->frameGeometry();
        const int width = window->frameGeometry().width();
        const QPoint expected = saved                        ? QPoint(px(1500), px(1200))
                                : window->Picture1->isHidden() ? QPoint(frame.x() + (frame.width() - width) / 2,
                                                                       frame.y() + px(60))
                                                               : QPoint(frame.right() + 1 - width - px(60),
                                                                       frame.y() + px(60));
        QTRY_COMPARE(window->pos(), expected);
    }

    void savedPlacesPerWindow()
    {
        openMain(QPoint(100, 80));
        SaveOrvaSetting("Settings", "PicLeft", "1500");
        SaveOrvaSetting("Settings", "PicTop", "1200");
        PictureForm *question = openQuestion("map.png");
        QCOMPARE(question->pos(), QPoint(px(1500), px(1200)));
        // The help window keeps its own place: none saved yet.
        PictureForm *help = openHelp("map.png");
        QCOMPARE(help->objectName(), QString("frmHelpPicForm"));
        QVERIFY(PictureState().HelpPictureShown);
        QCOMPARE(help->pos().y(), m_main->frameGeometry().y() + px(60));

        // The user moves the help picture and closes it; the next one opens there.
        help->move(300, 200);
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!PictureState().HelpPictureShown);
        QVERIFY(question->isVisible());
        QCOMPARE(GetOrvaSetting("Settings", "HelpPicLeft"), QString::number(PixelsToTwipsX(300)));
        QCOMPARE(GetOrvaSetting("Settings", "HelpPicTop"), QString::number(PixelsToTwipsY(200)));
        QCOMPARE(GetOrvaSetting("Settings", "PicLeft"), QString("1500"));
        QCOMPARE(openHelp("map.png")->pos(), QPoint(300, 200));
    }

    // Where the platform tells no window's place, every writer of a place leaves what the file
    // held as it was; sizes are still known and saved.
    void positionsThePlatformHidesAreKept()
    {
        InstallService<WindowSystem>(std::make_unique<HiddenPositions>());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray positions = "OposL=1500.25\nOposT=0900\nPicLeft=3000\nPicTop=-15\nHelpPicLeft=40320\n"
                                     "HelpPicTop=7\n";
        {
            QFile file(folder.filePath("ORVA.ini"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Settings]\nOposWS=0\n" + positions + "OposW=12000\nOposH=9000\n");
        }
        InstallSettingsStore(std::make_unique<IniSettingsStore>(folder.path()));

        frmQuiz *main = openMain(QPoint(100, 80));
        main->resize(main->size() + QSize(30, 20));
        PictureForm *question = openQuestion("map.png");
        PictureForm *help = openHelp("moon.png");
        question->move(200, 220);
        help->move(240, 260);
        QTest::keyClick(question, Qt::Key_Escape);
        help->close();
        const QRect frame = main->frameGeometry();
        Lifetime::UnloadWindow(main);

        const QByteArray written = readAll(folder.filePath("ORVA.ini"));
        QVERIFY2(written.contains("\n" + positions), written.constData());
        QVERIFY2(written.contains("OposW=" + TwipsSettingText(PixelsToTwipsX(frame.width())).toUtf8() + "\n"),
                 written.constData());
        QVERIFY2(written.contains("OposH=" + TwipsSettingText(PixelsToTwipsY(frame.height())).toUtf8() + "\n"),
                 written.constData());
    }

    void missingPicture()
    {
        frmQuiz *main = openMain(QPoint(100, 80));
        PictureForm *window = openQuestion("moon.png");
        const QString path = State().Location.MediaFolder + "moon.png";
        QVERIFY(window->Label1->isVisible() && window->Label2->isVisible());
        QVERIFY(window->Picture1->isHidden());
        QCOMPARE(window->Label1->text().remove(QChar(0x200B)), "Quiz points to \n\n" + path);
        QCOMPARE(window->Label2->text(), QString("FILE NOT FOUND."));
        QCOMPARE(window->size(), QSize(px(8910), TwipsToPixelsY(6030)));
        const QRect frame = main->frameGeometry();
        QCOMPARE(window->pos(), QPoint(frame.x() + (frame.width() - window->width()) / 2, frame.y() + px(60)));
        // The help picture gets its own notice.
        PictureForm *help = openHelp("../quiz.oqt");
        QVERIFY(help != window && help->Label2->isVisible());
        // A long path shows whole, above the notice.
        help->close();
        help = openHelp(QString("a folder with a long name/").repeated(8) + "moon.png");
        QVERIFY(help->Label1->heightForWidth(help->Label1->width()) <= help->Label1->height());
        QVERIFY(help->Label1->geometry().bottom() < help->Label2->y());
        // Closing a notice saves its place too.
        window->close();
        QCOMPARE(GetOrvaSetting("Settings", "PicLeft"), QString::number(PixelsToTwipsX(window->x())));
    }

    // A picture within the bounds is drawn; one that cannot be shown within them gets the notice,
    // at once or once its decoding fails, in place of an empty window.
    void pictureThatCannotBeShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("16 bits a channel, past the allocation limit") << "deep.png";
        QTest::addRow("its pixels stop short") << "cut.png";
        QTest::addRow("an SVG") << "drawing.svg";
    }

    void pictureThatCannotBeShown()
    {
        QFETCH(QString, name);
        frmQuiz *main = openMain(QPoint(100, 80));
        PictureForm *window = openQuestion(name);
        QTRY_VERIFY(window->Label2->isVisible());
        QCOMPARE(window->Label2->text(), QString("FILE NOT FOUND."));
        QCOMPARE(window->Label1->text().remove(QChar(0x200B)),
                 "Quiz points to \n\n" + State().Location.MediaFolder + name);
        QVERIFY(window->Picture1->isHidden());
        QCOMPARE(window->size(), QSize(px(8910), TwipsToPixelsY(6030)));
        // Centred over the main window, by its outer width as far as its frame is known yet.
        const QRect frame = main->frameGeometry();
        const int byInner = frame.x() + (frame.width() - window->width()) / 2;
        const int byOuter = frame.x() + (frame.width() - window->frameGeometry().width()) / 2;
        QVERIFY2(window->x() == byInner || window->x() == byOuter, qPrintable(QString::number(window->x())));
        QCOMPARE(window->y(), frame.y() + px(60));
    }

    void openingAnOpenWindowDoesNothing()
    {
        openMain(QPoint(100, 80));
        PictureForm *window = openQuestion("map.png");
        window->move(10, 10);
        QCOMPARE(openQuestion("wide.png"), window);
        QCOMPARE(window->pos(), QPoint(10, 10));
        // Closed by the main window's code, it may open again at once.
        m_windows->closeQuestionPicture();
        QVERIFY(!PictureState().PictureShown && !m_windows->questionPictureShown());
        PictureForm *again = openQuestion("map.png");
        QVERIFY(again != window && again->isVisible());
        QVERIFY(m_windows->questionPictureShown());
    }

    void escapeGivesTheFocusBack_data()
    {
        QTest::addColumn<bool>("blankShown");
        QTest::addColumn<bool>("submitEnabled");
        QTest::addColumn<QString>("focus");
        QTest::addRow("to the submit button") << false << true << "cmdSubmit";
        QTest::addRow("to the blank box") << true << true << "txtBlank";
        QTest::addRow("nowhere while submit is off") << false << false << "";
    }

    void escapeGivesTheFocusBack()
    {
        QFETCH(bool, blankShown);
        QFETCH(bool, submitEnabled);
        QFETCH(QString, focus);
        frmQuiz *main = openMain(QPoint(100, 80));
        main->txtBlank->setVisible(blankShown);
        main->cmdSubmit->setEnabled(submitEnabled);
        main->txtTally->setFocus();
        PictureForm *window = openQuestion("map.png");
        QTRY_COMPARE(QApplication::activeWindow(), window);
        // While the picture shows, something else turns submit off (the print dialog).
        main->cmdSubmit->setEnabled(false);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(main->cmdSubmit->isEnabled(), submitEnabled);
        if (focus.isEmpty()) {
            QCOMPARE(QApplication::activeWindow(), nullptr);
        } else {
            QTRY_COMPARE(QApplication::activeWindow(), main);
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
    }

    // A picture that opens by itself with a question, or after an answer, shows beside the main
    // window; wherever the keys are then, in the main window or in the picture, the choice keys,
    // typing and Enter go on answering.
    void keysAnswerWhereverTheyAre_data()
    {
        QTest::addColumn<int>("question");   // the question that has the picture
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("inPicture");
        for (const bool inPicture : {false, true}) {
            const char *where = inPicture ? ", keys in the picture" : ", keys in the main window";
            QTest::addRow("first question's picture%s", where) << 1 << "" << inPicture;
            QTest::addRow("a later question's picture%s", where) << 2 << "" << inPicture;
            QTest::addRow("a blank question's picture%s", where) << 2 << "[BL]" << inPicture;
            QTest::addRow("help picture after an answer%s", where) << 0 << "" << inPicture;
        }
    }

    void keysAnswerWhereverTheyAre()
    {
        QFETCH(int, question);
        QFETCH(QString, tag);
        QFETCH(bool, inPicture);
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        LoadFixtureQuiz({{"A0001", QString(), {"*a", "b", "c"}, question == 1 ? "First<map.png>" : "First"},
                         {"A0002", tag, {"*a", "b", "c"}, question == 2 ? "Second<map.png>" : "Second"},
                         {"A0003", QString(), {"*a", "b"}}});
        State().Questions.HelpComment[1] = question == 0 ? "?Look here<map.png>" : "";
        m_main = new frmQuiz;
        InstallService<PictureWindowService>(std::make_unique<QuizPictureWindows>(m_main));
        m_main->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        if (question != 1) {
            m_main->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), m_main.data());
            press(Qt::Key_B);   // wrong, so the help shows
            press(Qt::Key_Return);
        }
        if (question == 2)
            press(Qt::Key_Return);
        PictureForm *window = question == 0 ? QuizPictureWindows::helpWindow() : QuizPictureWindows::questionWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The window manager (or the user) gives the keys to one of the two.
        QWidget *keys = inPicture ? static_cast<QWidget *>(window) : m_main.data();
        keys->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), keys);
        if (tag == "[BL]") {
            QTest::keyClicks(QApplication::focusWidget(), "star");
            QCOMPARE(m_main->txtBlank->text(), QString("star"));
        } else if (question != 0) {
            press(Qt::Key_C);
            press(Qt::Key_2, Qt::KeypadModifier);
            QVERIFY(!m_main->chk[0]->isChecked() && m_main->chk[1]->isChecked() && m_main->chk[2]->isChecked());
            press(Qt::Key_B);
            press(Qt::Key_C);
            press(Qt::Key_A);
            QVERIFY(m_main->chk[0]->isChecked() && !m_main->chk[1]->isChecked() && !m_main->chk[2]->isChecked());
        }
        press(Qt::Key_Return);
        QCOMPARE(m_main->SubmitTag(), QString(question == 0 ? "0" : "1"));
        if (question == 0)
            return;   // on to the next question, which closed the help picture
        QCOMPARE(QApplication::activeWindow(), keys);
        // Esc in the picture closes it, not the quiz.
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(m_main->isVisible());
    }

    // The main window's menu shortcuts and menus work while a picture has the keys, as in the
    // main window; the picture keeps Esc and the letters (above).
    void mainWindowShortcutsFromThePicture_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("item");   // a menu item triggered, or a menu opened
        QTest::addRow("Ctrl+P prints both") << (Qt::CTRL | Qt::Key_P) << "mnuFilePrint2";
        QTest::addRow("Ctrl+O re-opens") << (Qt::CTRL | Qt::Key_O) << "mnuFileOpen";
        QTest::addRow("Ctrl+Z sends to the tray") << (Qt::CTRL | Qt::Key_Z) << "mnuSendSystemTray";
        QTest::addRow("Alt+F opens File") << (Qt::ALT | Qt::Key_F) << "mnuFile";
        QTest::addRow("Alt+H opens Help") << (Qt::ALT | Qt::Key_H) << "mnuHelp";
    }

    void mainWindowShortcutsFromThePicture()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, item);
        frmQuiz *main = openMain(QPoint(100, 80));
        main->mnuFilePrint[2]->setEnabled(true);
        PictureForm *window = openQuestion("map.png");
        QTRY_COMPARE(QApplication::activeWindow(), window);
        if (auto *menu = main->findChild<QMenu *>(item)) {
            QTest::keyClick(window, key.key(), key.keyboardModifiers());
            QTRY_VERIFY(menu->isVisible());
            // Its keys are the menu's now: Esc closes it, and the picture stays.
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
            QVERIFY(window->isVisible());
            return;
        }
        auto *action = main->findChild<QAction *>(item);
        QVERIFY(action);
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(window, key.key(), key.keyboardModifiers());
        QCOMPARE(triggered.count(), 1);
    }

    // A picture window belongs to its main window: the window manager keeps it in front of that
    // window only, it goes to the tray with it and comes back with it, and it closes when the
    // main window goes (Re-Open), saving its place.
    void belongsToTheMainWindow()
    {
        frmQuiz *main = openMain(QPoint(100, 80));
        QPointer<PictureForm> window = openQuestion("map.png");
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowHandle()->transientParent(), main->windowHandle());
        main->hide();
        QVERIFY(window->isHidden());
        QVERIFY(PictureState().PictureShown);
        // Still open: opening it again shows no second one.
        QCOMPARE(openQuestion("wide.png"), window.data());
        QVERIFY(window->isHidden());
        main->show();
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(window->windowHandle()->transientParent(), main->windowHandle());
        window->move(120, 90);
        Lifetime::UnloadWindow(main);
        QTRY_VERIFY(m_main.isNull());
        QTRY_VERIFY(window.isNull());
        QVERIFY(!PictureState().PictureShown);
        QCOMPARE(GetOrvaSetting("Settings", "PicLeft"), QString::number(PixelsToTwipsX(120)));
    }

    // The window manager minimises and restores a picture window with its main window itself:
    // its hiding of the main window leaves the picture window to it.
    void leftToTheWindowManagerAsItMinimises()
    {
        frmQuiz *main = openMain(QPoint(100, 80));
        PictureForm *window = openQuestion("map.png");
        QVERIFY(window->isVisible());
        QHideEvent minimised;
        QSpontaneKeyEvent::setSpontaneous(&minimised);
        // Past sendEvent(), which would take the event for the program's own.
        QCoreApplication::instance()->notify(main, &minimised);
        QVERIFY(window->isVisible());
    }

    // Such a window left the keys with the main window, so Esc there puts it away, and the keys
    // stay; the next Esc brings the question's picture back as the user's, with the keys.
    void escapeInTheMainWindowPutsItAway_data()
    {
        QTest::addColumn<QString>("picture");   // which window opens by itself
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("focus");
        QTest::addRow("first question's picture") << "question" << "" << "cmdSubmit";
        QTest::addRow("a blank question's picture") << "question" << "[BL]" << "txtBlank";
        QTest::addRow("help picture after an answer") << "help" << "" << "cmdSubmit";
    }

    void escapeInTheMainWindowPutsItAway()
    {
        QFETCH(QString, picture);
        QFETCH(QString, tag);
        QFETCH(QString, focus);
        const bool question = picture == "question";
        LoadFixtureQuiz({{"A0001", tag, {"*a", "b"}, question ? "First<map.png>" : "First"},
                         {"A0002", QString(), {"*a", "b"}}});
        State().Questions.HelpComment[1] = question ? "" : "?Look here<map.png>";
        m_main = new frmQuiz;
        InstallService<PictureWindowService>(std::make_unique<QuizPictureWindows>(m_main));
        m_main->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        if (!question) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);   // wrong, so the help shows
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QPointer<PictureForm> window = question ? QuizPictureWindows::questionWindow() : QuizPictureWindows::helpWindow();
        QVERIFY(window && window->isVisible());
        m_main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_main.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window || !window->isVisible());
        QVERIFY(!PictureState().PictureShown && !PictureState().HelpPictureShown);
        QCOMPARE(QApplication::activeWindow(), m_main.data());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        if (!question)
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        window = QuizPictureWindows::questionWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->openedByItself());
        QTRY_COMPARE(QApplication::activeWindow(), window.data());
    }

    void alwaysOnTop_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addRow("ticked") << true;
        QTest::addRow("not ticked") << false;
    }

    void alwaysOnTop()
    {
        QFETCH(bool, ticked);
        frmQuiz *main = openMain(QPoint(100, 80));
        main->mnuOptionsPicOnTop->setChecked(ticked);
        PictureForm *question = openQuestion("map.png");
        PictureForm *help = openHelp("moon.png");
        QCOMPARE(question->windowFlags().testFlag(Qt::WindowStaysOnTopHint), ticked);
        QCOMPARE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint), ticked);
        // Read when a window opens: the open one keeps its place in the stacking order.
        main->mnuOptionsPicOnTop->setChecked(!ticked);
        QCOMPARE(question->windowFlags().testFlag(Qt::WindowStaysOnTopHint), ticked);
    }

};

QTEST_MAIN(TestPictureWindows)
#include "tst_picturewindows.moc"
