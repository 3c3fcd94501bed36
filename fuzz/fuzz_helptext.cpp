// The picture marker and help text rules: a text's picture marker, whether there is help, the
// help text and the help box's place, with texts, ticks and measures from the input.

#include "fuzzcheck.h"

#include "quiz/questionpictures.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString question = input.text();
    const PictureMarker marker = FindPictureMarker(question);
    if (marker.position != 0) {
        FUZZ_CHECK(marker.position >= 1 && marker.position <= question.size(), "the marker lies in the text");
        FUZZ_CHECK(question.at(marker.position - 1) == u'<' && question.endsWith(u'>'), "the marker is <name>");
        FUZZ_CHECK(question.mid(marker.position, question.size() - marker.position - 1) == marker.fileName,
                   "the name is what lies between the brackets");
        FUZZ_CHECK(marker.fileName.size() >= 4 && marker.fileName.at(marker.fileName.size() - 4) == u'.',
                   "a three-character extension: " + marker.fileName);
    } else {
        FUZZ_CHECK(marker.fileName.isEmpty(), "no name without a marker");
    }

    const QString help = input.text();
    AnswerSlots answers;
    std::array<bool, 8> ticked{};
    const uint8_t ticks = input.byte();
    for (int s = 0; s < 8; ++s) {
        answers[std::size_t(s)] = input.text();
        ticked[std::size_t(s)] = (ticks >> s) & 1;
    }
    const bool choicesShown = input.byte() & 1;
    const PictureMarker helpMarker = FindPictureMarker(help);
    const bool exists = HelpExists(help, choicesShown, answers, ticked);
    const QString text = HelpText(help, helpMarker.position, choicesShown, answers, ticked);
    if (!exists)
        FUZZ_CHECK(help.isEmpty(), "no help only without a help comment");

    const double questionHeight = input.word();
    const double innerHeight = input.word();
    const HelpBoxPlacement place = PlaceHelpBox(questionHeight, innerHeight, input.byte() & 1);
    FUZZ_CHECK(std::isfinite(place.helpTop) && std::isfinite(place.helpHeight) && std::isfinite(place.questionHeight),
               "finite measures");
    FUZZ_CHECK(std::isfinite(QuestionBoxHeight(innerHeight)), "a finite question box");
    return 0;
}
