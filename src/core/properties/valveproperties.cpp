// The valve controller (type 66): its two water meters, its two wired leak
// sensors with the leak control, its two valves, its power group, and the
// refresh that follows every live status. Commands go out as their own
// operations (216 meter readings, 217 control) and change nothing locally:
// their effect shows in the device's next live status.

#include "familyproperties.h"

#include "devicedialogs.h"
#include "panelsession.h"
#include "protocol.h"

#include <QDateTime>
#include <QDebug>

#include <functional>

namespace valveprops {

using sensorprops::positionOf;
using sensorprops::reported;

// The builders create the groups under these tags and refresh() finds the first three by them
// again, so both sides must use the same constant.
const QString kCounters = QStringLiteral("BrovaCounters_group");
const QString kSensors = QStringLiteral("Brova_group");
const QString kTaps = QStringLiteral("BrovaTaps_group");
const QString kPower = QStringLiteral("BrovaPower_group");

// What the device last reported. The callbacks read through this on each call, so they need no
// copy of their own.
const s_Brova &live(const Sensor &s)
{
    return s.status().DevPrivateData.BROVA;
}

// The stored settings, for reading only; changes go through editable().
const s_Quella_Brova_Settings &held(const Sensor &s)
{
    return s.data().sett.PrivateSettings.BROVA;
}

// The writable side of held(). Setters change a field here first and call sendToDevice()
// afterwards; the change alone sends nothing.
s_Quella_Brova_Settings &editable(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.BROVA;
}

// Command callbacks test this at the moment of the press, not when the row is built, so a group
// built earlier still obeys the session's current mode.
bool viewing(const Sensor &s)
{
    return s.session()->isViewingMode();
}

// Sends a command of the device's own (operation and payload, the slot as
// index); nothing without a panel link.
void sendOwn(Sensor &s, e_ID_OPER op, const void *payload, int size)
{
    // The payload is passed on as raw bytes, so `size` has to be the size of the very structure
    // that `payload` points to.
    if (Protocol *p = s.session()->protocol())
        p->sendToDevice(op, s.id(), static_cast<const unsigned char *>(payload), size);
}

// The common exit for zone switches, leak control and alarm silencing; the callers get the command
// structure ready-made from the records helpers.
void sendControl(Sensor &s, const s_BrovaControl &command)
{
    sendOwn(s, _MenuConfigBrovaControl, &command, int(sizeof command));
}

// A meter's serial number: at least 13 decimal digits.
QString serialText(uint64_t serial)
{
    // Pads with zeros on the left and never cuts: 1234567 becomes "0000001234567", while a number
    // of 14 digits keeps them all.
    return QStringLiteral("%1").arg(qulonglong(serial), 13, 10, QLatin1Char('0'));
}

// Kept in one place because the zone switches and the leak control must show the same word. The
// "button" context keeps it apart from "Enable" as the value of a setting.
QString enableText()
{
    return Sensor::tr("Enable", "button");
}

// The button of a part the device switches over: "Enable" while it is off.
QString switchText(bool off)
{
    return off ? enableText() : Sensor::tr("Disable", "button");
}

// A volt text of a millivolt value: "0 V" below `floor` volts (compared in
// single precision), else two decimals.
QString voltsText(unsigned millivolts, double floor)
{
    // The narrowing to float decides the edge cases. 2100 mV becomes a little less than 2.1, so
    // with a floor of 2.1 it reads "0 V"; 200 mV becomes a little more than 0.2, so with a floor
    // of 0.2 it reads "0.20 V".
    const float volts = float(millivolts / 1000.0);
    if (volts < floor)
        return Sensor::tr("0 V");
    // Two decimals are kept even when they are zeros: 12000 mV gives "12.00 V".
    return Sensor::tr("%1 V").arg(double(volts), 0, 'f', 2);
}

// --- Water meters ---

bool namur(const Sensor &s)
{
    // Looks at the configured meter type, not at anything measured. It decides whether the two
    // meter state rows are enabled, both when they are built and on each refresh.
    return held(s).waterCounterType == BrovaWaterSensorTypeNamur;
}

// Picks between the paired status fields, so that one row builder and one refresh step can serve
// both meters.
int meterStateOf(const Sensor &s, bool first)
{
    return first ? live(s).WaterCounter1State : live(s).WaterCounter2State;
}

// The state row of a meter (`first`: meter 1): yellow for a short or broken
// circuit of a meter that is not a relay meter.
SensorProperty meterStateRow(Sensor *s, bool first)
{
    // refresh() enables or disables these rows by the same two tags, so a renamed tag has to
    // change there as well.
    return SensorProperty::EnumRO(
               first ? QStringLiteral("WaterCounter1State") : QStringLiteral("WaterCounter2State"),
               first ? Sensor::tr("WaterCounter1State") : Sensor::tr("WaterCounter2State"),
               [s, first] { return meterStateOf(*s, first); },
               [] {
                   // The state value is the index here. The blanks at positions 0 and 6 hold their
                   // places: without the first, each later name would move to the wrong state.
                   return QStringList{QStringLiteral(" "),
                                      Sensor::tr("ShortCircuit"),
                                      Sensor::tr("LowResistanceNamur"),
                                      Sensor::tr("HighResistanceNamur"),
                                      Sensor::tr("BreakCircuit"),
                                      Sensor::tr("Normal", "device state"),
                                      QStringLiteral(" ")};
               })
        .setState(namur(*s))
        .setColorCb([s, first] {
            const int state = meterStateOf(*s, first);
            const bool fault = state == BrovaWaterSensorStateShortCircuit || state == BrovaWaterSensorStateBreakCircuit;
            // The test is "not a relay meter" and not namur(), so a type value outside the two
            // known ones is coloured on a fault too.
            return held(*s).waterCounterType != BrovaWaterSensorTypeRelay && fault
                ? reported(*s, Sensor::s_ColorSettings::yellow)
                : QColor(Qt::transparent);
        });
}

// A command that switches one zone of the device over (the device toggles
// it), telling the tree first and writing `debugLine` (if any) to the
// debug output. The button says "Enable" while the zone is off.
SensorProperty zoneSwitchRow(Sensor *s, const QString &tag, const QString &name, records::BrovaZone zone,
                             const char *debugLine, std::function<bool(const Sensor &)> off)
{
    // The caption given here is only a starting text; the setCaption() callback below derives it
    // from the live state through `off`. The row keeps its own copies of the tag and of `off`, but
    // of `debugLine` only the pointer, so callers pass string literals.
    return SensorProperty::CommandNamed(tag, name, enableText(),
                                        [s, tag, zone, debugLine](const QVariant &) {
                                            // Leaves before the signal as well as before the
                                            // command, so in viewing mode a press has no effect at
                                            // all on the row.
                                            if (viewing(*s))
                                                return;
                                            // For the valve switches, refresh() emits the matching
                                            // `true` once a status has arrived.
                                            emit s->updateState(false, tag);
                                            // The valve switches pass a null pointer here, which
                                            // must not reach the debug stream.
                                            if (debugLine)
                                                qDebug().noquote() << debugLine;
                                            // The command names the zone but no target state, so
                                            // two presses ask for two switchovers and not twice
                                            // for the same result.
                                            sendControl(*s, records::brovaZoneToggle(zone));
                                        })
        .setCaption([s, off] { return switchText(off(*s)); });
}

SensorProperty meterSwitchRow(Sensor *s, bool first)
{
    // The meter counts as off when its live state is the disabled one. The caption therefore turns
    // over with the device's report, not with the press.
    return zoneSwitchRow(
        s, first ? QStringLiteral("setBrovaControlCntr1") : QStringLiteral("setBrovaControlCntr2"),
        first ? Sensor::tr("Counter 1 control") : Sensor::tr("Counter 2 control"),
        first ? records::BrovaZoneWaterMeter1 : records::BrovaZoneWaterMeter2,
        first ? "Send command to BROVA counter 1" : "Send command to BROVA counter 2",
        [first](const Sensor &device) { return meterStateOf(device, first) == BrovaWaterSensorStateDisable; });
}

// Opens the counter dialog and sends the readings it returns (operation 216);
// a cancelled dialog sends nothing.
void setCounters(Sensor *s)
{
    if (viewing(*s))
        return;
    const s_Quella_Brova_Settings &settings = held(*s);
    // Empty braces zero the whole structure, so the fields not filled in below reach the dialog as
    // 0.
    s_SetBrovaCounterValue values{};
    // The dialog starts from the last reported readings in litres, the same numbers the meter rows
    // show divided by 1000.
    values.counter1Value = uint32_t(live(*s).waterCounter1L);
    values.counter2Value = uint32_t(live(*s).waterCounter2L);
    const s_SetBrovaCounterValue result = s->session()->deviceDialogs().setBrovaCountersValues(
        s->id(), s->data(), values, double(settings.waterInVolumeLToPulse), serialText(settings.counterSerialNum[0]),
        serialText(settings.counterSerialNum[1]));
    // 255 in the first spare byte is the dialog's mark for "cancelled". It has to be tested before
    // sending, since the rest of the structure then holds no readings to install.
    if (result.dummy[0] == 255)
        return;
    // The structure goes out exactly as the dialog returned it, with the readings of both meters
    // in one command.
    sendOwn(*s, _MenuConfigSetBrovaCounter, &result, int(sizeof result));
}

// A new pulse price resets the meters' readings: asked first, and stored and
// sent only on OK.
void setPulsePrice(Sensor *s, const QVariant &value)
{
    // The value is the price itself in litres per pulse, such as 100, not its position in the
    // list.
    const uint32_t price = value.toUInt();
    // Choosing the price already held ends here, so the user isn't asked about a reset when
    // nothing would change.
    if (price == held(*s).waterInVolumeLToPulse)
        return;
    // The question comes before the first write, so a refusal leaves the held settings untouched
    // and there is nothing to roll back.
    if (!s->session()->deviceDialogs().confirmSettingChange(Sensor::tr("Changing the setting"),
                                                            Sensor::tr("The counter's values will be reset.")))
        return;
    editable(*s).waterInVolumeLToPulse = price;
    s->sendToDevice();
}

// --- Leak sensors ---

int leakStateOf(const Sensor &s, bool first)
{
    // Serves the rows, the questions and refresh() alike, so they judge a sensor by the same
    // field.
    return first ? live(s).WaterLeakageStatusSensor1 : live(s).WaterLeakageStatusSensor2;
}

// One sensor in alarm is enough; an open circuit does not count. This enables the "Disable alarm"
// button at build time and on each refresh.
bool leakAlarm(const Sensor &s)
{
    return leakStateOf(s, true) == BrovaLekageStatusAlarm || leakStateOf(s, false) == BrovaLekageStatusAlarm;
}

bool leakControlOff(const Sensor &s)
{
    // The bit is set while the leak control is suspended, so true means "off" and the button then
    // offers to enable it again.
    return s_Brova::temporaryDisFoltoControl::get(live(s).flags) != 0;
}

// Caption, question and command of the leak control each come from a helper taking the same `off`.
// Feed all three from one reading of the bit, or the button could ask one thing and send another.
QString leakControlText(bool off)
{
    return off ? enableText() : Sensor::tr("Temporary disable");
}

QString leakControlQuestion(bool off)
{
    return off ? Sensor::tr("Enable the leak control again?") : Sensor::tr("Temporarily disable the leak control?");
}

// Unlike the zone switches, this names the wanted result: with the control off it sends the forced
// enable, otherwise the temporary disable.
e_Brova_ControlCommand leakControlCommand(bool off)
{
    return off ? Brova_ControlForceEnableLeakageControl : Brova_ControlTemporaryDisableLeakageControl;
}

QString leakSwitchQuestion(bool first, int state)
{
    const int sensor = first ? 1 : 2;
    // Only the disabled state asks to enable. A sensor in alarm or with an open circuit counts as
    // switched on, so its question is about disabling it.
    return state == BrovaLekageStatusDisable ? Sensor::tr("Enable leak sensor %1?").arg(sensor)
                                             : Sensor::tr("Disable leak sensor %1?").arg(sensor);
}

SensorProperty leakStateRow(Sensor *s, bool first)
{
    return SensorProperty::EnumRO(
               first ? QStringLiteral("WaterLeakageStatusSensor1") : QStringLiteral("WaterLeakageStatusSensor2"),
               first ? Sensor::tr("WaterLeakageStatusSensor1") : Sensor::tr("WaterLeakageStatusSensor2"),
               [s, first] { return leakStateOf(*s, first); },
               [] {
                   // Indexed by the sensor's state value. The contexts matter because "Disable"
                   // also labels buttons and may need another word there in translation.
                   return QStringList{Sensor::tr("Disable", "leak sensor state"), Sensor::tr("Normal", "device state"),
                                      Sensor::tr("Alarm", "device state"), Sensor::tr("OpenCircuit")};
               })
        .setColorCb([s, first] {
            // Normal and disabled sensors share the default and stay uncoloured, as does a state
            // value outside the named ones.
            switch (leakStateOf(*s, first)) {
            case BrovaLekageStatusAlarm:
                return reported(*s, Sensor::s_ColorSettings::red);
            case BrovaLekageStatusOpenCircuit:
                return reported(*s, Sensor::s_ColorSettings::yellow);
            default:
                return QColor(Qt::transparent);
            }
        });
}

SensorProperty leakSwitchRow(Sensor *s, bool first)
{
    // The caption is a callback, but the question is plain text fixed at this moment. It would go
    // stale after a switchover, so refresh() rewrites it from each status.
    return zoneSwitchRow(
               s, first ? QStringLiteral("setBrovaControlSens1") : QStringLiteral("setBrovaControlSens2"),
               first ? Sensor::tr("Sensor 1 control") : Sensor::tr("Sensor 2 control"),
               first ? records::BrovaZoneLeakSensor1 : records::BrovaZoneLeakSensor2,
               first ? "Send command to BROVA sensor 1" : "Send command to BROVA sensor 2",
               [first](const Sensor &device) { return leakStateOf(device, first) == BrovaLekageStatusDisable; })
        .setConfirmation(leakSwitchQuestion(first, leakStateOf(*s, first)));
}

// The leak control command with the command byte the last live status chose.
SensorProperty::WriteCb leakControlWrite(Sensor *s, e_Brova_ControlCommand command)
{
    // The command is captured by value and not worked out at the press. refresh() sets it together
    // with the question, so what the user confirms is what is sent.
    return [s, command](const QVariant &) {
        if (!viewing(*s))
            sendControl(*s, records::brovaCommand(command));
    };
}

// --- Valves ---

int valveStateOf(const Sensor &s, int valve)
{
    // Valves are numbered from 0 in the code and from 1 in the texts, hence the `valve + 1` in the
    // questions. An index other than 0 reads valve 2.
    return valve == 0 ? live(s).Valve1State : live(s).Valve2State;
}

// What a valve's action button shows, whether it acts, and its question.
struct ValveAction
{
    // Becomes the only entry of the row's captions, from which refresh() sends the button text.
    QString text;
    // False while the state allows neither opening nor closing; the row is still there, but
    // disabled.
    bool enabled;
    // Filled in for disabled actions too, so the row does not keep the question of an earlier
    // state.
    QString question;
};

// Turns a live state into one consistent set of caption, availability and question. A failed
// movement offers the same movement again: a valve that jammed while opening gets "Open", one that
// jammed while closing gets "Close".
ValveAction valveAction(int valve, int state)
{
    const QString open = Sensor::tr("Open", "button");
    const QString openQuestion = Sensor::tr("Open valve %1?").arg(valve + 1);
    switch (state) {
    case BrovaValveStateClosed:
    case BrovaValveStateFailBreakOnOpening:
    case BrovaValveStateFailJammingOnOpening:
        return {open, true, openQuestion};
    case BrovaValveStateOpen:
    case BrovaValveStateFailBreakOnClosing:
    case BrovaValveStateFailJammingOnClosing:
        return {Sensor::tr("Close", "button"), true, Sensor::tr("Close valve %1?").arg(valve + 1)};
    case BrovaValveStateDisable:
        // With the valve's control switched off there is nothing to open or close, so the button
        // shows only dots until valveSwitchRow() has switched the control on again.
        return {QStringLiteral("..."), false, openQuestion};
    default:
        // Catches the states not listed above, among them a valve still in motion: it shows "Open"
        // but can't be pressed, so no second command goes out halfway.
        return {open, false, openQuestion};
    }
}

// Asks about the control of the valve as a whole, not about its position; the question for opening
// or closing comes from valveAction().
QString valveSwitchQuestion(int valve, int state)
{
    return state == BrovaValveStateDisable ? Sensor::tr("Enable the control of valve %1?").arg(valve + 1)
                                           : Sensor::tr("Disable the control of valve %1?").arg(valve + 1);
}

// Used to build the row, to find it in refresh() and to address the updateState signal. A mismatch
// would leave the button disabled after its first press.
QString valveSwitchTag(int valve)
{
    return valve == 0 ? QStringLiteral("setStateToValve1") : QStringLiteral("setStateToValve2");
}

// Shared by the builder and refresh(), so the row that was built is the one that is found again.
QString valveActionTag(int valve)
{
    return valve == 0 ? QStringLiteral("actionValve1") : QStringLiteral("actionValve2");
}

// Puts a valve's live state into its action row (text, state, question).
void applyValveAction(SensorProperty &row, int valve, int state)
{
    // Called once while the row is built and again on each refresh. All three fields come from a
    // single result, so text, availability and question describe the same state.
    const ValveAction action = valveAction(valve, state);
    row.boolCaptions = QStringList{action.text};
    row.setState(action.enabled);
    row.confirmation = action.question;
}

SensorProperty valveStateRow(Sensor *s, int valve, const QStringList &names)
{
    return SensorProperty::EnumRO(
               valve == 0 ? QStringLiteral("Valve1State") : QStringLiteral("Valve2State"),
               valve == 0 ? Sensor::tr("Valve1State") : Sensor::tr("Valve2State"),
               [s, valve] { return valveStateOf(*s, valve); }, [names] { return names; })
        .setColorCb([s, valve] {
            const int state = valveStateOf(*s, valve);
            // Relies on the four failure values standing next to each other in the enumeration. A
            // new state placed between the two limits would turn yellow as well.
            return state >= BrovaValveStateFailBreakOnOpening && state <= BrovaValveStateFailJammingOnClosing
                ? reported(*s, Sensor::s_ColorSettings::yellow)
                : QColor(Qt::transparent);
        });
}

// Opens or closes a valve by its live state (closes an open one).
SensorProperty valveActionRow(Sensor *s, int valve)
{
    // Created without a caption; applyValveAction() below supplies it along with the state and the
    // question, so the row is not complete before that call.
    SensorProperty row = SensorProperty::CommandNamed(
        valveActionTag(valve), valve == 0 ? Sensor::tr("Action valve 1") : Sensor::tr("Action valve 2"), QString(),
        [s, valve](const QVariant &) {
            // The state is read at the press, so the command follows the latest status even if the
            // row was built under an older one.
            if (!viewing(*s))
                s->sendBrovaValveControlCmd(valve, valveStateOf(*s, valve));
        });
    applyValveAction(row, valve, valveStateOf(*s, valve));
    return row;
}

// Switches a valve over; its button stays disabled until the next live
// status.
SensorProperty valveSwitchRow(Sensor *s, int valve)
{
    // Passes no debug line, unlike the meter and leak sensor switches, and otherwise uses the same
    // signal, then command, sequence.
    return zoneSwitchRow(
               s, valveSwitchTag(valve), valve == 0 ? Sensor::tr("Set state valve 1") : Sensor::tr("Set state valve 2"),
               valve == 0 ? records::BrovaZoneValve1 : records::BrovaZoneValve2, nullptr,
               [valve](const Sensor &device) { return valveStateOf(device, valve) == BrovaValveStateDisable; })
        .setConfirmation(valveSwitchQuestion(valve, valveStateOf(*s, valve)));
}

// The next service run as "hh:mm dd.MM.yyyy"; empty when the month has no
// such day.
QString serviceMomentText(const s_Quella_Brova_date &moment)
{
    // The stored moment is turned into a date relative to the computer's current time, so the same
    // setting gives a later date once the run has passed.
    const QDate date = records::brovaServiceDate(moment, QDateTime::currentDateTime());
    // Must come before the text is built, so that a missing day gives an empty row and not a
    // malformed date.
    if (!date.isValid())
        return QString();
    return QDateTime(date, records::brovaServiceTime(moment)).toString(QStringLiteral("hh:mm dd.MM.yyyy"));
}

SensorProperty countersGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const QString cubicMetres = Sensor::tr(" m³");
    // Each of these lists serves twice: positionOf() finds the held value's row in it, and the
    // editor gets it as the values behind the names. The names further down must therefore keep
    // the same order.
    const QVector<int> types{BrovaWaterSensorTypeRelay, BrovaWaterSensorTypeNamur};
    const QVector<int> periods{BrovaWaterSensorPollPeriod300, BrovaWaterSensorPollPeriod500,
                               BrovaWaterSensorPollPeriod3000, BrovaWaterSensorPollPeriod5000};
    // Litres per pulse as plain numbers: a held price of 100 is at position 2, which is the name
    // "100 l/pulse".
    const QVector<int> prices{1, 10, 100, 1000};
    // The readings are stored in litres and shown in cubic metres, so 12345 appears as 12.345;
    // three decimals keep the single litre visible.
    return SensorProperty::Group(
        kCounters, Sensor::tr("BROVA counters"),
        {
            SensorProperty::EnumRW(
                QStringLiteral("WaterCountersType"), Sensor::tr("Water counters type"),
                [s, types] { return positionOf(types, held(*s).waterCounterType); },
                [s](const QVariant &value) {
                    // Expects the enumeration value from `types`, not the position in the list,
                    // and so casts it without a lookup.
                    editable(*s).waterCounterType = e_BrovaWaterCounterType(value.toInt());
                    s->sendToDevice();
                },
                [] {
                    return QStringList{Sensor::tr("Relay", "meter type"), QStringLiteral("NAMUR")};
                },
                [types] { return types; }),
            SensorProperty::EnumRW(
                QStringLiteral("WaterCounterPollPeriod"), Sensor::tr("Water counter poll period"),
                [s, periods] { return positionOf(periods, held(*s).waterCounterPollPeriod); },
                [s](const QVariant &value) {
                    // As with the meter type, the value is the enumeration member from `periods`,
                    // and it is stored before the settings are sent.
                    editable(*s).waterCounterPollPeriod = e_BrovaWaterCounterPollPeriod(value.toInt());
                    s->sendToDevice();
                },
                [] {
                    // One name per entry of `periods`, in the same order; a period added to one
                    // list needs its partner in the other.
                    return QStringList{Sensor::tr("300 pulse/hour"), Sensor::tr("500 pulse/hour"),
                                       Sensor::tr("3000 pulse/hour"), Sensor::tr("5000 pulse/hour")};
                },
                [periods] { return periods; }),
            SensorProperty::EnumRW(
                QStringLiteral("waterInVolumeLToPulse"), Sensor::tr("Water sensor liter per impulse"),
                [s, prices] { return positionOf(prices, int(held(*s).waterInVolumeLToPulse)); },
                [s](const QVariant &value) { setPulsePrice(s, value); },
                [] {
                    return QStringList{Sensor::tr("1 l/pulse"), Sensor::tr("10 l/pulse"), Sensor::tr("100 l/pulse"),
                                       Sensor::tr("1000 l/pulse")};
                },
                [prices] { return prices; }),
            SensorProperty::StringRO(QStringLiteral("serialCntr1"), Sensor::tr("Serial number 1"),
                                     [s] { return serialText(held(*s).counterSerialNum[0]); }),
            SensorProperty::FloatRO(QStringLiteral("waterCounter1Imp"), Sensor::tr("Water counter 1 m³"), cubicMetres,
                                    [s] { return double(live(*s).waterCounter1L) / 1000; })
                .setDecimals(3)
                .setSingleStep(0.001),
            meterStateRow(s, true),
            SensorProperty::StringRO(QStringLiteral("serialCntr2"), Sensor::tr("Serial number 2"),
                                     [s] { return serialText(held(*s).counterSerialNum[1]); }),
            SensorProperty::FloatRO(QStringLiteral("waterCounter2Imp"), Sensor::tr("Water counter 2 m³"), cubicMetres,
                                    [s] { return double(live(*s).waterCounter2L) / 1000; })
                .setDecimals(3)
                .setSingleStep(0.001),
            meterStateRow(s, false),
            SensorProperty::CommandNamed(QStringLiteral("setBrovaCounter"),
                                         Sensor::tr("Set counters numbers and values"), Sensor::tr("Install", "button"),
                                         [s](const QVariant &) { setCounters(s); }),
            meterSwitchRow(s, true),
            meterSwitchRow(s, false),
        });
}

