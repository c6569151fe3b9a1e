/*
 * Turns the raw messages a recording panel session has collected into operation, index and payload
 * for tests to compare, and supplies JSON text and the data rows for viewing mode.
 */
#include "settingsfixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

SentMessage SentMessage::of(const QByteArray &message)
{
    SentMessage m;
    const std::optional<records::MessageHeader> header = records::readMessageHeader(message);
    // A message without a readable header keeps -1 for both numbers and an empty payload.
    if (!header)
        return m;
    m.operation = int(header->operation);
    m.index = int(header->index);
    m.payload = message.mid(records::kDataOffset);
    return m;
}

SettingsFixture::SettingsFixture()
{
    m_panel.session()->compatProxy().setType(isp0, 0, 0, 0x0200);
}

QList<SentMessage> SettingsFixture::sent() const
{
    QList<SentMessage> list;
    for (const QByteArray &m : m_panel.sent)
        list.append(SentMessage::of(m));
    return list;
}

QByteArray jsonText(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // toObject() gives an empty object for any other type, so a string prints as {}.
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

void addViewingRows()
{
    QTest::addColumn<bool>("viewing");
    QTest::newRow("with a panel") << false;
    QTest::newRow("viewing") << true;
}
