// A test tool: dumps what the reader makes of a quiz file (or only its counts), and enciphers
// plain quiz files.

#include "app/quizstate.h"
#include "app/random.h"
#include "quizfile/quizcipher.h"
#include "quizfile/quizlines.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Used when --seed-line is not given; at 24 characters it passes the 10-character check.
constexpr char DefaultSeedLine[] = "Enciphered with oqt-tool";

// Exit status 2 marks a command line that could not be understood, apart from 1 for a refused
// request and 0 for success.
int usage()
{
    std::fputs("usage: oqt-tool dump FILE [--user-time TEXT] [--seed N]\n"
               "       oqt-tool stats FILE [--user-time TEXT] [--seed N]\n"
               "       oqt-tool encipher [--seed-line TEXT] < plain > enciphered\n",
               stderr);
    return 2;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "oqt-tool: %s\n", qPrintable(message));
    return 1;
}

// The output is flushed at once, so it is complete before main returns.
void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QJsonArray toJson(const QStringList &texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

// Reads the global program state that ReadQuizFile filled; the host supplies only which moments
// (corrupt, information window) were reported. Question lists are indexed from 1 up to
// LoadedQuestionCount. A list shorter than a question number gives an empty string or an empty
// answer array, so uneven lists still dump.
QJsonObject dumpState(const ScriptedReadingHost &host)
{
    const ProgramState &state = State();
    const QuizHeader &header = state.Header;
    const LoadedQuiz &loaded = state.Loaded;

    QJsonObject headerJson{
        {"QuizTitle", header.QuizTitle},
        {"QuizAuthor", header.QuizAuthor},
        {"QuizCompiledBy", header.QuizCompiledBy},
        {"QuizModified", header.QuizModified},
        {"MinVersion", header.MinVersion},
        {"QuizNote", header.QuizNote},
        {"TimeLimitSeconds", header.TimeLimitSeconds},
        {"NoFeedbackMode", header.NoFeedbackMode},
        {"MonoFontSuggested", header.MonoFontSuggested},
        {"KeepQuestionOrder", header.KeepQuestionOrder},
        {"RecycleIncorrect", header.RecycleIncorrect},
    };

    QJsonArray questions;
    for (int n = 1; n <= state.LoadedQuestionCount; ++n) {
        auto text = [](const QStringList &list, int i) { return i < list.size() ? list.at(i) : QString(); };
        QJsonArray answers;
        if (n < loaded.FileAnswers.size()) {
            for (const QString &answer : loaded.FileAnswers.at(n))
                answers.append(answer);
        }
        questions.append(QJsonObject{
            {"FileQuestions", text(loaded.FileQuestions, n)},
            {"FileQuestionType", text(loaded.FileQuestionType, n)},
            {"FileHelpComment", text(loaded.FileHelpComment, n)},
            {"AnswerOrder", text(loaded.AnswerOrder, n)},
            {"FileAnswers", answers},
        });
    }

    QJsonArray pools;
    for (const QStringList &items : loaded.PoolItems)
        pools.append(toJson(items));

    return QJsonObject{
        {"enciphered", loaded.Enciphered},
        {"corrupt", host.moments.contains(QStringLiteral("corrupt"))},
        {"infoWindowShown", host.moments.contains(QStringLiteral("information"))},
        {"header", headerJson},
        {"ChapterCount", state.Chapters.ChapterCount},
        {"ChapterName", toJson(QStringList(state.Chapters.ChapterName.begin(), state.Chapters.ChapterName.end()))},
        {"LoadedQuestionCount", state.LoadedQuestionCount},
        {"QuestionIndex", loaded.QuestionIndex},
        {"questions", questions},
        {"pools", pools},
    };
}

// The counts of what was read, for timing a read as a whole process.
QJsonObject statsOf(const ScriptedReadingHost &host)
{
    const ProgramState &state = State();
    QJsonArray poolItems;
    for (const QStringList &items : state.Loaded.PoolItems)
        poolItems.append(int(items.size()));
    return QJsonObject{
        {"enciphered", state.Loaded.Enciphered},
        {"corrupt", host.moments.contains(QStringLiteral("corrupt"))},
        {"LoadedQuestionCount", state.LoadedQuestionCount},
        {"ChapterCount", state.Chapters.ChapterCount},
        {"PoolItems", poolItems},
    };
}

int read(const QStringList &args, bool countsOnly)
{
    if (args.isEmpty())
        return usage();
    // typedTime is what gets entered at a time prompt (the tests give "2:05" and expect 125
    // seconds), and moments records what the reader reported.
    ScriptedReadingHost host;
    std::optional<quint64> seed;
    // Options start at index 1 because index 0 is the quiz file path; an option without its value,
    // or any unknown word, ends in usage().
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--user-time" && i + 1 < args.size()) {
            host.typedTime = args.at(++i);
        } else if (args.at(i) == u"--seed" && i + 1 < args.size()) {
            bool ok = false;
            seed = args.at(++i).toULongLong(&ok);
            if (!ok)
                return fail(QStringLiteral("--seed needs a whole number"));
        } else {
            return usage();
        }
    }
    // The seed is fixed before Randomize. The tests pass --seed 1 so that a dump can be compared
    // with one stored earlier.
    FixRandomSeed(seed);
    Randomize();

    // ReadQuizFile takes the file path from the program state, not from an argument.
    State().Location.QuizFilePath = args.first();
    QJsonObject result;
    // Missing, saved-quiz and too-large outcomes each become a single true member. A read file and
    // a corrupt file both dump what was loaded; the corrupt member tells them apart.
    switch (ReadQuizFile(host)) {
    case QuizFileOutcome::Missing:
        result = QJsonObject{{"missing", true}};
        break;
    case QuizFileOutcome::SavedQuiz:
        result = QJsonObject{{"savedQuiz", true}};
        break;
    case QuizFileOutcome::TooLarge:
        result = QJsonObject{{"tooLarge", true}};
        break;
    case QuizFileOutcome::Read:
    case QuizFileOutcome::Corrupt:
        result = countsOnly ? statsOf(host) : dumpState(host);
        break;
    }
    // stats prints one compact line ending in a newline, so many reads can be timed in a row; dump
    // prints indented JSON.
    if (countsOnly)
        writeOut(QJsonDocument(result).toJson(QJsonDocument::Compact) + '\n');
    else
        writeOut(QJsonDocument(result).toJson(QJsonDocument::Indented));
    // Every outcome, including a missing or too-large file, exits with 0; the JSON carries the
    // outcome.
    return 0;
}

