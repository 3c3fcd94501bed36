/*
 * Tests QtPrintDevice by printing into PDF files in a temporary folder instead of on a printer.
 * Each test gets its device from pdfDevice, which sets the page scale and a file namer that stands
 * in for the save dialog: the namer receives the suggested path and returns the file to write. The
 * tests then check font measuring, how the print position moves, how pages are written into one
 * document and what happens when the save dialog is cancelled. If a default printer is set up,
 * initTestCase skips the whole case.
 */
#include "platform/printdevice.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The Qt print device on a PDF file (the test machine has no printer).
class tst_PrintDevice : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Sets a scale 200 units wide and 280 high from the origin. The namer ignores the suggested
    // name and always returns file, which is empty in tests that never end a document.
    std::unique_ptr<QtPrintDevice> pdfDevice(const QString &file)
    {
        auto device = std::make_unique<QtPrintDevice>();
        device->SetScale(0, 0, 200, 280);
        device->SetFileNamer([file](const QString &) { return file; });
        return device;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QtPrintDevice probe;
        // A non-empty printer name means real output could reach a printer, so every test is
        // skipped.
        if (!probe.PrinterName().isEmpty())
            QSKIP("a default printer is set up; nothing is sent to it");
        QVERIFY(m_dir.isValid());
    }

    // Point sizes are real points on a page 280 units high (a unit is some 2.5 pt), fractions kept.
    void fontsAtTheirPointSize()
    {
        auto device = pdfDevice(QString());
        device->FontName(QStringLiteral("Liberation Sans"));
        device->FontSize(12);
        const double height = device->TextHeight(QStringLiteral("X"));
        // 12 pt at about 2.5 pt per unit is roughly 4.8 units, inside the accepted range of 4 to
        // 7.5.
        QVERIFY2(height > 4 && height < 7.5, qPrintable(QString::number(height)));
        const double width9 = [&] {
            device->FontSize(9);
            return device->TextWidth(QStringLiteral("XXXXXXXXXX"));
        }();
        device->FontSize(9.5);
        const double ratio = device->TextWidth(QStringLiteral("XXXXXXXXXX")) / width9;
        // 9.5 / 9 is about 1.056. A size rounded to whole points would give a ratio of 1 or 1.11,
        // both outside the range.
        QVERIFY2(ratio > 1.03 && ratio < 1.08, qPrintable(QString::number(ratio)));
        // A trailing space must add to the measured width.
        QVERIFY(device->TextWidth(QStringLiteral("a ")) > device->TextWidth(QStringLiteral("a")));

        // A word measured before is measured anew in another font.
        device->FontName(QStringLiteral("Liberation Mono"));
        const double mono = device->TextWidth(QStringLiteral("iiiiiiiiii"));
        device->FontName(QStringLiteral("Liberation Sans"));
        const double narrow = device->TextWidth(QStringLiteral("iiiiiiiiii"));
        // In the monospaced font an 'i' is as wide as any other letter, but in Sans it is narrow,
        // so a width cached from the first font would make the two equal.
        QVERIFY2(narrow < 0.6 * mono, qPrintable(QStringLiteral("%1 against %2").arg(narrow).arg(mono)));
        device->FontName(QStringLiteral("Liberation Mono"));
        // Going back to the first font must give exactly the same width as before.
        QCOMPARE(device->TextWidth(QStringLiteral("iiiiiiiiii")), mono);
    }

    // The position moves by what was measured in the same font.
    void positionFollowsTheMeasures()
    {
        const QString file = m_dir.filePath(QStringLiteral("position.pdf"));
        auto device = pdfDevice(file);
        device->FontName(QStringLiteral("Liberation Mono"));
        device->FontSize(10);
        device->CurrentX(13);
        device->CurrentY(15);
        device->PrintText(QStringLiteral("1."), false);
        // Printing without a line end advances CurrentX by the text's width and leaves CurrentY
        // unchanged.
        QCOMPARE(device->CurrentX(), 13 + device->TextWidth(QStringLiteral("1.")));
        QCOMPARE(device->CurrentY(), 15.0);
        // With a line end, X returns to 0 and Y moves down by one line height.
        device->PrintText(QString(), true);
        QCOMPARE(device->CurrentX(), 0.0);
        QCOMPARE(device->CurrentY(), 15 + device->TextHeight(QString()));
        device->EndDoc();
    }

    void writesOneDocumentOfPages()
    {
        const QString file = m_dir.filePath(QStringLiteral("two pages.pdf"));
        QString offered;
        auto device = pdfDevice(file);
        device->SetFileNamer([&](const QString &suggested) {
            offered = suggested;
            return file;
        });
        // The second argument is the path the namer is offered, which is checked below.
        device->DocumentName(QStringLiteral("planets - test"), QStringLiteral("/quizzes/planets - test.pdf"));
        device->PrintText(QStringLiteral("First page"), true);
        device->NewPage();
        device->PrintText(QStringLiteral("Second page"), true);
        device->EndDoc();

        QCOMPARE(device->DocumentError(), QString());
        QCOMPARE(offered, QStringLiteral("/quizzes/planets - test.pdf"));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The \b after Page excludes "/Pages", so only the page objects are counted.
        QCOMPARE(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 2);
    }

    // A cancelled save dialog is reported; the next document asks again.
    void cancelledSaveDialog()
    {
        const QString file = m_dir.filePath(QStringLiteral("after cancel.pdf"));
        QStringList answers{QString(), file};
        int asked = 0;
        auto device = pdfDevice(QString());
        device->SetFileNamer([&](const QString &) {
            ++asked;
            return answers.takeFirst();
        });
        device->PrintText(QStringLiteral("lost"), true);
        device->NewPage();
        device->PrintText(QStringLiteral("lost"), true);
        device->EndDoc();
        // The namer is asked once for the whole document, even across NewPage.
        QCOMPARE(asked, 1);
        QVERIFY(!device->DocumentError().isEmpty());

        // A new document asks the namer again, and its second answer is a real file.
        device->PrintText(QStringLiteral("kept"), true);
        device->EndDoc();
        QCOMPARE(asked, 2);
        QCOMPARE(device->DocumentError(), QString());
        QVERIFY(QFile::exists(file));
    }
};

QTEST_MAIN(tst_PrintDevice)
#include "tst_printdevice.moc"
