/*
 * The summary window shown after a quiz: a statistics text area, a score label and five wrapping
 * buttons, placed in twips and laid out again on every resize. LoadSummary reuses a visible
 * summary or builds one tied to the first quiz window among the top-level widgets, then runs
 * Form_Load, which takes that window's place and size and fills the texts from the program-wide
 * state. Each review or retake button writes a FormMode into State().Progress, hands place and
 * size back to the quiz window, runs its Form_Activate and unloads the summary. Exit, or closing
 * the window any way but through those buttons, ends the program.
 */
#include "results/frmsummary.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/userprompts.h"
#include "quiz/frmquiz.h"
#include "results/reduction.h"
#include "results/summarytext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextEdit>

// The style draws the button with an empty caption; the caption is then drawn separately,
// word-wrapped and centred in the contents rectangle narrowed by 2 pixels on each side. This lets
// a caption such as "Review Entire Quiz" break over two lines instead of being cut off.
void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Without clearing the caption, the style would also draw it on one unwrapped line under the
    // wrapped copy.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
    style()->drawItemText(&painter, textArea, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                          isEnabled(), caption, QPalette::ButtonText);
}

namespace {

// Every summary button is bold MS Sans Serif at the given point size, with its geometry already
// converted from twips to pixels by the caller.
WrappingButton *summaryButton(QWidget *parent, const char *name, const QString &caption, double points,
                              const QRect &geometry)
{
    auto *button = new WrappingButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(DesignFont(QStringLiteral("MS Sans Serif"), points, true));
    button->setGeometry(geometry);
    // Enter presses the button that has the focus.
    button->setAutoDefault(true);
    return button;
}

} // namespace

// The quiz window may be null; keepMinimumOuterSize and ReturnToQuizWindow check for that before
// using it.
frmSummary::frmSummary(frmQuiz *quizWindow)
    : m_quizWindow(quizWindow)
{
    setObjectName(QStringLiteral("frmSummary"));
    Lifetime::RegisterWindow(this);
    setWindowIcon(ProgramIcon());

    txtStats = new QTextEdit(this);
    txtStats->setObjectName(QStringLiteral("txtStats"));
    txtStats->setAcceptRichText(false);
    txtStats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStats->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtStats->setFont(DesignFont(QStringLiteral("Tahoma"), 11.25, true));
    SetColours(txtStats, Qt::black, QColor(255, 192, 192), ColourScope::TextArea);
    QTextOption centred = txtStats->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    txtStats->document()->setDefaultTextOption(centred);
    txtStats->setGeometry(TwipsRect(120, 120, 11655, 6855));

    lblScore = new QLabel(this);
    lblScore->setObjectName(QStringLiteral("lblScore"));
    lblScore->setFrameShape(QFrame::Box);
    lblScore->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblScore->setFont(DesignFont(QStringLiteral("Courier New"), 12, true));
    SetColours(lblScore, QColor(0, 255, 0), Qt::black);
    lblScore->setGeometry(TwipsRect(120, 7200, 2655, 615));

    cmdReviewEntire = summaryButton(this, "cmdReviewEntire", QStringLiteral("Review Entire Quiz"), 9.75,
                                    TwipsRect(3240, 7200, 1455, 615));
    cmdReviewIncorrect = summaryButton(this, "cmdReviewIncorrect", QStringLiteral("Review Incorrect"), 9.75,
                                       TwipsRect(4800, 7200, 1455, 615));
    // Both "incorrect" buttons start disabled, and Form_Load enables them only when IncorrectCount
    // is above zero.
    cmdReviewIncorrect->setEnabled(false);
    cmdRetakeEntire = summaryButton(this, "cmdRetakeEntire", QStringLiteral("Retake Entire Quiz"), 9.75,
                                    TwipsRect(6720, 7200, 1455, 615));
    cmdRetakeIncorrect = summaryButton(this, "cmdRetakeIncorrect", QStringLiteral("Retake Incorrect"), 9.75,
                                       TwipsRect(8280, 7200, 1455, 615));
    cmdRetakeIncorrect->setEnabled(false);
    cmdNewQuiz = summaryButton(this, "cmdNewQuiz", QStringLiteral("Exit"), 12, TwipsRect(10320, 7200, 1455, 615));

    connect(cmdReviewEntire, &QPushButton::clicked, this, &frmSummary::cmdReviewEntire_Click);
    connect(cmdReviewIncorrect, &QPushButton::clicked, this, &frmSummary::cmdReviewIncorrect_Click);
    connect(cmdRetakeEntire, &QPushButton::clicked, this, &frmSummary::cmdRetakeEntire_Click);
    connect(cmdRetakeIncorrect, &QPushButton::clicked, this, &frmSummary::cmdRetakeIncorrect_Click);
    connect(cmdNewQuiz, &QPushButton::clicked, this, &frmSummary::cmdNewQuiz_Click);

    // The buttons come first in the tab order, the statistics last; the score label takes no focus.
    setTabOrder(cmdReviewEntire, cmdReviewIncorrect);
    setTabOrder(cmdReviewIncorrect, cmdRetakeEntire);
    setTabOrder(cmdRetakeEntire, cmdRetakeIncorrect);
    setTabOrder(cmdRetakeIncorrect, cmdNewQuiz);
    setTabOrder(cmdNewQuiz, txtStats);
    cmdReviewEntire->setFocus();

    // The design inner size; the outer size never goes below 12000 x 8490 twips.
    resize(TwipsToPixelsX(11880), TwipsToPixelsY(7995));
    keepMinimumOuterSize();
}

