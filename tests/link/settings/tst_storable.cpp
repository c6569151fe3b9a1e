/*
 * Checks how a settings object prepares its record and where it delivers it. The protocol gets a
 * callback that appends each message to m_sent, so the bytes can be compared straight after the
 * call, with no threads and no waiting. BeeperStorable counts attempts in sends and shows in sent
 * whether one succeeded; RecordingContext takes the place of a session and notes the name and
 * value meant for the file. init() empties the lists and makes a new protocol for each test.
 */
#include "crc.h"
#include "logger.h"
#include "protocol.h"
#include "settingstesthelpers.h"
#include "testmain.h"

#include <QTest>

// Storable against a protocol whose messages are collected instead of sent.
class TestStorable : public QObject
{
    Q_OBJECT

    QList<QByteArray> m_sent;
    std::unique_ptr<Protocol> m_protocol;
    QStringList m_log;

    Protocol *protocol() { return m_protocol.get(); }

private slots:
    void initTestCase()
    {
        // Creating a Logger is enough to set logg, which the connect below relies on. Logger and
        // connection are made once; between tests m_log is just cleared.
        if (!logg)
            new Logger; // lives as long as the program
        connect(logg, &Logger::message, this,
                [this](const QString &, logLevel_t, const QString &text) { m_log.append(text); });
    }
    void init()
    {
        m_sent.clear();
        m_log.clear();
        m_protocol = std::make_unique<Protocol>([this](const QByteArray &m) { m_sent.append(m); });
    }
    void cleanup()
    {
        m_protocol.reset();
    }

