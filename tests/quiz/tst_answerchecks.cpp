/*
 * Data-driven tests of the answer checks, run without the quiz window: fill-in-the-blank matching
 * and its listing, the place and text of drag items, the drag-order check, essay matching, and the
 * flash card notice. Each test function pairs with a _data table whose rows feed it through
 * QFETCH. Helpers in the anonymous namespace turn compact texts into the slot and placement arrays
 * the checks take, and turn a DragOrderCheck back into short texts to compare. Only the flash card
 * test reads language texts, from a LanguageStrings filled for that row.
 */
#include "lang/languagestrings.h"
#include "quiz/answerchecks.h"

#include <QTest>

namespace {

// Copies at most eight texts into AnswerSlots; extra texts are dropped, and slots past the list
// keep whatever a default AnswerSlots holds.
AnswerSlots slotsOf(const QStringList &texts)
{
    AnswerSlots slots;
    for (int k = 0; k < texts.size() && k < 8; ++k)
        slots[k] = texts[k];
    return slots;
}

// Placement records written as a text: one entry per item, "R1" row 1 of the right column (slot
// 9), "L3" row 3 of the left column (slot 3), "-" never laid out.
std::array<quint8, 9> placementOf(const QStringList &entries)
{
    // Index 0 is never written because items are numbered from 1, and an item marked "-" keeps 0.
    std::array<quint8, 9> placement{};
    for (int k = 0; k < entries.size(); ++k) {
        const QString &e = entries[k];
        if (e == QLatin1String("-"))
            continue;
        // Everything after the column letter is read as the row, so "R2" gives 2 + 8 = 10 and "L2"
        // gives 2.
        const int row = e.mid(1).toInt();
        placement[k + 1] = quint8(e.startsWith('L') ? row : row + 8);
    }
    return placement;
}

// Rows 1..8 of the right column after a check: "." unwritten, otherwise the text with "!" when red.
QStringList rowsOf(const DragOrderCheck &check)
{
    QStringList rows;
    // The check's row arrays are read from index 1 to 8, the rows as shown.
    for (int row = 1; row <= 8; ++row)
        rows << (!check.rowWritten[row] ? QStringLiteral(".") : check.rowText[row] + (check.rowRed[row] ? "!" : ""));
    // Only trailing unwritten rows are cut, so an expected list names rows up to the last written
    // one and keeps "." for a gap, as in {"a", "c", ".", "b!"}.
    while (!rows.isEmpty() && rows.last() == QLatin1String("."))
        rows.removeLast();
    return rows;
}

// One character per item box 1..8: "x" when the check leaves it in view.
QString shownItems(const DragOrderCheck &check)
{
    QString shown;
    for (int k = 1; k <= 8; ++k)
        shown += check.itemShown[k] ? 'x' : '.';
    return shown;
}

} // namespace

class TestAnswerChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tag's first letter picks the match: "[BL]" ignores case, "[bL]" does not. Blanks are
    // never trimmed, only the first five slots are searched, an empty slot does not stop the
    // search, and an empty typed answer is never right.
    void blank_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addRow("ignoring case: lower") << "[BL]" << QStringList{"Paris"} << "paris" << true;
        QTest::addRow("ignoring case: upper") << "[BL]" << QStringList{"Paris"} << "PARIS" << true;
        QTest::addRow("trailing blank counts") << "[BL]" << QStringList{"Paris"} << "Paris " << false;
        QTest::addRow("leading blank counts") << "[BL]" << QStringList{"Paris"} << " Paris" << false;
        QTest::addRow("exact: same") << "[bL]" << QStringList{"Paris"} << "Paris" << true;
        QTest::addRow("exact: case differs") << "[bL]" << QStringList{"Paris"} << "paris" << false;
        QTest::addRow("fifth slot accepted") << "[BL]" << QStringList{"a", "b", "c", "d", "Lyon"} << "lyon" << true;
        QTest::addRow("sixth slot not looked at") << "[BL]" << QStringList{"a", "b", "c", "d", "e", "Lyon"} << "Lyon"
                                                  << false;
        QTest::addRow("accepted after an empty slot") << "[BL]" << QStringList{"a", "b", "", "Nice"} << "NICE" << true;
        QTest::addRow("empty typed, empty slot") << "[BL]" << QStringList{"a", ""} << "" << false;
        QTest::addRow("empty typed, no answers") << "[bL]" << QStringList{} << "" << false;
    }

    void blank()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, accepted);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QCOMPARE(IsBlankAnswerRight(tag, slotsOf(accepted), typed), right);
    }

    // The listing stops at the first empty slot and holds at most five answers, so an empty first
    // slot lists none.
    void blankListing_data()
    {
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("up to the first empty slot") << QStringList{"a", "b", "", "d"} << QStringList{"a", "b"};
        QTest::addRow("five at most") << QStringList{"a", "b", "c", "d", "e", "f"} << QStringList{"a", "b", "c", "d", "e"};
        QTest::addRow("first slot empty") << QStringList{"", "b"} << QStringList{};
    }

    void blankListing()
    {
        QFETCH(QStringList, accepted);
        QFETCH(QStringList, listed);
        QCOMPARE(ListedBlankAnswers(slotsOf(accepted)), listed);
    }

    // The first character is always dropped from the text, digit or not ("xEarth" gives "Earth").
    // Only an ASCII digit sets the place, so a digit of another script gives place 0.
    void dragItems_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("text");
        QTest::addRow("digit") << "2Earth" << 2 << "Earth";
        QTest::addRow("no digit: place 0") << "xEarth" << 0 << "Earth";
        QTest::addRow("nine") << "9Pluto" << 9 << "Pluto";
        QTest::addRow("digit only") << "3" << 3 << "";
        QTest::addRow("other script's digit is no digit") << QString::fromUtf8("\u0663Moon") << 0 << "Moon";
    }

    void dragItems()
    {
        QFETCH(QString, slot);
        QFETCH(int, place);
        QFETCH(QString, text);
        QCOMPARE(DragItemPlace(slot), place);
        QCOMPARE(DragItemText(slot), text);
    }

    // Rows are the expected right column after the check and shown gives boxes 1..8. In "all on
    // their rows", item 1 "2Earth" lies on L3, and place 2 plus 1 is row 3, so it is right.
    void dragOrder_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("placement");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QStringList>("rows");    // right column afterwards, rows 1..
        QTest::addColumn<QString>("shown");       // item boxes 1..8 left in view
        // Items 2, 0, 1 belong on rows 3, 1, 2.
        const QStringList shuffled{"2Earth", "0Mercury", "1Venus"};
        QTest::addRow("all on their rows") << shuffled << QStringList{"L3", "L1", "L2"} << false
                                           << QStringList{"Mercury", "Venus", "Earth"} << "xxx.....";
        // Item 1 still lies in the right column: its box is hidden and Earth is written red on its
        // own row 3.
        QTest::addRow("one never dragged") << shuffled << QStringList{"R1", "L1", "L2"} << true
                                           << QStringList{"Mercury", "Venus", "Earth!"} << ".xx.....";
        // Items 2 and 3 both lie on row 1: only Venus's row 2 turns red, while Mercury is still
        // taken as right on row 1.
        QTest::addRow("two on one row") << shuffled << QStringList{"L3", "L1", "L1"} << true
                                        << QStringList{"Mercury", "Venus!", "Earth"} << "xxx.....";
        QTest::addRow("rows swapped") << shuffled << QStringList{"L3", "L2", "L1"} << true
                                      << QStringList{"Mercury!", "Venus!", "Earth"} << "xxx.....";
        // A place of n or more has no shown row: always wrong, its text on a hidden row.
        QTest::addRow("place beyond the items") << QStringList{"0a", "3b", "1c"} << QStringList{"L1", "L3", "L2"}
                                                << true << QStringList{"a", "c", ".", "b!"} << "xxx.....";
        // Digits 8 and 9 name no row at all: wrong, and no row is written.
        QTest::addRow("place digit 9") << QStringList{"0a", "9b"} << QStringList{"L1", "L2"} << true
                                       << QStringList{"a"} << "xx......";
        QTest::addRow("place digit 8, eight items")
            << QStringList{"0a", "1b", "2c", "3d", "4e", "5f", "6g", "8h"}
            << QStringList{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"} << true
            << QStringList{"a", "b", "c", "d", "e", "f", "g"} << "xxxxxxxx";
        // Two items of one place: the later text shows, red stays once an item was wrong there.
        QTest::addRow("shared place, first wrong") << QStringList{"0a", "0b"} << QStringList{"R1", "L1"} << true
                                                   << QStringList{"b!"} << ".x......";
        // "a" has no digit, so it counts as place 0, and its text is the empty rest after the
        // dropped first character.
        QTest::addRow("no digit counts as place 0") << QStringList{"a", "1b"} << QStringList{"L1", "L2"} << false
                                                    << QStringList{"", "b"} << "xx......";
        // Nothing laid out: every row is red and no box stays shown.
        QTest::addRow("never laid out") << QStringList{"0a", "1b"} << QStringList{"-", "-"} << true
                                        << QStringList{"a!", "b!"} << "........";
    }

    void dragOrder()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, placement);
        QFETCH(bool, wrong);
        QFETCH(QStringList, rows);
        QFETCH(QString, shown);
        // placementOf turns the L/R texts into the 1-based array CheckDragOrder reads beside the
        // items' slots.
        const DragOrderCheck check = CheckDragOrder(slotsOf(items), placementOf(placement));
        QCOMPARE(check.answerWrong, wrong);
        QCOMPARE(rowsOf(check), rows);
        QCOMPARE(shownItems(check), shown);
    }

    // Matching uses lines up to the first empty slot. One trailing line break is ignored, a second
    // one, a trailing blank or an empty middle line makes the answer wrong, and "[eS]" compares
    // case too.
    void essay_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("model");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        const QStringList lines{"Line one", "Line two"};
        QTest::addRow("same lines") << "[ES]" << lines << "Line one\nLine two" << true;
        QTest::addRow("other case") << "[ES]" << lines << "LINE ONE\nline two" << true;
        QTest::addRow("one trailing line break") << "[ES]" << lines << "Line one\nLine two\n" << true;
        QTest::addRow("two trailing line breaks") << "[ES]" << lines << "Line one\nLine two\n\n" << false;
        QTest::addRow("trailing blank") << "[ES]" << lines << "Line one\nLine two " << false;
        QTest::addRow("empty line between") << "[ES]" << lines << "Line one\n\nLine two" << false;
        QTest::addRow("exact: same") << "[eS]" << lines << "Line one\nLine two\n" << true;
        QTest::addRow("exact: one letter's case") << "[eS]" << lines << "Line one\nLine Two" << false;
        QTest::addRow("model stops at the first empty slot")
            << "[ES]" << QStringList{"a", "b", "", "d"} << "a\nb" << true;
        // With no model, an empty answer or a single line break is right, but a blank or two
        // breaks is not.
        QTest::addRow("empty model, empty answer") << "[ES]" << QStringList{} << "" << true;
        QTest::addRow("empty model, one line break") << "[eS]" << QStringList{} << "\n" << true;
        QTest::addRow("empty model, two line breaks") << "[ES]" << QStringList{} << "\n\n" << false;
        QTest::addRow("empty model, a blank") << "[ES]" << QStringList{} << " " << false;
    }

    void essay()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, model);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QCOMPARE(IsEssayAnswerRight(tag, slotsOf(model), typed), right);
    }

    void essayModelAnswer()
    {
        // The model answer joins slots with "\n" until the first empty slot, and all eight when
        // none is empty.
        QCOMPARE(EssayModelAnswer(slotsOf({"a", "b", "", "d"})), QString("a\nb"));
        QCOMPARE(EssayModelAnswer(slotsOf({"1", "2", "3", "4", "5", "6", "7", "8"})), QString("1\n2\n3\n4\n5\n6\n7\n8"));
        // Only one trailing line break is removed: "a\n\n" becomes "a\n".
        QCOMPARE(WithoutOneTrailingLineBreak("a\n\n"), QString("a\n"));
    }

    // The notice leaves out the hint about the help button when help opens by itself.
    void flashCardNotice_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("autoHelp");
        QTest::addColumn<QString>("notice");
        QTest::addRow("English, help on request")
            << "Eng" << false << "\nFlash Card Mode\n\n(answer to yourself, hit submit answer, check the help [?] button)";
        QTest::addRow("English, help opens by itself")
            << "Eng" << true << "\nFlash Card Mode\n\n(answer to yourself, hit submit answer)";
        QTest::addRow("French, help on request")
            << "Fra" << false
            << QString::fromUtf8("\nMode De Carte D'Étude\n\n(la réponse à vous-même, coup soumettent la réponse, "
                                 "vérifiez le bouton d'aide [?])");
    }

    void flashCardNotice()
    {
        QFETCH(QString, language);
        QFETCH(bool, autoHelp);
        QFETCH(QString, notice);
        // The texts are filled into a local object for each row's language, so French can be
        // checked beside English.
        LanguageStrings strings;
        FillLanguageStrings(strings, language);
        QCOMPARE(FlashCardNotice(strings, autoHelp), notice);
    }
};

// The checks under test need no widgets, so a console application is enough.
QTEST_GUILESS_MAIN(TestAnswerChecks)
#include "tst_answerchecks.moc"
