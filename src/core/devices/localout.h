#pragma once

#include "outputrecords.h"
#include "sensor.h"

#include <QStringList>

// One of the panel's two wired outputs (0 and 1), listed as a device of the
// executive-devices partition. It keeps the output's 1024-byte settings record
// and 16-byte status in place of a radio device's records.
class LocalOut : public Sensor
{
    Q_OBJECT
public:
    LocalOut(PanelSession *session, int num, QObject *parent = nullptr);

    // The number shown before output 0; output 1 follows it.
    static constexpr int firstListNumber = 158;

    int num() const { return m_num; }
    void setData(const s_ExtMemDataOutput &record);
    void setStatus(const s_OutputStatus &status);
    const s_ExtMemDataOutput &data() const { return m_outData; }
    const s_OutputStatus &outStatus() const { return m_outStatus; }

    QString typeName() const override;
    QString name() const override;
    // num + 158, ". ", then the name or "Local out".
    QString readableName() const override;
    // Cuts the name to 63 bytes of UTF-8 (whole characters); nothing is sent.
    bool setName(const QString &name) override;
    bool online() const override { return true; }
    bool enabled() const override;
    // A local output has no icon text.
    QString iconText() const override { return QString(); }

    // The texts the output's properties show: the mode names (indexed by
    // e_OutMode), the output's state, the event driving it and its fault
    // state (the last two empty while the output is switched off).
    static QStringList modeNames();
    QString outStateText() const;
    QString currentOutputEventText() const;
    QString outFaultStateText() const;
    // "There is no event" for 0, the event's text, or "Unknown event: %1".
    static QString pEventToString(const e_p_event &event);
    // "Check..." for 0, the fault state's text, or "Unknown event: %1".
    static QString s_Output_eventToString(const e_OutFaultState &state);

    // Writes the output record (operation 112, the output number as index).
    void sendToDevice() override;
    // The output's object of the "Output" array.
    QJsonValue toJSON() const override;
    // V200: one output object; V102: the object holding the "Outs" array.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

private:
    int m_num;
    s_ExtMemDataOutput m_outData;
    s_OutputStatus m_outStatus;
};
