#pragma once

#include "platform/installedservice.h"

#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// The page the printing code writes on: a user scale over the printable area, a current font
// and position, lines of text, page breaks and the end of the document. One device serves the
// program and holds at most one document; the document starts with the first output.
class PrintDevice
{
public:
    virtual ~PrintDevice() = default;

    // Maps the printable area of every page to left..right across and top..bottom down.
    virtual void SetScale(double left, double top, double right, double bottom) = 0;
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    // The font of all later output and measurement; a size in points, fractions allowed.
    virtual void FontName(const QString &name) = 0;
    virtual void FontSize(double points) = 0;

    // Measures in user units in the current font; a trailing blank counts.
    virtual double TextWidth(const QString &text) = 0;
    // The height of one output line, the distance a line end moves down.
    virtual double TextHeight(const QString &text) = 0;

    virtual double CurrentX() const = 0;
    virtual void CurrentX(double x) = 0;
    virtual double CurrentY() const = 0;
    virtual void CurrentY(double y) = 0;

    // Draws `text` with its top left at the current position. With a line end the position goes
    // to the start of the next line, else to the end of the text on the same line.
    virtual void PrintText(const QString &text, bool lineEnd) = 0;
    virtual void NewPage() = 0;
    // Ends the document and hands it over.
    virtual void EndDoc() = 0;

    // Names the next document and, when it goes to a file, the file offered for it. Given before
    // its first output.
    virtual void DocumentName(const QString &title, const QString &suggestedFile) = 0;
    // Why the last document did not reach the printer or its file; empty when it did.
    virtual QString DocumentError() const = 0;
};

// On QPrinter at high resolution: the system's default printer when it has one, otherwise a PDF
// file that the user names in a save dialog when the document starts.
class QtPrintDevice : public PrintDevice
{
public:
    // Asks for the file of a document that goes to PDF, offering `suggested`; "" cancels.
    using FileNamer = std::function<QString(const QString &suggested)>;

    QtPrintDevice();
    ~QtPrintDevice() override;

    void SetScale(double left, double top, double right, double bottom) override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void FontName(const QString &name) override;
    void FontSize(double points) override;
    double TextWidth(const QString &text) override;
    double TextHeight(const QString &text) override;
    double CurrentX() const override;
    void CurrentX(double x) override;
    double CurrentY() const override;
    void CurrentY(double y) override;
    void PrintText(const QString &text, bool lineEnd) override;
    void NewPage() override;
    void EndDoc() override;
    void DocumentName(const QString &title, const QString &suggestedFile) override;
    QString DocumentError() const override;

    // Where documents go: a printer's name, or "" for a PDF file.
    QString PrinterName() const;
    // Replaces the save dialog (tests name the file themselves).
    void SetFileNamer(FileNamer namer);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

inline PrintDevice &Printer()
{
    return InstalledService<PrintDevice, QtPrintDevice>();
}
