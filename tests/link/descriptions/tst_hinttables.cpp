// Input hints of the settings pages: their labels and the texts given word for
// word, how they render, and that they stay Russian under any translation.

#include "eventtexts.h"
#include "hinttables.h"
#include "testmain.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTranslator>

namespace {

// Pairs one hint member with the label it must open with. The array below feeds both labels() and
// rendering(), so a hint added to the tables is covered by them only once it has an entry here. An
// entry holds just an address and string literals, so building the array reads none of the hint
// texts. They are read when a _data slot runs.
struct Hint
{
    // Used as the row name, so a failure names the table as well as the member. The table part is
    // needed because Hyst, Ref, Time and OutMask occur in more than one table.
    const char *name;
    // Points into the hint table and does not own the text. It is dereferenced without a null
    // check, so an entry needs the address of a real member.
    const QString *text;
    // A null label does not mean an empty text: SetCurrentTimeHint has a paragraph but no label,
    // while Reserved has no text at all. Both are left out of labels(), but only the empty one is
    // left out of rendering(). The literal is read as UTF-8 when it becomes a QString.
    const char *label; // null: no page shows the hint
};

// Every member of the hint tables, in declaration order, with its label.
const Hint hints[] = {
        {"s_BeeperSettings_comment.BeepEventVolume", &s_BeeperSettings_comment.BeepEventVolume, "Громкость уведомлений"},
        {"s_BeeperSettings_comment.BeepAlarmVolume", &s_BeeperSettings_comment.BeepAlarmVolume, "Громкость оповещений о тревоге и пожаре"},
        {"s_BeeperSettings_comment.AlarmEventTimeSec", &s_BeeperSettings_comment.AlarmEventTimeSec, "Длительность оповещения о тревоге и пожаре"},
        {"s_BeeperSettings_comment.EnableIntBeeper", &s_BeeperSettings_comment.EnableIntBeeper, "Включение звуковой индикации"},
        {"s_BeeperSettings_comment.EnabledEvents", &s_BeeperSettings_comment.EnabledEvents, nullptr},
        {"s_BeeperEvtFlags_comment.Reserved", &s_BeeperEvtFlags_comment.Reserved, nullptr},
        {"s_BeeperEvtFlags_comment.TakeOnPartition", &s_BeeperEvtFlags_comment.TakeOnPartition, "Взятие разделов"},
        {"s_BeeperEvtFlags_comment.TakeOffPartition", &s_BeeperEvtFlags_comment.TakeOffPartition, "Снятие разделов"},
        {"s_BeeperEvtFlags_comment.ReceiveKvitancia", &s_BeeperEvtFlags_comment.ReceiveKvitancia, "Получение квитанции"},
        {"s_BeeperEvtFlags_comment.NotTake", &s_BeeperEvtFlags_comment.NotTake, "Невзятие разделов"},
        {"s_BeeperEvtFlags_comment.AddNewSens", &s_BeeperEvtFlags_comment.AddNewSens, "Подключение РУ"},
        {"s_BeeperEvtFlags_comment.BellEvent", &s_BeeperEvtFlags_comment.BellEvent, "Режим \"Колокольчик\""},
        {"s_BeeperEvtFlags_comment.PartlyTakeOnPartition", &s_BeeperEvtFlags_comment.PartlyTakeOnPartition, "Частичное взятие разделов"},
        {"s_BeeperEvtFlags_comment.WaitKvitancia", &s_BeeperEvtFlags_comment.WaitKvitancia, "Ожидание квитанции"},
        {"s_BeeperEvtFlags_comment.TakeDelay", &s_BeeperEvtFlags_comment.TakeDelay, "Задержка взятия разделов"},
        {"s_BeeperEvtFlags_comment.Alarm", &s_BeeperEvtFlags_comment.Alarm, "Тревога"},
        {"s_BeeperEvtFlags_comment.Fire", &s_BeeperEvtFlags_comment.Fire, "Пожарная тревога"},
        {"s_LedSettings_comment.LedsEnable", &s_LedSettings_comment.LedsEnable, "Включение световой индикации"},
        {"s_LedSettings_comment.Led1Function", &s_LedSettings_comment.Led1Function, "Функция индикатора 1"},
        {"s_LedSettings_comment.Led2Function", &s_LedSettings_comment.Led2Function, "Функция индикатора 2"},
        {"s_LedSettings_comment.Led3Function", &s_LedSettings_comment.Led3Function, "Функция индикатора 3"},
        {"s_LedSettings_comment.Led4Function", &s_LedSettings_comment.Led4Function, "Функция индикатора 4"},
        {"s_LedSettings_comment.iButtLedInversion", &s_LedSettings_comment.iButtLedInversion, "Инверсия управления светодиодом считывателя iButton"},
        {"s_LedSettings_comment.iButtLed1Mode", &s_LedSettings_comment.iButtLed1Mode, "Режим работы светодиода считывателя iButton"},
        {"s_LedSettings_comment.GlobalAlarmSensorsLedEnDis", &s_LedSettings_comment.GlobalAlarmSensorsLedEnDis, "Глобальная настройка индикации охранных датчиков"},
        {"s_LedSettings_comment.GlobalFireSensorsLedEnDis", &s_LedSettings_comment.GlobalFireSensorsLedEnDis, "Глобальная настройка индикации пожарных датчиков"},
        {"s_LedSettings_comment.GlobalTechnologySensorsLedEnDis", &s_LedSettings_comment.GlobalTechnologySensorsLedEnDis, "Глобальная настройка индикации технологических датчиков"},
        {"s_LedSettings_comment.iButtonLedIndicationPartitions", &s_LedSettings_comment.iButtonLedIndicationPartitions, "Выбор разделов, статус которых будет отображаться на считывателе ключей iButton"},
        {"s_DeviceSettings_comment.NTPServer", &s_DeviceSettings_comment.NTPServer, "Адрес NTP сервера"},
        {"s_DeviceSettings_comment.tzOffset", &s_DeviceSettings_comment.tzOffset, "Часовой пояс прибора"},
        {"s_DeviceSettings_comment.LowPowerMode", &s_DeviceSettings_comment.LowPowerMode, "Режим низкого энергопотребления"},
        {"s_DeviceSettings_comment.AllowConfigurationWithCloseCase", &s_DeviceSettings_comment.AllowConfigurationWithCloseCase, "Разрешение настройки прибора с закрытым корпусом"},
        {"s_DeviceSettings_comment.SetCurrentTimeHint", &s_DeviceSettings_comment.SetCurrentTimeHint, nullptr},
        {"s_DeviceSettings_comment.UseNetworkTz", &s_DeviceSettings_comment.UseNetworkTz, "Использовать часовой пояс сети"},
        {"s_DeviceSettings_comment.UseNetworkDaylight", &s_DeviceSettings_comment.UseNetworkDaylight, "Использовать летнее время сети"},
        {"s_DeviceSettings_comment.timeSource", &s_DeviceSettings_comment.timeSource, nullptr},
        {"s_DeviceSettings_comment.EnDuplicateTakeEvt", &s_DeviceSettings_comment.EnDuplicateTakeEvt, "Фиксировать повторные события взятие/снятие"},
        {"s_DeviceSettings_comment.EnDuplicateTakeEvtForOutDev", &s_DeviceSettings_comment.EnDuplicateTakeEvtForOutDev, "Управлять выходами при повторном взятии/снятии"},
        {"s_DeviceSettings_comment.EnDuplicateAlarmFromSameSensEvt", &s_DeviceSettings_comment.EnDuplicateAlarmFromSameSensEvt, "Фиксировать повторные тревоги, если раздел уже был в тревоге по этому датчику"},
        {"s_DeviceSettings_comment.EnDuplicateAlarmFromSamePartEvt", &s_DeviceSettings_comment.EnDuplicateAlarmFromSamePartEvt, "Фиксировать повторные тревоги, если раздел уже был в тревоге по любому из датчиков этого раздела"},
        {"s_DeviceSettings_comment.EnDuplicateFireFromSameSensEvt", &s_DeviceSettings_comment.EnDuplicateFireFromSameSensEvt, "Включение дублирования события пожара, если раздел уже был в пожаре по этому датчику и событие пожара не было сброшено"},
        {"s_DeviceSettings_comment.EnDuplicateFireFromSamePartEvt", &s_DeviceSettings_comment.EnDuplicateFireFromSamePartEvt, "Включение дублирования события пожара, если раздел уже был в пожаре по любому из датчиков этого раздела и событие пожара не было сброшено"},
        {"s_ObjectSettings_comment.Name", &s_ObjectSettings_comment.Name, "Тестовое обозначение"},
        {"s_ObjectSettings_comment.TimeForEnterSec", &s_ObjectSettings_comment.TimeForEnterSec, "Время на вход"},
        {"s_ObjectSettings_comment.TimeForExitSec", &s_ObjectSettings_comment.TimeForExitSec, "Время на выход"},
        {"s_ObjectSettings_comment.WaitKvitancionTimeoutSec", &s_ObjectSettings_comment.WaitKvitancionTimeoutSec, nullptr},
        {"s_ObjectSettings_comment.TimeForAutoTake", &s_ObjectSettings_comment.TimeForAutoTake, "Время автовзятия"},
        {"s_ObjectSettings_comment.Number", &s_ObjectSettings_comment.Number, "Номер объекта"},
        {"s_ObjectSettings_comment.AlarmIfTakedSensorLostEn", &s_ObjectSettings_comment.AlarmIfTakedSensorLostEn, "Тревога при потере датчика"},
        {"s_ObjectSettings_comment.TakeIfSensorLostEn", &s_ObjectSettings_comment.TakeIfSensorLostEn, "Взятие раздела с потерянными датчиками"},
        {"s_ObjectSettings_comment.TakeIfSensorInAlarmEn", &s_ObjectSettings_comment.TakeIfSensorInAlarmEn, "Взятие раздела с датчиками в тревоге"},
        {"s_ObjectSettings_comment.ForceTakeIfSensorInAlarmEn", &s_ObjectSettings_comment.ForceTakeIfSensorInAlarmEn, "Принудительное взятие раздела"},
        {"s_ObjectSettings_comment.TakeIfSensorInFailEn", &s_ObjectSettings_comment.TakeIfSensorInFailEn, "Взятие раздела с датчиками в неисправности"},
        {"s_ObjectSettings_comment.TemperatureMin", &s_ObjectSettings_comment.TemperatureMin, nullptr},
        {"s_ObjectSettings_comment.TemperatureMax", &s_ObjectSettings_comment.TemperatureMax, nullptr},
        {"s_DebugSettings_comment.TestServer", &s_DebugSettings_comment.TestServer, "Тестовый сервер"},
        {"s_WirelessSettings_comment.CC430Channel", &s_WirelessSettings_comment.CC430Channel, "Номер радиоканала"},
        {"s_WirelessSettings_comment.ChannelAutoSwitch", &s_WirelessSettings_comment.ChannelAutoSwitch, "Автоматическая смена канала"},
        {"s_WirelessSettings_comment.ChannelsGroup", &s_WirelessSettings_comment.ChannelsGroup, "Номер группы каналов"},
        {"s_WirelessSettings_comment.ConfigEnableTimeSec", &s_WirelessSettings_comment.ConfigEnableTimeSec, "Время разрешения подключения радиоустройств."},
        {"s_WirelessSettings_comment.ConnectionIntervalSec", &s_WirelessSettings_comment.ConnectionIntervalSec, "Время обнаружения потери датчиков (минут)"},
        {"s_WirelessSettings_comment.useBestChannel", &s_WirelessSettings_comment.useBestChannel, "Определить лучший радиоканал"},
        {"s_EthernetSettings_comment.MACadrHint", &s_EthernetSettings_comment.MACadrHint, "Изменённый MAC адрес"},
        {"s_EthernetSettings_comment.SubMaskHint", &s_EthernetSettings_comment.SubMaskHint, "Маска подсети"},
        {"s_EthernetSettings_comment.GatewayHint", &s_EthernetSettings_comment.GatewayHint, "Основной шлюз"},
        {"s_EthernetSettings_comment.AutoDHCPv6Hint", &s_EthernetSettings_comment.AutoDHCPv6Hint, nullptr},
        {"s_EthernetSettings_comment.AutoSLAACv6Hint", &s_EthernetSettings_comment.AutoSLAACv6Hint, nullptr},
        {"s_EthernetSettings_comment.IPV4adrHint", &s_EthernetSettings_comment.IPV4adrHint, "Адрес IPv4"},
        {"s_EthernetSettings_comment.AltDNSHint", &s_EthernetSettings_comment.AltDNSHint, "Альтернативный DNS сервер"},
        {"s_EthernetSettings_comment.PrefDNSHint", &s_EthernetSettings_comment.PrefDNSHint, "Предпочтительный DNS сервер"},
        {"s_EthernetSettings_comment.ServerNameHinst", &s_EthernetSettings_comment.ServerNameHinst, "Название сервера"},
        {"s_EthernetSettings_comment.ConnectHTTPHint", &s_EthernetSettings_comment.ConnectHTTPHint, nullptr},
        {"s_EthernetSettings_comment.RemoteManagHint", &s_EthernetSettings_comment.RemoteManagHint, "Разрешить удаленное управление"},
        {"s_EthernetSettings_comment.LocalIPV6Hint", &s_EthernetSettings_comment.LocalIPV6Hint, "Локальный IPv6 адрес"},
        {"s_EthernetSettings_comment.AutoDHCPHint", &s_EthernetSettings_comment.AutoDHCPHint, nullptr},
        {"s_EthernetSettings_comment.UseAsServerHint", &s_EthernetSettings_comment.UseAsServerHint, "Использовать как сервер"},
        {"s_EthernetSettings_comment.GlobaIPV6Hint", &s_EthernetSettings_comment.GlobaIPV6Hint, "Глобальный IPv6 адрес"},
        {"s_EthernetSettings_comment.PrefDNSV6Hint", &s_EthernetSettings_comment.PrefDNSV6Hint, "Предпочтительный IPv6 DNS сервер"},
        {"s_EthernetSettings_comment.AltDNSV6Hint", &s_EthernetSettings_comment.AltDNSV6Hint, "Альтернативный IPv6 DNS сервер"},
        {"s_EthernetSettings_comment.TimeServerHint", &s_EthernetSettings_comment.TimeServerHint, nullptr},
        {"s_EthernetSettings_comment.ZephrinLinkChannelHint", &s_EthernetSettings_comment.ZephrinLinkChannelHint, "Выбор канала связи"},
        {"s_FlashProdData_comment.thisDeviceMacAddress", &s_FlashProdData_comment.thisDeviceMacAddress, "MAC адрес"},
        {"s_FlashProdData_comment.thisDeviceSerialNumber", &s_FlashProdData_comment.thisDeviceSerialNumber, nullptr},
        {"s_FlashProdData_comment.hardwareVersion", &s_FlashProdData_comment.hardwareVersion, nullptr},
        {"s_FlashProdData_comment.manufactureDate", &s_FlashProdData_comment.manufactureDate, nullptr},
        {"s_FlashProdData_comment.manufactureTime", &s_FlashProdData_comment.manufactureTime, nullptr},
        {"s_FlashProdData_comment.buildNumber", &s_FlashProdData_comment.buildNumber, nullptr},
        {"s_GSMSettings_comment.EnableGSMHint", &s_GSMSettings_comment.EnableGSMHint, "Включить модуль GSM"},
        {"s_GSMSettings_comment.EnableGprsHint", &s_GSMSettings_comment.EnableGprsHint, "Использовать GPRS"},
        {"s_GSMSettings_comment.EnableReserveHint", &s_GSMSettings_comment.EnableReserveHint, "Использовать слот второй SIM-карты (слот SIM2)"},
        {"s_GSMSettings_comment.EnableUssdHint", &s_GSMSettings_comment.EnableUssdHint, "Включить USSD для управляющих SMS"},
        {"s_GSMSettings_comment.RedirectSMSHint", &s_GSMSettings_comment.RedirectSMSHint, nullptr},
        {"s_GSMSettings_comment.EnableTransmitHint", &s_GSMSettings_comment.EnableTransmitHint, "Разрешить трансляцию событий"},
        {"s_GSMSettings_comment.PhoneLengthHint", &s_GSMSettings_comment.PhoneLengthHint, nullptr},
        {"s_GSMSettings_comment.BalanceBelow", &s_GSMSettings_comment.BalanceBelow, "Порог снижения баланса"},
        {"s_simcardConfig_comment.APNHint", &s_simcardConfig_comment.APNHint, "Адрес точки доступа"},
        {"s_simcardConfig_comment.usernameHint", &s_simcardConfig_comment.usernameHint, "Имя пользователя"},
        {"s_simcardConfig_comment.passwordHint", &s_simcardConfig_comment.passwordHint, "Пароль пользователя"},
        {"s_simcardConfig_comment.USSDRequestHint", &s_simcardConfig_comment.USSDRequestHint, "Код USSD для запроса баланса"},
        {"s_simcardConfig_comment.PINHint", &s_simcardConfig_comment.PINHint, "PIN код"},
        {"s_simcardConfig_comment.PINRequestHint", &s_simcardConfig_comment.PINRequestHint, "Включение/выключение защиты PIN кодом"},
        {"s_simcardConfig_comment.PINChangeHint", &s_simcardConfig_comment.PINChangeHint, "Изменение PIN-кода"},
        {"s_SoundLightNormSett_comment.Time", &s_SoundLightNormSett_comment.Time, "Время управления выходом"},
        {"s_SoundLightNormSett_comment.EnableEvents", &s_SoundLightNormSett_comment.EnableEvents, nullptr},
        {"s_SoundLightNormSett_comment.OutMask", &s_SoundLightNormSett_comment.OutMask, "Маска управления выходом"},
        {"s_SoundLightNormSett_comment.EndState", &s_SoundLightNormSett_comment.EndState, "Конечное состояние выхода"},
        {"s_SoundLightNormSett_comment.Modulation", &s_SoundLightNormSett_comment.Modulation, "Модуляция звука"},
        {"s_SoundLightNormSett_comment.WriteEventsToJournalHint", &s_SoundLightNormSett_comment.WriteEventsToJournalHint, "Запись событий управления выходом в журнал"},
        {"s_SoundLightExtCtrlSett_comment.Time", &s_SoundLightExtCtrlSett_comment.Time, nullptr},
        {"s_SoundLightExtCtrlSett_comment.OutMask", &s_SoundLightExtCtrlSett_comment.OutMask, nullptr},
        {"s_SoundLightExtCtrlSett_comment.EndState", &s_SoundLightExtCtrlSett_comment.EndState, nullptr},
        {"s_SoundLightExtCtrlSett_comment.GroupNumber", &s_SoundLightExtCtrlSett_comment.GroupNumber, "Номер группы для этого выхода"},
        {"s_SoundLightExtCtrlSett_comment.AllowSmsControl", &s_SoundLightExtCtrlSett_comment.AllowSmsControl, "Разрешение управления через СМС и WEB"},
        {"s_SoundLightExtCtrlSett_comment.AllowCallControl", &s_SoundLightExtCtrlSett_comment.AllowCallControl, "Разрешение управления звонком"},
        {"s_SoundLightExtCtrlSett_comment.AllowKeychainControl", &s_SoundLightExtCtrlSett_comment.AllowKeychainControl, "Разрешение управления брелоком"},
        {"s_SoundLightExtCtrlSett_comment.AllowVantor", &s_SoundLightExtCtrlSett_comment.AllowVantor, nullptr},
        {"s_OutTempSett_comment.Hyst", &s_OutTempSett_comment.Hyst, "Гистерезис"},
        {"s_OutTempSett_comment.InversionOut", &s_OutTempSett_comment.InversionOut, "Инверсия выхода"},
        {"s_OutTempSett_comment.Ref", &s_OutTempSett_comment.Ref, "Сигнал задания"},
        {"s_OutTempSett_comment.Feedback", &s_OutTempSett_comment.Feedback, "Текущее значение"},
        {"s_OutTempSett_comment.RefSensAddr", &s_OutTempSett_comment.RefSensAddr, nullptr},
        {"s_OutTempSett_comment.FeedbackSensAddr", &s_OutTempSett_comment.FeedbackSensAddr, "Контрольный датчик"},
        {"s_OutHumiditySett_comment.Hyst", &s_OutHumiditySett_comment.Hyst, "Гистерезис"},
        {"s_OutHumiditySett_comment.InversionOut", &s_OutHumiditySett_comment.InversionOut, "Инверсия выхода"},
        {"s_OutHumiditySett_comment.Ref", &s_OutHumiditySett_comment.Ref, "Сигнал задания"},
        {"s_OutHumiditySett_comment.Feedback", &s_OutHumiditySett_comment.Feedback, "Текущее значение"},
        {"s_OutHumiditySett_comment.RefSensAddr", &s_OutHumiditySett_comment.RefSensAddr, nullptr},
        {"s_OutHumiditySett_comment.FeedbackSensAddr", &s_OutHumiditySett_comment.FeedbackSensAddr, "Контрольный датчик"},
        {"s_OutCoSett_comment.Hyst", &s_OutCoSett_comment.Hyst, "Гистерезис"},
        {"s_OutCoSett_comment.InversionOut", &s_OutCoSett_comment.InversionOut, "Инверсия выхода"},
        {"s_OutCoSett_comment.Ref", &s_OutCoSett_comment.Ref, "Сигнал задания"},
        {"s_OutCoSett_comment.Feedback", &s_OutCoSett_comment.Feedback, "Текущее значение"},
        {"s_OutCoSett_comment.RefSensAddr", &s_OutCoSett_comment.RefSensAddr, nullptr},
        {"s_OutCoSett_comment.FeedbackSensAddr", &s_OutCoSett_comment.FeedbackSensAddr, "Контрольный датчик"},
        {"s_Quella_Ruvan_DevSettNames_comment.TemperatureRef", &s_Quella_Ruvan_DevSettNames_comment.TemperatureRef, "Сигнал задания температуры"},
        {"s_Quella_Ruvan_DevSettNames_comment.HumidityRef", &s_Quella_Ruvan_DevSettNames_comment.HumidityRef, "Сигнал задания влажности"},
        {"s_Quella_Ruvan_DevSettNames_comment.CORef", &s_Quella_Ruvan_DevSettNames_comment.CORef, "Сигнал задания CO"},
        {"s_Quella_Ruvan_SettingsDescription_comment.maxTempThreshold", &s_Quella_Ruvan_SettingsDescription_comment.maxTempThreshold, nullptr},
        {"s_Quella_Ruvan_SettingsDescription_comment.minTempThreshold", &s_Quella_Ruvan_SettingsDescription_comment.minTempThreshold, nullptr},
        {"s_Quella_Ruvan_SettingsDescription_comment.tempHysteresis", &s_Quella_Ruvan_SettingsDescription_comment.tempHysteresis, "Гистерезис температуры"},
        {"s_Quella_Ruvan_SettingsDescription_comment.maxHumidityThreshold", &s_Quella_Ruvan_SettingsDescription_comment.maxHumidityThreshold, nullptr},
        {"s_Quella_Ruvan_SettingsDescription_comment.minHumidityThreshold", &s_Quella_Ruvan_SettingsDescription_comment.minHumidityThreshold, nullptr},
        {"s_Quella_Ruvan_SettingsDescription_comment.humidityHysteresis", &s_Quella_Ruvan_SettingsDescription_comment.humidityHysteresis, "Гистерезис влажности"},
        {"s_Quella_Ruvan_SettingsDescription_comment.maxCOThreshold", &s_Quella_Ruvan_SettingsDescription_comment.maxCOThreshold, nullptr},
        {"s_Quella_Ruvan_SettingsDescription_comment.COHysteresis", &s_Quella_Ruvan_SettingsDescription_comment.COHysteresis, "Гистерезис CO"},
        {"s_Quella_Ruvan_SettingsDescription_comment.maxTempEvtEn", &s_Quella_Ruvan_SettingsDescription_comment.maxTempEvtEn, "Событие превышения температуры"},
        {"s_Quella_Ruvan_SettingsDescription_comment.minTempEvtEn", &s_Quella_Ruvan_SettingsDescription_comment.minTempEvtEn, "Событие понижения температуры"},
        {"s_Quella_Ruvan_SettingsDescription_comment.maxHumidityEvtEn", &s_Quella_Ruvan_SettingsDescription_comment.maxHumidityEvtEn, "Событие превышения влажности"},
        {"s_Quella_Ruvan_SettingsDescription_comment.minHumidityEvtEn", &s_Quella_Ruvan_SettingsDescription_comment.minHumidityEvtEn, "Событие понижения влажности"},
        {"s_Quella_Ruvan_SettingsDescription_comment.maxCOEvtEn", &s_Quella_Ruvan_SettingsDescription_comment.maxCOEvtEn, "Событие превышения уровня CO"},
        {"s_RuvanOutData_comment.TemperatureFb", &s_RuvanOutData_comment.TemperatureFb, "Текущее значение температуры"},
        {"s_RuvanOutData_comment.TemperatureRef", &s_RuvanOutData_comment.TemperatureRef, nullptr},
        {"s_RuvanOutData_comment.HumidityFb", &s_RuvanOutData_comment.HumidityFb, "Текущее значение влажности"},
        {"s_RuvanOutData_comment.HumidityRef", &s_RuvanOutData_comment.HumidityRef, nullptr},
        {"s_RuvanOutData_comment.COFb", &s_RuvanOutData_comment.COFb, "Текущее значение CO"},
        {"s_RuvanOutData_comment.CORef", &s_RuvanOutData_comment.CORef, nullptr},
        {"s_RuvanOutData_comment.TemperatureFb_1", &s_RuvanOutData_comment.TemperatureFb_1, nullptr},
        {"s_RuvanOutData_comment.TemperatureRef_1", &s_RuvanOutData_comment.TemperatureRef_1, nullptr},
        {"s_RuvanOutData_comment.HumidityFb_1", &s_RuvanOutData_comment.HumidityFb_1, nullptr},
        {"s_RuvanOutData_comment.HumidityRef_1", &s_RuvanOutData_comment.HumidityRef_1, nullptr},
        {"s_RuvanOutData_comment.RefDataTReceived", &s_RuvanOutData_comment.RefDataTReceived, nullptr},
        {"s_RuvanOutData_comment.RefDataHReceived", &s_RuvanOutData_comment.RefDataHReceived, nullptr},
};

// Translates every text it is asked for.
class TranslateEverything : public QTranslator
{
public:
    // Ignores context, source text, disambiguation and count, so no lookup can slip through for
    // want of a matching entry. A string that goes through Qt's translation while this is
    // installed turns into the same fixed word.
    QString translate(const char *, const char *, const char *, int) const override
    {
        // Must not be null: Qt takes a null result as "no translation" and goes on to the next
        // translator or to the source text.
        return QStringLiteral("TRANSLATED");
    }
    // A QTranslator with nothing loaded counts as empty, and installTranslator() returns false for
    // an empty one. Without this override the QVERIFY around that call would fail.
    bool isEmpty() const override { return false; }
};

// Collects every message Qt reports while it lives.
class MessageCatcher
{
public:
    // Clears the list before installing the handler, so that messages of an earlier row are gone
    // and none that arrives afterwards is lost. While the catcher lives, messages are only stored
    // and not passed on to the previous handler.
    MessageCatcher()
    {
        s_messages.clear();
        // The call returns the handler it replaces, which is kept so that the destructor can put
        // it back.
        m_previous = qInstallMessageHandler(&catchMessage);
    }
    // Restoring in the destructor matters because QVERIFY and QCOMPARE return from the test
    // function when they fail. A restore written at the end of the function would then be skipped,
    // and later tests would run with their messages swallowed.
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }
    // Gives a copy, so a message that arrives later does not change a list already taken.
    QStringList messages() const { return s_messages; }

private:
    // Static because Qt takes a plain function pointer here, which cannot carry an object along.
    // The message type is ignored, so a debug line counts as much as a warning.
    static void catchMessage(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        s_messages << text;
    }
    // Static because the handler has no object to write to. Two catchers alive at once would share
    // this list, and the second would empty it for the first, so create one at a time.
    static QStringList s_messages;
    QtMessageHandler m_previous;
};
QStringList MessageCatcher::s_messages;

} // namespace

