#include "quiz/quizkeys.h"

#include <Qt>

int WindowsKeyCode(int qtKey, bool keypad)
{
    if (qtKey == Qt::Key_Escape)
        return 27;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;   // the same codes, 65 to 90
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    if (keypad && qtKey == Qt::Key_Plus)
        return 107;
    if (keypad && qtKey == Qt::Key_Minus)
        return 109;
    return 0;
}

KeyDownActions DecideKeyDown(int keyCode, const KeyDownContext &c)
{
    KeyDownActions actions;
    // A picture that opened by itself left the keys here, so Esc here puts it away; otherwise Esc
    // brings up the question's picture.
    actions.closePictures = keyCode == 27 && c.pictureOpenedByItselfShown;
    actions.openPicture = keyCode == 27 && !actions.closePictures && c.pictureButtonShown;
    if (c.typedAnswerQuestion)
        return actions;
    actions.stepBack = keyCode == 109 && (c.reviewing ? c.reviewPos > 1 : c.currentQuestion >= 2);
    actions.stepForward =
        keyCode == 107 && (c.reviewing ? c.reviewPos < c.incorrectCount : c.currentQuestion < c.questionsShown);
    int choice = -1;
    if (keyCode >= 65 && keyCode <= 72)
        choice = keyCode - 65;
    else if (keyCode >= 97 && keyCode <= 104)
        choice = keyCode - 97;
    // Only a choice that is shown can be toggled: a hidden box would change the answer unseen.
    if (choice >= 0 && c.choiceUsable[choice])
        actions.toggleChoice = choice;
    return actions;
}
