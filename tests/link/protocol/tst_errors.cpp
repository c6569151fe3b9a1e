// Error packets (operation 240): log lines, the signals they become, the
// warnings for the user and the bounded repeat of journal entries.

#include "errortexts.h"
#include "protocoltesthelpers.h"
#include "testmain.h"

#include <QTest>
#include <memory>

using Emissions = QList<Emission>;

namespace {

// Packs a device error into the struct the protocol parses and wraps it as an incoming message, so
// a test drives the same receive path as real traffic. The code is taken as quint16 because some
// rows use numbers that may have no enumerator.
QByteArray errorPacket(e_ID_OPER op, quint16 code, quint16 index)
{
    s_UsbErrorPacket packet{};
    packet.operId = op;
    // Filler that is deliberately not zero: the expected log lines and signals hold no trace of
    // it, so a parser that mixed this byte into the operation or the code would fail the rows.
    packet.dummy = 0xEE;
    packet.errorCode = e_m_err(code);
    packet.index16 = index;
    return message(_InternallError, 0, bytesOf(packet));
}

// Takes the text from the same function the protocol exposes, so rows built with it check which
// code's text goes where. The wording itself is pinned by the literal strings in errorText_data.
QString text(quint16 code)
{
    return Protocol::firmwareUpdateErrorString(e_m_err(code));
}

QString firstLine(int op, quint16 code)
{
    // The operation is printed in lower-case hex without padding: 111 gives 0x6f and 1 gives 0x1.
    // The error text goes in with the last arg(), so a percent sign inside it would not be taken
    // as a placeholder.
    return QStringLiteral("[E]: Error while operation 0x%1: %2").arg(op, 0, 16).arg(text(code));
}

// Error and warning lines, in order.
QStringList problems(const ProtocolHarness &h)
{
    // Lines with other prefixes are dropped, so informational logging can change without breaking
    // the rows. A new error or warning line does break them, because the whole list is compared.
    QStringList lines;
    for (const QString &line : h.log.lines())
        if (line.startsWith(QStringLiteral("[E]: ")) || line.startsWith(QStringLiteral("[W]: ")))
            lines << line;
    return lines;
}

// Written out instead of built from text(77): for this code the rows expect a fixed line in the
// log, while the signal of operations 81 and 82 carries text(77).
const QString kRights = QStringLiteral("[E]: Недостаточно прав для совершения данной операции!");

} // namespace

// QTest runs the private slots as test functions and calls the slot with the _data suffix first to
// fill the table of its namesake. A new test must be declared here or it will not run.
class TestErrors : public QObject
{
    Q_OBJECT
private slots:
    void errorText_data();
    void errorText();
    void errorPackets_data();
    void errorPackets();
    void transientJournalErrorsRepeatWithADelay_data();
    void transientJournalErrorsRepeatWithADelay();
    void aDeliveredEntryStartsItsCountAgain();
    void noRepeatsAllowed();
    void pendingRepeatDiesWithTheProtocol();
};

void TestErrors::errorText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    // A code without an entry falls back to its number in hex, 1000 being 0x3e8, so the user still
    // gets something that can be looked up.
    QTest::newRow("1000 has no row") << 1000 << QStringLiteral("Unknow error 0x3e8");
    QTest::newRow("84 has no row") << 84 << QStringLiteral("Unknow error 0x54");
    QTest::newRow("2006 has no row") << 2006 << QStringLiteral("Unknow error 0x7d6");
    // The largest value the 16-bit code field can carry; it must take the same fallback.
    QTest::newRow("65535 has no row") << 65535 << QStringLiteral("Unknow error 0xffff");
    QTest::newRow("5") << 5 << QStringLiteral("ERR5");
    QTest::newRow("0") << 0 << QStringLiteral("Ошибок нет.");
    QTest::newRow("96") << 96 << QStringLiteral("Ошибка изменения настроек раздела, такое имя уже используется!");
    QTest::newRow("98 after 116") << 98 << QStringLiteral("Нет ответа на звонок");
    QTest::newRow("4015") << 4015 << QStringLiteral("CHANNEL_GSM_CALL_NO_ANSWER");
}

void TestErrors::errorText()
{
    // The type named here must match the one given to addColumn, so the code travels as int and is
    // cast to the enum at the call.
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(Protocol::firmwareUpdateErrorString(e_m_err(code)), expected);
}

