/*
 * Drives PageLayout against RecordingPrintDevice, whose 10-point text is one unit per character
 * and five units per line, and compares the recorded pieces and pen positions with the expected
 * lines. Each wrapping and blank-line case is run twice on one layout. The first run measures: it
 * must record nothing and return the line count. The second run prints: it must return 0 and
 * produce exactly those lines. Separate slots cover kerned widths, centred and right-aligned
 * lines, the page-break footer and the count of lines left above the bottom limit.
 */
#include "print/pagelayout.h"
#include "recordingprintdevice.h"

#include <QtTest>

class tst_PageLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printWrapped_data();
    void printWrapped();
    void kernedLinesBreakByTheirWholeWidth_data();
    void kernedLinesBreakByTheirWholeWidth();
    void singleLines_data();
    void singleLines();
    void checkPageBreak_data();
    void checkPageBreak();
    void linesLeft_data();
    void linesLeft();
};

// A narrow page (30 units across, margins of 2, one unit per character) keeps the texts short:
// a question's first line starts at 6 with 22 units of room, a choice's at 10 with 18, a plain
// line at 2 with 26.
void tst_PageLayout::printWrapped_data()
{
    // The lines column holds the first page as device.pages() gives it: each piece is "x:text",
    // and the pieces of one line are joined by "|".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("wrapIndent");
    QTest::addColumn<QStringList>("lines");

    // Exactly 26 letters in 26 units give one line, neither cut nor preceded by an empty line,
    // while the next row's 36 letters get both.
    QTest::addRow("no blank, as wide as the line: one line")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:abcdefghijklmnopqrstuvwxyz")};
    QTest::addRow("no blank, wider than the line: empty line first, then cut at the line's width")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:"), QStringLiteral("2:abcdefghijklmnopqrstuvwxyz"), QStringLiteral("2:0123456789")};
    QTest::addRow("empty text: one empty line") << QString() << QStringLiteral("L") << true << QStringList{QStringLiteral("2:")};
    // The number "3." prints at 2 and its text piece at 6 is empty because the [CR] ends the line
    // at once; the rest still starts at 6 because wrap indent is on.
    QTest::addRow("leading [CR]: the number's line is empty")
        << QStringLiteral("[CR]one two") << QStringLiteral("Q3") << true
        << QStringList{QStringLiteral("2:3.|6:"), QStringLiteral("6:one two")};
    QTest::addRow("word too wide on an empty line: empty line first, the word cut")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz0 tail") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:"), QStringLiteral("2:abcdefghijklmnopqrstuvwxyz"), QStringLiteral("2:0 tail")};
    // The word is 26 units wide and 27 with its blank. On the fresh line the word stays whole and
    // the blank runs past the edge, unlike the row above, where the word alone is too wide and
    // gets cut.
    QTest::addRow("only the closing blank too wide: empty line first, the word whole")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz tail") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:"), QStringLiteral("2:abcdefghijklmnopqrstuvwxyz "), QStringLiteral("2:tail")};
    // After "x " the line is not empty, so no empty line comes first. The 50 letters are cut into
    // 22, 22 and 6, since 22 is the room from 6 to 28.
    QTest::addRow("word longer than two lines, continuation under the question")
        << QStringLiteral("x ") + QString(50, QLatin1Char('w')) << QStringLiteral("Q1") << true
        << QStringList{QStringLiteral("2:1.|6:x "), QStringLiteral("6:") + QString(22, QLatin1Char('w')),
                       QStringLiteral("6:") + QString(22, QLatin1Char('w')), QStringLiteral("6:") + QString(6, QLatin1Char('w'))};
    // 25 letters plus e, its combining accent and b make 28 code units. A cut at 26 would fall
    // between the e and its accent, so the cut comes after the 25th letter instead.
    QTest::addRow("letters with accents are never cut apart")
        << QString(25, QLatin1Char('a')) + QStringLiteral("e\u0301b") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:"), QStringLiteral("2:") + QString(25, QLatin1Char('a')), QStringLiteral("2:e\u0301b")};
    QTest::addRow("last word wider than the room left: next line")
        << QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:aaaaaaaaaa bbbbbbbbbb "), QStringLiteral("2:cccccccccc")};
    QTest::addRow("word before a last [CR] wider than the room left: next line")
        << QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc[CR]d") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:aaaaaaaaaa bbbbbbbbbb "), QStringLiteral("2:cccccccccc"), QStringLiteral("2:d")};
    // 12 + 1 + 12 + 1 = 26, so a word whose closing blank ends exactly at the right edge still
    // fits.
    QTest::addRow("words exactly as wide as the line fit")
        << QStringLiteral("aaaaaaaaaaaa bbbbbbbbbbbb cc") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:aaaaaaaaaaaa bbbbbbbbbbbb "), QStringLiteral("2:cc")};
    QTest::addRow("last word exactly as wide as the line fits")
        << QStringLiteral("aaaaaaaaaaaa bbbbbbbbbbbbb") << QStringLiteral("L") << true
        << QStringList{QStringLiteral("2:aaaaaaaaaaaa bbbbbbbbbbbbb")};
    // The room is 22 units. "aaaa bbbb cccc dddd " takes 20 and "eeee " would reach 25, so each
    // line holds four words.
    QTest::addRow("question, wrap indent on: under its own text")
        << QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jj") << QStringLiteral("Q1") << true
        << QStringList{QStringLiteral("2:1.|6:aaaa bbbb cccc dddd "), QStringLiteral("6:eeee ffff gggg hhhh "),
                       QStringLiteral("6:iiii jj")};
    // The continuation starts at the margin and so has room for one more word.
    QTest::addRow("question, wrap indent off: at the margin")
        << QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii j") << QStringLiteral("Q1") << false
        << QStringList{QStringLiteral("2:1.|6:aaaa bbbb cccc dddd "), QStringLiteral("2:eeee ffff gggg hhhh iiii j")};
    // "(A) aaaa bbbb " uses 14 of 18 units. "cccc " would reach 19, one past the room, so it moves
    // on even though the word alone would end at exactly 18. The continuation starts at 14, the
    // choice's x plus the width of "(A) ", and its 14 units hold "cccc dddd eeee" exactly.
    QTest::addRow("choice, wrap indent on: under the text after its letter")
        << QStringLiteral("(A) aaaa bbbb cccc dddd eeee") << QStringLiteral("A") << true
        << QStringList{QStringLiteral("10:(A) aaaa bbbb "), QStringLiteral("14:cccc dddd eeee")};
    QTest::addRow("choice, wrap indent off") << QStringLiteral("(A) aaaa bbbb cccc dddd eeee") << QStringLiteral("A")
                                             << false
                                             << QStringList{QStringLiteral("10:(A) aaaa bbbb "), QStringLiteral("2:cccc dddd eeee")};
    QTest::addRow("[CR] between two words") << QStringLiteral("one[CR]two three") << QStringLiteral("L") << true
                                            << QStringList{QStringLiteral("2:one"), QStringLiteral("2:two three")};
    QTest::addRow("[CR] after the last blank") << QStringLiteral("one two[CR]three") << QStringLiteral("L") << true
                                               << QStringList{QStringLiteral("2:one two"), QStringLiteral("2:three")};
    QTest::addRow("blank line kind starts at the question's indent")
        << QStringLiteral("__________") << QStringLiteral("B") << true << QStringList{QStringLiteral("6:__________")};
    // "99." and a blank fill the indent; "100." would touch its text.
    QTest::addRow("two-digit question number keeps the indent")
        << QStringLiteral("aaaa bbbb cccc dddd eeee") << QStringLiteral("Q99") << true
        << QStringList{QStringLiteral("2:99.|6:aaaa bbbb cccc dddd "), QStringLiteral("6:eeee")};
    // "100." is four units wide and ends at 6, so one blank pushes the text to 7. The room drops
    // to 21 units, and the continuation lines also start at 7.
    QTest::addRow("three-digit question number: a blank before the text, lines under it")
        << QStringLiteral("aaaa bbbb cccc dddd eeee") << QStringLiteral("Q100") << true
        << QStringList{QStringLiteral("2:100.|7:aaaa bbbb cccc dddd "), QStringLiteral("7:eeee")};
    QTest::addRow("three-digit question number, wrap indent off")
        << QStringLiteral("aaaa bbbb cccc dddd eeee ffff") << QStringLiteral("Q100") << false
        << QStringList{QStringLiteral("2:100.|7:aaaa bbbb cccc dddd "), QStringLiteral("2:eeee ffff")};
    // The blank inside the kind is not printed: "3000." runs from 2 to 7, and the text starts one
    // blank later, at 8.
    QTest::addRow("large question number, leading blanks") << QStringLiteral("x") << QStringLiteral("Q 3000") << true
                                                            << QStringList{QStringLiteral("2:3000.|8:x")};
}

