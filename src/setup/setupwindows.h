#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// What the set-up windows share: their look, placement and modal showing.

// A font by family and point size, as the windows' design gives it.
QFont DesignFont(const QString &family, double pointSize, bool bold, bool italic = false, bool underline = false);
// Foreground and background of a control or window, filled behind it.
void SetColours(QWidget *widget, const QColor &text, const QColor &background);
// A window with a fixed single border: title and close box, no minimise or maximise button.
void MakeFixedWindow(QWidget *window, double innerWidthTwips, double innerHeightTwips);

// Centres `window` on the primary screen by its own size.
void CentreOnScreen(QWidget *window);
// Places `window` at a saved position in twips, pulled onto a screen when it would lie off all.
void PlaceAtTwips(QWidget *window, qint32 leftTwips, qint32 topTwips);

// Shows `window` modally and returns once it is gone (unloaded, or the program ends).
void ShowModally(QWidget *window);
