#include "examplepanel.h"
#include "zeroed.h"

#include "objectrecords.h"
#include "partitionrecords.h"
#include "userrecords.h"

#include <cstring>

namespace {

template <std::size_t N>
void setText(uint8_t (&field)[N], const QByteArray &utf8)
{
    std::memset(field, 0, N);
    std::memcpy(field, utf8.constData(), size_t(qMin<int>(utf8.size(), int(N) - 1)));
}

} // namespace

QList<ScriptedPanel::Message> examplePanelSettings()
{
    QList<ScriptedPanel::Message> records;
    for (const ScriptedPanel::Message &m : ScriptedPanel::defaultSettings()) {
        const e_ID_OPER operation = m.operation;
        if (operation == _MenuConfigReadObject) {
            auto object = zeroed<s_ExtMemDataObject>();
            object.crc32Name = records::setName(object.name, QStringLiteral("Example site"));
            records.append(ScriptedPanel::settingsRecord(operation, 0, object));
        } else if (operation == _MenuConfigReadPartition) {
            auto partition = zeroed<s_ExtMemDataPartition>();
            partition.crc32Name =
                records::setName(partition.name, m.index == 0 ? QStringLiteral("Ground floor") : QStringLiteral("Garage"));
            records.append(ScriptedPanel::settingsRecord(operation, m.index, partition));
        } else if (operation == _MenuConfigReadUser) {
            auto user = zeroed<s_ExtMemDataUser>();
            setText(user.user.userName, QByteArrayLiteral("Installer"));
            setText(user.user.userLogin, QByteArrayLiteral("installer"));
            user.user.phoneNumber = 491701234567ull;
            user.user.userPhonePassword = ~0ull;
            user.user.settings.flags = usersSettings_t::userAdminAccess::set(user.user.settings.flags, 1);
            records.append(ScriptedPanel::settingsRecord(operation, 0, user));
        } else {
            records.append(m);
        }
    }
    return records;
}
