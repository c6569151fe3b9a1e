/*
 * Shows the GSM module's state and each SIM card's data as records arrive from the panel, and
 * sends the user's requests back. Control starts at the coordinator's ready signal: onConnect
 * subscribes to the protocol's records and, outside viewing mode, schedules one status request. A
 * status record, in its new or old form, sets the power and active card texts, decides which
 * controls are usable and then asks for the active card's data, which the card handlers display.
 * The protocol object is looked up at each use instead of being stored, so every action does
 * nothing while there is none. The power label doubles as state: the test SMS button is judged by
 * its text.
 */
#include "gsmstatuswidget.h"

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "messageboxu.h"
#include "pagesizing.h"
#include "protocol.h"
#include "recordfields.h"
#include "resourceimages.h"
#include "sendsmsdialog.h"
#include "simcontrol.h"
#include "timersource.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The position in the table is the state value received, so the order of the rows must not change.
// The texts are only marked for translation here and translated when looked up.
const char *const kGprsTexts[] = {
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Disconnected"),      QT_TRANSLATE_NOOP("GSMStatusWidget", "Connected"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Connecting"),        QT_TRANSLATE_NOOP("GSMStatusWidget", "Connection denied"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "No SIM-card"),       QT_TRANSLATE_NOOP("GSMStatusWidget", "Roaming"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Unknown"),
};
const char *const kNetworkTexts[] = {
    QT_TRANSLATE_NOOP("GSMStatusWidget", "No carrier"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Home network"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Searching"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Network registration denied"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "No SIM-card"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Roaming"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "Unknown"),
};
// Mode 0 has an empty text, so the network line then shows the registration state without a mode
// in brackets.
const char *const kModeTexts[] = {
    "",
    QT_TRANSLATE_NOOP("GSMStatusWidget", "(GSM)"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "(GPRS)"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "(EDGE)"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "(3G)"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "(LTE)"),
    QT_TRANSLATE_NOOP("GSMStatusWidget", "(Unknown)"),
};

// The parameter is a reference to an array of exactly seven texts, so a table with a row too few
// or too many does not compile. An index past the end takes the last row: 9 reads table[6]. An
// empty row gives an empty string without going through translation.
QString tableText(const char *const (&table)[7], uint8_t index)
{
    const char *text = table[index < 7 ? index : 6];
    return *text ? QCoreApplication::translate("GSMStatusWidget", text) : QString();
}

// Major version 2 and later report the IMEI and the SIM cards' network.
constexpr int kNewStatusSoftVersion = 512;

// Without a coordinator the version is 0, which is below each version limit used here and so
// selects the behaviour for older panels.
int softVersion()
{
    return pCoordinator ? pCoordinator->compatProxy().softVersion() : 0;
}

} // namespace

QString gprsStatus(uint8_t state)
{
    return tableText(kGprsTexts, state);
}

QString networkStatus(uint8_t state)
{
    return tableText(kNetworkTexts, state);
}

QString networkMode(uint8_t mode)
{
    return tableText(kModeTexts, mode);
}

// The tests run from the weakest level upwards and each limit belongs to the better icon: -81
// gives low, -80 and -75 give medium, -70 gives good, -60 gives high. The value -128 has to be
// tested first, as it would otherwise pass as a low level.
QString setSignalLevel(int8_t level)
{
    const QString base = QStringLiteral(":/connectImages/images/connectImages/");
    if (level == -128)
        return base + QStringLiteral("no_connection.svg");
    if (level < -80)
        return base + QStringLiteral("low_connect.svg");
    if (level < -70)
        return base + QStringLiteral("medium_connect.svg");
    if (level < -60)
        return base + QStringLiteral("good_connect.svg");
    return base + QStringLiteral("high_connect.svg");
}

