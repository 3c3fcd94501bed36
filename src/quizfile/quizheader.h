#pragma once

#include "app/quizstate.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// The pieces of the header block that need no file: keys, the time limit, the version flags and
// the file date.

// The key of a line: its first five characters in upper case.
QString HeaderKeyOf(const QString &line);
// "TITL:", "AUTH:", "COMP:", "MODI:", "MVER:", "NOTE:" or "TIME:".
bool IsHeaderKey(const QString &key);

// Seconds from a "TIME:" value with its blanks removed: minutes, or minutes ":" seconds.
// std::nullopt when the seconds do not fit a 32-bit whole number.
std::optional<qint32> TimeLimitFromText(const QString &text);

// Takes the flags out of header.MinVersion, switches on what each asks for and returns the
// minimum version: the largest of the number the value begins with, the number left once the
// flags are out and the versions the flags need; "2.63" when all are 0.
QString ApplyVersionFlags(QuizHeader &header);

// The file's own date and time as the header shows it when the quiz states none: the locale's
// short date and long time (without a time zone), "/" turned into ".", " PM" and " AM" into "pm"
// and "am", and each remaining blank into ", ".
QString FileDateText(const QDateTime &modified, const QLocale &locale);
