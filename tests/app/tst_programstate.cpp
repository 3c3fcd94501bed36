/*
 * Checks the program's small conversions and state helpers against fixed inputs: text to number
 * and rounding, times and twips as text, paths to quiz names, settings to window placement, and
 * window positions against screens. Most slots are data-driven: QTest runs each slot once for
 * every row its _data twin adds, and a failing row is reported by its name.
 */
#include "app/numeric.h"
#include "app/programfolder.h"
#include "app/quizstate.h"
#include "app/random.h"
#include "app/windowplacement.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <limits>
#include <QWidget>

#include <limits>

class TestProgramState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // NumericValue reads a leading number and ignores what follows it. Blanks before the number
    // are skipped, an "e" without digits is no exponent, and text with no number gives 0.
    void numericValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addRow("whole") << "42" << 42.0;
        QTest::addRow("leading blanks") << "  7" << 7.0;
        QTest::addRow("followed by text") << "2.5 <RECY>" << 2.5;
        QTest::addRow("negative") << "-3" << -3.0;
        QTest::addRow("fraction without whole part") << ".5" << 0.5;
        QTest::addRow("exponent") << "1e3x" << 1000.0;
        QTest::addRow("lone e is not an exponent") << "4e" << 4.0;
        QTest::addRow("no number") << "abc" << 0.0;
        QTest::addRow("empty") << "" << 0.0;
        QTest::addRow("sign alone") << "-" << 0.0;
    }

    void numericValue()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(NumericValue(text), expected);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, while 2.51 is
        // past the half and gives 3.
        QTest::addRow("0.5") << 0.5 << qint64(0);
        QTest::addRow("1.5") << 1.5 << qint64(2);
        QTest::addRow("2.5") << 2.5 << qint64(2);
        QTest::addRow("2.51") << 2.51 << qint64(3);
        QTest::addRow("-0.5") << -0.5 << qint64(0);
        QTest::addRow("-1.5") << -1.5 << qint64(-2);
        QTest::addRow("-2.4") << -2.4 << qint64(-2);
        // The result is 64 bits wide, so 32760.5 rounds to the even 32760 with no 16-bit limit in
        // the way.
        QTest::addRow("beyond 16 bits") << 32760.5 << qint64(32760);
        // Values past the qint64 range stop at its ends, and NaN gives 0, instead of an undefined
        // double-to-integer conversion.
        QTest::addRow("beyond 64 bits") << 1e39 << std::numeric_limits<qint64>::max();
        QTest::addRow("below 64 bits") << -1e39 << std::numeric_limits<qint64>::min();
        QTest::addRow("not a number") << std::nan("") << qint64(0);
    }

    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }

    void minutesSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("90") << 90 << "1:30";
        QTest::addRow("5") << 5 << "0:05";
        QTest::addRow("125") << 125 << "2:05";
        QTest::addRow("3600") << 3600 << "60:00";
        QTest::addRow("0") << 0 << "0:00";
        // A negative count keeps the sign on the minutes: -65 seconds is "-1:05".
        QTest::addRow("-65") << -65 << "-1:05";
        // The lowest qint32 is -2147483648 seconds, and 35791394 x 60 + 8 = 2147483648. Its size
        // does not fit in a positive qint32, yet it must still format.
        QTest::addRow("lowest") << std::numeric_limits<qint32>::min() << "-35791394:08";
    }

    void minutesSeconds()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(MinutesSecondsText(seconds), text);
    }

    void randomIsRepeatableAndInRange()
    {
        // With the seed fixed, Randomize starts the same sequence each time. The second 200 draws
        // must therefore equal the first, and every draw must lie in [0, 1).
        FixRandomSeed(7);
        Randomize();
        QList<double> first;
        for (int i = 0; i < 200; ++i) {
            const double r = Rnd();
            QVERIFY(r >= 0.0 && r < 1.0);
            first.append(r);
        }
        Randomize();
        for (int i = 0; i < 200; ++i)
            QCOMPARE(Rnd(), first.at(i));
        FixRandomSeed(std::nullopt);
    }

    void quizLocationFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mediaFolder");
        // The name is the file name without its last extension. The media folder is a folder of
        // that name beside the quiz, with a trailing separator. Dots elsewhere in the name or the
        // folder stay.
        QTest::addRow("full path") << "/home/ann/quizzes/Birds.oqt" << "Birds" << "/home/ann/quizzes/Birds/";
        QTest::addRow("no folder") << "Birds.oqt" << "Birds" << "Birds/";
        QTest::addRow("dots in the name") << "/q/Birds.v2.oqt" << "Birds.v2" << "/q/Birds.v2/";
        QTest::addRow("dots in the folder") << "/q.v2/Birds.oqt" << "Birds" << "/q.v2/Birds/";
        QTest::addRow("capital extension") << "/q/BIRDS.OQT" << "BIRDS" << "/q/BIRDS/";
        QTest::addRow("longer extension") << "/q/Birds.quiz" << "Birds" << "/q/Birds/";
        QTest::addRow("no extension") << "/q/Birds" << "Birds" << "/q/Birds/";
    }

    void quizLocationFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, mediaFolder);
        QuizLocation location;
        location.QuizFilePath = QDir::toNativeSeparators(path);
        location.deriveFromPath();
        QCOMPARE(location.QuizName, name);
        QCOMPARE(location.MediaFolder, QDir::toNativeSeparators(mediaFolder));
    }

    void twipsSettingText_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<QString>("text");
        QTest::addRow("whole") << 18000.0 << "18000";
        QTest::addRow("a million and more") << 1234567.0 << "1234567";
        // Large whole numbers are written in full, not in exponent form, and SettingToNumber must
        // read the text back to the same value.
        QTest::addRow("ten million") << 1e7 << "10000000";
        QTest::addRow("fraction") << 12.5 << "12.5";
        QTest::addRow("negative") << -30.0 << "-30";
        QTest::addRow("zero") << 0.0 << "0";
    }

    void twipsSettingText()
    {
        QFETCH(double, twips);
        QFETCH(QString, text);
        QCOMPARE(TwipsSettingText(twips), text);
        QCOMPARE(SettingToNumber(text), twips);
    }

    void chapterIndexOfKey()
    {
        // The letter picks the chapter, one step per character code: '@' is 0, 'A' is 1 and 'Y' is
        // 25. The digits after the letter do not count.
        QCOMPARE(ChapterIndexOfKey("@0001"), 0);
        QCOMPARE(ChapterIndexOfKey("A0002"), 1);
        QCOMPARE(ChapterIndexOfKey("Y9999"), 25);
    }

    void answerStateCoversEveryQuestion()
    {
        QuestionStore store;
        // The arrays hold the highest question index plus one entry: 3 gives 4 entries and 5 gives
        // 6. Growing keeps answers already given, and resetting clears them.
        store.resetAnswerState(3);
        QCOMPARE(store.UserAnswer.size(), 4);
        store.ChoiceChecked[3][7] = true;
        store.growAnswerState(5);
        QCOMPARE(store.DragPlacement.size(), 6);
        QVERIFY(store.ChoiceChecked[3][7]);
        store.resetAnswerState(3);
        QVERIFY(!store.ChoiceChecked[3][7]);
    }

    void placementReadsWideScreenPositions()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        // With nothing stored, the placement fields read as -1.
        WindowPlacement never = ReadWindowPlacement();
        QCOMPARE(never.windowState, -1);
        QCOMPARE(never.left, -1);

        // A window on a second screen stands beyond 32767 twips.
        SaveOrvaSetting("Settings", "OposWS", "0");
        SaveOrvaSetting("Settings", "OposL", "40320");
        // "1234.5" reads as 1234, text that is no number reads as 0, and a key never written stays
        // -1.
        SaveOrvaSetting("Settings", "OposT", "1234.5");
        SaveOrvaSetting("Settings", "OposW", "nonsense");
        const WindowPlacement placement = ReadWindowPlacement();
        QCOMPARE(placement.windowState, 0);
        QCOMPARE(placement.left, 40320);
        QCOMPARE(placement.top, 1234);
        QCOMPARE(placement.width, 0);
        QCOMPARE(placement.height, -1);
    }

    void windowsFontsAreRegisteredWhenShipped()
    {
        RegisterBundledFonts("/no/such/folder");   // a missing folder is passed over quietly
        const QString folder = "/usr/share/wine/fonts";
        if (!QFile::exists(folder + "/tahoma.ttf"))
            QSKIP("the Windows fonts package is not installed");
        RegisterBundledFonts(folder);
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains("Tahoma"));
        QVERIFY(families.contains("MS Sans Serif"));
        QVERIFY(families.contains("Webdings"));
    }

    void titleBars()
    {
        QCOMPARE(ProgramTitle(), QString(" ORVA - Quillendar v3.00"));
        QCOMPARE(ProgramTitleWithQuiz("Birds"), QString(" ORVA - Quillendar v3.00 - Birds."));
    }

    void pullOntoScreen_data()
    {
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QPoint>("expected");
        // The screens span x 0..1919 and 1920..3839. A window that overlaps a screen keeps its
        // place, as at 3700. A 400 x 300 window right of both screens is pulled back to 3840 - 400
        // = 3440. One above them goes down to 0, and one below the first screen goes up to 1080 -
        // 300 = 780.
        QTest::addRow("on the first screen") << QPoint(100, 100) << QPoint(100, 100);
        QTest::addRow("partly on the second screen") << QPoint(3700, 500) << QPoint(3700, 500);
        QTest::addRow("right of every screen") << QPoint(9000, 100) << QPoint(3440, 100);
        QTest::addRow("above every screen") << QPoint(200, -4000) << QPoint(200, 0);
        QTest::addRow("below the first screen") << QPoint(100, 5000) << QPoint(100, 780);
    }

    void pullOntoScreen()
    {
        QFETCH(QPoint, topLeft);
        QFETCH(QPoint, expected);
        const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1200)};
        QCOMPARE(PullOntoScreen(topLeft, QSize(400, 300), screens), expected);
    }

    void centreOnScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        QWidget window;
        window.resize(301, 151);
        CentreOnScreen(&window);
        const QSize outer = window.frameGeometry().size();
        // Centring uses the frame size, with title bar and borders, and halves the spare space
        // using integer division.
        QCOMPARE(window.frameGeometry().topLeft(), area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                                                         (area.height() - outer.height()) / 2));
        // By the size of the window whose place it takes, whatever its own.
        CentreOnScreen(&window, QSize(101, 51));
        QCOMPARE(window.pos(), area.topLeft() + QPoint((area.width() - 101) / 2, (area.height() - 51) / 2));
    }
};

QTEST_MAIN(TestProgramState)
#include "tst_programstate.moc"
