/*
 * Runs a timed measurement and plots it live. runTest clears the chart, asks the panel to start
 * and arms a timeout; the panel's answers then reach onAnswer, which filters them, gives each
 * result a time and hands it to appendResult, which draws the points and calls finishRun at the
 * 2000th result. No separate flag holds the state: a run is on exactly while the Stop button is
 * enabled, so code that starts or ends a run must switch both buttons. stopTest and finishRun both
 * tell the panel to stop, and a timeout goes through stopTest.
 */
#include "radiosignallevel.h"

#include "coordinatorcore.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "sensor.h"
#include "timersource.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QValueAxis>

#include <algorithm>
#include <limits>

using namespace QtCharts;

namespace {

constexpr qint64 axisSpanSec = 660;
constexpr qint64 axisGrowthSec = 20;
constexpr qint64 firstAnswerSpanSec = 3;
// A full run of 2000 results therefore takes 200 accepted answers.
constexpr int resultsPerAnswer = 10;
constexpr int fields = 5;

Protocol *signalLink()
{
    return pCoordinator ? pCoordinator->protocol() : nullptr;
}

// The field numbers are also the keys of mapSeries and the order of the curve names in
// appendResult, so the three must change together. Any number outside 0 to 3 gives the offset.
int8_t fieldOf(const s_rssiLongTestResult_t &result, int field)
{
    switch (field) {
    case 0:
        return result.rssi;
    case 1:
        return result.noise;
    case 2:
        return result.maxNoise;
    case 3:
        return result.masterRssi;
    default:
        return result.rfOffset;
    }
}

} // namespace

RadioSignalLevel::RadioSignalLevel(unsigned short id, QWidget *parent, TimerSource *timers)
    : QWidget(parent)
    , sensorId(id)
    , m_timers(timers ? timers : TimerSource::system())
{
    setObjectName(QStringLiteral("RadioSignalLevel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Radio signal level"));
    resize(1024, 600);
    setMinimumSize(420, 300);
    // The clock time and the timer source's count are read as a pair, before the axis set-up below
    // first calls now(), which needs both.
    m_baseTime = QDateTime::currentDateTime();
    m_baseMs = m_timers->nowMs();

    chart = new QChart;
    chart->setTitle(deviceName());
    chart->setAnimationOptions(QChart::AllAnimations);
    axisY = new QValueAxis(chart);
    axisY->setRange(-120, 10);
    axisY->setTickCount(13);
    axisY->setLabelFormat(QStringLiteral("%i"));
    chart->addAxis(axisY, Qt::AlignLeft);
    axisX = new QDateTimeAxis(chart);
    axisX->setTickCount(10);
    axisX->setFormat(QStringLiteral("hh:mm:ss"));
    axisX->setRange(now(), now().addSecs(axisSpanSec));
    chart->addAxis(axisX, Qt::AlignBottom);
    chartView = new QChartView(chart, this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setRenderHint(QPainter::Antialiasing);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbRun = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), tr("Run"), this);
    pbRun->setObjectName(QStringLiteral("pbRun"));
    pbRun->setMinimumSize(120, 30);
    pbStop = new QPushButton(style()->standardIcon(QStyle::SP_MediaStop), tr("Stop"), this);
    pbStop->setObjectName(QStringLiteral("pbStop"));
    pbStop->setMinimumSize(120, 30);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMinimumWidth(100);
    lblSkipped = new QLabel(this);
    lblSkipped->setObjectName(QStringLiteral("lblSkipped"));
    lblSkipped->setMinimumWidth(60);
    auto *grid = new QGridLayout(this);
    grid->addWidget(chartView, 0, 0, 1, 4);
    grid->addWidget(pbProgress, 1, 0, 1, 3);
    grid->addWidget(pbRun, 2, 0);
    grid->addWidget(pbStop, 2, 1);
    grid->addWidget(lblStatus, 2, 2);
    grid->addWidget(lblSkipped, 2, 3);

    m_timeout = m_timers->createTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &SourceTimer::timeout, this, &RadioSignalLevel::answerTimedOut);
    connect(pbRun, &QPushButton::clicked, this, &RadioSignalLevel::runTest);
    connect(pbStop, &QPushButton::clicked, this, &RadioSignalLevel::stopTest);
    // Connected before the first run starts, so no answer can arrive unheard. Without a panel link
    // nothing is connected, and the run below ends by its timeout.
    if (Protocol *protocol = signalLink())
        connect(protocol, &Protocol::sensorRadioAnalysis, this, &RadioSignalLevel::onAnswer);
    runTest();
}

