/*
 * Turns numeric event, state and source codes into Russian display texts, one group of codes at a
 * time. Each group has a constant table object whose named QString members are filled by its
 * constructor, and a lookup function in the descriptions namespace that pairs enumerators with
 * those members. The function hands its table, its pair list and the number to one shared
 * template, which scans for the value and returns the matching member's text, or a null QString
 * when no pair holds it. Nothing changes the tables after construction, so lookups share no
 * mutable state.
 */
#include "eventtexts.h"

#include "directionrecords.h"
#include "journalrecords.h"
#include "outputrecords.h"
#include "powerrecords.h"
#include "sensorprivaterecords.h"
#include "zonerecords.h"

#include <cstddef>

// Adding an event takes three steps: a member in the class, an initializer here and a row in
// zEventText(). A member left out of this list still compiles, as a null QString, and a forgotten
// row compiles too; either way the lookup returns a null text. Most of these names must stay equal
// to the enumerators, because the rows are written with BY_NAME: renaming one side alone stops the
// build.
e_z_event_comment_t::e_z_event_comment_t()
    : Z_EVENT_NO_PARTITION(QStringLiteral("Не присвоен раздел"))
    , Z_EVENT_READY(QStringLiteral("Готов"))
    , Z_EVENT_ALARM(QStringLiteral("Тревога"))
    , Z_EVENT_ENTRY_ALARM(QStringLiteral("Тревога входа"))
    , Z_EVENT_ATTACK(QStringLiteral("Нападение!"))
    , Z_EVENT_FIRE(QStringLiteral("Пожар!"))
    , Z_EVENT_FIRE2(QStringLiteral("Пожар! Ручной извещатель."))
    , Z_EVENT_LOOP_SHORT_CIRCUIT(QStringLiteral("ШС замкнут"))
    , Z_EVENT_LOOP_BREAK_CIRCUIT(QStringLiteral("ШС оборван"))
    , Z_EVENT_LOOP_LOW_RESISTANCE(QStringLiteral("ШС низкое сопротивление"))
    , Z_EVENT_LOOP_HIGH_RESISTANCE(QStringLiteral("ШС высокое сопротивление"))
    , Z_EVENT_LOOP_NORM(QStringLiteral("ШС в норме"))
    , Z_EVENT_CASE_OPEN(QStringLiteral("Корпус открыт"))
    , Z_EVENT_CASE_CLOSE(QStringLiteral("Корпус закрыт"))
    , Z_EVENT_LOST(QStringLiteral("Потерян"))
    , Z_EVENT_RETURN(QStringLiteral("Связь восстановлена"))
    , Z_EVENT_BAT_NORM(QStringLiteral("Основной источник питания в норме"))
    , Z_EVENT_BAT_LOW(QStringLiteral("Низкий заряд основного источника питания"))
    , Z_EVENT_RESERVE_BAT_NORM(QStringLiteral("Резервный источник питания в норме"))
    , Z_EVENT_RESERVE_BAT_LOW(QStringLiteral("Низкий заряд резервного источника питания"))
    , Z_EVENT_SENS_ERROR(QStringLiteral("Ошибка устройства"))
    , Z_EVENT_PING(QStringLiteral("Проверка связи"))
    , Z_EVENT_TEMVO2_SH_FAIL(QStringLiteral("Повреждение шлейфа счётчика"))
    , Z_EVENT_LEAKAGE(QStringLiteral("Протечка"))
    , Z_EVENT_OFF(QStringLiteral("Датчик выключен"))
    , Z_EVENT_MARK(QStringLiteral("Отметка наряда"))
    , Z_EVENT_TAKEON(QStringLiteral("Взятие разделов на охрану"))
    , Z_EVENT_TAKEOFF(QStringLiteral("Снятие разделов с охраны"))
    , Z_EVENT_RESET_SENSOR(QStringLiteral("Перезагрузка датчика"))
    , Z_EVENT_FORCE_TAKEON(QStringLiteral("Принудительное взятие разделов на охрану"))
    , Z_EVENT_TEMPERATURE(QStringLiteral("Событие по температуре"))
    , Z_EVENT_HUMIDITY(QStringLiteral("Событие по влажности"))
    , Z_EVENT_CO(QStringLiteral("Событие по датчику CO"))
    , Z_EVENT_KALVO_SABOTAGE(QStringLiteral("Саботаж"))
    , Z_EVENT_BELL(QStringLiteral("Сработка датчика, режим \"Колокольчик\""))
    , Z_EVENT_VALVE_OPEN(QStringLiteral("Кран открыт"))
    , Z_EVENT_VALVE_CLOSED(QStringLiteral("Кран закрыт"))
    , Z_EVENT_VALVE_OPEN_BREAK(QStringLiteral("Обрыв при открытии крана"))
    , Z_EVENT_VALVE_CLOSE_BREAK(QStringLiteral("Обрыв при закрытии крана"))
    , Z_EVENT_VALVE_OPEN_JAMMED(QStringLiteral("Заклинивание при открытии крана"))
    , Z_EVENT_VALVE_CLOSE_JAMMED(QStringLiteral("Заклинивание при закрытии крана"))
    , Z_EVENT_FOLTO_SH_FAIL(QStringLiteral("Повреждение шлейфа датчика затопления"))
    , Z_EVENT_LEAKAGE_SWITCHING(QStringLiteral("Переключение контроля Folto"))
    , Z_EVENT_NUM(QStringLiteral("Z_EVENT_NUM"))
{
}
// The constructor written above is what lets a const object be defined without an initializer. A
// const at namespace scope is private to its file unless an extern declaration comes before it, so
// other files can link to this table only while an included header declares it so. The same holds
// for each table below.
const e_z_event_comment_t e_z_event_comment;

