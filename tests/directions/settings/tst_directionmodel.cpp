/*
 * Exercises the direction model from record to working copy and back, and its import and export as
 * JSON. Most tests build a record of three channels, store it with updateSettings() and select it
 * with setDataPointer(), after which edits go to the working copy and isModified() compares that
 * with its base. Import tests skip the selection and look at the stored directions through
 * getAllDirection(). What would go to the panel is collected by the fixture, so tests count the
 * entries of sent() and clear them first where earlier steps could add some.
 */
#include "directionsettings.h"
#include "recordfields.h"
#include "settingsfixture.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Builds a direction with up to three channels; those not given are disabled. The record is sealed
// last, when its content is complete, so a test that changes it afterwards has to pass it through
// sealed() again before handing it to the model.
s_ExtMemDataGSMDirection directionOf(channelGSMType_t main, channelGSMType_t reserve1 = CHANNEL_GSM_DISABLE,
                                     channelGSMType_t reserve2 = CHANNEL_GSM_DISABLE)
{
    s_ExtMemDataGSMDirection r = zeroed<s_ExtMemDataGSMDirection>();
    const channelGSMType_t types[3] = {main, reserve1, reserve2};
    for (int i = 0; i < 3; ++i) {
        // A reference, so that the assignments below reach the record and not a copy.
        s_channelGSMsett &c = r.settings.channelGSM[i];
        c.channelType = types[i];
        // 255 is also what an accessor without a record reports as its user id.
        c.channelUserId = 255;
        // Zero would mean a test at 00:00, so empty slots need the unused mark.
        for (uint16_t &slot : c.test.testForUser.timeMin)
            slot = records::kUnusedTestTime;
    }
    return sealed(r);
}

// Names the model's five availability queries, so that one table of rows can drive them all.
enum class EventGroup
{
    Power,
    Partition,
    Zone,
    System,
    Out
};

// Turns a group from the data table into the matching query of the model. The switch has no
// default, which lets the compiler warn when a new group is added without a case.
bool available(const DirectionSettings &d, EventGroup group, int event)
{
    switch (group) {
    case EventGroup::Power:
        return d.powerEventAvailable(event);
    case EventGroup::Partition:
        return d.partitionEventAvailable(event);
    case EventGroup::Zone:
        return d.zoneEventAvailable(event);
    case EventGroup::System:
        return d.systemEventAvailable(event);
    case EventGroup::Out:
        return d.outEventAvailable(event);
    }
    // Reached only by a value outside the enumeration; it gives every path a result.
    return false;
}

QJsonObject ipChannel(int type, const QString &host, int useDNS)
{
    return QJsonObject{{QStringLiteral("channelType"), type},
                       {QStringLiteral("settings"),
                        QJsonObject{{QStringLiteral("hostname"), host},
                                    {QStringLiteral("port"), 7000},
                                    {QStringLiteral("useDNS"), useDNS},
                                    {QStringLiteral("linkChannel"), 1}}},
                       {QStringLiteral("test"), QJsonObject{}}};
}

// The smallest channel the import accepts: it has no "test" entry, and refusedDirections() still
// expects a direction made of three of these to be stored.
QJsonObject disabledChannel()
{
    return QJsonObject{{QStringLiteral("channelType"), 0}, {QStringLiteral("settings"), QJsonObject{}}};
}

// The id becomes the direction's index in the model and in the command sent to the panel; the
// place in the array does not matter.
QJsonObject directionObject(int id, const QJsonArray &channels)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("directionName"), QStringLiteral("D%1").arg(id)},
                       {QStringLiteral("sett"), QJsonObject{{QStringLiteral("channelGSM"), channels}}}};
}

} // namespace

// Needed at global scope, so that the group can be a column of the availability table.
Q_DECLARE_METATYPE(EventGroup)

