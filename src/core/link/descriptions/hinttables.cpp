/*
 * Fills the constant tables of Russian hint texts for the device's settings, its factory data and
 * its sensor readings. Most texts are small pieces of rich text, a label in a strong tag followed
 * by paragraphs, and are stored ready for display. Each table is filled once, by its constructor
 * or by a brace list, and the objects are const from then on, so readers need no locking or call
 * order once start-up is over. A member with empty parentheses or a plain QString() holds a null
 * text, which isNull() tells apart from a real hint. The ranges quoted in the texts are only
 * words: nothing here checks a value, so a limit changed where it is enforced has to be changed
 * here by hand.
 */
#include "hinttables.h"

// QStringLiteral lays the characters out as UTF-16 at compile time, so building the table copies
// no text. The Cyrillic passes through the compiler, and the file must therefore stay in the
// encoding the compiler expects. The two volumes split the sounds between them: BeepAlarmVolume
// covers alarm and fire, BeepEventVolume everything else, and EnableIntBeeper is described as the
// switch over both. The duration limit of 65535 seconds is the largest unsigned 16-bit number, a
// little over 18 hours. EnabledEvents has a null text.
s_BeeperSettings_comment_t::s_BeeperSettings_comment_t()
    : BeepEventVolume(QStringLiteral("<strong>Громкость уведомлений</strong> <p>Диапазон от 1 до 100.</p> <p>Громкость звуковых уведомлений обо всех событиях, кроме тревоги и пожара.</p>"))
    , BeepAlarmVolume(QStringLiteral("<strong>Громкость оповещений о тревоге и пожаре</strong> <p>Диапазон от 1 до 100.</p> <p>Громкость звукового оповещения о тревоге и пожаре.</p>"))
    , AlarmEventTimeSec(QStringLiteral("<strong>Длительность оповещения о тревоге и пожаре</strong> <p>Диапазон от 10 до 65535 секунд.</p> <p>Сколько времени звучит оповещение о тревоге и пожаре.</p>"))
    , EnableIntBeeper(QStringLiteral("<strong>Включение звуковой индикации</strong> <p>Включает и выключает всю звуковую индикацию прибора.</p>"))
    , EnabledEvents()
{
}
// The object has no initialiser, so its constructor does all the work. The tables of this file are
// built from top to bottom, but the language sets no order between source files: a static object
// elsewhere must not read a hint in its own constructor, as it could find the table not yet built.
// A const object at namespace scope is also private to its file unless an extern declaration
// precedes it, so that declaration has to be seen before this line.
const s_BeeperSettings_comment_t s_BeeperSettings_comment;

// One text for each kind of sound, with Reserved left null. The wording follows the volume split
// of s_BeeperSettings_comment: Alarm and Fire speak of an alert, the other nine texts of a
// notification. A kind moved from one volume to the other needs its wording changed here and in
// both volume hints. The quotation marks around the bell mode's name are escaped because they
// stand inside a string literal; unescaped, they would end it early.
s_BeeperEvtFlags_comment_t::s_BeeperEvtFlags_comment_t()
    : Reserved()
    , TakeOnPartition(QStringLiteral("<strong>Взятие разделов</strong> <p>Звуковое уведомление при взятии разделов на охрану.</p>"))
    , TakeOffPartition(QStringLiteral("<strong>Снятие разделов</strong> <p>Звуковое уведомление при снятии разделов с охраны.</p>"))
    , ReceiveKvitancia(QStringLiteral("<strong>Получение квитанции</strong> <p>Звуковое уведомление при получении квитанции о доставке события.</p>"))
    , NotTake(QStringLiteral("<strong>Невзятие разделов</strong> <p>Звуковое уведомление, если раздел не удалось взять на охрану.</p>"))
    , AddNewSens(QStringLiteral("<strong>Подключение РУ</strong> <p>Звуковое уведомление при подключении нового радиоустройства.</p>"))
    , BellEvent(QStringLiteral("<strong>Режим \"Колокольчик\"</strong> <p>Звуковое уведомление при срабатывании датчика в режиме \"Колокольчик\".</p>"))
    , PartlyTakeOnPartition(QStringLiteral("<strong>Частичное взятие разделов</strong> <p>Звуковое уведомление при частичном взятии разделов на охрану.</p>"))
    , WaitKvitancia(QStringLiteral("<strong>Ожидание квитанции</strong> <p>Звуковое уведомление во время ожидания квитанции.</p>"))
    , TakeDelay(QStringLiteral("<strong>Задержка взятия разделов</strong> <p>Звуковое уведомление во время задержки взятия разделов на охрану.</p>"))
    , Alarm(QStringLiteral("<strong>Тревога</strong> <p>Звуковое оповещение о тревоге.</p>"))
    , Fire(QStringLiteral("<strong>Пожарная тревога</strong> <p>Звуковое оповещение о пожарной тревоге.</p>"))
{
}
const s_BeeperEvtFlags_comment_t s_BeeperEvtFlags_comment;

