#pragma once

#include "platform/installedservice.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QByteArray;
class QWidget;

// The largest skin file taken: no style sheet comes near it, while Qt spends many seconds and
// much memory on a file of a few megabytes, at every start.
inline constexpr qint64 MaxSkinFileBytes = 1024 * 1024;
// The largest picture a skin may name, as a file and in pixels (4096 x 4096).
inline constexpr qint64 MaxSkinPictureBytes = 32 * 1024 * 1024;
inline constexpr qint64 MaxSkinPicturePixels = 4096 * 4096;
// How long the windows wait for a skin's pictures; a picture not decoded by then is left out.
inline constexpr std::chrono::milliseconds SkinPictureWait{2000};

// Why a style sheet file is not used.
enum class SheetRefusal {
    None,              // taken
    NoRegularFile,     // missing, a folder, a FIFO, a device
    TooLarge,          // over MaxSkinFileBytes
    NoText,            // empty, not UTF-8, or holding a control character
    NotAllowed,        // see SkinPictures
    NoStyleSheet,      // Qt cannot read it
    NoPictureFolder,   // it names pictures, and ORVA has no folder of its own to decode them into
};

// The skin component of the main window: loads a skin file, applies it to a window, removes skins.
class SkinService
{
public:
    virtual ~SkinService() = default;
    // Anything but None when the file cannot serve as a skin; nothing is loaded then, and
    // applying changes nothing.
    virtual SheetRefusal loadSkin(const QString &path) = 0;
    virtual void applySkin(QWidget *window) = 0;
    virtual void removeSkins() = 0;
};

// A skin file is a Qt style sheet as ReadStyleSheetFile takes it.
//
// A skin dresses one window only: the sheet is set on the window's own controls (its menu bar and
// central area), not on the window, since Qt passes a window's sheet on to every window it owns
// (message boxes, file dialogs, the About box, the summary).
class StyleSheetSkins : public SkinService
{
public:
    SheetRefusal loadSkin(const QString &path) override;
    void applySkin(QWidget *window) override;
    void removeSkins() override;

private:
    std::optional<QString> m_sheet;
    QList<QPointer<QWidget>> m_skinned;
};

// The text of a skin file: decoded UTF-8 (a byte-order mark skipped), or nothing when the bytes
// are not UTF-8 or hold a NUL or another control character than tab, line feed, form feed and
// carriage return.
std::optional<QString> SkinText(const QByteArray &bytes);

// Whether Qt reads `sheet` as a style sheet. Qt has no parser of its own to call: the sheet is
// put on a widget that is never shown, and Qt's warning that it could not parse it is caught.
bool IsReadableStyleSheet(const QString &sheet);

// A picture a sheet names: where its url(...) stands and the name inside, blanks and one pair
// of quotes taken off.
struct SkinPicture
{
    qsizetype from = 0;
    qsizetype length = 0;
    QString name;
};

// The pictures `sheet` names, found by a plain reading: every "url(" in any case, wherever it
// stands (in a comment or a string too), up to the next ")". Nothing when the sheet holds what
// that reading could miss: a backslash (Qt reads escapes everywhere, so "u\rl(" is a url to it),
// a url( that no ")" closes before another "(", or a property set by the sheet ("qproperty-"),
// which can take rich text or a style sheet of its own, naming files in forms of their own.
std::optional<QList<SkinPicture>> SkinPictures(const QString &sheet);

// The style sheet in the file at `path`, as Qt is to get it: a regular file of at most
// MaxSkinFileBytes, text as SkinText takes it, whose pictures SkinPictures finds and which Qt
// can read. Qt never opens a file the sheet names: each url() is pointed at a PNG copy in a
// folder of ORVA's own, decoded on a thread of its own while the windows wait SkinPictureWait at
// most; a picture that is missing, no regular file, over MaxSkinPictureBytes or
// MaxSkinPicturePixels, no picture, or not decoded by then, is left out.
struct StyleSheetFile
{
    QString sheet;
    SheetRefusal refusal = SheetRefusal::None;
};
StyleSheetFile ReadStyleSheetFile(const QString &path);

inline SkinService &Skins()
{
    return InstalledService<SkinService, StyleSheetSkins>();
}
