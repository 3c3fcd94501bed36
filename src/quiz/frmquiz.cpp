#include "quiz/frmquiz.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/numeric.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/random.h"
#include "app/startup.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "lang/menucaptions.h"
#include "platform/feedbacksounds.h"
#include "platform/picturewindows.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "platform/userfonts.h"
#include "platform/userprompts.h"
#include "quiz/choicebox.h"
#include "quiz/multiplechoice.h"
#include "quiz/questionkind.h"
#include "quiz/quizimages.h"
#include "quiz/scoring.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

const QString settingsSection = QStringLiteral("Settings");

// The question store read safely: entry 0, and numbers past the end, read as empty.
QString questionTypeOf(int n)
{
    return State().Questions.QuestionType.value(n);
}

AnswerSlots answersOf(int n)
{
    return State().Questions.Answers.value(n);
}

void setButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}

void placeTwips(QWidget *widget, const QRectF &twips)
{
    widget->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void moveTwips(QWidget *widget, const QPointF &twips)
{
    widget->move(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()));
}

void sizeTwips(QWidget *widget, double width, double height)
{
    widget->resize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

QTextEdit *textBox(QWidget *parent, const QString &name, bool readOnly)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);
    box->setReadOnly(readOnly);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The boxes are sized for the narrow inner margin of a classic edit control; Qt's wider
    // default would push the tally's second line out of its box.
    box->document()->setDocumentMargin(1);
    return box;
}

void centreText(QTextEdit *box)
{
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    box->document()->setDefaultTextOption(option);
}

QLineEdit *lineBox(QWidget *parent, const QString &name, const QFont &font)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(font);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(font);
    b->setAutoDefault(false);
    return b;
}

QAction *item(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QAction *option(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = item(menu, name, caption);
    action->setCheckable(true);
    return action;
}

// The question text as displayed: cut before its picture marker, "[CR]" as line breaks.
QString displayedQuestionText(int n, int pictureMarkerPos)
{
    QString text = State().Questions.QuestionText.value(n);
    if (pictureMarkerPos != 0)
        text = text.left(pictureMarkerPos - 1);
    return text.replace(QLatin1String("[CR]"), QLatin1String("\n"));
}

} // namespace

MainWindowHooks &QuizWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

