#pragma once

#include <QString>

class QWidget;

namespace gsmpages {

// Puts a scroll area filling `page` and returns the widget inside it, on
// which the page builds its form: the page then fits any window size.
QWidget *scrolledContent(QWidget *page);

} // namespace gsmpages
