/*
 * Builds the main window's controls and menus, and puts the current language's words on them.
 * Small helpers make each kind of control. The constructor then calls buildMenus and buildControls
 * once. buildControls sets each control's design size in twips and fixes the place of those that
 * never move; most answer controls start hidden. The submit button's state is kept as a "tag"
 * property on the button. ApplyLanguage reads that tag to pick the button's caption, so it needs
 * the button built first. mnuLanguages_Click saves the chosen language, then reapplies the
 * captions, the tally and the layout in that order.
 */
#include "quiz/frmquiz.h"

#include "app/formstyle.h"
#include "app/quizstate.h"
#include "app/twips.h"
#include "lang/languagestrings.h"
#include "lang/menucaptions.h"
#include "platform/settingsstore.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/quizimages.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace QuizWindowParts;

namespace {

// Makes a plain-text box with both scroll bars off. Callers that need scroll bars turn them back
// on afterwards, as txtQuestion and the essay boxes do.
QTextEdit *textBox(QWidget *parent, const QString &name, bool readOnly)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);
    box->setReadOnly(readOnly);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes on to the next control, as in every box of the window.
    box->setTabChangesFocus(true);
    // The boxes are sized for the narrow inner margin of a classic edit control; Qt's wider
    // default would push the tally's second line out of its box.
    box->document()->setDocumentMargin(1);
    return box;
}

// Copies the document's default text option, changes only its alignment and sets it back, so
// wrapping and the other settings stay. Text put in later is centred too, since this is the
// default option.
void centreText(QTextEdit *box)
{
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    box->document()->setDefaultTextOption(option);
}

// A single-line box in the given font; a group of boxes shares one font object, as the blank's
// boxes do.
QLineEdit *lineBox(QWidget *parent, const QString &name, const QFont &font)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(font);
    return box;
}

// Sets the design caption and font; ApplyLanguage later replaces the submit button's caption.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(font);
    // Enter presses the button that has the focus, as Space does.
    b->setAutoDefault(true);
    return b;
}

// With the default empty sequence the item gets no shortcut. A shortcut given here is what
// isMenuShortcut matches, so in the key preview it outranks a typing box's own use of the key.
QAction *item(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// Only makes the item tickable; its tick is set later by LoadMenuOptions, ApplyLanguage or
// Form_Load.
QAction *option(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = item(menu, name, caption);
    action->setCheckable(true);
    return action;
}

} // namespace

