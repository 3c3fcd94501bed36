// Every settings reader fed arbitrary stored texts: a store that holds every key the readers ask
// for, each with the next text of the input.

#include "fuzzcheck.h"

#include "app/quizstate.h"
#include "app/startup.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "print/printsettings.h"
#include "shell/fontset.h"

#include <QStandardPaths>

namespace {

class FuzzedSettingsStore : public SettingsStore
{
public:
    explicit FuzzedSettingsStore(QStringList texts)
        : m_texts(std::move(texts))
    {
    }
    bool contains(const QString &, const QString &, const QString &) const override { return !m_texts.isEmpty(); }
    QString value(const QString &, const QString &, const QString &) const override
    {
        return m_texts.isEmpty() ? QString() : m_texts.at(m_next++ % m_texts.size());
    }
    void setValue(const QString &, const QString &, const QString &, const QString &) override {}

private:
    QStringList m_texts;
    mutable qsizetype m_next = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        QStandardPaths::setTestModeEnabled(true);
        return true;
    }();
    Q_UNUSED(ready);
    FuzzInput input(data, size);
    QStringList texts;
    while (!input.empty() && texts.size() < 64)
        texts << input.text();
    InstallSettingsStore(std::make_unique<FuzzedSettingsStore>(texts));

    ReadWindowPlacement();

    const PrintSettings print = LoadPrintSettings();
    FUZZ_CHECK(print.marginOption >= 0 && print.marginOption < MarginOptionCount,
               QString("margin option %1").arg(print.marginOption));
    MarginSizeOf(print.marginOption);

    for (int row = 0; row < FontSet::RowCount; ++row) {
        const FontSet::StoredFont font = FontSet::ReadStoredFont(row);
        const double points = FontSet::PointsOf(row, font.sizeText);
        FUZZ_CHECK(points > 0, QString("row %1 takes %2 points").arg(row).arg(points));
        const int align = FontSet::ReadAlignment(row);
        FUZZ_CHECK(align >= 0 && align <= 2, QString("alignment %1").arg(align));
        const int alignText = FontSet::ReadAlignmentText(row);
        FUZZ_CHECK(alignText >= 0 && alignText <= 2, QString("alignment text %1").arg(alignText));
        FontSet::AlignmentFlag(align);
    }

    LoadLanguageStrings();
    FUZZ_CHECK(!Language().CurrentLanguage.isEmpty(), "a language is always chosen");
    for (const char *key : {"Splash", "Music", "Tips", "AutoPic", "AutoHelp", "TurnOffExplain", "PicOnTop", "SoundResponses"})
        GetOrvaFlag(QStringLiteral("Settings"), QLatin1String(key), true);
    for (const char *key : {"PicLeft", "PicTop", "HelpPicLeft", "HelpPicTop"})
        GetOrvaNumber(QStringLiteral("Settings"), QLatin1String(key), -1);
    QuizDialogStartFolder();
    return 0;
}
