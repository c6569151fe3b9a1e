#pragma once

#include "basesettingswidget.h"
#include "outputrecords.h"

class ContentAwareLineEdit;
class OutputSettingsWidget;
class QPushButton;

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
    ContentAwareLineEdit *nameEdit() const { return leName; }
    QPushButton *saveButton() const { return pbSave; }
    QPushButton *cancelButton() const { return pbCancel; }

    // The stored name: the bytes of the name field up to the first zero byte.
    QString getName() const;
    // Stores a name of at most 63 UTF-8 bytes (the rest of the field 0xFF)
    // with its checksum; a longer name changes nothing.
    void setName(const QString &name);

public slots:
    // Loads a record. While the user has unsaved edits, a record the panel
    // sends again replaces the stored bytes but leaves the inputs as edited.
    void setSettings(const s_ExtMemDataOutput &record);
    void setTactic(const s_EventsOutMode &tactic);
    // Builds the record from the inputs and writes it to the panel.
    void saveWidgetSettings();
    // saveWidgetSettings, then closes.
    void saveSettings();
    // Shows the stored record again.
    void settingsUpdated();

private:
    bool hasEdits() const;

    quint16 m_outputNumber;
    s_ExtMemDataOutput m_record{};
    bool m_loaded = false;
    // What the inputs showed right after the last load.
    s_OutputModeSett m_shownProgram{};
    QString m_shownName;

    ContentAwareLineEdit *leName;
    OutputSettingsWidget *m_editor;
    QPushButton *pbSave;
    QPushButton *pbCancel;
};