// Each row gives one packet, the exact signals in order and the exact error and warning lines in
// order. An empty Emissions() therefore demands that no signal is recorded.
void TestErrors::errorPackets_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<Emissions>("expected");
    QTest::addColumn<QStringList>("lines");

    const QString partitionTitle = QStringLiteral("Error writing partition settings");
    // Bytes written by hand, so the wire layout is checked without the struct: 6f is operation
    // 111, 00 the filler, 60 00 the little-endian code 96, and 05 00 the index 5.
    QTest::newRow("111 code 96: partition settings box")
        << message(_InternallError, 0, QByteArray::fromHex("6f0060000500"))
        << Emissions{emission("showWarning", {text(96), partitionTitle})} << QStringList{firstLine(0x6f, 96)};
    QTest::newRow("111 code 93") << errorPacket(_MenuConfigWritePartition, 93, 1)
                                 << Emissions{emission("showWarning", {text(93), partitionTitle})}
                                 << QStringList{firstLine(0x6f, 93)};
    QTest::newRow("111 code 94") << errorPacket(_MenuConfigWritePartition, 94, 1)
                                 << Emissions{emission("showWarning", {text(94), partitionTitle})}
                                 << QStringList{firstLine(0x6f, 94)};
    // Same operation, but code 95 gets the general title, unlike 93, 94 and 96.
    QTest::newRow("111 code 95: plain error box")
        << errorPacket(_MenuConfigWritePartition, 95, 5)
        << Emissions{emission("showWarning", {text(95), QStringLiteral("Error")})} << QStringList{firstLine(0x6f, 95)};

    const QString userError = QStringLiteral("Error writing user from configuration");
    // The packet's index, 2, comes back in userWriteRefused. The fixed message is both signalled
    // and logged, and the missing text for code 84 shows up just in the first line.
    QTest::newRow("121 code 84 without a row")
        << errorPacket(_MenuConfigWriteUser, 84, 2)
        << Emissions{emission("errorOccurred", {userError}), emission("userWriteRefused", {2})}
        << QStringList{QStringLiteral("[E]: Error while operation 0x79: Unknow error 0x54"), QStringLiteral("[E]: ") + userError};

    QTest::newRow("1 code 75: login refused")
        << errorPacket(_MenuConfigUserLogin, 75, 0)
        << Emissions{emission("loginStatus", {int(LOGIN_FAILED), 255, int(USER_ACCESS_NO)})}
        << QStringList{QStringLiteral("[E]: Error while operation 0x1: ") + text(75)};
    // Code 76 asks for a login here and for operation 201, but not everywhere: operation 82 with
    // the same code, further down, ends after the first line.
    QTest::newRow("35 code 76: login required")
        << errorPacket(_MenuConfigReadAllSettings, 76, 0) << Emissions{emission("loginRequired", {-1})}
        << QStringList{firstLine(35, 76), QStringLiteral("[E]: Требуется ввод пароля")};
    // A refused test SMS is an error like any other.
    QTest::newRow("201 code 76: login required")
        << errorPacket(_GSMTransmitSMS, 76, 0) << Emissions{emission("loginRequired", {-1})}
        << QStringList{firstLine(201, 76), QStringLiteral("[E]: Требуется ввод пароля")};
    QTest::newRow("201 code 75: login refused")
        << errorPacket(_GSMTransmitSMS, 75, 0)
        << Emissions{emission("loginStatus", {int(LOGIN_FAILED), 255, int(USER_ACCESS_NO)})}
        << QStringList{firstLine(201, 75)};
    // Without a special case the text is logged twice, first with the operation number and then
    // alone, and no signal is sent.
    QTest::newRow("201 other code: logged") << errorPacket(_GSMTransmitSMS, 5, 0) << Emissions()
                                            << QStringList{firstLine(201, 5), QStringLiteral("[E]: ") + text(5)};

    // For operation 191 the code is passed on as a number. Codes 26, 27, 30 and 35 stop there,
    // while 25, 36 and 61 also raise a warning box after that signal.
    QTest::newRow("191 code 30: the update page reports it")
        << errorPacket(_Write_Firmware, 30, 0) << Emissions{emission("writeFirmwareCodeError", {30})}
        << QStringList{firstLine(191, 30)};
    QTest::newRow("191 code 27") << errorPacket(_Write_Firmware, 27, 0)
                                 << Emissions{emission("writeFirmwareCodeError", {27})} << QStringList{firstLine(191, 27)};
    QTest::newRow("191 code 26") << errorPacket(_Write_Firmware, 26, 0)
                                 << Emissions{emission("writeFirmwareCodeError", {26})} << QStringList{firstLine(191, 26)};
    QTest::newRow("191 code 35") << errorPacket(_Write_Firmware, 35, 0)
                                 << Emissions{emission("writeFirmwareCodeError", {35})} << QStringList{firstLine(191, 35)};
    const QString fwTitle = QStringLiteral("Error fw update");
    QTest::newRow("191 code 61: box")
        << errorPacket(_Write_Firmware, 61, 0)
        << Emissions{emission("writeFirmwareCodeError", {61}), emission("showWarning", {text(61), fwTitle})}
        << QStringList{firstLine(191, 61)};
    QTest::newRow("191 code 25: box")
        << errorPacket(_Write_Firmware, 25, 0)
        << Emissions{emission("writeFirmwareCodeError", {25}), emission("showWarning", {text(25), fwTitle})}
        << QStringList{firstLine(191, 25)};
    QTest::newRow("191 code 36: box")
        << errorPacket(_Write_Firmware, 36, 0)
        << Emissions{emission("writeFirmwareCodeError", {36}), emission("showWarning", {text(36), fwTitle})}
        << QStringList{firstLine(191, 36)};
    // The string behind qPrintable is a temporary that lives until the end of the statement; that
    // is enough, since QTest copies the row name.
    for (e_ID_OPER op : {_StartUpdateFw, _StopUpdateFw, _EraseExtFlashFwBlock, _FwUpdateStatus})
        QTest::newRow(qPrintable(QStringLiteral("%1 code 31").arg(int(op))))
            << errorPacket(op, 31, 0) << Emissions{emission("writeFirmwareCodeError", {31})}
            << QStringList{firstLine(op, 31)};

    // The refusal is turned into an ordinary answer: index 15 from the packet plus 88 zero bytes,
    // so whoever waits for that image's header gets a reply.
    QTest::newRow("52: an empty header for the requested image")
        << errorPacket(_MenuConfigReadFwHeader, 69, 15)
        << Emissions{emission("firmwareVersion", {15, QByteArray(88, '\0')})} << QStringList{firstLine(52, 69)};
    // Code 3000 adds its own CRC line; its neighbour 3001 adds nothing, which shows the match is
    // on the exact code.
    QTest::newRow("47 code 3000") << errorPacket(_MenuConfigReadUser, 3000, 4) << Emissions()
                                  << QStringList{firstLine(47, 3000), QStringLiteral("[E]: Проблема с CRC")};
    QTest::newRow("47 code 3001") << errorPacket(_MenuConfigReadUser, 3001, 4) << Emissions()
                                  << QStringList{firstLine(47, 3001)};

    // Codes 68 and 79 are final: entry 9 is delivered at once as 256 zero bytes and is not
    // requested again.
    QTest::newRow("50 code 68: empty entry")
        << errorPacket(_MenuConfigReadJournalEvent, 68, 9) << Emissions{emission("journalEntry", {9, QByteArray(256, '\0')})}
        << QStringList{firstLine(50, 68), QStringLiteral("[W]: CRC Error. Journal id: 9")};
    QTest::newRow("50 code 79: empty entry")
        << errorPacket(_MenuConfigReadJournalEvent, 79, 9) << Emissions{emission("journalEntry", {9, QByteArray(256, '\0')})}
        << QStringList{firstLine(50, 79), QStringLiteral("[W]: Journal event empty. Journal id: 9")};
    // An unlisted code gives neither an entry nor a repeat, just a warning with the index and the
    // code.
    QTest::newRow("50 other code") << errorPacket(_MenuConfigReadJournalEvent, 5, 9) << Emissions()
                                   << QStringList{firstLine(50, 5),
                                                  QStringLiteral("[W]: Unknown journal read error. Journal id: 9  error code: 5")};

    QTest::newRow("81 code 77: no rights") << errorPacket(_UsbTakeOnPartition, 77, 0)
                                           << Emissions{emission("errorOccurred", {text(77)})}
                                           << QStringList{firstLine(81, 77), kRights};
    QTest::newRow("82 code 77: no rights") << errorPacket(_UsbTakeOffPartition, 77, 0)
                                           << Emissions{emission("errorOccurred", {text(77)})}
                                           << QStringList{firstLine(82, 77), kRights};
    QTest::newRow("82 other code: nothing more") << errorPacket(_UsbTakeOffPartition, 76, 0) << Emissions()
                                                 << QStringList{firstLine(82, 76)};
    QTest::newRow("84") << errorPacket(_MenuConfigGetSupportedSettingsVersions, 1, 0) << Emissions()
                        << QStringList{firstLine(84, 1),
                                       QStringLiteral("[E]: Error while _MenuConfigGetSupportedSettingsVersions")};

    // Any other operation: by the code.
    QTest::newRow("code 27") << errorPacket(_MenuConfigWriteSensor, 27, 0)
                             << Emissions{emission("writeFirmwareCodeError", {27})}
                             << QStringList{firstLine(110, 27), QStringLiteral("[E]: ") + text(27)};
    // Here code 77 is logged without a signal; errorOccurred for it belongs to operations 81 and
    // 82.
    QTest::newRow("code 77") << errorPacket(_MenuConfigWriteSensor, 77, 0) << Emissions()
                             << QStringList{firstLine(110, 77), kRights};
    QTest::newRow("code 80") << errorPacket(_MenuConfigEnDisAddRFSens, 80, 1) << Emissions()
                             << QStringList{firstLine(180, 80),
                                            QStringLiteral("[E]: Ошибка возникает при попытке отправки команд в "
                                                           "выключенный координатор (например команду разрешения "
                                                           "конфигурирования датчиков)")};
    QTest::newRow("code 90") << errorPacket(_MenuConfigEnDisAddRFSens, 90, 1)
                             << Emissions{emission("addSensorsStatus", {0})}
                             << QStringList{firstLine(180, 90),
                                            QStringLiteral("[E]: Ошибка достигнуто максимальное количество датчиков")};
    QTest::newRow("code 104") << errorPacket(_MenuConfigReadOutGroup, 104, 3)
                              << Emissions{emission("memEmptyError", {text(104)})}
                              << QStringList{firstLine(63, 104), QStringLiteral("[E]: ") + text(104)};
    // With neither a special case nor a text, the fallback string appears in both lines.
    QTest::newRow("code 1000") << errorPacket(_MenuConfigWriteSensor, 1000, 0) << Emissions()
                               << QStringList{QStringLiteral("[E]: Error while operation 0x6e: Unknow error 0x3e8"),
                                              QStringLiteral("[E]: Unknow error 0x3e8")};
    // An operation number outside the handled ones must still be logged in hex and then treated by
    // its code.
    QTest::newRow("unknown operation 0xfe") << errorPacket(e_ID_OPER(0xFE), 72, 0) << Emissions()
                                            << QStringList{firstLine(0xfe, 72), QStringLiteral("[E]: ") + text(72)};
}