// The iButtLed1Mode text describes five modes in one string, and later modes refer back to earlier
// ones as the first, the second or the previous, so the paragraphs can't be reordered or removed
// without rewriting those references. For three touches within the waiting time, modes 1 and 3
// show the state, then switch, then switch again; modes 2 and 4 show, switch, show; mode 5
// switches at each touch. Modes 3 to 5 use two LEDs, the second of them for the partition state.
s_LedSettings_comment_t::s_LedSettings_comment_t()
    : LedsEnable(QStringLiteral("<strong>Включение световой индикации</strong> <p>Включает и выключает всю световую индикацию прибора. В режиме низкого энергопотребления индикация не работает.</p>"))
    , Led1Function(QStringLiteral("<strong>Функция индикатора 1</strong> <p>Назначение функции индикатора 1 (по умолчанию состояние раздела 1).</p>"))
    , Led2Function(QStringLiteral("<strong>Функция индикатора 2</strong> <p>Назначение функции индикатора 2 (по умолчанию состояние раздела 2).</p>"))
    , Led3Function(QStringLiteral("<strong>Функция индикатора 3</strong> <p>Назначение функции индикатора 3 (по умолчанию состояние раздела 3).</p>"))
    , Led4Function(QStringLiteral("<strong>Функция индикатора 4</strong> <p>Назначение функции индикатора 4 (по умолчанию состояние раздела 4).</p>"))
    , iButtLedInversion(QStringLiteral("<strong>Инверсия управления светодиодом считывателя iButton</strong> <p>Светодиод считывателя ключей iButton горит, когда без инверсии он погашен, и наоборот.</p>"))
    , iButtLed1Mode(QStringLiteral("<strong>Режим работы светодиода считывателя iButton</strong> <p>Определяет индикацию считывателя ключей и действие касания ключом.</p><strong>1 светодиод, первое касание - состояние, следующие - взятие/снятие</strong> <p>Первое касание показывает состояние разделов, каждое следующее касание до истечения времени ожидания берёт или снимает их.</p><strong>1 светодиод, первое касание - состояние, второе - взятие/снятие</strong> <p>Первое касание показывает состояние разделов, второе до истечения времени ожидания берёт или снимает их, третье действует как первое.</p><strong>2 светодиода, первое касание - состояние, следующие - взятие/снятие</strong> <p>Первый светодиод показывает реакцию на ключ, второй - состояние разделов; касания действуют как в первом режиме.</p><strong>2 светодиода, первое касание - состояние, второе - взятие/снятие</strong> <p>Светодиоды как в предыдущем режиме; касания действуют как во втором режиме.</p><strong>2 светодиода, состояние всегда, касание - взятие/снятие</strong> <p>Второй светодиод всегда показывает состояние разделов, каждое касание берёт или снимает их. Только для приборов, все пользователи которых имеют одинаковые права на охранные и пожарные разделы.</p>"))
    , GlobalAlarmSensorsLedEnDis(QStringLiteral("<strong>Глобальная настройка индикации охранных датчиков</strong> <p>\"Авто\" - индикация по настройке каждого охранного датчика; глобальное включение или выключение действует на все охранные датчики.</p> <p>Постоянно включённые светодиоды сокращают срок службы батарей.</p>"))
    , GlobalFireSensorsLedEnDis(QStringLiteral("<strong>Глобальная настройка индикации пожарных датчиков</strong> <p>\"Авто\" - индикация по настройке каждого пожарного датчика; глобальное включение или выключение действует на все пожарные датчики.</p> <p>Постоянно включённые светодиоды сокращают срок службы батарей.</p>"))
    , GlobalTechnologySensorsLedEnDis(QStringLiteral("<strong>Глобальная настройка индикации технологических датчиков</strong> <p>\"Авто\" - индикация по настройке каждого технологического датчика; глобальное включение или выключение действует на все технологические датчики.</p> <p>Постоянно включённые светодиоды сокращают срок службы батарей.</p>"))
    , iButtonLedIndicationPartitions(QStringLiteral("<strong>Выбор разделов, статус которых будет отображаться на считывателе ключей iButton</strong> <p>Считыватель показывает состояние только выбранных разделов.</p>"))
{
}
// The three global sensor hints share one rule for guard, fire and technological sensors: the
// automatic choice leaves each sensor to its own setting, while a global on or off overrides all
// sensors of that class. They differ only in the class named, so a change to the rule has to be
// made in all three. The defaults in the Led1Function to Led4Function texts pair each indicator
// with the partition of the same number.
const s_LedSettings_comment_t s_LedSettings_comment;

