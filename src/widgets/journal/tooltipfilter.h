#pragma once

#include <QObject>

// An event filter for the viewport of an item view: a cell's tooltip shows
// only while the cell's text is cut off (wider than the cell), as plain text,
// and disappears when the pointer leaves the cell; over a cell whose text
// fits, any tooltip still showing is hidden. Tooltip requests over the empty
// part of the view pass on.
class ToolTipFilter : public QObject
{
    Q_OBJECT
public:
    explicit ToolTipFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
