#include "platform/mediacommandsink.h"

namespace {

std::unique_ptr<MediaCommandSink> &sinkSlot()
{
    static std::unique_ptr<MediaCommandSink> sink;
    return sink;
}

} // namespace

void IgnoringMediaCommandSink::sendCommand(const QString &)
{
}

MediaCommandSink &CurrentMediaCommandSink()
{
    auto &sink = sinkSlot();
    if (!sink)
        sink = std::make_unique<IgnoringMediaCommandSink>();
    return *sink;
}

std::unique_ptr<MediaCommandSink> InstallMediaCommandSink(std::unique_ptr<MediaCommandSink> sink)
{
    auto previous = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return previous;
}

void SendMediaCommand(const QString &command)
{
    CurrentMediaCommandSink().sendCommand(command);
}
