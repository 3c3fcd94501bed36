// The fuzz targets' committed seeds, decoded as the targets decode them, must reach what each
// target checks: a fuzzer starts from its seeds, and one that never gets past the first bytes
// checks nothing. Each row names one thing some seed of the target must reach.

#include "drawinput.h"
#include "helptextinput.h"
#include "pagelayoutinput.h"
#include "readerinput.h"
#include "settingsinput.h"

#include "app/quizstate.h"
#include "app/random.h"
#include "print/recordingprintdevice.h"
#include "quiz/questionpictures.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"
#include "setup/chapterchoice.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

namespace {

// What the seeds reach: each thing reached, with the seeds that reach it.
struct Reached
{
    // Keys are the things reached and values the names of the seeds that reach them; a seed can be
    // listed more than once under one key, since the page layout check calls once per step and per
    // word, and QMap keeps the keys sorted for the failure message.
    QMap<QString, QStringList> seeds;
    // Each target's loop sets this before it decodes a seed, so every call made for that seed is
    // filed under its name.
    QString seed;   // the seed being looked at

    // Only a true outcome adds a key, so anything no seed reaches has no key at all, and that
    // absence is what seedsReach tests for.
    void operator()(const char *what, bool reachedHere)
    {
        if (reachedHere)
            seeds[QLatin1String(what)] << seed;
    }
};

// Reads every plain file in the target's corpus folder, sorted by name, into name and bytes pairs;
// a file that will not open is skipped, and a missing folder gives an empty list, so every row of
// that target fails.
QList<std::pair<QString, QByteArray>> seedsOf(const QString &target)
{
    QList<std::pair<QString, QByteArray>> seeds;
    // ORVA_FUZZ_CORPUS is a string literal, joined at compile time to the slash before the
    // target's folder name is appended.
    const QDir folder(QStringLiteral(ORVA_FUZZ_CORPUS "/") + target);
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            seeds.append({info.fileName(), file.readAll()});
    }
    return seeds;
}