// The repeat hints differ in scope. Take a partition with sensors A and B that is in alarm because
// of A: a new alarm from A fits both the same-sensor and the same-partition text, one from B only
// the same-partition text. The two fire hints add a condition, that the fire has not yet been
// reset. For arming and disarming, one text is about recording the repeat as an event and the
// other about letting it drive the outputs. The LowPowerMode text repeats a statement of
// LedsEnable, that light indication is off in this mode, so the two must agree.
s_DeviceSettings_comment_t::s_DeviceSettings_comment_t()
    : NTPServer(QStringLiteral("<strong>Адрес NTP сервера</strong> <p>Имя или адрес сервера точного времени: не более 31 символа, латинские буквы, цифры, точка и дефис.</p>"))
    , tzOffset(QStringLiteral("<strong>Часовой пояс прибора</strong> <p>Смещение местного времени прибора относительно UTC.</p>"))
    , LowPowerMode(QStringLiteral("<strong>Режим низкого энергопотребления</strong> <p>Снижает потребление прибора; световая индикация в этом режиме не работает.</p>"))
    , AllowConfigurationWithCloseCase(QStringLiteral("<strong>Разрешение настройки прибора с закрытым корпусом</strong> <p>Разрешает настраивать прибор, когда его корпус закрыт.</p>"))
    , SetCurrentTimeHint(QStringLiteral("<p>Синхронизировать время и дату с ПК.</p>"))
    , UseNetworkTz(QStringLiteral("<strong>Использовать часовой пояс сети</strong> <p>Прибор берёт часовой пояс из сети GSM.</p>"))
    , UseNetworkDaylight(QStringLiteral("<strong>Использовать летнее время сети</strong> <p>Прибор переходит на летнее время по данным сети GSM.</p>"))
    , timeSource()
    , EnDuplicateTakeEvt(QStringLiteral("<strong>Фиксировать повторные события взятие/снятие</strong> <p>Каждое повторное взятие или снятие раздела фиксируется как отдельное событие.</p>"))
    , EnDuplicateTakeEvtForOutDev(QStringLiteral("<strong>Управлять выходами при повторном взятии/снятии</strong> <p>Повторные взятия и снятия разделов управляют выходами так же, как первые.</p>"))
    , EnDuplicateAlarmFromSameSensEvt(QStringLiteral("<strong>Фиксировать повторные тревоги, если раздел уже был в тревоге по этому датчику</strong> <p>Повторная тревога от того же датчика фиксируется как новое событие.</p>"))
    , EnDuplicateAlarmFromSamePartEvt(QStringLiteral("<strong>Фиксировать повторные тревоги, если раздел уже был в тревоге по любому из датчиков этого раздела</strong> <p>Тревога от любого датчика раздела, уже находящегося в тревоге, фиксируется как новое событие.</p>"))
    , EnDuplicateFireFromSameSensEvt(QStringLiteral("<strong>Включение дублирования события пожара, если раздел уже был в пожаре по этому датчику и событие пожара не было сброшено</strong> <p>Повторный пожар от того же датчика фиксируется как новое событие, пока пожар не сброшен.</p>"))
    , EnDuplicateFireFromSamePartEvt(QStringLiteral("<strong>Включение дублирования события пожара, если раздел уже был в пожаре по любому из датчиков этого раздела и событие пожара не было сброшено</strong> <p>Пожар от любого датчика раздела, уже находящегося в пожаре, фиксируется как новое событие, пока пожар не сброшен.</p>"))
{
}
// SetCurrentTimeHint is a bare paragraph without the strong label, and timeSource is null, so code
// that splits a hint into label and body can't count on finding a label.
const s_DeviceSettings_comment_t s_DeviceSettings_comment;