// Some texts repeat those of the device table: P_EVENT_ALARM and Z_EVENT_ALARM read the same, and
// so do P_EVENT_MARK and Z_EVENT_MARK. A text therefore cannot be turned back into a code, or even
// into its event group; keep the number wherever the event must still be identified.
// P_EVENT_FIRE_NONE and P_EVENT_FIRE2_NONE differ only by a suffix in parentheses.
e_p_event_comment_t::e_p_event_comment_t()
    : P_EVENT_NONE(QStringLiteral("События нет"))
    , P_EVENT_FAULT(QStringLiteral("Неисправность"))
    , P_EVENT_NOT_USED(QStringLiteral("Не используется"))
    , P_EVENT_NOT_TAKE(QStringLiteral("Невзятие"))
    , P_EVENT_WAIT_KVITANCION(QStringLiteral("Ожидание квитанции"))
    , P_EVENT_TAKEOFF(QStringLiteral("Раздел снят"))
    , P_EVENT_AUTO_TAKE(QStringLiteral("Автовзятие"))
    , P_EVENT_TAKE_DELAY(QStringLiteral("Задержка взятия"))
    , P_EVENT_FORCE_TAKEON(QStringLiteral("Принудительное взятие раздела"))
    , P_EVENT_KVITANCION_RECEIVE(QStringLiteral("Квитанция получена"))
    , P_EVENT_TAKEON(QStringLiteral("Раздел взят"))
    , P_EVENT_ENTRY_ALARM(QStringLiteral("Тревога входа"))
    , P_EVENT_ALARM(QStringLiteral("Тревога"))
    , P_EVENT_FIRE_NONE(QStringLiteral("Пожарное оборудование в норме"))
    , P_EVENT_FIRE2_NONE(QStringLiteral("Пожарное оборудование в норме (Manuvo)"))
    , P_EVENT_FIRE(QStringLiteral("Пожар"))
    , P_EVENT_FIRE2(QStringLiteral("Пожар по ручному извещателю"))
    , P_EVENT_QUIET_ALARM(QStringLiteral("Тихая тревога"))
    , P_EVENT_OUT_ON(QStringLiteral("Включение выхода"))
    , P_EVENT_OUT_OFF(QStringLiteral("Выключение выхода"))
    , P_EVENT_MARK(QStringLiteral("Отметка наряда"))
    , P_EVENT_WATER_LEAKAGE(QStringLiteral("Протечка воды"))
    , P_EVENT_ALARMFIRE_DIS(QStringLiteral("Сброс оповещателей тревоги и пожара"))
    , P_EVENT_OUT_TOGGLE(QStringLiteral("Переключение выхода"))
    , P_EVENT_NUM(QStringLiteral("Количество событий по разделу"))
{
}
// The tables are constructed from top to bottom of this file, but their order against statics of
// other files is not fixed. A static initializer elsewhere that asks for a text could read a table
// that is not constructed yet.
const e_p_event_comment_t e_p_event_comment;

// Three sources here are easy to mix up. EvtFromGSM is described as control by SMS,
// EvtFromControlCommand as commands by SMS, and EvtFromGSMmodule as events of the GSM module
// itself. Each text names where an event came from, not what happened.
e_ModuleID_comment_t::e_ModuleID_comment_t()
    : EvtFromSensor(QStringLiteral("Датчик"))
    , EvtFromKeychain(QStringLiteral("Брелок"))
    , EvtFromKey(QStringLiteral("Ключ"))
    , EvtFromAutotake(QStringLiteral("Автовзятие"))
    , EvtFromOutput(QStringLiteral("Выход"))
    , EvtFromPS(QStringLiteral("Электропитание"))
    , EvtSystem(QStringLiteral("Система"))
    , EvtFromGSM(QStringLiteral("Управление по SMS"))
    , EvtFromGSMmodule(QStringLiteral("События модуля GSM"))
    , EvtFromBL(QStringLiteral("Загрузчик"))
    , EvtFromLogIn(QStringLiteral("Аутентификация"))
    , EvtFromFW(QStringLiteral("Изменение версии ПО"))
    , EvtFromChannel(QStringLiteral("Передача оповещения"))
    , EvtFromControlCommand(QStringLiteral("Команды по SMS"))
    , EvtFromTimeSync(QStringLiteral("Синхронизация времени"))
    , EvtFromTest(QStringLiteral("Тестирование направления"))
    , EvtFromWebInterface(QStringLiteral("Локальный веб интерфейс"))
    , EvtFromVantor(QStringLiteral("Vantor"))
    , EvtTextString(QStringLiteral("Текстовая строка"))
    , EvtOutExtControl(QStringLiteral("Внешнее управление"))
    , EvtFromUsb(QStringLiteral("Управление по USB"))
    , EvtFromRemoteWebInterface(QStringLiteral("Удаленный веб интерфейс"))
    , EvtFromMobileApp(QStringLiteral("Мобильное приложение"))
    , EvtFromEventSender(QStringLiteral("Отправщик событий"))
{
}
const e_ModuleID_comment_t e_ModuleID_comment;

