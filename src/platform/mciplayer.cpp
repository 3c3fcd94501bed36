#include "platform/mciplayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QStringList>
#include <QUrl>

namespace {

QStringList commandWords(const QString &command)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (QChar c : command) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

MciCommand ParseMciCommand(const QString &command)
{
    const QStringList words = commandWords(command);
    MciCommand parsed;
    if (words.isEmpty())
        return parsed;
    parsed.verb = words[0].toLower();
    if (words.size() > 1)
        parsed.device = words[1];
    for (qsizetype i = 2; i + 1 < words.size(); ++i) {
        if (words[i].compare(QLatin1String("alias"), Qt::CaseInsensitive) == 0)
            parsed.alias = words[i + 1];
    }
    return parsed;
}

MciCommandPlayer::MciCommandPlayer() = default;

MciCommandPlayer::~MciCommandPlayer()
{
    const QStringList aliases = m_devices.keys();
    for (const QString &alias : aliases)
        close(alias);
}

void MciCommandPlayer::sendCommand(const QString &command)
{
    const MciCommand parsed = ParseMciCommand(command);
    if (parsed.verb == QLatin1String("open")) {
        open(parsed);
        return;
    }
    const auto found = m_devices.constFind(parsed.device.toLower());
    if (found == m_devices.constEnd())
        return;
    if (parsed.verb == QLatin1String("play"))
        found->player->play();
    else if (parsed.verb == QLatin1String("stop"))
        found->player->stop();
    else if (parsed.verb == QLatin1String("close"))
        close(parsed.device.toLower());
}

QMediaPlayer *MciCommandPlayer::device(const QString &alias) const
{
    return m_devices.value(alias.toLower()).player;
}

void MciCommandPlayer::open(const MciCommand &command)
{
    const QString alias = (command.alias.isEmpty() ? command.device : command.alias).toLower();
    // An alias in use stays with its device; a file that is not there opens nothing.
    if (alias.isEmpty() || m_devices.contains(alias) || !QFileInfo(command.device).isFile())
        return;
    Device device;
    device.player = new QMediaPlayer;
    device.output = new QAudioOutput;
    device.player->setAudioOutput(device.output);
    // Loading happens in the background; a file that cannot be played only sets the player's error.
    device.player->setSource(QUrl::fromLocalFile(QFileInfo(command.device).absoluteFilePath()));
    m_devices.insert(alias, device);
}

void MciCommandPlayer::close(const QString &alias)
{
    const Device device = m_devices.take(alias);
    if (!device.player)
        return;
    device.player->stop();
    device.player->setSource(QUrl());
    delete device.player;
    delete device.output;
}