// Entry, exit and automatic arming times share the range of 5 to 65535 seconds. The entry time
// runs from the trigger of an entry sensor to the alarm, the exit time from the arming command to
// the moment the partition is armed. The hints on arming with problem sensors keep apart lost, in
// alarm and faulty sensors; for sensors in alarm there are two texts, one for ordinary and one for
// forced arming, and they have to stay distinguishable. WaitKvitancionTimeoutSec, TemperatureMin
// and TemperatureMax are null.
s_ObjectSettings_comment_t::s_ObjectSettings_comment_t()
    : Name(QStringLiteral("<strong>Тестовое обозначение</strong> <p>Название объекта, не более 63 символов.</p>"))
    , TimeForEnterSec(QStringLiteral("<strong>Время на вход</strong> <p>Диапазон от 5 до 65535 секунд.</p> <p>Время от срабатывания входного датчика до тревоги, за которое можно снять раздел с охраны.</p>"))
    , TimeForExitSec(QStringLiteral("<strong>Время на выход</strong> <p>Диапазон от 5 до 65535 секунд.</p> <p>Время от команды взятия до постановки раздела на охрану, за которое можно покинуть объект.</p>"))
    , WaitKvitancionTimeoutSec()
    , TimeForAutoTake(QStringLiteral("<strong>Время автовзятия</strong> <p>Диапазон от 5 до 65535 секунд.</p> <p>Время, по истечении которого раздел берётся на охрану автоматически.</p>"))
    , Number(QStringLiteral("<strong>Номер объекта</strong> <p>Диапазон от 1 до 999999.</p> <p>Номер объекта, под которым его события передаются на пульт наблюдения.</p>"))
    , AlarmIfTakedSensorLostEn(QStringLiteral("<strong>Тревога при потере датчика</strong> <p>Потеря связи с датчиком взятого раздела вызывает тревогу.</p>"))
    , TakeIfSensorLostEn(QStringLiteral("<strong>Взятие раздела с потерянными датчиками</strong> <p>Разрешает взятие на охрану раздела, в котором есть датчики без связи.</p>"))
    , TakeIfSensorInAlarmEn(QStringLiteral("<strong>Взятие раздела с датчиками в тревоге</strong> <p>Разрешает взятие на охрану раздела, в котором есть датчики в тревоге.</p>"))
    , ForceTakeIfSensorInAlarmEn(QStringLiteral("<strong>Принудительное взятие раздела</strong> <p>Разрешает принудительное взятие на охрану раздела, в котором есть датчики в тревоге.</p>"))
    , TakeIfSensorInFailEn(QStringLiteral("<strong>Взятие раздела с датчиками в неисправности</strong> <p>Разрешает взятие на охрану раздела, в котором есть неисправные датчики.</p>"))
    , TemperatureMin()
    , TemperatureMax()
{
}
const s_ObjectSettings_comment_t s_ObjectSettings_comment;

// The text itself says that there is no hint. It is an ordinary non-null string, so a caller that
// tests for null will still display it, unlike the empty members of the other tables.
s_DebugSettings_comment_t::s_DebugSettings_comment_t()
    : TestServer(QStringLiteral("<strong>Тестовый сервер</strong> <p>Нет подсказки.</p>"))
{
}
const s_DebugSettings_comment_t s_DebugSettings_comment;

// The channel hints depend on one another: ChannelsGroup sets the bounds within which the radio
// system works, and ChannelAutoSwitch moves only to another channel of that same group when
// interference is strong. useBestChannel describes a separate action, measuring the interference
// on the channels and choosing the one with the least.
s_WirelessSettings_comment_t::s_WirelessSettings_comment_t()
    : CC430Channel(QStringLiteral("<strong>Номер радиоканала</strong> <p>Радиоканал, на котором работают прибор и его радиоустройства.</p>"))
    , ChannelAutoSwitch(QStringLiteral("<strong>Автоматическая смена канала</strong> <p>При сильных помехах прибор сам переходит на другой канал своей группы.</p>"))
    , ChannelsGroup(QStringLiteral("<strong>Номер группы каналов</strong> <p>Группа каналов, в пределах которой работает радиосистема.</p>"))
    , ConfigEnableTimeSec(QStringLiteral("<strong>Время разрешения подключения радиоустройств.</strong> <p>Время, в течение которого прибор принимает подключение новых радиоустройств.</p>"))
    , ConnectionIntervalSec(QStringLiteral("<strong>Время обнаружения потери датчиков (минут)</strong> <p>Датчик, не выходивший на связь это время, считается потерянным.</p>"))
    , useBestChannel(QStringLiteral("<strong>Определить лучший радиоканал</strong> <p>Прибор измеряет помехи на каналах и выбирает канал с наименьшими помехами.</p>"))
{
}
const s_WirelessSettings_comment_t s_WirelessSettings_comment;

