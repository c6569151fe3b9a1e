#pragma once

#include <QWidget>

// The partition status overview on the Status tab. It needs nothing from the
// main window: it follows the coordinator's partition model itself.
class PartitionsStatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PartitionsStatusWidget(QWidget *parent = nullptr);
};
