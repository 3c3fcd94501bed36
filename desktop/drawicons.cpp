// Draws the program icon as PNG files for the desktop's icon theme: <folder>/<n>x<n>/apps/orva.png.
#include "app/programicon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    // Needs the folder and at least one size; with fewer arguments it stops with status 2.
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: orva-draw-icons FOLDER SIZE...\n");
        return 2;
    }
    for (const QString &size : arguments.mid(2)) {
        // Text that is not a number gives 0 and fails the check below. The run then stops with
        // status 1, and icons for earlier sizes stay written.
        const int side = size.toInt();
        // For example, folder "icons" with size 48 gives icons/48x48/apps.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(side);
        if (side <= 0 || !QDir().mkpath(folder) || !ProgramIconPixmap(side).save(folder + QStringLiteral("/orva.png"))) {
            std::fprintf(stderr, "orva-draw-icons: cannot write the %s icon\n", qPrintable(size));
            return 1;
        }
    }
    return 0;
}
