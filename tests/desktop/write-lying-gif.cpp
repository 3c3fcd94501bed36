// Writes a GIF whose header says 640 x 480 but whose frame's data takes Qt's decoder some ten
// seconds a megabyte: a picture that is still decoding whenever the check acts.
//   write-lying-gif FILE MEGABYTES
#include "quiz/lyinggif.h"

#include <QFile>

#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    return file.open(QIODevice::WriteOnly) && file.write(LyingGif(std::atoi(argv[2]) * 1024 * 1024)) > 0 ? 0 : 1;
}
