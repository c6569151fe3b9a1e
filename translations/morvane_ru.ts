<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>AddSensorsList</name>
    <message>
        <source>Add sensors</source>
        <translation>Добавление датчиков</translation>
    </message>
    <message>
        <source>Add sensors to partition</source>
        <translation>Добавление датчиков в раздел</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Sensors added:</source>
        <translation>Добавлено датчиков:</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Add sensors to partition %1</source>
        <translation>Добавление датчиков в раздел %1</translation>
    </message>
</context>
<context>
    <name>AssertLogView</name>
    <message>
        <source>Read log</source>
        <translation>Прочитать журнал</translation>
    </message>
    <message>
        <source>Erase log</source>
        <translation>Очистить журнал</translation>
    </message>
    <message>
        <source>Save debug journal</source>
        <translation>Сохранить отладочный журнал</translation>
    </message>
    <message>
        <source>/Debug journal</source>
        <translation>/Отладочный журнал</translation>
    </message>
    <message>
        <source>The debug journal could not be written to %1: %2</source>
        <translation>Не удалось записать отладочный журнал в %1: %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>Неизвестно (%1)</translation>
    </message>
</context>
<context>
    <name>BaseSettingsWidget</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сбросить по умолчанию</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>%1: the panel holds %2, saving writes %3</source>
        <translation>%1: в приборе %2, будет записано %3</translation>
    </message>
</context>
<context>
    <name>BeeperSettingsWidget</name>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Partition take</source>
        <translation>Взятие раздела</translation>
    </message>
    <message>
        <source>Take delay</source>
        <translation>Задержка взятия</translation>
    </message>
    <message>
        <source>Partitions partly taken</source>
        <translation>Частичное взятие разделов</translation>
    </message>
    <message>
        <source>Bell event</source>
        <translation>Колокольчик</translation>
    </message>
    <message>
        <source>Ticket waiting</source>
        <translation>Ожидание квитанции</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Пожар</translation>
    </message>
    <message>
        <source>Partition take off</source>
        <translation>Снятие раздела</translation>
    </message>
    <message>
        <source>Not taken</source>
        <translation>Невзятие</translation>
    </message>
    <message>
        <source>Sensor added</source>
        <translation>Добавлен датчик</translation>
    </message>
    <message>
        <source>Ticket received</source>
        <translation>Получена квитанция</translation>
    </message>
    <message>
        <source>Enable beeper</source>
        <translation>Включить звук</translation>
    </message>
    <message>
        <source>Beep time (sec)</source>
        <translation>Время звучания (сек)</translation>
    </message>
    <message>
        <source>Event volume</source>
        <translation>Громкость событий</translation>
    </message>
    <message>
        <source>Alarm volume</source>
        <translation>Громкость тревоги</translation>
    </message>
    <message>
        <source>Linked events</source>
        <translation>Связанные события</translation>
    </message>
</context>
<context>
    <name>BrovaCountersValues</name>
    <message>
        <source>BROVA counters impulses</source>
        <translation>Показания счётчиков</translation>
    </message>
    <message>
        <source>Set BROVA counters impulses</source>
        <translation>Установить показания счётчиков</translation>
    </message>
    <message>
        <source>Counter 1 m³</source>
        <translation>Счётчик 1 м³</translation>
    </message>
    <message>
        <source>Counter 2 m³</source>
        <translation>Счётчик 2 м³</translation>
    </message>
    <message>
        <source>Set BROVA counters serial numbers</source>
        <translation>Установить серийные номера счётчиков</translation>
    </message>
    <message>
        <source>Counter 1</source>
        <translation>Счётчик 1</translation>
    </message>
    <message>
        <source>Counter 2</source>
        <translation>Счётчик 2</translation>
    </message>
</context>
<context>
    <name>ChangeChannelGroup</name>
    <message>
        <source>Channel group changing</source>
        <translation>Смена группы каналов</translation>
    </message>
    <message>
        <source>Are you sure you want to change the channel group?
All devices will be lost and will require reconfiguration.</source>
        <translation>Вы уверены, что хотите сменить группу каналов?
Все устройства будут потеряны и потребуют повторной настройки.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ChannelLoadAnalysis</name>
    <message>
        <source>Radio channel load analysis</source>
        <translation>Анализ загруженности радиоканала</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Radio channel load analysis launched</source>
        <translation>Анализ загруженности радиоканала запущен</translation>
    </message>
    <message>
        <source>Radio channel load analysis stopped</source>
        <translation>Анализ загруженности радиоканала остановлен</translation>
    </message>
    <message>
        <source>Finished at %1</source>
        <translation>Завершено в %1</translation>
    </message>
    <message>
        <source>Wrong addr = %1</source>
        <translation>Неверный адрес = %1</translation>
    </message>
    <message>
        <source>Noise measuring going on. Updated at %1</source>
        <translation>Идёт измерение шума. Обновлено в %1</translation>
    </message>
</context>
<context>
    <name>ChannelSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключен</translation>
    </message>
    <message>
        <source>User SMS</source>
        <translation>SMS пользователю</translation>
    </message>
    <message>
        <source>Kavrel SMS</source>
        <translation>SMS Kavrel</translation>
    </message>
    <message>
        <source>Phone call</source>
        <translation>Телефонный звонок</translation>
    </message>
    <message>
        <source>DC-09</source>
        <translation>DC-09</translation>
    </message>
    <message>
        <source>SurGard</source>
        <translation>SurGard</translation>
    </message>
    <message>
        <source>Notification type:</source>
        <translation>Тип оповещения:</translation>
    </message>
    <message>
        <source>Current user:</source>
        <translation>Текущий пользователь:</translation>
    </message>
    <message>
        <source>Phone number:</source>
        <translation>Номер телефона:</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Язык:</translation>
    </message>
    <message>
        <source>Send event time</source>
        <translation>Отправлять время события</translation>
    </message>
    <message>
        <source>Send event date</source>
        <translation>Отправлять дату события</translation>
    </message>
    <message>
        <source>Address (IP or URL):</source>
        <translation>Адрес (IP или URL):</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>GPRS</source>
        <translation>GPRS</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Answer timeout, sec:</source>
        <translation>Ожидание ответа, с:</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Шифрование</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Ключ:</translation>
    </message>
    <message>
        <source>Retries count:</source>
        <translation>Число попыток:</translation>
    </message>
    <message>
        <source>Timeout on error (hh:mm):</source>
        <translation>Тайм-аут при ошибке (чч:мм):</translation>
    </message>
    <message>
        <source>Channel testing</source>
        <translation>Тестирование канала</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Всегда</translation>
    </message>
    <message>
        <source>Channel is active</source>
        <translation>Канал активен</translation>
    </message>
    <message>
        <source>Test when:</source>
        <translation>Тестировать, когда:</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>SMS Kavrel</source>
        <translation>SMS Kavrel</translation>
    </message>
    <message>
        <source>Testing mode:</source>
        <translation>Режим тестирования:</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Расписание</translation>
    </message>
    <message>
        <source>Test schedule:</source>
        <translation>Расписание теста:</translation>
    </message>
    <message>
        <source>Testing interval (hh:mm):</source>
        <translation>Интервал тестирования (чч:мм):</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Пн</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Вт</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Ср</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Чт</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Пт</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Сб</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Вс</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>ConfigFile</name>
    <message>
        <source>The member &quot;%1&quot; is not a JSON object.</source>
        <translation>Поле &quot;%1&quot; не является объектом JSON.</translation>
    </message>
    <message>
        <source>The member &quot;%1&quot; is not a JSON array.</source>
        <translation>Поле &quot;%1&quot; не является массивом JSON.</translation>
    </message>
    <message>
        <source>The member &quot;%1&quot; is neither a JSON object nor a JSON array.</source>
        <translation>Поле &quot;%1&quot; не является ни объектом, ни массивом JSON.</translation>
    </message>
    <message>
        <source>The member &quot;%1&quot; has more than %2 elements.</source>
        <translation>Число элементов поля &quot;%1&quot; превышает %2.</translation>
    </message>
    <message>
        <source>The member &quot;%1&quot; is longer than %2 characters.</source>
        <translation>Длина поля &quot;%1&quot; превышает допустимую (%2 симв.).</translation>
    </message>
    <message>
        <source>The member &quot;%1&quot; is not a number.</source>
        <translation>Поле &quot;%1&quot; не является числом.</translation>
    </message>
    <message>
        <source>The member &quot;%1&quot; is out of range.</source>
        <translation>Значение поля &quot;%1&quot; вне допустимого диапазона.</translation>
    </message>
    <message>
        <source>The member &quot;%1&quot; is not a text.</source>
        <translation>Поле &quot;%1&quot; не является текстом.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MiB.</source>
        <translation>Размер файла превышает %1 МиБ.</translation>
    </message>
    <message>
        <source>The path is not a regular file.</source>
        <translation>Путь не указывает на обычный файл.</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1.</source>
        <translation>Не удаётся открыть файл: %1.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Не удаётся прочитать файл: %1.</translation>
    </message>
    <message>
        <source>The file is not valid JSON: %1 at offset %2.</source>
        <translation>Файл не является корректным JSON: %1 (смещение %2).</translation>
    </message>
    <message>
        <source>The file does not hold a JSON object.</source>
        <translation>Файл не содержит объект JSON.</translation>
    </message>
    <message>
        <source>The file cannot be written: %1.</source>
        <translation>Не удаётся записать файл: %1.</translation>
    </message>
    <message>
        <source>The file permissions cannot be set: %1.</source>
        <translation>Не удаётся установить права доступа к файлу: %1.</translation>
    </message>
    <message>
        <source>No configuration file is open.</source>
        <translation>Файл конфигурации не открыт.</translation>
    </message>
    <message>
        <source>The file has more than %1 top-level members.</source>
        <translation>Число полей верхнего уровня в файле превышает %1.</translation>
    </message>
    <message>
        <source>A top-level member name is longer than %1 characters.</source>
        <translation>Длина имени поля верхнего уровня превышает допустимую (%1 симв.).</translation>
    </message>
    <message>
        <source>A top-level member name holds a control character.</source>
        <translation>Имя поля верхнего уровня содержит управляющий символ.</translation>
    </message>
    <message>
        <source>The file has an unknown format.</source>
        <translation>Файл имеет неизвестный формат.</translation>
    </message>
    <message>
        <source>The section &quot;%1&quot; is not valid.</source>
        <translation>Секция &quot;%1&quot; некорректна.</translation>
    </message>
</context>
<context>
    <name>ConfigSectionCheck</name>
    <message>
        <source>%1: a number is expected.</source>
        <translation>%1: ожидается число.</translation>
    </message>
    <message>
        <source>%1: a whole number is expected.</source>
        <translation>%1: ожидается целое число.</translation>
    </message>
    <message>
        <source>%1: %2 is out of range (%3 to %4).</source>
        <translation>%1: значение %2 вне допустимого диапазона (от %3 до %4).</translation>
    </message>
    <message>
        <source>%1: a text is expected.</source>
        <translation>%1: ожидается текст.</translation>
    </message>
    <message>
        <source>%1: the text is longer than %2 bytes.</source>
        <translation>%1: текст длиннее %2 байт.</translation>
    </message>
    <message>
        <source>%1: a JSON object is expected.</source>
        <translation>%1: ожидается объект JSON.</translation>
    </message>
    <message>
        <source>%1: 0 or 1 is expected.</source>
        <translation>%1: ожидается 0 или 1.</translation>
    </message>
    <message>
        <source>%1: true or false is expected.</source>
        <translation>%1: ожидается true или false.</translation>
    </message>
    <message>
        <source>%1: only hexadecimal digits are allowed.</source>
        <translation>%1: допускаются только шестнадцатеричные цифры.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not an IPv4 address.</source>
        <translation>%1: «%2» не является адресом IPv4.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not an IPv6 address.</source>
        <translation>%1: «%2» не является адресом IPv6.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a phone number.</source>
        <translation>%1: «%2» не является номером телефона.</translation>
    </message>
    <message>
        <source>%1: a JSON array is expected.</source>
        <translation>%1: ожидается массив JSON.</translation>
    </message>
    <message>
        <source>%1: more than %2 elements.</source>
        <translation>%1: больше %2 элементов.</translation>
    </message>
    <message>
        <source>%1: the number is missing.</source>
        <translation>%1: номер отсутствует.</translation>
    </message>
    <message>
        <source>%1: %2 is listed twice.</source>
        <translation>%1: %2 указан дважды.</translation>
    </message>
</context>
<context>
    <name>CoordinatorCore</name>
    <message>
        <source>Managing user</source>
        <translation>Управляющий пользователь</translation>
    </message>
</context>
<context>
    <name>DateTimeSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Current device time:</source>
        <translation>Текущее время прибора:</translation>
    </message>
    <message>
        <source>Use GSM Network time</source>
        <translation>Время сети GSM</translation>
    </message>
    <message>
        <source>Use GSM network timezone</source>
        <translation>Часовой пояс сети GSM</translation>
    </message>
    <message>
        <source>Daylight saving time</source>
        <translation>Летнее время</translation>
    </message>
    <message>
        <source>NTP / HTP synchronization</source>
        <translation>Синхронизация NTP / HTP</translation>
    </message>
    <message>
        <source>Server address:</source>
        <translation>Адрес сервера:</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Date and time:</source>
        <translation>Дата и время:</translation>
    </message>
    <message>
        <source>Timezone:</source>
        <translation>Часовой пояс:</translation>
    </message>
</context>
<context>
    <name>DebugSettingsWidget</name>
    <message>
        <source>Debug settings</source>
        <translation>Настройки отладки</translation>
    </message>
    <message>
        <source>Test server</source>
        <translation>Тестовый сервер</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC-адрес</translation>
    </message>
    <message>
        <source>Reset MAC to default</source>
        <translation>Сбросить MAC по умолчанию</translation>
    </message>
    <message>
        <source>Reset the MAC address to the panel&apos;s default and save it?</source>
        <translation>Сбросить MAC-адрес на заводской адрес прибора и сохранить его?</translation>
    </message>
</context>
<context>
    <name>DeleteById</name>
    <message>
        <source>Remove one radio device by number</source>
        <translation>Удалить одно радиоустройство по номеру</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Delete by number</source>
        <translation>Удаление по номеру</translation>
    </message>
    <message>
        <source>Remove group of radio devices</source>
        <translation>Удалить группу радиоустройств</translation>
    </message>
    <message>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <source>To</source>
        <translation>По</translation>
    </message>
    <message>
        <source>Delete radio device %1?</source>
        <translation>Удалить радиоустройство %1?</translation>
    </message>
    <message>
        <source>Delete radio devices %1 to %2?</source>
        <translation>Удалить радиоустройства с %1 по %2?</translation>
    </message>
</context>
<context>
    <name>DeviceSettingsWidget</name>
    <message>
        <source>GroupBox</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Enable low power mode</source>
        <translation>Включить режим пониженного энергопотребления</translation>
    </message>
    <message>
        <source>Allow configuration with closed case</source>
        <translation>Разрешить настройку при закрытом корпусе</translation>
    </message>
    <message>
        <source>Send repeated alarms for same partition</source>
        <translation>Повторные тревоги по тому же разделу</translation>
    </message>
    <message>
        <source>Send repeated alarms for same sensor</source>
        <translation>Повторные тревоги от того же датчика</translation>
    </message>
    <message>
        <source>Send repeated fire alarms for same partition</source>
        <translation>Повторные пожарные тревоги по тому же разделу</translation>
    </message>
    <message>
        <source>Send repeated fire alarms for same sensor</source>
        <translation>Повторные пожарные тревоги от того же датчика</translation>
    </message>
    <message>
        <source>Send repeated event for every take on and take off</source>
        <translation>Повторное событие при каждом взятии и снятии</translation>
    </message>
    <message>
        <source>Send repeated event for every take on and take off to outputs</source>
        <translation>Повторное событие при каждом взятии и снятии для выходов</translation>
    </message>
</context>
<context>
    <name>Dezizave</name>
    <message>
        <source>There is no connected device</source>
        <translation>Нет подключённого прибора</translation>
    </message>
    <message>
        <source>Connect device</source>
        <translation>Подключение прибора</translation>
    </message>
    <message>
        <source>The device is already connected. You can&apos;t connect to the device twice.</source>
        <translation>Прибор уже подключён. Повторное подключение к прибору невозможно.</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Критическая ошибка</translation>
    </message>
    <message>
        <source>No write permissions.</source>
        <translation>Нет прав на запись.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>sensor</source>
        <translation>датчики</translation>
    </message>
    <message>
        <source>partition</source>
        <translation>разделы</translation>
    </message>
    <message>
        <source>output</source>
        <translation>выходы</translation>
    </message>
    <message>
        <source>iButton</source>
        <translation>iButton</translation>
    </message>
    <message>
        <source>beeper</source>
        <translation>звуковая индикация</translation>
    </message>
    <message>
        <source>leds</source>
        <translation>световая индикация</translation>
    </message>
    <message>
        <source>object</source>
        <translation>объект</translation>
    </message>
    <message>
        <source>device</source>
        <translation>прибор</translation>
    </message>
    <message>
        <source>wireless</source>
        <translation>радиоканал</translation>
    </message>
    <message>
        <source>gsm</source>
        <translation>GSM</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>шлейф</translation>
    </message>
    <message>
        <source>ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>user</source>
        <translation>пользователи</translation>
    </message>
    <message>
        <source>direction</source>
        <translation>направления доставки</translation>
    </message>
    <message>
        <source>Compatibility errors found in:
%1</source>
        <translation>Обнаружены ошибки совместимости в настройках:
%1</translation>
    </message>
    <message>
        <source>It is necessary to set the correct time in the device. The difference with the system time is more than a minute (%1 seconds)</source>
        <translation>Необходимо установить в приборе правильное время. Расхождение с системным временем превышает минуту (%1 с)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Не выбрано</translation>
    </message>
    <message>
        <source>Failed to open the file.</source>
        <translation>Не удалось открыть файл.</translation>
    </message>
    <message>
        <source>The configuration file contains errors in Json format.</source>
        <translation>Файл конфигурации содержит ошибки формата JSON.</translation>
    </message>
    <message>
        <source>Can not write file.</source>
        <translation>Не удалось записать файл.</translation>
    </message>
    <message>
        <source>Configuration cannot be loaded if there are locked partitions.</source>
        <translation>Конфигурацию нельзя загрузить, пока есть разделы, взятые на охрану.</translation>
    </message>
    <message>
        <source>Configuration loading</source>
        <translation>Загрузка конфигурации</translation>
    </message>
    <message>
        <source>&lt;p&gt;The selected configuration file has an unknown format and cannot be downloaded.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Выбранный файл конфигурации имеет неизвестный формат и не может быть загружен.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>The configuration file contains errors and cannot be loaded into the device. Nothing was written.
%1</source>
        <translation>Файл конфигурации содержит ошибки и не может быть загружен в прибор. Ничего не записано.
%1</translation>
    </message>
    <message>
        <source>A configuration is being loaded into the device already.</source>
        <translation>Конфигурация уже загружается в прибор.</translation>
    </message>
    <message>
        <source>the logged-in user is missing from the users.</source>
        <translation>вошедшего пользователя нет среди пользователей.</translation>
    </message>
    <message>
        <source>the logged-in user is missing from the users of the file.</source>
        <translation>вошедшего пользователя нет среди пользователей файла.</translation>
    </message>
    <message>
        <source>the keys, directions or Ethernet settings could not be written.</source>
        <translation>не удалось записать ключи, направления или настройки Ethernet.</translation>
    </message>
    <message>
        <source>the device did not take all settings in time.</source>
        <translation>прибор не принял все настройки вовремя.</translation>
    </message>
    <message>
        <source>Loading the configuration stopped: %1
The device was not restarted; its settings may be incomplete.</source>
        <translation>Загрузка конфигурации остановлена: %1
Прибор не перезагружен; его настройки могут быть неполными.</translation>
    </message>
    <message>
        <source>Download.</source>
        <translation>Скачать.</translation>
    </message>
    <message>
        <source>&lt;p&gt;The selected configuration file has an outdated format and cannot be opened. To view the configuration from this file, install the configurator version 1.03.4167.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Выбранный файл конфигурации имеет устаревший формат и не может быть открыт. Чтобы просмотреть конфигурацию из этого файла, установите конфигуратор версии 1.03.4167.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Configurator version 1.03.4167: </source>
        <translation>&lt;p&gt;Конфигуратор версии 1.03.4167: </translation>
    </message>
    <message>
        <source>Viewing cofiguration file</source>
        <translation>Просмотр файла конфигурации</translation>
    </message>
    <message>
        <source>Do you want to continue in this window and disconnect from the device?</source>
        <translation>Продолжить в этом окне и отключиться от прибора?</translation>
    </message>
    <message>
        <source>In the current window</source>
        <translation>В текущем окне</translation>
    </message>
    <message>
        <source>In a new window</source>
        <translation>В новом окне</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>A new window for the file could not be started:
%1</source>
        <translation>Не удалось открыть новое окно для файла:
%1</translation>
    </message>
    <message>
        <source>&lt;p&gt;The selected configuration file has an unknown format and cannot be opened.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Выбранный файл конфигурации имеет неизвестный формат и не может быть открыт.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>No configuration file is open.</source>
        <translation>Файл конфигурации не открыт.</translation>
    </message>
    <message>
        <source>The change could not be saved to the configuration file.
%1</source>
        <translation>Изменение не удалось сохранить в файл конфигурации.
%1</translation>
    </message>
    <message>
        <source>The configuration cannot be loaded: the users of the file are not valid for this device or the logged-in user is missing from them. Nothing was written into the device.</source>
        <translation>Конфигурацию нельзя загрузить: пользователи файла не подходят для этого прибора или среди них нет вошедшего пользователя. В прибор ничего не записано.</translation>
    </message>
    <message>
        <source>the device refused a user of the file.</source>
        <translation>прибор отклонил пользователя из файла.</translation>
    </message>
    <message>
        <source>The device has %1 radio devices that are not in the configuration file:
%2
Loading the file deletes them from the device. Continue?</source>
        <translation>В приборе %1 радиоустройств, которых нет в файле конфигурации:
%2
Загрузка файла удалит их из прибора. Продолжить?</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... и ещё %1</translation>
    </message>
    <message>
        <source>the device ended the session.</source>
        <translation>прибор завершил сеанс.</translation>
    </message>
    <message>
        <source>the device was disconnected.</source>
        <translation>прибор был отключён.</translation>
    </message>
    <message>
        <source>The configuration file cannot be loaded into this device. Nothing was written.
%1</source>
        <translation>Файл конфигурации не может быть загружен в этот прибор. Ничего не записано.
%1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Loading the configuration stopped: %1
The file was only partly written; the device was not restarted and its settings may be incomplete.
Sections sent to the device (the last one may be incomplete): %2</source>
        <translation>Загрузка конфигурации остановлена: %1