void TestErrors::errorPackets()
{
    QFETCH(QByteArray, packet);
    QFETCH(Emissions, expected);
    QFETCH(QStringList, lines);
    ProtocolHarness h;
    h.receive(packet);
    QCOMPARE(describe(h.recorder.emissions), describe(expected));
    QCOMPARE(problems(h), lines);
    // Nothing may be sent at once, and after a simulated minute still nothing, which rules out a
    // delayed repeat. Codes that do schedule one, such as ERR_MUTEX_TIMEOUT for a journal read,
    // therefore belong in the tests below.
    QVERIFY(h.sent.isEmpty());
    h.timers.advance(60000);
    QVERIFY(h.sent.isEmpty());
}

void TestErrors::transientJournalErrorsRepeatWithADelay_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("warning");
    QTest::newRow("83 decrypt") << int(ERR_DECRYPT_DATA_ERR) << QStringLiteral("[W]: Decrypt journal data error. Journal id: 9");
    QTest::newRow("87 mutex") << int(ERR_MUTEX_TIMEOUT) << QStringLiteral("[W]: Mutex timeout error. Journal id: 9");
}

void TestErrors::transientJournalErrorsRepeatWithADelay()
{
    QFETCH(int, code);
    QFETCH(QString, warning);
    ProtocolHarness h;
    const int delay = 250;
    // Two repeats per entry, each 250 ms after the failure that caused it.
    h.protocol.setJournalRepeatPolicy(2, delay);
    // The expected repeat: 0x32 is operation 50, followed by index 9 as two little-endian bytes.
    const QByteArray request = QByteArray::fromHex("320900");
    const QByteArray failure = errorPacket(_MenuConfigReadJournalEvent, quint16(code), 9);

    // First pass: nothing sent at 249 ms, one request at 250 ms. Second pass: still one at 249 ms,
    // two at 250 ms. Checking both sides of the limit pins the delay exactly.
    for (int repeat = 1; repeat <= 2; ++repeat) {
        h.receive(failure);
        QVERIFY(problems(h).contains(warning));
        h.timers.advance(delay - 1);
        QCOMPARE(h.sent.size(), repeat - 1); // never at once
        h.timers.advance(1);
        QCOMPARE(h.sent.size(), repeat);
        QCOMPARE(h.sent.last(), request);
    }
    // While repeats remain, the entry must not be reported, or the receiver would take it as empty
    // before the later attempts.
    QVERIFY(h.recorder.emissions.isEmpty());

    // The third failure in a row gives the entry up: it arrives empty.
    h.receive(failure);
    // Ten full delays, so a third repeat would have been sent by now if one had been scheduled.
    h.timers.advance(10 * delay);
    QCOMPARE(h.sent.size(), 2);
    QCOMPARE(describe(h.recorder.emissions),
             describe(Emissions{emission("journalEntry", {9, QByteArray(256, '\0')})}));
    QVERIFY(problems(h).contains(QStringLiteral("[W]: Journal id: 9 still failing after 2 repeats; taken as empty")));
}

