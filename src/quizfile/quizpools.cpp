#include "quizfile/quizpools.h"

#include "app/random.h"

#include <QStringList>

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
    quiz.PoolIndex[std::size_t(pool)] += PoolIndexEntry(int(items.size()));
    items.append(text);
    return true;
}

void FillFromPool(LoadedQuiz &quiz, int n)
{
    const int pool = quiz.PoolNumber - 1;
    if (pool < 0 || pool >= PoolCount || n < 0 || n >= quiz.FileAnswers.size())
        return;
    const QStringList &items = quiz.PoolItems[std::size_t(pool)];
    const QString &index = quiz.PoolIndex[std::size_t(pool)];
    AnswerSlots &slots = quiz.FileAnswers[n];

    // The entries still available for drawing.
    QStringList available;
    for (qsizetype at = 0; at + 4 <= index.size(); at += 4)
        available.append(index.mid(at, 4));

    const int listed = std::clamp(quiz.AnswerCount, 0, int(slots.size()));
    for (int s = 0; s < listed; ++s) {
        QString &answer = slots[std::size_t(s)];
        if (!answer.startsWith(u'*'))
            answer.prepend(u'*');
        const QString bare = answer.mid(1);
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i) == bare)
                available.removeAll(PoolIndexEntry(i));
        }
    }

    int used = listed;
    for (int s = listed; s < int(slots.size()) && !available.isEmpty(); ++s) {
        const auto k = std::min(qsizetype(Rnd() * double(available.size())), available.size() - 1);
        const int item = QString(available.at(k)).remove(u'x').toInt();
        if (item >= 0 && item < items.size())
            slots[std::size_t(s)] = items.at(item);
        available.removeAt(k);
        used = s + 1;
    }
    quiz.AnswerCount = used;
}
