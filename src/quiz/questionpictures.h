#pragma once

#include "app/quizstate.h"

#include <QFuture>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

// The pictures of the question on display, shared by the main window, the two picture windows
// and the summary. The open flags are set and cleared by the picture windows themselves.
struct PictureWindowState
{
    QString PicturePath;       // MediaFolder followed by the name in the question text's marker
    QString HelpPicturePath;   // the same for the help comment
    bool PictureShown = false;
    bool HelpPictureShown = false;
};
PictureWindowState &PictureState();

// A picture named at the end of a text: "<", a file name whose extension has exactly three
// characters, ">". The "<" nearest the end opens it.
struct PictureMarker
{
    int position = 0;   // 1-based position of the "<"; 0 when the text names no picture
    QString fileName;
};
PictureMarker FindPictureMarker(const QString &text);

// Whether there is help after an answer: a help comment, or, while the choices are shown, an
// explanation on a choice the user ticked.
bool HelpExists(const QString &helpComment, bool choicesShown, const AnswerSlots &answers,
                const std::array<bool, 8> &ticked);

// What the help box shows: "ANSWER A: ..." for each ticked choice with an explanation, joined by
// " | "; when there is none, the help comment without its leading "?", cut before its picture
// marker (1-based position, 0 for none), its "[CR]" as line breaks.
QString HelpText(const QString &helpComment, int helpMarkerPos, bool choicesShown, const AnswerSlots &answers,
                 const std::array<bool, 8> &ticked);

// Where the help box goes, in twips, for a question box of height `questionHeight` in a client
// area `innerHeight` high. A flash card's help lies below its full-height question box; any
// other shares the question box's area, which halves while the help shows.
struct HelpBoxPlacement
{
    double helpTop = 0;
    double helpHeight = 0;
    double questionHeight = 0;   // the question box's height while the help shows
};
HelpBoxPlacement PlaceHelpBox(double questionHeight, double innerHeight, bool flashCard);
// The question box's height with the help hidden.
double QuestionBoxHeight(double innerHeight);

// A quiz's picture as opened for a picture window: its own size at once, its image once decoded.
struct QuizPicture
{
    QSize size;              // the picture's own size, as its header tells it; empty when it cannot be shown
    QFuture<QImage> image;   // decoded no larger than the room it was opened for, in colour
    // Held by every copy: once the last copy is gone, its decoding is called off.
    std::shared_ptr<const void> wanted;
};

// Opens the picture at `path` for a quiz whose pictures live in `mediaFolder`, to be shown within
// `room`. No size when the picture cannot be shown: no such file, a name that leads out of the
// media folder (".." steps, an absolute name, a link pointing outside), not a picture whose
// header tells its size, of a format whose decoding does not go with its reading
// (IsReadPictureFormat: no SVG, no plugin's format), or too large to decode (over
// 256 MB at its own size, at the bytes a pixel Qt decodes it at, at least 4). Only the header is
// read here: the picture is decoded in the background, scaled down smoothly to fit the room,
// keeping its proportions (a null image if that decoding fails, as past Qt's allocation limit of
// 256 MB), so a step never waits for its pixels, however many a file holds behind its header. At
// most two decode at once, one for each picture window; one that no copy of its QuizPicture wants
// any more is called off at its next read of the file, without a result. The last two pictures
// opened are kept, so the question's window and the help picture's showing one picture decode it
// once; a file changed since is read again.
QuizPicture OpenQuizPicture(const QString &mediaFolder, const QString &path, QSize room);
// How many pictures OpenQuizPicture has set out to decode, not counting the kept ones it reused.
int QuizPictureDecodes();
// How many pictures are decoding now.
int QuizPicturesDecoding();
// Calls off every decoding and waits for it to stop: the program ends with no decoding left.
// Runs by itself as the application object goes.
void EndPictureDecoding();

// `picture` scaled smoothly to `size`. Qt scales a picture with a colour table in its own format,
// which loses a two-colour picture's colours and smooths no other: it is made full colour first.
QImage ScaledPicture(const QImage &picture, QSize size);

// The size a picture is shown at in a window whose inside may be `room` large (pixels): its own,
// or, when it is larger, scaled down to fit, keeping its proportions.
QSize FitPictureSize(QSize picture, QSize room);

// Where a window whose outer frame is `frame` goes so that it lies within `area`: moved in as far
// as needed; when it is larger, its top-left corner (and so its title bar) stays inside.
QPoint KeepWithin(const QRect &frame, const QRect &area);
