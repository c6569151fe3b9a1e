// Words for events, sources and states, looked up by the number a panel record
// holds: every value that a member describes, the values without a text, and
// numbers no record should hold.

#include "eventtexts.h"
#include "testmain.h"

#include <QTest>
#include <limits>

using namespace descriptions;

namespace {

using Lookup = QString (*)(qint64);

// Maps the short table names used in the data rows to the lookup functions, so that one test body
// serves all fourteen. The map is built on the first call and shared by both table-driven tests. A
// new table needs an entry here and rows in both _data slots. The key must match exactly, as
// QMap::value() gives a null function pointer for an unknown one.
const QMap<QString, Lookup> &lookups()
{
    static const QMap<QString, Lookup> map = {
        {"z", zEventText},
        {"p", pEventText},
        {"module", moduleIdText},
        {"sys", sysEventText},
        {"fw", fwEventText},
        {"outFault", outFaultStateText},
        {"outState", outStateText},
        {"power", powerEventText},
        {"outEvent", outEventTypeText},
        {"thco", tempHumidCOEvtTypeText},
        {"channel", channelStatusText},
        {"textSrc", textStringSrcText},
        {"gsm", gsmStatusEventText},
        {"mainPower", mainPowerSourceText},
    };
    return map;
}

} // namespace


// textOfValue() compares chosen values with their exact words, while describedValues() sweeps a
// whole range and checks which values have words at all. The first catches a wrong or shifted
// text, the second a gap or an extra entry between the samples.
class TestEventTexts : public QObject
{
    Q_OBJECT
private slots:
    void textOfValue_data();
    void textOfValue();
    void describedValues_data();
    void describedValues();
    void membersByName();
};

