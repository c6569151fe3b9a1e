/*
 * Input fields that mark unsaved edits with a "changed" property and blue text, and return to
 * black when the stored value is back. The line edit compares with the text last given to its
 * setText, the spin box with the value it had when the pointer last entered. An input whose "lock"
 * property is set is not marked as edited. Both report the pointer entering and leaving through
 * signals.
 */
#include "partitioninputs.h"

#include "restyle.h"

#include <QDebug>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// A partition name is stored in 64 bytes of UTF-8.
constexpr int nameBytes = 64;
constexpr int executiveDevicesNumber = 17;

const char *const editedStyle = "color: #3333ff";
const char *const storedStyle = "color: black";

// An input on which the property was never set counts as unlocked.
bool locked(const QObject *input)
{
    return input->property("lock").toBool();
}

} // namespace

CustomLineEdit::CustomLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setProperty("changed", false);
    connect(this, &QLineEdit::textChanged, this, &CustomLineEdit::onTextChanged);
}

// Gives the length limit that fits the free bytes, counting each further character as one byte.
// Five two-byte letters use 10 of 64 bytes, so the limit is 5 + 54 = 59. With no byte free it
// returns -1, and the caller leaves the limit as it was.
int CustomLineEdit::maxLengthFor(const QString &text, int bytes)
{
    const int used = text.toUtf8().size();
    return used < bytes ? text.size() + (bytes - used) : -1;
}

void CustomLineEdit::setText(const QString &text)
{
    // Must come first: the base setText emits textChanged at once, and the handler would take the
    // new text for an edit if it compared with the old one.
    mBaseText = text;
    QLineEdit::setText(text);
}

void CustomLineEdit::onTextChanged(const QString &text)
{
    if (text == mBaseText) {
        restyle(this, QLatin1String(storedStyle));
        setProperty("changed", false);
        return;
    }
    if (!locked(this)) {
        setProperty("changed", true);
        restyle(this, QLatin1String(editedStyle));
    }
    const int length = maxLengthFor(text, nameBytes);
    if (length > 0) {
        // setMaxLength moves the cursor to the end, which would disrupt typing in the middle of a
        // name.
        const int cursor = cursorPosition();
        setMaxLength(length);
        setCursorPosition(cursor);
    }
}

bool CustomLineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::Enter)
        emit isEnter();
    else if (event->type() == QEvent::Leave)
        emit isLeave();
    QLineEdit::event(event);
    return true;
}

CustomSpinBox::CustomSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setProperty("changed", false);
    connect(this, qOverload<const QString &>(&QSpinBox::textChanged), this, &CustomSpinBox::onTextChanged);
}

QValidator::State CustomSpinBox::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    static const QRegularExpression number(QStringLiteral("^(?:[1-9]|[1-9][0-9]){0,1}$"));
    // Accepts an empty field or 1 to 99 without a leading zero, except 17. After "1" a typed 7 is
    // refused; "05" and "100" are refused too. Empty is allowed so that the field can be cleared
    // before typing.
    if (input == QString::number(executiveDevicesNumber) || !number.match(input).hasMatch())
        return QValidator::Invalid;
    return QValidator::Acceptable;
}

void CustomSpinBox::onTextChanged()
{
    if (value() == mLastValue) {
        setProperty("changed", false);
        restyle(this, QLatin1String(storedStyle));
    } else if (!locked(this)) {
        setProperty("changed", true);
        restyle(this, QLatin1String(editedStyle));
    }
}

bool CustomSpinBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Each entry of the pointer makes the current value the new reference for onTextChanged
        // and for the restore on focus loss.
        mLastValue = value();
        emit isEnter();
        break;
    case QEvent::Leave:
        emit isLeave();
        break;
    case QEvent::FocusOut:
        // A field left empty gets its reference value back, so clearing 12 and moving on shows 12
        // again.
        if (text().isEmpty()) {
            qDebug() << "mLastValue<< " << mLastValue << event->type();
            setValue(mLastValue);
            // The value may not have changed: the text comes back anyway.
            if (text().isEmpty())
                lineEdit()->setText(textFromValue(mLastValue));
        }
        break;
    default:
        break;
    }
    QSpinBox::event(event);
    return true;
}
