#pragma once

#include <QString>

class QWidget;

// Gives widget the style sheet sheet unless it has it already: setting a
// style sheet, even the one a widget has, restyles the widget and all its
// children and lays them out again.
void restyle(QWidget *widget, const QString &sheet);
