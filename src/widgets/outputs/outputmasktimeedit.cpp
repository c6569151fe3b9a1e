/*
 * Turns wheel movement and presses on the arrow buttons into step signals and leaves the time
 * alone, because neither handler passes its event on to QTimeEdit.
 */
#include "outputmasktimeedit.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

OutputMaskTimeEdit::OutputMaskTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    lineEdit()->setReadOnly(true);
}

void OutputMaskTimeEdit::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta > 0)
        emit stepUpPressed();
    else if (delta < 0)
        emit stepDownPressed();
    // Ignored, the event travels on to the parent widget.
    event->ignore();
}

void OutputMaskTimeEdit::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QPoint pos = event->pos();
    // The style tells where it draws the arrows, so the hit areas follow the look in use.
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    if (up.contains(pos)) {
        emit stepUpPressed();
        return;
    }
    const QRect down = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
    if (down.contains(pos))
        emit stepDownPressed();
}
