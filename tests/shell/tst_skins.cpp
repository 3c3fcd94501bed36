#include "modalscript.h"
#include "quiz/quizfixture.h"
#include "scriptedprompts.h"
#include "watchdog.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "print/frmprintheader.h"
#include "quiz/frmquiz.h"
#include "shell/frmabout.h"
#include "shell/skins.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace {

// Colours no window of ORVA shows by itself, so a pixel of them can only come from a skin.
const QRgb magenta = qRgb(255, 0, 255);
const QRgb blue = qRgb(0, 0, 255);

// Plain rules, as a skin written for any program has them: every button and label they reach
// takes their colour.
const QByteArray magentaSkin = "QPushButton { background: #ff00ff; border: none; }\nQLabel { color: #ff00ff; }\n";
const QByteArray blueSkin = "QPushButton { background: #0000ff; border: none; }\n";

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

// `sheet` with a comment after it, `size` bytes in all.
QByteArray paddedTo(const QByteArray &sheet, qint64 size)
{
    return sheet + "/*" + QByteArray(size - sheet.size() - 4, 'x') + "*/";
}

QString storedSkin()
{
    return GetOrvaSetting(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("<missing>"));
}

int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// A main window as a skin meets it: a menu bar and a client area holding a button and a label.
class SkinTarget : public QMainWindow
{
public:
    QWidget *client = new QWidget(this);
    QPushButton *button = new QPushButton(client);
    QLabel *label = new QLabel(QStringLiteral("Tally"), client);

    SkinTarget()
    {
        setObjectName(QStringLiteral("frmQuiz"));
        client->setObjectName(QStringLiteral("client"));
        setCentralWidget(client);
        menuBar()->addMenu(QStringLiteral("&File"));
        button->setGeometry(10, 10, 80, 30);
        label->setGeometry(10, 50, 80, 30);
        resize(200, 150);
    }
    // The colour the button shows inside its edge.
    QRgb shown() const { return button->grab().toImage().pixel(3, 3); }
};

} // namespace

