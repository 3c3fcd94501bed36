#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "platform/picturewindows.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/quizlayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace QuizWindowParts;

void frmQuiz::ClearAnswerArea()
{
    if (PictureWindows().questionPictureShown())
        PictureWindows().closeQuestionPicture();
    if (PictureWindows().helpPictureShown())
        PictureWindows().closeHelpPicture();
    const LayoutMeasures m = CurrentMeasures();
    placeTwips(txtQuestion, QRectF(105, 0, m.qW, m.top));
    txtHelpComment->hide();
    cmdHelp->hide();
    setButtonColour(cmdHelp, QColor(192, 255, 255));
    txtBlank->hide();
    txtBlankBack->hide();
    for (QLineEdit *box : txtBlankAns)
        box->hide();
    txtFlash->hide();
    for (int k = 0; k < 8; ++k) {
        chk[k]->hide();
        picYes[k]->hide();
    }
    for (int k = 1; k <= 16; ++k) {
        txtDrop[k]->hide();
        txtDrop[k]->clear();
    }
    for (int k = 1; k <= 8; ++k) {
        txtDrag[k]->hide();
        txtDrag[k]->clear();
    }
    txtEssay[0]->hide();
    txtEssay[1]->hide();
}

void frmQuiz::FindQuestionPicture()
{
    PictureMarkerPos = 0;
    cmdPic->hide();
}

void frmQuiz::ShowHelpButton() {}

void frmQuiz::cmdHelp_Click() {}

void frmQuiz::cmdPic_Click() {}