SensorProperty leakGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const QVector<int> breakControl{BrovaFoltoLoopBreakControlDis, BrovaFoltoLoopBreakControlEn};
    // Used only for the first confirmation text. The caption and the press read the bit again
    // themselves, and refresh() replaces the question with each status.
    const bool off = leakControlOff(*s);
    return SensorProperty::Group(
        kSensors, Sensor::tr("Sensors", "group"),
        {
            SensorProperty::EnumRW(
                QStringLiteral("foltoLoopBreakControl"), Sensor::tr("Loop break control"),
                [s, breakControl] { return positionOf(breakControl, held(*s).foltoLoopBreakControl); },
                [s](const QVariant &value) {
                    // A setting, not a command: it is stored locally and goes out with
                    // sendToDevice(), whereas the buttons of this group send control commands.
                    editable(*s).foltoLoopBreakControl = e_BrovaFoltoLoopBreakControl(value.toInt());
                    s->sendToDevice();
                },
                [] {
                    return QStringList{Sensor::tr("Disable", "loop break control"),
                                       Sensor::tr("Enable", "loop break control")};
                },
                [breakControl] { return breakControl; }),
            leakStateRow(s, true),
            leakStateRow(s, false),
            // Until the first live status the command takes the bit at the
            // press; every refresh then hands it the command of its status.
            SensorProperty::CommandNamed(
                QStringLiteral("disableLeakageControl"), Sensor::tr("FOLTO control"), Sensor::tr("Temporary disable"),
                [s](const QVariant &) {
                    if (viewing(*s))
                        return;
                    qDebug().noquote() << "disableLeakageControl clicked";
                    // Reads the bit and chooses the command in one step, so a press sends the
                    // opposite of the current live state.
                    sendControl(*s, records::brovaCommand(leakControlCommand(leakControlOff(*s))));
                })
                .setCaption([s] { return leakControlText(leakControlOff(*s)); })
                .setConfirmation(leakControlQuestion(off)),
            SensorProperty::CommandNamed(QStringLiteral("disableAlarm"), Sensor::tr("FOLTO alarm"),
                                         Sensor::tr("Disable alarm"),
                                         [s](const QVariant &) {
                                             if (viewing(*s))
                                                 return;
                                             qDebug().noquote() << "Brova_ControlLeakageSoundDisable";
                                             // Silences the alarm without touching the sensors or
                                             // the leak control. The row is enabled only while
                                             // leakAlarm() holds, a state that refresh() keeps up
                                             // to date.
                                             sendControl(*s, records::brovaCommand(Brova_ControlLeakageSoundDisable));
                                         })
                .setState(leakAlarm(*s)),
            leakSwitchRow(s, true),
            leakSwitchRow(s, false),
        });
}

