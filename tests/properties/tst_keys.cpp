/*
 * Builds keyfob and keyboard devices from patterned settings records and checks the rows they
 * show, the bytes an edit writes and the signals that make rows refresh. Before each case a
 * session gets a user model, a partition model and output group names, which the rows take their
 * entries from. A typical case builds a device, delivers a status or settings record, and reads a
 * row or writes to it. Edits only send a record; the rows that depend on it change when that
 * record is handed back through updateData(). The session holds plain pointers to the models, so
 * cleanup() must detach them before they are destroyed.
 */
#include "logcapture.h"
#include "manualtimersource.h"
#include "popupchoice.h"
#include "partitionmodel.h"
#include "propertyfixture.h"
#include "sensorpropertieswidget.h"
#include "treepropertybrowser.h"
#include "usermodel.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

// The keyfob and the radio keyboard: their managed partitions, users, button
// output groups, permissions and silent alarm, how the rows follow the
// firmware, the panel's users and the output groups' names, and the bytes an
// edit writes.
class TestKeyGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;
    // The test owns both models; the session only gets their raw pointers.
    std::unique_ptr<UserModel> users;
    std::unique_ptr<PartitionModel> partitions;

    // Flags of the keyfob's byte 6.
    static constexpr uint8_t takeOn = 1u << 0;
    // The siren permission depends on this bit: clearing it through its row clears permitSiren
    // too, and without it the permission row is locked.
    static constexpr uint8_t takeOff = 1u << 1;
    static constexpr uint8_t permitSiren = 1u << 2;
    static constexpr uint8_t reservedBits = 0xF8;

    // Every byte of the private settings not named by a family carries a
    // pattern that an edit must leave alone.
    static void fillPattern(u_RFDevPrivateSettings &p)
    {
        // The values run from 0xA0 to 0xAF and repeat every 16 bytes, so a neighbouring byte that
        // is cleared or shifted by an edit shows up in the comparison.
        for (std::size_t i = 0; i < sizeof p.not_use_me; ++i)
            p.not_use_me[i] = uint8_t(0xA0 + i % 16);
    }

    // The defaults describe a keyfob that can be fully edited, so a case sets only what it is
    // about.
    struct Keyfob
    {
        // An index into the user slots, where 0 is the user "Ivan" from init(). 255 stands for no
        // user.
        uint8_t user = 0;
        uint8_t flags = takeOn | takeOff | permitSiren;
        // Output groups are stored from 0 and shown from 1, and 255 stands for "Off". The default
        // 0 of button2 therefore shows as "1".
        uint8_t button1 = 255;
        uint8_t button2 = 0;
        uint8_t silent = 0;
        // The major version is in the high byte: 0x0102 is 1.2 and 0x0200 is 2.0.
        uint16_t firmware = 0x0102;
        uint32_t partitions = 0;
    };

    Sensor::SPtr keyfob(const Keyfob &k)
    {
        return f->device(RFDEV_GESKO, [&](s_FullSensorData &full) {
            // The pattern covers the private settings as a whole, so it must be laid down before
            // the named fields are set or it would overwrite them.
            fillPattern(full.data.Settings.PrivateSettings);
            s_KeychainSettings &set = full.data.Settings.PrivateSettings.Keychain;
            set.ControlledPartitions = k.partitions;
            set.Button1SecondModeOutGroup = k.button1;
            set.Button2SecondModeOutGroup = k.button2;
            set.flags = k.flags;
            set.UserID = k.user;
            // The raw value is cast rather than named, so the data rows can give plain numbers.
            set.SilentAlarmMode = e_SilentAlarmMode(k.silent);
            full.data.IntData.FirmwareVersion.UI16 = k.firmware;
        });
    }

    Sensor::SPtr keyboard(uint8_t button1, uint8_t button2, uint8_t quiet)
    {
        return f->device(RFDEV_ZELK, [&](s_FullSensorData &full) {
            // As for the keyfob, the pattern comes first and the named fields go over it.
            fillPattern(full.data.Settings.PrivateSettings);
            s_Quella_Zelk_Settings &set = full.data.Settings.PrivateSettings.Keyboard;
            set.ControlledPartitions = 0;
            set.Button1SecondModeOutGroup = button1;
            set.Button2SecondModeOutGroup = button2;
            set.QuietMode = e_Zelk_QuietAlarmConfig(quiet);
        });
    }

    void addUser(uchar id, const QString &name)
    {
        // The login is derived from the slot, so it differs between users even when the name is
        // empty.
        users->userSettings(id, testRecords::userRecord(name, QStringLiteral("login%1").arg(id)));
    }

    // The private settings of the last record written, with what the edit
    // should have changed applied to the held ones before it.
    static QByteArray privateBytes(const s_ExtMemDataSensor &record)
    {
        // The whole block is copied, reserved bits and unnamed bytes included, so a comparison
        // covers what an edit must leave alone as well as what it changes.
        return QByteArray(reinterpret_cast<const char *>(&record.sett.PrivateSettings),
                          sizeof record.sett.PrivateSettings);
    }

    // A row can hold more names than it offers: a newly built button list has 18 names and 17
    // offered values. Cutting at the number of values leaves the entries a user can choose.
    static QStringList offeredTexts(const SensorProperty &row)
    {
        return row.enumNames().mid(0, row.offeredValues().size());
    }