// The texts cover more than may be sent: SYS_EVENT_DEL_DIRECTION and the three events about the
// server connection have a text here but are absent from sysEventsForSend. Leaving an event out of
// that list is no reason to drop its text.
e_SysEventID_comment_t::e_SysEventID_comment_t()
    : SYS_EVENT_NONE(QStringLiteral("Нет события"))
    , SYS_EVENT_ADD_SENSOR(QStringLiteral("Добавлен датчик"))
    , SYS_EVENT_DEL_SENSOR(QStringLiteral("Удалён датчик"))
    , SYS_EVENT_ADD_KEY(QStringLiteral("Добавлен ключ"))
    , SYS_EVENT_UPD_KEY(QStringLiteral("Обновлён ключ"))
    , SYS_EVENT_DEL_KEY(QStringLiteral("Удалён ключ"))
    , SYS_EVENT_ADD_USER(QStringLiteral("Добавлен или изменен пользователь"))
    , SYS_EVENT_DEL_USER(QStringLiteral("Удалён пользователь"))
    , SYS_EVENT_CHANGE_DIRECTION(QStringLiteral("Добавлено или изменено направление"))
    , SYS_EVENT_DEL_DIRECTION(QStringLiteral("Удалено направление"))
    , SYS_EVENT_BL(QStringLiteral("Событие от загрузчика"))
    , SYS_EVENT_CASE_OPEN(QStringLiteral("Вскрытие корпуса прибора"))
    , SYS_EVENT_CASE_CLOSE(QStringLiteral("Закрытие корпуса прибора"))
    , SYS_EVENT_DEVICE_WAS_REBOOTED(QStringLiteral("Устройство было перезагружено"))
    , SYS_EVENT_BALANCE_BELOW(QStringLiteral("Баланс по сим-карте снижен"))
    , SYS_EVENT_CONNECTED_TO_SERVER(QStringLiteral("Соединение с сервером установлено"))
    , SYS_EVENT_DISCONNECTED_FROM_SERVER(QStringLiteral("Соединение с сервером потеряно"))
    , SYS_EVENT_RECONNECTED_TO_SERVER(QStringLiteral("Соединение с сервером восстановлено"))
    , SYS_EVENT_DEL_VANTOR(QStringLiteral("Удалёно Vantor устройство"))
{
}
const e_SysEventID_comment_t e_SysEventID_comment;

// The three update targets do not have the same set of outcomes. The radio software (COORD) has
// success and failure for both update and restore, while the SENSOR and WEB groups have success,
// failure and cancellation of an update but no restore.
e_FW_event_comment_t::e_FW_event_comment_t()
    : FW_EVENT_COORD_UPD_COMPLETE(QStringLiteral("ПО радио успешно обновлено"))
    , FW_EVENT_COORD_UPD_FAIL(QStringLiteral("Ошибка обновления ПО радио"))
    , FW_EVENT_COORD_REVERT_COMPLETE(QStringLiteral("ПО радио успешно восстановлено"))
    , FW_EVENT_COORD_REVERT_FAIL(QStringLiteral("Ошибка восстановления ПО радио"))
    , FW_EVENT_SENSOR_UPD_COMPLETE(QStringLiteral("ПО РУ успешно обновлено"))
    , FW_EVENT_SENSOR_UPD_FAIL(QStringLiteral("Ошибка обновления ПО РУ"))
    , FW_EVENT_SENSOR_UPD_ABORTED(QStringLiteral("Отмена обновления ПО РУ"))
    , FW_EVENT_WEB_UPD_COMPLETE(QStringLiteral("Веб интерфейс успешно обновлен"))
    , FW_EVENT_WEB_UPD_FAIL(QStringLiteral("Ошибка обновления веб интерфейса"))
    , FW_EVENT_WEB_UPD_ABORTED(QStringLiteral("Отмена обновления веб интерфейса"))
{
}
const e_FW_event_comment_t e_FW_event_comment;

// OUT_NO_FAULT is worded as the output's recovery, so it reads as an event that ends a fault.
// Shown as a standing status of an output that had no fault before, it would suggest one.
e_OutFaultState_comment_t::e_OutFaultState_comment_t()
    : OUT_NO_FAULT(QStringLiteral("Восстановление выхода"))
    , OUT_FAULT_OVERLOAD(QStringLiteral("Перегрузка выхода"))
    , OUT_FAULT_SHORT_CIRCUIT(QStringLiteral("КЗ выхода"))
    , OUT_FAULT_LOW_VOLTAGE(QStringLiteral("Низкое напряжение выхода"))
    , OUT_FAULT_OPEN_CIRCUIT(QStringLiteral("Обрыв выхода"))
{
}
const e_OutFaultState_comment_t e_OutFaultState_comment;

// These are adjectives for a lasting state. The act of switching is worded separately, by the
// nouns of P_EVENT_OUT_ON and P_EVENT_OUT_OFF in the partition table.
e_OutState_comment_t::e_OutState_comment_t()
    : OUT_OFF(QStringLiteral("Выключен"))
    , OUT_ON(QStringLiteral("Включен"))
{
}
const e_OutState_comment_t e_OutState_comment;

// The last three texts say that a kind of supply is not provided in this variant of the device,
// which is different from the supply being disconnected: compare ExtPowerNotUsedInThisRevision
// with ExtPowerDisconnected. Those three and BatteryBalancing have texts although none of the
// three power lists for sending includes them.
e_Power_event_comment_t::e_Power_event_comment_t()
    : PowerEventEventNone(QStringLiteral("Нет события"))
    , GridVoltageLost(QStringLiteral("Сетевое питание отключено"))
    , GridVoltageLow(QStringLiteral("Слишком низкое напряжение сетевого питания"))
    , GridVoltageHighThen245(QStringLiteral("Слишком высокое напряжение сетевого питания"))
    , GridVoltageGood(QStringLiteral("Сетевое питание в норме"))
    , ExtPowerDisconnected(QStringLiteral("Внешний источник питания отключен"))
    , ExtPowerVoltageLow(QStringLiteral("Слишком низкое напряжение внешнего источника питания"))
    , ExtPowerVoltageHigh(QStringLiteral("Слишком высокое напряжение внешнего источника питания"))
    , ExtPowerVoltageGood(QStringLiteral("Внешний источник питания в норме"))
    , ExtBattDisconnected(QStringLiteral("Внешняя батарея отключена"))
    , ExtBattDischarged(QStringLiteral("Внешняя батарея разряжена"))
    , ExtBattVoltageLow(QStringLiteral("Слишком низкое напряжение внешней батареи"))
    , ExtBattVoltageHigh(QStringLiteral("Слишком высокое напряжение внешней батареи"))
    , ExtBattVoltageGood(QStringLiteral("Внешняя батарея в норме"))
    , BatteryDischarged(QStringLiteral("Аккумулятор разряжен"))
    , BatteryBattResHigh(QStringLiteral("Высокое внутреннее сопротивление аккумулятора"))
    , BatteryNotConnectOrReversePolarity(QStringLiteral("Аккумулятор не подключен или подключен неверно"))
    , BatteryGood(QStringLiteral("Аккумулятор в норме"))
    , BatteryCharged(QStringLiteral("Аккумулятор заряжен"))
    , BatteryCharging(QStringLiteral("Аккумулятор заряжается"))
    , BatteryBalancing(QStringLiteral("Аккумулятор балансируется"))
    , GridStatusNotUsedInThisRevision(QStringLiteral("Питание от сети не предусмотренно в этом исполнении прибора"))
    , ExtPowerNotUsedInThisRevision(QStringLiteral("Питание от внешнего источника не предусмотрено в этом исполнении прибора"))
    , ExtBattNotUsedInThisRevision(QStringLiteral("Питание от внешней батареи не предусмотрено в этом исполнении прибора"))
{
}
const e_Power_event_comment_t e_Power_event_comment;

