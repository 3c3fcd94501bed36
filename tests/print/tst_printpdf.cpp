#include "app/quizstate.h"
#include "app/random.h"
#include "platform/printdevice.h"
#include "print/printjob.h"
#include "quiz/quizfixture.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"
#include "setup/chapterchoice.h"
#include "setup/questiondraw.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Print jobs on the Qt print device into real PDF files, read back with pdftotext: where the
// text lands on the paper, and that none of it passes the margins.
namespace {

// A PDF page keeps this unprintable edge all round (6.35 mm): the printable area lies inside it.
constexpr double edgePoints = 18;

struct PdfWord
{
    int page = 0;
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

struct PdfText
{
    QList<QSizeF> pages;   // in points
    QList<PdfWord> words;
};

QString unescaped(QString text)
{
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Every word of the file with its box, as `pdftotext -bbox` finds it.
PdfText readPdf(const QString &file)
{
    PdfText result;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0)
        return result;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression element(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QRegularExpressionMatch &m : element.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            result.pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        result.words << PdfWord{int(result.pages.size()) - 1, unescaped(m.captured(7)), m.captured(3).toDouble(),
                                m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble()};
    }
    return result;
}

// The Qt device into a file, noting where each text was put in user units.
class NotingDevice : public QtPrintDevice
{
public:
    struct Placed
    {
        int page = 0;
        QString text;
        double x = 0;
        double y = 0;
    };
    QList<Placed> placed;
    int page = 0;

    explicit NotingDevice(const QString &file)
    {
        SetFileNamer([file](const QString &) { return file; });
        SetScale(0, 0, 200, 280);
    }
    void PrintText(const QString &text, bool lineEnd) override
    {
        if (!text.trimmed().isEmpty())
            placed << Placed{page, text, CurrentX(), CurrentY()};
        QtPrintDevice::PrintText(text, lineEnd);
    }
    void NewPage() override
    {
        ++page;
        QtPrintDevice::NewPage();
    }
};

PrintChoices defaultChoices()
{
    PrintChoices choices;
    choices.settings = DefaultPrintSettings();
    choices.settings.titleText[0] = QStringLiteral("Planets");
    return choices;
}

void printJob(NotingDevice &device, const PrintChoices &choices, int mode)
{
    PrintHeaderState state;
    state.MarginSize = MarginSizeOf(choices.settings.marginOption);
    PrintJob job(device, state, choices, mode);
    job.cmdPrintItUp_Click();
}

// 120 questions of every kind, with words longer than a line and numbers past 99.
QList<FixtureQuestion> longWordQuiz()
{
    const QString longWord = QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis");
    const QString giant = QString(longWord).repeated(5);
    QList<FixtureQuestion> questions;
    static const char *const tags[] = {"[MC]", "[BL]", "[ES]", "[DD]", "[SO]", "[FC]"};
    for (int n = 1; n <= 120; ++n) {
        const QString tag = QLatin1String(tags[n % 6]);
        QString text = QStringLiteral("Question %1 asks about %2 and %3 in a sentence long enough to wrap over more "
                                      "than one line of the page, ending with %4")
                           .arg(n)
                           .arg(longWord, giant, n % 2 ? giant : longWord);
        QStringList slots;
        if (tag == QLatin1String("[DD]"))
            slots = {QStringLiteral("1") + giant, QStringLiteral("0second ") + longWord + QStringLiteral(" item")};
        else if (tag == QLatin1String("[BL]"))
            slots = {giant, longWord};
        else
            slots = {QStringLiteral("*") + giant, QStringLiteral("plain choice with ") + longWord + QLatin1Char(' ') + giant,
                     QStringLiteral("short")};
        questions << FixtureQuestion{QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')), tag, slots, text};
    }
    return questions;
}

bool loadSampleQuiz()
{
    const QString path = qEnvironmentVariable("ORVA_EXAMPLES") + QStringLiteral("/sample.oqt");
    if (!QFile::exists(path))
        return false;
    FixRandomSeed(1);
    State().Location.QuizFilePath = path;
    ScriptedReadingHost host;
    ReadQuizFile(host);
    ChapterBoxes boxes;
    boxes.fill(true);
    DrawQuestions(QuestionsInCheckedChapters(boxes), boxes);
    return State().Questions.QuestionCount > 0;
}

} // namespace

class tst_PrintPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (!QtPrintDevice().PrinterName().isEmpty())
            QSKIP("a default printer is set up; nothing is sent to it");
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext (poppler-utils) is missing");
    }

    void init() { ResetProgramState(); }

