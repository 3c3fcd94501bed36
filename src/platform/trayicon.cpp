/*
 * Keeps the icon, tooltip, owner and visible flag in TrayIcon and hands them to a QSystemTrayIcon
 * made on the first add. Setters store the value and push it to that icon only while visible, and
 * setVisible shows or hides it. Activation reports arrive queued and become press-and-release
 * pairs or a double click. Each passes through raise, which drops a report that comes while a
 * handler still runs.
 */
#include "platform/trayicon.h"

#include <QSystemTrayIcon>
#include <QWidget>

void TrayIcon::setOwner(QWidget *owner)
{
    m_owner = owner;
}

QWidget *TrayIcon::owner() const
{
    return m_owner;
}

void TrayIcon::setIcon(const QIcon &icon)
{
    m_icon = icon;
    if (m_visible)
        modifyIcon();
}

QIcon TrayIcon::icon() const
{
    return m_icon;
}

void TrayIcon::setTooltip(const QString &text)
{
    m_tooltip = text;
    if (m_visible)
        modifyIcon();
}

QString TrayIcon::tooltip() const
{
    return m_tooltip;
}

void TrayIcon::setVisible(bool visible)
{
    // Stored even when false on an icon never added; deleteIcon then finds no service and does
    // nothing.
    m_visible = visible;
    if (visible)
        addIcon();
    else
        deleteIcon();
}

bool TrayIcon::isVisible() const
{
    return m_visible;
}

void TrayIcon::pressed(int button)
{
    raise([this, button] {
        if (onMouseDown)
            onMouseDown(button);
    });
}

void TrayIcon::released(int button)
{
    raise([this, button] {
        if (onMouseUp)
            onMouseUp(button);
    });
}

void TrayIcon::doubleClicked()
{
    raise([this] {
        if (onDblClick)
            onDblClick();
    });
}

QString TrayIcon::shownTip() const
{
    // A 100-character tip keeps its first 64 characters.
    return m_tooltip.left(64);
}

void TrayIcon::raise(const std::function<void()> &event)
{
    // A report that comes while the flag is set is dropped, not kept for later.
    if (m_busy)
        return;
    m_busy = true;
    event();
    m_busy = false;
}

struct SystemTrayIcon::Service
{
    QSystemTrayIcon icon;
};

SystemTrayIcon::SystemTrayIcon() = default;

SystemTrayIcon::~SystemTrayIcon() = default;

bool SystemTrayIcon::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::addIcon()
{
    if (!m_service) {
        // Made on first use, so a window that never goes to the tray asks nothing of the desktop.
        m_service = std::make_unique<Service>();
        // Queued: the handlers may delete the icon's own window, which reports from inside its
        // mouse event.
        QObject::connect(
            &m_service->icon, &QSystemTrayIcon::activated, &m_service->icon,
            [this](QSystemTrayIcon::ActivationReason reason) {
            // A click comes as one report: it stands for the press and the release of its button.
            switch (reason) {
            case QSystemTrayIcon::Trigger:
                pressed(1);
                released(1);
                break;
            // Context is the right button, 2, as onMouseDown and onMouseUp number them.
            case QSystemTrayIcon::Context:
                pressed(2);
                released(2);
                break;
            case QSystemTrayIcon::DoubleClick:
                doubleClicked();
                break;
            default:
                break;
            }
        },
            Qt::QueuedConnection);
    }
    // Set before show, so the icon first appears with the current picture and tip, not blank.
    modifyIcon();
    m_service->icon.show();
}

void SystemTrayIcon::modifyIcon()
{
    if (!m_service)
        return;
    m_service->icon.setIcon(icon());
    m_service->icon.setToolTip(shownTip());
}

void SystemTrayIcon::deleteIcon()
{
    // Hidden, not destroyed: the next addIcon shows the same icon, keeping its one connection.
    if (m_service)
        m_service->icon.hide();
}
