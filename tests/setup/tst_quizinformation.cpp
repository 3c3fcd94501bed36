/*
 * Checks the header lines, timer text and note text shown for a quiz, and the list of recently
 * opened quiz files kept in settings. init points the quiz location at a file whose derived name
 * is shown when the header has no title. QuizInformationLines writes the shown, cut values back
 * into the header, so later readers see the same text. The recent-file tests go through
 * GetOrvaSetting and SaveOrvaSetting; the last one runs against INI files in a temporary folder.
 */
#include "setuptesthelpers.h"

#include "setup/quizinformation.h"
#include "setup/recentfiles.h"

#include <QTemporaryDir>
#include <QTest>

class TestQuizInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_bench.reset();
        State().Location.QuizFilePath = "/quizzes/Birds of Europe.oqt";
        State().Location.deriveFromPath();
    }

    // Labels are right-aligned to eleven characters and followed by ": ", so every value starts at
    // column 13. AUTHOR, six letters long, gets five leading blanks.
    void padLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("padded");
        QTest::addRow("short") << "AUTHOR" << "     AUTHOR: ";
        QTest::addRow("eleven characters") << "COMPILED BY" << "COMPILED BY: ";
        QTest::addRow("empty") << "" << "           : ";
    }

    void padLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, padded);
        QCOMPARE(PadLabel(label), padded);
    }

    // An empty title falls back to the file's name and an empty version to 2.63. The second line
    // shows the author, else the compiler, else Anonymous. Texts longer than 44 characters are
    // cut.
    void headerLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("compiledBy");
        QTest::addColumn<QString>("minVersion");
        QTest::addColumn<QStringList>("lines");
        const QString fifty = QString("Fifty characters of title, ").leftJustified(50, 'x');
        QTest::addRow("everything given")
            << "Garden Birds" << "Ann Lee" << "Bob Roe" << "2.82"
            << QStringList{" QUIZ TITLE: Garden Birds", "     AUTHOR: Ann Lee", "   MODIFIED: 1 May 2024",
                           "  MIN. ORVA: 2.82"};
        QTest::addRow("no title, no author, no version")
            << "" << "" << "Bob Roe" << ""
            << QStringList{" QUIZ TITLE: Birds of Europe", "COMPILED BY: Bob Roe", "   MODIFIED: 1 May 2024",
                           "  MIN. ORVA: 2.63"};
        QTest::addRow("nobody named") << "T" << "" << "" << "2.70"
                                      << QStringList{" QUIZ TITLE: T", "COMPILED BY: Anonymous",
                                                     "   MODIFIED: 1 May 2024", "  MIN. ORVA: 2.70"};
        QTest::addRow("long texts cut to 44")
            << fifty << fifty << "" << "2.82"
            << QStringList{" QUIZ TITLE: " + fifty.left(44), "     AUTHOR: " + fifty.left(44),
                           "   MODIFIED: 1 May 2024", "  MIN. ORVA: 2.82"};
    }

    void headerLines()
    {
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(QString, compiledBy);
        QFETCH(QString, minVersion);
        QFETCH(QStringList, lines);
        QuizHeader &header = State().Header;
        header.QuizTitle = title;
        header.QuizAuthor = author;
        header.QuizCompiledBy = compiledBy;
        header.QuizModified = "1 May 2024";
        header.MinVersion = minVersion;

        QCOMPARE(QuizInformationLines(), lines);
        // What was shown is kept: the print title and later windows see the same.
        QCOMPARE(header.QuizTitle, lines[0].mid(13));
        QCOMPARE(header.MinVersion, lines[3].mid(13));
        QVERIFY(header.QuizAuthor.size() <= 44);
    }

    // The compiler is cut to 44 only on a call that shows it, which happens once the author is
    // empty.
    void compilerIsCutOnlyWhenShown()
    {
        const QString long50(50, 'c');
        State().Header.QuizAuthor = "Ann";
        State().Header.QuizCompiledBy = long50;
        QuizInformationLines();
        QCOMPARE(State().Header.QuizCompiledBy, long50);
        State().Header.QuizAuthor.clear();
        QuizInformationLines();
        QCOMPARE(State().Header.QuizCompiledBy, long50.left(44));
    }

    // Seconds become minutes and two-digit seconds, with no carry into hours: 65 gives 1:05 and
    // 3600 gives 60:00. Zero means no timer.
    void timerLine_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("line");
        QTest::addRow("no timer") << 0 << "No Timer";
        QTest::addRow("65 seconds") << 65 << "Timer = 1:05";
        QTest::addRow("90 seconds") << 90 << "Timer = 1:30";
        QTest::addRow("five minutes") << 300 << "Timer = 5:00";
        QTest::addRow("an hour") << 3600 << "Timer = 60:00";
        QTest::addRow("under a minute") << 7 << "Timer = 0:07";
    }

    void timerLine()
    {
        QFETCH(int, seconds);
        QFETCH(QString, line);
        QCOMPARE(TimerLine(seconds), line);
    }

    void noteText()
    {
        QCOMPARE(QuizNoteText(), QString());
        State().Header.QuizNote = "Bring a pencil.";
        QCOMPARE(QuizNoteText(), QString("NOTE: Bring a pencil."));
    }

    // Four slots, newest first. A new path goes to the head and pushes the last one out, while a
    // listed path moves to the head without a duplicate. Paths compare case-sensitively.
    void recentFiles_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        QTest::addRow("empty list") << QStringList{"", "", "", ""} << "/q/P.oqt"
                                    << QStringList{"/q/P.oqt", "", "", ""};
        QTest::addRow("new path pushes the oldest out")
            << QStringList{"/q/1.oqt", "/q/2.oqt", "/q/3.oqt", "/q/4.oqt"} << "/q/Q.oqt"
            << QStringList{"/q/Q.oqt", "/q/1.oqt", "/q/2.oqt", "/q/3.oqt"};
        QTest::addRow("third entry moves to the head")
            << QStringList{"/q/1.oqt", "/q/2.oqt", "/q/3.oqt", "/q/4.oqt"} << "/q/3.oqt"
            << QStringList{"/q/3.oqt", "/q/1.oqt", "/q/2.oqt", "/q/4.oqt"};
        QTest::addRow("newest again changes nothing")
            << QStringList{"/q/1.oqt", "/q/2.oqt", "/q/3.oqt", ""} << "/q/1.oqt"
            << QStringList{"/q/1.oqt", "/q/2.oqt", "/q/3.oqt", ""};
        QTest::addRow("other case is another entry")
            << QStringList{"/q/a.oqt", "/q/b.oqt", "", ""} << "/q/A.oqt"
            << QStringList{"/q/A.oqt", "/q/a.oqt", "/q/b.oqt", ""};
    }

    void recentFiles()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        // Empty slots are not written, so they read back as absent settings, which the expected
        // lists give as empty strings.
        for (int key = 1; key <= 4; ++key) {
            if (!before[key - 1].isEmpty())
                SaveOrvaSetting("PreviousFiles", QString::number(key), before[key - 1]);
        }
        State().Location.QuizFilePath = opened;
        UpdateRecentFiles();
        QStringList list;
        for (int key = 1; key <= 4; ++key)
            list << GetOrvaSetting("PreviousFiles", QString::number(key));
        QCOMPARE(list, after);
    }

    // Another ORVA opens a quiz after this one read its settings: the list this one saves keeps it.
    void recentFilesKeepAnotherOrvasQuiz()
    {
        // A second store on the same folder can then act as another running ORVA.
        QTemporaryDir folder;
        InstallSettingsStore(std::make_unique<IniSettingsStore>(folder.path()));
        QCOMPARE(GetOrvaSetting("PreviousFiles", "1"), QString());
        IniSettingsStore other(folder.path());
        // The other instance writes after this one read its empty list. UpdateRecentFiles must
        // keep that entry below the new head.
        other.putAtListHead("ORVA", "PreviousFiles", "/q/X.oqt", 4);
        State().Location.QuizFilePath = "/q/Y.oqt";
        UpdateRecentFiles();
        // A fresh store rereads the folder, so the check sees what was saved.
        const IniSettingsStore next(folder.path());
        QStringList list;
        for (const QString key : {"1", "2", "3", "4"})
            list << next.value("ORVA", "PreviousFiles", key);
        QCOMPARE(list, QStringList({"/q/Y.oqt", "/q/X.oqt", "", ""}));
    }

private:
    SetupTestBench m_bench;
};

QTEST_MAIN(TestQuizInformation)
#include "tst_quizinformation.moc"
