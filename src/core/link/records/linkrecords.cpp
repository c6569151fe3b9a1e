#include "linkrecords.h"

#include "recordfields.h"

namespace records {

namespace {

// Stores the UTF-8 form of a login text in its 64-byte field, which a text of
// 64 bytes fills without a terminator; a longer one is cut at a character
// boundary. The temporary UTF-8 copy is wiped.
void putText64(uint8_t (&field)[64], QByteArray utf8)
{
    setFixedUtf8(field, sizeof field, utf8, TextEnd::MayFillField);
    utf8.fill('\0');
}

void wipeBytes(void *data, std::size_t size)
{
    // Volatile writes, so that the compiler cannot drop them as dead stores.
    volatile auto *p = static_cast<volatile uint8_t *>(data);
    for (std::size_t i = 0; i < size; ++i)
        p[i] = 0;
}

} // namespace

QByteArray makeMessage(e_ID_OPER operation, uint16_t index, const void *data, int size)
{
    if (!data || size < 0)
        size = 0;
    QByteArray message;
    message.reserve(kDataOffset + size);
    message.append(char(operation));
    message.append(char(index & 0xFF));
    message.append(char(index >> 8));
    if (size > 0)
        message.append(static_cast<const char *>(data), size);
    return message;
}

QByteArray makeMessage16(e_ID_OPER operation, uint16_t index, uint16_t parameter)
{
    const uint8_t bytes[2] = {uint8_t(parameter & 0xFF), uint8_t(parameter >> 8)};
    return makeMessage(operation, index, bytes, 2);
}

std::optional<MessageHeader> readMessageHeader(const QByteArray &message)
{
    if (message.size() < kDataOffset)
        return std::nullopt;
    MessageHeader header;
    header.operation = e_ID_OPER(uint8_t(message[kPacketIdOffset]));
    header.index = uint16_t(uint8_t(message[kIndexOffset]) | uint8_t(message[kIndexOffset + 1]) << 8);
    return header;
}

s_UsbLoginPassword makeLoginRequest(const QString &login, const QString &password)
{
    s_UsbLoginPassword request{};
    putText64(request.login, login.toUtf8());
    putText64(request.password, password.toUtf8());
    return request;
}

s_UsbLoginPassword makeRemindPasswordRequest(const QString &login)
{
    s_UsbLoginPassword request{};
    putText64(request.login, login.toUtf8());
    request.remindPasswordFlag = 1;
    return request;
}

void wipe(s_UsbLoginPassword &request)
{
    wipeBytes(request.password, sizeof request.password);
}

s_rssiTestRequest makeRssiTestRequest(rssiTestMode_t mode, bool start)
{
    s_rssiTestRequest request{};
    request.mode = mode;
    request.setStart(start);
    return request;
}

} // namespace records
