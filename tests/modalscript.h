#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal windows a test waits on, one step per window, in turn. A modal window that
// stays open for a few seconds (no step for it, or its step left it open) fails the test and is
// destroyed, so the modal call the test waits in returns instead of hanging.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;

    explicit ModalScript(QList<Step> steps, int patienceMs = 5000)
        : m_steps(std::move(steps))
        , m_patienceMs(patienceMs)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(5);
    }
    bool done() const { return m_steps.isEmpty(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal != m_seen) {
            m_seen = modal;
            m_open.start();
            if (!m_steps.isEmpty()) {
                m_steps.takeFirst()(modal);
                return;
            }
        }
        if (m_seen && m_open.elapsed() > m_patienceMs) {
            QTest::qFail("a modal window stayed open", __FILE__, __LINE__);
            delete m_seen.data();
        }
    }

    QList<Step> m_steps;
    int m_patienceMs;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_open;
    QTimer m_poll;
};