// labels() and rendering() walk the hints array. The other slots name members directly, because
// they expect something particular of them: exact words, no text, an unclosed tag, or no change
// under translation.
class TestHintTables : public QObject
{
    Q_OBJECT
private slots:
    void labels_data();
    void labels();
    void quotedTexts_data();
    void quotedTexts();
    void emptyMembers();
    void rendering_data();
    void rendering();
    void unclosedParagraph();
    void staysRussianUnderTranslation();
};

void TestHintTables::labels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    for (const Hint &hint : hints) {
        // Rows without a label have to be skipped: fromUtf8() would turn the null pointer into an
        // empty label, and the test would then look for an empty bold element at the start of the
        // text.
        if (hint.label)
            QTest::newRow(hint.name) << *hint.text << QString::fromUtf8(hint.label);
    }
}

void TestHintTables::labels()
{
    QFETCH(QString, text);
    QFETCH(QString, label);
    // The closing tag is part of the prefix, so the label has to be the whole bold text and not
    // just its beginning. For the nine-character label of thisDeviceMacAddress, head is 8 + 9 + 9
    // = 26 characters long.
    const QString head = QStringLiteral("<strong>") + label + QStringLiteral("</strong>");
    // The message shows the text that was found, since a failed startsWith() alone would report
    // only that the condition is false.
    QVERIFY2(text.startsWith(head), qPrintable(text));
    // The search starts right behind the label. With no paragraph there, indexOf() gives -1, which
    // is below head.size() and fails. The exact position cannot be fixed: in thisDeviceMacAddress
    // a space follows the label, so the paragraph opens at 27 behind a head of 26, while in
    // ZephrinLinkChannelHint it opens at 35, directly behind a head of 35.
    QVERIFY(text.indexOf(QStringLiteral("<p>"), head.size()) >= head.size());
}