int encipher(const QStringList &args)
{
    QString seedText = QString::fromLatin1(DefaultSeedLine);
    // Unlike read, options start at index 0, since encipher takes no file argument and gets the
    // quiz from standard input.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--seed-line" && i + 1 < args.size())
            seedText = args.at(++i);
        else
            return usage();
    }
    const std::optional<QByteArray> seedLine = EncodeWindows1252(seedText);
    // The seed line is written out as a line of its own, so it must encode in Windows-1252 and
    // hold no line break.
    if (!seedLine || seedLine->contains('\r') || seedLine->contains('\n'))
        return fail(QStringLiteral("the seed line must be one line of Windows-1252 characters"));
    // The key position is taken from the tenth byte, so the seed line cannot be shorter than 10
    // bytes.
    if (seedLine->size() < 10)
        return fail(QStringLiteral("the seed line must be at least 10 characters long"));

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the standard input"));

    // Each line as the plain reader gives it (trailing blanks dropped), so the enciphered quiz
    // reads exactly like the plain one.
    QuizLineReader plain(input.readAll());
    // The key position is the tenth byte modulo 32, between 0 and 31. For the default seed line
    // the tenth byte is 'd' (100), giving 100 % 32 = 4.
    int keyPos = static_cast<unsigned char>(seedLine->at(9)) % 32;
    // The output starts with the enciphered-file marker and the seed line, each ended by CRLF,
    // before any quiz line.
    QByteArray out = QByteArray(EncipheredFileMarker) + "\r\n" + *seedLine + "\r\n";
    for (int number = 1; !plain.atEnd(); ++number) {
        const QString line = plain.ReadQuizLine().value_or(QString());
        const std::optional<QByteArray> bytes = EncodeWindows1252(line);
        if (!bytes)
            return fail(QStringLiteral("line %1: a character that Windows-1252 cannot hold").arg(number));
        qsizetype failedAt = 0;
        const std::optional<QByteArray> enciphered = EncipherLine(*bytes, keyPos, &failedAt);
        if (!enciphered) {
            return fail(QStringLiteral("line %1, character %2: code %3 cannot be enciphered at key position %4")
                            .arg(number)
                            .arg(failedAt + 1)
                            .arg(static_cast<unsigned char>(bytes->at(failedAt)))
                            .arg(keyPos));
        }
        out += *enciphered + "\r\n";
    }
    // Output is written only after every line has been enciphered, so a refused input leaves
    // standard output empty.
    writeOut(out);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The program name is dropped; the first remaining word chooses the command, and the rest go
    // to it.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == u"dump")
        return read(args, false);
    if (command == u"stats")
        return read(args, true);
    if (command == u"encipher")
        return encipher(args);
    return usage();
}
