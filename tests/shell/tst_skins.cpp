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

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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
#include <QTimer>

#include <algorithm>
#include <functional>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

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

// The colour `widget` shows at `point`, in its own coordinates on a screen of any scale.
QRgb shownAt(QWidget *widget, QPoint point)
{
    const QImage image = widget->grab().toImage();
    return image.pixel(point * image.devicePixelRatio());
}

// A GIF whose header says 1000 x 700 while its one frame goes on for `codes` more LZW codes of
// 4091 pixels each: a decoder believing the header finds out only by decoding all of them.
QByteArray lyingGif(int codes)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) { gif.append(char(value & 0xff)).append(char(value >> 8)); };
    word(1000);
    word(700);
    gif.append("\x81\0\0", 3);   // a table of four colours follows
    gif.append("\xff\0\xff\0\0\xff\0\0\0\xff\xff\xff", 12);
    gif.append(',');
    word(0);
    word(0);
    word(1000);
    word(700);
    gif.append('\0');
    gif.append('\2');   // LZW with two-bit pixels: code 4 clears, 5 ends, 6 is the first new one

    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    int width = 3;
    const auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        for (bitCount += width; bitCount >= 8; bitCount -= 8, bits >>= 8)
            data.append(char(bits & 0xff));
    };
    put(4);
    put(0);
    // Each new code is the one before it and one pixel more, up to the full table of 4096.
    for (int code = 6; code < 4096; ++code) {
        put(code);
        if (code + 1 == (1 << width) && width < 12)
            ++width;
    }
    for (int i = 0; i < codes; ++i)
        put(4095);
    put(5);
    if (bitCount > 0)
        data.append(char(bits & 0xff));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

// The warnings given while it lives, from any thread; each goes on to the handler before it.
class WarningLog
{
public:
    WarningLog()
    {
        s_log = this;
        m_previous = qInstallMessageHandler(record);
    }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        s_log = nullptr;
    }
    QStringList all() const
    {
        const std::lock_guard lock(m_mutex);
        return m_warnings;
    }
    bool contains(const QString &warning) const { return all().contains(warning); }
    bool startsWith(const QString &start) const
    {
        const QStringList warnings = all();
        return std::any_of(warnings.begin(), warnings.end(), [&](const QString &warning) { return warning.startsWith(start); });
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg) {
            const std::lock_guard lock(s_log->m_mutex);
            s_log->m_warnings << message;
        }
        s_log->m_previous(type, context, message);
    }

    static inline WarningLog *s_log = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_warnings;
};

// An ICO whose one directory entry says 256 x 256, whatever the PNG it holds decodes to.
QByteArray icoHolding(const QByteArray &png)
{
    QByteArray ico("\0\0\1\0\1\0", 6);                 // an icon file of one picture
    ico.append("\0\0\0\0\1\0\x20\0", 8);               // 256 x 256, 32 bits a pixel
    const auto word32 = [&ico](quint32 value) {
        for (int i = 0; i < 4; ++i)
            ico.append(char((value >> (8 * i)) & 0xff));
    };
    word32(quint32(png.size()));
    word32(22);   // the picture follows the directory
    return ico + png;
}

