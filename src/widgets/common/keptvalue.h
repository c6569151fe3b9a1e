#pragma once

#include <QString>
#include <QVariant>

class QAbstractSlider;
class QComboBox;
class QSpinBox;
class QWidget;

// A value the panel holds that an input cannot offer (a list without it, a
// spin box whose range it lies beyond) is shown as it stands, marked, and
// kept: the page saves it back unchanged and does not count it as a change
// until the user picks or types another value.
//
// The mark is a pale background and a tooltip on the input; it replaces the
// input's own style sheet, so inputs that use these helpers have none.
namespace keptvalue {

// Selects the item whose Qt::UserRole data is `value`. Without one the list
// gets an extra item `text` carrying `value`, marked as kept, which is
// selected; an earlier kept item is dropped first. The box's signals are not
// blocked. Returns the selected index.
int select(QComboBox *box, const QVariant &value, const QString &text);
// Whether the item at `index` is a kept one.
bool isKept(const QComboBox *box, int index);

// Shows `value` in the box. Within [minimum, maximum] the box has that range
// as usual; beyond it the range stretches to the value and the box is marked
// until it shows another value, when the range is [minimum, maximum] again
// (clamping what the user chose).
void show(QSpinBox *box, int value, int minimum, int maximum);
// The same for a slider.
void show(QAbstractSlider *slider, int value, int minimum, int maximum);

// Marks an input as showing a kept value, or takes the mark away: for inputs
// that show a kept value their own way (radio buttons of which none is
// checked, for instance).
void mark(QWidget *input, bool kept);

// The tooltip of a kept value.
QString note();

} // namespace keptvalue
