/*
 * Drives PrintJob through a recording device and checks the laid-out pages: the test header, each
 * question form, answer keys, copies, page breaks, page numbers and header font sizes. Each case
 * resets the program state in init, loads a fixture quiz, builds PrintChoices from choices() or
 * noHeader(), and runs one job through runJob, which clicks the print command once. The expected
 * lines pair an x position with the printed text, so their numbers follow from the distinct fonts.
 * The 10 pt body takes one unit a character and five a line, across 200 units with a margin of 13
 * on each side.
 */
#include "app/quizstate.h"
#include "print/printjob.h"
#include "quiz/quizfixture.h"
#include "recordingprintdevice.h"

#include <QtTest>

namespace {

// Fonts the recording device tells apart; the 10 pt body gives one unit per character and
// five units per line.
PrintChoices choices()
{
    PrintChoices c;
    c.settings = DefaultPrintSettings();
    c.settings.titleText[0] = QStringLiteral("Quiz Title");
    // The four font names differ so records can be told apart by font; the fourth entry is the
    // body size, as headerFontsInWholePoints shows when it gives only that entry 9.5.
    c.settings.fontName = {QStringLiteral("Title"), QStringLiteral("Sub"), QStringLiteral("Student"), QStringLiteral("Body")};
    c.settings.fontSize = {QStringLiteral("20"), QStringLiteral("14"), QStringLiteral("10"), QStringLiteral("10")};
    return c;
}

PrintChoices noHeader()
{
    PrintChoices c = choices();
    // Clearing all five ticks drops the title and student lines, yet every test page still opens
    // with two empty lines (see testQuestionForms), and the page-break tests count those two.
    c.settings.titleTicked = {false, false, false, false, false};
    return c;
}

void runJob(RecordingPrintDevice &device, const PrintChoices &c, int mode)
{
    PrintHeaderState state;
    // A margin of 13 units is why every question number below stands at x 13 and its text at 17.
    state.MarginSize = 13;
    // The device outlives the job, so its records stay readable after runJob returns.
    PrintJob job(device, state, c, mode);
    job.cmdPrintItUp_Click();
}

QString underscores(int n)
{
    return QString(n, QLatin1Char('_'));
}

// A text of `lines` lines without blanks.
QString textOfLines(int lines)
{
    // The lines are joined with the quiz's [CR] marker rather than spaces, so the text prints as
    // exactly `lines` short lines, line1 to lineN, with no wrapping; the page-break tests rely on
    // that count.
    QStringList parts;
    for (int k = 1; k <= lines; ++k)
        parts << QStringLiteral("line%1").arg(k);
    return parts.join(QStringLiteral("[CR]"));
}

// The page-number footer "1" in the 10 pt body is one unit wide, so centring it on 200 units puts
// it at (200 − 1) / 2 = 99.5.
const QString footerOne = QStringLiteral("99.5:1");

} // namespace

class tst_PrintJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void copiesOfAJob_data();
    void copiesOfAJob();
    void testHeader_data();
    void testHeader();
    void testQuestionForms_data();
    void testQuestionForms();
    void questionMovedWhole_data();
    void questionMovedWhole();
    void pageNumbersOfTestAndKey();
    void answerKeyForms_data();
    void answerKeyForms();
    void answersOnlyEntries_data();
    void answersOnlyEntries();
    void keyChoicesShowTheQuizAmpersands();
    void uncountedEmptyLines_data();
    void uncountedEmptyLines();
    void answersOnlyEmptyLineUncounted();
    void headerFontsInWholePoints_data();
    void headerFontsInWholePoints();
};

void tst_PrintJob::init()
{
    ResetProgramState();
    // Unless a case loads its own quiz, it starts from one multiple-choice question with "yes"
    // marked right; a single question keeps each copy and each key to one page.
    LoadFixtureQuiz({{QStringLiteral("A0001"), QStringLiteral("[MC]"), {QStringLiteral("*yes"), QStringLiteral("no")}}});
}

