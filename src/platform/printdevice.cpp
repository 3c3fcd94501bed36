#include "platform/printdevice.h"

#include "platform/heappolicy.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

#include <optional>

namespace {

// A PDF page keeps a printer's usual unprintable edge, so a margin of 0 does not touch the paper's edge.
const QMarginsF pdfEdgeMillimetres(6.35, 6.35, 6.35, 6.35);

QString askForPdfFile(const QString &suggested)
{
    // The file is named with the usual pointer, over the busy one of the job that asks.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restorePointer = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save the Printout As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Texts up to this long are words, measured again and again; longer ones are whole lines.
constexpr qsizetype wordLength = 48;

} // namespace

struct QtPrintDevice::Private
{
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QString printerName;
    FileNamer namer = askForPdfFile;
    QString title;
    QString suggestedFile;
    bool started = false;   // the document has begun: output goes to it
    bool failed = false;    // the document could not begin or broke off: output goes nowhere
    QString error;
    double scaleLeft = 0;
    double scaleTop = 0;
    double scaleWidth = 200;
    double scaleHeight = 280;
    QFont font{QStringLiteral("Arial"), 10};
    double x = 0;
    double y = 0;
    // Made once per font and page geometry: a printout measures thousands of texts in a few fonts.
    std::optional<QFontMetricsF> fontMetrics;
    double pixelsPerUnitX = 0;
    double pixelsPerUnitY = 0;
    bool painterFontStale = true;   // the painter has yet to take `font`
    // The widths of words in the current font, in device pixels.
    QHash<QString, qreal> wordWidths;

    void choosePrinter()
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(info.printerName());
            printerName = info.printerName();
        } else {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageMargins(pdfEdgeMillimetres, QPageLayout::Millimeter);
            printerName.clear();
        }
        geometryChanged();
    }

    // The printer or the scale changed: measures are made afresh.
    void geometryChanged()
    {
        pixelsPerUnitX = 0;
        pixelsPerUnitY = 0;
        fontChanged();
    }

    void fontChanged()
    {
        fontMetrics.reset();
        wordWidths.clear();
        painterFontStale = true;
    }

    // Device pixels per user unit, across and down.
    double unitX()
    {
        if (pixelsPerUnitX == 0)
            pixelsPerUnitX = printer.pageRect(QPrinter::DevicePixel).width() / scaleWidth;
        return pixelsPerUnitX;
    }
    double unitY()
    {
        if (pixelsPerUnitY == 0)
            pixelsPerUnitY = printer.pageRect(QPrinter::DevicePixel).height() / scaleHeight;
        return pixelsPerUnitY;
    }

    // Fonts are measured on the printer itself, at its real point size, so that what is measured
    // is what is drawn.
    const QFontMetricsF &metrics()
    {
        if (!fontMetrics)
            fontMetrics.emplace(font, &printer);
        return *fontMetrics;
    }

    bool ensureStarted()
    {
        if (started)
            return true;
        if (failed)
            return false;
        error.clear();
        printer.setDocName(title);
        printer.setCreator(QStringLiteral("ORVA"));
        if (printerName.isEmpty()) {
            const QString path = namer ? namer(suggestedFile) : QString();
            if (path.isEmpty())
                return fail(QStringLiteral("Nothing was printed: no file was chosen for the printout."));
            printer.setOutputFileName(path);
        } else {
            printer.setOutputFileName({});
        }
        if (!painter.begin(&printer)) {
            return fail(printerName.isEmpty()
                            ? QStringLiteral("Nothing was printed: the file %1 could not be written.")
                                  .arg(printer.outputFileName())
                            : QStringLiteral("Nothing was printed: the printer %1 could not be started.").arg(printerName));
        }
        started = true;
        painterFontStale = true;
        return true;
    }

    bool fail(const QString &why)
    {
        failed = true;
        if (error.isEmpty())
            error = why;
        return false;
    }
};

QtPrintDevice::QtPrintDevice()
    : d(std::make_unique<Private>())
{
    d->choosePrinter();
}

