#pragma once

#include "platform/installedservice.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QByteArray;
class QImage;
class QTemporaryDir;
class QWidget;

// The largest skin file taken: no style sheet comes near it, while Qt spends many seconds and
// much memory on a file of a few megabytes, at every start.
inline constexpr qint64 MaxSkinFileBytes = 1024 * 1024;
// The largest picture a skin may name, as a file and in pixels (4096 x 4096), and decoded: at
// most 8 bytes a pixel, as Qt decodes 16 bits a channel.
inline constexpr qint64 MaxSkinPictureBytes = 32 * 1024 * 1024;
inline constexpr qint64 MaxSkinPicturePixels = 4096 * 4096;
inline constexpr qint64 MaxSkinPictureDecodedBytes = MaxSkinPicturePixels * 8;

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

// Why a sheet refused is not used, for the user: "it is no regular file".
QString SheetRefusalReason(SheetRefusal refusal);

// The skin component of the main window: loads a skin file, applies it to a window, removes skins.
class SkinService
{
public:
    virtual ~SkinService() = default;
    // Anything but None when the file cannot serve as a skin; the skin loaded before stays then.
    virtual SheetRefusal loadSkin(const QString &path) = 0;
    virtual void applySkin(QWidget *window) = 0;
    virtual void removeSkins() = 0;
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

// The style sheet in the file at `path`, checked: a regular file of at most MaxSkinFileBytes,
// text as SkinText takes it, whose pictures SkinPictures finds and which Qt can read. The
// pictures' names count from the skin file's folder.
struct StyleSheetFile
{
    QString text;
    QList<SkinPicture> pictures;
    SheetRefusal refusal = SheetRefusal::None;
};
StyleSheetFile ReadStyleSheetFile(const QString &path);

// `file`'s sheet as Qt is to get it: every url() names the copy of its picture in `copies` (by
// the picture's name), quoted, or `missing` while the picture has none. Whatever Qt's reader
// makes of the rest of the sheet, a file it opens is one of the copies or `missing`.
QString SheetWithCopies(const StyleSheetFile &file, const QHash<QString, QString> &copies, const QString &missing);

// Decodes pictures on threads of their own into copies Qt reads cheaply, in a folder of this
// run's own (QDir::tempPath()/orva-PID-XXXXXX, made only once a picture is to be decoded). Each
// decoded picture is also put in QPixmapCache where Qt's own reading of the copy looks first,
// its limit raised by the picture's size: every control and rule drawing it shares that one
// copy. A picture is left out, with a warning naming it, when it is no regular file, over the
// bounds, in no format of IsReadPictureFormat, or not decodable. The folder goes with this
// object or when the program quits, whichever comes first.
class SkinPictureCopies : public QObject
{
    Q_OBJECT
public:
    explicit SkinPictureCopies(QObject *parent = nullptr);
    ~SkinPictureCopies() override;

    // Calls off the pictures being decoded and starts on `names`; the copies made before are
    // let go. False, changing nothing, when there are pictures and no folder can be made.
    bool decode(const QStringList &names);
    // Ends every decoding (each within one read or write) and lets the copies go.
    void release();
    // A picture of one transparent pixel in the folder, for a picture that has no copy: Qt warns
    // of every name it finds no picture for, and of an empty one. Empty while there is no folder.
    QString noPicture() const;

Q_SIGNALS:
    // The picture `name` is decoded and Qt finds it as `copy`.
    void decoded(const QString &name, const QString &copy);

private:
    struct Decoding;
    void callOff();
    void take(const std::shared_ptr<Decoding> &decoding, const QString &name, const QString &copy, const QImage &image);
    void letCopiesGo();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::shared_ptr<Decoding> m_decoding;
    std::vector<std::thread> m_threads;
    QStringList m_cacheKeys;
    int m_cacheKilobytes = 0;
};

// A style sheet file as Qt is to get it, at once: its pictures join it as they are decoded.
class LiveStyleSheet : public QObject
{
    Q_OBJECT
public:
    explicit LiveStyleSheet(QObject *parent = nullptr);

    // Reads the file at `path` (ReadStyleSheetFile) and starts on its pictures. A sheet
    // refused leaves the one loaded before as it was.
    SheetRefusal load(const QString &path);
    // No sheet any more; its pictures are called off.
    void unload();
    bool isLoaded() const { return m_file.has_value(); }
    // The sheet with the pictures decoded so far.
    QString sheet() const { return m_sheet; }

Q_SIGNALS:
    // More pictures are decoded: sheet() names them now. Pictures decoded within 0.1 s of the
    // first give one.
    void changed();

private:
    SkinPictureCopies m_copies;
    std::optional<StyleSheetFile> m_file;
    QHash<QString, QString> m_decoded;
    QString m_sheet;
    QTimer m_change;
};

// A skin file is a Qt style sheet as ReadStyleSheetFile takes it.
//
// A skin dresses one window only: the sheet is set on the window's own controls (its menu bar and
// central area), not on the window, since Qt passes a window's sheet on to every window it owns
// (message boxes, file dialogs, the About box, the summary). It is set again as its pictures come.
class StyleSheetSkins : public QObject, public SkinService
{
    Q_OBJECT
public:
    StyleSheetSkins();
    SheetRefusal loadSkin(const QString &path) override;
    void applySkin(QWidget *window) override;
    void removeSkins() override;

private:
    void dress();

    LiveStyleSheet m_sheet;
    QList<QPointer<QWidget>> m_skinned;
};

// Removes the picture folders (QDir::tempPath()/orva-PID-XXXXXX) of this user's ORVAs that are
// no longer running, left by one that was killed or crashed.
void RemoveLeftSkinPictureFolders();

inline SkinService &Skins()
{
    return InstalledService<SkinService, StyleSheetSkins>();
}
