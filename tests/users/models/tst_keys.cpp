/*
 * Tests iButton keys, their model and the reader's indication settings against a recording session
 * in place of a panel. Input comes in two ways: records handed in through receive(), as the
 * panel's replies, and JSON given to fromJSON(). Results are read from the objects, their signals,
 * the captured log and the messages in sent. Each test function, and each data row, starts with a
 * new session and an empty model, so slots and messages do not carry over from one case to the
 * next.
 */
#include "crc.h"
#include "ibuttonconfig.h"
#include "ibuttonmodel.h"
#include "logcapture.h"
#include "modeltesthelpers.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Starts from zero bytes, so an identifier shorter than 12 characters is padded with zeros and an
// empty one leaves the field blank; longer text is cut at 12. Sealing comes last because a field
// changed afterwards would no longer match the checksum. The default mask 0x06 sets bits 1 and 2.
s_ExtMemDataIButton keyRecord(const QByteArray &hex, uint8_t owner = 255, uint16_t law = KeyLawTakeOnOff,
                              uint32_t mask = 0x06)
{
    s_ExtMemDataIButton record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(record.id_hex_ascii, hex.constData(), std::min<int>(hex.size(), 12));
    record.sett.UserID = owner;
    // The law is not checked here, so that tests can pass 0 or 6 and see what the receiving side
    // makes of them.
    record.sett.AccessLaw = e_KeyAccessLaw(law);
    record.sett.control_p_mask = mask;
    return testRecords::sealed(record);
}

} // namespace

// iButton keys, the key model and the key reader's indication settings.
class TestKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    std::unique_ptr<IButtonModel> m_model;

    IButtonModel &model() { return *m_model; }

