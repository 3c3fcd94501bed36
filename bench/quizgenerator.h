#pragma once

#include <QByteArray>

// Quizzes made up for measuring: every kind of question over 25 chapters, with a header and ten
// answer pools, in UTF-8 text.
struct GeneratedQuizShape
{
    int blocks = 9999;
    int chapters = 25;
    int poolItems = 1000;   // in each of the pools A to J; 0 for none
};

// The largest quiz a file can hold, and the same shape at a tenth of its size.
inline constexpr GeneratedQuizShape MaximalQuiz{9999, 25, 1000};
inline constexpr GeneratedQuizShape TenthQuiz{1000, 25, 100};
inline constexpr GeneratedQuizShape OneQuestionQuiz{1, 0, 0};

QByteArray GenerateQuiz(const GeneratedQuizShape &shape);
// The same quiz enciphered, as the test tool enciphers it.
QByteArray EncipherQuiz(const QByteArray &plain);
