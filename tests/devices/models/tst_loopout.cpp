/*
 * Checks the wired loop and the local output without hardware, through what their objects report
 * and through the bytes they send. Typically a test builds a record in memory, puts it into a Loop
 * or LocalOut and compares texts, JSON or record fields with expected values. For the tests on
 * writing, setProtocol connects the device to the RecordingSession, whose list of sent messages is
 * then read back and the payload checked for length, version bytes and CRC. Functions ending in
 * _data supply the rows for the test of the same name, which Qt Test runs once per row.
 */
#include "crc.h"
#include "localout.h"
#include "logcapture.h"
#include "loop.h"
#include "modeltesthelpers.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Zeroing the struct keeps unset fields and padding the same from run to run. The name is copied
// as raw bytes with its tail left at zero, and its CRC is not filled in, so
// loopNameCrcFromTheFullRecord can check that Loop computes it. Bytes past 64 are cut off to stay
// inside the field.
s_FullLoopData fullLoop(uint16_t partition, const QByteArray &name = QByteArray(), uint8_t flags = 0)
{
    s_FullLoopData full;
    std::memset(&full, 0, sizeof full);
    full.data.Settings.Partition = partition;
    full.data.Settings.ZoneType = SecurityZoneType;
    full.data.Settings.flags = flags;
    std::memcpy(full.name, name.constData(), std::min<int>(name.size(), 64));
    return full;
}

} // namespace

// The wired loop and the local outputs as devices.
class TestLoopOut : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;