Reached readerReaches()
{
    Reached reached;
    for (const auto &[name, data] : seedsOf(QStringLiteral("reader"))) {
        reached.seed = name;
        // The reader decoding can refuse a seed; a refused seed is skipped and reaches nothing.
        const std::optional<ReaderInput> input =
            DecodeReaderInput(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
        if (!input)
            continue;
        ScriptedReadingHost host;
        host.typedTime = input->typedTime;
        // Seeding the random source from the input makes each seed read the same way every time it
        // is checked.
        SeedRandom(input->seed);
        const QuizFileOutcome outcome = ReadQuizBytes(input->bytes, QDateTime(), host);
        // The outcome of reading is looked at through the program state that State() returns, not
        // through anything ReadQuizBytes hands back.
        const ProgramState &state = State();
        const QuizHeader &header = state.Header;
        const bool read = outcome == QuizFileOutcome::Read;
        const bool titled = read && !header.QuizTitle.isEmpty();
        // A "timer" moment recorded by the scripted host splits a time limit into one taken from
        // the header and one that was typed.
        const bool timer = host.moments.contains(QStringLiteral("timer"));
        bool pooled = false;
        // True as soon as any pool holds an item; all pools empty leaves it false.
        for (const QStringList &items : state.Loaded.PoolItems)
            pooled = pooled || !items.isEmpty();
        reached("a header's title", titled);
        reached("a header's time limit", read && header.TimeLimitSeconds > 0 && !timer);
        reached("a typed time limit", read && header.TimeLimitSeconds > 0 && timer);
        reached("a typed time refused", timer && header.TimeLimitSeconds == 0);
        reached("version flags", read && (header.RecycleIncorrect || header.KeepQuestionOrder || header.MonoFontSuggested));
        reached("answer pools", read && pooled);
        // The three bytes are the UTF-8 byte-order mark, so this counts only titled files that
        // begin with one.
        reached("a header after a byte-order mark", titled && input->bytes.startsWith("\xEF\xBB\xBF"));
        reached("chapters", read && state.Chapters.ChapterCount >= 2);
        // Only a file whose seed line passed is deciphered into a title.
        reached("an enciphered file", titled && state.Loaded.Enciphered && !input->enciphered);
        reached("a file enciphered from the input", titled && state.Loaded.Enciphered && input->enciphered);
        reached("a short seed line", outcome == QuizFileOutcome::Corrupt);
        reached("lines across the first piece's end", read && input->acrossPieces && state.LoadedQuestionCount >= 2);
        // A limit below zero, or at or past the byte count, does not cut the file and so does not
        // count.
        reached("a byte limit within the file", input->limit >= 0 && input->limit < input->bytes.size());
        reached("a file grown too large", input->growsTooLarge);
    }
    return reached;
}

Reached drawReaches()
{
    Reached reached;
    for (const auto &[name, data] : seedsOf(QStringLiteral("draw"))) {
        reached.seed = name;
        // Unlike the reader target, this decoding always yields an input, and the program state is
        // read straight after it.
        const DrawInput input = DecodeDrawInput(FuzzInput(data));
        const ProgramState &state = State();
        const int chapters = state.Chapters.ChapterCount;
        const int available = AvailableQuestions(input.checked);
        const std::optional<int> count = AcceptedQuestionCount(input.typed, available);
        // With nothing typed or a refused count, the draw falls back to all available questions:
        // with 5 available, a typed 3 draws 3 and a refused entry draws 5.
        const int drawn = count.value_or(available);
        reached("a quiz without chapters", chapters == 0 && state.LoadedQuestionCount > 0);
        // A question index that starts with '@' is counted as questions ahead of the first
        // chapter.
        reached("questions before the first chapter", chapters > 0 && state.Loaded.QuestionIndex.startsWith(u'@'));
        reached("more chapters than boxes", chapters > ChapterBoxCount);
        reached("some chapters left unchecked", chapters > 0 && available > 0 && available < OfferedCount());
        reached("a typed count below those available", count && *count < available);
        reached("a typed count refused", !input.typed.isEmpty() && !count);
        reached("questions drawn at random", !input.keepOrder && drawn >= 2);
        reached("questions drawn in order", input.keepOrder && drawn >= 2);
        reached("wrong answers recycled", drawn > 0 && !input.recycling.isEmpty());
    }
    return reached;
}

Reached pageLayoutReaches()
{
    Reached reached;
    for (const auto &[name, data] : seedsOf(QStringLiteral("pagelayout"))) {
        reached.seed = name;
        const LayoutInput input = DecodeLayoutInput(FuzzInput(data));
        // The page owns the layout and the recording device that every step below draws on.
        FuzzedPage page(input);
        const RecordingPrintDevice &device = page.device;
        for (const LayoutStep &step : input.steps) {
            // Each step's measured line count feeds the several-lines checks that follow.
            const int lines = RunLayoutStep(page.layout, step).measured;
            if (step.kind == LayoutStep::Wrapped) {
                const QString &kind = step.wrapKind;
                reached("a question over several lines", kind.startsWith(u'Q') && lines >= 2);
                reached("a choice over several lines", kind == u"A" && lines >= 2);
                reached("an answer blank", kind == u"B");
                reached("a plain wrapped line", !kind.startsWith(u'Q') && kind != u"A" && kind != u"B");
                reached("a line break mark", step.text.contains(QStringLiteral("[CR]")));
                // An empty wrap kind is left out of both indent checks, so only kinded lines of at
                // least two lines count.
                reached("wrap indent on", input.wrapIndent && kind != u"" && lines >= 2);
                reached("wrap indent off", !input.wrapIndent && kind != u"" && lines >= 2);
                // Every character is a tenth of the font size wide on the recording device.
                const double lineWidth = device.width - 2 * input.margin;
                // Line break marks become spaces first, so a word on either side of one is
                // measured alone.
                for (const QString &piece : QString(step.text).replace(QStringLiteral("[CR]"), QStringLiteral(" ")).split(u' '))
                    reached("a word wider than the page", lineWidth > 0 && piece.size() * device.fontSize / 10 > lineWidth);
            }
            reached("blank lines", step.kind == LayoutStep::BlankLines);
            reached("a centred line", step.kind == LayoutStep::Centered);
            reached("a right-aligned line", step.kind == LayoutStep::RightAligned);
        }
        // Checked once per seed, after all its steps, on every record the device holds.
        reached("a page break", device.count(RecordingPrintDevice::Record::NewPage) > 0);
    }
    return reached;
}

Reached helpTextReaches()
{
    Reached reached;
    for (const auto &[name, data] : seedsOf(QStringLiteral("helptext"))) {
        reached.seed = name;
        const HelpTextInput input = DecodeHelpTextInput(FuzzInput(data));
        const QList<int> explained = ExplainingChoices(input);
        // A marker position other than 0 is taken as a marker found.
        reached("a question's picture marker", FindPictureMarker(input.question).position != 0);
        reached("a help comment's line break and picture marker",
              input.help.contains(QStringLiteral("[CR]")) && FindPictureMarker(input.help).position != 0);
        reached("choices explaining themselves, joined", explained.size() >= 2);
        reached("no help", input.help.isEmpty() && explained.isEmpty());
        reached("a flash card's help box", input.flashCard && input.questionHeight > 0);
        reached("a question's help box", !input.flashCard && input.questionHeight > 0 && input.innerHeight > 0);
    }
    return reached;
}

Reached settingsReaches()
{
    Reached reached;
    for (const auto &[name, data] : seedsOf(QStringLiteral("settings"))) {
        reached.seed = name;
        // The reference is taken before the store is moved in; moving the unique_ptr leaves the
        // object where it is, so the reference stays usable while the store is installed.
        auto owned = std::make_unique<FuzzedSettingsStore>(DecodeSettingsTexts(FuzzInput(data)));
        const FuzzedSettingsStore &store = *owned;
        InstallSettingsStore(std::move(owned));
        const SettingsReadings read = ReadEverySetting();
        for (const char *key : {"OposWS", "OposL", "OposT", "OposW", "OposH"}) {
            // An absent key reads as an empty string, and empty text reaches none of the three
            // placement checks below.
            const QString text = store.given(QStringLiteral("Settings"), QLatin1String(key)).value_or(QString()).trimmed();
            bool number = false;
            const double value = text.toDouble(&number);
            // 2147483647 is the largest 32-bit signed integer; a text of 3e9 parses as a finite
            // number above it and so reaches the next check instead of this one.
            reached("a placement measure in range", number && std::abs(value) < 2147483647.0);
            reached("a placement measure beyond 32 bits", number && std::isfinite(value) && std::abs(value) >= 2147483647.0);
            reached("a placement measure that is no number", !text.isEmpty() && !number);
        }
        bool flagOff = false;
        for (const bool flag : read.flags)
            flagOff = flagOff || !flag;
        reached("a flag turned off", flagOff);
        // Any language text other than "Eng", including an empty one, counts.
        reached("a language other than English", read.language != u"Eng");
        // Reached whenever the start folder read back is not the home folder.
        reached("the newest quiz's folder to start in", read.startFolder != QDir::homePath());
    }
    return reached;
}

} // namespace

