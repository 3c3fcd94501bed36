/*
 * Keeps every translated interface text in one table whose rows each tie a LanguageStrings member,
 * through a pointer to member, to its name and to one UTF-8 text per language, in the column order
 * of LanguageCodes(). FillLanguageStrings normalizes a code, turns it into a column index and
 * writes that column of each row into the given struct. Language() is the program's single table,
 * English until LoadLanguageStrings refills it from the "Language" setting. LanguageTextEntries
 * hands out the same rows as name and member pairs. A new text needs both a member in
 * LanguageStrings and a row here.
 */
#include "lang/languagestrings.h"

#include "platform/settingsstore.h"

#include <array>

namespace {

// Columns in the order of LanguageCodes(): English, Spanish, Portuguese, French, German, Norwegian.
using Texts = std::array<const char *, 6>;

// One translated text: where it goes, what it is called, and its six translations.
struct Row
{
    // Applied as strings.*member, so one row can fill any LanguageStrings object.
    QString LanguageStrings::*member;
    // The member's name as written in the code, made by the macro below.
    const char *name;
    Texts texts;
};

// Expands to the first two fields of a Row, the member pointer and the stringized name, so the
// name always matches the member; a name with no such member fails to compile.
#define ORVA_ROW(name) &LanguageStrings::name, #name

// One row per text member of LanguageStrings, 42 in all, each with six texts; a seventh would not
// compile. Leading spaces, as in LngYourScore, and the "\r\n" breaks in LngMonoFontMsg belong to
// the texts and are copied as they stand. The row order is the order of LanguageTextEntries().
const Row rows[] = {
    {ORVA_ROW(LngFileMenu), {"&File", "Fichero", "Lima", "Fichier", "Datei", "Fil"}},
    {ORVA_ROW(LngReopenQuiz), {"&Re-Open Quendel Cards", "Abierto", "Aberto", "Ouvert", "Öffnen", "Åpne"}},
    {ORVA_ROW(LngExit),
     {"E&xit ORVA", "Salga del ORVA", "Retire o ORVA", "Sortez le ORVA", "Nehmen Sie den ORVA heraus",
      "Forlat ORVA"}},
    {ORVA_ROW(LngHelpMenu), {"&Help", "Ayuda", "Ajuda", "Aide", "Hilfe", "Hjelp"}},
    {ORVA_ROW(LngHelpContents),
     {"&Contents and Index", "Contenido De la Ayuda", "Índices Da Ajuda", "Table des matières D'Aide",
      "Hilfe Inhalt", "Hjelpeliste"}},
    {ORVA_ROW(LngAbout),
     {"&About the ORVA", "Sobre el ORVA", "Sobre o ORVA", "Au sujet du ORVA", "Über die ORVA", "Om ORVA"}},

    {ORVA_ROW(LngQuizMe), {"Quiz Me!", "¡Concurso!", "Teste-me!", "Je joue!", "Prüfung!", "Test Meg!"}},
    {ORVA_ROW(LngHowMany),
     {"How Many Shall We Do?", "¿Cuántos Hacer?", "Quanto Devemos Nós Fazer?", "Que Devons-nous Faire?",
      "Wieviele Sollen Wir Tun?", "Hvor mange skal vi gjøre?"}},
    {ORVA_ROW(LngSelectAll),
     {"SELECT ALL CHAPTERS", "SELECCIONE TODOS", "SELECIONE TUDO", "CHOISISSEZ TOUS", "WÄHALEN SIE ALLE",
      "VELG ALLE"}},
    {ORVA_ROW(LngUnselectAll), {"UNSELECT ALL", "NINGUNO", "NENHUM", "AUCUN", "KEIN", "INGEN"}},
    {ORVA_ROW(LngChooseChapters),
     {"Choose Which Chapters You Wish to Be Quizzed On.", "Elija los capítulos para este concurso.",
      "Escolha os capítulos para este teste.", "Choisissez les chapitres pour ce jeu.",
      "Wählen Sie die Kapitel für diese Prüfung.", "Velg kapittel for denne testen."}},
    {ORVA_ROW(LngChooseAmount),
     {"Choose the Amount of Questions for this Quiz.", "Elija la cantidad de preguntas.",
      "Escolha a quantidade de perguntas.", "Choisissez la quantité de questions.",
      "Wählen Sie die Menge von Fragen.", "Velg antall spørsmål."}},
    {ORVA_ROW(LngAvailFromChapters),
     {"questions available from the selected chapters.", "preguntas disponibles de los capítulos seleccionados.",
      "questiona disponível dos capítulos selecionados.", "questions disponibles pour ce jeu.",
      "fragt vorhandenes von den vorgewählten Kapiteln.", "spørsmål tilgjengelig fra de utvalgte kapitlene."}},
    {ORVA_ROW(LngAvailFromQuiz),
     {"questions available from the selected quiz.", "pregunta disponible del concurso seleccionado.",
      "questiona disponível do teste selecionado.", "interroge fourni par le jeu choisi.",
      "fragt vorhandenes von der vorgewählten Prüfung.", "spørsmål tilgjengelig fra de utvalgte testene."}},

    {ORVA_ROW(LngLetsGo), {"Let's Go!", "¡Vamos!", "Vamos!", "Allons!", "Gehen Sie!", "Gå i gang!"}},
    {ORVA_ROW(LngQuizTitle), {"QUIZ TITLE", "TÍTULO", "TÍTULO", "TITRE", "TITEL", "TITTEL"}},
    {ORVA_ROW(LngAuthor), {"AUTHOR", "AUTOR", "AUTOR", "AUTEUR", "AUTOR", "FORFATTER"}},
    {ORVA_ROW(LngCompiledBy),
     {"COMPILED BY", "RECOPILADOR", "COMPILADOR", "COMPILATEUR", "KOMPILIERT", "KOMPILATOR"}},
    {ORVA_ROW(LngAnonymous), {"Anonymous", "Anónimo", "Desconhecido", "Anonyme", "Anonym", "Anonym"}},
    {ORVA_ROW(LngModified), {"MODIFIED", "FECHA", "DATA", "DATE", "DATUM", "OPPDATERT"}},
    {ORVA_ROW(LngMinVersion),
     {"MIN. ORVA", "VER. MÍNIMA", "VER. MÍNIMA", "V. MINIMUM", "MINIMALE V.", "MINI ORVA"}},
    {ORVA_ROW(LngNote), {"NOTE: ", "NOTA: ", "NOTA: ", "NOTE: ", "ANMERKUNG: ", "MERK: "}},
    {ORVA_ROW(LngTimer), {"Timer", "Reloj", "Temporizador", "Temporisateur", "Taktgeber", "Tempomåler"}},
    {ORVA_ROW(LngNoTimer),
     {"No Timer", "Ningún Reloj", "Nenhum Temporizador", "Aucun Temporisateur", "Kein Taktgeber",
      "Uten tempomåler"}},

    {ORVA_ROW(LngSetTheTimer),
     {"SET THE TIMER.", "FIJE EL RELOJ.", "AJUSTE O TEMPORIZADOR.", "PLACEZ LE TEMPORISATEUR.",
      "STELLEN SIE DEN TAKTGEBER EIN.", "JUSTERE TEMPOMÅLEREN."}},
    {ORVA_ROW(LngQuizAllows),
     {"THIS QUIZ ALLOWS", "ESTE CONCURSO PERMITE", "ESTE TESTE PERMITE", "CE JEU PERMET",
      "DIESE PRÜFUNG ERLAUBT DEM BENUTZER,", "DENNE TESTEN TILLATER"}},
    {ORVA_ROW(LngUserSetsTimer),
     {"THE USER TO SET THE TIMER.", "QUE EL USUARIO FIJE EL RELOJ.", "QUE O USUÁRIO AJUSTE O TEMPORIZADOR.",
      "À L'UTILISATEUR DE PLACER LE TEMPORISATEUR.", "DEN TAKTGEBER EINZUSTELLEN.", "Å JUSTERE TEMPOMÅLEREN."}},
    {ORVA_ROW(LngEnterMinSec),
     {"Enter using \"Minutes:Seconds\".", "Entre con \"Minutos:Segundos\".", "Entre usando \"Minutos:Segundos\".",
      "Entrez en utilisant des \"Minutes:Secondes\".", "Kommen Sie mit \"Minuten:Sekunden\".",
      "Gå i gang med \"Minutter:Sekunder\"."}},

    {ORVA_ROW(LngSubmitAnswer),
     {"Submit Answer", "Envíelo", "Emita-o", "Envoyez-Le", "Senden Sie Es", "Avgi Svar"}},
    {ORVA_ROW(LngNextQuestion),
     {"Next Question", "Pregunta Siguiente", "Pergunta Seguinte", "Question Suivante", "Folgende Frage",
      "Neste Spørsmål"}},
    {ORVA_ROW(LngViewSummary),
     {"View Summary", "Vea El Resumen", "Sumário Da Vista", "Sommaire De Vue", "Zusammenfassung",
      "Se Oppsummering"}},
    {ORVA_ROW(LngFlashCardMode),
     {"Flash Card Mode", "Modo De la Tarjeta Del Estudio", "Modalidade Do Cartão Do Estudo",
      "Mode De Carte D'Étude", "Studie Karte Modus", "Plakat Modus"}},
    {ORVA_ROW(LngFlashHint),
     {"answer to yourself, hit submit answer", "la respuesta a se, golpe somete respuesta",
      "a resposta ao self, batida submete a resposta", "la réponse à vous-même, coup soumettent la réponse",
      "Antwort zu selbst, Erfolg reichen Antwort ein", "svar til deg selv, klikk avgi svar"}},
    {ORVA_ROW(LngCheckHelp),
     {", check the help [?] button", ", compruebe el botón de la ayuda [?]", ", verifique a tecla da ajuda [?]",
      ", vérifiez le bouton d'aide [?]", ", überprüfen Sie die Hilfe [?] Taste", ", sjekk hjelpe [?] tasten"}},
    {ORVA_ROW(LngQ), {"Q", "P", "P", "Q", "F", "S"}},
    {ORVA_ROW(LngOutOf), {"out of", "de", "de", "de", "von", "av"}},
    {ORVA_ROW(LngYourScore),
     {"       Your Score: ", "        Su Cuenta: ", "         Contagem: ", "       Vos Points: ",
      "       Ihre Kerbe: ", "       Dine Poeng: "}},
    {ORVA_ROW(LngTimeExpired),
     {"Time has expired for this quiz.", "El tiempo ha expirado para este concurso.",
      "O tempo expirou para este quiz.", "Le temps a expiré pour ce jeu.", "Zeit ist für dieses Quiz abgelaufen.",
      "Tiden har gått ut for denne testen."}},
    {ORVA_ROW(LngMonoFontMsg),
     {"This quiz recommends a Monotype font for the Question Window.\r\n\r\n"
      "Press OK to go with the suggested Monotype font\r\n"
      "or Cancel to stick with the User Defined Fonts.",
      "Este concurso recomienda las fuentes espaciadas igual para la ventana de la pregunta.\r\n\r\n"
      "Presione OK para las fuentes espaciadas iguales\r\n"
      "o la cancelación a permanecer con el usuario modificó fuentes para requisitos particulares.",
      "Este quiz recomenda pias batismais espaçadas iguais para a janela da pergunta.\r\n\r\n"
      "Pressione OK para pias batismais espaçadas iguais\r\n"
      "ou o cancelamento a permanecer com usuário customized pias batismais.",
      "Ce jeu recommande les polices espacées égales pour la fenêtre de question.\r\n\r\n"
      "Serrez OK pour les polices espacées égales\r\n"
      "ou l'annulation à rester avec l'utilisateur a adapté des polices aux besoins du client.",
      "Dieses Quiz empfiehlt gleiche Raumschriftkegel für das Frage Fenster.\r\n\r\n"
      "Betätigen Sie sich OK für gleiche Raumschriftkegel\r\n"
      "oder das Löschen, zum mit Benutzer zu bleiben fertigte Schriftkegel besonders an.",
      "Denne testen anbefaler samme font eller skriftstype i hele spørsmåls vinduet.\r\n\r\n"
      "Klikk OK for å bruke anbefalt skriftstype\r\n"
      "eller Avbryt for å beholde brukerdefinert skriftstype."}},

    {ORVA_ROW(LngFiles), {"Files", "Ficheros", "Limas", "Fichier", "Datei", "Filer"}},
    {ORVA_ROW(LngOpen), {"Open", "Abierto", "Aberto", "Ouvert", "Öffnen", "Åpne"}},

    {ORVA_ROW(LngRetakeEntireMsg),
     {"The quiz you just took will now be reset and readministered.",
      "El concurso que usted acaba de tomar ahora será reajustado y recomenzado.",
      "O teste que você fêz exame apenas agora será restaurado e reiniciado.",
      "Le jeu que vous avez juste pris sera maintenant remis à zéro et remis en marche.",
      "Die Prüfung, die Sie gerade nahmen, wird jetzt zurückgestellt und wiederbegonnen.",
      "Testen du nylig tok vil nå bli nullstilt til begynnelsen."}},
};

#undef ORVA_ROW

} // namespace