    // Each line's first word stands where the layout put it: the user scale spans the printable
    // area inside the edge, a line's top is its position, and lines start at their own x.
    void textLandsWhereItWasLaidOut()
    {
        LoadFixtureQuiz({{QStringLiteral("A0001"), QStringLiteral("[MC]"),
                          {QStringLiteral("*Mercury"), QStringLiteral("Venus"), QStringLiteral("Earth")},
                          QStringLiteral("Which planet is closest to the Sun?")},
                         {QStringLiteral("A0002"), QStringLiteral("[BL]"), {QStringLiteral("Jupiter")},
                          QStringLiteral("Name the largest planet.")}});
        const QString file = m_dir.filePath(QStringLiteral("positions.pdf"));
        NotingDevice device(file);
        printJob(device, defaultChoices(), 3);
        QCOMPARE(device.DocumentError(), QString());

        const PdfText pdf = readPdf(file);
        QCOMPARE(pdf.pages.size(), 2);
        QMultiHash<QString, PdfWord> words;
        for (const PdfWord &w : pdf.words)
            words.insert(QString::number(w.page) + QLatin1Char(' ') + w.text, w);

        QStringList checked;
        for (const NotingDevice::Placed &p : device.placed) {
            const QString key = QString::number(p.page) + QLatin1Char(' ') + p.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).first();
            if (words.count(key) != 1)
                continue;
            const PdfWord w = words.value(key);
            const QSizeF paper = pdf.pages[p.page];
            const double unitX = (paper.width() - 2 * edgePoints) / 200;
            const double unitY = (paper.height() - 2 * edgePoints) / 280;
            const QString where = key + QStringLiteral(" at %1, %2 in the PDF, laid out at %3, %4")
                                            .arg(w.xMin)
                                            .arg(w.yMin)
                                            .arg(edgePoints + p.x * unitX)
                                            .arg(edgePoints + p.y * unitY);
            QVERIFY2(qAbs(w.xMin - (edgePoints + p.x * unitX)) < 0.5 * unitX, qPrintable(where));
            QVERIFY2(qAbs(w.yMin - (edgePoints + p.y * unitY)) < 0.6 * unitY, qPrintable(where));
            checked << key;
        }
        // The title, the question numbers and texts, the choices and the footers among them.
        for (const char *key : {"0 Planets", "0 1.", "0 Which", "0 2.", "0 Name", "0 (B)", "1 Answer", "1 1."})
            QVERIFY2(checked.contains(QLatin1String(key)), qPrintable(checked.join(QLatin1String(", "))));
    }

    // A quiz file whose question, choice and help comment are each a line of 1 MB without a
    // blank prints the test and the key in a few seconds, with the characters the reader keeps.
    void aMegabyteLinePrintsSoon()
    {
        const QByteArray line(1000 * 1000, 'W');
        ScriptedReadingHost host;
        QCOMPARE(ReadQuizBytes(line + "\n*" + line + "\nshort\n?" + line + "\n\n", {}, host), QuizFileOutcome::Read);
        ChapterBoxes boxes;
        boxes.fill(true);
        DrawQuestions(1, boxes);
        PrintChoices choices = defaultChoices();
        choices.settings.answerKey = 1;
        const QString file = m_dir.filePath(QStringLiteral("megabyte.pdf"));
        NotingDevice device(file);
        QElapsedTimer clock;
        clock.start();
        printJob(device, choices, 3);
        // Ten seconds on a busy machine; the whole line took minutes.
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QCOMPARE(device.DocumentError(), QString());

        qsizetype questionLetters = 0;
        for (const NotingDevice::Placed &p : device.placed)
            questionLetters += p.text.count(u'W');
        // The question and the right choice (after its mark "*") in the test and again in the key,
        // as far as the reader keeps them.
        QCOMPARE(questionLetters, 2 * 16384 + 2 * 16383);
    }

    void noTextPastTheMargins_data()
    {
        QTest::addColumn<bool>("sample");
        QTest::addColumn<int>("marginOption");
        QTest::addColumn<int>("wrapIndent");

        QTest::addRow("sample quiz, 1/4 inch") << true << 1 << 0;
        QTest::addRow("sample quiz, printer default, wrap indent off") << true << 0 << 1;
        QTest::addRow("long words, printer default") << false << 0 << 0;
        QTest::addRow("long words, 1/4 inch, wrap indent off") << false << 1 << 1;
        QTest::addRow("long words, 1/2 inch") << false << 4 << 0;
    }

    // Test and key with every question and answer: every word lies between the margins, above
    // the printable area's bottom.
    void noTextPastTheMargins()
    {
        QFETCH(bool, sample);
        QFETCH(int, marginOption);
        QFETCH(int, wrapIndent);

        if (sample)
            QVERIFY(loadSampleQuiz());
        else
            LoadFixtureQuiz(longWordQuiz());
        PrintChoices choices = defaultChoices();
        choices.settings.marginOption = marginOption;
        choices.settings.wrapIndent = wrapIndent;
        choices.settings.answerKey = 1;
        choices.fillInLength = 3;
        const QString file = m_dir.filePath(QStringLiteral("margins.pdf"));
        NotingDevice device(file);
        printJob(device, choices, 3);
        QCOMPARE(device.DocumentError(), QString());

        const PdfText pdf = readPdf(file);
        QVERIFY(pdf.words.size() > 100);
        const double margin = MarginSizeOf(marginOption);
        for (const PdfWord &w : pdf.words) {
            const QSizeF paper = pdf.pages[w.page];
            const double unitX = (paper.width() - 2 * edgePoints) / 200;
            const double left = edgePoints + margin * unitX;
            const double right = paper.width() - edgePoints - margin * unitX;
            const QString where = QStringLiteral("\"%1\" on page %2 from %3 to %4, margins at %5 and %6")
                                      .arg(w.text)
                                      .arg(w.page + 1)
                                      .arg(w.xMin)
                                      .arg(w.xMax)
                                      .arg(left)
                                      .arg(right);
            QVERIFY2(w.xMin > left - 0.5 && w.xMax < right + 0.5, qPrintable(where));
            QVERIFY2(w.yMax < paper.height() - edgePoints, qPrintable(where));
        }
    }
};

QTEST_MAIN(tst_PrintPdf)
#include "tst_printpdf.moc"
