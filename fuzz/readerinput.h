#pragma once

// What fuzz_reader makes of its input: the first byte chooses what the timer dialog answers,
// whether the rest is enciphered first, and the seed; the second whether the bytes begin just
// before the end of the reader's first 64 KiB piece, whether the file is made larger than a quiz
// can be, and where the line layer's byte limit falls. The rest is the file.

#include "quizfile/quizcipher.h"
#include "quizfile/quizlines.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

struct ReaderInput
{
    uint8_t seed = 0;                  // the generator's seed; also picks the cipher's key
    std::optional<QString> typedTime;  // the timer dialog's answer; none: closed without OK
    bool enciphered = false;           // the file's bytes were enciphered from the input
    bool acrossPieces = false;         // one long line puts the input across the first piece's end
    bool growsTooLarge = false;        // the file is then made larger than any quiz
    qint64 limit = -1;                 // the line layer's byte limit; -1: none
    QByteArray bytes;                  // the file
};

// The size of the pieces the line layer reads a file in.
inline constexpr qsizetype ReaderPieceSize = 64 * 1024;

// The lines enciphered as the test tool does it; a line that cannot be enciphered goes in as it
// stands, so the reader also meets lines that decipher to nothing.
inline QByteArray EncipherForFuzzing(const QByteArray &plain, uint8_t seedCharacter)
{
    const QByteArray seedLine = "seed line" + QByteArray(1, char(seedCharacter | 0x40));
    int keyPos = static_cast<unsigned char>(seedLine.at(9)) % 32;
    QByteArray out = QByteArray(EncipheredFileMarker) + "\r\n" + seedLine + "\r\n";
    for (const QByteArray &line : SplitQuizLines(plain))
        out += EncipherLine(line, keyPos).value_or(line) + "\r\n";
    return out;
}

// Nothing for an input shorter than its two leading bytes.
inline std::optional<ReaderInput> DecodeReaderInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return std::nullopt;
    const uint8_t first = data[0];
    const uint8_t shape = data[1];
    ReaderInput input;
    input.seed = first;
    switch (first & 0x03) {
    case 0:
        break;
    case 1:
        input.typedTime = QStringLiteral("2:05");
        break;
    case 2:
        input.typedTime = QString();
        break;
    default:
        input.typedTime = QStringLiteral("99999999999:1e39");
        break;
    }
    input.bytes = QByteArray(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    input.enciphered = first & 0x80;
    if (input.enciphered)
        input.bytes = EncipherForFuzzing(input.bytes, first);
    // Behind one long line, the lines of a short input (and their line ends and UTF-8 sequences)
    // fall across the first boundary of the pieces the file is read in.
    input.acrossPieces = shape & 0x01;
    if (input.acrossPieces)
        input.bytes.prepend(QByteArray(ReaderPieceSize - (shape >> 2), 'X'));
    input.growsTooLarge = shape & 0x02;
    // A byte limit somewhere in the file, or none.
    if ((shape >> 2) != 0)
        input.limit = qint64(shape >> 2) * (input.bytes.size() / 63 + 1) - (shape & 0x02);
    return input;
}