QByteArray pngOf(QImage image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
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
    QRgb shown() const { return shownAt(button, {3, 3}); }
    // The colour of the client area where no control covers it.
    QRgb background() const { return shownAt(client, {150, 60}); }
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
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Pictures at the bounds and past them, made once.
        QVERIFY(filled(4096, 4096, magenta).save(m_dir.filePath("largest.png")));
        QVERIFY(filled(4096, 4097, magenta).save(m_dir.filePath("taller.png")));
        QVERIFY(filled(8, 8, magenta, QImage::Format_ARGB32).save(m_dir.filePath("translucent.png")));
        QVERIFY(!writeFile(m_dir.filePath("lies.ico"), icoHolding(pngOf(filled(5000, 5000, magenta)))).isEmpty());
        QVERIFY(!writeFile(m_dir.filePath("magenta.svg"),
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
                           "<rect width=\"300\" height=\"200\" fill=\"#ff00ff\"/></svg>")
                     .isEmpty());
    }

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
        QTest::addRow("a FIFO") << "fifo.skn" << false;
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
        QFile::remove(m_dir.filePath("fifo.skn"));
        QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath("fifo.skn")).constData(), 0644), 0);
        if (stored != "<unset>")
            SaveOrvaSetting("Settings", "Skin", stored.endsWith(".skn") ? m_dir.filePath(stored) : stored);
        SkinTarget window;
        const QRgb plain = window.shown();
        QVERIFY(plain != magenta);
        {
            const Watchdog guard("applying the stored skin");
            ApplySavedSkin(&window);
        }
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
    // anything else leaves the window in the skin it wore and the stored choice as it was, and
    // the user is told why, once.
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
        const QString noText = "ORVA does not use the skin %1: it is empty or no UTF-8 text.";
        const QString noStyleSheet = "ORVA does not use the skin %1: Qt cannot read it as a style sheet.";
        QTest::addRow("binary bytes") << binary << false << noText;
        QTest::addRow("a NUL byte") << magentaSkin + '\0' << false << noText;
        QTest::addRow("a control character") << QByteArray(magentaSkin).insert(10, '\x01') << false << noText;
        QTest::addRow("a DEL character") << QByteArray(magentaSkin).insert(10, '\x7f') << false << noText;
        QTest::addRow("no UTF-8") << "/* caf\xe9 */\n" + magentaSkin << false << noText;
        QTest::addRow("a rule left open") << magentaSkin + "QMenuBar { color: #ff00ff;" << false << noStyleSheet;
        QTest::addRow("a brace too many") << magentaSkin + "}" << false << noStyleSheet;
        QTest::addRow("a string left open") << magentaSkin + "QLabel { font-family: \"Arial; }" << false << noStyleSheet;
        QTest::addRow("empty") << QByteArray() << false << noText;
        QTest::addRow("blanks only") << QByteArray(" \n\t\r\n") << false << noText;
        QTest::addRow("indented with tabs, lines ended by CR LF and form feeds")
            << QByteArray("QPushButton {\r\n\tbackground: #ff00ff;\r\n\tborder: none;\r\n}\f\r\nQLabel {\tcolor: #ff00ff; }\r\n") << true
            << QString();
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

    // Qt opens the pictures a sheet names itself, on the windows' thread, with a plain open()
    // that on a FIFO waits for a writer for good. A skin takes its pictures from copies ORVA
    // decoded; one naming anything but a picture in a regular file, within the bounds and in a
    // format whose decoding can be called off, goes on without it, with a warning naming it. A
    // sheet that could name files in a way ORVA does not read is refused, saying why.
    void picturesOfASkin_data()
    {
        QTest::addColumn<QByteArray>("rule");   // "%1": the working folder, which holds the skin
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("pictureShown");   // on the client area
        QTest::addColumn<QString>("leftOut");     // the warning that it is left out; "%1" as above
        const auto leftOut = [](const char *name, const char *rule, const char *picture, const char *why = "it is no regular file") {
            QTest::addRow("%s", name) << QByteArray(rule) << true << false
                                      << QString("The skin's picture %1 is left out: %2.").arg(picture, why);
        };
        leftOut("a FIFO", "QWidget { background-image: url(pipe.png); }", "%1/pipe.png");
        leftOut("a FIFO by its full path", "QWidget { background-image: url(%1/pipe.png); }", "%1/pipe.png");
        leftOut("a FIFO as a button's image", "QPushButton { image: url(pipe.png); }", "%1/pipe.png");
        leftOut("a FIFO as a border image", "QPushButton { border-image: url(pipe.png); }", "%1/pipe.png");
        leftOut("a FIFO quoted", "QWidget#client { background: url( \"pipe.png\"); }", "%1/pipe.png");
        leftOut("a FIFO in a folder below", "QWidget { background-image: url(pictures/pipe.png); }", "%1/pictures/pipe.png");
        leftOut("a FIFO in the file: form", "QWidget { background-image: url(file:pipe.png); }", "%1/file:pipe.png");
        leftOut("a FIFO Qt finds by adding .png", "QWidget { background-image: url(pipe); }", "%1/pipe");
        leftOut("a link to a FIFO", "QWidget { background-image: url(link.png); }", "%1/link.png");
        leftOut("a folder", "QWidget { background-image: url(folder.png); }", "%1/folder.png");
        leftOut("a device", "QWidget { background-image: url(/dev/zero); }", "/dev/zero");
        leftOut("a FIFO named in a comment", "/* url(pipe.png) */", "%1/pipe.png");
        leftOut("a missing picture", "QWidget#client { background-image: url(gone.png); }", "%1/gone.png");
        leftOut("a text file named .png", "QWidget#client { background-image: url(text.png); }", "%1/text.png",
                "it is in no format a skin picture may have");
        // Qt parses a whole SVG document before it draws a pixel, and nothing calls that off.
        leftOut("an SVG picture", "QWidget#client { background-image: url(magenta.svg); }", "%1/magenta.svg",
                "it is in no format a skin picture may have");
        leftOut("a picture of 4096 x 4097 pixels", "QWidget#client { background-image: url(taller.png); }", "%1/taller.png",
                "it has more than 4096 x 4096 pixels");
        // The directory says 256 x 256; the PNG inside it decodes at 5000 x 5000.
        leftOut("an ICO whose directory understates its picture", "QWidget#client { background-image: url(lies.ico); }",
                "%1/lies.ico", "it has more than 4096 x 4096 pixels");
        const auto refused = [](const char *name, const char *rule) { QTest::addRow("%s", name) << QByteArray(rule) << false << false << QString(); };
        // Qt reads escapes anywhere, names included: these name pipe.png to Qt.
        refused("a url written with escapes", "QWidget { background-image: u\\72l(pi\\pe.png); }");
        refused("a url with an escaped letter", "QWidget { background-image: u\\rl(pipe.png); }");
        refused("an escape in a comment", "/* \\ */");
        // A property can take rich text, whose pictures Qt opens as well.
        refused("a property set by the skin", "QLabel { qproperty-text: \"<img src=pipe.png>\"; }");
        refused("a property with an escaped letter", "QLabel { qpr\\operty-text: \"Skinned\"; }");
        refused("a url never closed", "QWidget#client { background-image: url(picture.png; }");
        const auto shown = [](const char *name, const char *rule) { QTest::addRow("%s", name) << QByteArray(rule) << true << true << QString(); };
        shown("a picture file", "QWidget#client { background-image: url(picture.png); }");
        shown("a picture file quoted, in capitals", "QWidget#client { background-image: URL( 'picture.png' ); }");
        shown("a picture by its full path", "QWidget#client { background: url(\"%1/picture.png\") }");
        shown("a picture of 4096 x 4096 pixels", "QWidget#client { background-image: url(largest.png); }");
        shown("a picture with an alpha channel", "QWidget#client { background-image: url(translucent.png); }");
        QTest::addRow("one of Qt's own pictures")
            << QByteArray("QWidget#client { background-image: url(:/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png); }")
            << true << false << QString();
    }

    void picturesOfASkin()
    {
        QFETCH(QByteArray, rule);
        QFETCH(bool, taken);
        QFETCH(bool, pictureShown);
        QFETCH(QString, leftOut);
        makePictures();
        if (QTest::currentTestFailed())
            return;
        writeFile(m_dir.filePath("text.png"), "no picture");
        const QString before = writeFile(m_dir.filePath("blue.skn"), blueSkin);
        const QString chosen = writeFile(m_dir.filePath("chosen.skn"), magentaSkin + rule.replace("%1", QFile::encodeName(m_dir.path())));
        SkinTarget window;
        m_prompts->chosenFiles = {before, chosen};
        const WarningLog warnings;
        {
            const Watchdog guard("taking the skin");

            ChangeSkin(&window);
            QCOMPARE(window.shown(), blue);
            ChangeSkin(&window);
            QCOMPARE(window.shown(), taken ? magenta : blue);
            if (pictureShown)
                QTRY_COMPARE(window.background(), magenta);
            if (!leftOut.isEmpty())
                QTRY_VERIFY2(warnings.contains(leftOut.arg(m_dir.path())), qPrintable(warnings.all().join('\n')));
            QCOMPARE(window.background() == magenta, pictureShown);
            QCOMPARE(window.label->text(), QString("Tally"));
        }
        QCOMPARE(storedSkin(), taken ? chosen : before);
        const QString notAllowed = "ORVA does not use the skin %1: it holds a backslash, a url( without its ) or a property (qproperty-).";
        QCOMPARE(m_prompts->told, taken ? QStringList() : QStringList{notAllowed.arg(chosen)});
        // Qt is never handed a name it finds no picture for.
        QVERIFY2(!warnings.startsWith("Could not create pixmap"), qPrintable(warnings.all().join('\n')));
    }

    // Qt takes @2x to @9x names in place of a picture's own on a scaled screen; they are looked
    // for in ORVA's copies, never beside the skin's picture. Run with QT_SCALE_FACTOR set.
    void picturesOnAScaledScreen()
    {
        if (qApp->devicePixelRatio() <= 1)
            QSKIP("the screen is not scaled");
        makePictures();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath("picture@2x.png")).constData(), 0644), 0);
        SaveOrvaSetting("Settings", "Skin",
                        writeFile(m_dir.filePath("scaled.skn"), magentaSkin + "QWidget#client { background-image: url(picture.png); }"));
        SkinTarget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        {
            const Watchdog guard("putting on the skin");
            ApplySavedSkin(&window);
            QCOMPARE(window.shown(), magenta);
            QTRY_COMPARE(window.background(), magenta);
        }
    }

    // A picture whose decoding takes minutes, as a GIF whose header gives a small size, keeps
    // neither the skin nor the main window waiting: it is left out.
    void aPictureWhoseHeaderLies()
    {
        // Some 8 MB, which Qt takes over a minute to decode.
        writeFile(m_dir.filePath("lies.gif"), lyingGif(5'500'000));
        SaveOrvaSetting("Settings", "Skin",
                        writeFile(m_dir.filePath("lies.skn"), magentaSkin + "QWidget#client { background-image: url(lies.gif); }"));
        const Watchdog guard("starting with a skin whose picture lies about its size", std::chrono::seconds(20));
        frmQuiz *quiz = openQuizWindow();
        QVERIFY(QTest::qWaitForWindowExposed(quiz));
        QCOMPARE(shownAt(quiz->cmdSubmit, {3, 3}), magenta);
    }

    // The main window still appears when the stored skin names a FIFO, in the skin.
    void aStoredSkinNamingAFifoGoesOnWithoutIt()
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
            QCOMPARE(shownAt(quiz->cmdSubmit, {3, 3}), magenta);
        }
        QCOMPARE(m_prompts->told, QStringList());
    }

    // However long a picture takes to decode, the skin is on at once and the picture joins it
    // when it is decoded.
    void aSlowPictureComesWhenDecoded()
    {
        // A GIF of 1000 x 700 whose frame goes on for seconds of decoding.
        writeFile(m_dir.filePath("slow.gif"), lyingGif(500'000));
        const QString path = writeFile(m_dir.filePath("slow.skn"), magentaSkin + "QWidget#client { background-image: url(slow.gif); }");
        SkinTarget window;
        const QRgb plain = window.background();
        m_prompts->chosenFiles = {path};
        ChangeSkin(&window);
        QCOMPARE(window.shown(), magenta);
        QCOMPARE(window.background(), plain);
        QTRY_COMPARE_WITH_TIMEOUT(window.background(), magenta, 120000);
    }

    // A picture whose decoding would take minutes keeps no other picture waiting, and its
    // decoding ends once the skin is taken off, replaced or let go.
    void decodingEndsOnceCalledOff_data()
    {
        QTest::addColumn<int>("callOff");
        QTest::addRow("Turn Skins Off") << 0;
        QTest::addRow("another skin") << 1;
        QTest::addRow("the skins let go, as at the program's end") << 2;
    }

    void decodingEndsOnceCalledOff()
    {
        QFETCH(int, callOff);
        makePictures();
        if (QTest::currentTestFailed())
            return;
        writeFile(m_dir.filePath("lies.gif"), lyingGif(5'500'000));
        const QString lies = writeFile(m_dir.filePath("lies.skn"), "QPushButton { background-image: url(lies.gif); }\n"
                                                                   "QWidget#client { background-image: url(picture.png); }");
        m_prompts->chosenFiles = {lies, writeFile(m_dir.filePath("blue.skn"), blueSkin)};
        SkinTarget window;
        const QRgb plain = window.background();
        ChangeSkin(&window);
        // On at once: the pictures come as the windows' thread takes them in.
        QCOMPARE(window.background(), plain);
        QTRY_COMPARE(window.background(), magenta);
        const Watchdog guard("calling the decoding off", std::chrono::seconds(20));
        switch (callOff) {
        case 0:
            TurnSkinsOff();
            break;
        case 1:
            ChangeSkin(&window);
            QCOMPARE(window.shown(), blue);
            break;
        case 2:
            InstallService<SkinService>(nullptr);   // joins the threads decoding
            break;
        }
    }

    // One decoded copy of a picture serves every control it dresses: Qt's pixmap cache holds
    // it, however large, so no control decodes a copy of its own.
    void oneCopyServesEveryControl()
    {
        QVERIFY(filled(2048, 2048, magenta).save(m_dir.filePath("wall.png")));   // 16 MiB decoded
        const QString path = writeFile(m_dir.filePath("wall.skn"), "QWidget { background-image: url(wall.png); }");
        SkinTarget window;
        QList<QWidget *> controls;
        for (int i = 0; i < 40; ++i) {
            controls << new QWidget(window.client);
            controls.back()->setGeometry(100 + i, 100, 40, 40);
        }
        const auto residentMiB = [] {
            QFile statm("/proc/self/statm");
            statm.open(QIODevice::ReadOnly);
            return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE) / (1024 * 1024);
        };
        const qint64 before = residentMiB();
        m_prompts->chosenFiles = {path};
        ChangeSkin(&window);
        QTRY_COMPARE(window.background(), magenta);
        for (QWidget *control : std::as_const(controls))
            QCOMPARE(shownAt(control, {5, 5}), magenta);
        // A copy for each control would be 40 x 16 MiB.
        QVERIFY2(residentMiB() - before < 200, qPrintable(QString::number(residentMiB() - before)));
    }

    // A skin's relative picture names count from the skin file's folder, wherever ORVA was
    // started.
    void picturesCountFromTheSkinsFolder()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("skins"));
        QVERIFY(filled(8, 8, blue).save(m_dir.filePath("tile.png")));   // in the working folder
        QVERIFY(filled(8, 8, magenta).save(m_dir.filePath("skins/tile.png")));
        m_prompts->chosenFiles = {writeFile(m_dir.filePath("skins/tile.skn"), "QWidget#client { background-image: url(tile.png); }")};
        SkinTarget window;
        ChangeSkin(&window);
        QTRY_COMPARE(window.background(), magenta);
    }

    // The copies go in a folder of the run's own, made only for a skin with pictures and
    // removed with the skins; folders left by runs that ended without removing theirs go at the
    // next start.
    void pictureFoldersLiveWithTheirRun()
    {
        const QString temp = m_dir.filePath("tmp");
        QVERIFY(QDir(temp).removeRecursively() && QDir().mkpath(temp));
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });
        qputenv("TMPDIR", QFile::encodeName(temp));
        const auto folders = [&] { return QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot); };

        InstallService<SkinService>(nullptr);
        SkinTarget window;
        QCOMPARE(Skins().loadSkin(writeFile(m_dir.filePath("magenta.skn"), magentaSkin)), SheetRefusal::None);
        Skins().applySkin(&window);
        QCOMPARE(window.shown(), magenta);
        QCOMPARE(folders(), QStringList());

        makePictures();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Skins().loadSkin(writeFile(m_dir.filePath("picture.skn"), "QWidget#client { background-image: url(picture.png); }")),
                 SheetRefusal::None);
        Skins().applySkin(&window);
        QTRY_COMPARE(window.background(), magenta);
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QCOMPARE(folders().size(), 1);
        QVERIFY2(QRegularExpression("^orva-" + pid + "-[A-Za-z0-9]{6}$").match(folders().constFirst()).hasMatch(),
                 qPrintable(folders().constFirst()));
        InstallService<SkinService>(nullptr);
        QCOMPARE(folders(), QStringList());

        // The program quits with a skin on: the folder goes before the objects do.
        QCOMPARE(Skins().loadSkin(m_dir.filePath("picture.skn")), SheetRefusal::None);
        QCOMPARE(folders().size(), 1);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QCOMPARE(folders(), QStringList());

        // An ended run's folder, with a copy in it, among folders that stay.
        QProcess ended;
        ended.start("true");
        QVERIFY(ended.waitForStarted());
        const QString endedPid = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished());
        const QStringList staying{"orva-1-abcdef", "orva-" + pid + "-abcdef", "orva-abcdef", "pictures"};
        for (const QString &folder : staying + QStringList{"orva-" + endedPid + "-abcdef"})
            QVERIFY(QDir(temp).mkdir(folder));
        writeFile(temp + "/orva-" + endedPid + "-abcdef/0.bmp", "a copy");
        RemoveLeftSkinPictureFolders();
        QCOMPARE(folders(), staying);
    }

    // With no folder for the copies, a skin naming pictures is refused, saying why when the user
    // picks it and without a word at start; a skin without pictures needs none.
    void noFolderForTheCopies_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::addColumn<bool>("taken");
        QTest::addRow("a skin without pictures") << magentaSkin << true;
        QTest::addRow("a skin naming a picture") << magentaSkin + "QWidget#client { background-image: url(picture.png); }" << false;
    }

    void noFolderForTheCopies()
    {
        QFETCH(QByteArray, skin);
        QFETCH(bool, taken);
        makePictures();
        if (QTest::currentTestFailed())
            return;
        const QString notAFolder = writeFile(m_dir.filePath("not-a-folder"), "a file");
        const QByteArray tmpdir = qgetenv("TMPDIR");
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        InstallService<SkinService>(nullptr);

        const QString path = writeFile(m_dir.filePath("chosen.skn"), skin);
        m_prompts->chosenFiles = {path};
        SkinTarget window;
        const QRgb plain = window.shown();
        ChangeSkin(&window);
        QCOMPARE(window.shown(), taken ? magenta : plain);
        const QStringList told{"ORVA does not use the skin " + path + ": it names pictures, and ORVA has no folder for them in "
                               + notAFolder + "."};
        QCOMPARE(m_prompts->told, taken ? QStringList() : told);

        SaveOrvaSetting("Settings", "Skin", path);
        SkinTarget next;
        ApplySavedSkin(&next);
        QCOMPARE(next.shown(), taken ? magenta : plain);
        QCOMPARE(m_prompts->told, taken ? QStringList() : told);
    }

    // The pictures a sheet names, read plainly; a sheet whose url() could be read otherwise is
    // refused whole. A few are cut short where a careless reading would look past the text.
    void picturesASheetNames_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("names");   // {"<refused>"} for a sheet refused
        const QStringList refused{"<refused>"};
        QTest::addRow("plain") << "QWidget { background: url(a.png) }" << QStringList{"a.png"};
        QTest::addRow("several") << "QLabel { image: url(a.png) } QPushButton { border-image: url('b c.png') 4 }"
                                 << QStringList{"a.png", "b c.png"};
        QTest::addRow("blanks around it") << "a { b: url( \"x.png\" ) }" << QStringList{"x.png"};
        QTest::addRow("in capitals") << "a { b: URL(x.png) }" << QStringList{"x.png"};
        QTest::addRow("in a comment or a string") << "/* url(x.png) */ a { font-family: \"url(y.png)\" }"
                                                  << QStringList{"x.png", "y.png"};
        QTest::addRow("nothing in it") << "a { b: url() }" << QStringList{""};
        QTest::addRow("blanks only") << "a { b: url(  ) }" << QStringList{""};
        QTest::addRow("a quote only") << "a { b: url(\") }" << QStringList{"\""};
        QTest::addRow("quotes only") << "a { b: url('') }" << QStringList{""};
        QTest::addRow("quotes that differ") << "a { b: url('x.png\") }" << QStringList{"'x.png\""};
        QTest::addRow("at the very end") << "url()" << QStringList{""};
        QTest::addRow("an escaped quote") << "a { b: url(\\\") }" << refused;
        QTest::addRow("an escape in the name") << "a { b: url(p\\69pe.png) }" << refused;
        QTest::addRow("never closed") << "a { b: url(x.png" << refused;
        QTest::addRow("a quote never closed") << "a { b: url('" << refused;
        QTest::addRow("only the opening") << "url(" << refused;
        QTest::addRow("parentheses inside") << "a { b: url(x(1).png) }" << refused;
        QTest::addRow("one url( in another") << "a { b: url(url(x.png)) }" << refused;
        QTest::addRow("a property") << "QLabel { QProperty-text: \"x\" }" << refused;
        QTest::addRow("1 MiB of url(") << QString("url(").repeated(MaxSkinFileBytes / 4) << refused;
    }

    void picturesASheetNames()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, names);
        const std::optional<QList<SkinPicture>> pictures = SkinPictures(sheet);
        QStringList found{"<refused>"};
        if (pictures) {
            found.clear();
            for (const SkinPicture &picture : *pictures) {
                found << picture.name;
                QVERIFY(sheet.sliced(picture.from, picture.length).startsWith("url(", Qt::CaseInsensitive));
                QVERIFY(sheet.sliced(picture.from, picture.length).endsWith(")"));
            }
        }
        QCOMPARE(found, names);
        // The whole way to the window, as a skin: every picture Qt is handed is one of ORVA's copies.
        LiveStyleSheet skin;
        const SheetRefusal refusal = skin.load(writeFile(m_dir.filePath("odd.skn"), sheet.toUtf8()));
        if (!pictures)
            QCOMPARE(refusal, SheetRefusal::NotAllowed);
        const std::optional<QList<SkinPicture>> handed = SkinPictures(skin.sheet());
        QVERIFY(handed);
        for (const SkinPicture &picture : *handed)
            QVERIFY2(picture.name.isEmpty() || picture.name.startsWith(QDir::tempPath() + "/orva-"), qPrintable(picture.name));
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
        QCOMPARE(Skins().loadSkin(writeFile(m_dir.filePath("magenta.skn"), magentaSkin)), SheetRefusal::None);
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
