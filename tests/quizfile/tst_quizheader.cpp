/*
 * Checks how a quiz file's header block is read: the time-limit parser, the version line whose
 * angle-bracket tags switch modes and raise the minimum version, and a whole file read through
 * ReadQuizBytes with a ScriptedReadingHost that records each moment the reader hands to the user.
 * Each test starts from ResetProgramState, and results are read back from the shared State(),
 * whose Header and Loaded parts the reader fills. The file-date tests pin the text used for
 * QuizModified when no modification line is given, per locale.
 */
#include "app/quizstate.h"
#include "quizfile/quizheader.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"

#include <QTest>

namespace {

// Wraps ReadQuizBytes so the modification time can be left out; a default QDateTime is an invalid
// one.
QuizFileOutcome read(const QByteArray &text, ScriptedReadingHost &host, const QDateTime &modified = QDateTime())
{
    return ReadQuizBytes(text, modified, host);
}

} // namespace

class TestQuizHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The reader writes into program-wide state, so each test starts from a reset one; without it
    // a header from the test before would leak into the next.
    void init() { ResetProgramState(); }

    void timeLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        // The text is minutes, optionally followed by a colon and seconds, both possibly
        // fractional, and the result is whole seconds: 1.5 minutes is 1.5 × 60 = 90.
        QTest::addRow("minutes") << "5" << 300;
        QTest::addRow("minutes and seconds") << "1:30" << 90;
        QTest::addRow("fraction of minutes") << "1.5" << 90;
        QTest::addRow("only the start after the first colon counts") << "1:30:15" << 90;
        // Empty or unparsable text yields 0 seconds rather than no value; only a result that does
        // not fit gives nullopt.
        QTest::addRow("empty") << "" << 0;
        QTest::addRow("not a number") << "soon" << 0;
        // Negative input is not refused: −2 × 60 = −120.
        QTest::addRow("negative") << "-2" << -120;
        QTest::addRow("minutes rounded half to even") << "0.0125" << 1;      // 0.75 s
        // 30.5 seconds is a tie and rounds to the even 30, not to 31.
        QTest::addRow("sum rounded half to even") << "0:30.5" << 30;
        // The minutes are rounded on their own before the seconds are added, and the tie 1.5 then
        // rounds to the even 2.
        QTest::addRow("fractional minutes then seconds") << "0.0125:0.5" << 2;   // round(0.75) + 0.5 = 1.5
    }

    void timeLimit()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QCOMPARE(TimeLimitFromText(text), std::optional<qint32>(seconds));
    }

    void timeLimitThatDoesNotFitFails()
    {
        // 40000000 minutes are 2,400,000,000 seconds, above the qint32 maximum of 2,147,483,647,
        // so no value comes back.
        QCOMPARE(TimeLimitFromText("40000000"), std::nullopt);
        // Values beyond any integer range fail as well, in the minutes part here and in the
        // seconds part below.
        QCOMPARE(TimeLimitFromText("1e300"), std::nullopt);
        QCOMPARE(TimeLimitFromText("1:1e300"), std::nullopt);
    }

    void versionFlags_data()
    {
        // ApplyVersionFlags returns the effective minimum version and sets the header's mode
        // fields from the <MONO>, <SEQQ>, <RECY> and <NOFB> tags, which match in any case, in any
        // place and any number of times.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("mono");
        QTest::addColumn<bool>("keepOrder");
        QTest::addColumn<bool>("recycle");
        QTest::addColumn<int>("noFeedback");
        // <NOFB> needs 2.92, so the stated 2.5 is raised and NoFeedbackMode becomes −1; without
        // the tag it stays 0.
        QTest::addRow("no feedback raises 2.5") << "2.5 <nofb>" << "2.92" << false << false << false << -1;
        QTest::addRow("trailing zeros dropped") << "3.00" << "3" << false << false << false << 0;
        // With no number the floor 2.63 is returned, or 2.75 when only <MONO> asks for more.
        QTest::addRow("empty") << "" << "2.63" << false << false << false << 0;
        QTest::addRow("mono alone") << "<MONO>" << "2.75" << true << false << false << 0;
        QTest::addRow("every flag on the line") << "2.5 <RECY> <NOFB>" << "2.92" << false << false << true << -1;
        QTest::addRow("all four in mixed case") << "<Mono><seqq><RECY><nofb>" << "2.92" << true << true << true << -1;
        // A stated number above what the tags need is kept as written.
        QTest::addRow("higher number wins over flags") << "3.1 <SEQQ>" << "3.1" << false << true << false << 0;
        QTest::addRow("number after the flags") << "<RECY> 3.5" << "3.5" << false << false << true << 0;
        QTest::addRow("repeated flag") << "<MONO><mono>" << "2.75" << true << false << false << 0;
        QTest::addRow("plain version") << "2.9" << "2.9" << false << false << false << 0;
        QTest::addRow("not a number") << "latest" << "2.63" << false << false << false << 0;
    }

    void versionFlags()
    {
        QFETCH(QString, value);
        QFETCH(QString, version);
        // A fresh QuizHeader, so every mode field starts from its default and only the parsed
        // value can change it.
        QuizHeader header;
        header.MinVersion = value;
        QCOMPARE(ApplyVersionFlags(header), version);
        QTEST(header.MonoFontSuggested, "mono");
        QTEST(header.KeepQuestionOrder, "keepOrder");
        QTEST(header.RecycleIncorrect, "recycle");
        QTEST(header.NoFeedbackMode, "noFeedback");
    }

    void headerBlock()
    {
        ScriptedReadingHost host;
        bool filledWhenShown = false;
        // Runs while the information window is up and records whether the header was already
        // complete then, including the second TITL and the applied <mono> tag.
        host.whileInformationShows = [&] {
            const QuizHeader &header = State().Header;
            filledWhenShown = header.QuizTitle == u"Second" && header.MinVersion == u"2.75" && header.MonoFontSuggested;
        };
        // Keys match in any case, values are trimmed, a later TITL replaces an earlier one, and
        // blanks around the TIME colon are allowed. The line starting TITLE has no colon after
        // four letters, so it ends the block and becomes the first question.
        const QByteArray file = "titl: First\n"
                                "AUTH:   Ann Example   \n"
                                "Comp:Bob\n"
                                "MODI: 1 May 2026\n"
                                "NOTE: Read carefully.\n"
                                "MVER: <mono>\n"
                                "TIME: 1 : 30\n"
                                "TITL: Second\n"
                                "TITLE of the first question\n"
                                "*A\n";
        QCOMPARE(read(file, host), QuizFileOutcome::Read);
        const QuizHeader &header = State().Header;
        QCOMPARE(header.QuizTitle, QString("Second"));
        QCOMPARE(header.QuizAuthor, QString("Ann Example"));
        QCOMPARE(header.QuizCompiledBy, QString("Bob"));
        QCOMPARE(header.QuizModified, QString("1 May 2026"));
        QCOMPARE(header.QuizNote, QString("Read carefully."));
        QCOMPARE(header.TimeLimitSeconds, 90);
        // A header block without a timer request brings just these two moments, hide before
        // information.
        QCOMPARE(host.moments, (QStringList{"hide", "information"}));
        QVERIFY(filledWhenShown);
        // Questions are numbered from 1, so the first one sits at index 1.
        QCOMPARE(State().LoadedQuestionCount, 1);
        QCOMPARE(State().Loaded.FileQuestions.at(1), QString("TITLE of the first question"));
    }

    void blankTitleStaysEmpty()
    {
        ScriptedReadingHost host;
        // A title of only blanks trims to empty, and a header block without MVER still yields the
        // floor version 2.63.
        read("TITL:    \nQ\n*A\n", host);
        QCOMPARE(State().Header.QuizTitle, QString());
        QCOMPARE(State().Header.MinVersion, QString("2.63"));
    }

    void noHeaderBlock()
    {
        ScriptedReadingHost host;
        // A value left from an earlier quiz, to show the header is cleared even when the file has
        // no header block.
        State().Header.QuizTitle = "from the quiz before";
        read("Question\n*A\n", host);
        QVERIFY(host.moments.isEmpty());
        QCOMPARE(State().Header.QuizTitle, QString());
        // Without a header block no version is worked out at all, so MinVersion stays empty rather
        // than 2.63.
        QCOMPARE(State().Header.MinVersion, QString());
        QCOMPARE(State().Header.QuizModified, QString());
    }

    void userSetsTheTimer_data()
    {
        // typedTime is what the scripted host answers when the reader asks the user for a time; an
        // empty optional stands for the dialog closed without OK.
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<int>("seconds");
        QTest::addRow("typed 2:05") << std::optional<QString>("2:05") << 125;
        // Leading blanks are accepted: 3 minutes give 180 seconds.
        QTest::addRow("typed minutes") << std::optional<QString>(" 3") << 180;
        QTest::addRow("closed without OK") << std::optional<QString>() << 0;
        QTest::addRow("typed nothing") << std::optional<QString>("") << 0;
    }

    void userSetsTheTimer()
    {
        QFETCH(std::optional<QString>, typed);
        QFETCH(int, seconds);
        ScriptedReadingHost host;
        host.typedTime = typed;
        // A TIME value of < user > makes the reader ask the host, which shows as a timer moment
        // before the usual two.
        read("TIME: < user >\nQ\n*A\n", host);
        QCOMPARE(host.moments, (QStringList{"timer", "hide", "information"}));
        QCOMPARE(State().Header.TimeLimitSeconds, seconds);
    }

    void fileDateWhenNoModificationLine()
    {
        // QuizModified here is formatted with the default locale, so the test sets it and puts the
        // C locale back afterwards.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ScriptedReadingHost host;
        // The file's own modification time fills QuizModified because the header has no MODI line.
        const QDateTime modified(QDate(2026, 3, 7), QTime(16, 5, 9), Qt::UTC);
        read("TITL: Dated\nQ\n*A\n", host, modified);
        // Month, day and two-digit year joined by dots, then 16:05:09 as a 12-hour time with a
        // lower-case suffix and no blank.
        QCOMPARE(State().Header.QuizModified, QString("3.7.26, 4:05:09pm"));
        QLocale::setDefault(QLocale::c());
    }

    // FileDateText takes the locale as a parameter, so these rows need no change of the default
    // locale.
    void fileDateFormat_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        // The time ends the text: a time zone in the locale's long format is left out.
        QTest::addRow("US: slashes and AM") << QLocale(QLocale::English, QLocale::UnitedStates) << "12.17.26, 9:08:07am";
        QTest::addRow("German: only the blank changes") << QLocale(QLocale::German, QLocale::Germany) << "17.12.26, 09:08:07";
        QTest::addRow("Spanish: zone in brackets") << QLocale(QLocale::Spanish, QLocale::Spain) << "17.12.26, 9:08:07";
        QTest::addRow("Chinese: zone before the time") << QLocale(QLocale::Chinese, QLocale::China) << "2026.12.17, 09:08:07";
        QTest::addRow("Bulgarian: quoted text kept") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria)
                                                     << QString::fromUtf8("17.12.26, г., 9:08:07, ч.");
    }

    void fileDateFormat()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // Day 17 and month 12 cannot be mistaken for each other, so each row shows its locale's
        // order of day and month.
        QCOMPARE(FileDateText(QDateTime(QDate(2026, 12, 17), QTime(9, 8, 7), Qt::UTC), locale), text);
    }

    // A read past the end abandons the header block: no version worked out, no information
    // window, and the last header line stays as the first question's text.
    void headerRunningIntoTheEnd()
    {
        ScriptedReadingHost host;
        // The file ends right after the MVER line with no line end and no question, so the reader
        // runs out inside the header block.
        read("TITL: Only a header\nMVER: <RECY>", host);
        QVERIFY(host.moments.isEmpty());
        QCOMPARE(State().Header.QuizTitle, QString("Only a header"));
        // MinVersion keeps the raw tag because the version was never worked out.
        QCOMPARE(State().Header.MinVersion, QString("<RECY>"));
        QCOMPARE(State().LoadedQuestionCount, 1);
        QCOMPARE(State().Loaded.FileQuestions.at(1), QString("MVER: <RECY>"));
    }

    void timeThatDoesNotFitAbandonsTheBlock()
    {
        ScriptedReadingHost host;
        // 99999999 minutes are 5,999,999,940 seconds, beyond qint32, so TimeLimitFromText fails
        // and the block is dropped at that line: NOTE is never read and the TIME line becomes the
        // first question.
        read("TITL: T\nTIME: 99999999\nNOTE: never read\nQ\n*A\n", host);
        QVERIFY(host.moments.isEmpty());
        QCOMPARE(State().Header.TimeLimitSeconds, 0);
        QCOMPARE(State().Header.QuizNote, QString());
        QCOMPARE(State().Loaded.FileQuestions.at(1), QString("TIME: 99999999"));
    }
};

QTEST_GUILESS_MAIN(TestQuizHeader)
#include "tst_quizheader.moc"
