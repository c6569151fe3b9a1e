/*
 * Replaces the object, partition and user records in the scripted panel's settings list with named
 * ones and copies the other messages unchanged. Each input message gives one output message, in
 * the same order. A replacement starts as a zeroed record and is wrapped by settingsRecord() once
 * its fields are filled.
 */
#include "examplepanel.h"
#include "zeroed.h"

#include "objectrecords.h"
#include "partitionrecords.h"
#include "recordfields.h"
#include "userrecords.h"

QList<ScriptedPanel::Message> examplePanelSettings()
{
    QList<ScriptedPanel::Message> messages;
    for (const ScriptedPanel::Message &m : ScriptedPanel::settingsWithDevices()) {
        const e_ID_OPER operation = m.operation;
        if (operation == _MenuConfigReadObject) {
            auto object = zeroed<s_ExtMemDataObject>();
            // setName() writes the text into the record and returns the value for crc32Name, so
            // name and checksum change together.
            object.crc32Name = records::setName(object.name, QStringLiteral("Example site"));
            messages.append(ScriptedPanel::settingsRecord(operation, 0, object));
        } else if (operation == _MenuConfigReadPartition) {
            auto partition = zeroed<s_ExtMemDataPartition>();
            partition.crc32Name =
                records::setName(partition.name, m.index == 0 ? QStringLiteral("Ground floor") : QStringLiteral("Garage"));
            // Partitions keep their index; the object and the user go out under index 0.
            messages.append(ScriptedPanel::settingsRecord(operation, m.index, partition));
        } else if (operation == _MenuConfigReadUser) {
            auto user = zeroed<s_ExtMemDataUser>();
            records::setFixedText(user.user.userName, QStringLiteral("Installer"));
            records::setFixedText(user.user.userLogin, QStringLiteral("installer"));
            user.user.phoneNumber = 491701234567ull;
            user.user.userPhonePassword = ~0ull;
            user.user.settings.flags = usersSettings_t::userAdminAccess::set(user.user.settings.flags, 1);
            messages.append(ScriptedPanel::settingsRecord(operation, 0, user));
        } else {
            messages.append(m);
        }
    }
    return messages;
}
