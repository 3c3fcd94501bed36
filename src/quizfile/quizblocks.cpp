#include "quizfile/quizblocks.h"

#include "app/random.h"

#include <QStringList>

std::optional<QString> StoredTypeTag(const QString &line)
{
    static const QStringList tags = {"[FC]", "[BL]", "[DD]", "[SO]", "[MC]", "[ES]", "[PA]", "[PB]",
                                     "[PC]", "[PD]", "[PE]", "[PF]", "[PG]", "[PH]", "[PI]", "[PJ]"};
    if (line == u"[bL]" || line == u"[eS]")
        return line;
    const QString upper = line.toUpper();
    if (tags.contains(upper))
        return upper;
    return std::nullopt;
}

void RemovePositionLabels(AnswerSlots &slots)
{
    for (int s = 0; s < int(slots.size()); ++s) {
        QString &text = slots[std::size_t(s)];
        const qsizetype start = text.startsWith(u'*') ? 1 : 0;
        const QString label = text.mid(start, 3);
        const QString capital = QChar(u'A' + s) + QStringLiteral(". ");
        const QString small = QChar(u'a' + s) + QStringLiteral(". ");
        if (label == capital || label == small)
            text.remove(start, 3);
    }
}

QString ShuffledAnswerOrder(int count)
{
    QString remaining = QStringLiteral("01234567").left(std::clamp(count, 0, 8));
    QString order;
    while (!remaining.isEmpty()) {
        const auto i = std::min(qsizetype(Rnd() * double(remaining.size())), remaining.size() - 1);
        order.append(remaining.at(i));
        remaining.remove(i, 1);
    }
    return order;
}

QString QuestionKey(int chapterCount, int n)
{
    // Chapters past the single-byte range share the last letter; they are never offered anyway.
    const int letter = 64 + std::clamp(chapterCount, 0, 191);
    return QChar(letter) + QString::number(n).rightJustified(4, u'0');
}

QString WithLineBreakMarks(QString text)
{
    return text.replace(QStringLiteral("[cr]"), QStringLiteral("[CR]"), Qt::CaseInsensitive);
}
