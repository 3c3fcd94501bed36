/*
 * Builds the chapter dialog's controls in twips, fills them in once the quiz file has been read,
 * and keeps the count box, the chapter boxes and the two options in step. Each box change recounts
 * the questions through QuestionsInCheckedChapters. The options check or clear every box with
 * SuppressChapterClick set, so the per-box handler skips its recount and option updates.
 * ShowAvailableCount writes the count into the label and the count box and clears CountTyped.
 * "Quiz Me!" checks the typed count, draws the questions and hands over to the main window once,
 * guarded by QuizStarted.
 */
#include "setup/frmchapters.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "platform/mediacommandsink.h"
#include "platform/userprompts.h"
#include "setup/frmfileinfo.h"
#include "setup/frmgettime.h"
#include "setup/questiondraw.h"
#include "setup/setuppictures.h"
#include "setup/setupwindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QColor lightGreen(192, 255, 192);
const QColor darkGreen(0, 128, 0);
const QColor lightGrey(224, 224, 224);

} // namespace

frmChapters::frmChapters()
{
    Lifetime::RegisterWindow(this);
    MakeFixedWindow(this, 11910, 8010);
    setWindowIcon(ProgramIcon());
    SetColours(this, Qt::black, lightGreen);
    // The controls without a font of their own take the form's.
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25, false));

    // Created back to front: the boxes and options lie on the window over the frame.
    fraFrame = new QGroupBox(this);
    fraFrame->setObjectName(QStringLiteral("fraFrame"));
    fraFrame->setGeometry(TwipsRect(240, 120, 8295, 6975));
    fraFrame->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    SetColours(fraFrame, darkGreen, lightGreen);
    // The frame, picture, boxes, options, question label, count box and button stay hidden while
    // the file is read; ShowChapterChoice shows them.
    fraFrame->hide();

    picOrva = new QLabel(fraFrame);
    picOrva->setObjectName(QStringLiteral("picOrva"));
    picOrva->setPixmap(OrvaPicture());
    picOrva->move(TwipsToPixelsX(2880), TwipsToPixelsY(2040));
    picOrva->resize(picOrva->pixmap().size());
    picOrva->hide();

    for (int i = 0; i < ChapterBoxCount; ++i) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("chkChap%1").arg(i));
        // Boxes 0 to 12 fill a left column, 480 twips apart from 600 down; boxes 13 to 24 start
        // again at 600 in a right column at 6000, so box 13 sits level with box 0.
        if (i <= 12)
            box->setGeometry(TwipsRect(480, 600 + 480 * i, 7815, 375));
        else
            box->setGeometry(TwipsRect(6000, 600 + 480 * (i - 13), 5295, 375));
        // Every box starts checked, matching optSelectAll being chosen and the count OfferedCount
        // gives.
        box->setChecked(true);
        box->hide();
        // Each toggle, whether by hand or from checkEveryChapter, reaches chkChap_Click with the
        // box's index.
        connect(box, &QCheckBox::toggled, this, [this, i] { chkChap_Click(i); });
        chkChap[i] = box;
    }

    optSelectAll = new QRadioButton(this);
    optSelectAll->setObjectName(QStringLiteral("optSelectAll"));
    optSelectAll->setGeometry(TwipsRect(6000, 6480, 2325, 255));
    optSelectAll->setChecked(true);
    optSelectAll->hide();
    // Chosen by a click, by a screen reader's toggle or from code, the option sets the boxes;
    // a click on the option already chosen sets them again.
    connect(optSelectAll, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            optSelectAll_Click();
    });
    connect(optSelectAll, &QRadioButton::clicked, this, &frmChapters::optSelectAll_Click);

    optUnselect = new QRadioButton(this);
    optUnselect->setObjectName(QStringLiteral("optUnselect"));
    optUnselect->setGeometry(TwipsRect(6000, 6720, 2325, 255));
    optUnselect->hide();
    connect(optUnselect, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen)
            optUnselect_Click();
    });
    connect(optUnselect, &QRadioButton::clicked, this, &frmChapters::optUnselect_Click);

    lblAvailable = new QLabel(this);
    lblAvailable->setObjectName(QStringLiteral("lblAvailable"));
    lblAvailable->setGeometry(TwipsRect(360, 7200, 8295, 375));
    lblAvailable->setFont(DesignFont(QStringLiteral("Arial"), 12, true));
    SetColours(lblAvailable, Qt::black, lightGrey);

    lblAskHowMany = new QLabel(this);
    lblAskHowMany->setObjectName(QStringLiteral("lblAskHowMany"));
    lblAskHowMany->setGeometry(TwipsRect(1560, 7560, 6015, 375));
    lblAskHowMany->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAskHowMany->setFont(DesignFont(QStringLiteral("Courier New"), 14.25, true, false, true));
    SetColours(lblAskHowMany, Qt::red, lightGrey);
    lblAskHowMany->hide();

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setGeometry(TwipsRect(7740, 7560, 795, 360));
    // Four characters at most, so no count above 9999 can be typed.
    txtInput->setMaxLength(4);
    txtInput->setFont(DesignFont(QStringLiteral("Courier New"), 14.25, true));
    SetColours(txtInput, Qt::white, Qt::black);
    // The filter lets eventFilter see the count box's key presses before the box itself handles
    // them.
    txtInput->installEventFilter(this);
    txtInput->hide();

    cmdQuizMe = new QPushButton(this);
    cmdQuizMe->setObjectName(QStringLiteral("cmdQuizMe"));
    cmdQuizMe->setGeometry(TwipsRect(8760, 7200, 3015, 735));
    cmdQuizMe->setFont(DesignFont(QStringLiteral("Cooper Black"), 20.25, false, true));
    cmdQuizMe->setDefault(true);
    cmdQuizMe->hide();
    connect(cmdQuizMe, &QPushButton::clicked, this, &frmChapters::cmdQuizMe_Click);

    // The count box comes first in the tab order.
    QWidget *previous = txtInput;
    for (QWidget *next : std::initializer_list<QWidget *>{cmdQuizMe, optSelectAll, optUnselect}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QCheckBox *box : chkChap) {
        setTabOrder(previous, box);
        previous = box;
    }

    // Each loading takes the texts of the language chosen by then.
    setCaptions();
}

