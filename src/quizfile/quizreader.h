#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The moments of reading that need a window. The chapter dialog fills them in; tests script them.
class ReadingHost
{
public:
    virtual ~ReadingHost() = default;
    // The chapter dialog hides itself before the quiz information window opens.
    virtual void hideChapterDialog() = 0;
    // The quiz information window, modal; reading goes on when it closes.
    virtual void showQuizInformation() = 0;
    // The timer dialog, modal. On OK it leaves the typed time in State().WorkText; closed any
    // other way it leaves WorkText as it was.
    virtual void showTimerDialog() = 0;
    // The message "Encrypted File is Corrupt.", modal.
    virtual void reportCorruptFile() = 0;
};

enum class QuizFileOutcome {
    Read,        // the file was read (failing steps skipped); the chapter choice can be shown
    Missing,     // no path, or no file at the path: nothing was read
    SavedQuiz,   // a ".oqs" path: nothing was read; the caller hands it to the main window
    Corrupt,     // an enciphered file with a short seed line: reported, nothing more read
    TooLarge,    // larger than any quiz file can be: nothing was read
};

// The largest quiz file read. The largest sensible quiz is a few megabytes; anything beyond this
// is some other file, and reading it would only freeze the program.
inline constexpr qint64 MaxQuizFileBytes = 64 * 1024 * 1024;

// Empties everything a quiz file fills (question store, loaded quiz, chapter names, header, WorkText).
void ClearQuizData();

// Reads a quiz file's bytes into the program-wide state. `fileModified` is the file's own date
// of last change, used when the header gives none.
QuizFileOutcome ReadQuizBytes(const QByteArray &bytes, const QDateTime &fileModified, ReadingHost &host);

// The whole reading start for State().Location.QuizFilePath: clears the quiz data, derives the
// quiz name and media folder, and reads the file unless it is missing (or no plain file), a saved
// quiz or larger than MaxQuizFileBytes. The file is read as a stream, no further than its
// 9999th question block.
QuizFileOutcome ReadQuizFile(ReadingHost &host);
