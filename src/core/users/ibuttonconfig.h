#pragma once

#include "ibuttonrecords.h"
#include "storable.h"

#include <QObject>
#include <functional>

class PanelSession;

// Indication settings of the panel's iButton key reader: which partitions it
// shows, how its LEDs behave and whether they are inverted (section
// "iButtonConfig"; read with operation 51, written with operation 122).
class IButtonConfig : public QObject, public Storable
{
    Q_OBJECT
public:
    // Asked before the panel's block is reset to its defaults; true resets.
    // The widgets layer installs one that shows the question box; without one
    // nothing is reset.
    using ResetQuestion = std::function<bool(const QString &title, const QString &text)>;
    static void setResetQuestion(ResetQuestion question);

    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit IButtonConfig(PanelSession *session, QObject *parent = nullptr);

    const s_ExtMemDataIButtonConfig &record() const { return m_settings; }

    // Page mask: bit n - 1 for partition n.
    unsigned int partitions() const;
    void setPartitions(unsigned int mask);
    e_iButtonLedMode iButtonLedMode() const { return m_settings.sett.iButtonLedMode; }
    void setIButtonLedMode(e_iButtonLedMode mode) { m_settings.sett.iButtonLedMode = mode; }
    bool invertIbuttonLed() const;
    void setInvertIbuttonLed(bool on);

    void sendToDevice() override;
    // Asks the question, then the panel to restore the block's defaults.
    void resetSettings();
    // "iButtonConfig".
    QString name() const override;
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

public slots:
    void ibuttonConfigData(const s_ExtMemDataIButtonConfig &record);

signals:
    void settingsUpdated();

private:
    PanelSession *m_session;
    s_ExtMemDataIButtonConfig m_settings;
    static ResetQuestion s_resetQuestion;
};
