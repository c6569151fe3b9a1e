/*
 * Shows the panel's power state on one of three pages, one per edition of the status data, all
 * built on the same base view. The base turns readings into text, builds the captioned rows and
 * collects the value labels in m_values. A page is bound to its status object with setStatus and
 * then rewrites its labels when that object emits statusUpdated. In viewing mode the update
 * handlers call onConnected instead, which blanks labels or marks them unknown. The edition 0 page
 * also takes case, time, network and cloud values from the protocol's device status messages.
 */
#include "powerstatuswidget.h"

#include "coordinatorcore.h"
#include "devicesettings.h"
#include "ethernetsettings.h"
#include "journal.h"
#include "linkrecords.h"
#include "powerstatus.h"
#include "protocol.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cmath>

namespace {
// A reading from this temperature on comes from a faulty sensor.
constexpr float invalidTemperature = 101.f;

// Binds a page to its status object: the previous object's updates stop
// reaching it; the page redraws on each update of the new one.
template <class Page, class S>
void bindStatus(Page *page, QPointer<S> &bound, S *status)
{
    // Null for the signal and the slot drops every connection from the old object to this page, so
    // binding the same object twice does not make each update draw twice. The guarded pointer is
    // null once the old object is destroyed, and Qt has removed its connections by then.
    if (bound)
        QObject::disconnect(bound, nullptr, page, nullptr);
    bound = status;
    // Binding does not redraw: the labels keep their text until the new object's next update. A
    // null status just leaves the page unbound.
    if (status)
        QObject::connect(status, &S::statusUpdated, page, &Page::statusUpdated);
}
} // namespace

PowerStatusView::PowerStatusView(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("Power status"));
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::connected, this, &PowerStatusView::onConnected);
}

QString PowerStatusView::temperatureText(float celsius)
{
    // The negated comparison also catches NaN, which compares false with everything. The limit
    // itself is invalid: 100.9 is shown as a number, 101 is not.
    if (std::isnan(celsius) || !(celsius < invalidTemperature))
        return tr("Invalid");
    return tr("%1 C").arg(QString::number(double(celsius), 'g', 6));
}

QString PowerStatusView::voltageText(float volts)
{
    return QStringLiteral("%1 V").arg(QString::number(double(volts), 'f', 2));
}

// Takes amperes and shows whole milliamperes: 0.25 becomes "250 mA", and 0.0004 shows as "0 mA".
QString PowerStatusView::currentText(float amperes)
{
    return QStringLiteral("%1 mA").arg(QString::number(double(amperes) * 1000, 'f', 0));
}

// Takes ohms and shows whole milliohms: 0.085 becomes "85 mOhm".
QString PowerStatusView::resistanceText(float ohms)
{
    return QStringLiteral("%1 mOhm").arg(QString::number(double(ohms) * 1000, 'f', 0));
}

QString PowerStatusView::mainPowerSourceText(const QString &description, float supplyVolts)
{
    QString text = description;
    // A description with paragraph tags is cut to the piece between the first tag and the next, so
    // of three pieces A, B and C only B is shown. Without a tag the whole text is used.
    const QStringList pieces = text.split(QStringLiteral("<p>"));
    if (pieces.size() > 1)
        text = pieces[1];
    // Both values go into one arg call, which fills the places in a single pass; with chained
    // calls a %2 inside the description would be replaced by the voltage.
    return QStringLiteral("%1 (%2 V)").arg(text, QString::number(double(supplyVolts), 'f', 2));
}

QString PowerStatusView::stateText(int state)
{
    return Journal::powerStatusDescription(static_cast<e_Power_event>(state));
}

QString PowerStatusView::syncText(const QDateTime &dateTime)
{
    if (dateTime.isNull() || !dateTime.isValid())
        return QStringLiteral("---");
    return dateTime.toString(QStringLiteral("dd.MM.yyyy   hh:mm:ss"));
}

