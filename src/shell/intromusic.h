#pragma once

#include <QString>

// The intro music's command string path: the program folder and "Bumble.mid" in double quotation
// marks. A folder that already ends with a separator (a root) gets none added.
QString IntroMusicPath(const QString &programFolder);

// Starts the intro music on the device alias "MM": releases what an earlier call left open,
// opens `quotedPath` and plays it once in the background.
void PlayIntroMusic(const QString &quotedPath);
