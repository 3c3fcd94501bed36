#pragma once

#include <QString>
#include <QStringList>

// The texts of the quiz information window, from the quiz header in State().

// `label` right-aligned in 11 columns, then ": ", so the colons of the header lines stand one
// below the other.
QString PadLabel(const QString &label);

// The header lines: title, author (or compiler, or anonymous), modification date and minimum
// version. An empty title becomes the quiz name; the title, author and compiler shown are cut to
// 44 characters, and an empty minimum version becomes "2.63"; all of these are stored back in
// the header, so the print title and later windows see what was shown.
QStringList QuizInformationLines();

// The note line, or "" when the quiz has no note.
QString QuizNoteText();

// "Timer = m:ss" for a time limit, or the words for no timer when it is 0.
QString TimerLine(qint32 seconds);