bool PowerStatusView::viewing() const
{
    return pCoordinator && pCoordinator->isViewingMode();
}

int PowerStatusView::panelTzOffset()
{
    DeviceSettings *device = pCoordinator ? pCoordinator->deviceSettings() : nullptr;
    return device ? device->tzOffset() : 0;
}

// Runs on the coordinator's connected signal and is also called by the update handlers when they
// have nothing live to show. Outside viewing mode it changes nothing, so a page without a status
// object keeps its last texts.
void PowerStatusView::onConnected()
{
    if (!viewing())
        return;
    for (QLabel *label : qAsConst(m_values)) {
        // The unknown set is checked first, so a label in both sets would read "Unknown". Labels
        // found only in m_kept keep their text, and the rest go blank.
        if (m_unknown.contains(label))
            label->setText(tr("Unknown"));
        else if (!m_kept.contains(label))
            label->clear();
    }
}

// The parent comes from the layout, so page must already be set on a widget or nested in a layout
// that is; otherwise the group gets no parent.
QGroupBox *PowerStatusView::addGroup(QGridLayout *page, const QString &title, const char *objectName, int row,
                                     int column, int rowSpan, int columnSpan)
{
    auto *group = new QGroupBox(title, page->parentWidget());
    group->setObjectName(QLatin1String(objectName));
    // The new grid installs itself as the group's layout. rowsOf relies on this for its unchecked
    // cast, so give it only groups whose layout is a grid.
    new QGridLayout(group);
    page->addWidget(group, row, column, rowSpan, columnSpan);
    return group;
}

QGridLayout *PowerStatusView::rowsOf(QGroupBox *group)
{
    return static_cast<QGridLayout *>(group->layout());
}

// Each pair takes two grid columns, caption then value: pair 0 uses columns 0 and 1, pair 1 uses 2
// and 3. The span counts the value's columns only, and formText is what the label shows until
// something updates it.
QLabel *PowerStatusView::addValue(QGroupBox *group, int row, int pair, const QString &caption,
                                  const char *objectName, const QString &formText, int span)
{
    QGridLayout *grid = rowsOf(group);
    int column = 2 * pair;
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, group);
        QFont font = label->font();
        font.setPointSize(8);
        font.setBold(false);
        label->setFont(font);
        grid->addWidget(label, row, column++);
    } else {
        // With no caption the value starts in the caption's column and is widened by one, so it
        // ends where a captioned value would: pair 0 with span 1 covers columns 0 and 1.
        ++span;
    }
    auto *value = new QLabel(formText, group);
    value->setObjectName(QLatin1String(objectName));
    QFont font = value->font();
    font.setBold(true);
    value->setFont(font);
    grid->addWidget(value, row, column, 1, span);
    // onConnected walks this list, so a value label must be in it to be emptied; captions are left
    // out and keep their text.
    m_values.append(value);
    return value;
}

void PowerStatusView::showState(QLabel *state, QLabel *voltage, int code, float volts)
{
    state->setText(stateText(code));
    voltage->setText(voltageText(volts));
}

// --- Edition 0 ---------------------------------------------------------------

