#pragma once

#include "logcapture.h"
#include "protocol.h"
#include "recordingsession.h"
#include "zeroed.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>

#include <cstring>
#include <memory>

// One message the protocol handed on: operation, index and payload.
struct SentMessage
{
    int operation = -1;
    int index = -1;
    QByteArray payload;

    static SentMessage of(const QByteArray &message);
    template <class R>
    R record() const
    {
        R r;
        records::readRecord(payload, r, 0);
        return r;
    }
};

// The panel session the settings objects of a test are made with: edition
// isp0 (software 2.0), not viewing, and a protocol whose messages are
// collected instead of sent; records are delivered to it as the panel sends
// them. An object made without a session (nullptr) stands alone.
class SettingsFixture
{
public:
    SettingsFixture();

    PanelSession *session() const { return m_panel.session(); }
    Protocol *protocol() const { return m_panel.protocol(); }

    QList<SentMessage> sent() const;
    void clearSent() { m_panel.sent.clear(); }

    // Hands a message to the protocol as the link does.
    template <class R>
    void receive(e_ID_OPER operation, quint16 index, const R &record)
    {
        m_panel.receive(operation, index, record);
    }

    LogCapture log;

private:
    mutable RecordingSession m_panel;
};

// A record whose bytes all differ from zero (byte i: (i * 7 + seed) | 1),
// sealed as the panel sends it (version 1/1, CRC-32).
template <class R>
R patterned(uint8_t seed)
{
    R r;
    auto *bytes = reinterpret_cast<uint8_t *>(&r);
    for (std::size_t i = 0; i < sizeof r; ++i)
        bytes[i] = uint8_t((i * 7 + seed) | 1);
    records::sealSettings(r);
    return r;
}

template <class R>
R sealed(R r)
{
    records::sealSettings(r);
    return r;
}

// Version 1/1 and a correct CRC-32 of everything before it.
template <class R>
bool isSealed(const R &r)
{
    return records::settingsVersion(r).all == 0x0101 && records::trailingCrcOk(r);
}

template <class R>
bool sameBytes(const R &a, const R &b)
{
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

// Rows "with a panel" and "viewing" of a bool column "viewing": sections read
// outside and inside viewing mode.
void addViewingRows();

// Compact JSON text, for comparing sections in failure messages.
QByteArray jsonText(const QJsonValue &value);
