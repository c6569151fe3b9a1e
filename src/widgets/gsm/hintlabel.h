#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace gsmpages {

// The small hint label beside an input: the hint picture (a question mark
// where the picture is missing), mouse tracking on, its text in the
// property "Hint".
QLabel *hintLabel(QWidget *parent, const char *objectName, const QString &hint, int size = 16);

// Puts a scroll area filling `page` and returns the widget inside it, on
// which the page builds its form: the page then fits any window size.
QWidget *scrolledContent(QWidget *page);

} // namespace gsmpages
