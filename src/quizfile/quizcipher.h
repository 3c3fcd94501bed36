#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The running-key cipher of enciphered quiz files. It works on the bytes of a line (character
// codes 0 to 255); the key position runs on from one line to the next.

// Deciphers one line. `keyPos` is the position (1-based) of the key character used last and is
// advanced as the line is read, also when the line fails: a byte whose difference stays below 0
// has no character to stand for, and the line then gives std::nullopt.
std::optional<QByteArray> DecipherLine(QByteArrayView line, int &keyPos);

// The inverse of DecipherLine for the test tool: std::nullopt when some byte cannot be carried at
// its key position (or could only be carried as a line end). `keyPos` advances as in DecipherLine;
// on failure `failedAt` (when given) receives the index of the byte that could not be carried.
std::optional<QByteArray> EncipherLine(const QByteArray &line, int &keyPos, qsizetype *failedAt = nullptr);
