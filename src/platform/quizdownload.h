#pragma once

#include <QString>

// The web page that lists quizzes to download: a build setting (ORVA_QUIZ_DOWNLOAD_ADDRESS).
QString QuizDownloadAddress();
// Its host name, which ends the Download menu item's caption in every language.
QString QuizDownloadHost();

// Opens the page in the user's default browser; nothing waits for the browser or reports.
void OpenQuizDownloadPage();
