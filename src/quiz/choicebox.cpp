/*
 * Paints a check box by hand so that a caption of several lines wraps beside a vertically centred
 * indicator. The whole row answers a click.
 */
#include "quiz/choicebox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void ChoiceBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The caption is drawn separately below, wrapped, so the option carries no text.
    option.text.clear();

    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // The indicator is centred on the full widget height, so it stays level with a caption that
    // wraps.
    indicator.moveTop((height() - indicator.height()) / 2);
    QStyleOptionButton box = option;
    box.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // The caption starts after the indicator plus the style's label gap and runs to the row's
    // right edge.
    const QRect textArea = rect().adjusted(indicator.right() + 1 + gap, 0, 0, 0);
    style()->drawItemText(&painter, textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          palette(), isEnabled(), caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textArea;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool ChoiceBox::hitButton(const QPoint &pos) const
{
    // The whole row answers a click, caption included.
    return rect().contains(pos);
}
