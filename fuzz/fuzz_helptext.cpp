// The picture marker and help text rules: a text's picture marker, whether there is help, the
// help text and the help box's place, with texts, ticks and measures from the input.

#include "fuzzcheck.h"
#include "helptextinput.h"

#include "quiz/questionpictures.h"

#include <cmath>

// Decodes the input, then checks three groups of rules in turn: the question's picture marker, the
// help text built from the help comment and the ticked choices, and the help box's placement. Any
// broken rule aborts through FUZZ_CHECK; otherwise 0 is returned.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const HelpTextInput input = DecodeHelpTextInput(FuzzInput(data, size));
    const QString &question = input.question;
    // A position of 0 means the text has no marker, and then the name must be empty.
    const PictureMarker marker = FindPictureMarker(question);
    if (marker.position != 0) {
        // The position is the index of the name's first character, just after the '<', and the
        // marker runs to the text's end. For example, "See <a.png>" has size 11 and the '<' at 4,
        // so the position is 5 and mid(5, 5) gives "a.png".
        FUZZ_CHECK(marker.position >= 1 && marker.position <= question.size(), "the marker lies in the text");
        FUZZ_CHECK(question.at(marker.position - 1) == u'<' && question.endsWith(u'>'), "the marker is <name>");
        FUZZ_CHECK(question.mid(marker.position, question.size() - marker.position - 1) == marker.fileName,
                   "the name is what lies between the brackets");
        // The name must be at least four characters long with a '.' fourth from its end; "a.png"
        // has size 5 and at(1) is '.'.
        FUZZ_CHECK(marker.fileName.size() >= 4 && marker.fileName.at(marker.fileName.size() - 4) == u'.',
                   "a three-character extension: " + marker.fileName);
    } else {
        FUZZ_CHECK(marker.fileName.isEmpty(), "no name without a marker");
    }

    const QString &help = input.help;
    const AnswerSlots &answers = input.answers;
    const std::array<bool, 8> &ticked = input.ticked;
    const bool choicesShown = input.choicesShown;
    const PictureMarker helpMarker = FindPictureMarker(help);
    const bool exists = HelpExists(help, choicesShown, answers, ticked);
    // HelpText is given the position of the help comment's own marker, not the question's.
    const QString text = HelpText(help, helpMarker.position, choicesShown, answers, ticked);

    const QList<int> explained = ExplainingChoices(input);
    // Help exists exactly when there is a help comment or at least one ticked, shown choice that
    // explains itself.
    FUZZ_CHECK(exists == (!help.isEmpty() || !explained.isEmpty()),
               "help exists with a help comment or a ticked choice's explanation");
    if (!exists)
        FUZZ_CHECK(text.isEmpty(), "no help, no text");

    // Each explaining choice in turn, "ANSWER X: " and its explanation, joined by " | ".
    QString rest = text;
    // Only headings after the first carry the " | " separator, so this records whether a heading
    // has been consumed yet.
    bool first = true;
    for (const int s : std::as_const(explained)) {
        const QString &slot = answers[std::size_t(s)];
        const QString heading = (first ? QString() : QStringLiteral(" | ")) + QStringLiteral("ANSWER ") + QChar(u'A' + s)
            + QStringLiteral(": ");
        FUZZ_CHECK(rest.startsWith(heading), "choice " + QString(QChar(u'A' + s)) + " is headed in order: " + text);
        rest.remove(0, heading.size());
        // ExplainingChoices kept only slots containing "<?", so indexOf is never -1 here. For
        // "x<?why?>" (size 8), open is 3 and mid(3, 3) gives "why". For "<?>", where "<?" and "?>"
        // overlap, open is 2 and size - 2 is 1, so the explanation is empty.
        const qsizetype open = slot.indexOf(u"<?") + 2;
        QString explanation = slot.size() - 2 > open ? slot.mid(open, slot.size() - 2 - open) : QString();
        explanation.replace(QStringLiteral("&&"), QStringLiteral("&"));
        FUZZ_CHECK(rest.startsWith(explanation), "the explanation follows its heading");
        rest.remove(0, explanation.size());
        first = false;
    }
    // When any choice explained itself, the text is only those explanations and the help comment
    // is not checked; the comment is checked only when no choice explained itself.
    if (!first) {
        FUZZ_CHECK(rest.isEmpty(), "nothing after the last explanation");
    } else if (!help.isEmpty()) {
        // The help comment: without its first character ("?") and its picture marker, "[CR]"
        // made line breaks; put back together, it is the comment again.
        FUZZ_CHECK(!text.contains(u"[CR]"), "no [CR] left");
        // The body skips the leading character and stops before the '<'. For "?hi<a.png>", the '<'
        // is at 3 and the position is 4, so mid(1, 2) gives "hi"; std::max keeps the length at 0
        // when the marker's '<' is the first character.
        const QString body = helpMarker.position != 0 ? help.mid(1, std::max(0, helpMarker.position - 2)) : help.mid(1);
        QString back = text;
        QString bodyBack = body;
        // Newlines on both sides are turned back into "[CR]", so a newline already present in the
        // body does not break the comparison.
        FUZZ_CHECK(back.replace(QChar(u'\n'), QStringLiteral("[CR]")) == bodyBack.replace(QChar(u'\n'), QStringLiteral("[CR]")), "the help text is the comment's");
        // Reassembly is checked only when the marker starts after the first character; at position
        // 1 that first character is the '<' itself.
        if (helpMarker.position >= 2)
            FUZZ_CHECK(help.left(1) + body + u'<' + helpMarker.fileName + u'>' == help,
                       "the comment is its first character, the text and the marker");
    }

    const double questionHeight = input.questionHeight;
    const double innerHeight = input.innerHeight;
    const bool flashCard = input.flashCard;
    const HelpBoxPlacement place = PlaceHelpBox(questionHeight, innerHeight, flashCard);
    const double fullHeight = QuestionBoxHeight(innerHeight);
    FUZZ_CHECK(std::isfinite(fullHeight) && fullHeight >= 0 && fullHeight <= innerHeight, "the question box fits");
    if (flashCard) {
        FUZZ_CHECK(place.questionHeight == questionHeight && place.helpTop == questionHeight
                       && place.helpHeight == questionHeight,
                   "a flash card's help lies below its full question box, as high");
    } else {
        // A top equal to the height, with the two summing to the question height, puts the help in
        // the lower half; a height of 100 gives a top of 50 and a height of 50.
        FUZZ_CHECK(place.helpTop + place.helpHeight == questionHeight && place.helpTop == place.helpHeight,
                   "the help takes the lower half of the question box's area");
        FUZZ_CHECK(place.questionHeight * 2 == fullHeight, "the question box halves while the help shows");
    }
    return 0;
}
