#pragma once

#include <QRegularExpression>

// Input patterns shared by the pages and dialogs. Each exists once for the
// whole program, is built before main() runs and never changes. They are used
// as line-edit and spin-box validators, which anchor them to the whole text.

// A 16-bit unsigned number as typed: the empty text, one to four digits
// (leading zeros included) or a five-digit number from 10000 to 65535.
extern const QRegularExpression regExpInt16bytes;
