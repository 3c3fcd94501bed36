// A settings file edited into garbage: every key ORVA reads holds the same nonsense, and every
// reader still gives a value the program can use.

#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "print/printsettings.h"
#include "shell/fontset.h"

#include <QStandardPaths>

#include <cmath>
#include <QTest>

namespace {

// Holds every key, each with the same text.
class GarbageSettingsStore : public SettingsStore
{
public:
    explicit GarbageSettingsStore(QString text)
        : m_text(std::move(text))
    {
    }
    // Answering yes for every key makes each reader take the stored text instead of its default.
    bool contains(const QString &, const QString &, const QString &) const override { return true; }
    QString value(const QString &, const QString &, const QString &) const override { return m_text; }
    // Writes are dropped, so a reader that saves a corrected value still reads the garbage the
    // next time.
    void setValue(const QString &, const QString &, const QString &, const QString &) override {}

private:
    QString m_text;
};

} // namespace

class TestGarbageSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode keeps any standard paths the readers touch apart from the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The rows cover: no number at all, NaN and both infinities, values past the 32- and 64-bit
    // ranges, a fraction where a whole number is read, raw bytes, and a 100000-digit line.
    void everyReaderCopes_data()
    {
        QTest::addColumn<QString>("garbage");
        QTest::addRow("empty") << "";
        QTest::addRow("a word") << "garbage";
        QTest::addRow("binary bytes") << QString::fromLatin1("\xff\xfe\x01\x7f\x80");
        QTest::addRow("not a number") << "NaN";
        QTest::addRow("infinite") << "inf";
        QTest::addRow("minus infinite") << "-inf";
        QTest::addRow("beyond every range") << "1e39";
        QTest::addRow("below every range") << "-99999999999999999999";
        QTest::addRow("a fraction") << "2.5";
        QTest::addRow("a long line") << QString(100000, u'9');
    }

    void everyReaderCopes()
    {
        QFETCH(QString, garbage);
        // Each row installs a fresh store, so every reader below sees that row's text for every
        // key it asks for.
        InstallSettingsStore(std::make_unique<GarbageSettingsStore>(garbage));

        // Rounding "NaN" or "1e39" into a whole number was undefined; the sanitizer run catches it.
        const WindowPlacement placement = ReadWindowPlacement();
        QVERIFY(placement.windowState >= -1);

        const PrintSettings print = LoadPrintSettings();
        QVERIFY(print.marginOption >= 0 && print.marginOption < MarginOptionCount);
        QVERIFY(MarginSizeOf(print.marginOption) >= 0);

        // For every font row, the point size must come out positive and finite, and both alignment
        // reads must stay within 0..2.
        for (int row = 0; row < FontSet::RowCount; ++row) {
            const FontSet::StoredFont font = FontSet::ReadStoredFont(row);
            const double points = FontSet::PointsOf(row, font.sizeText);
            QVERIFY2(points > 0 && std::isfinite(points), qPrintable(QString::number(points)));
            QVERIFY(FontSet::ReadAlignment(row) >= 0 && FontSet::ReadAlignment(row) <= 2);
            QVERIFY(FontSet::ReadAlignmentText(row) >= 0 && FontSet::ReadAlignmentText(row) <= 2);
        }

        // Whatever language text is stored, the current language must end up as one of the known
        // codes with its strings filled.
        LoadLanguageStrings();
        QVERIFY(LanguageCodes().contains(Language().CurrentLanguage));
        QVERIFY(!Language().LngQuizMe.isEmpty());
    }
};

QTEST_MAIN(TestGarbageSettings)
#include "tst_garbagesettings.moc"
