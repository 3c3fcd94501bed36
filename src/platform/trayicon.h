#pragma once

#include "platform/installedservice.h"

#include <QIcon>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// One notification-area icon that belongs to one owner window. The object keeps its owner, icon,
// tooltip and visible flag; the notification-area service behind it adds, changes and deletes the
// icon and reports the mouse over it.
class TrayIcon
{
public:
    virtual ~TrayIcon() = default;

    void setOwner(QWidget *owner);
    QWidget *owner() const;
    // Shown at once while the icon is in the tray, else at the next add.
    void setIcon(const QIcon &icon);
    QIcon icon() const;
    void setTooltip(const QString &text);
    QString tooltip() const;
    // True adds the icon to the tray, false deletes it; the flag is stored first.
    void setVisible(bool visible);
    bool isVisible() const;

    // Whether the desktop has a notification area at all.
    virtual bool isAvailable() const = 0;

    // The mouse over the icon; button 1 is the left, 2 the right one.
    std::function<void(int button)> onMouseDown;
    std::function<void(int button)> onMouseUp;
    std::function<void()> onDblClick;

protected:
    virtual void addIcon() = 0;
    virtual void modifyIcon() = 0;
    virtual void deleteIcon() = 0;

    // What the service reports. A report that arrives while a handler still runs (showing the
    // owner lets further events through) raises nothing, so no event starts inside another.
    void pressed(int button);
    void released(int button);
    void doubleClicked();
    // The tip as the notification area shows it: at most 64 characters.
    QString shownTip() const;

private:
    void raise(const std::function<void()> &event);

    QPointer<QWidget> m_owner;
    QIcon m_icon;
    QString m_tooltip;
    bool m_visible = false;
    bool m_busy = false;
};

// Over QSystemTrayIcon, which reports clicks and double clicks over the icon directly.
class SystemTrayIcon : public TrayIcon
{
public:
    SystemTrayIcon();
    ~SystemTrayIcon() override;
    bool isAvailable() const override;

protected:
    void addIcon() override;
    void modifyIcon() override;
    void deleteIcon() override;

private:
    struct Service;
    std::unique_ptr<Service> m_service;
};

// Makes the tray icon objects; each main window creates its own.
class TrayIconFactory
{
public:
    virtual ~TrayIconFactory() = default;
    virtual std::unique_ptr<TrayIcon> create() = 0;
};

class SystemTrayIconFactory : public TrayIconFactory
{
public:
    std::unique_ptr<TrayIcon> create() override { return std::make_unique<SystemTrayIcon>(); }
};

inline std::unique_ptr<TrayIcon> CreateTrayIcon()
{
    return InstalledService<TrayIconFactory, SystemTrayIconFactory>().create();
}
