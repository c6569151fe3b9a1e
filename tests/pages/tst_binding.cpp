// Each page the main window binds to an object of the current login keeps
// that object without owning it, shows what its records carry and follows
// every new record; a page never keeps a deleted object.

#include "beepersettings.h"
#include "beepersettingswidget.h"
#include "datetime.h"
#include "datetimesettings.h"
#include "datetimesettingswidget.h"
#include "debugsettings.h"
#include "debugsettingswidget.h"
#include "devicesettings.h"
#include "devicesettingswidget.h"
#include "directionsettings.h"
#include "directionswidget.h"
#include "ethernetsettings.h"
#include "ethernetsettingswidget.h"
#include "gsmsettings.h"
#include "gsmsettingswidget.h"
#include "ibuttonconfig.h"
#include "ibuttonconfigwidget.h"
#include "ibuttonmodel.h"
#include "ibuttonswidget.h"
#include "ledssettings.h"
#include "ledssettingswidget.h"
#include "objectsettings.h"
#include "objectsettingswidget.h"
#include "outputgroupssettings.h"
#include "outputgroupssettingswidget.h"
#include "pagesfixture.h"
#include "powerstatus.h"
#include "powerstatuswidget.h"
#include "testmain.h"
#include "usermodel.h"
#include "userswidget.h"
#include "wirelesssettings.h"
#include "wirelesssettingswidget.h"

#include <QComboBox>
#include <QLabel>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>

// Qt Test runs the slots in the order declared and feeds directionLeaveCheck from the slot of the
// same name ending in _data. Each test builds its own PanelFixture, so no panel state passes from
// one to the next.
class TestBinding : public QObject
{
    Q_OBJECT
private slots:
    void pagesWithoutValuesKeepTheirObject();
    void panelTimeInLocalTime();
    void debugMacAddress();
    void outputGroupNames();
    void powerStatusTemperature();
    void ethernetMacAddress();
    void wirelessWorkIntervalAndTakeDelay();
    void directionNames();
    void directionLeaveCheck_data();
    void directionLeaveCheck();
    void tablesOfUsersAndKeys();
};

namespace {

// The label must be the object name of a QLabel inside the page, because the result of findChild
// is used without a check.
QString valueOf(QWidget *page, const char *label)
{
    return page->findChild<QLabel *>(QLatin1String(label))->text();
}

// Binds a page through setter, checks the page names the object, and that it
// forgets the object once the object is deleted.
template <class Page, class Object, class Setter, class Getter>
void checkBinding(Setter set, Getter get, PanelSession *session)
{
    // A failed QCOMPARE returns from this helper only, so the calling slot still goes on to its
    // next page.
    Page page;
    auto object = std::make_unique<Object>(session, nullptr);
    (page.*set)(object.get());
    QCOMPARE((page.*get)(), object.get());
    // The first object stays alive while the second is bound, so the getter can only pass by
    // reporting the newer one, not by having lost the older.
    auto other = std::make_unique<Object>(session, nullptr);
    (page.*set)(other.get());
    QCOMPARE((page.*get)(), other.get());
    // Destroys the bound object while the first one still exists: the page has to fall back to
    // null, not to its earlier object. The cast below gives both sides of QCOMPARE the same
    // pointer type.
    other.reset();
    QCOMPARE((page.*get)(), static_cast<Object *>(nullptr));
}

} // namespace

void TestBinding::pagesWithoutValuesKeepTheirObject()
{
    PanelFixture panel;
    checkBinding<BeeperSettingsWidget, BeeperSettings>(&BeeperSettingsWidget::setSettings,
                                                       &BeeperSettingsWidget::settings, panel.session());
    checkBinding<LedsSettingsWidget, LedsSettings>(&LedsSettingsWidget::setSettings, &LedsSettingsWidget::settings,
                                                   panel.session());
    checkBinding<ObjectSettingsWidget, ObjectSettings>(&ObjectSettingsWidget::setObjectSettings,
                                                       &ObjectSettingsWidget::objectSettings, panel.session());
    // The same page class is checked a second time because it holds two objects of different
    // types, each with its own setter and getter.
    checkBinding<ObjectSettingsWidget, WirelessSettings>(&ObjectSettingsWidget::setWirelessSettings,
                                                         &ObjectSettingsWidget::wirelessSettings, panel.session());
    checkBinding<IButtonConfigWidget, IButtonConfig>(&IButtonConfigWidget::setSettings,
                                                     &IButtonConfigWidget::settings, panel.session());
    checkBinding<GSMSettingsWidget, GSMSettings>(&GSMSettingsWidget::setSettings, &GSMSettingsWidget::settings,
                                                 panel.session());
}

