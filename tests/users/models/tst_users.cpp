/*
 * Checks how one user's settings convert between the binary panel record, JSON and display text,
 * and how the user model keeps its list in step with the panel. Each test gets a fresh recording
 * session and a model built on it. Records go in through the session's receive, and what the code
 * under test sends gathers in its sent list, from which operation, index and payload are read
 * back. Tests of a lone UserSettings mostly pass a null session, as they need no traffic. Several
 * tests clear the sent list after seeding the model, so that just the step under test is counted.
 * Paced writes run on a manual clock that moves when a test advances it.
 */
#include "crc.h"
#include "ibuttonmodel.h"
#include "logcapture.h"
#include "modeltesthelpers.h"
#include "partitionmodel.h"
#include "manualtimersource.h"
#include "testmain.h"
#include "usermodel.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// The user record carried by a user write (operation 121) and its file flag.
struct UserWrite
{
    // Index field of the message, which for a user write is the zero-based user id.
    int id;
    s_ExtMemDataUser record;
    uint32_t fromFile;
};

// The body is decoded only if its size matches the payload struct exactly. Otherwise the record
// keeps its initial value and fromFile stays 0, so a wrong body shows up as failed comparisons
// instead of a read past the buffer. The id is filled in either way.
UserWrite userWrite(const QByteArray &message)
{
    UserWrite w{RecordingSession::indexOf(message), {}, 0};
    const QByteArray body = RecordingSession::payload(message);
    if (body.size() == int(sizeof(extendDataUser))) {
        extendDataUser payload;
        // Copied rather than cast, because the byte array does not promise the alignment the
        // struct may need.
        std::memcpy(&payload, body.constData(), sizeof payload);
        w.record = payload.extMemDataUser;
        w.fromFile = payload.loadUserDataFromFile;
    }
    return w;
}

// Builds a user in the 2.00 JSON layout. Bit 0 of settings is the full rights bit, so passing 1
// yields an administrator and the default 0 an ordinary user.
QJsonObject userObject(int id, const QString &name, double settings = 0)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("userName"), name},
                       {QStringLiteral("userLogin"), name.toLower()},
                       {QStringLiteral("settings"), settings}};
}

} // namespace

// Users: the user settings object and the user model.
class TestUsers : public QObject
{
    Q_OBJECT

    // Outlives every model: timers the model made may go after a test.
    ManualTimerSource clock;
    // Declared before the model, so that implicit destruction also takes the model down first.
    std::unique_ptr<RecordingSession> m_panel;
    std::unique_ptr<UserModel> m_model;

    UserModel &model() { return *m_model; }

    // Plays the panel's answer to a user read. The id stays 16 bits wide, so numbers above 255
    // reach the model uncut. The login is the name in lower case, which tests may use for a
    // lookup.
    void receiveUser(uint16_t id, const QString &name)
    {
        m_panel->receive(_MenuConfigReadUser, id, testRecords::userRecord(name, name.toLower()));
    }

private slots:
    void initTestCase() { ensureLogger(); }
    void init()
    {
        // The session has to exist first, since the model is built on its pointer.
        m_panel = std::make_unique<RecordingSession>();
        m_model = std::make_unique<UserModel>(m_panel->session());
    }
    void cleanup()
    {
        // The reverse of init: resetting the session first would leave the model holding a
        // dangling pointer while it is destroyed.
        m_model.reset();
        m_panel.reset();
    }