// This runs again on every resize, so the minimum follows the quiz window's current minimum size.
// The cap is the smaller of the design size and that minimum in each dimension.
void frmSummary::keepMinimumOuterSize()
{
    // The least outer size counts the window frame, which Qt's sizes leave out. It asks for no
    // more than the design size, nor than the main window it stands in for may be.
    QSize cap(TwipsToPixelsX(11880), TwipsToPixelsY(7995));
    if (m_quizWindow)
        cap = cap.boundedTo(m_quizWindow->minimumSize());
    setMinimumSize(LeastInnerSize(this, cap));
}

// Place and size are taken before ArrangeControls, so the controls fit the final size. A maximised
// quiz window is not copied; the summary is shown maximised instead.
void frmSummary::Form_Load()
{
    const bool maximised = m_quizWindow && m_quizWindow->isMaximized();
    if (m_quizWindow && !maximised) {
        move(m_quizWindow->pos());
        resize(m_quizWindow->size());
    }
    ArrangeControls();
    if (maximised)
        showMaximized();
    else
        showNormal();
    setWindowTitle(ProgramTitle());

    ProgramState &state = State();
    // A quiz with no wrong answers leaves nothing to review or retake, so both buttons stay
    // disabled.
    const bool anyWrong = state.Progress.IncorrectCount > 0;
    cmdReviewIncorrect->setEnabled(anyWrong);
    cmdRetakeIncorrect->setEnabled(anyWrong);
    const QString statistics = BuildSummaryStatistics(state);
    lblScore->setText(ScoreLabelText(state.Progress));
    txtStats->setPlainText(statistics);
    // Shown without the window manager's help: the summary takes the keyboard itself.
    raise();
    activateWindow();
}

