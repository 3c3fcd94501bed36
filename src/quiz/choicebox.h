#pragma once

#include <QCheckBox>

// A choice check box whose caption wraps within the row it is given, the box centred beside it.
class ChoiceBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
