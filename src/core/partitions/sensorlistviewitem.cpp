/*
 * Turns the state of one device into what its tile shows: text, tooltip, picture and colours. Text
 * and tooltips are stored in the standard item by statusUpdated, which runs at construction and on
 * each statusUpdated signal of the device; the picture is stored once. Colours are not stored but
 * worked out in data() at every request. For the background, general and type-specific rules raise
 * red, yellow and gray flags, the device's own colour set is added, and a fixed ranking picks one.
 */
#include "sensorlistviewitem.h"

#include "devicepictures.h"
#include "localout.h"
#include "loop.h"
#include "panelsession.h"
#include "resourceicon.h"

#include <QColor>

namespace {

constexpr int typeLocalOut = 0;
constexpr int typeLoop = 9;
constexpr int typeRadioSocket = 57;
constexpr int typeValveController = 66;
// Below this main supply voltage a device counts as having none.
constexpr double absentVolts = 2.1;
// The local outputs are shown under their number plus this.
constexpr int localOutNumberBase = 158;

QString escaped(const QString &text)
{
    // The tooltips are HTML, so device texts must pass through here, or a "<" in them would be
    // read as markup.
    return text.toHtmlEscaped();
}

// Lists the types whose open case turns the tile red in setGeneralColors; for other types it is
// yellow.
bool isIntrusionDetector(int type)
{
    switch (type) {
    case 4:
    case 6:
    case 16:
    case 18:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 34:
        return true;
    default:
        return false;
    }
}

template <class F>
bool indication(const s_SensorIntData &status)
{
    return status.WebIndicationInBits.test<F>();
}

// The contact detector's rules: its external loop and reed contacts.
void kalvoColors(const Sensor &device, bool &red, bool &yellow)
{
    // The rules below only raise flags and never clear them, so they add to what setGeneralColors
    // has already found.
    const s_SensorIntData &status = device.status();
    const int train = int(status.DevPrivateData.KALVO.OutData.TrainState);
    const int reed = int(status.DevPrivateData.KALVO.OutData.DryReedState);
    const s_Quella_Kalvo_Settings &settings = device.data().sett.PrivateSettings.KALVO;
    const bool loopUsed = int(settings.Mode) != 0;
    const bool sabotageEnabled = s_Quella_Kalvo_Settings::EnableSabotage::get(settings.flags) != 0;
    constexpr int trainNormal = 3;
    constexpr int reedAllOpen = 0;
    constexpr int reedAllClosed = 3;
    // With the loop in use, both the loop and the reed contacts must be in order. Train state 0
    // with reed state 1 is red through this line alone; with the loop unused the same readings
    // raise nothing.
    if (loopUsed ? (train != trainNormal || reed == reedAllOpen) : reed == reedAllOpen)
        red = true;
    // Reed state 3 is no alarm by itself: it turns red only with the sabotage setting on or,
    // below, with the Sabotage indication bit set.
    if (sabotageEnabled && reed == reedAllClosed)
        red = true;
    if (reed == reedAllOpen || (indication<u_WebIndicationInBits::Sabotage>(status) && reed == reedAllClosed))
        red = true;
    // States 1, 2 and 4 raise both flags, yet the tile shows red, since background() ranks red
    // above yellow.
    switch (train) {
    case 1: // short circuit
    case 2: // low resistance
    case 4: // high resistance
        yellow = true;
        red = true;
        break;
    case 5: // break
        red = true;
        break;
    default:
        break;
    }
}

} // namespace

