/*
 * Builds the quoted path of the intro MIDI file and plays it with media command strings sent to
 * the alias "MM".
 */
#include "shell/intromusic.h"

#include "platform/mediacommandsink.h"

QString IntroMusicPath(const QString &programFolder)
{
    QString path = programFolder;
    // With "/opt/orva" or "/opt/orva/", the result is the same "/opt/orva/Bumble.mid", in quotes.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QLatin1Char('"') + path + QStringLiteral("Bumble.mid") + QLatin1Char('"');
}

void PlayIntroMusic(const QString &quotedPath)
{
    SendMediaCommand(QStringLiteral("Stop MM"));
    SendMediaCommand(QStringLiteral("Close MM"));
    SendMediaCommand(QStringLiteral("Open ") + quotedPath + QStringLiteral(" Alias MM"));
    SendMediaCommand(QStringLiteral("Play MM"));
}
