#pragma once

#include "app/formstyle.h"

#include <QtGlobal>

class QWidget;

// What the set-up windows share: their frame, placement and modal showing. Fonts and colours
// come from app/formstyle.h, which the main window uses too.

// A window with a fixed single border: title and close box, no minimise or maximise button.
void MakeFixedWindow(QWidget *window, double innerWidthTwips, double innerHeightTwips);

// Places `window` at a saved position in twips, pulled onto a screen when it would lie off all.
void PlaceAtTwips(QWidget *window, qint32 leftTwips, qint32 topTwips);

// Shows `window` modally and returns once it is gone (unloaded, or the program ends).
void ShowModally(QWidget *window);