void TestBinding::panelTimeInLocalTime()
{
    // Declared first and so destroyed last: the settings objects and the page below are gone
    // before the session they were made with.
    PanelFixture panel;
    DateTimeSettings clock(panel.session(), nullptr);
    DeviceSettings device(panel.session(), nullptr);
    DateTimeSettingsWidget page;
    page.setDeviceSettings(&device);
    page.setSettings(&clock);
    const auto shown = [&page] { return page.currentTimeEdit()->dateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")); };

    // The encoded value is 22:15:05 UTC on the last day of the year, chosen so that a shift to the
    // east changes day, month and year as well as the hour.
    const auto words = records::encodeDateTimeUtc(QDateTime(QDate(2024, 12, 31), QTime(22, 15, 5), Qt::UTC));
    QVERIFY(words);
    clock.updateDateTime(words->date, words->time);
    // No device record has been delivered yet, so the UTC time appears unshifted.
    QCOMPARE(shown(), QStringLiteral("31.12.2024 22:15:05"));

    auto record = zeroed<s_ExtMemDataDevice>();
    // The offset is in seconds: 3 * 3600 = 10800. Added to 22:15:05 on 31.12.2024 it gives
    // 01:15:05 on 01.01.2025, and the zone list moves to entry 3.
    record.sett.tzOffset = 3 * 3600;
    // The record enters through the protocol's signal instead of a call on the device object, so
    // the connection to the protocol is tested too. The page is then told to refresh.
    emit panel.protocol.deviceData(record);
    page.settingsUpdated();
    QCOMPARE(shown(), QStringLiteral("01.01.2025 01:15:05"));
    QCOMPARE(page.zoneList()->currentIndex(), 3);
}

void TestBinding::debugMacAddress()
{
    PanelFixture panel;
    DebugSettings settings(panel.session(), nullptr);
    // Set before the page is bound, so the first comparison shows that binding alone displays what
    // the object already holds.
    settings.setMacAddress(QStringLiteral("02:00:5e:10:00:01"));
    DebugSettingsWidget page;
    page.setSettings(&settings);
    const auto macText = [&page] { return page.findChild<QLineEdit *>(QStringLiteral("leMacAddress"))->text(); };
    QCOMPARE(macText(), QStringLiteral("02:00:5e:10:00:01"));
    settings.setMacAddress(QStringLiteral("02:00:5e:10:00:02"));
    // The zeroed record only triggers the refresh. The text expected afterwards is the address set
    // on the object just before, not anything taken from the record.
    emit panel.protocol.debugSettings(zeroed<s_ExtMemDataDebug>());
    QCOMPARE(macText(), QStringLiteral("02:00:5e:10:00:02"));
}

void TestBinding::outputGroupNames()
{
    PanelFixture panel;
    OutputGroupsSettings settings(panel.session(), nullptr);
    OutputGroupsSettingsWidget page;
    page.setSettings(&settings);
    QTableWidget *table = page.table();
    // All rows exist before any record arrives; records fill in names and do not add rows.
    QCOMPARE(table->rowCount(), OutputGroupsSettingsWidget::groupCount);

    auto record = zeroed<s_ExtMemDataOutGroup>();
    // Copies four characters without a terminator; the zeroed record supplies the zero bytes after
    // them.
    std::memcpy(record.groupName, "Gate", 4);
    // The index selects the row: group 2 fills row 2, and row 1 must still be there with an empty
    // name.
    settings.groupSettingsReceived(2, record);
    QCOMPARE(table->item(2, OutputGroupsSettingsWidget::Name)->text(), QStringLiteral("Gate"));
    QVERIFY(table->item(1, OutputGroupsSettingsWidget::Name)->text().isEmpty());
}

namespace {

// Runs one edition's page, status object and record through the same steps: bind, show a reading,
// show an invalid reading, forget the deleted object. Page, Status and Record must belong
// together.
template <class Page, class Status, class Record>
void checkTemperature(Protocol *protocol)
{
    Page page;
    auto status = std::make_unique<Status>(nullptr);
    // The status object is made without a session here, so it is handed its protocol directly.
    status->setProtocol(protocol);
    page.setStatus(status.get());
    QCOMPARE(page.status(), status.get());
    auto record = zeroed<Record>();
    // 21.5 has an exact binary form, so the expected text with one decimal does not depend on
    // rounding.
    record.DeviceTemp = 21.5f;
    status->statusReceived(record);
    QCOMPARE(valueOf(&page, "lblTemperature"), QStringLiteral("21.5 C"));
    // NaN stands for a missing reading. It follows a valid value, so the label must replace "21.5
    // C" and not merely start out as "Invalid".
    record.DeviceTemp = std::nanf("");
    status->statusReceived(record);
    QCOMPARE(valueOf(&page, "lblTemperature"), QStringLiteral("Invalid"));
    status.reset();
    QVERIFY(!page.status());
}

} // namespace

void TestBinding::powerStatusTemperature()
{
    PanelFixture panel;
    // The three editions differ in record type, so each needs its own instantiation; they share
    // one protocol.
    checkTemperature<PowerStatusWidgetIsp0, PowerStatusIsp0, s_SupplyAndChargerIsp0>(&panel.protocol);
    checkTemperature<PowerStatusWidgetIsp1, PowerStatusIsp1, s_SupplyAndChargerIsp1>(&panel.protocol);
    checkTemperature<PowerStatusWidgetIsp2, PowerStatusIsp2, s_SupplyAndChargerIsp2>(&panel.protocol);
}

void TestBinding::ethernetMacAddress()
{
    PanelFixture panel;
    EthernetSettings settings(panel.session(), nullptr);
    EthernetSettingsWidget page;
    page.setSettings(&settings);
    auto record = zeroed<s_ExtMemDataEth>();
    // Only the last byte produces the text "ab", so finding it below shows that the end of the
    // address arrived as well.
    const uint8_t mac[6] = {0x02, 0x00, 0x5e, 0x10, 0x00, 0xab};
    std::memcpy(&record.sett.macAddr, mac, sizeof mac);
    // The checksum comes after the address is copied in, since it has to cover the final bytes.
    records::storeTrailingCrc(record); // as the panel sends it
    emit panel.protocol.settingsEthernet(record);
    // The record's MAC address differs from the factory one (not reported
    // yet): the page shows it as the changed address.
    auto *changed = page.findChild<QLineEdit *>(QStringLiteral("leChangedMAC"));
    QVERIFY(changed);
    // Compared with the object's own text, so this test does not fix the separator or the letter
    // case of the address.
    QCOMPARE(changed->text(), settings.getMACadrress());
    QVERIFY(changed->text().contains(QStringLiteral("ab"), Qt::CaseInsensitive));
}

void TestBinding::wirelessWorkIntervalAndTakeDelay()
{
    PanelFixture panel;
    WirelessSettings settings(panel.session(), nullptr);
    WirelessSettingsWidget page;
    page.setSettings(&settings);
    page.setSettings(&settings); // binding twice relays once
    auto record = zeroed<s_ExtMemDataWireless>();
    record.sett.ConnectionIntervalSec = 120;
    record.sett.ConfigEnableTimeSec = 120;
    // Sealing comes after both fields are set, because the checksum covers them; a later change
    // would leave it stale.
    records::sealSettings(record);
    emit panel.protocol.wirelessData(record);
    // 120 s of check-in interval: lost after 6 minutes.
    QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("cbInterval"))->currentText(), QStringLiteral("6"));
    // The page shows minutes and the coordinator holds seconds: the 6 minutes above are 360 s,
    // three intervals of 120 s, while the coordinator gets the plain 120.
    QCOMPARE(panel.coordinator.getWorkInterval(), quint16(120));

    // QSignalSpy can record an argument only if its type name is known to the meta-type system, so
    // the registration has to come before the spy is created.
    qRegisterMetaType<uint16_t>("uint16_t");
    QSignalSpy relayed(&settings, &WirelessSettings::takeDelayUpdated);
    panel.coordinator.setTakeDelay(45);
    // A count of 2 would mean that the second setSettings call above had added a second
    // connection.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().at(0).value<uint16_t>(), uint16_t(45));
}

