// Another ORVA saving into the same settings folder, for the tests of saves that meet.
//   settingssaver FOLDER save KEY COUNT   saves "Settings"/KEY as 1 to COUNT, one save each, then
//                                         prints the longest save in ms; ends with 1, and what the
//                                         user would be told on its error output, when the last
//                                         save failed
//   settingssaver FOLDER churn            saves one key after another until it is killed; prints
//                                         "saving" once its first save is done
//   settingssaver FOLDER hold             holds ORVA.ini.lock, as a save does, until its input ends;
//                                         prints "held" once it has it

#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLockFile>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QString folder = arguments.at(1);
    const QString mode = arguments.at(2);
    IniSettingsStore store(folder);
    if (mode == QLatin1String("save") && arguments.size() == 5) {
        const int count = arguments.at(4).toInt();
        qint64 longest = 0;
        for (int i = 1; i <= count; ++i) {
            QElapsedTimer clock;
            clock.start();
            store.setValue("ORVA", "Settings", arguments.at(3), QString::number(i));
            longest = std::max(longest, clock.elapsed());
        }
        std::printf("%lld\n", static_cast<long long>(longest));
        const QString told = store.finish();
        std::fprintf(stderr, "%s", qPrintable(told));
        return told.isEmpty() ? 0 : 1;
    }
    if (mode == QLatin1String("churn")) {
        // Values long enough that a save takes a while to write.
        const QString text(200, u'x');
        for (int i = 0;; ++i) {
            store.setValue("ORVA", "Settings", QStringLiteral("Key%1").arg(i % 40), text + QString::number(i));
            if (i == 0) {
                std::printf("saving\n");
                std::fflush(stdout);
            }
        }
    }
    if (mode == QLatin1String("hold")) {
        QLockFile lock(store.filePath("ORVA") + QStringLiteral(".lock"));
        if (!lock.tryLock(0))
            return 1;
        std::printf("held\n");
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    return 2;
}