// The pixel size is converted to twips for ArrangeSummary, and its result is applied back in
// pixels. The statistics area gets a whole new rectangle, while the score label and buttons only
// move and keep their sizes. The button order here must match the order of a.buttons, from index 0
// to 4.
void frmSummary::ArrangeControls()
{
    const SummaryArrangement a = ArrangeSummary(PixelsToTwipsX(width()), PixelsToTwipsY(height()));
    txtStats->setGeometry(TwipsRect(a.statistics.x(), a.statistics.y(), a.statistics.width(), a.statistics.height()));
    lblScore->move(TwipsToPixelsX(a.score.x()), TwipsToPixelsY(a.score.y()));
    const std::array<WrappingButton *, 5> buttons = {cmdReviewEntire, cmdReviewIncorrect, cmdRetakeEntire,
                                                     cmdRetakeIncorrect, cmdNewQuiz};
    for (int k = 0; k < 5; ++k)
        buttons[k]->move(TwipsToPixelsX(a.buttons[k].x()), TwipsToPixelsY(a.buttons[k].y()));
}

void frmSummary::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While the window is minimised, nothing is resized or rearranged.
    if (isMinimized())
        return;
    keepMinimumOuterSize();
    m_minimumSize.keep(this);
    ArrangeControls();
}

void frmSummary::closeEvent(QCloseEvent *event)
{
    // Closed by the user or the system: the program ends. Unloaded by its own buttons: nothing.
    if (!Lifetime::IsUnloadingByCode())
        Lifetime::EndProgram();
    event->accept();
}

// Place and size go back only when the quiz window is in its normal state. A minimised or
// maximised quiz window keeps that state.
void frmSummary::ReturnToQuizWindow()
{
    if (!m_quizWindow)
        return;
    if (!m_quizWindow->isMinimized() && !m_quizWindow->isMaximized()) {
        m_quizWindow->move(pos());
        m_quizWindow->resize(size());
    }
    m_quizWindow->show();
    m_quizWindow->raise();
    m_quizWindow->activateWindow();
    // Acted on here, not left to the window becoming active: without a window manager it may
    // never become so. FormMode turns to "Summary" on the first call, so a later activation
    // does nothing more.
    m_quizWindow->Form_Activate();
}

// FormMode is set before ReturnToQuizWindow because Form_Activate acts on it during that call. The
// summary is unloaded last, through code, so its closeEvent does not end the program.
void frmSummary::handBack(const QString &formMode)
{
    State().Progress.FormMode = formMode;
    ReturnToQuizWindow();
    Lifetime::UnloadWindow(this);
}

void frmSummary::cmdReviewEntire_Click()
{
    handBack(QStringLiteral("ReviewEntire"));
}

void frmSummary::cmdReviewIncorrect_Click()
{
    handBack(QStringLiteral("ReviewIncorrect"));
}

void frmSummary::cmdRetakeEntire_Click()
{
    // Cancelling the confirmation leaves FormMode, the question store and both windows untouched.
    if (!Prompter().confirm(this, Language().LngRetakeEntireMsg))
        return;
    handBack(QStringLiteral("Retake"));
}

void frmSummary::cmdRetakeIncorrect_Click()
{
    if (!Prompter().confirm(this, QStringLiteral("The quiz you just took will now be reduced to\n"
                                                 "cover only the questions which you answered incorrectly.")))
        return;
    // The reduction happens before handBack, so the quiz window already sees the reduced question
    // store when Form_Activate handles "Retake".
    ReduceToIncorrectQuestions(State().Questions, State().Progress);
    handBack(QStringLiteral("Retake"));
}

void frmSummary::cmdNewQuiz_Click()
{
    Lifetime::EndProgram();
}

// Returns the first frmQuiz among the top-level widgets, or null when there is none.
frmQuiz *LoadedQuizWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *quiz = qobject_cast<frmQuiz *>(window))
            return quiz;
    }
    return nullptr;
}

// Hidden summaries are skipped, so a new window is built instead of reviving one that was closed.
// A summary that is already open is only raised and given the keyboard.
frmSummary *LoadSummary()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A summary that was closed may wait for deletion; it is hidden.
        if (auto *open = qobject_cast<frmSummary *>(window); open && open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto *summary = new frmSummary(LoadedQuizWindow());
    summary->Form_Load();
    return summary;
}
