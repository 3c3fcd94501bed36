#pragma once

#include <memory>
#include <utility>

// One installed instance per service interface: the program runs on the default, tests install
// a double. Each service header names its own accessor on top of these two.
template <class Service>
std::unique_ptr<Service> &InstalledServiceSlot()
{
    static std::unique_ptr<Service> slot;
    return slot;
}

template <class Service, class Default>
Service &InstalledService()
{
    std::unique_ptr<Service> &slot = InstalledServiceSlot<Service>();
    if (!slot)
        slot = std::make_unique<Default>();
    return *slot;
}

// Installs `next` (nullptr goes back to the default); returns the one it replaces.
template <class Service>
std::unique_ptr<Service> InstallService(std::unique_ptr<Service> next)
{
    return std::exchange(InstalledServiceSlot<Service>(), std::move(next));
}
