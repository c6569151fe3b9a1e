#include "flowtimeedit.h"

#include <optional>

FlowTimeEdit::FlowTimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
}

void FlowTimeEdit::stepBy(int steps)
{
    const QTime now = time();
    const int h = now.hour();
    const int m = now.minute();

    // Only the direction of a step matters where the value flows between the
    // sections: a page step from xx:59 also lands on the next full hour.
    std::optional<QTime> next;
    if (currentSection() == HourSection && steps < 0) {
        if (h == 1 && m == 0)
            next = QTime(0, 59);
        else if (h == 0 && m > 0)
            next = QTime(0, m - 1);
    } else if (currentSection() == MinuteSection) {
        if (steps > 0 && m == 59)
            next = QTime(h + 1, 0);   // invalid past 23:59
        else if (steps < 0 && m == 0 && h > 0)
            next = QTime(h - 1, 59);
    }

    if (!next) {
        QTimeEdit::stepBy(steps);
        return;
    }
    if (next->isValid())
        setTime(*next);
}

QAbstractSpinBox::StepEnabled FlowTimeEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // At 00:00 only upwards makes sense; above it either way may flow.
    const QTime now = time();
    if (now.hour() > 0 || now.minute() > 0)
        return StepUpEnabled | StepDownEnabled;
    return StepUpEnabled;
}
