#pragma once

#include "wirelessrecords.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;
class Protocol;
class SourceTimer;

namespace QtCharts {
class QChartView;
class QDateTimeAxis;
class QLineSeries;
} // namespace QtCharts

// The radio noise analysis window: it asks the panel's radio module to
// measure the noise on its channel (operation 204, address 255) and charts
// the levels over time. Each packet's samples are spread evenly over the
// time since the previous packet; a quiet packet becomes one averaged point,
// jumps of 10 dB or more from its first sample stay visible. A run ends after
// 101 steps of 12 s, with "Stop", or when the window closes (which tells the
// panel to stop once).
class ChannelLoadAnalysis : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelLoadAnalysis(QWidget *parent = nullptr);

    // The clock of the chart's times, milliseconds since the epoch (tests set
    // their own).
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }
    bool isRunning() const;
    QtCharts::QLineSeries *series() const { return m_series; }
    // Samples a packet can hold.
    static constexpr int kMaxSamples = 50;

    QPushButton *pbRun;
    QPushButton *pbStop;
    QProgressBar *pbProgress;
    QLabel *lblStatus;
    QLabel *lblSkipped;
    QLabel *lblGif;

public slots:
    void runTest();
    void stopTest();
    void sensorRadioAnalysis(const s_rssiTestAnswer &record);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void progressStep();
    void send(bool start);

    QPointer<Protocol> m_protocol;
    QtCharts::QChartView *chartView;
    QtCharts::QLineSeries *m_series;
    QtCharts::QDateTimeAxis *m_timeAxis;
    SourceTimer *m_progress;
    QMovie *m_wait;
    std::function<qint64()> m_now;
    qint64 m_previousPacket = 0;
    qint64 m_axisEnd = 0;
};
