/*
 * Supplies the main menu's captions in six languages from a table with one row per MainMenuItem
 * and one column per language. MainMenuCaption picks the row by the item and the column by the
 * code's position in LanguageCodes(), falling back to English. The download-quizzes caption then
 * gets the download host appended. LanguageMenuItemCaption gives the Languages menu's fixed names,
 * each written in its own language.
 */
#include "lang/menucaptions.h"

#include "lang/languagestrings.h"
#include "platform/quizdownload.h"

#include <array>

namespace {

using Row = std::array<const char16_t *, 6>;   // Eng, Esp, Por, Fra, Deu, Nor

// Rows follow the order of the MainMenuItem enumerators, 18 of each. Adding or moving an item
// means adding or moving its row here too, or every later item reads another item's caption.
const Row &rowOf(MainMenuItem item)
{
    static const Row rows[] = {
        {u"Print &Test", u"Imprimir la Prueba", u"Imprima o Teste", u"Imprimez L'essai", u"Drucken Sie den Test",
         u"Printe ut Testen"},
        {u"Print Answer &Key", u"Imprimir las Respuestas", u"Imprima as Respostas", u"Imprimez les Réponses",
         u"Drucken Sie die Antworten", u"Printe ut Svarene"},
        {u"&Print Both", u"Imprimir Ambos", u"Imprima Ambos", u"Imprimez Tous les Deux", u"Drucken Sie Beide",
         u"Printe ut Begge"},
        {u"&Send to System Tray", u"Envíe a la bandeja del sistema", u"Emita à bandeja do sistema",
         u"Envoyez au plateau de système", u"Senden Sie zum Behälter", u"Sende til Søppelkassa"},
        {u"&Options", u"Opciones", u"Opções", u"Options", u"Wahlen", u"Velg"},
        {u"&Intro Screen", u"Pantalla De la Introducción", u"Tela Da Introdução", u"Écran D'Introduction",
         u"Einleitung Schirm", u"Introduksjon Skjerm"},
        {u"Intro Screen &Music", u"Música De la Introducción", u"Música Da Introdução", u"Musique D'Introduction",
         u"Einleitung Musik", u"Introduksjon Musikk"},
        {u"Change &Skin", u"Cambie La Piel", u"Mude A Pele", u"Changez La Peau", u"Ändern Sie Haut",
         u"Endre Utseende"},
        {u"Turn Skins &Off", u"Ningunas Pieles", u"Desligue As Peles", u"Arrêtez Les Peaux", u"Drehen Sie Häute Weg",
         u"Nullstill Utseende"},
        {u"Set &Fonts", u"Fuentes De Encargo", u"Pias batismais Feitas sob encomenda", u"Polices à la carte",
         u"Kundenspezifische Schriftkegel", u"Brukerstyrte Skriftstyper"},
        {u"Auto Show &Pictures", u"Cuadros Automáticos", u"Retratos Automáticos", u"Images Automatiques",
         u"Automatische Abbildungen", u"Automatisk Bilder"},
        {u"Auto Show &Help Comment / Flash Card Answer", u"Comentarios Automáticos", u"Comentários Automáticos",
         u"Commentaires Automatiques", u"Automatische Anmerkunge", u"Automatisk Kommentar"},
        {u"&Recycle Incorrect", u"Recicle incorrecto", u"Recycle incorreto", u"Réutilisez incorrect",
         u"Bereiten Sie falsches auf", u"Gjenvinning av feilbesvarte"},
        {u"Picture Form &Always on Top", u"Forma del cuadro siempre en tapa", u"Formulário do retrato sempre no alto",
         u"Forme d'image toujours sur le dessus", u"Abbildung Form immer auf die Oberseite",
         u"Bilde Form alltid på toppen"},
        {u"So&und Responses", u"Respuestas sanas", u"Respostas sadias", u"Réponses saines", u"Stichhaltige Antworten",
         u"Lyd svar"},
        {u"&Languages", u"Idiomas", u"Línguas", u"Langues", u"Sprachen", u"Språk"},
        {u"&Download", u"Descargar", u"Download", u"Importer", u"Herunterladen", u"Download"},
        {u"Check User Submitted &Quizzes at ", u"Concursos en ", u"Quizzes em ", u"Jeux à ", u"Quiz an ",
         u"Nye quizzes hos "},
    };
    // The enumerator's underlying integer is the row index, so FilePrintTest reads row 0 and
    // DownloadQuizzes reads row 17.
    return rows[static_cast<int>(item)];
}

} // namespace

QString MainMenuCaption(MainMenuItem item, const QString &languageCode)
{
    // indexOf gives -1 for a code missing from LanguageCodes(), and the max turns that into column
    // 0, the English caption.
    const qsizetype column = std::max<qsizetype>(LanguageCodes().indexOf(NormalizeLanguage(languageCode)), 0);
    QString caption = QString::fromUtf16(rowOf(item)[column]);
    // Only this caption is completed at run time: each of its entries ends in a word and a space,
    // so the host reads straight after it.
    if (item == MainMenuItem::DownloadQuizzes)
        caption += QuizDownloadHost();
    return caption;
}

QString LanguageMenuItemCaption(int index)
{
    static const char16_t *const names[] = {u"&English", u"E&spañol", u"&Portuguese", u"&Français", u"&Deutsch",
                                            u"&Norsk"};
    // The & marks each name's shortcut letter in Qt's menus; an index outside 0 to 5 gives an
    // empty string.
    return index >= 0 && index < 6 ? QString::fromUtf16(names[index]) : QString();
}
