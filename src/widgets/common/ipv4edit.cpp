/*
 * Intercepts keys so that a dotted address keeps its four parts while it is edited. Each key press
 * is sorted in a fixed order: read-only, whole text selected, selection across a dot, digit, then
 * Backspace or Delete. What remains goes to QLineEdit and its validator. The whole-text test must
 * come before the dot test, since a fully selected address contains dots too.
 */
#include "ipv4edit.h"

#include "addressediting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

using namespace addressediting;

const QRegularExpression rexpIpAddressEdit(QStringLiteral(
    R"(^(([1-9]?|([1-9]\d{1})|(1\d{2})|(2[0-4]\d)|(25[0-5]))\.)(([0-9]?|([1-9]\d{1})|(1\d{2})|(2[0-4]\d)|(25[0-5]))\.){2}([0-9]?|([1-9]\d{1})|(1\d{2})|(2[0-4]\d)|(25[0-5]))$)"));

const QString octCheck(QStringLiteral(R"(([0-9]|[1-9]\d{1})|(1\d{2})|(2[0-4]\d)|(25[0-5]))"));

const QRegularExpression rexpIpAddressCheck(dottedQuad(octCheck));

namespace {
const QChar kOctetDot = QLatin1Char('.');
} // namespace

IpV4Edit::IpV4Edit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(rexpIpAddressEdit, this));
}

void IpV4Edit::setText(const QString &text)
{
    // QLineEdit::setText is not virtual, so a call through a QLineEdit pointer skips this
    // substitution.
    QLineEdit::setText(text.isEmpty() ? emptyIpV4 : text);
}

void IpV4Edit::mousePressEvent(QMouseEvent *e)
{
    if (!pressOnEmptyForm(this, e, emptyIpV4, true, [this] { setCursorPosition(0); }))
        QLineEdit::mousePressEvent(e);
}

void IpV4Edit::keyPressEvent(QKeyEvent *e)
{
    // A read-only address takes no key at all.
    if (isReadOnly()) {
        // Accepting the event keeps the key from travelling on to the parent widget.
        e->accept();
        return;
    }
    const auto standard = [this, e] { QLineEdit::keyPressEvent(e); };
    const int key = e->key();

    if (wholeTextSelected(this)) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            QLineEdit::setText(emptyIpV4);
            setCursorPosition(0);
            e->accept();
        } else if (ctrlAlone(e)) {
            standard();
        } else if (isDigitKey(key)) {
            // The digit becomes the first octet of an otherwise zero address.
            QLineEdit::setText(QStringLiteral(".0.0.0"));
            setCursorPosition(0);
            standard();
        } else {
            e->ignore();
        }
        return;
    }

    if (selectionContains(this, kOctetDot)) {
        if (isHorizontalKey(key) || ctrlAlone(e) || isModifierKey(key))
            standard();
        else
            editKeepingSeparators(this, kOctetDot, 3, RepairAt::Cursor, standard,
                                  [this](const QString &t) { QLineEdit::setText(t); });
        return;
    }

    if (isDigitKey(key) && !hasSelectedText()) {
        const QString octet = octetAtCursor(text(), cursorPosition());
        dropZeroAtCursor(this, [this](const QString &t) { setText(t); });
        const int pos = cursorPosition();
        if (pos < text().size() && text().at(pos) == kOctetDot && octetIsFull(octet, key, true))
            advance(this, e, [this, e] { keyPressEvent(e); });
        else
            standard();
        return;
    }

    if (key == Qt::Key_Backspace) {
        const int pos = cursorPosition();
        if (pos > 1 && text().at(pos - 1) == kOctetDot)
            skipSeparatorsLeft(this, kOctetDot);
    } else if (key == Qt::Key_Delete) {
        const int pos = cursorPosition();
        if (pos < text().size() && text().at(pos) == kOctetDot)
            skipSeparatorsRight(this, kOctetDot);
    }
    standard();
}
