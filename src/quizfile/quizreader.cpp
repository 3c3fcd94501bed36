#include "quizfile/quizreader.h"

#include "app/quizstate.h"
#include "quizfile/quizblocks.h"
#include "quizfile/quizheader.h"
#include "quizfile/quizlines.h"
#include "quizfile/quizpools.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// Whether the line in upper case is `upper`, a short text in brackets, told without converting
// any but short lines: only "[" and "]" themselves turn into brackets in upper case, and no
// character turns into nothing, so a line more than twice as long as `upper` (a character is at
// most two UTF-16 units) never comes to it.
bool isLineInUpperCase(const QString &line, QStringView upper)
{
    if (line.size() > 2 * upper.size() || !line.startsWith(u'[') || !line.endsWith(u']'))
        return false;
    return line.toUpper() == upper;
}

// Block numbers are four digits in a question key, so reading stops after this many blocks.
constexpr int MaxQuestionBlocks = 9999;

// How a reading routine ended. A failing step (a read past the end, a line that cannot be
// deciphered, the 1001st pool item, a time that does not fit) abandons the rest of the routine
// and everything that called it, up to the block reader, which goes on with its next step.
enum class Routine { Done, Abandoned, Corrupt };

class QuizFileReader
{
public:
    QuizFileReader(QuizLineReader &lines, const QDateTime &fileModified, ReadingHost &host)
        : state(State()), host(host), fileModified(fileModified), lines(lines)
    {
    }

    QuizFileOutcome read()
    {
        int n = 0;
        do {
            ++n;
            if (readBlock(n) == Routine::Corrupt) {
                host.reportCorruptFile();
                ClearQuizData();
                state.Loaded.Enciphered = true;
                return QuizFileOutcome::Corrupt;
            }
        } while (!lines.atEnd() && n < MaxQuestionBlocks);
        state.Loaded.Enciphered = lines.Enciphered;
        return QuizFileOutcome::Read;
    }

private:
    LoadedQuiz &loaded() { return state.Loaded; }

    // Line 1 of the file is the first question's text until the head has been dealt with.
    QString &firstLine() { return state.Loaded.FileQuestions[1]; }

    Routine readFileHead()
    {
        if (firstLine() == QLatin1String(EncipheredFileMarker)) {
            lines.Enciphered = true;
            const std::optional<QByteArray> seed = lines.readRawLine();
            if (!seed)
                return Routine::Abandoned;
            if (seed->size() < 10)
                return Routine::Corrupt;
            lines.KeyPos = static_cast<unsigned char>(seed->at(9)) % 32;
            const std::optional<QString> line = lines.ReadQuizLine();
            if (!line)
                return Routine::Abandoned;
            firstLine() = *line;
        } else {
            lines.Enciphered = false;
        }
        const QString key = HeaderKeyOf(firstLine());
        if (IsHeaderKey(key)) {
            state.WorkText = key;
            if (readHeaderBlock() != Routine::Done)
                return Routine::Abandoned;
        }
        if (isLineInUpperCase(firstLine(), u"[POOLA]") && readAnswerPools() != Routine::Done)
            return Routine::Abandoned;
        return Routine::Done;
    }

    Routine readHeaderBlock()
    {
        QuizHeader &header = state.Header;
        do {
            const QString line = firstLine();
            const QString key = HeaderKeyOf(line);
            const QString value = line.mid(5);
            if (key == u"TITL:")
                header.QuizTitle = TrimBlanks(value);
            else if (key == u"AUTH:")
                header.QuizAuthor = TrimBlanks(value);
            else if (key == u"COMP:")
                header.QuizCompiledBy = TrimBlanks(value);
            else if (key == u"MODI:")
                header.QuizModified = TrimBlanks(value);
            else if (key == u"MVER:")
                header.MinVersion = TrimBlanks(value);
            else if (key == u"NOTE:")
                header.QuizNote = TrimBlanks(value);
            else if (key == u"TIME:") {
                QString time = QString(value).remove(u' ');
                if (time.toUpper() == u"<USER>") {
                    // The dialog hands the typed time back through WorkText; closed without OK
                    // it leaves the text as it was, which gives no timer.
                    state.WorkText = time;
                    host.showTimerDialog();
                    time = state.WorkText;
                }
                const std::optional<qint32> seconds = TimeLimitFromText(time);
                if (!seconds)
                    return Routine::Abandoned;
                header.TimeLimitSeconds = *seconds;
            }
            const std::optional<QString> next = lines.ReadQuizLine();
            if (!next)
                return Routine::Abandoned;
            firstLine() = *next;
            state.WorkText = HeaderKeyOf(*next);
        } while (IsHeaderKey(state.WorkText));

        if (header.QuizModified.isEmpty())
            header.QuizModified = FileDateText(fileModified, QLocale());
        header.MinVersion = ApplyVersionFlags(header);
        host.hideChapterDialog();
        host.showQuizInformation();
        return Routine::Done;
    }

