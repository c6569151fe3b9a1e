/*
 * Shows the panel's network settings, lets the user edit them and writes them back. Values travel
 * from an EthernetSettings object into the inputs in onSettingsUpdate and return in
 * onSaveSettings, after every address has been checked and the differences have been noted. The
 * address mode lives in two places, the three radio buttons and the status kept in the settings
 * object, and the code has to keep both in step. What can be edited depends on the write access
 * reported by the coordinator, on the mode and on the chosen link. Until setSettings has supplied
 * an object, loading and saving do nothing.
 */
#include "ethernetsettingswidget.h"

#include "coordinatorcore.h"
#include "ethernetsettings.h"
#include "settingspagelayout.h"
#include "hinttables.h"
#include "ipv4edit.h"
#include "kestrincompatproxy.h"
#include "ipv6edit.h"
#include "keptvalue.h"
#include "linecopywidget.h"
#include "messageboxu.h"
#include "pagesizing.h"
#include "resourceicon.h"
#include "restyle.h"
#include "usermodel.h"
#include "usersettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Together with the pink style this marks refused input: onSaveSettings paints a bad address pink,
// and the next change of its text brings the white back.
const QString kWhiteStyle = QStringLiteral("QLineEdit { background-color: white }");
const QString kPinkStyle = QStringLiteral("QLineEdit { background-color: pink }");
// An all-zero address stands for "no changed address", and updateMAC hides the second MAC line for
// it.
const QString kNoMac = QStringLiteral("00:00:00:00:00:00");

// Hints of the page's own inputs.
const char *const kUseAutomaticallyHint =
    "<strong>Получать настройки автоматически</strong> <p>Режим работы с автоматическим получением данных о ipv4 и "
    "ipv6 адресах. </p>";
// The hints are UTF-8 bytes in plain char literals. They have to pass through QString::fromUtf8,
// as buildForm does; read as Latin-1 the Cyrillic text would be garbled.
const char *const kUseAsManualHint =
    "<strong>Ручная настройка</strong> <p>Режим работы с возможностью вручную задать параметры сети. </p>";
const char *const kGetVerifyCodeHint = "<strong>Получить код верификации</strong> <p>Команда посылает запрос на "
                                       "устройство для отображения кода верификации</p>";

// Returns the widget with its own type, so it can be created, named and assigned or placed in a
// layout in one expression. The name is read as Latin-1, so keep it plain ASCII.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The form is built first because the connections below use its widgets. Without a coordinator the
// page is still built, but mayWrite() then stays false and onInitWidget is not connected to
// anything.
EthernetSettingsWidget::EthernetSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("EthernetSettingsWidget"));
    setMouseTracking(true);
    buildForm();

    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::setKestrinType, this, &EthernetSettingsWidget::onInitWidget);
    connect(pbSave, &QPushButton::clicked, this, &EthernetSettingsWidget::onSaveSettings);
    connect(pbReset, &QPushButton::clicked, this, &EthernetSettingsWidget::onResetSettings);
    connect(cbRemoteManag, &QCheckBox::toggled, this, &EthernetSettingsWidget::onRemoteControl);
    // Accepts up to 32 Latin letters and digits, and also an empty name. The validator restricts
    // typing only; a name set by setText from the panel is shown even if it does not fit.
    leServerName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z0-9]{0,32}")), leServerName));
    // textChanged also fires for setText, so loading different values from the panel clears the
    // pink mark as well as typing does.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{leIPV4adr, leSubMask, leGateway, lePrefDNS, leAltDNS,
                                                              leLocalIPV6, leGlobaIPV6, lePrefDNSV6, leAltDNSV6})
        connect(edit, &QLineEdit::textChanged, edit, [edit] { restyle(edit, kWhiteStyle); });
    connect(cbNetworkConnectionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int i) {
        // This compares a row index, not the channel stored in the item. The order of the items in
        // buildForm and mOffsetFromNone therefore have to agree, here and in connected().
        const bool gprs = i == ZephrinLinkGprs - mOffsetFromNone;
        // Server mode is not offered over GPRS, so a chosen server mode falls back to automatic.
        // setChecked does not emit clicked, but the address fields need no update: they are locked
        // in both modes.
        if (gprs && rbUseAsServer->isChecked())
            rbUseAutomatically->setChecked(true);
        lbUseAsServer->setEnabled(!gprs);
        rbUseAsServer->setEnabled(!gprs && mayWrite());
    });
    // clicked comes from the user only, not from setChecked. Code that changes the mode itself has
    // to update the address fields itself, as onSettingsUpdate does.
    for (QRadioButton *rb : {rbUseAutomatically, rbUseAsServer, rbUseAsManual})
        connect(rb, &QRadioButton::clicked, this, &EthernetSettingsWidget::radioButtonClicked);
    connect(pbCopyIPv4, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(leIPV4adr->text()); });
    gbWiFi->hide();
}

