/*
 * Qt Test suite for the user font dialog frmUserFont. Before each test, init installs a fresh
 * in-memory settings store that records the order of written keys, and a scripted font chooser
 * that answers from a queue. Tests seed FontSet keys with put, open the dialog through Form_Load
 * and drive its buttons with simulated clicks. They then compare what a row shows (through
 * shownRow and sampleAlignment) with what was stored (through store and m_store->written). Rows 0
 * to 3 are question, help comment, choices and essay, and only rows 0, 1 and 3 carry alignment
 * options.
 */
#include "app/twips.h"
#include "desktopfontstyle.h"
#include "platform/fontchooser.h"
#include "platform/settingsstore.h"
#include "settingsfile.h"
#include "shell/fontset.h"
#include "shell/frmuserfont.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <optional>

namespace {

// Keeps the order in which keys are written.
class RecordingStore : public MemorySettingsStore
{
public:
    // Key names in the order setValue received them; tests that seed keys clear it afterwards, so
    // only the dialog's own writes remain to compare.
    QStringList written;
    // The key is recorded before delegating, and the base store still keeps the value, so later
    // reads through GetOrvaSetting see it.
    void setValue(const QString &application, const QString &section, const QString &key, const QString &text) override
    {
        written << key;
        MemorySettingsStore::setValue(application, section, key, text);
    }
};

// Answers the font chooser from a script: a font confirms it, nothing cancels.
class ScriptedFontChooser : public FontChooserService
{
public:
    // Queue consumed front-first, one entry per choose call; a nullopt entry and an empty queue
    // both act as a cancel.
    QList<std::optional<FontChoice>> answers;
    // The FontChoice each call was opened with, recorded before any answer replaces it, so tests
    // can see what the chooser was preset with.
    QList<FontChoice> openedWith;
    bool choose(QWidget *, FontChoice &current) override
    {
        openedWith << current;
        // With answers {nullopt, A}, the first call cancels and the second confirms A; any further
        // call cancels.
        const std::optional<FontChoice> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        if (!answer)
            return false;
        // Only a confirmed answer overwrites current; on cancel it is returned as it was passed
        // in.
        current = *answer;
        return true;
    }
};

// Builds a FontChoice from its four parts, for scripting chooser answers.
FontChoice font(const QString &name, double size, bool bold, bool italic)
{
    FontChoice choice;
    choice.name = name;
    choice.size = size;
    choice.bold = bold;
    choice.italic = italic;
    return choice;
}

// Reads a FontSet key; "<missing>" tells an absent key apart from one stored as an empty text.
QString store(const QString &key)
{
    return GetOrvaSetting(QStringLiteral("FontSet"), key, QStringLiteral("<missing>"));
}

// Writes a FontSet key through the installed store, so with RecordingStore it also lands in
// written.
void put(const QString &key, const QString &value)
{
    SaveOrvaSetting(QStringLiteral("FontSet"), key, value);
}

// name|style|size|alignment code (- for the choices) of a row, as the dialog shows it.
QString shownRow(const frmUserFont &dialog, int row)
{
    QString align = QStringLiteral("-");
    // Row 2 has no alignment options, so its code stays "-". For the other rows the index of every
    // checked button is appended: one checked button gives "0", "1" or "2", and none gives an
    // empty code.
    const std::array<QRadioButton *, 3> *options = row == 0 ? &dialog.optAlignQ : row == 1 ? &dialog.optAlignH
                                                 : row == 3 ? &dialog.optAlignE : nullptr;
    if (options) {
        align.clear();
        for (int code = 0; code < 3; ++code)
            if ((*options)[code]->isChecked())
                align += QString::number(code);
    }
    // For example, the factory help row gives "Courier New|Bold|12|2".
    return dialog.txtFontName[row]->text() + '|' + dialog.txtFontStyle[row]->text() + '|'
         + dialog.txtFontSize[row]->text() + '|' + align;
}

Qt::Alignment sampleAlignment(const frmUserFont &dialog, int row)
{
    // The alignment compared is the sample document's default text option, not a property of the
    // widget itself.
    return dialog.txtSample[row]->document()->defaultTextOption().alignment();
}

} // namespace

// The unique_ptrs made in init are moved into the installers, so m_store and m_chooser are
// non-owning pointers to this test's store and chooser.
class TestFontDialog : public QObject
{
    Q_OBJECT

