/*
 * Checks how a picture becomes a window shape. OpaqueRuns splits each row into horizontal runs of
 * pixels that are not exactly magenta, and MakeRegionFromPicture must cover the same pixels as the
 * union of those runs. The pictures are drawn from rows of text, so each case shows its pixels
 * directly.
 */
#include "shell/windowregion.h"

#include <QImage>
#include <QTest>

namespace {

const QRgb magenta = qRgb(255, 0, 255);

// A picture from rows of text: '#' opaque (black), '.' magenta, '~' one step off magenta.
QImage picture(const QStringList &rows)
{
    // The width comes from the first row, so every row must be at least that long.
    QImage image(int(rows.value(0).size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QChar c = rows[y][x];
            image.setPixel(x, y, c == '.' ? magenta : c == '~' ? qRgb(254, 0, 255) : qRgb(0, 0, 0));
        }
    }
    return image;
}

QRect run(int left, int y, int rightExclusive)
{
    // QRect's two-point form is inclusive, so the last column is rightExclusive - 1: run(5, 0, 9)
    // covers x 5 to 8.
    return QRect(QPoint(left, y), QPoint(rightExclusive - 1, y));
}

} // namespace

class TestWindowRegion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runs_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<QRect>>("runs");
        QTest::addRow("no magenta: one full-width run a row") << QStringList{"####", "####"}
                                                              << QList<QRect>{run(0, 0, 4), run(0, 1, 4)};
        QTest::addRow("all magenta: nothing") << QStringList{"...", "..."} << QList<QRect>{};
        QTest::addRow("3-pixel row, magenta between") << QStringList{"...", "#.#"}
                                                      << QList<QRect>{run(0, 1, 1), run(2, 1, 3)};
        // A run stops at the row's end; the '#' pixels on the next row start a new run rather than
        // continuing the old one.
        QTest::addRow("run to the last column, next row afresh")
            << QStringList{".....####", "##......."} << QList<QRect>{run(5, 0, 9), run(0, 1, 2)};
        QTest::addRow("single pixel") << QStringList{".....", "..#..", "....."} << QList<QRect>{run(2, 1, 3)};
        QTest::addRow("one step off magenta is opaque") << QStringList{".~."} << QList<QRect>{run(1, 0, 2)};
    }

    void runs()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<QRect>, runs);
        const QImage image = picture(rows);
        // Expected runs are listed row by row, left to right, and OpaqueRuns must give them in
        // that order for the list comparison to pass.
        QCOMPARE(OpaqueRuns(image), runs);

        QRegion expected;
        for (const QRect &r : runs)
            expected += r;
        const QRegion region = MakeRegionFromPicture(image);
        QCOMPARE(region, expected);
        QCOMPARE(region.isEmpty(), runs.isEmpty());
    }

    void regionHoldsExactlyTheOpaquePixels()
    {
        const QImage image = picture({"#..#", ".##.", "#~.#"});
        const QRegion region = MakeRegionFromPicture(image);
        // Only an exact magenta pixel is left out, so the '~' pixel at (1, 2) must be inside the
        // region.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(region.contains(QPoint(x, y)), image.pixel(x, y) != magenta);
        }
    }
};

// No application object is created; QImage and QRegion work without one.
QTEST_APPLESS_MAIN(TestWindowRegion)
#include "tst_windowregion.moc"
