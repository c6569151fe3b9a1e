#pragma once

#include "basesettingswidget.h"
#include "outputrecords.h"

class OutputSettingsWidget;

// The window in which the user edits one of the panel's own outputs: its
// name and its control program. It holds the output's whole settings record
// and writes it back whole; application-modal, deleted when closed.
class OutSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit OutSettingsWidget(quint16 outputNumber, QWidget *parent = nullptr);

    quint16 outputNumber() const { return m_outputNumber; }
    const s_ExtMemDataOutput &record() const { return m_record; }
    OutputSettingsWidget *outputEditor() const { return m_editor; }

public slots:
    void setSettings(const s_ExtMemDataOutput &record);
    void setTactic(const s_EventsOutMode &tactic);

private:
    quint16 m_outputNumber;
    s_ExtMemDataOutput m_record{};
    OutputSettingsWidget *m_editor;
};