// The direction model: the working copy, what may be delivered over which
// channel types, the checks before saving, and the section's refusals.
class TestDirectionModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

    // A model holding one direction (index 3) of the given types, selected.
    std::unique_ptr<DirectionSettings> selected(const s_ExtMemDataGSMDirection &record)
    {
        // The order matters: selecting copies the stored record into the working copy, and a
        // record stored later does not reach that copy. The model uses the fixture's session, so
        // it has to be gone before cleanup() runs; as a local of the test it is.
        auto d = std::make_unique<DirectionSettings>(f->session());
        d->updateSettings(3, record);
        d->setDataPointer(3);
        return d;
    }

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void availability_data()
    {
        // Channel types and editions travel as plain integers, so that they need no metatype of
        // their own; the test casts them back.
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("reserve1");
        QTest::addColumn<int>("isp");
        QTest::addColumn<EventGroup>("group");
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("expected");
        const int off = CHANNEL_GSM_DISABLE, sms = CHANNEL_GSM_SMS_USER, kavrel = CHANNEL_GSM_SMS_KAVREL3,
                  dc9 = CHANNEL_GSM_DC9, surgard = CHANNEL_GSM_SURGARD, voice = CHANNEL_GSM_VOICE;
        QTest::newRow("main off: anything, even with a DC-09 reserve")
            << off << dc9 << int(isp0) << EventGroup::Power << 23 << true;
        // A voice main channel lifts the limits just as a disabled one does, whatever the edition.
        QTest::newRow("main voice: anything") << voice << off << int(isp2) << EventGroup::Zone << 0 << true;
        // A reserve channel narrows the choice as well: with a DC-09 reserve an event has to be in
        // the DC-09 list even though the main channel is SMS. Event 5 is not in it, event 14 is.
        QTest::newRow("SMS + DC-09 reserve: power 5 not in DC-09 list")
            << sms << dc9 << int(isp0) << EventGroup::Power << 5 << false;
        QTest::newRow("SMS + DC-09 reserve: power 14 on isp0") << sms << dc9 << int(isp0) << EventGroup::Power << 14
                                                               << true;
        QTest::newRow("SMS: power 5 on isp0 general list") << sms << off << int(isp0) << EventGroup::Power << 5
                                                           << false;
        // The edition decides here: the same event over the same channel is refused on isp0 in the
        // row above.
        QTest::newRow("SMS: power 5 on isp2") << sms << off << int(isp2) << EventGroup::Power << 5 << true;
        QTest::newRow("SMS: power 2 on LTE") << sms << off << int(LTE) << EventGroup::Power << 2 << false;
        // An edition that is not known does not hide this event.
        QTest::newRow("SMS: power 0 on an unknown edition") << sms << off << int(isp_none) << EventGroup::Power << 0
                                                            << true;
        // Of the outputs, DC-09 carries number 3. The next rows show that output 1 is refused for
        // DC-09 yet allowed for Kavrel, so the lists differ by channel type.
        QTest::newRow("DC-09: out 3 only") << dc9 << off << int(isp0) << EventGroup::Out << 3 << true;
        QTest::newRow("DC-09: out 1 no") << dc9 << off << int(isp0) << EventGroup::Out << 1 << false;
        QTest::newRow("Kavrel: out 1") << kavrel << off << int(isp0) << EventGroup::Out << 1 << true;
        QTest::newRow("Kavrel: partition 9 not general") << kavrel << off << int(isp0) << EventGroup::Partition << 9
                                                         << false;
        QTest::newRow("SurGard: zone 8") << surgard << off << int(isp0) << EventGroup::Zone << 8 << true;
        // For SurGard an event has to pass both its own list and the general one of the edition;
        // zone 3 fails on the second.
        QTest::newRow("SurGard: zone 3, not general") << surgard << off << int(isp0) << EventGroup::Zone << 3 << false;
        QTest::newRow("SurGard: zone 2") << surgard << off << int(isp0) << EventGroup::Zone << 2 << false;
        QTest::newRow("DC-09: zone 23 general too") << dc9 << off << int(isp0) << EventGroup::Zone << 23 << true;
        QTest::newRow("SMS: system 14") << sms << off << int(isp0) << EventGroup::System << 14 << true;
        QTest::newRow("SurGard: system 13") << surgard << off << int(isp0) << EventGroup::System << 13 << false;
        // The outputs are numbered 0 to 5, so 6 is the first number outside the group and has to
        // give false.
        QTest::newRow("beyond the group") << sms << off << int(isp0) << EventGroup::Out << 6 << false;
    }
    void availability()
    {
        QFETCH(int, main);
        QFETCH(int, reserve1);
        QFETCH(int, isp);
        QFETCH(EventGroup, group);
        QFETCH(int, event);
        QFETCH(bool, expected);
        // The edition is set on the session, not on the model, and takes part in every query that
        // follows.
        f->session()->compatProxy().setType(KestrinIsp(isp), 0, 0, 0);
        const auto d = selected(directionOf(channelGSMType_t(main), channelGSMType_t(reserve1)));
        QCOMPARE(available(*d, group, event), expected);
    }

    // Every bit set, DC-09 main channel, isp0: of the power bits 0-23 only
    // 1-4 and 14-19 stay, bits above the group stay, the GSM mask and the
    // partitions stay.
    void clearUnavailableEvents()
    {
        s_ExtMemDataGSMDirection r = directionOf(CHANNEL_GSM_DC9);
        // Starting from all ones makes each bit that gets cleared visible, including one cleared
        // by mistake.
        std::memset(&r.settings.filter, 0xFF, sizeof r.settings.filter);
        // The filter was changed after directionOf() had sealed the record, so it is sealed again.
        const auto d = selected(sealed(r));
        d->clearUnavailableEvents();
        const eventFilter_t filter = d->filter();
        // 0xFF0FC01E in parts: 0xFF000000 is bits 24-31, above the group; 0x000FC000 is bits
        // 14-19; 0x1E is bits 1-4.
        QCOMPARE(filter.eventFilterPowerMask, 0xFF0FC01Eu);
        // 0xFFC8 is bits 6-15, above the six outputs, and bit 3, the one output DC-09 carries.
        QCOMPARE(filter.eventFilterOutMask, uint16_t(0xFFC8));
        QCOMPARE(filter.eventFilterGSM, uint16_t(0xFFFF));
        QCOMPARE(filter.eventFilterPartitions, 0xFFFFFFFFu);
        // The system group ends at bit 18, so bits 19-31 stay as they were; inside the group only
        // 11 and 12 survive for DC-09.
        QCOMPARE(filter.eventFilterSysEventMask, 0xFFF80000u | (1u << 11) | (1u << 12));
    }

    void canSave_data()
    {
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("reserve1");
        QTest::addColumn<quint64>("mainNumber");
        QTest::addColumn<bool>("expected");
        QTest::newRow("SMS with number") << int(CHANNEL_GSM_SMS_USER) << 0 << quint64(79161234567) << true;
        QTest::newRow("SMS without number") << int(CHANNEL_GSM_SMS_USER) << 0 << quint64(0) << false;
        // The main number is present and the reserve's is not: one channel that needs a number and
        // lacks it is enough to block saving.
        QTest::newRow("reserve call without number") << int(CHANNEL_GSM_SMS_USER) << int(CHANNEL_GSM_CALL)
                                                     << quint64(79161234567) << false;
        QTest::newRow("DC-09 needs none") << int(CHANNEL_GSM_DC9) << 0 << quint64(0) << true;
        // A direction with all channels off can be saved; that is how one is switched off.
        QTest::newRow("all disabled") << 0 << 0 << quint64(0) << true;
    }
    void canSave()
    {
        QFETCH(int, main);
        QFETCH(int, reserve1);
        QFETCH(quint64, mainNumber);
        QFETCH(bool, expected);
        s_ExtMemDataGSMDirection r = directionOf(channelGSMType_t(main), channelGSMType_t(reserve1));
        // Written whatever the main type is. In the rows where the main channel is not SMS the
        // number is 0, so the zeroed record does not change.
        r.settings.channelGSM[0].userSMS.telephoneNumber = mainNumber;
        const auto d = selected(sealed(r));
        QCOMPARE(d->canSave(), expected);
        // With no direction selected there is nothing to object to, so the answer is true.
        DirectionSettings none(f->session());
        QVERIFY(none.canSave());
    }

    // Any edit of the name, a channel or an available event counts; events
    // that are unavailable for the channel types do not.
    void isModified_data()
    {
        // The edit numbers are the case labels in isModified(); 0 matches none of them and leaves
        // the direction alone.
        QTest::addColumn<int>("edit");
        QTest::addColumn<bool>("modified");
        QTest::newRow("nothing") << 0 << false;
        QTest::newRow("name") << 1 << true;
        QTest::newRow("timeout on error") << 2 << true;
        QTest::newRow("SurGard key (reserve 2)") << 3 << true;
        QTest::newRow("hold connected") << 4 << true;
        QTest::newRow("available power event") << 5 << true;
        QTest::newRow("unavailable power event") << 6 << false;
        QTest::newRow("login mask") << 7 << true;
        QTest::newRow("reserve 1 type") << 8 << true;
        QTest::newRow("test enabled") << 9 << true;
    }
    void isModified()
    {
        QFETCH(int, edit);
        QFETCH(bool, modified);
        // The three types are chosen for the edits: DC-09 for hold connected and the filter rules,
        // a call as reserve 1 whose type can change, and SurGard for the key on reserve 2.
        const auto d = selected(directionOf(CHANNEL_GSM_DC9, CHANNEL_GSM_CALL, CHANNEL_GSM_SURGARD));
        QVERIFY(!d->isModified());
        ChannelSettings *main = d->getChannelSettings(0);
        // A copy: the cases change it locally, and it takes effect only with the setFilter() call
        // after the switch.
        eventFilter_t filter = d->filter();
        switch (edit) {
        case 1:
            d->setDirectionName(QStringLiteral("Station"));
            break;
        case 2:
            main->setTimeoutOnError(QTime(0, 10));
            break;
        case 3:
            d->getChannelSettings(2)->setDC09EncryptionKey(QByteArray(16, '\x01'));
            break;
        case 4:
            main->setDC09HoldConnected(true);
            break;
        case 5:
            // Bit 14 is in the DC-09 list and so counts as an edit; bit 5 in the next case is not,
            // and the comparison has to ignore it.
            filter.eventFilterPowerMask |= 1u << 14;
            break;
        case 6:
            filter.eventFilterPowerMask |= 1u << 5;
            break;
        case 7:
            filter.eventFilterLoginEventMask = 1;
            break;
        case 8:
            d->getChannelSettings(1)->setChannelType(CHANNEL_GSM_SMS_USER);
            break;
        case 9:
            d->getChannelSettings(1)->setTestingEnable(true);
            break;
        default:
            break;
        }
        // Runs for each row, so the row without an edit also proves that writing back an equal
        // filter is not a modification.
        d->setFilter(filter);
        QCOMPARE(d->isModified(), modified);
        // Cancelling has to undo whichever edit was made, so the model compares as unmodified
        // again.
        d->cancelSettings();
        QVERIFY(!d->isModified());
    }

    // The first difference found is named on the diagnostic output: a
    // channel's own type block by its type, then its test; any other byte of
    // the channel in general words.
    void modificationTexts_data()
    {
        QTest::addColumn<int>("types"); // 0: SMS, Kavrel, call; 1: DC-09, SurGard, SMS
        // Zero-based, while the expected texts count channels from 1.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");
        QTest::newRow("user SMS number") << 0 << 0 << 0 << "Channel 1 user SMS settings modified";
        QTest::newRow("Kavrel number") << 0 << 1 << 0 << "Channel 2 kavrel3 settings modified";
        QTest::newRow("call attempts") << 0 << 2 << 1 << "Channel 3 call settings modified";
        QTest::newRow("DC-09 key") << 1 << 0 << 2 << "Channel 1 DC9 settings modified";
        QTest::newRow("SurGard receiver") << 1 << 1 << 3 << "Channel 2 SurGard settings modified";
        QTest::newRow("user SMS test") << 1 << 2 << 4 << "Channel 3 test settings modified";
        // The hold option is a DC-09 setting, but a change in it is reported in the general words
        // and not as "DC9 settings".
        QTest::newRow("DC-09 hold connected") << 1 << 0 << 5 << "Channel 1 settings modified";
    }
    void modificationTexts()
    {
        QFETCH(int, types);
        QFETCH(int, channel);
        QFETCH(int, edit);
        QFETCH(QString, text);
        // Two sets of types are needed because a direction has three channels and the table covers
        // five types; user SMS appears in both, once for its number and once for its test.
        const auto d = selected(types == 0 ? directionOf(CHANNEL_GSM_SMS_USER, CHANNEL_GSM_SMS_KAVREL3, CHANNEL_GSM_CALL)
                                           : directionOf(CHANNEL_GSM_DC9, CHANNEL_GSM_SURGARD, CHANNEL_GSM_SMS_USER));
        ChannelSettings *c = d->getChannelSettings(uchar(channel));
        switch (edit) {
        case 0:
            QVERIFY(c->setPhoneNumber(79161234567ull));
            break;
        case 1:
            c->setDialAttempts(3);
            break;
        case 2:
            c->setDC09EncryptionKey(QByteArray(16, '\x05'));
            break;
        case 3:
            c->setDC09Receiver(77);
            break;
        case 4:
            c->setTestingEnable(true);
            break;
        default:
            c->setDC09HoldConnected(true);
            break;
        }
        // Has to be announced before the call that prints it. Qt Test compares the whole text and
        // fails the test if the message never arrives, so this line is the actual check of the
        // wording.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(text));
        QVERIFY(d->isModified());
    }

    // What the editor adjusts when it loads a direction is the new base.
    void markLoaded()
    {
        const auto d = selected(directionOf(CHANNEL_GSM_DC9));
        // The zeroed record holds link 0, so choosing the automatic link changes it, as an editor
        // does when it fills in a default.
        d->getChannelSettings(0)->setDC09ConnectionChannel(ZephrinLinkAuto);
        QVERIFY(d->isModified());
        d->markLoaded();
        QVERIFY(!d->isModified());
        // Moving the base must not switch off tracking: an edit made after markLoaded() still
        // counts.
        d->setDirectionName(QStringLiteral("x"));
        QVERIFY(d->isModified());
    }

    // The working copy holds the selected direction; records from the panel
    // change only the stored one.
    void workingCopyAndNames()
    {
        DirectionSettings d(f->session());
        // Without a selection there is no working copy to name, so the call is refused.
        QVERIFY(!d.setDirectionName(QStringLiteral("none selected")));
        d.updateSettings(3, directionOf(CHANNEL_GSM_SMS_USER));
        d.setDataPointer(3);
        // The record has no name, so one is made from the index plus one: index 3 gives 4.
        QCOMPARE(d.directionName(3), QStringLiteral("Direction #4"));
        // An empty name is accepted and replaced by a default with a two-digit number, "#04",
        // unlike the "#4" shown for a record that was never named.
        QVERIFY(d.setDirectionName(QString()));
        QCOMPARE(d.directionName(), QStringLiteral("Direction #04"));
        QVERIFY(d.setDirectionName(QStringLiteral("Пульт")));
        // For the selected direction the lookup by index also answers from the working copy, so an
        // unsaved name is already visible.
        QCOMPARE(d.directionName(3), QStringLiteral("Пульт"));
        // The checksum has to follow each change of the name, or the two would disagree in the
        // record that is saved.
        QCOMPARE(records::nameCrc(d.workingCopy().directionName), d.workingCopy().crc32Name);
        // A record arriving from the panel during editing: the stored direction becomes a call,
        // while the type and name being edited stay as they are.
        d.updateSettings(3, directionOf(CHANNEL_GSM_CALL));
        QCOMPARE(d.getChannelSettings(0)->channelType(), CHANNEL_GSM_SMS_USER);
        QCOMPARE(d.directionName(3), QStringLiteral("Пульт"));
        // Cancelling loads the stored record as it is now, not as it was when selected; hence the
        // call type, and the default name in place of the edited one.
        d.cancelSettings();
        QCOMPARE(d.getChannelSettings(0)->channelType(), CHANNEL_GSM_CALL);
        QCOMPARE(d.directionName(3), QStringLiteral("Direction #4"));
        // DC-09 and SurGard count as IP channels, a call does not.
        QCOMPARE(DirectionSettings::ipChannelCount(directionOf(CHANNEL_GSM_DC9, CHANNEL_GSM_SURGARD, CHANNEL_GSM_CALL)), 2);
    }

    void resetSettings()
    {
        const auto d = selected(directionOf(CHANNEL_GSM_DC9));
        // Drops whatever was sent while the model was set up, so the count below covers the reset
        // alone.
        f->clearSent();
        d->resetSettings();
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigRestoreDefaultSettings));
        QCOMPARE(f->sent().first().index, int(dsr_DefaultDirectionXSettings));
        // The payload begins with the direction's index as 16 bits, low byte first: 3 becomes 03
        // 00.
        QCOMPARE(f->sent().first().payload.left(2), QByteArray::fromHex("0300"));
    }

    // In viewing mode saving writes the section, with the working copy as
    // the direction's record, and sends nothing.
    void saveInViewingMode()
    {
        QJsonValue written;
        f->session()->setViewingMode(true);
        // The writer captures a local by reference and is kept by the session, so it must not be
        // called after this function returns. Other sections are accepted and ignored.
        f->session()->setSectionWriter([&written](const QString &name, const QJsonValue &value) {
            if (name == QLatin1String("Directions"))
                written = value;
            return true;
        });
        const auto d = selected(directionOf(CHANNEL_GSM_DC9));
        d->setDirectionName(QStringLiteral("Viewed"));
        f->clearSent();
        d->saveDirection();
        QVERIFY(f->sent().isEmpty());
        // The array lists the directions the model holds, not all possible indexes, so direction 3
        // is element 0 here.
        QCOMPARE(written.toArray().at(0)[QStringLiteral("directionName")].toString(), QStringLiteral("Viewed"));
        // A successful save makes the working copy the new base.
        QVERIFY(!d->isModified());
    }

    // Values the panel does not know refuse their direction: nothing of it
    // is stored or written, the other directions are; the result is false.
    void refusedDirections_data()
    {
        QTest::addColumn<QJsonObject>("channel");
        QTest::addColumn<QString>("why");
        // The message names the host without ":7000": the port is split off before the host is
        // judged.
        QTest::newRow("host name without DNS") << ipChannel(CHANNEL_GSM_DC9, QStringLiteral("rcv.example.net:7000"), 0)
                                               << "settings/hostname: \"rcv.example.net\" is a host name, but useDNS is 0.";
        QTest::newRow("unknown channel type") << QJsonObject{{QStringLiteral("channelType"), 9},
                                                             {QStringLiteral("settings"), QJsonObject{}}}
                                              << "channelType: 9 is not a channel type the device knows.";
        // JSON objects are values, and toObject() returns a copy; the changed settings have to be
        // inserted back or the link would stay 1.
        QJsonObject link = ipChannel(CHANNEL_GSM_SURGARD, QStringLiteral("10.0.0.1"), 0);
        QJsonObject settings = link[QStringLiteral("settings")].toObject();
        settings.insert(QStringLiteral("linkChannel"), 4);
        link.insert(QStringLiteral("settings"), settings);
        // 4 is the first value past the valid range 0 to 3.
        QTest::newRow("unknown link") << link << "settings/linkChannel: 4 is not a link channel the device knows (0 to 3).";
        QJsonObject test = disabledChannel();
        test.insert(QStringLiteral("test"), QJsonObject{{QStringLiteral("type"), 7}});
        QTest::newRow("unknown test type") << test << "test/type: 7 is not a value the device knows (0 to 4).";
        // Replaces the "test" entry of the previous row. 60 is valid (01:00), while 1440 is one
        // past the last minute, 23:59 or 1439, so a single bad time refuses the direction.
        test.insert(QStringLiteral("test"), QJsonObject{{QStringLiteral("timeMin"), QJsonArray{60, 1440}}});
        QTest::newRow("test time beyond the day") << test << "test/timeMin: 1440 is not a minute of the day (0 to 1439).";
    }
    void refusedDirections()
    {
        QFETCH(QJsonObject, channel);
        QFETCH(QString, why);
        DirectionSettings d(f->session());
        // Direction 1 already exists, so the test can tell "left as it was" from "reset" or
        // "partly overwritten".
        d.updateSettings(1, directionOf(CHANNEL_GSM_CALL));
        const s_ExtMemDataGSMDirection before = d.getAllDirection().value(1);
        const QJsonArray good{disabledChannel(), disabledChannel(), disabledChannel()};
        // The bad channel sits between two good ones, so a reader that stores channels as it goes
        // would leave a trace of the first.
        const QJsonArray bad{disabledChannel(), channel, disabledChannel()};
        // The result is false although direction 2 is taken over: it means that something was
        // refused, not that nothing was read.
        QVERIFY(!d.fromJSON(QJsonArray{directionObject(1, bad), directionObject(2, good)}, ConfigVersion::V200));
        QVERIFY(sameBytes(d.getAllDirection().value(1), before));
        QCOMPARE(f->sent().size(), 1);
        // The one record sent is that of direction 2; a refused direction must not reach the panel
        // either.
        QCOMPARE(f->sent().first().index, 2);
        QVERIFY(f->log.containsPart(QStringLiteral("Direction 1 of the file not read: channel 2, ") + why));
    }

    // A name that looks like an address stays a name with DNS; an address
    // without DNS is stored as its four bytes.
    void receiversFromFile()
    {
        DirectionSettings d(f->session());
        // The first host carries a port and asks for DNS, the second is a bare address without
        // DNS; useDNS decides how each is stored, not the look of the text.
        const QJsonArray channels{ipChannel(CHANNEL_GSM_DC9, QStringLiteral("10.0.0.1:7000"), 1),
                                  ipChannel(CHANNEL_GSM_SURGARD, QStringLiteral("10.0.0.2"), 0),
                                  disabledChannel()};
        QVERIFY(d.fromJSON(QJsonArray{directionObject(0, channels)}, ConfigVersion::V200));
        const s_ExtMemDataGSMDirection r = d.getAllDirection().value(0);
        // Stored as text, without the port and not converted to four bytes, because DNS is on.
        QCOMPARE(records::fixedText(r.settings.channelGSM[0].DC9.hostname), QStringLiteral("10.0.0.1"));
        QVERIFY(channelGSMDC9_t::useDNS::get(r.settings.channelGSM[0].DC9.flags));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.settings.channelGSM[1].DC9.hostname), 4),
                 QByteArray::fromHex("0a000002"));
        // Here the host text has no port, so the value comes from the "port" entry.
        QCOMPARE(int(r.settings.channelGSM[1].DC9.port), 7000);
        // Link 1 in the file is the automatic link of the record.
        QCOMPARE(int(r.settings.channelGSM[0].DC9.linkChannel), int(ZephrinLinkAuto));
    }

    // Intervals of a day or more go through a file unchanged.
    void longIntervalsRoundTrip()
    {
        DirectionSettings source(f->session());
        s_ExtMemDataGSMDirection r = directionOf(CHANNEL_GSM_CALL);
        r.settings.channelGSM[0].call.telephoneNumber = 79161234567ull;
        // 25 hours are 90000 seconds. QTime ends at 23:59:59.999, so a conversion through it on
        // the way to or from the file would lose the value; the two days of the timeout, 172800
        // seconds, test the same.
        r.settings.channelGSM[0].test.additionalSettings.time = 25 * 3600;
        r.settings.channelGSM[0].timeoutOnError = 2 * 86400;
        source.updateSettings(0, sealed(r));
        // A second, empty model, so the values compared below can only have come through the JSON.
        DirectionSettings copy(f->session());
        QVERIFY(copy.fromJSON(source.toJSON(), ConfigVersion::V200));
        const s_channelGSMsett &c = copy.getAllDirection().value(0).settings.channelGSM[0];
        QCOMPARE(c.test.additionalSettings.time, 90000u);
        QCOMPARE(c.timeoutOnError, 172800u);
    }

    // A file of generation 1.02 reaches the model twice: each direction is
    // written once.
    void generation102SentOnce()
    {
        DirectionSettings d(f->session());
        // The older layout is flat: the number and the attempts stand directly in the channel, and
        // a direction may list fewer than three channels.
        const QJsonObject channel{{QStringLiteral("channelType"), int(CHANNEL_GSM_CALL)},
                                  {QStringLiteral("phoneNumber"), QStringLiteral("+79161234567")},
                                  {QStringLiteral("dialAttempts"), 3}};
        const QJsonArray section{QJsonObject{{QStringLiteral("index"), 2},
                                             {QStringLiteral("title"), QStringLiteral("Old")},
                                             {QStringLiteral("channels"), QJsonArray{channel}}}};
        QVERIFY(d.fromJSON(section, ConfigVersion::V102));
        // The repeated section is still reported as read, but sends nothing: the count below stays
        // at 1.
        QVERIFY(d.fromJSON(section, ConfigVersion::V102));
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(int(d.getAllDirection().value(2).settings.channelGSM[0].call.numberDialAttempts), 3);
        // A changed section is written again.
        QJsonArray changed = section;
        // at() and toObject() return copies, so the edited direction has to be put back into the
        // array with replace().
        QJsonObject direction = changed.at(0).toObject();
        direction.insert(QStringLiteral("title"), QStringLiteral("New"));
        changed.replace(0, direction);
        QVERIFY(d.fromJSON(changed, ConfigVersion::V102));
        // The list was not cleared in between, so 2 means one record for the first section and one
        // for the changed title.
        QCOMPARE(f->sent().size(), 2);
    }
};

// As in the other test program, no GUI is needed, and the moc output for the class above has to be
// included after it.
QTEST_GUILESS_MAIN(TestDirectionModel)
#include "tst_directionmodel.moc"
