#include "settingsfixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

SentMessage SentMessage::of(const QByteArray &message)
{
    SentMessage m;
    const std::optional<records::MessageHeader> header = records::readMessageHeader(message);
    if (!header)
        return m;
    m.operation = int(header->operation);
    m.index = int(header->index);
    m.payload = message.mid(records::kDataOffset);
    return m;
}

SettingsFixture::SettingsFixture()
    : m_protocol(std::make_unique<Protocol>([this](const QByteArray &message) { m_sent.append(message); }))
{
    Storable::setContext(nullptr);
}

SettingsFixture::~SettingsFixture()
{
    dropCoordinator();
    Storable::setContext(nullptr);
}

SettingsCoordinator *SettingsFixture::makeCoordinator()
{
    dropCoordinator();
    m_coordinator = std::make_unique<SettingsCoordinator>();
    m_coordinator->setProtocol(m_protocol.get());
    m_coordinator->proxy().setType(isp0, 0, 0, 0x0200);
    return m_coordinator.get();
}

void SettingsFixture::dropCoordinator()
{
    if (!m_coordinator)
        return;
    // The coordinator does not own the protocol of the fixture.
    m_coordinator->setProtocol(nullptr);
    m_coordinator.reset();
}

QList<SentMessage> SettingsFixture::sent() const
{
    QList<SentMessage> list;
    for (const QByteArray &m : m_sent)
        list.append(SentMessage::of(m));
    return list;
}

QByteArray jsonText(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

void addViewingRows()
{
    QTest::addColumn<bool>("viewing");
    QTest::newRow("with a panel") << false;
    QTest::newRow("viewing") << true;
}
