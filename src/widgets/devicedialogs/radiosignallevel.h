#pragma once

#include "wirelessrecords.h"

#include <QDateTime>
#include <QMap>
#include <QWidget>

namespace QtCharts {
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

class QLabel;
class QProgressBar;
class QPushButton;
class SourceTimer;
class TimerSource;

// A service window that runs the panel's long radio measurement on one
// device and draws against clock time the device's signal level, the
// background noise, the maximum noise, the panel radio's level and the
// carrier offset. A run takes 2000 results and ends with the lowest signal
// level and the highest noise; it also ends when no answer comes in time.
// The window starts a run when it is made and deletes itself when closed.
class RadioSignalLevel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int resultsPerRun = 2000;
    static constexpr int answerTimeoutMs = 15000;
    static constexpr int8_t missing = -128;

    explicit RadioSignalLevel(unsigned short sensorId, QWidget *parent = nullptr, TimerSource *timers = nullptr);
    ~RadioSignalLevel() override;

    int progressCount() const { return m_progressCount; }
    // The curve of a field (0 signal level to 4 carrier offset), or null
    // before the run's first result.
    QtCharts::QLineSeries *series(int field) const { return mapSeries.value(field); }

public slots:
    void runTest();
    void stopTest();
    void appendResult(const s_rssiLongTestResult_t &result);
    void onAnswer(const s_rssiTestAnswer &answer);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QDateTime now() const;
    QString deviceName() const;
    void finishRun();
    void answerTimedOut();
    bool running() const;

    unsigned short sensorId;
    int m_progressCount = 0;
    QMap<int, QtCharts::QLineSeries *> mapSeries;
    QDateTime currDateTime;
    QDateTime maxDateTime;
    qint64 measMSecs = 0;

    QtCharts::QChart *chart;
    QtCharts::QChartView *chartView;
    QtCharts::QValueAxis *axisY;
    QtCharts::QDateTimeAxis *axisX;
    QProgressBar *pbProgress;
    QPushButton *pbRun;
    QPushButton *pbStop;
    QLabel *lblStatus;
    QLabel *lblSkipped;
    TimerSource *m_timers;
    SourceTimer *m_timeout;
    QDateTime m_baseTime;
    qint64 m_baseMs = 0;
};