PowerStatusWidgetIsp0::PowerStatusWidgetIsp0(QWidget *parent) : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp0"));
    const QString noState = QStringLiteral("----------");
    const QString noVolts = QStringLiteral("0 V");
    auto *page = new QGridLayout(this);

    QGroupBox *battery = addGroup(page, tr("Battery"), "gbBattery", 0, 0, 2);
    // The rows below hold two pairs, columns 0 to 3, so the status value spans 3 columns to fill
    // the rest of its row.
    lblBatteryStatus = addValue(battery, 0, 0, tr("Status:"), "lblBatteryStatus", QStringLiteral("--------------------"), 3);
    lblBatteryChargeLevel = addValue(battery, 1, 0, tr("Level:"), "lblBatteryChargeLevel", QStringLiteral("0%"));
    lblBatteryCurrent = addValue(battery, 1, 1, tr("Current:"), "lblBatteryCurrent", QStringLiteral("0 A"));
    lblBatteryInternalResistance =
        addValue(battery, 2, 0, tr("Resistance:"), "lblBatteryInternalResistance", QStringLiteral("0 Ohm"));
    lblBatteryVoltage = addValue(battery, 2, 1, tr("Voltage:"), "lblBatteryVoltage", noVolts);

    QGroupBox *grid = addGroup(page, tr("Grid"), "groupBox", 0, 1);
    lblGridStatus = addValue(grid, 0, 0, tr("Status:"), "lblGridStatus", noState);
    lblGridVoltage = addValue(grid, 1, 0, tr("Voltage:"), "lblGridVoltage", noVolts);

    QGroupBox *supply = addGroup(page, tr("Power supply"), "groupBox_2", 1, 1);
    lblPowerStatus = addValue(supply, 0, 0, tr("Status:"), "lblPowerStatus", noState);
    lblPowerVoltage = addValue(supply, 1, 0, tr("Voltage:"), "lblPowerVoltage", noVolts);

    QGroupBox *device = addGroup(page, tr("Device status"), "groupBox_4", 2, 0, 1, 2);
    const QString unknown = QStringLiteral("---");
    lblMainPowerSource = addValue(device, 0, 0, QString(), "lblMainPowerSource", noVolts);
    lblTemperature = addValue(device, 1, 0, tr("Temperature:"), "lblTemperature", QStringLiteral("0 C"));
    lblCaseValue = addValue(device, 2, 0, tr("Case:"), "lblCaseValue", QString());
    lblTimeSync = addValue(device, 3, 0, tr("Time synchronized:"), "lblTimeSync", unknown);
    lblCloudServerStatus = addValue(device, 4, 0, tr("Cloud server:"), "lblCloudServerStatus", unknown);
    lblEthernetConnectionStatus =
        addValue(device, 5, 0, tr("Ethernet connection:"), "lblEthernetConnectionStatus", unknown);
    lblSerialNumber = addValue(device, 6, 0, tr("Serial number:"), "lblSerialNumber", unknown);
    lblSerialNumber->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Row 3 and column 2 hold nothing and take the spare space, which keeps the groups packed at
    // the top left.
    page->setRowStretch(3, 1);
    page->setColumnStretch(2, 1);

    for (QLabel *label : {lblTimeSync, lblCloudServerStatus, lblEthernetConnectionStatus})
        unknownWhenEmptied(label);
    keepWhenEmptied(lblSerialNumber);

    if (pCoordinator) {
        // Device status is hooked up at login, when followDeviceStatus asks the coordinator for
        // its protocol object, so the object need not exist yet when the page is built.
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &PowerStatusWidgetIsp0::followDeviceStatus);
        connect(pCoordinator, &CoordinatorCore::updateDefaultMacAddress, this,
                &PowerStatusWidgetIsp0::showSerialNumber);
    }
}

void PowerStatusWidgetIsp0::setStatus(PowerStatusIsp0 *status)
{
    bindStatus(this, m_status, status);
}

PowerStatusIsp0 *PowerStatusWidgetIsp0::status() const
{
    return m_status;
}

// Redraws the battery, grid and supply readings. The case, time, Ethernet and cloud labels are
// written by deviceStatusReceived instead.
void PowerStatusWidgetIsp0::statusUpdated()
{
    if (viewing() || !m_status) {
        onConnected();
        return;
    }
    const PowerStatusIsp0 &s = *m_status;
    showCommon(s);
    lblBatteryCurrent->setText(currentText(s.battery().current()));
    lblBatteryVoltage->setText(voltageText(s.battery().voltage()));
    lblBatteryInternalResistance->setText(resistanceText(s.battery().internalResistance()));
    showState(lblGridStatus, lblGridVoltage, s.gridPower().status(), s.gridPower().voltage());
    showState(lblPowerStatus, lblPowerVoltage, s.mainPower().status(), s.mainPower().voltage());
}