void tst_PrintJob::copiesOfAJob_data()
{
    // Mode 1 prints the test, 2 the answer key and 3 both; oneKey matters only in mode 3, where
    // true prints a single key after the first copy and false prints a key after every copy.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("oneKey");
    QTest::addColumn<QStringList>("parts");

    const QString t = QStringLiteral("test");
    const QString k = QStringLiteral("key");
    QTest::addRow("test, three copies") << 1 << 3 << true << QStringList{t, t, t};
    QTest::addRow("answer key, two copies") << 2 << 2 << true << QStringList{k, k};
    QTest::addRow("both, three copies, one key") << 3 << 3 << true << QStringList{t, k, t, t};
    QTest::addRow("both, three copies, a key each") << 3 << 3 << false << QStringList{t, k, t, k, t, k};
    QTest::addRow("both, one copy") << 3 << 1 << true << QStringList{t, k};
}

// One document per job: every copy and every key on pages of its own, each numbered from 1.
void tst_PrintJob::copiesOfAJob()
{
    QFETCH(int, mode);
    QFETCH(int, copies);
    QFETCH(bool, oneKey);
    QFETCH(QStringList, parts);

    PrintChoices c = choices();
    c.copies = copies;
    c.oneAnswerKey = oneKey;
    RecordingPrintDevice device;
    runJob(device, c, mode);

    QStringList printed;
    // Each part of the one-question quiz fits one page, so every page must open with the title and
    // end with footer "1": numbering restarts for each copy and each key. The whole job must also
    // make exactly one EndDoc, as its last record.
    for (const QStringList &page : device.pageTexts()) {
        printed << (page.contains(QStringLiteral("Answer Key")) ? QStringLiteral("key") : QStringLiteral("test"));
        QCOMPARE(page.value(0), QStringLiteral("Quiz Title"));
        QCOMPARE(page.last(), QStringLiteral("1"));
    }
    QCOMPARE(printed, parts);
    QCOMPARE(device.count(RecordingPrintDevice::Record::EndDoc), 1);
    QCOMPARE(device.records.last().kind, RecordingPrintDevice::Record::EndDoc);
}

void tst_PrintJob::testHeader_data()
{
    QTest::addColumn<PrintChoices>("choices");
    QTest::addColumn<QStringList>("lines");

    // Both student lines are 45 characters at 10 pt: "Name: " and 39 underscores, or "Date: ", 22
    // underscores, "    Period: " and 5 underscores. Aligned right they start at 200 − 13 − 45 =
    // 142.
    const QString name = QStringLiteral("Name: ") + underscores(39);
    const QString date = QStringLiteral("Date: ") + underscores(22) + QStringLiteral("    Period: ") + underscores(5);

    // Title 20 pt: two units a character, ten a line.
    QTest::addRow("defaults: title, two student lines on the right")
        << choices()
        << QStringList{QStringLiteral("90:Quiz Title"), QStringLiteral("0:"), QStringLiteral("142:") + name, QStringLiteral("0:"),
                       QStringLiteral("142:") + date, QStringLiteral("0:"), QStringLiteral("0:"), QStringLiteral("0:"),
                       QStringLiteral("13:1.|17:Question")};

    // In the defaults row the ten-character title at 20 pt is 20 units wide and centres at (200 −
    // 20) / 2 = 90. Here the subtitle "Sub" at 14 pt is 4.2 wide and centres at 97.9, the student
    // lines move to the margin at 13, and the [CR] in the fifth text splits it into two lines.
    PrintChoices left = choices();
    left.settings.studentLinesRight = false;
    left.settings.titleTicked = {false, true, true, false, true};
    left.settings.titleText[1] = QStringLiteral("Sub");
    left.settings.titleText[4] = QStringLiteral("Class:[CR]Teacher:");
    QTest::addRow("subtitle, student lines on the left, [CR] honoured")
        << left
        << QStringList{QStringLiteral("97.9:Sub"), QStringLiteral("0:"), QStringLiteral("13:") + name, QStringLiteral("0:"),
                       QStringLiteral("13:Class:"), QStringLiteral("13:Teacher:"), QStringLiteral("0:"), QStringLiteral("0:"),
                       QStringLiteral("0:"), QStringLiteral("13:1.|17:Question")};

    // A ticked title with empty text still prints: its empty string centres at 100, and its empty
    // line follows.
    PrintChoices emptyTitle = noHeader();
    emptyTitle.settings.titleTicked[0] = true;
    emptyTitle.settings.titleText[0].clear();
    QTest::addRow("ticked title with no text: an empty line and its empty line")
        << emptyTitle
        << QStringList{QStringLiteral("100:"), QStringLiteral("0:"), QStringLiteral("0:"), QStringLiteral("0:"),
                       QStringLiteral("13:1.|17:Question")};
}