// Builds the controls first, because the connections below use the button pointers that buildSim
// stores in m_sim. The card groups and the test SMS button start disabled and are released by a
// status record.
GSMStatusWidget::GSMStatusWidget(QWidget *parent)
    : QWidget(parent)
    , m_timers(TimerSource::system())
{
    setObjectName(QStringLiteral("GSMStatusWidget"));
    gbModule = new QGroupBox(tr("GSM module status"), this);
    gbModule->setMaximumSize(220, 200);
    lblPower = new QLabel(gbModule);
    lblPower->setObjectName(QStringLiteral("lblPower"));
    lblActive = new QLabel(gbModule);
    lblActive->setObjectName(QStringLiteral("lblActive"));
    lblIMEITitle = new QLabel(tr("IMEI:"), gbModule);
    lblIMEITitle->setObjectName(QStringLiteral("lblIMEITitle"));
    lblIMEI = new QLabel(gbModule);
    lblIMEI->setObjectName(QStringLiteral("lblIMEI"));
    pbCopyIMEI = new QPushButton(resourceIcon(QStringLiteral(":/images/copy.svg")), QString(), gbModule);
    pbCopyIMEI->setObjectName(QStringLiteral("pbCopyIMEI"));
    pbCopyIMEI->setFlat(true);
    pbCopyIMEI->setMaximumWidth(30);
    pbTestSMS = new QPushButton(tr("Test SMS"), gbModule);
    pbTestSMS->setObjectName(QStringLiteral("pbTestSMS"));

    auto *form = new QFormLayout(gbModule);
    form->addRow(tr("Power:"), lblPower);
    form->addRow(tr("Active:"), lblActive);
    auto *imei = new QHBoxLayout;
    imei->addWidget(lblIMEI);
    imei->addWidget(pbCopyIMEI);
    form->addRow(lblIMEITitle, imei);
    form->addRow(pbTestSMS);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(gbModule);
    layout->addWidget(buildSim(m_sim[0], 1));
    layout->addWidget(buildSim(m_sim[1], 2));
    layout->addStretch();

    // These two signals drive the widget's whole life cycle and are connected only here, so the
    // coordinator must exist before the widget is created. The protocol's own signals are
    // connected later, in onConnect.
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::ready, this, &GSMStatusWidget::onConnect);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &GSMStatusWidget::onDisconnect);
    }
    for (int n = 0; n < 2; ++n) {
        // The card index is captured by value, since the loop variable is gone when the button is
        // used. Requests count cards from 0, while the titles on screen count from 1.
        connect(m_sim[n].requestBalance, &QPushButton::released, this, [n] {
            if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
                protocol->balanceRequest(quint16(n));
        });
        connect(m_sim[n].setActive, &QPushButton::clicked, this, [this, n] { setActiveSim(n); });
    }
    connect(pbTestSMS, &QPushButton::clicked, this, &GSMStatusWidget::showTestSMSDialog);
    connect(pbCopyIMEI, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(lblIMEI->text()); });
    m_sim[0].group->setEnabled(false);
    m_sim[1].group->setEnabled(false);
    pbTestSMS->setEnabled(false);
}

// Fills `sim` with the controls of one card. `number` is the visible number, 1 or 2, and is also
// part of each object name, so the first card's network label is named lblNetworkSim1.
QGroupBox *GSMStatusWidget::buildSim(SimLabels &sim, int number)
{
    const QString n = QString::number(number);
    const auto label = [&](const char *pattern) {
        // Created without a parent: the form layout of the group takes the label over when its row
        // is added. A label left out of the form would have no owner.
        auto *l = new QLabel;
        l->setObjectName(QString::fromLatin1(pattern).arg(n));
        return l;
    };
    sim.group = new QGroupBox(tr("SIM %1").arg(number), this);
    sim.group->setObjectName(QStringLiteral("gbSIM%1").arg(n));
    sim.operatorName = label("lblOperatorSim%1");
    sim.balanceTitle = label("lblBalance%1");
    sim.balanceTitle->setText(tr("Balance:"));
    sim.balance = label("lblBalanceSim%1");
    sim.network = label("lblNetworkSim%1");
    sim.gprs = label("lblGPRSSim%1");
    sim.signal = label("lblSignalSim%1");
    sim.level = label("lblLevelSim%1");
    sim.requestBalance = new QPushButton(tr("Request balance"), sim.group);
    sim.requestBalance->setObjectName(QStringLiteral("pbRequstBalance%1").arg(n));
    sim.setActive = new QPushButton(tr("Set active"), sim.group);
    sim.setActive->setObjectName(QStringLiteral("pbSim%1SetActive").arg(n));
    for (QPushButton *button : {sim.requestBalance, sim.setActive})
        button->setMinimumWidth(125);
    auto *form = new QFormLayout(sim.group);
    form->addRow(tr("Operator:"), sim.operatorName);
    form->addRow(sim.balanceTitle, sim.balance);
    form->addRow(tr("Network state:"), sim.network);
    form->addRow(tr("GPRS state:"), sim.gprs);
    auto *signal = new QHBoxLayout;
    signal->addWidget(sim.signal);
    signal->addWidget(sim.level);
    form->addRow(tr("Signal level:"), signal);
    form->addRow(sim.requestBalance);
    form->addRow(sim.setActive);
    // 200 high, or as high as its rows and buttons need in the desktop's
    // font: none of them is cut.
    setMinimumAtLeast(sim.group, QSize(0, 200));
    return sim.group;
}

