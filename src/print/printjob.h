#pragma once

#include "print/pagelayout.h"
#include "print/printsettings.h"

#include <QString>

#include <functional>

class PrintDevice;

// What a print job reads from the print dialog; the dialog cannot change while the job runs.
struct PrintChoices
{
    PrintSettings settings;   // as the dialog shows them, the title and third student line included
    int fillInLength = 0;     // 0..3: a quarter to a whole writing line
    int essayLines = 0;       // 0..7: one to eight writing lines
    int copies = 1;           // 1..50
    bool oneAnswerKey = true; // a job of both kinds prints the answer key with the first copy only
};

// One press of the print button: every copy of the test, the answer key or both, read from the
// question store, in one document on `device`.
class PrintJob
{
public:
    // printMode: 1 test, 2 answer key, 3 both.
    PrintJob(PrintDevice &device, PrintHeaderState &state, const PrintChoices &choices, int printMode);

    void cmdPrintItUp_Click();

private:
    void PrintTest();
    void PrintAnswerKey();
    void setBodyFont();
    // The ticked title and subtitle, each centred in its own font and followed by an empty line.
    void printTitleLines();
    // A question of the test laid out in its two passes; returns the lines when measuring.
    int layOutTestQuestion(bool doPrint, int number);
    int layOutKeyQuestion(bool doPrint, int number);
    QString keyAnswersOnly(int number) const;
    // Measures a block, moves to the next page when it does not fit, then prints it.
    void printBlock(const std::function<int(bool doPrint)> &block);
    void printFooter();

    PrintDevice &m_device;
    PrintHeaderState &m_state;
    const PrintChoices &m_choices;
    const int m_printMode;
    PageLayout m_layout;
    QString m_writingLine;
    QString m_fillInBlank;
};

// A choice's text as the quiz file has it: the question store doubles each "&" of a
// multiple-choice slot for its check-box caption, where "&&" shows one.
QString PrintedChoiceText(const QString &storedTag, const QString &slot);
// The header fonts' sizes are whole points.
int WholePoints(const QString &sizeText);
// The file offered for a printout that goes to PDF: beside the quiz, named after it and what is printed.
QString PrintoutFileName(int printMode);
// The printout's document name.
QString PrintoutTitle(int printMode);
