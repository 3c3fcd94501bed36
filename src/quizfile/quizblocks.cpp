#include "quizfile/quizblocks.h"

#include "app/random.h"

#include <QStringList>


std::optional<QString> StoredTypeTag(const QString &line)
{
    // One shared text per stored form, so the thousands of questions of a quiz share their tags.
    static const QStringList stored = {"[FC]", "[BL]", "[DD]", "[SO]", "[MC]", "[ES]", "[PA]", "[PB]", "[PC]",
                                       "[PD]", "[PE]", "[PF]", "[PG]", "[PH]", "[PI]", "[PJ]", "[bL]", "[eS]"};
    // Every tag is a letter pair in brackets; no other line comes to one in upper case.
    if (line.size() != 4 || line.at(0) != u'[' || line.at(3) != u']')
        return std::nullopt;
    // "[bL]" and "[eS]" keep their case; every other tag is stored in upper case.
    const QString upper = (line == u"[bL]" || line == u"[eS]") ? line : line.toUpper();
    for (const QString &tag : stored) {
        if (tag == upper)
            return tag;
    }
    return std::nullopt;
}

void RemovePositionLabels(AnswerSlots &slots)
{
    for (int s = 0; s < int(slots.size()); ++s) {
        QString &text = slots[std::size_t(s)];
        const qsizetype start = text.startsWith(u'*') ? 1 : 0;
        if (text.size() < start + 3)
            continue;
        const QChar letter = text.at(start);
        if ((letter == QChar(u'A' + s) || letter == QChar(u'a' + s)) && text.at(start + 1) == u'.'
            && text.at(start + 2) == u' ')
            text.remove(start, 3);
    }
}

QString ShuffledAnswerOrder(int count)
{
    char16_t remaining[8];
    qsizetype left = std::clamp(count, 0, 8);
    for (qsizetype k = 0; k < left; ++k)
        remaining[k] = char16_t(u'0' + k);
    QString order(left, Qt::Uninitialized);
    for (qsizetype k = 0; left > 0; ++k) {
        const auto i = std::min(qsizetype(Rnd() * double(left)), left - 1);
        order[k] = QChar(remaining[i]);
        std::copy(remaining + i + 1, remaining + left, remaining + i);
        --left;
    }
    return order;
}

QString QuestionKey(int chapterCount, int n)
{
    QString key;
    AppendQuestionKey(key, chapterCount, n);
    return key;
}

void AppendQuestionKey(QString &keys, int chapterCount, int n)
{
    // Chapters past the single-byte range share the last letter; they are never offered anyway.
    const int letter = 64 + std::clamp(chapterCount, 0, 191);
    if (n < 0 || n > 9999) {
        keys += QChar(letter) + QString::number(n).rightJustified(4, u'0');
        return;
    }
    const char16_t key[5] = {char16_t(letter), char16_t(u'0' + n / 1000), char16_t(u'0' + n / 100 % 10),
                             char16_t(u'0' + n / 10 % 10), char16_t(u'0' + n % 10)};
    keys.append(QStringView(key, 5));
}

QString WithLineBreakMarks(QString text)
{
    if (!text.contains(u'['))
        return text;
    return text.replace(QStringLiteral("[cr]"), QStringLiteral("[CR]"), Qt::CaseInsensitive);
}
