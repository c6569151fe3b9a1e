#pragma once

#include "storable.h"

#include <QObject>

class PanelSession;

// The panel's radio channel settings: the record the panel sends under
// operation 44, written back with operation 118; section "Wireless" of
// configuration files. The object also keeps the last radio module status
// (operation 13), which it asks for after every settings record.
//
// The work (check-in) interval is shared with the panel session: every record
// from the panel or a file hands it to the session's setWorkInterval.
class WirelessSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    enum channelInstallationType : int
    {
        Manual = 0,
        Auto = 1,
    };

    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit WirelessSettings(PanelSession *session, QObject *parent = nullptr);

    void sendToDevice() override;
    QJsonValue toJSON() const override;
    // Reads a section of generation 2.0 or 1.02 and, outside viewing mode,
    // writes the record to the panel. A section whose radio channel is not
    // one of the panel's or whose enrolment time lies outside 60 to 900
    // seconds is refused (logged, nothing changed or written; false); a
    // section without an enrolment time keeps the record's.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    // A radio channel beyond this panel's channels, or an enrolment time the
    // panel does not take: the section is not read.
    QString panelFault(const QJsonValue &value, ConfigVersion version) const override;
    // The enrolment time the panel accepts, seconds.
    static constexpr int minConfigTime = 60;
    static constexpr int maxConfigTime = 900;
    QString name() const override;

    const s_ExtMemDataWireless &record() const { return m_settings; }
    // Whether the object holds a record: one from the panel (a broken one
    // arrives as zeros and does not count) or one read from a file.
    bool hasRecord() const { return m_hasRecord; }
    // Asks the panel to restore its radio defaults (operation 2); the record
    // here stays until the panel sends the new one. The page asks the user
    // first.
    void resetSettings();
    const s_WirelessStatus &status() const { return m_status; }

    // The radio work (check-in) interval in seconds.
    uint16_t workInterval() const { return m_settings.sett.ConnectionIntervalSec; }
    void setWorkInterval(uint16_t sec) { m_settings.sett.ConnectionIntervalSec = sec; }
    uint16_t configTime() const { return m_settings.sett.ConfigEnableTimeSec; }
    void setConfigTime(uint16_t sec) { m_settings.sett.ConfigEnableTimeSec = sec; }
    uint8_t channelsGroup() const { return m_settings.sett.ChannelsGroup; }
    void setChannelsGroup(uint8_t group) { m_settings.sett.ChannelsGroup = group; }
    // The radio channel, 0-based. A channel not below the panel's radio
    // channel count reads (and is stored) as 0; while the session knows no
    // channel count (no edition yet) every 7-bit channel counts.
    uint8_t wirelessChannel();
    void setWirelessChannel(uint8_t channel);
    bool allowChannelAutoSwitch() const;
    void setAutoSelectChannel(bool on);
    uint8_t bestChannel() const { return m_settings.sett.bestChannel; }
    void setBestChannel(uint8_t channel) { m_settings.sett.bestChannel = channel; }
    channelInstallationType useBestChannel() const;
    void setUseBestChannel(channelInstallationType type);
    uint8_t currentChannel() const { return m_status.CurrentChannel; }

public slots:
    void settings(const s_ExtMemDataWireless &s);
    void onWirelessStatusUpdated(const s_WirelessStatus &s);

signals:
    void settingsUpdated();
    void statusUpdated();
    // A relay of the session's take delay for the object settings page.
    void takeDelayUpdated(uint16_t delay);

private:
    PanelSession *m_session;
    void shareWorkInterval();
    uint32_t channelCount() const;

    s_ExtMemDataWireless m_settings;
    s_WirelessStatus m_status;
    bool m_hasRecord = false;
};