    // Ids count from 0 but are shown from 1, so id 3 without a name reads "User #4". The JSON
    // carries the same substitute text, not an empty name.
    void nameFallsBackToTheNumber()
    {
        UserSettings u(nullptr, 3, testRecords::userRecord(QString()));
        QCOMPARE(u.name(), QStringLiteral("User #4"));
        const QJsonObject o = u.toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("userName")).toString(), QStringLiteral("User #4"));
        QCOMPARE(o.value(QStringLiteral("used")).toInt(), 1);
        UserSettings named(nullptr, 3, testRecords::userRecord(QStringLiteral("Anna")));
        QCOMPARE(named.name(), QStringLiteral("Anna"));
    }

    void settingsCarryTheFullRightsBit()
    {
        UserSettings u(nullptr, 1, testRecords::userRecord(QStringLiteral("A")));
        QVERIFY(!u.isAdmin());
        QCOMPARE(u.toJSON().toObject().value(QStringLiteral("settings")).toInt(), 0);
        // 3 is binary 11; its bit 0 is set, so the user becomes an administrator.
        u.setAdmin(3); // only the lowest bit counts
        QVERIFY(u.isAdmin());
        QCOMPARE(u.toJSON().toObject().value(QStringLiteral("settings")).toInt() & 1, 1);
    }

    // Covers the three forms of the text: 99 is too small to count as a phone and gives an empty
    // text, 1234 is shown bare, and 12345 gets a plus sign in front.
    void phoneTexts_data()
    {
        QTest::addColumn<qulonglong>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("below 100") << qulonglong(99) << QString();
        QTest::newRow("four digits") << qulonglong(1234) << QStringLiteral("1234");
        QTest::newRow("five digits") << qulonglong(12345) << QStringLiteral("+12345");
    }
    void phoneTexts()
    {
        QFETCH(qulonglong, number);
        QFETCH(QString, text);
        s_ExtMemDataUser record = testRecords::userRecord(QStringLiteral("P"));
        // Written straight into the record, bypassing setPhone, so that the formatting is tested
        // alone.
        record.user.phoneNumber = number;
        UserSettings u(nullptr, 1, record);
        QCOMPARE(u.phone(), text);
    }

    void setPhoneTakesAPlusSign()
    {
        UserSettings u(nullptr, 1, testRecords::userRecord(QStringLiteral("P")));
        QVERIFY(u.setPhone(QStringLiteral("+79161234567")));
        // 79161234567 does not fit into 32 bits, so the comparison has to be made in 64.
        QCOMPARE(uint64_t(u.record().user.phoneNumber), telephoneNumber_t(79161234567ULL));
        // A refused text does not keep the previous number: the call returns false and the stored
        // phone becomes 0, which reads as an empty text. setSmsPassword behaves differently and
        // keeps its old value.
        QVERIFY(!u.setPhone(QStringLiteral("call me")));
        QCOMPARE(u.phone(), QString());
        QVERIFY(!u.setPhone(QStringLiteral("-79161234567")));
        QCOMPARE(uint64_t(u.record().user.phoneNumber), uint64_t(0));
    }

    // At most 95 bytes of a name are stored. The result is the room left, 95 - 90 = 5, except that
    // an exact fit returns 1 instead of 0. That keeps 0 for a name that was cut, as with 96 bytes,
    // of which 95 remain.
    void setNameReportsTheRoomLeft_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("stored");
        QTest::newRow("90 bytes") << 90 << 5 << 90;
        QTest::newRow("95 bytes") << 95 << 1 << 95;
        QTest::newRow("96 bytes") << 96 << 0 << 95;
    }
    void setNameReportsTheRoomLeft()
    {
        QFETCH(int, bytes);
        QFETCH(int, result);
        QFETCH(int, stored);
        UserSettings u(nullptr, 1, testRecords::userRecord(QString()));
        // The letter n takes one byte, so the character count equals the byte count.
        QCOMPARE(u.setName(QString(bytes, QLatin1Char('n'))), result);
        QCOMPARE(u.name().size(), stored);
    }

    void smsPassword()
    {
        UserSettings u(nullptr, 1, testRecords::userRecord(QStringLiteral("S")));
        // The leading zero of a five-digit password belongs to it.
        QVERIFY(u.setSmsPassword(QStringLiteral("01234")));
        QCOMPARE(u.smsPassword(), QStringLiteral("01234"));
        // A refused password leaves the stored one untouched.
        QVERIFY(!u.setSmsPassword(QStringLiteral("x")));
        QCOMPARE(u.smsPassword(), QStringLiteral("01234"));
        QCOMPARE(u.toJSON().toObject().value(QStringLiteral("userPhonePassword")).toString(), QStringLiteral("01234"));
        // An empty text is accepted, unlike "x": it removes the password, and the JSON value
        // becomes empty too.
        QVERIFY(u.setSmsPassword(QString()));
        QVERIFY(!u.hasSMSPassword());
        QCOMPARE(u.toJSON().toObject().value(QStringLiteral("userPhonePassword")).toString(), QString());
    }

    void jsonRoundTrip()
    {
        UserSettings u(nullptr, 5, testRecords::userRecord(QStringLiteral("Boris"), QStringLiteral("boris")));
        u.setPhone(QStringLiteral("+4912345678"));
        u.setPassword(QStringLiteral("abcd"));
        u.setAllSettings(0x00FF0105);
        u.setControlledPartitions(0x1E);
        // The copy starts with id 0 and no name, so the values compared below must have come
        // through the JSON.
        UserSettings copy(nullptr, 0, testRecords::userRecord(QString()));
        QVERIFY(copy.fromJSON(u.toJSON(), ConfigVersion::V200));
        QCOMPARE(int(copy.id()), 5);
        QCOMPARE(copy.name(), QStringLiteral("Boris"));
        QCOMPARE(copy.login(), QStringLiteral("boris"));
        QCOMPARE(copy.phone(), QStringLiteral("+4912345678"));
        QCOMPARE(copy.password(), QStringLiteral("abcd"));
        QCOMPARE(copy.allSettings(), uint64_t(0x00FF0105));
        QCOMPARE(copy.controlledPartitions(), 0x1Eu);
        QCOMPARE(copy.password64().size(), 128);
    }

    // The 1.02 layout uses other key names and separate booleans in place of one settings number.
    // IsAdmin goes to bit 0 and TakeOn to bit 1, which gives 0x03 in the low byte.
    void generation102()
    {
        UserSettings u(nullptr, 0, testRecords::userRecord(QString()));
        const QJsonObject o{{QStringLiteral("Id"), 2}, {QStringLiteral("Name"), QStringLiteral("Old")},
                            {QStringLiteral("IsAdmin"), true}, {QStringLiteral("TakeOn"), true},
                            {QStringLiteral("IsKavrel3"), 1}};
        QVERIFY(u.fromJSON(o, ConfigVersion::V102));
        QCOMPARE(int(u.id()), 2);
        QCOMPARE(u.name(), QStringLiteral("Old"));
        QVERIFY(u.isAdmin());
        QCOMPARE(int(u.allSettings() & 0xFF), 0x03); // 1 is no boolean: Kavrel 3 stays off
        QCOMPARE(int(u.record().user.settings.ControlOutGroupByCall), 0);
    }

    // The record travels inside the user write payload with the file flag;
    // its reserved words are zeroed and the record sealed.
    void sendToDeviceSendsTheSealedRecord()
    {
        s_ExtMemDataUser record = testRecords::userRecord(QStringLiteral("W"), QStringLiteral("w"));
        // The reserved word and the end field start out dirty to show that sending clears them.
        // The session bytes are filled too, but those must arrive unchanged.
        record.user.reserved32[0] = 0xFFFFFFFF;
        record.end = 7;
        std::memset(record.user.userSession, 0x5A, sizeof record.user.userSession);
        UserSettings u(m_panel->session(), 9, record);
        u.setFromFile(true);
        u.sendToDevice();
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteUser});
        const UserWrite w = userWrite(m_panel->sent.first());
        QCOMPARE(w.id, 9);
        QCOMPARE(uint32_t(w.fromFile), 1u);
        QCOMPARE(uint32_t(w.record.user.reserved32[0]), 0u);
        QCOMPARE(uint32_t(w.record.end), 0u);
        QCOMPARE(int(w.record.user.userSession[15]), 0x5A);
        // This holds only if the CRC is computed after the reserved words are zeroed; sealing
        // first would leave a checksum of the old contents.
        QVERIFY(records::trailingCrcOk(w.record));
        QCOMPARE(int(w.record.settingsVersion.critical), 1);
    }

    // The key and keyfob columns list what the user owns, numbered from 1.
    void keysAndKeyfobsOfAUser()
    {
        PanelSession *session = m_panel->session();
        UserSettings u(session, 2, testRecords::userRecord(QStringLiteral("K")));
        // The two texts differ when their model is absent: keychains are empty, while keys already
        // say that none are assigned.
        QCOMPARE(u.keychains(), QString()); // no partition model
        QCOMPARE(u.keys(), QStringLiteral("No keys assigned"));

        IButtonModel keys(m_panel->session());
        session->setIButtonModel(&keys);
        // Rows 0 and 3 go to user 2 and the others to user 1, so with numbering from 1 the text
        // must list 1 and 4.
        for (int row = 0; row < 4; ++row)
            keys.addIButton(QStringLiteral("K%1").arg(row), KeyLawTakeOn, 0)->setUserId(row == 0 || row == 3 ? 2 : 1);
        QCOMPARE(u.keys(), QStringLiteral("Keys ##: 1, 4"));

        PartitionModel devices(m_panel->session(), nullptr);
        session->setPartitionModel(&devices);
        QCOMPARE(u.keychains(), QStringLiteral("No keychains assigned"));
        // Slots 2 and 6 belong to user 2 and slot 4 to user 1, so the expected numbers are 3 and
        // 7.
        for (uint8_t slot : {2, 4, 6}) {
            s_FullSensorData full = testRecords::fullSensor(RFDEV_GESKO, 1);
            full.data.Settings.PrivateSettings.Keychain.UserID = slot == 4 ? 1 : 2;
            // The owner was changed after the record was built, so its checksum has to be computed
            // anew.
            full.crc32 = records::computedTrailingCrc(full);
            devices.setFullSensorData(slot, full);
        }
        // The spacing is part of the expected text: two blanks after the colon and no commas,
        // unlike the list of keys.
        QCOMPARE(u.keychains(), QStringLiteral("Keychains ##:  3 7"));
        // Gives the model a user with id 2, whose key column must show the same text as the
        // settings object.
        model().userSettings(2, u.record());
        QCOMPARE(model().data(model().index(0, UserModel::KeysColumn)).toString(), QStringLiteral("Keys ##: 1, 4"));
    }

    void sectionName() { QCOMPARE(model().name(), QStringLiteral("Users")); }

    void recordsFromThePanel()
    {
        QSignalSpy maxCount(&model(), &UserModel::maxCount);
        receiveUser(2, QStringLiteral("Two"));
        receiveUser(0, QStringLiteral("Zero"));
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(model().users().size(), 2);
        QCOMPARE(model().users().first()->name(), QStringLiteral("Two")); // arrival order
        QCOMPARE(model().user(0)->name(), QStringLiteral("Zero"));
        QVERIFY(model().user(5) == nullptr);
        // Row 0 holds id 2, shown as 3.
        QCOMPARE(model().data(model().index(0, UserModel::IndexColumn)).toInt(), 3);

        // The same id again updates the user.
        receiveUser(2, QStringLiteral("Deux"));
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(model().user(2)->name(), QStringLiteral("Deux"));

        // A broken record is dropped, after maxCount.
        s_ExtMemDataUser broken = testRecords::userRecord(QStringLiteral("Bad"));
        // One flipped bit is enough to make the checksum wrong.
        broken.crc32 ^= 1;
        const int before = maxCount.count();
        m_panel->receive(_MenuConfigReadUser, 7, broken);
        // The signal is still expected for the broken record, so listeners to maxCount cannot take
        // it as proof that a user was stored.
        QCOMPARE(maxCount.count(), before + 1);
        QVERIFY(model().user(7) == nullptr);
    }

    // A record numbered beyond the panel's users (64 of them) is dropped with
    // a warning; cut to 8 bits, 256 would have replaced the administrator.
    void recordsBeyondTheUserLimitAreDropped_data()
    {
        // 64 is the first number past the limit. Cut to 8 bits, 256 would become 0, 320 would
        // become 64 and 0xFFFF would become 255, so the range has to be checked on the full 16-bit
        // value.
        QTest::addColumn<int>("id");
        for (int id : {64, 100, 232, 255, 256, 320, 0xFFFF})
            QTest::addRow("%d", id) << id;
    }
    void recordsBeyondTheUserLimitAreDropped()
    {
        QFETCH(int, id);
        LogCapture log;
        // Ids 0 and 63 are the two ends of the valid range; both users must survive the record
        // that follows.
        receiveUser(0, QStringLiteral("Admin"));
        receiveUser(63, QStringLiteral("Last"));
        receiveUser(uint16_t(id), QStringLiteral("Intruder"));
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(model().user(0)->name(), QStringLiteral("Admin"));
        QCOMPARE(model().user(63)->name(), QStringLiteral("Last"));
        QVERIFY(!model().user(QStringLiteral("intruder")));
        QVERIFY2(log.containsPart(QStringLiteral("[W]: User record %1 dropped").arg(id)),
                 qPrintable(log.lines().join(QLatin1Char('\n'))));
        // Dropping a record is a local matter: no message goes back to the panel.
        QVERIFY(m_panel->sent.isEmpty());
    }

    // Reading a file first deletes every user in the panel (the logged-in one
    // excepted when there is one); nothing is written.
    void fromJsonClearsFirst()
    {
        receiveUser(0, QStringLiteral("Zero"));
        receiveUser(4, QStringLiteral("Four"));
        m_panel->sent.clear();
        const QJsonArray file{userObject(1, QStringLiteral("One")), userObject(3, QStringLiteral("Three"), 1)};
        QVERIFY(model().fromJSON(file, ConfigVersion::V200));
        // Two deletes and no write: the file's users now exist in the model alone, and sending
        // them is left to populate.
        QCOMPARE(m_panel->operations(), (QList<int>{_MenuConfigDelUser, _MenuConfigDelUser}));
        // Deletion runs from the last row to the first, so user 4 goes before user 0.
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.at(0)), 4);
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.at(1)), 0);
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(model().users().at(0)->name(), QStringLiteral("One"));
        QVERIFY(model().user(3)->isAdmin());
        QVERIFY(model().user(0) == nullptr);
    }

    // The model is emptied completely, user 3 included, but no delete for user 3 goes to the
    // panel. The other two are deleted from the last row up: 5, then 0.
    void clearSparesTheLoggedInUser()
    {
        PanelSession *session = m_panel->session();
        session->setCurrentUser(3);
        for (uint16_t id : {0, 3, 5})
            receiveUser(id, QStringLiteral("U%1").arg(id));
        m_panel->sent.clear();
        model().clear();
        QCOMPARE(model().rowCount(), 0);
        QList<int> deleted;
        for (const QByteArray &m : m_panel->withOperation(_MenuConfigDelUser))
            deleted.append(RecordingSession::indexOf(m));
        QCOMPARE(deleted, (QList<int>{5, 0}));
        QCOMPARE(m_panel->sent.size(), 2);
    }

    void generation102AlsoEmptiesTheKeyModel_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("keysLeft");
        QTest::newRow("1.02") << int(ConfigVersion::V102) << 0;
        QTest::newRow("2.00") << int(ConfigVersion::V200) << 1;
    }
    void generation102AlsoEmptiesTheKeyModel()
    {
        QFETCH(int, version);
        QFETCH(int, keysLeft);
        PanelSession *session = m_panel->session();
        IButtonModel keys(m_panel->session());
        session->setIButtonModel(&keys);
        keys.addIButton(QStringLiteral("AB"), KeyLawTakeOn, 0);
        // An empty list is enough, because the keys go as part of the clearing and not because of
        // anything in the file. A 2.00 file leaves the key in place.
        model().fromJSON(QJsonArray(), ConfigVersion(version));
        QCOMPARE(keys.rowCount(), keysLeft);
    }

    // populate writes users other than 0 one a timer tick apart, then user
    // 0, every write marked as read from a file; it never waits in a nested
    // event loop.
    void populateWritesUserZeroLast()
    {
        // The clock must be in place before populate starts its timer, or the advances below would
        // not drive it.
        model().setTimerSource(&clock);
        const QJsonArray file{userObject(0, QStringLiteral("Zero")), userObject(2, QStringLiteral("Two")),
                              userObject(5, QStringLiteral("Five"))};
        model().fromJSON(file, ConfigVersion::V200);
        m_panel->sent.clear();
        QSignalSpy finished(&model(), &UserModel::populateFinished);
        model().populate();
        QVERIFY(model().isPopulating());
        // The first write leaves at once, without waiting for a tick.
        QCOMPARE(m_panel->sent.size(), 1);
        // Stopping one unit short pins the interval at 100: nothing new at 99, the second write at
        // 100.
        clock.advance(99);
        QCOMPARE(m_panel->sent.size(), 1);
        clock.advance(1);
        QCOMPARE(m_panel->sent.size(), 2);
        clock.advance(100);
        QCOMPARE(m_panel->sent.size(), 3);
        // The last write is not yet the end. Writes go out at 0, 100 and 200, and the finish is
        // reported one interval later, at 300.
        QCOMPARE(finished.count(), 0);
        clock.advance(100);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!model().isPopulating());
        QList<int> order;
        for (const QByteArray &m : m_panel->sent) {
            const UserWrite w = userWrite(m);
            order.append(w.id);
            QCOMPARE(uint32_t(w.fromFile), 1u);
        }
        QCOMPARE(order, (QList<int>{2, 5, 0}));
    }

    // Replacing the users of the panel: the file's users are written, then
    // only the panel users the file lacks are deleted (never the logged-in
    // one); a refused write stops everything that follows.
    void replacingDeletesOnlyAbsentUsers_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    void replacingDeletesOnlyAbsentUsers()
    {
        QFETCH(bool, refused);
        model().setTimerSource(&clock);
        m_panel->session()->setCurrentUser(1);
        for (uint16_t id : {0, 1, 4, 6})
            receiveUser(id, QStringLiteral("U%1").arg(id));
        m_panel->sent.clear();
        const QJsonArray file{userObject(0, QStringLiteral("Zero")), userObject(1, QStringLiteral("One")),
                              userObject(2, QStringLiteral("Two"))};
        // The panel has 0, 1, 4 and 6 and the file has 0, 1 and 2, so 4 and 6 are absent from the
        // file. Unlike fromJSON, this call sends nothing; the deletes wait until populate is
        // handed the set.
        const QSet<int> absent = model().replaceFromJSON(file, ConfigVersion::V200);
        QCOMPARE(absent, (QSet<int>{4, 6}));
        QVERIFY(m_panel->sent.isEmpty());
        QSignalSpy finished(&model(), &UserModel::populateFinished);
        model().populate(absent);
        if (refused) {
            s_UsbErrorPacket packet;
            std::memset(&packet, 0, sizeof packet);
            packet.operId = _MenuConfigWriteUser;
            packet.errorCode = ERR_WRONG_PARAMETER;
            // Names user 1, whose write has just gone out as the first one, so the refusal belongs
            // to the write in progress.
            packet.index16 = 1;
            m_panel->receive(__MenuErrorList, 0, packet);
        }
        // Long enough for the whole sequence. In the refused case it also shows that no later tick
        // sends anything more.
        clock.advance(1000);
        // The finish is reported once in both cases, with false after a refusal.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toBool(), !refused);
        QList<QPair<int, int>> expected{{_MenuConfigWriteUser, 1}};
        // User 0 is still written last, after 1 and 2, and the deletes follow all the writes. They
        // are expected in ascending order although a QSet has no order of its own.
        if (!refused)
            expected << qMakePair(int(_MenuConfigWriteUser), 2) << qMakePair(int(_MenuConfigWriteUser), 0)
                     << qMakePair(int(_MenuConfigDelUser), 4) << qMakePair(int(_MenuConfigDelUser), 6);
        QCOMPARE(m_panel->requests(), expected);
    }

    void sectionCheck_data()
    {
        QTest::addColumn<QJsonValue>("users");
        QTest::addColumn<int>("loggedIn");
        QTest::addColumn<bool>("accepted");
        const QJsonArray good{userObject(0, QStringLiteral("A")), userObject(3, QStringLiteral("B"))};
        QJsonArray tooMany;
        // The remainder keeps each id within 0 to 63, so no entry is out of range. The 65th entry
        // repeats id 0, as 65 entries cannot share 64 ids without a repeat.
        for (int i = 0; i < 65; ++i)
            tooMany.append(userObject(i % 64, QStringLiteral("U")));
        QTest::newRow("sound") << QJsonValue(good) << 3 << true;
        // -1 stands for nobody logged in, which lifts the demand that the file contain that user.
        QTest::newRow("no panel user") << QJsonValue(good) << -1 << true;
        QTest::newRow("logged-in user missing") << QJsonValue(good) << 2 << false;
        QTest::newRow("id 64") << QJsonValue(QJsonArray{userObject(64, QStringLiteral("A"))}) << -1 << false;
        QTest::newRow("negative id") << QJsonValue(QJsonArray{userObject(-1, QStringLiteral("A"))}) << -1 << false;
        QTest::newRow("same id twice")
            << QJsonValue(QJsonArray{userObject(2, QStringLiteral("A")), userObject(2, QStringLiteral("B"))}) << -1
            << false;
        QTest::newRow("65 users") << QJsonValue(tooMany) << -1 << false;
        QTest::newRow("not a list") << QJsonValue(QJsonObject{}) << -1 << false;
        QTest::newRow("no id") << QJsonValue(QJsonArray{QJsonObject{}}) << -1 << false;
    }
    void sectionCheck()
    {
        QFETCH(QJsonValue, users);
        QFETCH(int, loggedIn);
        QFETCH(bool, accepted);
        QString fault;
        QCOMPARE(UserModel::checkSection(users, ConfigVersion::V200, 64, loggedIn, &fault), accepted);
        // The fault text must be filled in exactly when the section is refused.
        QCOMPARE(fault.isEmpty(), accepted);
    }

    void createUserTakesTheLowestFreeId()
    {
        for (uint16_t id : {0, 1, 3})
            receiveUser(id, QStringLiteral("U%1").arg(id));
        // Ids 0, 1 and 3 are taken, so the gap at 2 is used before 4.
        QCOMPARE(model().getFreeUserId(), 2);
        QSignalSpy listChanged(&model(), &UserModel::signalUpdateUserList);
        auto *prepared = new UserSettings(m_panel->session(), 9, testRecords::userRecord(QStringLiteral("New")));
        // The very object passed in is returned, not a copy, and its own id 9 is replaced by the
        // free id 2.
        QCOMPARE(model().createUser(prepared), prepared);
        QCOMPARE(int(prepared->id()), 2);
        QCOMPARE(model().userIndex(2), 2);
        QCOMPARE(listChanged.count(), 1);
        UserSettings *blank = model().createUser();
        QVERIFY(blank);
        QCOMPARE(int(blank->id()), 4);
        // Creating a blank user does not emit the list signal again; just the prepared one did.
        QCOMPARE(listChanged.count(), 1);
        // Ids 0 to 4 are in use by now, so adding 5 to 63 fills all 64 places.
        for (uint16_t id = 5; id < 64; ++id)
            receiveUser(id, QStringLiteral("U%1").arg(id));
        QVERIFY(!model().canCreateUser());
        QCOMPARE(model().getFreeUserId(), -1);
        // Can live on the stack because a refused createUser must leave the object with its
        // caller.
        UserSettings extra(m_panel->session(), 0, testRecords::userRecord(QStringLiteral("X")));
        QVERIFY(!model().createUser(&extra));
        QVERIFY(!model().createUser());
        QCOMPARE(model().rowCount(), 64);
    }

    void deletingSelectedRows()
    {
        IButtonModel keys(m_panel->session());
        m_panel->session()->setIButtonModel(&keys);
        for (uint16_t id : {0, 1, 2, 3, 4, 5})
            receiveUser(id, QStringLiteral("U%1").arg(id));
        keys.addIButton(QStringLiteral("A2"), KeyLawTakeOn, 2)->setUserId(2);
        keys.addIButton(QStringLiteral("A5"), KeyLawTakeOn, 2)->setUserId(5);
        keys.addIButton(QStringLiteral("A1"), KeyLawTakeOn, 2)->setUserId(1);
        m_panel->sent.clear();
        // Row 5 is given twice, through columns 0 and 2, but must be deleted once. The higher row
        // goes first: removing row 2 beforehand would shift row 5 to row 4, and the wrong user
        // would be hit.
        QVERIFY(model().deleteUser(QList<QModelIndex>{model().index(2, 1), model().index(5, 0),
                                                     model().index(5, 2)}));
        QCOMPARE(m_panel->requests(), (QList<QPair<int, int>>{{_MenuConfigDelUser, 5}, {_MenuConfigDelUser, 2}}));
        QCOMPARE(model().rowCount(), 4);
        // Keys of a deleted user stay in the key model with owner 255, while the key of user 1
        // keeps its owner.
        QCOMPARE(int(keys.ibutton(0)->userID()), 255);
        QCOMPARE(int(keys.ibutton(1)->userID()), 255);
        QCOMPARE(int(keys.ibutton(2)->userID()), 1);
        m_panel->session()->setIButtonModel(nullptr);
    }

    void theLastAdminStays()
    {
        s_ExtMemDataUser admin = testRecords::userRecord(QStringLiteral("Admin"));
        admin.user.settings.flags = 1;
        // Sealed again, because the flags were changed after the record was built and a record
        // with a wrong checksum would be dropped.
        m_panel->receive(_MenuConfigReadUser, 0, testRecords::sealed(admin));
        receiveUser(1, QStringLiteral("Guest"));
        QCOMPARE(model().adminCount(), 1);
        m_panel->sent.clear();
        // User 0 is the sole administrator and row 7 does not exist. Both calls must fail before
        // anything is sent.
        QVERIFY(!model().deleteUser(model().index(0, 0)));
        QVERIFY(!model().deleteUser(model().index(7, 0)));
        QVERIFY(m_panel->sent.isEmpty());
        QVERIFY(model().deleteUser(model().user(1)));
        QCOMPARE(m_panel->requests(), (QList<QPair<int, int>>{{_MenuConfigDelUser, 1}}));
        QCOMPARE(model().rowCount(), 1);
    }

    void sortOrder()
    {
        for (uint16_t id : {9, 1})
            receiveUser(id, id == 9 ? QStringLiteral("anna") : QStringLiteral("Boris"));
        UserSortModel sorted;
        sorted.setSourceModel(&model());
        sorted.sort(UserModel::IndexColumn);
        // The index column sorts by number: 2 comes before 10, whereas as text "10" would come
        // first.
        QCOMPARE(sorted.index(0, 0).data().toInt(), 2);
        QCOMPARE(sorted.index(1, 0).data().toInt(), 10);
        sorted.sort(UserModel::NameColumn);
        // Name order is case-sensitive: a capital B has a lower code than a small a, so Boris
        // precedes anna.
        QCOMPARE(sorted.index(0, 1).data().toString(), QStringLiteral("Boris"));
        // Cells are never edited: setData reports and stores nothing.
        QVERIFY(model().setData(model().index(0, 1), QStringLiteral("x")));
        QCOMPARE(model().index(0, 1).data().toString(), QStringLiteral("anna"));
        QVERIFY(!model().insertRows(0, 1));
        QCOMPARE(model().rowCount(), 2);
    }

    void optionAccessors()
    {
        UserSettings u(nullptr, 1, testRecords::userRecord(QStringLiteral("O")));
        u.setCanTakeOn(1);
        u.setAllowExtraNotifications(3);
        u.setKavrel3(1);
        u.setKavrel3(2); // only the lowest bit counts
        // Take-on is bit 1 (0x02) and extra notifications bit 7 (0x80, from the lowest bit of 3),
        // together 0x82. The second setKavrel3 call turned its bit off, since 2 has a zero lowest
        // bit.
        QCOMPARE(int(u.record().user.settings.flags), 0x82);
        QVERIFY(u.canTakeOn() && u.extraNotificationsAllowed() && !u.isKavrel3());
        u.setSmsControlGroups(0x8005);
        QCOMPARE(int(u.record().user.settings.ControlOutGroupsBySms), 0x8005);
        u.setSettingsVersion(0x0102);
        // The value does not read back as given: the upper byte 0x01 comes back as 0x02, while the
        // lower byte stays.
        QCOMPARE(u.settingsVersion(), 0x0202);
        // The copy takes over the login but not the rights: take-on is off and no SMS output
        // groups are set.
        UserSettings copy(u);
        QCOMPARE(copy.login(), u.login());
        QVERIFY(!copy.canTakeOn());
        QCOMPARE(int(copy.smsControlGroups()), 0);
    }

    // Output groups are 0 to 15; 255 is none.
    void callControlGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("stored");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 15 << 15;
        QTest::newRow("16") << 16 << 7;
        QTest::newRow("none") << 255 << 255;
        QTest::newRow("negative") << -1 << 7;
    }
    void callControlGroup()
    {
        QFETCH(int, group);
        QFETCH(int, stored);
        UserSettings u(nullptr, 1, testRecords::userRecord(QStringLiteral("C")));
        // A known starting value makes a refusal visible: 16 and -1 leave the 7 in place, while
        // 255 is stored. The range has to be checked before narrowing, since -1 cut to 8 bits is
        // 255 and would pass for none.
        u.setCallControlGroup(7);
        u.setCallControlGroup(group);
        QCOMPARE(u.callControlGroup(), stored);
    }
};

// The generated moc source is included after this line because the Q_OBJECT class is defined in a
// source file and not in a header.
MORVANE_TEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