EthernetSettingsWidget::~EthernetSettingsWidget() = default;

// Creates all widgets of the page and the list m_addressLabels, and fills in no panel data. It
// must run once, before any other method touches the inputs.
void EthernetSettingsWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *upper = new QGridLayout;
    int row = 0;
    const auto hint = [this](const char *name, const QString &text) {
        return settingspage::hintLabel(this, QLatin1String(name), text, 20);
    };
    // Puts the label in column 0, the input in column 1, an optional widget in column 2 and the
    // hint in column 3, then moves to the next row. The row counter is shared by reference, so the
    // order of the calls is the order on the page.
    const auto addRow = [&](QLabel *label, QWidget *input, QLabel *hintLabel, QWidget *extra = nullptr) {
        upper->addWidget(label, row, 0);
        upper->addWidget(input, row, 1);
        if (extra)
            upper->addWidget(extra, row, 2);
        if (hintLabel)
            upper->addWidget(hintLabel, row, 3);
        ++row;
    };

    leDefaultMAC = named(new QLineEdit(this), "leDefaultMAC");
    leChangedMAC = named(new QLineEdit(this), "leChangedMAC");
    for (QLineEdit *mac : {leDefaultMAC, leChangedMAC}) {
        // Both MAC fields are for display only: the values come from updateMAC, and saving does
        // not read them.
        mac->setReadOnly(true);
        mac->setMinimumWidth(168);
        mac->setInputMask(QStringLiteral("HH:HH:HH:HH:HH:HH"));
    }
    addRow(named(new QLabel(tr("MAC address"), this), "lbMACadr"), leDefaultMAC,
           hint("lbMACadrHint", s_FlashProdData_comment.thisDeviceMacAddress));
    lbMACadrChanged = named(new QLabel(tr("Changed to"), this), "lbMACadrChanged");
    lbMACadrChangedHint = hint("lbMACadrChangedHint", s_EthernetSettings_comment.MACadrHint);
    addRow(lbMACadrChanged, leChangedMAC, lbMACadrChangedHint);
    pbGetVerifyCode = named(new QPushButton(tr("Get verify code"), this), "pbGetVerifyCode");
    // This row has no label, so it bypasses addRow and has to advance the row counter itself. That
    // happens in the next statement, after both widgets have used the same row.
    upper->addWidget(pbGetVerifyCode, row, 1);
    upper->addWidget(hint("pbGetVerifyCodeHint", QString::fromUtf8(kGetVerifyCodeHint)), row++, 3);
    leServerName = named(new QLineEdit(this), "leServerName");
    addRow(named(new QLabel(tr("Device domain name"), this), "lbServerName"), leServerName,
           hint("lbServerNameHinst", s_EthernetSettings_comment.ServerNameHinst));
    cbNetworkConnectionChannel = named(new QComboBox(this), "cbNetworkConnectionChannel");
    // Each item carries the link channel it stands for.
    cbNetworkConnectionChannel->addItem(tr("Auto"), int(ZephrinLinkAuto));
    cbNetworkConnectionChannel->addItem(tr("Ethernet"), int(ZephrinLinkEthernet));
    cbNetworkConnectionChannel->addItem(tr("GPRS"), int(ZephrinLinkGprs));
    addRow(named(new QLabel(tr("Network connection channel"), this), "lbNetworkConnectionMode"),
           cbNetworkConnectionChannel,
           hint("lbNetworkConnectionChannelHint", s_EthernetSettings_comment.ZephrinLinkChannelHint));
    cbDataSavingMode = named(new QCheckBox(this), "cbDataSavingMode");
    addRow(named(new QLabel(tr("Data saving mode"), this), "label"), cbDataSavingMode,
           hint("lbDataSavingModeHint", QString()));
    cbRemoteManag = named(new QCheckBox(this), "cbRemoteManag");
    auto *lbRemoteManag = named(
        new QLabel(tr("Allow remote management through the Zephrin service (online.zephrin.net)"), this),
        "lbRemoteManag");
    // The longest caption of the page breaks into lines where the page is
    // narrow, so that the inputs stay beside it.
    lbRemoteManag->setWordWrap(true);
    addRow(lbRemoteManag, cbRemoteManag, hint("lbRemoteManagHint", s_EthernetSettings_comment.RemoteManagHint));
    // The three mode buttons share the page as parent and belong to no button group, so Qt's
    // automatic exclusivity among siblings keeps one of them checked. A different parent for one
    // of them would break this.
    rbUseAutomatically = named(new QRadioButton(this), "rbUseAutomatically");
    addRow(named(new QLabel(tr("Get settings automatically"), this), "lbUseAutomatically"), rbUseAutomatically,
           hint("lbUseAutomaticallyHint", QString::fromUtf8(kUseAutomaticallyHint)));
    rbUseAsServer = named(new QRadioButton(this), "rbUseAsServer");
    lbUseAsServer = named(new QLabel(tr("Use as a server"), this), "lbUseAsServer");
    addRow(lbUseAsServer, rbUseAsServer, hint("lbUseAsServerHint", s_EthernetSettings_comment.UseAsServerHint));
    rbUseAsManual = named(new QRadioButton(this), "rbUseAsManual");
    addRow(named(new QLabel(tr("Manual setup"), this), "lbUseAsManual"), rbUseAsManual,
           hint("lbUseAsManualHint", QString::fromUtf8(kUseAsManualHint)));
    layout->addLayout(upper);

    // IPv4 beside IPv6 where the page is wide enough, IPv6 under IPv4 where
    // it is not. The hints of the addresses reach the page through their
    // block.
    auto *addresses = new ColumnsLayout;
    QWidget *blocks[2];
    QGridLayout *columns[2];
    const char *const blockNames[2] = {"wIPv4Addresses", "wIPv6Addresses"};
    for (int column = 0; column < 2; ++column) {
        blocks[column] = named(new QWidget(this), blockNames[column]);
        // Mouse tracking is set per widget in Qt and is not inherited from the page, so each block
        // needs its own call.
        blocks[column]->setMouseTracking(true);
        columns[column] = new QGridLayout(blocks[column]);
        columns[column]->setContentsMargins(0, 0, 0, 0);
        addresses->addWidget(blocks[column]);
    }
    // Lays out one address line and records the field with its label in m_addressLabels.
    // enableSettings, changedValues and onSaveSettings all work through that list, so an address
    // added without this helper would be neither locked, reported by name nor checked.
    const auto address = [&](int column, int r, QLineEdit *edit, const char *labelName, const QString &title,
                             const char *hintName, const QString &hintText, QWidget *extra = nullptr) {
        auto *label = named(new QLabel(title, blocks[column]), labelName);
        edit->setMinimumWidth(168);
        QGridLayout *grid = columns[column];
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        if (extra)
            grid->addWidget(extra, r, 2);
        grid->addWidget(settingspage::hintLabel(blocks[column], QLatin1String(hintName), hintText, 20), r, 3);
        m_addressLabels.append({edit, label});
        return label;
    };
    const auto &c = s_EthernetSettings_comment;
    leIPV4adr = named(new IpV4Edit(blocks[0]), "leIPV4adr");
    pbCopyIPv4 = named(new QPushButton(resourceIcon(QStringLiteral(":/images/copy.svg")), QString(), blocks[0]),
                       "pbCopyIPv4");
    pbCopyIPv4->setFlat(true);
    pbCopyIPv4->setMaximumWidth(28);
    // Only this label is kept in a member, because enableSettings treats the IPv4 address apart
    // from the other addresses.
    lbIPV4adr = address(0, 0, leIPV4adr, "lbIPV4adr", tr("IPv4 address"), "lbIPV4adrHint", c.IPV4adrHint, pbCopyIPv4);
    leSubMask = named(new IpV4Edit(blocks[0]), "leSubMask");
    address(0, 1, leSubMask, "lbSubMask", tr("Subnet mask"), "lbSubMaskHint", c.SubMaskHint);
    leGateway = named(new IpV4Edit(blocks[0]), "leGateway");
    address(0, 2, leGateway, "lbGateway", tr("Default gateway"), "lbGatewayHint", c.GatewayHint);
    lePrefDNS = named(new IpV4Edit(blocks[0]), "lePrefDNS");
    address(0, 3, lePrefDNS, "lbPrefDNS", tr("Preferred DNS server"), "lbPrefDNSHint", c.PrefDNSHint);
    leAltDNS = named(new IpV4Edit(blocks[0]), "leAltDNS");
    address(0, 4, leAltDNS, "lbAltDNS", tr("Alternative DNS server"), "lbAltDNSHint", c.AltDNSHint);
    // Gives the IPv4 fields a complete address from the start, since the check in onSaveSettings
    // does not accept an empty one.
    for (IpV4Edit *edit : {leIPV4adr, leSubMask, leGateway, lePrefDNS, leAltDNS})
        edit->setText(QStringLiteral("0.0.0.0"));
    leLocalIPV6 = named(new IpV6Edit(blocks[1]), "leLocalIPV6");
    address(1, 0, leLocalIPV6, "lbLocalIPV6", tr("Local IPv6 server"), "lbLocalIPV6Hint", c.LocalIPV6Hint);
    leGlobaIPV6 = named(new IpV6Edit(blocks[1]), "leGlobaIPV6");
    address(1, 1, leGlobaIPV6, "lbGlobaIPV6", tr("Global IPv6 server"), "lbGlobaIPV6Hint", c.GlobaIPV6Hint);
    lePrefDNSV6 = named(new IpV6Edit(blocks[1]), "lePrefDNSV6");
    address(1, 2, lePrefDNSV6, "lbPrefDNSV6", tr("Preferred DNS IPv6"), "lbPrefDNSV6Hint", c.PrefDNSV6Hint);
    leAltDNSV6 = named(new IpV6Edit(blocks[1]), "leAltDNSV6");
    address(1, 3, leAltDNSV6, "lbAltDNSV6", tr("Alternative DNS IPv6"), "lbAltDNSV6Hint", c.AltDNSV6Hint);
    layout->addLayout(addresses);

    // The Wi-Fi settings pass through the page unchanged; the group stays
    // hidden and offers no copy of the key.
    gbWiFi = named(new QGroupBox(tr("The most important settings in the world"), this), "gbWiFi");
    gbWiFi->setMinimumHeight(90);
    auto *wifi = new QGridLayout(gbWiFi);
    leName = named(new QLineEdit(gbWiFi), "leName");
    lePass = named(new QLineEdit(gbWiFi), "lePass");
    lePass->setEchoMode(QLineEdit::Password);
    wifi->addWidget(named(new QLabel(tr("Name"), gbWiFi), "label_2"), 0, 0);
    wifi->addWidget(leName, 0, 1);
    wifi->addWidget(named(new QLabel(tr("The magic word"), gbWiFi), "label_3"), 1, 0);
    wifi->addWidget(lePass, 1, 1);
    layout->addWidget(gbWiFi);

    pbSave = named(new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")), tr("Save"), this), "pbSave");
    pbReset =
        named(new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset to default"), this), "pbReset");
    pbSave->setMinimumWidth(200);
    pbReset->setMinimumWidth(200);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pbSave);
    buttons->addWidget(pbReset);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
}

