#pragma once

#include "platform/installedservice.h"

#include <QString>

class QWidget;

// The skin component of the main window: loads a skin file, applies it to a window, removes skins.
class SkinService
{
public:
    virtual ~SkinService() = default;
    virtual void loadSkin(const QString &path) = 0;
    virtual void applySkin(QWidget *window) = 0;
    virtual void removeSkins() = 0;
};

// Until skins exist every window keeps its plain look.
class NoSkinService : public SkinService
{
public:
    void loadSkin(const QString &) override {}
    void applySkin(QWidget *) override {}
    void removeSkins() override {}
};

inline SkinService &Skins()
{
    return InstalledService<SkinService, NoSkinService>();
}
