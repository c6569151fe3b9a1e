#pragma once

#include <QTimeEdit>

// A time editor for hour:minute durations (pages show it as "HH:mm") in which
// stepping the minutes past 59 carries into the next hour, stepping them below
// 0 borrows from the hour, and stepping the hours down below one hour flows
// into the minutes, so a duration can be walked continuously with the arrow
// keys, the wheel or the step buttons.
class FlowTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit FlowTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