void tst_PageLayout::printWrapped()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(bool, wrapIndent);
    QFETCH(QStringList, lines);

    RecordingPrintDevice device;
    // A width of 30 with the margin of 2 set below gives every row its 26-unit plain line.
    device.SetScale(0, 0, 30, 280);
    PrintHeaderState state;
    state.MarginSize = 2;
    PageLayout layout(device, state);
    layout.WrapIndentOn = wrapIndent;

    // Measuring prints nothing and counts the lines that printing makes.
    const int counted = layout.PrintWrapped(false, text, kind, QStringLiteral("Body"), 10);
    QVERIFY(device.records.isEmpty());
    QCOMPARE(counted, lines.size());

    // Only the first page is compared, through pages().value(0), so every row must fit on one
    // page.
    QCOMPARE(layout.PrintWrapped(true, text, kind), 0);
    QCOMPARE(device.pages().value(0), lines);
    // Each 10-point line advances five units and printing begins at y 0, so the pen ends at five
    // times the line count.
    QCOMPARE(device.y, 5.0 * lines.size());
    // Only the measuring call named "Body", and the device starts with "Start". The font chosen
    // while measuring therefore stays in force for the printing call, which names none.
    QCOMPARE(device.records.last().fontName, QStringLiteral("Body"));
}