void tst_PrintJob::testHeader()
{
    QFETCH(PrintChoices, choices);
    QFETCH(QStringList, lines);

    RecordingPrintDevice device;
    runJob(device, choices, 1);
    QCOMPARE(device.pages().value(0).mid(0, lines.size()), lines);
    // The first record of a test page stands at y 15; questionMovedWhole expects a moved
    // question's number at the same y.
    QCOMPARE(device.records.first().y, 15.0);
}

void tst_PrintJob::testQuestionForms_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<int>("essayLines");
    QTest::addColumn<int>("fillInLength");
    QTest::addColumn<bool>("blankBetween");
    QTest::addColumn<bool>("wrapIndent");
    QTest::addColumn<QStringList>("lines");

    const QString question = QStringLiteral("13:1.|17:Question");
    const QString empty = QStringLiteral("0:");
    // 200 across less two margins of 13 and the question's indent of 4.
    const QString writing = QStringLiteral("17:") + underscores(170);
    const QStringList model{QStringLiteral("model answer")};

    // essayLines 2 gives three writing lines, each after two empty lines and followed by one empty
    // line; the exact-essay row with blankBetween adds a second closing empty line.
    QTest::addRow("essay, three lines")
        << QStringLiteral("[ES]") << model << 2 << 0 << false << true
        << (QStringList{question, empty, empty, writing, empty, empty, writing, empty, empty, writing, empty});
    QTest::addRow("exact essay, three lines, two closing lines")
        << QStringLiteral("[eS]") << model << 2 << 0 << true << true
        << (QStringList{question, empty, empty, writing, empty, empty, writing, empty, empty, writing, empty, empty});
    // A flash card with essayLines 0 still gets one writing line.
    QTest::addRow("flash card, one line") << QStringLiteral("[FC]") << model << 0 << 0 << false << true
                                          << QStringList{question, empty, empty, writing, empty};
    // The width between the margins would be 174: the line would run past the right margin.
    QTest::addRow("essay, wrap indent off: the line still ends at the margin")
        << QStringLiteral("[ES]") << model << 0 << 0 << false << false
        << QStringList{question, empty, empty, writing, empty};
    // fillInLength 1 gives half of the 170-unit line, 85 underscores. The next row's length 0
    // gives a quarter, 42.5, rounded to the even 42, and the drag rows' length 3 gives the full
    // 170. blankBetween adds one empty line before the blank and one after it.
    QTest::addRow("exact fill-in, half a line")
        << QStringLiteral("[bL]") << QStringList{QStringLiteral("answer")} << 0 << 1 << false << true
        << QStringList{question, empty, empty, QStringLiteral("17:") + underscores(85), empty};
    QTest::addRow("fill-in, a quarter line rounds to even, line between")
        << QStringLiteral("[BL]") << QStringList{QStringLiteral("answer")} << 0 << 0 << true << true
        << QStringList{question, empty, empty, empty, QStringLiteral("17:") + underscores(42), empty, empty};
    // Choices are lettered at x 21, four units past the question text. The empty third slot ends
    // the list, so "lost" never prints, and the right-answer mark "*" does not appear on the test.
    QTest::addRow("choices end at the first empty slot")
        << QStringLiteral("[MC]") << QStringList{QStringLiteral("wrong"), QStringLiteral("*right"), QString(), QStringLiteral("lost")}
        << 0 << 0 << false << true
        << QStringList{question, QStringLiteral("21:(A) wrong"), QStringLiteral("21:(B) right"), empty};
    // Each drag item prints in slot order without its leading digit. Two empty lines, the "Arrange
    // in proper sequence" prompt and a full-width line follow.
    QTest::addRow("drag items lose their place digit")
        << QStringLiteral("[DD]") << QStringList{QStringLiteral("1second"), QStringLiteral("0first"), QStringLiteral("2third")}
        << 0 << 3 << false << true
        << QStringList{question,
                       QStringLiteral("21:(A) second"),
                       QStringLiteral("21:(B) first"),
                       QStringLiteral("21:(C) third"),
                       empty,
                       empty,
                       QStringLiteral("17:Arrange in proper sequence: "),
                       writing,
                       empty};
    // Choice slots hold each quiz ampersand doubled, so every pair prints as one: "&&&&" becomes
    // "&&". [PA] slots are halved the same way, drag items are not.
    QTest::addRow("choices show each ampersand of the quiz once")
        << QStringLiteral("[MC]") << QStringList{QStringLiteral("salt && pepper"), QStringLiteral("*R&&&&D")} << 0 << 0
        << false << true << QStringList{question, QStringLiteral("21:(A) salt & pepper"), QStringLiteral("21:(B) R&&D"), empty};
    QTest::addRow("pool choices too") << QStringLiteral("[PA]") << QStringList{QStringLiteral("*Q && A")} << 0 << 0 << false
                                      << true << QStringList{question, QStringLiteral("21:(A) Q & A"), empty};
    QTest::addRow("drag items keep theirs, never doubled")
        << QStringLiteral("[DD]") << QStringList{QStringLiteral("0R&&D")} << 0 << 3 << false << true
        << QStringList{question, QStringLiteral("21:(A) R&&D"), empty, empty, QStringLiteral("17:Arrange in proper sequence: "),
                       writing, empty};
}