// The single test for write access: the inputs are enabled by it, and onSaveSettings asks again
// because access may have changed since then. No coordinator means no access.
bool EthernetSettingsWidget::mayWrite()
{
    return pCoordinator && pCoordinator->writeAccess();
}

void EthernetSettingsWidget::showEvent(QShowEvent *event)
{
    setFocusWidget(leDefaultMAC);
    BaseSettingsWidget::showEvent(event);
}

// Switches the page to another settings object, or to none. Setting the same object again returns
// early, which keeps the lambda connections below from being made twice. The page stores a plain
// pointer and does not delete the object here.
void EthernetSettingsWidget::setSettings(EthernetSettings *in_pSettings)
{
    if (in_pSettings == m_pSettings)
        return;
    // Cuts the signals the old object sends to this page, so that it can no longer overwrite the
    // inputs after the switch.
    if (m_pSettings)
        disconnect(m_pSettings, nullptr, this, nullptr);
    m_pSettings = in_pSettings;
    if (!in_pSettings)
        return;
    connect(in_pSettings, &EthernetSettings::settingsUpdated, this, &EthernetSettingsWidget::onSettingsUpdate);
    // Fills the page from the object right away instead of waiting for its next settingsUpdated
    // signal.
    onSettingsUpdate();
    connect(in_pSettings, &EthernetSettings::defaultMACupdate, this, &EthernetSettingsWidget::onDefaultMACupdate);
    connect(pbGetVerifyCode, &QPushButton::clicked, in_pSettings, &EthernetSettings::verifyCodeRequest,
            Qt::UniqueConnection);
    connect(in_pSettings, &EthernetSettings::configGetVerifyCode, this,
            [this](const uint32_t &code) { showVerifyCode(code); });
    // The refused keys arrive as a list and are shown one per line.
    connect(in_pSettings, &EthernetSettings::textsRefused, this, [](const QStringList &keys) {
        MessageBoxU::makeWarning(tr("These addresses of the configuration file are not IPv6 addresses and were "
                                    "not taken:\n%1")
                                     .arg(keys.join(QLatin1Char('\n'))),
                                 tr("Data is not correct"));
    });
}