namespace {

// Kerning makes a pair narrower than its two letters: here a blank before a "k" takes one unit
// less, so a line is narrower than the sum of its words.
class KerningDevice : public RecordingPrintDevice
{
public:
    // Takes one character's width off for each " k" in the text. A width measured over a whole
    // line can therefore be smaller than the sum of its words measured one by one.
    double TextWidth(const QString &text) override
    {
        return RecordingPrintDevice::TextWidth(text) - text.count(QStringLiteral(" k")) * fontSize / 10.0;
    }
};

} // namespace

void tst_PageLayout::kernedLinesBreakByTheirWholeWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // The line is 12 + 1 + 14 = 27 characters, but its one " k" join brings it to 26 units, the
    // full room. Measured word by word it would overflow; measured whole, it stays on one line.
    QTest::addRow("one join makes the line fit")
        << QStringLiteral("aaaaaaaaaaaa kkkkkkkkkkkkkk") << QStringList{QStringLiteral("2:aaaaaaaaaaaa kkkkkkkkkkkkkk")};
    // Twelve words are 36 characters but 25 units wide; a thirteenth makes 27.
    QStringList words(15, QStringLiteral("kk"));
    QTest::addRow("many joins") << words.join(QLatin1Char(' '))
                                << QStringList{QStringLiteral("2:") + QStringList(words.mid(0, 12)).join(QLatin1Char(' ')) + QLatin1Char(' '),
                                               QStringLiteral("2:kk kk kk")};
}

// The words' own widths may decide a line only where kerning cannot change the outcome.
void tst_PageLayout::kernedLinesBreakByTheirWholeWidth()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    // The page width of 30 and margin of 2 match printWrapped, so the room is again 26 units.
    KerningDevice device;
    device.SetScale(0, 0, 30, 280);
    PrintHeaderState state;
    state.MarginSize = 2;
    PageLayout layout(device, state);
    // The measuring run must already use the kerned width of the whole line, or its count would
    // differ from the printed lines.
    QCOMPARE(layout.PrintWrapped(false, text, QStringLiteral("L")), lines.size());
    layout.PrintWrapped(true, text, QStringLiteral("L"));
    QCOMPARE(device.pages().value(0), lines);
}

void tst_PageLayout::singleLines_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // A count of 0 still prints one empty line, and the expected pieces of blank lines sit at x 0
    // rather than at the margin.
    QTest::addRow("blank lines, 0 prints one") << QStringLiteral("blank") << QStringLiteral("0") << QStringList{QStringLiteral("0:")};
    QTest::addRow("blank lines, 2") << QStringLiteral("blank") << QStringLiteral("2")
                                    << QStringList{QStringLiteral("0:"), QStringLiteral("0:")};
    // On the default page width of 200, the centred five-unit title starts at (200 - 5) / 2 =
    // 97.5.
    QTest::addRow("centred") << QStringLiteral("centre") << QStringLiteral("Title") << QStringList{QStringLiteral("97.5:Title")};
    // (200 - 210) / 2 = -5, so the start is clamped neither to the page nor to the margin.
    QTest::addRow("centred, wider than the page") << QStringLiteral("centre") << QString(210, QLatin1Char('w'))
                                                  << QStringList{QStringLiteral("-5:") + QString(210, QLatin1Char('w'))};
    // 200 - 13 - 9 = 178, which puts the text's right end on the right margin of 13.
    QTest::addRow("right-aligned at the margin") << QStringLiteral("right") << QStringLiteral("Name: ___")
                                                 << QStringList{QStringLiteral("178:Name: ___")};
    // 200 - 13 - 190 = -3, again without a clamp.
    QTest::addRow("right-aligned, wider than the room") << QStringLiteral("right") << QString(190, QLatin1Char('_'))
                                                        << QStringList{QStringLiteral("-3:") + QString(190, QLatin1Char('_'))};
}

