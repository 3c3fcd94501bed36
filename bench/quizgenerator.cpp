/*
 * Builds the text of made-up quizzes for the benchmarks and an enciphered form of that text.
 * GenerateQuiz writes a header, then, when poolItems is above zero, ten pools A to J of poolItems
 * lines each, then shape.blocks question blocks separated by blank lines, with a chapter line
 * every perChapter blocks. block chooses each block's text from n % 10, so the ten kinds repeat in
 * turn. EncipherQuiz splits the plain text with SplitQuizLines and enciphers it line by line after
 * a marker and a seed line, ending every line with CR LF.
 */
#include "quizgenerator.h"

#include "quizfile/quizcipher.h"
#include "quizfile/quizlines.h"

#include <QString>

namespace {

// Question and answer texts as long as teachers write them, so the quiz has a real quiz's size
// (about 2.5 MB at its largest).
const QByteArray Sentence = " Read it carefully: the planets, their moons and the ways they move all count here.";
const QByteArray Phrase = " as the teacher explained";

// One block of the given kind; n numbers the texts so no two blocks are alike.
QByteArray block(int kind, int n, int poolItems)
{
    // Starting every text with n keeps blocks distinct, and Sentence pads each one toward a real
    // question's length.
    const QByteArray number = QByteArray::number(n) + Sentence;
    switch (kind) {
    case 0:
        return "Which of these is question " + number + "?\n*Right & proper" + Phrase + "\nWrong" + Phrase
            + "<?Not this one, the book says otherwise.?>\nAlso wrong" + Phrase + "\nStill wrong" + Phrase
            + "\n?A hint[cr]on two lines, the second one longer than the first.\n";
    case 1:
        return "Put question " + number + " in file order.\n[SO]\nA. First" + Phrase + "\n*B. Second" + Phrase
            + "\nC. Third" + Phrase + "\n";
    case 2:
        return "Fill in " + number + ": the ___ sat on the mat.\n[BL]\ncat\nkitten\n";
    case 3:
        return "Exactly " + number + "?\n[bL]\nCat\n";
    case 4:
        return "Order the steps of " + number + ".\n[DD]\nOne" + Phrase + "\nTwo" + Phrase + "\nThree" + Phrase
            + "\nFour" + Phrase + "\nFive" + Phrase + "\n";
    case 5:
        return "Describe " + number + ".\n[ES]\nA. A model answer" + Phrase + "\nB. on two lines" + Phrase + "\n";
    case 6:
        return "Card " + number + "\n?The back of card " + number + "\n";
    default: {
        // With no pools written, a pool question would name nothing, so these blocks become plain
        // questions instead.
        if (poolItems == 0)
            return "Plain question " + number + "?\n*Yes\nNo\n";
        // The pool letter comes from the tens digit and the item from n modulo poolItems: n = 37
        // with 1000 items gives pool D, item 37. Both always name a line GenerateQuiz wrote, since
        // the letter stays within A to J and the item stays below poolItems.
        const char pool = char('A' + (n / 10) % 10);
        return "Pool question " + number + "?\n[P" + QByteArray(1, pool) + "]\nPool " + QByteArray(1, pool) + " item "
            + QByteArray::number(n % poolItems) + "\n";
    }
    }
}

} // namespace

QByteArray GenerateQuiz(const GeneratedQuizShape &shape)
{
    QByteArray text = "TITL: A made-up quiz\nAUTH: The benchmark\nMVER: 3.00 <RECY>\nTIME: 30\n";
    if (shape.poolItems > 0) {
        for (int p = 0; p < 10; ++p) {
            const QByteArray letter(1, char('A' + p));
            text += "[POOL" + letter + "]\n";
            for (int i = 0; i < shape.poolItems; ++i)
                text += "Pool " + letter + " item " + QByteArray::number(i) + "\n";
            text += "[/POOL" + letter + "]\n";
        }
    }
    // Ceiling division, so the chapters cover every block: 9999 blocks over 25 chapters give (9999
    // + 24) / 25 = 400 per chapter. With no chapters, the condition below never holds and no
    // chapter line is written.
    const int perChapter = shape.chapters > 0 ? (shape.blocks + shape.chapters - 1) / shape.chapters : shape.blocks;
    for (int n = 1; n <= shape.blocks; ++n) {
        // Chapter lines go before blocks 1, 401, 801 and so on; block 9801 opens chapter (9800 /
        // 400) + 1 = 25, the last one.
        if (shape.chapters > 0 && (n - 1) % perChapter == 0)
            text += "'Chapter " + QByteArray::number((n - 1) / perChapter + 1) + "\n";
        // Kinds 7 to 9 are pool questions, so they are about a third of the quiz.
        text += block(n % 10, n, shape.poolItems);
        // A blank line separates blocks, but none follows the last.
        if (n < shape.blocks)
            text += "\n";
    }
    return text;
}

QByteArray EncipherQuiz(const QByteArray &plain)
{
    const QByteArray seedLine = "Enciphered for measuring";
    // The key position is the byte at index 9 of the seed line modulo 32, so it lies in 0 to 31.
    int keyPos = static_cast<unsigned char>(seedLine.at(9)) % 32;
    QByteArray out = QByteArray(EncipheredFileMarker) + "\r\n" + seedLine + "\r\n";
    for (const QByteArray &line : SplitQuizLines(plain))
        out += EncipherLine(line, keyPos).value_or(QByteArray()) + "\r\n";
    return out;
}
