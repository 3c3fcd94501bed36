// Every settings reader fed arbitrary stored texts: a store that holds every key the readers ask
// for, each with the next text of the input. What each reader returns is held against the text
// it was given: placements in range and on a screen, flags as their texts say, the start folder
// an existing one.

#include "fuzzcheck.h"
#include "settingsinput.h"

#include "app/quizstate.h"
#include "app/startup.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "print/printsettings.h"
#include "shell/fontset.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const FuzzedSettingsStore *g_store = nullptr;

std::optional<QString> givenFor(const char *section, const char *key)
{
    return g_store->given(QLatin1String(section), QLatin1String(key));
}

// A stored text as a truth value: "True" in any case, or a number other than zero.
bool truthOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool number = false;
    const double value = trimmed.toDouble(&number);
    return trimmed.compare(u"true", Qt::CaseInsensitive) == 0 || (number && value != 0 && !std::isnan(value));
}

// A placement measure: -1 for a text that is no number or one beyond 32 bits, else the number
// rounded to within half a unit.
void checkMeasure(const char *key, qint32 measure)
{
    const std::optional<QString> text = givenFor("Settings", key);
    if (!text) {
        FUZZ_CHECK(measure == -1, QString("%1 unsaved reads as -1").arg(QLatin1String(key)));
        return;
    }
    bool number = false;
    const double value = text->trimmed().toDouble(&number);
    const bool inRange = number && std::isfinite(value) && std::abs(value) < 2147483647.0;
    if (inRange)
        FUZZ_CHECK(std::abs(double(measure) - value) <= 0.5, QString("%1 from %2 is %3").arg(QLatin1String(key), *text).arg(measure));
    else if (text->trimmed().compare(u"true", Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(measure == -1 || measure == 0, QString("%1 from %2 is %3").arg(QLatin1String(key), *text).arg(measure));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        QStandardPaths::setTestModeEnabled(true);
        return true;
    }();
    Q_UNUSED(ready);
    auto store = std::make_unique<FuzzedSettingsStore>(DecodeSettingsTexts(FuzzInput(data, size)));
    g_store = store.get();
    InstallSettingsStore(std::move(store));
    const SettingsReadings read = ReadEverySetting();

    const WindowPlacement &placement = read.placement;
    checkMeasure("OposWS", placement.windowState);
    checkMeasure("OposL", placement.left);
    checkMeasure("OposT", placement.top);
    checkMeasure("OposW", placement.width);
    checkMeasure("OposH", placement.height);
    // Wherever the saved place lies, the window is put where it touches a screen.
    const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, -200, 800, 600)};
    const QSize windowSize(std::clamp(placement.width, 1, 100000), std::clamp(placement.height, 1, 100000));
    const QPoint placed = PullOntoScreen(QPoint(placement.left, placement.top), windowSize, screens);
    bool onScreen = false;
    for (const QRect &screen : screens)
        onScreen = onScreen || screen.intersects(QRect(placed, windowSize));
    FUZZ_CHECK(onScreen, QString("placed at %1,%2 on no screen").arg(placed.x()).arg(placed.y()));

    const PrintSettings &print = read.print;
    FUZZ_CHECK(print.marginOption >= 0 && print.marginOption < MarginOptionCount,
               QString("margin option %1").arg(print.marginOption));
    FUZZ_CHECK(MarginSizeOf(print.marginOption) >= 0 && MarginSizeOf(print.marginOption) <= 38, "a margin of the table");
    for (const int option : {print.blankLineFormat, print.answerKey, print.wrapIndent})
        FUZZ_CHECK(option == 0 || option == 1, QString("an option of two: %1").arg(option));
    if (const std::optional<QString> side = givenFor("PrintSet", "optSBA1"))
        FUZZ_CHECK(print.studentLinesRight == truthOf(*side), "the student lines' side as stored: " + *side);

    for (int row = 0; row < FontSet::RowCount; ++row) {
        const FontRowReading &font = read.fonts[std::size_t(row)];
        const double points = FontSet::PointsOf(row, font.font.sizeText);
        FUZZ_CHECK(points > 0 && std::isfinite(points), QString("row %1 takes %2 points").arg(row).arg(points));
        const int align = font.alignment;
        FUZZ_CHECK(align >= 0 && align <= 2, QString("alignment %1").arg(align));
        const int alignText = font.alignmentText;
        FUZZ_CHECK(alignText >= 0 && alignText <= 2, QString("alignment text %1").arg(alignText));
        FontSet::AlignmentFlag(align);
    }

    static const QStringList languages{"Eng", "Esp", "Por", "Fra", "Deu", "Nor"};
    FUZZ_CHECK(languages.contains(read.language), "a language of the six: " + read.language);
    for (std::size_t k = 0; k < FuzzedFlagKeys.size(); ++k) {
        const char *key = FuzzedFlagKeys[k];
        const std::optional<QString> text = givenFor("Settings", key);
        FUZZ_CHECK(read.flags[k] == (text ? truthOf(*text) : true),
                   QString("%1 as its text %2 says").arg(QLatin1String(key), text.value_or("(default)")));
    }
    for (const double position : read.positions)
        FUZZ_CHECK(std::isfinite(position), "a finite position");

    // The open-file dialog starts in the newest quiz's folder while it exists, else at home.
    const QString &folder = read.startFolder;
    FUZZ_CHECK(QFileInfo(folder).isDir(), "the start folder exists: " + folder);
    const std::optional<QString> newest = givenFor("PreviousFiles", "1");
    if (folder != QDir::homePath())
        FUZZ_CHECK(newest && !newest->isEmpty() && folder == QFileInfo(*newest).absolutePath(),
                   "a start folder other than home is the newest quiz's: " + folder);
    return 0;
}