private slots:
    void init()
    {
        f = std::make_unique<PropertyFixture>();
        PanelSession *session = f->panel.session();
        users = std::make_unique<UserModel>(session);
        session->setUserModel(users.get());
        partitions = std::make_unique<PartitionModel>(session);
        session->setPartitionModel(partitions.get());
        // The list is sized before names are put into it. Its indexes start at 0, so index 0 shows
        // as "1. Pump" and index 15 as "16. Gate".
        session->initGroupOutputsNames(16);
        session->setGroupOutputsName(0, QStringLiteral("Pump"));
        session->setGroupOutputsName(15, QStringLiteral("Gate"));
        addUser(0, QStringLiteral("Ivan"));
        // Slot 2 has no name on purpose: it has to appear as "User #3", the slot number plus one.
        // Slot 1 stays free, so ids and list positions differ.
        addUser(2, QString());
    }
    // The order matters: the session lets go of both models while everything still exists, then
    // the fixture is destroyed, and the models go last. That way the session never points to a
    // destroyed model.
    void cleanup()
    {
        f->panel.session()->setUserModel(nullptr);
        f->panel.session()->setPartitionModel(nullptr);
        f.reset();
        partitions.reset();
        users.reset();
    }

    // --- Keyfob rows ------------------------------------------------------

    void keyfobRows_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("button1");
        QTest::addColumn<int>("firmware");
        // 0: as built; 1: after a live status; 2: after a settings record.
        QTest::addColumn<int>("refresh");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char *name, int user, int flags, int button1, int firmware, int refresh,
                            const char *shown) {
            QTest::newRow(name) << user << flags << button1 << firmware << refresh << QString::fromUtf8(shown);
        };
        const int all = takeOn | takeOff | permitSiren;
        // The user row is blank although user 0 exists, because the user list is filled by the
        // first refresh and not while the device is built.
        row("built, firmware 1.2: plain button entries, everything editable", 0, all, 15, 0x0102, 0,
            "User=; Button1SecondMode=16; Button2SecondMode=1; LawTakeOff=On; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On; SilentAlarmMode=Hold 3 sec press 1 time");
        // Without a user the other rows still show their stored values; they only lose editing, so
        // that a user has to be chosen first.
        row("built without a user: only the user row", 255, all, 255, 0x0102, 0,
            "User=; Button1SecondMode=Off (off); Button2SecondMode=1 (off); LawTakeOff=On (off); "
            "LawTakeOn=On (off); PermitDisSirenInUsedPart=On (off); SilentAlarmMode=Hold 3 sec press 1 time (off)");
        row("built without the right to disarm: no siren permission", 0, takeOn, 255, 0x0102, 0,
            "User=; Button1SecondMode=Off; Button2SecondMode=1; LawTakeOff=Off; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=Off (off); SilentAlarmMode=Hold 3 sec press 1 time");
        // Read this with the next case: the same firmware 2.0 locks the silent alarm when built
        // and opens it once a status has arrived.
        row("built, firmware 2.0: silent alarm not yet editable", 0, all, 255, 0x0200, 0,
            "User=; Button1SecondMode=Off; Button2SecondMode=1; LawTakeOff=On; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On; SilentAlarmMode=Hold 3 sec press 1 time (off)");
        row("status, firmware 2.0: silent alarm editable, the users listed", 0, all, 255, 0x0200, 1,
            "User=Ivan; Button1SecondMode=Off; Button2SecondMode=1; LawTakeOff=On; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On; SilentAlarmMode=Hold 3 sec press 1 time");
        // After a status, firmware 0x0100 keeps the silent alarm locked where 0x0200 opens it.
        row("status, firmware 1.0: silent alarm not editable", 0, all, 255, 0x0100, 1,
            "User=Ivan; Button1SecondMode=Off; Button2SecondMode=1; LawTakeOff=On; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On; SilentAlarmMode=Hold 3 sec press 1 time (off)");
        // A settings record also names the output groups, so button 2 changes from "1" to "1.
        // Pump". A status record leaves the plain number.
        row("settings, firmware 1.0: silent alarm not editable", 0, all, 255, 0x0100, 2,
            "User=Ivan; Button1SecondMode=Off; Button2SecondMode=1. Pump; LawTakeOff=On; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On; SilentAlarmMode=Hold 3 sec press 1 time (off)");
        row("settings, firmware 2.0: named output groups", 2, all, 15, 0x0200, 2,
            "User=User #3; Button1SecondMode=16. Gate; Button2SecondMode=1. Pump; LawTakeOff=On; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On; SilentAlarmMode=Hold 3 sec press 1 time");
        // The stored permission bit is still set, so the row says "On". The refresh only takes
        // away editing and doesn't correct the record.
        row("settings without the right to disarm: permission loses its write", 0, takeOn | permitSiren, 255, 0x0200,
            2,
            "User=Ivan; Button1SecondMode=Off; Button2SecondMode=1. Pump; LawTakeOff=Off; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On (off); SilentAlarmMode=Hold 3 sec press 1 time");
        // With no user the settings refresh doesn't name the output groups either: button 2 stays
        // at "1".
        row("settings without a user: the empty entry, nothing else editable", 255, all, 255, 0x0200, 2,
            "User=; Button1SecondMode=Off (off); Button2SecondMode=1 (off); LawTakeOff=On (off); "
            "LawTakeOn=On (off); PermitDisSirenInUsedPart=On (off); SilentAlarmMode=Hold 3 sec press 1 time (off)");
        // Slot 7 has no user, but it isn't 255 either, so the keyfob still counts as assigned and
        // its rows stay editable.
        row("settings, user deleted: the first user shows", 7, all, 255, 0x0200, 2,
            "User=Ivan; Button1SecondMode=Off; Button2SecondMode=1. Pump; LawTakeOff=On; LawTakeOn=On; "
            "PermitDisSirenInUsedPart=On; SilentAlarmMode=Hold 3 sec press 1 time");
    }
    void keyfobRows()
    {
        QFETCH(int, user);
        QFETCH(int, flags);
        QFETCH(int, button1);
        QFETCH(int, firmware);
        QFETCH(int, refresh);
        QFETCH(QString, shown);
        Keyfob k;
        k.user = uint8_t(user);
        k.flags = uint8_t(flags);
        k.button1 = uint8_t(button1);
        k.firmware = uint16_t(firmware);
        const Sensor::SPtr s = keyfob(k);
        // Both refreshes pass an empty edit, so differences between the cases come from the kind
        // of record that arrives.
        if (refresh == 1)
            PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        if (refresh == 2)
            PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        const SensorProperty *group = PropertyFixture::find(s, "Keychain_group");
        QVERIFY(group);
        QCOMPARE(group->name, QStringLiteral("Keychain"));
        QCOMPARE(shownText(*group), shown);
        // Building and refreshing must not write to the panel, even when the shown user differs
        // from the stored id.
        QVERIFY(f->writes().isEmpty());
    }

    void keyfobButtonEntries()
    {
        const Sensor::SPtr s = keyfob({});
        SensorProperty *button = PropertyFixture::find(s, "Keychain_group", "Button1SecondMode");
        // As built: "Off" and 1 to 17, of which "17" is never offered.
        QCOMPARE(button->enumNames().size(), 18);
        QCOMPARE(offeredTexts(*button).last(), QStringLiteral("16"));
        // "Off" plus 16 output groups gives 17 values, one fewer than the names.
        QCOMPARE(button->offeredValues().size(), 17);

        // The output groups' names arrive: the settings refresh names them.
        f->panel.session()->setGroupOutputsName(1, QStringLiteral("Hall"));
        emit f->panel.session()->readyGroupOutputsNames();
        // The named list has no surplus entry: names and offered values are now both 17.
        QCOMPARE(button->enumNames().size(), 17);
        // Groups without a name keep their number, a full stop and a space, as "3. " does.
        QCOMPARE(button->enumNames().mid(0, 4),
                 (QStringList{QStringLiteral("Off"), QStringLiteral("1. Pump"), QStringLiteral("2. Hall"),
                              QStringLiteral("3. ")}));
        QCOMPARE(button->offeredValues().size(), 17);
    }

    // --- Keyfob edits -----------------------------------------------------

    void keyfobEdits_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("value");
        // The keyfob's settings expected after the edit.
        QTest::addColumn<uint>("partitions");
        QTest::addColumn<int>("button1");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("silent");
        // Here all eight bits are set, unlike in the row cases above, so that an edit which drops
        // a reserved bit is caught.
        const int all = 0xFF;
        // Entry 0 is stored as 255 and entry n as n - 1, so entry 16 becomes 15 in the next case.
        QTest::newRow("button 1 off stores 255") << "Button1SecondMode" << QVariant(0) << 0u << 255 << all << 0 << 0;
        QTest::newRow("button 1 entry 16 stores 15")
            << "Button1SecondMode" << QVariant(16) << 0u << 15 << all << 0 << 0;
        // Two bits go with one edit: 0xFF without 0x02 and 0x04 is 0xF9. The other flag edits
        // clear one bit each.
        QTest::newRow("no right to disarm clears the siren permission")
            << "LawTakeOff" << QVariant(false) << 0u << 4 << (all & ~(takeOff | permitSiren)) << 0 << 0;
        QTest::newRow("no right to arm") << "LawTakeOn" << QVariant(false) << 0u << 4 << (all & ~takeOn) << 0 << 0;
        QTest::newRow("no siren permission")
            << "PermitDisSirenInUsedPart" << QVariant(false) << 0u << 4 << (all & ~permitSiren) << 0 << 0;
        // The value written is the slot id, not the position in the list: slot 2 is the second
        // entry here.
        QTest::newRow("user of slot 2") << "User" << QVariant(2) << 0u << 4 << all << 2 << 0;
        // The row uses -1 for the empty entry, and the record stores it as 255.
        QTest::newRow("the empty user entry stores 255") << "User" << QVariant(-1) << 0u << 4 << all << 255 << 0;
        QTest::newRow("silent alarm held 3 to 10 seconds")
            << "SilentAlarmMode" << QVariant(1) << 0u << 4 << all << 0 << 1;
        // The partition number is the bit number, so partition 16 sets bit 16 and needs a mask
        // wider than 16 bits.
        QTest::newRow("partition 16") << "Partition # 16" << QVariant(true) << (1u << 16) << 4 << all << 0 << 0;
    }
    void keyfobEdits()
    {
        QFETCH(QString, tag);
        QFETCH(QVariant, value);
        QFETCH(uint, partitions);
        QFETCH(int, button1);
        QFETCH(int, flags);
        QFETCH(int, user);
        QFETCH(int, silent);
        Keyfob k;
        k.flags = 0xFF; // the reserved bits 3 to 7 set too
        // The start value 4 differs from both expected results, 255 and 15, so a button edit that
        // does nothing is noticed.
        k.button1 = 4;
        const Sensor::SPtr s = keyfob(k);
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        // Taken after the refresh and before the edit, so the only difference to the written
        // record should be the edit.
        const s_ExtMemDataSensor before = s->data();
        SensorProperty *row = PropertyFixture::find(s, tag);
        QVERIFY(row);
        QVERIFY(row->isEnabled(false));
        row->write(value);

        QCOMPARE(f->writes().size(), 1);
        const s_ExtMemDataSensor written = f->writes().first();
        // Every named field is set from the data row, not just the edited one, so a side effect on
        // another field fails the comparison.
        s_ExtMemDataSensor expected = before;
        s_KeychainSettings &set = expected.sett.PrivateSettings.Keychain;
        set.ControlledPartitions = partitions;
        set.Button1SecondModeOutGroup = uint8_t(button1);
        set.flags = uint8_t(flags);
        set.UserID = uint8_t(user);
        set.SilentAlarmMode = e_SilentAlarmMode(silent);
        QCOMPARE(privateBytes(written).toHex(), privateBytes(expected).toHex());
    }

    void keyfobManagedPartitions()
    {
        const Sensor::SPtr s = keyfob({});
        const SensorProperty *group = PropertyFixture::find(s, "Keychain_Partition_group");
        QVERIFY(group);
        QCOMPARE(group->name, QStringLiteral("Managed partitions"));
        QCOMPARE(group->groupState, SensorProperty::PropertyGroupState::Collapsed);
        // Partitions 1 to 16 of 17; partition 0 is never offered.
        QCOMPARE(group->childCount(), 16);
        // Child i stands for partition i + 1, because partition 0 is left out. The partition's
        // name serves as both tag and label.
        QCOMPARE(group->child(0)->tag, partitions->partition(1)->name());
        QCOMPARE(group->child(15)->name, partitions->partition(16)->name());

        // Switching partition 1 off again keeps the other bits, bit 0 too.
        s->editableData().sett.PrivateSettings.Keychain.ControlledPartitions = 0x3;
        // No refresh was sent after the record was changed, so the row must read the held record
        // each time its text is asked for.
        QCOMPARE(group->child(0)->valueText(), QStringLiteral("On"));
        // 0x3 has bits 0 and 1 set. Clearing bit 1 leaves 0x1, which keeps partition 0 although it
        // has no row.
        group->child(0)->write(false);
        QCOMPARE(f->writes().last().sett.PrivateSettings.Keychain.ControlledPartitions, partitions_t(0x1));

        // Without a partition model the group is empty.
        f->panel.session()->setPartitionModel(nullptr);
        // A second keyfob is needed because the partition rows are made when the device is built.
        const Sensor::SPtr alone = keyfob({});
        QCOMPARE(PropertyFixture::find(alone, "Keychain_Partition_group")->childCount(), 0);
    }

    // A keyfob without a user: choosing one enables the rest once the panel
    // returns the record.
    void keyfobGetsAUser()
    {
        Keyfob k;
        k.user = 255;
        const Sensor::SPtr s = keyfob(k);
        PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        SensorProperty *user = PropertyFixture::find(s, "Keychain_group", "User");
        // The empty entry comes first, followed by the users in slot order.
        QCOMPARE(offeredTexts(*user), (QStringList{QString(), QStringLiteral("Ivan"), QStringLiteral("User #3")}));
        // Slot 1 is empty, so the values jump from 0 to 2 and can't be used as list positions.
        QCOMPARE(user->offeredValues(), (QVector<int>{-1, 0, 2}));
        QVERIFY(!PropertyFixture::find(s, "Keychain_group", "LawTakeOn")->isEnabled(false));

        user->write(2);
        QCOMPARE(f->writes().size(), 1);
        const s_ExtMemDataSensor answer = f->writes().first();
        QCOMPARE(int(answer.sett.PrivateSettings.Keychain.UserID), 2);
        // Sending the choice doesn't unlock anything yet: the rows follow the held record, which
        // changes with the panel's answer.
        QVERIFY(!PropertyFixture::find(s, "Keychain_group", "LawTakeOn")->isEnabled(false));
        // The written record is handed back unchanged, in the place of the panel's reply.
        s->updateData(answer);
        QVERIFY(PropertyFixture::find(s, "Keychain_group", "LawTakeOn")->isEnabled(false));
        QCOMPARE(user->valueText(), QStringLiteral("User #3"));
        // The empty entry is gone now that the keyfob has a user.
        QCOMPARE(user->offeredValues(), (QVector<int>{0, 2}));
    }

    void keyfobUserListEdges_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("withUsers");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no user: the empty entry first and selected")
            << 255 << true << QStringList{QString(), QStringLiteral("Ivan"), QStringLiteral("User #3")} << QString();
        // Slot 5 has no user. The first user is shown, but the empty entry is not offered, since
        // that belongs to the id 255 alone.
        QTest::newRow("a user that no longer exists: the first user shows")
            << 5 << true << QStringList{QStringLiteral("Ivan"), QStringLiteral("User #3")} << QStringLiteral("Ivan");
        // Without users, the id decides whether the list is empty (3) or holds just the empty
        // entry (255).
        QTest::newRow("no users at all and a user id: no entries") << 3 << false << QStringList{} << QString();
        QTest::newRow("no users at all and no user: the empty entry")
            << 255 << false << QStringList{QString()} << QString();
    }
    void keyfobUserListEdges()
    {
        QFETCH(int, user);
        QFETCH(bool, withUsers);
        QFETCH(QStringList, entries);
        QFETCH(QString, shown);
        // The model is detached before the device is built, so the list is never filled from it.
        if (!withUsers)
            f->panel.session()->setUserModel(nullptr);
        Keyfob k;
        k.user = uint8_t(user);
        const Sensor::SPtr s = keyfob(k);
        PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        SensorProperty *row = PropertyFixture::find(s, "Keychain_group", "User");
        QCOMPARE(offeredTexts(*row), entries);
        // For id 5 this shows "Ivan" while the record still holds 5, so the text alone doesn't
        // tell which user is stored.
        QCOMPARE(row->valueText(), shown);
        // The stored id stays until a choice is made.
        QCOMPARE(int(s->data().sett.PrivateSettings.Keychain.UserID), user);
        QVERIFY(f->writes().isEmpty());
    }

    // The user list follows the user model, the panel's readiness and new
    // devices, each time asking the browser to rebuild its rows.
    void keyfobFollowsTheSession()
    {
        const Sensor::SPtr s = keyfob({});
        SensorProperty *user = PropertyFixture::find(s, "Keychain_group", "User");
        // Created after the device, so reload requests made while building it don't count.
        QSignalSpy reloads(s.data(), &Sensor::reloadProperties);

        addUser(1, QStringLiteral("Olga"));
        emit users->signalUpdateUserList();
        QCOMPARE(reloads.count(), 1);
        // Olga is added last but takes slot 1, so she is listed between slots 0 and 2.
        QCOMPARE(offeredTexts(*user),
                 (QStringList{QStringLiteral("Ivan"), QStringLiteral("Olga"), QStringLiteral("User #3")}));

        emit users->signalUpdateSettings();
        emit f->panel.session()->ready();
        emit partitions->newSensorConnected(s);
        // One reload from the user list above plus one for each of the three signals here makes 4.
        QCOMPARE(reloads.count(), 4);

        // The names of the output groups refresh in place.
        emit f->panel.session()->readyGroupOutputsNames();
        // Still 4: new group names change the texts of existing entries and don't need the rows
        // rebuilt.
        QCOMPARE(reloads.count(), 4);
        QCOMPARE(PropertyFixture::find(s, "Keychain_group", "Button2SecondMode")->valueText(),
                 QStringLiteral("1. Pump"));
        QVERIFY(f->writes().isEmpty());

        // A rebuilt tree drops the old connections.
        PropertyFixture::tree(s).rebuild();
        // Cleared so that requests made by the rebuild itself don't count. If the old connections
        // were still alive, the next signal would be answered twice.
        reloads.clear();
        emit users->signalUpdateUserList();
        QCOMPARE(reloads.count(), 1);
    }

    // In the browser: a keyfob without a user offers the panel's users; the
    // choice goes out as one record, and the record that comes back enables
    // the other rows. A change of the users rebuilds the rows.
    void keyfobUserChosenInTheBrowser()
    {
        // Time is moved by hand, so the test doesn't wait for the apply delay. Declared before the
        // widget, the timer source also outlives it.
        ManualTimerSource timers;
        SensorPropertiesWidget w(nullptr, &timers);
        w.setAccessProvider([] { return SensorPropertiesWidget::Access{true, false, true}; });
        w.resize(500, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The keyfob's partition allows configuring.
        s_PartitionStatus partition{};
        partition.ConfigAllowed = 1;
        f->panel.receive(_MenuDataReadStatusPartition, 1, partition);
        Keyfob k;
        k.user = 255;
        const Sensor::SPtr s = keyfob(k);
        w.setSensor(s);
        PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        // Lets the widget finish work it has queued before its rows are looked up.
        QCoreApplication::processEvents();
        QVERIFY(!w.browser()->isEditable(w.row(QStringLiteral("LawTakeOn"))));

        BrowserProperty *user = w.row(QStringLiteral("User"));
        QVERIFY(w.browser()->editProperty(user));
        auto *combo = qobject_cast<QComboBox *>(w.browser()->editor(user));
        QVERIFY(combo);
        // The empty entry, "Ivan" and "User #3".
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(1), QStringLiteral("Ivan"));
        QVERIFY(chooseFromPopup(combo, 1));
        // The choice isn't written at once but after the apply delay, which is passed here by
        // moving the clock.
        timers.advance(SensorPropertiesWidget::applyDelayMs);
        QCOMPARE(f->writes().size(), 1);
        // Position 1 in the list is the user in slot 0, so the slot id is stored and not the
        // position.
        QCOMPARE(int(f->writes().first().sett.PrivateSettings.Keychain.UserID), 0);

        s->updateData(f->writes().first());
        QCoreApplication::processEvents();
        QVERIFY(w.browser()->isEditable(w.row(QStringLiteral("LawTakeOn"))));

        addUser(5, QStringLiteral("Petr"));
        emit users->signalUpdateUserList();
        QCoreApplication::processEvents();
        // The change of users rebuilt the rows, so the earlier row and combo box pointers may no
        // longer be used and both are fetched again.
        user = w.row(QStringLiteral("User"));
        QVERIFY(w.browser()->editProperty(user));
        combo = qobject_cast<QComboBox *>(w.browser()->editor(user));
        QVERIFY(combo);
        // Again 3 entries but different ones: the empty entry has gone because the keyfob now has
        // a user, and "Petr" has been added.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(2), QStringLiteral("Petr"));
        // Neither the returned record nor the rebuild writes anything: the one record is still the
        // user's choice.
        QCOMPARE(f->writes().size(), 1);
    }

    // --- Keyboard ---------------------------------------------------------

    void keyboardRows_data()
    {
        QTest::addColumn<int>("button1");
        QTest::addColumn<int>("button2");
        QTest::addColumn<int>("quiet");
        QTest::addColumn<QString>("shown");
        // Button values follow the keyfob's rule: 255 is "Off", 0 is "1" and 15 is "16".
        QTest::newRow("no output groups, double click")
            << 255 << 255 << 0 << "Button1SecondMode=Off; Button2SecondMode=Off; SilentAlarmMode=Double click";
        QTest::newRow("groups 1 and 16, one click")
            << 0 << 15 << 1 << "Button1SecondMode=1; Button2SecondMode=16; SilentAlarmMode=One click";
        // The quiet mode falls back to the first entry for an unknown value, where the glass-break
        // rows would stay blank.
        QTest::newRow("an unknown quiet mode shows double click")
            << 0 << 0 << 2 << "Button1SecondMode=1; Button2SecondMode=1; SilentAlarmMode=Double click";
    }
    void keyboardRows()
    {
        QFETCH(int, button1);
        QFETCH(int, button2);
        QFETCH(int, quiet);
        QFETCH(QString, shown);
        const Sensor::SPtr s = keyboard(uint8_t(button1), uint8_t(button2), uint8_t(quiet));
        const SensorProperty *group = PropertyFixture::find(s, "Keyboard_group");
        QCOMPARE(group->name, QStringLiteral("Keyboard"));
        QCOMPARE(shownText(*group), shown);
        // The same 16 partitions as for the keyfob, again without partition 0.
        QCOMPARE(PropertyFixture::find(s, "Keyboard_Partition_group")->childCount(), 16);
        // Neither a new status nor a new settings record changes the rows.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.FirmwareVersion.UI16 = 0x0100; });
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        // Firmware 1.0 would lock the silent alarm of a keyfob after a status. On the keyboard it
        // stays editable, and the button lists keep their plain numbers.
        QCOMPARE(shownText(*group), shown);
    }

    void keyboardEdits_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("button1");
        QTest::addColumn<int>("button2");
        QTest::addColumn<int>("quiet");
        QTest::addColumn<uint>("partitions");
        QTest::newRow("button 1 off") << "Button1SecondMode" << QVariant(0) << 255 << 7 << 0 << 0u;
        QTest::newRow("button 2 entry 16") << "Button2SecondMode" << QVariant(16) << 7 << 15 << 0 << 0u;
        QTest::newRow("one click") << "SilentAlarmMode" << QVariant(1) << 7 << 7 << 1 << 0u;
        // Partition 3 is bit 3, so the expected mask is 8.
        QTest::newRow("partition 3") << "Partition # 03" << QVariant(true) << 7 << 7 << 0 << (1u << 3);
    }
    void keyboardEdits()
    {
        QFETCH(QString, tag);
        QFETCH(QVariant, value);
        QFETCH(int, button1);
        QFETCH(int, button2);
        QFETCH(int, quiet);
        QFETCH(uint, partitions);
        // Both buttons start at 7, which neither button edit stores, so a write to the wrong
        // button is caught as well as a missing one.
        const Sensor::SPtr s = keyboard(7, 7, 0);
        const s_ExtMemDataSensor before = s->data();
        SensorProperty *row = PropertyFixture::find(s, tag);
        // Unlike in the keyfob edits no record is delivered first: the keyboard's rows can be
        // edited as soon as they are built.
        QVERIFY(row && row->isEnabled(false));
        row->write(value);
        QCOMPARE(f->writes().size(), 1);
        s_ExtMemDataSensor expected = before;
        s_Quella_Zelk_Settings &set = expected.sett.PrivateSettings.Keyboard;
        set.Button1SecondModeOutGroup = uint8_t(button1);
        set.Button2SecondModeOutGroup = uint8_t(button2);
        set.QuietMode = e_Zelk_QuietAlarmConfig(quiet);
        // The mask is compared in each case, so a button or quiet mode edit that also touches the
        // partitions fails.
        set.ControlledPartitions = partitions;
        QCOMPARE(privateBytes(f->writes().first()).toHex(), privateBytes(expected).toHex());
    }

    // The keyboard's refreshes find no user row: each logs its warning and
    // leaves the plain button lists as they are.
    void keyboardRefreshesChangeNothing()
    {
        // Set up before the devices exist, so the exact counts below also show that building them
        // logs neither warning.
        LogCapture log;
        // Two keyboards show that each device answers the session's signals by itself: one signal
        // gives two warnings.
        const Sensor::SPtr first = keyboard(0, 0, 0);
        const Sensor::SPtr second = keyboard(0, 0, 0);
        const SensorProperty *group = PropertyFixture::find(first, "Keyboard_group");
        const QString before = shownText(*group);
        QSignalSpy reloads(first.data(), &Sensor::reloadProperties);

        // The names signal needs the user row and both button rows, and gives up with a warning
        // when one is missing.
        emit f->panel.session()->readyGroupOutputsNames();
        QCOMPARE(log.count(QStringLiteral("[W]: keyboardProperties or userProp or Button1SecondModeProp or "
                                          "Button2SecondModeProp does not exist")),
                 2);
        QCOMPARE(shownText(*group), before);
        // The names signal asks for no reload, with or without a user row.
        QCOMPARE(reloads.count(), 0);

        emit f->panel.session()->ready();
        QCOMPARE(log.count(QStringLiteral("[W]: keyboardProperties or userProp does not exist")), 2);
        // The ready signal fails to find the user row too, but still asks for one reload. The spy
        // watches the first keyboard only, so the second one doesn't add to the count.
        QCOMPARE(reloads.count(), 1);
        // Entry 0 is "Off", so entry 1 is the first output group. It would read "1. Pump" if the
        // names had been applied.
        QCOMPARE(PropertyFixture::find(first, "Keyboard_group", "Button1SecondMode")->enumNames().value(1),
                 QStringLiteral("1"));
        QVERIFY(PropertyFixture::find(first, "Keyboard_group", "SilentAlarmMode")->isEnabled(false));
        QVERIFY(f->writes().isEmpty());
    }
};

QTEST_MAIN(TestKeyGroups)
#include "tst_keys.moc"
