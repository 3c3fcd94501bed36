#pragma once

#include "platform/printdevice.h"

#include <QList>
#include <QString>
#include <QStringList>

// A print device with simple fixed metrics that keeps every operation. Every character is
// FontSize / 10 units wide and a line is FontSize / 2 units high, so a 10 pt font gives one unit
// per character and five units per line.
class RecordingPrintDevice : public PrintDevice
{
public:
    struct Record
    {
        enum Kind { Text, NewPage, EndDoc } kind = Text;
        QString text;
        double x = 0;
        double y = 0;
        QString fontName;
        double fontSize = 0;
        bool lineEnd = false;
    };

    QList<Record> records;
    QString fontName = QStringLiteral("Start");
    double fontSize = 10;
    double x = 0;
    double y = 0;
    double width = 200;
    double height = 280;
    int scaleSettings = 0;
    QString documentTitle;
    QString documentFile;
    // Set to make the next document fail as a cancelled save dialog would.
    QString failWith;
    QString error;

    void SetScale(double left, double top, double right, double bottom) override
    {
        ++scaleSettings;
        width = right - left;
        height = bottom - top;
    }
    double ScaleWidth() const override { return width; }
    double ScaleHeight() const override { return height; }
    void FontName(const QString &name) override { fontName = name; }
    void FontSize(double points) override
    {
        if (points > 0)
            fontSize = points;
    }
    double TextWidth(const QString &text) override { return text.size() * fontSize / 10.0; }
    double TextHeight(const QString &) override { return fontSize / 2.0; }
    double CurrentX() const override { return x; }
    void CurrentX(double value) override { x = value; }
    double CurrentY() const override { return y; }
    void CurrentY(double value) override { y = value; }
    void PrintText(const QString &text, bool lineEnd) override
    {
        records.append({Record::Text, text, x, y, fontName, fontSize, lineEnd});
        if (lineEnd) {
            x = 0;
            y += fontSize / 2.0;
        } else {
            x += TextWidth(text);
        }
    }
    void NewPage() override
    {
        records.append({Record::NewPage, {}, x, y, fontName, fontSize, false});
        x = 0;
        y = 0;
    }
    void EndDoc() override
    {
        records.append({Record::EndDoc, {}, x, y, fontName, fontSize, false});
        error = failWith;
        x = 0;
        y = 0;
    }
    void DocumentName(const QString &title, const QString &suggestedFile) override
    {
        documentTitle = title;
        documentFile = suggestedFile;
    }
    QString DocumentError() const override { return error; }

    // One printed line: its pieces as "x:text" joined by "|", x rounded to a tenth of a unit.
    static QString piece(const Record &r)
    {
        return QString::number(qRound(r.x * 10) / 10.0) + QLatin1Char(':') + r.text;
    }

    // Every page's lines as pieces.
    QList<QStringList> pages() const
    {
        QList<QStringList> result{{}};
        QString line;
        for (const Record &r : records) {
            if (r.kind == Record::Text) {
                line += (line.isEmpty() ? QString() : QStringLiteral("|")) + piece(r);
                if (r.lineEnd) {
                    result.last() << line;
                    line.clear();
                }
            } else if (r.kind == Record::NewPage) {
                result.append(QStringList());
            }
        }
        return result;
    }

    // Every page's lines as text only, the pieces of a line joined by a blank.
    QList<QStringList> pageTexts() const
    {
        QList<QStringList> result{{}};
        QString line;
        bool open = false;
        for (const Record &r : records) {
            if (r.kind == Record::Text) {
                line += (open ? QStringLiteral(" ") : QString()) + r.text;
                open = !r.lineEnd;
                if (r.lineEnd) {
                    result.last() << line;
                    line.clear();
                }
            } else if (r.kind == Record::NewPage) {
                result.append(QStringList());
            }
        }
        return result;
    }

    int count(Record::Kind kind) const
    {
        int n = 0;
        for (const Record &r : records)
            n += r.kind == kind ? 1 : 0;
        return n;
    }
};