void tst_PrintJob::testQuestionForms()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, slots);
    QFETCH(int, essayLines);
    QFETCH(int, fillInLength);
    QFETCH(bool, blankBetween);
    QFETCH(bool, wrapIndent);
    QFETCH(QStringList, lines);

    LoadFixtureQuiz({{QStringLiteral("A0001"), tag, slots}});
    PrintChoices c = noHeader();
    c.essayLines = essayLines;
    c.fillInLength = fillInLength;
    c.settings.blankLineFormat = blankBetween ? 1 : 0;
    // wrapIndent is inverted: 0 keeps the wrap indent and 1 turns it off. blankLineFormat 1
    // selects the line between question and answer.
    c.settings.wrapIndent = wrapIndent ? 0 : 1;
    RecordingPrintDevice device;
    runJob(device, c, 1);

    const QStringList page = device.pages().value(0);
    QCOMPARE(device.pages().size(), 1);
    // With noHeader the page opens with two empty lines and ends with the footer alone, so
    // everything between them is compared exactly.
    QCOMPARE(page.mid(0, 2), (QStringList{QStringLiteral("0:"), QStringLiteral("0:")}));
    QCOMPARE(page.mid(2, page.size() - 3), lines);
    QCOMPARE(page.last(), footerOne);
}

void tst_PrintJob::questionMovedWhole_data()
{
    QTest::addColumn<int>("secondQuestionLines");
    QTest::addColumn<bool>("moved");

    // The first question leaves seven lines: its 40 lines and closing line below two header lines.
    QTest::addRow("fits exactly") << 6 << false;
    // Six text lines plus the closing line take exactly the seven lines left. Seven text lines
    // need eight, so the whole second question moves to page 2 rather than splitting.
    QTest::addRow("one line too many") << 7 << true;
}

