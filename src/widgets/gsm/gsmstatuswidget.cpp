#include "gsmstatuswidget.h"

#include "coordinatorcore.h"
#include "protocol.h"
#include "timersource.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    pbTestSMS = new QPushButton(tr("Test SMS"), gbModule);
    pbTestSMS->setObjectName(QStringLiteral("pbTestSMS"));

    auto *form = new QFormLayout(gbModule);
    form->addRow(tr("Power:"), lblPower);
    form->addRow(tr("Active:"), lblActive);
    form->addRow(pbTestSMS);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbModule);
    layout->addStretch();

    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::ready, this, &GSMStatusWidget::onConnect);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &GSMStatusWidget::onDisconnect);
    }
    pbTestSMS->setEnabled(false);
}

void GSMStatusWidget::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
}

void GSMStatusWidget::setEnableTestSMSButton(bool enable)
{
    pbTestSMS->setEnabled(enable && lblPower->text() == tr("On"));
}

void GSMStatusWidget::onConnect()
{
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    if (protocol) {
        // Each status record is handled once, however often the panel connects.
        disconnect(protocol, &Protocol::gsmStatus, this, nullptr);
        disconnect(protocol, &Protocol::gsmStatusOld, this, nullptr);
        connect(protocol, &Protocol::gsmStatus, this, &GSMStatusWidget::gsmStatus);
        connect(protocol, &Protocol::gsmStatusOld, this, &GSMStatusWidget::gsmStatusOld);
    }
    if (pCoordinator && pCoordinator->isViewingMode()) {
        lblActive->clear();
        lblPower->clear();
    } else {
        m_timers->singleShot(statusRequestDelayMs, this, [this] { sendRequest(); });
    }
    pbTestSMS->setEnabled(false);
}

void GSMStatusWidget::onDisconnect()
{
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    if (protocol) {
        disconnect(protocol, &Protocol::gsmStatus, this, nullptr);
        disconnect(protocol, &Protocol::gsmStatusOld, this, nullptr);
    }
}

void GSMStatusWidget::sendRequest()
{
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->readGSMStatus();
}

void GSMStatusWidget::gsmStatus(const GSMStatus_t &status)
{
    if (pCoordinator && pCoordinator->isViewingMode()) {
        onConnect();
        return;
    }
    showModuleState(GSMStatus_t::powerState::get(status.flags) != 0,
                    status.currentMasterSimCard != GSM_SIM1 ? 2 : 1);
}

void GSMStatusWidget::gsmStatusOld(const GSMStatusOld_t &status)
{
    if (pCoordinator && pCoordinator->isViewingMode()) {
        onConnect();
        return;
    }
    showModuleState(GSMStatusOld_t::powerState::get(status.flags) != 0,
                    GSMStatusOld_t::currentMainSimCard::get(status.flags) ? 2 : 1);
    // Older modules can send a test SMS only while registered in a network.
    if (status.network != GSM_NET_STAT_HOME_NETWORK && status.network != GSM_NET_STAT_ROAMING)
        pbTestSMS->setEnabled(false);
}

void GSMStatusWidget::showModuleState(bool powered, int activeSim)
{
    lblPower->setText(powered ? tr("On") : tr("Off"));
    lblActive->setText(tr("SIM %1").arg(activeSim));
    setEnableTestSMSButton(pCoordinator && pCoordinator->writeAccess());
}
