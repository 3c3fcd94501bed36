#pragma once

// What fuzz_draw makes of its input: a loaded quiz (the chapter count, blocks before the first
// chapter, then each chapter's size and each block's type and answer count), the checked boxes,
// whether the question order is kept, the typed count, the seed, and up to eight places to
// recycle at.

#include "fuzzinput.h"

#include "app/quizstate.h"
#include "setup/chapterchoice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

struct Recycling
{
    uint8_t question = 0;   // which question is answered wrongly, modulo the count
    double place = 0;       // the generator's number for where its copy goes
};

struct DrawInput
{
    ChapterBoxes checked{};
    bool keepOrder = false;
    QString typed;
    quint64 seed = 0;
    QList<Recycling> recycling;
};

// Fills the program state's loaded quiz from the input and returns the rest of it.
inline DrawInput DecodeDrawInput(FuzzInput input)
{
    ResetProgramState();
    ProgramState &state = State();
    LoadedQuiz &loaded = state.Loaded;
    loaded.FileQuestions = QStringList(1);
    loaded.FileAnswers = QList<AnswerSlots>(1);
    loaded.FileHelpComment = QStringList(1);
    loaded.FileQuestionType = QStringList(1);
    loaded.AnswerOrder = QStringList(1);
    static const QStringList types{"", "[MC]", "[SO]", "[BL]", "[bL]", "[DD]", "[ES]", "[eS]", "[FC]", "[PA]"};

    const int chapters = input.byte() % 32;
    const int before = input.byte() % 4;
    int number = 0;
    auto addBlock = [&](int chapter) {
        ++number;
        loaded.QuestionIndex += QChar(64 + chapter) + QString::number(number).rightJustified(4, u'0');
        loaded.FileQuestions << QStringLiteral("Q%1").arg(number);
        const QString type = types.at(input.byte() % types.size());
        loaded.FileQuestionType << type;
        AnswerSlots answers;
        const int used = type == u"[FC]" ? 0 : 1 + input.byte() % 8;
        QString order;
        for (int s = 0; s < used; ++s) {
            answers[std::size_t(s)] = QStringLiteral("A%1 & %2").arg(number).arg(s);
            order += QChar(u'0' + s);
        }
        std::reverse(order.begin(), order.end());
        loaded.FileAnswers << answers;
        loaded.AnswerOrder << (type.toUpper() == u"[BL]" ? QString() : order);
        loaded.FileHelpComment << (type == u"[FC]" ? QStringLiteral("?Back %1").arg(number) : QString());
    };
    for (int i = 0; i < before; ++i)
        addBlock(0);
    for (int chapter = 1; chapter <= chapters && number < 9999; ++chapter) {
        const int size = input.byte() % 40;
        for (int i = 0; i < size && number < 9999; ++i)
            addBlock(chapter);
    }
    state.Chapters.ChapterCount = chapters;
    state.LoadedQuestionCount = number;

    DrawInput draw;
    const quint32 bits = quint32(input.word()) | (quint32(input.word()) << 16);
    for (int b = 0; b < ChapterBoxCount; ++b)
        draw.checked[std::size_t(b)] = (bits >> b) & 1;
    draw.keepOrder = input.byte() & 1;
    draw.typed = input.text();
    draw.seed = input.wide();
    while (draw.recycling.size() < 8 && !input.empty()) {
        Recycling wrong;
        wrong.question = input.byte();
        wrong.place = input.fraction();
        draw.recycling << wrong;
    }
    return draw;
}

// The questions the boxes offer: with chapters those of the checked ones, else all that are offered.
inline int AvailableQuestions(const ChapterBoxes &checked)
{
    return State().Chapters.ChapterCount == 0 ? OfferedCount() : QuestionsInCheckedChapters(checked);
}
