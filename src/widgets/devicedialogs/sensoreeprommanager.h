#pragma once

#include "linkrecords.h"

#include <QByteArray>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QSpinBox;
class QTextEdit;
class SourceTimer;
class TimerSource;

// A service window that reads up to 5 bytes from, and writes up to 5 bytes
// to, the memory of one enrolled radio device through the panel. The inputs
// are remembered between openings. The window deletes itself when closed.
class SensorEepromManager : public QWidget
{
    Q_OBJECT
public:
    // How long a read waits for the device's answer.
    static constexpr int readTimeoutMs = 10000;
    static constexpr int requestSize = 10;
    static constexpr int maxDataBytes = 5;

    SensorEepromManager(int sensorId, QWidget *parent = nullptr, TimerSource *timers = nullptr);
    ~SensorEepromManager() override;

    // The memory address typed or chosen; text that is not hexadecimal gives 0.
    int address() const;
    void blockLines(bool block);
    void saveSettings();
    void restoreSettings();

    // The request payloads (type 6 read, 7 write; address; length; data).
    static QByteArray readRequest(int address, int length);
    static QByteArray writeRequest(int address, const QByteArray &data);
    // Two hexadecimal digits per byte; an odd count makes the first digit a
    // byte of its own.
    static QByteArray hexBytes(const QString &text);

public slots:
    void read();
    void write();
    void onReply(unsigned short device, const s_SensEEPromData &record);

private:
    void readTimedOut();
    bool reading() const;

    int id;
    QLineEdit *leSensor;
    QComboBox *cbAddress;
    QSpinBox *sbLength;
    QLineEdit *leData;
    QTextEdit *teData;
    QLabel *lblGIF;
    QPushButton *pbRead;
    QPushButton *pbWrite;
    QPushButton *pbCancel;
    QMovie *movie;
    SourceTimer *m_timeout;
    int m_pendingAddress = -1;
};
