#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// The common frame of the panel settings and status pages: a caption, then
// rows of read-only values.
namespace settingspage {

// Gives page a vertical layout that starts with the caption; returns it.
QVBoxLayout *makeLayout(QWidget *page, const QString &caption);
// Appends a "title value" row; returns the value label, named objectName.
QLabel *addValueRow(QVBoxLayout *layout, const QString &title, const char *objectName);

} // namespace settingspage