void TestEventTexts::textOfValue_data()
{
    QTest::addColumn<QString>("table");
    // The lookups take qint64, and the type streamed into a row has to match its column, hence the
    // cast on each literal below.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    const qint64 huge = qint64(1) << 40;
    const qint64 lowest = std::numeric_limits<qint64>::min();
    const qint64 highest = std::numeric_limits<qint64>::max();

    // Device events: the first member describes value 1, not 0.
    QTest::newRow("z none") << "z" << qint64(0) << QString();
    QTest::newRow("z first") << "z" << qint64(1) << "Не присвоен раздел";
    QTest::newRow("z short circuit") << "z" << qint64(8) << "ШС замкнут";
    QTest::newRow("z bell") << "z" << qint64(35) << "Сработка датчика, режим \"Колокольчик\"";
    QTest::newRow("z last event") << "z" << qint64(43) << "Переключение контроля Folto";
    // The counter member has a text too, here its own name. The last value with a text is
    // therefore 44, one more than the last event, and 45 is the first past the end to give null.
    QTest::newRow("z count") << "z" << qint64(44) << "Z_EVENT_NUM";
    QTest::newRow("z one past") << "z" << qint64(45) << QString();
    QTest::newRow("z align") << "z" << qint64(65535) << QString();
    QTest::newRow("z negative") << "z" << qint64(-1) << QString();
    QTest::newRow("z huge") << "z" << huge << QString();
    QTest::newRow("z lowest") << "z" << lowest << QString();
    QTest::newRow("z highest") << "z" << highest << QString();

    QTest::newRow("p none") << "p" << qint64(0) << "События нет";
    QTest::newRow("p takeoff") << "p" << qint64(8) << "Раздел снят";
    QTest::newRow("p takeon") << "p" << qint64(16) << "Раздел взят";
    QTest::newRow("p fire2 none") << "p" << qint64(23) << "Пожарное оборудование в норме (Manuvo)";
    QTest::newRow("p toggle") << "p" << qint64(41) << "Переключение выхода";
    // As in z, the count itself is described: 42 has a text and 43 has none.
    QTest::newRow("p count") << "p" << qint64(42) << "Количество событий по разделу";
    QTest::newRow("p one past") << "p" << qint64(43) << QString();
    QTest::newRow("p align") << "p" << qint64(65535) << QString();
    QTest::newRow("p negative") << "p" << qint64(-2) << QString();

    // Value 0 has no text in this table, while p, sys and power do describe it. What a zero gives
    // has to be settled table by table.
    QTest::newRow("module none") << "module" << qint64(0) << QString();
    QTest::newRow("module first") << "module" << qint64(1) << "Датчик";
    QTest::newRow("module autotake") << "module" << qint64(14) << "Автовзятие";
    QTest::newRow("module last") << "module" << qint64(24) << "Отправщик событий";
    QTest::newRow("module max") << "module" << qint64(25) << QString();
    QTest::newRow("module byte") << "module" << qint64(255) << QString();

    QTest::newRow("sys none") << "sys" << qint64(0) << "Нет события";
    QTest::newRow("sys add sensor") << "sys" << qint64(1) << "Добавлен датчик";
    QTest::newRow("sys last") << "sys" << qint64(18) << "Удалёно Vantor устройство";
    QTest::newRow("sys max") << "sys" << qint64(19) << QString();

    QTest::newRow("fw none") << "fw" << qint64(0) << QString();
    QTest::newRow("fw first") << "fw" << qint64(1) << "ПО радио успешно обновлено";
    QTest::newRow("fw last") << "fw" << qint64(10) << "Отмена обновления веб интерфейса";
    QTest::newRow("fw one past") << "fw" << qint64(11) << QString();
    QTest::newRow("fw end") << "fw" << qint64(65535) << QString();

    QTest::newRow("outFault none") << "outFault" << qint64(0) << QString();
    QTest::newRow("outFault first") << "outFault" << qint64(1) << "Восстановление выхода";
    QTest::newRow("outFault last") << "outFault" << qint64(5) << "Обрыв выхода";
    // Unlike in z and p, the number after the last described value gives null here.
    QTest::newRow("outFault count") << "outFault" << qint64(6) << QString();

    // Zero is an ordinary state here, not a missing one.
    QTest::newRow("outState off") << "outState" << qint64(0) << "Выключен";
    QTest::newRow("outState on") << "outState" << qint64(1) << "Включен";
    QTest::newRow("outState 2") << "outState" << qint64(2) << QString();

    // The same words stand for value 0 in sys. describedValues() asks for different texts only
    // within one table, so this does not clash.
    QTest::newRow("power none") << "power" << qint64(0) << "Нет события";
    QTest::newRow("power grid lost") << "power" << qint64(1) << "Сетевое питание отключено";
    QTest::newRow("power last") << "power" << qint64(23)
                                << "Питание от внешней батареи не предусмотрено в этом исполнении прибора";
    QTest::newRow("power max") << "power" << qint64(24) << QString();

    // By position: the members have names of their own.
    QTest::newRow("outEvent first") << "outEvent" << qint64(0) << "Внешнее управление";
    QTest::newRow("outEvent fault") << "outEvent" << qint64(3) << "Аварии выхода";
    QTest::newRow("outEvent last") << "outEvent" << qint64(5) << "Управление по СО";
    QTest::newRow("outEvent max") << "outEvent" << qint64(6) << QString();

    // Value 1 is not sampled here; describedValues() covers it by expecting texts for 0 to 2.
    QTest::newRow("thco norm") << "thco" << qint64(0) << "Переход в норму";
    QTest::newRow("thco high") << "thco" << qint64(2) << "Выше нормы";
    QTest::newRow("thco 3") << "thco" << qint64(3) << QString();

    QTest::newRow("channel ok") << "channel" << qint64(0) << "Канал в норме";
    QTest::newRow("channel timeout") << "channel" << qint64(2) << "Неисправность канала";
    QTest::newRow("channel last") << "channel" << qint64(4) << "Ожидание подключения";
    QTest::newRow("channel 5") << "channel" << qint64(5) << QString();

    QTest::newRow("textSrc none") << "textSrc" << qint64(0) << "Источник неизвестен";
    QTest::newRow("textSrc sms") << "textSrc" << qint64(1) << "Неподдерживаемое СМС от пользователя";
    QTest::newRow("textSrc max") << "textSrc" << qint64(2) << QString();

    // This numbering starts with a real event at 0, without an entry for no event.
    QTest::newRow("gsm first") << "gsm" << qint64(0) << "Связь востановлена";
    QTest::newRow("gsm operator name") << "gsm" << qint64(11) << "Имя оператора";
    QTest::newRow("gsm last") << "gsm" << qint64(26) << "Симкарта готова";
    QTest::newRow("gsm max") << "gsm" << qint64(27) << QString();

    // These texts carry markup, a bold title and a paragraph, and the lookup returns it unchanged.
    // A caller that shows them has to treat them as rich text.
    QTest::newRow("mainPower detect fail")
        << "mainPower" << qint64(0)
        << "<strong>Ошибка определения</strong> <p>Ошибка определения основного источника питания.</p>";
    QTest::newRow("mainPower internal battery")
        << "mainPower" << qint64(1)
        << "<strong>Внутренняя батарея</strong> <p>Устройство использует для питания внутренние "
           "аккумуляторные батареи.</p>";
    QTest::newRow("mainPower external battery")
        << "mainPower" << qint64(2)
        << "<strong>Внешняя батарея</strong> <p>Устройство использует для питания внешнюю "
           "аккумуляторную батарею.</p>";
    QTest::newRow("mainPower external supply")
        << "mainPower" << qint64(3)
        << "<strong>Внешний источник питания</strong> <p>Устройство использует для питания внешний "
           "сетевой источник.</p>";
    QTest::newRow("mainPower USB")
        << "mainPower" << qint64(4)
        << "<strong>Шина USB</strong> <p>Устройство использует для питания шину USB.</p>";
    QTest::newRow("mainPower 5") << "mainPower" << qint64(5) << QString();
    QTest::newRow("mainPower end") << "mainPower" << qint64(65535) << QString();
}

