#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

// The line layer of a quiz file: bytes split into lines, decoded to text, deciphered when the
// file is enciphered.

inline constexpr char EncipheredFileMarker[] = "[ENCRYPTED ORVA QUIZ FILE]";

// Splits bytes into lines. A line ends at CR LF, or at a lone LF or CR (files written on Linux
// and Mac); a line end at the very end of the bytes opens no further line.
QList<QByteArray> SplitQuizLines(const QByteArray &bytes);

// Windows-1252, one character per byte; the five bytes it leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the characters with the same code.
QString DecodeWindows1252(QByteArrayView bytes);
// The other way; std::nullopt when a character has no Windows-1252 byte.
std::optional<QByteArray> EncodeWindows1252(const QString &text);

bool IsValidUtf8(const QByteArray &bytes);

// Checks bytes for UTF-8 piece by piece, so a file can be checked without holding all of it.
class Utf8Checker
{
public:
    // Takes the next bytes; false once the bytes so far cannot begin valid UTF-8.
    bool feed(const char *data, qsizetype size);
    // Whether all the bytes fed are valid UTF-8 (no sequence left open at the end).
    bool valid() const { return ok && pending == 0; }

private:
    bool ok = true;
    int pending = 0;        // continuation bytes still expected
    int length = 0;         // length of the open sequence
    char32_t code = 0;      // the open sequence's bits so far
};

// The most characters (UTF-16 code units) kept of one line of a quiz file; the rest of a longer
// line is left out, a character split by the bound included. Qt lays out a text without blanks in
// time that grows with the square of its length: this many are shown and printed in a fraction of
// a second, and no quiz written for people comes near it.
inline constexpr qsizetype MaxLineCharacters = 16384;

// Removes the space characters at the end (tabs and leading blanks stay).
QString RemoveTrailingBlanks(const QString &line);
// Removes the space characters at both ends.
QString TrimBlanks(const QString &text);

// Reads the lines of one quiz file in order. A read past the last line fails (std::nullopt).
// An enciphered file is read as Windows-1252 bytes throughout. A plain file is read as UTF-8 when
// all of it is valid UTF-8 (a leading byte-order mark skipped), as teachers on Linux write it;
// otherwise as Windows-1252.
// The file is read piece by piece as lines are asked for, so only the lines taken are held; a
// plain file is first checked for UTF-8 in one pass that keeps nothing.
class QuizLineReader
{
public:
    explicit QuizLineReader(const QByteArray &bytes);
    // Reads from an open device that can seek back to its start; at most `byteLimit` bytes of it
    // (a file that grows while it is read), all of it when negative.
    explicit QuizLineReader(QIODevice &device, qint64 byteLimit = -1);
    ~QuizLineReader();

    // The next line: plain, without its trailing blanks; or deciphered when Enciphered is set,
    // with nothing removed. At most MaxLineCharacters of it. Fails past the end and for a line that cannot be deciphered (the
    // line is used up all the same).
    std::optional<QString> ReadQuizLine();
    // The next line's bytes as they stand in the file (the seed line).
    std::optional<QByteArray> readRawLine();

    bool atEnd();

    bool Enciphered = false;
    int KeyPos = 0;   // 1-based position of the key character used last

private:
    void start();
    // The next line's bytes, valid until the next read.
    std::optional<QByteArrayView> nextLine();
    // Reads more of the device into the buffer; false when nothing more comes.
    bool fill();
    // Bytes of the device from where it stands, up to the limit.
    qint64 readSome(char *into, qint64 size);

    std::unique_ptr<QIODevice> ownDevice;   // the buffer over bytes given as a whole
    QIODevice *device = nullptr;
    qint64 byteLimit = -1;
    qint64 bytesTaken = 0;
    QByteArray buffer;   // bytes read but not yet handed out as lines, from `at` on
    qsizetype at = 0;
    bool deviceDone = false;
    bool utf8 = false;   // how plain lines are decoded
};