SensorListViewItem::SensorListViewItem(Sensor::SPtr sensor)
    : QObject(nullptr)
    , QStandardItem()
    , m_sensor(std::move(sensor))
{
    // This connection is made before the model's own watch() on the same signal. Qt calls slots in
    // the order of connection, so the stored text is fresh by the time the model announces the
    // row.
    if (m_sensor)
        connect(m_sensor.data(), &Sensor::statusUpdated, this, &SensorListViewItem::statusUpdated);
    // Fills text and tooltips at once, without waiting for the device's first report.
    statusUpdated();
    if (m_sensor) {
        // Chosen once: a later change of type keeps the picture. The tiles of
        // one picture share its icon, rendered once per size.
        initDevicePictures();
        // A local output is recognised by its class, because its type 0 has no entry in
        // getIconPath and would get the general picture.
        const QString path = isLocalOut() ? QStringLiteral("://images/devices/Quella-KESTRIN.svg")
                                          : getIconPath(m_sensor->type());
        setData(resourceIcon(path), Qt::DecorationRole);
    }
}

SensorListViewItem::~SensorListViewItem() = default;

// Static, so that the model's flags() and the item's own stored flags come from one place.
Qt::ItemFlags SensorListViewItem::flags()
{
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

bool SensorListViewItem::isLocalOut() const
{
    // Goes by the object's class, not its type code. A null device gives false.
    return qobject_cast<const LocalOut *>(m_sensor.data()) != nullptr;
}

bool SensorListViewItem::viewingMode() const
{
    // A missing device or session counts as not viewing.
    return m_sensor && m_sensor->session() && m_sensor->session()->isViewingMode();
}

// Several types share one picture. An unlisted type returns early with a general picture from
// another folder, so file is always set when the device folder is put in front of it at the end. A
// new type needs a case here, or it gets that general picture.
QString SensorListViewItem::getIconPath(int type)
{
    const char *file = nullptr;
    switch (type) {
    case 2:
    case 5:
        file = "Quella-HEKTO.svg";
        break;
    case 3:
        file = "Quella-MANUVO.svg";
        break;
    case 4:
        file = "Quella-KALVO.svg";
        break;
    case 6:
        file = "Quella-VAROK.svg";
        break;
    case 7:
        file = "Quella-Hoolan.svg";
        break;
    case 10:
    case 31:
        file = "Quella-RUVAN.svg";
        break;
    case 11:
        file = "Quella-GESKO.svg";
        break;
    case 13:
        file = "Quella-TEMVO.svg";
        break;
    case 14:
    case 23:
        file = "Quella-TISKA.svg";
        break;
    case 15:
        file = "Quella-TISKA isp.01.svg";
        break;
    case 16:
    case 24:
    case 25:
        file = "Quella-Rolvek.svg";
        break;
    case 18:
        file = "Quella-PRANTO.svg";
        break;
    case 19:
    case 56:
        file = "Quella-TEMVO1.svg";
        break;
    case 20:
    case 49:
    case 50:
    case 69:
        file = "Quella-WEMBA.svg";
        break;
    case 22:
        file = "Quella-Flarex.svg";
        break;
    case 26:
        file = "Quella-VAROK_isp.02.svg";
        break;
    case 27:
    case 28:
        file = "Quella-Lumox.svg";
        break;
    case 29:
        file = "Quella-FOLTO.svg";
        break;
    case 30:
    case 51:
        file = "Quella-JUVRO.svg";
        break;
    case 32:
        file = "Quella-NUSKA.svg";
        break;
    case 34:
        file = "Quella-FESKEL_isp1.svg";
        break;
    case 53:
        file = "Quella-FOLTO ser.01.svg";
        break;
    case 55:
        file = "Quella-FOLTO isp.01.svg";
        break;
    case 57:
        file = "Quella-PLINTA.svg";
        break;
    case 66:
        file = "Quella-BROVA.svg";
        break;
    case 67:
        file = "Quella-MANUVO-4_.svg";
        break;
    default:
        return QStringLiteral("://images/wireless17.svg");
    }
    return QStringLiteral("://images/devices/") + QLatin1String(file);
}

void SensorListViewItem::statusUpdated()
{
    if (!m_sensor)
        return;
    // The item belongs to no QStandardItemModel, so setData only stores the value; views hear of
    // the change through SensorItemModel.
    setData(m_sensor->toString(), Qt::DisplayRole);
    QStandardItem::setFlags(flags());

    // Stays empty for devices without reserve power, and the table then has no such row.
    QString reserveRow;
    if (m_sensor->reservePowerState() != Sensor::ReservePowerState::NOT_SUPPORTED)
        reserveRow = tr("  <tr>    <td><strong>Reserve bat</strong></td>    <td>%1</td>   </tr>")
                         .arg(escaped(m_sensor->reservePowerState_s()));

    QString toolTip;
    // Picks the layout in a fixed order: radio socket by type, local output by class, loop by
    // type, then the general table. Only the general table takes the reserve battery row.
    if (m_sensor->type() == typeRadioSocket)
        toolTip = getToolTipPlinta();
    else if (isLocalOut())
        toolTip = getToolTipLocalOut();
    else if (m_sensor->type() == typeLoop)
        toolTip = getToolTipLoop();
    else
        toolTip = getToolTip(reserveRow);
    setData(toolTip, Qt::ToolTipRole);
    setData(toolTip, Qt::WhatsThisRole);
}

// Builds the general table. In viewing mode the firmware and hardware rows are left out.
// reserveRow goes in unescaped because it is already markup, its value having been escaped by
// statusUpdated.
QString SensorListViewItem::getToolTip(const QString &reserveRow) const
{
    if (!m_sensor)
        return QString();
    // The reading is in thousandths of a volt: 2099 becomes 2.099 and shows as "0 V", while 2100
    // is not below the limit and shows the device's own text.
    const QString mainBattery =
        m_sensor->mainVoltage() / 1000.0 < absentVolts ? tr("0 V") : m_sensor->mainVoltage_s();
    // One substitution pass: a value that holds "%n" stays as it is.
    if (viewingMode())
        return tr("<table style=\"width:100%\">  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>  "
                  "<tr>    <td><strong>Serial</strong></td>    <td>%2</td>   </tr>  <tr>    "
                  "<td><strong>RSSI</strong></td>    <td>%5</td>   </tr>  <tr>    <td><strong>Main bat</strong></td>    "
                  "<td>%6</td>   </tr>%8  <tr>    <td><strong>Status</strong></td>    <td>%7</td>   </tr></table>")
            .arg(escaped(m_sensor->typeName()), escaped(m_sensor->serial_s()), escaped(m_sensor->rssi_s()),
                 escaped(mainBattery), escaped(m_sensor->mainStatus_s()), reserveRow);
    // Arguments are matched to placeholders by ascending number, not by place in the text: %8
    // stands before %7 but takes the last argument. The short table above has no %3 and %4, so its
    // third argument, the RSSI, fills %5. Keep numbers and arguments in step when adding a row.
    return tr("<table style=\"width:100%\">  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>  "
              "<tr>    <td><strong>Serial</strong></td>    <td>%2</td>   </tr>  <tr>    "
              "<td><strong>Firmware</strong></td>    <td>%3</td>   </tr>  <tr>    <td><strong>Hardware</strong></td>    "
              "<td>%4</td>   </tr>  <tr>    <td><strong>RSSI</strong></td>    <td>%5</td>   </tr>  <tr>    "
              "<td><strong>Main bat</strong></td>    <td>%6</td>   </tr>%8  <tr>    <td><strong>Status</strong></td>    "
              "<td>%7</td>   </tr></table>")
        .arg(escaped(m_sensor->typeName()), escaped(m_sensor->serial_s()), escaped(m_sensor->fwVersionString()),
             escaped(m_sensor->hwVersionString()), escaped(m_sensor->rssi_s()), escaped(mainBattery),
             escaped(m_sensor->mainStatus_s()), reserveRow);
}

// The general table without any battery rows, so the status is %6 here and not %7.
QString SensorListViewItem::getToolTipPlinta() const
{
    if (!m_sensor)
        return QString();
    return tr("<table style=\"width:100%\">  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>  "
              "<tr>    <td><strong>Serial</strong></td>    <td>%2</td>   </tr>  <tr>    "
              "<td><strong>Firmware</strong></td>    <td>%3</td>   </tr>  <tr>    <td><strong>Hardware</strong></td>    "
              "<td>%4</td>   </tr>  <tr>    <td><strong>RSSI</strong></td>    <td>%5</td>   </tr>  <tr>    "
              "<td><strong>Status</strong></td>    <td>%6</td>   </tr></table>")
        .arg(escaped(m_sensor->typeName()), escaped(m_sensor->serial_s()), escaped(m_sensor->fwVersionString()),
             escaped(m_sensor->hwVersionString()), escaped(m_sensor->rssi_s()), escaped(m_sensor->mainStatus_s()));
}

QString SensorListViewItem::getToolTipLocalOut() const
{
    const auto *out = qobject_cast<const LocalOut *>(m_sensor.data());
    if (!out)
        return QString();
    // The number shown is shifted by the base: output 1 appears as 159.
    return tr("<table style=\"width:100%\">  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>  "
              "<tr>    <td><strong>Number</strong></td>    <td>%2</td>   </tr></table>")
        .arg(escaped(out->typeName()), QString::number(out->num() + localOutNumberBase));
}

QString SensorListViewItem::getToolTipLoop() const
{
    // The cast may fail although the type says loop; the table is still built then, with an empty
    // resistance cell.
    const auto *loop = qobject_cast<const Loop *>(m_sensor.data());
    if (!m_sensor)
        return QString();
    return tr("<table style=\"width:100%\">  <tr>    <td><strong>Status:</strong></td>    <td>%1</td>   </tr>  "
              "<tr>    <td><strong>Resistance:</strong></td>    <td align=\"center\">%2</td>   </tr></table>")
        .arg(escaped(m_sensor->mainStatus_s()), escaped(loop ? loop->resistance_s() : QString()));
}

// Applies the rules that hold across device types. Flags are only raised, so the order of the
// tests does not matter and several may be set together; background() settles which one shows.
void SensorListViewItem::setGeneralColors(bool &red, bool &yellow, bool &gray) const
{
    if (!m_sensor)
        return;
    const Sensor &device = *m_sensor;
    const int type = device.type();
    // Being offline or being disabled is enough by itself.
    if (!device.online() || !device.enabled())
        gray = true;
    if (device.alarm() || device.fire() || device.fire2())
        red = true;
    // Yellow for the valve controller only. Types 29, 53 and 55 turn red on a leak through their
    // indication bit in setSpecificColors.
    if (device.waterLeakage() && type == typeValveController)
        yellow = true;
    if (device.caseOpen()) {
        if (isIntrusionDetector(type))
            red = true;
        else
            yellow = true;
    }
    if (type == 4 && device.Kalvo_break_cable_state())
        red = true;
    if (device.fail())
        yellow = true;
    // Any main power state but OK counts, with local outputs and loops exempt.
    if (device.mainPowerState() != Sensor::MainPowerState::OK && !isLocalOut() && type != typeLoop)
        yellow = true;
    // Only an outright FAIL counts, so a device that does not support reserve power is not marked
    // for it.
    if (device.reservePowerState() == Sensor::ReservePowerState::FAIL)
        yellow = true;
}

// Adds the rules that depend on the type, which also decides which part of the private data is
// read. Gray is left as it came. Types not listed keep just the general flags.
void SensorListViewItem::setSpecificColors(bool &red, bool &yellow, bool &gray) const
{
    Q_UNUSED(gray)
    if (!m_sensor)
        return;
    const Sensor &device = *m_sensor;
    const s_SensorIntData &status = device.status();
    const u_RFDevPrivateData &live = status.DevPrivateData;
    switch (device.type()) {
    case 3:
    case 67:
        if (indication<u_WebIndicationInBits::FireTwo>(status))
            red = true;
        break;
    case 4:
        kalvoColors(device, red, yellow);
        break;
    case 5:
        if (indication<u_WebIndicationInBits::Fire>(status))
            red = true;
        break;
    case 6:
    case 18:
    case 26:
        if (int(live.VAROK.sensorState) == 2)
            red = true;
        else if (int(live.VAROK.sensorState) == 3)
            yellow = true;
        break;
    case 13:
        // One active input of the two is enough.
        if (int(live.TEMVO.OutData.in1State) != 0 || int(live.TEMVO.OutData.in2State) != 0)
            yellow = true;
        break;
    case 14:
        // Both conditions are needed: train state 2 raises nothing here in a zone of another type.
        if (int(device.data().sett.Common.ZoneType) == 6 && int(live.TISKA.Loop.TrainState) == 2)
            red = true;
        break;
    case 16:
    case 24: {
        const int accelerometer = int(live.Zozir.AccelerometerState);
        // Red for reed state 1 or for accelerometer states 1 to 3; accelerometer state 0 or 4
        // alone raises nothing.
        if (int(live.Zozir.dryReedState) == 1 || (accelerometer >= 1 && accelerometer <= 3))
            red = true;
        break;
    }
    case 27:
    case 28: {
        // One byte packs the states of three sensors, and each may raise its own flag. States 2, 3
        // and 0 set both red and yellow, which shows as red.
        const uint8_t states = live.LUMOX.sensorStatus;
        for (uint32_t state : {s_Lumox::Status_Sensor0::get(states), s_Lumox::Status_Sensor1::get(states),
                               s_Lumox::Status_Sensor2::get(states)}) {
            if (state == 2)
                red = true;
            else if (state == 3)
                yellow = true;
        }
        break;
    }
    case 29:
    case 53:
    case 55:
        if (indication<u_WebIndicationInBits::WaterLeakage>(status))
            red = true;
        break;
    case 30:
        // Stays unmarked only with external power state 1 and a battery state of 2 or more; states
        // 1 and 1 give yellow.
        if (int(live.JUVRO.ExtPowerState) != 1 || int(live.JUVRO.AccumState) <= 1)
            yellow = true;
        break;
    case 66:
        // Battery states up to 2 are yellow, from 3 on unmarked.
        if (int(live.BROVA.AccState) <= 2)
            yellow = true;
        break;
    default:
        break;
    }
}

// Needs a device, as it dereferences m_sensor untested; data() checks that before calling.
QVariant SensorListViewItem::background() const
{
    bool red = false;
    bool yellow = false;
    bool gray = false;
    setGeneralColors(red, yellow, gray);
    setSpecificColors(red, yellow, gray);
    // The device's own colour set can add a flag but not take one away.
    const Sensor::ColorSet highlight = m_sensor->getSensorColorSet();
    red = red || highlight.red_is_set;
    yellow = yellow || highlight.yellow_is_set;
    gray = gray || highlight.gray_is_set;
    // Gray wins over red and red over yellow, so an offline device with an alarm shows gray.
    if (gray)
        return Sensor::s_ColorSettings::gray;
    if (red)
        return Sensor::s_ColorSettings::red;
    if (yellow)
        return Sensor::s_ColorSettings::yellow;
    // An empty value leaves the view's normal background.
    return QVariant();
}

QVariant SensorListViewItem::data(int role) const
{
    switch (role) {
    case Qt::UserRole:
        // Hands out the object pointer itself, whereas the model's itemData puts the address as a
        // number under the same role.
        return QVariant::fromValue(m_sensor.data());
    case Qt::ForegroundRole:
        // Light gray text marks an offline device, except in viewing mode, where text stays black.
        if (!m_sensor || viewingMode() || m_sensor->online())
            return QColor(Qt::black);
        return QColor(Qt::lightGray);
    case Qt::BackgroundRole:
        if (!m_sensor)
            return QVariant();
        // In viewing mode the colour rules are skipped and every tile with a device is gray.
        if (viewingMode())
            return Sensor::s_ColorSettings::gray;
        return background();
    default:
        // Text, tooltips and picture come from what the constructor and statusUpdated stored.
        return QStandardItem::data(role);
    }
}
