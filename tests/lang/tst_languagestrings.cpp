/*
 * Checks that the language strings are filled from the stored Language setting, and that each of
 * the six language codes gives its expected texts. Tests either write the setting with
 * SaveOrvaSetting, call LoadLanguageStrings and read the result through Language(), or fill a
 * local LanguageStrings directly with FillLanguageStrings and a code. LanguageTextEntries() pairs
 * each text's name with a pointer to its LanguageStrings member, so the table-driven tests reach
 * every field through that pointer instead of naming it. The settings store and the Language()
 * object are shared by all tests, so each test writes the setting it needs before loading.
 */
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// Each slot with a _data twin runs once per row added there; the rest run once, in the order they
// are declared.
class TestLanguageStrings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before any test, so every SaveOrvaSetting and LoadLanguageStrings call below has a
    // MemorySettingsStore installed to work with.
    void initTestCase()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
    }

    // Only the six exact codes are kept and anything else falls back to Eng. The rows show the
    // match is exact and case-sensitive: "eng" and "DEU" both become "Eng", and "Deu " with a
    // trailing blank is not trimmed to Deu.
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
        // The setting must be written before LoadLanguageStrings runs, since the load is what
        // turns it into CurrentLanguage.
        SaveOrvaSetting("Settings", "Language", stored);
        LoadLanguageStrings();
        QCOMPARE(Language().CurrentLanguage, expected);
    }

    void missingSettingGivesEnglish()
    {
        // A fresh store has no Language setting at all, unlike the empty string of the "empty"
        // row. Later tests keep this store, which is why each of them writes its own setting.
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        // Clearing one text first shows that the load fills it again, instead of leaving an
        // earlier language's value in place.
        Language().LngQuizMe.clear();
        LoadLanguageStrings();
        QCOMPARE(Language().CurrentLanguage, QString("Eng"));
        QCOMPARE(Language().LngQuizMe, QString("Quiz Me!"));
    }

    // Every one of the 42 texts in each of the six languages, as the language table gives them,
    // filled through the stored setting.
    void everyText_data()
    {
        // Each list holds six texts in the order of LanguageCodes(), because everyText pairs
        // texts.at(i) with LanguageCodes().at(i).
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");   // English, Spanish, Portuguese, French, German, Norwegian
        QTest::addRow("LngFileMenu") << "LngFileMenu" << QStringList{u"&File"_s, u"Fichero"_s, u"Lima"_s,
            u"Fichier"_s, u"Datei"_s, u"Fil"_s};
        QTest::addRow("LngReopenQuiz") << "LngReopenQuiz" << QStringList{u"&Re-Open Quendel Cards"_s, u"Abierto"_s,
            u"Aberto"_s, u"Ouvert"_s, u"Öffnen"_s, u"Åpne"_s};
        QTest::addRow("LngExit") << "LngExit" << QStringList{u"E&xit ORVA"_s, u"Salga del ORVA"_s,
            u"Retire o ORVA"_s, u"Sortez le ORVA"_s, u"Nehmen Sie den ORVA heraus"_s, u"Forlat ORVA"_s};
        QTest::addRow("LngHelpMenu") << "LngHelpMenu" << QStringList{u"&Help"_s, u"Ayuda"_s, u"Ajuda"_s, u"Aide"_s,
            u"Hilfe"_s, u"Hjelp"_s};
        QTest::addRow("LngHelpContents") << "LngHelpContents" << QStringList{u"&Contents and Index"_s,
            u"Contenido De la Ayuda"_s, u"Índices Da Ajuda"_s, u"Table des matières D'Aide"_s, u"Hilfe Inhalt"_s,
            u"Hjelpeliste"_s};
        QTest::addRow("LngAbout") << "LngAbout" << QStringList{u"&About the ORVA"_s, u"Sobre el ORVA"_s,
            u"Sobre o ORVA"_s, u"Au sujet du ORVA"_s, u"Über die ORVA"_s, u"Om ORVA"_s};
        QTest::addRow("LngQuizMe") << "LngQuizMe" << QStringList{u"Quiz Me!"_s, u"¡Concurso!"_s, u"Teste-me!"_s,
            u"Je joue!"_s, u"Prüfung!"_s, u"Test Meg!"_s};
        QTest::addRow("LngHowMany") << "LngHowMany" << QStringList{u"How Many Shall We Do?"_s, u"¿Cuántos Hacer?"_s,
            u"Quanto Devemos Nós Fazer?"_s, u"Que Devons-nous Faire?"_s, u"Wieviele Sollen Wir Tun?"_s,
            u"Hvor mange skal vi gjøre?"_s};
        QTest::addRow("LngSelectAll") << "LngSelectAll" << QStringList{u"SELECT ALL CHAPTERS"_s,
            u"SELECCIONE TODOS"_s, u"SELECIONE TUDO"_s, u"CHOISISSEZ TOUS"_s, u"WÄHALEN SIE ALLE"_s, u"VELG ALLE"_s};
        QTest::addRow("LngUnselectAll") << "LngUnselectAll" << QStringList{u"UNSELECT ALL"_s, u"NINGUNO"_s,
            u"NENHUM"_s, u"AUCUN"_s, u"KEIN"_s, u"INGEN"_s};
        QTest::addRow("LngChooseChapters") << "LngChooseChapters" << QStringList{
            u"Choose Which Chapters You Wish to Be Quizzed On."_s, u"Elija los capítulos para este concurso."_s,
            u"Escolha os capítulos para este teste."_s, u"Choisissez les chapitres pour ce jeu."_s,
            u"Wählen Sie die Kapitel für diese Prüfung."_s, u"Velg kapittel for denne testen."_s};
        QTest::addRow("LngChooseAmount") << "LngChooseAmount" << QStringList{
            u"Choose the Amount of Questions for this Quiz."_s, u"Elija la cantidad de preguntas."_s,
            u"Escolha a quantidade de perguntas."_s, u"Choisissez la quantité de questions."_s,
            u"Wählen Sie die Menge von Fragen."_s, u"Velg antall spørsmål."_s};
        QTest::addRow("LngAvailFromChapters") << "LngAvailFromChapters" << QStringList{
            u"questions available from the selected chapters."_s,
            u"preguntas disponibles de los capítulos seleccionados."_s,
            u"questiona disponível dos capítulos selecionados."_s, u"questions disponibles pour ce jeu."_s,
            u"fragt vorhandenes von den vorgewählten Kapiteln."_s,
            u"spørsmål tilgjengelig fra de utvalgte kapitlene."_s};
        QTest::addRow("LngAvailFromQuiz") << "LngAvailFromQuiz" << QStringList{
            u"questions available from the selected quiz."_s, u"pregunta disponible del concurso seleccionado."_s,
            u"questiona disponível do teste selecionado."_s, u"interroge fourni par le jeu choisi."_s,
            u"fragt vorhandenes von der vorgewählten Prüfung."_s,
            u"spørsmål tilgjengelig fra de utvalgte testene."_s};
        QTest::addRow("LngLetsGo") << "LngLetsGo" << QStringList{u"Let's Go!"_s, u"¡Vamos!"_s, u"Vamos!"_s,
            u"Allons!"_s, u"Gehen Sie!"_s, u"Gå i gang!"_s};
        QTest::addRow("LngQuizTitle") << "LngQuizTitle" << QStringList{u"QUIZ TITLE"_s, u"TÍTULO"_s, u"TÍTULO"_s,
            u"TITRE"_s, u"TITEL"_s, u"TITTEL"_s};
        QTest::addRow("LngAuthor") << "LngAuthor" << QStringList{u"AUTHOR"_s, u"AUTOR"_s, u"AUTOR"_s, u"AUTEUR"_s,
            u"AUTOR"_s, u"FORFATTER"_s};
        QTest::addRow("LngCompiledBy") << "LngCompiledBy" << QStringList{u"COMPILED BY"_s, u"RECOPILADOR"_s,
            u"COMPILADOR"_s, u"COMPILATEUR"_s, u"KOMPILIERT"_s, u"KOMPILATOR"_s};
        QTest::addRow("LngAnonymous") << "LngAnonymous" << QStringList{u"Anonymous"_s, u"Anónimo"_s,
            u"Desconhecido"_s, u"Anonyme"_s, u"Anonym"_s, u"Anonym"_s};
        QTest::addRow("LngModified") << "LngModified" << QStringList{u"MODIFIED"_s, u"FECHA"_s, u"DATA"_s, u"DATE"_s,
            u"DATUM"_s, u"OPPDATERT"_s};
        QTest::addRow("LngMinVersion") << "LngMinVersion" << QStringList{u"MIN. ORVA"_s, u"VER. MÍNIMA"_s,
            u"VER. MÍNIMA"_s, u"V. MINIMUM"_s, u"MINIMALE V."_s, u"MINI ORVA"_s};
        // The trailing ": " is part of the text in every language, and everyLanguagesTexts checks
        // it again.
        QTest::addRow("LngNote") << "LngNote" << QStringList{u"NOTE: "_s, u"NOTA: "_s, u"NOTA: "_s, u"NOTE: "_s,
            u"ANMERKUNG: "_s, u"MERK: "_s};
        QTest::addRow("LngTimer") << "LngTimer" << QStringList{u"Timer"_s, u"Reloj"_s, u"Temporizador"_s,
            u"Temporisateur"_s, u"Taktgeber"_s, u"Tempomåler"_s};
        QTest::addRow("LngNoTimer") << "LngNoTimer" << QStringList{u"No Timer"_s, u"Ningún Reloj"_s,
            u"Nenhum Temporizador"_s, u"Aucun Temporisateur"_s, u"Kein Taktgeber"_s, u"Uten tempomåler"_s};
        QTest::addRow("LngSetTheTimer") << "LngSetTheTimer" << QStringList{u"SET THE TIMER."_s, u"FIJE EL RELOJ."_s,
            u"AJUSTE O TEMPORIZADOR."_s, u"PLACEZ LE TEMPORISATEUR."_s, u"STELLEN SIE DEN TAKTGEBER EIN."_s,
            u"JUSTERE TEMPOMÅLEREN."_s};
        QTest::addRow("LngQuizAllows") << "LngQuizAllows" << QStringList{u"THIS QUIZ ALLOWS"_s,
            u"ESTE CONCURSO PERMITE"_s, u"ESTE TESTE PERMITE"_s, u"CE JEU PERMET"_s,
            u"DIESE PRÜFUNG ERLAUBT DEM BENUTZER,"_s, u"DENNE TESTEN TILLATER"_s};
        QTest::addRow("LngUserSetsTimer") << "LngUserSetsTimer" << QStringList{u"THE USER TO SET THE TIMER."_s,
            u"QUE EL USUARIO FIJE EL RELOJ."_s, u"QUE O USUÁRIO AJUSTE O TEMPORIZADOR."_s,
            u"À L'UTILISATEUR DE PLACER LE TEMPORISATEUR."_s, u"DEN TAKTGEBER EINZUSTELLEN."_s,
            u"Å JUSTERE TEMPOMÅLEREN."_s};
        QTest::addRow("LngEnterMinSec") << "LngEnterMinSec" << QStringList{u"Enter using \"Minutes:Seconds\"."_s,
            u"Entre con \"Minutos:Segundos\"."_s, u"Entre usando \"Minutos:Segundos\"."_s,
            u"Entrez en utilisant des \"Minutes:Secondes\"."_s, u"Kommen Sie mit \"Minuten:Sekunden\"."_s,
            u"Gå i gang med \"Minutter:Sekunder\"."_s};
        QTest::addRow("LngSubmitAnswer") << "LngSubmitAnswer" << QStringList{u"Submit Answer"_s, u"Envíelo"_s,
            u"Emita-o"_s, u"Envoyez-Le"_s, u"Senden Sie Es"_s, u"Avgi Svar"_s};
        QTest::addRow("LngNextQuestion") << "LngNextQuestion" << QStringList{u"Next Question"_s,
            u"Pregunta Siguiente"_s, u"Pergunta Seguinte"_s, u"Question Suivante"_s, u"Folgende Frage"_s,
            u"Neste Spørsmål"_s};
        QTest::addRow("LngViewSummary") << "LngViewSummary" << QStringList{u"View Summary"_s, u"Vea El Resumen"_s,
            u"Sumário Da Vista"_s, u"Sommaire De Vue"_s, u"Zusammenfassung"_s, u"Se Oppsummering"_s};
        QTest::addRow("LngFlashCardMode") << "LngFlashCardMode" << QStringList{u"Flash Card Mode"_s,
            u"Modo De la Tarjeta Del Estudio"_s, u"Modalidade Do Cartão Do Estudo"_s, u"Mode De Carte D'Étude"_s,
            u"Studie Karte Modus"_s, u"Plakat Modus"_s};
        QTest::addRow("LngFlashHint") << "LngFlashHint" << QStringList{u"answer to yourself, hit submit answer"_s,
            u"la respuesta a se, golpe somete respuesta"_s, u"a resposta ao self, batida submete a resposta"_s,
            u"la réponse à vous-même, coup soumettent la réponse"_s,
            u"Antwort zu selbst, Erfolg reichen Antwort ein"_s, u"svar til deg selv, klikk avgi svar"_s};
        QTest::addRow("LngCheckHelp") << "LngCheckHelp" << QStringList{u", check the help [?] button"_s,
            u", compruebe el botón de la ayuda [?]"_s, u", verifique a tecla da ajuda [?]"_s,
            u", vérifiez le bouton d'aide [?]"_s, u", überprüfen Sie die Hilfe [?] Taste"_s,
            u", sjekk hjelpe [?] tasten"_s};
        QTest::addRow("LngQ") << "LngQ" << QStringList{u"Q"_s, u"P"_s, u"P"_s, u"Q"_s, u"F"_s, u"S"_s};
        QTest::addRow("LngOutOf") << "LngOutOf" << QStringList{u"out of"_s, u"de"_s, u"de"_s, u"de"_s, u"von"_s,
            u"av"_s};
        // The leading blanks vary so that every language's text is 19 characters long;
        // everyLanguagesTexts checks both the length and the blank count.
        QTest::addRow("LngYourScore") << "LngYourScore" << QStringList{u"       Your Score: "_s,
            u"        Su Cuenta: "_s, u"         Contagem: "_s, u"       Vos Points: "_s, u"       Ihre Kerbe: "_s,
            u"       Dine Poeng: "_s};
        QTest::addRow("LngTimeExpired") << "LngTimeExpired" << QStringList{u"Time has expired for this quiz."_s,
            u"El tiempo ha expirado para este concurso."_s, u"O tempo expirou para este quiz."_s,
            u"Le temps a expiré pour ce jeu."_s, u"Zeit ist für dieses Quiz abgelaufen."_s,
            u"Tiden har gått ut for denne testen."_s};
        // The line breaks here are \r\n pairs, which everyLanguagesTexts splits on.
        QTest::addRow("LngMonoFontMsg") << "LngMonoFontMsg" << QStringList{
            u"This quiz recommends a Monotype font for the Question Window.\r\n\r\nPress OK to go with the suggested Monotype font\r\nor Cancel to stick with the User Defined Fonts."_s,
            u"Este concurso recomienda las fuentes espaciadas igual para la ventana de la pregunta.\r\n\r\nPresione OK para las fuentes espaciadas iguales\r\no la cancelación a permanecer con el usuario modificó fuentes para requisitos particulares."_s,
            u"Este quiz recomenda pias batismais espaçadas iguais para a janela da pergunta.\r\n\r\nPressione OK para pias batismais espaçadas iguais\r\nou o cancelamento a permanecer com usuário customized pias batismais."_s,
            u"Ce jeu recommande les polices espacées égales pour la fenêtre de question.\r\n\r\nSerrez OK pour les polices espacées égales\r\nou l'annulation à rester avec l'utilisateur a adapté des polices aux besoins du client."_s,
            u"Dieses Quiz empfiehlt gleiche Raumschriftkegel für das Frage Fenster.\r\n\r\nBetätigen Sie sich OK für gleiche Raumschriftkegel\r\noder das Löschen, zum mit Benutzer zu bleiben fertigte Schriftkegel besonders an."_s,
            u"Denne testen anbefaler samme font eller skriftstype i hele spørsmåls vinduet.\r\n\r\nKlikk OK for å bruke anbefalt skriftstype\r\neller Avbryt for å beholde brukerdefinert skriftstype."_s};
        QTest::addRow("LngFiles") << "LngFiles" << QStringList{u"Files"_s, u"Ficheros"_s, u"Limas"_s, u"Fichier"_s,
            u"Datei"_s, u"Filer"_s};
        QTest::addRow("LngOpen") << "LngOpen" << QStringList{u"Open"_s, u"Abierto"_s, u"Aberto"_s, u"Ouvert"_s,
            u"Öffnen"_s, u"Åpne"_s};
        QTest::addRow("LngRetakeEntireMsg") << "LngRetakeEntireMsg" << QStringList{
            u"The quiz you just took will now be reset and readministered."_s,
            u"El concurso que usted acaba de tomar ahora será reajustado y recomenzado."_s,
            u"O teste que você fêz exame apenas agora será restaurado e reiniciado."_s,
            u"Le jeu que vous avez juste pris sera maintenant remis à zéro et remis en marche."_s,
            u"Die Prüfung, die Sie gerade nahmen, wird jetzt zurückgestellt und wiederbegonnen."_s,
            u"Testen du nylig tok vil nå bli nullstilt til begynnelsen."_s};
    }

    void everyText()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        // The entry is found by its name rather than by its position, so the row order here need
        // not match the table's order.
        const std::vector<LanguageTextEntry> &entries = LanguageTextEntries();
        // e.name is a plain char string, so it is compared against the row name as Latin-1.
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&name](const LanguageTextEntry &e) { return name == QLatin1String(e.name); });
        // A name missing from the table fails with that name as the message, instead of going on
        // to dereference end().
        QVERIFY2(entry != entries.end(), qPrintable(name));
        // Goes through the stored setting and LoadLanguageStrings for each language rather than
        // through FillLanguageStrings, so the path from stored code to Language() is tested for
        // every text. The count of six matches the size of each texts list.
        for (int i = 0; i < 6; ++i) {
            SaveOrvaSetting("Settings", "Language", LanguageCodes().at(i));
            LoadLanguageStrings();
            // entry->member points at a QString member of LanguageStrings, so .* reads the field
            // this row names from the loaded strings.
            QCOMPARE(Language().*entry->member, texts.at(i));
        }
    }

    void switchingLeavesNoTextOfTheFirstLanguage()
    {
        // Filling a copy of the Spanish strings with Norwegian must overwrite every text. Any
        // field the fill left alone would still hold Spanish and differ from the freshly filled
        // Norwegian set.
        LanguageStrings spanish;
        FillLanguageStrings(spanish, "Esp");
        LanguageStrings strings = spanish;
        FillLanguageStrings(strings, "Nor");
        LanguageStrings norwegian;
        FillLanguageStrings(norwegian, "Nor");
        for (const LanguageTextEntry &entry : LanguageTextEntries())
            QCOMPARE(strings.*entry.member, norwegian.*entry.member);
        // Spot checks of two Norwegian texts, so the test also fails if both fills gave the same
        // wrong values.
        QCOMPARE(strings.LngHelpMenu, QString("Hjelp"));
        QCOMPARE(strings.LngOutOf, QString("av"));
    }

    // Every language fills every one of the 42 texts, and the texts that the windows lay out
    // by length keep their shape.
    void everyLanguagesTexts_data()
    {
        // scoreBlanks is the count of leading blanks in LngYourScore. English has 7 before "Your
        // Score: " (12 characters), making 19. Spanish has 8 before "Su Cuenta: " (11), and
        // Portuguese has 9 before "Contagem: " (10).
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
        // FillLanguageStrings also sets CurrentLanguage to the code it was given, for each of the
        // six codes.
        QCOMPARE(strings.CurrentLanguage, code);
        // Pins the table at 42 entries; together with the set of names below, this means 42
        // distinct texts with none listed twice.
        QCOMPARE(LanguageTextEntries().size(), std::size_t(42));
        QSet<QString> names;
        for (const LanguageTextEntry &entry : LanguageTextEntries()) {
            // entry.name is the failure message, so an empty text names its field.
            QVERIFY2(!(strings.*entry.member).isEmpty(), entry.name);
            names.insert(QString::fromLatin1(entry.name));
        }
        QCOMPARE(names.size(), 42);

        QCOMPARE(strings.LngYourScore.size(), 19);
        // The run of blanks must be exactly scoreBlanks long: the first scoreBlanks characters are
        // blanks and the next one is not.
        QCOMPARE(strings.LngYourScore.left(scoreBlanks), QString(scoreBlanks, ' '));
        QVERIFY(strings.LngYourScore.at(scoreBlanks) != ' ');
        QVERIFY(strings.LngYourScore.endsWith(": "));
        QVERIFY(strings.LngNote.endsWith(": "));

        // Three parts joined by line breaks, the first two by an empty line.
        const QStringList lines = strings.LngMonoFontMsg.split("\r\n");
        // Four pieces: the first part, the empty line between the first two breaks, and one piece
        // for each of the other two parts.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(1).isEmpty());

        // Only English menu texts carry access keys.
        QCOMPARE(strings.LngFileMenu.contains('&'), code == "Eng");
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLanguageStrings)
#include "tst_languagestrings.moc"