void tst_PageLayout::singleLines()
{
    QFETCH(QString, call);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    // With no SetScale call, the device's default page of 200 by 280 applies.
    RecordingPrintDevice device;
    PrintHeaderState state;
    state.MarginSize = 13;
    PageLayout layout(device, state);
    if (call == QLatin1String("blank")) {
        // The measuring run must record nothing and return the count, where 0 still counts as one
        // line.
        QCOMPARE(layout.PrintBlankLines(false, text.toInt()), lines.size());
        QVERIFY(device.records.isEmpty());
        QCOMPARE(layout.PrintBlankLines(true, text.toInt()), 0);
    } else if (call == QLatin1String("centre")) {
        layout.PrintCentered(text);
    } else {
        layout.PrintRightAligned(text);
    }
    QCOMPARE(device.pages().value(0), lines);
}

void tst_PageLayout::checkPageBreak_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("linesLeft");
    QTest::addColumn<bool>("breaks");

    // A break happens only when more lines are needed than are left: 5 lines fit in 5, but not in
    // 4.
    QTest::addRow("equal counts fit") << 5 << 5 << false;
    QTest::addRow("one more than left") << 5 << 4 << true;
    // When no lines are requested, a page at its limit (0 left) does not break, but one already
    // past it (-1 left) still does.
    QTest::addRow("nothing in no room") << 0 << 0 << false;
    QTest::addRow("below the bottom limit") << 0 << -1 << true;
}

void tst_PageLayout::checkPageBreak()
{
    QFETCH(int, lines);
    QFETCH(int, linesLeft);
    QFETCH(bool, breaks);

    RecordingPrintDevice device;
    device.FontName(QStringLiteral("Body"));
    device.CurrentY(200);
    PrintHeaderState state;
    state.PageNumber = 300;   // page numbers go on past 255
    PageLayout layout(device, state);
    layout.CheckPageBreak(lines, linesLeft);

    if (!breaks) {
        QVERIFY(device.records.isEmpty());
        QCOMPARE(device.CurrentY(), 200.0);
        QCOMPARE(state.PageNumber, 300);
        return;
    }
    QCOMPARE(device.records.size(), 2);
    // The footer carries the page number from before the increment; it is recorded first and
    // followed by the new page.
    const RecordingPrintDevice::Record footer = device.records[0];
    QCOMPARE(footer.text, QStringLiteral("300"));
    // The footer is placed at y 270 on the 280-unit page, wherever the current Y was.
    QCOMPARE(footer.y, 270.0);
    // "300" is three units wide and centred on the 200-unit page, so it starts at 100 - 1.5.
    QCOMPARE(footer.x, 100 - 1.5);
    // The footer keeps the font already in use, here "Body", which was set on the device before
    // the call.
    QCOMPARE(footer.fontName, QStringLiteral("Body"));
    QCOMPARE(device.records[1].kind, RecordingPrintDevice::Record::NewPage);
    // The new page starts its text at y 15, the same top from which LinesLeft counts 50 lines.
    QCOMPARE(device.CurrentY(), 15.0);
    QCOMPARE(state.PageNumber, 301);
}

void tst_PageLayout::linesLeft_data()
{
    QTest::addColumn<double>("currentY");
    QTest::addColumn<int>("left");

    // The rows match a bottom limit of 265 with five-unit lines. (265 - 15) / 5 = 50 and (265 -
    // 260) / 5 = 1. (265 - 261) / 5 = 0.8 gives 0, and (265 - 266) / 5 = -0.2 gives -1, so the
    // count is rounded down, not toward zero.
    QTest::addRow("page top") << 15.0 << 50;
    QTest::addRow("less than a line above the limit") << 261.0 << 0;
    QTest::addRow("exactly one line") << 260.0 << 1;
    QTest::addRow("past the limit") << 266.0 << -1;
}

void tst_PageLayout::linesLeft()
{
    QFETCH(double, currentY);
    QFETCH(int, left);

    RecordingPrintDevice device;
    device.CurrentY(currentY);
    PrintHeaderState state;
    // The default PrintHeaderState and the device's default height of 280 set the limit.
    PageLayout layout(device, state);
    QCOMPARE(layout.LinesLeft(), left);
}

QTEST_GUILESS_MAIN(tst_PageLayout)
#include "tst_pagelayout.moc"
