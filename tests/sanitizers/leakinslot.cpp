// Loses 4000 bytes in one of three places: in main, in a timer's slot run by the event loop, or
// in work run on a media thread. LeakSanitizer must report each of them with ORVA's suppressions
// in force, or leaks in the window code would go unseen.

#include "platform/mediathread.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void *volatile lastBlock = nullptr;

Q_NEVER_INLINE void loseABlock()
{
    lastBlock = std::malloc(4000);
    std::memset(lastBlock, 1, 4000);
    lastBlock = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString where = QCoreApplication::arguments().value(1);
    if (where == QLatin1String("main")) {
        loseABlock();
    } else if (where == QLatin1String("timer")) {
        QTimer::singleShot(0, &app, [] {
            loseABlock();
            QCoreApplication::quit();
        });
        return QCoreApplication::exec();
    } else if (where == QLatin1String("media-thread")) {
        auto thread = std::make_unique<MediaThread>();
        thread->post([] {
            loseABlock();
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        });
        const int result = QCoreApplication::exec();
        thread.reset();
        return result;
    } else {
        return 2;
    }
    return 0;
}
