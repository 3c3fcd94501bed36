#include "quizfile/quizcipher.h"

#include <array>

namespace {

// 193 key characters, then "|", which marks where the key wraps to its first character. Every
// key code is at most 224, so every printable character (codes 32 to 255) can be enciphered at
// every key position.
constexpr std::array<unsigned char, 194> QuizCipherKey = {
    186,  68,  93,  64, 162,  89,   4,  30, 189, 148,  54,  73, 162,  52,
    125, 206, 197,  86,   3,  49, 165,   7, 139,   3,  23,   2, 144,  99,
    157,  14,  94,   5, 145,  88,  64, 223, 223, 119,  84, 221,  32,  73,
    160,  44,  79,  63,  18,  97, 133, 178, 155,  46, 186,  89,  26, 107,
     73, 123,  48,  24,  97, 132,  31,  27,  39, 213,  27,  12, 217, 105,
     71,  66, 203, 158,  88, 202,  75, 180,  65, 224,  88, 140, 189, 131,
    173, 194, 117,  54,  93,  30, 152, 104,  51,  39,   1, 166, 145,  53,
    218,  84, 181,  13, 102, 211, 215,  61,  43, 211,  51,  48,   9, 213,
      3,  30, 144,  62,  83, 128,  95,  42,  39,  90, 140,  94,  92, 221,
     46,  62,  54,  71, 158, 216,  54,  89, 139,  66,  57, 196,  60,  21,
    129, 131, 146,  83,  39, 206,   9, 199, 119, 209,  83, 117, 145, 190,
    143, 103,  66, 172,  78, 223, 144, 204, 193, 118,  87, 171,  17, 162,
    114,  77,  51, 148, 167, 100, 130,  19,  14, 195,  99, 113,  31,  38,
    157, 187,  57,  21, 187, 169, 203, 198,  38, 178, 185,
    '|',
};

constexpr bool keyIsWellFormed()
{
    for (std::size_t i = 0; i + 1 < QuizCipherKey.size(); ++i) {
        if (QuizCipherKey[i] == 0 || QuizCipherKey[i] == '|')
            return false;
    }
    return QuizCipherKey.back() == '|';
}
static_assert(keyIsWellFormed(), "the key holds codes 1 to 255 but '|', and ends with '|'");

// Moves to the next key position, wrapping at the "|"; returns that key character's code.
int nextKeyCode(int &keyPos)
{
    // The "|" is the last character and nowhere else (checked above), so reaching it is reaching
    // the end of the key.
    ++keyPos;
    if (keyPos < 1 || keyPos >= int(QuizCipherKey.size()))
        keyPos = 1;
    return QuizCipherKey[std::size_t(keyPos - 1)];
}

} // namespace

std::optional<QByteArray> DecipherLine(QByteArrayView line, int &keyPos)
{
    QByteArray plain(line.size(), Qt::Uninitialized);
    char *out = plain.data();
    for (const char byte : line) {
        int c = static_cast<unsigned char>(byte) - nextKeyCode(keyPos);
        if (c < 32)
            c += 224;
        if (c < 0)
            return std::nullopt;
        *out++ = static_cast<char>(c);
    }
    return plain;
}

std::optional<QByteArray> EncipherLine(const QByteArray &line, int &keyPos, qsizetype *failedAt)
{
    QByteArray enciphered;
    enciphered.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const int p = static_cast<unsigned char>(line.at(i));
        const int k = nextKeyCode(keyPos);
        // Two bytes may decipher to p: p + k directly, or p + k - 224 through the wrap below 32.
        // A CR or LF byte would end the line, so neither may be used.
        auto usable = [](int e) { return e >= 0 && e <= 255 && e != '\n' && e != '\r'; };
        const int direct = p + k;
        const int wrapped = p + k - 224;
        int e = -1;
        if (p >= 32 && usable(direct))
            e = direct;
        else if (usable(wrapped))
            e = wrapped;
        if (e < 0) {
            if (failedAt)
                *failedAt = i;
            return std::nullopt;
        }
        enciphered.append(static_cast<char>(e));
    }
    return enciphered;
}
