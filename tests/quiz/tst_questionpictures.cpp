/*
 * Checks the picture side of quiz questions: the "<name.ext>" marker that ends a question or help
 * text, the help text built from a help comment and from the explanations of ticked choices, where
 * the help box goes, how a picture is fitted to its room and a frame kept on the screen, and how
 * OpenQuizPicture refuses, decodes and keeps pictures. initTestCase builds one temporary tree of
 * pictures, links and crafted files, and every path-based test reads it through m_media. The
 * decoding tests share process-wide state. QuizPictureDecodes keeps counting across tests, so each
 * test compares against the count it read first. decodingEndsWithTheProgram stops decoding for the
 * whole process, so it is declared, and therefore run, last.
 */
#include "quiz/questionpictures.h"

#include "craftedpictures.h"
#include "lyinggif.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Ticks = std::array<bool, 8>;

// Turns a pattern such as "x..x" into eight tick flags: slots 0 and 3 ticked, every other
// character unticked, slots past the pattern's end left unticked and characters past the eighth
// ignored.
Ticks ticks(const QString &pattern)
{
    // Value-initialised, so slots the pattern does not reach stay false.
    Ticks t{};
    for (int k = 0; k < pattern.size() && k < 8; ++k)
        t[k] = pattern[k] == QLatin1Char('x');
    return t;
}

// Copies up to eight texts into an AnswerSlots; later slots stay default-constructed and texts
// past the eighth are dropped.
AnswerSlots slots(const QStringList &texts)
{
    AnswerSlots s;
    for (int k = 0; k < texts.size() && k < 8; ++k)
        s[k] = texts[k];
    return s;
}

// WriteOnly truncates, so writing a fixture again replaces its whole content.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A BMP header for a 30000 x 30000 picture with no pixels after it: over 3 GB once decoded.
QByteArray hugeBmpHeader()
{
    // A 14-byte file header and a 40-byte info header. Each field is appended as its in-memory
    // bytes, and the BMP format stores them little-endian.
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char *>(&v), 2); };
    // Appending a string literal adds its two characters, not its terminator.
    bytes.append("BM");
    // File size: 54 + 30000 * 30000 * 3 = 2,700,000,054, which still fits in 32 unsigned bits.
    u32(54 + 30000u * 30000u * 3u);
    u32(0);
    // Offset of the pixels: the 14-byte file header plus the 40-byte info header.
    u32(54);
    // Info header size; 40 marks the plain BITMAPINFOHEADER form.
    u32(40);
    u32(30000);
    u32(30000);
    // One plane and 24 bits a pixel, so each row needs 90,000 bytes.
    u16(1);
    u16(24);
    // No compression, then the size of the pixel data, 2,700,000,000 bytes.
    u32(0);
    u32(30000u * 30000u * 3u);
    // 2835 pixels a metre each way, about 72 dots an inch.
    u32(2835);
    u32(2835);
    // Zero colours used and zero important, as a 24-bit picture has no colour table.
    u32(0);
    u32(0);
    // Only 64 bytes follow the header, far short of the pixels it announces, so the picture can
    // only be refused from its header alone.
    bytes.append(QByteArray(64, '\0'));
    return bytes;
}

} // namespace

// Each private slot is a test that QTest runs in declaration order, with each _data slot supplying
// the rows of the test of the same name; the fixtures live as long as the object.
class TestQuestionPictures : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed; it holds quiz/ and secret.png.
    QTemporaryDir m_root;
    QString m_media;   // the quiz's media folder, ending in "/"

