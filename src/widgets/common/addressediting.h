#pragma once

#include <QChar>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QMouseEvent;

// Editing rules shared by the address line edits (IpV4Edit, IpV6Edit,
// HostEdit). "Standard handling" is the line edit's own key handling under its
// current validator; the edits pass it in, since it is protected.
namespace addressediting {

using Handler = std::function<void()>;
using Setter = std::function<void(const QString &)>;

// The selection covers the whole text; an empty text without selection counts.
bool wholeTextSelected(const QLineEdit *edit);
bool selectionContains(const QLineEdit *edit, QChar c);

// Exactly the Control modifier is held.
bool ctrlAlone(const QKeyEvent *e);
bool isDigitKey(int key);
bool isLetterKey(int key);
bool isHorizontalKey(int key);   // Home, End, Left, Right
// A modifier key pressed on its own (Shift before Shift+Right, Control before
// Control+C): it never edits and must not disturb a selection.
bool isModifierKey(int key);

// The octet at the cursor: the text between the last '.' before the cursor
// and the first '.' at or after it.
QString octetAtCursor(const QString &text, int cursor);
// The octet read as a decimal number; 0 when empty or not a number.
int octetValue(const QString &octet);
// Whether a digit typed right before a '.' moves on into the next octet
// because the octet at the cursor cannot take it. With limit255, an octet of
// 25 also moves on for the digits 6 to 9.
bool octetIsFull(const QString &octet, int key, bool limit255);

// When the cursor stands before a '0', removes that '0' through setter and puts
// the cursor back.
void dropZeroAtCursor(QLineEdit *edit, const Setter &setter);

// Moves the cursor over the run of separators before it (never past 0), or
// after it (never past the end). Moving the cursor drops the selection.
void skipSeparatorsLeft(QLineEdit *edit, QChar separator);
void skipSeparatorsRight(QLineEdit *edit, QChar separator);

// Moves the cursor one place right and handles the same key again; at the end
// of the text nothing happens.
void advance(QLineEdit *edit, QKeyEvent *e, const Handler &again);

// An edit of a selection that spans separators: runs the standard handling,
// then puts back the separators it removed so that the text keeps `wanted`
// of them (at the new cursor, or one after the selection start), applies the
// text through setter and leaves the cursor one after the selection start.
enum class RepairAt { Cursor, AfterSelectionStart };
void editKeepingSeparators(QLineEdit *edit, QChar separator, int wanted, RepairAt at,
                           const Handler &standard, const Setter &setter);

// The empty form of an IPv4 address.
extern const QString emptyIpV4;

// A whole-text pattern of four octets joined by dots: "^((octet)\.){3}(octet)$".
QString dottedQuad(const QString &octet);

// A press on an edit showing its empty form: the standard press is skipped and
// action runs instead, keeping the earlier selection when keepSelection is
// set. Returns false, doing nothing, when the edit shows any other text.
bool pressOnEmptyForm(QLineEdit *edit, QMouseEvent *e, const QString &emptyForm,
                      bool keepSelection, const Handler &action);

} // namespace addressediting
