#pragma once

// What fuzz_helptext makes of its input: NUL-ended texts for the question and the help comment,
// a byte of ticks, eight choices, whether the choices show, then the box measures.

#include "fuzzinput.h"

#include "app/quizstate.h"

#include <QString>

#include <array>

struct HelpTextInput
{
    QString question;
    QString help;
    AnswerSlots answers;
    std::array<bool, 8> ticked{};
    bool choicesShown = false;
    double questionHeight = 0;
    double innerHeight = 0;
    bool flashCard = false;
};

inline HelpTextInput DecodeHelpTextInput(FuzzInput input)
{
    HelpTextInput help;
    help.question = input.text();
    help.help = input.text();
    const uint8_t ticks = input.byte();
    for (int s = 0; s < 8; ++s) {
        help.answers[std::size_t(s)] = input.text();
        help.ticked[std::size_t(s)] = (ticks >> s) & 1;
    }
    help.choicesShown = input.byte() & 1;
    help.questionHeight = input.word();
    help.innerHeight = input.word();
    help.flashCard = input.byte() & 1;
    return help;
}

// The choices that explain themselves: ticked, shown, ending in "?>" with a "<?" before.
inline QList<int> ExplainingChoices(const HelpTextInput &input)
{
    QList<int> explained;
    for (int s = 0; s < 8; ++s) {
        const QString &slot = input.answers[std::size_t(s)];
        if (input.choicesShown && input.ticked[std::size_t(s)] && slot.endsWith(u"?>") && slot.contains(u"<?"))
            explained << s;
    }
    return explained;
}
