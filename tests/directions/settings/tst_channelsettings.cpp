/*
 * Checks that a channel accessor reads and writes the raw channel record correctly, in both
 * directions. A test builds a record on the stack, binds a ChannelSettings to its address, calls
 * setters, then compares the record's own fields as well as the getters, so an error made the same
 * way in setter and getter still shows. The record has to outlive the accessor, which works on it
 * in place. The fixture is rebuilt around every test function and data row, and its log is where
 * the tests look for warnings.
 */
#include "channelsettings.h"
#include "recordfields.h"
#include "settingsfixture.h"

#include <QtTest>

namespace {

// Builds a zeroed record of one type. The test times cannot stay zero, because 0 is a real minute
// of the day (00:00) and would read back as a scheduled test, so each slot gets the unused mark.
s_channelGSMsett channelOfType(channelGSMType_t type)
{
    s_channelGSMsett c = zeroed<s_channelGSMsett>();
    c.channelType = type;
    // The loop variable has to be a reference; a copy would leave the slots in the record at zero.
    for (uint16_t &slot : c.test.testForUser.timeMin)
        slot = records::kUnusedTestTime;
    return c;
}

// Takes the size explicitly because these fields may be full and have no terminating zero. The
// bytes are copied, so a later change of the record does not alter the result.
QByteArray bytesOf(const uint8_t *data, int size)
{
    return QByteArray(reinterpret_cast<const char *>(data), size);
}

} // namespace

// Lets the type serve as a test data column and in QFETCH. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(channelGSMType_t)