namespace {

// The name must fit the record's name field, as its length is not checked. An empty name copies
// nothing and leaves the field all zero.
s_ExtMemDataGSMDirection direction(const char *name)
{
    auto record = zeroed<s_ExtMemDataGSMDirection>();
    std::memcpy(record.directionName, name, std::strlen(name));
    return record;
}

// A cell without an item reads as an empty string, so callers may ask for a row that has been
// removed or not filled yet.
QString nameCell(QWidget *page, int row)
{
    QTableWidgetItem *item = page->findChild<QTableWidget *>()->item(row, 0);
    return item ? item->text() : QString();
}

} // namespace

void TestBinding::directionNames()
{
    PanelFixture panel;
    DirectionSettings settings(panel.session(), nullptr);
    DirectionsWidget page;
    page.setSettings(&settings);
    // Direction 1 arrives before direction 0. The table must grow to two rows at once and put the
    // name in row 1, leaving row 0 for the record that follows.
    emit panel.protocol.directionSettings(1, direction("Station"));
    QCOMPARE(page.findChild<QTableWidget *>()->rowCount(), 2);
    QCOMPARE(nameCell(&page, 1), QStringLiteral("Station"));
    // For a direction without a name the cell shows whatever text the settings object gives for
    // it, so the test compares with that and not with a literal.
    emit panel.protocol.directionSettings(0, direction(""));
    QCOMPARE(nameCell(&page, 0), settings.directionName(0));

    // An index beyond the panel's directions is ignored.
    const unsigned beyond = panel.coordinator.compatProxy().maxDirections();
    // Indexes start at 0, so the maximum count is itself the first index out of range. The row
    // count staying at 2 shows that the record added nothing.
    emit panel.protocol.directionSettings(static_cast<unsigned char>(beyond), direction("Ghost"));
    QCOMPARE(page.findChild<QTableWidget *>()->rowCount(), 2);

    // A new model empties the table.
    DirectionSettings next(panel.session(), nullptr);
    // The new object is declared after the page and is therefore destroyed before it, while still
    // bound.
    page.setSettings(&next);
    QVERIFY(nameCell(&page, 1).isEmpty());
    page.hideNewTypes(true);
    QVERIFY(page.newTypesHidden());
}