void tst_PrintJob::questionMovedWhole()
{
    QFETCH(int, secondQuestionLines);
    QFETCH(bool, moved);

    FixtureQuestion first{QStringLiteral("A0001"), QStringLiteral("[MC]"), {}, textOfLines(40)};
    FixtureQuestion second{QStringLiteral("A0002"), QStringLiteral("[MC]"), {}, textOfLines(secondQuestionLines)};
    LoadFixtureQuiz({first, second});
    RecordingPrintDevice device;
    runJob(device, noHeader(), 1);

    const QList<QStringList> pages = device.pageTexts();
    QCOMPARE(pages.size(), moved ? 2 : 1);
    QCOMPARE(pages[0].last(), QStringLiteral("1"));
    if (moved) {
        // When the question moves, page 1 holds the two top lines, the first question's 41 lines
        // and the footer. Page 2 starts with "2. line1", and its number "2." is placed at the page
        // top, y 15.
        QCOMPARE(pages[0].size(), 2 + 41 + 1);
        QCOMPARE(pages[1].first(), QStringLiteral("2. line1"));
        QCOMPARE(pages[1].last(), QStringLiteral("2"));
        for (const RecordingPrintDevice::Record &r : device.records) {
            if (r.text == QLatin1String("2."))
                QCOMPARE(r.y, 15.0);
        }
    } else {
        // Otherwise the one page holds 2 + 41 lines, the second question's lines, its closing line
        // and the footer.
        QCOMPARE(pages[0].size(), 2 + 41 + secondQuestionLines + 1 + 1);
    }
}

// Each part numbers its own pages from 1, the key too when it follows a test of several pages.
void tst_PrintJob::pageNumbersOfTestAndKey()
{
    // 120 two-choice questions take the test and the key past three pages each, so the restarted
    // numbering is checked over several pages of both parts.
    QList<FixtureQuestion> questions;
    for (int n = 1; n <= 120; ++n)
        questions << FixtureQuestion{QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("[MC]"),
                                     {QStringLiteral("*one"), QStringLiteral("two")}};
    LoadFixtureQuiz(questions);
    RecordingPrintDevice device;
    runJob(device, choices(), 3);

    QStringList footers;
    int keyStart = -1;
    const QList<QStringList> pages = device.pageTexts();
    for (int p = 0; p < pages.size(); ++p) {
        footers << pages[p].last();
        if (keyStart < 0 && pages[p].contains(QStringLiteral("Answer Key")))
            keyStart = p;
    }
    // keyStart is the first page holding "Answer Key". Test pages count 1, 2, 3… and key pages
    // count from 1 again at keyStart.
    QVERIFY(keyStart >= 3);
    QVERIFY(pages.size() - keyStart >= 3);
    for (int p = 0; p < pages.size(); ++p)
        QCOMPARE(footers[p], QString::number(p < keyStart ? p + 1 : p - keyStart + 1));
    // Lines start at y 15 and advance five units, so fifty body lines reach 265; any line-ending
    // text lower than that must be a footer at 270.
    for (const RecordingPrintDevice::Record &r : device.records) {
        if (r.kind == RecordingPrintDevice::Record::Text && r.lineEnd && r.y > 265)
            QCOMPARE(r.y, 270.0);   // only footers stand below the bottom limit
    }
}