private Q_SLOTS:
    // Runs once before any test and builds every fixture the path-based tests read.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // quiz/ holds the pictures; secret.png lies beside it, outside.
        QDir root(m_root.path());
        // Creates quiz and quiz/maps in one call.
        QVERIFY(root.mkpath("quiz/maps"));
        // Ends in "/" so each test can join a plain name straight onto it.
        m_media = root.filePath("quiz") + QLatin1Char('/');
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(m_media + "sun.png"));
        QVERIFY(picture.save(m_media + "maps/world.png"));
        QVERIFY(picture.save(root.filePath("secret.png")));
        // link.png is a symbolic link from inside the folder to secret.png outside it. alias.png
        // links to sun.png inside, so the tests tell the two apart by where a link leads.
        QVERIFY(QFile::link(root.filePath("secret.png"), m_media + "link.png"));
        QVERIFY(QFile::link(m_media + "sun.png", m_media + "alias.png"));
        // A .jpg name on text that no picture reader accepts.
        writeFile(m_media + "notes.jpg", "just some text, not a picture\n");
        writeFile(m_media + "huge.bmp", hugeBmpHeader());
        // Crafted by LyingGif; picturesStayInTheMediaFolder expects it to be refused.
        writeFile(m_media + "late size.gif", LyingGif(0, 17 * 1024 * 1024));

        // 4000 x 3000 is larger than the 1280 x 990 room both ways, so decodedForTheRoom sees it
        // shrink by the tighter factor.
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(QColor(200, 30, 30));
        QVERIFY(photo.save(m_media + "photo.jpg"));
        QImage wide(2560, 400, QImage::Format_RGB32);
        wide.fill(QColor(30, 30, 200));
        QVERIFY(wide.save(m_media + "wide.png"));
        // Saved with a colour table, as drawing programs save a picture of few colours.
        QImage twoColours(3000, 2500, QImage::Format_Mono);
        twoColours.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        twoColours.fill(0);
        QVERIFY(twoColours.save(m_media + "two colours.png"));
        // Converting to Indexed8 keeps the indices, so under the new table index 0 reads as (0,
        // 160, 0), the green decodedForTheRoom expects.
        QImage palette = twoColours.convertToFormat(QImage::Format_Indexed8);
        palette.setColorTable({qRgb(0, 160, 0), qRgb(255, 255, 0), qRgb(0, 0, 0)});
        QVERIFY(palette.save(m_media + "palette.png"));

        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::blue);
        writeFile(m_media + "camera.jpg", JpegWithLargeExif(small));
        // 6000 x 6000 at 8 bytes a pixel once decoded is 288,000,000 bytes.
        writeFile(m_media + "sixteen bits.png", PngWithoutPixels(6000, 6000, 16, 2));
        // 9000 x 8000 at 4 bytes a pixel in full colour is also 288,000,000 bytes.
        writeFile(m_media + "one bit.png", PngWithoutPixels(9000, 8000, 1, 0));
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
                               "<rect width='40' height='30' fill='blue'/></svg>";
        // The same SVG text is saved under a .svg name and under a .png name. Both are expected to
        // be refused, so the content, not the name, decides.
        writeFile(m_media + "drawing.svg", svg);
        writeFile(m_media + "drawing.png", svg);
        // The .ico extension picks the icon writer; like every accepted fixture the picture is 40
        // x 30.
        QVERIFY(small.save(m_media + "icon.ico"));
    }

    // The rows pin the marker rule. The text must end in ">", the last "<" starts the name, and
    // the name must end in a dot and exactly three characters of any kind. The position is the
    // index just after that "<"; 0 with an empty name means no marker.
    void markerRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("fileName");
        // "<" is at index 15, so the name starts at 16.
        QTest::addRow("picture at the end") << "Where is Spain?<map.gif>" << 16 << "map.gif";
        QTest::addRow("name with blanks") << "Look<my old map.png>" << 5 << "my old map.png";
        QTest::addRow("help comment with its ?") << "?See the orbit.<orbit.gif>" << 16 << "orbit.gif";
        // The "<" nearest the end wins: index 3, position 4.
        QTest::addRow("the < nearest the end") << "a<b<map.gif>" << 4 << "map.gif";
        QTest::addRow("extension of any characters") << "Q<x.a b>" << 2 << "x.a b";
        QTest::addRow("empty name") << "Q<.gif>" << 2 << ".gif";
        QTest::addRow("no <") << "Ends in map.gif>" << 0 << "";
        QTest::addRow("four-letter extension") << "A photo<photo.jpeg>" << 0 << "";
        QTest::addRow("two-letter extension") << "A photo<photo.jp>" << 0 << "";
        QTest::addRow("not ending in >") << "Q<map.gif> " << 0 << "";
        // The three characters before ">" are "<if" and no dot precedes them, so the only "<" lies
        // inside the would-be extension and nothing is found.
        QTest::addRow("a < only in the extension") << "Q.<if>" << 0 << "";
        // Four characters are too few to hold a marker.
        QTest::addRow("shorter than five") << "<.a>" << 0 << "";
        QTest::addRow("empty") << "" << 0 << "";
    }

    // Both fields are compared, so a found marker must give the right name as well as the right
    // place.
    void markerRule()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, fileName);
        const PictureMarker marker = FindPictureMarker(text);
        QCOMPARE(marker.position, position);
        QCOMPARE(marker.fileName, fileName);
    }

    // Rows show how help is chosen. While choices show and a ticked slot holds a "<?...?>"
    // explanation, the help is "ANSWER <letter>: <explanation>" for each such ticked slot in slot
    // order, joined by " | ", and the comment is left out. Otherwise the comment is shown without
    // its leading "?" and with [CR] as a line break.
    void helpText_data()
    {
        QTest::addColumn<QString>("helpComment");
        QTest::addColumn<bool>("choicesShown");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("text");
        // A starred Mercury, an unexplained Venus and an empty explanation on Pluto; the [CR] of
        // Mars lies inside its explanation.
        const QStringList explained = {"*Mercury<?Closest.?>", "Venus", "Earth<?Home?>", "Mars<?Red[CR]dust.?>",
                                       "Pluto<?>"};
        // Mercury (A) and Mars (D) are ticked; the [CR] inside an explanation stays as written,
        // unlike the comment's.
        QTest::addRow("ticked explanations in order, not the comment")
            << "?A comment" << true << explained << "x..x" << true << "ANSWER A: Closest. | ANSWER D: Red[CR]dust.";
        QTest::addRow("an unticked explanation is never shown")
            << "?A comment[CR]two lines" << true << explained << ".x" << true << "A comment\ntwo lines";
        // Venus has no explanation and the comment is empty, so HelpExists is false and the text
        // empty.
        QTest::addRow("an unticked explanation alone gives no help") << "" << true << explained << ".x" << false << "";
        // Mercury and Earth are ticked, but with the choices hidden their explanations are
        // ignored.
        QTest::addRow("explanations count only while choices show")
            << "" << false << explained << "x.x" << false << "";
        // The trailing [CR] becomes a trailing line break.
        QTest::addRow("comment of a question without choices") << "?Typed answers.[CR]" << false << explained
                                                               << "x" << true << "Typed answers.\n";
        // In "Pluto<?>" the "<?" and "?>" share one "?". The empty explanation still counts: the
        // help exists and reads "ANSWER E: ".
        QTest::addRow("markers that overlap explain nothing") << "" << true << explained << "....x" << true
                                                              << "ANSWER E: ";
        // Each "&&" of the explanation is halved to "&".
        QTest::addRow("an ampersand of the quiz, doubled for the caption")
            << "" << true << QStringList{"Salt && pepper<?Salt && pepper && more.?>"} << "x" << true
            << "ANSWER A: Salt & pepper & more.";
        QTest::addRow("no help at all") << "" << true << QStringList{"a", "b"} << "xx" << false << "";
    }

    // HelpExists and HelpText are checked on the same row, so the flag and the text must agree.
    void helpText()
    {
        QFETCH(QString, helpComment);
        QFETCH(bool, choicesShown);
        QFETCH(QStringList, answers);
        QFETCH(QString, ticked);
        QFETCH(bool, exists);
        QFETCH(QString, text);
        QCOMPARE(HelpExists(helpComment, choicesShown, slots(answers), ticks(ticked)), exists);
        // A marker position of 0 means the comment has no picture, so all of it is used.
        QCOMPARE(HelpText(helpComment, 0, choicesShown, slots(answers), ticks(ticked)), text);
    }

    // HelpText stops at the "<" of the picture marker, yet still drops the leading "?" and turns
    // [CR] into a line break.
    void helpTextStopsBeforeItsPicture()
    {
        const QString comment = "?Orbit of 88 days.[CR]See the picture.<orbit.gif>";
        const PictureMarker marker = FindPictureMarker(comment);
        QCOMPARE(HelpText(comment, marker.position, false, {}, {}), QString("Orbit of 88 days.\nSee the picture."));
    }

    void helpBox_data()
    {
        QTest::addColumn<bool>("flashCard");
        QTest::addColumn<double>("helpTop");
        QTest::addColumn<double>("helpHeight");
        QTest::addColumn<double>("questionHeight");
        // A client area 7680 twips high: the question box is 2880 high with the help hidden.
        QTest::addRow("shares the question's area") << false << 1440.0 << 1440.0 << 1440.0;
        // A flash card keeps its full 2880 question height, and its help box starts below it at
        // the same height.
        QTest::addRow("flash card: below the full question") << true << 2880.0 << 2880.0 << 2880.0;
    }

    // Outside flash cards the help box takes the lower half of the question's 2880 twips. The
    // question shrinks to 1440, and the help starts at 1440 with the same height.
    void helpBox()
    {
        QFETCH(bool, flashCard);
        QFETCH(double, helpTop);
        QFETCH(double, helpHeight);
        QFETCH(double, questionHeight);
        QCOMPARE(QuestionBoxHeight(7680), 2880.0);
        const HelpBoxPlacement placement = PlaceHelpBox(QuestionBoxHeight(7680), 7680, flashCard);
        QCOMPARE(placement.helpTop, helpTop);
        QCOMPARE(placement.helpHeight, helpHeight);
        QCOMPARE(placement.questionHeight, questionHeight);
    }

    // A picture larger than the room keeps its proportions as it shrinks; a smaller one keeps
    // its size.
    void fitToTheScreen_data()
    {
        // A picture larger than the room shrinks by the smaller of the two room-to-picture ratios.
        // For 4000 x 3000 in 1280 x 990 that is 0.32 rather than 0.33, giving 1280 x 960.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("shown");
        QTest::addRow("smaller") << QSize(200, 150) << QSize(1280, 990) << QSize(200, 150);
        QTest::addRow("exactly the room") << QSize(1280, 990) << QSize(1280, 990) << QSize(1280, 990);
        QTest::addRow("too wide") << QSize(2560, 400) << QSize(1280, 990) << QSize(1280, 200);
        QTest::addRow("too tall") << QSize(400, 1980) << QSize(1280, 990) << QSize(200, 990);
        QTest::addRow("too wide and too tall") << QSize(4000, 3000) << QSize(1280, 990) << QSize(1280, 960);
        // 30000 x 1 scaled by 1280/30000 would be 0.04 pixels high; it is kept at 1.
        QTest::addRow("a line, never less than a pixel") << QSize(30000, 1) << QSize(1280, 990) << QSize(1280, 1);
        // An empty room leaves the size unchanged.
        QTest::addRow("no room known") << QSize(4000, 3000) << QSize() << QSize(4000, 3000);
    }

    void fitToTheScreen()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, room);
        QTEST(FitPictureSize(picture, room), "shown");
    }

    // KeepWithin returns the top-left that moves a frame into the area by the least amount. 900 +
    // 200 passes the bottom at 1020, so y becomes 820; 1100 + 300 passes 1280, so x becomes 980.
    void keptWithinTheScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("topLeft");
        // In the screen's available area of (0, 30, 1280, 990).
        QTest::addRow("inside stays") << QRect(100, 100, 300, 200) << QPoint(100, 100);
        QTest::addRow("past the bottom") << QRect(100, 900, 300, 200) << QPoint(100, 820);
        QTest::addRow("past the right") << QRect(1100, 100, 300, 200) << QPoint(980, 100);
        QTest::addRow("above the top") << QRect(100, 0, 300, 200) << QPoint(100, 30);
        // 1400 x 1100 is larger than 1280 x 990, so it is pinned at the area's top-left, keeping
        // the title bar on screen.
        QTest::addRow("larger: its title bar inside") << QRect(-50, 500, 1400, 1100) << QPoint(0, 30);
    }

    void keptWithinTheScreen()
    {
        QFETCH(QRect, frame);
        QTEST(KeepWithin(frame, QRect(0, 30, 1280, 990)), "topLeft");
    }

    // The rows expect a picture to be shown when its resolved file lies inside the media folder,
    // is a picture by its content, is not SVG, and would decode within a size limit.
    void picturesStayInTheMediaFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::addRow("in the folder") << "sun.png" << true;
        QTest::addRow("in a subfolder") << "maps/world.png" << true;
        QTest::addRow("Windows separator") << "maps\\world.png" << true;
        QTest::addRow("a link within the folder") << "alias.png" << true;
        QTest::addRow(".. that comes back in") << "maps/../sun.png" << true;
        QTest::addRow("missing") << "moon.png" << false;
        QTest::addRow(".. out of the folder") << "../secret.png" << false;
        // This absolute path is joined after m_media like every other name, and is expected to be
        // refused.
        QTest::addRow("absolute name") << "/" + m_root.path().mid(1) + "/secret.png" << false;
        QTest::addRow("a link pointing out") << "link.png" << false;
        QTest::addRow("a text file named .jpg") << "notes.jpg" << false;
        // Its header declares 30000 x 30000 pixels.
        QTest::addRow("too large to decode") << "huge.bmp" << false;
        QTest::addRow("its size told only past 16 MB") << "late size.gif" << false;
        QTest::addRow("its size told past a large EXIF block") << "camera.jpg" << true;
        QTest::addRow("16 bits a channel: 288 MB as Qt decodes it") << "sixteen bits.png" << false;
        QTest::addRow("one bit a pixel: 288 MB in full colour") << "one bit.png" << false;
        // An SVG's decoding cannot be called off: its whole document is parsed first.
        QTest::addRow("an SVG") << "drawing.svg" << false;
        QTest::addRow("an SVG named .png") << "drawing.png" << false;
        QTest::addRow("an icon") << "icon.ico" << true;
        // A directory inside the folder is still refused.
        QTest::addRow("the folder itself") << "maps" << false;
    }

    // An empty size from OpenQuizPicture marks a refused picture.
    void picturesStayInTheMediaFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        const QuizPicture picture = OpenQuizPicture(m_media, m_media + name, QSize(1280, 990));
        QCOMPARE(!picture.size.isEmpty(), shown);
        // result() waits for decoding to finish. Every accepted fixture is 40 x 30, smaller than
        // the room, so it comes back at its own size.
        if (shown)
            QCOMPARE(picture.image.result().size(), QSize(40, 30));
    }

    // A picture is decoded no larger than the room it is shown in, in its own colours.
    void decodedForTheRoom_data()
    {
        // own is the size the file holds; decoded is that size fitted to the room as in
        // fitToTheScreen. 3000 x 2500 into 1280 x 990 uses 990/2500 = 0.396, giving 1188 x 990;
        // into 800 x 600 it uses 600/2500 = 0.24, giving 720 x 600.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("own");
        QTest::addColumn<QSize>("decoded");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("smaller than the room") << "sun.png" << QSize(1280, 990) << QSize(40, 30) << QSize(40, 30)
                                              << QColor(Qt::blue);
        QTest::addRow("photo, too wide and too tall") << "photo.jpg" << QSize(1280, 990) << QSize(4000, 3000)
                                                     << QSize(1280, 960) << QColor(200, 30, 30);
        QTest::addRow("too wide") << "wide.png" << QSize(1280, 990) << QSize(2560, 400) << QSize(1280, 200)
                                  << QColor(30, 30, 200);
        // Red is index 0 of the two-colour table, so the decode must yield the table's colours,
        // not the indices.
        QTest::addRow("two colours") << "two colours.png" << QSize(1280, 990) << QSize(3000, 2500) << QSize(1188, 990)
                                     << QColor(Qt::red);
        QTest::addRow("colour table") << "palette.png" << QSize(800, 600) << QSize(3000, 2500) << QSize(720, 600)
                                      << QColor(0, 160, 0);
    }

    // Checks the centre and two points one pixel in from opposite corners. Each channel may differ
    // by less than 16, which allows for JPEG loss and for smoothing while scaling.
    void decodedForTheRoom()
    {
        QFETCH(QString, name);
        QFETCH(QSize, room);
        QFETCH(QColor, colour);
        const QuizPicture picture = OpenQuizPicture(m_media, m_media + name, room);
        QTEST(picture.size, "own");
        const QImage image = picture.image.result();
        QTEST(image.size(), "decoded");
        const QSize decoded = image.size();
        for (const QPoint at : {QPoint(decoded.width() / 2, decoded.height() / 2), QPoint(1, 1),
                                QPoint(decoded.width() - 2, decoded.height() - 2)}) {
            const QColor seen = image.pixelColor(at);
            QVERIFY2(qAbs(seen.red() - colour.red()) < 16 && qAbs(seen.green() - colour.green()) < 16
                         && qAbs(seen.blue() - colour.blue()) < 16,
                     qPrintable(QString("%1 at %2,%3").arg(seen.name()).arg(at.x()).arg(at.y())));
        }
    }

    // A picture whose header lies about how much it holds: it is opened at the header's size at
    // once, the other window's picture is decoded meanwhile, and once no window wants it its
    // decoding stops without a result. Opened again, it is decoded again.
    void lyingHeaderDecodedAside()
    {
        const QString path = m_media + "lying.gif";
        // The header's size, 640 x 480, comes back at once while decoding still runs.
        writeFile(path, LyingGif(2 * 1024 * 1024));
        QuizPicture lying = OpenQuizPicture(m_media, path, QSize(1280, 990));
        QCOMPARE(lying.size, QSize(640, 480));
        QVERIFY(!lying.image.isFinished());

        QImage other(60, 50, QImage::Format_RGB32);
        other.fill(Qt::green);
        QVERIFY(other.save(m_media + "meanwhile.png"));
        const QuizPicture help = OpenQuizPicture(m_media, m_media + "meanwhile.png", QSize(1280, 990));
        // QTRY_VERIFY polls while processing events, by default for up to five seconds. The second
        // picture finishes while the first still decodes, so one slow picture does not hold up
        // another.
        QTRY_VERIFY(help.image.isFinished());
        QCOMPARE(help.image.result().pixelColor(30, 25), QColor(Qt::green));
        QVERIFY(!lying.image.isFinished());

        // This copy of the future does not keep the decode wanted: once the QuizPicture is reset,
        // the decode is expected to finish with no result.
        const QFuture<QImage> calledOff = lying.image;
        lying = {};
        QTRY_VERIFY(calledOff.isFinished());
        QCOMPARE(calledOff.resultCount(), 0);
        // A called-off decode leaves nothing kept, so opening the same file again starts a new
        // decode that is still unfinished.
        const QuizPicture again = OpenQuizPicture(m_media, path, QSize(1280, 990));
        QCOMPARE(again.size, QSize(640, 480));
        QVERIFY(!again.image.isFinished());
    }

    // The question's window and the help picture's, showing one picture, decode it once; a
    // picture changed since, or read for another room, is decoded again.
    void decodedOncePerPicture()
    {
        // 1600 x 1200 into 1280 x 990 scales by 0.8, giving the 1280 x 960 checked below.
        const QString path = m_media + "kept.png";
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        // The counter keeps counting across tests, so only differences from this reading are
        // compared.
        const int before = QuizPictureDecodes();
        const QuizPicture question = OpenQuizPicture(m_media, path, QSize(1280, 990));
        const QuizPicture help = OpenQuizPicture(m_media, path, QSize(1280, 990));
        // Two opens of one file for the same room make one decode, and both get equal images.
        QCOMPARE(QuizPictureDecodes(), before + 1);
        QCOMPARE(help.image.result().size(), QSize(1280, 960));
        QCOMPARE(help.image.result(), question.image.result());

        // Another room means another decode. It is waited for so that nothing still reads the file
        // while it is rewritten below.
        OpenQuizPicture(m_media, path, QSize(640, 480)).image.waitForFinished();
        QCOMPARE(QuizPictureDecodes(), before + 2);

        picture.fill(Qt::blue);
        QVERIFY(picture.save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The modification time is moved a minute ahead so the change shows even where two saves
        // within one second leave the time as it was.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        const QuizPicture changed = OpenQuizPicture(m_media, path, QSize(1280, 990));
        QCOMPARE(QuizPictureDecodes(), before + 3);
        // The centre of the 1280 x 960 decode shows the new blue.
        QCOMPARE(changed.image.result().pixelColor(640, 480), QColor(Qt::blue));
    }

    // The question's picture and the help picture are both kept: showing either again decodes
    // neither.
    void twoPicturesKept()
    {
        // Opening sun.png again after wide.png makes no third decode, so both pictures are kept at
        // once.
        const int before = QuizPictureDecodes();
        const QuizPicture question = OpenQuizPicture(m_media, m_media + "sun.png", QSize(1000, 700));
        const QuizPicture help = OpenQuizPicture(m_media, m_media + "wide.png", QSize(1000, 700));
        const QuizPicture again = OpenQuizPicture(m_media, m_media + "sun.png", QSize(1000, 700));
        QCOMPARE(QuizPictureDecodes(), before + 2);
        QCOMPARE(again.image.result(), question.image.result());
        // 2560 x 400 into 1000 x 700 scales by 1000/2560 = 0.390625; 400 x 0.390625 = 156.25 gives
        // 156.
        QCOMPARE(help.image.result().size(), QSize(1000, 156));
    }

    // As the program ends, a picture still decoding is called off and waited for. Last: nothing
    // decodes after it.
    void decodingEndsWithTheProgram()
    {
        const QString path = m_media + "endless.gif";
        writeFile(path, LyingGif(2 * 1024 * 1024));
        const QuizPicture lying = OpenQuizPicture(m_media, path, QSize(1280, 990));
        // Waits until the lying GIF is counted as decoding.
        QTRY_COMPARE(QuizPicturesDecoding(), 1);
        // Returns only after the decode has stopped: the count is 0 at once, and the future is
        // finished with no result.
        EndPictureDecoding();
        QCOMPARE(QuizPicturesDecoding(), 0);
        QVERIFY(lying.image.isFinished());
        QCOMPARE(lying.image.resultCount(), 0);
    }
};

// A QCoreApplication is enough here, as only QImage and files are used. The .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestQuestionPictures)
#include "tst_questionpictures.moc"
