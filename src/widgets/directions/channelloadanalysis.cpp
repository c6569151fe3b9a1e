/*
 * Runs the panel's channel noise measurement and draws the answers as a line over time. Opening
 * the window starts a run: runTest() sends the request, sets the time base and starts the step
 * timer. Each answer from Protocol then enters sensorRadioAnalysis(), which turns its samples into
 * chart points. The enabled state of the Stop button is the only record that a run is going on, so
 * runTest() and stopTest() have to switch it. m_previousPacket carries the time base from one
 * packet to the next.
 */
#include "channelloadanalysis.h"

#include "coordinatorcore.h"
#include "protocol.h"
#include "resourceicon.h"
#include "timersource.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace {

constexpr int kStepMs = 12000;
// progressStep() compares the bar's value from before the step with this, so values 0 to 99 go on
// and the step that finds 100 ends the run.
constexpr int kLastStep = 100;
constexpr qint64 kAxisSpanMs = 60000;
constexpr unsigned short kNoiseAddress = 255;
constexpr int kJumpDb = 10;

} // namespace

// Works without a coordinator too: m_protocol is then null, nothing is sent or received, and the
// steps come from the system timer source. The first axis range uses the wall clock, since
// setClock() can only be called once the constructor is done.
ChannelLoadAnalysis::ChannelLoadAnalysis(QWidget *parent)
    : QWidget(parent), m_protocol(pCoordinator ? pCoordinator->protocol() : nullptr),
      m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setObjectName(QStringLiteral("ChannelLoadAnalysis"));
    setWindowTitle(tr("Radio channel load analysis"));
    resize(1024, 600);
    setMinimumHeight(400);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *chart = new QtCharts::QChart;
    chart->setTitle(windowTitle());
    chart->setAnimationOptions(QtCharts::QChart::NoAnimation);
    chart->legend()->hide();
    auto *levels = new QtCharts::QValueAxis(chart);
    levels->setRange(-130, 0);
    levels->setTickCount(13);
    levels->setLabelFormat(QStringLiteral("%i"));
    chart->addAxis(levels, Qt::AlignLeft);
    m_timeAxis = new QtCharts::QDateTimeAxis(chart);
    m_timeAxis->setTickCount(10);
    m_timeAxis->setFormat(QStringLiteral("hh:mm:ss"));
    const qint64 now = m_now();
    m_axisEnd = now + kAxisSpanMs;
    m_timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(now), QDateTime::fromMSecsSinceEpoch(m_axisEnd));
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    m_series = new QtCharts::QLineSeries(chart);
    m_series->setName(tr("Radio channel load analysis"));
    QPen pen(QColor(0, 170, 255));
    pen.setWidth(4);
    m_series->setPen(pen);
    chart->addSeries(m_series);
    m_series->attachAxis(levels);
    m_series->attachAxis(m_timeAxis);

    auto *grid = new QGridLayout(this);
    chartView = new QtCharts::QChartView(chart, this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setRenderHint(QPainter::Antialiasing);
    grid->addWidget(chartView, 0, 0, 1, 8);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    grid->addWidget(pbProgress, 1, 0, 1, 8);
    pbRun = new QPushButton(resourceIcon(QStringLiteral(":/images/rssi.svg")), tr("Run"), this);
    pbRun->setObjectName(QStringLiteral("pbRun"));
    pbStop = new QPushButton(resourceIcon(QStringLiteral(":/images/stop.svg")), tr("Stop"), this);
    pbStop->setObjectName(QStringLiteral("pbStop"));
    for (QPushButton *b : {pbRun, pbStop})
        b->setMinimumSize(120, 40);
    lblGif = new QLabel(this);
    lblGif->setObjectName(QStringLiteral("lblGif"));
    lblGif->setFixedSize(40, 40);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblSkipped = new QLabel(this);
    lblSkipped->setObjectName(QStringLiteral("lblSkipped"));
    lblSkipped->setMinimumWidth(60);
    grid->addWidget(pbRun, 2, 0);
    grid->addWidget(pbStop, 2, 1);
    grid->addWidget(lblGif, 2, 2);
    grid->addWidget(lblStatus, 2, 3, 1, 4);
    grid->addWidget(lblSkipped, 2, 7);
    m_wait = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);

    TimerSource *timers =
        pCoordinator && pCoordinator->timerSource() ? pCoordinator->timerSource() : TimerSource::system();
    m_progress = timers->createTimer(this);
    m_progress->setInterval(kStepMs);
    connect(pbRun, &QPushButton::clicked, this, &ChannelLoadAnalysis::runTest);
    connect(pbStop, &QPushButton::clicked, this, &ChannelLoadAnalysis::stopTest);
    if (m_protocol)
        connect(m_protocol, &Protocol::sensorRadioAnalysis, this, &ChannelLoadAnalysis::sensorRadioAnalysis);
    connect(m_progress, &SourceTimer::timeout, this, &ChannelLoadAnalysis::progressStep);
    // Comes last because runTest() uses the buttons, labels, series and timer made above.
    runTest();
}

