// Quiz files whose lines run to megabytes: every window that shows one of their texts opens in
// about the time an ordinary quiz takes.

#include "modalscript.h"
#include "realflow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

#include "quiz/choicebox.h"

class TestLongLines : public QObject
{
    Q_OBJECT

private:
    SetupTestBench m_bench;

private Q_SLOTS:
    // A note of 1 MB of words, then a question, seven choices and a help comment of 1 MB each
    // without a blank: the information window, the chapter dialog and the main window each show
    // within a few seconds on a busy machine (whole lines held the windows for minutes), with the
    // first 16,384 characters of each line.
    void megabyteLinesShowSoon()
    {
        m_bench.reset();
        UseRealQuizWindows();
        QTemporaryDir dir;
        const QString path = dir.filePath("long.oqt");
        {
            const QByteArray line(1000 * 1000, 'W');
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("NOTE:" + QByteArray("y ").repeated(500 * 1000) + "\n" + line + "\n*" + line + "\n");
            for (int choice = 2; choice <= 7; ++choice)
                file.write(line + "\n");
            file.write("?" + line + "\n\n");
        }
        State().Location.QuizFilePath = path;
        State().Location.deriveFromPath();

        QElapsedTimer clock;
        clock.start();
        qint64 noteShownAfter = -1;
        QString note;
        ModalScript script({[&](QWidget *information) {
            noteShownAfter = clock.elapsed();
            note = information->findChild<QPlainTextEdit *>("txtNote")->toPlainText();
            information->findChild<QPushButton *>("cmdGoQuiz")->click();
        }});
        LoadChapterDialog();
        QTRY_VERIFY(Shown<frmChapters>());
        QVERIFY2(noteShownAfter >= 0 && noteShownAfter < 10000, qPrintable(QString::number(noteShownAfter) + " ms"));
        QCOMPARE(note.size(), 6 + 16384 - 5);   // "NOTE: " and the line's words after "NOTE:"
        QVERIFY(note.startsWith("NOTE: y y y"));

        clock.restart();
        QTest::mouseClick(Shown<frmChapters>()->findChild<QPushButton *>("cmdQuizMe"), Qt::LeftButton);
        QPointer<frmQuiz> main = Shown<frmQuiz>();
        QVERIFY(main);
        main->grab();
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QCOMPARE(main->txtQuestion->toPlainText(), QString(16384, u'W'));
        QList<qsizetype> choiceLetters;
        for (ChoiceBox *choice : main->chk)
            choiceLetters << choice->text().count(u'W');
        std::sort(choiceLetters.begin(), choiceLetters.end());
        // The right choice loses its mark "*" after the cut.
        QCOMPARE(choiceLetters, QList<qsizetype>({0, 16383, 16384, 16384, 16384, 16384, 16384, 16384}));
        QCOMPARE(State().Questions.HelpComment.value(1), "?" + QString(16383, u'W'));

        // With automatic help the answer's step shows the help comment.
        main->mnuOptionsAutoHelp->setChecked(true);
        clock.restart();
        QTest::mouseClick(main->cmdSubmit, Qt::LeftButton);
        main->grab();
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QVERIFY(main->txtHelpComment->isVisible());
        QVERIFY(main->txtHelpComment->toPlainText().contains(QString(16383, u'W')));
        UnloadAll({main});
    }
};

QTEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