RadioSignalLevel::~RadioSignalLevel() = default;

// Derives the time from the timer source and not from the system clock, so the chart and the
// timeout follow one source. With a base of 12:00:00 taken at 5000 ms, a count of 8500 ms gives
// 12:00:03.500.
QDateTime RadioSignalLevel::now() const
{
    return m_baseTime.addMSecs(m_timers->nowMs() - m_baseMs);
}

QString RadioSignalLevel::deviceName() const
{
    const PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    // The model takes an 8-bit number, so the range is checked before the cast; 256 would
    // otherwise wrap to device 0. The fallback text counts from one: id 4 shows as "Device #5".
    if (const Sensor::SPtr device = model && sensorId < 256 ? model->sensor(uint8_t(sensorId)) : Sensor::SPtr())
        return device->readableName();
    return tr("Device #%1").arg(int(sensorId) + 1);
}

bool RadioSignalLevel::running() const
{
    return pbStop->isEnabled();
}

void RadioSignalLevel::runTest()
{
    pbRun->setEnabled(false);
    pbStop->setEnabled(true);
    lblSkipped->clear();
    lblStatus->setText(tr("Polling of device") + QLatin1Char(' ') + deviceName());
    lblStatus->setStyleSheet(QStringLiteral("color: green"));
    // The map holds plain pointers to curves that removeAllSeries deletes, so both are emptied
    // together. An empty map also tells appendResult to make new curves.
    mapSeries.clear();
    chart->removeAllSeries();
    currDateTime = now();
    axisX->setRange(currDateTime, currDateTime.addSecs(axisSpanSec));
    m_progressCount = 0;
    pbProgress->setValue(0);
    if (Protocol *protocol = signalLink())
        protocol->rssiTestStart(TISKA_RSSI_MEASURING, sensorId, true);
    // Armed even when there is no link, so a run that could not be requested still ends after 15
    // seconds.
    m_timeout->start(answerTimeoutMs);
}

// Also called by answerTimedOut and closeEvent. Disabling the Stop button makes onAnswer drop
// answers that are still on their way.
void RadioSignalLevel::stopTest()
{
    m_timeout->stop();
    pbRun->setEnabled(true);
    pbStop->setEnabled(false);
    lblStatus->setText(tr("Polling stopped of device") + QLatin1Char(' ') + deviceName());
    lblStatus->setStyleSheet(QStringLiteral("color: red"));
    if (Protocol *protocol = signalLink())
        protocol->rssiTestStart(TISKA_RSSI_MEASURING, sensorId, false);
}

void RadioSignalLevel::answerTimedOut()
{
    if (!running())
        return;
    stopTest();
    // Set after stopTest, which writes a status text of its own; the red colour it chose stays.
    lblStatus->setText(tr("No answer from device %1; the measurement was stopped").arg(deviceName()));
}

void RadioSignalLevel::onAnswer(const s_rssiTestAnswer &answer)
{
    // Answers of other test modes, and late ones after the end of a run, are dropped here.
    if (answer.mode != TISKA_RSSI_MEASURING || !running())
        return;
    const uint8_t addr = answer.longTest.hdr.addr;
    // An answer from another device is only reported. It returns before the timeout is restarted,
    // so foreign answers cannot keep a silent device's run alive.
    if (addr != sensorId) {
        lblSkipped->setText(QStringLiteral("Unknown sensor #%1").arg(addr));
        qDebug() << "Unknown sensor #" << addr;
        return;
    }
    // Each accepted answer starts the 15 seconds afresh, so the limit applies to the gap between
    // answers and not to the whole run.
    m_timeout->start(answerTimeoutMs);
    if (pbProgress->value() == 0 && m_progressCount == 0) {
        // The first answer's results are spread over the seconds before it.
        currDateTime = now().addSecs(-firstAnswerSpanSec);
        maxDateTime = currDateTime.addSecs(axisSpanSec);
        axisX->setRange(currDateTime, maxDateTime);
        qDebug() << "First result:" << currDateTime;
    }
    const QDateTime arrival = now();
    const qint64 t0 = currDateTime.toMSecsSinceEpoch();
    // The ten results are spread evenly from the previous arrival up to this one. For the first
    // answer the span is 3 seconds, so the step is 300 ms and the points stand at 0, 300 and so on
    // to 2700 ms. The last point stays one step short of the arrival, where the next answer's
    // first point goes.
    const qint64 step = (arrival.toMSecsSinceEpoch() - t0) / resultsPerAnswer;
    // running() is asked again on each pass because appendResult may finish the run; the rest of
    // the answer is then left out and the count stays at 2000.
    for (int k = 0; k < resultsPerAnswer && running(); ++k) {
        measMSecs = t0 + k * step;
        appendResult(answer.longTest.result[k]);
    }
    currDateTime = arrival;
    // The time axis begins 660 seconds long and grows by 20 seconds for an answer that arrives
    // past its end.
    if (arrival > maxDateTime) {
        maxDateTime = maxDateTime.addSecs(axisGrowthSec);
        axisX->setMax(maxDateTime);
    }
}