// Runs on each successful login. The unique connection keeps a second login with the same protocol
// object from calling deviceStatusReceived twice per message. Without a protocol object nothing is
// connected.
void PowerStatusWidgetIsp0::followDeviceStatus()
{
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        connect(protocol, &Protocol::deviceStatus, this, &PowerStatusWidgetIsp0::deviceStatusReceived,
                Qt::UniqueConnection);
}

void PowerStatusWidgetIsp0::deviceStatusReceived(const s_DeviceStatus &status)
{
    if (viewing()) {
        onConnected();
        return;
    }
    lblCaseValue->setText(status.CaseOpen() ? tr("Opened") : tr("Closed"));
    // The case state needs no settings and is already shown. Without device settings the remaining
    // labels stay as they were; panelTzOffset would return 0 here, and the sync time would be
    // worked out with no real offset.
    if (!pCoordinator || !pCoordinator->deviceSettings())
        return;
    lblTimeSync->setText(
        syncText(powerstatus::syncDateTime(status.dateLastTimeSyncUTC, status.timeLastTimeSyncUTC, panelTzOffset())));
    lblEthernetConnectionStatus->setText(status.ethernetConnected() ? tr("Connected") : tr("Unconnected"));
    const EthernetSettings *ethernet = pCoordinator->ethernetSettings();
    // There are three outcomes: no cloud link reads "Unconnected"; a link with remote management
    // on reads "Connected"; a link with it off, or with no Ethernet settings at hand, reads
    // "Unconnected in the device settings".
    if (!status.cloudConnected())
        lblCloudServerStatus->setText(tr("Unconnected"));
    else if (ethernet && ethernet->useRemoteManag())
        lblCloudServerStatus->setText(tr("Connected"));
    else
        lblCloudServerStatus->setText(tr("Unconnected in the device settings"));
}

// Driven by the coordinator's address signal rather than by status updates, and not held back by
// viewing mode.
void PowerStatusWidgetIsp0::showSerialNumber(int mac)
{
    lblSerialNumber->setText(CoordinatorCore::getSerialNumber(mac));
}

// --- Edition 1 ---------------------------------------------------------------

PowerStatusWidgetIsp1::PowerStatusWidgetIsp1(QWidget *parent) : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp1"));
    const QString noState = QStringLiteral("----------");
    const QString noVolts = QStringLiteral("0 V");
    auto *page = new QGridLayout(this);

    QGroupBox *battery = addGroup(page, tr("Battery"), "gbBattery", 0, 0, 3);
    lblBatteryStatus = addValue(battery, 0, 0, tr("Status:"), "lblBatteryStatus", QStringLiteral("--------------------"));
    lblBatteryChargeLevel = addValue(battery, 1, 0, tr("Level:"), "lblBatteryChargeLevel", QStringLiteral("0%"));
    lblBatteryUnbalance = addValue(battery, 2, 0, tr("Unbalance:"), "lblBatteryUnbalance", QStringLiteral("0%"));
    lblBatteryInternalResistance =
        addValue(battery, 3, 0, tr("Resistance:"), "lblBatteryInternalResistance", QStringLiteral("0 Ohm"));
    lblBatteryCurrent = addValue(battery, 4, 0, tr("Current:"), "lblBatteryCurrent", QStringLiteral("0 A"));
    lblBatteryVoltage = addValue(battery, 5, 0, tr("Voltage:"), "lblBatteryVoltage", noVolts);

    QGroupBox *extBattery = addGroup(page, tr("External Battery"), "groupBox", 0, 1);
    lblExternalBatteryStatus = addValue(extBattery, 0, 0, tr("Status:"), "lblExternalBatteryStatus", noState);
    lblExternalBatteryVoltage = addValue(extBattery, 1, 0, tr("Voltage:"), "lblExternalBatteryVoltage", noVolts);

    QGroupBox *extPower = addGroup(page, tr("External Power"), "groupBox_2", 1, 1);
    lblExternalPowerStatus = addValue(extPower, 0, 0, tr("Status:"), "lblExternalPowerStatus", noState);
    lblExternalPowerVoltage = addValue(extPower, 1, 0, tr("Voltage:"), "lblExternalPowerVoltage", noVolts);

    QGroupBox *other = addGroup(page, tr("Other"), "groupBox_3", 2, 1);
    lblMainPowerSource = addValue(other, 0, 0, QString(), "lblMainPowerSource", noVolts);
    lblTemperature = addValue(other, 1, 0, tr("Temperature:"), "lblTemperature", QStringLiteral("0 C"));
    lblTimeSync = addValue(other, 2, 0, tr("Time synchronized:"), "lblTimeSync", QStringLiteral("---"));
    page->setRowStretch(3, 1);
    page->setColumnStretch(2, 1);
    keepWhenEmptied(lblTimeSync);
}

