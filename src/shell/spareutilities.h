#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Small utilities kept ready for the main window; no window or menu uses them yet.

// Fetches `address` into the file `localPath`; returns once the transfer has ended, true only for
// a complete download. A failed one leaves no file behind and an existing file as it was.
bool DownloadFile(const QString &address, const QString &localPath);

// A version as one number: major x 1000000 + minor x 100 + revision, in 32 bits.
qint32 AppVersionNumber(qint32 major, qint32 minor, qint32 revision);
// The program's own version so.
qint32 AppVersionNumber();

// Makes `frmParent` the owner of the window `frm`, which then stays in front of it (not in front
// of other programs); returns the previous owner, or nullptr.
QWidget *AlwaysOnTop(QWidget *frm, QWidget *frmParent);
