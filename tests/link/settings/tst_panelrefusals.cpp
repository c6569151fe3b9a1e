/*
 * Writes settings records through Protocol and HIDInterface to a ScriptedPanel and checks both
 * ends: the refusals the panel lists and the error line the protocol logs. Each table row gives an
 * operation, index, payload and access level with the expected error code. Payloads start as
 * zeroed records that are sealed and, for the faulty cases, altered afterwards; whether the CRC-32
 * is then renewed decides which error is expected. The panel, link and protocol are rebuilt for
 * each row, so refusals do not add up.
 */
#include "beeperrecords.h"
#include "directionrecords.h"
#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "hidtesthelpers.h"
#include "logcapture.h"
#include "partitionrecords.h"
#include "protocol.h"
#include "scriptedpanel.h"
#include "testmain.h"
#include "userrecords.h"
#include "zeroed.h"

#include <QTest>

#include <functional>

// The scripted panel takes the settings records written to it over the real
// link as a panel does: a record sealed as the program must seal it is
// taken, any other is refused with the panel's error code, the refusal is
// kept by the panel and its error packet reaches the protocol.
class TestPanelRefusals : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedPanel> m_panel;
    std::unique_ptr<HIDInterface> m_hid;
    // Works on the raw pointer of m_hid, so it must be released before the interface.
    std::unique_ptr<Protocol> m_protocol;

    // One write: its operation, index and payload.
    struct Write
    {
        e_ID_OPER operation;
        quint16 index;
        QByteArray payload;
    };

    template <class R>
    static QByteArray bytesOfRecord(const R &record)
    {
        // This QByteArray constructor copies the bytes, so the result may outlive the record,
        // which is often a by-value parameter.
        return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
    }
    // A record changed after sealing, with a CRC-32 matching the change.
    template <class R>
    static QByteArray resealed(R record, const std::function<void(R &)> &change)
    {
        // Sealing has to come first because it writes the settings version and would undo a
        // changed one. The CRC comes last so that it covers the change, leaving the change as the
        // only fault in the record.
        records::sealSettings(record);
        change(record);
        records::storeTrailingCrc(record);
        return bytesOfRecord(record);
    }
    template <class R>
    static QByteArray sealedBytes(R record)
    {
        // Works on the by-value copy, so one const record can serve many rows.
        records::sealSettings(record);
        return bytesOfRecord(record);
    }
    // The payload of a write that carries the from-file word after the
    // record.
    static QByteArray withFileWord(const QByteArray &record) { return record + QByteArray(8, '\0'); }