void frmChapters::setCaptions()
{
    const LanguageStrings &lng = Language();
    setWindowTitle(ProgramTitle());
    cmdQuizMe->setText(lng.LngQuizMe + QLatin1Char(' '));
    lblAskHowMany->setText(lng.LngHowMany);
    optSelectAll->setText(lng.LngSelectAll);
    optUnselect->setText(lng.LngUnselectAll);
}

void frmChapters::placeFromRecord()
{
    const WindowPlacement placement = ReadWindowPlacement();
    // A negative coordinate in the record means there is no position to use, so the window is
    // centred instead.
    if (placement.left < 0 || placement.top < 0)
        CentreByOuterSize(this);
    else
        PlaceAtTwips(this, placement.left, placement.top);
}

void frmChapters::ShowChapterChoice()
{
    const ChapterTable &chapters = State().Chapters;
    const LanguageStrings &lng = Language();
    show();
    // Asked for, not left to a window manager: the count box is to take the keys at once.
    activateWindow();
    State().Questions.resetAnswerState(State().LoadedQuestionCount);

    // With more than 13 chapters the right column of boxes is in use, so the frame widens to 11295
    // twips to enclose it.
    if (chapters.ChapterCount > 13)
        fraFrame->resize(TwipsToPixelsX(11295), fraFrame->height());
    setWindowTitle(ProgramTitleWithQuiz(State().Location.QuizName));

    const bool severalChapters = chapters.ChapterCount > 1;
    fraFrame->setTitle(QLatin1Char(' ') + (severalChapters ? lng.LngChooseChapters : lng.LngChooseAmount));
    optSelectAll->setVisible(severalChapters);
    optUnselect->setVisible(severalChapters);
    // The picture shows only for 0 to 2 chapters, when at most the first two boxes are shown.
    picOrva->setVisible(chapters.ChapterCount < 3);

    // With every box still checked, the starting count is every question offered; for a quiz
    // without chapters, every loaded question.
    AvailableCount = OfferedCount();
    ShowAvailableCount();
    fraFrame->show();

    // Box b takes chapter b + 1's name. Boxes past the chapter count stay hidden and stay checked,
    // but count nothing, since QuestionsInCheckedChapters looks only at the boxes in use.
    for (int box = 0; box < ShownChapterBoxes(); ++box) {
        chkChap[box]->setText(ChapterBoxCaption(chapters.ChapterName[box + 1]));
        chkChap[box]->show();
    }

    lblAskHowMany->show();
    txtInput->show();
    cmdQuizMe->show();
    txtInput->setFocus();
}

ChapterBoxes frmChapters::checkedBoxes() const
{
    ChapterBoxes checked;
    for (int box = 0; box < ChapterBoxCount; ++box)
        checked[box] = chkChap[box]->isChecked();
    return checked;
}