    // Reads one line into the first question's text; false when the read fails.
    bool readIntoFirstLine()
    {
        const std::optional<QString> line = lines.ReadQuizLine();
        if (line)
            firstLine() = *line;
        return line.has_value();
    }

    Routine readAnswerPools()
    {
        for (int p = 0; p < PoolCount; ++p) {
            const QString closing = QStringLiteral("[/POOL%1]").arg(QChar(u'A' + p));
            if (!readIntoFirstLine())
                return Routine::Abandoned;
            // The line after the opening line is always an item, even a closing line.
            do {
                if (!AppendPoolItem(loaded(), p, firstLine()))
                    return Routine::Abandoned;
                if (!readIntoFirstLine())
                    return Routine::Abandoned;
            } while (!isLineInUpperCase(firstLine(), closing));
            if (!readIntoFirstLine())
                return Routine::Abandoned;
            if (p + 1 >= PoolCount)
                break;
            if (!isLineInUpperCase(firstLine(), QStringLiteral("[POOL%1]").arg(QChar(u'A' + p + 1))))
                break;
        }
        return Routine::Done;
    }

    // A failed read of the block's line counts as an empty line: at the end of a file whose last
    // block has no closing blank line it closes the block instead of repeating the line before.
    QString readBlockLine() { return lines.ReadQuizLine().value_or(QString()); }

    Routine readBlock(int n)
    {
        LoadedQuiz &quiz = loaded();
        state.LoadedQuestionCount = n;
        quiz.FileQuestions.resize(n + 1);
        quiz.FileAnswers.resize(n + 1);
        quiz.FileHelpComment.resize(n + 1);
        quiz.AnswerOrder.resize(n + 1);
        quiz.FileQuestionType.resize(n + 1);

        if (const std::optional<QString> line = lines.ReadQuizLine())
            quiz.FileQuestions[n] = *line;
        if (n == 1 && readFileHead() == Routine::Corrupt)
            return Routine::Corrupt;

        QString &question = quiz.FileQuestions[n];
        if (question.startsWith(u'\'')) {
            quiz.ChapterTypeTag.clear();
            ChapterTable &chapters = state.Chapters;
            ++chapters.ChapterCount;
            if (chapters.ChapterCount < int(chapters.ChapterName.size()))
                chapters.ChapterName[std::size_t(chapters.ChapterCount)] = question.mid(1);
            if (const std::optional<QString> line = lines.ReadQuizLine())
                question = *line;
            if (const std::optional<QString> tag = StoredTypeTag(question)) {
                quiz.ChapterTypeTag = *tag;
                if (const std::optional<QString> line = lines.ReadQuizLine())
                    question = *line;
            }
        }
        question = WithLineBreakMarks(question);

        QString &type = quiz.FileQuestionType[n];
        if (!quiz.ChapterTypeTag.isEmpty())
            type = quiz.ChapterTypeTag;
        QString w = readBlockLine();
        if (const std::optional<QString> tag = StoredTypeTag(w)) {
            type = *tag;
            w = readBlockLine();
        }

        // Set afresh for every block, so a pool or ordered question that turns out to be a flash
        // card hands nothing on to the next block.
        const bool poolTag = type.size() == 4 && type.startsWith(u"[P") && type.at(2) >= u'A' && type.at(2) <= u'J'
                             && type.at(3) == u']';
        quiz.PoolNumber = poolTag ? type.at(2).unicode() - u'A' + 1 : 0;
        quiz.KeepAnswerOrder = type == u"[SO]" || type == u"[ES]" || type == u"[eS]";

        AnswerSlots &answers = quiz.FileAnswers[n];
        answers[0] = w;
        if (type == u"[FC]" && !w.startsWith(u'?'))
            answers[0] = u'?' + w;
        w = readBlockLine();

        if (answers[0].startsWith(u'?')) {
            // A flash card: its answer is the help comment; the line after it closed the block.
            quiz.FileHelpComment[n] = WithLineBreakMarks(answers[0]);
            answers[0].clear();
            type = QStringLiteral("[FC]");
            quiz.PoolNumber = 0;
            quiz.KeepAnswerOrder = false;
        } else {
            readRemainingAnswers(n, w);
            if (type.toUpper() != u"[BL]") {
                if (quiz.PoolNumber != 0) {
                    FillFromPool(quiz, n);
                    quiz.PoolNumber = 0;
                }
                if (quiz.KeepAnswerOrder) {
                    quiz.AnswerOrder[n] = QStringLiteral("01234567").left(std::clamp(quiz.AnswerCount, 0, 8));
                    RemovePositionLabels(answers);
                    quiz.KeepAnswerOrder = false;
                } else {
                    quiz.AnswerOrder[n] = ShuffledAnswerOrder(quiz.AnswerCount);
                }
            }
        }
        AppendQuestionKey(quiz.QuestionIndex, state.Chapters.ChapterCount, n);
        return Routine::Done;
    }

