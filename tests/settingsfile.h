#pragma once

#include "platform/settingsstore.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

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

// Makes the settings file in `folder` hold `text`, installs a store that reads it as this run's,
// then has another ORVA save `value` under `key` of `section` after this one read the file.
// False when the file could not be written.
inline bool ChangedByAnotherOrva(const QString &folder, const QByteArray &text, const QString &section,
                                 const QString &key, const QString &value)
{
    QFile file(folder + QStringLiteral("/ORVA.ini"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        return false;
    file.close();
    InstallSettingsStore(std::make_unique<IniSettingsStore>(folder));
    // This run has read the file before the other ORVA's save.
    (void)GetOrvaSetting(section, key);
    IniSettingsStore(folder).setValue(QStringLiteral("ORVA"), section, key, value);
    return true;
}