frmQuiz::frmQuiz(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmQuiz"));
    Lifetime::RegisterWindow(this);
    setWindowIcon(ProgramIcon());
    buildMenus();
    buildControls();
    // Key preview: the window sees every key before the control of the answer area that has
    // the focus. The controls are all made above, straight on the client area.
    for (QWidget *control : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
    // The design client area, 11880 x 7680 twips, below the menu bar.
    resize(TwipsToPixelsX(11880), TwipsToPixelsY(7680) + menuBar()->sizeHint().height());
    setMinimumSize(TwipsToPixelsX(12000), TwipsToPixelsY(8490));
}

frmQuiz::~frmQuiz() = default;

void frmQuiz::buildControls()
{
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    client->installEventFilter(this);

    txtQuestion = textBox(client, QStringLiteral("txtQuestion"), true);
    txtQuestion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtQuestion->setFont(DesignFont(QStringLiteral("Tahoma"), 14.25));
    SetColours(txtQuestion, Qt::black, Qt::white, ColourScope::TextArea);
    placeTwips(txtQuestion, QRectF(105, 0, 11670, 2880));
    txtQuestion->setEnabled(false);

    txtHelpComment = textBox(client, QStringLiteral("txtHelpComment"), true);
    txtHelpComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtHelpComment->setFont(DesignFont(QStringLiteral("Courier New"), 12, true));
    SetColours(txtHelpComment, Qt::black, QColor(192, 255, 255), ColourScope::TextArea);
    centreText(txtHelpComment);
    sizeTwips(txtHelpComment, 11670, 1440);
    txtHelpComment->hide();

    txtFlash = textBox(client, QStringLiteral("txtFlash"), false);
    txtFlash->setFont(DesignFont(QStringLiteral("Tahoma"), 12, true, true));
    SetColours(txtFlash, Qt::black, QColor(224, 224, 224), ColourScope::TextArea);
    centreText(txtFlash);
    sizeTwips(txtFlash, 8415, 1575);
    txtFlash->hide();

    const QPixmap checkedMark = ShouldBeCheckedImage();
    for (int k = 0; k < 8; ++k) {
        chk[k] = new ChoiceBox(client);
        chk[k]->setObjectName(QStringLiteral("chk%1").arg(k));
        chk[k]->setFont(DesignFont(QStringLiteral("Tahoma"), 8.25, true));
        chk[k]->setVisible(k <= 4);
        picYes[k] = new QLabel(client);
        picYes[k]->setObjectName(QStringLiteral("picYes%1").arg(k));
        picYes[k]->setAlignment(Qt::AlignCenter);
        picYes[k]->setPixmap(checkedMark);
        sizeTwips(picYes[k], 375, 375);
    }
    picShouldBeChecked = new QLabel(client);
    picShouldBeChecked->setObjectName(QStringLiteral("picShouldBeChecked"));
    picShouldBeChecked->setPixmap(checkedMark);
    sizeTwips(picShouldBeChecked, 375, 375);
    picShouldBeChecked->hide();
    picShouldBeUnchecked = new QLabel(client);
    picShouldBeUnchecked->setObjectName(QStringLiteral("picShouldBeUnchecked"));
    picShouldBeUnchecked->setPixmap(ShouldBeUncheckedImage());
    sizeTwips(picShouldBeUnchecked, 375, 375);
    picShouldBeUnchecked->hide();

    const QFont blankFont = DesignFont(QStringLiteral("Courier New"), 15.75, true);
    txtBlankBack = lineBox(client, QStringLiteral("txtBlankBack"), blankFont);
    txtBlankBack->setText(QStringLiteral(">"));
    txtBlankBack->setReadOnly(true);
    SetColours(txtBlankBack, QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    sizeTwips(txtBlankBack, 11400, 465);
    txtBlankBack->hide();
    txtBlank = lineBox(client, QStringLiteral("txtBlank"), blankFont);
    txtBlank->setMaxLength(56);
    txtBlank->setFrame(false);
    SetColours(txtBlank, QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    sizeTwips(txtBlank, 11040, 345);
    txtBlank->hide();
    for (int k = 0; k < 5; ++k) {
        txtBlankAns[k] = lineBox(client, QStringLiteral("txtBlankAns%1").arg(k), blankFont);
        txtBlankAns[k]->setText(QStringLiteral(">"));
        SetColours(txtBlankAns[k], Qt::black, QColor(0, 255, 0), ColourScope::TextArea);
        sizeTwips(txtBlankAns[k], 11400, 465);
        txtBlankAns[k]->hide();
    }

    const QFont dragFont = DesignFont(QStringLiteral("Tahoma"), 8.25, true);
    for (int k = 1; k <= 16; ++k) {
        txtDrop[k] = textBox(client, QStringLiteral("txtDrop%1").arg(k), true);
        txtDrop[k]->setFont(dragFont);
        SetColours(txtDrop[k], Qt::black, QColor(224, 224, 224), ColourScope::TextArea);
        sizeTwips(txtDrop[k], 5640, 495);
        txtDrop[k]->hide();
    }
    for (int k = 1; k <= 8; ++k) {
        txtDrag[k] = textBox(client, QStringLiteral("txtDrag%1").arg(k), true);
        txtDrag[k]->setFont(dragFont);
        txtDrag[k]->viewport()->setCursor(Qt::ArrowCursor);
        sizeTwips(txtDrag[k], 5640, 495);
        txtDrag[k]->hide();
    }

    const QFont essayFont = DesignFont(QStringLiteral("Courier New"), 12, true);
    for (int k = 0; k < 2; ++k) {
        txtEssay[k] = textBox(client, QStringLiteral("txtEssay%1").arg(k), false);
        txtEssay[k]->setFont(essayFont);
        txtEssay[k]->setLineWrapMode(QTextEdit::NoWrap);
        txtEssay[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtEssay[k]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        sizeTwips(txtEssay[k], 11400, 1920);
        txtEssay[k]->hide();
    }
    SetColours(txtEssay[0], QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    SetColours(txtEssay[1], Qt::black, QColor(0, 255, 0), ColourScope::TextArea);

    const QFont arialBold = DesignFont(QStringLiteral("Arial"), 12, true);
    cmdSubmit = button(client, QStringLiteral("cmdSubmit"), QStringLiteral("Submit Answer"), arialBold);
    placeTwips(cmdSubmit, QRectF(120, 6990, 2415, 615));
    SetSubmitTag(QStringLiteral("0"));
    cmdSubmit->setEnabled(false);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmQuiz::cmdSubmit_Click);

    cmdPic = button(client, QStringLiteral("cmdPic"), QStringLiteral("pic"), arialBold);
    setButtonColour(cmdPic, QColor(192, 255, 192));
    placeTwips(cmdPic, QRectF(3360, 7110, 495, 495));
    cmdPic->hide();
    connect(cmdPic, &QPushButton::clicked, this, &frmQuiz::cmdPic_Click);

    cmdHelp = button(client, QStringLiteral("cmdHelp"), QStringLiteral("? "),
                     DesignFont(QStringLiteral("Cooper Black"), 20.25, false, true));
    setButtonColour(cmdHelp, QColor(192, 255, 255));
    placeTwips(cmdHelp, QRectF(3960, 7110, 495, 495));
    cmdHelp->hide();
    connect(cmdHelp, &QPushButton::clicked, this, &frmQuiz::cmdHelp_Click);

    // The navigation captions are symbols of the Webdings font; where the font (or one of its
    // symbols: some free copies lack them) is missing, the arrows they show, on all four alike.
    bool webdings = QFontDatabase::families().contains(QStringLiteral("Webdings"));
    if (webdings) {
        const QFontMetrics symbols(DesignFont(QStringLiteral("Webdings"), 15.75));
        for (QChar symbol : QStringLiteral("934:"))
            webdings = webdings && symbols.inFont(symbol);
    }
    struct Navigation
    {
        QPushButton **button;
        const char *name;
        QString symbol;
        QString arrow;
        double points;
        void (frmQuiz::*click)();
    };
    const Navigation navigation[] = {
        {&cmdBack, "cmdBack", QStringLiteral("9"), QStringLiteral("|\u25C0"), 15.75, &frmQuiz::cmdBack_Click},
        {&cmdOneBack, "cmdOneBack", QStringLiteral("3"), QStringLiteral("\u25C0"), 14.25, &frmQuiz::cmdOneBack_Click},
        {&cmdOneUp, "cmdOneUp", QStringLiteral("4"), QStringLiteral("\u25B6"), 14.25, &frmQuiz::cmdOneUp_Click},
        {&cmdUp, "cmdUp", QStringLiteral(":"), QStringLiteral("\u25B6|"), 15.75, &frmQuiz::cmdUp_Click},
    };
    for (const Navigation &nav : navigation) {
        const QFont font = webdings ? DesignFont(QStringLiteral("Webdings"), nav.points)
                                    : DesignFont(QStringLiteral("DejaVu Sans"), nav.points * 0.8);
        QPushButton *b = button(client, QLatin1String(nav.name), webdings ? nav.symbol : nav.arrow, font);
        sizeTwips(b, 495, 495);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, nav.click);
        *nav.button = b;
    }

    txtTally = textBox(client, QStringLiteral("txtTally"), true);
    txtTally->setFont(DesignFont(QStringLiteral("Courier New"), 14.25, true));
    txtTally->setLineWrapMode(QTextEdit::NoWrap);
    sizeTwips(txtTally, 3975, 765);

    txtTimr = lineBox(client, QStringLiteral("txtTimr"), DesignFont(QStringLiteral("Courier New"), 12));
    txtTimr->setAlignment(Qt::AlignCenter);
    SetColours(txtTimr, QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    sizeTwips(txtTimr, 1065, 435);
    txtTimr->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmQuiz::Timer1_Timer);
}

void frmQuiz::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileOpen = item(mnuFile, QStringLiteral("mnuFileOpen"), Language().LngReopenQuiz, QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFile->addSeparator();
    mnuFilePrint[0] = item(mnuFile, QStringLiteral("mnuFilePrint0"), QStringLiteral("Print &Test"));
    mnuFilePrint[1] = item(mnuFile, QStringLiteral("mnuFilePrint1"), QStringLiteral("Print Answer &Key"));
    mnuFilePrint[2] = item(mnuFile, QStringLiteral("mnuFilePrint2"), QStringLiteral("&Print Both"), QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction *print : mnuFilePrint)
        print->setEnabled(false);
    mnuFile->addSeparator();
    mnuSendSystemTray = item(mnuFile, QStringLiteral("mnuSendSystemTray"), QStringLiteral("Send to System Tray"),
                             QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuFile->addSeparator();
    mnuFileExit = item(mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit ORVA"));
    connect(mnuFileExit, &QAction::triggered, this, [] { Lifetime::EndProgram(); });

    mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptionsSplash = option(mnuOptions, QStringLiteral("mnuOptionsSplash"), QStringLiteral("&Intro Screen"));
    mnuOptionsMusic = option(mnuOptions, QStringLiteral("mnuOptionsMusic"), QStringLiteral("Intro Screen &Music"));
    mnuOptionsTips = option(mnuOptions, QStringLiteral("mnuOptionsTips"), QStringLiteral("Show &Tips at Startup"));
    mnuOptions->addSeparator();
    mnuChangeSkin = item(mnuOptions, QStringLiteral("mnuChangeSkin"), QStringLiteral("Change &Skin"));
    mnuTurnSkinsOff = item(mnuOptions, QStringLiteral("mnuTurnSkinsOff"), QStringLiteral("Turn Skins &Off"));
    mnuOptions->addSeparator();
    mnuOptionsSetFonts = item(mnuOptions, QStringLiteral("mnuOptionsSetFonts"), QStringLiteral("Set &Fonts"));
    mnuOptions->addSeparator();
    mnuOptionsAutoPic = option(mnuOptions, QStringLiteral("mnuOptionsAutoPic"), QStringLiteral("Auto Show &Pictures"));
    mnuOptionsAutoHelp = option(mnuOptions, QStringLiteral("mnuOptionsAutoHelp"),
                                QStringLiteral("Auto Show &Help Comment / Flash Card Answer"));
    mnuOptionsTurnOffExplain = option(mnuOptions, QStringLiteral("mnuOptionsTurnOffExplain"),
                                      QStringLiteral("Turn Off &Explanation Pictures after Answer"));
    mnuOptions->addSeparator();
    mnuOptionsRecycle = option(mnuOptions, QStringLiteral("mnuOptionsRecycle"), QStringLiteral("&Recycle Incorrect"));
    mnuOptionsRecycle->setVisible(false);
    lineRI = mnuOptions->addSeparator();
    lineRI->setObjectName(QStringLiteral("lineRI"));
    lineRI->setVisible(false);
    mnuOptionsPicOnTop = option(mnuOptions, QStringLiteral("mnuOptionsPicOnTop"),
                                QStringLiteral("Picture Form &Always on Top"));
    mnuOptions->addSeparator();
    mnuOptionsSoundResponses = option(mnuOptions, QStringLiteral("mnuOptionsSoundResponses"),
                                      QStringLiteral("So&und Responses"));

    mnuLang = menuBar()->addMenu(QStringLiteral("&Languages"));
    mnuLang->setObjectName(QStringLiteral("mnuLang"));
    for (int i = 0; i < 6; ++i) {
        mnuLanguages[i] = option(mnuLang, QStringLiteral("mnuLanguages%1").arg(i), LanguageMenuItemCaption(i));
        connect(mnuLanguages[i], &QAction::triggered, this, [this, i] { mnuLanguages_Click(i); });
    }

    mnuDownload = menuBar()->addMenu(QStringLiteral("&Download"));
    mnuDownload->setObjectName(QStringLiteral("mnuDownload"));
    mnuDownloadQuizzes = item(mnuDownload, QStringLiteral("mnuDownloadQuizzes"),
                              MainMenuCaption(MainMenuItem::DownloadQuizzes, QStringLiteral("Eng")));

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = item(mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("&Contents and Index"));
    mnuHelp->addSeparator();
    mnuHelpAbout = item(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About the ORVA"));
}

QString frmQuiz::SubmitTag() const
{
    return cmdSubmit->property("tag").toString();
}

void frmQuiz::SetSubmitTag(const QString &tag)
{
    cmdSubmit->setProperty("tag", tag);
}

// ---------------------------------------------------------------- start

void frmQuiz::Form_Load()
{
    ProgramState &state = State();
    if (state.Progress.FormMode == QLatin1String("LoadSavedQuiz")) {
        OfferAnotherQuizFile();
        return;
    }
    m_started = true;
    ApplySavedSkin();
    ApplyLanguage();
    UpdateTally();
    RestoreWindowPlacement();
    const QString quizName = state.Location.QuizName;
    setWindowTitle(quizName.isEmpty() ? ProgramTitle() : ProgramTitleWithQuiz(quizName));

    QuizProgress &progress = state.Progress;
    progress.QuestionsShown = 0;
    progress.AnsweredCount = 0;
    progress.CorrectCount = 0;
    progress.IncorrectCount = 0;
    progress.ScorePercent.clear();
    state.Chapters.clearCounters();

    tIcon = CreateTrayIcon();
    tIcon->setOwner(this);
    tIcon->setIcon(windowIcon());
    tIcon->setTooltip(QStringLiteral("Just hidin' out here."));
    tIcon->setVisible(false);
    tIcon->onMouseUp = [this](int button) { tIcon_MouseUp(button); };

    startAnswering();
    ApplyUserFonts();
    if (QuizWindowHooks().updateRecentFiles)
        QuizWindowHooks().updateRecentFiles();
    LoadMenuOptions();
    FeedbackSounds().countFeedbackSounds();

    if (state.Header.MonoFontSuggested && txtQuestion->font().family() != QLatin1String("Courier New")
        && Prompter().confirm(this, Language().LngMonoFontMsg)) {
        txtQuestion->setFont(DesignFont(QStringLiteral("Courier New"), 14, true));
    }

    const bool recycle = state.Header.RecycleIncorrect;
    mnuOptionsRecycle->setChecked(recycle);
    mnuOptionsRecycle->setVisible(recycle);
    lineRI->setVisible(recycle);

    ShowNextQuestion();
    if (!isVisible())
        show();
}

void frmQuiz::ShowTimerBox()
{
    txtTimr->setText(MinutesSecondsText(State().Header.TimeLimitSeconds));
    txtTimr->show();
}

void frmQuiz::RestoreWindowPlacement()
{
    const WindowPlacement placement = ReadWindowPlacement();
    if (placement.windowState == 2) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    const bool measured = placement.width > 0 && placement.height > 0;
    if (placement.windowState == -1 || (placement.windowState == 0 && !measured)) {
        // Never saved (or saved without its measures): centred on the screen.
        m_pendingPlacement = PendingPlacement::Centre;
        CentreOnScreen(this);
        return;
    }
    if (placement.windowState != 0)
        return;   // a minimised window keeps its design place and size
    setWindowState(Qt::WindowNoState);
    m_savedOuterSize = QSize(TwipsToPixelsX(placement.width), TwipsToPixelsY(placement.height));
    m_savedTopLeft = QPoint(TwipsToPixelsX(placement.left), TwipsToPixelsY(placement.top));
    m_pendingPlacement = PendingPlacement::SavedMeasures;
    placeAtSavedMeasures();
}

void frmQuiz::placeAtSavedMeasures()
{
    // The record holds the outer size; Qt sizes the inside of the frame.
    const QSize frameExtra = frameGeometry().size() - size();
    resize(m_savedOuterSize - frameExtra);
    // A position saved on a screen that has gone is pulled back onto one that is there.
    move(PullOntoScreen(m_savedTopLeft, m_savedOuterSize));
}

void frmQuiz::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The frame is known only once the window is on screen: place it again with it.
    if (m_pendingPlacement != PendingPlacement::None)
        QTimer::singleShot(0, this, [this] {
            if (m_pendingPlacement == PendingPlacement::Centre)
                CentreOnScreen(this);
            else if (m_pendingPlacement == PendingPlacement::SavedMeasures)
                placeAtSavedMeasures();
            m_pendingPlacement = PendingPlacement::None;
        });
}

void frmQuiz::LoadMenuOptions()
{
    struct Tick
    {
        const char *key;
        bool byDefault;
        QAction *item;
    };
    const Tick ticks[] = {
        {"Splash", true, mnuOptionsSplash},          {"Music", false, mnuOptionsMusic},
        {"Tips", true, mnuOptionsTips},              {"AutoHelp", true, mnuOptionsAutoHelp},
        {"AutoPic", true, mnuOptionsAutoPic},        {"PicOnTop", false, mnuOptionsPicOnTop},
        {"SoundResponses", true, mnuOptionsSoundResponses},
    };
    for (const Tick &tick : ticks)
        tick.item->setChecked(GetOrvaFlag(settingsSection, QLatin1String(tick.key), tick.byDefault));
}

void frmQuiz::ApplySavedSkin()
{
    const QString path = GetOrvaSetting(settingsSection, QStringLiteral("Skin"), QStringLiteral("None"));
    if (path == QLatin1String("None") || path.isEmpty() || !QFileInfo(path).isFile())
        return;
    Skins().loadSkin(path);
    Skins().applySkin(this);
}

void frmQuiz::startAnswering()
{
    if (State().Header.TimeLimitSeconds != 0) {
        Timer1->start();
        ShowTimerBox();
    }
    cmdSubmit->setEnabled(true);
    txtQuestion->setEnabled(true);
    for (QAction *print : mnuFilePrint)
        print->setEnabled(true);
}

void frmQuiz::ApplyUserFonts()
{
    UserFontTargets targets;
    targets.question = txtQuestion;
    targets.helpComment = txtHelpComment;
    targets.essay = {txtEssay[0], txtEssay[1]};
    for (int k = 0; k < 8; ++k)
        targets.choices[k] = chk[k];
    UserFonts().apply(targets);
}

void frmQuiz::PlayFeedbackSound(const QString &kind)
{
    if (!mnuOptionsSoundResponses->isChecked())
        return;
    FeedbackSounds().playFeedbackSound(kind);
}

void frmQuiz::OfferAnotherQuizFile()
{
    // Saved quizzes have no reader: say so plainly and let the user pick a quiz file instead.
    Prompter().tell(this, QStringLiteral("This is a saved quiz (.oqs). ORVA cannot open saved quizzes.\n\n"
                                        "Please choose a quiz file (.oqt)."));
    QList<QWidget *> earlier;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->testAttribute(Qt::WA_DeleteOnClose))
            earlier.append(window);
    }
    const QString path = ChooseQuizFile(this);
    if (path.isEmpty()) {
        Lifetime::EndProgram();
        return;
    }
    ProgramState &state = State();
    state.Location.QuizFilePath = QFileInfo(path).absoluteFilePath();
    state.Location.deriveFromPath();
    state.LoadingSavedQuiz = false;
    state.Progress.FormMode = QStringLiteral("Quiz");
    // The new chapter dialog opens before the old windows go, so the program never runs out of windows.
    if (Windows().loadChapterDialog)
        Windows().loadChapterDialog();
    for (QWidget *window : std::as_const(earlier))
        Lifetime::UnloadWindow(window);
    Lifetime::UnloadWindow(this);
}

void frmQuiz::closeEvent(QCloseEvent *event)
{
    if (tIcon) {
        tIcon->setVisible(false);
        tIcon.reset();
    }
    if (m_started) {
        const bool normal = WindowStateCode(this) == 0;
        SaveWindowPlacement(this, normal);
    }
    if (!Lifetime::IsUnloadingByCode())
        Lifetime::EndProgram();
    event->accept();
}

// ---------------------------------------------------------------- layout

LayoutMeasures frmQuiz::CurrentMeasures() const
{
    return ComputeLayoutMeasures(PixelsToTwipsX(client->width()), PixelsToTwipsY(client->height()));
}

void frmQuiz::Form_Resize()
{
    if (isMinimized() || State().LoadingSavedQuiz)
        return;
    // The outer size never goes below 12000 x 8490 twips; the window frame is outside Qt's sizes.
    const QSize frameExtra = frameGeometry().size() - size();
    setMinimumSize(std::max(0, TwipsToPixelsX(12000) - frameExtra.width()),
                   std::max(0, TwipsToPixelsY(8490) - frameExtra.height()));

    const LayoutMeasures m = CurrentMeasures();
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
    const ButtonRowArrangement row = ArrangeButtonRow(PixelsToTwipsX(client->width()), m.bottom, m.halfW);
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
    placeTwips(txtEssay[0], a.answer);
    placeTwips(txtEssay[1], a.model);
}

// ---------------------------------------------------------------- question flow

bool frmQuiz::IsCurrentQuestionOpen() const
{
    return CurrentQuestion == State().Progress.QuestionsShown && SubmitTag() == QLatin1String("0");
}

int frmQuiz::CountDragItems() const
{
    return ::CountDragItems(answersOf(CurrentQuestion));
}

void frmQuiz::PresentQuestionText()
{
    FindQuestionPicture();
    txtQuestion->setPlainText(displayedQuestionText(CurrentQuestion, PictureMarkerPos));
    TypedAnswerQuestion = IsTypedAnswerTag(questionTypeOf(CurrentQuestion));
}

void frmQuiz::ShowNextQuestion()
{
    ClearAnswerArea();
    QuizProgress &progress = State().Progress;
    ++progress.QuestionsShown;
    CurrentQuestion = progress.QuestionsShown;
    State().Questions.growAnswerState(CurrentQuestion);
    cmdOneBack->setEnabled(CurrentQuestion != 1);
    cmdBack->setEnabled(CurrentQuestion != 1);
    PresentQuestionText();
    switch (KindOfTag(questionTypeOf(CurrentQuestion))) {
    case QuestionKind::FlashCard:
        ShowFlashCard();
        break;
    case QuestionKind::Blank:
        ShowBlank();
        break;
    case QuestionKind::DragDrop:
        ShowDragDrop();
        break;
    case QuestionKind::Essay:
        ShowEssay();
        break;
    case QuestionKind::MultipleChoice:
        ShowMultipleChoice();
        break;
    }
    cmdSubmit->setText(Language().LngSubmitAnswer);
    SetSubmitTag(QStringLiteral("0"));
    UpdateTally();
}

void frmQuiz::ShowQuestion()
{
    const QuizProgress &progress = State().Progress;
    State().Questions.growAnswerState(CurrentQuestion);
    const bool reviewing = progress.ReviewIncorrectMode;
    const bool atFirst = reviewing ? progress.ReviewIncorrectPos == 1 : CurrentQuestion == 1;
    const bool atNewest = reviewing ? progress.ReviewIncorrectPos == progress.IncorrectCount
                                    : CurrentQuestion == progress.QuestionsShown;
    const bool submitUsable = reviewing ? progress.ReviewIncorrectPos >= progress.IncorrectCount
                                        : CurrentQuestion >= progress.QuestionsShown;
    cmdOneBack->setEnabled(!atFirst);
    cmdBack->setEnabled(!atFirst);
    cmdOneUp->setEnabled(!atNewest);
    cmdUp->setEnabled(!atNewest);
    cmdSubmit->setEnabled(submitUsable);

    ClearAnswerArea();
    PresentQuestionText();
    const bool open = IsCurrentQuestionOpen();
    switch (KindOfTag(questionTypeOf(CurrentQuestion))) {
    case QuestionKind::FlashCard:
        ShowFlashCard();
        UpdateTally();
        if (!open) {
            setButtonColour(cmdHelp, QColor(192, 255, 255));
            if (mnuOptionsAutoHelp->isChecked())
                cmdHelp_Click();
            cmdHelp->show();
        }
        break;
    case QuestionKind::Blank:
        open ? ShowBlank() : CheckBlank();
        break;
    case QuestionKind::DragDrop:
        ShowDragDrop();
        if (!open)
            CheckDragDrop();
        break;
    case QuestionKind::Essay:
        open ? ShowEssay() : CheckEssay();
        break;
    case QuestionKind::MultipleChoice:
        ShowMultipleChoice();
        if (!open) {
            CheckMultipleChoice();
        } else {
            if (isHidden())
                show();
            cmdSubmit->setFocus();
        }
        break;
    }
    if (!open)
        ShowHelpButton();
    UpdateTally();
}

void frmQuiz::cmdSubmit_Click()
{
    const QString tag = SubmitTag();
    if (tag == QLatin1String("0"))
        SubmitAnswer();
    else if (tag == QLatin1String("1"))
        ShowNextQuestion();
    else
        ShowSummary();
}

void frmQuiz::Form_Activate()
{
    ProgramState &state = State();
    QuizProgress &progress = state.Progress;
    const QString mode = progress.FormMode;
    if (mode == QLatin1String("ReviewEntire")) {
        CurrentQuestion = 1;
        progress.ReviewIncorrectMode = false;
        state.Header.NoFeedbackMode = std::abs(state.Header.NoFeedbackMode);
        progress.FormMode = QStringLiteral("Summary");
        ShowQuestion();
    } else if (mode == QLatin1String("ReviewIncorrect")) {
        progress.ReviewIncorrectPos = 1;
        CurrentQuestion = progress.IncorrectList.value(1);
        progress.ReviewIncorrectMode = true;
        state.Header.NoFeedbackMode = std::abs(state.Header.NoFeedbackMode);
        progress.FormMode = QStringLiteral("Summary");
        ShowQuestion();
    } else if (mode == QLatin1String("Retake")) {
        progress.ReviewIncorrectMode = false;
        progress.QuestionsShown = 0;
        progress.AnsweredCount = 0;
        progress.CorrectCount = 0;
        progress.IncorrectCount = 0;
        progress.ScorePercent.clear();
        // Copies that recycling inserted make the quiz longer than the file: size for both.
        state.Questions.resetAnswerState(std::max(state.LoadedQuestionCount, state.Questions.QuestionCount));
        state.Chapters.clearCounters();
        startAnswering();
        if (state.Header.NoFeedbackMode != 0)
            state.Header.NoFeedbackMode = -1;
        ShowNextQuestion();
        progress.FormMode = QStringLiteral("Summary");
    }
}

void frmQuiz::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

namespace {

// The Windows key code of a key press, for the keys the window acts on.
int windowsKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    if (key == Qt::Key_Escape)
        return 27;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;   // the same codes, 65 to 90
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    if (keypad && key == Qt::Key_Plus)
        return 107;
    if (keypad && key == Qt::Key_Minus)
        return 109;
    return 0;
}

} // namespace

void frmQuiz::keyPressEvent(QKeyEvent *event)
{
    // A key sent to the window itself, with no control of the answer area in between.
    Form_KeyDown(windowsKeyCode(event));
    QMainWindow::keyPressEvent(event);
}

void frmQuiz::Form_KeyDown(int keyCode)
{
    const QuizProgress &progress = State().Progress;
    if (keyCode == 27 && !cmdPic->isHidden())
        PictureWindows().openQuestionPicture();
    if (TypedAnswerQuestion)
        return;
    const bool reviewing = progress.ReviewIncorrectMode;
    if (keyCode == 109 && (reviewing ? progress.ReviewIncorrectPos > 1 : CurrentQuestion >= 2))
        cmdOneBack_Click();
    if (keyCode == 107
        && (reviewing ? progress.ReviewIncorrectPos < progress.IncorrectCount : CurrentQuestion < progress.QuestionsShown))
        cmdOneUp_Click();
    int choice = -1;
    if (keyCode >= 65 && keyCode <= 72)
        choice = keyCode - 65;
    else if (keyCode >= 97 && keyCode <= 104)
        choice = keyCode - 97;
    // Only a choice that is shown can be toggled: a hidden box would change the answer unseen.
    if (choice >= 0 && chk[choice]->isEnabled() && !chk[choice]->isHidden())
        chk[choice]->setChecked(!chk[choice]->isChecked());
}

bool frmQuiz::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && client) {
        if (watched->isWidgetType() && watched->parent() == client) {
            // A control of this window is about to take a key: the window acts on it first.
            Form_KeyDown(windowsKeyCode(static_cast<QKeyEvent *>(event)));
            return false;
        }
        if (watched == client) {
            // A key the control left unused comes up here; the window has already seen it.
            event->accept();
            return true;
        }
    }
    if (watched == client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- scoring

void frmQuiz::SubmitAnswer()
{
    ProgramState &state = State();
    QuestionStore &store = state.Questions;
    const int q = state.Progress.QuestionsShown;
    store.growAnswerState(q);
    const QuestionKind kind = KindOfTag(questionTypeOf(q));
    switch (kind) {
    case QuestionKind::FlashCard:
        ShowFlashCard();
        break;
    case QuestionKind::Blank:
        store.UserAnswer[q] = txtBlank->text();
        CheckBlank();
        break;
    case QuestionKind::DragDrop:
        CheckDragDrop();
        break;
    case QuestionKind::Essay:
        store.UserAnswer[q] = txtEssay[0]->toPlainText();
        CheckEssay();
        break;
    case QuestionKind::MultipleChoice:
        for (int k = 0; k < 8; ++k)
            store.ChoiceChecked[q][k] = chk[k]->checkState() != Qt::Unchecked;
        CheckMultipleChoice();
        break;
    }
    const SubmitOutcome outcome = CountSubmission(state, q, kind == QuestionKind::FlashCard, AnswerWrong);
    if (outcome == SubmitOutcome::Wrong) {
        PlayFeedbackSound(QStringLiteral("W"));
        if (state.Header.RecycleIncorrect)
            RecycleQuestion();
    } else if (outcome == SubmitOutcome::Right) {
        PlayFeedbackSound(QStringLiteral("C"));
    }
    ShowHelpButton();

    if (q >= store.QuestionCount) {
        cmdSubmit->setText(Language().LngViewSummary);
        SetSubmitTag(QStringLiteral("2"));
    } else if (state.Header.NoFeedbackMode != -1) {
        cmdSubmit->setText(Language().LngNextQuestion);
        SetSubmitTag(QStringLiteral("1"));
    } else {
        SetSubmitTag(QStringLiteral("1"));
        cmdSubmit_Click();
        UpdateTally();
        return;
    }
    UpdateTally();
}

void frmQuiz::RecycleQuestion()
{
    ::RecycleQuestion(State().Questions, State().Progress.QuestionsShown, Rnd());
}

void frmQuiz::UpdateTally()
{
    const ProgramState &state = State();
    const int n = CurrentQuestion;
    txtTally->setPlainText(TallyText(n, state.Header.NoFeedbackMode, state.Progress, Language()));
    const TallyColours colours = TallyColoursFor(state.Header.NoFeedbackMode, questionTypeOf(n) == QLatin1String("[FC]"),
                                                 IsCurrentQuestionOpen(), AnswerWrong);
    SetColours(txtTally, colours.text, colours.background, ColourScope::TextArea);
}

// ---------------------------------------------------------------- multiple choice

void frmQuiz::ShowMultipleChoice()
{
    const LayoutMeasures m = CurrentMeasures();
    const int last = ArrangeChoices(m.bottom, m.top, m.halfW);
    for (int k = 0; k < 8; ++k) {
        chk[k]->setEnabled(true);
        chk[k]->setChecked(false);
        picYes[k]->hide();
    }
    const AnswerSlots slots = answersOf(CurrentQuestion);
    const std::array<bool, 8> stored = State().Questions.ChoiceChecked.value(CurrentQuestion);
    for (int k = 0; k <= last; ++k) {
        chk[k]->setText(ChoiceCaption(k, slots[k]));
        if (IsChoiceDisabled(slots[k]))
            chk[k]->setEnabled(false);
        chk[k]->setChecked(stored[k]);
    }
    for (int k = 0; k <= last; ++k)
        chk[k]->show();
}

void frmQuiz::CheckMultipleChoice()
{
    std::array<bool, 8> checked{};
    for (int k = 0; k < 8; ++k)
        checked[k] = chk[k]->checkState() != Qt::Unchecked;
    const ChoiceCheck result = CheckChoices(answersOf(CurrentQuestion), checked);
    AnswerWrong = result.answerWrong;
    if (State().Header.NoFeedbackMode == -1)
        return;
    for (int k = 0; k < 8; ++k) {
        if (result.marks[k] == ChoiceMark::None)
            continue;
        const QLabel *image = result.marks[k] == ChoiceMark::ShouldBeChecked ? picShouldBeChecked : picShouldBeUnchecked;
        picYes[k]->setPixmap(image->pixmap());
        picYes[k]->show();
        picYes[k]->raise();
    }
}

// ---------------------------------------------------------------- language

void frmQuiz::mnuLanguages_Click(int index)
{
    SaveOrvaSetting(settingsSection, QStringLiteral("Language"), LanguageCodes().value(index));
    ApplyLanguage();
    UpdateTally();
}

void frmQuiz::ApplyLanguage()
{
    LoadLanguageStrings();
    const LanguageStrings &text = Language();
    const QString &language = text.CurrentLanguage;
    for (int i = 0; i < 6; ++i)
        mnuLanguages[i]->setChecked(LanguageCodes().value(i) == language);

    const auto caption = [&language](MainMenuItem item) { return MainMenuCaption(item, language); };
    mnuFile->setTitle(text.LngFileMenu);
    mnuFileOpen->setText(text.LngReopenQuiz);
    mnuFilePrint[0]->setText(caption(MainMenuItem::FilePrintTest));
    mnuFilePrint[1]->setText(caption(MainMenuItem::FilePrintAnswerKey));
    mnuFilePrint[2]->setText(caption(MainMenuItem::FilePrintBoth));
    mnuSendSystemTray->setText(caption(MainMenuItem::SendSystemTray));
    mnuFileExit->setText(text.LngExit);
    mnuOptions->setTitle(caption(MainMenuItem::OptionsMenu));
    mnuOptionsSplash->setText(caption(MainMenuItem::OptionsSplash));
    mnuOptionsMusic->setText(caption(MainMenuItem::OptionsMusic));
    mnuChangeSkin->setText(caption(MainMenuItem::ChangeSkin));
    mnuTurnSkinsOff->setText(caption(MainMenuItem::TurnSkinsOff));
    mnuOptionsSetFonts->setText(caption(MainMenuItem::OptionsSetFonts));
    mnuOptionsAutoPic->setText(caption(MainMenuItem::OptionsAutoPic));
    mnuOptionsAutoHelp->setText(caption(MainMenuItem::OptionsAutoHelp));
    mnuOptionsRecycle->setText(caption(MainMenuItem::OptionsRecycle));
    mnuOptionsPicOnTop->setText(caption(MainMenuItem::OptionsPicOnTop));
    mnuOptionsSoundResponses->setText(caption(MainMenuItem::OptionsSoundResponses));
    mnuLang->setTitle(caption(MainMenuItem::LanguagesMenu));
    mnuDownload->setTitle(caption(MainMenuItem::DownloadMenu));
    mnuDownloadQuizzes->setText(caption(MainMenuItem::DownloadQuizzes));
    mnuHelp->setTitle(text.LngHelpMenu);
    mnuContents->setText(text.LngHelpContents);
    mnuHelpAbout->setText(text.LngAbout);

    mnuOptionsTips->setVisible(language == QLatin1String("Eng"));

    const QString tag = SubmitTag();
    cmdSubmit->setText(tag == QLatin1String("0")   ? text.LngSubmitAnswer
                       : tag == QLatin1String("1") ? text.LngNextQuestion
                                                   : text.LngViewSummary);
}

// ---------------------------------------------------------------- seams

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

// The other question kinds show nothing yet; a check leaves the result as it found it.
void frmQuiz::ShowFlashCard() {}
void frmQuiz::ShowBlank() {}
void frmQuiz::CheckBlank() {}
void frmQuiz::ShowDragDrop() {}
void frmQuiz::CheckDragDrop() {}
void frmQuiz::ShowEssay() {}
void frmQuiz::CheckEssay() {}
void frmQuiz::cmdBack_Click() {}
void frmQuiz::cmdOneBack_Click() {}
void frmQuiz::cmdOneUp_Click() {}
void frmQuiz::cmdUp_Click() {}
void frmQuiz::Timer1_Timer() {}
void frmQuiz::ShowHelpButton() {}
void frmQuiz::cmdHelp_Click() {}
void frmQuiz::cmdPic_Click() {}
void frmQuiz::tIcon_MouseUp(int) {}

void frmQuiz::FindQuestionPicture()
{
    PictureMarkerPos = 0;
    cmdPic->hide();
}

void frmQuiz::ShowSummary()
{
    if (Windows().loadSummary)
        Windows().loadSummary();
}

frmQuiz *LoadMainWindow()
{
    auto *window = new frmQuiz;
    window->Form_Load();
    return window;
}