const QStringList &LanguageCodes()
{
    // Built once on first call; each code's index is its column in Texts, so this order and the
    // table's columns must agree.
    static const QStringList codes = {QStringLiteral("Eng"), QStringLiteral("Esp"), QStringLiteral("Por"),
                                      QStringLiteral("Fra"), QStringLiteral("Deu"), QStringLiteral("Nor")};
    return codes;
}

// "esp", "ENG" and " Esp" all become "Eng"; "Nor" stays "Nor".
QString NormalizeLanguage(const QString &storedValue)
{
    // Exact, case-sensitive and untrimmed: anything else is English.
    return LanguageCodes().contains(storedValue) ? storedValue : QStringLiteral("Eng");
}

void FillLanguageStrings(LanguageStrings &strings, const QString &languageCode)
{
    // After normalizing, indexOf always finds the code, so the column lies between 0 and 5: "Deu"
    // gives column 4, an unknown code column 0.
    const QString code = NormalizeLanguage(languageCode);
    const auto column = static_cast<std::size_t>(LanguageCodes().indexOf(code));
    // The normalized code is stored, so "xyz" leaves CurrentLanguage at "Eng" along with English
    // texts.
    strings.CurrentLanguage = code;
    // Each row writes its text into its own member, decoded from UTF-8 so accented letters such as
    // those in "Anónimo" come through.
    for (const Row &row : rows)
        strings.*row.member = QString::fromUtf8(row.texts[column]);
}

void LoadLanguageStrings()
{
    // Whatever the setting holds goes through NormalizeLanguage, so an unknown value gives
    // English. The table is refilled in place: references from Language() see the new texts, while
    // QString copies taken earlier keep the old ones.
    FillLanguageStrings(Language(), GetOrvaSetting(QStringLiteral("Settings"), QStringLiteral("Language")));
}

LanguageStrings &Language()
{
    // A function-local static, made on the first call (thread-safe in C++11) and filled with
    // English, so the texts are there before LoadLanguageStrings runs.
    static LanguageStrings strings = [] {
        LanguageStrings english;
        FillLanguageStrings(english, QStringLiteral("Eng"));
        return english;
    }();
    return strings;
}

const std::vector<LanguageTextEntry> &LanguageTextEntries()
{
    // Built once, in row order, with each row's name and member pointer; callers can read or write
    // any LanguageStrings through the member pointers.
    static const std::vector<LanguageTextEntry> entries = [] {
        std::vector<LanguageTextEntry> list;
        for (const Row &row : rows)
            list.push_back({row.name, row.member});
        return list;
    }();
    return entries;
}