    RecordingStore *m_store = nullptr;
    ScriptedFontChooser *m_chooser = nullptr;

private Q_SLOTS:
    // QStandardPaths test mode makes standard locations point to test folders, away from the
    // user's real ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs before each test function, so stored keys, recorded writes and scripted answers never
    // carry over from one test to the next.
    void init()
    {
        auto store = std::make_unique<RecordingStore>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        m_store = store.get();
        InstallSettingsStore(std::move(store));
        auto chooser = std::make_unique<ScriptedFontChooser>();
        m_chooser = chooser.get();
        InstallService<FontChooserService>(std::move(chooser));
    }

    // The choices row writes no keys, so it checks the factory Tahoma 8 Bold; the other rows seed
    // family names meant to be absent from the machine.
    void samplesOfAMissingFamilyKeepSizeBoldAndItalic_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("style");
        QTest::addRow("choices' factory Tahoma 8 Bold") << 2 << "Tahoma" << 8.0 << "Bold";
        QTest::addRow("question Bold Italic") << 0 << "Orva Missing Sans" << 11.0 << "Bold Italic";
        QTest::addRow("help comment Italic") << 1 << "Orva Missing Sans" << 10.5 << "Italic";
        QTest::addRow("essay Bold") << 3 << "Orva Missing Serif" << 16.0 << "Bold";
    }

    void samplesOfAMissingFamilyKeepSizeBoldAndItalic()
    {
        QFETCH(int, row);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QString, style);
        // The test is about a family that does not resolve, so it is skipped where the family
        // really is installed.
        if (QFontInfo(QFont(family)).family() == family)
            QSKIP("the family is installed here");
        const DesktopFontStyle desktop(family);
        // "Bold Italic" sets both flags, "Italic" only italic and "Bold" only bold.
        const bool bold = style.startsWith("Bold");
        const bool italic = style.endsWith("Italic");
        if (row != FontSet::ChoicesRow) {
            put(FontSet::NameKey(row), family);
            put(FontSet::SizeKey(row), QString::number(points));
            // Flags are stored as "-1" for true and "0" for false, the same texts Save writes.
            put(FontSet::BoldKey(row), bold ? "-1" : "0");
            put(FontSet::ItalicKey(row), italic ? "-1" : "0");
        }
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        QCOMPARE(dialog.txtFontStyle[row]->text(), style);
        // The choices row previews in the checkbox chkSample, the others in text edits; the cast
        // gives both branches the type QWidget*.
        const QWidget *sample = row == FontSet::ChoicesRow ? static_cast<QWidget *>(dialog.chkSample) : dialog.txtSample[row];
        const QFontInfo shown = sample->fontInfo();
        // The expected style name comes from DesktopFontStyle::plainFace for the same family, size
        // and flags, so it follows whatever face the system substitutes.
        QCOMPARE(shown.styleName(), DesktopFontStyle::plainFace(family, points, bold, italic).styleName());
        QCOMPARE(shown.bold(), bold);
        QCOMPARE(shown.italic(), italic);
        // The size is checked on the requested font(), not on the resolved QFontInfo.
        QCOMPARE(sample->font().pointSizeF(), points);
    }

    // The dialog shows what the settings file holds as it opens, also what another ORVA saved
    // after this one read its settings, and "Change 'em! " writes that back, not what this one
    // read first.
    void showsWhatTheFileHoldsAsItOpens()
    {
        QTemporaryDir folder;
        QVERIFY(ChangedByAnotherOrva(folder.path(), "[FontSet]\nQuestionFontName=Arial\nQuestionFontSize=20\n",
                                     "FontSet", "QuestionFontName", "Verdana"));
        // The program's own read still gives Arial, the value from before the other instance's
        // change.
        QCOMPARE(GetOrvaSetting("FontSet", "QuestionFontName"), QString("Arial"));

        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        // The name comes from the changed file and size 20 from its first contents. Style Regular
        // and alignment 0 come from the absent keys.
        QCOMPARE(shownRow(dialog, 0), QString("Verdana|Regular|20|0"));
        QTest::mouseClick(dialog.cmdSaveFontChange, Qt::LeftButton);
        // A separate IniSettingsStore on the folder reads the file under application "ORVA", which
        // shows that Save wrote Verdana to disk.
        QCOMPARE(IniSettingsStore(folder.path()).value("ORVA", "FontSet", "QuestionFontName"), QString("Verdana"));
    }

    void loadsTheFactoryFontsWithoutKeys()
    {
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Choose Your Own Fonts!"));
        QCOMPARE(shownRow(dialog, 0), QString("Tahoma|Regular|14|0"));
        // The factory help alignment is code 2, which the sample shows as Qt::AlignHCenter
        // (checked two lines below).
        QCOMPARE(shownRow(dialog, 1), QString("Courier New|Bold|12|2"));
        QCOMPARE(shownRow(dialog, 3), QString("Courier New|Bold|12|0"));
        QCOMPARE(shownRow(dialog, 2), QString("Tahoma|Bold|8|-"));
        QCOMPARE(sampleAlignment(dialog, 1), Qt::AlignHCenter);
        QCOMPARE(dialog.txtSample[0]->font().pointSizeF(), 14.0);
        QVERIFY(!dialog.txtSample[0]->font().bold());
        QVERIFY(dialog.chkSample->font().bold());
        QCOMPARE(dialog.chkSample->font().pointSizeF(), 8.0);
        // Loading alone writes no key, not even factory values.
        QVERIFY(m_store->written.isEmpty());
        // Cancel is the default button, so Enter cancels the dialog (see
        // opensModallyAndClosesByKeyWithoutWriting).
        QVERIFY(dialog.cmdCancelFontChange->isDefault());
    }

    void opensCentredUnderTheTopOfTheMainWindow()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(100, 80, 900, 640);
        frmUserFont dialog;
        dialog.Form_Load(&mainWindow);
        // Centred across the main window: a 400-pixel-wide dialog over width 900 at x 100 lands at
        // 100 + 250 = 350. Its top is 60 twips below the main window's top, converted with
        // TwipsToPixelsY.
        QCOMPARE(dialog.x(), 100 + (900 - dialog.width()) / 2);
        QCOMPARE(dialog.y(), 80 + TwipsToPixelsY(60));
    }

    // Codes are 0 left, 1 right and 2 centre. Only the exact texts "0", "1" and "2" are taken;
    // anything else falls back to the row's factory code, 2 for help and 0 for question and essay.
    void readsStoredAlignmentsAsExactTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("code");
        QTest::addRow("help left") << "HelpAlign" << "0" << 1 << 0;
        QTest::addRow("help right") << "HelpAlign" << "1" << 1 << 1;
        QTest::addRow("help out of range") << "HelpAlign" << "5" << 1 << 2;
        QTest::addRow("help empty") << "HelpAlign" << "" << 1 << 2;
        QTest::addRow("question centre") << "QuestionAlign" << "2" << 0 << 2;
        QTest::addRow("question out of range") << "QuestionAlign" << "5" << 0 << 0;
        QTest::addRow("question fraction") << "QuestionAlign" << "1.6" << 0 << 0;
        QTest::addRow("question with a blank") << "QuestionAlign" << " 1" << 0 << 0;
        QTest::addRow("essay right") << "EssayAlign" << "1" << 3 << 1;
        QTest::addRow("essay not a number") << "EssayAlign" << "x" << 3 << 0;
    }

    void readsStoredAlignmentsAsExactTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, row);
        QFETCH(int, code);
        put(key, stored);
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        // Only the alignment code is checked, since name, style and size stay factory values.
        QVERIFY(shownRow(dialog, row).endsWith('|' + QString::number(code)));
        // FontSet::AlignmentFlag maps the code to the Qt flag the sample is expected to use.
        QCOMPARE(sampleAlignment(dialog, row), FontSet::AlignmentFlag(code));
    }

    void showsStoredFontsAndFractionalSizes()
    {
        put("EssayFontName", "DejaVu Sans");
        put("EssayFontSize", "10.5");
        put("EssayFontBold", "0");
        put("EssayFontItalic", "-1");
        // The choices row's flags are stored here as "False" and "True" rather than "0" and "-1",
        // and are still read as bold off and italic on.
        put("chkFontBold", "False");
        put("chkFontItalic", "True");
        put("QuestionFontSize", "huge");
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        // Bold "0" with italic "-1" shows as "Italic", and the fractional size 10.5 is shown as
        // stored.
        QCOMPARE(shownRow(dialog, 3), QString("DejaVu Sans|Italic|10.5|0"));
        QCOMPARE(dialog.txtSample[3]->font().pointSizeF(), 10.5);
        QVERIFY(dialog.txtSample[3]->font().italic());
        QVERIFY(!dialog.txtSample[3]->font().bold());
        QCOMPARE(shownRow(dialog, 2), QString("Tahoma|Italic|8|-"));
        // A size edited into something else is shown as stored; the sample keeps a usable size.
        QCOMPARE(dialog.txtFontSize[0]->text(), QString("huge"));
        QCOMPARE(dialog.txtSample[0]->font().pointSizeF(), 14.0);
    }

    // Save writes every key, even untouched factory ones. Each aligned row writes Align first,
    // then name, size, bold and italic, in the order question, help, essay, then choices without
    // an Align key: 3 × 5 + 4 = 19.
    void changeEmWritesTheNineteenKeysInOrder()
    {
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        QTest::mouseClick(dialog.cmdSaveFontChange, Qt::LeftButton);
        const QStringList order = {"QuestionAlign", "QuestionFontName", "QuestionFontSize", "QuestionFontBold",
                                   "QuestionFontItalic", "HelpAlign", "HelpCommentFontName", "HelpCommentFontSize",
                                   "HelpCommentFontBold", "HelpCommentFontItalic", "EssayAlign", "EssayFontName",
                                   "EssayFontSize", "EssayFontBold", "EssayFontItalic", "chkFontName", "chkFontSize",
                                   "chkFontBold", "chkFontItalic"};
        QCOMPARE(m_store->written, order);
        // Factory values are written as codes and flags: help centre "2", question left "0", help
        // bold "-1".
        QCOMPARE(store("HelpAlign"), QString("2"));
        QCOMPARE(store("QuestionAlign"), QString("0"));
        QCOMPARE(store("HelpCommentFontName"), QString("Courier New"));
        QCOMPARE(store("HelpCommentFontBold"), QString("-1"));
        QCOMPARE(store("QuestionFontBold"), QString("0"));
        QCOMPARE(store("chkFontSize"), QString("8"));
        // Save closes the dialog as accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Each pair of bold and italic flags should give one style text and be written back as "-1" or
    // "0".
    void writesEachStyleAsItsFlags_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("boldText");
        QTest::addColumn<QString>("italicText");
        QTest::addRow("question bold italic") << 0 << true << true << "Bold Italic" << "-1" << "-1";
        QTest::addRow("help italic") << 1 << false << true << "Italic" << "0" << "-1";
        QTest::addRow("choices regular") << 2 << false << false << "Regular" << "0" << "0";
        QTest::addRow("essay bold") << 3 << true << false << "Bold" << "-1" << "0";
    }

    void writesEachStyleAsItsFlags()
    {
        QFETCH(int, row);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, style);
        QFETCH(QString, boldText);
        QFETCH(QString, italicText);
        // One confirmed answer, taken by the single click on that row's change button.
        m_chooser->answers = {font("DejaVu Serif", 11, bold, italic)};
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        QTest::mouseClick(dialog.cmdChangeF[row], Qt::LeftButton);
        QCOMPARE(dialog.txtFontStyle[row]->text(), style);
        QTest::mouseClick(dialog.cmdSaveFontChange, Qt::LeftButton);
        QCOMPARE(store(FontSet::NameKey(row)), QString("DejaVu Serif"));
        // Size 11 is written as "11", without a decimal part.
        QCOMPARE(store(FontSet::SizeKey(row)), QString("11"));
        QCOMPARE(store(FontSet::BoldKey(row)), boldText);
        QCOMPARE(store(FontSet::ItalicKey(row)), italicText);
    }

    // Each options array is indexed by code: [0] left, [1] right, [2] centre.
    void alignmentOptionsAreWrittenAndSetTheSample()
    {
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        QTest::mouseClick(dialog.optAlignQ[1], Qt::LeftButton);
        QCOMPARE(sampleAlignment(dialog, 0), Qt::AlignRight);
        QTest::mouseClick(dialog.optAlignH[0], Qt::LeftButton);
        QTest::mouseClick(dialog.optAlignE[2], Qt::LeftButton);
        QCOMPARE(sampleAlignment(dialog, 3), Qt::AlignHCenter);
        QTest::mouseClick(dialog.cmdSaveFontChange, Qt::LeftButton);
        QCOMPARE(store("QuestionAlign"), QString("1"));
        QCOMPARE(store("HelpAlign"), QString("0"));
        QCOMPARE(store("EssayAlign"), QString("2"));
    }

    // The Default buttons restore factory values in the dialog only; Cancel then rejects it and no
    // key is written.
    void defaultThenCancelLeavesTheSettings()
    {
        put("QuestionFontName", "DejaVu Serif");
        put("QuestionFontSize", "20");
        put("QuestionFontItalic", "-1");
        put("QuestionAlign", "2");
        put("HelpAlign", "0");
        put("chkFontSize", "11");
        // Cleared after seeding, so written holds only what the dialog itself writes.
        m_store->written.clear();
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        for (int row = 0; row < FontSet::RowCount; ++row)
            QTest::mouseClick(dialog.cmdDefaultF[row], Qt::LeftButton);
        QCOMPARE(shownRow(dialog, 0), QString("Tahoma|Regular|14|0"));
        QCOMPARE(shownRow(dialog, 1), QString("Courier New|Bold|12|2"));
        QCOMPARE(shownRow(dialog, 2), QString("Tahoma|Bold|8|-"));
        QCOMPARE(sampleAlignment(dialog, 0), Qt::AlignLeft);
        QVERIFY(!dialog.txtSample[0]->font().italic());
        QCOMPARE(dialog.chkSample->font().pointSizeF(), 8.0);

        QTest::mouseClick(dialog.cmdCancelFontChange, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(m_store->written.isEmpty());
        // The stored value seeded before opening is still there after Default and Cancel.
        QCOMPARE(store("QuestionFontName"), QString("DejaVu Serif"));
    }

    // The chooser opens preset with the last font confirmed in this dialog, not with the row's own
    // font.
    void theChooserRemembersItsLastConfirmedFont()
    {
        frmUserFont dialog;
        dialog.Form_Load(nullptr);
        // Cancelled before anything was confirmed: the row stays.
        m_chooser->answers = {std::nullopt, font("DejaVu Sans Mono", 10.5, true, false), std::nullopt};
        QTest::mouseClick(dialog.cmdChangeF[1], Qt::LeftButton);
        QCOMPARE(shownRow(dialog, 1), QString("Courier New|Bold|12|2"));
        QVERIFY(m_chooser->openedWith.at(0).name.isEmpty());   // not preset with the row's font

        QTest::mouseClick(dialog.cmdChangeF[0], Qt::LeftButton);
        // The size text follows the system locale's number format, so 10.5 may show as "10,5".
        QCOMPARE(shownRow(dialog, 0), QString("DejaVu Sans Mono|Bold|%1|0").arg(QLocale::system().toString(10.5)));
        QCOMPARE(dialog.txtSample[0]->font().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(dialog.txtSample[0]->font().pointSizeF(), 10.5);

        // Cancelled later, in another row: that row takes the earlier choice.
        QTest::mouseClick(dialog.cmdChangeF[2], Qt::LeftButton);
        // The third call, index 2, was preset with the font confirmed by the second.
        QCOMPARE(m_chooser->openedWith.at(2).name, QString("DejaVu Sans Mono"));
        QCOMPARE(shownRow(dialog, 2), QString("DejaVu Sans Mono|Bold|%1|-").arg(QLocale::system().toString(10.5)));
        QCOMPARE(dialog.chkSample->font().family(), QString("DejaVu Sans Mono"));

        // A fresh opening has forgotten it.
        frmUserFont again;
        again.Form_Load(nullptr);
        // The answer queue is now empty, so this call cancels; the row keeps its factory font
        // because the new dialog has no confirmed font to remember.
        QTest::mouseClick(again.cmdChangeF[3], Qt::LeftButton);
        QCOMPARE(shownRow(again, 3), QString("Courier New|Bold|12|0"));
    }

    // Esc rejects the dialog; Enter presses Cancel because it is the default button.
    void opensModallyAndClosesByKeyWithoutWriting_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Esc") << int(Qt::Key_Escape);
        QTest::addRow("Enter presses Cancel") << int(Qt::Key_Return);
    }

    void opensModallyAndClosesByKeyWithoutWriting()
    {
        QFETCH(int, key);
        bool seen = false;
        // ShowUserFontDialog blocks in the modal dialog, so this zero-delay timer fires inside
        // that loop and can find the dialog as the active modal widget.
        QTimer::singleShot(0, [&seen, key] {
            auto *dialog = qobject_cast<frmUserFont *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seen = true;
            QTest::keyClick(dialog, Qt::Key(key));
        });
        // Fails the test instead of hanging when the dialog did not close.
        QTimer failSafe;
        failSafe.setSingleShot(true);
        // After 5 seconds, closes any modal widget still open, ending the blocking call.
        connect(&failSafe, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        failSafe.start(5000);
        ShowUserFontDialog();
        // Still active means the dialog closed by the key, before the fail-safe fired.
        QVERIFY(failSafe.isActive());
        QVERIFY(seen);
        QVERIFY(m_store->written.isEmpty());
    }
};

// QTEST_MAIN supplies main with a QApplication; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TestFontDialog)
#include "tst_fontdialog.moc"