void RadioSignalLevel::appendResult(const s_rssiLongTestResult_t &result)
{
    ++m_progressCount;
    // Scales 2000 results to 100 percent: 1990 gives 99 and 2000 gives 100. Below 20 results the
    // bar shows 1, so it leaves zero with the first result.
    pbProgress->setValue(m_progressCount >= 20 ? m_progressCount / 20 : 1);
    if (mapSeries.isEmpty()) {
        const QStringList names = {tr("rssi"), tr("noise"), tr("max noise"), tr("master rssi"), tr("offset")};
        for (int field = 0; field < fields; ++field) {
            auto *curve = new QLineSeries;
            curve->setName(names.at(field));
            // A series must belong to the chart before an axis can be attached to it. The chart
            // takes ownership, which is why the curves are not deleted here.
            chart->addSeries(curve);
            curve->attachAxis(axisY);
            curve->attachAxis(axisX);
            mapSeries.insert(field, curve);
        }
    }
    for (int field = 0; field < fields; ++field) {
        const int8_t value = fieldOf(result, field);
        // A missing value adds no point to its curve, but the result still counts towards the run.
        // finishRun works out the number of skipped results from this difference.
        if (value != missing)
            mapSeries.value(field)->append(qreal(measMSecs), value);
    }
    if (m_progressCount >= resultsPerRun)
        finishRun();
}

void RadioSignalLevel::finishRun()
{
    m_timeout->stop();
    pbStop->setEnabled(false);
    pbRun->setEnabled(true);
    // The panel measures on until it is told to stop.
    if (Protocol *protocol = signalLink())
        protocol->rssiTestStart(TISKA_RSSI_MEASURING, sensorId, false);
    // Curves 0 and 1 exist here, since appendResult makes all five before it can reach the end of
    // a run.
    const QVector<QPointF> signal = mapSeries.value(0)->pointsVector();
    const QVector<QPointF> noise = mapSeries.value(1)->pointsVector();
    // Shows how many results had no signal level: 1985 points out of 2000 give 15.
    lblSkipped->setText(QString::number(resultsPerRun - signal.size()));
    const QString finished = now().toString(QStringLiteral("hh:mm:ss"));
    if (signal.isEmpty()) {
        lblStatus->setText(tr("Finished at %1. No result carried a signal level").arg(finished));
        return;
    }
    qreal minRssi = std::numeric_limits<qreal>::max();
    for (const QPointF &p : signal)
        minRssi = std::min(minRssi, p.y());
    // The lowest value a plotted point can have, because -128 marks a missing value and is not
    // appended.
    qreal maxNoise = -127;
    for (const QPointF &p : noise)
        maxNoise = std::max(maxNoise, p.y());
    lblStatus->setText(tr("Finished at %1. Minimum RSSI=%2 dBm, maximum noise=%3 dBm")
                           .arg(finished)
                           .arg(minRssi, 0, 'f', 0)
                           .arg(maxNoise, 0, 'f', 0));
}

// Closing during a run sends the stop command, so the panel does not go on measuring for a window
// that is gone. After a finished run the button is disabled and no second stop is sent.
void RadioSignalLevel::closeEvent(QCloseEvent *event)
{
    if (pbStop->isEnabled())
        stopTest();
    event->accept();
}
