#pragma once

#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The common frame of the panel settings pages: rows of inputs, Save and
// Reset at the bottom; and the rules every page follows for write access and
// the reset question.
namespace settingspage {

// The hint icon beside an input (16 x 16 unless given): no text, the hint
// picture, mouse tracking on, named objectName, its "Hint" property the given
// text. Every settings page and device dialog makes its hint icons here.
QLabel *hintLabel(QWidget *parent, const QString &objectName, const QString &hint, int size = 16);

// A grid of input rows: text label, input, hint icon. The page's title is
// the settings list's; the form repeats it nowhere.
struct Form
{
    explicit Form(QWidget *page);
    // Adds a row; the input goes to column 1, the label's text is `text`.
    // Returns the text label.
    QLabel *addRow(const QString &text, QWidget *input, const QString &hintName, const QString &hint);
    // A check box without text of its own in a row.
    QCheckBox *addCheck(const QString &text, const char *name, const char *hintName, const QString &hint);
    // Save ("Save") and Reset ("Reset to default") under the rows.
    void addButtons(QPushButton **save, QPushButton **reset);
    void addStretch();

    QWidget *page;
    QGridLayout *grid;
    int row = 0;
};

// Accessible names of a page's direct children by their object names:
// "cb..." gets checkPrefix + rest, "lbl..." labelPrefix + rest, "pb..."
// buttonPrefix + rest, other known type prefixes (le, sb, cmb, te, de, lw,
// tw, rb, hs) inputPrefix + rest; other children get none.
void setAccessibleNames(QWidget *page, const QString &checkPrefix, const QString &labelPrefix,
                        const QString &buttonPrefix, const QString &inputPrefix);

// Write access of the logged-in user (true in viewing mode).
bool writeAccess();
// Whether Save and Reset may be used: write access outside viewing mode.
bool canSave();
// The reset question; true when the user answered Yes.
bool confirmReset();
// Asks the panel to restore a block's defaults once the user has confirmed,
// when there is an object and Save and Reset may be used.
template <class S>
void resetAfterQuestion(S *settings)
{
    if (settings && canSave() && confirmReset())
        settings->resetSettings();
}

} // namespace settingspage
