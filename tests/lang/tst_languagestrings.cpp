#include "lang/languagestrings.h"
#include "platform/settingsstore.h"

#include <QSet>
#include <QTest>

class TestLanguageStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
    }

    void normalisation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addRow("German") << "Deu" << "Deu";
        QTest::addRow("Spanish") << "Esp" << "Esp";
        QTest::addRow("Portuguese") << "Por" << "Por";
        QTest::addRow("French") << "Fra" << "Fra";
        QTest::addRow("Norwegian") << "Nor" << "Nor";
        QTest::addRow("English") << "Eng" << "Eng";
        QTest::addRow("empty") << "" << "Eng";
        QTest::addRow("lower case") << "eng" << "Eng";
        QTest::addRow("upper case") << "DEU" << "Eng";
        QTest::addRow("trailing blank") << "Deu " << "Eng";
        QTest::addRow("other word") << "Klingon" << "Eng";
    }

    void normalisation()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        SaveOrvaSetting("Settings", "Language", stored);
        LoadLanguageStrings();
        QCOMPARE(Language().CurrentLanguage, expected);
    }

    void missingSettingGivesEnglish()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        Language().LngQuizMe.clear();
        LoadLanguageStrings();
        QCOMPARE(Language().CurrentLanguage, QString("Eng"));
        QCOMPARE(Language().LngQuizMe, QString("Quiz Me!"));
    }

    void germanColumnInEveryText()
    {
        SaveOrvaSetting("Settings", "Language", "Deu");
        LoadLanguageStrings();
        const LanguageStrings &lang = Language();
        QCOMPARE(lang.LngFileMenu, QString("Datei"));
        QCOMPARE(lang.LngReopenQuiz, QString::fromUtf8("Öffnen"));
        QCOMPARE(lang.LngSelectAll, QString::fromUtf8("WÄHALEN SIE ALLE"));
        QCOMPARE(lang.LngQuizAllows, QString::fromUtf8("DIESE PRÜFUNG ERLAUBT DEM BENUTZER,"));
        QCOMPARE(lang.LngEnterMinSec, QString("Kommen Sie mit \"Minuten:Sekunden\"."));
        QCOMPARE(lang.LngQ, QString("F"));
        QCOMPARE(lang.LngViewSummary, QString("Zusammenfassung"));
        QCOMPARE(lang.LngRetakeEntireMsg,
                 QString::fromUtf8("Die Prüfung, die Sie gerade nahmen, wird jetzt zurückgestellt und wiederbegonnen."));
    }

    void switchingLeavesNoTextOfTheFirstLanguage()
    {
        LanguageStrings spanish;
        FillLanguageStrings(spanish, "Esp");
        LanguageStrings strings = spanish;
        FillLanguageStrings(strings, "Nor");
        LanguageStrings norwegian;
        FillLanguageStrings(norwegian, "Nor");
        for (const LanguageTextEntry &entry : LanguageTextEntries())
            QCOMPARE(strings.*entry.member, norwegian.*entry.member);
        QCOMPARE(strings.LngHelpMenu, QString("Hjelp"));
        QCOMPARE(strings.LngOutOf, QString("av"));
    }

    // Every language fills every one of the 42 texts, and the texts that the windows lay out
    // by length keep their shape.
    void everyLanguagesTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("scoreBlanks");
        QTest::addRow("Eng") << "Eng" << 7;
        QTest::addRow("Esp") << "Esp" << 8;
        QTest::addRow("Por") << "Por" << 9;
        QTest::addRow("Fra") << "Fra" << 7;
        QTest::addRow("Deu") << "Deu" << 7;
        QTest::addRow("Nor") << "Nor" << 7;
    }

    void everyLanguagesTexts()
    {
        QFETCH(QString, code);
        QFETCH(int, scoreBlanks);
        LanguageStrings strings;
        FillLanguageStrings(strings, code);
        QCOMPARE(strings.CurrentLanguage, code);
        QCOMPARE(LanguageTextEntries().size(), std::size_t(42));
        QSet<QString> names;
        for (const LanguageTextEntry &entry : LanguageTextEntries()) {
            QVERIFY2(!(strings.*entry.member).isEmpty(), entry.name);
            names.insert(QString::fromLatin1(entry.name));
        }
        QCOMPARE(names.size(), 42);

        QCOMPARE(strings.LngYourScore.size(), 19);
        QCOMPARE(strings.LngYourScore.left(scoreBlanks), QString(scoreBlanks, ' '));
        QVERIFY(strings.LngYourScore.at(scoreBlanks) != ' ');
        QVERIFY(strings.LngYourScore.endsWith(": "));
        QVERIFY(strings.LngNote.endsWith(": "));

        // Three parts joined by line breaks, the first two by an empty line.
        const QStringList lines = strings.LngMonoFontMsg.split("\r\n");
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(1).isEmpty());

        // Only English menu texts carry access keys.
        QCOMPARE(strings.LngFileMenu.contains('&'), code == "Eng");
    }

    void englishMonoFontMessage()
    {
        LanguageStrings strings;
        FillLanguageStrings(strings, "Eng");
        QCOMPARE(strings.LngMonoFontMsg.split("\r\n"),
                 QStringList({"This quiz recommends a Monotype font for the Question Window.", "",
                              "Press OK to go with the suggested Monotype font",
                              "or Cancel to stick with the User Defined Fonts."}));
    }
};

QTEST_GUILESS_MAIN(TestLanguageStrings)
#include "tst_languagestrings.moc"