SensorProperty valvesGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // Translated once, when the group is built.
    const QStringList valveStates{Sensor::tr("None", "valve state"),
                                  Sensor::tr("Closed", "valve state"),
                                  Sensor::tr("Open", "valve state"),
                                  Sensor::tr("Closing"),
                                  Sensor::tr("Opening"),
                                  Sensor::tr("BreakOnOpening"),
                                  Sensor::tr("BreakOnClosing"),
                                  Sensor::tr("JammingOnOpening"),
                                  Sensor::tr("JammingOnClosing"),
                                  Sensor::tr("Disable", "valve state")};
    return SensorProperty::Group(
        kTaps, Sensor::tr("BROVA taps"),
        {
            valveStateRow(s, 0, valveStates),
            valveActionRow(s, 0),
            valveStateRow(s, 1, valveStates),
            valveActionRow(s, 1),
            SensorProperty::CommandNamed(
                QStringLiteral("control_folto"), Sensor::tr("Control FOLTO"), Sensor::tr("To configure"),
                [s](const QVariant &) {
                    // Only opens the window, with the leak sensors the settings currently hold;
                    // this callback itself sends nothing.
                    if (!viewing(*s))
                        s->session()->deviceDialogs().setSubscriptionFoltotoBrovaWidget(*s, held(*s).usedFoltoSensors);
                }),
            SensorProperty::StringRO(QStringLiteral("serviceTime"), Sensor::tr("Service time"),
                                     [s] { return serviceMomentText(held(*s).serviceTime); }),
            SensorProperty::CommandNamed(
                QStringLiteral("setServiceTime"), Sensor::tr("Set service time"), Sensor::tr("Change", "button"),
                [s](const QVariant &) {
                    if (viewing(*s))
                        return;
                    // The window offers dates from the panel's today.
                    if (Protocol *p = s->session()->protocol())
                        p->readDateTime();
                    // Gets the stored moment as its starting value; the row above shows that same
                    // field through serviceMomentText().
                    s->session()->deviceDialogs().setBrovaValvesServiceTime(*s, held(*s).serviceTime);
                }),
            valveSwitchRow(s, 0),
            valveSwitchRow(s, 1),
        });
}

