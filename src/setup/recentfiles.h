#pragma once

// Puts State().Location.QuizFilePath at the head of the recent-files list (settings section
// "PreviousFiles", keys "1" to "4", newest first). Called when the main window starts with a quiz.
void UpdateRecentFiles();