void tst_PrintJob::answerKeyForms_data()
{
    QTest::addColumn<bool>("answersOnly");
    QTest::addColumn<bool>("blankBetween");
    QTest::addColumn<bool>("title");
    QTest::addColumn<QStringList>("lines");

    const QString empty = QStringLiteral("0:");
    // The key heading is the title at 90 with two empty lines, then "Answer Key": ten characters
    // at 10 pt, centred at (200 − 10) / 2 = 95. Three empty lines follow.
    const QStringList heading{QStringLiteral("90:Quiz Title"), empty, empty, QStringLiteral("95:Answer Key"), empty, empty, empty};
    // answerKey 0 is answers only: letters of the marked choices, fill-in answers joined by
    // commas, and a fixed text for the essay, each entry followed by one empty line. The next row
    // shows the blank-line option leaves this form unchanged.
    QTest::addRow("answers only")
        << true << false << true
        << heading + QStringList{QStringLiteral("13:1. B, D"), empty, QStringLiteral("13:2. ans one, ans two"), empty,
                                 QStringLiteral("13:3. Essay Question. (Flash Card)"), empty};
    QTest::addRow("answers only ignore the blank-line option")
        << true << true << true
        << heading + QStringList{QStringLiteral("13:1. B, D"), empty, QStringLiteral("13:2. ans one, ans two"), empty,
                                 QStringLiteral("13:3. Essay Question. (Flash Card)"), empty};
    // With the questions, marked choices carry "*" before their letter, fill-in answers stand on
    // lines of their own at 21, and the essay gets the fixed text indented by six spaces.
    const QStringList questions{QStringLiteral("13:1.|17:Question"),
                                QStringLiteral("21:(A) a"),
                                QStringLiteral("21:*(B) b"),
                                QStringLiteral("21:(C) c"),
                                QStringLiteral("21:*(D) d"),
                                empty,
                                QStringLiteral("13:2.|17:Question"),
                                QStringLiteral("21:ans one"),
                                QStringLiteral("21:ans two"),
                                empty,
                                QStringLiteral("13:3.|17:Question"),
                                QStringLiteral("21:      Essay Question. (Flash Card)"),
                                empty};
    QTest::addRow("questions and answers") << false << false << true << heading + questions;
    QTest::addRow("questions and answers, a line between, two after")
        << false << true << true
        << heading
               + QStringList{QStringLiteral("13:1.|17:Question"),
                             empty,
                             QStringLiteral("21:(A) a"),
                             QStringLiteral("21:*(B) b"),
                             QStringLiteral("21:(C) c"),
                             QStringLiteral("21:*(D) d"),
                             empty,
                             empty,
                             QStringLiteral("13:2.|17:Question"),
                             empty,
                             QStringLiteral("21:ans one"),
                             QStringLiteral("21:ans two"),
                             empty,
                             empty,
                             QStringLiteral("13:3.|17:Question"),
                             empty,
                             QStringLiteral("21:      Essay Question. (Flash Card)"),
                             empty,
                             empty};
    // Without a title, a single empty line comes before the heading in place of the title and its
    // two empty lines.
    QTest::addRow("no title: an empty line, the heading, three empty lines")
        << false << false << false << QStringList{empty, QStringLiteral("95:Answer Key"), empty, empty, empty} + questions;
}

void tst_PrintJob::answerKeyForms()
{
    QFETCH(bool, answersOnly);
    QFETCH(bool, blankBetween);
    QFETCH(bool, title);
    QFETCH(QStringList, lines);

    LoadFixtureQuiz({{QStringLiteral("A0001"), QStringLiteral("[MC]"),
                      {QStringLiteral("a"), QStringLiteral("*b"), QStringLiteral("c"), QStringLiteral("*d")}},
                     {QStringLiteral("A0002"), QStringLiteral("[BL]"), {QStringLiteral("ans one"), QStringLiteral("ans two")}},
                     {QStringLiteral("A0003"), QStringLiteral("[ES]"), {QStringLiteral("model")}}});
    PrintChoices c = choices();
    c.settings.answerKey = answersOnly ? 0 : 1;
    c.settings.blankLineFormat = blankBetween ? 1 : 0;
    c.settings.titleTicked[0] = title;
    RecordingPrintDevice device;
    runJob(device, c, 2);

    QCOMPARE(device.pages().size(), 1);
    const QStringList page = device.pages().value(0);
    QCOMPARE(page.mid(0, page.size() - 1), lines);
    QCOMPARE(page.last(), footerOne);
}