    void addSettingsVersion_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("compatible");
        QTest::addColumn<int>("critical");
        // The low byte is compatible, the high byte critical: 0x0201 gives 1 and 2. The rows with
        // ff check that a byte reads as 255 and not as a negative number.
        QTest::newRow("0x0201") << 0x0201 << 1 << 2;
        QTest::newRow("0x0101") << 0x0101 << 1 << 1;
        QTest::newRow("0x0000") << 0x0000 << 0 << 0;
        QTest::newRow("0xff00") << 0xff00 << 0 << 255;
        QTest::newRow("0x00ff") << 0x00ff << 255 << 0;
    }
    void addSettingsVersion()
    {
        QFETCH(int, word);
        QFETCH(int, compatible);
        QFETCH(int, critical);
        u_settVersion v;
        v.all = uint16_t(word);
        const QJsonObject o = Storable::addSettingsVersion(v);
        // QJsonObject keeps its keys sorted, so this order does not depend on the order of
        // insertion.
        QCOMPARE(o.keys(), (QStringList{QStringLiteral("compatible"), QStringLiteral("critical")}));
        QVERIFY(o.value(QStringLiteral("compatible")).isDouble());
        QVERIFY(o.value(QStringLiteral("critical")).isDouble());
        // The default of -1 tells a missing value from a real 0.
        QCOMPARE(o.value(QStringLiteral("compatible")).toInt(-1), compatible);
        QCOMPARE(o.value(QStringLiteral("critical")).toInt(-1), critical);
    }

    // An all-zero 256-byte record goes out as the bytes 01 01 at 250 and the
    // CRC-32 of 250 zero bytes and 01 01 at 252, little-endian, after the
    // operation code and index.
    void zeroRecordIsSealedOnTheWire()
    {
        BeeperStorable beeper(protocol());
        beeper.record.end = 0x12345678; // not zero: must not reach the panel
        beeper.saveSettings();
        QCOMPARE(beeper.sends, 1);
        QVERIFY(beeper.sent);
        QCOMPARE(m_sent.size(), 1);
        const QByteArray m = m_sent.first();
        QCOMPARE(m.size(), 3 + 256);
        QCOMPARE(m.left(3), QByteArray::fromHex("720000")); // operation 114, index 0

        // These 252 bytes are the CRC's input, content and version. The zeros from 0 to 249 also
        // show that end was cleared before the CRC was taken.
        QByteArray covered(252, '\0');
        covered[250] = 1;
        covered[251] = 1;
        const uint32_t crc = crc32(covered.constData(), uint64_t(covered.size()));
        QByteArray expected = covered;
        // Lowest byte first: a CRC of 0x12345678 would go out as 78 56 34 12.
        for (int i = 0; i < 4; ++i)
            expected.append(char((crc >> (8 * i)) & 0xFF));
        QCOMPARE(m.mid(3), expected);
        QVERIFY(m_log.contains(QStringLiteral("Sending settings to device")));
        // The object's own record is the one sent: sealed in place.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&beeper.record), 256), expected);
    }

    void indexedRecordCarriesItsIndex()
    {
        BeeperStorable beeper(protocol());
        s_ExtMemDataPartition partition;
        std::memset(static_cast<void *>(&partition), 0, sizeof partition);
        // The two bytes of 0x0105 differ, so a swapped order would show: the index goes out as 05
        // 01 after the operation code 6f.
        QVERIFY(beeper.sendOther(_MenuConfigWritePartition, 0x0105, partition));
        QVERIFY(records::trailingCrcOk(partition)); // sealed in place
        QCOMPARE(records::settingsVersion(partition).all, uint16_t(0x0101));
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().size(), 3 + 512);
        QCOMPARE(m_sent.first().left(3), QByteArray::fromHex("6f0501"));
        QCOMPARE(m_sent.first().mid(3), QByteArray(reinterpret_cast<const char *>(&partition), 512));
    }

    // Whatever tail and reserved bytes the object's record held, what goes
    // out is version 1/1 with the CRC-32 of its content.
    void recordIsMadeReadyToSend_data()
    {
        QTest::addColumn<QByteArray>("tail"); // bytes 250 to 255 before sending
        QTest::addColumn<bool>("dirtyReserved");
        QTest::newRow("never sealed") << QByteArray(6, '\0') << false;
        // Two bytes of version, then four of CRC. Here 01 02 means compatible 1 and critical 2,
        // yet it goes out as 01 01 like the other rows.
        QTest::newRow("version 1/2") << QByteArray::fromHex("0102deadbeef") << false;
        QTest::newRow("version 0/1") << QByteArray::fromHex("000100000000") << false;
        QTest::newRow("stale CRC, reserved bytes set") << QByteArray::fromHex("010112345678") << true;
    }
    void recordIsMadeReadyToSend()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, dirtyReserved);
        BeeperStorable beeper(protocol());
        auto *bytes = reinterpret_cast<uint8_t *>(&beeper.record);
        bytes[3] = 0x21; // content
        std::memcpy(bytes + 250, tail.constData(), 6);
        if (dirtyReserved) {
            // Bytes 4 to 19 lie under the CRC, so they have to be cleared before it is computed;
            // clearing them later would leave a CRC that no longer fits.
            std::memset(bytes + 4, 0xEE, 16); // reserved32
            beeper.record.end = 0xEEEEEEEE;
        }
        beeper.saveSettings();
        QCOMPARE(m_sent.size(), 1);
        const QByteArray sent = m_sent.first().mid(3);
        QCOMPARE(sent.at(3), char(0x21));
        QCOMPARE(sent.mid(4, 16), QByteArray(16, '\0'));
        QCOMPARE(sent.mid(40, 4), QByteArray(4, '\0'));
        QCOMPARE(sent.mid(250, 2), QByteArray::fromHex("0101"));
        // Computed from the bytes that were sent, not from the object, so a CRC taken too early or
        // left over from the tail does not match.
        const uint32_t crc = crc32(sent.constData(), 252);
        QCOMPARE(records::readLe32(reinterpret_cast<const uint8_t *>(sent.constData()) + 252), crc);
    }

    // Where saveSettings goes: the panel, or in viewing mode the open file
    // (without touching the panel).
    void saveSettingsTarget_data()
    {
        QTest::addColumn<bool>("hasContext");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<bool>("toPanel");
        QTest::newRow("no session") << false << false << true;
        QTest::newRow("working with a panel") << true << false << true;
        QTest::newRow("viewing a file") << true << true << false;
    }
    void saveSettingsTarget()
    {
        QFETCH(bool, hasContext);
        QFETCH(bool, viewing);
        QFETCH(bool, toPanel);
        // Declared before the storable built from it, so that it is destroyed later. In the row
        // without a session nothing uses it and names stays empty.
        RecordingContext context;
        context.viewing = viewing;
        context.protocolToWrite = protocol();
        std::unique_ptr<BeeperStorable> made =
            hasContext ? std::make_unique<BeeperStorable>(context) : std::make_unique<BeeperStorable>(protocol());
        BeeperStorable &beeper = *made;
        beeper.marker = 7;
        beeper.saveSettings();

        QCOMPARE(beeper.sends, toPanel ? 1 : 0);
        QCOMPARE(m_sent.size(), toPanel ? 1 : 0);
        QCOMPARE(context.names.size(), toPanel ? 0 : 1);
        if (!toPanel) {
            QCOMPARE(context.names.first(), QStringLiteral("Beeper"));
            QCOMPARE(context.values.first(), beeper.toJSON());
            QCOMPARE(context.values.first().toObject().value(QStringLiteral("marker")).toInt(), 7);
        }
    }

    void writeConfigToFileReportsTheWrite_data()
    {
        QTest::addColumn<bool>("hasContext");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("result");
        QTest::newRow("written") << true << true << true;
        QTest::newRow("file not written") << true << false << false;
        QTest::newRow("no open file") << false << false << false;
    }
    void writeConfigToFileReportsTheWrite()
    {
        QFETCH(bool, hasContext);
        QFETCH(bool, written);
        QFETCH(bool, result);
        RecordingContext context;
        context.writeResult = written;
        // A protocol is available here too, so an empty m_sent means that the write did not use
        // it.
        context.protocolToWrite = protocol();
        std::unique_ptr<BeeperStorable> made =
            hasContext ? std::make_unique<BeeperStorable>(context) : std::make_unique<BeeperStorable>(protocol());
        BeeperStorable &beeper = *made;
        QCOMPARE(beeper.writeConfigToFile(), result);
        // The file is tried once even when the write fails; the false result comes from the
        // context and is passed on.
        QCOMPARE(context.names, hasContext ? QStringList{QStringLiteral("Beeper")} : QStringList{});
        QVERIFY(m_sent.isEmpty()); // writing the file never touches the panel
        QCOMPARE(beeper.sends, 0);
    }

    void withoutProtocolNothingIsSent()
    {
        BeeperStorable beeper(nullptr);
        beeper.saveSettings();
        // The attempt is counted though it fails: sends goes up while sent reports that nothing
        // left.
        QCOMPARE(beeper.sends, 1);
        QVERIFY(!beeper.sent);
        QVERIFY(m_sent.isEmpty());
    }
};

MORVANE_TEST_GUILESS_MAIN(TestStorable)
#include "tst_storable.moc"