// Null brings back the system source. The new source applies to requests scheduled from the next
// onConnect onwards.
void GSMStatusWidget::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
}

bool GSMStatusWidget::viewing()
{
    return pCoordinator && pCoordinator->isViewingMode();
}

// Compares the power label with the translated "On", so callers must write that label before
// calling this, as both status handlers do.
void GSMStatusWidget::setEnableTestSMSButton(bool enable)
{
    pbTestSMS->setEnabled(enable && lblPower->text() == tr("On"));
}

// Drops all connections from the protocol to this widget before making new ones. A connection
// between the two made elsewhere would be lost here as well, so new protocol signals belong in the
// list below.
void GSMStatusWidget::connectProtocol(bool on)
{
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    if (!protocol)
        return;
    // Each record is handled once, however often the panel connects.
    disconnect(protocol, nullptr, this, nullptr);
    if (!on)
        return;
    connect(protocol, &Protocol::gsmStatus, this, &GSMStatusWidget::gsmStatus);
    connect(protocol, &Protocol::gsmStatusOld, this, &GSMStatusWidget::gsmStatusOld);
    connect(protocol, &Protocol::updateGSMSimCard, this, &GSMStatusWidget::updateSimCard);
    connect(protocol, &Protocol::updateGSMSimCardOld, this, &GSMStatusWidget::updateSimCardOld);
}

// Runs when the coordinator is ready and again for each status record received in viewing mode,
// where it serves as the reset of the display. It therefore has to stay harmless when repeated.
void GSMStatusWidget::onConnect()
{
    connectProtocol(true);
    if (viewing()) {
        for (QLabel *label : {lblActive, lblPower, m_sim[0].network, m_sim[1].network, m_sim[0].gprs, m_sim[1].gprs,
                              m_sim[0].signal, m_sim[1].signal})
            label->clear();
    } else {
        // The request is sent 5000 ms later and sendRequest looks the protocol up only then, so
        // nothing is sent if there is none by that time.
        m_timers->singleShot(statusRequestDelayMs, this, [this] { sendRequest(); });
    }
    m_sim[0].group->setEnabled(false);
    m_sim[1].group->setEnabled(false);
    pbTestSMS->setEnabled(false);
    // Greater than 511 is the same limit as kNewStatusSoftVersion: 511 hides the IMEI row, 512
    // shows it. The title, the number and the copy button are switched together so that no part of
    // the row is left behind.
    const bool imei = softVersion() > 511;
    lblIMEI->setVisible(imei);
    lblIMEITitle->setVisible(imei);
    pbCopyIMEI->setVisible(imei);
}

// Only the controls are disabled; the labels keep the last values received until new records or
// onConnect in viewing mode replace them.
void GSMStatusWidget::onDisconnect()
{
    m_sim[0].group->setEnabled(false);
    m_sim[1].group->setEnabled(false);
    pbTestSMS->setEnabled(false);
    connectProtocol(false);
}