void tst_PrintJob::answersOnlyEntries_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<QString>("entry");

    // With no marked choice the entry is the number alone, "1. ".
    QTest::addRow("no marked choice") << QStringLiteral("[SO]") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                      << QStringLiteral("1. ");
    // An empty tag still lists its marked choices, here all eight letters A to H.
    QTest::addRow("all eight marked")
        << QString() << QStringList{QStringLiteral("*a"), QStringLiteral("*b"), QStringLiteral("*c"), QStringLiteral("*d"),
                                    QStringLiteral("*e"), QStringLiteral("*f"), QStringLiteral("*g"), QStringLiteral("*h")}
        << QStringLiteral("1. A, B, C, D, E, F, G, H");
    // Each drag item, in slot order, names the letter its digit stands for: digits 2, 0, 1 read as
    // C, A, B.
    QTest::addRow("drag items name their places")
        << QStringLiteral("[DD]") << QStringList{QStringLiteral("2c"), QStringLiteral("0a"), QStringLiteral("1b")}
        << QStringLiteral("1. Sequence = C, A, B");
    // The exact fill-in [bL] is keyed like [BL], from its first slot. An empty first slot gives an
    // empty entry even when a later slot has text.
    QTest::addRow("exact fill-in keyed as fill-in") << QStringLiteral("[bL]") << QStringList{QStringLiteral("Paris")}
                                                    << QStringLiteral("1. Paris");
    QTest::addRow("fill-in with empty first slot") << QStringLiteral("[BL]") << QStringList{QString(), QStringLiteral("lost")}
                                                   << QStringLiteral("1. ");
    QTest::addRow("exact essay") << QStringLiteral("[eS]") << QStringList{QStringLiteral("m")}
                                 << QStringLiteral("1. Essay Question. (Flash Card)");
    QTest::addRow("flash card") << QStringLiteral("[FC]") << QStringList{QStringLiteral("back")}
                                << QStringLiteral("1. Essay Question. (Flash Card)");
}

void tst_PrintJob::answersOnlyEntries()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, slots);
    QFETCH(QString, entry);

    LoadFixtureQuiz({{QStringLiteral("A0001"), tag, slots}});
    RecordingPrintDevice device;
    runJob(device, noHeader(), 2);
    // With noHeader the key opens with an empty line, the heading and three empty lines, so index
    // 5 holds the first entry.
    QCOMPARE(device.pageTexts().value(0).value(5), entry);
}

// Only the multiple-choice slots hold their ampersands doubled; the key prints each as the quiz has it.
void tst_PrintJob::keyChoicesShowTheQuizAmpersands()
{
    // Only the [SO] choice is halved to one ampersand; the fill-in answers print as stored, with
    // one ampersand or two.
    LoadFixtureQuiz({{QStringLiteral("A0001"), QStringLiteral("[SO]"), {QStringLiteral("*salt && pepper"), QStringLiteral("oil")}},
                     {QStringLiteral("A0002"), QStringLiteral("[BL]"), {QStringLiteral("R&D")}},
                     {QStringLiteral("A0003"), QStringLiteral("[bL]"), {QStringLiteral("R&&D")}}});
    PrintChoices c = noHeader();
    c.settings.answerKey = 1;
    RecordingPrintDevice device;
    runJob(device, c, 2);
    const QStringList page = device.pageTexts().value(0);
    QVERIFY2(page.contains(QStringLiteral("*(A) salt & pepper")), qPrintable(page.join(QLatin1Char('\n'))));
    QVERIFY(page.contains(QStringLiteral("R&D")));
    QVERIFY(page.contains(QStringLiteral("R&&D")));
}

void tst_PrintJob::uncountedEmptyLines_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("slots");
    QTest::addColumn<int>("firstQuestionLines");
    QTest::addColumn<bool>("moved");

    // A first question of 44 lines and its closing line leave three lines. A fill-in question
    // counts its text, its blank and its closing line; the two empty lines before the blank are
    // printed but not counted.
    QTest::addRow("fill-in fits by its counted lines") << QStringLiteral("[BL]") << QStringList{QStringLiteral("a")} << 44 << false;
    QTest::addRow("fill-in, one line too many") << QStringLiteral("[BL]") << QStringList{QStringLiteral("a")} << 45 << true;
    // A drag question counts four lines here. After 43 first-question lines four remain and it
    // fits; after 44 only three remain and it moves.
    QTest::addRow("drag fits by its counted lines") << QStringLiteral("[DD]") << QStringList{QStringLiteral("0a")} << 43 << false;
    QTest::addRow("drag, one line too many") << QStringLiteral("[DD]") << QStringList{QStringLiteral("0a")} << 44 << true;
}

