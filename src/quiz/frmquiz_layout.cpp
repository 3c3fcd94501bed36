/*
 * Fits the quiz window's widgets to its client area. Free functions such as ComputeLayoutMeasures
 * and the Arrange functions work out every position in twips, and the methods here turn those
 * positions into pixels and apply them to the widgets. Form_Resize drives the process: it keeps
 * the window's minimum size, places the question box, arranges only the widgets of the current
 * question kind, and then places the tally box and the button row. Nothing is moved while the
 * window is minimised or a saved quiz is loading.
 */
#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/questionkind.h"
#include "quiz/quizlayout.h"
#include "quiz/scoring.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

using namespace QuizWindowParts;

LayoutMeasures frmQuiz::CurrentMeasures() const
{
    // The client width and height are turned into twips, and every later placement in this file is
    // measured in that unit.
    return ComputeLayoutMeasures(PixelsToTwipsX(client->width()), PixelsToTwipsY(client->height()));
}

QSizeF frmQuiz::TallyBoxTwips() const
{
    // Laid out as the box lays out its widest content: the last question with every answer right
    // (at least question 100, 100 out of 100, 100%).
    const int last = std::max(100, State().Questions.QuestionCount);
    QuizProgress widest;
    widest.CorrectCount = last;
    widest.AnsweredCount = last;
    widest.ScorePercent = FormatScorePercent(last, last);
    // The scratch document copies txtTally's font, margin and text options, so its measured size
    // matches what the box will actually render.
    QTextDocument sample;
    sample.setDefaultFont(txtTally->font());
    sample.setDocumentMargin(txtTally->document()->documentMargin());
    sample.setDefaultTextOption(txtTally->document()->defaultTextOption());
    sample.setPlainText(TallyText(last, 0, widest, Language()));
    const QSizeF text = sample.size();
    const double firstLineBottom = sample.documentLayout()->blockBoundingRect(sample.firstBlock()).bottom();
    // Whole pixels, rounded up, so the box never comes out a fraction short.
    return TallyBoxSize(QSizeF(PixelsToTwipsX(int(std::ceil(text.width()))), PixelsToTwipsY(int(std::ceil(text.height())))),
                        PixelsToTwipsY(int(std::ceil(firstLineBottom))), PixelsToTwipsX(txtTally->frameWidth()));
}

QSize frmQuiz::designSize() const
{
    // A twip is 1/1440 inch, so the design area is 8.25 by about 5.33 inches. The menu bar height
    // is added to that in pixels.
    return {TwipsToPixelsX(11880), TwipsToPixelsY(7680) + menuBar()->sizeHint().height()};
}

void frmQuiz::keepMinimumOuterSize()
{
    setMinimumSize(LeastInnerSize(this, designSize()));
}

void frmQuiz::Form_Resize()
{
    // No layout is done while the window is minimised or a saved quiz is still loading.
    if (isMinimized() || State().LoadingSavedQuiz)
        return;
    keepMinimumOuterSize();
    m_minimumSize.keep(this);

    const LayoutMeasures m = CurrentMeasures();
    // The question box runs the full measured width from x = 105 down to m.top. cmdHelp_Click may
    // shrink it again later.
    placeTwips(txtQuestion, QRectF(105, 0, m.qW, m.top));
    switch (KindOfTag(questionTypeOf(CurrentQuestion))) {
    case QuestionKind::FlashCard:
        ArrangeHelpAndFlash(m.top, m.qW, m.bottom, m.halfW);
        break;
    case QuestionKind::Blank:
        ArrangeBlank(m.top, m.halfW);
        break;
    case QuestionKind::DragDrop:
        ArrangeDragDrop(m.bottom, m.top, m.halfW);
        break;
    case QuestionKind::Essay:
        ArrangeEssay(m.bottom, m.top);
        break;
    case QuestionKind::MultipleChoice:
        ArrangeChoices(m.bottom, m.top, m.halfW);
        break;
    }
    // The tally box is sized before the button row, because ArrangeButtonRow places the row around
    // that size.
    const QSizeF tally = TallyBoxTwips();
    sizeTwips(txtTally, tally.width(), tally.height());
    const ButtonRowArrangement row = ArrangeButtonRow(PixelsToTwipsX(client->width()), PixelsToTwipsY(client->height()),
                                                      m.bottom, m.halfW, tally);
    moveTwips(cmdSubmit, row.submit);
    moveTwips(cmdPic, row.picture);
    moveTwips(cmdHelp, row.help);
    moveTwips(cmdBack, row.first);
    moveTwips(cmdOneBack, row.oneBack);
    moveTwips(cmdOneUp, row.oneUp);
    moveTwips(cmdUp, row.newest);
    moveTwips(txtTally, row.tally);
    moveTwips(txtTimr, row.timer);
}

int frmQuiz::ArrangeChoices(qint32 bottom, qint32 top, qint32 halfW)
{
    const ChoiceArrangement a =
        ::ArrangeChoices(answersOf(CurrentQuestion), PixelsToTwipsX(client->width()), bottom, top, halfW);
    // A box with no rectangle or mark in the arrangement keeps its old position. The return value
    // comes from the arrangement's lastChoice.
    for (int k = 0; k < 8; ++k) {
        if (a.choice[k])
            placeTwips(chk[k], *a.choice[k]);
        if (a.mark[k])
            moveTwips(picYes[k], *a.mark[k]);
    }
    return a.lastChoice;
}

void frmQuiz::ArrangeHelpAndFlash(qint32 top, qint32 qW, qint32 bottom, qint32 halfW)
{
    const HelpAndFlashArrangement a = ::ArrangeHelpAndFlash(top, qW, bottom, halfW);
    placeTwips(txtHelpComment, a.helpComment);
    moveTwips(txtFlash, a.flash);
}

void frmQuiz::ArrangeBlank(qint32 top, qint32 halfW)
{
    const BlankArrangement a = ::ArrangeBlank(top, halfW);
    moveTwips(txtBlankBack, a.frame);
    moveTwips(txtBlank, a.typing);
    for (int k = 0; k < 5; ++k)
        moveTwips(txtBlankAns[k], a.acceptedAnswers[k]);
}

void frmQuiz::ArrangeDragDrop(qint32 bottom, qint32 top, qint32 halfW)
{
    QuestionStore &store = State().Questions;
    // The answer state is grown before DragPlacement[CurrentQuestion] is indexed. Drop boxes run
    // from 1 to 16 and drag items from 1 to 8, so entry 0 is never placed here.
    store.growAnswerState(CurrentQuestion);
    const DragDropArrangement a =
        ::ArrangeDragDrop(answersOf(CurrentQuestion), store.DragPlacement[CurrentQuestion], bottom, top, halfW);
    for (int k = 1; k <= 16; ++k) {
        if (a.drop[k])
            placeTwips(txtDrop[k], *a.drop[k]);
    }
    for (int k = 1; k <= 8; ++k) {
        if (a.drag[k])
            placeTwips(txtDrag[k], *a.drag[k]);
    }
}

void frmQuiz::ArrangeEssay(qint32 bottom, qint32 top)
{
    const EssayArrangement a = ::ArrangeEssay(PixelsToTwipsX(client->width()), bottom, top);
    // SubmitAnswer reads the user's essay from txtEssay[0].
    placeTwips(txtEssay[0], a.answer);
    placeTwips(txtEssay[1], a.model);
}
