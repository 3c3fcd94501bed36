#include "quizfile/quizpools.h"

#include "app/random.h"

#include <QStringList>

#include <algorithm>
#include <vector>

QString PoolIndexEntry(int item)
{
    return QString::number(item).rightJustified(4, u'x');
}

bool AppendPoolItem(LoadedQuiz &quiz, int pool, const QString &text)
{
    if (pool < 0 || pool >= PoolCount)
        return false;
    QStringList &items = quiz.PoolItems[std::size_t(pool)];
    if (items.size() >= MaxPoolItems)
        return false;
    // The entry of item i, written in place: its digits led by "x" to four characters.
    const int item = int(items.size());
    char16_t entry[4] = {u'x', u'x', u'x', char16_t(u'0' + item % 10)};
    if (item >= 10)
        entry[2] = char16_t(u'0' + item / 10 % 10);
    if (item >= 100)
        entry[1] = char16_t(u'0' + item / 100);
    quiz.PoolIndex[std::size_t(pool)] += QStringView(entry, 4);
    items.append(text);
    quiz.PoolItemNumbers[std::size_t(pool)].clear();   // made again by the next pool question
    return true;
}

void FillFromPool(LoadedQuiz &quiz, int n)
{
    const int pool = quiz.PoolNumber - 1;
    if (pool < 0 || pool >= PoolCount || n < 0 || n >= quiz.FileAnswers.size())
        return;
    const QStringList &items = quiz.PoolItems[std::size_t(pool)];
    AnswerSlots &slots = quiz.FileAnswers[n];

    const int listed = std::clamp(quiz.AnswerCount, 0, int(slots.size()));
    for (int s = 0; s < listed; ++s) {
        if (!slots[std::size_t(s)].startsWith(u'*'))
            slots[std::size_t(s)].prepend(u'*');
    }

    // The items still available for drawing are those of the pool's index (which lists the
    // items in order, one entry each) but the ones taken out: items equal to a listed answer and
    // items drawn. Only the few taken out are kept, in order, so the k-th available item is
    // found by stepping over them.
    QMultiHash<QString, int> &numbers = quiz.PoolItemNumbers[std::size_t(pool)];
    if (numbers.size() != items.size()) {
        numbers.clear();
        for (int i = 0; i < items.size(); ++i)
            numbers.insert(items.at(i), i);
    }
    const qsizetype entries = std::min(quiz.PoolIndex[std::size_t(pool)].size() / 4, items.size());
    std::vector<qsizetype> takenOut;
    const auto takeOut = [&takenOut](qsizetype item) {
        const auto at = std::lower_bound(takenOut.begin(), takenOut.end(), item);
        if (at == takenOut.end() || *at != item)
            takenOut.insert(at, item);
    };
    for (int s = 0; s < listed; ++s) {
        const QString bare = slots[std::size_t(s)].mid(1);
        for (auto [at, end] = numbers.equal_range(bare); at != end; ++at) {
            if (*at < entries)
                takeOut(*at);
        }
    }

    int used = listed;
    for (int s = listed; s < int(slots.size()); ++s) {
        const qsizetype left = entries - qsizetype(takenOut.size());
        if (left <= 0)
            break;
        const auto k = std::min(qsizetype(Rnd() * double(left)), left - 1);
        qsizetype item = k;
        for (const qsizetype out : takenOut) {
            if (out > item)
                break;
            ++item;
        }
        slots[std::size_t(s)] = items.at(item);
        takeOut(item);
        used = s + 1;
    }
    quiz.AnswerCount = used;
}
