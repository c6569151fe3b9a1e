#pragma once

#include <QJsonValue>
#include <QString>

class Protocol;

// What a settings object takes from the panel session it belongs to: the
// protocol it writes with, whether a configuration file is viewed instead of
// a panel, and the viewed file to write its section into.
class StorableContext
{
public:
    virtual ~StorableContext() = default;

    virtual Protocol *protocol() const = 0;
    virtual bool isViewingMode() const = 0;
    // Replaces the section `name` of the viewed configuration file (a section
    // the file does not have is not added) and writes the whole file to its
    // own path. Returns whether the file was written.
    virtual bool writeSection(const QString &name, const QJsonValue &value) = 0;
};