void tst_PrintJob::uncountedEmptyLines()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, slots);
    QFETCH(int, firstQuestionLines);
    QFETCH(bool, moved);

    FixtureQuestion first{QStringLiteral("A0001"), QStringLiteral("[MC]"), {}, textOfLines(firstQuestionLines)};
    LoadFixtureQuiz({first, {QStringLiteral("A0002"), tag, slots}});
    RecordingPrintDevice device;
    runJob(device, noHeader(), 1);
    const QList<QStringList> pages = device.pageTexts();
    QCOMPARE(pages.size(), moved ? 2 : 1);
    // A moved question opens the last page, so its first line is "2. Question" exactly when it
    // moved.
    QCOMPARE(pages.last().first() == QLatin1String("2. Question"), moved);
}

// An answers-only entry counts its own line, not the empty line after it: the last entry of a
// page may stand on the last line above the bottom limit.
void tst_PrintJob::answersOnlyEmptyLineUncounted()
{
    QList<FixtureQuestion> questions;
    for (int n = 1; n <= 30; ++n)
        questions << FixtureQuestion{QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("[MC]"),
                                     {QStringLiteral("*one")}};
    LoadFixtureQuiz(questions);
    RecordingPrintDevice device;
    runJob(device, noHeader(), 2);

    // The heading ends at 40; each entry and its empty line take ten units, and an entry
    // starting at 260 still has its one line.
    const QList<QStringList> pages = device.pageTexts();
    QCOMPARE(pages.size(), 2);
    // Entries start at 40, 50, … 260, that is 40 + 22 × 10, giving 23 on page 1; entry 24 would
    // start at 270 and goes to page 2.
    QCOMPARE(pages[0].filter(QStringLiteral(". A")).size(), 23);
    QCOMPARE(pages[1].first(), QStringLiteral("24. A"));
}

void tst_PrintJob::headerFontsInWholePoints_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("points");

    // Header sizes round half to even: 10.5 gives 10 and 11.5 gives 12. Other fractions round to
    // the nearest point.
    QTest::addRow("half to the even point below") << QStringLiteral("10.5") << 10.0;
    QTest::addRow("half to the even point above") << QStringLiteral("11.5") << 12.0;
    QTest::addRow("below a half") << QStringLiteral("12.4") << 12.0;
    QTest::addRow("above a half") << QStringLiteral("12.6") << 13.0;
}

// The title, subtitle, student-line and key heading fonts are whole points; the body keeps its fraction.
void tst_PrintJob::headerFontsInWholePoints()
{
    QFETCH(QString, size);
    QFETCH(double, points);

    PrintChoices c = choices();
    c.settings.titleTicked = {true, true, true, false, false};
    c.settings.titleText[1] = QStringLiteral("Subtitle");
    c.settings.fontSize = {size, size, size, QStringLiteral("9.5")};
    RecordingPrintDevice device;
    runJob(device, c, 3);

    QHash<QString, double> sizes;
    // The hash is keyed by the first five characters, and a later record with the same start
    // overwrites an earlier one, so each key keeps the size of its last match.
    for (const RecordingPrintDevice::Record &r : device.records)
        sizes.insert(r.text.left(5), r.fontSize);
    QCOMPARE(sizes.value(QStringLiteral("Quiz ")), points);
    QCOMPARE(sizes.value(QStringLiteral("Subti")), points);
    QCOMPARE(sizes.value(QStringLiteral("Name:")), points);
    // The key heading is expected at 10 whatever the tested size, and the question number "1."
    // keeps the body's 9.5 with its fraction.
    QCOMPARE(sizes.value(QStringLiteral("Answe")), 10.0);
    QCOMPARE(sizes.value(QStringLiteral("1.")), 9.5);
}

// The cases run under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(tst_PrintJob)
#include "tst_printjob.moc"