QtPrintDevice::~QtPrintDevice()
{
    if (d->painter.isActive())
        d->painter.end();
}

void QtPrintDevice::SetScale(double left, double top, double right, double bottom)
{
    // A printer that appeared since the last document is taken up by the next one.
    if (!d->started && !d->failed)
        d->choosePrinter();
    if (right == left || bottom == top)
        return;
    d->scaleLeft = left;
    d->scaleTop = top;
    d->scaleWidth = right - left;
    d->scaleHeight = bottom - top;
    d->geometryChanged();
}

double QtPrintDevice::ScaleWidth() const
{
    return d->scaleWidth;
}

double QtPrintDevice::ScaleHeight() const
{
    return d->scaleHeight;
}

void QtPrintDevice::FontName(const QString &name)
{
    if (name == d->font.family())
        return;
    d->font.setFamily(name);
    d->fontChanged();
}

void QtPrintDevice::FontSize(double points)
{
    if (points <= 0 || points == d->font.pointSizeF())
        return;
    d->font.setPointSizeF(points);
    d->fontChanged();
}

double QtPrintDevice::TextWidth(const QString &text)
{
    if (text.size() > wordLength)
        return d->metrics().horizontalAdvance(text) / d->unitX();
    auto known = d->wordWidths.constFind(text);
    if (known == d->wordWidths.cend()) {
        if (d->wordWidths.size() > 100000)
            d->wordWidths.clear();
        known = d->wordWidths.insert(text, d->metrics().horizontalAdvance(text));
    }
    return *known / d->unitX();
}

double QtPrintDevice::TextHeight(const QString &)
{
    return d->metrics().lineSpacing() / d->unitY();
}

double QtPrintDevice::CurrentX() const
{
    return d->x;
}

void QtPrintDevice::CurrentX(double x)
{
    d->x = x;
}

double QtPrintDevice::CurrentY() const
{
    return d->y;
}

void QtPrintDevice::CurrentY(double y)
{
    d->y = y;
}

void QtPrintDevice::PrintText(const QString &text, bool lineEnd)
{
    const QFontMetricsF &metrics = d->metrics();
    if (d->ensureStarted() && !text.isEmpty()) {
        // Drawn in device pixels with no transform: a scaled painter would round the font to
        // whole user units.
        if (d->painterFontStale) {
            d->painter.setFont(d->font);
            d->painter.setPen(Qt::black);
            d->painterFontStale = false;
        }
        const QPointF at((d->x - d->scaleLeft) * d->unitX(), (d->y - d->scaleTop) * d->unitY() + metrics.ascent());
        d->painter.drawText(at, text);
    }
    if (lineEnd) {
        d->x = d->scaleLeft;
        d->y += metrics.lineSpacing() / d->unitY();
    } else {
        d->x += metrics.horizontalAdvance(text) / d->unitX();
    }
}

void QtPrintDevice::NewPage()
{
    if (d->ensureStarted() && !d->printer.newPage())
        d->fail(QStringLiteral("The printout broke off: the printer did not take a new page."));
    d->painterFontStale = true;
    d->x = d->scaleLeft;
    d->y = d->scaleTop;
}

void QtPrintDevice::EndDoc()
{
    if (d->painter.isActive() && !d->painter.end())
        d->fail(QStringLiteral("The printout broke off: the document could not be finished."));
    // The PDF engine's page buffers stay in the heap (heappolicy.h) while a document is made;
    // once it is done they go back to the system.
    if (d->started)
        HandBackFreeHeap();
    d->started = false;
    d->failed = false;
    d->x = d->scaleLeft;
    d->y = d->scaleTop;
}

void QtPrintDevice::DocumentName(const QString &title, const QString &suggestedFile)
{
    d->title = title;
    d->suggestedFile = suggestedFile;
}

QString QtPrintDevice::DocumentError() const
{
    return d->error;
}

QString QtPrintDevice::PrinterName() const
{
    return d->printerName;
}

void QtPrintDevice::SetFileNamer(FileNamer namer)
{
    d->namer = std::move(namer);
}
