#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The text of an INI file as Qt's settings write and read it: sections, keys with Qt's %XX
// escapes, values with its quotes, backslash escapes, comma lists and @-types. Every value is
// kept as the text Qt's settings read from it and written back as Qt writes that text.
class IniText
{
public:
    static IniText parse(const QByteArray &bytes);

    // Every key by Qt's name for it ("Section/Key"; a key of [General] by itself) with its text;
    // of a key written twice, the last.
    const QHash<QString, QString> &texts() const { return m_texts; }
    void set(const QString &section, const QString &key, const QString &text);
    QByteArray bytes() const;

private:
    struct Key
    {
        QString prefix;   // "Section/", empty for [General]
        QString name;
    };
    void add(const QString &prefix, const QString &name, const QString &text);

    QList<Key> m_order;
    QHash<QString, QString> m_texts;
};