// Five members are null: AutoDHCPv6Hint, AutoSLAACv6Hint, ConnectHTTPHint, AutoDHCPHint and
// TimeServerHint. DNS hints come in pairs for IPv4 and IPv6, where the alternative server is used
// when the preferred one has problems. MACadrHint is about an adjustable address that replaces the
// device's own; the address given at manufacture is described by thisDeviceMacAddress in
// s_FlashProdData_comment.
s_EthernetSettings_comment_t::s_EthernetSettings_comment_t()
    : MACadrHint(QStringLiteral("<strong>Изменённый MAC адрес</strong> <p>Настраиваемый МАС адрес, используется при необходимости подмены своего собственного МАС адреса.</p>"))
    , SubMaskHint(QStringLiteral("<strong>Маска подсети</strong> <p>Битовая маска для определения по IP-адресу адреса подсети и адреса узла этой подсети.</p>"))
    , GatewayHint(QStringLiteral("<strong>Основной шлюз</strong> <p>Сетевой шлюз, на который пакет отправляется в том случае, если маршрут к сети назначения пакета не известен.</p>"))
    , AutoDHCPv6Hint()
    , AutoSLAACv6Hint()
    , IPV4adrHint(QStringLiteral("<strong>Адрес IPv4</strong> <p>Текущий адрес</p>"))
    , AltDNSHint(QStringLiteral("<strong>Альтернативный DNS сервер</strong> <p>DNS сервер используемый в случае проблем с сервером предпочтительным.</p>"))
    , PrefDNSHint(QStringLiteral("<strong>Предпочтительный DNS сервер</strong> <p>DNS сервер который будет использоваться в первую очередь.</p>"))
    , ServerNameHinst(QStringLiteral("<strong>Название сервера</strong> <p>Текстовое названия сервера. Для корректной работы имя должно содержать только латинские буквы и цифры.</p>"))
    , ConnectHTTPHint()
    , RemoteManagHint(QStringLiteral("<strong>Разрешить удаленное управление</strong> <p>Удаленное управление системой через сеть интернет.</p>"))
    , LocalIPV6Hint(QStringLiteral("<strong>Локальный IPv6 адрес</strong> <p>Текущий адрес версии IPv6</p>"))
    , AutoDHCPHint()
    , UseAsServerHint(QStringLiteral("<strong>Использовать как сервер</strong> <p>Использовать устройство в качестве сервера.</p>"))
    , GlobaIPV6Hint(QStringLiteral("<strong>Глобальный IPv6 адрес</strong> <p>Адрес доступный из сети интернет.</p>"))
    , PrefDNSV6Hint(QStringLiteral("<strong>Предпочтительный IPv6 DNS сервер</strong> <p>DNS протокола IPv6 сервер который будет использоваться в первую очередь.</p>"))
    , AltDNSV6Hint(QStringLiteral("<strong>Альтернативный IPv6 DNS сервер</strong> <p>DNS версии протокола IPv6 сервер используемый в случае проблем с сервером предпочтительным.</p>"))
    , TimeServerHint()
    , ZephrinLinkChannelHint(QStringLiteral("<strong>Выбор канала связи</strong><p>Позволяет выбрать канал связи с интернетом: проводное подключение (Ethernet); мобильный интернет (GPRS), либо автоматический выбор (приоритет будет отдан Ethernet при наличии обоих видов подключения).</p>"))
{
}
// The link channel hint lists three choices, wired, mobile and automatic, and states a priority:
// with both kinds of connection present, the automatic choice takes Ethernet. If that priority
// changes in the connection logic, this sentence has to follow.
const s_EthernetSettings_comment_t s_EthernetSettings_comment;

// Only the MAC address has a text; the serial number, version, date, time and build number are
// null, so a view over all six members must cope with missing hints.
s_FlashProdData_comment_t::s_FlashProdData_comment_t()
    : thisDeviceMacAddress(QStringLiteral("<strong>MAC адрес</strong> <p>Уникальный идентификатор, присваиваемый данному устройству при производстве.</p>"))
    , thisDeviceSerialNumber()
    , hardwareVersion()
    , manufactureDate()
    , manufactureTime()
    , buildNumber()
{
}
const s_FlashProdData_comment_t s_FlashProdData_comment;

