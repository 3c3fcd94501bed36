#pragma once

#include <QString>

// How a question is asked, chosen by its stored type tag compared exactly.
enum class QuestionKind { MultipleChoice, FlashCard, Blank, DragDrop, Essay };

// "[FC]", "[BL]"/"[bL]", "[DD]", "[ES]"/"[eS]"; every other tag, the empty one included, is
// asked as multiple choice.
QuestionKind KindOfTag(const QString &tag);

// The question takes a typed answer: its tag in upper case is "[BL]" or "[ES]". Such a tag in
// another case is still asked as multiple choice, but typing keys are then no shortcuts.
bool IsTypedAnswerTag(const QString &tag);
