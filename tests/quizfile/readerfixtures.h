#pragma once

#include "app/quizstate.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"

#include <QTest>

// Reads a quiz given as text; the scripted host leaves the timer without a time.
inline void readText(const QByteArray &text)
{
    ScriptedReadingHost host;
    QCOMPARE(ReadQuizBytes(text, QDateTime(), host), QuizFileOutcome::Read);
}

// The answer slots of block n, without the empty ones after the last in use.
inline QStringList answersOf(int n)
{
    QStringList answers;
    for (const QString &answer : State().Loaded.FileAnswers.at(n))
        answers.append(answer);
    while (!answers.isEmpty() && answers.last().isEmpty())
        answers.removeLast();
    return answers;
}