// The EnableGSMHint text makes the module a precondition for SMS, calls and mobile internet, and
// so for what most of the other hints here describe. The balance threshold may be negative: its
// range, -32768 to 32767, is that of a signed 16-bit number. The event is described for a balance
// that falls below the threshold. RedirectSMSHint and PhoneLengthHint are null.
s_GSMSettings_comment_t::s_GSMSettings_comment_t()
    : EnableGSMHint(QStringLiteral("<strong>Включить модуль GSM</strong> <p>Включает модуль GSM прибора; без него не работают SMS, звонки и мобильный интернет.</p>"))
    , EnableGprsHint(QStringLiteral("<strong>Использовать GPRS</strong> <p>Разрешает передачу данных через мобильный интернет.</p>"))
    , EnableReserveHint(QStringLiteral("<strong>Использовать слот второй SIM-карты (слот SIM2)</strong> <p>Вторая SIM-карта используется как резервная при сбоях первой.</p>"))
    , EnableUssdHint(QStringLiteral("<strong>Включить USSD для управляющих SMS</strong> <p>Ответ на USSD-запрос из управляющей SMS пересылается её отправителю.</p>"))
    , RedirectSMSHint()
    , EnableTransmitHint(QStringLiteral("<strong>Разрешить трансляцию событий</strong> <p>Разрешает передачу событий по каналам GSM.</p>"))
    , PhoneLengthHint()
    , BalanceBelow(QStringLiteral("<strong>Порог снижения баланса</strong> <p>Диапазон от -32768 до 32767.</p> <p>Когда баланс SIM-карты опускается ниже порога, прибор фиксирует событие.</p>"))
{
}
const s_GSMSettings_comment_t s_GSMSettings_comment;

// Every member has a text here. None of them names a SIM slot, so the same wording fits either
// card, and it should stay neutral if the texts are edited. The limits given are 50 characters for
// the user name and the password and 4 to 8 digits for the PIN; the user name is further
// restricted to Latin letters and digits.
s_simcardConfig_comment_t::s_simcardConfig_comment_t()
    : APNHint(QStringLiteral("<strong>Адрес точки доступа</strong> <p>Имя точки доступа (APN) оператора для мобильного интернета.</p>"))
    , usernameHint(QStringLiteral("<strong>Имя пользователя</strong> <p>Имя пользователя точки доступа: не более 50 латинских букв и цифр.</p>"))
    , passwordHint(QStringLiteral("<strong>Пароль пользователя</strong> <p>Пароль пользователя точки доступа, не более 50 символов.</p>"))
    , USSDRequestHint(QStringLiteral("<strong>Код USSD для запроса баланса</strong> <p>USSD-команда оператора для запроса баланса, например *100#.</p>"))
    , PINHint(QStringLiteral("<strong>PIN код</strong> <p>PIN-код SIM-карты, от 4 до 8 цифр.</p>"))
    , PINRequestHint(QStringLiteral("<strong>Включение/выключение защиты PIN кодом</strong> <p>Включает или выключает запрос PIN-кода SIM-карты.</p>"))
    , PINChangeHint(QStringLiteral("<strong>Изменение PIN-кода</strong> <p>Смена PIN-кода SIM-карты.</p>"))
{
}
const s_simcardConfig_comment_t s_simcardConfig_comment;

// The Time text gives its upper limit twice, in seconds and in hours: 8160 / 60 = 136 minutes,
// which is 2 hours 16 minutes. Both figures must change together. The texts describe one sequence:
// OutMask is the pattern of switching while the time runs, EndState the state that remains when it
// ends. EnableEvents is null.
s_SoundLightNormSett_comment_t::s_SoundLightNormSett_comment_t()
    : Time(QStringLiteral("<strong>Время управления выходом</strong> <p>Диапазон от 1 до 8160 секунд (2 часа 16 минут). <p>Настройка длительности управления выходом при возникновении указанного события.</p>"))
    , EnableEvents()
    , OutMask(QStringLiteral("<strong>Маска управления выходом</strong> <p>Последовательность включений и выключений выхода при возникновении события.</p>"))
    , EndState(QStringLiteral("<strong>Конечное состояние выхода</strong> <p>Состояние, в котором остаётся выход по окончании времени управления.</p>"))
    , Modulation(QStringLiteral("<strong>Модуляция звука</strong> <p>Прерывистое звучание оповещателя вместо непрерывного.</p>"))
    , WriteEventsToJournalHint(QStringLiteral("<strong>Запись событий управления выходом в журнал</strong> <p>Включения и выключения выхода записываются в журнал событий.</p>"))
{
}
const s_SoundLightNormSett_comment_t s_SoundLightNormSett_comment;

// Time, OutMask and EndState are null here although members of the same names carry texts in
// s_SoundLightNormSett_comment, so a hint for them can't be taken from this table. The remaining
// texts cover who may control the output: SMS and web share one permission, while calls and
// keychains have their own. AllowVantor is null.
s_SoundLightExtCtrlSett_comment_t::s_SoundLightExtCtrlSett_comment_t()
    : Time()
    , OutMask()
    , EndState()
    , GroupNumber(QStringLiteral("<strong>Номер группы для этого выхода</strong> <p>Выходы одной группы управляются внешними командами совместно.</p>"))
    , AllowSmsControl(QStringLiteral("<strong>Разрешение управления через СМС и WEB</strong> <p>Разрешает управлять выходом командами SMS и через веб-интерфейс.</p>"))
    , AllowCallControl(QStringLiteral("<strong>Разрешение управления звонком</strong> <p>Разрешает управлять выходом звонком на номер прибора.</p>"))
    , AllowKeychainControl(QStringLiteral("<strong>Разрешение управления брелоком</strong> <p>Разрешает управлять выходом с радиобрелока.</p>"))
    , AllowVantor()
{
}
const s_SoundLightExtCtrlSett_comment_t s_SoundLightExtCtrlSett_comment;