// Exact texts for a selection of hints. Each letter, space and tag counts, so new wording in a
// hint table needs the same change here. Adjacent literals are joined with nothing between them,
// so a space at the end of one piece belongs to the text.
void TestHintTables::quotedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("thisDeviceMacAddress")
        << s_FlashProdData_comment.thisDeviceMacAddress
        << "<strong>MAC адрес</strong> <p>Уникальный идентификатор, присваиваемый данному "
           "устройству при производстве.</p>";
    // The range paragraph has no closing tag in this text; unclosedParagraph() checks how that is
    // laid out. The upper limit of 8160 seconds is 136 minutes, the 2 hours 16 minutes given in
    // brackets.
    QTest::newRow("Time of the event mode")
        << s_SoundLightNormSett_comment.Time
        << "<strong>Время управления выходом</strong> <p>Диапазон от 1 до 8160 секунд (2 часа 16 "
           "минут). <p>Настройка длительности управления выходом при возникновении указанного "
           "события.</p>";
    // This hint opens with its paragraph and has no bold label, so its entry in hints has a null
    // label and labels() skips it. Its wording is checked by this row.
    QTest::newRow("SetCurrentTimeHint") << s_DeviceSettings_comment.SetCurrentTimeHint
                                        << "<p>Синхронизировать время и дату с ПК.</p>";
    // The indicator number appears both in the label and in the paragraph. labels() looks at the
    // first only, so this row is what ties the second, and the default partition, to indicator 1.
    QTest::newRow("Led1Function") << s_LedSettings_comment.Led1Function
                                  << "<strong>Функция индикатора 1</strong> <p>Назначение функции "
                                     "индикатора 1 (по умолчанию состояние раздела 1).</p>";
    // The paragraph says that there is no hint, yet the member is not empty. It has a label and a
    // paragraph and so passes through labels() and rendering() like the others.
    QTest::newRow("TestServer") << s_DebugSettings_comment.TestServer
                                << "<strong>Тестовый сервер</strong> <p>Нет подсказки.</p>";
    // A reference, so the rows below read the members of the global table itself.
    const s_EthernetSettings_comment_t &eth = s_EthernetSettings_comment;
    QTest::newRow("MACadrHint")
        << eth.MACadrHint
        << "<strong>Изменённый MAC адрес</strong> <p>Настраиваемый МАС адрес, используется при "
           "необходимости подмены своего собственного МАС адреса.</p>";
    // The row name repeats the member's spelling, so a failure can be found by searching for it.
    QTest::newRow("ServerNameHinst")
        << eth.ServerNameHinst
        << "<strong>Название сервера</strong> <p>Текстовое названия сервера. Для корректной работы "
           "имя должно содержать только латинские буквы и цифры.</p>";
    // No space stands between label and paragraph here, unlike in the other labelled texts quoted
    // in this function. labels() accepts both forms, so this row is the one that would notice an
    // added space.
    QTest::newRow("ZephrinLinkChannelHint")
        << eth.ZephrinLinkChannelHint
        << "<strong>Выбор канала связи</strong><p>Позволяет выбрать канал связи с интернетом: "
           "проводное подключение (Ethernet); мобильный интернет (GPRS), либо автоматический выбор "
           "(приоритет будет отдан Ethernet при наличии обоих видов подключения).</p>";
    QTest::newRow("RemoteManagHint") << eth.RemoteManagHint
                                     << "<strong>Разрешить удаленное управление</strong> "
                                        "<p>Удаленное управление системой через сеть интернет.</p>";
    QTest::newRow("UseAsServerHint") << eth.UseAsServerHint
                                     << "<strong>Использовать как сервер</strong> <p>Использовать "
                                        "устройство в качестве сервера.</p>";
    // This text and LocalIPV6Hint end without a full stop, while the other paragraphs quoted here
    // have one. The comparison is exact, so adding it to the hint alone fails the row.
    QTest::newRow("IPV4adrHint") << eth.IPV4adrHint
                                 << "<strong>Адрес IPv4</strong> <p>Текущий адрес</p>";
    QTest::newRow("SubMaskHint")
        << eth.SubMaskHint
        << "<strong>Маска подсети</strong> <p>Битовая маска для определения по IP-адресу адреса "
           "подсети и адреса узла этой подсети.</p>";
    QTest::newRow("GatewayHint")
        << eth.GatewayHint
        << "<strong>Основной шлюз</strong> <p>Сетевой шлюз, на который пакет отправляется в том "
           "случае, если маршрут к сети назначения пакета не известен.</p>";
    QTest::newRow("PrefDNSHint") << eth.PrefDNSHint
                                 << "<strong>Предпочтительный DNS сервер</strong> <p>DNS сервер "
                                    "который будет использоваться в первую очередь.</p>";
    QTest::newRow("AltDNSHint") << eth.AltDNSHint
                                << "<strong>Альтернативный DNS сервер</strong> <p>DNS сервер "
                                   "используемый в случае проблем с сервером предпочтительным.</p>";
    QTest::newRow("LocalIPV6Hint") << eth.LocalIPV6Hint
                                   << "<strong>Локальный IPv6 адрес</strong> <p>Текущий адрес "
                                      "версии IPv6</p>";
    QTest::newRow("GlobaIPV6Hint") << eth.GlobaIPV6Hint
                                   << "<strong>Глобальный IPv6 адрес</strong> <p>Адрес доступный "
                                      "из сети интернет.</p>";
    // The IPv6 DNS hints are not the IPv4 ones with a longer label: their paragraphs name the
    // protocol too, each in its own word order. One pair cannot be derived from the other, so both
    // are quoted in full.
    QTest::newRow("PrefDNSV6Hint")
        << eth.PrefDNSV6Hint
        << "<strong>Предпочтительный IPv6 DNS сервер</strong> <p>DNS протокола IPv6 сервер который "
           "будет использоваться в первую очередь.</p>";
    QTest::newRow("AltDNSV6Hint")
        << eth.AltDNSV6Hint
        << "<strong>Альтернативный IPv6 DNS сервер</strong> <p>DNS версии протокола IPv6 сервер "
           "используемый в случае проблем с сервером предпочтительным.</p>";
}