    // The answer lines after the first, the help comment and the closing line; w is the line
    // after the first answer.
    void readRemainingAnswers(int n, const QString &w)
    {
        LoadedQuiz &quiz = loaded();
        AnswerSlots &answers = quiz.FileAnswers[n];
        if (w.isEmpty()) {
            quiz.AnswerCount = 1;
            return;
        }
        if (w.startsWith(u'?')) {
            quiz.AnswerCount = 1;
            quiz.FileHelpComment[n] = WithLineBreakMarks(w);
            lines.ReadQuizLine();
            return;
        }
        answers[1] = w;
        for (int s = 2; s <= 7; ++s) {
            if (const std::optional<QString> line = lines.ReadQuizLine())
                answers[std::size_t(s)] = *line;
            QString &slot = answers[std::size_t(s)];
            if (slot.isEmpty()) {
                quiz.AnswerCount = s;
                return;
            }
            if (slot.startsWith(u'?')) {
                quiz.FileHelpComment[n] = WithLineBreakMarks(slot);
                slot.clear();
                lines.ReadQuizLine();
                quiz.AnswerCount = s;
                return;
            }
        }
        // Eight answers: the next line closes the block, whatever it holds.
        lines.ReadQuizLine();
        quiz.AnswerCount = 8;
    }

    ProgramState &state;
    ReadingHost &host;
    QDateTime fileModified;
    QuizLineReader &lines;
};

} // namespace

void ClearQuizData()
{
    ProgramState &state = State();
    QuestionStore &questions = state.Questions;
    // The count goes with its arrays, so nothing indexes a question that is no longer there.
    questions.QuestionCount = 0;
    questions.QuestionOrder.clear();
    questions.QuestionText.clear();
    questions.QuestionType.clear();
    questions.Answers.clear();
    questions.HelpComment.clear();
    questions.UserAnswer.clear();
    questions.ChoiceChecked.clear();
    questions.DragPlacement.clear();

    state.Loaded = LoadedQuiz{};
    // Element 0 of every array indexed by a block number holds nothing.
    state.Loaded.FileQuestions = QStringList(1);
    state.Loaded.FileAnswers = QList<AnswerSlots>(1);
    state.Loaded.FileHelpComment = QStringList(1);
    state.Loaded.FileQuestionType = QStringList(1);
    state.Loaded.AnswerOrder = QStringList(1);
    state.LoadedQuestionCount = 0;

    state.Chapters.ChapterCount = 0;
    state.Chapters.ChapterName.fill(QString());
    state.Header = QuizHeader{};
    state.WorkText.clear();
}

QuizFileOutcome ReadQuizBytes(const QByteArray &bytes, const QDateTime &fileModified, ReadingHost &host)
{
    ClearQuizData();
    QuizLineReader lines(bytes);
    QuizFileReader reader(lines, fileModified, host);
    return reader.read();
}

QuizFileOutcome ReadQuizFile(ReadingHost &host)
{
    ClearQuizData();
    QuizLocation &location = State().Location;
    const QFileInfo info(location.QuizFilePath);
    if (location.QuizFilePath.isEmpty() || !info.isFile())
        return QuizFileOutcome::Missing;
    location.deriveFromPath();
    if (location.QuizFilePath.right(4).toLower() == u".oqs")
        return QuizFileOutcome::SavedQuiz;
    if (info.size() > MaxQuizFileBytes)
        return QuizFileOutcome::TooLarge;
    QFile file(location.QuizFilePath);
    // A file that cannot be opened is offered to the user like a missing one.
    if (!file.open(QIODevice::ReadOnly))
        return QuizFileOutcome::Missing;
    QuizLineReader lines(file, MaxQuizFileBytes);
    QuizFileReader reader(lines, info.lastModified(), host);
    return reader.read();
}
