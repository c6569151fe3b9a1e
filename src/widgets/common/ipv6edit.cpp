/*
 * Adds a few key rules on top of QLineEdit so that an IPv6 address falls back to "::" and not to
 * an empty field. Keys are handled by selection first: the whole text, then a selection containing
 * a colon, then the plain cursor. Other than a whole-text deletion and the colon repair, each path
 * ends in the standard key handling, where the validator has the last word.
 */
#include "ipv6edit.h"

#include "addressediting.h"
#include "sharedvalidator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>

using namespace addressediting;

// The digit classes hold only a to f, so upper-case hexadecimal digits are refused. The empty form
// "::" matches, which makes it acceptable input.
const QRegularExpression ipV6EditRegExp(QStringLiteral(
    R"((([0-9a-f]{1,4}:){7,7}[0-9a-f]{1,4}|([0-9a-f]{1,4}:){1,7}:|([0-9a-f]{1,4}:){1,6}:[0-9a-f]{1,4}|([0-9a-f]{1,4}:){1,5}(:[0-9a-f]{1,4}){1,2}|([0-9a-f]{1,4}:){1,4}(:[0-9a-f]{1,4}){1,3}|([0-9a-f]{1,4}:){1,3}(:[0-9a-f]{1,4}){1,4}|([0-9a-f]{1,4}:){1,2}(:[0-9a-f]{1,4}){1,5}|[0-9a-f]{1,4}:((:[0-9a-f]{1,4}){1,6})|:((:[0-9a-f]{1,4}){1,7}|:)|fe80:(:[0-9a-f]{0,4}){0,4}%[0-9a-zA-Z]{1,}|::(ffff(:0{1,4}){0,1}:){0,1}((25[0-5]|(2[0-4]|1{0,1}[0-9]){0,1}[0-9])\.){3,3}(25[0-5]|(2[0-4]|1{0,1}[0-9]){0,1}[0-9])|([0-9a-f]{1,4}:){1,4}:((25[0-5]|(2[0-4]|1{0,1}[0-9]){0,1}[0-9])\.){3,3}(25[0-5]|(2[0-4]|1{0,1}[0-9]){0,1}[0-9])))"));

namespace {
const QString kEmptyAddress = QStringLiteral("::");
const QChar kColon = QLatin1Char(':');
} // namespace

IpV6Edit::IpV6Edit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(sharedValidator(ipV6EditRegExp));
}

void IpV6Edit::setText(const QString &text)
{
    QLineEdit::setText(text.isEmpty() ? kEmptyAddress : text);
}

void IpV6Edit::mousePressEvent(QMouseEvent *e)
{
    if (!pressOnEmptyForm(this, e, kEmptyAddress, false, [this] { setCursorPosition(0); }))
        QLineEdit::mousePressEvent(e);
}

void IpV6Edit::keyPressEvent(QKeyEvent *e)
{
    const auto standard = [this, e] { QLineEdit::keyPressEvent(e); };
    // A read-only address may be navigated and copied, never rewritten.
    if (isReadOnly()) {
        standard();
        return;
    }
    const int key = e->key();

    if (wholeTextSelected(this)) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            QLineEdit::setText(kEmptyAddress);
            setCursorPosition(0);
            e->accept();
            return;
        }
        if (isDigitKey(key)) {
            // A typed digit starts a compressed address: "5::".
            QLineEdit::setText(kEmptyAddress);
            // Setting the text removed the selection, so the digit is inserted in front of the
            // colons. Keys that are not digits leave the selection in place, and a typed character
            // replaces the whole text.
            setCursorPosition(0);
        }
        standard();
        return;
    }

    if (selectionContains(this, kColon)) {
        if (isHorizontalKey(key) || isModifierKey(key))
            standard();
        else
            editKeepingSeparators(this, kColon, 2, RepairAt::AfterSelectionStart, standard,
                                  [this](const QString &t) { setText(t); });
        return;
    }

    const int pos = cursorPosition();
    // With at most two colons, Backspace and Delete step over them to reach a digit: "5::" with
    // the cursor at the end becomes "::". An address such as "fe80::1:2" has three, so there a
    // colon is deleted like any other character.
    const bool fewColons = text().count(kColon) <= 2;
    if (key == Qt::Key_Backspace && fewColons && pos > 1 && text().at(pos - 1) == kColon)
        skipSeparatorsLeft(this, kColon);
    else if (key == Qt::Key_Delete && fewColons && pos < text().size() && text().at(pos) == kColon)
        skipSeparatorsRight(this, kColon);
    standard();
}