SensorProperty powerGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    using MainState = Sensor::MainPowerState;
    // The voltage texts and the mains state test online() first, so a device that is out of reach
    // shows "0 V" and "Absence" and not its last values.
    return SensorProperty::Group(
        kPower, Sensor::tr("BROVA power"),
        {
            SensorProperty::StringRO(
                QStringLiteral("mainVoltage"), Sensor::tr("External voltage"),
                [s] { return s->online() ? voltsText(s->mainVoltage(), 2.1) : Sensor::tr("0 V"); }),
            SensorProperty::StringRO(QStringLiteral("extPower"), Sensor::tr("External power"),
                                     [s] {
                                         // Comes before the switch because the last reported state
                                         // may still say OK for a device that can no longer be
                                         // reached.
                                         if (!s->online())
                                             return Sensor::tr("Absence");
                                         switch (s->mainPowerState()) {
                                         case MainState::OK:
                                             return Sensor::tr("Ok");
                                         case MainState::ABSENCE:
                                             return Sensor::tr("Absence");
                                         case MainState::FAIL:
                                             break;
                                         }
                                         // Reached by FAIL through its `break`, and by a state
                                         // value that matches none of the cases, so an unknown
                                         // state reads as a failure.
                                         return Sensor::tr("Fail");
                                     })
                .setColorCb([s] {
                    switch (s->mainPowerState()) {
                    case MainState::FAIL:
                        return reported(*s, Sensor::s_ColorSettings::red);
                    case MainState::ABSENCE:
                        return reported(*s, Sensor::s_ColorSettings::yellow);
                    case MainState::OK:
                        break;
                    }
                    return QColor(Qt::transparent);
                }),
            SensorProperty::EnumRO(
                QStringLiteral("AccState"), Sensor::tr("AccState"), [s] { return int(live(*s).AccState); },
                [] {
                    return QStringList{Sensor::tr("NoAcc"), Sensor::tr("LowVoltage"), Sensor::tr("Charging"),
                                       Sensor::tr("Norm", "battery state"), Sensor::tr("NormCharging")};
                })
                .setColorCb([s] {
                    // Depends on the order of the enumeration: each state up to and including
                    // charging is yellow, and those after it stay uncoloured.
                    return live(*s).AccState <= BrovaAccStateCharging ? reported(*s, Sensor::s_ColorSettings::yellow)
                                                                      : QColor(Qt::transparent);
                }),
            SensorProperty::StringRO(
                QStringLiteral("AccVoltage_mV"), Sensor::tr("AccVoltage_mV"),
                [s] { return s->online() ? voltsText(live(*s).AccVoltage_mV, 0.2) : Sensor::tr("0 V"); }),
        });
}