EthernetSettings *EthernetSettingsWidget::settings() const
{
    return m_pSettings;
}

// Runs when the coordinator reports the panel type, which may happen repeatedly.
// Qt::UniqueConnection keeps repeated calls from stacking connections; it works here because the
// slots are member functions, not lambdas. A panel without Ethernet leaves the page disabled.
void EthernetSettingsWidget::onInitWidget()
{
    if (!pCoordinator || !pCoordinator->compatProxy().ethernetAvailable()) {
        setEnabled(false);
        return;
    }
    connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &EthernetSettingsWidget::connected,
            Qt::UniqueConnection);
    connect(pCoordinator, &CoordinatorCore::disconnected, this, &EthernetSettingsWidget::disconnected,
            Qt::UniqueConnection);
    // Sets the state of the page at once rather than waiting for the next loginSuccessful.
    connected();
}

// Enables the page as a whole and then narrows it down by access right. Saving and resetting also
// need the viewing mode to be off, and server mode needs a link other than GPRS, the same rule as
// in the channel handler of the constructor.
void EthernetSettingsWidget::connected()
{
    setEnabled(true);
    const bool write = mayWrite();
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    rbUseAsServer->setEnabled(write && cbNetworkConnectionChannel->currentIndex() != ZephrinLinkGprs - mOffsetFromNone);
    cbRemoteManag->setEnabled(write);
    pbSave->setEnabled(write && !viewing);
    pbReset->setEnabled(write && !viewing);
    enableSettings(rbUseAsManual->isChecked());
}

