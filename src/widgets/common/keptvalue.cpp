/*
 * Lets an input show a value outside its choices or range without silently changing it. A combo
 * box gets an extra item flagged with KeptRole; a spin box or slider gets a temporarily widened
 * range. The bookkeeping lives in item data and dynamic properties of the widget itself, so
 * nothing has to be freed or looked up elsewhere. One connection per widget watches for a
 * different choice and updates the mark.
 */
#include "keptvalue.h"

#include "restyle.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>

#include <algorithm>

namespace {

// Qt::UserRole already holds the value passed to addItem, so the flag takes the next role; boxes
// used here must leave that role free.
constexpr int KeptRole = Qt::UserRole + 1;
const char *const kWatched = "morvaneKeptWatched";
const char *const kKeptValue = "morvaneKeptValue";
const char *const kMinimum = "morvaneKeptMinimum";
const char *const kMaximum = "morvaneKeptMaximum";

// The range and value of a spin box or slider, kept or not.
template <class Input>
void showInRange(Input *input, int value, int minimum, int maximum)
{
    // The connection is made once however often the value is shown. Its handler reads the range
    // from the properties, so it follows later calls.
    if (!input->property(kWatched).toBool()) {
        input->setProperty(kWatched, true);
        QObject::connect(input, QOverload<int>::of(&Input::valueChanged), input, [input](int shown) {
            const QVariant kept = input->property(kKeptValue);
            if (!kept.isValid() || kept.toInt() == shown)
                return;
            // The user chose another value: the input's own range again.
            input->setProperty(kKeptValue, QVariant());
            keptvalue::mark(input, false);
            // Narrowing may clamp the value and signal again; the kept value is already cleared,
            // so that nested call returns at once. With range 1 to 10 and 50 kept, a step down to
            // 49 ends at 10.
            input->setRange(input->property(kMinimum).toInt(), input->property(kMaximum).toInt());
        });
    }
    const bool beyond = value < minimum || value > maximum;
    // Cleared before the range and value change, so that their signals are not taken for a choice
    // by the user.
    input->setProperty(kKeptValue, QVariant());
    input->setProperty(kMinimum, minimum);
    input->setProperty(kMaximum, maximum);
    // Widened first, because setValue would clamp a value beyond the range: 50 with limits 1 and
    // 10 needs 1 to 50.
    input->setRange(std::min(value, minimum), std::max(value, maximum));
    input->setValue(value);
    if (beyond)
        input->setProperty(kKeptValue, value);
    else
        input->setRange(minimum, maximum);
    keptvalue::mark(input, beyond);
}

} // namespace

namespace keptvalue {

void mark(QWidget *input, bool kept)
{
    restyle(input, kept ? QStringLiteral("background-color: #fff3c4;") : QString());
    // Any tool tip the input had before is replaced, and unmarking leaves it without one.
    input->setToolTip(kept ? note() : QString());
}

QString note()
{
    return QCoreApplication::translate("KeptValue",
                                       "The panel holds this value, which this input does not offer. It is kept "
                                       "unless you choose another one.");
}

bool isKept(const QComboBox *box, int index)
{
    return index >= 0 && box->itemData(index, KeptRole).toBool();
}

int select(QComboBox *box, const QVariant &value, const QString &text)
{
    if (!box->property(kWatched).toBool()) {
        box->setProperty(kWatched, true);
        QObject::connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), box,
                         [box](int index) { mark(box, isKept(box, index)); });
    }
    int index = box->findData(value);
    // A kept item with the same value is reused; otherwise old ones go, so at most one remains.
    // With items 10 and 20, selecting 30 appends it at index 2, and selecting 40 next replaces it
    // there.
    if (index < 0 || !isKept(box, index)) {
        for (int i = box->count() - 1; i >= 0; --i)
            if (isKept(box, i))
                box->removeItem(i);
        index = box->findData(value);
    }
    if (index < 0) {
        box->addItem(text, value);
        index = box->count() - 1;
        box->setItemData(index, true, KeptRole);
        box->setItemData(index, note(), Qt::ToolTipRole);
    }
    box->setCurrentIndex(index);
    // Needed even with the connection above: setCurrentIndex signals nothing if the index is
    // already current, as when the item was added to an empty box.
    mark(box, isKept(box, index));
    return index;
}

void show(QSpinBox *box, int value, int minimum, int maximum)
{
    showInRange(box, value, minimum, maximum);
}

void show(QAbstractSlider *slider, int value, int minimum, int maximum)
{
    showInRange(slider, value, minimum, maximum);
}

} // namespace keptvalue
