#pragma once

#include <QString>
#include <QStringList>

// Names of the firmware's assertion identifiers, by identifier: entry k names
// identifier k. The debug journal shows them; built before main() runs and
// never changed.
extern const QStringList assertIdName;

// The name of assertion identifier `index`, or a null text when the list has
// no such entry (negative, or 139 and above); the caller shows its own words
// for an unknown identifier.
QString assertIdNameAt(qint64 index);