Файл записан лишь частично; прибор не перезапущен, его настройки могут быть неполными.
Разделы, отправленные в прибор (последний может быть неполным): %2</translation>
    </message>
    <message>
        <source>These sections of the configuration file hold values that File &gt; Load settings refuses; the file cannot be loaded into a device as it is:
%1</source>
        <translation>Эти разделы файла конфигурации содержат значения, которые отклоняет команда «Файл &gt; Загрузить настройки»; в таком виде файл нельзя загрузить в прибор:
%1</translation>
    </message>
</context>
<context>
    <name>DirectionSettings</name>
    <message>
        <source>Direction #%1</source>
        <translation>Направление №%1</translation>
    </message>
    <message>
        <source>%1 directions updated from JSON</source>
        <translation>Направлений обновлено из JSON: %1</translation>
    </message>
    <message>
        <source>%1: %2 is not a value the device knows (0 to %3).</source>
        <translation>%1: %2 — значение, неизвестное прибору (от 0 до %3).</translation>
    </message>
    <message>
        <source>channelType: %1 is not a channel type the device knows.</source>
        <translation>channelType: %1 — тип канала, неизвестный прибору.</translation>
    </message>
    <message>
        <source>%1: %2 is not a link channel the device knows (%3 to %4).</source>
        <translation>%1: %2 — канал связи, неизвестный прибору (от %3 до %4).</translation>
    </message>
    <message>
        <source>settings/hostname: &quot;%1&quot; is a host name, but useDNS is 0.</source>
        <translation>settings/hostname: «%1» — имя узла, но useDNS равно 0.</translation>
    </message>
    <message>
        <source>test/timeMin: %1 is not a minute of the day (0 to %2).</source>
        <translation>test/timeMin: %1 — не минута суток (от 0 до %2).</translation>
    </message>
    <message>
        <source>%1[%2]/%3: direction %4 does not exist on this device (0 to %5).</source>
        <translation>%1[%2]/%3: направления %4 нет в этом приборе (от 0 до %5).</translation>
    </message>