bool ChannelLoadAnalysis::isRunning() const
{
    return pbStop->isEnabled();
}

void ChannelLoadAnalysis::send(bool start)
{
    // The QPointer turns null when the Protocol object is destroyed, so a late stop request is
    // dropped instead of reaching a dead object.
    if (m_protocol)
        m_protocol->rssiTestStart(TISKA_NOISE_MEASURING, kNoiseAddress, start);
}

void ChannelLoadAnalysis::runTest()
{
    pbRun->setEnabled(false);
    pbStop->setEnabled(true);
    lblSkipped->clear();
    lblStatus->setText(tr("Radio channel load analysis launched"));
    lblStatus->setStyleSheet(QStringLiteral("color: green"));
    const qint64 now = m_now();
    // Points of an earlier run go and the axis starts again at the present time. On the first run
    // the series is empty and the constructor's range stands.
    if (m_series->count() > 0) {
        m_series->clear();
        m_axisEnd = now + kAxisSpanMs;
        m_timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(now), QDateTime::fromMSecsSinceEpoch(m_axisEnd));
    }
    // Without this the first packet's samples would be spread over the pause since the previous
    // run.
    m_previousPacket = now;
    send(true);
    lblGif->setMovie(m_wait);
    m_wait->start();
    pbProgress->setValue(0);
    m_progress->start();
}

void ChannelLoadAnalysis::stopTest()
{
    pbRun->setEnabled(true);
    pbStop->setEnabled(false);
    lblStatus->setText(tr("Radio channel load analysis stopped"));
    lblStatus->setStyleSheet(QStringLiteral("color: red"));
    send(false);
    m_wait->stop();
    // This also takes the movie off the label, which is why runTest() sets it again.
    lblGif->clear();
    m_progress->stop();
}

void ChannelLoadAnalysis::progressStep()
{
    const int value = pbProgress->value();
    // The bar ends at 100 and QProgressBar ignores a value of 101, so it stays full at the last
    // step.
    pbProgress->setValue(value + 1);
    if (value < kLastStep)
        return;
    // stopTest() writes its own red status, so the finished text has to follow it.
    stopTest();
    lblStatus->setText(tr("Finished at %1").arg(QDateTime::fromMSecsSinceEpoch(m_now()).toString(QStringLiteral("hh:mm:ss"))));
    lblStatus->setStyleSheet(QStringLiteral("color: green"));
}

void ChannelLoadAnalysis::sensorRadioAnalysis(const s_rssiTestAnswer &record)
{
    if (record.mode != TISKA_NOISE_MEASURING || !isRunning())
        return;
    const auto &noise = record.noiseMeasuring;
    if (noise.hdr.addr != kNoiseAddress) {
        lblSkipped->setText(tr("Wrong addr = %1").arg(noise.hdr.addr));
        return;
    }
    // The panel's count, never beyond the samples a packet holds.
    const int n = records::noiseSampleCount(record);
    if (n == 0)
        return;
    const qint64 t0 = m_previousPacket;
    const qint64 now = m_now();
    // A packet of 50 samples that comes 5000 ms after the previous one gives a step of 100: sample
    // 0 lies at t0 and sample 49 at t0 + 4900.
    const qint64 step = (now - t0) / n;
    const auto timeOf = [t0, step](int k) { return qreal(t0 + k * step); };
    const int first = noise.result[0];
    m_series->append(timeOf(0), first);
    int sum = first;
    bool jumpy = false;
    for (int k = 1; k < n; ++k) {
        const int sample = noise.result[k];
        // The comparison is with the packet's first sample, not with the neighbour: after a first
        // level of -100, -91 is still quiet and -90 is a jump. A jump is drawn together with the
        // samples on both sides of it.
        if (std::abs(sample - first) < kJumpDb) {
            sum += sample;
            continue;
        }
        jumpy = true;
        m_series->append(timeOf(k - 1), noise.result[k - 1]);
        m_series->append(timeOf(k), sample);
        if (k < n - 1)
            m_series->append(timeOf(k + 1), noise.result[k + 1]);
    }
    // Only without a jump does sum hold all n samples. The division cuts towards zero: -100, -101
    // and -101 give -302 / 3 = -100.
    if (!jumpy)
        m_series->append(timeOf(n - 1), sum / n);
    m_previousPacket = now;
    lblStatus->setText(tr("Noise measuring going on. Updated at %1")
                           .arg(QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("hh:mm:ss"))));
    // The start of the axis stays, so the run remains in view from its beginning.
    if (now > m_axisEnd) {
        m_axisEnd += kAxisSpanMs;
        m_timeAxis->setMax(QDateTime::fromMSecsSinceEpoch(m_axisEnd));
    }
}

void ChannelLoadAnalysis::closeEvent(QCloseEvent *event)
{
    if (isRunning())
        stopTest();
    event->accept();
}
