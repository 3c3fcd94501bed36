#pragma once

// Small helpers shared by the files that make up frmQuiz; not for use outside the window.

#include "app/quizstate.h"
#include "app/twips.h"

#include <QPalette>
#include <QPushButton>
#include <QRectF>
#include <QWidget>

#include <functional>

namespace QuizWindowParts {

inline const QString settingsSection = QStringLiteral("Settings");

// The question store read safely: entry 0, and numbers past the end, read as empty.
inline QString questionTypeOf(int n)
{
    return State().Questions.QuestionType.value(n);
}

inline AnswerSlots answersOf(int n)
{
    return State().Questions.Answers.value(n);
}

inline void setButtonColour(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
}

inline void placeTwips(QWidget *widget, const QRectF &twips)
{
    widget->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

inline void moveTwips(QWidget *widget, const QPointF &twips)
{
    widget->move(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()));
}

inline void sizeTwips(QWidget *widget, double width, double height)
{
    widget->resize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

// Hands the events of one object to a handler of the window before the object sees them; the
// handler returns true to keep an event from it. It lives as long as the watched object.
class EventHook : public QObject
{
public:
    EventHook(QObject *watched, std::function<bool(QEvent *)> handler)
        : QObject(watched)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_handler(event); }

private:
    std::function<bool(QEvent *)> m_handler;
};

} // namespace QuizWindowParts
