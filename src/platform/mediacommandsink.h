#pragma once

#include <QString>

#include <memory>

// Where the program's multimedia command strings go ("Stop MM", "Close MM" for the intro music,
// whose device alias is "MM"). A failing command is ignored by every caller.
class MediaCommandSink
{
public:
    virtual ~MediaCommandSink() = default;
    virtual void sendCommand(const QString &command) = 0;
};

// Accepts every command and does nothing: what serves while no music player is installed.
class IgnoringMediaCommandSink : public MediaCommandSink
{
public:
    void sendCommand(const QString &command) override;
};

// The sink every caller uses; an IgnoringMediaCommandSink until another is installed.
MediaCommandSink &CurrentMediaCommandSink();
// Installs a sink (the intro music player, or a test's recorder); returns the one it replaces.
std::unique_ptr<MediaCommandSink> InstallMediaCommandSink(std::unique_ptr<MediaCommandSink> sink);

// Sends one command string to the current sink.
void SendMediaCommand(const QString &command);