// Brings the tree in line with a new status. Rows with value callbacks need nothing here; this
// updates what was stored as plain data (questions, enabled states, the leak command) and sends
// button texts as signals. The steps run leak sensors, valves, meters, and a missing leak or meter
// group ends the refresh early.
void refresh(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorProperty &root = tree.root();
    SensorProperty *leak = SensorProperty::findProperty(&root, kSensors);
    if (!leak)
        return;

    // Each lookup is tested before use, so a group without this row just skips the step.
    if (SensorProperty *alarm = SensorProperty::findProperty(leak, QStringLiteral("disableAlarm")))
        alarm->setState(leakAlarm(*s));

    // Read once for the text, the command and the question below, which keeps the three in
    // agreement.
    const bool off = leakControlOff(*s);
    if (SensorProperty *control = SensorProperty::findProperty(leak, QStringLiteral("disableLeakageControl"))) {
        emit s->buttonTextUpdate(control->name, leakControlText(off));
        // Replaces the callback set when the group was built, together with the question on the
        // next line; changing only one would let the user confirm the wrong action.
        control->write = leakControlWrite(s, leakControlCommand(off));
        control->confirmation = leakControlQuestion(off);
    }
    // Looked up here but needed twice: now for the questions, and at the end for the button texts.
    // Either pointer may be null.
    SensorProperty *sensor1 = SensorProperty::findProperty(leak, QStringLiteral("setBrovaControlSens1"));
    SensorProperty *sensor2 = SensorProperty::findProperty(leak, QStringLiteral("setBrovaControlSens2"));
    if (sensor1)
        sensor1->confirmation = leakSwitchQuestion(true, leakStateOf(*s, true));
    if (sensor2)
        sensor2->confirmation = leakSwitchQuestion(false, leakStateOf(*s, false));

    // The valve group is optional: without it only this block is skipped and the refresh goes on.
    if (SensorProperty *taps = SensorProperty::findProperty(&root, kTaps)) {
        for (int valve : {0, 1}) {
            // One reading serves both buttons of the valve, so the switch and the action can't
            // show different states.
            const int state = valveStateOf(*s, valve);
            if (SensorProperty *toggle = SensorProperty::findProperty(taps, valveSwitchTag(valve))) {
                emit s->buttonTextUpdate(toggle->name, switchText(state == BrovaValveStateDisable));
                toggle->confirmation = valveSwitchQuestion(valve, state);
            }
            if (SensorProperty *action = SensorProperty::findProperty(taps, valveActionTag(valve))) {
                // Updates the row first, because the signal on the next line takes its text from
                // the caption stored here.
                applyValveAction(*action, valve, state);
                // value(0) gives an empty text if the list has no entry, where indexing with [0]
                // would be out of range.
                emit s->buttonTextUpdate(action->name, action->boolCaptions.value(0));
            }
        }
    }
    // A switch command disabled its button until this status.
    emit s->updateState(true, valveSwitchTag(0));
    // Both signals have to stay ahead of the returns below: otherwise a tree without the meter
    // rows would never get its valve switches enabled again.
    emit s->updateState(true, valveSwitchTag(1));

    SensorProperty *counters = SensorProperty::findProperty(&root, kCounters);
    // The meter type row stands for the whole meter part: if it is absent, there are no meter
    // states or buttons to update.
    if (!counters || !SensorProperty::findProperty(counters, QStringLiteral("WaterCountersType")))
        return;
    const bool isNamur = namur(*s);
    // The type is a setting that may have changed since the group was built, so the enabled state
    // of both rows is set again each time.
    SensorProperty::setStateToProperty(root, QStringLiteral("WaterCounter1State"), kCounters, isNamur);
    SensorProperty::setStateToProperty(root, QStringLiteral("WaterCounter2State"), kCounters, isNamur);
    SensorProperty *meter1 = SensorProperty::findProperty(counters, QStringLiteral("setBrovaControlCntr1"));
    SensorProperty *meter2 = SensorProperty::findProperty(counters, QStringLiteral("setBrovaControlCntr2"));
    // The two texts below are sent as a pair, so both rows must exist.
    if (!meter1 || !meter2)
        return;
    // The signal is addressed by the row's tag, and switchText() takes "is it off", hence the
    // comparison with the disabled state.
    emit s->buttonTextUpdate(meter1->name, switchText(meterStateOf(*s, true) == BrovaWaterSensorStateDisable));
    emit s->buttonTextUpdate(meter2->name, switchText(meterStateOf(*s, false) == BrovaWaterSensorStateDisable));
    // These two pointers come from the leak group lookups above and were not checked together
    // until now.
    if (sensor1 && sensor2) {
        emit s->buttonTextUpdate(sensor1->name, switchText(leakStateOf(*s, true) == BrovaLekageStatusDisable));
        emit s->buttonTextUpdate(sensor2->name, switchText(leakStateOf(*s, false) == BrovaLekageStatusDisable));
    }
}

} // namespace valveprops

namespace sensorprops {

// The functions from here on are the outward entry points in `sensorprops`; each passes its tree
// straight to the matching function in `valveprops`, which holds the logic.
SensorProperty buildBrovaCountersSettings(SensorPropertyTree &tree)
{
    return valveprops::countersGroup(tree);
}

SensorProperty buildBrovaSensorsSettings(SensorPropertyTree &tree)
{
    return valveprops::leakGroup(tree);
}

SensorProperty buildBrovaTapsSettings(SensorPropertyTree &tree)
{
    return valveprops::valvesGroup(tree);
}

SensorProperty buildBrovaPowerSettings(SensorPropertyTree &tree)
{
    return valveprops::powerGroup(tree);
}

// Meant to run after a status has been taken over, since refresh() reads the live data as it
// stands; run earlier, it would only repeat the old state.
void updateBrovaProperties(SensorPropertyTree &tree)
{
    valveprops::refresh(tree);
}

} // namespace sensorprops