// One delivery channel read and written in place through its accessor.
class TestChannelSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    // Qt Test calls this before each data row too. phoneByText also asserts that a message is
    // absent, so a log carried over from an earlier row would break it.
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    // Numbers go into the block of the channel's type; only a Russian number
    // with its trunk prefix 8 (eleven digits) is stored with 7.
    void phoneByNumber_data()
    {
        QTest::addColumn<channelGSMType_t>("type");
        QTest::addColumn<quint64>("number");
        // The number expected in the record, which differs from the one passed in only where the
        // trunk prefix is replaced.
        QTest::addColumn<quint64>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("user SMS, Russian 8") << CHANNEL_GSM_SMS_USER << quint64(89161234567) << quint64(79161234567)
                                             << "+79161234567";
        // Twelve digits, so the leading 8 is part of a foreign number and stays: only the
        // eleven-digit form is rewritten.
        QTest::newRow("Kavrel, foreign 8") << CHANNEL_GSM_SMS_KAVREL3 << quint64(881234567890)
                                           << quint64(881234567890) << "+881234567890";
        // Together with the next row this fixes where the plus sign starts: 8123 with four digits
        // is shown as +8123, while 112 with three is shown bare.
        QTest::newRow("call, four digits") << CHANNEL_GSM_CALL << quint64(8123) << quint64(8123) << "+8123";
        QTest::newRow("voice, three digits") << CHANNEL_GSM_VOICE << quint64(112) << quint64(112) << "112";
        // A type without a phone number still accepts the call and returns true; the number is
        // dropped, so the text is empty and phoneNumberCheck() is false.
        QTest::newRow("DC-09 stores nothing") << CHANNEL_GSM_DC9 << quint64(79161234567) << quint64(0) << "";
    }
    void phoneByNumber()
    {
        QFETCH(channelGSMType_t, type);
        QFETCH(quint64, number);
        QFETCH(quint64, stored);
        QFETCH(QString, shown);
        s_channelGSMsett c = channelOfType(type);
        ChannelSettings channel(&c);
        // The cast selects the numeric overload; another one takes text and can refuse it.
        QVERIFY(channel.setPhoneNumber(static_cast<unsigned long long>(number)));
        // Reads the record without going through the accessor. A type that has no number field
        // yields no value, which counts as 0 here.
        QCOMPARE(quint64(records::channelPhoneNumber(c, type).value_or(0)), stored);
        QCOMPARE(channel.phoneNumber(type), shown);
        QCOMPARE(channel.phoneNumberCheck(), !shown.isEmpty());
        // The other blocks keep nothing.
        QCOMPARE(channel.phoneNumber(type == CHANNEL_GSM_CALL ? CHANNEL_GSM_SMS_USER : CHANNEL_GSM_CALL), QString());
    }

    void phoneByText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<quint64>("stored");
        QTest::newRow("leading +") << "+79161234567" << true << quint64(79161234567);
        QTest::newRow("Russian trunk prefix") << "89161234567" << true << quint64(79161234567);
        // The plus sign marks the 8 as the start of a country code, so these eleven digits are not
        // rewritten, unlike those of the row before.
        QTest::newRow("international 8 with +") << "+81312345678" << true << quint64(81312345678);
        // A refused text leaves the earlier number, 555, in place.
        QTest::newRow("a letter") << "+7916123456a" << false << quint64(555);
        QTest::newRow("only +") << "+" << false << quint64(555);
        // Empty text is a valid way to delete the number: it is accepted and stores 0.
        QTest::newRow("empty: no number") << "" << true << quint64(0);
    }
    void phoneByText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(quint64, stored);
        s_channelGSMsett c = channelOfType(CHANNEL_GSM_CALL);
        // A nonzero start value tells "refused, nothing written" (555 remains) from "accepted and
        // cleared" (0).
        c.call.telephoneNumber = 555;
        ChannelSettings channel(&c);
        QCOMPARE(channel.setPhoneNumber(text), accepted);
        QCOMPARE(quint64(c.call.telephoneNumber), stored);
        // The warning is expected for refused texts and also for the empty one, although that one
        // is accepted.
        QCOMPARE(f->log.containsPart(QStringLiteral("Phone number string has incorrect format")),
                 !accepted || text.isEmpty());
    }

    void displayPhoneNumber_data()
    {
        // This function works on typed text alone, without a record. Its threshold differs from
        // phoneNumber(): 8123 stays bare here but is shown as +8123 there. Eight digits get a plus
        // and keep their 8, since only the eleven-digit form has a trunk prefix.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Russian with 8") << "89161234567" << "+79161234567";
        QTest::newRow("eight digits beginning with 8") << "81234567" << "+81234567";
        QTest::newRow("other digit") << "4420712345" << "+4420712345";
        QTest::newRow("four digits stay") << "8123" << "8123";
        QTest::newRow("already +") << "+89161234567" << "+89161234567";
    }
    void displayPhoneNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(ChannelSettings::displayPhoneNumber(typed), shown);
    }

    // The receiver: an address (first octet first, no DNS, no port in the
    // URL) or a host name (DNS, at most 32 bytes cut between characters).
    void setUrl_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("dns");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("shown");
        // Four address octets and 28 zeros make up the full 32 bytes, so the comparison also
        // proves that the rest of the field is cleared.
        const QByteArray zeros(28, '\0');
        QTest::newRow("address") << "10.0.1.5" << false << QByteArray::fromHex("0a000105") + zeros << "10.0.1.5";
        QTest::newRow("address with //") << "//192.168.1.20" << false << QByteArray::fromHex("c0a80114") + zeros
                                         << "192.168.1.20";
        QTest::newRow("name") << "rcv.example.net" << true << QByteArray("rcv.example.net").leftJustified(32, '\0')
                              << "rcv.example.net";
        // The text has to be an address as a whole; a name that merely begins with four numbers
        // still needs DNS.
        QTest::newRow("name holding a dotted quad") << "1.2.3.4.example.net" << true
                                                    << QByteArray("1.2.3.4.example.net").leftJustified(32, '\0')
                                                    << "1.2.3.4.example.net";
        const QByteArray forty(40, 'a');
        // A name that fills the field has no terminating zero, so whoever reads it must stop at 32
        // bytes.
        QTest::newRow("40 bytes: the first 32, no end") << QString::fromLatin1(forty) << true << forty.left(32)
                                                        << QString::fromLatin1(forty.left(32));
        // U+0416 takes two bytes in UTF-8: 17 characters need 34 bytes, and the 16 that remain
        // fill the field exactly.
        const QString cyrillic = QString(17, QChar(0x0416)); // 34 bytes
        QTest::newRow("Cyrillic cut between characters")
            << cyrillic << true << cyrillic.left(16).toUtf8() << cyrillic.left(16);
    }
    void setUrl()
    {
        QFETCH(QString, host);
        QFETCH(bool, dns);
        QFETCH(QByteArray, field);
        QFETCH(QString, shown);
        s_channelGSMsett c = channelOfType(CHANNEL_GSM_DC9);
        // Fills the field with a value that is not zero, so bytes the setter fails to overwrite
        // show up in the comparison.
        std::memset(c.DC9.hostname, 0x55, sizeof c.DC9.hostname);
        ChannelSettings channel(&c);
        channel.setUrl(host, 7001);
        QCOMPARE(channel.useDNS(), dns);
        QCOMPARE(bytesOf(c.DC9.hostname, 32), field);
        QCOMPARE(int(c.DC9.port), 7001);
        QCOMPARE(channel.host(), shown);
        // (a non-ASCII name goes into the URL in its ASCII form)
        if (shown.toLatin1() == shown.toUtf8())
            QCOMPARE(channel.url().host(), dns ? shown.toLower() : shown);
        // QUrl reports -1 when no port is given. For an address the port is therefore found only
        // in the record, where it is stored in both cases.
        QCOMPARE(channel.url().port(), dns ? 7001 : -1);
    }

    void scheduleTimes()
    {
        s_channelGSMsett c = channelOfType(CHANNEL_GSM_SMS_USER);
        ChannelSettings channel(&c);
        QVector<QTime> ten;
        // Ten times, 00:30 to 09:30, for eight slots: the last two are dropped without an error.
        for (int h = 0; h < 10; ++h)
            ten.append(QTime(h, 30));
        channel.setTestScheduleTimes(ten);
        QCOMPARE(channel.testScheduleTimes(), ten.mid(0, 8));
        // Slots hold minutes since midnight: 07:30 is 7 * 60 + 30 = 450.
        QCOMPARE(c.test.testForUser.timeMin[7], uint16_t(7 * 60 + 30));
        // A shorter list has to reset the slots it does not fill; otherwise 02:30 to 07:30 from
        // the first list would remain scheduled.
        channel.setTestScheduleTimes({QTime(8, 0), QTime(20, 15)});
        QCOMPARE(channel.testScheduleTimes(), (QVector<QTime>{QTime(8, 0), QTime(20, 15)}));
        for (int slot = 2; slot < 8; ++slot)
            QCOMPARE(c.test.testForUser.timeMin[slot], records::kUnusedTestTime);
        // Takes raw minutes instead of QTime. The getter leaves out unused slots, so two values
        // come back and not eight.
        channel.setTimeMin({5, 6});
        QCOMPARE(channel.timeMin(), (QVector<uint16_t>{5, 6}));
        QCOMPARE(ChannelSettings::maxScheduleTimes(), 8);
    }

    void timesAndTestOptions()
    {
        s_channelGSMsett c = channelOfType(CHANNEL_GSM_CALL);
        ChannelSettings channel(&c);
        // The units differ by side: the record holds seconds (2 * 60 + 30 = 150), the getter
        // returns milliseconds (150000).
        channel.setTimeoutOnError(QTime(0, 2, 30));
        QCOMPARE(c.timeoutOnError, 150u);
        QCOMPARE(channel.timeoutOnError(), qint64(150000));
        channel.setTestingInterval(QTime(1, 0));
        QCOMPARE(c.test.additionalSettings.time, 3600u);
        channel.setTestSchedule(ChannelSettings::Schedule);
        QCOMPARE(int(c.test.testPeriodMode), 1);
        QCOMPARE(channel.testSchedule(), 1);
        // The argument is not stored as given: 5 ends up as 1 in the record.
        channel.setTestWhen(5);
        QCOMPARE(int(c.test.channelsTestMode), 1);
        channel.setTestingEnable(true);
        QCOMPARE(int(c.test.flags), 1);
        // 0x41 sets bits 0 and 6, the two ends of a seven-day mask.
        channel.setTestScheduleDays(0x41);
        QCOMPARE(channel.testScheduleDays(), uint8_t(0x41));
    }

    // Dial attempts: 16 bits for a call, 8 for a voice call, nothing else.
    void dialAttempts_data()
    {
        QTest::addColumn<channelGSMType_t>("type");
        QTest::addColumn<uint>("read");
        QTest::newRow("call") << CHANNEL_GSM_CALL << 300u;
        // The voice field has 8 bits, so 300 is stored as 300 - 256 = 44.
        QTest::newRow("voice: 8 bits") << CHANNEL_GSM_VOICE << 44u;
        QTest::newRow("user SMS: none") << CHANNEL_GSM_SMS_USER << 0u;
    }
    void dialAttempts()
    {
        QFETCH(channelGSMType_t, type);
        QFETCH(uint, read);
        s_channelGSMsett c = channelOfType(type);
        // Kept for the type without a counter, where the setter must not change a single byte of
        // the record.
        const s_channelGSMsett before = c;
        ChannelSettings channel(&c);
        channel.setDialAttempts(300);
        QCOMPARE(channel.dialAttempts(), read);
        if (read == 0)
            QVERIFY(sameBytes(c, before));
    }

    // The user SMS options are refused, with their warnings, on other types.
    void userSmsOptions()
    {
        s_channelGSMsett call = channelOfType(CHANNEL_GSM_CALL);
        ChannelSettings onCall(&call);
        QVERIFY(!onCall.setUserSmsLanguage(ChannelSettings::LANG_ENGLISH));
        QVERIFY(!onCall.setUserSmsEnSendEventTime(1));
        QVERIFY(!onCall.setUserSmsEnSendEventDate(1));
        // A refusal must also leave the option bits untouched, not just return false.
        QCOMPARE(int(call.userSMS.flags), 0);
        QVERIFY(f->log.containsPart(QStringLiteral("Language setting is not supported on this direction type")));
        QVERIFY(f->log.containsPart(QStringLiteral("Sending time is not supported on this direction type")));
        QVERIFY(f->log.containsPart(QStringLiteral("Sending date is not supported on this direction type")));

        s_channelGSMsett sms = channelOfType(CHANNEL_GSM_SMS_USER);
        ChannelSettings onSms(&sms);
        QVERIFY(onSms.setUserSmsLanguage(ChannelSettings::LANG_ENGLISH));
        QVERIFY(onSms.setUserSmsEnSendEventDate(1));
        // Only the language and the date were set, so exactly two bits may be on: 0x01 + 0x04.
        QCOMPARE(int(sms.userSMS.flags), 0x05);
        QCOMPARE(onSms.userSmsLanguage(), ChannelSettings::LANG_ENGLISH);
    }

    // The DC-09 block: key, flags, counts.
    void dc09Block()
    {
        s_channelGSMsett c = channelOfType(CHANNEL_GSM_DC9);
        ChannelSettings channel(&c);
        // A key shorter than 16 bytes is padded with zeros, here 14 of them; a longer one is cut
        // to its first 16.
        channel.setDC09EncryptionKey(QByteArray::fromHex("a1b2"));
        QCOMPARE(channel.dc09EncryptionKey(), QByteArray::fromHex("a1b2") + QByteArray(14, '\0'));
        channel.setDC09EncryptionKey(QByteArray(20, '\x7f'));
        QCOMPARE(channel.dc09EncryptionKey(), QByteArray(16, '\x7f'));
        QCOMPARE(int(c.DC9.reserved3[0]), 0); // nothing beyond the key
        channel.setDC09EncryptionEnabled(true);
        channel.setDC09HoldConnected(true);
        channel.setDC09Timestamp(true);
        // Three options, three bits: 0x01 + 0x04 + 0x08. The DNS option lives in the same flags,
        // so each setter may touch only its own bit.
        QCOMPARE(int(c.DC9.flags), 0x0D);
        channel.setDC09ConnectionChannel(ZephrinLinkGprs);
        channel.setDC09Timeout(25);
        channel.setDC09SendAttemts(4);
        // The top bit is set, so a path through a signed or narrower type would change the value.
        channel.setDC09Receiver(0x80000001u);
        QCOMPARE(int(c.DC9.linkChannel), 3);
        QCOMPARE(channel.dc09Timeout(), 25);
        QCOMPARE(channel.dc09RetrieCount(), 4);
        QCOMPARE(channel.dc09Receiver(), 0x80000001u);
        // Copies share the record; an unbound accessor reads defaults.
        ChannelSettings copy(channel, nullptr);
        // Written through the copy and read from the record itself, which proves that both
        // accessors point at the same memory.
        copy.setPort(9);
        QCOMPARE(int(c.DC9.port), 9);
        ChannelSettings unbound;
        QCOMPARE(unbound.port(), uint16_t(0));
        // With no record bound, a setter has to do nothing rather than write through a null
        // pointer. The default user id is 255, not 0.
        unbound.setPort(5);
        QCOMPARE(unbound.userId(), uint8_t(255));
    }
};

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in this source file, and it has to come after the class.
QTEST_GUILESS_MAIN(TestChannelSettings)
#include "tst_channelsettings.moc"