void TestHintTables::quotedTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    // Compares the source text, tags included, and so says nothing about how it looks; rendering()
    // and unclosedParagraph() deal with that. Latin and Cyrillic letters that look alike count as
    // different.
    QCOMPARE(text, quoted);
}

// isEmpty() accepts a null string as well as an empty one. These eight members have null labels in
// hints, so labels() skips them, and rendering_data() skips them for having no text. Giving one of
// them a text fails here and at the same time creates a rendering row for it.
void TestHintTables::emptyMembers()
{
    // Members without a description: their hint is empty.
    for (const QString *text :
         {&s_BeeperSettings_comment.EnabledEvents, &s_BeeperEvtFlags_comment.Reserved,
          &s_RuvanOutData_comment.TemperatureFb_1, &s_RuvanOutData_comment.TemperatureRef_1,
          &s_RuvanOutData_comment.HumidityFb_1, &s_RuvanOutData_comment.HumidityRef_1,
          &s_RuvanOutData_comment.RefDataTReceived, &s_RuvanOutData_comment.RefDataHReceived})
        QVERIFY(text->isEmpty());
}

// Chooses by text and not by label, so a hint that no page shows is rendered too as long as it has
// words. An empty one has to stay out, because rendering() asks for visible text.
void TestHintTables::rendering_data()
{
    QTest::addColumn<QString>("text");
    for (const Hint &hint : hints) {
        if (!hint.text->isEmpty())
            QTest::newRow(hint.name) << *hint.text;
    }
    // A text from the event tables, added by hand because hints lists only the settings tables. It
    // has the same form of bold title and paragraph, so the same checks apply.
    QTest::newRow("e_MainPowerSource_comment.MainPS_ExtBattery")
        << e_MainPowerSource_comment.MainPS_ExtBattery;
}

