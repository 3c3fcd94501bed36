#include "app/lifetime.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

struct LifetimeState
{
    QList<QPointer<QWidget>> windows;
    int unloadDepth = 0;
    bool ending = false;
    bool exited = false;
    std::function<void()> exitHandler;
};

LifetimeState &lifetime()
{
    static LifetimeState state;
    return state;
}

void exitProgram()
{
    LifetimeState &s = lifetime();
    if (s.exited)
        return;
    s.exited = true;
    if (s.exitHandler)
        s.exitHandler();
    else
        QCoreApplication::exit(0);
}

void forget(QWidget *window)
{
    LifetimeState &s = lifetime();
    s.windows.removeIf([window](const QPointer<QWidget> &w) { return w.isNull() || w.data() == window; });
    // The program lives while any of its windows is loaded, shown or hidden.
    if (s.windows.isEmpty() && !s.exited && QCoreApplication::instance())
        exitProgram();
}

// Nothing but a window manager makes a window active again when the active one closes, and
// without one the keys of the window beneath would go nowhere: its menu shortcuts and mnemonics
// need it active. So the window that was active before the closing one takes over.
class ActivationHandBack : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::WindowActivate && event->type() != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            return false;
        m_activated.removeIf([window](const QPointer<QWidget> &w) { return w.isNull() || w == window; });
        if (event->type() == QEvent::WindowActivate) {
            m_activated.append(window);
            return false;
        }
        // Only the window that had the keys hands them on; one closing behind another keeps still.
        const QWidget *active = QApplication::activeWindow();
        if (active && active != window)
            return false;
        for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it) {
            QWidget *earlier = *it;
            if (earlier->isVisible() && !earlier->isMinimized()) {
                earlier->activateWindow();
                break;
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_activated;   // top-level windows, most recently active last
};

void installActivationHandBack()
{
    static QPointer<ActivationHandBack> handBack;
    if (!handBack && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        handBack = new ActivationHandBack(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(handBack);
    }
}

} // namespace

namespace Lifetime {

void RegisterWindow(QWidget *window)
{
    LifetimeState &s = lifetime();
    if (!window || s.windows.contains(window))
        return;
    installActivationHandBack();
    // Unloading a window destroys it, as closing a form unloads it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    s.windows.append(window);
    QObject::connect(window, &QObject::destroyed, window, [window] { forget(window); });
}

void UnloadWindow(QWidget *window)
{
    if (!window)
        return;
    LifetimeState &s = lifetime();
    ++s.unloadDepth;
    window->close();
    --s.unloadDepth;
}

bool IsUnloadingByCode()
{
    return lifetime().unloadDepth > 0;
}

void EndProgram()
{
    LifetimeState &s = lifetime();
    if (s.ending)
        return;
    s.ending = true;
    const QList<QPointer<QWidget>> windows = s.windows;
    for (const QPointer<QWidget> &window : windows) {
        if (window)
            UnloadWindow(window);
    }
    exitProgram();
}

bool IsEnding()
{
    return lifetime().ending;
}

void SetExitHandler(std::function<void()> handler)
{
    lifetime().exitHandler = std::move(handler);
}

void Reset()
{
    LifetimeState &s = lifetime();
    for (const QPointer<QWidget> &window : std::as_const(s.windows)) {
        if (window)
            QObject::disconnect(window, &QObject::destroyed, window, nullptr);
    }
    s.windows.clear();
    s.unloadDepth = 0;
    s.ending = false;
    s.exited = false;
}

} // namespace Lifetime
