#pragma once

#include <QByteArray>

// The size and shape of a settings file ORVA has used for a while: 212 keys in 4 sections,
// 4.1 KB, so that a new copy needs two pages of a file system.
inline QByteArray OrvaLikeSettingsFile()
{
    QByteArray file = "[FontSet]\n";
    for (int row = 1; row <= 19; ++row) {
        file += "Row" + QByteArray::number(row) + "Name=Times New Roman\n";
        for (const char *field : {"Size", "Bold", "Italic", "Underline", "Strike", "Colour", "Align"})
            file += "Row" + QByteArray::number(row) + field + "=12.75\n";
    }
    file += "\n[PreviousFiles]\n";
    for (int n = 1; n <= 8; ++n)
        file += QByteArray::number(n) + "=\"/home/ann/Documents/Quizzes/Ornithology/Birds of Norway, part "
                + QByteArray::number(n) + ".oqt\"\n";
    file += "\n[PrintSet]\n";
    for (int n = 1; n <= 21; ++n)
        file += "Option" + QByteArray::number(n) + "=1\n";
    file += "\n[Settings]\n";
    for (int n = 1; n <= 31; ++n)
        file += "Setting" + QByteArray::number(n) + "=False\n";
    return file;
}
