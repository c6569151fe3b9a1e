#pragma once

#include "linkrecords.h"
#include "protocol.h" // every settings record with its records::prepareToSend
#include "settingsrecord.h"
#include "storablecontext.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <type_traits>

// The persistence mixin of every settings object: one way to save it, to the
// panel or, in viewing mode, to the open configuration file.
class Storable
{
public:
    // Written with this protocol; no viewing mode and no file to write to.
    explicit Storable(Protocol *protocol);
    // Written with the protocol the panel session has now; in the session's
    // viewing mode into its viewed file.
    explicit Storable(StorableContext &context);
    virtual ~Storable();

    // Writes the object to the panel.
    virtual void sendToDevice() = 0;
    // The object's section of a configuration file.
    virtual QJsonValue toJSON() const = 0;
    // Reads the section as written by that generation of the file format.
    virtual bool fromJSON(const QJsonValue &value, ConfigVersion version) = 0;
    // The section key in the configuration file.
    virtual QString name() const = 0;
    // What fromJSON would refuse of a section that is sound in itself,
    // because this panel (its edition's limits) cannot hold it: the first
    // such value as "member path: what is wrong", empty when there is none.
    // Nothing is changed or sent.
    virtual QString panelFault(const QJsonValue &value, ConfigVersion version) const
    {
        Q_UNUSED(value)
        Q_UNUSED(version)
        return QString();
    }

    // The one way a page saves an object: in viewing mode into the open
    // configuration file, otherwise to the panel.
    void saveSettings();

    // Stores toJSON() under name() in the open configuration file and writes
    // the file. Returns false when there is no file to write to or writing
    // failed; the object itself is not changed either way. Objects kept in
    // another object's section (the devices of the partition model) write
    // that section instead.
    virtual bool writeConfigToFile();

    // {"compatible": n, "critical": m}: the JSON form of a record version,
    // stored under "settingsVersion" in every section holding a record.
    static QJsonObject addSettingsVersion(u_settVersion version);
    // The other way: the version an object of a file lists under
    // "settingsVersion" goes into `version`; without one nothing changes.
    // A record read for viewing thus keeps the version the file holds (a
    // record sent to the panel is sealed with its own).
    static void takeSettingsVersion(const QJsonObject &object, u_settVersion &version);

    Protocol *protocol() const { return m_protocol; }

protected:
    // Makes the object's own record ready to send, in place, with its
    // records::prepareToSend (`end` and reserved fields zeroed, version 1/1,
    // CRC-32), writes the debug line "Sending settings to device" and sends
    // it with its write operation, with or without an index. Returns false
    // when there is no protocol to send with.
    template <class R>
    bool sendSettingsRecord(e_ID_OPER operation, R &record)
    {
        records::prepareToSend(record);
        return sendRecordBytes(operation, nullptr, bytesOf(record), int(sizeof(R)));
    }
    template <class R>
    bool sendSettingsRecord(e_ID_OPER operation, unsigned short index, R &record)
    {
        records::prepareToSend(record);
        return sendRecordBytes(operation, &index, bytesOf(record), int(sizeof(R)));
    }

    Protocol *m_protocol;

private:
    template <class R>
    static const unsigned char *bytesOf(const R &record)
    {
        static_assert(std::is_trivially_copyable_v<R>);
        static_assert(records::isSettingsRecordSize(sizeof(R)), "not a settings record");
        return reinterpret_cast<const unsigned char *>(&record);
    }
    bool sendRecordBytes(e_ID_OPER operation, const unsigned short *index, const unsigned char *data,
                         int size);

    StorableContext *m_context = nullptr;
};