void TestHintTables::rendering()
{
    // Every hint is plain rich text: its markup is taken up whole, nothing of
    // it shows as text, and rendering reports nothing.
    QFETCH(QString, text);
    // Declared before the document, so it is already listening when the document is created and
    // when it parses the text.
    MessageCatcher catcher;
    QTextDocument document;
    // Parsing happens within this call, so whatever it reports is in the catcher before the checks
    // below.
    document.setHtml(text);
    const QString plain = document.toPlainText();
    // toPlainText() gives the words without the markup that the parser understood. An angle
    // bracket that is left over points to a broken tag, or to one that was escaped and would be
    // shown to the user, and either fails the row.
    QVERIFY2(!plain.contains(QLatin1Char('<')) && !plain.contains(QLatin1Char('>')),
             qPrintable(plain));
    // Without this check a text made of tags alone would pass. The trim is needed because spaces
    // and the line breaks between blocks also come out as plain text.
    QVERIFY(!plain.trimmed().isEmpty());
    // Comparing with an empty list, instead of asking for isEmpty(), lets the failure report how
    // the lists differ.
    QCOMPARE(catcher.messages(), QStringList());
}

void TestHintTables::unclosedParagraph()
{
    // The range paragraph is not closed before the next one opens: the label
    // and two plain paragraphs.
    QTextDocument document;
    document.setHtml(s_SoundLightNormSett_comment.Time);
    // An opening p tag ends a paragraph that is still open, so the second one does not nest inside
    // the first. The label, the range and the description each get a block, 1 + 1 + 1 = 3. An
    // extra empty block would change the count and shift the block numbers used below.
    QCOMPARE(document.blockCount(), 3);
    // Block numbers start at 0. The label stands outside a paragraph, so it forms the block before
    // the first one, and the space between the bold text and the paragraph tag stays at its end.
    QCOMPARE(document.findBlockByNumber(0).text(), QStringLiteral("Время управления выходом "));
    // The space in front of the second paragraph tag belongs to the open range paragraph, so the
    // expected text ends with one.
    QCOMPARE(document.findBlockByNumber(1).text(),
             QStringLiteral("Диапазон от 1 до 8160 секунд (2 часа 16 минут). "));
    // This paragraph is closed right after its full stop, so no space follows.
    QCOMPARE(document.findBlockByNumber(2).text(),
             QStringLiteral("Настройка длительности управления выходом при возникновении "
                            "указанного события."));
}