// A row of -1 presses no direction, and current is the direction expected afterwards, -1 for none.
// keepAlives is the expected number of requests to extend the login: the last two cases differ
// only in viewing mode, which brings it from 1 to 0.
void TestBinding::directionLeaveCheck_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("keepAlives");
    QTest::addColumn<int>("current");
    QTest::newRow("nothing bound") << false << false << -1 << 0 << -1;
    QTest::newRow("leave check only") << true << false << -1 << 0 << -1;
    QTest::newRow("another direction") << true << false << 1 << 1 << 1;
    QTest::newRow("another direction, viewing") << true << true << 1 << 0 << 1;
}

void TestBinding::directionLeaveCheck()
{
    QFETCH(bool, bound);
    QFETCH(bool, viewing);
    QFETCH(int, row);
    QFETCH(int, keepAlives);
    QFETCH(int, current);
    PanelFixture panel;
    // Set before the settings and the page are created, so they see the mode from the start.
    panel.session()->setViewingMode(viewing);
    DirectionSettings settings(panel.session(), nullptr);
    DirectionsWidget page;
    if (bound) {
        page.setSettings(&settings);
        emit panel.protocol.directionSettings(0, direction("One"));
        emit panel.protocol.directionSettings(1, direction("Two"));
    }
    // Drops whatever binding and the two records caused to be sent, so the count below covers the
    // press alone.
    panel.sent.clear();
    // True means the page may leave its current direction; no case here has unsaved edits, so it
    // is expected in all four.
    QVERIFY(page.onCellPressed(row, 0));
    QCOMPARE(panel.count(_SendRequestExtendLogout), keepAlives);
    QCOMPARE(page.currentDirection(), current);
}

void TestBinding::tablesOfUsersAndKeys()
{
    PanelFixture panel;
    // On the heap because the test deletes it midway. It is not passed to the coordinator, which
    // deletes the models it was given.
    auto *users = new UserModel(panel.session(), nullptr);
    UsersWidget usersPage;
    QSignalSpy disconnectAsked(&usersPage, &UsersWidget::forceDisconnect);
    usersPage.setModel(users);
    auto *usersTable = usersPage.findChild<QTableView *>(QStringLiteral("tvUsers"));
    // The table shows the users through a sorting proxy, so the model has to be compared one level
    // down.
    QCOMPARE(qobject_cast<QSortFilterProxyModel *>(usersTable->model())->sourceModel(), users);
    auto user = zeroed<s_ExtMemDataUser>();
    records::prepareToSend(user); // a record with its checksum, as the panel sends it
    users->userSettings(0, user);
    QCOMPARE(usersTable->model()->rowCount(), users->rowCount());
    // Without this check, two empty models would also satisfy the comparison above.
    QVERIFY(usersTable->model()->rowCount() > 0);
    delete users;
    QVERIFY(!usersPage.model());
    // The spy has been listening since before the model was bound, so neither binding, the record
    // nor the deletion may ask for a disconnect.
    QCOMPARE(disconnectAsked.count(), 0);

    IButtonModel keys(panel.session(), nullptr);
    IButtonsWidget keysPage;
    keysPage.setModel(&keys);
    QCOMPARE(keysPage.model(), &keys);
    // Unlike the users' table, this one shows the model directly, with no proxy between.
    QCOMPARE(keysPage.findChild<QTableView *>()->model(), &keys);
    QStringListModel notKeys;
    QAbstractTableModel *other = nullptr;
    // A null model has to clear both the page's pointer and the table's model.
    keysPage.setModel(other);
    QVERIFY(!keysPage.model());
    QVERIFY(!keysPage.findChild<QTableView *>()->model());
}

// A Q_OBJECT class defined in a .cpp needs the .moc include below; without it the class's
// meta-object would be undefined at link time.
MORVANE_TEST_MAIN(TestBinding)
#include "tst_binding.moc"
