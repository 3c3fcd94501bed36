/*
 * Routes command strings to whichever sink is installed in the shared service slot, falling back
 * to an IgnoringMediaCommandSink created on first use.
 */
#include "platform/mediacommandsink.h"

#include "platform/installedservice.h"

void IgnoringMediaCommandSink::sendCommand(const QString &)
{
}

MediaCommandSink &CurrentMediaCommandSink()
{
    return InstalledService<MediaCommandSink, IgnoringMediaCommandSink>();
}

std::unique_ptr<MediaCommandSink> InstallMediaCommandSink(std::unique_ptr<MediaCommandSink> sink)
{
    return InstallService<MediaCommandSink>(std::move(sink));
}

void SendMediaCommand(const QString &command)
{
    CurrentMediaCommandSink().sendCommand(command);
}