void TestHintTables::staysRussianUnderTranslation()
{
    // Both values are taken before the translator is installed. They are copies, so they keep the
    // words as they were then, whatever a later reading gives.
    const QString hintBefore = s_ObjectSettings_comment.TimeForEnterSec;
    // A lookup function is tried beside the stored member because it could fail differently: a
    // function could ask for a translation on each call, while a member would have to be
    // rewritten.
    const QString wordBefore = descriptions::zEventText(8);

    TranslateEverything translator;
    // The call fails without an application object, which the QVERIFY would report. The translator
    // installed last is asked first, so this one takes precedence over others already in place.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The translator is in force: the interface's own texts change.
    QCOMPARE(QCoreApplication::translate("ObjectSettingsWidget", "Alarm delay"),
             QStringLiteral("TRANSLATED"));

    // Equality shows only that nothing changed since the copy was taken; the check that follows
    // makes sure that the unchanged text is the Russian one.
    QCOMPARE(s_ObjectSettings_comment.TimeForEnterSec, hintBefore);
    QVERIFY(s_ObjectSettings_comment.TimeForEnterSec.startsWith(
        QStringLiteral("<strong>Время на вход</strong>")));
    // A fresh call, made while the translator is in force. A lookup that translated on demand
    // would return TRANSLATED here.
    QCOMPARE(descriptions::zEventText(8), wordBefore);
    QCOMPARE(descriptions::zEventText(8), QStringLiteral("ШС замкнут"));
    // Both sides are read now, so they would agree even if both had been translated. The line
    // after it settles that by looking for the Russian title.
    QCOMPARE(descriptions::mainPowerSourceText(4), e_MainPowerSource_comment.MainPS_USBPower);
    QVERIFY(descriptions::mainPowerSourceText(4).contains(QStringLiteral("Шина USB")));

    // Leaves the application without the translator for whatever runs next. When a check above
    // fails, the function returns before this line, and the destructor of QTranslator then takes
    // the object out of the application.
    QCoreApplication::removeTranslator(&translator);
}

MORVANE_TEST_MAIN(TestHintTables)
#include "tst_hinttables.moc"
