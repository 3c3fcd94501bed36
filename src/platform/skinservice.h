#pragma once

#include "platform/installedservice.h"

#include <QList>
#include <QPointer>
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

// A skin file is a Qt style sheet. A file that cannot be read loads nothing, and applying then
// leaves the window as it is.
class StyleSheetSkins : public SkinService
{
public:
    void loadSkin(const QString &path) override;
    void applySkin(QWidget *window) override;
    void removeSkins() override;

private:
    QString m_sheet;
    bool m_loaded = false;
    QList<QPointer<QWidget>> m_skinned;
};

inline SkinService &Skins()
{
    return InstalledService<SkinService, StyleSheetSkins>();
}