void TestErrors::aDeliveredEntryStartsItsCountAgain()
{
    ProtocolHarness h;
    // With a single repeat allowed, one failure uses up the allowance, so any count carried over
    // shows at the next failure.
    h.protocol.setJournalRepeatPolicy(1, 100);
    const QByteArray failure = errorPacket(_MenuConfigReadJournalEvent, ERR_MUTEX_TIMEOUT, 4);
    h.receive(failure);
    h.timers.advance(100);
    QCOMPARE(h.sent.size(), 1);

    // A good entry 4 clears its count. Without that, the next failure would be the second in a
    // row, the entry would be given up and the sent total would stay at 1 instead of reaching 2.
    h.receive(message(_MenuConfigReadJournalEvent, 4, sealed(pattern(256), 244)));
    h.receive(failure);
    h.timers.advance(100);
    QCOMPARE(h.sent.size(), 2);

    // Entries are counted apart.
    h.receive(errorPacket(_MenuConfigReadJournalEvent, ERR_MUTEX_TIMEOUT, 5));
    // Entry 4 has just used its repeat again; entry 5 still gets its own, so the count is kept by
    // index and not shared.
    h.timers.advance(100);
    QCOMPARE(h.sent.size(), 3);
    QCOMPARE(h.sent.last(), QByteArray::fromHex("320500"));
}