// placeTwips fixes a control's place and size, while sizeTwips sets only the size and leaves the
// place to the arrangers.
void frmQuiz::buildControls()
{
    // The controls are children of this widget, which is what eventFilter tests (parent() ==
    // client) to give them the key preview.
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // Key preview: the window sees every key before the control of the client area that has
    // the focus; each control is watched from the moment it is added (eventFilter).
    client->installEventFilter(this);

    // Created after the filter is on the client, so each new box raises ChildAdded and is hooked
    // into the key preview; a control made before that line would miss it.
    txtQuestion = textBox(client, QStringLiteral("txtQuestion"), true);
    // Turned back on after textBox switched it off: a question may be longer than the box.
    txtQuestion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtQuestion->setFont(DesignFont(QStringLiteral("Tahoma"), 14.25));
    SetColours(txtQuestion, Qt::black, Qt::white, ColourScope::TextArea);
    placeTwips(txtQuestion, QRectF(105, 0, 11670, 2880));
    // Stays disabled until startAnswering enables it together with the submit button.
    txtQuestion->setEnabled(false);

    txtHelpComment = textBox(client, QStringLiteral("txtHelpComment"), true);
    txtHelpComment->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtHelpComment->setFont(DesignFont(QStringLiteral("Courier New"), 12, true));
    SetColours(txtHelpComment, Qt::black, QColor(192, 255, 255), ColourScope::TextArea);
    centreText(txtHelpComment);
    sizeTwips(txtHelpComment, 11670, 1440);
    txtHelpComment->hide();

    txtFlash = textBox(client, QStringLiteral("txtFlash"), true);
    txtFlash->setFont(DesignFont(QStringLiteral("Tahoma"), 12, true, true));
    SetColours(txtFlash, Qt::black, QColor(224, 224, 224), ColourScope::TextArea);
    centreText(txtFlash);
    sizeTwips(txtFlash, 8415, 1575);
    txtFlash->hide();

    // Loaded once and shared by the eight marks and picShouldBeChecked.
    const QPixmap checkedMark = ShouldBeCheckedImage();
    // Eight choice boxes, each with its own mark label, numbered 0..7 to match TickedChoices.
    for (int k = 0; k < 8; ++k) {
        chk[k] = new ChoiceBox(client);
        chk[k]->setObjectName(QStringLiteral("chk%1").arg(k));
        chk[k]->setFont(DesignFont(QStringLiteral("Tahoma"), 8.25, true));
        // Only chk0 to chk4, five boxes, are visible at the start.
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

    // One font for the entry, its backdrop and the five answer lines, so their text lines up.
    const QFont blankFont = DesignFont(QStringLiteral("Courier New"), 15.75, true);
    txtBlankBack = lineBox(client, QStringLiteral("txtBlankBack"), blankFont);
    // A read-only backdrop holding ">"; the entry laid over it is frameless and smaller, 11040 x
    // 345 against 11400 x 465.
    txtBlankBack->setText(QStringLiteral(">"));
    txtBlankBack->setReadOnly(true);
    SetColours(txtBlankBack, QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    sizeTwips(txtBlankBack, 11400, 465);
    txtBlankBack->hide();
    txtBlank = lineBox(client, QStringLiteral("txtBlank"), blankFont);
    // Typing stops at 56 characters, and QLineEdit cuts longer pasted text to that length.
    txtBlank->setMaxLength(56);
    txtBlank->setFrame(false);
    SetColours(txtBlank, QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    sizeTwips(txtBlank, 11040, 345);
    txtBlank->hide();
    for (int k = 0; k < 5; ++k) {
        txtBlankAns[k] = lineBox(client, QStringLiteral("txtBlankAns%1").arg(k), blankFont);
        txtBlankAns[k]->setText(QStringLiteral(">"));
        txtBlankAns[k]->setReadOnly(true);
        // The answer lines swap the entry's colours: black on green instead of green on black.
        SetColours(txtBlankAns[k], Qt::black, QColor(0, 255, 0), ColourScope::TextArea);
        sizeTwips(txtBlankAns[k], 11400, 465);
        txtBlankAns[k]->hide();
    }

    const QFont dragFont = DesignFont(QStringLiteral("Tahoma"), 8.25, true);
    // Indexes start at 1, so element 0 of txtDrop and txtDrag stays null; every loop over these
    // arrays must start at 1. The slots are made before the items because a later sibling paints
    // above an earlier one, so an item that snaps onto a slot stays on top.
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
        // The arrow cursor replaces the text cursor over the item, which is dragged, not edited.
        txtDrag[k]->viewport()->setCursor(Qt::ArrowCursor);
        sizeTwips(txtDrag[k], 5640, 495);
        txtDrag[k]->hide();
    }

    const QFont essayFont = DesignFont(QStringLiteral("Courier New"), 12, true);
    for (int k = 0; k < 2; ++k) {
        txtEssay[k] = textBox(client, QStringLiteral("txtEssay%1").arg(k), false);
        txtEssay[k]->setFont(essayFont);
        // No wrapping, with both scroll bars always shown, overriding the textBox defaults, so
        // long lines scroll sideways.
        txtEssay[k]->setLineWrapMode(QTextEdit::NoWrap);
        txtEssay[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtEssay[k]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        sizeTwips(txtEssay[k], 11400, 1920);
        txtEssay[k]->hide();
    }
    // The user's answer is green on black and the model answer black on green, the same pairing as
    // the blank's entry and its answer lines.
    SetColours(txtEssay[0], QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    SetColours(txtEssay[1], Qt::black, QColor(0, 255, 0), ColourScope::TextArea);

    const QFont arialBold = DesignFont(QStringLiteral("Arial"), 12, true);
    cmdSubmit = button(client, QStringLiteral("cmdSubmit"), QStringLiteral("Submit Answer"), arialBold);
    placeTwips(cmdSubmit, QRectF(120, 6990, 2415, 615));
    // Set before any caption is applied. ApplyLanguage chooses the caption from this tag, and an
    // unset tag would pick the summary caption.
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
    // Its caption is a symbol, and empty while the help shows: a screen reader needs a name.
    cmdHelp->setAccessibleName(QStringLiteral("Help"));
    placeTwips(cmdHelp, QRectF(3960, 7110, 495, 495));
    cmdHelp->hide();
    connect(cmdHelp, &QPushButton::clicked, this, &frmQuiz::cmdHelp_Click);

    // The navigation captions are symbols of the Webdings font; where the font (or one of its
    // symbols: some free copies lack them) is missing, the arrows they show, on all four alike.
    bool webdings = QFontDatabase::families().contains(QStringLiteral("Webdings"));
    // The loop keeps testing every symbol, but once one is missing the && keeps the flag false.
    if (webdings) {
        const QFontMetrics symbols(DesignFont(QStringLiteral("Webdings"), 15.75));
        for (QChar symbol : QStringLiteral("934:"))
            webdings = webdings && symbols.inFont(symbol);
    }
    // One row per step button: the member to fill, a caption for either font, the point size and
    // the handler. One loop then builds all four alike.
    struct Navigation
    {
        QPushButton **button;
        const char *name;
        QString symbol;
        QString arrow;
        double points;
        void (frmQuiz::*click)();
        QString accessibleName;   // what a screen reader says: the caption is only a symbol
    };
    const Navigation navigation[] = {
        {&cmdBack, "cmdBack", QStringLiteral("9"), QStringLiteral("|\u25C0"), 15.75, &frmQuiz::cmdBack_Click,
         QStringLiteral("First question")},
        {&cmdOneBack, "cmdOneBack", QStringLiteral("3"), QStringLiteral("\u25C0"), 14.25, &frmQuiz::cmdOneBack_Click,
         QStringLiteral("Previous question")},
        {&cmdOneUp, "cmdOneUp", QStringLiteral("4"), QStringLiteral("\u25B6"), 14.25, &frmQuiz::cmdOneUp_Click,
         QStringLiteral("Next question")},
        {&cmdUp, "cmdUp", QStringLiteral(":"), QStringLiteral("\u25B6|"), 15.75, &frmQuiz::cmdUp_Click,
         QStringLiteral("Newest question")},
    };
    for (const Navigation &nav : navigation) {
        const QFont font = webdings ? DesignFont(QStringLiteral("Webdings"), nav.points)
                                    : DesignFont(QStringLiteral("DejaVu Sans"), nav.points * 0.8);
        QPushButton *b = button(client, QLatin1String(nav.name), webdings ? nav.symbol : nav.arrow, font);
        sizeTwips(b, 495, 495);
        b->setAccessibleName(nav.accessibleName);
        b->setEnabled(false);
        // Each button's handler comes from the table as a pointer to member, bound to this window.
        connect(b, &QPushButton::clicked, this, nav.click);
        *nav.button = b;
    }

    txtTally = textBox(client, QStringLiteral("txtTally"), true);
    txtTally->setFont(DesignFont(QStringLiteral("Courier New"), 14.25, true));
    txtTally->setLineWrapMode(QTextEdit::NoWrap);
    // Only shows the score: the keys never stop in it.
    txtTally->setFocusPolicy(Qt::NoFocus);
    // This is the design size only. A language change calls Form_Resize, since the tally's words
    // change length.
    sizeTwips(txtTally, 3975, 765);

    txtTimr = lineBox(client, QStringLiteral("txtTimr"), DesignFont(QStringLiteral("Courier New"), 12));
    txtTimr->setAlignment(Qt::AlignCenter);
    // It only shows the time, and says so to screen readers.
    txtTimr->setReadOnly(true);
    txtTimr->setFocusPolicy(Qt::NoFocus);
    SetColours(txtTimr, QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    sizeTwips(txtTimr, 1065, 435);
    txtTimr->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1_Timer runs once a second, but only after startAnswering starts the timer for a quiz
    // with a positive limit.
    Timer1->setInterval(1000);
    // A coarse timer may stretch each second a little; over a long limit that would drift.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &frmQuiz::Timer1_Timer);
}

// The captions start in English, apart from the reopen item and the language list. ApplyLanguage
// replaces most of them, but not the tips or explanation-picture items.
void frmQuiz::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileOpen = item(mnuFile, QStringLiteral("mnuFileOpen"), Language().LngReopenQuiz, QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFile->addSeparator();
    mnuFilePrint[0] = item(mnuFile, QStringLiteral("mnuFilePrint0"), QStringLiteral("Print &Test"));
    mnuFilePrint[1] = item(mnuFile, QStringLiteral("mnuFilePrint1"), QStringLiteral("Print Answer &Key"));
    mnuFilePrint[2] = item(mnuFile, QStringLiteral("mnuFilePrint2"), QStringLiteral("&Print Both"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // Print is off until startAnswering opens it when the quiz starts.
    for (QAction *print : mnuFilePrint)
        print->setEnabled(false);
    mnuFile->addSeparator();
    mnuSendSystemTray = item(mnuFile, QStringLiteral("mnuSendSystemTray"), QStringLiteral("Send to System Tray"),
                             QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuFile->addSeparator();
    mnuFileExit = item(mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit ORVA"));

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
    // The recycle item and its separator start hidden. Form_Load shows both only when the quiz
    // header asks for recycling.
    mnuOptionsRecycle->setVisible(false);
    // addSeparator returns an action; it is kept as lineRI so it can be shown and hidden together
    // with the recycle item.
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
    // Item i stands for LanguageCodes().value(i). The lambda copies i, so each item reports its
    // own index.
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

// The tag lives as a dynamic property on the button. An unset property gives an empty string,
// which ApplyLanguage treats as the summary state.
QString frmQuiz::SubmitTag() const
{
    return cmdSubmit->property("tag").toString();
}

void frmQuiz::SetSubmitTag(const QString &tag)
{
    cmdSubmit->setProperty("tag", tag);
}

// The choice is saved first. ApplyLanguage then reloads the strings and recaptions the window, and
// UpdateTally rewrites the score in the new words.
void frmQuiz::mnuLanguages_Click(int index)
{
    SaveOrvaSetting(settingsSection, QStringLiteral("Language"), LanguageCodes().value(index));
    ApplyLanguage();
    UpdateTally();
    // The tally's words differ in length from one language to another.
    Form_Resize();
}

void frmQuiz::ApplyLanguage()
{
    LoadLanguageStrings();
    const LanguageStrings &text = Language();
    const QString &language = text.CurrentLanguage;
    // Only an item whose code equals CurrentLanguage gets ticked; if no code matches, every item
    // is unticked.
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

    // The tips item is shown only for English and hidden for every other language.
    mnuOptionsTips->setVisible(language == QLatin1String("Eng"));

    // The caption follows the tag: "0" gives the submit caption, "1" the next-question caption,
    // and anything else, empty included, the summary caption. A language change therefore keeps
    // the button's current state.
    const QString tag = SubmitTag();
    cmdSubmit->setText(tag == QLatin1String("0")   ? text.LngSubmitAnswer
                       : tag == QLatin1String("1") ? text.LngNextQuestion
                                                   : text.LngViewSummary);
}
