/*
 * Runs a short radio test on the listed devices one after another and shows the outcomes in a
 * table. The text in the status column is the state: startTest() takes the first row at Ready to
 * In progress, and an answer, the timeout or stopTest() ends it. After an answer or a timeout
 * goOn() starts the next row by itself; after a stop the user has to press Start. Rows are matched
 * by translated text, so a state must be written and searched with the same string.
 */
#include "testlqimanager.h"

#include "coordinatorcore.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "sensor.h"
#include "timersource.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Looked up at each use; callers have to handle null, which it returns when there is no
// coordinator.
Protocol *lqiLink()
{
    return pCoordinator ? pCoordinator->protocol() : nullptr;
}

} // namespace

TestLQIManager::TestLQIManager(QWidget *parent, TimerSource *timers)
    : QWidget(parent)
    , resultModel(std::make_unique<QStandardItemModel>(0, 2))
    , m_timers(timers ? timers : TimerSource::system())
{
    setObjectName(QStringLiteral("TestLQIManager"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Test LQI"));
    resize(600, 400);

    auto *title = new QLabel(tr("Test LQI"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setPointSize(18);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    tvResult = new QTableView(this);
    tvResult->setObjectName(QStringLiteral("tvResult"));
    lblGif = new QLabel(this);
    lblGif->setObjectName(QStringLiteral("lblGif"));
    lblGif->setFixedSize(40, 40);
    pbStart = new QPushButton(tr("Start"), this);
    pbStart->setObjectName(QStringLiteral("pbStart"));
    pbStart->setMinimumSize(120, 40);
    pbStop = new QPushButton(tr("Stop"), this);
    pbStop->setObjectName(QStringLiteral("pbStop"));
    pbStop->setMinimumSize(120, 40);
    movie = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 5);
    grid->addWidget(tvResult, 1, 0, 1, 5);
    grid->setColumnStretch(0, 1);
    grid->addWidget(lblGif, 2, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(pbStart, 2, 3);
    grid->addWidget(pbStop, 2, 4);

    resultModel->setHorizontalHeaderLabels({tr("Device"), tr("Status")});
    tvResult->setModel(resultModel.get());
    tvResult->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tvResult->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    pbStop->setEnabled(false);

    // One single-shot timer serves the whole table; it is restarted for each test and stopped when
    // the answer comes or the user stops.
    m_timeout = m_timers->createTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &SourceTimer::timeout, this, &TestLQIManager::answerTimedOut);
    connect(pbStart, &QPushButton::clicked, this, &TestLQIManager::startTest);
    connect(pbStop, &QPushButton::clicked, this, &TestLQIManager::stopTest);
    // The connection is made once, so answers arrive only from the protocol present when the
    // window is created.
    if (Protocol *protocol = lqiLink())
        connect(protocol, &Protocol::sensorRadioAnalysis, this, &TestLQIManager::onAnswer);
}

// Defined here, where QStandardItemModel is complete, as the unique_ptr needs to delete it.
TestLQIManager::~TestLQIManager() = default;

void TestLQIManager::addSensor(unsigned short id)
{
    QString text = QString::number(int(id) + 1);
    const PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    // The model is asked only for ids below 256, since the cast would turn 260 into 4 and show
    // another device's name. The number shown counts from 1, so id 4 reads as 5.
    if (const Sensor::SPtr device = model && id < 256 ? model->sensor(uint8_t(id)) : Sensor::SPtr())
        text += QStringLiteral(" : ") + (device->name().isEmpty() ? device->typeName() : device->name());
    auto *status = new QStandardItem(tr("Ready"));
    // The id travels with the status item; the start and stop commands and onAnswer() read it from
    // there, not from the text.
    status->setData(int(id), deviceRole);
    resultModel->appendRow({new QStandardItem(text), status});
}

int TestLQIManager::rowInState(const QString &state) const
{
    for (int row = 0; row < resultModel->rowCount(); ++row) {
        if (resultModel->item(row, 1)->text() == state)
            return row;
    }
    return -1;
}

void TestLQIManager::setRunning(bool running)
{
    if (running) {
        lblGif->setMovie(movie);
        movie->start();
    } else {
        movie->stop();
        lblGif->clear();
    }
    tvResult->setEnabled(!running);
}

void TestLQIManager::startTest()
{
    const int row = rowInState(tr("Ready"));
    if (row < 0)
        return;
    QStandardItem *status = resultModel->item(row, 1);
    status->setText(tr("In progress"));
    // Without a protocol nothing is sent, yet the timer below still runs and ends the row as No
    // answer.
    if (Protocol *protocol = lqiLink())
        protocol->rssiTestStart(TISKA_SHORT_TEST, quint16(status->data(deviceRole).toInt()), true);
    setRunning(true);
    pbStart->setEnabled(false);
    pbStop->setEnabled(true);
    m_timeout->start(answerTimeoutMs);
}

void TestLQIManager::stopTest()
{
    const int row = rowInState(tr("In progress"));
    if (row < 0)
        return;
    m_timeout->stop();
    QStandardItem *status = resultModel->item(row, 1);
    status->setText(tr("Stopped"));
    if (Protocol *protocol = lqiLink())
        protocol->rssiTestStart(TISKA_SHORT_TEST, quint16(status->data(deviceRole).toInt()), false);
    setRunning(false);
    pbStart->setEnabled(true);
    pbStop->setEnabled(false);
}

void TestLQIManager::goOn(int finishedRow)
{
    setRunning(false);
    // Rows run from top to bottom, so the last row ends the series: with three rows, finishing row
    // 1 starts row 2, and finishing row 2 disables both buttons.
    if (finishedRow < resultModel->rowCount() - 1) {
        // Started through a zero timer, so that the current handler finishes before the next test
        // begins.
        m_timers->singleShot(0, this, [this] { startTest(); });
    } else {
        pbStop->setEnabled(false);
        pbStart->setEnabled(false);
    }
}

void TestLQIManager::answerTimedOut()
{
    const int row = rowInState(tr("In progress"));
    if (row < 0)
        return;
    QStandardItem *status = resultModel->item(row, 1);
    status->setText(tr("No answer"));
    // The panel is told to end the test it may still be running.
    if (Protocol *protocol = lqiLink())
        protocol->rssiTestStart(TISKA_SHORT_TEST, quint16(status->data(deviceRole).toInt()), false);
    goOn(row);
}

void TestLQIManager::onAnswer(const s_rssiTestAnswer &answer)
{
    if (answer.mode != TISKA_SHORT_TEST)
        return;
    const s_rssiShortTest_t &result = answer.shortTest;
    const QString inProgress = tr("In progress");
    // An answer counts only for a row that is in progress and has the same address; otherwise the
    // loop runs out and the warning below appears.
    for (int row = 0; row < resultModel->rowCount(); ++row) {
        QStandardItem *status = resultModel->item(row, 1);
        if (status->text() != inProgress)
            continue;
        qDebug() << "Short test result for device=" << result.addr;
        if (status->data(deviceRole).toInt() != int(result.addr))
            continue;
        m_timeout->stop();
        status->setText(tr("Number of packages: %1/100, average level: %2, minimum: %3, maximum: %4")
                            .arg(result.received)
                            .arg(int(result.average))
                            .arg(int(result.min))
                            .arg(int(result.max)));
        goOn(row);
        return;
    }
    // open() returns at once, so the box is made to delete itself on closing, and a running test
    // goes on meanwhile.
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Warning"), tr("Not found device #%1").arg(result.addr),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TestLQIManager::closeEvent(QCloseEvent *event)
{
    // The window deletes itself on closing, so a test still running is ended first, with its stop
    // command sent.
    if (pbStop->isEnabled())
        stopTest();
    event->accept();
}
