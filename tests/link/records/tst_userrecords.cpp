/*
 * Checks how a user's 64-bit option word divides into eight right flags, a call group and a set of
 * SMS groups, and that setting one flag leaves the rest of the word alone. The test writes the
 * word whole and reads it through the named members, so a moved field shows up as a wrong value.
 */
#include "recordbytes.h"
#include "testmain.h"
#include "userrecords.h"

#include <QTest>

using namespace recordtest;

class TestUserRecords : public QObject
{
    Q_OBJECT
private slots:
    // The option word as a configuration file stores it whole ("settings"),
    // read through the named bits and fields.
    void optionWord_data()
    {
        QTest::addColumn<quint64>("allSettings");
        QTest::addColumn<QVector<bool>>("rights"); // bits 0..7 by their names
        QTest::addColumn<int>("callGroup");
        QTest::addColumn<int>("smsGroups");
        QTest::newRow("admin who may arm and disarm")
            << quint64(7) << QVector<bool>{true, true, true, false, false, false, false, false} << 0 << 0;
        // The flag byte 0xC0 holds bits 6 and 7. The next byte, 0xFF, means no call group, whereas
        // 0 would select group 1. The word 0x0005 above it selects SMS groups 1 and 3.
        QTest::newRow("remote control and extra notifications, no call group")
            << quint64(0x0000'0000'0005'FFC0)
            << QVector<bool>{false, false, false, false, false, false, true, true} << 255 << 5;
        // 0x38 is bits 3 to 5, 0x0F is group 16 counted from zero, and 0x8001 has bits 0 and 15
        // for groups 1 and 16. The upper 32 bits are all ones and must not leak into these fields.
        QTest::newRow("DTMF, redirect, Kavrel 3, group 16 by call, groups 1 and 16 by SMS")
            << quint64(0xFFFF'FFFF'8001'0F38)
            << QVector<bool>{false, false, false, true, true, true, false, false} << 15 << 0x8001;
    }
    void optionWord()
    {
        QFETCH(quint64, allSettings);
        QFETCH(QVector<bool>, rights);
        QFETCH(int, callGroup);
        QFETCH(int, smsGroups);
        s_ExtMemDataUser rec{};
        rec.user.settings.allSettings = allSettings;
        const uint8_t f = rec.user.settings.flags;
        const QVector<bool> got{
            usersSettings_t::userAdminAccess::get(f) != 0,
            usersSettings_t::userPartitionTakeOn::get(f) != 0,
            usersSettings_t::userPartitionTakeOff::get(f) != 0,
            usersSettings_t::userDTMFpassword::get(f) != 0,
            usersSettings_t::operatorMessRedirect::get(f) != 0,
            usersSettings_t::kavrel3Mode::get(f) != 0,
            usersSettings_t::AllowRemoteControl::get(f) != 0,
            usersSettings_t::NotificationOutOfChannel::get(f) != 0,
        };
        QCOMPARE(got, rights);
        QCOMPARE(int(rec.user.settings.ControlOutGroupByCall), callGroup);
        QCOMPARE(int(rec.user.settings.ControlOutGroupsBySms), smsGroups);
        // The word sits at offset 240, lowest byte first.
        QCOMPARE(bytesOf(rec).mid(240, 8), bytesOf(allSettings));
    }

    // A bit setter changes its bit only.
    void rightSetterKeepsOtherBits()
    {
        s_ExtMemDataUser rec{};
        rec.user.settings.allSettings = 0xFFFF'FFFF'FFFF'FFFBull;
        rec.user.settings.flags = usersSettings_t::userPartitionTakeOff::set(rec.user.settings.flags, 1);
        QCOMPARE(rec.user.settings.allSettings, ~quint64(0));
        // The setter keeps only the lowest bit of its value, so 2 counts as 0 and clears the flag.
        // Pass 0 or 1.
        rec.user.settings.flags = usersSettings_t::userAdminAccess::set(rec.user.settings.flags, 2);
        QCOMPARE(rec.user.settings.allSettings, ~quint64(1));
    }
};

MORVANE_TEST_MAIN(TestUserRecords)
#include "tst_userrecords.moc"