void EthernetSettingsWidget::disconnected()
{
    setEnabled(false);
}

// The IPv4 address follows the write access alone, while all other addresses also need status,
// which callers pass as true for manual mode. Outside manual mode the IPv4 field is made read-only
// by the callers instead, so its text is not greyed out.
void EthernetSettingsWidget::enableSettings(bool status)
{
    const bool write = mayWrite();
    leIPV4adr->setEnabled(write);
    lbIPV4adr->setEnabled(write);
    for (const auto &pair : qAsConst(m_addressLabels)) {
        if (pair.first == leIPV4adr)
            continue;
        pair.first->setEnabled(write && status);
        pair.second->setEnabled(write && status);
    }
}

// Applies the mode to the fields only. Nothing is stored in the settings object until
// onSaveSettings.
void EthernetSettingsWidget::radioButtonClicked()
{
    enableSettings(rbUseAsManual->isChecked());
    leIPV4adr->setReadOnly(!rbUseAsManual->isChecked());
}

// Turns the mode held in RBStatus() into the separate switches of the settings object. The radio
// buttons are not read, so the status has to be set before the call. Automatic turns on DHCP,
// DHCPv6 and SLAAC together, server turns on only the server switch, and manual turns all four
// off.
void EthernetSettingsWidget::saveRadioButtonSettings()
{
    if (!m_pSettings)
        return;
    const EthernetSettings::RbStatusEnum mode = m_pSettings->RBStatus();
    enableSettings(mode == EthernetSettings::UseAsManual);
    const bool automatic = mode == EthernetSettings::UseAutomatically;
    m_pSettings->setUseAutoDHCP(automatic);
    m_pSettings->setUseAutoDHCPv6(automatic);
    m_pSettings->setUseAutoSLAACv6(automatic);
    m_pSettings->setUseAsServer(mode == EthernetSettings::UseAsServer);
}

void EthernetSettingsWidget::setRBSettingsFromJson()
{
    // Without a settings object the automatic mode is shown, and any status other than automatic
    // or server counts as manual. Checking one button unchecks the others through their
    // exclusivity.
    switch (m_pSettings ? m_pSettings->RBStatus() : EthernetSettings::UseAutomatically) {
    case EthernetSettings::UseAutomatically:
        rbUseAutomatically->setChecked(true);
        break;
    case EthernetSettings::UseAsServer:
        rbUseAsServer->setChecked(true);
        break;
    default:
        rbUseAsManual->setChecked(true);
        break;
    }
}

void EthernetSettingsWidget::updateMAC()
{
    if (!m_pSettings)
        return;
    const QString factory = m_pSettings->getDefaultMACadr();
    const QString changed = m_pSettings->getMACadrress();
    leDefaultMAC->setText(factory);
    leChangedMAC->setText(changed);
    // The second address is shown only if one is set and it really differs. A factory address
    // 02:00:00:00:00:01 with a changed address of all zeros, or with the same address again,
    // leaves the whole line hidden.
    const bool show = changed != kNoMac && changed != factory;
    lbMACadrChanged->setVisible(show);
    lbMACadrChangedHint->setVisible(show);
    leChangedMAC->setVisible(show);
}

// Besides refreshing the page, this passes the factory address on to the coordinator, both whole
// and as its last three bytes.
void EthernetSettingsWidget::onDefaultMACupdate()
{
    updateMAC();
    if (!m_pSettings || !pCoordinator)
        return;
    pCoordinator->setDefaultMacAddress(m_pSettings->getDefaultMACadr());
    pCoordinator->setThreeBytesMacAddress(m_pSettings->getLast3BytesDefaultMACadr());
}