class TestSkins : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    QPointer<frmQuiz> m_quiz;

    // In the working folder: a FIFO, a link to it, a folder and a picture, as skins name them.
    void makePictures()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("pictures") && QDir(m_dir.path()).mkpath("folder.png"));
        for (const char *fifo : {"pipe.png", "pictures/pipe.png", "file:pipe.png"}) {
            QFile::remove(m_dir.filePath(fifo));
            QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath(fifo)).constData(), 0644), 0);
        }
        QFile::remove(m_dir.filePath("link.png"));
        QVERIFY(QFile::link("pipe.png", m_dir.filePath("link.png")));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(magenta);
        QVERIFY(picture.save(m_dir.filePath("picture.png")));
    }

    frmQuiz *openQuizWindow()
    {
        LoadFixtureQuiz({{QStringLiteral("A0001"), QStringLiteral("[MC]"), {QStringLiteral("*yes"), QStringLiteral("no")}}});
        m_quiz = new frmQuiz;
        m_quiz->Form_Load();
        m_quiz->show();
        m_quiz->activateWindow();
        return m_quiz;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        ResetForWindowTest();
        Lifetime::SetExitHandler([] {});
        InstallService<SkinService>(nullptr);
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
        m_prompts = InstallScriptedPrompts();
        Windows().loadPrintDialog = [] { LoadPrintDialog(); };
        FillLanguageStrings(Language(), QStringLiteral("Eng"));
        QDir::setCurrent(m_dir.path());
    }

    void cleanup()
    {
        delete OpenPrintDialog();
        delete m_quiz;
        Lifetime::Reset();
        InstallService<SkinService>(nullptr);
    }

    void appliesTheStoredSkinAtLoad_data()
    {
        QTest::addColumn<QString>("stored");   // "<unset>": never written
        QTest::addColumn<bool>("skinned");
        QTest::addRow("first start") << "<unset>" << false;
        QTest::addRow("None") << "None" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("a skin file") << "magenta.skn" << true;
        QTest::addRow("a deleted file") << "gone.skn" << false;
        QTest::addRow("none in lower case is a file name") << "none" << true;
        QTest::addRow("a folder") << "." << false;
        QTest::addRow("a skin of exactly 1 MiB") << "limit.skn" << true;
        // Refused at every start without a word, as a file that has gone is.
        QTest::addRow("a skin of 1 MiB and a byte") << "large.skn" << false;
        QTest::addRow("a skin left unfinished") << "open.skn" << false;
    }

    void appliesTheStoredSkinAtLoad()
    {
        QFETCH(QString, stored);
        QFETCH(bool, skinned);
        writeFile(m_dir.filePath("magenta.skn"), magentaSkin);
        writeFile(m_dir.filePath("none"), magentaSkin);   // looked up in the current folder
        writeFile(m_dir.filePath("limit.skn"), paddedTo(magentaSkin, MaxSkinFileBytes));
        writeFile(m_dir.filePath("large.skn"), paddedTo(magentaSkin, MaxSkinFileBytes + 1));
        writeFile(m_dir.filePath("open.skn"), magentaSkin + "QMenuBar { color: #ff00ff;");
        if (stored != "<unset>")
            SaveOrvaSetting("Settings", "Skin", stored.endsWith(".skn") ? m_dir.filePath(stored) : stored);
        SkinTarget window;
        const QRgb plain = window.shown();
        QVERIFY(plain != magenta);
        ApplySavedSkin(&window);
        QCOMPARE(window.shown(), skinned ? magenta : plain);
        QCOMPARE(m_prompts->told, QStringList());
    }

    void changeSkinStoresAndAppliesAChosenFile()
    {
        const QString path = writeFile(m_dir.filePath("blue.skn"), blueSkin);
        m_prompts->chosenFiles = {path};
        SkinTarget window;
        ChangeSkin(&window);
        QCOMPARE(storedSkin(), path);
        QCOMPARE(window.shown(), blue);

        // Cancelled, or a file that is not there: nothing changes.
        m_prompts->chosenFiles = {QString(), m_dir.filePath("gone.skn")};
        ChangeSkin(&window);
        ChangeSkin(&window);
        QCOMPARE(m_prompts->fileChoices, 3);
        QCOMPARE(storedSkin(), path);
        QCOMPARE(window.shown(), blue);
    }

    // A chosen file is put on only when it is a style sheet Qt can read and at most 1 MiB;
    // anything else leaves the window in the skin it wore and the stored choice as it was.
    void changeSkinTakesOnlyAStyleSheet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("told");   // "%1": the file's path

        QByteArray binary(4096, Qt::Uninitialized);
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 131 + 7) % 256);

        QTest::addRow("a style sheet") << magentaSkin << true << QString();
        QTest::addRow("with a byte-order mark") << "\xef\xbb\xbf" + magentaSkin << true << QString();
        QTest::addRow("exactly 1 MiB") << paddedTo(magentaSkin, MaxSkinFileBytes) << true << QString();
        QTest::addRow("1 MiB and a byte") << paddedTo(magentaSkin, MaxSkinFileBytes + 1) << false
                                          << "This file is 1,048,577 bytes; a skin may have 1,048,576 at most:\n%1";
        QTest::addRow("5 MB") << paddedTo(magentaSkin, 5'000'000) << false
                              << "This file is 5,000,000 bytes; a skin may have 1,048,576 at most:\n%1";
        QTest::addRow("binary bytes") << binary << false << QString();
        QTest::addRow("a NUL byte") << magentaSkin + '\0' << false << QString();
        QTest::addRow("a control character") << QByteArray(magentaSkin).insert(10, '\x01') << false << QString();
        QTest::addRow("no UTF-8") << "/* caf\xe9 */\n" + magentaSkin << false << QString();
        QTest::addRow("a rule left open") << magentaSkin + "QMenuBar { color: #ff00ff;" << false << QString();
        QTest::addRow("a brace too many") << magentaSkin + "}" << false << QString();
        QTest::addRow("a string left open") << magentaSkin + "QLabel { font-family: \"Arial; }" << false << QString();
        QTest::addRow("empty") << QByteArray() << false << QString();
        QTest::addRow("blanks only") << QByteArray(" \n\t\r\n") << false << QString();
    }

    void changeSkinTakesOnlyAStyleSheet()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        QFETCH(QString, told);
        const QString before = writeFile(m_dir.filePath("blue.skn"), blueSkin);
        const QString chosen = writeFile(m_dir.filePath("chosen.skn"), bytes);
        SkinTarget window;
        m_prompts->chosenFiles = {before, chosen};
        ChangeSkin(&window);
        QCOMPARE(window.shown(), blue);
        ChangeSkin(&window);
        QCOMPARE(window.shown(), taken ? magenta : blue);
        QCOMPARE(storedSkin(), taken ? chosen : before);
        QCOMPARE(m_prompts->told, told.isEmpty() ? QStringList() : QStringList{told.arg(chosen)});
        if (!told.isEmpty())
            QCOMPARE(m_prompts->toldOver, QList<QWidget *>{&window});
    }

    // Qt opens the pictures a sheet names with a plain open(), which on a FIFO waits for a writer
    // for good. A skin naming anything but a regular file, however it names it, is refused as
    // silently as a file that is no style sheet; one naming a regular file or none is taken.
    void aSkinNamingAPictureThatIsNoRegularFile_data()
    {
        QTest::addColumn<QByteArray>("rule");   // "%1": the working folder, which holds the skin
        QTest::addColumn<bool>("taken");
        QTest::addRow("a FIFO") << QByteArray("QWidget { background-image: url(pipe.png); }") << false;
        QTest::addRow("a FIFO by its full path") << QByteArray("QWidget { background-image: url(%1/pipe.png); }") << false;
        QTest::addRow("a FIFO as a button's image") << QByteArray("QPushButton { image: url(pipe.png); }") << false;
        QTest::addRow("a FIFO as a border image") << QByteArray("QPushButton { border-image: url(pipe.png); }") << false;
        QTest::addRow("a FIFO quoted") << QByteArray("QWidget { background: url( \"pipe.png\"); }") << false;
        QTest::addRow("a FIFO in a folder below") << QByteArray("QWidget { background-image: url(pictures/pipe.png); }") << false;
        QTest::addRow("a FIFO in the file: form") << QByteArray("QWidget { background-image: url(file:pipe.png); }") << false;
        QTest::addRow("a FIFO Qt finds by adding .png") << QByteArray("QWidget { background-image: url(pipe); }") << false;
        QTest::addRow("a FIFO named with escapes") << QByteArray("QWidget { background-image: u\\72l(pi\\pe.png); }") << false;
        QTest::addRow("a link to a FIFO") << QByteArray("QWidget { background-image: url(link.png); }") << false;
        QTest::addRow("a folder") << QByteArray("QWidget { background-image: url(folder.png); }") << false;
        QTest::addRow("a device") << QByteArray("QWidget { background-image: url(/dev/zero); }") << false;
        // A property can take rich text, whose pictures Qt opens as well.
        QTest::addRow("a property set by the skin") << QByteArray("QLabel { qproperty-text: \"<img src=pipe.png>\"; }") << false;
        QTest::addRow("a picture file") << QByteArray("QWidget#client { background-image: url(picture.png); }") << true;
        QTest::addRow("a missing picture") << QByteArray("QWidget { background-image: url(gone.png); }") << true;
        QTest::addRow("one of Qt's own pictures")
            << QByteArray("QWidget#client { background-image: url(:/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png); }")
            << true;
        QTest::addRow("a FIFO named in a comment") << QByteArray("/* url(pipe.png) */") << true;
    }

    void aSkinNamingAPictureThatIsNoRegularFile()
    {
        QFETCH(QByteArray, rule);
        QFETCH(bool, taken);
        makePictures();
        if (QTest::currentTestFailed())
            return;
        const QString before = writeFile(m_dir.filePath("blue.skn"), blueSkin);
        const QString chosen = writeFile(m_dir.filePath("chosen.skn"), magentaSkin + rule.replace("%1", QFile::encodeName(m_dir.path())));
        SkinTarget window;
        m_prompts->chosenFiles = {before, chosen};
        {
            const Watchdog guard("taking the skin");

            ChangeSkin(&window);
            QCOMPARE(window.shown(), blue);
            ChangeSkin(&window);
            QCOMPARE(window.shown(), taken ? magenta : blue);
        }
        QCOMPARE(storedSkin(), taken ? chosen : before);
        QCOMPARE(m_prompts->told, QStringList());
    }

    // The main window still appears when the stored skin names a FIFO: the skin is passed over.
    void aStoredSkinNamingAFifoIsPassedOverAtStart()
    {
        makePictures();
        if (QTest::currentTestFailed())
            return;
        SaveOrvaSetting("Settings", "Skin",
                        writeFile(m_dir.filePath("pipe.skn"), magentaSkin + "QWidget { background-image: url(pipe.png); }"));
        frmQuiz *quiz = nullptr;
        {
            const Watchdog guard("starting with the stored skin");
            quiz = openQuizWindow();
            QVERIFY(QTest::qWaitForWindowExposed(quiz));
            QVERIFY(quiz->cmdSubmit->grab().toImage().pixel(3, 3) != magenta);
        }
        QCOMPARE(m_prompts->told, QStringList());
    }

    // The names Qt's style sheet reader takes out of url(), read as Qt reads them.
    void styleSheetUrlsAsQtReadsThem_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("urls");
        QTest::addRow("plain") << "QWidget { background: url(a.png) }" << QStringList{"a.png"};
        QTest::addRow("several") << "QLabel { image: url(a.png) } QPushButton { border-image: url('b c.png') 4 }"
                                 << QStringList{"a.png", "b c.png"};
        QTest::addRow("blanks and a comment before it") << "a { b: url( /* c */ \"x.png\") }" << QStringList{"x.png"};
        QTest::addRow("blanks after it stay") << "a { b: url(x.png ) }" << QStringList{"x.png "};
        QTest::addRow("escapes") << "a { b: u\\72l(p\\69pe\\(1\\).png) }" << QStringList{"pipe(1).png"};
        QTest::addRow("parentheses inside") << "a { b: url(x(1).png) }" << QStringList{"x(1).png"};
        QTest::addRow("a quote inside the quotes") << "a { b: url(\"x\\\"y.png\") }" << QStringList{"x\"y.png"};
        QTest::addRow("in capitals") << "a { b: URL(x.png) }" << QStringList{"x.png"};
        QTest::addRow("in a comment or a string") << "/* url(x.png) */ a { font-family: \"url(y.png)\" }" << QStringList();
        QTest::addRow("never closed") << "a { b: url(x.png" << QStringList();
        QTest::addRow("a brace closes the rule first") << "a { b: url(x.png } )" << QStringList();
    }

    void styleSheetUrlsAsQtReadsThem()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, urls);
        QCOMPARE(StyleSheetUrls(sheet), urls);
    }

    void turningSkinsOffKeepsTheStoredChoice()
    {
        const QString path = writeFile(m_dir.filePath("magenta.skn"), magentaSkin);
        m_prompts->chosenFiles = {path};
        SkinTarget window;
        const QRgb plain = window.shown();
        ChangeSkin(&window);
        QCOMPARE(window.shown(), magenta);
        TurnSkinsOff();
        QCOMPARE(window.shown(), plain);
        QCOMPARE(storedSkin(), path);

        // The next start puts it on again.
        SkinTarget next;
        ApplySavedSkin(&next);
        QCOMPARE(next.shown(), magenta);
    }

    // The skin dresses the main window; the windows opened over it keep their own look.
    void aSkinStaysOnTheMainWindow_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addRow("About box") << 0;
        QTest::addRow("print dialog") << 1;
        QTest::addRow("skin file dialog") << 2;
        QTest::addRow("message over the main window") << 3;
    }

    void aSkinStaysOnTheMainWindow()
    {
        QFETCH(int, opened);
        InstallService<UserPrompts>(std::make_unique<QtUserPrompts>());
        frmQuiz *quiz = openQuizWindow();
        QVERIFY(QTest::qWaitForWindowActive(quiz));
        QVERIFY(Skins().loadSkin(writeFile(m_dir.filePath("magenta.skn"), magentaSkin)));
        Skins().applySkin(quiz);
        // The main window's own buttons and labels take the skin.
        QCOMPARE(quiz->cmdSubmit->grab().toImage().pixel(3, 3), magenta);

        int skinnedPixels = -1;
        QStringList buttons;
        const auto look = [&](QWidget *window) {
            QVERIFY(window);
            window->ensurePolished();
            const QList<QPushButton *> found = window->findChildren<QPushButton *>();
            for (const QPushButton *button : found)
                buttons << button->text();
            skinnedPixels = pixelsOf(window->grab().toImage(), magenta);
        };
        // A modal window is looked at from the script, then closed with Esc.
        const auto lookAtModal = [&](const std::function<void()> &open) {
            ModalScript script({[&](QWidget *modal) {
                look(modal);
                QTest::keyClick(modal, Qt::Key_Escape);
            }}, 30000);
            open();
            QVERIFY(script.done());
        };
        switch (opened) {
        case 0:
            LoadAbout(quiz);
            look(quiz->findChild<frmAbout *>());
            break;
        case 1:
            quiz->mnuFilePrint[2]->trigger();
            look(OpenPrintDialog());
            break;
        case 2:
            lookAtModal([&] { ChooseSkinFile(quiz); });
            break;
        case 3:
            lookAtModal([&] { Prompter().tell(quiz, QStringLiteral("Time is up")); });
            break;
        }
        QVERIFY2(!buttons.isEmpty(), "the window has buttons a skin would reach");
        QCOMPARE(skinnedPixels, 0);
    }

    // Typing a name without its extension in the skin file dialog finds the skin.
    void theSkinDialogAddsTheExtension()
    {
        InstallService<UserPrompts>(std::make_unique<QtUserPrompts>());
        const QString path = writeFile(m_dir.filePath("Meadow.skn"), magentaSkin);
        SkinTarget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto escape = [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); };
        // Without the extension the dialog would say "File not found" over itself: Esc closes
        // that message, then the dialog.
        ModalScript script({[&](QWidget *modal) {
                                auto *dialog = qobject_cast<QFileDialog *>(modal);
                                QVERIFY(dialog);
                                dialog->setDirectory(m_dir.path());
                                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                                QVERIFY(name);
                                name->setText(QStringLiteral("Meadow"));
                                // Queued: a message the dialog opens must not run inside this step.
                                QMetaObject::invokeMethod(name, [name] { QTest::keyClick(name, Qt::Key_Return); }, Qt::QueuedConnection);
                            },
                            escape, escape},
                           30000);
        ChangeSkin(&window);
        QCOMPARE(storedSkin(), path);
        QCOMPARE(window.shown(), magenta);
    }

    void dialogTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addRow("English") << "Eng" << "Open Skin" << "Skin Files (*.skn)";
        QTest::addRow("German") << "Deu" << "Öffnen Skin" << "Skin Datei (*.skn)";
    }

    void dialogTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        FillLanguageStrings(Language(), language);
        QCOMPARE(ChooseSkinFile(nullptr), QString());
        QCOMPARE(m_prompts->chooserTitle, title);
        QCOMPARE(m_prompts->chooserFilter, filter);
        QCOMPARE(m_prompts->chooserSuffix, QString("skn"));
    }

    void dialogStartsInTheSkinFolderWhenItHoldsAFile()
    {
        const QString program = m_dir.filePath("program");
        QVERIFY(QDir().mkpath(program));
        QCOMPARE(SkinDialogFolder(program), QString());   // no folder
        QVERIFY(QDir(program).mkdir("~Skins"));
        QCOMPARE(SkinDialogFolder(program), QString());   // an empty one
        writeFile(program + "/~Skins/readme.txt", "any file will do");
        QCOMPARE(SkinDialogFolder(program), program + "/~Skins/");
    }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