// This table and the next two share one type and are filled by position. All values are QStrings,
// so the compiler can't notice a wrong order, and the names in the block comments are not checked
// either: with Ref and Feedback swapped, the code would still build and show the setpoint range
// under the measured value. Hysteresis is described as the gap between the switching points, so a
// value of 2 puts on and off 2 °C apart. RefSensAddr is null in all three tables.
const s_OutRegulationSett_comment_t s_OutTempSett_comment = {
    /* Hyst */ QStringLiteral("<strong>Гистерезис</strong> <p>Разница температур между включением и выключением выхода, которая не даёт выходу переключаться слишком часто.</p>"),
    /* InversionOut */ QStringLiteral("<strong>Инверсия выхода</strong> <p>Меняет на противоположное состояние выхода при регулировании по температуре.</p>"),
    /* Ref */ QStringLiteral("<strong>Сигнал задания</strong> <p>Диапазон от -10 до 55 °C.</p> <p>Значение температуры, которое поддерживает выход.</p>"),
    /* Feedback */ QStringLiteral("<strong>Текущее значение</strong> <p>Значение температуры, измеренное контрольным датчиком.</p>"),
    /* RefSensAddr */ QString(),
    /* FeedbackSensAddr */ QStringLiteral("<strong>Контрольный датчик</strong> <p>Датчик, по показаниям температуры которого регулируется выход.</p>"),
};

// The same six positions for humidity. The setpoint range of 10 to 90 % is repeated in the
// HumidityRef hint and in both humidity event hints further down, and those texts have to agree
// with this one.
const s_OutRegulationSett_comment_t s_OutHumiditySett_comment = {
    /* Hyst */ QStringLiteral("<strong>Гистерезис</strong> <p>Разница влажности между включением и выключением выхода, которая не даёт выходу переключаться слишком часто.</p>"),
    /* InversionOut */ QStringLiteral("<strong>Инверсия выхода</strong> <p>Меняет на противоположное состояние выхода при регулировании по влажности.</p>"),
    /* Ref */ QStringLiteral("<strong>Сигнал задания</strong> <p>Диапазон от 10 до 90 %.</p> <p>Значение влажности, которое поддерживает выход.</p>"),
    /* Feedback */ QStringLiteral("<strong>Текущее значение</strong> <p>Значение влажности, измеренное контрольным датчиком.</p>"),
    /* RefSensAddr */ QString(),
    /* FeedbackSensAddr */ QStringLiteral("<strong>Контрольный датчик</strong> <p>Датчик, по показаниям влажности которого регулируется выход.</p>"),
};

// The same six positions for CO, with a setpoint range of 5 to 90 ppm that reappears in the CORef
// and maxCOEvtEn hints below.
const s_OutRegulationSett_comment_t s_OutCoSett_comment = {
    /* Hyst */ QStringLiteral("<strong>Гистерезис</strong> <p>Разница уровня CO между включением и выключением выхода, которая не даёт выходу переключаться слишком часто.</p>"),
    /* InversionOut */ QStringLiteral("<strong>Инверсия выхода</strong> <p>Меняет на противоположное состояние выхода при регулировании по уровню CO.</p>"),
    /* Ref */ QStringLiteral("<strong>Сигнал задания</strong> <p>Диапазон от 5 до 90 ppm.</p> <p>Уровень CO, который поддерживает выход.</p>"),
    /* Feedback */ QStringLiteral("<strong>Текущее значение</strong> <p>Значение уровня CO, измеренное контрольным датчиком.</p>"),
    /* RefSensAddr */ QString(),
    /* FeedbackSensAddr */ QStringLiteral("<strong>Контрольный датчик</strong> <p>Датчик, по показаниям уровня CO которого регулируется выход.</p>"),
};