void TestEventTexts::textOfValue()
{
    QFETCH(QString, table);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    const QString found = lookups().value(table)(value);
    // QCOMPARE counts a null and an empty QString as equal, which is why a second check has to
    // follow.
    QCOMPARE(found, text);
    // A value without a text gives a null text, not an empty one that a
    // caller might take for a stored description.
    QCOMPARE(found.isNull(), text.isNull());
}

void TestEventTexts::describedValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<qint64>>("values");

    // Both ends are included: range(1, 44) gives 44 values.
    const auto range = [](qint64 first, qint64 last, QList<qint64> more = {}) {
        QList<qint64> values;
        for (qint64 v = first; v <= last; ++v)
            values << v;
        return values + more;
    };
    QTest::newRow("z") << "z" << range(1, 44);
    // The p numbering has gaps: 2 to 4, 12 to 14, 18 to 20, 26 to 28 and 34 to 39 have no text.
    // That leaves 25 of the 43 values from 0 to 42.
    QTest::newRow("p") << "p"
                       << QList<qint64>{0,  1,  5,  6,  7,  8,  9,  10, 11, 15, 16, 17, 21,
                                        22, 23, 24, 25, 29, 30, 31, 32, 33, 40, 41, 42};
    QTest::newRow("module") << "module" << range(1, 24);
    QTest::newRow("sys") << "sys" << range(0, 18);
    QTest::newRow("fw") << "fw" << range(1, 10);
    QTest::newRow("outFault") << "outFault" << range(1, 5);
    QTest::newRow("outState") << "outState" << range(0, 1);
    QTest::newRow("power") << "power" << range(0, 23);
    QTest::newRow("outEvent") << "outEvent" << range(0, 5);
    QTest::newRow("thco") << "thco" << range(0, 2);
    QTest::newRow("channel") << "channel" << range(0, 4);
    QTest::newRow("textSrc") << "textSrc" << range(0, 1);
    QTest::newRow("gsm") << "gsm" << range(0, 26);
    QTest::newRow("mainPower") << "mainPower" << range(0, 4);
}

void TestEventTexts::describedValues()
{
    // Exactly the described values have a text, each a different one, across
    // every value a 16-bit field can hold and a little beyond.
    QFETCH(QString, table);
    QFETCH(QList<qint64>, values);
    const Lookup lookup = lookups().value(table);
    QList<qint64> found;
    QSet<QString> texts;
    // Values are tried in ascending order, so the expected lists have to be ascending as well for
    // the comparison below to hold.
    for (qint64 v = -3; v <= 70000; ++v) {
        const QString text = lookup(v);
        if (text.isNull())
            continue;
        // A text that is empty but not null is an error, not a missing text. The message gives the
        // value it was found at.
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(v)));
        found << v;
        texts.insert(text);
    }
    QCOMPARE(found, values);
    // Once found equals values, the set has the same size only if no two texts are alike: the 25
    // values of p need 25 different texts.
    QCOMPARE(texts.size(), values.size());
}

void TestEventTexts::membersByName()
{
    // A page or model may also read a member directly; it is the same text.
    QCOMPARE(e_z_event_comment.Z_EVENT_LOOP_SHORT_CIRCUIT, QStringLiteral("ШС замкнут"));
    // Ties the member's name to its number: P_EVENT_TAKEON has to be the text of 16. The words
    // themselves are fixed by the "p takeon" row, and the numbers used in the lines below have
    // rows there too.
    QCOMPARE(e_p_event_comment.P_EVENT_TAKEON, pEventText(16));
    QCOMPARE(e_OutEventType_comment.OUT_EVENT_FAULT_STATE, outEventTypeText(3));
    QCOMPARE(e_channelStatus_comment.TxtDirChStatusTimeout, channelStatusText(2));
    QCOMPARE(s_GsmStatusEvent_comment.Gsm_OperatorName, gsmStatusEventText(11));
    QCOMPARE(e_MainPowerSource_comment.MainPS_USBPower, mainPowerSourceText(4));
}

MORVANE_TEST_MAIN(TestEventTexts)
#include "tst_eventtexts.moc"