// These members are not spelled like the oet enumerators, so outEventTypeText() has to pair them
// by hand. They name only the kind of output event: OUT_EVENT_FAULT_STATE says that it concerns a
// fault, and the fault itself is worded by e_OutFaultState_comment.
e_OutEventType_comment_t::e_OutEventType_comment_t()
    : OUT_EVENT_EN_DIS_EXT_CTRL(QStringLiteral("Внешнее управление"))
    , OUT_EVENT_MASK_EVENT(QStringLiteral("Событийный режим"))
    , OUT_EVENT_TEMP_CONTROL(QStringLiteral("Управление по температуре"))
    , OUT_EVENT_FAULT_STATE(QStringLiteral("Аварии выхода"))
    , OUT_EVENT_HUMIDITY_CONTROL(QStringLiteral("Управление по влажности"))
    , OUT_EVENT_CO_CONTROL(QStringLiteral("Управление по СО"))
{
}
const e_OutEventType_comment_t e_OutEventType_comment;

// The wording leaves out the measured quantity, so a text such as "below the norm" needs its
// context shown beside it. thcetNorm describes the return to the normal range, while the other two
// describe where the value lies.
e_TempHumidCOEvtType_comment_t::e_TempHumidCOEvtType_comment_t()
    : thcetNorm(QStringLiteral("Переход в норму"))
    , thcetLow(QStringLiteral("Ниже нормы"))
    , thcetHigh(QStringLiteral("Выше нормы"))
{
}
const e_TempHumidCOEvtType_comment_t e_TempHumidCOEvtType_comment;

// The prefix Txt sets these members apart from the dirCh enumerators they describe. The timeout
// status is worded as a channel fault, so a user does not see that a timeout is behind it.
e_channelStatus_comment_t::e_channelStatus_comment_t()
    : TxtDirChStatusOK(QStringLiteral("Канал в норме"))
    , TxtDirChDisabled(QStringLiteral("Канал выключен"))
    , TxtDirChStatusTimeout(QStringLiteral("Неисправность канала"))
    , TxtDirChStatusCheck(QStringLiteral("Проверка канала"))
    , TxtDirChStatusWaitConnection(QStringLiteral("Ожидание подключения"))
{
}
const e_channelStatus_comment_t e_channelStatus_comment;

// TEXT_STRING_SRC_NONE has a real text saying that the source is unknown. That differs from a
// number outside the table, for which textStringSrcText() returns a null text.
e_textStringSrc_comment_t::e_textStringSrc_comment_t()
    : TEXT_STRING_SRC_NONE(QStringLiteral("Источник неизвестен"))
    , TEXT_STRING_UNSUPP_USER_SMS(QStringLiteral("Неподдерживаемое СМС от пользователя"))
{
}
const e_textStringSrc_comment_t e_textStringSrc_comment;

// Several texts say something other than the member name suggests. Gsm_signalLost is worded as a
// low signal level, and Gsm_NetStatUnknown as a missing SIM card or an unknown network, so it
// overlaps with Gsm_SimcardNotInserted. Gsm_OperatorName is only a label: the operator's actual
// name is not part of it.
s_GsmStatusEvent_comment_t::s_GsmStatusEvent_comment_t()
    : Gsm_OK(QStringLiteral("Связь востановлена"))
    , Gsm_PowerOn(QStringLiteral("GSM включен"))
    , Gsm_PowerOff(QStringLiteral("GSM выключен"))
    , Gsm_signalLost(QStringLiteral("Низкий уровень сигнала"))
    , Gsm_signalLevelNormal(QStringLiteral("Уровень сигнала перешёл в норму"))
    , Gsm_NetStatHomeNetwork(QStringLiteral("Зарегистрирован в домашней сети"))
    , Gsm_NetStatNotRegistered(QStringLiteral("Отсутствует регистрация в домашней сети"))
    , Gsm_NetStatUnknown(QStringLiteral("SIM-карта отсутствует или неизвестная сеть"))
    , Gsm_NetStatSearchNetwork(QStringLiteral("Поиск сети"))
    , Gsm_ChangeSimCard(QStringLiteral("SIM-карта изменена"))
    , Gsm_NetStatRoamingNetwork(QStringLiteral("Зарегистрирован в роуминге"))
    , Gsm_OperatorName(QStringLiteral("Имя оператора"))
    , Gsm_PinErr(QStringLiteral("Ошибка ввода PIN"))
    , Gsm_PukErr(QStringLiteral("Ошибка ввода PUK"))
    , Gsm_PinEnteredSuccess(QStringLiteral("PIN введен успешно"))
    , Gsm_PukEnteredSuccess(QStringLiteral("PUK введен успешно"))
    , Gsm_PowerOff_MainPwrUSB(QStringLiteral("Отключение по причине перехода основного питания на USB"))
    , Gsm_PowerReset(QStringLiteral("Модуль перезагружен"))
    , Gsm_PinChanged(QStringLiteral("PIN успешно изменён"))
    , Gsm_PinChangeFail(QStringLiteral("Ошибка изменения PIN кода"))
    , Gsm_ProtectByPinEnabled(QStringLiteral("Включена защита доступа к GSM по PIN коду"))
    , Gsm_ProtectByPinEnableFail(QStringLiteral("Ошибка включения защиты доступа к GSM по PIN коду"))
    , Gsm_ProtectByPinDisabled(QStringLiteral("Выключена защита доступа к GSM по PIN коду"))
    , Gsm_ProtectByPinDisableFail(QStringLiteral("Ошибка выключения защиты доступа к GSM по PIN коду"))
    , Gsm_SimcardNotReady(QStringLiteral("Ошибка. Симкарта не готова"))
    , Gsm_SimcardNotInserted(QStringLiteral("Ошибка. Симкарта отсутствует"))
    , Gsm_SimcardReady(QStringLiteral("Симкарта готова"))
{
}
const s_GsmStatusEvent_comment_t s_GsmStatusEvent_comment;

