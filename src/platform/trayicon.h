#pragma once

#include "platform/installedservice.h"

#include <QIcon>
#include <QString>

#include <functional>

class QWidget;

// One notification-area icon that belongs to one owner window.
class TrayIcon
{
public:
    virtual ~TrayIcon() = default;
    virtual void setOwner(QWidget *owner) = 0;
    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setTooltip(const QString &text) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    // Called with the mouse button (1 left, 2 right) released over the icon.
    std::function<void(int button)> onMouseUp;
};

// Keeps what it is told and shows nothing.
class NoTrayIcon : public TrayIcon
{
public:
    void setOwner(QWidget *) override {}
    void setIcon(const QIcon &) override {}
    void setTooltip(const QString &) override {}
    void setVisible(bool visible) override { m_visible = visible; }
    bool isVisible() const override { return m_visible; }

private:
    bool m_visible = false;
};

// Makes the tray icon objects; each main window creates its own.
class TrayIconFactory
{
public:
    virtual ~TrayIconFactory() = default;
    virtual std::unique_ptr<TrayIcon> create() = 0;
};

class NoTrayIconFactory : public TrayIconFactory
{
public:
    std::unique_ptr<TrayIcon> create() override { return std::make_unique<NoTrayIcon>(); }
};

inline std::unique_ptr<TrayIcon> CreateTrayIcon()
{
    return InstalledService<TrayIconFactory, NoTrayIconFactory>().create();
}
