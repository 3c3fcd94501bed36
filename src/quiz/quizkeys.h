#pragma once

#include <array>

// What a key pressed in the main window does, decided without the window. Keys are given as
// Windows key codes: 27 Esc, 65..90 letters, 96..105 keypad digits, 107 keypad +, 109 keypad -.

// The Windows key code of a Qt key, 0 for the keys the window does not act on.
int WindowsKeyCode(int qtKey, bool keypad);

struct KeyDownContext
{
    bool pictureButtonShown = false;
    // A picture window that opened by itself (with the question, or the help picture) is open.
    bool pictureOpenedByItselfShown = false;
    bool typedAnswerQuestion = false;   // blank and essay questions take letters as typing
    bool reviewing = false;             // stepping through the wrong answers
    int currentQuestion = 0;
    int questionsShown = 0;
    int reviewPos = 0;
    int incorrectCount = 0;
    std::array<bool, 8> choiceUsable{};   // shown and enabled
};

struct KeyDownActions
{
    bool openPicture = false;
    bool closePictures = false;   // the picture windows that opened by themselves
    bool stepBack = false;
    bool stepForward = false;
    int toggleChoice = -1;   // 0..7, or -1
};

KeyDownActions DecideKeyDown(int keyCode, const KeyDownContext &context);