// Loads all inputs from the settings object and works out the address mode from its switches.
// Edits not yet saved are overwritten, which is what cancelChangedSettings relies on. The mode
// must be settled before setRBSettingsFromJson and saveRadioButtonSettings run, since both read it
// from the status.
void EthernetSettingsWidget::onSettingsUpdate()
{
    if (!m_pSettings)
        return;
    EthernetSettings *s = m_pSettings;
    updateMAC();
    // Server is assumed first and replaced below if the switches say otherwise. It stands only
    // when no automatic switch is on and the server switch is.
    s->setRBStatus(EthernetSettings::UseAsServer);
    rbUseAsServer->setChecked(s->useAsServer());
    cbRemoteManag->setChecked(s->useRemoteManag());
    cbDataSavingMode->setChecked(s->useDataSavingMode());
    // One automatic switch is enough for automatic mode, and it wins over the server switch. With
    // only DHCP on, the status becomes automatic, and saveRadioButtonSettings below then turns on
    // DHCPv6 and SLAAC in the object and turns the server switch off.
    if (s->useAutoDHCP() || s->useAutoDHCPv6() || s->useAutoSLAACv6()) {
        rbUseAutomatically->setChecked(true);
        s->setRBStatus(EthernetSettings::UseAutomatically);
    } else {
        // Radio buttons of one group: unchecking needs the group's exclusivity off.
        rbUseAutomatically->setAutoExclusive(false);
        rbUseAutomatically->setChecked(false);
        rbUseAutomatically->setAutoExclusive(true);
        if (!s->useAsServer()) {
            rbUseAsManual->setChecked(true);
            s->setRBStatus(EthernetSettings::UseAsManual);
        }
    }
    // No link shows "Auto" (and saving writes it); a link the list does not
    // offer is shown as it is and kept.
    const int channel = int(s->zephrinLinkChannel());
    if (channel == ZephrinLinkNone)
        cbNetworkConnectionChannel->setCurrentIndex(0);
    else
        keptvalue::select(cbNetworkConnectionChannel, channel, QString::number(channel));
    leServerName->setText(s->getServerName());
    leIPV4adr->setText(s->getIPV4adr());
    leSubMask->setText(s->getSubMask());
    leGateway->setText(s->getGateWay());
    lePrefDNS->setText(s->getPrefDNS());
    leAltDNS->setText(s->getAltDNS());
    leLocalIPV6->setText(s->getLocalIPV6());
    leGlobaIPV6->setText(s->getGlobaIPV6());
    lePrefDNSV6->setText(s->getPrefDNSV6());
    leAltDNSV6->setText(s->getAltDNSV6());
    setRBSettingsFromJson();
    saveRadioButtonSettings();
    // The radio buttons were set by code, so radioButtonClicked has not run and the read-only
    // state has to be set here.
    leIPV4adr->setReadOnly(!rbUseAsManual->isChecked());
    leName->setText(s->getWiFiSSID());
    lePass->setText(s->getWiFiPass());
}

// Compares the page with the settings object and leaves the result in needReload, which
// onSaveSettings uses for its reboot question. It is only meaningful before the inputs are stored;
// afterwards both sides are equal.
bool EthernetSettingsWidget::checkChanges()
{
    const bool differs = !changedValues().isEmpty();
    needReload = differs;
    return differs;
}

uint8_t EthernetSettingsWidget::shownLinkChannel() const
{
    // Reads the channel stored in the item, not the row number, so it also works for a kept
    // channel outside the usual list. With nothing selected the result is 0.
    return uint8_t(cbNetworkConnectionChannel->currentData().toInt());
}

QString EthernetSettingsWidget::linkChannelName(int channel)
{
    switch (channel) {
    case ZephrinLinkNone:
        return tr("None");
    case ZephrinLinkAuto:
        return tr("Auto");
    case ZephrinLinkEthernet:
        return tr("Ethernet");
    case ZephrinLinkGprs:
        return tr("GPRS");
    // A channel without a name is shown by its number, the same text onSettingsUpdate gives it in
    // the list.
    default:
        return QString::number(channel);
    }
}