// One data-driven test: each row asks whether some seed of one target reaches one named thing.
class tst_FuzzSeeds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void seedsReach_data();
    void seedsReach();
};

void tst_FuzzSeeds::initTestCase()
{
    // Standard paths point at test folders, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_FuzzSeeds::seedsReach_data()
{
    // Each what must match, letter for letter, a string that target's function passes to reached;
    // a mismatch in either place fails the row.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("what");
    const QList<std::pair<const char *, QStringList>> targets{
        {"reader",
         {"a header's title", "a header's time limit", "a typed time limit", "a typed time refused", "version flags",
          "answer pools", "a header after a byte-order mark", "chapters", "an enciphered file",
          "a file enciphered from the input", "a short seed line", "lines across the first piece's end",
          "a byte limit within the file", "a file grown too large"}},
        {"draw",
         {"a quiz without chapters", "questions before the first chapter", "more chapters than boxes",
          "some chapters left unchecked", "a typed count below those available", "a typed count refused",
          "questions drawn at random", "questions drawn in order", "wrong answers recycled"}},
        {"pagelayout",
         {"a question over several lines", "a choice over several lines", "an answer blank", "a plain wrapped line",
          "a line break mark", "wrap indent on", "wrap indent off", "a word wider than the page", "blank lines",
          "a centred line", "a right-aligned line", "a page break"}},
        {"helptext",
         {"a question's picture marker", "a help comment's line break and picture marker",
          "choices explaining themselves, joined", "no help", "a flash card's help box", "a question's help box"}},
        {"settings",
         {"a placement measure in range", "a placement measure beyond 32 bits", "a placement measure that is no number",
          "a flag turned off", "a language other than English", "the newest quiz's folder to start in"}},
    };
    // Row names take the form "target: what", so a failure names both the target and the thing.
    for (const auto &[target, whats] : targets) {
        for (const QString &what : whats)
            QTest::addRow("%s: %s", target, qPrintable(what)) << QString::fromLatin1(target) << what;
    }
}

void tst_FuzzSeeds::seedsReach()
{
    QFETCH(QString, target);
    QFETCH(QString, what);
    // The cache is static, so each target's seeds are decoded and run once, on that target's first
    // row, and the rest of its rows reuse the result.
    static QHash<QString, Reached> reachedBy;
    if (!reachedBy.contains(target)) {
        // Maps each target name to the function that runs its seeds.
        static const QHash<QString, Reached (*)()> reaches{{"reader", readerReaches},
                                                           {"draw", drawReaches},
                                                           {"pagelayout", pageLayoutReaches},
                                                           {"helptext", helpTextReaches},
                                                           {"settings", settingsReaches}};
        reachedBy.insert(target, reaches.value(target)());
    }
    const Reached &reached = reachedBy.value(target);
    // On failure the message lists everything that target's seeds did reach, which helps tell a
    // missing seed from a misspelled name.
    QVERIFY2(reached.seeds.contains(what),
             qPrintable(QStringLiteral("no seed in fuzz/corpus/%1 reaches %2; reached: %3")
                            .arg(target, what, QStringList(reached.seeds.keys()).join(QStringLiteral("; ")))));
}

// QTEST_MAIN supplies main, which runs the slots above in order for every data row.
QTEST_MAIN(tst_FuzzSeeds)
#include "tst_fuzzseeds.moc"