void GSMStatusWidget::sendRequest()
{
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->readGSMStatus();
}

// Handles the status record that carries the IMEI. It sets only what concerns the module as a
// whole; network, GPRS and signal of a card come with the card's own record in updateSimCard.
void GSMStatusWidget::gsmStatus(const GSMStatus_t &status)
{
    if (viewing()) {
        onConnect();
        return;
    }
    const bool powered = GSMStatus_t::powerState::get(status.flags) != 0;
    // Every value except GSM_SIM1 is displayed as SIM 2. The "Set active" buttons below compare
    // with the exact values instead, so a value that is neither card leaves both of them disabled.
    const bool second = status.currentMasterSimCard != GSM_SIM1;
    lblPower->setText(powered ? tr("On") : tr("Off"));
    lblActive->setText(tr("SIM %1").arg(second ? 2 : 1));
    lblIMEI->setText(QString::number(quint64(status.IMEI)));
    // A button inside a disabled group stays unusable whatever its own state, so with the power
    // off the "Set active" settings below have no visible effect until the groups are enabled
    // again.
    m_sim[0].group->setEnabled(powered);
    m_sim[1].group->setEnabled(powered);
    setEnableTestSMSButton(pCoordinator && pCoordinator->writeAccess());
    m_sim[0].setActive->setEnabled(status.currentMasterSimCard == GSM_SIM2);
    m_sim[1].setActive->setEnabled(status.currentMasterSimCard == GSM_SIM1);
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->sendToDevice(_MenuDataReadGSMDataSimCard, quint16(status.currentMasterSimCard));
}

// Handles the older status record, which brings network, GPRS and signal for the active card
// itself. Only that card's labels are written; those of the other card keep their earlier values.
void GSMStatusWidget::gsmStatusOld(const GSMStatusOld_t &status)
{
    if (viewing()) {
        onConnect();
        return;
    }
    const bool powered = GSMStatusOld_t::powerState::get(status.flags) != 0;
    const int active = GSMStatusOld_t::currentMainSimCard::get(status.flags) ? 1 : 0;
    lblPower->setText(powered ? tr("On") : tr("Off"));
    lblActive->setText(tr("SIM %1").arg(active + 1));
    SimLabels &sim = m_sim[active];
    sim.network->setText(QStringLiteral("%1 %2").arg(networkStatus(status.network),
                                                     networkMode(status.currentGsmModeForIndication)));
    sim.gprs->setText(gprsStatus(status.gprsState));
    showSignal(sim, status.signalLevel);
    // The controls are offered only while the module is registered, at home or roaming. In any
    // other state, such as searching, both groups and the test SMS button are disabled even when
    // the power is on.
    if (status.network == GSM_NET_STAT_HOME_NETWORK || status.network == GSM_NET_STAT_ROAMING) {
        m_sim[0].group->setEnabled(powered);
        // The second card also needs the reserve SIM flag: with the power on and the flag clear,
        // only the first group is enabled.
        m_sim[1].group->setEnabled(powered && GSMStatusOld_t::reserveSIMsett::get(status.flags));
        setEnableTestSMSButton(pCoordinator && pCoordinator->writeAccess());
        // Only the card that is not active can be made active: with active 0 the first button is
        // off and the second on.
        m_sim[0].setActive->setEnabled(active == 1);
        m_sim[1].setActive->setEnabled(active == 0);
    } else {
        m_sim[0].group->setEnabled(false);
        m_sim[1].group->setEnabled(false);
        pbTestSMS->setEnabled(false);
    }
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->sendToDevice(_MenuDataReadGSMDataSimCard, quint16(active));
}

void GSMStatusWidget::showSignal(SimLabels &sim, int8_t level)
{
    const QString icon = setSignalLevel(level);
    // Keeps the resource path on the label, because the pixmap itself does not tell which icon it
    // came from.
    sim.level->setProperty("icon", icon);
    const QPixmap &picture = resourcePixmap(icon, QSize(25, 25));
    if (picture.isNull())
        sim.level->clear();
    else if (picture.cacheKey() != sim.level->pixmap(Qt::ReturnByValue).cacheKey())
        sim.level->setPixmap(picture);
    // The value -128 is a marker and not a measurement, so it is never printed as a number; -75
    // becomes "-75 dBm".
    sim.signal->setText(level == -128 ? tr("No signal") : tr("%1 dBm").arg(int(level)));
}