</context>
<context>
    <name>DirectionSettingsWidget</name>
    <message>
        <source>Direction settings</source>
        <translation>Настройки направления</translation>
    </message>
    <message>
        <source>Direction name:</source>
        <translation>Название направления:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Partitions and events</source>
        <translation>Разделы и события</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Основной</translation>
    </message>
    <message>
        <source>Reserve 1</source>
        <translation>Резервный 1</translation>
    </message>
    <message>
        <source>Reserve 2</source>
        <translation>Резервный 2</translation>
    </message>
    <message>
        <source>Partitions</source>
        <translation>Разделы</translation>
    </message>
    <message>
        <source>Events that would be sent through this Notifier</source>
        <translation>События, передаваемые по этому направлению</translation>
    </message>
    <message>
        <source>New Column</source>
        <translation>Новый столбец</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сбросить по умолчанию</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Partition events</source>
        <translation>События разделов</translation>
    </message>
    <message>
        <source>Sensor events</source>
        <translation>События датчиков</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Питание</translation>
    </message>
    <message>
        <source>System events</source>
        <translation>Системные события</translation>
    </message>
    <message>
        <source>Out events</source>
        <translation>События выходов</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Executive devices</source>
        <translation>Исполнительные устройства</translation>
    </message>
    <message>
        <source>Phone number is empty.</source>
        <translation>Номер телефона не задан.</translation>
    </message>
    <message>
        <source>Phone number is empty. (Reserve </source>
        <translation>Номер телефона не задан. (Резервный </translation>
    </message>
    <message>
        <source>Settings saving</source>
        <translation>Сохранение настроек</translation>
    </message>
</context>
<context>
    <name>DirectionsWidget</name>
    <message>
        <source>Direction name</source>
        <translation>Название направления</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Основной</translation>
    </message>
    <message>
        <source>Reserve 1</source>
        <translation>Резервный 1</translation>
    </message>
    <message>
        <source>Reserve 2</source>
        <translation>Резервный 2</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Handled event:</source>
        <translation>Обрабатываемое событие:</translation>
    </message>
    <message>
        <source>Reset translations</source>
        <translation>Сбросить передачи</translation>
    </message>
    <message>
        <source>Direction &quot;%1&quot; was changed in the panel.
Show the panel&apos;s settings and drop your changes?</source>
        <translation>Направление &quot;%1&quot; изменено в приборе.
Показать настройки прибора и отменить ваши изменения?</translation>
    </message>
    <message>
        <source>Direction was modified</source>
        <translation>Направление изменено</translation>
    </message>
    <message>
        <source>Direction &quot;%1&quot; was modified.
The changes can&apos;t be saved now. Do you want to discard them?</source>
        <translation>Направление &quot;%1&quot; изменено.
Сейчас изменения нельзя сохранить. Отменить их?</translation>
    </message>
    <message>
        <source>Direction &quot;%1&quot; was modified.
Illegal settings can&apos;t be saved.</source>
        <translation>Направление &quot;%1&quot; изменено.
Недопустимые настройки не могут быть сохранены.</translation>
    </message>
    <message>
        <source>Direction &quot;%1&quot; was modified.
Do you want to save changes?</source>
        <translation>Направление &quot;%1&quot; изменено.
Сохранить изменения?</translation>
    </message>
    <message>
        <source>The phone number field is empty!
Settings &quot;%1&quot; cannot be saved.</source>
        <translation>Поле номера телефона пустое!
Настройки &quot;%1&quot; не могут быть сохранены.</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>All events have been sent. Waiting for new events</source>
        <translation>Все события отправлены. Ожидание новых событий</translation>
    </message>
    <message>
        <source>Do you really want to clear all tranlations?</source>
        <translation>Вы действительно хотите сбросить все передачи?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Changing settings is only available when all sections are untaken</source>
        <translation>Изменение настроек доступно, только когда все разделы сняты с охраны</translation>
    </message>
</context>
<context>
    <name>EthernetSettingsWidget</name>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>MAC address</source>
        <translation>MAC адрес</translation>
    </message>
    <message>
        <source>Changed to</source>
        <translation>Изменён на</translation>
    </message>
    <message>
        <source>Get verify code</source>
        <translation>Получить код верификации</translation>
    </message>
    <message>
        <source>Device domain name</source>
        <translation>Доменное имя устройства</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>GPRS</source>
        <translation>GPRS</translation>
    </message>
    <message>
        <source>Network connection channel</source>
        <translation>Канал подключения к сети</translation>
    </message>
    <message>
        <source>Data saving mode</source>
        <translation>Режим экономии трафика</translation>
    </message>
    <message>
        <source>Allow remote management through the Zephrin service (online.zephrin.net)</source>
        <translation>Разрешить удаленное управление через сервис Zephrin (online.zephrin.net)</translation>
    </message>
    <message>
        <source>Get settings automatically</source>
        <translation>Получать настройки автоматически</translation>
    </message>
    <message>
        <source>Use as a server</source>
        <translation>Использовать как сервер</translation>
    </message>
    <message>
        <source>Manual setup</source>
        <translation>Ручная настройка</translation>
    </message>
    <message>
        <source>IPv4 address</source>
        <translation>Адрес IPv4</translation>
    </message>
    <message>
        <source>Subnet mask</source>
        <translation>Маска подсети</translation>
    </message>
    <message>
        <source>Default gateway</source>
        <translation>Основной шлюз</translation>
    </message>
    <message>
        <source>Preferred DNS server</source>
        <translation>Предпочтительный DNS сервер</translation>
    </message>
    <message>
        <source>Alternative DNS server</source>
        <translation>Альтернативный DNS сервер</translation>
    </message>
    <message>
        <source>Local IPv6 server</source>
        <translation>Локальный IPv6 адрес</translation>
    </message>
    <message>
        <source>Global IPv6 server</source>
        <translation>Глобальный IPv6 адрес</translation>
    </message>
    <message>
        <source>Preferred DNS IPv6</source>
        <translation>Предпочтительный DNS IPv6</translation>
    </message>
    <message>
        <source>Alternative DNS IPv6</source>
        <translation>Альтернативный DNS IPv6</translation>
    </message>
    <message>
        <source>The most important settings in the world</source>
        <translation>Самые важные настройки в мире</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>The magic word</source>
        <translation>Волшебное слово</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>These addresses of the configuration file are not IPv6 addresses and were not taken:
%1</source>
        <translation>Эти адреса файла конфигурации не являются адресами IPv6 и не были приняты:
%1</translation>
    </message>
    <message>
        <source>Data is not correct</source>
        <translation>Данные некорректны</translation>
    </message>
    <message>
        <source>The data is incorrect in this settings:
%1</source>
        <translation>Некорректные данные в настройках:
%1</translation>
    </message>
    <message>
        <source>A reboot is required to apply the settings. Do you want to reload?</source>
        <translation>Для применения настроек требуется перезагрузка. Перезагрузить?</translation>
    </message>
    <message>
        <source>Settings was modified</source>
        <translation>Настройки изменены</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Remote control needs the contact phone number of the panel&apos;s first user. Please add the phone number to that user&apos;s profile.</source>
        <translation>Для удаленного управления нужен контактный номер телефона первого пользователя прибора. Добавьте номер телефона в профиль этого пользователя.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Verify code</source>
        <translation>Код верификации</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>Remote management</source>
        <translation>Удалённое управление</translation>
    </message>
    <message>
        <source>Wi-Fi name</source>
        <translation>Имя Wi-Fi</translation>
    </message>
    <message>
        <source>Wi-Fi password: changed</source>
        <translation>Пароль Wi-Fi: изменён</translation>
    </message>
    <message>
        <source>Address mode</source>
        <translation>Режим адресации</translation>
    </message>
    <message>
        <source>Address mode flags</source>
        <translation>Флаги режима адресации</translation>
    </message>
    <message>
        <source>DHCP server</source>
        <translation>DHCP-сервер</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
</context>
<context>
    <name>FactoryResetWidget</name>
    <message>
        <source>Restoring factory settings</source>
        <translation>Восстановление заводских настроек</translation>
    </message>
    <message>
        <source>Warning! All settings will be lost!</source>
        <translation>Внимание! Все настройки будут потеряны!</translation>
    </message>
    <message>
        <source>Factory reset</source>
        <translation>Сброс к заводским настройкам</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Restoring factory settings. Do not turn off device.</source>
        <translation>Восстановление заводских настроек. Не выключайте прибор.</translation>
    </message>
</context>
<context>
    <name>FirmwareWriteFlow</name>
    <message>
        <source>Flash erase failed</source>
        <translation>Не удалось стереть флеш-память</translation>
    </message>
    <message>
        <source>Flash erase failed: %1</source>
        <translation>Не удалось стереть флеш-память: %1</translation>
    </message>
    <message>
        <source>The web data holds no line</source>
        <translation>В веб-данных нет ни одной строки</translation>
    </message>
    <message>
        <source>Line %1 of the web data is %2 bytes long; a record takes at most %3</source>
        <translation>Строка %1 веб-данных длиной %2 байт; запись вмещает не более %3</translation>
    </message>
    <message>
        <source>The firmware image holds no data</source>
        <translation>В образе прошивки нет данных</translation>
    </message>
</context>
<context>
    <name>GSMSettingsWidget</name>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Enable GSM</source>
        <translation>Включить GSM</translation>
    </message>
    <message>
        <source>Enable GPRS</source>
        <translation>Включить GPRS</translation>
    </message>
    <message>
        <source>Enable reserve SIM-card</source>
        <translation>Включить резервную SIM-карту</translation>
    </message>
    <message>
        <source>Redirect USSD</source>
        <translation>Перенаправлять USSD</translation>
    </message>
    <message>
        <source>Enable Transmit</source>
        <translation>Включить передачу</translation>
    </message>
    <message>
        <source>Balance notification threshold</source>
        <translation>Порог уведомления о балансе</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>SIM %1</source>
        <translation>SIM %1</translation>
    </message>
    <message>
        <source>Disable PIN</source>
        <translation>Отключить PIN</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>USSD for balance check</source>
        <translation>USSD запроса баланса</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
    <message>
        <source>APN</source>
        <translation>APN</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>These texts of the configuration file are too long for the panel and were not taken:
%1</source>
        <translation>Эти тексты файла конфигурации слишком длинны для прибора и не были приняты:
%1</translation>
    </message>
    <message>
        <source>Settings was changed</source>
        <translation>Настройки изменены</translation>
    </message>
    <message>
        <source>SIM %1: %2</source>
        <translation>SIM %1: %2</translation>
    </message>
    <message>
        <source>The panel cannot store these texts; they are too long (the sign № takes three of the 50 places):
%1</source>
        <translation>Прибор не может сохранить эти тексты, они слишком длинные (знак № занимает три из 50 мест):
%1</translation>
    </message>
    <message>
        <source>Unable to save PIN with invalid value</source>
        <translation>Невозможно сохранить некорректный PIN</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Enable PIN</source>
        <translation>Включить PIN</translation>
    </message>
</context>
<context>
    <name>GSMStatusWidget</name>
    <message>
        <source>GSM module status</source>
        <translation>Состояние модуля GSM</translation>
    </message>
    <message>
        <source>Test SMS</source>
        <translation>Тестовое SMS</translation>
    </message>
    <message>
        <source>Power:</source>
        <translation>Питание:</translation>
    </message>
    <message>
        <source>Active:</source>
        <translation>Активная:</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>SIM %1</source>
        <translation>SIM %1</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Нет связи</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>На связи</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Connection denied</source>
        <translation>В подключении отказано</translation>
    </message>
    <message>
        <source>No SIM-card</source>
        <translation>Нет SIM-карты</translation>
    </message>
    <message>
        <source>Roaming</source>
        <translation>Роуминг</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>No carrier</source>
        <translation>Нет сети</translation>
    </message>
    <message>
        <source>Home network</source>
        <translation>Домашняя сеть</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>Network registration denied</source>
        <translation>В регистрации в сети отказано</translation>
    </message>
    <message>
        <source>(GSM)</source>
        <translation>(GSM)</translation>
    </message>
    <message>
        <source>(GPRS)</source>
        <translation>(GPRS)</translation>
    </message>
    <message>
        <source>(EDGE)</source>
        <translation>(EDGE)</translation>
    </message>
    <message>
        <source>(3G)</source>
        <translation>(3G)</translation>
    </message>
    <message>
        <source>(LTE)</source>
        <translation>(LTE)</translation>
    </message>
    <message>
        <source>(Unknown)</source>
        <translation>(Неизвестно)</translation>
    </message>
    <message>
        <source>IMEI:</source>
        <translation>IMEI:</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>Баланс:</translation>
    </message>
    <message>
        <source>Request balance</source>
        <translation>Запросить баланс</translation>
    </message>
    <message>
        <source>Set active</source>
        <translation>Сделать активной</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Оператор:</translation>
    </message>
    <message>
        <source>Network state:</source>
        <translation>Состояние сети:</translation>
    </message>
    <message>
        <source>GPRS state:</source>
        <translation>Состояние GPRS:</translation>
    </message>
    <message>
        <source>Signal level:</source>
        <translation>Уровень сигнала:</translation>
    </message>
    <message>
        <source>No signal</source>
        <translation>Нет сигнала</translation>
    </message>
    <message>
        <source>%1 dBm</source>
        <translation>%1 дБм</translation>
    </message>
    <message>
        <source>Expenses:</source>
        <translation>Расходы:</translation>
    </message>
    <message>
        <source>Test SMS has been send.</source>
        <translation>Тестовое SMS отправлено.</translation>
    </message>
</context>
<context>
    <name>HIDDeviceFinder</name>
    <message>
        <source>New device connected: %1</source>
        <translation>Подключено новое устройство: %1</translation>
    </message>
    <message>
        <source>VID: %1  PID: %2</source>
        <translation>VID: %1  PID: %2</translation>
    </message>
    <message>
        <source>Manufacturer: %1</source>
        <translation>Производитель: %1</translation>
    </message>
    <message>
        <source>Product: %1</source>
        <translation>Продукт: %1</translation>
    </message>
    <message>
        <source>Enable HID device find timer</source>
        <translation>Включение таймера поиска HID-устройств</translation>
    </message>
    <message>
        <source>Disable HID device find timer</source>
        <translation>Отключение таймера поиска HID-устройств</translation>
    </message>
</context>
<context>
    <name>IButtonAddDialog</name>
    <message>
        <source>Add new IButton</source>
        <translation>Добавить новый ключ iButton</translation>
    </message>
    <message>
        <source>Edit key %1 settings</source>
        <translation>Изменение настроек ключа %1</translation>
    </message>
    <message>
        <source>Enter key identificator:</source>
        <translation>Введите идентификатор ключа:</translation>
    </message>
    <message>
        <source>Input new key identificator:</source>
        <translation>Введите новый идентификатор ключа:</translation>
    </message>
    <message>
        <source>Enter user:</source>
        <translation>Выберите пользователя:</translation>
    </message>
    <message>
        <source>Select new user:</source>
        <translation>Выберите нового пользователя:</translation>
    </message>
    <message>
        <source>Enter access law:</source>
        <translation>Выберите право доступа:</translation>
    </message>
    <message>
        <source>Input new access law:</source>
        <translation>Выберите новое право доступа:</translation>
    </message>
    <message>
        <source>Enter controlled partitions:</source>
        <translation>Выберите управляемые разделы:</translation>
    </message>
    <message>
        <source>Input new controlled partitions:</source>
        <translation>Выберите новые управляемые разделы:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Не выбрано</translation>
    </message>
    <message>
        <source>You can&apos;t create a key with ID 0.</source>
        <translation>Нельзя создать ключ с идентификатором 0.</translation>
    </message>
    <message>
        <source>A key with this name already exists.</source>
        <translation>Ключ с таким идентификатором уже существует.</translation>
    </message>
</context>
<context>
    <name>IButtonConfig</name>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
</context>
<context>
    <name>IButtonConfigWidget</name>
    <message>
        <source>Card reader LEDs</source>
        <translation>Индикация считывателя ключей</translation>
    </message>
    <message>
        <source>1 LED, First touch - status, next - arm/disarm</source>
        <translation>1 светодиод, первое касание - состояние, следующие - взятие/снятие</translation>
    </message>
    <message>
        <source>1 LED, First touch - status, second - arm/disarm</source>
        <translation>1 светодиод, первое касание - состояние, второе - взятие/снятие</translation>
    </message>
    <message>
        <source>2 LED, First touch - status, next - arm/disarm</source>
        <translation>2 светодиода, первое касание - состояние, следующие - взятие/снятие</translation>
    </message>
    <message>
        <source>2 LED, First touch - status, second - arm/disarm</source>
        <translation>2 светодиода, первое касание - состояние, второе - взятие/снятие</translation>
    </message>
    <message>
        <source>2 LEDs, Show status always, on touch - arm/disarm</source>
        <translation>2 светодиода, состояние показывается всегда, касание - взятие/снятие</translation>
    </message>
    <message>
        <source>Card reader LED Mode</source>
        <translation>Режим индикации считывателя</translation>
    </message>
    <message>
        <source>Invert card reader led</source>
        <translation>Инвертировать индикацию считывателя</translation>
    </message>
    <message>
        <source>Partitions for displaying status</source>
        <translation>Разделы для отображения состояния</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>IButtonModel</name>
    <message>
        <source>No partitions</source>
        <translation>Нет разделов</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Не назначен</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Partitions</source>
        <translation>Разделы</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Права</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>%1 keys added from JSON</source>
        <translation>Добавлено ключей из JSON: %1</translation>
    </message>
    <message>
        <source>%1: %2 keys, the device holds %3.</source>
        <translation>%1: ключей %2, прибор вмещает %3.</translation>
    </message>
</context>
<context>
    <name>IButtonPermissionDelegate</name>
    <message>
        <source>couldn&apos;t set combo box index</source>
        <translation>не удалось выбрать элемент списка</translation>
    </message>
</context>
<context>
    <name>IButtonUserDelegate</name>
    <message>
        <source>Not set</source>
        <translation>Не назначен</translation>
    </message>
</context>
<context>
    <name>IButtonsWidget</name>
    <message>
        <source>Add via reader</source>
        <translation>Добавить через считыватель</translation>
    </message>
    <message>
        <source>Add manually</source>
        <translation>Добавить вручную</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>The reader learns keys: touch it with each new key</source>
        <translation>Считыватель запоминает ключи: приложите к нему каждый новый ключ</translation>
    </message>
    <message>
        <source>You cannot create more than 64 keys.</source>
        <translation>Нельзя создать больше 64 ключей.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Failed to add a new key.</source>
        <translation>Не удалось добавить новый ключ.</translation>
    </message>
    <message>
        <source>To perform the actions you need to choose a key from the list.</source>
        <translation>Чтобы выполнить действие, выберите ключ в списке.</translation>
    </message>
    <message>
        <source>
and %1 more keys.
</source>
        <translation>
и ещё %1 ключей.
</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to delete key(s): %1</source>
        <translation>
            <numerusform>Вы действительно хотите удалить ключ: %1</numerusform>
            <numerusform>Вы действительно хотите удалить ключи: %1</numerusform>
            <numerusform>Вы действительно хотите удалить ключи: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Changing settings is only available when all sections are untaken</source>
        <translation>Изменение настроек доступно, только когда все разделы сняты с охраны</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Num</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Источник</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Data </source>
        <translation>Дата </translation>
    </message>
    <message>
        <source>Auto take</source>
        <translation>Автовзятие</translation>
    </message>
    <message>
        <source>Deleted keychain</source>
        <translation>Удалённый брелок</translation>
    </message>
    <message>
        <source>Unknown event source: %1</source>
        <translation>Неизвестный источник события: %1</translation>
    </message>
    <message>
        <source>Unknown or deleted sensor #%1</source>
        <translation>Неизвестный или удалённый датчик #%1</translation>
    </message>
    <message>
        <source>Unknown or deleted sensor. Serial number #%1</source>
        <translation>Неизвестный или удаленный прибор. Серийный номер  #%1</translation>
    </message>
    <message>
        <source>Partition #%1</source>
        <translation>Раздел №%1</translation>
    </message>
    <message>
        <source>User #%1</source>
        <translation>Пользователь №%1</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Основной</translation>
    </message>
    <message>
        <source>Reserve 1</source>
        <translation>Резервный 1</translation>
    </message>
    <message>
        <source>Reserve 2</source>
        <translation>Резервный 2</translation>
    </message>
    <message>
        <source>Channel #%1</source>
        <translation>Канал №%1</translation>
    </message>
    <message>
        <source>Sensor/Counter %1. Normal</source>
        <translation>Датчик/Счётчик %1. Норма</translation>
    </message>
    <message>
        <source>Counter %1. </source>
        <translation>Счётчик %1. </translation>
    </message>
    <message>
        <source>eliminated</source>
        <comment>jornal</comment>
        <translation>устранено</translation>
    </message>
    <message>
        <source>Leak</source>
        <translation>Протечка</translation>
    </message>
    <message>
        <source>Leak has been eliminated</source>
        <translation>Протечка устранена</translation>
    </message>
    <message>
        <source>Sensor %1. </source>
        <translation>Датчик %1. </translation>
    </message>
    <message>
        <source>%1. %2. %3 %4℃</source>
        <translation>%1. %2: %3 %4℃</translation>
    </message>
    <message>
        <source>Temperature: </source>
        <translation>Температура: </translation>
    </message>
    <message>
        <source>%1. %2. %3 %4%</source>
        <translation>%1. %2. %3 %4%</translation>
    </message>
    <message>
        <source>Humidity: </source>
        <translation>Влажность: </translation>
    </message>
    <message>
        <source>Valve %1. </source>
        <translation>Кран %1. </translation>
    </message>
    <message>
        <source>Wet cleaning mode is %1</source>
        <translation>Режим влажной уборки %1</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>включен</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>выключен</translation>
    </message>
    <message>
        <source>User: %1</source>
        <translation>Пользователь: %1</translation>
    </message>
    <message>
        <source>Sensor: %1</source>
        <translation>Датчик: %1</translation>
    </message>
    <message>
        <source>Sensor #%1</source>
        <translation>Датчик #%1</translation>
    </message>
    <message>
        <source>Sensor №%1</source>
        <translation>Датчик №%1</translation>
    </message>
    <message>
        <source>Unknown user</source>
        <translation>Неизвестный пользователь</translation>
    </message>
    <message>
        <source>%4 Key #%1 (%3) : %2</source>
        <translation>%4 ключ #%1 (%3) : %2</translation>
    </message>
    <message>
        <source>%1 Key #%2 (%3) : %4</source>
        <translation>%1 Ключ #%2 (%3) : %4</translation>
    </message>
    <message>
        <source>No sensors</source>
        <translation>Датчики были удалены</translation>
    </message>
    <message>
        <source>%4 Key #%1 (%3) : %2 %5. Failed sensors: %6</source>
        <translation>%4 Ключ #%1 (%3) : %2 %5. Отказ датчика: %6</translation>
    </message>
    <message>
        <source>%4 Key #%1 (%3) : %2 %5</source>
        <translation>%4 Ключ №%1 (%3) : %2 %5</translation>
    </message>
    <message>
        <source>%1 Key #%2 (%3) : %4 %5</source>
        <translation>%1 Ключ #%2 (%3) : %4 %5</translation>
    </message>
    <message>
        <source>%1: %2. Sensor: %3</source>
        <comment>QuellaK</comment>
        <translation>%1: %2. Датчик: %3</translation>
    </message>
    <message>
        <source>%1: %2. %3</source>
        <translation>%1: %2. %3</translation>
    </message>
    <message>
        <source>%1: %2. %3. Fire alarm not reseted!</source>
        <translation>%1: %2. %3. Пожарная тревога не была сброшена!</translation>
    </message>
    <message>
        <source>%1: %2. %3. Failed sensors: %4</source>
        <translation>%1: %2. %3. Отказ датчика: %4</translation>
    </message>
    <message>
        <source>External management</source>
        <translation>Внешнее управление</translation>
    </message>
    <message>
        <source>Event by temperature</source>
        <translation>Событие по температуре</translation>
    </message>
    <message>
        <source>Unknown event</source>
        <translation>Неизвестное событие</translation>
    </message>
    <message>
        <source>Event by humidity</source>
        <translation>Событие по влажности</translation>
    </message>
    <message>
        <source>Event by CO level</source>
        <translation>Событие по уровню СО</translation>
    </message>
    <message>
        <source>%1. Executive devices. </source>
        <translation>%1. Исполнительные устройства. </translation>
    </message>
    <message>
        <source>Out: %1</source>
        <translation>Выход: %1</translation>
    </message>
    <message>
        <source>Out #%1</source>
        <translation>Выход №%1</translation>
    </message>
    <message>
        <source>Device: %1. Out #%2</source>
        <translation>Датчик: %1. Выход №%2</translation>
    </message>
    <message>
        <source>Device #%1</source>
        <translation>Датчик №%1</translation>
    </message>
    <message>
        <source>. User: </source>
        <translation>. Пользователь: </translation>
    </message>
    <message>
        <source>Unknown system event: %1</source>
        <translation>Неизвестное системное событие: %1</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>User SMS</source>
        <translation>SMS пользователю</translation>
    </message>
    <message>
        <source>Kavrel SMS</source>
        <translation>SMS Kavrel</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>DC09</source>
        <translation>DC09</translation>
    </message>
    <message>
        <source>SurGard</source>
        <translation>SurGard</translation>
    </message>
    <message>
        <source>Unknown channel type: %1</source>
        <translation>Неизвестный тип канала: %1</translation>
    </message>
    <message>
        <source>%1: Changing direction settings %2, Main: %3, Reserve 1: %4, Reserve 2: %5</source>
        <translation>%1: Изменение настроек направления %2, Основной: %3, Резервный 1: %4, Резервный 2: %5</translation>
    </message>
    <message>
        <source>Case opened. Alarm</source>
        <translation>Тревога! Вскрытие корпуса прибора</translation>
    </message>
    <message>
        <source>Case opened</source>
        <translation>Корпус прибора вскрыт</translation>
    </message>
    <message>
        <source>Case closed</source>
        <translation>Корпус прибора закрыт</translation>
    </message>
    <message>
        <source>Reducing the balance on the SIM card %1. Balance: %2</source>
        <translation>Снижение баланса по сим-карте %1. Баланс: %2</translation>
    </message>
    <message>
        <source>login</source>
        <translation>логин</translation>
    </message>
    <message>
        <source>name</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>partitions</source>
        <translation>управляемые разделы</translation>
    </message>
    <message>
        <source>password</source>
        <translation>пароль</translation>
    </message>
    <message>
        <source>phone number</source>
        <translation>номер телефона</translation>
    </message>
    <message>
        <source>sms password</source>
        <translation>пароль SMS</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>уровень доступа</translation>
    </message>
    <message>
        <source>User: %1. User data changed: %2: %3</source>
        <translation>Пользователем: %1. Изменены данные пользователя: %2: %3</translation>
    </message>
    <message>
        <source>User: %1. User added: %2</source>
        <translation>Пользователем: %1. Добавлен пользователь: %2</translation>
    </message>
    <message>
        <source>User: %1. Deleted user: %2</source>
        <translation>Пользователем: %1. Удалён пользователь: %2</translation>
    </message>
    <message>
        <source>User: %1. User data changed: %2</source>
        <translation>Пользователем: %1. Изменены данные пользователя: %2</translation>
    </message>
    <message>
        <source>User logged in: %1</source>
        <translation>Успешная аутентификация: %1</translation>
    </message>
    <message>
        <source>User logged out: %1</source>
        <translation>Пользователь отключен: %1</translation>
    </message>
    <message>
        <source>User auto log out due to inactivity: %1</source>
        <translation>Пользователь отключен по причине неактивности: %1</translation>
    </message>
    <message>
        <source>Login failed. Login: %1</source>
        <translation>Ошибка входа. Логин: %1</translation>
    </message>
    <message>
        <source>Login status broken: event.LogInStatus=%1</source>
        <translation>Событие аутентификации повреждено: event.LogInStatus=%1</translation>
    </message>
    <message>
        <source>Manual firmware restoring to a backup successfully completed. Version changed from %1 to %2. User: %3.</source>
        <translation>Ручное обновление ПО на новую версию успешно завершено. Версия изменена с %1 на %2. Пользователь: %3.</translation>
    </message>
    <message>
        <source>Manual firmware restoring to a base version successfully completed. Version changed from %1 to %2. User: %3.</source>
        <translation>Ручное обновление ПО на базовую версию успешно завершено. Версия изменена с %1 на %2. Пользователь: %3.</translation>
    </message>
    <message>
        <source>Firmware updated successfully completed. Version changed from %1 to %2. User: %3.</source>
        <translation>Обновление ПО на новую версию успешно завершено. Версия изменена с %1 на %2. Пользователь: %3.</translation>
    </message>
    <message>
        <source>Firmware restoring to a backup successfully completed. Version changed from %1 to %2. User: %3.</source>
        <translation>Восстановление ПО на резервную копию успешно завершено. Версия изменена с %1 на %2. Пользователь: %3.</translation>
    </message>
    <message>
        <source>Firmware restoring to a base version successfully completed. Version changed from %1 to %2. User: %3.</source>
        <translation>Восстановление ПО на базовую версию успешно завершено. Версия изменена с %1 на %2. Пользователь: %3.</translation>
    </message>
    <message>
        <source>Bootloader firmware updated successfully completed. Version changed from %1 to %2. User: %3.</source>
        <translation>ПО загрузчика успешно обновлено. Версия изменена с %1 на %2. Пользователь: %3.</translation>
    </message>
    <message>
        <source>Downloader firmware updated successfully completed. Version changed from %1 to %2. User: %3.</source>
        <translation>ПО Загрузчика успешно обновлено. Версия изменена с %1 на %2. Пользователь: %3.</translation>
    </message>
    <message>
        <source>Unknown: %1</source>
        <translation>Неизвестное событие: %1</translation>
    </message>
    <message>
        <source>Device firmware %1 successfully updated</source>
        <translation>ПО РУ %1 успешно обновлено</translation>
    </message>
    <message>
        <source>Unknown FW event e_FW_event = %1</source>
        <translation>Неизвестное сообщение e_FW_event = %1</translation>
    </message>
    <message>
        <source>. Version changed from %1 to %2. User: %3</source>
        <translation>. Версия изменена с %1 на %2. Пользователь: %3</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Успех</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Неудача</translation>
    </message>
    <message>
        <source>Transmitting event #%1 to managing user: %2 (retry %3). %4</source>
        <translation>Передача события №%1 управляющему пользователю: %2 (попытка %3) %4</translation>
    </message>
    <message>
        <source>Transmitting event #%1 using channel &quot;%2&quot; (direction: #%3, retry: %5). %4</source>
        <translation>Передача события №%1 используя направление &quot;%2&quot; (канал: %3, %5). %4</translation>
    </message>
    <message>
        <source>Test event. Direction: %1, channel: %2. Result: %3</source>
        <translation>Тестовое сообщение. Направление: %1, канал: %2. Результат: %3</translation>
    </message>
    <message>
        <source>SIM-card</source>
        <translation>SIM-карта</translation>
    </message>
    <message>
        <source>Used SIM2</source>
        <translation>Используется SIM2</translation>
    </message>
    <message>
        <source>Used SIM1</source>
        <translation>Используется SIM1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>NITZ synchronization succeeded</source>
        <comment>sync</comment>
        <translation>NITZ синхронизация выполнена</translation>
    </message>
    <message>
        <source>NTP synchronization succeeded</source>
        <translation>NTP сихронизация выполнена</translation>
    </message>
    <message>
        <source>HTP synchronization succeeded</source>
        <translation>HTP синхронизация выполнена</translation>
    </message>
    <message>
        <source>TZ synchronization succeeded</source>
        <translation>Синхронизация часового пояса выполнена</translation>
    </message>
    <message>
        <source>Daylight synchronization succeeded</source>
        <translation>Синхронизация летнего времени выполнена</translation>
    </message>
    <message>
        <source>Time synchronization failed</source>
        <translation>Не удалось синхронизировать время</translation>
    </message>
    <message>
        <source>NITZ synchronization failed</source>
        <translation>Не удалось выполнить синхронизацию NITZ</translation>
    </message>
    <message>
        <source>NTP synchronization failed</source>
        <translation>Не удалось выполнить синхронизацию по NTP</translation>
    </message>
    <message>
        <source>HTP synchronization failed</source>
        <translation>Не удалось выполнить синхронизацию по HTP</translation>
    </message>
    <message>
        <source>TZ synchronization failed</source>
        <translation>Не удалось синхронизировать часовой пояс</translation>
    </message>
    <message>
        <source>Daylight synchronization failed</source>
        <translation>Не удалось синхронизировать летнее время</translation>
    </message>
    <message>
        <source>Time synchronization (PSUTTZ) succeeded</source>
        <translation>PSUTTZ синхронизация выполнена</translation>
    </message>
    <message>
        <source>Time synchronization (PSUTTZ) failed</source>
        <translation>PSUTTZ синхронизация не выполнена</translation>
    </message>
    <message>
        <source>Unknown time synchronization error</source>
        <translation>Ошибка синхронизации времени</translation>
    </message>
    <message>
        <source>Request partitions status</source>
        <translation>Запрос состояния разделов</translation>
    </message>
    <message>
        <source>Take on</source>
        <translation>Взятие разделов</translation>
    </message>
    <message>
        <source>Forced take on</source>
        <translation>Принудительное взятие</translation>
    </message>
    <message>
        <source>Take off</source>
        <translation>Снятие разделов</translation>
    </message>
    <message>
        <source>Time set</source>
        <translation>Установка времени</translation>
    </message>
    <message>
        <source>Date time set</source>
        <translation>Установка даты и времени</translation>
    </message>
    <message>
        <source>User USSD request</source>
        <translation>Запрос USSD от пользователя</translation>
    </message>
    <message>
        <source>SIM Card balance request</source>
        <translation>Запрос баланса SIM карты</translation>
    </message>
    <message>
        <source>Object num set</source>
        <translation>Изменение номера объекта</translation>
    </message>
    <message>
        <source>Change phone number</source>
        <translation>Изменение номера телефона</translation>
    </message>
    <message>
        <source>Change user phone number</source>
        <translation>Изменение номера телефона для пользователя</translation>
    </message>
    <message>
        <source>Enable new sensor add</source>
        <translation>Разрешение добавления РУ</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Удаление РУ</translation>
    </message>
    <message>
        <source>Move sensor</source>
        <translation>Перемещение РУ</translation>
    </message>
    <message>
        <source>Request device state</source>
        <translation>Запрос состояния устройства</translation>
    </message>
    <message>
        <source>Request command list</source>
        <translation>Запрос списка смс команд</translation>
    </message>
    <message>
        <source>Request number partitions</source>
        <translation>Запрос номера раздела</translation>
    </message>
    <message>
        <source>Disable new sensor add</source>
        <translation>Запрет на добавление новых устроств</translation>
    </message>
    <message>
        <source>Enable output</source>
        <translation>Включение выхода устройства</translation>
    </message>
    <message>
        <source>Disable output</source>
        <translation>Выключение выхода устройства</translation>
    </message>
    <message>
        <source>Unknown command</source>
        <translation>Неизвестная команда</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Выполнено</translation>
    </message>
    <message>
        <source>Format error</source>
        <translation>Неверный формат сообщения</translation>
    </message>
    <message>
        <source>Parameter error</source>
        <translation>Ошибка параметров команды</translation>
    </message>
    <message>
        <source>Unsupported command</source>
        <translation>Неподдерживаемая команда</translation>
    </message>
    <message>
        <source>Command can&apos;t be executed</source>
        <translation>Команда не может быть выполнена</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Control command help requested</source>
        <translation>Запрос справки по управляющим командам</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Доступ запрещен</translation>
    </message>
    <message>
        <source>Unknown state: %1</source>
        <translation>Неизвестное состояние: %1</translation>
    </message>
    <message>
        <source>Unknown text source: %1</source>
        <translation>Неизвестный источник: %1</translation>
    </message>
    <message>
        <source>Event type is not esetChannelStatus</source>
        <translation>Тип события не esetChannelStatus</translation>
    </message>
    <message>
        <source>Unknown partition event: %1</source>
        <translation>Неизвестное событие раздела: %1</translation>
    </message>
    <message>
        <source>Unknown external power state</source>
        <translation>Ошибка внешнего источника</translation>
    </message>
</context>
<context>
    <name>JournalInfoDialog</name>
    <message>
        <source>Journal event</source>
        <translation>Событие в журнале</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Copy to buffer</source>
        <translation>Скопировать в буфер обмена</translation>
    </message>
</context>
<context>
    <name>JournalWidget</name>
    <message>
        <source>ReadlAll</source>
        <translation>Вычитать весь журнал</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Фильтр событий:</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
    <message>
        <source>Case sensitivity</source>
        <translation>Учитывать регистр</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>Сохранить в файл</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>The panel did not answer the journal read in time; the read was stopped.</source>
        <translation>Прибор не ответил на чтение журнала вовремя; чтение остановлено.</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source> #</source>
        <translation> №</translation>
    </message>
    <message>
        <source> Date</source>
        <translation> Дата</translation>
    </message>
    <message>
        <source> Time</source>
        <translation> Время</translation>
    </message>
    <message>
        <source> Source</source>
        <translation> Источник</translation>
    </message>
    <message>
        <source> Event</source>
        <translation> Событие</translation>
    </message>
    <message>
        <source>Save journal as</source>
        <translation>Сохранить события журнала в файл</translation>
    </message>
    <message>
        <source>The journal could not be saved to %1: %2</source>
        <translation>Не удалось сохранить журнал в %1: %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The journal was saved to %1</source>
        <translation>Журнал сохранён в %1</translation>
    </message>
    <message>
        <source>Cleaning takes about 30 seconds, possible loss of events! Are you sure you want to clear the journal?</source>
        <translation>Очистка журнала займёт примерно 30 секунд, в это время возможна потеря событий! Вы уверены что хотите очистить журнал?</translation>
    </message>
    <message>
        <source>Jornal clearing</source>
        <translation>Очистка журнала</translation>
    </message>
    <message>
        <source>Clear journal process.</source>
        <translation>Процесс очистки журнала.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;;&quot;%2&quot;;&quot;%3&quot;;&quot;%4&quot;;&quot;%5&quot;<byte value="xd"/>
</source>
        <translation>&quot;%1&quot;;&quot;%2&quot;;&quot;%3&quot;;&quot;%4&quot;;&quot;%5&quot;
</translation>
    </message>
    <message>
        <source>The panel was disconnected during the journal read; the read was stopped.</source>
        <translation>Прибор был отключён во время чтения журнала; чтение остановлено.</translation>
    </message>
</context>
<context>
    <name>KeptValue</name>
    <message>
        <source>The panel holds this value, which this input does not offer. It is kept unless you choose another one.</source>
        <translation>Прибор хранит значение, которого нет среди вариантов этого поля. Оно сохраняется, пока вы не выберете другое.</translation>
    </message>
</context>
<context>
    <name>KestrinConfigWidget</name>
    <message>
        <source>Configuration</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Дата:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>Execution:</source>
        <translation>Исполнение:</translation>
    </message>
    <message>
        <source>Modification:</source>
        <translation>Модификация:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Снять выбор</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Ключи iButton</translation>
    </message>
    <message>
        <source>iButtonConfig</source>
        <translation>Считыватель ключей iButton</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>Beeperes</source>
        <translation>Звуковая индикация</translation>
    </message>
    <message>
        <source>GSM</source>
        <translation>GSM</translation>
    </message>
    <message>
        <source>Leds</source>
        <translation>Световая индикация</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>Разделы</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выходы</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Шлейф</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>Радиоканал</translation>
    </message>
    <message>
        <source>Directions</source>
        <translation>Направления доставки</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>DateTime</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Метка времени</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>Исполнение</translation>
    </message>
    <message>
        <source>Modification</source>
        <translation>Модификация</translation>
    </message>
    <message>
        <source>SerialNumber</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>OutputGroups</source>
        <translation>Группы выходов</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Partitions (Sensors need to be reconnected)</source>
        <translation>Разделы (датчики потребуется заново привязать к прибору)</translation>
    </message>
    <message>
        <source>Executive devices</source>
        <translation>Исполнительные устройства</translation>
    </message>
    <message>
        <source>%1 configuration</source>
        <translation>%1 конфигурации</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>Unknown format: %1.</source>
        <translation>Неизвестный формат: %1.</translation>
    </message>
    <message>
        <source>Note!!! After loading sensors that were connected to another device, the sensor settings will be loaded, but in order for them to communicate, they will need to be reconnected to the device again.</source>
        <translation>Внимание!!! После загрузки датчиков, которые были привязаны к другому прибору, их настройки будут загружены, но для связи с прибором датчики потребуется привязать к нему заново.</translation>
    </message>
    <message>
        <source>, %1 devices</source>
        <translation>, устройств: %1</translation>
    </message>
    <message>
        <source>Local out</source>
        <translation>Выход прибора</translation>
    </message>
    <message>
        <source>You must select at least one parameter to apply the settings.</source>
        <translation>Для применения настроек необходимо выбрать хотя бы один параметр.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>You must select at least one user with full rights to apply the settings.</source>
        <translation>Для применения настроек необходимо выбрать хотя бы одного пользователя с полными правами.</translation>
    </message>
</context>
<context>
    <name>LedsSettingsWidget</name>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Global enable</source>
        <translation>Включить все</translation>
    </message>
    <message>
        <source>Global disable</source>
        <translation>Выключить все</translation>
    </message>
    <message>
        <source>Front panel LEDs</source>
        <translation>Светодиоды передней панели</translation>
    </message>
    <message>
        <source>Led %1</source>
        <translation>Светодиод %1</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Out1</source>
        <translation>Выход 1</translation>
    </message>
    <message>
        <source>Out2</source>
        <translation>Выход 2</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Работа</translation>
    </message>
    <message>
        <source>LED Mode</source>
        <translation>Режим светодиодов</translation>
    </message>
    <message>
        <source>Alarm sensors led mode:</source>
        <translation>Светодиоды охранных датчиков:</translation>
    </message>
    <message>
        <source>Fire sensors led mode:</source>
        <translation>Светодиоды пожарных датчиков:</translation>
    </message>
    <message>
        <source>Technology sensors led mode:</source>
        <translation>Светодиоды технологических датчиков:</translation>
    </message>
</context>
<context>
    <name>LineCopyWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Текст:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>Loader</name>
    <message>
        <source>Failed to load configuration</source>
        <translation>Не удалось загрузить конфигурацию</translation>
    </message>
    <message>
        <source>Do you want to retry?</source>
        <translation>Повторить попытку?</translation>
    </message>
</context>
<context>
    <name>LocalOut</name>
    <message>
        <source>LocalOut</source>
        <translation>Выход прибора</translation>
    </message>
    <message>
        <source>Local out</source>
        <translation>Выход прибора</translation>
    </message>
    <message>
        <source>Local out %1 updating from JSON</source>
        <translation>Выход прибора %1 обновлён через JSON</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Standard Events Handle</source>
        <translation>Событийный</translation>
    </message>
    <message>
        <source>Ext Control</source>
        <translation>Управляемый</translation>
    </message>
    <message>
        <source>Temp Control</source>
        <translation>Температурный</translation>
    </message>
    <message>
        <source>Humidity Control</source>
        <translation>Влажность</translation>
    </message>
    <message>
        <source>CO Control</source>
        <translation>СО</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>There is no event</source>
        <translation>События нет</translation>
    </message>
    <message>
        <source>Unknown event: %1</source>
        <translation>Неизвестное событие: %1</translation>
    </message>
    <message>
        <source>Check...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>Outputs settings</source>
        <translation>Настройка выходов</translation>
    </message>
    <message>
        <source>To configure</source>
        <translation>Настроить</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Out state</source>
        <translation>Состояние выхода</translation>
    </message>
    <message>
        <source>Current output event</source>
        <translation>Текущее отрабатываемое событие</translation>
    </message>
    <message>
        <source>Out fault state</source>
        <translation>Статус контроля выхода</translation>
    </message>
</context>
<context>
    <name>LoginWidget</name>
    <message>
        <source>Authorization required</source>
        <translation>Требуется авторизация</translation>
    </message>
    <message>
        <source>Only Latin letters and numbers are allowed</source>
        <translation>Допускаются только латинские буквы и цифры</translation>
    </message>
    <message>
        <source>Login:</source>
        <translation>Логин:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Remember login and password</source>
        <translation>Запомнить логин и пароль</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Forgot password</source>
        <translation>Напомнить пароль</translation>
    </message>
    <message>
        <source>Password reminder</source>
        <translation>Напоминание пароля</translation>
    </message>
    <message>
        <source>If there is a GSM network, the password will be sent to your phone number</source>
        <translation>При наличии сети GSM пароль будет отправлен на ваш номер телефона</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Неверный пароль</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>Доступ запрещён</translation>
    </message>
    <message>
        <source>Access denied. Please ensure that device case is open.</source>
        <translation>Доступ запрещён. Убедитесь, что корпус прибора открыт.</translation>
    </message>
    <message>
        <source>No password store of the desktop is available, so the password is not remembered. The login name is remembered.</source>
        <translation>Хранилище паролей рабочего стола недоступно, поэтому пароль не запомнен. Логин запомнен.</translation>
    </message>
</context>
<context>
    <name>Loop</name>
    <message>
        <source>Loop</source>
        <translation>Шлейф</translation>
    </message>
    <message>
        <source>Loop is enabled</source>
        <translation>Шлейф включён</translation>
    </message>
    <message>
        <source>Loop is disabled</source>
        <translation>Шлейф отключён</translation>
    </message>
    <message>
        <source>


%1</source>
        <translation>


%1</translation>
    </message>
    <message>
        <source>0 kOhm</source>
        <translation>0 кОм</translation>
    </message>
    <message>
        <source>%1 kOhm</source>
        <translation>%1 кОм</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The device not connected!</source>
        <translation>Прибор не подключён!</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Прибор подключён</translation>
    </message>
    <message>
        <source>Device not connected!</source>
        <translation>Прибор не подключён!</translation>
    </message>
    <message>
        <source>The device is discovered!</source>
        <translation>Прибор обнаружен!</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>Realtime view</source>
        <translation>Просмотр в реальном времени</translation>
    </message>
    <message>
        <source>Changing settings is only available when all sections are untaken</source>
        <translation>Изменение настроек доступно, только когда все разделы сняты с охраны</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <source>IButtons reader</source>
        <translation>Считыватель ключей iButton</translation>
    </message>
    <message>
        <source>Light Indication</source>
        <translation>Световая индикация</translation>
    </message>
    <message>
        <source>Sound Indication</source>
        <translation>Звуковая индикация</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Радиоканал</translation>
    </message>
    <message>
        <source>GSM</source>
        <translation>GSM</translation>
    </message>
    <message>
        <source>Output groups</source>
        <translation>Группы выходов</translation>
    </message>
    <message>
        <source>Invalid settings, please enter the correct APN</source>
        <translation>Неверные настройки, укажите правильный APN</translation>
    </message>
    <message>
        <source>Settings was changed</source>
        <translation>Настройки изменены</translation>
    </message>
    <message>
        <source>Do you want to save changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>Configuration file </source>
        <translation>Файл конфигурации </translation>
    </message>
    <message>
        <source>Loading settings</source>
        <translation>Загрузка настроек</translation>
    </message>
    <message>
        <source>Settings loaded</source>
        <translation>Настройки загружены</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>The device is being updated. Stop updating and close the application?</source>
        <translation>Идёт обновление прибора. Прервать обновление и закрыть приложение?</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>A configuration file is being written into the device. If the application is closed now, the device keeps an incomplete configuration. Close anyway?</source>
        <translation>В прибор записывается файл конфигурации. Если закрыть приложение сейчас, в приборе останется неполная конфигурация. Всё равно закрыть?</translation>
    </message>
    <message>
        <source>No devices were detected. The Configurator is available in configuration view mode. Do you want to open file?</source>
        <translation>Приборы не обнаружены. Конфигуратор доступен в режиме просмотра конфигурации. Открыть файл?</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы связи</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>IButtons</source>
        <translation>Ключи iButton</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Debug tools</source>
        <translation>Инструменты отладки</translation>
    </message>
    <message>
        <source>Debug journal</source>
        <translation>Отладочный журнал</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Консоль</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Логи</translation>
    </message>
    <message>
        <source>Log level</source>
        <translation>Уровень логирования</translation>
    </message>
    <message>
        <source>Modules:</source>
        <translation>Модули:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>menuFile</source>
        <translation>menuFile</translation>
    </message>
    <message>
        <source>menuDevice</source>
        <translation>menuDevice</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>menuAbout</source>
        <translation>menuAbout</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Загрузить настройки</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Сохранить настройки</translation>
    </message>
    <message>
        <source>Read debug log</source>
        <translation>Прочитать отладочный журнал</translation>
    </message>
    <message>
        <source>Viewing configuration from a file</source>
        <translation>Просмотр конфигурации из файла</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Authorize</source>
        <translation>Авторизоваться</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключиться</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Reset to factory settings</source>
        <translation>Сброс к заводским настройкам</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Toggle config</source>
        <translation>Переключить конфигурацию</translation>
    </message>
    <message>
        <source>The configuration cannot be saved because the Administrator(s) does not have a phone number.</source>
        <translation>Конфигурацию нельзя сохранить: у администратора (администраторов) нет номера телефона.</translation>
    </message>
    <message>
        <source>Configuration loading</source>
        <translation>Загрузка конфигурации</translation>
    </message>
    <message>
        <source>Set the path to save the configuration to a file</source>
        <translation>Укажите путь для сохранения конфигурации в файл</translation>
    </message>
    <message>
        <source>Settings (*.cfg)</source>
        <translation>Настройки (*.cfg)</translation>
    </message>
    <message>
        <source>Settings has been saved</source>
        <translation>Настройки сохранены</translation>
    </message>
    <message>
        <source>Settings save</source>
        <translation>Сохранение настроек</translation>
    </message>
    <message>
        <source>To load settings, log in as the default administrator &quot;%1&quot;.</source>
        <translation>Чтобы загрузить настройки, войдите как администратор по умолчанию «%1».</translation>
    </message>
    <message>
        <source>Settings load</source>
        <translation>Загрузка настроек</translation>
    </message>
    <message>
        <source>Please select settings file</source>
        <translation>Выберите файл настроек</translation>
    </message>
    <message>
        <source>Debug log saved into %1</source>
        <translation>Отладочный журнал сохранён в %1</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Loading settings was cut off: the device was disconnected</source>
        <translation>Загрузка настроек прервана: устройство отключено</translation>
    </message>
    <message>
        <source>Settings not loaded: reading them was given up</source>
        <translation>Настройки не загружены: чтение прекращено</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>причина неизвестна</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Трассировка</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>The device %1 was found but cannot be opened: %2.</source>
        <translation>Устройство %1 обнаружено, но открыть его не удаётся: %2.</translation>
    </message>
    <message>
        <source>The udev rule in the README gives your user access to it.</source>
        <translation>Доступ к нему пользователю даёт правило udev из README.</translation>
    </message>
    <message>
        <source>Your user has no access to it. The udev rule described in the README (packaging/70-kestrin-panel.rules) gives it access: install the rule, then plug the device in again.</source>
        <translation>У пользователя нет доступа к нему. Доступ даёт правило udev, описанное в README (packaging/70-kestrin-panel.rules): установите правило и подключите устройство заново.</translation>
    </message>
    <message>
        <source>It is tried again while it stays plugged in.</source>
        <translation>Пока оно подключено, попытки продолжаются.</translation>
    </message>
    <message>
        <source>The Configurator is available in configuration view mode. Do you want to open file?</source>
        <translation>Конфигуратор доступен в режиме просмотра конфигурации. Открыть файл?</translation>
    </message>
</context>
<context>
    <name>MaskEditWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>H:mm:ss.zzz</source>
        <translation>H:mm:ss.zzz</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Громкость:</translation>
    </message>
    <message>
        <source>End state</source>
        <translation>Включить по окончанию</translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation>Модуляция</translation>
    </message>
    <message>
        <source>Mask:</source>
        <translation>Маска:</translation>
    </message>
    <message>
        <source>Raw data:</source>
        <translation>Код настройки:</translation>
    </message>
</context>
<context>
    <name>NetworkManager</name>
    <message>
        <source>The server did not answer within %1 s</source>
        <translation>Сервер не ответил за %1 с</translation>
    </message>
    <message>
        <source>The reply is larger than %1 bytes</source>
        <translation>Ответ больше %1 байт</translation>
    </message>
    <message>
        <source>SSL errors: </source>
        <translation>Ошибки SSL: </translation>
    </message>
    <message>
        <source>The server did not complete its answer within %1 s</source>
        <translation>Сервер не завершил ответ за %1 с</translation>
    </message>
</context>
<context>
    <name>ObjectSettingsWidget</name>
    <message>
        <source>Frame</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Alarm on sensor loss</source>
        <translation>Тревога при потере датчика</translation>
    </message>
    <message>
        <source>Take with lost sensors</source>
        <translation>Взятие с потерянными датчиками</translation>
    </message>
    <message>
        <source>Take with alarm sensors</source>
        <translation>Взятие с датчиками в тревоге</translation>
    </message>
    <message>
        <source>Take with failed sensors</source>
        <translation>Взятие с неисправными датчиками</translation>
    </message>
    <message>
        <source>Force take with alarm sensors</source>
        <translation>Принудительное взятие с датчиками в тревоге</translation>
    </message>
    <message>
        <source>Minimum take delay updated: %1 sec</source>
        <translation>Минимальная задержка взятия: %1 сек</translation>
    </message>
    <message>
        <source>Since one of the sensors has power-saving mode enabled, the minimum arm delay should be equal to the sensor polling period. The value has been increased to %1 seconds.</source>
        <translation>Так как у одного из датчиков включён режим энергосбережения, минимальная задержка взятия должна быть равна периоду опроса датчиков. Значение увеличено до %1 секунд.</translation>
    </message>
    <message>
        <source>Take delay</source>
        <translation>Задержка взятия (сек)</translation>
    </message>
    <message>
        <source>Alarm delay</source>
        <translation>Задержка тревоги (сек)</translation>
    </message>
    <message>
        <source>Auto take time</source>
        <translation>Период автовзятия (сек)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Объект</translation>
    </message>
</context>
<context>
    <name>OnlineUpdateSetup</name>
    <message>
        <source>Defaultp proxy</source>
        <translation>Прокси по умолчанию</translation>
    </message>
    <message>
        <source>Socks5 proxy</source>
        <translation>Прокси Socks5</translation>
    </message>
    <message>
        <source>No proxy</source>
        <translation>Без прокси</translation>
    </message>
    <message>
        <source>Http proxy</source>
        <translation>Прокси HTTP</translation>
    </message>
    <message>
        <source>Http caching proxy</source>
        <translation>Кэширующий прокси HTTP</translation>
    </message>
    <message>
        <source>FtpCaching proxy</source>
        <translation>Кэширующий прокси FTP</translation>
    </message>
    <message>
        <source>Online update setup</source>
        <translation>Настройка онлайн-обновления</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Прокси</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Host name:</source>
        <translation>Имя хоста:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Пользователь:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Сервер:</translation>
    </message>
    <message>
        <source>The proxy password could not be kept in the credential store; it is not saved.
%1</source>
        <translation>Пароль прокси не удалось поместить в хранилище паролей; он не сохранён.
%1</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
</context>
<context>
    <name>OnlineUpdateWidget</name>
    <message>
        <source>Only compatible</source>
        <translation>Только совместимые</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Deselect all</source>
        <translation>Снять выбор</translation>
    </message>
    <message>
        <source>Only deprecated</source>
        <translation>Только устаревшие</translation>
    </message>
    <message>
        <source>No information</source>
        <translation>Нет информации</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>hw</source>
        <translation>Плата</translation>
    </message>
    <message>
        <source>fw</source>
        <translation>Прошивка</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Loaded</source>
        <translation>Загружено</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Current version</source>
        <translation>Текущая версия</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Сборка</translation>
    </message>
    <message>
        <source>Firmwares:</source>
        <translation>Прошивки:</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Нет связи</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Заблокирован</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>На связи</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>Обновление не удалось</translation>
    </message>
    <message>
        <source>%1: the panel does not hold the written firmware; the device is not updated</source>
        <translation>%1: в приборе нет записанной прошивки; устройство не обновлено</translation>
    </message>
    <message>
        <source>%1 updating</source>
        <translation>%1 обновляется</translation>
    </message>
    <message>
        <source>Progress: %1%</source>
        <translation>Выполнено: %1%</translation>
    </message>
    <message>
        <source>Update stopped</source>
        <translation>Обновление остановлено</translation>
    </message>
    <message>
        <source>Update completed successfully</source>
        <translation>Обновление успешно завершено</translation>
    </message>
    <message>
        <source>Update complete</source>
        <translation>Обновление завершено</translation>
    </message>
    <message>
        <source>Please, select firmware file</source>
        <translation>Выберите файл прошивки</translation>
    </message>
    <message>
        <source>File loading...</source>
        <translation>Загрузка файла...</translation>
    </message>
    <message>
        <source>%1:
%2</source>
        <translation>%1:
%2</translation>
    </message>
    <message>
        <source>Failed to read xova file</source>
        <translation>Не удалось прочитать файл xova</translation>
    </message>
    <message>
        <source>%1 firmwares loaded from file</source>
        <translation>Загружено прошивок из файла: %1</translation>
    </message>
    <message>
        <source>Reply not running</source>
        <translation>Запрос не выполняется</translation>
    </message>
    <message>
        <source>%1 firmwares found in online</source>
        <translation>Найдено прошивок на сервере: %1</translation>
    </message>
    <message>
        <source>The server listed more than %1 files; the rest are not downloaded</source>
        <translation>Сервер указал больше %1 файлов; остальные не скачиваются</translation>
    </message>
    <message>
        <source>%1: hw: %2, fw: %3 (%4 %5)</source>
        <translation>%1: hw: %2, fw: %3 (%4 %5)</translation>
    </message>
    <message>
        <source>The folder for downloading XOVA files was not found</source>
        <translation>Не найдена папка для скачивания файлов XOVA</translation>
    </message>
    <message>
        <source>Downloading warning</source>
        <translation>Предупреждение при скачивании</translation>
    </message>
    <message>
        <source>The server named a file &quot;%1&quot; that cannot be stored; it is dropped</source>
        <translation>Сервер назвал файл &quot;%1&quot;, который нельзя сохранить; он пропущен</translation>
    </message>
    <message>
        <source>Failed to open file</source>
        <translation>Не удалось открыть файл</translation>
    </message>
    <message>
        <source>File writting</source>
        <translation>Запись файла</translation>
    </message>
    <message>
        <source>%1: the file could not be written completely</source>
        <translation>%1: файл не удалось записать полностью</translation>
    </message>
    <message>
        <source>File downloaded</source>
        <translation>Файл скачан</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 firmwares downloaded from online service</source>
        <translation>Скачано прошивок с сервера обновлений: %1</translation>
    </message>
    <message>
        <source>Reply recieved</source>
        <translation>Ответ получен</translation>
    </message>
    <message>
        <source>SSL error: %1</source>
        <translation>Ошибка SSL: %1</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Ошибка сети: %1</translation>
    </message>
    <message>
        <source>Reply parsing error: NOT_DOCUMENT</source>
        <translation>Ошибка разбора ответа: NOT_DOCUMENT</translation>
    </message>
    <message>
        <source>Reply parsing error: NOT_ARRAY</source>
        <translation>Ошибка разбора ответа: NOT_ARRAY</translation>
    </message>
    <message>
        <source>Reply parsing error: NO_FIRMWARES</source>
        <translation>Ошибка разбора ответа: NO_FIRMWARES</translation>
    </message>
    <message>
        <source>Reply error: ERROR_OCURRED</source>
        <translation>Ошибка ответа: ERROR_OCURRED</translation>
    </message>
    <message>
        <source>Reply parsing error: %1</source>
        <translation>Ошибка разбора ответа: %1</translation>
    </message>
    <message>
        <source>Parsing error</source>
        <translation>Ошибка разбора</translation>
    </message>
    <message>
        <source>Proxy installed. Try again</source>
        <translation>Прокси установлен. Повторите попытку</translation>
    </message>
    <message>
        <source>No proxy</source>
        <translation>Без прокси</translation>
    </message>
    <message>
        <source>Unknown execution.</source>
        <translation>Неизвестное исполнение.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>%1: firmware of type %2 is not for this panel</source>
        <translation>%1: прошивка типа %2 не подходит для этого прибора</translation>
    </message>
    <message>
        <source>%1: fits no firmware part of this panel (hardware %2)</source>
        <translation>%1: не подходит ни к одной прошивке этого прибора (аппаратная версия %2)</translation>
    </message>
    <message>
        <source>Core: %1</source>
        <translation>Ядро: %1</translation>
    </message>
    <message>
        <source>Radio: %1</source>
        <translation>Радио: %1</translation>
    </message>
    <message>
        <source>Bootloader: %1</source>
        <translation>Загрузчик: %1</translation>
    </message>
    <message>
        <source>Flash: %1</source>
        <translation>Флеш: %1</translation>
    </message>
    <message>
        <source>Web: %1</source>
        <translation>Веб: %1</translation>
    </message>
    <message>
        <source>Core</source>
        <translation>Ядро</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Радио</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Веб</translation>
    </message>
    <message>
        <source>Core base</source>
        <translation>Ядро базовое</translation>
    </message>
    <message>
        <source>Radio base</source>
        <translation>Радио базовое</translation>
    </message>
    <message>
        <source>Bootloader</source>
        <translation>Загрузчик</translation>
    </message>
    <message>
        <source>Serial number: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Серийный номер: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Kestrin GSM</source>
        <translation>Kestrin GSM</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>Execution:</source>
        <translation>Исполнение:</translation>
    </message>
    <message>
        <source>Modification:</source>
        <translation>Модификация:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>base</source>
        <translation>базов</translation>
    </message>
    <message>
        <source>Kestrin LTE</source>
        <translation>Kestrin LTE</translation>
    </message>
    <message>
        <source>Version: &lt;b&gt;%1.%2&lt;/b&gt;</source>
        <translation>Версия: &lt;b&gt;%1.%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Execution: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Исполнение: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Modification: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Модификация: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Firmware not loaded</source>
        <translation>Прошивка не загружена</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>fw %1.%2 (%3 %4)</source>
        <translation>fw %1.%2 (%3 %4)</translation>
    </message>
    <message>
        <source>hw %1.%2, </source>
        <translation>hw %1.%2, </translation>
    </message>
    <message>
        <source>Changing settings is only available when all sections are untaken</source>
        <translation>Изменение настроек доступно, только когда все разделы сняты с охраны</translation>
    </message>
    <message>
        <source>Will be updated: %1</source>
        <translation>Будет обновлено: %1</translation>
    </message>
    <message>
        <source>Flash erasing complete successfully</source>
        <translation>Стирание флеш-памяти успешно завершено</translation>
    </message>
    <message>
        <source>Please wait. Uploading firmware file to device...</source>
        <translation>Подождите. Файл прошивки загружается в прибор...</translation>
    </message>
    <message>
        <source>Uploading firmware to Kestrin-GSM</source>
        <translation>Загрузка прошивки в Kestrin-GSM</translation>
    </message>
    <message>
        <source>Please wait. Updating core.</source>
        <translation>Подождите. Обновляется ядро.</translation>
    </message>
    <message>
        <source>Core software updating</source>
        <translation>Обновляется программа ядра</translation>
    </message>
    <message>
        <source>Please wait. Updating radio...</source>
        <translation>Подождите. Обновляется радиомодуль...</translation>
    </message>
    <message>
        <source>Please wait. Updating bootloader...</source>
        <translation>Подождите. Обновляется загрузчик...</translation>
    </message>
    <message>
        <source>Web updating</source>
        <translation>Обновление веб-данных</translation>
    </message>
    <message>
        <source>Firmware uploaded. Ready to update sensors</source>
        <translation>Прошивка загружена. Можно обновлять устройства</translation>
    </message>
    <message>
        <source>Update status</source>
        <translation>Состояние обновления</translation>
    </message>
    <message>
        <source>Firmware updated.</source>
        <translation>Прошивка обновлена.</translation>
    </message>
    <message>
        <source>Will be updated %1 with address: %2</source>
        <translation>Будет обновлено %1 с адресом: %2</translation>
    </message>
    <message>
        <source>Current firmware not found</source>
        <translation>Текущая прошивка не найдена</translation>
    </message>
    <message>
        <source>Updating interrupted</source>
        <translation>Обновление прервано</translation>
    </message>
    <message>
        <source> Code: </source>
        <translation> Код: </translation>
    </message>
    <message>
        <source>Error occurred: %1</source>
        <translation>Произошла ошибка: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>%1: firmware of an unknown type (%2) is not listed</source>
        <translation>%1: прошивка неизвестного типа (%2) не включена в список</translation>
    </message>
    <message>
        <source>%1: the file holds no firmware</source>
        <translation>%1: файл не содержит прошивки</translation>
    </message>
    <message>
        <source>Waiting for the update server&apos;s answer...</source>
        <translation>Ожидание ответа сервера обновлений...</translation>
    </message>
    <message>
        <source>Entry %1 of the server&apos;s answer names no firmware file; it is skipped</source>
        <translation>Запись %1 ответа сервера не указывает файл прошивки; она пропущена</translation>
    </message>
    <message>
        <source>Downloading firmware files: %1 of %2 received</source>
        <translation>Загрузка файлов прошивки: получено %1 из %2</translation>
    </message>
    <message>
        <source>the firmware</source>
        <translation>прошивки</translation>
    </message>
    <message>
        <source>The upload of %1 was cut at %2 %: the panel was disconnected. Its flash holds an incomplete image; write it again once the panel is back.</source>
        <translation>Загрузка %1 прервана на %2 %: прибор был отключён. Во флеш-памяти прибора неполный образ; запишите его снова, когда прибор будет подключён.</translation>
    </message>
    <message>
        <source>The update of %1 was cut: the panel was disconnected. Write it again once the panel is back.</source>
        <translation>Обновление %1 прервано: прибор был отключён. Запишите его снова, когда прибор будет подключён.</translation>
    </message>
    <message>
        <source>The panel is back: the cut update is offered again. Press Update to write it.</source>
        <translation>Прибор снова подключён: прерванное обновление предложено снова. Нажмите «Обновить», чтобы записать его.</translation>
    </message>
</context>
<context>
    <name>OutSettingsWidget</name>
    <message>
        <source>Output settings</source>
        <translation>Настройка выхода</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>OutputGroupsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Output groups names</source>
        <translation>Названия групп выходов</translation>
    </message>
    <message>
        <source>Output group</source>
        <translation>Группа выходов</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Группа %1</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включена</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключена</translation>
    </message>
    <message>
        <source>Names saved</source>
        <translation>Названия сохранены</translation>
    </message>
</context>
<context>
    <name>OutputRegulationPage</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
</context>
<context>
    <name>OutputSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Standard control</source>
        <translation>Стандартное управление</translation>
    </message>
    <message>
        <source>Ext control</source>
        <translation>Внешнее управление</translation>
    </message>
    <message>
        <source>Temp control</source>
        <translation>Управление по температуре</translation>
    </message>
    <message>
        <source>Humidity control</source>
        <translation>Управление по влажности</translation>
    </message>
    <message>
        <source>CO control</source>
        <translation>Управление по CO</translation>
    </message>
    <message>
        <source>Log events to journal</source>
        <translation>Записывать события в журнал</translation>
    </message>
    <message>
        <source>Presets (Output control tactics)</source>
        <translation>Шаблоны (тактики управления выходом)</translation>
    </message>
    <message>
        <source>Default tactic</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Lamp</source>
        <translation>Лампа</translation>
    </message>
    <message>
        <source>Battery lamp</source>
        <translation>Лампа с батареей</translation>
    </message>
    <message>
        <source>Siren</source>
        <translation>Сирена</translation>
    </message>
    <message>
        <source>Discrete</source>
        <translation>Дискретный</translation>
    </message>
    <message>
        <source>Tactic is not defined</source>
        <translation>Тактика не определена</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The output will be saved in the mode &quot;Standard control&quot; before the preset is requested. Continue?</source>
        <translation>Перед запросом шаблона выход будет сохранён в режиме «Стандартное управление». Продолжить?</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Шаблоны</translation>
    </message>
</context>
<context>
    <name>OutputSettingsWidgetControlled</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Enable mask</source>
        <translation>Маска включения</translation>
    </message>
    <message>
        <source>Disable mask</source>
        <translation>Маска выключения</translation>
    </message>
    <message>
        <source>Out group number</source>
        <translation>Номер группы выходов</translation>
    </message>
    <message>
        <source>Allow SMS and WEB control </source>
        <translation>Разрешить управление по SMS и WEB </translation>
    </message>
    <message>
        <source>Allow call control</source>
        <translation>Разрешить управление звонком</translation>
    </message>
    <message>
        <source>Allow keychain control</source>
        <translation>Разрешить управление брелоком</translation>
    </message>
</context>
<context>
    <name>OutputSettingsWidgetEvents</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Take on</source>
        <translation>Взятие</translation>
    </message>
    <message>
        <source>Take off</source>
        <translation>Снятие</translation>
    </message>
    <message>
        <source>Not taken</source>
        <translation>Невзятие</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Пожар</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Leak</source>
        <translation>Протечка</translation>
    </message>
    <message>
        <source>Partitions:</source>
        <translation>Разделы:</translation>
    </message>
</context>
<context>
    <name>OutputSettingsWidgetGeneral</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Time and volume</source>
        <translation>Время и громкость</translation>
    </message>
    <message>
        <source>Invert control</source>
        <translation>Инвертировать управление</translation>
    </message>
    <message>
        <source>Feedback sensor:</source>
        <translation>Датчик обратной связи:</translation>
    </message>
    <message>
        <source>Reference value:</source>
        <translation>Заданное значение:</translation>
    </message>
    <message>
        <source>Hysteresis:</source>
        <translation>Гистерезис:</translation>
    </message>
    <message>
        <source>Feedback value:</source>
        <translation>Измеренное значение:</translation>
    </message>
    <message>
        <source>Kestrin GSM R int sens</source>
        <translation>Kestrin GSM R int sens</translation>
    </message>
    <message>
        <source>Please connect Quella-RUVAN to the system</source>
        <translation>Подключите Quella-RUVAN к системе</translation>
    </message>
</context>
<context>
    <name>Partition</name>
    <message>
        <source>Partition # %1</source>
        <translation>Раздел № %1</translation>
    </message>
    <message>
        <source>Executive devices</source>
        <translation>Исполнительные устройства</translation>
    </message>
    <message>
        <source>All Devices</source>
        <translation>Все устройства</translation>
    </message>
    <message>
        <source>Vantor devices</source>
        <translation>Vantor устройства</translation>
    </message>
    <message>
        <source>Unknown partition event: %1</source>
        <translation>Неизвестное событие раздела: %1</translation>
    </message>
</context>
<context>
    <name>PartitionModel</name>
    <message>
        <source>%1. %2 lost</source>
        <translation>%1. %2 потерян</translation>
    </message>
    <message>
        <source>%1. %2 got in touch</source>
        <translation>%1. %2 вышел на связь</translation>
    </message>
    <message>
        <source>%1 devices from JSON file in partition %2</source>
        <translation>Устройств из файла JSON в разделе %2: %1</translation>
    </message>
    <message>
        <source>%1 devices from JSON file</source>
        <translation>Устройств из файла JSON: %1</translation>
    </message>
    <message>
        <source>%1 Executable devices from JSON file</source>
        <translation>Исполнительных устройств из файла JSON: %1</translation>
    </message>
    <message>
        <source>%1: a JSON array is expected.</source>
        <translation>%1: ожидается массив JSON.</translation>
    </message>
    <message>
        <source>%1: a JSON object is expected.</source>
        <translation>%1: ожидается объект JSON.</translation>
    </message>
    <message>
        <source>%1: a text of at most %2 bytes is expected.</source>
        <translation>%1: ожидается текст не длиннее %2 байт.</translation>
    </message>
    <message>
        <source>%1: a whole number is expected.</source>
        <translation>%1: ожидается целое число.</translation>
    </message>
    <message>
        <source>%1: partition %2 does not exist (17, or 0 to %3).</source>
        <translation>%1: раздела %2 нет (17 или от 0 до %3).</translation>
    </message>
    <message>
        <source>%1: partition %2 is described twice.</source>
        <translation>%1: раздел %2 описан дважды.</translation>
    </message>
    <message>
        <source>%1: device slot %2 does not exist (0 to %3).</source>
        <translation>%1: места устройства %2 нет (от 0 до %3).</translation>
    </message>
    <message>
        <source>%1: device slot %2 is taken by another device of the file.</source>
        <translation>%1: место устройства %2 занято другим устройством файла.</translation>
    </message>
    <message>
        <source>%1: a serial number from 1 to 4294967295 is expected.</source>
        <translation>%1: ожидается серийный номер от 1 до 4294967295.</translation>
    </message>
    <message>
        <source>%1: serial number %2 belongs to another device of the file.</source>
        <translation>%1: серийный номер %2 принадлежит другому устройству файла.</translation>
    </message>
    <message>
        <source>%1: local output 0 or 1 is expected.</source>
        <translation>%1: ожидается локальный выход 0 или 1.</translation>
    </message>
    <message>
        <source>%1: local output %2 is described twice.</source>
        <translation>%1: локальный выход %2 описан дважды.</translation>
    </message>
    <message>
        <source>device &quot;%1&quot; (serial number %2)</source>
        <translation>устройство «%1» (серийный номер %2)</translation>
    </message>
    <message>
        <source>%1: %2 has type %3, which is not a device type this program knows.</source>
        <translation>%1: %2 имеет тип %3, неизвестный программе.</translation>
    </message>
    <message>
        <source>%1: %2 has type %3 in the file, but the device holds it as type %4.</source>
        <translation>%1: %2 имеет в файле тип %3, но в приборе оно записано с типом %4.</translation>
    </message>
</context>
<context>
    <name>PartitionSelectionWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Control partitions:</source>
        <translation>Управляющие разделы:</translation>
    </message>
    <message>
        <source>Partition %1</source>
        <translation>Раздел %1</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Не выбрано</translation>
    </message>
</context>
<context>
    <name>PartitionStatus</name>
    <message>
        <source>Lock</source>
        <translation>Взять</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Снять</translation>
    </message>
</context>
<context>
    <name>PartitionWidget</name>
    <message>
        <source>Partition</source>
        <translation>Раздел</translation>
    </message>
    <message>
        <source>Allow add RF devices</source>
        <translation>Добавление РУ</translation>
    </message>
    <message>
        <source>Delete selected RF devices</source>
        <translation>Удалить выбранные РУ</translation>
    </message>
    <message>
        <source>Auto take from not take</source>
        <translation>Автовзятие из невзятия</translation>
    </message>
    <message>
        <source>Auto take from alarm</source>
        <translation>Автовзятие из тревоги</translation>
    </message>
    <message>
        <source>Take delay</source>
        <translation>Задержка взятия</translation>
    </message>
    <message>
        <source>Sort type:</source>
        <translation>Сортировать по:</translation>
    </message>
    <message>
        <source>By id</source>
        <translation>по идентификатору</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>по типу</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>(The settings are only available if the partition is not taken)</source>
        <translation>(Изменение настроек РУ доступно только в невзятом состоянии раздела)</translation>
    </message>
    <message>
        <source>Move to ...</source>
        <translation>Переместить в ...</translation>
    </message>
    <message>
        <source>part %1</source>
        <translation>Раздел %1</translation>
    </message>
    <message>
        <source>Max devices added</source>
        <translation>Добавлено максимальное количество устройств</translation>
    </message>
    <message>
        <source>Unknown partition number. Number will be set to &quot;1&quot;</source>
        <translation>Неизвестный номер раздела. Будет установлен номер &quot;1&quot;</translation>
    </message>
    <message>
        <source>Partition changing</source>
        <translation>Изменение настроек раздела</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 dev.?</source>
        <translation>Вы действительно хотите удалить %1 устр.?</translation>
    </message>
    <message>
        <source>Sensor delete</source>
        <translation>Удаление датчика</translation>
    </message>
    <message>
        <source>A section with this index or name already exists.</source>
        <translation>Раздел с таким индексом или названием уже существует.</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Сохранение настроек</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Auto take from alarm changed</source>
        <translation>Состояние автовзятия из тревоги изменено</translation>
    </message>
    <message>
        <source>Auto take from not take changed</source>
        <translation>Состояние автовзятия из невзятия изменено</translation>
    </message>
    <message>
        <source>Take delay changed</source>
        <translation>Задержка взятия изменена</translation>
    </message>
    <message>
        <source>Illegal partition name can&apos;t be saved.</source>
        <translation>Недопустимое имя раздела невозможно сохранить.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Partition name changed</source>
        <translation>Название раздела изменено</translation>
    </message>
    <message>
        <source>Partition number changed</source>
        <translation>Номер раздела изменен</translation>
    </message>
    <message>
        <source>Parent partitions changed</source>
        <translation>Управляющие разделы изменены</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>Partition settings changed</source>
        <translation>Настройки раздела изменены</translation>
    </message>
    <message>
        <source>Add to executable devices</source>
        <translation>Добавление в исполнительные устройства</translation>
    </message>
</context>
<context>
    <name>PartitionsStatusWidget</name>
    <message>
        <source>Partitions</source>
        <translation>Разделы</translation>
    </message>
    <message>
        <source>User information not ready</source>
        <translation>Информация о пользователях не ещё не готова</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Внимание!</translation>
    </message>
</context>
<context>
    <name>PowerStatusView</name>
    <message>
        <source>Power status</source>
        <translation>Состояние питания</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>Датчик неисправен</translation>
    </message>
    <message>
        <source>%1 C</source>
        <translation>%1° С</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>PowerStatusWidgetIsp0</name>
    <message>
        <source>Battery</source>
        <translation>РИП</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Состояние:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Уровень:</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Ток:</translation>
    </message>
    <message>
        <source>Resistance:</source>
        <translation>Сопротивление:</translation>
    </message>
    <message>
        <source>Voltage:</source>
        <translation>Напряжение:</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Источник питания</translation>
    </message>
    <message>
        <source>Device status</source>
        <translation>Состояние прибора</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Case:</source>
        <translation>Корпус:</translation>
    </message>
    <message>
        <source>Time synchronized:</source>
        <translation>Время синхронизировано:</translation>
    </message>
    <message>
        <source>Cloud server:</source>
        <translation>Облачный сервер:</translation>
    </message>
    <message>
        <source>Ethernet connection:</source>
        <translation>Подключение Ethernet:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Серийный номер:</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>Вскрыт</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Закрыт</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <source>Unconnected</source>
        <translation>Не подключено</translation>
    </message>
    <message>
        <source>Unconnected in the device settings</source>
        <translation>Отключено в настройках прибора</translation>
    </message>
</context>
<context>
    <name>PowerStatusWidgetIsp1</name>
    <message>
        <source>Battery</source>
        <translation>РИП</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Состояние:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Уровень:</translation>
    </message>
    <message>
        <source>Unbalance:</source>
        <translation>Дисбаланс:</translation>
    </message>
    <message>
        <source>Resistance:</source>
        <translation>Сопротивление:</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Ток:</translation>
    </message>
    <message>
        <source>Voltage:</source>
        <translation>Напряжение:</translation>
    </message>
    <message>
        <source>External Battery</source>
        <translation>Внешняя батарея</translation>
    </message>
    <message>
        <source>External Power</source>
        <translation>Внешнее питание</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Time synchronized:</source>
        <translation>Время синхронизировано:</translation>
    </message>
</context>
<context>
    <name>PowerStatusWidgetIsp2</name>
    <message>
        <source>Battery</source>
        <translation>РИП</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Состояние:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Уровень:</translation>
    </message>
    <message>
        <source>Unbalance:</source>
        <translation>Дисбаланс:</translation>
    </message>
    <message>
        <source>Battery 1</source>
        <translation>Батарея 1</translation>
    </message>
    <message>
        <source>Resistance:</source>
        <translation>Сопротивление:</translation>
    </message>
    <message>
        <source>Charge level:</source>
        <translation>Уровень заряда:</translation>
    </message>
    <message>
        <source>Voltage:</source>
        <translation>Напряжение:</translation>
    </message>
    <message>
        <source>Battery 2</source>
        <translation>Батарея 2</translation>
    </message>
    <message>
        <source>Power supply</source>
        <translation>Источник питания</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Прочее</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Time synchronized:</source>
        <translation>Время синхронизировано:</translation>
    </message>
</context>
<context>
    <name>Protocol</name>
    <message>
        <source>Radio analysis (mode %1) started/stopped for device %2</source>
        <translation>Тест радио (режим %1) запущен/остановлен для устройства %2</translation>
    </message>
    <message>
        <source>Pop-up Usb message simple text</source>
        <translation>Всплывающее USB-сообщение (простой текст)</translation>
    </message>
    <message>
        <source>Balance request answer</source>
        <translation>Ответ на запрос баланса</translation>
    </message>
    <message>
        <source>Unknown pop-up Usb message</source>
        <translation>Неизвестное всплывающее USB-сообщение</translation>
    </message>
    <message>
        <source>Unknow error 0x%1</source>
        <translation>Неизвестная ошибка 0x%1</translation>
    </message>
    <message>
        <source>Error writing partition settings</source>
        <translation>Ошибка записи настроек раздела</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Error writing user from configuration</source>
        <translation>Ошибка записи пользователя из конфигурации</translation>
    </message>
    <message>
        <source>Error fw update</source>
        <translation>Ошибка обновления прошивки</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Kestrin-GSM Configurator</source>
        <translation>Конфигуратор Kestrin-GSM</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Not set</source>
        <translation>Не настроен</translation>
    </message>
    <message>
        <source>Take on&amp;off</source>
        <translation>Взятие/снятие разделов</translation>
    </message>
    <message>
        <source>Take on</source>
        <translation>Взятие разделов</translation>
    </message>
    <message>
        <source>Take off</source>
        <translation>Снятие разделов</translation>
    </message>
    <message>
        <source>COP</source>
        <translation>Отметка наряда</translation>
    </message>
</context>
<context>
    <name>RadioSignalLevel</name>
    <message>
        <source>Radio signal level</source>
        <translation>Уровень радиосигнала</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Device #%1</source>
        <translation>Устройство №%1</translation>
    </message>
    <message>
        <source>Polling of device</source>
        <translation>Опрос устройства</translation>
    </message>
    <message>
        <source>Polling stopped of device</source>
        <translation>Остановлен опрос устройства</translation>
    </message>
    <message>
        <source>No answer from device %1; the measurement was stopped</source>
        <translation>Устройство %1 не отвечает; измерение остановлено</translation>
    </message>
    <message>
        <source>rssi</source>
        <translation>Уровень сигнала</translation>
    </message>
    <message>
        <source>noise</source>
        <translation>Фоновый шум</translation>
    </message>
    <message>
        <source>max noise</source>
        <translation>Максимальный шум</translation>
    </message>
    <message>
        <source>master rssi</source>
        <translation>RSSI радиомодуля</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>Смещение несущей</translation>
    </message>
    <message>
        <source>Finished at %1. No result carried a signal level</source>
        <translation>Тест завершён в %1. Ни один результат не содержит уровня сигнала</translation>
    </message>
    <message>
        <source>Finished at %1. Minimum RSSI=%2 dBm, maximum noise=%3 dBm</source>
        <translation>Тест завершён в %1. Минимальный RSSI = %2 дБм, максимальный фоновый шум = %3 дБм</translation>
    </message>
</context>
<context>
    <name>RealTime22bViewForm</name>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>SelectKestrin</name>
    <message>
        <source>Multiple devices detected</source>
        <translation>Обнаружено несколько приборов</translation>
    </message>
    <message>
        <source>Select device:</source>
        <translation>Выберите прибор:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1, serial = %2</source>
        <translation>%1, серийный номер = %2</translation>
    </message>
</context>
<context>
    <name>SelectRetranslator</name>
    <message>
        <source>Set retranslator for device</source>
        <translation>Установка предпочтительного ретранслятора</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Select a repeater from the list</source>
        <translation>Выберите ретранслятор из списка</translation>
    </message>
    <message>
        <source>Reset priority</source>
        <translation>Сброс приоритета</translation>
    </message>
</context>
<context>
    <name>SendSMSDialog</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Phone number:</source>
        <translation>Номер телефона:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Сообщение:</translation>
    </message>
    <message>
        <source>Invalid phone number.</source>
        <translation>Некорректный номер телефона.</translation>
    </message>
    <message>
        <source>Maximum message length reached</source>
        <translation>Достигнута максимальная длина сообщения</translation>
    </message>
    <message>
        <source>The panel sends at most %1 digits of a phone number.</source>
        <translation>Прибор отправляет не более %1 цифр номера телефона.</translation>
    </message>
</context>
<context>
    <name>Sensor</name>
    <message>
        <source>id: %1
sw: %2  hw: %3

%4</source>
        <translation>id: %1
sw: %2  hw: %3

%4</translation>
    </message>
    <message>
        <source>Fire!</source>
        <translation>Пожар!</translation>
    </message>
    <message>
        <source>Loop low res.</source>
        <translation>ШС низкое сопр.</translation>
    </message>
    <message>
        <source>Loop high res.</source>
        <translation>ШС высокое сопр.</translation>
    </message>
    <message>
        <source>Break in the water sensor loop</source>
        <translation>Обрыв шлейфа датчика протечки</translation>
    </message>
    <message>
        <source>%1. %2
Статус: %3</source>
        <translation>%1. %2
Статус: %3</translation>
    </message>
    <message>
        <source>%1 dBm</source>
        <translation>%1 дБм</translation>
    </message>
    <message>
        <source>%1 V</source>
        <translation>%1 В</translation>
    </message>
    <message>
        <source>fail</source>
        <translation>неисправен</translation>
    </message>
    <message>
        <source>good</source>
        <translation>в норме</translation>
    </message>
    <message>
        <source>not supported</source>
        <translation>не поддерживается</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Take delay less than work interval. For correct device work need install take delay bigger or equal work interval.
Do you really want to enable energy saving mode?
</source>
        <translation>Задержка взятия меньше рабочего интервала. Для корректной работы устройства задержка взятия должна быть не меньше рабочего интервала.
Вы действительно хотите включить режим энергосбережения?
</translation>
    </message>
    <message>
        <source>Do you really want to enable energy saving mode?
</source>
        <translation>Вы действительно хотите включить режим энергосбережения?
</translation>
    </message>
    <message>
        <source>Take delay will be turned on%1.</source>
        <translation>Задержка взятия будет включена%1.</translation>
    </message>
    <message>
        <source> and its value will be increased</source>
        <translation> и её значение будет увеличено</translation>
    </message>
    <message>
        <source>Take delay</source>
        <translation>Задержка взятия</translation>
    </message>
    <message>
        <source>Case open check</source>
        <translation>Контроль вскрытия</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>0.KestrinGSMR</source>
        <translation>0.KestrinGSMR</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Partition</source>
        <translation>Раздел</translation>
    </message>
    <message>
        <source>Parent</source>
        <translation>Родитель</translation>
    </message>
    <message>
        <source>Set retranslator</source>
        <translation>Ретранслятор</translation>
    </message>
    <message>
        <source>To configure</source>
        <translation>Настроить</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>RSSI</source>
        <translation>RSSI</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Zone type</source>
        <translation>Тип зоны</translation>
    </message>
    <message>
        <source>Wall control</source>
        <translation>Контроль отрыва от стены</translation>
    </message>
    <message>
        <source>Wall and case status</source>
        <translation>Состояние корпуса и крепления</translation>
    </message>
    <message>
        <source>Case closed, no detach</source>
        <translation>Корпус закрыт, отрыва нет</translation>
    </message>
    <message>
        <source>Case opened, no detach</source>
        <translation>Корпус открыт, отрыва нет</translation>
    </message>
    <message>
        <source>Wall detached, case closed</source>
        <translation>Отрыв от стены, корпус закрыт</translation>
    </message>
    <message>
        <source>Wall detached, case opened</source>
        <translation>Отрыв от стены, корпус открыт</translation>
    </message>
    <message>
        <source>Hull status</source>
        <translation>Состояние корпуса</translation>
    </message>
    <message>
        <source>Case is close</source>
        <translation>Корпус закрыт</translation>
    </message>
    <message>
        <source>Case is open</source>
        <translation>Корпус открыт</translation>
    </message>
    <message>
        <source>Indication</source>
        <translation>Индикация</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Глобальная</translation>
    </message>
    <message>
        <source>Bell</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>Сопротивление</translation>
    </message>
    <message>
        <source>0 V</source>
        <translation>0 В</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>Неисправен</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Low voltage</source>
        <translation>Разряжен</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Заряжается</translation>
    </message>
    <message>
        <source>Norm voltage</source>
        <translation>Заряжен</translation>
    </message>
    <message>
        <source>Charging norm voltage</source>
        <translation>Почти заряжен</translation>
    </message>
    <message>
        <source>Power undefined</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Power norm</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Power low</source>
        <translation>Низкое напряжение</translation>
    </message>
    <message>
        <source>Power high</source>
        <translation>Высокое напряжение</translation>
    </message>
    <message>
        <source>Power error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Питание</translation>
    </message>
    <message>
        <source>Absence</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Main voltage</source>
        <translation>Напряжение питания</translation>
    </message>
    <message>
        <source>Reserve power state</source>
        <translation>Резервный источник</translation>
    </message>
    <message>
        <source>Absent</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Absense</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Not controlled</source>
        <translation>Не контролируется</translation>
    </message>
    <message>
        <source>Main power supply</source>
        <translation>Основной источник</translation>
    </message>
    <message>
        <source>Power battery</source>
        <translation>Батарея</translation>
    </message>
    <message>
        <source>Power external</source>
        <translation>Внешний</translation>
    </message>
    <message>
        <source>Main power state</source>
        <comment>TISKA</comment>
        <translation>Основной источник</translation>
    </message>
    <message>
        <source>Main voltage</source>
        <comment>TISKA</comment>
        <translation>Напряжение питания</translation>
    </message>
    <message>
        <source>Reserve power state</source>
        <comment>TISKA</comment>
        <translation>Cостояние батареи</translation>
    </message>
    <message>
        <source>Unsupported</source>
        <comment>TISKA</comment>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Main power state</source>
        <comment>TISKA220</comment>
        <translation>Cостояние внешнего питания</translation>
    </message>
    <message>
        <source>Main voltage</source>
        <comment>TISKA220</comment>
        <translation>Напряжение питания</translation>
    </message>
    <message>
        <source>Reserve power state</source>
        <comment>TISKA220</comment>
        <translation>Cостояние батареи</translation>
    </message>
    <message>
        <source>Reserve power state</source>
        <comment>juvro</comment>
        <translation>Внешний источник</translation>
    </message>
    <message>
        <source>Main voltage</source>
        <comment>juvro</comment>
        <translation>Напряжение питания</translation>
    </message>
    <message>
        <source>Accum state</source>
        <translation>Аккумулятор</translation>
    </message>
    <message>
        <source>Accum voltage</source>
        <translation>Напряжение аккумулятора</translation>
    </message>
    <message>
        <source>Not set</source>
        <comment>zone type</comment>
        <translation>Не задан</translation>
    </message>
    <message>
        <source>Not sensor</source>
        <comment>zone type</comment>
        <translation>Не датчик</translation>
    </message>
    <message>
        <source>Security</source>
        <comment>zone type</comment>
        <translation>Охранная</translation>
    </message>
    <message>
        <source>Alarm</source>
        <comment>zone type</comment>
        <translation>Тревожная</translation>
    </message>
    <message>
        <source>Enter</source>
        <comment>zone type</comment>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Fire</source>
        <comment>zone type</comment>
        <translation>Пожарная</translation>
    </message>
    <message>
        <source>Water</source>
        <comment>zone type</comment>
        <translation>Протечка</translation>
    </message>
    <message>
        <source>Short circuit</source>
        <translation>Короткое замыкание</translation>
    </message>
    <message>
        <source>Small resistance</source>
        <translation>Низкое сопротивление</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>kalvo</comment>
        <translation>Норма</translation>
    </message>
    <message>
        <source>High resistnace</source>
        <translation>Высокое сопротивление</translation>
    </message>
    <message>
        <source>Break cable</source>
        <translation>Обрыв</translation>
    </message>
    <message>
        <source>Sabotage</source>
        <translation>Саботаж</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Dry reed</source>
        <translation>Геркон</translation>
    </message>
    <message>
        <source>ext</source>
        <translation>КЦ</translation>
    </message>
    <message>
        <source>Dry reed &amp; ext</source>
        <translation>Геркон и КЦ</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Status kalvo</source>
        <translation>Статус Kalvo</translation>
    </message>
    <message>
        <source>No magnet</source>
        <translation>Нет магнита</translation>
    </message>
    <message>
        <source>1 gercon is closed</source>
        <translation>1-ый геркон замкнут</translation>
    </message>
    <message>
        <source>2 gercon is closed</source>
        <translation>2-ой геркон замкнут</translation>
    </message>
    <message>
        <source>1 and 2 gercon are closed</source>
        <translation>1-ый  и 2-ой герконы замкнуты</translation>
    </message>
    <message>
        <source>Sabotage detection</source>
        <translation>Определение саботажа</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>KC status</source>
        <translation>Статус КЦ</translation>
    </message>
    <message>
        <source>HEKTO</source>
        <translation>Температурный датчик</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Detector class</source>
        <translation>Класс извещателя</translation>
    </message>
    <message>
        <source>A1R (60˚С, diff)</source>
        <translation>A1R (60˚С, дифф.)</translation>
    </message>
    <message>
        <source>A2R (65˚С, diff)</source>
        <translation>A2R (65˚С, дифф.)</translation>
    </message>
    <message>
        <source>A3R (70˚С, diff)</source>
        <translation>A3R (70˚С, дифф.)</translation>
    </message>
    <message>
        <source>BR (80˚С, diff)</source>
        <translation>BR (80˚С, дифф.)</translation>
    </message>
    <message>
        <source>HR (Custom, diff)</source>
        <translation>HR (пользовательский, дифф.)</translation>
    </message>
    <message>
        <source>A1 (60˚С)</source>
        <translation>A1 (60˚С)</translation>
    </message>
    <message>
        <source>A2 (65˚С)</source>
        <translation>A2 (65˚С)</translation>
    </message>
    <message>
        <source>A3 (70˚С)</source>
        <translation>A3 (70˚С)</translation>
    </message>
    <message>
        <source>B (80˚С)</source>
        <translation>B (80˚С)</translation>
    </message>
    <message>
        <source>H (Custom)</source>
        <translation>H (пользовательский)</translation>
    </message>
    <message>
        <source>Fire Alarm threshold</source>
        <translation>Порог срабатывания Пожара</translation>
    </message>
    <message>
        <source>Notification mode</source>
        <translation>Фиксировать события</translation>
    </message>
    <message>
        <source>No temp events</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>High temp event</source>
        <translation>По верхнему порогу</translation>
    </message>
    <message>
        <source>Low temp event</source>
        <translation>По нижнему порогу</translation>
    </message>
    <message>
        <source>High low temp event</source>
        <translation>По всем порогам</translation>
    </message>
    <message>
        <source>Max temp threshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>Min  temp threshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Temperature Hysteresis</source>
        <translation>Гистерезис</translation>
    </message>
    <message>
        <source>Sensor error</source>
        <translation>Ошибка датчика</translation>
    </message>
    <message>
        <source>Temperature measurement timeout</source>
        <translation>Таймаут измерения температуры</translation>
    </message>
    <message>
        <source>Low resistance thermistor</source>
        <translation>Маленькое сопротивление термистора</translation>
    </message>
    <message>
        <source>High resistance thermistor</source>
        <translation>Большое сопротивление термистора</translation>
    </message>
    <message>
        <source>High reference resistor resistance</source>
        <translation>Большое сопротивление опорного резистора</translation>
    </message>
    <message>
        <source>Low reference resistor resistance</source>
        <translation>Маленькое сопротивление опорного резистора</translation>
    </message>
    <message>
        <source>No errors</source>
        <translation>Ошибок нет</translation>
    </message>
    <message>
        <source>Enable</source>
        <comment>test mode</comment>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>test mode</comment>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Неисправность</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Lumox sensor</source>
        <translation>ИК датчик</translation>
    </message>
    <message>
        <source>Sensors state</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Near</source>
        <translation>Ближняя зона</translation>
    </message>
    <message>
        <source>Far 1</source>
        <translation>Дальняя зона 1</translation>
    </message>
    <message>
        <source>Far 2</source>
        <translation>Дальняя зона 2</translation>
    </message>
    <message>
        <source>Near zone</source>
        <translation>Ближняя зона</translation>
    </message>
    <message>
        <source>Near sensitivity</source>
        <translation>Чувствительность</translation>
    </message>
    <message>
        <source>Far zone</source>
        <translation>Дальняя зона</translation>
    </message>
    <message>
        <source>Far sensitivity</source>
        <translation>Чувствительность</translation>
    </message>
    <message>
        <source>Powersave mode</source>
        <translation>Энергосбережение</translation>
    </message>
    <message>
        <source>test mode switch</source>
        <translation>Режим тестирования</translation>
    </message>
    <message>
        <source>IR Sensor</source>
        <translation>ИК датчик</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>IR state</comment>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Fail</source>
        <comment>IR state</comment>
        <translation>Неисправность</translation>
    </message>
    <message>
        <source>Energy saving</source>
        <translation>Энергосбережение</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Чувствительность</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Standard Events Handle</source>
        <translation>Событийный</translation>
    </message>
    <message>
        <source>Ext Control</source>
        <translation>Управляемый</translation>
    </message>
    <message>
        <source>Temp Control</source>
        <translation>Температурный</translation>
    </message>
    <message>
        <source>Humidity Control</source>
        <translation>Влажность</translation>
    </message>
    <message>
        <source>CO Control</source>
        <translation>СО</translation>
    </message>
    <message>
        <source>No fault</source>
        <translation>Нет ошибок</translation>
    </message>
    <message>
        <source>Fault overload</source>
        <translation>Перегрузка</translation>
    </message>
    <message>
        <source>Fault short circuit</source>
        <translation>Короткое замыкание</translation>
    </message>
    <message>
        <source>Fault low voltage</source>
        <translation>Низкое напряжение</translation>
    </message>
    <message>
        <source>Fault open circuit</source>
        <translation>Обрыв</translation>
    </message>
    <message>
        <source>Not active</source>
        <translation>Неактивен</translation>
    </message>
    <message>
        <source>Kc mode</source>
        <comment>Tiska_kc</comment>
        <translation>Режим КЦ</translation>
    </message>
    <message>
        <source>Button mode</source>
        <comment>Tiska_kc</comment>
        <translation>Button mode</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>Tiska_kc</comment>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>Tiska_kc</comment>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Executive devices</source>
        <translation>Исполнительные устройства</translation>
    </message>
    <message>
        <source>Outs</source>
        <translation>Выходы</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Mode 1</source>
        <translation>Режим выхода 1</translation>
    </message>
    <message>
        <source>Out state 1</source>
        <translation>Состояние выхода 1</translation>
    </message>
    <message>
        <source>Mode 2</source>
        <translation>Режим выхода 2</translation>
    </message>
    <message>
        <source>Out state 2</source>
        <translation>Состояние выхода 2</translation>
    </message>
    <message>
        <source>Out status 1</source>
        <translation>Статус выхода 1</translation>
    </message>
    <message>
        <source>Out status 2</source>
        <translation>Статус выхода 2</translation>
    </message>
    <message>
        <source>Kc</source>
        <translation>КЦ</translation>
    </message>
    <message>
        <source>Kc mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Kc partition</source>
        <translation>Раздел</translation>
    </message>
    <message>
        <source>SecurityZoneType</source>
        <translation>Охранная</translation>
    </message>
    <message>
        <source>AlarmingZoneType</source>
        <translation>Тревожная</translation>
    </message>
    <message>
        <source>EnterZoneType</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>FireZoneType</source>
        <translation>Пожарная</translation>
    </message>
    <message>
        <source>WaterLeakage</source>
        <translation>Протечка</translation>
    </message>
    <message>
        <source>Fire</source>
        <comment>state</comment>
        <translation>Пожар</translation>
    </message>
    <message>
        <source>SMERKA</source>
        <translation>Дымовой датчик</translation>
    </message>
    <message>
        <source>Fire</source>
        <comment>smoke detector state</comment>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Dust</source>
        <translation>Запыленность</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Задымленность</translation>
    </message>
    <message>
        <source> dBm</source>
        <translation> дБм</translation>
    </message>
    <message>
        <source>IR LED current is out of range</source>
        <translation>Ток ИК-светодиода выходит за границы допустимого диапазона</translation>
    </message>
    <message>
        <source>Backlight current mismatch</source>
        <translation>Ошибка чередования значений тока подсветки</translation>
    </message>
    <message>
        <source>IR LED current and backlight current mismatch</source>
        <translation>Ошибка тока ИК-светодиода и чередования тока подсветки</translation>
    </message>
    <message>
        <source>Smoke chamber illuminance is out of range</source>
        <translation>Смещение на выходе усилителя ИК-фотодиода слишком мало</translation>
    </message>
    <message>
        <source>Smoke chamber illuminance is difference error</source>
        <translation>Ошибка разности освещенности дымовой камеры с подсветкой и без</translation>
    </message>
    <message>
        <source>Average illuminance exceeded threshold</source>
        <translation>Порог деградации измерительного тракта освещенности дымовой камер</translation>
    </message>
    <message>
        <source>Critical illuminance exceeded threshold</source>
        <translation>Порог критической запыленности дымовой камеры</translation>
    </message>
    <message>
        <source>Invalid ambient temperature</source>
        <translation>Недопустимая окружающая температура</translation>
    </message>
    <message>
        <source>Invalid calibration for smoke density calculation</source>
        <translation>Недействительны калибровки для вычисления задымленности</translation>
    </message>
    <message>
        <source>ADC capture failure</source>
        <translation>Неудача захвата АЦП</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Кнопка</translation>
    </message>
    <message>
        <source>Not pressed</source>
        <translation>Отжата</translation>
    </message>
    <message>
        <source>Pressed</source>
        <translation>Нажата</translation>
    </message>
    <message>
        <source>Plinta</source>
        <translation>Plinta</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Напряжение</translation>
    </message>
    <message>
        <source> V</source>
        <translation> В</translation>
    </message>
    <message>
        <source>Current</source>
        <comment>Plinta</comment>
        <translation>Ток</translation>
    </message>
    <message>
        <source> A</source>
        <translation> А</translation>
    </message>
    <message>
        <source>Active power</source>
        <translation>Активная мощность</translation>
    </message>
    <message>
        <source> W</source>
        <translation> Вт</translation>
    </message>
    <message>
        <source>Plinta state</source>
        <translation>Статус Plinta</translation>
    </message>
    <message>
        <source>Load is disabled</source>
        <translation>Нагрузка отключена</translation>
    </message>
    <message>
        <source>Current</source>
        <comment>climate value</comment>
        <translation>Текущая</translation>
    </message>
    <message>
        <source>Reference</source>
        <comment>climate value</comment>
        <translation>Опорное значение</translation>
    </message>
    <message>
        <source>Temperature</source>
        <comment>climate group</comment>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Humidity</source>
        <comment>climate group</comment>
        <translation>Влажность</translation>
    </message>
    <message>
        <source>CO</source>
        <comment>climate group</comment>
        <translation>СО</translation>
    </message>
    <message>
        <source>▶ Temperature events</source>
        <translation>События по температуре</translation>
    </message>
    <message>
        <source>Max temp event</source>
        <translation>По верхнему порогу</translation>
    </message>
    <message>
        <source>Min temp event</source>
        <translation>По нижнему порогу</translation>
    </message>
    <message>
        <source>Min temp threshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Temperature hysteresis</source>
        <translation>Гистерезис</translation>
    </message>
    <message>
        <source>▶ Humidity events</source>
        <translation>События по влажности</translation>
    </message>
    <message>
        <source>Max humidity event</source>
        <translation>По верхнему порогу</translation>
    </message>
    <message>
        <source>Max humidity threshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>Min humidity event</source>
        <translation>По нижнему порогу</translation>
    </message>
    <message>
        <source>Min humidity threshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Humidity hysteresis</source>
        <translation>Гистерезис</translation>
    </message>
    <message>
        <source>▶ CO events</source>
        <translation>События по СО</translation>
    </message>
    <message>
        <source>MaxCO event</source>
        <translation>По верхнему порогу</translation>
    </message>
    <message>
        <source>Max CO threshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>CO hysteresis</source>
        <translation>Гистерезис</translation>
    </message>
    <message>
        <source>Enable</source>
        <comment>button</comment>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>test mode button</comment>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Wait</source>
        <comment>test mode button</comment>
        <translation>Ожидание</translation>
    </message>
    <message>
        <source>Sensor</source>
        <comment>group</comment>
        <translation>Датчик</translation>
    </message>
    <message>
        <source> Acoustic state</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>device state</comment>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Alarm</source>
        <comment>device state</comment>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>off state</comment>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Maximum</source>
        <comment>sensitivity</comment>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>-12 dB</source>
        <translation>-12 дБ</translation>
    </message>
    <message>
        <source>-6 dB</source>
        <translation>-6 дБ</translation>
    </message>
    <message>
        <source>Minimum</source>
        <comment>sensitivity</comment>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Enable</source>
        <comment>on state</comment>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>1 l/pulse</source>
        <translation>1  л/импульс</translation>
    </message>
    <message>
        <source>10 l/pulse</source>
        <translation>10 л/импульс</translation>
    </message>
    <message>
        <source>100 l/pulse</source>
        <translation>100 л/импульс</translation>
    </message>
    <message>
        <source>1000 l/pulse</source>
        <translation>1000 л/импульс</translation>
    </message>
    <message>
        <source>None</source>
        <comment>input state</comment>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Low res</source>
        <translation>Низкое сопротивление</translation>
    </message>
    <message>
        <source>High res</source>
        <translation>Высокое сопротивление</translation>
    </message>
    <message>
        <source>Open circuit</source>
        <translation>Обрыв</translation>
    </message>
    <message>
        <source>Closed</source>
        <comment>input state</comment>
        <translation>Короткое замыкание</translation>
    </message>
    <message>
        <source>Unclosed</source>
        <translation>Обрыв</translation>
    </message>
    <message>
        <source>Relay</source>
        <comment>meter type</comment>
        <translation>Релейный</translation>
    </message>
    <message>
        <source>TEMVO</source>
        <translation>Temvo</translation>
    </message>
    <message>
        <source>Sensors config</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Low frequency (water meters)</source>
        <translation>Низкочастотный (счётчики воды)</translation>
    </message>
    <message>
        <source>Low frequency meter and leak detector</source>
        <translation>Низкочастотный и датчик протечки</translation>
    </message>
    <message>
        <source>High frequency</source>
        <translation>Высокочастотный</translation>
    </message>
    <message>
        <source>Water sensor 1 type</source>
        <translation>Тип счётчика воды 1</translation>
    </message>
    <message>
        <source>Water sensor 2 type</source>
        <translation>Тип счётчика воды 2</translation>
    </message>
    <message>
        <source>Measure frequency</source>
        <translation>Частота измерений</translation>
    </message>
    <message>
        <source>300 pulses/hour</source>
        <translation>300 импульсов/час</translation>
    </message>
    <message>
        <source>500 pulses/hour</source>
        <translation>500 импульсов/час</translation>
    </message>
    <message>
        <source>3000 pulses/hour</source>
        <translation>3000 импульсов/час</translation>
    </message>
    <message>
        <source>5000 pulses/hour</source>
        <translation>5000 импульсов/час</translation>
    </message>
    <message>
        <source>Water sensor 1 liter per impulse</source>
        <translation>Литров на импульс счётчика 1</translation>
    </message>
    <message>
        <source>Water sensor 2 liter per impulse</source>
        <translation>Литров на импульс счётчика 2</translation>
    </message>
    <message>
        <source>High frequency pulse price</source>
        <translation>Цена высокочастотного импульса</translation>
    </message>
    <message>
        <source>Set counters values</source>
        <translation>Показания счётчиков</translation>
    </message>
    <message>
        <source>Install</source>
        <comment>TemvoButtonSetTemvoCounter</comment>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Input 1 (Disabled)</source>
        <translation>Вход 1 (Выключен)</translation>
    </message>
    <message>
        <source>Input 1 (Low frequency)</source>
        <translation>Вход 1 (Низкочастотный)</translation>
    </message>
    <message>
        <source>Input 2 (Disabled)</source>
        <translation>Вход 2 (Выключен)</translation>
    </message>
    <message>
        <source>Input 2 (Low frequency)</source>
        <translation>Вход 2 (Низкочастотный)</translation>
    </message>
    <message>
        <source>Impulses</source>
        <translation>Импульсов</translation>
    </message>
    <message>
        <source>Value</source>
        <comment>meter reading</comment>
        <translation>Значение</translation>
    </message>
    <message>
        <source> m³</source>
        <translation> м³</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>input</comment>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Water leakage</source>
        <translation>Протечка</translation>
    </message>
    <message>
        <source>No water leakage</source>
        <translation>Отсутствие утечки воды</translation>
    </message>
    <message>
        <source>pulses</source>
        <translation>импульсов</translation>
    </message>
    <message>
        <source>Input 3 </source>
        <translation>Вход 3 </translation>
    </message>
    <message>
        <source>(High Frequency)</source>
        <translation>(Высокочастотный)</translation>
    </message>
    <message>
        <source>High frequency counter</source>
        <translation>Высокочастотный счетчик</translation>
    </message>
    <message>
        <source>(Water leakage sensor)</source>
        <translation>(Датчик протечки)</translation>
    </message>
    <message>
        <source>(Disabled)</source>
        <translation>(Выключен)</translation>
    </message>
    <message>
        <source>Water leakage sensor</source>
        <translation>Датчик протечки</translation>
    </message>
    <message>
        <source>Input 3 (Disabled)</source>
        <translation>Вход 3 (Выключен)</translation>
    </message>
    <message>
        <source>Input 3 (Water leakage sensor)</source>
        <translation>Вход 3 (Датчик протечки)</translation>
    </message>
    <message>
        <source>Input 3 (High Frequency)</source>
        <translation>Вход 3 (Высокочастотный)</translation>
    </message>
    <message>
        <source>Input 1</source>
        <translation>Вход 1</translation>
    </message>
    <message>
        <source>Water sensor liter per impulse</source>
        <translation>Литры/импульс счетчика воды</translation>
    </message>
    <message>
        <source>Water counter</source>
        <translation>Счётчик воды</translation>
    </message>
    <message>
        <source>Counter number</source>
        <translation>Номер счётчика</translation>
    </message>
    <message>
        <source>Water counter m³</source>
        <translation>Счётчик воды м³</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>button</comment>
        <translation>Выключить</translation>
    </message>
    <message>
        <source>WaterCounter1State</source>
        <translation>Состояние счётчика воды 1</translation>
    </message>
    <message>
        <source>WaterCounter2State</source>
        <translation>Состояние счётчика воды 2</translation>
    </message>
    <message>
        <source>ShortCircuit</source>
        <translation>Короткое замыкание</translation>
    </message>
    <message>
        <source>LowResistanceNamur</source>
        <translation>Низкое сопротивление NAMUR</translation>
    </message>
    <message>
        <source>HighResistanceNamur</source>
        <translation>Высокое сопротивление NAMUR</translation>
    </message>
    <message>
        <source>BreakCircuit</source>
        <translation>Обрыв</translation>
    </message>
    <message>
        <source>Counter 1 control</source>
        <translation>Контроль счётчика 1</translation>
    </message>
    <message>
        <source>Counter 2 control</source>
        <translation>Контроль счётчика 2</translation>
    </message>
    <message>
        <source>Changing the setting</source>
        <translation>Изменение настройки</translation>
    </message>
    <message>
        <source>The counter&apos;s values will be reset.</source>
        <translation>Будут сброшены показания счётчиков.</translation>
    </message>
    <message>
        <source>Temporary disable</source>
        <translation>Временно отключить</translation>
    </message>
    <message>
        <source>Enable the leak control again?</source>
        <translation>Снова включить контроль протечки?</translation>
    </message>
    <message>
        <source>Temporarily disable the leak control?</source>
        <translation>Временно отключить контроль протечки?</translation>
    </message>
    <message>
        <source>Enable leak sensor %1?</source>
        <translation>Включить датчик протечки %1?</translation>
    </message>
    <message>
        <source>Disable leak sensor %1?</source>
        <translation>Выключить датчик протечки %1?</translation>
    </message>
    <message>
        <source>WaterLeakageStatusSensor1</source>
        <translation>Состояние датчика протечки 1</translation>
    </message>
    <message>
        <source>WaterLeakageStatusSensor2</source>
        <translation>Состояние датчика протечки 2</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>leak sensor state</comment>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>OpenCircuit</source>
        <translation>Обрыв цепи</translation>
    </message>
    <message>
        <source>Sensor 1 control</source>
        <translation>Контроль датчика 1</translation>
    </message>
    <message>
        <source>Sensor 2 control</source>
        <translation>Контроль датчика 2</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>button</comment>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Open valve %1?</source>
        <translation>Открыть кран %1?</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>button</comment>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Close valve %1?</source>
        <translation>Закрыть кран %1?</translation>
    </message>
    <message>
        <source>Enable the control of valve %1?</source>
        <translation>Включить контроль крана %1?</translation>
    </message>
    <message>
        <source>Disable the control of valve %1?</source>
        <translation>Выключить контроль крана %1?</translation>
    </message>
    <message>
        <source>Valve1State</source>
        <translation>Состояние крана 1</translation>
    </message>
    <message>
        <source>Valve2State</source>
        <translation>Состояние крана 2</translation>
    </message>
    <message>
        <source>Action valve 1</source>
        <translation>Действие над краном 1</translation>
    </message>
    <message>
        <source>Action valve 2</source>
        <translation>Действие над краном 2</translation>
    </message>
    <message>
        <source>Set state valve 1</source>
        <translation>Контроль крана1</translation>
    </message>
    <message>
        <source>Set state valve 2</source>
        <translation>Контроль крана 2</translation>
    </message>
    <message>
        <source>BROVA counters</source>
        <translation>Счётчики</translation>
    </message>
    <message>
        <source>Water counters type</source>
        <translation>Тип счётчиков воды</translation>
    </message>
    <message>
        <source>Water counter poll period</source>
        <translation>Частота опроса счетчика</translation>
    </message>
    <message>
        <source>300 pulse/hour</source>
        <translation>до 300 импульсов/час</translation>
    </message>
    <message>
        <source>500 pulse/hour</source>
        <translation>до 500 импульсов/час</translation>
    </message>
    <message>
        <source>3000 pulse/hour</source>
        <translation>до 3000 импульсов/час</translation>
    </message>
    <message>
        <source>5000 pulse/hour</source>
        <translation>до 5000 импульсов/час</translation>
    </message>
    <message>
        <source>Serial number 1</source>
        <translation>Серийный номер 1</translation>
    </message>
    <message>
        <source>Water counter 1 m³</source>
        <translation>Счётчик воды 1 м³</translation>
    </message>
    <message>
        <source>Serial number 2</source>
        <translation>Серийный номер 2</translation>
    </message>
    <message>
        <source>Water counter 2 m³</source>
        <translation>Счётчик воды 2 м³</translation>
    </message>
    <message>
        <source>Set counters numbers and values</source>
        <translation>Показания и номера счётчиков</translation>
    </message>
    <message>
        <source>Install</source>
        <comment>button</comment>
        <translation>Установить</translation>
    </message>
    <message>
        <source>Sensors</source>
        <comment>group</comment>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Loop break control</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>loop break control</comment>
        <translation>Без контроля обрыва</translation>
    </message>
    <message>
        <source>Enable</source>
        <comment>loop break control</comment>
        <translation>С  контролем обрыва</translation>
    </message>
    <message>
        <source>FOLTO control</source>
        <translation>Контроль Folto</translation>
    </message>
    <message>
        <source>FOLTO alarm</source>
        <translation>Тревога Folto</translation>
    </message>
    <message>
        <source>Disable alarm</source>
        <translation>Отключить сирену</translation>
    </message>
    <message>
        <source>None</source>
        <comment>valve state</comment>
        <translation>Не определено</translation>
    </message>
    <message>
        <source>Closed</source>
        <comment>valve state</comment>
        <translation>Закрыт</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>valve state</comment>
        <translation>Открыт</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>В процессе закрытия</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>В процессе открытия</translation>
    </message>
    <message>
        <source>BreakOnOpening</source>
        <translation>Обрыв на открытие</translation>
    </message>
    <message>
        <source>BreakOnClosing</source>
        <translation>Обрыв на закрытие</translation>
    </message>
    <message>
        <source>JammingOnOpening</source>
        <translation>Заклинивание при открытии</translation>
    </message>
    <message>
        <source>JammingOnClosing</source>
        <translation>Заклинивание при закрытии</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>valve state</comment>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>BROVA taps</source>
        <translation>Краны</translation>
    </message>
    <message>
        <source>Control FOLTO</source>
        <translation>Контролирующие Folto</translation>
    </message>
    <message>
        <source>Service time</source>
        <translation>Сервисная сработка</translation>
    </message>
    <message>
        <source>Set service time</source>
        <translation>Установить сервисную сработку</translation>
    </message>
    <message>
        <source>Change</source>
        <comment>button</comment>
        <translation>Установить</translation>
    </message>
    <message>
        <source>BROVA power</source>
        <translation>Питание</translation>
    </message>
    <message>
        <source>External voltage</source>
        <translation>Напряжение внешнего питания</translation>
    </message>
    <message>
        <source>External power</source>
        <translation>Внешнее питание</translation>
    </message>
    <message>
        <source>AccState</source>
        <translation>Состояние аккумулятора</translation>
    </message>
    <message>
        <source>NoAcc</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>LowVoltage</source>
        <translation>Низкое напряжение</translation>
    </message>
    <message>
        <source>Norm</source>
        <comment>battery state</comment>
        <translation>В норме</translation>
    </message>
    <message>
        <source>NormCharging</source>
        <translation>Аккумулятор заряжается</translation>
    </message>
    <message>
        <source>AccVoltage_mV</source>
        <translation>Напряжение аккумулятора</translation>
    </message>
    <message>
        <source>Button</source>
        <comment>nuska</comment>
        <translation>Кнопка</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>nuska</comment>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>nuska</comment>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Alarm</source>
        <comment>nuska</comment>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>FOLTO</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>No</source>
        <comment>no water leak</comment>
        <translation>Не обнаружена</translation>
    </message>
    <message>
        <source>Detected</source>
        <translation>Обнаружена</translation>
    </message>
    <message>
        <source>Flarex609</source>
        <translation>Датчик пламени</translation>
    </message>
    <message>
        <source>Detection range</source>
        <translation>Дистанция обнаружения</translation>
    </message>
    <message>
        <source>25m</source>
        <translation>25 м</translation>
    </message>
    <message>
        <source>12m</source>
        <translation>12 м</translation>
    </message>
    <message>
        <source>Detection time </source>
        <translation>Время обнаружения </translation>
    </message>
    <message>
        <source>Detection time from 10 seconds</source>
        <translation>10 сек.</translation>
    </message>
    <message>
        <source>Detection time from 5 seconds</source>
        <translation>5 сек.</translation>
    </message>
    <message>
        <source>Black body mod filter</source>
        <translation>Фильтр черного тела</translation>
    </message>
    <message>
        <source>Active mode</source>
        <translation>Активный режим</translation>
    </message>
    <message>
        <source>Attention UV</source>
        <translation>Внимание по УВ</translation>
    </message>
    <message>
        <source>Attention IK</source>
        <translation>Внимание по ИК</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Клавиатура</translation>
    </message>
    <message>
        <source>Silent alarm mode</source>
        <translation>Тихая тревога</translation>
    </message>
    <message>
        <source>Double click</source>
        <translation>Два нажатия</translation>
    </message>
    <message>
        <source>One click</source>
        <translation>Одно нажатие</translation>
    </message>
    <message>
        <source>Keychain</source>
        <translation>Брелок</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Law take Off</source>
        <translation>Разрешить снятие</translation>
    </message>
    <message>
        <source>Law take On</source>
        <translation>Разрешить взятие</translation>
    </message>
    <message>
        <source>Permission to turn off the siren</source>
        <translation>Разрешить отключение сирены</translation>
    </message>
    <message>
        <source>Hold 3 sec press 1 time</source>
        <translation>Зажать на 3 сек, нажать 1 раз</translation>
    </message>
    <message>
        <source>Hold 10 sec</source>
        <translation>Зажать на 3 - 10 сек</translation>
    </message>
    <message>
        <source>Managed partitions</source>
        <translation>Управляемые разделы</translation>
    </message>
    <message>
        <source>Button 1 second mode</source>
        <translation>Кнопка 1 альт.</translation>
    </message>
    <message>
        <source>Button 2 second mode</source>
        <translation>Кнопка 2 альт.</translation>
    </message>
    <message>
        <source>50 mg</source>
        <translation>8 - Максимальная</translation>
    </message>
    <message>
        <source>100 mg</source>
        <translation>7</translation>
    </message>
    <message>
        <source>150 mg</source>
        <translation>6</translation>
    </message>
    <message>
        <source>200 mg</source>
        <translation>5</translation>
    </message>
    <message>
        <source>250 mg</source>
        <translation>4</translation>
    </message>
    <message>
        <source>300 mg</source>
        <translation>3</translation>
    </message>
    <message>
        <source>450 mg</source>
        <translation>2</translation>
    </message>
    <message>
        <source>500 mg</source>
        <translation>1 - Минимальная</translation>
    </message>
    <message>
        <source>Zozir isp1 accelerometer</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>status_accel</comment>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>status_accel</comment>
        <translation>Норма</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Обнаружен наклон</translation>
    </message>
    <message>
        <source>Zozir</source>
        <translation>Обнаружен сдвиг</translation>
    </message>
    <message>
        <source>Tilt and shift</source>
        <translation>Обнаружены сдвиг и наклон</translation>
    </message>
    <message>
        <source>Enable accel</source>
        <translation>Контроль сдвига</translation>
    </message>
    <message>
        <source>Max accel</source>
        <translation>Чувствительность сдвига</translation>
    </message>
    <message>
        <source>Enable tilt</source>
        <translation>Контроль наклона</translation>
    </message>
    <message>
        <source>Max angle</source>
        <translation>Чувствительность наклона</translation>
    </message>
    <message>
        <source>Fixate current state</source>
        <translation>Запомнить текущее положение</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Fix when taking</source>
        <translation>Фиксировать при взятии</translation>
    </message>
    <message>
        <source>Energy save mode</source>
        <translation>Энергосбережение</translation>
    </message>
    <message>
        <source>Zozir gercon</source>
        <translation>Геркон</translation>
    </message>
    <message>
        <source>Gercon status</source>
        <translation>Состояние геркона</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>ShiftGercon</comment>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>Open</source>
        <comment>ShiftGercon</comment>
        <translation>Разомкнут</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>ShiftGercon</comment>
        <translation>Замкнут</translation>
    </message>
    <message>
        <source>Enable dry reed</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Disable</source>
        <comment>siren alarm</comment>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Standard Events Handle</source>
        <comment>siren alarm</comment>
        <translation>Событийный</translation>
    </message>
    <message>
        <source>Ext Control</source>
        <comment>siren alarm</comment>
        <translation>Управляемый</translation>
    </message>
    <message>
        <source>Temp Control</source>
        <comment>siren alarm</comment>
        <translation>Температурный</translation>
    </message>
    <message>
        <source>Fault none</source>
        <translation>Нет ошибок</translation>
    </message>
    <message>
        <source>Fault unknown</source>
        <translation>Общая ошибка</translation>
    </message>
    <message>
        <source>Siren</source>
        <translation>Выходы</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Световое оповещение</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звуковое оповещение</translation>
    </message>
    <message>
        <source>Wemba</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Outputs setting</source>
        <translation>Настройка выхода</translation>
    </message>
    <message>
        <source>Current output event</source>
        <translation>Cостояние табло</translation>
    </message>
    <message>
        <source>Fault state</source>
        <translation>Ошибка выхода</translation>
    </message>
    <message>
        <source>Wemba 24 220</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Min</source>
        <comment>brightness</comment>
        <translation>Минимальная</translation>
    </message>
    <message>
        <source>Medium</source>
        <comment>brightness</comment>
        <translation>Средняя</translation>
    </message>
    <message>
        <source>Max</source>
        <comment>brightness</comment>
        <translation>Максимальная</translation>
    </message>
    <message>
        <source>Lift off state</source>
        <translation>Отрыв от стены</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>wall sense</comment>
        <translation>Не контролировать</translation>
    </message>
    <message>
        <source>On</source>
        <comment>wall sense</comment>
        <translation>Контролировать</translation>
    </message>
</context>
<context>
    <name>SensorEepromManager</name>
    <message>
        <source>EEPROM manager</source>
        <translation>EEPROM менеджер</translation>
    </message>
    <message>
        <source>Assert code (0x7A)</source>
        <translation>Код ошибки (0x7A)</translation>
    </message>
    <message>
        <source>Reset code (0x7B)</source>
        <translation>Код сброса (0x7B)</translation>
    </message>
    <message>
        <source>HEKTO Stats (0x50)</source>
        <translation>Статистика HEKTO (0x50)</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Вычитать</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Address (HEX)</source>
        <translation>Адрес (HEX)</translation>
    </message>
    <message>
        <source>Length to read (Bytes)</source>
        <translation>Вычитать (Байт)</translation>
    </message>
    <message>
        <source>Data to write (HEX)</source>
        <translation>Записать (HEX)</translation>
    </message>
    <message>
        <source>Read data (HEX)</source>
        <translation>Вычитанно (HEX)</translation>
    </message>
    <message>
        <source>The device did not answer the read in time</source>
        <translation>Устройство не ответило на чтение вовремя</translation>
    </message>
    <message>
        <source>The device answered %1 bytes; at most %2 fit the reply</source>
        <translation>Устройство ответило %1 байт; в ответ помещается не более %2</translation>
    </message>
    <message>
        <source>From %1 received %2 bytes</source>
        <translation>Из EEPROM адрес %1 вычитанно %2 байт</translation>
    </message>
    <message>
        <source>Writing the device memory needs a panel and the right to write to it.</source>
        <translation>Для записи в память устройства нужны подключённая панель и право записи.</translation>
    </message>
    <message>
        <source>Write %1 bytes into the memory of device %2 at address %3?</source>
        <translation>Записать %1 байт в память устройства %2 по адресу %3?</translation>
    </message>
    <message>
        <source>In %1 written %2 bytes</source>
        <translation>В EEPROM адрес %1 записано %2 байт</translation>
    </message>
</context>
<context>
    <name>SensorFlarexSettingsWidget</name>
    <message>
        <source>Long (&lt; 25m)</source>
        <translation>Высокая (до 25 м)</translation>
    </message>
    <message>
        <source>Short (&lt; 12m)</source>
        <translation>Низкая (до 12 м)</translation>
    </message>
    <message>
        <source>Slow (&gt; 10 s)</source>
        <translation>Низкая (от 10 с)</translation>
    </message>
    <message>
        <source>Fast (&gt; 5 s)</source>
        <translation>Высокая (от 5 с)</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Дальность</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
</context>
<context>
    <name>SensorHektoSettingsWidget</name>
    <message>
        <source>no temp events</source>
        <translation>Без событий по температуре</translation>
    </message>
    <message>
        <source>high level</source>
        <translation>Превышение температуры</translation>
    </message>
    <message>
        <source>low level</source>
        <translation>Снижение температуры</translation>
    </message>
    <message>
        <source>high &amp; low level</source>
        <translation>Превышение и снижение температуры</translation>
    </message>
    <message>
        <source>Case open check</source>
        <translation>Контроль состояния корпуса</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Events mode:</source>
        <translation>Режим отправки событий:</translation>
    </message>
    <message>
        <source>Max evt threshold:</source>
        <translation>Событие по превышению температуры:</translation>
    </message>
    <message>
        <source>Min evt threshold:</source>
        <translation>Событие по снижению температуры:</translation>
    </message>
    <message>
        <source>Temp hysteresis:</source>
        <translation>Гистерезис событий по температуре:</translation>
    </message>
</context>
<context>
    <name>SensorItemDelegate</name>
    <message>
        <source>+%1</source>
        <translation>+%1</translation>
    </message>
</context>
<context>
    <name>SensorKalvoSettingsWidget</name>
    <message>
        <source>Enable sabotage protection</source>
        <translation>Включить защиту от саботажа</translation>
    </message>
    <message>
        <source>Enable modules:</source>
        <translation>Режим работы:</translation>
    </message>
    <message>
        <source>Dry reed switch</source>
        <translation>Геркон</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>КЦ</translation>
    </message>
    <message>
        <source>Dry reed switch and loop</source>
        <translation>Геркон и КЦ</translation>
    </message>
</context>
<context>
    <name>SensorKeychainSettingsWidget</name>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Hold 3 sec, press 1 time</source>
        <translation>Зажать на 3 сек, нажать 1 раз</translation>
    </message>
    <message>
        <source>Hold 3 - 10sec</source>
        <translation>Зажать на 3 - 10сек</translation>
    </message>
    <message>
        <source>Take off</source>
        <translation>Снятие</translation>
    </message>
    <message>
        <source>Take on</source>
        <translation>Взятие</translation>
    </message>
    <message>
        <source>Disable siren</source>
        <translation>Отключить сирену</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь:</translation>
    </message>
    <message>
        <source>Silent alarm (button *) mode:</source>
        <translation>Способ вызова тихой тревоги( кнопка *):</translation>
    </message>
    <message>
        <source>Button 1 output group:</source>
        <translation>Группа выходов кнопки 1</translation>
    </message>
    <message>
        <source>Button 2 output group:</source>
        <translation>Группа выходов кнопки 2</translation>
    </message>
    <message>
        <source>Access law:</source>
        <translation>Права управления:</translation>
    </message>
    <message>
        <source>Controlled partitions</source>
        <translation>Управляемые разделы:</translation>
    </message>
</context>
<context>
    <name>SensorListViewItem</name>
    <message>
        <source>  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Reserve bat&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;</source>
        <translation>  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Рез. батарея&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;</translation>
    </message>
    <message>
        <source>0 V</source>
        <translation>0 В</translation>
    </message>
    <message>
        <source>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Type&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Serial&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;RSSI&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%5&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Main bat&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%6&lt;/td&gt;   &lt;/tr&gt;%8  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Status&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%7&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Тип&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Серийный номер&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;RSSI&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%5&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Осн. батарея&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%6&lt;/td&gt;   &lt;/tr&gt;%8  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Статус&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%7&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <source>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Type&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Serial&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Firmware&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%3&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Hardware&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%4&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;RSSI&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%5&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Main bat&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%6&lt;/td&gt;   &lt;/tr&gt;%8  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Status&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%7&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Тип&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Серийный номер&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Прошивка&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%3&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Аппаратная версия&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%4&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;RSSI&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%5&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Осн. батарея&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%6&lt;/td&gt;   &lt;/tr&gt;%8  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Статус&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%7&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <source>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Type&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Serial&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Firmware&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%3&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Hardware&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%4&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;RSSI&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%5&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Status&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%6&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Тип&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Серийный номер&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Прошивка&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%3&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Аппаратная версия&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%4&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;RSSI&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%5&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Статус&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%6&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <source>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Type&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Number&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Тип&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Номер&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%2&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <source>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Status:&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Resistance:&lt;/strong&gt;&lt;/td&gt;    &lt;td align=&quot;center&quot;&gt;%2&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table style=&quot;width:100%&quot;&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Статус:&lt;/strong&gt;&lt;/td&gt;    &lt;td&gt;%1&lt;/td&gt;   &lt;/tr&gt;  &lt;tr&gt;    &lt;td&gt;&lt;strong&gt;Сопротивление:&lt;/strong&gt;&lt;/td&gt;    &lt;td align=&quot;center&quot;&gt;%2&lt;/td&gt;   &lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>SensorLumoxSettingsWidget</name>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокая</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Низкая</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Мин.</translation>
    </message>
    <message>
        <source>Near zone</source>
        <translation>Ближняя зона</translation>
    </message>
    <message>
        <source>Far zone</source>
        <translation>Дальняя зона</translation>
    </message>
    <message>
        <source>Powersave mode</source>
        <translation>Экономичный режим</translation>
    </message>
    <message>
        <source>Test mode</source>
        <translation>Режим тестирования</translation>
    </message>
</context>
<context>
    <name>SensorPropertiesWidget</name>
    <message>
        <source>Confirmation</source>
        <translation>Подтверждение</translation>
    </message>
</context>
<context>
    <name>SensorRuvanSettingsWidget</name>
    <message>
        <source>Max temp event:</source>
        <translation>Событие по превышению температуры:</translation>
    </message>
    <message>
        <source>Min temp event:</source>
        <translation>Событие по снижению температуры:</translation>
    </message>
    <message>
        <source>Max humidity event:</source>
        <translation>Событие по превышению влажности:</translation>
    </message>
    <message>
        <source>Min humidity event:</source>
        <translation>Событие по снижению влажности:</translation>
    </message>
    <message>
        <source>Max CO event:</source>
        <translation>Событие по превышению уровня CO:</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Текущая</translation>
    </message>
    <message>
        <source>Reference value</source>
        <translation>Опорное значение</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation>Влажность:</translation>
    </message>
    <message>
        <source>CO:</source>
        <translation>CO:</translation>
    </message>
    <message>
        <source>Temp event hysteresis:</source>
        <translation>Гистерезис событий по температуре:</translation>
    </message>
    <message>
        <source>Humidity event hysteresis:</source>
        <translation>Гистерезис событий по влажности:</translation>
    </message>
    <message>
        <source>CO event hysteresis:</source>
        <translation>Гистерезис событий по CO:</translation>
    </message>
</context>
<context>
    <name>SensorSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Настройки РУ</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включен</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <source>Led mode:</source>
        <translation>Режим индикации:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Глобальная настройка</translation>
    </message>
    <message>
        <source>Always on</source>
        <translation>Всегда включен</translation>
    </message>
    <message>
        <source>Always off</source>
        <translation>Всегда выключен</translation>
    </message>
    <message>
        <source>Zone type</source>
        <translation>Тип зоны</translation>
    </message>
    <message>
        <source>Bell mode</source>
        <translation>Колокольчик</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Охранная</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Тревожная</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Пожарная</translation>
    </message>
    <message>
        <source>Leak</source>
        <translation>Протечка</translation>
    </message>
    <message>
        <source>Out 1</source>
        <translation>Выход 1</translation>
    </message>
    <message>
        <source>Out 2</source>
        <translation>Выход 2</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Световое оповещение</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звуковое оповещение</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Табло</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Отсутствует</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Please select a user from the list</source>
        <translation>Пожалуйста выберите пользователя из списка</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Настройки не сохранены</translation>
    </message>
    <message>
        <source>Writing the settings to the panel...</source>
        <translation>Запись настроек в прибор...</translation>
    </message>
    <message>
        <source>The panel is not connected: the settings of %1 were not written.</source>
        <translation>Прибор не подключён: настройки %1 не записаны.</translation>
    </message>
    <message>
        <source>The panel did not confirm the settings of %1: they may not have been written. Save again, or check the device once the panel answers.</source>
        <translation>Прибор не подтвердил настройки %1: возможно, они не записаны. Сохраните снова или проверьте устройство, когда прибор ответит.</translation>
    </message>
    <message>
        <source>Settings not confirmed</source>
        <translation>Настройки не подтверждены</translation>
    </message>
    <message>
        <source>The panel was disconnected before it confirmed the settings of %1: they may not have been written. Check them once the panel is back.</source>
        <translation>Прибор был отключён до подтверждения настроек %1: возможно, они не записаны. Проверьте их, когда прибор будет подключён.</translation>
    </message>
</context>
<context>
    <name>SensorShiftSettingsWidget</name>
    <message>
        <source>Acceleration control</source>
        <translation>Контроль смещения</translation>
    </message>
    <message>
        <source>8 Very high</source>
        <translation>8 - Максимальная</translation>
    </message>
    <message>
        <source>1 Low</source>
        <translation>1 - Минимальная</translation>
    </message>
    <message>
        <source>Tilt control</source>
        <translation>Контроль наклона</translation>
    </message>
    <message>
        <source>Fix position on arm</source>
        <translation>Фиксировать при взятии</translation>
    </message>
    <message>
        <source>Fix now</source>
        <translation>Запомнить текущее положение</translation>
    </message>
    <message>
        <source>Energy saving mode</source>
        <translation>Энергосберегающий режим</translation>
    </message>
    <message>
        <source>Dry reed control</source>
        <translation>Геркон</translation>
    </message>
</context>
<context>
    <name>SensorSmerkaSettingsWidget</name>
    <message>
        <source>Case open check</source>
        <translation>Контроль состояния корпуса</translation>
    </message>
</context>
<context>
    <name>SensorTamselSettingsWidget</name>
    <message>
        <source>Maximum sensitivity</source>
        <translation>Максимальная чувствительность</translation>
    </message>
    <message>
        <source>High sensitivity</source>
        <translation>Высокая чувствительность</translation>
    </message>
    <message>
        <source>Low sensitivity</source>
        <translation>Низкая чувствительность</translation>
    </message>
    <message>
        <source>Minimum sensitivity</source>
        <translation>Минимальная чувствительность</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Чувствительность</translation>
    </message>
</context>
<context>
    <name>SensorTemvoSettingsWidget</name>
    <message>
        <source>Low frequency (water meters)</source>
        <translation>Низкочастотный (счётчики воды)</translation>
    </message>
    <message>
        <source>Low frequency meter and leak detector</source>
        <translation>Низкочастотный и датчик протечки</translation>
    </message>
    <message>
        <source>High frequency</source>
        <translation>Высокочастотный</translation>
    </message>
    <message>
        <source>300 pph</source>
        <translation>300 имп/час</translation>
    </message>
    <message>
        <source>500 pph</source>
        <translation>500  имп/час</translation>
    </message>
    <message>
        <source>Relay</source>
        <translation>Релейный</translation>
    </message>
    <message>
        <source>NAMUR</source>
        <translation>NAMUR</translation>
    </message>
    <message>
        <source>1 l/pulse</source>
        <translation>1  л/импульс</translation>
    </message>
    <message>
        <source>10 l/pulse</source>
        <translation>10 л/импульс</translation>
    </message>
    <message>
        <source>100 l/pulse</source>
        <translation>100 л/импульс</translation>
    </message>
    <message>
        <source>1000 l/pulse</source>
        <translation>1000 л/импульс</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Режим работы:</translation>
    </message>
    <message>
        <source>Measure frequency:</source>
        <translation>Частота измерений:</translation>
    </message>
    <message>
        <source>Water sensor 1 type:</source>
        <translation>Тип счётчика воды 1:</translation>
    </message>
    <message>
        <source>Water sensor 2 type:</source>
        <translation>Тип счётчика воды 2:</translation>
    </message>
    <message>
        <source>Water sensor 1 liter per impulse:</source>
        <translation>Литров на импульс счётчика 1:</translation>
    </message>
    <message>
        <source>Water sensor 2 liter per impulse:</source>
        <translation>Литров на импульс счётчика 2:</translation>
    </message>
    <message>
        <source>High frequency pulse price</source>
        <translation>Цена высокочастотного импульса</translation>
    </message>
    <message>
        <source> l/pulse</source>
        <translation> л/импульс</translation>
    </message>
    <message>
        <source>3000 pph</source>
        <translation>3000  имп/час</translation>
    </message>
    <message>
        <source>5000 pph</source>
        <translation>5000 имп/час</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>Недоступно</translation>
    </message>
</context>
<context>
    <name>SensorVarokSettingsWidget</name>
    <message>
        <source>VAROK test mode:</source>
        <translation>Режим тестирования Varok:</translation>
    </message>
    <message>
        <source>Energy saving mode:</source>
        <translation>Энергосберегающий режим:</translation>
    </message>
    <message>
        <source>Sensitivity:</source>
        <translation>Чувствительность:</translation>
    </message>
</context>
<context>
    <name>SetBrovaValvesServiceTime</name>
    <message>
        <source>Service time</source>
        <translation>Сервисная сработка</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Input new service time</source>
        <translation>Введите новое время сервисной сработки</translation>
    </message>
    <message>
        <source>Day:</source>
        <translation>День:</translation>
    </message>
    <message>
        <source>Minutes:</source>
        <translation>Минуты:</translation>
    </message>
    <message>
        <source>The stored service day does not exist next month. Please choose the service date.</source>
        <translation>Сохранённого дня сервисной сработки нет в следующем месяце. Пожалуйста, выберите дату сервисной сработки.</translation>
    </message>
</context>
<context>
    <name>SimPinDialog</name>
    <message>
        <source>SIM-card PIN-code incorrect</source>
        <translation>Неверный PIN-код SIM-карты</translation>
    </message>
    <message>
        <source>SIM num</source>
        <translation>Номер SIM</translation>
    </message>
    <message>
        <source>Pin changed successfully</source>
        <translation>PIN успешно изменён</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>SIM-card PIN-code is incorrect. Please enter new PIN-code</source>
        <translation>PIN-код SIM-карты неверен. Введите новый PIN-код</translation>
    </message>
    <message>
        <source>Tries left:</source>
        <translation>Осталось попыток:</translation>
    </message>
    <message>
        <source>PIN-Code</source>
        <translation>PIN-код</translation>
    </message>
    <message>
        <source>Set new PIN-Code</source>
        <translation>Установить новый PIN-код</translation>
    </message>
    <message>
        <source>New PIN-Code</source>
        <translation>Новый PIN-код</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Повтор:</translation>
    </message>
    <message>
        <source>SIM-card is locked. Please enter PUK-code to unlock SIM-card</source>
        <translation>SIM-карта заблокирована. Введите PUK-код для разблокировки SIM-карты</translation>
    </message>
    <message>
        <source>Retries left:</source>
        <translation>Осталось попыток:</translation>
    </message>
    <message>
        <source>PUK-Code</source>
        <translation>PUK-код</translation>
    </message>
    <message>
        <source>SIM card %1</source>
        <translation>SIM-карта %1</translation>
    </message>
    <message>
        <source>PIN-code changed successfully!</source>
        <translation>PIN-код успешно изменён!</translation>
    </message>
    <message>
        <source>PIN-code accepted!</source>
        <translation>PIN-код принят!</translation>
    </message>
</context>
<context>
    <name>SubscriptionFoltotoBrovaWidget</name>
    <message>
        <source>Select the FOLTO for crane control</source>
        <translation>Выберите Folto для управления краном</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ок</translation>
    </message>
</context>
<context>
    <name>TemvoCountersValues</name>
    <message>
        <source>TEMVO counters impulses</source>
        <translation>Показания счётчиков</translation>
    </message>
    <message>
        <source>Set TEMVO counters impulses</source>
        <translation>Установить показания счётчиков</translation>
    </message>
    <message>
        <source>Counter 1 m³:</source>
        <translation>Счётчик 1 м³:</translation>
    </message>
    <message>
        <source>Counter 2 m³:</source>
        <translation>Счётчик 2 м³:</translation>
    </message>
    <message>
        <source>Counter 3:</source>
        <translation>Счётчик 3:</translation>
    </message>
</context>
<context>
    <name>TestLQIManager</name>
    <message>
        <source>Test LQI</source>
        <translation>Тест качества связи</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Датчик</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>В процессе</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Остановлено</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Нет ответа</translation>
    </message>
    <message>
        <source>Number of packages: %1/100, average level: %2, minimum: %3, maximum: %4</source>
        <translation>Принято пакетов: %1/100, средний уровень: %2, минимум: %3, максимум: %4</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Not found device #%1</source>
        <translation>Не найдено устройство №%1</translation>
    </message>
</context>
<context>
    <name>TreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
</context>
<context>
    <name>UpdateManager</name>
    <message>
        <source>Starting device update </source>
        <translation>Начато обновление устройства </translation>
    </message>
    <message>
        <source>Sensor ID received! Expected: %1 received: %2</source>
        <translation>Получен номер устройства! Ожидался: %1 получен: %2</translation>
    </message>
    <message>
        <source>Checking device status </source>
        <translation>Проверка состояния устройства </translation>
    </message>
    <message>
        <source>Unknown sensor status</source>
        <translation>Неизвестное состояние устройства</translation>
    </message>
    <message>
        <source>Firmware version incorrect. Expected: %1   Got: %2</source>
        <translation>Неверная версия прошивки. Ожидалась: %1   Получена: %2</translation>
    </message>
    <message>
        <source>Starting next update </source>
        <translation>Начато следующее обновление </translation>
    </message>
    <message>
        <source>Update failed </source>
        <translation>Обновление не удалось </translation>
    </message>
    <message>
        <source>Successful update </source>
        <translation>Успешное обновление </translation>
    </message>
    <message>
        <source>Attempt %1 to start the update</source>
        <translation>Попытка %1 начать обновление</translation>
    </message>
</context>
<context>
    <name>UserAddDialog</name>
    <message>
        <source>Modify user</source>
        <translation>Изменение пользователя</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Edit user</source>
        <translation>Изменение пользователя</translation>
    </message>
    <message>
        <source>User information</source>
        <translation>Сведения о пользователе</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>View user</source>
        <translation>Просмотр пользователя</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Не выбрано</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Input of illegal characters is blocked.</source>
        <translation>Ввод недопустимых символов заблокирован.</translation>
    </message>
    <message>
        <source>Modify/add user</source>
        <translation>Изменение/добавление пользователя</translation>
    </message>
    <message>
        <source>New user details:</source>
        <translation>Данные нового пользователя:</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Kavrel3</source>
        <translation>Kavrel3</translation>
    </message>
    <message>
        <source>Redirect operator messages</source>
        <translation>Перенаправлять сообщения оператора</translation>
    </message>
    <message>
        <source>Allow extra notifications</source>
        <translation>Разрешить дополнительные оповещения</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Повтор</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Номер телефона</translation>
    </message>
    <message>
        <source>Control through SMS</source>
        <translation>Управление по SMS</translation>
    </message>
    <message>
        <source>Can take on</source>
        <translation>Может ставить на охрану</translation>
    </message>
    <message>
        <source>Can take off</source>
        <translation>Может снимать с охраны</translation>
    </message>
    <message>
        <source>Allow WEB control</source>
        <translation>Разрешить управление через WEB</translation>
    </message>
    <message>
        <source>Controlled partitions</source>
        <translation>Управляемые разделы</translation>
    </message>
    <message>
        <source>SMS Password (5 digits)</source>
        <translation>SMS-пароль (5 цифр)</translation>
    </message>
    <message>
        <source>Repeat password</source>
        <translation>Повтор пароля</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Выходы</translation>
    </message>
    <message>
        <source>SMS and WEB control groups</source>
        <translation>Группы управления по SMS и WEB</translation>
    </message>
    <message>
        <source>Call Control group</source>
        <translation>Группа управления звонком</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The Username field must not be empty</source>
        <translation>Поле «Имя пользователя» не должно быть пустым</translation>
    </message>
    <message>
        <source>The entered name is already taken.</source>
        <translation>Введённое имя уже занято.</translation>
    </message>
    <message>
        <source>For a user with administrator rights, the login field is required.</source>
        <translation>Для пользователя с правами администратора поле логина обязательно.</translation>
    </message>
    <message>
        <source>Login must be unique.</source>
        <translation>Логин должен быть уникальным.</translation>
    </message>
    <message>
        <source>Login must be longer than 4 symbols.</source>
        <translation>Логин должен быть не короче 4 символов.</translation>
    </message>
    <message>
        <source>You must enter a password.</source>
        <translation>Необходимо ввести пароль.</translation>
    </message>
    <message>
        <source>Password must be longer than 4 symbols.</source>
        <translation>Пароль должен быть не короче 4 символов.</translation>
    </message>
    <message>
        <source>Repeat password.</source>
        <translation>Повторите пароль.</translation>
    </message>
    <message>
        <source>Password mismatch.</source>
        <translation>Пароли не совпадают.</translation>
    </message>
    <message>
        <source>SMS password must be longer than 5 symbols.</source>
        <translation>SMS-пароль должен состоять из 5 цифр.</translation>
    </message>
    <message>
        <source>For a user with administrator rights, the phone number field is required.</source>
        <translation>Для пользователя с правами администратора поле номера телефона обязательно.</translation>
    </message>
    <message>
        <source>The phone number field is required for the selected settings.</source>
        <translation>Для выбранных настроек поле номера телефона обязательно.</translation>
    </message>
    <message>
        <source>The phone number field is required for the Kavrel3.</source>
        <translation>Для режима Kavrel3 поле номера телефона обязательно.</translation>
    </message>
    <message>
        <source>The phone number field is required for control through SMS.</source>
        <translation>Для управления по SMS поле номера телефона обязательно.</translation>
    </message>
    <message>
        <source>This phone number is already in use by another user.
Enter another.</source>
        <translation>Этот номер телефона уже используется другим пользователем.
Введите другой.</translation>
    </message>
    <message>
        <source>Invalid phone number.</source>
        <translation>Неверный номер телефона.</translation>
    </message>
    <message>
        <source>The %1 cannot be less than 4 characters.</source>
        <translation>%1 не может быть короче 4 символов.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>username</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>SMS password</source>
        <translation>SMS-пароль</translation>
    </message>
    <message>
        <source>Kavrel mode can&apos;t be enabled.</source>
        <translation>Режим Kavrel нельзя включить.</translation>
    </message>
    <message>
        <source>Redirect operator messages can&apos;t be enabled.</source>
        <translation>Перенаправление сообщений оператора нельзя включить.</translation>
    </message>
    <message>
        <source>Allow extra notifications can&apos;t be enabled.</source>
        <translation>Дополнительные оповещения нельзя разрешить.</translation>
    </message>
    <message>
        <source>SMS password can&apos;t be apply.</source>
        <translation>SMS-пароль нельзя применить.</translation>
    </message>
    <message>
        <source>
You must enter a phone number.</source>
        <translation>
Необходимо ввести номер телефона.</translation>
    </message>
    <message>
        <source>To apply the parameters, you must enter an SMS password.</source>
        <translation>Чтобы применить параметры, необходимо ввести SMS-пароль.</translation>
    </message>
    <message>
        <source>Administrator must have a login.</source>
        <translation>У администратора должен быть логин.</translation>
    </message>
    <message>
        <source>Administrator must have a phone number.</source>
        <translation>У администратора должен быть номер телефона.</translation>
    </message>
</context>
<context>
    <name>UserModel</name>
    <message>
        <source>Index</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Имя пользователя</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Keychains</source>
        <translation>Брелоки</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Ключи</translation>
    </message>
    <message>
        <source>%1 users added from JSON</source>
        <translation>Добавлено пользователей из JSON: %1</translation>
    </message>
    <message>
        <source>User deleted %1</source>
        <translation>Удалён пользователь %1</translation>
    </message>
    <message>
        <source>%1: %2 users, the device holds %3.</source>
        <translation>%1: пользователей %2, прибор вмещает %3.</translation>
    </message>
    <message>
        <source>%1[%2]/%3: user %4 does not exist on this device (0 to %5).</source>
        <translation>%1[%2]/%3: пользователя %4 нет в этом приборе (от 0 до %5).</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>User #%1</source>
        <translation>Пользователь №%1</translation>
    </message>
    <message>
        <source>No keys assigned</source>
        <translation>Ключи не назначены</translation>
    </message>
    <message>
        <source>Keys ##: %1</source>
        <translation>Ключи №№: %1</translation>
    </message>
    <message>
        <source>No keychains assigned</source>
        <translation>Брелоки не назначены</translation>
    </message>
    <message>
        <source>Keychains ##: </source>
        <translation>Брелоки №№: </translation>
    </message>
</context>
<context>
    <name>UsersWidget</name>
    <message>
        <source>Add user</source>
        <translation>Добавить пользователя</translation>
    </message>
    <message>
        <source>Delete user</source>
        <translation>Удалить пользователя</translation>
    </message>
    <message>
        <source>Changing settings is only available when all sections are untaken</source>
        <translation>Изменение настроек доступно, только когда все разделы сняты с охраны</translation>
    </message>
    <message>
        <source>You must select the user you want to delete.</source>
        <translation>Выберите пользователя, которого нужно удалить.</translation>
    </message>
    <message>
        <source>User is about to be deleted</source>
        <translation>Удаление пользователя</translation>
    </message>
    <message>
        <source>The first user cannot be deleted.</source>
        <translation>Первого пользователя удалить нельзя.</translation>
    </message>
    <message>
        <source>Can not delete all admins</source>
        <translation>Нельзя удалить всех администраторов</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>It&apos;s not recommended to delete connected user (%1). Proceed?</source>
        <translation>Не рекомендуется удалять подключённого пользователя (%1). Продолжить?</translation>
    </message>
    <message>
        <source>Do you really want to delete user: 
</source>
        <translation>Вы действительно хотите удалить пользователя: 
</translation>
    </message>
    <message>
        <source>
and %1 more users?
</source>
        <translation>
и ещё %1 пользователей?
</translation>
    </message>
    <message>
        <source>
The keys and keychains assigned to this user will also be deleted.</source>
        <translation>
Ключи и брелоки этого пользователя также будут удалены.</translation>
    </message>
</context>
<context>
    <name>VariantPropertyManager</name>
    <message>
        <source>False</source>
        <translation>Ложь</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Истина</translation>
    </message>
</context>
<context>
    <name>WaitForm</name>
    <message>
        <source>Please wait</source>
        <translation>Пожалуйста, подождите</translation>
    </message>
    <message>
        <source>The configuration is loaded into the device.</source>
        <translation>Конфигурация загружается в прибор.</translation>
    </message>
    <message>
        <source>Please wait and do not turn off the device.</source>
        <translation>Пожалуйста, подождите и не выключайте прибор.</translation>
    </message>
</context>
<context>
    <name>WirelessSettings</name>
    <message>
        <source>%1/%2: radio channel %3 does not exist on this device (0 to %4).</source>
        <translation>%1/%2: радиоканала %3 нет в этом приборе (от 0 до %4).</translation>
    </message>
    <message>
        <source>%1/%2: %3 s is outside the enrolment times the device takes (%4 to %5 s).</source>
        <translation>%1/%2: %3 с — вне допустимого прибором времени регистрации (от %4 до %5 с).</translation>
    </message>
</context>
<context>
    <name>WirelessSettingsWidget</name>
    <message>
        <source>Current radio channel</source>
        <translation>Текущий радиоканал</translation>
    </message>
    <message>
        <source>No information</source>
        <translation>Нет данных</translation>
    </message>
    <message>
        <source>Channels group</source>
        <translation>Группа каналов</translation>
    </message>
    <message>
        <source>Auto select channel</source>
        <translation>Автоматический выбор канала</translation>
    </message>
    <message>
        <source>Use the best radio channel</source>
        <translation>Использовать лучший радиоканал</translation>
    </message>
    <message>
        <source>Best channel :</source>
        <translation>Лучший канал :</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Не определён</translation>
    </message>
    <message>
        <source>Choose the best channel</source>
        <translation>Выбрать лучший канал</translation>
    </message>
    <message>
        <source>Manual installation channel</source>
        <translation>Установка канала вручную</translation>
    </message>
    <message>
        <source>Sensor loss detection time (minutes)</source>
        <translation>Время обнаружения потери датчиков (минут)</translation>
    </message>
    <message>
        <source>Config time</source>
        <translation>Время подключения</translation>
    </message>
    <message>
        <source>Radio channel load analysis</source>
        <translation>Анализ загруженности радиоканала</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Сбросить по умолчанию</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the settings?</source>
        <translation>Вы уверены, что хотите сбросить настройки?</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Сброс настроек</translation>
    </message>
    <message>
        <source>Channel Scan :</source>
        <translation>Сканирование каналов :</translation>
    </message>
    <message>
        <source>Take delay less than work interval. For correct device work take delay will be updated</source>
        <translation>Задержка на взятие меньше периода выхода на связь. Для корректной работы устройств задержка на взятие будет обновлена</translation>
    </message>
    <message>
        <source>Wireless settings saving</source>
        <translation>Сохранение настроек радиоканала</translation>
    </message>
</context>
</TS>