// Returns one readable line for each difference between the values held and the values shown, and
// an empty list if there are none or no settings object is set. It changes nothing in either.
QStringList EthernetSettingsWidget::changedValues()
{
    QStringList lines;
    if (!m_pSettings)
        return lines;
    const EthernetSettings *s = m_pSettings;
    const auto onOff = [](bool on) { return on ? tr("on") : tr("off"); };
    const auto flag = [&](const QString &field, bool held, bool saved) {
        if (held != saved)
            lines << changeLine(field, onOff(held), onOff(saved));
    };
    // The quotes make an empty text visible: clearing the name panel1 is reported as "panel1"
    // against "".
    const auto quoted = [](const QString &text) { return QStringLiteral("\"%1\"").arg(text); };
    const auto text = [&](const QString &field, const QString &held, const QString &saved) {
        if (held != saved)
            lines << changeLine(field, quoted(held), quoted(saved));
    };
    flag(tr("Use as a server"), s->useAsServer(), rbUseAsServer->isChecked());
    // A panel without a link is shown as Auto, so this reports a change from None to Auto even if
    // the user touched nothing; saving would indeed write Auto.
    if (shownLinkChannel() != uint8_t(s->zephrinLinkChannel()))
        lines << changeLine(tr("Network connection channel"), linkChannelName(s->zephrinLinkChannel()),
                            linkChannelName(shownLinkChannel()));
    text(tr("Device domain name"), s->getServerName(), leServerName->text());
    const std::pair<QLineEdit *, QString> addresses[] = {
        {leIPV4adr, s->getIPV4adr()},     {leSubMask, s->getSubMask()},     {leGateway, s->getGateWay()},
        {lePrefDNS, s->getPrefDNS()},     {leAltDNS, s->getAltDNS()},       {leLocalIPV6, s->getLocalIPV6()},
        {leGlobaIPV6, s->getGlobaIPV6()}, {lePrefDNSV6, s->getPrefDNSV6()}, {leAltDNSV6, s->getAltDNSV6()},
    };
    // The caption beside each field names it in the report, so the list built in buildForm is
    // searched for the matching field.
    for (const auto &address : addresses) {
        for (const auto &label : qAsConst(m_addressLabels))
            if (label.first == address.first)
                text(label.second->text(), address.second, address.first->text());
    }
    flag(tr("Remote management"), s->useRemoteManag(), cbRemoteManag->isChecked());
    flag(tr("Data saving mode"), s->useDataSavingMode(), cbDataSavingMode->isChecked());
    text(tr("Wi-Fi name"), s->getWiFiSSID(), leName->text());
    // The password is never shown.
    if (lePass->text() != s->getWiFiPass())
        lines << tr("Wi-Fi password: changed");
    // These numbers are compared with the status as an integer and also index modes[], so their
    // order has to match the values of RbStatusEnum.
    const int mode = rbUseAutomatically->isChecked() ? 0 : rbUseAsServer->isChecked() ? 1 : 2;
    if (mode != int(s->RBStatus())) {
        const QString modes[] = {tr("Get settings automatically"), tr("Use as a server"), tr("Manual setup")};
        const int held = int(s->RBStatus());
        // A held status outside the three known modes is shown as a number instead of reading past
        // the end of the array.
        lines << changeLine(tr("Address mode"), held >= 0 && held < 3 ? modes[held] : QString::number(held),
                            modes[mode]);
    }
    // Saving also writes the address mode bits of the mode shown, which may
    // differ from the panel's; they alone are no change to ask about.
    using Eth = s_EthernetSettings;
    constexpr uint32_t automatic = Eth::dhcp_client_en::mask | Eth::dhcpv6_en::mask | Eth::slaac_en::mask;
    // The bits that saving would leave set: all three automatic bits for mode 0, only the server
    // bit for mode 1, none for manual.
    const uint32_t saved = mode == 0 ? automatic : mode == 1 ? Eth::dhcp_server_en::mask : 0;
    // Masks out the flags that have nothing to do with the address mode, so they cannot appear as
    // a difference.
    const uint32_t held = s->heldFlags() & (automatic | Eth::dhcp_server_en::mask);
    // If only DHCP is held and automatic mode is shown, the line reads "DHCP" against "DHCP +
    // DHCPv6 + SLAAC", but only when some other value has changed too.
    if (!lines.isEmpty() && held != saved)
        lines << changeLine(tr("Address mode flags"), modeFlagNames(held), modeFlagNames(saved));
    return lines;
}

QString EthernetSettingsWidget::modeFlagNames(uint32_t flags)
{
    using Eth = s_EthernetSettings;
    QStringList names;
    if (Eth::dhcp_client_en::get(flags))
        names << QStringLiteral("DHCP");
    if (Eth::dhcp_server_en::get(flags))
        names << tr("DHCP server");
    if (Eth::dhcpv6_en::get(flags))
        names << QStringLiteral("DHCPv6");
    if (Eth::slaac_en::get(flags))
        names << QStringLiteral("SLAAC");
    // Joins the names of the set bits with a plus sign; no set bit gives the word for none rather
    // than an empty text.
    return names.isEmpty() ? tr("none") : names.join(QStringLiteral(" + "));
}