private slots:
    void initTestCase() { ensureLogger(); }
    void init()
    {
        // The model is built on the session, so the session comes first.
        m_panel = std::make_unique<RecordingSession>();
        m_model = std::make_unique<IButtonModel>(m_panel->session());
    }
    void cleanup()
    {
        // Taken down in reverse, so the model goes while its session still exists.
        m_model.reset();
        m_panel.reset();
        // The reset question is static and outlasts a test. The one set in resetAsksFirst()
        // captures that function's locals by reference, so leaving it in place would let a later
        // test call into variables that are gone.
        IButtonConfig::setResetQuestion({});
    }

    void keyJson()
    {
        IButtonSettings key(nullptr, 4);
        // Fourteen characters go in and the first twelve come back, the length of the identifier
        // field in a key record.
        key.setHexId(QStringLiteral("00AB12CD34EF99"));
        key.setUserId(2);
        const QJsonObject o = key.toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("id_hex")).toString(), QStringLiteral("00AB12CD34EF"));
        QCOMPARE(o.value(QStringLiteral("used")).toInt(), 1);
        QCOMPARE(key.name(), QStringLiteral("iButton"));

        IButtonSettings copy(nullptr, 9);
        // Reading a file changes the contents but not the slot: the key stays 9. Lower case
        // becomes upper case, and the owner is kept in 8 bits, so 258 = 256 + 2 is read back as 2.
        QVERIFY(copy.fromJSON(QJsonObject{{QStringLiteral("id_hex"), QStringLiteral("ab")},
                                          {QStringLiteral("UserID"), 258}},
                              ConfigVersion::V200));
        QCOMPARE(copy.hexId(), QStringLiteral("AB"));
        QCOMPARE(int(copy.userID()), 2);
        QCOMPARE(int(copy.id()), 9);
    }

    void receivedRecordsAreChecked_data()
    {
        QTest::addColumn<uint32_t>("mask");
        QTest::addColumn<int>("law");
        QTest::addColumn<uint32_t>("takenMask");
        QTest::addColumn<int>("takenLaw");
        QTest::addColumn<QString>("error");
        const QString masks = QStringLiteral("Partitions set incorrectly. Dropping to no partitions");
        const QString laws = QStringLiteral("Access law set incorrectly. Dropping to KeyLawNotSet");
        // A mask from the panel is dropped only above 2^17 (17 partitions);
        // bit 0 and bit 17 alone are taken as they come.
        QTest::newRow("partitions 1 and 16 pass") << 0x10002u << 2 << 0x10002u << 2 << QString();
        QTest::newRow("bit 17 alone passes") << 131072u << 2 << 131072u << 2 << QString();
        QTest::newRow("bit 0 passes") << 0x3u << 2 << 0x3u << 2 << QString();
        QTest::newRow("just above 2^17 dropped") << 131073u << 2 << 0u << 2 << masks;
        // Bit 1 alone would be a valid partition, but the mask is dropped as a whole: the result
        // is 0, not 0x2.
        QTest::newRow("bit 31 dropped") << 0x80000002u << 2 << 0u << 2 << masks;
        // Mask and law are checked apart from each other: a wrong law becomes 1 while the mask 6
        // stays as it was.
        QTest::newRow("law 0 becomes not set") << 6u << 0 << 6u << 1 << laws;
        QTest::newRow("law 5 passes") << 6u << 5 << 6u << 5 << QString();
        QTest::newRow("law 6 becomes not set") << 6u << 6 << 6u << 1 << laws;
    }
    void receivedRecordsAreChecked()
    {
        QFETCH(uint32_t, mask);
        QFETCH(int, law);
        QFETCH(uint32_t, takenMask);
        QFETCH(int, takenLaw);
        QFETCH(QString, error);
        // Made before the record is taken, so that it sees the warnings this record causes.
        LogCapture log;
        IButtonSettings key(nullptr, 1);
        QSignalSpy updated(&key, &IButtonSettings::settingsUpdated);
        key.setSettings(keyRecord("A1", 255, uint16_t(law), mask));
        QCOMPARE(key.controlPartitions(), takenMask);
        QCOMPARE(int(key.accessLaw()), takenLaw);
        // A corrected record is still a single update: the signal comes once, whether or not
        // something was dropped.
        QCOMPARE(updated.count(), 1);
        // Both error texts contain these words, so their absence shows that neither the mask nor
        // the law was complained about.
        if (error.isEmpty())
            QVERIFY(!log.containsPart(QStringLiteral("set incorrectly")));
        else
            QVERIFY(log.containsPart(error));
    }

    void modelTakesKeysFromThePanel()
    {
        QCOMPARE(model().name(), QStringLiteral("iButton"));
        QSignalSpy added(&model(), &IButtonModel::newIButton);
        m_panel->receive(_MenuConfigReadIButton, 5, keyRecord("C0FFEE", 3));
        QCOMPARE(model().rowCount(), 1);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.first().first().toInt(), 1);
        QCOMPARE(model().data(model().index(0, IButtonModel::IdColumn)).toString(), QStringLiteral("C0FFEE"));
        // The user role carries the raw number behind a cell: the slot, 5, in the identifier
        // column and the owner, 3, in the user column.
        QCOMPARE(model().data(model().index(0, IButtonModel::IdColumn), Qt::UserRole).toInt(), 5);
        QCOMPARE(model().data(model().index(0, IButtonModel::UserColumn), Qt::UserRole).toInt(), 3);

        // A second record for slot 5 updates the row it already has. The owner goes from 3 to 7,
        // while the row count and the number of newIButton signals stay at 1.
        m_panel->receive(_MenuConfigReadIButton, 5, keyRecord("C0FFEE", 7));
        QCOMPARE(model().rowCount(), 1);
        QCOMPARE(added.count(), 1);
        QCOMPARE(int(model().ibutton(0)->userID()), 7);

        s_ExtMemDataIButton broken = keyRecord("BAD");
        // One flipped bit after sealing makes the checksum wrong. The next record, for slot 7, has
        // a good checksum but no identifier. Neither may add a row.
        broken.crc32 ^= 1;
        m_panel->receive(_MenuConfigReadIButton, 6, broken);
        m_panel->receive(_MenuConfigReadIButton, 7, keyRecord(QByteArray()));
        QCOMPARE(model().rowCount(), 1);
        // Taking records from the panel must not cause anything to be written back to it.
        QVERIFY(m_panel->sent.isEmpty());
    }

    // Slot numbers beyond the panel's 64 keys are dropped with a warning, both
    // in key records and in deletion confirmations; cut to 8 bits, 256 and
    // 261 would have taken slots 0 and 5.
    void slotsBeyondTheKeyLimitAreDropped_data()
    {
        QTest::addColumn<int>("slot");
        for (int slot : {64, 100, 232, 255, 256, 261, 0xFFFF})
            QTest::addRow("%d", slot) << slot;
    }
    void slotsBeyondTheKeyLimitAreDropped()
    {
        QFETCH(int, slot);
        LogCapture log;
        // Slots 0 and 5 are filled beforehand, so that a slot number cut to 8 bits would show up
        // as a changed identifier.
        m_panel->receive(_MenuConfigReadIButton, 0, keyRecord("A0"));
        m_panel->receive(_MenuConfigReadIButton, 5, keyRecord("A5"));
        QSignalSpy added(&model(), &IButtonModel::newIButton);
        // This record differs from an acceptable one only in its slot number, so nothing else can
        // be the reason for the drop.
        m_panel->receive(_MenuConfigReadIButton, uint16_t(slot), keyRecord("BAD0"));
        QCOMPARE(added.count(), 0);
        QCOMPARE(model().rowCount(), 2);
        // The row is looked up by slot because a key's row need not equal its slot number.
        QCOMPARE(model().ibutton(uint8_t(model().rowFromId(0)))->hexId(), QStringLiteral("A0"));
        QCOMPARE(model().ibutton(uint8_t(model().rowFromId(5)))->hexId(), QStringLiteral("A5"));
        QVERIFY2(log.containsPart(QStringLiteral("[W]: Key record %1 dropped").arg(slot)),
                 qPrintable(log.lines().join(QLatin1Char('\n'))));

        m_panel->receive(_MenuConfigDelIButton, uint16_t(slot), uint32_t(0));
        QCOMPARE(model().rowCount(), 2);
        QVERIFY(m_panel->sent.isEmpty());
    }

    void identifiers_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("valid");
        // These are proper hexadecimal digits, but an identifier whose value is zero is refused.
        // One digit other than 0 is enough, as 00A below shows.
        QTest::newRow("zero") << QStringLiteral("000") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("letters only") << QStringLiteral("ABC") << true;
        QTest::newRow("zeros and a letter") << QStringLiteral("00A") << true;
        QTest::newRow("twelve digits") << QStringLiteral("0123456789AB") << true;
        // One digit more than the record's identifier field can hold.
        QTest::newRow("thirteen digits") << QStringLiteral("0123456789ABC") << false;
        QTest::newRow("not hexadecimal") << QStringLiteral("12G") << false;
    }
    void identifiers()
    {
        QFETCH(QString, hex);
        QFETCH(bool, valid);
        QCOMPARE(IButtonSettings::isValidHexId(hex), valid);
    }

    // Leading zeros do not make another key; case does.
    void duplicatesIgnoreLeadingZeros()
    {
        m_panel->receive(_MenuConfigReadIButton, 0, keyRecord("A"));
        // A key of zero is taken when the panel reports it, although isValidHexId() refuses 000 as
        // input. It then counts as a duplicate of 0000.
        m_panel->receive(_MenuConfigReadIButton, 1, keyRecord("0"));
        QVERIFY(model().isCurrentValueExist(QStringLiteral("000A")));
        QVERIFY(!model().isCurrentValueExist(QStringLiteral("a")));
        QVERIFY(model().isCurrentValueExist(QStringLiteral("0000")));
        QVERIFY(!model().isCurrentValueExist(QStringLiteral("B")));
        // The key itself does not count when it is edited.
        QVERIFY(!model().isHexIdTaken(QStringLiteral("0A"), 0));
        // The second argument names the key left out of the comparison. 0A equals the key A in
        // slot 0, so it is free for slot 0 itself but taken for slot 1.
        QVERIFY(model().isHexIdTaken(QStringLiteral("0A"), 1));
        QCOMPARE(int(model().idFromRow(1)), 1);
        // There is no row 5. The answer 64 is one past the last slot, 63, so it cannot be mistaken
        // for a real key.
        QCOMPARE(int(model().idFromRow(5)), 64);
    }

    // A cell edit runs the checks of a new key: a refused value sends
    // nothing; an accessible name is only noted.
    void editsAreChecked_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("stored");
        // 10 is binary 1010, so bits 1 and 3 are set: the bit number is the partition number.
        QTest::newRow("partitions 1 and 3") << 1 << QVariant(10u) << true;
        QTest::newRow("partition 0") << 1 << QVariant(1u) << false;
        // Edits are stricter than records from the panel: bit 0 and bit 17 are accepted in
        // receivedRecordsAreChecked() but refused here.
        QTest::newRow("partition 17") << 1 << QVariant(0x20000u) << false;
        QTest::newRow("law COP") << 2 << QVariant(5) << true;
        QTest::newRow("law 0") << 2 << QVariant(0) << false;
        QTest::newRow("law 6") << 2 << QVariant(6) << false;
        QTest::newRow("identifier") << 0 << QVariant(QStringLiteral("c1")) << true;
        QTest::newRow("identifier of zeros") << 0 << QVariant(QStringLiteral("00")) << false;
        // The key in slot 1 is B, and the leading zero does not make 0B a different one.
        QTest::newRow("identifier of another key") << 0 << QVariant(QStringLiteral("0B")) << false;
    }
    void editsAreChecked()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(bool, stored);
        m_panel->receive(_MenuConfigReadIButton, 0, keyRecord("A"));
        m_panel->receive(_MenuConfigReadIButton, 1, keyRecord("B"));
        // Only messages caused by the edit are to be counted below.
        m_panel->sent.clear();
        QCOMPARE(model().setData(model().index(0, column), value), stored);
        // An accepted edit is written to the panel exactly once; a refused one leaves no write at
        // all.
        QCOMPARE(m_panel->withOperation(_MenuConfigWriteIButton).size(), stored ? 1 : 0);
        if (stored && column == 0)
            QCOMPARE(model().ibutton(0)->hexId(), QStringLiteral("C1"));
        QVERIFY(model().setData(model().index(0, 0), QStringLiteral("n0"), Qt::AccessibleTextRole));
        QCOMPARE(model().index(0, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("n0"));
        // The name belongs to the one cell it was set on; its neighbour in the same row still
        // reports the default.
        QCOMPARE(model().index(0, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("item"));
    }

    void seventyFileKeysFillTheTable()
    {
        QJsonArray file;
        // Counting from 1 keeps the identifiers valid, since zero is refused, and makes each of
        // them different, so that only the table's size can stop a key.
        for (int i = 1; i <= 70; ++i)
            file.append(QJsonObject{{QStringLiteral("id_hex"), QString::number(i, 16)},
                                    {QStringLiteral("AccessLaw"), 2}});
        LogCapture log;
        // A file with too many keys is not a failure: the first 64 are stored and written, and the
        // other 70 - 64 = 6 each leave one line in the log.
        QVERIFY(model().fromJSON(file, ConfigVersion::V200));
        QCOMPARE(model().rowCount(), 64);
        QCOMPARE(log.lines().filter(QStringLiteral("Can not add key. Table is full")).size(), 6);
        QCOMPARE(m_panel->withOperation(_MenuConfigWriteIButton).size(), 64);
        QCOMPARE(permissionNames.size(), 6);
        QCOMPARE(model().index(0, 2).data().toString(), QStringLiteral("Take on&off"));
    }

    void availableRowFillsTheFirstGap()
    {
        for (uint8_t slot : {0, 1, 2, 5})
            m_panel->receive(_MenuConfigReadIButton, slot, keyRecord(QByteArray::number(slot + 10)));
        // Four keys are held, so counting them would give 4; the first slot without a key is 3.
        // addIButton() below must pick the same slot.
        QCOMPARE(int(model().getAvailableRow()), 3);
        IButtonSettings *key = model().addIButton(QStringLiteral("FF"), KeyLawCOP, 0);
        QVERIFY(key);
        QCOMPARE(int(key->id()), 3);
        QCOMPARE(model().rowFromId(3), 3);
    }

    void deletionWaitsForThePanel()
    {
        m_panel->receive(_MenuConfigReadIButton, 2, keyRecord("AA"));
        m_panel->receive(_MenuConfigReadIButton, 3, keyRecord("BB"));
        // Slot 3 took the first row: row 0 did not hold slot 0.
        QCOMPARE(int(model().ibutton(0)->id()), 3);
        // Only a request goes out here, for slot 3 in row 0, and both rows stay. The row
        // disappears when the panel confirms the deletion of that slot. The count of 3 does not
        // lead to further requests.
        QVERIFY(model().removeRows(0, 3));
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigDelIButton});
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.first()), 3);
        QCOMPARE(model().rowCount(), 2);
        m_panel->receive(_MenuConfigDelIButton, 3, uint32_t(0));
        QCOMPARE(model().rowCount(), 1);
        QCOMPARE(model().ibutton(0)->hexId(), QStringLiteral("AA"));
        m_panel->receive(_MenuConfigDelIButton, 9, uint32_t(0)); // not listed
        QCOMPARE(model().rowCount(), 1);
    }

    // Keys owned by user 0 or by nobody are deleted in the panel as well.
    void clearDeletesUnownedKeysInThePanel()
    {
        m_panel->receive(_MenuConfigReadIButton, 0, keyRecord("A0", 0));
        m_panel->receive(_MenuConfigReadIButton, 1, keyRecord("A1", 3));
        m_panel->receive(_MenuConfigReadIButton, 2, keyRecord("A2", 255));
        model().clear();
        // Unlike removeRows(), clear() empties the table at once, without waiting for the panel's
        // confirmations.
        QCOMPARE(model().rowCount(), 0);
        QList<int> deleted;
        for (const QByteArray &m : m_panel->withOperation(_MenuConfigDelIButton))
            deleted.append(RecordingSession::indexOf(m));
        // Slot 1 belongs to user 3, so no deletion is sent for it. The order is part of the check:
        // slot 2 goes before slot 0.
        QCOMPARE(deleted, (QList<int>{2, 0}));
    }

    void fromJsonAddsAndWritesEachKey()
    {
        const QJsonArray file{QJsonObject{{QStringLiteral("id_hex"), QStringLiteral("0a0b")},
                                          {QStringLiteral("AccessLaw"), 3},
                                          // Bit 31 set: written as an unsigned number.
                                          {QStringLiteral("control_p_mask"), double(0x80000004u)},
                                          {QStringLiteral("UserID"), 1}},
                              QJsonObject{{QStringLiteral("id_hex"), QStringLiteral("CC")}}};
        QVERIFY(model().fromJSON(file, ConfigVersion::V200));
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(model().ibutton(0)->hexId(), QStringLiteral("0A0B"));
        QCOMPARE(int(model().ibutton(0)->userID()), 1);
        const QList<QByteArray> writes = m_panel->withOperation(_MenuConfigWriteIButton);
        // The second object holds nothing but an identifier and is still added and written, in the
        // next free slot.
        QCOMPARE(writes.size(), 2);
        QCOMPARE(RecordingSession::indexOf(writes.at(0)), 0);
        QCOMPARE(RecordingSession::indexOf(writes.at(1)), 1);
        s_ExtMemDataIButton sent;
        // Copied out of the message rather than cast, because the payload starts at byte 3 and
        // need not be aligned for the record type.
        std::memcpy(&sent, RecordingSession::payload(writes.at(0)).constData(), sizeof sent);
        QVERIFY(records::trailingCrcOk(sent));
        QCOMPARE(int(sent.sett.AccessLaw), 3);
        // The value is 2147483652, above the largest signed 32-bit number, 2147483647, so reading
        // it as an int would lose it. Bit 31 is kept here, whereas a mask from the panel with that
        // bit is dropped.
        QCOMPARE(sent.sett.control_p_mask, 0x80000004u);
        QCOMPARE(model().toJSON().toArray().size(), 2);
    }

    void generation102Keys()
    {
        // This generation uses other field names and comes in two shapes: a single key object, or
        // an object with a list of keys. The second call adds to the first, so both keys are in
        // the table afterwards.
        QVERIFY(model().fromJSON(QJsonObject{{QStringLiteral("Id"), QStringLiteral("de")},
                                             {QStringLiteral("UserId"), 4},
                                             {QStringLiteral("Permissions"), 2}},
                                 ConfigVersion::V102));
        QVERIFY(model().fromJSON(QJsonObject{{QStringLiteral("IButtons"),
                                              QJsonArray{QJsonObject{{QStringLiteral("Id"), QStringLiteral("ef")}}}}},
                                 ConfigVersion::V102));
        QCOMPARE(model().rowCount(), 2);
        QCOMPARE(model().ibutton(0)->hexId(), QStringLiteral("DE"));
        QCOMPARE(int(model().ibutton(0)->userID()), 4);
        QCOMPARE(model().ibutton(1)->hexId(), QStringLiteral("EF"));
    }

    void readerIndication()
    {
        IButtonConfig config(m_panel->session());
        QCOMPARE(config.name(), QStringLiteral("iButtonConfig"));
        QSignalSpy updated(&config, &IButtonConfig::settingsUpdated);
        s_ExtMemDataIButtonConfig record{};
        // Bits 1 and 3 are set in the record, and partitions() reports them one place lower: 0x0A
        // becomes 0x05.
        record.sett.IndicationPartitions = 0x0A;
        record.sett.iButtonLedMode = ibutt2Led2Mode;
        record.sett.flags = 0xFF;
        m_panel->receive(_MenuConfigReadIButtonIndication, 0, testRecords::sealed(record));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(config.partitions(), 0x05u);
        QVERIFY(config.invertIbuttonLed());
        QCOMPARE(int(config.iButtonLedMode()), int(ibutt2Led2Mode));

        config.sendToDevice();
        // The write is the only message, which also shows that receiving the settings sent
        // nothing.
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteIButtonIndication});
        const QByteArray body = RecordingSession::payload(m_panel->sent.first());
        QCOMPARE(body.size(), 256);
        // All eight flag bits were set in the received record; only bit 0 goes back out.
        QCOMPARE(int(uint8_t(body.at(5))), 0x01); // reserved bits cleared
        // The last 4 of the 256 bytes hold the checksum, low byte first, and it covers the 252
        // bytes before them.
        const uint32_t crc = records::readLe32(reinterpret_cast<const uint8_t *>(body.constData()) + 252);
        QCOMPARE(crc, crc32(body.constData(), 252));
    }

    void readerIndicationFile()
    {
        IButtonConfig config(m_panel->session());
        // 4294967297 is 2^32 + 1, so only the 1 is left in the 32-bit mask.
        QVERIFY(config.fromJSON(QJsonObject{{QStringLiteral("IndicationPartitions"), 4294967297.0},
                                            {QStringLiteral("iButtonLedMode"), 4}},
                                ConfigVersion::V102));
        // The stored mask is compared, not partitions(), which reports the bits one place lower.
        QCOMPARE(uint32_t(config.record().sett.IndicationPartitions), 1u);
        QVERIFY(!config.invertIbuttonLed());
        QCOMPARE(int(config.iButtonLedMode()), 4);
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteIButtonIndication}); // written at once
        const QJsonObject o = config.toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("iButtonLedMode")).toInt(), 4);
        // The default of -1 tells a missing field from a stored 0, so this proves that the
        // inversion is written even when it is off.
        QCOMPARE(o.value(QStringLiteral("iButtLedInversion")).toInt(-1), 0);
    }

    void resetAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("messages");
        QTest::newRow("no") << false << 0;
        QTest::newRow("yes") << true << 1;
    }
    void resetAsksFirst()
    {
        QFETCH(bool, answer);
        QFETCH(int, messages);
        QStringList asked;
        // Stands in for the dialog: it notes the title and gives the row's answer, so the test
        // runs without a window.
        IButtonConfig::setResetQuestion([&](const QString &title, const QString &) {
            asked.append(title);
            return answer;
        });
        IButtonConfig config(m_panel->session());
        config.resetSettings();
        // The question comes exactly once, whichever answer follows.
        QCOMPARE(asked, QStringList{QStringLiteral("Reset settings")});
        QCOMPARE(m_panel->sent.size(), messages);
        // After a no the list is empty, and first() must not be called on an empty list.
        if (messages)
            QCOMPARE(int(uint8_t(m_panel->sent.first().at(0))), int(_MenuConfigRestoreDefaultSettings));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