private slots:
    void initTestCase() { ensureLogger(); }
    // Qt Test calls init before each test function and each data row, so a message recorded by one
    // case does not count in the next.
    void init() { m_panel = std::make_unique<RecordingSession>(); }

    void loopIsAlwaysOnlineAndListedAs126()
    {
        Loop loop(nullptr, fullLoop(3));
        QVERIFY(loop.online());
        QCOMPARE(loop.type(), 9);
        QCOMPARE(loop.typeName(), QStringLiteral("Loop"));
        // Three numbers go with the loop: 101 is its id, 125 is the id in its JSON, and the
        // readable name shows the JSON id plus one. Without a name of its own the loop shows its
        // type name after the number.
        QCOMPARE(loop.readableName(), QStringLiteral("126. Loop"));
        QCOMPARE(int(loop.id()), 101); // beyond the 100 radio slots of isp0
        Loop named(nullptr, fullLoop(3, "Perimeter"));
        QCOMPARE(named.readableName(), QStringLiteral("126. Perimeter"));
    }

    // A one-element array; "Partition" is the low byte only.
    void loopJsonIsAOneElementArray()
    {
        // 0x0102 is 258; with the high byte cut, the JSON shows 2. Flags 0x03 set two bits, which
        // come out as the separate keys Enable and BellEnable.
        Loop loop(nullptr, fullLoop(0x0102, "Hall", 0x03));
        const QJsonArray array = loop.toJSON().toArray();
        QCOMPARE(array.size(), 1);
        const QJsonObject o = array.first().toObject();
        QCOMPARE(o.value(QStringLiteral("id")).toInt(), 125);
        QCOMPARE(o.value(QStringLiteral("Partition")).toInt(), 2);
        QCOMPARE(o.value(QStringLiteral("name")).toString(), QStringLiteral("Hall"));
        QCOMPARE(o.value(QStringLiteral("Enable")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("BellEnable")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("ZoneType")).toInt(), int(SecurityZoneType));
        QVERIFY(o.value(QStringLiteral("settingsVersion")).isObject());
    }

    // Rows give the configuration version, the JSON, whether it is accepted, and the flags and
    // partition expected afterwards. Bit 0 of the flags is the bell and bit 1 the enabled state,
    // as the 1.02 row shows: bell on and disabled gives 0x01.
    void loopReadsBothGenerations_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("partition");
        QTest::newRow("1.02, bell on, disabled")
            << int(ConfigVersion::V102)
            << QJsonValue(QJsonObject{{QStringLiteral("Name"), QStringLiteral("L")},
                                      {QStringLiteral("Bell"), true},
                                      {QStringLiteral("Enabled"), false},
                                      {QStringLiteral("Partition"), 4}})
            << true << 0x01 << 4;
        // Numbers wider than their field are cut to the low bits. BellEnable 2 has bit 0 clear and
        // means off, Enable 3 has it set and means on, so the flags are 0x02. Partition 0x10005
        // becomes 5.
        QTest::newRow("2.00")
            << int(ConfigVersion::V200)
            << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("L")},
                                                 {QStringLiteral("BellEnable"), 2},
                                                 {QStringLiteral("Enable"), 3},
                                                 {QStringLiteral("Partition"), 0x10005}}})
            << true << 0x02 << 5;
        // A refused value must leave the loop as it was, so this row expects the starting flags
        // 0x03 and partition 7.
        QTest::newRow("2.00 empty array refused") << int(ConfigVersion::V200) << QJsonValue(QJsonArray()) << false
                                                  << 0x03 << 7;
    }
    void loopReadsBothGenerations()
    {
        QFETCH(int, version);
        QFETCH(QJsonValue, value);
        QFETCH(bool, ok);
        QFETCH(int, flags);
        QFETCH(int, partition);
        // The starting values differ from what the accepted rows expect, so a key the reader
        // skipped would show up as an old value.
        Loop loop(nullptr, fullLoop(7, "Old", 0x03));
        QCOMPARE(loop.fromJSON(value, ConfigVersion(version)), ok);
        QCOMPARE(int(loop.loopData().sett.flags), flags);
        QCOMPARE(int(loop.partition()), partition);
        QCOMPARE(loop.name(), ok ? QStringLiteral("L") : QStringLiteral("Old"));
        // The CRC covers the whole 64-byte field with its zero tail, not just the characters, and
        // has to follow every change of the name.
        if (ok)
            QCOMPARE(uint32_t(loop.loopData().crc32Name), crc32(loop.loopData().name, 64));
        QVERIFY(m_panel->sent.isEmpty());
    }

    // The loop starts with both flags set and then gets a record with a different zone type. It
    // drops the bell bit, keeps the enabled bit, and announces the whole update with a single
    // signal.
    void loopRecordWithoutChimeZoneClearsTheBell()
    {
        Loop loop(nullptr, fullLoop(1, "L", 0x03));
        QSignalSpy data(&loop, &Sensor::dataUpdated);
        s_ExtMemDataLoop record = loop.loopData();
        record.sett.ZoneType = AlarmingZoneType;
        loop.updateLoopData(record);
        QVERIFY(!loop.bellMode());
        QVERIFY(loop.enabled());
        QCOMPARE(data.count(), 1);
    }

    // Moving to the partition the loop is already in does nothing. A real move writes the full
    // record at once, without a separate call to sendToDevice.
    void loopIsWrittenUnderOperation119()
    {
        Loop loop(nullptr, fullLoop(1, "L"));
        loop.setProtocol(m_panel->protocol());
        loop.moveToPartition(1); // unchanged: nothing sent
        QVERIFY(m_panel->sent.isEmpty());
        loop.moveToPartition(3);
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteLoop});
        const QByteArray body = RecordingSession::payload(m_panel->sent.first());
        QCOMPARE(body.size(), 256);
        // Byte 120, written as 72 + 48, is the low byte of the partition.
        QCOMPARE(int(uint8_t(body.at(72 + 48))), 3);
        // The CRC sits in the last four of the 256 bytes, low byte first, and covers the 252
        // before it, so it can be computed only when the other fields are final.
        const uint32_t crc = records::readLe32(reinterpret_cast<const uint8_t *>(body.constData()) + 252);
        QCOMPARE(crc, crc32(body.constData(), 252));
    }

    // The rows sit on the edges of the format. 50000 ohms is still printed as a number, 50001 as
    // the infinity sign. At the low end, 1 ohm is 0.001 kOhm and rounds to 0.00, while 0.5 gives
    // the short text without decimals.
    void loopResistance_data()
    {
        QTest::addColumn<float>("ohms");
        QTest::addColumn<QString>("text");
        QTest::newRow("50000") << 50000.0f << QStringLiteral("50.00 kOhm");
        QTest::newRow("50001") << 50001.0f << QStringLiteral("\u221E");
        QTest::newRow("0.5") << 0.5f << QStringLiteral("0 kOhm");
        QTest::newRow("1") << 1.0f << QStringLiteral("0.00 kOhm");
        QTest::newRow("4700") << 4700.0f << QStringLiteral("4.70 kOhm");
    }
    void loopResistance()
    {
        QFETCH(float, ohms);
        QFETCH(QString, text);
        Loop loop(nullptr, fullLoop(1));
        // Starting from the loop's own status changes the resistance and leaves the other fields
        // as they were.
        s_LoopStatus status = loop.loopStatus();
        status.Resistance = ohms;
        loop.updateLoopStatus(status);
        QCOMPARE(loop.resistance_s(), text);
    }

    // The loop's state texts are the table's, without the radio devices' own.
    void loopStatusTexts()
    {
        s_FullLoopData full = fullLoop(1);
        full.data.StatusData.MainStatus = Z_EVENT_FIRE2;
        full.data.StatusData.WebIndicationInBits.all = 1u << 4;
        Loop loop(nullptr, full);
        QCOMPARE(loop.mainStatus_s(), QStringLiteral("Пожар! Ручной извещатель."));
        // Three line breaks come before the state text, so it lands on the fourth line of the icon
        // text.
        QCOMPARE(loop.iconText(), QStringLiteral("\n\n\nПожар! Ручной извещатель."));
        QVERIFY(loop.alarm());
        QVERIFY(!loop.fire()); // read from the radio status, which the loop has not
    }

    // The loop's record goes out sealed as every settings record: whatever
    // version, end marker and reserved bytes the panel's record held, the
    // panel receives them as it takes them (version 1/1, zeros, the CRC-32);
    // every other byte as held.
    void loopIsSentSealed()
    {
        // The capture has to exist before sendToDevice runs, or the log line checked at the end
        // would be missed.
        LogCapture log;
        Loop loop(nullptr, fullLoop(1, "L"));
        loop.setProtocol(m_panel->protocol());
        s_ExtMemDataLoop record = loop.loopData();
        // The next four assignments set values that must not reach the panel, so a byte passed on
        // as held would fail the comparison below.
        record.end = 0xA1B2C3D4u;
        record.reserved[0] = 0x5A;
        record.settingsVersion.compatible = 3;
        record.settingsVersion.critical = 2;
        record.crc32Name = crc32(record.name, 64);
        loop.updateLoopData(record);
        loop.sendToDevice();
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteLoop});
        const QByteArray body = RecordingSession::payload(m_panel->sent.first());
        // The expected bytes come from the same record. The end marker and reserved bytes are
        // cleared before sealing because the CRC must cover them in their final state. Comparing
        // the whole struct also shows that no other byte changed.
        s_ExtMemDataLoop expected = record;
        expected.end = 0;
        std::memset(expected.reserved, 0, sizeof expected.reserved);
        records::sealSettings(expected);
        QCOMPARE(body, QByteArray(reinterpret_cast<const char *>(&expected), int(sizeof expected)));
        // The two version bytes lie right before the CRC at 252. They read 1 and 1 although the
        // record held 3 and 2.
        QCOMPARE(int(quint8(body.at(250))), 1);
        QCOMPARE(int(quint8(body.at(251))), 1);
        QVERIFY(log.containsPart(QStringLiteral("Saving loop settigns")));
    }

    // The full record's name comes with its CRC.
    void loopNameCrcFromTheFullRecord()
    {
        Loop loop(nullptr, fullLoop(1, "Fence"));
        QCOMPARE(uint32_t(loop.loopData().crc32Name), crc32(loop.loopData().name, 64));
    }

    // A name may take 63 of the field's 64 bytes, which leaves a zero at the end. A longer one is
    // refused and the old name stays, unlike LocalOut::setName, which shortens it.
    void loopRefusesALongName()
    {
        Loop loop(nullptr, fullLoop(1, "L"));
        QVERIFY(!loop.setName(QString(64, QLatin1Char('n'))));
        QCOMPARE(loop.name(), QStringLiteral("L"));
        QVERIFY(loop.setName(QString(63, QLatin1Char('n'))));
        QCOMPARE(loop.name(), QString(63, QLatin1Char('n')));
    }

    // The readable number is 158 plus the output's index, so outputs 0 and 1 show as 158 and 159,
    // while the JSON keeps the plain index.
    void localOutIsListedFrom158_data()
    {
        QTest::addColumn<int>("num");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readable");
        QTest::newRow("output 0, no name") << 0 << QString() << QStringLiteral("158. Local out");
        QTest::newRow("output 1, named") << 1 << QStringLiteral("Siren") << QStringLiteral("159. Siren");
    }
    void localOutIsListedFrom158()
    {
        QFETCH(int, num);
        QFETCH(QString, name);
        QFETCH(QString, readable);
        LocalOut out(nullptr, num);
        out.setName(name);
        QCOMPARE(out.readableName(), readable);
        const QJsonObject o = out.toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("name")).toString(), name);
        // toString also gives an empty string for a missing key, so this check is what proves that
        // an unnamed output still writes its name.
        QVERIFY(o.value(QStringLiteral("name")).isString());
        // The fallback -1 keeps a missing key apart from a real 0, which is a valid id.
        QCOMPARE(o.value(QStringLiteral("id")).toInt(-1), num);
        QVERIFY(!o.contains(QStringLiteral("used")));
        QCOMPARE(o.value(QStringLiteral("WaitKvitanciaMask")).toInt(-1), 0);
        QCOMPARE(out.type(), 0);
        QVERIFY(out.online());
    }

    // The limit is 63 bytes of UTF-8, not 63 characters. U+0416 takes two bytes, so 62 letters
    // plus this one make 64. A cut at 63 would leave half a character, so the whole character is
    // dropped and 62 letters remain.
    void localOutNameKeepsWholeCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("63 bytes") << QString(63, QLatin1Char('a')) << QString(63, QLatin1Char('a'));
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('a')) << QString(63, QLatin1Char('a'));
        const QString two = QString(62, QLatin1Char('a')) + QChar(0x0416);
        QTest::newRow("two-byte character across the limit") << two << QString(62, QLatin1Char('a'));
    }
    void localOutNameKeepsWholeCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        LocalOut out(nullptr, 0);
        out.setName(name);
        QCOMPARE(out.name(), stored);
        QCOMPARE(uint32_t(out.data().crc32Name), crc32(out.data().name, 64));
    }

    // JSON carries the mask as a signed int, so a mask with just the top bit set is written as
    // -2147483648 and must turn back into the same bits. The flags start as 0x0F and come back as
    // 0x07, since bit 3 has no key.
    void localOutMaskRoundTrips()
    {
        LocalOut out(nullptr, 1);
        s_ExtMemDataOutput record = out.data();
        record.sett.Norm.OutMask.FireMask.UI32 = 0x80000000u;
        record.sett.Mode = OutModeExtControl;
        record.sett.ExtCtrl.flags = 0x0F; // AllowVantor (bit 3) is not in the file
        out.setData(record);
        const QJsonObject o = out.toJSON().toObject();
        // Written as a subtraction because the literal 2147483648 does not fit in an int, and the
        // minus sign is applied after the literal.
        QCOMPARE(o.value(QStringLiteral("FireMask")).toInt(), -2147483647 - 1);
        QCOMPARE(o.value(QStringLiteral("AllowKeychainControl")).toInt(), 1);

        // A fresh output has to get the values from the JSON, with no help from the first one's
        // record.
        LocalOut copy(nullptr, 1);
        QVERIFY(copy.fromJSON(o, ConfigVersion::V200));
        QCOMPARE(uint32_t(copy.data().sett.Norm.OutMask.FireMask.UI32), 0x80000000u);
        QCOMPARE(int(copy.data().sett.Mode), int(OutModeExtControl));
        QCOMPARE(int(copy.data().sett.ExtCtrl.flags), 0x07);
        QVERIFY(copy.enabled());
    }

    // Codes without a text fall back to the unknown wording with the number in it. The rows try
    // gaps such as 1 and 23, the code right after 42, and the largest 16-bit value. Code 0 has a
    // text of its own.
    void localOutEventTexts_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("There is no event");
        QTest::newRow("1: no text") << 1 << QStringLiteral("Unknown event: 1");
        QTest::newRow("5") << 5 << QStringLiteral("Не используется");
        QTest::newRow("16") << 16 << QStringLiteral("Раздел взят");
        QTest::newRow("23: no text") << 23 << QStringLiteral("Unknown event: 23");
        QTest::newRow("41") << 41 << QStringLiteral("Переключение выхода");
        QTest::newRow("42") << 42 << QStringLiteral("Количество событий по разделу");
        QTest::newRow("43") << 43 << QStringLiteral("Unknown event: 43");
        QTest::newRow("65535") << 65535 << QStringLiteral("Unknown event: 65535");
    }
    void localOutEventTexts()
    {
        QFETCH(int, event);
        QFETCH(QString, text);
        QCOMPARE(LocalOut::pEventToString(e_p_event(event)), text);
    }

    // An unnamed fault state uses the same unknown wording as an unnamed event, so state 6 gives
    // "Unknown event: 6".
    void localOutFaultTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QStringLiteral("Check...");
        QTest::newRow("1") << 1 << QStringLiteral("Восстановление выхода");
        QTest::newRow("3") << 3 << QStringLiteral("КЗ выхода");
        QTest::newRow("5") << 5 << QStringLiteral("Обрыв выхода");
        QTest::newRow("6") << 6 << QStringLiteral("Unknown event: 6");
    }
    void localOutFaultTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QCOMPARE(LocalOut::s_Output_eventToString(e_OutFaultState(state)), text);
    }

    // A switched-off output shows its state but neither its event nor its fault.
    void localOutStateTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("fault");
        QTest::newRow("off") << 0 << QString() << QString();
        QTest::newRow("standard events") << 1 << QStringLiteral("Тревога") << QStringLiteral("Перегрузка выхода");
    }
    // Both rows get the same status, so the difference in the event and fault texts comes from the
    // mode alone.
    void localOutStateTexts()
    {
        QFETCH(int, mode);
        QFETCH(QString, event);
        QFETCH(QString, fault);
        LocalOut out(nullptr, 0);
        s_ExtMemDataOutput record = out.data();
        record.sett.Mode = e_OutMode(mode);
        out.setData(record);
        s_OutputStatus status{};
        status.OutState = OUT_ON;
        status.CurrentOutputEvent = P_EVENT_ALARM;
        status.OutFaultState = OUT_FAULT_OVERLOAD;
        out.setStatus(status);
        QCOMPARE(out.outStateText(), QStringLiteral("On"));
        QCOMPARE(out.currentOutputEventText(), event);
        QCOMPARE(out.outFaultStateText(), fault);
        QCOMPARE(out.enabled(), mode != 0);
        QVERIFY(out.iconText().isEmpty());
        // The list has one name per mode value, so a mode can be used directly as an index.
        QCOMPARE(LocalOut::modeNames().size(), int(OutModeSize));
        QCOMPARE(LocalOut::modeNames().at(mode), mode == 0 ? QStringLiteral("Disable")
                                                           : QStringLiteral("Standard Events Handle"));
    }

    void socketStateNamesAndMetaTypes()
    {
        QCOMPARE(records::plintaStateText(PlintaStateLoadDisabled), QStringLiteral("Нагрузка отключена"));
        QCOMPARE(records::plintaStateText(PlintaStateDisabledByMask), QStringLiteral("Отключена по маске"));
        // Values outside the table must give a null string and not an index past its end;
        // PlintaStateSize is the first one above it.
        QVERIFY(records::plintaStateText(PlintaStateSize).isNull());
        QVERIFY(records::plintaStateText(-1).isNull());
        QVERIFY(records::plintaStateText(255).isNull());
        LocalOut out(nullptr, 0); // a device registers the types its properties carry
        // Looking a type up by name succeeds only once it is registered, so the output above has
        // to be built before these checks.
        QVERIFY(QMetaType::type("e_Tiska_InputOperatingMode") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("e_OutMode") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("e_Quella_SHIFTMaxAngleIndex") != QMetaType::UnknownType);
        const QVariant mode = QVariant::fromValue(Tiska_InputModeKC);
        QCOMPARE(mode.value<e_Tiska_InputOperatingMode>(), Tiska_InputModeKC);
    }

    // The output's number travels as the index of the message. The 1024-byte record ends like the
    // loop's: version bytes at 1018 and 1019, then the CRC over the first 1020 bytes.
    void localOutIsWrittenUnderOperation112()
    {
        LocalOut out(nullptr, 1);
        out.setProtocol(m_panel->protocol());
        out.setName(QStringLiteral("Out"));
        out.sendToDevice();
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteOutput});
        const QByteArray m = m_panel->sent.first();
        QCOMPARE(RecordingSession::indexOf(m), 1);
        const QByteArray body = RecordingSession::payload(m);
        QCOMPARE(body.size(), 1024);
        QCOMPARE(int(uint8_t(body.at(1018))), 1);
        QCOMPARE(int(uint8_t(body.at(1019))), 1);
        const uint32_t crc = records::readLe32(reinterpret_cast<const uint8_t *>(body.constData()) + 1020);
        QCOMPARE(crc, crc32(body.constData(), 1020));
    }

    // A 1.02 "Outs" array: each output takes the element with its own index.
    void localOutReads102ByIndex()
    {
        // Both outputs read the same section and pick the entry whose index equals their own
        // number. Output 1 therefore takes the name One and the alarm mask 5, although its entry
        // comes second.
        const QJsonObject section{
            {QStringLiteral("Type"), 0},
            {QStringLiteral("Outs"),
             QJsonArray{QJsonObject{{QStringLiteral("index"), 0}, {QStringLiteral("Name"), QStringLiteral("Zero")},
                                    {QStringLiteral("Mode"), 1}},
                        QJsonObject{{QStringLiteral("index"), 1}, {QStringLiteral("Name"), QStringLiteral("One")},
                                    {QStringLiteral("Mode"), 2}, {QStringLiteral("OutMaskAlarmMask"), 5}}}}};
        LocalOut zero(nullptr, 0);
        LocalOut one(nullptr, 1);
        QVERIFY(zero.fromJSON(section, ConfigVersion::V102));
        QVERIFY(one.fromJSON(section, ConfigVersion::V102));
        QCOMPARE(zero.num(), 0);
        QCOMPARE(zero.name(), QStringLiteral("Zero"));
        QCOMPARE(one.num(), 1);
        QCOMPARE(one.name(), QStringLiteral("One"));
        QCOMPARE(uint32_t(one.data().sett.Norm.OutMask.AlarmMask.UI32), 5u);
        // With no entry for its index the output has nothing to read, and the call reports
        // failure.
        QVERIFY(!zero.fromJSON(QJsonObject{{QStringLiteral("Outs"), QJsonArray()}}, ConfigVersion::V102));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included here, after
// the definition.
MORVANE_TEST_GUILESS_MAIN(TestLoopOut)
#include "tst_loopout.moc"