// Checks, compares, stores, and only then asks about a reboot. A failed check leaves the settings
// object untouched, and without write access the call does nothing.
void EthernetSettingsWidget::onSaveSettings()
{
    if (!m_pSettings || !mayWrite())
        return;
    // Every address is checked before anything is stored: four numbers for
    // IPv4 (none empty), an address for IPv6.
    QStringList failed;
    // All addresses are checked in every mode, including fields that are locked at the moment, so
    // a bad value there blocks saving as well.
    for (const auto &pair : qAsConst(m_addressLabels)) {
        QLineEdit *edit = pair.first;
        // The type of the input decides the rule. An empty IPv6 field passes and means no address,
        // while an IPv4 field must match the address pattern.
        const bool ipv4 = qobject_cast<IpV4Edit *>(edit) != nullptr;
        const bool good = ipv4 ? rexpIpAddressCheck.match(edit->text()).hasMatch()
                               : edit->text().isEmpty() || EthernetSettings::parseIpv6(edit->text()).has_value();
        if (!good) {
            edit->setStyleSheet(kPinkStyle);
            failed << pair.second->text() + QLatin1Char('\n');
        }
    }
    // All bad fields are collected first, so the user sees them in one message and all of them are
    // marked pink.
    if (!failed.isEmpty()) {
        MessageBoxU::makeWarning(tr("The data is incorrect in this settings:\n%1").arg(failed.join(QString())),
                                 tr("Data is not correct"));
        return;
    }
    // Has to run before the setters below. Once they have stored the inputs there is no difference
    // left to find, and the reboot question would not appear.
    checkChanges();
    EthernetSettings *s = m_pSettings;
    // The status is set before saveRadioButtonSettings, which derives the DHCP, SLAAC and server
    // switches from it. In the reverse order the switches of the previous mode would be stored.
    s->setRBStatus(rbUseAsManual->isChecked()   ? EthernetSettings::UseAsManual
                   : rbUseAsServer->isChecked() ? EthernetSettings::UseAsServer
                                                : EthernetSettings::UseAutomatically);
    saveRadioButtonSettings();
    s->setUseAsServer(rbUseAsServer->isChecked());
    s->setUseRemoteManag(cbRemoteManag->isChecked());
    s->setUseDataSavingMode(cbDataSavingMode->isChecked());
    s->setZephrinLinkChannel(e_ZephrinLinkChannel(shownLinkChannel()));
    s->setServerName(leServerName->text());
    s->setIPV4adr(leIPV4adr->text());
    s->setSubMask(leSubMask->text());
    s->setGateWay(leGateway->text());
    s->setPrefDNS(lePrefDNS->text());
    s->setAltDNS(leAltDNS->text());
    s->setLocalIPV6(leLocalIPV6->text());
    s->setGlobaIPV6(leGlobaIPV6->text());
    s->setPrefDNSV6(lePrefDNSV6->text());
    s->setAltDNSV6(leAltDNSV6->text());
    s->setWiFiSSID(leName->text());
    s->setWiFiPass(lePass->text());
    s->saveSettings();
    // Asked only if checkChanges found a difference before storing, so saving an unchanged page
    // brings no question. The page does not restart anything itself; it only emits the request.
    if (needReload
        && MessageBoxU::makeQuestion(tr("A reboot is required to apply the settings. Do you want to reload?"),
                                     tr("Settings was modified"), QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes)
        emit restartRequested();
}

void EthernetSettingsWidget::saveChangedSettings()
{
    onSaveSettings();
}

void EthernetSettingsWidget::cancelChangedSettings()
{
    // Drops the edits by loading the values still held in the settings object.
    onSettingsUpdate();
}

// Asks for confirmation and leaves the reset to the settings object. The inputs are not touched
// here; they follow when the object sends settingsUpdated.
void EthernetSettingsWidget::onResetSettings()
{
    if (!m_pSettings)
        return;
    if (MessageBoxU::makeQuestion(tr("Are you sure you want to reset the settings?"), tr("Reset settings"),
                                  QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_pSettings->resetSettings();
}

// Refuses to switch remote management on while the first user has no phone number. Switching it
// off is not checked, nor is anything refused when there is no user list or it is empty. Since
// toggled also fires for setChecked, the check runs when onSettingsUpdate ticks the box too.
void EthernetSettingsWidget::onRemoteControl(bool checked)
{
    UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    if (!users || !checked)
        return;
    const QList<UserSettings *> list = users->users();
    if (list.isEmpty() || !list.first() || !list.first()->phone().isEmpty())
        return;
    {
        // Taking the tick back would emit toggled again, so the signal is blocked for this one
        // change. The block ends with the scope, before the message is shown.
        const QSignalBlocker blocker(cbRemoteManag);
        cbRemoteManag->setChecked(false);
    }
    MessageBoxU::makeWarning(tr("Remote control needs the contact phone number of the panel's first user. "
                                "Please add the phone number to that user's profile."),
                             tr("Warning"));
}

// Shows the code in a window of its own that blocks only the window it belongs to. The page is its
// parent, so Qt::Window is needed to keep it from being embedded in the page.
void EthernetSettingsWidget::showVerifyCode(uint32_t code)
{
    auto *window = new LineCopyWidget(this);
    window->setWindowFlag(Qt::Window, true);
    window->setWindowModality(Qt::WindowModal);
    window->setWindowTitle(tr("Verify code"));
    window->setLableTitle(tr("Verify code"));
    window->setText(QString::number(code));
    // The code window does not outlive the connection to the panel: losing the connection closes
    // it.
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::disconnected, window, &QWidget::close);
    window->show();
}