// These setpoints are the ones a sensor passes to the regulating outputs, so their ranges match
// the Ref texts of the three output tables above: -10 to 55 °C, 10 to 90 % and 5 to 90 ppm. A
// range changed on one side only would give the user two different limits for the same quantity.
s_Quella_Ruvan_DevSettNames_comment_t::s_Quella_Ruvan_DevSettNames_comment_t()
    : TemperatureRef(QStringLiteral("<strong>Сигнал задания температуры</strong> <p>Диапазон от -10 до 55 °C.</p> <p>Опорное значение температуры, которое датчик передаёт регулирующим выходам.</p>"))
    , HumidityRef(QStringLiteral("<strong>Сигнал задания влажности</strong> <p>Диапазон от 10 до 90 %.</p> <p>Опорное значение влажности, которое датчик передаёт регулирующим выходам.</p>"))
    , CORef(QStringLiteral("<strong>Сигнал задания CO</strong> <p>Диапазон от 5 до 90 ppm.</p> <p>Опорный уровень CO, который датчик передаёт регулирующим выходам.</p>"))
{
}
const s_Quella_Ruvan_DevSettNames_comment_t s_Quella_Ruvan_DevSettNames_comment;

// The five threshold members are null, and their ranges are told in the hints of the matching
// event switches instead. The hysteresis says how far a value must come back past the threshold
// before the event gives way to a return to normal. With an upper temperature threshold of 30 and
// a hysteresis of 2, the event comes above 30 and normal returns at 28; with a lower threshold of
// 10, normal returns at 12. CO has an upper threshold only, so it has no hint for a low level.
s_Quella_Ruvan_SettingsDescription_comment_t::s_Quella_Ruvan_SettingsDescription_comment_t()
    : maxTempThreshold()
    , minTempThreshold()
    , tempHysteresis(QStringLiteral("<strong>Гистерезис температуры</strong> <p>Диапазон от 1 до 20 °C.</p> <p>На сколько температура должна вернуться за порог, чтобы событие сменилось переходом в норму.</p>"))
    , maxHumidityThreshold()
    , minHumidityThreshold()
    , humidityHysteresis(QStringLiteral("<strong>Гистерезис влажности</strong> <p>Диапазон от 1 до 20 %.</p> <p>На сколько влажность должна вернуться за порог, чтобы событие сменилось переходом в норму.</p>"))
    , maxCOThreshold()
    , COHysteresis(QStringLiteral("<strong>Гистерезис CO</strong> <p>Диапазон от 1 до 20 ppm.</p> <p>На сколько уровень CO должен вернуться за порог, чтобы событие сменилось переходом в норму.</p>"))
    , maxTempEvtEn(QStringLiteral("<strong>Событие превышения температуры</strong> <p>Диапазон порога от -10 до 55 °C.</p> <p>Событие, когда температура поднимается выше порога.</p>"))
    , minTempEvtEn(QStringLiteral("<strong>Событие понижения температуры</strong> <p>Диапазон порога от -10 до 55 °C.</p> <p>Событие, когда температура опускается ниже порога.</p>"))
    , maxHumidityEvtEn(QStringLiteral("<strong>Событие превышения влажности</strong> <p>Диапазон порога от 10 до 90 %.</p> <p>Событие, когда влажность поднимается выше порога.</p>"))
    , minHumidityEvtEn(QStringLiteral("<strong>Событие понижения влажности</strong> <p>Диапазон порога от 10 до 90 %.</p> <p>Событие, когда влажность опускается ниже порога.</p>"))
    , maxCOEvtEn(QStringLiteral("<strong>Событие превышения уровня CO</strong> <p>Диапазон порога от 5 до 90 ppm.</p> <p>Событие, когда уровень CO поднимается выше порога.</p>"))
{
}
const s_Quella_Ruvan_SettingsDescription_comment_t s_Quella_Ruvan_SettingsDescription_comment;

// Only the three measured values, TemperatureFb, HumidityFb and COFb, have texts. The other nine
// members are null, including TemperatureRef, HumidityRef and CORef, whose namesakes in
// s_Quella_Ruvan_DevSettNames_comment do carry hints; the two tables are therefore not
// interchangeable.
s_RuvanOutData_comment_t::s_RuvanOutData_comment_t()
    : TemperatureFb(QStringLiteral("<strong>Текущее значение температуры</strong> <p>Температура, измеренная датчиком.</p>"))
    , TemperatureRef()
    , HumidityFb(QStringLiteral("<strong>Текущее значение влажности</strong> <p>Влажность, измеренная датчиком.</p>"))
    , HumidityRef()
    , COFb(QStringLiteral("<strong>Текущее значение CO</strong> <p>Уровень CO, измеренный датчиком.</p>"))
    , CORef()
    , TemperatureFb_1()
    , TemperatureRef_1()
    , HumidityFb_1()
    , HumidityRef_1()
    , RefDataTReceived()
    , RefDataHReceived()
{
}
const s_RuvanOutData_comment_t s_RuvanOutData_comment;
