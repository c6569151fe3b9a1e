/*
 * Provides the cursor, selection and octet rules that the address edits combine in their key and
 * mouse handling. The functions keep no state of their own: they read the line edit, and change
 * text only through the setter or handler the caller passes in.
 */
#include "addressediting.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace addressediting {

bool wholeTextSelected(const QLineEdit *edit)
{
    return edit->selectedText().size() == edit->text().size();
}

bool selectionContains(const QLineEdit *edit, QChar c)
{
    return edit->selectedText().contains(c);
}

bool ctrlAlone(const QKeyEvent *e)
{
    // Compares for equality instead of testing a bit, so Ctrl+Shift does not count.
    return e->modifiers() == Qt::ControlModifier;
}

bool isDigitKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

bool isLetterKey(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

bool isHorizontalKey(int key)
{
    return key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left
        || key == Qt::Key_Right;
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
        || key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

QString octetAtCursor(const QString &text, int cursor)
{
    cursor = qBound(0, cursor, int(text.size()));
    // At cursor 0 the search would start from -1, which Qt takes as the last character, hence the
    // special case. For "10.25.3" with the cursor at 4, begin is 3 and end is 5, giving "25".
    const int begin = cursor > 0 ? text.lastIndexOf(QLatin1Char('.'), cursor - 1) + 1 : 0;
    int end = text.indexOf(QLatin1Char('.'), cursor);
    if (end < 0)
        end = text.size();
    return text.mid(begin, end - begin);
}

int octetValue(const QString &octet)
{
    bool ok = false;
    const int value = octet.toInt(&ok);
    return ok ? value : 0;
}

bool octetIsFull(const QString &octet, int key, bool limit255)
{
    const int value = octetValue(octet);
    if (octet.size() == 2 && octet.at(0) == QLatin1Char('0'))
        return true;   // "00", "07": two digits already, the first a zero
    // Another digit after 26 gives at least 260, beyond any octet. After 25 only the digits 6 to 9
    // overflow, which limit255 covers below.
    if (value > 25)
        return true;
    return limit255 && value == 25 && key >= Qt::Key_6 && key <= Qt::Key_9;
}

void dropZeroAtCursor(QLineEdit *edit, const Setter &setter)
{
    const int pos = edit->cursorPosition();
    QString text = edit->text();
    if (pos < text.size() && text.at(pos) == QLatin1Char('0')) {
        text.remove(pos, 1);
        setter(text);
        // The setter may move the cursor, so the position read at the start is restored.
        edit->setCursorPosition(pos);
    }
}

void skipSeparatorsLeft(QLineEdit *edit, QChar separator)
{
    const QString text = edit->text();
    int pos = edit->cursorPosition();
    while (pos > 0 && text.at(pos - 1) == separator)
        --pos;
    edit->setCursorPosition(pos);
}

void skipSeparatorsRight(QLineEdit *edit, QChar separator)
{
    const QString text = edit->text();
    int pos = edit->cursorPosition();
    while (pos < text.size() && text.at(pos) == separator)
        ++pos;
    edit->setCursorPosition(pos);
}

void advance(QLineEdit *edit, QKeyEvent *e, const Handler &again)
{
    const int pos = edit->cursorPosition();
    // Accepting the key here without calling again also ends the chain of repeated handling.
    if (pos >= edit->text().size()) {
        e->accept();
        return;
    }
    edit->setCursorPosition(pos + 1);
    again();
}

void editKeepingSeparators(QLineEdit *edit, QChar separator, int wanted, RepairAt at,
                           const Handler &standard, const Setter &setter)
{
    const int start = edit->selectionStart();
    standard();
    QString text = edit->text();
    const int missing = wanted - int(text.count(separator));
    if (missing > 0) {
        const int pos = at == RepairAt::Cursor ? edit->cursorPosition() : start + 1;
        text.insert(qBound(0, pos, int(text.size())), QString(missing, separator));
    }
    setter(text);
    edit->setCursorPosition(start + 1);
}

const QString emptyIpV4 = QStringLiteral("0.0.0.0");

QString dottedQuad(const QString &octet)
{
    // The octet pattern sits inside parentheses both times, so alternatives joined by | stay
    // within one octet.
    return QStringLiteral("^((") + octet + QStringLiteral(R"()\.){3}()") + octet
        + QStringLiteral(")$");
}

bool pressOnEmptyForm(QLineEdit *edit, QMouseEvent *e, const QString &emptyForm,
                      bool keepSelection, const Handler &action)
{
    if (edit->text() != emptyForm)
        return false;
    // Saved before action runs, as action may change the selection; -1 means there was none to
    // restore.
    const int start = edit->selectionStart();
    const int length = edit->selectedText().size();
    action();
    if (keepSelection && start >= 0)
        edit->setSelection(start, length);
    e->accept();
    return true;
}

} // namespace addressediting
