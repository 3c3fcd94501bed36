#pragma once

#include <QByteArray>

#include <algorithm>

// A GIF whose header and frame say 640 x 480 pixels, less than any screen, but whose frame's data
// goes on far past them: after its code table has filled, every code stands for the longest
// string, 4,091 pixels, so each byte of `dataBytes` holds some 2,700 pixels that Qt's decoder goes
// through one by one (about ten seconds a megabyte). A comment of `commentBytes` comes before the
// frame.
inline QByteArray LyingGif(int dataBytes, int commentBytes = 0)
{
    QByteArray gif("GIF89a");
    const auto u16 = [&gif](int v) { gif.append(char(v & 0xff)).append(char(v >> 8)); };
    u16(640);
    u16(480);
    gif.append("\x91\x00\x00", 3);   // a table of four colours
    gif.append("\x00\x00\x00\xff\xff\xff\xff\x00\x00\x00\x00\xff", 12);
    gif.append("\x21\xfe", 2);
    for (int left = commentBytes; left > 0; left -= 255)
        gif.append(char(std::min(left, 255))).append(QByteArray(std::min(left, 255), 'c'));
    gif.append('\0');
    gif.append(',');
    u16(0);
    u16(0);
    u16(640);
    u16(480);
    gif.append('\0');
    gif.append('\2');   // two-bit pixels: codes start at three bits, clear 4, end 5

    QByteArray data;
    quint32 bits = 0;
    int pending = 0;
    const auto code = [&](int value, int width) {
        bits |= quint32(value) << pending;
        for (pending += width; pending >= 8; pending -= 8, bits >>= 8)
            data.append(char(bits & 0xff));
    };
    int width = 3;
    code(4, width);
    code(0, width);
    // Each code names the entry it makes itself: the last string and one more pixel.
    for (int next = 6; next < 4096; ++next) {
        code(next, width);
        if (next + 1 == 1 << width && width < 12)
            ++width;
    }
    while (data.size() < dataBytes)
        code(4095, 12);
    code(5, 12);
    code(0, 8 - pending % 8);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}
