/*
 * Prints the answer key part of a print job: title lines, the heading "Answer Key", one block per
 * question, then the footer. The question's stored type tag sorts it into essay, fill-in, drag or
 * choice handling. With answerKey 0, each question becomes one wrapped line holding only its
 * answers. Otherwise the question text is printed with every answer slot under it, and correct
 * choices are starred. Each block is a function of a doPrint flag that returns its line count, and
 * it is handed to printBlock.
 */
#include "print/printjob.h"

#include "app/quizstate.h"
#include "platform/printdevice.h"

#include <QStringList>

namespace {

enum class KeyGroup { Essay, FillIn, Drag, Choices };

KeyGroup groupOf(const QString &storedTag)
{
    // The tag is compared upper-cased, so "[bl]" and "[BL]" both count as fill-in; any tag not
    // listed, an empty one included, falls to Choices.
    const QString tag = storedTag.toUpper();
    if (tag == QLatin1String("[FC]") || tag == QLatin1String("[ES]"))
        return KeyGroup::Essay;
    if (tag == QLatin1String("[BL]"))
        return KeyGroup::FillIn;
    if (tag == QLatin1String("[DD]"))
        return KeyGroup::Drag;
    return KeyGroup::Choices;
}

QChar slotLetter(int slot)
{
    // Slot 0 gives 'A' and slot 7 gives 'H'; the callers only pass 0 to 7.
    return QChar(u'A' + slot);
}

const QString essayEntry = QStringLiteral("Essay Question. (Flash Card)");

} // namespace

void PrintJob::PrintAnswerKey()
{
    const PrintSettings &s = m_choices.settings;
    // The key restarts at the page top with page number 1, whatever the printout before it left.
    m_device.CurrentY(PageTop);
    m_state.PageNumber = 1;
    printTitleLines();
    m_layout.PrintBlankLines(true, 1);
    m_layout.PrintCentered(QStringLiteral("Answer Key"), s.fontName[3], WholePoints(s.fontSize[3]));
    m_layout.PrintBlankLines(true, 3);

    // Questions are numbered from 1; a count of 0 prints only the heading and the footer.
    const int count = State().Questions.QuestionCount;
    for (int n = 1; n <= count; ++n) {
        if (s.answerKey == 0) {
            const QString entry = keyAnswersOnly(n);
            printBlock([&](bool doPrint) { return m_layout.PrintWrapped(doPrint, entry, QString()); });
            m_layout.PrintBlankLines(true, 1);
        } else {
            printBlock([&](bool doPrint) { return layOutKeyQuestion(doPrint, n); });
        }
    }

    printFooter();
}

// Builds "n. " followed by the key for the question's group; for example, question 3 with slots
// "*Paris", "Rome", "*Lyon" gives "3. A, C".
QString PrintJob::keyAnswersOnly(int number) const
{
    const QuestionStore &store = State().Questions;
    const AnswerSlots slots = store.Answers.value(number);
    QStringList parts;
    QString entry = QString::number(number) + QStringLiteral(". ");
    switch (groupOf(store.QuestionType.value(number))) {
    case KeyGroup::Essay:
        return entry + essayEntry;
    case KeyGroup::FillIn:
        // Slots are read in order up to the first empty one, at most eight, so a slot after a gap
        // is never printed.
        for (int k = 0; k < 8 && !slots[k].isEmpty(); ++k)
            parts << slots[k];
        return entry + parts.join(QStringLiteral(", "));
    case KeyGroup::Drag:
        // A drag item's place digit, 0 first, names the letter of the place it belongs to.
        for (int k = 0; k < 8 && !slots[k].isEmpty(); ++k)
            parts << QString(QChar(slots[k].at(0).unicode() + 17));
        return entry + QStringLiteral("Sequence = ") + parts.join(QStringLiteral(", "));
    case KeyGroup::Choices:
        for (int k = 0; k < 8 && !slots[k].isEmpty(); ++k) {
            // A leading '*' marks a correct choice, and the letter printed is the slot's place,
            // not its text.
            if (slots[k].startsWith(QLatin1Char('*')))
                parts << QString(slotLetter(k));
        }
        return entry + parts.join(QStringLiteral(", "));
    }
    // Reached only for a group outside the switch, which groupOf never returns.
    return entry;
}

// Lays out one question with all its slots and returns the lines it takes, printing only when
// doPrint is set; the question line is labelled "Q" plus its number and each answer line is
// labelled "A".
int PrintJob::layOutKeyQuestion(bool doPrint, int number)
{
    const QuestionStore &store = State().Questions;
    const AnswerSlots slots = store.Answers.value(number);
    // Format 1 puts one blank line between the question and its answers and two after them; format
    // 0 puts a single blank line after.
    const bool blankBetween = m_choices.settings.blankLineFormat == 1;
    const QString answer = QStringLiteral("A");

    int lines = m_layout.PrintWrapped(doPrint, store.QuestionText.value(number), QStringLiteral("Q") + QString::number(number));
    if (blankBetween)
        lines += m_layout.PrintBlankLines(doPrint, 1);
    switch (groupOf(store.QuestionType.value(number))) {
    case KeyGroup::Essay:
        lines += m_layout.PrintWrapped(doPrint, QStringLiteral("      ") + essayEntry, answer);
        break;
    case KeyGroup::FillIn:
        for (int k = 0; k < 8 && !slots[k].isEmpty(); ++k)
            lines += m_layout.PrintWrapped(doPrint, slots[k], answer);
        break;
    case KeyGroup::Drag:
    case KeyGroup::Choices:
        for (int k = 0; k < 8 && !slots[k].isEmpty(); ++k) {
            // The slot text goes through PrintedChoiceText together with the question type, and
            // the star test runs on that result rather than on the stored slot.
            const QString slot = PrintedChoiceText(store.QuestionType.value(number), slots[k]);
            const bool correct = slot.startsWith(QLatin1Char('*'));
            // The star is dropped from the text and placed before the bracket instead: "*Paris" in
            // slot 0 prints as "*(A) Paris".
            const QString text = correct ? slot.mid(1) : slot;
            lines += m_layout.PrintWrapped(doPrint,
                                           (correct ? QStringLiteral("*(") : QStringLiteral("(")) + slotLetter(k)
                                               + QStringLiteral(") ") + text,
                                           answer);
        }
        break;
    }
    lines += m_layout.PrintBlankLines(doPrint, blankBetween ? 2 : 1);
    return lines;
}
