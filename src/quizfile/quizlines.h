#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The line layer of a quiz file: bytes split into lines, decoded to text, deciphered when the
// file is enciphered.

inline constexpr char EncipheredFileMarker[] = "[ENCRYPTED ORVA QUIZ FILE]";

// Splits bytes into lines. A line ends at CR LF, or at a lone LF or CR (files written on Linux
// and Mac); a line end at the very end of the bytes opens no further line.
QList<QByteArray> SplitQuizLines(const QByteArray &bytes);

// Windows-1252, one character per byte; the five bytes it leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the characters with the same code.
QString DecodeWindows1252(const QByteArray &bytes);
// The other way; std::nullopt when a character has no Windows-1252 byte.
std::optional<QByteArray> EncodeWindows1252(const QString &text);

bool IsValidUtf8(const QByteArray &bytes);

// Removes the space characters at the end (tabs and leading blanks stay).
QString RemoveTrailingBlanks(const QString &line);
// Removes the space characters at both ends.
QString TrimBlanks(const QString &text);

// Reads the lines of one quiz file in order. A read past the last line fails (std::nullopt).
// An enciphered file is read as Windows-1252 bytes throughout. A plain file is read as UTF-8 when
// all of it is valid UTF-8 (a leading byte-order mark skipped), as teachers on Linux write it;
// otherwise as Windows-1252.
class QuizLineReader
{
public:
    explicit QuizLineReader(const QByteArray &bytes);

    // The next line: plain, without its trailing blanks; or deciphered when Enciphered is set,
    // with nothing removed. Fails past the end and for a line that cannot be deciphered (the
    // line is used up all the same).
    std::optional<QString> ReadQuizLine();
    // The next line's bytes as they stand in the file (the seed line).
    std::optional<QByteArray> readRawLine();

    bool atEnd() const { return next >= lines.size(); }

    bool Enciphered = false;
    int KeyPos = 0;   // 1-based position of the key character used last

private:
    QList<QByteArray> lines;
    qsizetype next = 0;
    bool utf8 = false;   // how plain lines are decoded
};
