#pragma once

#include <QString>

#include <array>

// The print dialog's choices as its "PrintSet" settings keep them. Header line 0 is the title,
// 1 the subtitle, 2..4 the student-blank lines; font row 0 the title, 1 the subtitle, 2 the
// student blanks, 3 the body.
struct PrintSettings
{
    std::array<bool, 5> titleTicked{true, false, true, true, false};
    // Only the subtitle and the first two student lines are kept; the title is the quiz's and the
    // third student line starts empty.
    std::array<QString, 5> titleText;
    std::array<QString, 4> fontName;
    std::array<QString, 4> fontSize;
    bool studentLinesRight = true;
    int marginOption = 4;
    int blankLineFormat = 0;   // 1: a blank line between question and answers, two after
    int answerKey = 0;         // 1: the questions with their answers
    int wrapIndent = 0;        // 0 on, 1 off
};

// What every opening of the dialog starts from.
PrintSettings DefaultPrintSettings();
// The saved "PrintSet" keys, each falling back to its default.
PrintSettings LoadPrintSettings();
// Writes all 21 keys.
void SavePrintSettings(const PrintSettings &settings);

// The title line's text: the quiz's title, or its file name when it has none.
QString PrintTitleText();
// The margin in user units of margin option 0..9.
int MarginSizeOf(int option);
constexpr int MarginOptionCount = 10;