// Shared by both card handlers. The title changes with the balance type because a postpaid card
// reports what was spent, not what is left.
void GSMStatusWidget::showCard(SimLabels &sim, const QString &operatorName, const QString &balance,
                               e_balanceType type)
{
    sim.balanceTitle->setText(type == SimBalancePostpayment ? tr("Expenses:") : tr("Balance:"));
    sim.balance->setText(balance);
    sim.operatorName->setText(operatorName);
}

// Handles the newer card record. Card 0 is the first group and any other number the second, so the
// index into m_sim stays in range. Viewing mode is not checked here, so card data is shown in that
// mode too.
void GSMStatusWidget::updateSimCard(int card, const s_GSMSimCard &record)
{
    SimLabels &sim = m_sim[card == 0 ? 0 : 1];
    const QString operatorName = records::fixedText(record.OperatorName);
    showCard(sim, operatorName, records::fixedText(record.balance), record.balanceType);
    // A card without an operator name cannot be asked for its balance; the button returns with the
    // first record that names an operator.
    sim.requestBalance->setEnabled(!operatorName.isEmpty());
    // Below this version the network, GPRS and signal labels are left as gsmStatusOld wrote them,
    // and the record's own fields are not read.
    if (softVersion() >= kNewStatusSoftVersion) {
        sim.network->setText(QStringLiteral("%1 %2").arg(networkStatus(record.network),
                                                         networkMode(record.currentGsmModeForIndication)));
        sim.gprs->setText(gprsStatus(record.gprsState));
        showSignal(sim, record.signalLevel);
    }
}

// Leaves the balance request enabled for the card of this record only: card 0 enables the first
// button and disables the second, card 1 the reverse.
void GSMStatusWidget::updateSimCardOld(int card, const s_GSMSimCardOld &record)
{
    m_sim[0].requestBalance->setEnabled(card == 0);
    m_sim[1].requestBalance->setEnabled(card == 1);
    showCard(m_sim[card == 0 ? 0 : 1], records::fixedText(record.OperatorName), records::fixedText(record.balance),
             record.balanceType);
}

// `sim` counts from 0. The display is not changed here: the active card's label and the buttons
// follow only when the next status record arrives.
void GSMStatusWidget::setActiveSim(int sim)
{
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->sendSimControl(simcontrol::make(SIMCARD_SIM_SET_AS_ACTIVE, sim));
}

// The pointer is held as a plain QWidget and becomes null by itself when the window is deleted.
// The cast is valid because showTestSMSDialog stores nothing but a SendSMSDialog in it.
SendSMSDialog *GSMStatusWidget::testSmsDialog() const
{
    return static_cast<SendSMSDialog *>(m_smsDialog.data());
}

void GSMStatusWidget::showTestSMSDialog()
{
    // Every click opens a window of its own.
    auto *dialog = new SendSMSDialog;
    // Closed by the user or by the panel's disconnection; then released.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Windows opened earlier stay open and keep working; only this pointer moves on to the newest.
    m_smsDialog = dialog;
    // The widget is the context of the connection, so the lambda is not called after the widget is
    // gone. The protocol is looked up at sending, and without one neither the SMS nor the message
    // box follows.
    connect(dialog, &SendSMSDialog::send, this, [this](const QString &number, const QString &message) {
        Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
        if (!protocol)
            return;
        protocol->sendTestSMS(number, message);
        // The panel does not answer a test SMS: the request is the report.
        MessageBoxU::makeInfo(tr("Test SMS has been send."), tr("Test SMS"));
    });
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::disconnected, dialog, &QWidget::close);
    // The window has no parent that would delete it, so it is closed, and thereby deleted, when
    // this widget is destroyed.
    connect(this, &QObject::destroyed, dialog, &QWidget::close);
    dialog->show();
}