// Unlike the other tables, these texts hold HTML: a bold heading followed by a paragraph with the
// explanation. They need a view that renders rich text; a plain text view would show the tags
// themselves.
e_MainPowerSource_comment_t::e_MainPowerSource_comment_t()
    : MainPS_DetectFail(QStringLiteral("<strong>Ошибка определения</strong> <p>Ошибка определения основного источника питания.</p>"))
    , MainPS_IntBattery(QStringLiteral("<strong>Внутренняя батарея</strong> <p>Устройство использует для питания внутренние аккумуляторные батареи.</p>"))
    , MainPS_ExtBattery(QStringLiteral("<strong>Внешняя батарея</strong> <p>Устройство использует для питания внешнюю аккумуляторную батарею.</p>"))
    , MainPS_ExtPowerSupply(QStringLiteral("<strong>Внешний источник питания</strong> <p>Устройство использует для питания внешний сетевой источник.</p>"))
    , MainPS_USBPower(QStringLiteral("<strong>Шина USB</strong> <p>Устройство использует для питания шину USB.</p>"))
{
}
const e_MainPowerSource_comment_t e_MainPowerSource_comment;
namespace descriptions {

namespace {

// One value of an enumeration and the member that describes it.
template <class Table>
struct Described
{
    // As wide as the number looked up, so nothing is cut off before the comparison: 257 does not
    // match a row for 1, as it would after narrowing to 8 bits.
    qint64 value;
    // Names a member of the table type, not a string in a particular object. A row can therefore
    // exist before the table is constructed, and gives a text only once describe() applies it to a
    // table.
    const QString Table::*member;
};

// Uses one spelling twice: bare, it finds the enumerator in the enclosing scope, and qualified by
// Table it finds the member of the same name. Enumerator and text thus cannot be mismatched by a
// typing slip. Where the two names differ, the row must be written out as a plain pair.
#define BY_NAME(Table, enumerator) {enumerator, &Table::enumerator}

// Table is deduced from both the object and the rows, so passing one group's rows with another
// group's table does not compile. N comes from the array itself, which means a new row needs no
// count to be updated. The array must be passed by reference for this, since a pointer would lose
// its length.
template <class Table, std::size_t N>
QString describe(const Table &table, const Described<Table> (&rows)[N], qint64 value)
{
    // A linear scan, so the values may have gaps and the rows may stand in any order. If two rows
    // held the same value, the earlier one would win and the later one would never be returned.
    for (const Described<Table> &row : rows) {
        if (row.value == value)
            return table.*row.member;
    }
    // A null QString, not a placeholder, so a caller can tell an unknown number by isNull() and
    // choose its own wording. Negative and too large numbers end here as well, since they match no
    // row and are not used as an index.
    return QString();
}

} // namespace

// For Z_EVENT_LOST the scan passes fourteen rows, matches the fifteenth and returns that member's
// text, "Потерян". Events that are not for sending, such as Z_EVENT_ALARM, are found in the same
// way, because this lookup does not consult Z_eventsForSend.
QString zEventText(qint64 code)
{
    using T = e_z_event_comment_t;
    // Static, so the rows are set up once and not on every call. They hold only constants, values
    // and member pointers, and do not read the table. The last row gives the enumeration's count a
    // text too: Z_EVENT_NUM returns its own name, not a null text, although it is one past the end
    // of Z_eventsForSend.
    static const Described<T> rows[] = {
        BY_NAME(T, Z_EVENT_NO_PARTITION),
        BY_NAME(T, Z_EVENT_READY),
        BY_NAME(T, Z_EVENT_ALARM),
        BY_NAME(T, Z_EVENT_ENTRY_ALARM),
        BY_NAME(T, Z_EVENT_ATTACK),
        BY_NAME(T, Z_EVENT_FIRE),
        BY_NAME(T, Z_EVENT_FIRE2),
        BY_NAME(T, Z_EVENT_LOOP_SHORT_CIRCUIT),
        BY_NAME(T, Z_EVENT_LOOP_BREAK_CIRCUIT),
        BY_NAME(T, Z_EVENT_LOOP_LOW_RESISTANCE),
        BY_NAME(T, Z_EVENT_LOOP_HIGH_RESISTANCE),
        BY_NAME(T, Z_EVENT_LOOP_NORM),
        BY_NAME(T, Z_EVENT_CASE_OPEN),
        BY_NAME(T, Z_EVENT_CASE_CLOSE),
        BY_NAME(T, Z_EVENT_LOST),
        BY_NAME(T, Z_EVENT_RETURN),
        BY_NAME(T, Z_EVENT_BAT_NORM),
        BY_NAME(T, Z_EVENT_BAT_LOW),
        BY_NAME(T, Z_EVENT_RESERVE_BAT_NORM),
        BY_NAME(T, Z_EVENT_RESERVE_BAT_LOW),
        BY_NAME(T, Z_EVENT_SENS_ERROR),
        BY_NAME(T, Z_EVENT_PING),
        BY_NAME(T, Z_EVENT_TEMVO2_SH_FAIL),
        BY_NAME(T, Z_EVENT_LEAKAGE),
        BY_NAME(T, Z_EVENT_OFF),
        BY_NAME(T, Z_EVENT_MARK),
        BY_NAME(T, Z_EVENT_TAKEON),
        BY_NAME(T, Z_EVENT_TAKEOFF),
        BY_NAME(T, Z_EVENT_RESET_SENSOR),
        BY_NAME(T, Z_EVENT_FORCE_TAKEON),
        BY_NAME(T, Z_EVENT_TEMPERATURE),
        BY_NAME(T, Z_EVENT_HUMIDITY),
        BY_NAME(T, Z_EVENT_CO),
        BY_NAME(T, Z_EVENT_KALVO_SABOTAGE),
        BY_NAME(T, Z_EVENT_BELL),
        BY_NAME(T, Z_EVENT_VALVE_OPEN),
        BY_NAME(T, Z_EVENT_VALVE_CLOSED),
        BY_NAME(T, Z_EVENT_VALVE_OPEN_BREAK),
        BY_NAME(T, Z_EVENT_VALVE_CLOSE_BREAK),
        BY_NAME(T, Z_EVENT_VALVE_OPEN_JAMMED),
        BY_NAME(T, Z_EVENT_VALVE_CLOSE_JAMMED),
        BY_NAME(T, Z_EVENT_FOLTO_SH_FAIL),
        BY_NAME(T, Z_EVENT_LEAKAGE_SWITCHING),
        BY_NAME(T, Z_EVENT_NUM),
    };
    // The returned QString shares its characters with the table by Qt's implicit sharing. A caller
    // that edits its copy detaches it first, so the table keeps its text.
    return describe(e_z_event_comment, rows, code);
}

// Takes numbers of the partition group only. Numbers of different groups may coincide, and nothing
// here can detect a device event passed by mistake: it would simply get the text of whichever
// partition event has that value.
QString pEventText(qint64 code)
{
    using T = e_p_event_comment_t;
    // P_EVENT_NUM has a row as well, so the count itself yields a text that describes it as a
    // number of events. A test for a null text therefore does not reject that value, while
    // pEventForSend() does.
    static const Described<T> rows[] = {
        BY_NAME(T, P_EVENT_NONE),
        BY_NAME(T, P_EVENT_FAULT),
        BY_NAME(T, P_EVENT_NOT_USED),
        BY_NAME(T, P_EVENT_NOT_TAKE),
        BY_NAME(T, P_EVENT_WAIT_KVITANCION),
        BY_NAME(T, P_EVENT_TAKEOFF),
        BY_NAME(T, P_EVENT_AUTO_TAKE),
        BY_NAME(T, P_EVENT_TAKE_DELAY),
        BY_NAME(T, P_EVENT_FORCE_TAKEON),
        BY_NAME(T, P_EVENT_KVITANCION_RECEIVE),
        BY_NAME(T, P_EVENT_TAKEON),
        BY_NAME(T, P_EVENT_ENTRY_ALARM),
        BY_NAME(T, P_EVENT_ALARM),
        BY_NAME(T, P_EVENT_FIRE_NONE),
        BY_NAME(T, P_EVENT_FIRE2_NONE),
        BY_NAME(T, P_EVENT_FIRE),
        BY_NAME(T, P_EVENT_FIRE2),
        BY_NAME(T, P_EVENT_QUIET_ALARM),
        BY_NAME(T, P_EVENT_OUT_ON),
        BY_NAME(T, P_EVENT_OUT_OFF),
        BY_NAME(T, P_EVENT_MARK),
        BY_NAME(T, P_EVENT_WATER_LEAKAGE),
        BY_NAME(T, P_EVENT_ALARMFIRE_DIS),
        BY_NAME(T, P_EVENT_OUT_TOGGLE),
        BY_NAME(T, P_EVENT_NUM),
    };
    return describe(e_p_event_comment, rows, code);
}

// Gives the text for an event's source. The source does not select a lookup function here: a
// caller that also wants the event's own text has to call the function for that event group.
QString moduleIdText(qint64 source)
{
    using T = e_ModuleID_comment_t;
    // EvtFromGSM and EvtFromAutotake stand in each other's place compared with the constructor's
    // list. This has no effect, since a row is found by its value and tied to its member by name,
    // not by position.
    static const Described<T> rows[] = {
        BY_NAME(T, EvtFromSensor),
        BY_NAME(T, EvtFromKeychain),
        BY_NAME(T, EvtFromKey),
        BY_NAME(T, EvtFromGSM),
        BY_NAME(T, EvtFromOutput),
        BY_NAME(T, EvtFromPS),
        BY_NAME(T, EvtSystem),
        BY_NAME(T, EvtFromGSMmodule),
        BY_NAME(T, EvtFromBL),
        BY_NAME(T, EvtFromLogIn),
        BY_NAME(T, EvtFromFW),
        BY_NAME(T, EvtFromChannel),
        BY_NAME(T, EvtFromControlCommand),
        BY_NAME(T, EvtFromAutotake),
        BY_NAME(T, EvtFromTimeSync),
        BY_NAME(T, EvtFromTest),
        BY_NAME(T, EvtFromWebInterface),
        BY_NAME(T, EvtFromVantor),
        BY_NAME(T, EvtTextString),
        BY_NAME(T, EvtOutExtControl),
        BY_NAME(T, EvtFromUsb),
        BY_NAME(T, EvtFromRemoteWebInterface),
        BY_NAME(T, EvtFromMobileApp),
        BY_NAME(T, EvtFromEventSender),
    };
    return describe(e_ModuleID_comment, rows, source);
}

// SYS_EVENT_NONE returns a text meaning that there is no event, so a zero-like "none" value is not
// reported as unknown. SYS_EVENT_MAX has no row and gives a null text, unlike the counts of the
// device and partition groups.
QString sysEventText(qint64 code)
{
    using T = e_SysEventID_comment_t;
    static const Described<T> rows[] = {
        BY_NAME(T, SYS_EVENT_NONE),
        BY_NAME(T, SYS_EVENT_ADD_SENSOR),
        BY_NAME(T, SYS_EVENT_DEL_SENSOR),
        BY_NAME(T, SYS_EVENT_ADD_KEY),
        BY_NAME(T, SYS_EVENT_UPD_KEY),
        BY_NAME(T, SYS_EVENT_DEL_KEY),
        BY_NAME(T, SYS_EVENT_ADD_USER),
        BY_NAME(T, SYS_EVENT_DEL_USER),
        BY_NAME(T, SYS_EVENT_CHANGE_DIRECTION),
        BY_NAME(T, SYS_EVENT_DEL_DIRECTION),
        BY_NAME(T, SYS_EVENT_BL),
        BY_NAME(T, SYS_EVENT_CASE_OPEN),
        BY_NAME(T, SYS_EVENT_CASE_CLOSE),
        BY_NAME(T, SYS_EVENT_DEVICE_WAS_REBOOTED),
        BY_NAME(T, SYS_EVENT_BALANCE_BELOW),
        BY_NAME(T, SYS_EVENT_CONNECTED_TO_SERVER),
        BY_NAME(T, SYS_EVENT_DISCONNECTED_FROM_SERVER),
        BY_NAME(T, SYS_EVENT_RECONNECTED_TO_SERVER),
        BY_NAME(T, SYS_EVENT_DEL_VANTOR),
    };
    return describe(e_SysEventID_comment, rows, code);
}

// A null text here means only that the number has no row. It does not mean that an update failed,
// since failures have texts of their own.
QString fwEventText(qint64 code)
{
    using T = e_FW_event_comment_t;
    static const Described<T> rows[] = {
        BY_NAME(T, FW_EVENT_COORD_UPD_COMPLETE),
        BY_NAME(T, FW_EVENT_COORD_UPD_FAIL),
        BY_NAME(T, FW_EVENT_COORD_REVERT_COMPLETE),
        BY_NAME(T, FW_EVENT_COORD_REVERT_FAIL),
        BY_NAME(T, FW_EVENT_SENSOR_UPD_COMPLETE),
        BY_NAME(T, FW_EVENT_SENSOR_UPD_FAIL),
        BY_NAME(T, FW_EVENT_SENSOR_UPD_ABORTED),
        BY_NAME(T, FW_EVENT_WEB_UPD_COMPLETE),
        BY_NAME(T, FW_EVENT_WEB_UPD_FAIL),
        BY_NAME(T, FW_EVENT_WEB_UPD_ABORTED),
    };
    return describe(e_FW_event_comment, rows, code);
}

// Words which fault an output has, or its recovery. Whether the output is switched on is a
// separate number, which goes to outStateText().
QString outFaultStateText(qint64 state)
{
    using T = e_OutFaultState_comment_t;
    static const Described<T> rows[] = {
        BY_NAME(T, OUT_NO_FAULT),
        BY_NAME(T, OUT_FAULT_OVERLOAD),
        BY_NAME(T, OUT_FAULT_SHORT_CIRCUIT),
        BY_NAME(T, OUT_FAULT_LOW_VOLTAGE),
        BY_NAME(T, OUT_FAULT_OPEN_CIRCUIT),
    };
    return describe(e_OutFaultState_comment, rows, state);
}

// Matches the two enumerators exactly and does not treat the number as a truth value: a number
// equal to neither gives a null text, not the text for "on".
QString outStateText(qint64 state)
{
    using T = e_OutState_comment_t;
    static const Described<T> rows[] = {
        BY_NAME(T, OUT_OFF),
        BY_NAME(T, OUT_ON),
    };
    return describe(e_OutState_comment, rows, state);
}

// Does not depend on the panel's edition, unlike powerEventForSend(). An event about the mains is
// worded the same for an edition whose list leaves it out, so a caller that wants only the events
// of one edition must filter them separately.
QString powerEventText(qint64 code)
{
    using T = e_Power_event_comment_t;
    static const Described<T> rows[] = {
        BY_NAME(T, PowerEventEventNone),
        BY_NAME(T, GridVoltageLost),
        BY_NAME(T, GridVoltageLow),
        BY_NAME(T, GridVoltageHighThen245),
        BY_NAME(T, GridVoltageGood),
        BY_NAME(T, ExtPowerDisconnected),
        BY_NAME(T, ExtPowerVoltageLow),
        BY_NAME(T, ExtPowerVoltageHigh),
        BY_NAME(T, ExtPowerVoltageGood),
        BY_NAME(T, ExtBattDisconnected),
        BY_NAME(T, ExtBattDischarged),
        BY_NAME(T, ExtBattVoltageLow),
        BY_NAME(T, ExtBattVoltageHigh),
        BY_NAME(T, ExtBattVoltageGood),
        BY_NAME(T, BatteryDischarged),
        BY_NAME(T, BatteryBattResHigh),
        BY_NAME(T, BatteryNotConnectOrReversePolarity),
        BY_NAME(T, BatteryGood),
        BY_NAME(T, BatteryCharged),
        BY_NAME(T, BatteryCharging),
        BY_NAME(T, BatteryBalancing),
        BY_NAME(T, GridStatusNotUsedInThisRevision),
        BY_NAME(T, ExtPowerNotUsedInThisRevision),
        BY_NAME(T, ExtBattNotUsedInThisRevision),
    };
    return describe(e_Power_event_comment, rows, code);
}

QString outEventTypeText(qint64 type)
{
    using T = e_OutEventType_comment_t;
    // Written as explicit pairs because the names differ, so the compiler cannot notice two
    // swapped members: both are QStrings and either order builds. Check each pair by meaning when
    // editing, for example oetFaultEvent with OUT_EVENT_FAULT_STATE.
    static const Described<T> rows[] = {
        {oetOutEnDisExtCtrl, &T::OUT_EVENT_EN_DIS_EXT_CTRL},
        {oetOutMaskEvent, &T::OUT_EVENT_MASK_EVENT},
        {oetOutTempCtrl, &T::OUT_EVENT_TEMP_CONTROL},
        {oetFaultEvent, &T::OUT_EVENT_FAULT_STATE},
        {oetOutHumidityCtrl, &T::OUT_EVENT_HUMIDITY_CONTROL},
        {oetOutCoCtrl, &T::OUT_EVENT_CO_CONTROL},
    };
    return describe(e_OutEventType_comment, rows, type);
}

// One set of three texts serves whatever quantity the caller is describing, as the function
// receives only the kind of change and not what was measured.
QString tempHumidCOEvtTypeText(qint64 kind)
{
    using T = e_TempHumidCOEvtType_comment_t;
    static const Described<T> rows[] = {
        BY_NAME(T, thcetNorm),
        BY_NAME(T, thcetLow),
        BY_NAME(T, thcetHigh),
    };
    return describe(e_TempHumidCOEvtType_comment, rows, kind);
}

QString channelStatusText(qint64 status)
{
    using T = e_channelStatus_comment_t;
    // The pairs differ by the Txt prefix, which keeps BY_NAME from being used. A new status needs
    // both names typed correctly here, since a wrong but existing member would still compile.
    static const Described<T> rows[] = {
        {dirChStatusOK, &T::TxtDirChStatusOK},
        {dirChDisabled, &T::TxtDirChDisabled},
        {dirChStatusTimeout, &T::TxtDirChStatusTimeout},
        {dirChStatusCheck, &T::TxtDirChStatusCheck},
        {dirChStatusWaitConnection, &T::TxtDirChStatusWaitConnection},
    };
    return describe(e_channelStatus_comment, rows, status);
}

// Returns a description of where a text string came from. The string itself is not passed in and
// does not appear in the result.
QString textStringSrcText(qint64 source)
{
    using T = e_textStringSrc_comment_t;
    static const Described<T> rows[] = {
        BY_NAME(T, TEXT_STRING_SRC_NONE),
        BY_NAME(T, TEXT_STRING_UNSUPP_USER_SMS),
    };
    return describe(e_textStringSrc_comment, rows, source);
}

QString gsmStatusEventText(qint64 code)
{
    using T = s_GsmStatusEvent_comment_t;
    // One row is not written with BY_NAME: the enumerator Gsm_OperatorNameUpdated is described by
    // the member Gsm_OperatorName. Turning it into the short form would fail to compile, because
    // the table's member lacks the ending.
    static const Described<T> rows[] = {
        BY_NAME(T, Gsm_OK),
        BY_NAME(T, Gsm_PowerOn),
        BY_NAME(T, Gsm_PowerOff),
        BY_NAME(T, Gsm_signalLost),
        BY_NAME(T, Gsm_signalLevelNormal),
        BY_NAME(T, Gsm_NetStatHomeNetwork),
        BY_NAME(T, Gsm_NetStatNotRegistered),
        BY_NAME(T, Gsm_NetStatUnknown),
        BY_NAME(T, Gsm_NetStatSearchNetwork),
        BY_NAME(T, Gsm_ChangeSimCard),
        BY_NAME(T, Gsm_NetStatRoamingNetwork),
        {Gsm_OperatorNameUpdated, &T::Gsm_OperatorName},
        BY_NAME(T, Gsm_PinErr),
        BY_NAME(T, Gsm_PukErr),
        BY_NAME(T, Gsm_PinEnteredSuccess),
        BY_NAME(T, Gsm_PukEnteredSuccess),
        BY_NAME(T, Gsm_PowerOff_MainPwrUSB),
        BY_NAME(T, Gsm_PowerReset),
        BY_NAME(T, Gsm_PinChanged),
        BY_NAME(T, Gsm_PinChangeFail),
        BY_NAME(T, Gsm_ProtectByPinEnabled),
        BY_NAME(T, Gsm_ProtectByPinEnableFail),
        BY_NAME(T, Gsm_ProtectByPinDisabled),
        BY_NAME(T, Gsm_ProtectByPinDisableFail),
        BY_NAME(T, Gsm_SimcardNotReady),
        BY_NAME(T, Gsm_SimcardNotInserted),
        BY_NAME(T, Gsm_SimcardReady),
    };
    return describe(s_GsmStatusEvent_comment, rows, code);
}

// The result is markup, as stored in the table. Code that joins it with other text must not escape
// it, and must escape plain text that it adds around it.
QString mainPowerSourceText(qint64 source)
{
    using T = e_MainPowerSource_comment_t;
    // MainPS_DetectFail is a value with its own text, so a failed detection is shown as such. A
    // number with no row still gives a null text, without any markup.
    static const Described<T> rows[] = {
        BY_NAME(T, MainPS_DetectFail),
        BY_NAME(T, MainPS_IntBattery),
        BY_NAME(T, MainPS_ExtBattery),
        BY_NAME(T, MainPS_ExtPowerSupply),
        BY_NAME(T, MainPS_USBPower),
    };
    return describe(e_MainPowerSource_comment, rows, source);
}
#undef BY_NAME

} // namespace descriptions
