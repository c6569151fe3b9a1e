#pragma once

#include <QTimeEdit>

// The time input of the mask editor: its text cannot be typed, and its arrow
// buttons and the mouse wheel ask the editor to move its time slider by one
// position instead of changing the time.
class OutputMaskTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit OutputMaskTimeEdit(QWidget *parent = nullptr);

signals:
    void stepUpPressed();
    void stepDownPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
