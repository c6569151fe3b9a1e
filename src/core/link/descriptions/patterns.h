#pragma once

#include <QRegularExpression>
#include <QString>

// Input patterns shared by the pages and dialogs. Each exists once for the
// whole program, is built before main() runs and never changes. They are used
// as line-edit and spin-box validators, which anchor them to the whole text:
// a text that matches completely is acceptable, one that could still grow into
// a match is intermediate, anything else is refused.

// Base text of the name patterns, with a %1 placeholder for the greatest
// length. Its set: ASCII digits, Latin letters, Cyrillic а-я, А-Я, ё and Ё,
// the sign №, the underscore, the space and ~ ! @ # $ % ^ & * + = ' | ; : ( )
// < > { } [ ] , . ? / -. No double quote, backslash, backtick, control
// characters or letters of other scripts.
extern const QString accepted;

// A name of 0 to 63 characters of the name set (names of partitions, devices,
// outputs, output groups, directions and the object; the device property
// trees take its pattern text).
extern const QRegularExpression regExpName63bytes;

// A name of 0 to 95 characters of the name set (user names, pasted text).
extern const QRegularExpression regExpName96bytes;

// A 16-bit unsigned number as typed: the empty text, one to four digits
// (leading zeros included) or a five-digit number from 10000 to 65535.
extern const QRegularExpression regExpInt16bytes;

// A phone number: an optional leading plus, then 3 to 15 digits. Its own ^ and
// $ make a plain match a whole-text test as well.
extern const QRegularExpression phoneRegularExpression;

// A login: 0 to 63 lower-case Latin letters and digits.
extern const QRegularExpression regExpLogin63bytes_without_upper_case;

// Base text of the password pattern, with a %1 placeholder for the greatest
// length. Its set: ASCII digits, Latin letters, the sign №, the underscore and
// ~ ! @ # $ % ^ & * + = ' | ; : ( ) < > { } [ ] , . ? -. Unlike the name set
// it has no space, no slash and no Cyrillic letters.
extern const QString passwordRegExp;

// A password of 0 to 63 characters of the password set.
extern const QRegularExpression regExpPassword63bytes;