void frmChapters::chkChap_Click(int)
{
    // While checkEveryChapter toggles the boxes, it sets the count itself once at the end. The 25
    // toggles it causes skip the recount here, and only the focus and the display are refreshed.
    if (!SuppressChapterClick) {
        // With 3 chapters and box 1 cleared, the count is the keys starting with 'A' plus those
        // starting with 'C'.
        AvailableCount = QuestionsInCheckedChapters(checkedBoxes());
        // The options follow the boxes when all or none are checked; otherwise they keep their state.
        if (AvailableCount == OfferedCount())
            optSelectAll->setChecked(true);
        else if (AvailableCount == 0)
            optUnselect->setChecked(true);
    }
    txtInput->setFocus();
    // Showing the count also replaces whatever was typed in the count box and resets CountTyped.
    ShowAvailableCount();
}

void frmChapters::optSelectAll_Click()
{
    checkEveryChapter(true);
}

void frmChapters::optUnselect_Click()
{
    checkEveryChapter(false);
}

void frmChapters::checkEveryChapter(bool checked)
{
    SuppressChapterClick = true;
    for (QCheckBox *box : chkChap)
        box->setChecked(checked);
    SuppressChapterClick = false;
    // No recount is needed: every box checked means the offered count, and none means zero.
    AvailableCount = checked ? OfferedCount() : 0;
    ShowAvailableCount();
}

void frmChapters::ShowAvailableCount()
{
    lblAvailable->setText(AvailableCountText(AvailableCount, State().Chapters.ChapterCount));
    txtInput->setText(QString::number(AvailableCount));
    // The next key that types into the box clears this number first, in txtInput_KeyPress.
    CountTyped = false;
}

void frmChapters::txtInput_KeyPress()
{
    // Only the first typing key after the program's number clears it, so the user types a fresh
    // count rather than adding digits to the suggested one.
    if (!CountTyped) {
        txtInput->clear();
        CountTyped = true;
    }
}

void frmChapters::cmdQuizMe_Click()
{
    if (QuizStarted)
        return;
    const std::optional<int> count = AcceptedQuestionCount(txtInput->text(), AvailableCount);
    // A rejected count puts the available count back, without a message, and the next typed key
    // clears it again.
    if (!count) {
        txtInput->setText(QString::number(AvailableCount));
        CountTyped = false;
        return;
    }
    DrawQuestions(*count, checkedBoxes());
    StartQuiz();
}

void frmChapters::StartQuiz()
{
    if (QuizStarted)
        return;
    // Set before anything else, so a call that arrives during the hand-over below returns at once.
    QuizStarted = true;
    State().Progress.FormMode = QStringLiteral("Chapters");
    SaveWindowPlacement(this, WindowStateCode(this) == 0);
    if (Windows().loadMainWindow)
        Windows().loadMainWindow();
    SendMediaCommand(QStringLiteral("Stop MM"));
    SendMediaCommand(QStringLiteral("Close MM"));
    Lifetime::UnloadWindow(this);
}

void frmChapters::hideChapterDialog()
{
    hide();
}

void frmChapters::showQuizInformation()
{
    // The information window is given this dialog so that, on closing, it can put the dialog where
    // it leaves off.
    auto *window = new frmFileInfo(this);
    window->Form_Load();
    ShowModally(window);
}

void frmChapters::showTimerDialog()
{
    auto *window = new frmGetTime;
    window->Form_Load();
    ShowModally(window);
}

void frmChapters::reportCorruptFile()
{
    Prompter().tell(this, QStringLiteral("Encrypted File is Corrupt."));
}

void frmChapters::closeEvent(QCloseEvent *event)
{
    // Closed by the user or the system, the dialog takes the program with it.
    if (!Lifetime::IsUnloadingByCode())
        Lifetime::EndProgram();
    // Accepted in either case: the dialog always closes.
    event->accept();
}

void frmChapters::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the default button wherever the focus is.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdQuizMe->isVisible()) {
        // click() emits clicked, so cmdQuizMe_Click runs with all its checks.
        cmdQuizMe->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmChapters::eventFilter(QObject *watched, QEvent *event)
{
    // Only the count box's key presses are inspected, and every event still goes on to the default
    // handling, so the key is typed after the box has been cleared.
    if (watched == txtInput && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (KeyTypesIntoCount(key->key(), key->text()))
            txtInput_KeyPress();
    }
    return QWidget::eventFilter(watched, event);
}