void TestErrors::noRepeatsAllowed()
{
    ProtocolHarness h;
    // Zero repeats means the first failure already gives the entry up: one journalEntry signal and
    // no request, even after ten delays.
    h.protocol.setJournalRepeatPolicy(0, 100);
    h.receive(errorPacket(_MenuConfigReadJournalEvent, ERR_DECRYPT_DATA_ERR, 7));
    h.timers.advance(1000);
    QVERIFY(h.sent.isEmpty());
    QCOMPARE(h.recorder.named("journalEntry").size(), 1);
}

void TestErrors::pendingRepeatDiesWithTheProtocol()
{
    // The timer source and the list are declared before the protocol, which holds a pointer to one
    // and a reference to the other through its callback. They thus outlive it even if a failed
    // check returns early.
    ManualTimerSource timers;
    QList<QByteArray> sent;
    auto protocol = std::make_unique<Protocol>([&sent](const QByteArray &m) { sent << m; });
    protocol->setTimerSource(&timers);
    // The parser is called directly, without the harness and with the repeat policy left at its
    // default, which must allow at least one repeat for the next check to hold.
    protocol->parseErrorMessage(s_UsbErrorPacket{_MenuConfigReadJournalEvent, 0, ERR_MUTEX_TIMEOUT, 3});
    // Proves a repeat really is pending; otherwise the empty list at the end would show nothing.
    QCOMPARE(timers.activeCount(), 1);
    protocol.reset();
    // Runs time far past the delay after the protocol is gone. A timer left behind would call into
    // a destroyed object, so destruction has to cancel it.
    timers.advance(10000);
    QVERIFY(sent.isEmpty());
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header.
MORVANE_TEST_GUILESS_MAIN(TestErrors)
#include "tst_errors.moc"
