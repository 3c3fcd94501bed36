/*
 * Handles the pictures and the help box for the current question. ClearAnswerArea is called before
 * each question is shown: it closes the picture windows, restores the full question box and hides
 * every answer widget. The picture markers in the question text and the help comment set the
 * picture paths and marker positions, and the help button's caption records whether the help box
 * is showing.
 */
#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "platform/picturewindows.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/questionpictures.h"
#include "quiz/quizlayout.h"

#include <QAction>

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
    // The question box goes back to its full height, because an open help box may have shortened
    // it.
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
        // Only the drag and drop boxes lose their text. The choice boxes and the other answer
        // boxes keep their contents while hidden.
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

namespace {

// These colours match the help button's two states: light cyan while the help is hidden and light
// yellow while it shows.
const QColor lightCyan(192, 255, 255);
const QColor lightYellow(255, 255, 192);

QString helpCommentOf(int n)
{
    return State().Questions.HelpComment.value(n);
}

} // namespace

std::array<bool, 8> frmQuiz::TickedChoices() const
{
    std::array<bool, 8> ticked{};
    for (int k = 0; k < 8; ++k)
        ticked[k] = chk[k]->checkState() != Qt::Unchecked;
    return ticked;
}

void frmQuiz::FindQuestionPicture()
{
    // The marker position and the picture button are reset first, so a question without a picture
    // keeps nothing from the one before. A position of 0 means no marker was found.
    PictureMarkerPos = 0;
    cmdPic->hide();
    const PictureMarker marker = FindPictureMarker(State().Questions.QuestionText.value(CurrentQuestion));
    if (marker.position == 0)
        return;
    PictureMarkerPos = marker.position;
    cmdPic->show();
    // The path is the media folder with the marker's file name appended directly.
    PictureState().PicturePath = State().Location.MediaFolder + marker.fileName;
    if (mnuOptionsAutoPic->isChecked())
        PictureWindows().openQuestionPicture(PictureOpening::ByItself);
}

void frmQuiz::cmdPic_Click()
{
    // The same button opens the picture when it is closed and closes it when it is open.
    if (PictureWindows().questionPictureShown())
        PictureWindows().closeQuestionPicture();
    else
        PictureWindows().openQuestionPicture(PictureOpening::ByUser);
}

void frmQuiz::ShowHelpButton()
{
    // Only a shown choice question's ticks count: the boxes keep their last state when hidden.
    if (!HelpExists(helpCommentOf(CurrentQuestion), !chk[0]->isHidden(), answersOf(CurrentQuestion), TickedChoices()))
        return;
    FindHelpPicture();
    cmdHelp->setText(QStringLiteral("? "));
    cmdHelp->show();
    if (mnuOptionsAutoHelp->isChecked())
        cmdHelp_Click();
}

void frmQuiz::FindHelpPicture()
{
    HelpPictureMarkerPos = 0;
    const PictureMarker marker = FindPictureMarker(helpCommentOf(CurrentQuestion));
    if (marker.position == 0)
        return;
    HelpPictureMarkerPos = marker.position;
    PictureState().HelpPicturePath = State().Location.MediaFolder + marker.fileName;
    // The help picture opens unless the turn-off-explanations option is checked.
    if (!mnuOptionsTurnOffExplain->isChecked())
        PictureWindows().openHelpPicture();
}

// The help button shows and hides the help box; its caption tells which: "? " while hidden.
void frmQuiz::cmdHelp_Click()
{
    const bool flashCard = questionTypeOf(CurrentQuestion) == QLatin1String("[FC]");
    const double innerHeight = PixelsToTwipsY(client->height());
    const HelpBoxPlacement place = PlaceHelpBox(PixelsToTwipsY(txtQuestion->height()), innerHeight, flashCard);
    // The help box's geometry is recomputed on every click, even when the click hides it. The box
    // always takes the question box's x position and width.
    txtHelpComment->setGeometry(txtQuestion->x(), TwipsToPixelsY(place.helpTop), txtQuestion->width(),
                                TwipsToPixelsY(place.helpHeight));
    if (cmdHelp->text() == QLatin1String("? ")) {
        // A flash card keeps its full question box, so the help box only overlaps it.
        if (!flashCard)
            txtQuestion->resize(txtQuestion->width(), TwipsToPixelsY(place.questionHeight));
        txtHelpComment->setPlainText(HelpText(helpCommentOf(CurrentQuestion), HelpPictureMarkerPos, !chk[0]->isHidden(),
                                              answersOf(CurrentQuestion), TickedChoices()));
        txtHelpComment->show();
        txtHelpComment->raise();
        setButtonColour(cmdHelp, lightYellow);
        // The empty caption marks the help box as showing, so the next click takes the else
        // branch.
        cmdHelp->setText(QString());
    } else {
        // The question box goes back to the full height that QuestionBoxHeight gives for the
        // current client area.
        txtQuestion->resize(txtQuestion->width(), TwipsToPixelsY(QuestionBoxHeight(innerHeight)));
        txtHelpComment->hide();
        setButtonColour(cmdHelp, lightCyan);
        cmdHelp->setText(QStringLiteral("? "));
    }
}