void PowerStatusWidgetIsp1::setStatus(PowerStatusIsp1 *status)
{
    bindStatus(this, m_status, status);
}

PowerStatusIsp1 *PowerStatusWidgetIsp1::status() const
{
    return m_status;
}

// Can be called with nothing bound: the guard returns before m_status is dereferenced, and
// onConnected then decides whether the labels are emptied or left alone.
void PowerStatusWidgetIsp1::statusUpdated()
{
    if (viewing() || !m_status) {
        onConnected();
        return;
    }
    const PowerStatusIsp1 &s = *m_status;
    showCommon(s);
    lblBatteryUnbalance->setText(QStringLiteral("%1%").arg(QString::number(double(s.battery().voltUnbalance()), 'f', 1)));
    lblBatteryCurrent->setText(currentText(s.battery().current()));
    lblBatteryVoltage->setText(voltageText(s.battery().voltage()));
    lblBatteryInternalResistance->setText(resistanceText(s.battery().internalResistance()));
    showState(lblExternalBatteryStatus, lblExternalBatteryVoltage, s.extBattery().status(), s.extBattery().voltage());
    showState(lblExternalPowerStatus, lblExternalPowerVoltage, s.extPower().status(), s.extPower().voltage());
    // The sync time comes from this edition's own status object, while the edition 0 page gets it
    // from the device status message.
    lblTimeSync->setText(syncText(s.syncDateTime(panelTzOffset())));
}

// --- Edition 2 ---------------------------------------------------------------

