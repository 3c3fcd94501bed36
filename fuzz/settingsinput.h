/*
 * Answers every settings read with arbitrary text, so each reader meets input it never wrote.
 * FuzzedSettingsStore ignores which key is asked: value() hands out the decoded texts in rotation
 * and records the text given per section and key, which given() reports afterwards.
 * ReadEverySetting() reads through the installed store, so that store must be in place first.
 * Because the rotation never restarts, the order of the reads decides which text each key gets.
 */
#pragma once

// What fuzz_settings makes of its input: up to 64 NUL-ended texts, which a settings store hands
// out in turn for every key a reader asks for; then every settings reader, in a fixed order.

#include "fuzzinput.h"

#include "app/startup.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "print/printsettings.h"
#include "shell/fontset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class FuzzedSettingsStore : public SettingsStore
{
public:
    explicit FuzzedSettingsStore(QStringList texts)
        : m_texts(std::move(texts))
    {
    }
    // With any text every key counts as present, so readers take their value path rather than
    // their defaults; with none, every key is absent.
    bool contains(const QString &, const QString &, const QString &) const override { return !m_texts.isEmpty(); }
    QString value(const QString &, const QString &section, const QString &key) const override
    {
        // m_next is mutable because value() is const. With texts {"a", "b"} the reads get "a",
        // "b", then "a" again (2 % 2 = 0); with no texts the answer is an empty string.
        const QString text = m_texts.isEmpty() ? QString() : m_texts.at(m_next++ % m_texts.size());
        // A key read twice keeps only the text of its last read.
        m_given.insert(section + u'/' + key, text);
        return text;
    }
    // Writes are dropped, so a reader that stores and then reads back gets the next text in the
    // rotation, not what it wrote.
    void setValue(const QString &, const QString &, const QString &, const QString &) override {}
    // The text last given for a key; the reader's default when none was (an empty input).
    std::optional<QString> given(const QString &section, const QString &key) const
    {
        const auto found = m_given.constFind(section + u'/' + key);
        return found == m_given.cend() ? std::nullopt : std::optional<QString>(*found);
    }

private:
    QStringList m_texts;
    mutable qsizetype m_next = 0;
    mutable QHash<QString, QString> m_given;
};

inline QStringList DecodeSettingsTexts(FuzzInput input)
{
    QStringList texts;
    // Stops at 64 texts even if input remains; an empty input gives an empty list and so a store
    // that holds no keys.
    while (!input.empty() && texts.size() < 64)
        texts << input.text();
    return texts;
}

inline constexpr std::array<const char *, 8> FuzzedFlagKeys{"Splash", "Music", "Tips", "AutoPic", "AutoHelp",
                                                             "TurnOffExplain", "PicOnTop", "SoundResponses"};
inline constexpr std::array<const char *, 4> FuzzedPositionKeys{"PicLeft", "PicTop", "HelpPicLeft", "HelpPicTop"};

struct FontRowReading
{
    FontSet::StoredFont font;
    int alignment = 0;
    int alignmentText = 0;
};

struct SettingsReadings
{
    WindowPlacement placement;
    PrintSettings print;
    std::array<FontRowReading, FontSet::RowCount> fonts;
    QString language;
    std::array<bool, FuzzedFlagKeys.size()> flags{};
    std::array<double, FuzzedPositionKeys.size()> positions{};
    QString startFolder;
};

// Every settings reader in turn, from the store installed.
inline SettingsReadings ReadEverySetting()
{
    SettingsReadings read;
    read.placement = ReadWindowPlacement();
    read.print = LoadPrintSettings();
    for (int row = 0; row < FontSet::RowCount; ++row) {
        FontRowReading &font = read.fonts[std::size_t(row)];
        font.font = FontSet::ReadStoredFont(row);
        font.alignment = FontSet::ReadAlignment(row);
        font.alignmentText = FontSet::ReadAlignmentText(row);
    }
    // The language is read through the store and then taken from Language(), since
    // LoadLanguageStrings() returns nothing.
    LoadLanguageStrings();
    read.language = Language().CurrentLanguage;
    for (std::size_t k = 0; k < FuzzedFlagKeys.size(); ++k)
        read.flags[k] = GetOrvaFlag(QStringLiteral("Settings"), QLatin1String(FuzzedFlagKeys[k]), true);
    for (std::size_t k = 0; k < FuzzedPositionKeys.size(); ++k)
        read.positions[k] = GetOrvaNumber(QStringLiteral("Settings"), QLatin1String(FuzzedPositionKeys[k]), -1);
    read.startFolder = QuizDialogStartFolder();
    return read;
}
