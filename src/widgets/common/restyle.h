#pragma once

#include <QString>

class QTabWidget;
class QWidget;

// Gives widget the style sheet sheet unless it has it already: setting a
// style sheet, even the one a widget has, restyles the widget and all its
// children and lays them out again.
void restyle(QWidget *widget, const QString &sheet);

// The widget a tab widget keeps its pages in. A page made there is taken by
// addTab() as it is; one made elsewhere is moved there, and a widget moved
// under a styled window is styled anew with all its children (every combo
// box among them then makes its popup list). Likewise a scroll area's
// content is best made in its viewport().
QWidget *tabPageParent(QTabWidget *tabs);