PowerStatusWidgetIsp2::PowerStatusWidgetIsp2(QWidget *parent) : PowerStatusView(parent)
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp2"));
    const QString noVolts = QStringLiteral("0 V");
    const QString noOhms = QStringLiteral("0 Ohm");
    const QString noCharge = QStringLiteral("0 %");
    auto *page = new QGridLayout(this);

    QGroupBox *battery = addGroup(page, tr("Battery"), "gbBattery", 0, 0, 2);
    lblBatteryStatus = addValue(battery, 0, 0, tr("Status:"), "lblBatteryStatus", QStringLiteral("--------------------"), 3);
    lblBatteryChargeLevel = addValue(battery, 1, 0, tr("Level:"), "lblBatteryChargeLevel", QStringLiteral("0%"), 3);
    lblBatteryUnbalance = addValue(battery, 2, 0, tr("Unbalance:"), "lblBatteryUnbalance", noVolts, 3);
    auto *cells = new QGridLayout;
    // The inner grid must join the battery group's layout before addGroup uses it, because
    // addGroup finds the parent widget through the layout. It spans the four columns used by the
    // rows above: one for the caption and three for the value.
    rowsOf(battery)->addLayout(cells, 3, 0, 1, 4);
    // The labels named High belong to the group titled "Battery 1", those named Low to "Battery
    // 2".
    QGroupBox *high = addGroup(cells, tr("Battery 1"), "groupBox", 0, 0);
    lblHighBatteryInternalResistance =
        addValue(high, 0, 0, tr("Resistance:"), "lblHighBatteryInternalResistance", noOhms);
    lblHighBatteryChargeLvl = addValue(high, 1, 0, tr("Charge level:"), "lblHighBatteryChargeLvl", noCharge);
    lblHighBatteryVoltage = addValue(high, 2, 0, tr("Voltage:"), "lblHighBatteryVoltage", noVolts);
    QGroupBox *low = addGroup(cells, tr("Battery 2"), "groupBox_4", 0, 1);
    lblLowBatteryInternalResistance =
        addValue(low, 0, 0, tr("Resistance:"), "lblLowBatteryInternalResistance", noOhms);
    lblLowBatteryChargeLvl = addValue(low, 1, 0, tr("Charge level:"), "lblLowBatteryChargeLvl", noCharge);
    lblLowBatteryVoltage = addValue(low, 2, 0, tr("Voltage:"), "lblLowBatteryVoltage", noVolts);

    QGroupBox *supply = addGroup(page, tr("Power supply"), "groupBox_2", 0, 1);
    lblPowerStatus = addValue(supply, 0, 0, tr("Status:"), "lblPowerStatus", QStringLiteral("----------"));
    lblPowerVoltage = addValue(supply, 1, 0, tr("Voltage:"), "lblPowerVoltage", noVolts);

    QGroupBox *other = addGroup(page, tr("Other"), "groupBox_3", 1, 1);
    lblMainPowerSource = addValue(other, 0, 0, QString(), "lblMainPowerSource", noVolts);
    lblTemperature = addValue(other, 1, 0, tr("Temperature:"), "lblTemperature", QStringLiteral("0 C"));
    lblTimeSync = addValue(other, 2, 0, tr("Time synchronized:"), "lblTimeSync", QStringLiteral("---"));
    page->setRowStretch(2, 1);
    page->setColumnStretch(2, 1);
    keepWhenEmptied(lblTimeSync);
}

void PowerStatusWidgetIsp2::setStatus(PowerStatusIsp2 *status)
{
    bindStatus(this, m_status, status);
}

PowerStatusIsp2 *PowerStatusWidgetIsp2::status() const
{
    return m_status;
}

void PowerStatusWidgetIsp2::statusUpdated()
{
    if (viewing() || !m_status) {
        onConnected();
        return;
    }
    const PowerStatusIsp2 &s = *m_status;
    const PowerStatusIsp2::BatteryStatus &b = s.battery();
    // Gives whole percent with a space before the sign: 87.4 becomes "87 %".
    const auto charge = [](float percent) {
        return QStringLiteral("%1 %").arg(QString::number(double(percent), 'f', 0));
    };
    showCommon(s);
    lblBatteryUnbalance->setText(QStringLiteral("%1%").arg(b.unbalance()));
    lblHighBatteryInternalResistance->setText(resistanceText(b.internalHighBatteryResistance()));
    lblHighBatteryChargeLvl->setText(charge(b.highBatteryChargeRate()));
    lblHighBatteryVoltage->setText(voltageText(b.highBatteryVoltage()));
    lblLowBatteryInternalResistance->setText(resistanceText(b.internalLowBatteryResistance()));
    lblLowBatteryChargeLvl->setText(charge(b.lowBatteryChargeRate()));
    lblLowBatteryVoltage->setText(voltageText(b.lowBatteryVoltage()));
    showState(lblPowerStatus, lblPowerVoltage, s.mainPower().status(), s.mainPower().voltage());
    // syncText shows dashes as long as the status object has no valid sync time.
    lblTimeSync->setText(syncText(s.syncDateTime(panelTzOffset())));
}
