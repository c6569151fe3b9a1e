/*
 * Decides at each key press whether the text is edited as a dotted address or as a host name, and
 * adjusts mode, text and cursor before QLineEdit sees the key. Both setText and keyPressEvent
 * choose the mode, and setMode keeps the validator in step with it. Ordinary typing ends in
 * keyFilter, which drops keys that have no place in a host. Steps that must not choose the mode
 * anew call QLineEdit::setText instead of the class's own setter.
 */
#include "hostedit.h"

#include "addressediting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

using namespace addressediting;

const QRegularExpression hostEditRegExp(QStringLiteral(
    R"(^([hHtTpPfFsSuUdDpP]{0,5}:?/{0,2})?(([a-zA-Z0-9][a-zA-Z0-9_-]*)(.[a-zA-Z0-9][a-zA-Z0-9_-]*)+))"));

// The leading '|' admits an empty octet, so ".0.0.0" can stand while the first octet is being
// retyped.
const QString octetEdit(QStringLiteral(R"(|(\d{1,2})|(1\d{2})|(2[0-4]\d)|(25[0-5]))"));

// Built from octetEdit during static initialisation, so it must stay below it: globals of one file
// are initialised in the order of their definitions.
const QRegularExpression regExpIpAddressEdit(dottedQuad(octetEdit));

const QString octetCheck(QStringLiteral(R"((\d{1,2})|(1\d{2})|(2[0-4]\d)|(25[0-5]))"));

const QRegularExpression regExpIpAddressCheck(dottedQuad(octetCheck));

namespace {
const QChar kDot = QLatin1Char('.');
} // namespace

HostEdit::HostEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_validator(new QRegularExpressionValidator(hostEditRegExp, this))
{
    setValidator(m_validator);
}

void HostEdit::setMode(InputMode mode)
{
    inputMode = mode;
    m_validator->setRegularExpression(mode == IPv4 ? regExpIpAddressEdit : hostEditRegExp);
}

void HostEdit::resetEdit()
{
    // The class's own setText would call resetEdit again for this text and never return.
    QLineEdit::setText(emptyIpV4);
    setCursorPosition(0);
    setMode(URL);
}

void HostEdit::setText(const QString &text)
{
    if (text.isEmpty() || text == emptyIpV4) {
        resetEdit();
        return;
    }
    setMode(regExpIpAddressCheck.match(text).hasMatch() ? IPv4 : URL);
    QLineEdit::setText(text);
}

void HostEdit::mousePressEvent(QMouseEvent *e)
{
    if (!pressOnEmptyForm(this, e, emptyIpV4, true, [this] { resetEdit(); }))
        QLineEdit::mousePressEvent(e);
}

void HostEdit::keyFilter(QKeyEvent *e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::KeypadModifier) {
        // '-', '_' and blanks are never typed, only pasted.
        const bool typable = isDigitKey(key) || isLetterKey(key) || key == Qt::Key_Period
            || key == Qt::Key_Slash || key == Qt::Key_Colon || isHorizontalKey(key)
            || key == Qt::Key_Backspace || key == Qt::Key_Delete;
        if (!typable) {
            e->ignore();
            return;
        }
    } else if (mods == Qt::ControlModifier && key == Qt::Key_V) {
        // A paste must pass the current validator on its own.
        QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        int pos = 0;
        // An unfinished (Intermediate) text may still be pasted; only an Invalid one is dropped.
        // The clipboard text is judged alone, not joined with what the field already holds.
        if (!pasted.isEmpty() && m_validator->validate(pasted, pos) == QValidator::Invalid) {
            e->ignore();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void HostEdit::keyPressEvent(QKeyEvent *e)
{
    // A read-only host may be navigated and copied, never rewritten.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int key = e->key();

    if (wholeTextSelected(this)) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            resetEdit();
            e->accept();
        } else if (ctrlAlone(e) || key == Qt::Key_Home || key == Qt::Key_End) {
            keyFilter(e);
        } else if (isDigitKey(key)) {
            QLineEdit::setText(QStringLiteral(".0.0.0"));
            setCursorPosition(0);
            keyFilter(e);
        } else if (isLetterKey(key)) {
            QLineEdit::setText(QString());
            // Must precede keyFilter, because the IPv4 validator would refuse the letter.
            setMode(URL);
            keyFilter(e);
        } else {
            // Blanks, punctuation, ':' to '@' and every other key.
            e->ignore();
        }
        return;
    }

    if (hasSelectedText()) {
        if (inputMode == IPv4 && selectionContains(this, kDot) && !isHorizontalKey(key)
            && !ctrlAlone(e) && !isModifierKey(key)) {
            editKeepingSeparators(
                this, kDot, 3, RepairAt::Cursor, [this, e] { QLineEdit::keyPressEvent(e); },
                [this](const QString &t) { QLineEdit::setText(t); });
        } else {
            keyFilter(e);
        }
        return;
    }

    const int pos = cursorPosition();
    if (key == Qt::Key_Period && inputMode == IPv4 && text().count(kDot) >= 3) {
        e->ignore();
    } else if (isDigitKey(key)) {
        // Read first, because the next step may change the text.
        const QString octet = octetAtCursor(text(), pos);
        // The setter passed here chooses the mode again. Given "1..0.0", which is no complete
        // address, it selects URL; a later digit press returns to IPv4 once the text is complete.
        dropZeroAtCursor(this, [this](const QString &t) { setText(t); });
        if (text().isEmpty())
            setMode(URL);
        else if (inputMode == URL && regExpIpAddressCheck.match(text()).hasMatch())
            setMode(IPv4);
        const int at = cursorPosition();
        if (at < text().size() && text().at(at) == kDot && octetIsFull(octet, key, false))
            advance(this, e, [this, e] { keyPressEvent(e); });
        else
            keyFilter(e);
    } else if (isLetterKey(key)) {
        // A letter typed over an empty form starts from an empty field. With Ctrl alone the text
        // stays, so a copy shortcut does not wipe it.
        if (!ctrlAlone(e) && (text() == emptyIpV4 || text() == QLatin1String("...")))
            QLineEdit::setText(QString());
        keyFilter(e);
    } else if (key == Qt::Key_Backspace && inputMode == IPv4 && pos <= 1 && text().size() <= 3) {
        setMode(URL);
        QLineEdit::keyPressEvent(e);
        QString digitsLeft = text();
        // With the cursor at 0 in "...", Backspace removes nothing, the text still ends in "..."
        // and the field is reset.
        digitsLeft.remove(QLatin1Char('0'));
        if (digitsLeft.endsWith(QLatin1String("...")))
            resetEdit();
    } else if (key == Qt::Key_Backspace && inputMode == IPv4 && pos > 1) {
        if (text().at(pos - 1) == kDot) {
            skipSeparatorsLeft(this, kDot);
            if (cursorPosition() == 0)
                setMode(URL);
        }
        keyFilter(e);
    } else if (key == Qt::Key_Delete && inputMode == IPv4) {
        if (pos < text().size() && text().at(pos) == kDot)
            skipSeparatorsRight(this, kDot);
        keyFilter(e);
    } else {
        keyFilter(e);
    }
}
