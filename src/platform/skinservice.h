#pragma once

#include "platform/installedservice.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QByteArray;
class QWidget;

// The largest skin file taken: no style sheet comes near it, while Qt spends many seconds and
// much memory on a file of a few megabytes, at every start.
inline constexpr qint64 MaxSkinFileBytes = 1024 * 1024;

// The skin component of the main window: loads a skin file, applies it to a window, removes skins.
class SkinService
{
public:
    virtual ~SkinService() = default;
    // False when the file cannot serve as a skin; nothing is loaded then, and applying changes nothing.
    virtual bool loadSkin(const QString &path) = 0;
    virtual void applySkin(QWidget *window) = 0;
    virtual void removeSkins() = 0;
};

// A skin file is a Qt style sheet in UTF-8. A file that cannot be read, is empty, is larger than
// MaxSkinFileBytes, is not text, names a picture Qt could wait on (ReadsOnlyRegularFiles) or is
// no style sheet Qt can read loads nothing, and applying then leaves the window as it is.
//
// A skin dresses one window only: the sheet is set on the window's own controls (its menu bar and
// central area), not on the window, since Qt passes a window's sheet on to every window it owns
// (message boxes, file dialogs, the About box, the summary).
class StyleSheetSkins : public SkinService
{
public:
    bool loadSkin(const QString &path) override;
    void applySkin(QWidget *window) override;
    void removeSkins() override;

private:
    QString m_sheet;
    bool m_loaded = false;
    QList<QPointer<QWidget>> m_skinned;
};

// The text of a skin file: decoded UTF-8 (a byte-order mark skipped), or nothing when the bytes
// are not UTF-8 or hold a NUL or another control character than tab, line feed, form feed and
// carriage return.
std::optional<QString> SkinText(const QByteArray &bytes);

// Whether Qt reads `sheet` as a style sheet. Qt has no parser of its own to call: the sheet is
// put on a widget that is never shown, and Qt's warning that it could not parse it is caught.
bool IsReadableStyleSheet(const QString &sheet);

// The names a sheet's url() values give, as Qt reads them: escapes resolved, quotes taken off,
// a relative name left as it is (Qt opens it from the current folder). Qt takes a url only as
// a value; this finds it anywhere outside strings and comments, and also under names that end
// in "url" in any case, so it never finds fewer than Qt opens.
QStringList StyleSheetUrls(const QString &sheet);

// Whether every file Qt would open for `sheet` is a regular file or missing, links followed.
// Qt opens a picture with a plain open(), which waits for a writer on a FIFO; a device or a
// folder is no picture either. A name Qt cannot open it tries again with each picture format's
// extension added, so those names are looked at too. A sheet that sets the controls' properties
// ("qproperty-") counts as not: a property can take rich text or a style sheet of its own,
// either of which names files in forms of its own.
bool ReadsOnlyRegularFiles(const QString &sheet);

inline SkinService &Skins()
{
    return InstalledService<SkinService, StyleSheetSkins>();
}