private slots:
    void initTestCase() { LogCapture make; }
    void init()
    {
        HidDouble::reset();
        // The panel must be plugged in before the scan, which has to find it for toListening() to
        // open the link. The protocol is created only once the link is open.
        m_panel = ScriptedPanel::plugIn(QStringLiteral("0A03"));
        m_hid = std::make_unique<HIDInterface>(nullptr, fastTiming());
        m_hid->finder()->scan();
        m_hid->toListening();
        QVERIFY(m_hid->isOpen());
        m_protocol = std::make_unique<Protocol>(m_hid.get());
    }
    void cleanup()
    {
        // Reverse order of creation: the protocol uses the interface, and the interface talks to
        // the panel.
        m_protocol.reset();
        m_hid.reset();
        m_panel.reset();
        HidDouble::reset();
    }

    void refusesWhatAPanelRefuses_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("access");
        QTest::addColumn<int>("expected"); // 0: taken

        const auto beeper = zeroed<s_ExtMemDataBeeper>();
        auto named = zeroed<s_ExtMemDataPartition>();
        records::setName(named.name, QStringLiteral("Hall"));
        const auto user = zeroed<s_ExtMemDataUser>();
        const auto direction = zeroed<s_ExtMemDataGSMDirection>();
        const int rw = USER_ACCESS_READ_WRITE;

        QTest::newRow("sealed sounder record") << int(_MenuConfigWriteBeeper) << 0 << sealedBytes(beeper) << rw << 0;
        // The names give compatible/critical. Sealing writes 1/1, so setting compatible to 0 gives
        // 0/1; the next row sets critical to 2 and gives 1/2.
        QTest::newRow("version 0/1") << int(_MenuConfigWriteBeeper) << 0
                                     << resealed<s_ExtMemDataBeeper>(beeper, [](auto &r) { r.settingsVersion.compatible = 0; })
                                     << rw << int(ERR_UNSUPPORTED_SETTINGS_VERSION);
        QTest::newRow("version 1/2") << int(_MenuConfigWriteBeeper) << 0
                                     << resealed<s_ExtMemDataBeeper>(beeper, [](auto &r) { r.settingsVersion.critical = 2; })
                                     << rw << int(ERR_UNSUPPORTED_SETTINGS_VERSION);
        QTest::newRow("end marker set") << int(_MenuConfigWriteBeeper) << 0
                                        << resealed<s_ExtMemDataBeeper>(beeper, [](auto &r) { r.end = 1; }) << rw
                                        << int(ERR_SETTINGS_END_NOT_ZERO);
        QByteArray broken = sealedBytes(beeper);
        // Changed after sealing without a new CRC, unlike the resealed() rows, so the checksum no
        // longer matches.
        broken[10] = '\x01';
        QTest::newRow("wrong CRC-32") << int(_MenuConfigWriteBeeper) << 0 << broken << rw << int(ERR_WRONG_CRC);
        // Byte 250 becomes 2 while the old CRC stays. Expecting ERR_WRONG_CRC fixes the order of
        // the checks: the checksum is judged before the version.
        QTest::newRow("a CRC-32 over a wrong version still fails the CRC")
            << int(_MenuConfigWriteBeeper) << 0
            << QByteArray(sealedBytes(beeper)).replace(250, 1, QByteArray(1, '\x02')) << rw << int(ERR_WRONG_CRC);
        // Cuts the 256-byte record to 200 bytes, which must be refused for its length and not as a
        // CRC error.
        QTest::newRow("shorter than the record") << int(_MenuConfigWriteBeeper) << 0 << sealedBytes(beeper).left(200)
                                                 << rw << int(ERR_WRONG_PARAMETER);
        QTest::newRow("partition 1") << int(_MenuConfigWritePartition) << 1 << sealedBytes(named) << rw << 0;
        // The same payload is taken for partition 1, so the refusal here comes from the index
        // alone.
        QTest::newRow("partition 0") << int(_MenuConfigWritePartition) << 0 << sealedBytes(named) << rw
                                     << int(ERR_ZERO_PART_HAVE_NOT_SETT);
        QTest::newRow("read-only user") << int(_MenuConfigWritePartition) << 1 << sealedBytes(named)
                                        << int(USER_ACCESS_READ) << int(ERR_LOGIN_ACCESS_ERROR);
        // The record is faulty too, yet the access error is expected: the user's rights are
        // checked before the content.
        QTest::newRow("read-only user, a faulty record") << int(_MenuConfigWriteBeeper) << 0 << broken
                                                         << int(USER_ACCESS_READ) << int(ERR_LOGIN_ACCESS_ERROR);
        // The eight added bytes follow the CRC-32 and are not covered by it, so the panel has to
        // take the checksum over the record only and not over the whole payload.
        QTest::newRow("user record with the from-file word")
            << int(_MenuConfigWriteUser) << 5 << withFileWord(sealedBytes(user)) << rw << 0;
        QTest::newRow("user record of another version")
            << int(_MenuConfigWriteUser) << 5
            << withFileWord(resealed<s_ExtMemDataUser>(user, [](auto &r) { r.settingsVersion.compatible = 2; })) << rw
            << int(ERR_UNSUPPORTED_SETTINGS_VERSION);
        QTest::newRow("direction with the from-file word")
            << int(_MenuConfigWriteGSMDirection) << 2 << withFileWord(sealedBytes(direction)) << rw << 0;
        QTest::newRow("direction with version 0/1, as read from a file")
            << int(_MenuConfigWriteGSMDirection) << 2
            << withFileWord(resealed<s_ExtMemDataGSMDirection>(direction, [](auto &r) { r.settingsVersion.compatible = 0; }))
            << rw << int(ERR_UNSUPPORTED_SETTINGS_VERSION);
        // Only the highest byte of the end marker is set, so a check that looked at its low byte
        // alone would miss it.
        QTest::newRow("direction with its end marker set")
            << int(_MenuConfigWriteGSMDirection) << 2
            << withFileWord(resealed<s_ExtMemDataGSMDirection>(direction, [](auto &r) { r.end = 0x01000000u; })) << rw
            << int(ERR_SETTINGS_END_NOT_ZERO);
        // Not a settings record: nothing to refuse.
        QTest::newRow("keep-alive of a read-only user") << int(_SendRequestExtendLogout) << 0 << QByteArray()
                                                        << int(USER_ACCESS_READ) << 0;
    }

    void refusesWhatAPanelRefuses()
    {
        QFETCH(int, operation);
        QFETCH(int, index);
        QFETCH(QByteArray, payload);
        QFETCH(int, access);
        QFETCH(int, expected);
        // Must precede the write, since the access level given here decides whether the panel
        // considers the record at all.
        m_panel->acceptLogin(1, userAccessType_t(access));
        // Capturing starts before the write so that an early error line is not missed.
        LogCapture log;
        m_protocol->sendToDevice(e_ID_OPER(operation), quint16(index),
                                 reinterpret_cast<const unsigned char *>(payload.constData()), payload.size());
        // A request after it: once the panel has it, the write has been judged.
        m_protocol->sendToDevice(_MenuDataReadDateAndTimeUTC);
        QVERIFY(m_panel->waitForRequest(_MenuDataReadDateAndTimeUTC));

        const QList<ScriptedPanel::Refusal> refusals = m_panel->refusals();
        if (expected == 0) {
            QVERIFY(refusals.isEmpty());
            // The absence of a line cannot be waited for, so an error packet still on its way gets
            // 20 ms to arrive before the log is checked.
            QTest::qWait(20);
            QVERIFY2(!log.containsPart(QStringLiteral("Error while operation")), qPrintable(log.lines().join('\n')));
            return;
        }
        // Exactly one: the date and time request sent after the write must not be refused as well.
        QCOMPARE(refusals.size(), 1);
        QCOMPARE(int(refusals.first().operation), operation);
        QCOMPARE(int(refusals.first().index), index);
        QCOMPARE(int(refusals.first().code), expected);
        // The panel answered with its error packet, which the protocol reports.
        const QString reported = QStringLiteral("Error while operation 0x%1: %2")
                                     .arg(operation, 0, 16)
                                     .arg(Protocol::firmwareUpdateErrorString(e_m_err(expected)));
        // The packet arrives some time after the refusal is listed, so the log is polled. The
        // operation is printed in hexadecimal: the sounder write, 114, appears as 0x72.
        QTRY_VERIFY2(log.containsPart(reported), qPrintable(log.lines().join('\n')));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestPanelRefusals)
#include "tst_panelrefusals.moc"
