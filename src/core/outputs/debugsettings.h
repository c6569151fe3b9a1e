#pragma once

#include "storable.h"

#include <QObject>
#include <QString>

class PanelSession;

// The panel's debug settings (the test-server flag): the record the panel
// sends under operation 62, written back with operation 128; section "Debug"
// of configuration files. The object also keeps the panel's MAC address text
// for the debug settings page.
class DebugSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit DebugSettings(PanelSession *session, QObject *parent = nullptr);

    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QJsonValue toJSON() const override;
    QString name() const override;
    void sendToDevice() override;

    // Asks the panel to restore its debug defaults; the record is kept.
    void resetSettings();

    const s_ExtMemDataDebug &record() const { return m_settings; }

    void enableTestServer(bool on);
    bool testServer() const;
    QString getMacAddress() const { return macAddress; }

public slots:
    void settings(const s_ExtMemDataDebug &s);
    // Keeps the MAC address text shown with the debug settings.
    void setMacAddress(QString address);

signals:
    void settingsUpdated();

private:
    PanelSession *m_session;
    s_ExtMemDataDebug m_settings;
    QString macAddress;
};
