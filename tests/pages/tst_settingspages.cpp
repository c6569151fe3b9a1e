// The settings pages of the panel's own options on their objects: the shared
// life cycle (save, reset question, write access, viewing mode, unsaved
// changes) over every page, then each page's own rules.

#include "beepersettings.h"
#include "beepersettingswidget.h"
#include "datetimesettings.h"
#include "datetimesettingswidget.h"
#include "debugsettings.h"
#include "debugsettingswidget.h"
#include "devicesettings.h"
#include "devicesettingswidget.h"
#include "ethernetsettings.h"
#include "ledssettings.h"
#include "ledssettingswidget.h"
#include "manualtimersource.h"
#include "modalanswerer.h"
#include "objectsettings.h"
#include "objectsettingswidget.h"
#include "outputgroupssettings.h"
#include "outputgroupssettingswidget.h"
#include "pagesfixture.h"
#include "partitionmodel.h"
#include "powerstatus.h"
#include "powerstatuswidget.h"
#include "wirelesssettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Binds settings and power status pages to their objects on a recorded panel session and checks
// both what the inputs show and which operations are sent. For the settings pages, bindPage builds
// one kind together with its objects, switchOn replays the login signals, and a test then edits
// inputs or feeds records and compares the recorded messages. The kinds travel through the data
// rows as integers, so the shared tests run the same steps over the seven pages. PowerPage does
// the same job for the three editions of the power page, with records made from one sample per
// edition and a named variant. Delays run on a hand-driven timer source where a page has one.
enum PageKind { Device, Beeper, Leds, Object, Debug, DateTime, Groups };

// One page bound to its object(s) on the fixture's session, as the main
// window binds them after a login.
struct BoundPage
{
    // The page and its objects have no Qt parent, so these pointers are their owners. Members are
    // destroyed in reverse order: the objects go first, then the page.
    std::unique_ptr<BaseSettingsWidget> page;
    std::vector<std::unique_ptr<QObject>> objects;
    // The operation number a save sends. The shared tests count messages with it, so it must match
    // the page's record and not merely its main object: the date and time page writes the device
    // record.
    int writeOperation = 0;
    int resetIndex = -1; // -1: the page resets without operation 2
};

// A page bound to one object of its own.
template <class Page, class Object>
BoundPage single(PanelSession *session, int writeOperation, int resetIndex)
{
    // Object and page are created without a parent because the returned struct takes both over.
    // The page gets its object before that, so a caller receives a page that is already bound.
    auto *object = new Object(session, nullptr);
    auto *page = new Page;
    page->setSettings(object);
    BoundPage b{std::unique_ptr<BaseSettingsWidget>(page), {}, writeOperation, resetIndex};
    b.objects.emplace_back(object);
    return b;
}

// Builds a page of the wanted kind. Tests cast the entries of objects by position, so the order in
// which the objects are added below is part of the contract.
BoundPage bindPage(PageKind kind, PanelFixture &f)
{
    PanelSession *s = f.session();
    switch (kind) {
    case Device:
        return single<DeviceSettingsWidget, DeviceSettings>(s, 117, 3);
    case Beeper: {
        // Values inside the inputs' ranges, as a panel sends them.
        BoundPage b = single<BeeperSettingsWidget, BeeperSettings>(s, 114, 5);
        auto *beeper = static_cast<BeeperSettings *>(b.objects[0].get());
        beeper->setAlarmVolume(60);
        beeper->setEventVolume(30);
        beeper->setBeepTime(120);
        b.page->cancelChangedSettings();
        return b;
    }
    case Leds:
        return single<LedsSettingsWidget, LedsSettings>(s, 115, 4);
    case Debug:
        return single<DebugSettingsWidget, DebugSettings>(s, 128, 12);
    case Groups:
        // The output groups have no reset through operation 2, hence -1. Their reset is checked
        // through the 16 written records.
        return single<OutputGroupsSettingsWidget, OutputGroupsSettings>(s, 129, -1);
    case Object: {
        auto *o = new ObjectSettings(s, nullptr);
        // These delays are the starting point of the take delay tests: 30 seconds each for the
        // alarm and the take delay.
        o->setNumber(12);
        o->setAlarmDelay(30);
        o->setTakeDelay(30);
        o->setAutoTakeDelay(60);
        auto *w = new WirelessSettings(s, nullptr);
        auto *p = new ObjectSettingsWidget;
        p->setObjectSettings(o);
        p->setWirelessSettings(w);
        BoundPage b{std::unique_ptr<BaseSettingsWidget>(p), {}, 116, 1};
        // Index 0 is the object's own settings and index 1 the radio settings. The page needs
        // both.
        b.objects.emplace_back(o);
        b.objects.emplace_back(w);
        return b;
    }
    case DateTime: {
        auto *d = new DeviceSettings(s, nullptr);
        auto *o = new DateTimeSettings(s, nullptr);
        // The date and time object is given the settings of the device object, so the device
        // object has to exist first.
        o->setDeviceSettings(d->getSettings());
        auto *p = new DateTimeSettingsWidget;
        p->setDeviceSettings(d);
        p->setSettings(o);
        // Writes with 117, the same operation as the device page, because time source and zone are
        // part of the device record. Here index 0 is the date and time object and index 1 the
        // device object.
        BoundPage b{std::unique_ptr<BaseSettingsWidget>(p), {}, 117, 2};
        b.objects.emplace_back(o);
        b.objects.emplace_back(d);
        return b;
    }
    }
    // Reached for a value outside the enumeration. The page pointer is then null.
    return {};
}

// Returns null when the page has no such button. The read-only test uses this to skip buttons that
// a page lacks.
QPushButton *settingsPageButton(QWidget *page, const char *name)
{
    return page->findChild<QPushButton *>(QLatin1String(name));
}

// The signal that switches a page on, as the coordinator sends it.
void switchOn(PanelFixture &f)
{
    // The order is that of a login: access first, then the panel type, then ready. Some pages ask
    // the panel for data on ready, so tests that count messages clear the record afterwards.
    emit f.coordinator.loginSuccessful();
    emit f.coordinator.setKestrinType();
    emit f.coordinator.ready();
}

int countOf(const PanelFixture &f, int operation)
{
    return f.count(operation);
}

} // namespace

class TestSettingsPages : public QObject
{
    Q_OBJECT
private slots:
    void lifeCycle_data();
    void lifeCycle();
    void readOnlyUserWritesNothing_data();
    void readOnlyUserWritesNothing();
    void formRows_data();
    void formRows();

    void deviceDependentBoxes();
    void beeperKeepsBitsWithoutBoxes();
    void beeperEmptySectionWritesNothing();
    void ledListsPerEdition_data();
    void ledListsPerEdition();
    void ledValuesAreFunctions();
    void debugSaveAndMacReset();
    void zoneOffsets_data();
    void zoneOffsets();
    void dateTimeSaveSequence();
    void dateTimeUnknownZoneKept();
    void keepsWhatTheInputsCannotShow_data();
    void keepsWhatTheInputsCannotShow();
    void clockRollsIntoNextDay();
    void objectTakeDelayRelayed();
    void objectTakeDelayOfARecord_data();
    void objectTakeDelayOfARecord();
    void groupsStatusAndReset();
    void powerTexts_data();
    void powerTexts();
    void powerPages_data();
    void powerPages();
    void powerDeviceStatus_data();
    void powerDeviceStatus();
    void powerPagesEmptiedWhileViewing();
};

// One row per page kind. The read-only test calls this function as well, so a page added here is
// covered by both tests.
void TestSettingsPages::lifeCycle_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("device") << int(Device);
    QTest::newRow("beeper") << int(Beeper);
    QTest::newRow("leds") << int(Leds);
    QTest::newRow("object") << int(Object);
    QTest::newRow("debug") << int(Debug);
    QTest::newRow("date and time") << int(DateTime);
    QTest::newRow("output groups") << int(Groups);
}

// Save writes the block once; the reset question answered No sends nothing,
// Yes sends operation 2 with the block's value; an unchanged page reports no
// unsaved change.
void TestSettingsPages::lifeCycle()
{
    QFETCH(int, kind);
    PanelFixture f;
    ManualTimerSource timers;
    ModalAnswerer answers;
    BoundPage b = bindPage(PageKind(kind), f);
    // The date and time page sends its record after a pause. With the manual source the test moves
    // that pause forward itself instead of waiting.
    if (auto *dt = qobject_cast<DateTimeSettingsWidget *>(b.page.get()))
        dt->setTimerSource(&timers);
    switchOn(f);
    // Binding and login must not look like an edit, or the user would be asked about changes
    // nobody made.
    QVERIFY(!b.page->checkChanges());
    QPushButton *save = settingsPageButton(b.page.get(), "pbSave");
    QPushButton *reset = settingsPageButton(b.page.get(), "pbReset");
    QVERIFY(save->isEnabled());
    QVERIFY(reset->isEnabled());

    save->click();
    // Covers the 100 ms pause of the date and time page. For the other kinds no timer hangs on
    // this source and the step does nothing.
    timers.advance(100);
    // The output groups page writes one record per group, 16 in total, where the other pages write
    // a single block.
    const int expected = kind == Groups ? 16 : 1;
    QCOMPARE(countOf(f, b.writeOperation), expected);

    f.sent.clear();
    answers.answer(QMessageBox::No);
    reset->click();
    // Waits until the question has been answered. Checking the record before that could pass
    // simply because nothing had happened yet.
    QTRY_COMPARE(answers.pendingAnswers(), 0);
    QVERIFY(f.sent.isEmpty());
    answers.answer(QMessageBox::Yes);
    reset->click();
    QTRY_COMPARE(answers.pendingAnswers(), 0);
    if (b.resetIndex >= 0) {
        // The whole list is compared, so a reset that also saved the page or asked twice would
        // fail.
        QCOMPARE(f.requests(), (QList<QPair<int, int>>{{2, b.resetIndex}}));
    } else {
        // The output groups are emptied and written instead.
        QCOMPARE(countOf(f, 2), 0);
        QCOMPARE(countOf(f, 129), 16);
        timers.advance(2000);
    }
    QCOMPARE(answers.unexpectedCount(), 0);
}

void TestSettingsPages::readOnlyUserWritesNothing_data()
{
    lifeCycle_data();
    QTest::addColumn<bool>("viewing");
}

// Without write access, and while a file is viewed, Save and Reset are off
// and nothing reaches the panel through them.
void TestSettingsPages::readOnlyUserWritesNothing()
{
    QFETCH(int, kind);
    // Runs both reasons for refusal in turn with a fresh fixture: viewing with full access, then a
    // live session with read access.
    for (bool viewing : {false, true}) {
        PanelFixture f;
        ModalAnswerer answers;
        if (viewing)
            f.session()->setViewingMode(true);
        else
            f.coordinator.setLoginAccess(USER_ACCESS_READ);
        BoundPage b = bindPage(PageKind(kind), f);
        switchOn(f);
        // Login may have made the page request data, which a read-only user is allowed to do. From
        // here on nothing may be sent.
        f.sent.clear();
        for (const char *name : {"pbSave", "pbReset", "pbResetMac"}) {
            if (QPushButton *pb = settingsPageButton(b.page.get(), name)) {
                QVERIFY2(!pb->isEnabled(), name);
                // click() does nothing on a disabled button, so the signal is raised directly. The
                // slots behind it must refuse on their own, without a question, which
                // unexpectedCount confirms.
                QMetaObject::invokeMethod(pb, "clicked");
            }
        }
        // The way the main window would save unsaved changes goes past the buttons, so it is
        // checked separately.
        b.page->saveChangedSettings();
        QVERIFY(f.sent.isEmpty());
        QCOMPARE(answers.unexpectedCount(), 0);
    }
}

// Labels that are hidden or empty are left out by the test, so the rows list just the texts a user
// can read. The comparison is on the whole list: a row added to a page must be added here at the
// same place.
void TestSettingsPages::formRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("device") << int(Device)
                            << QStringList{"Allow configuration with closed case",
                                           "Send repeated alarms for same partition",
                                           "Send repeated alarms for same sensor",
                                           "Send repeated fire alarms for same partition",
                                           "Send repeated fire alarms for same sensor",
                                           "Send repeated event for every take on and take off",
                                           "Send repeated event for every take on and take off to outputs"};
    QTest::newRow("beeper") << int(Beeper)
                            << QStringList{"Enable beeper", "Beep time (sec)", "Event volume", "Alarm volume"};
    QTest::newRow("leds") << int(Leds)
                          << QStringList{"Led 1", "Led 2", "Led 3", "Led 4", "Alarm sensors led mode:",
                                         "Fire sensors led mode:", "Technology sensors led mode:"};
    QTest::newRow("object") << int(Object)
                            << QStringList{"Name:", "№", "Take delay", "Alarm delay", "Auto take time",
                                           "Alarm on sensor loss", "Take with lost sensors",
                                           "Take with failed sensors", "Force take with alarm sensors"};
    QTest::newRow("debug") << int(Debug) << QStringList{"Test server", "MAC address"};
    QTest::newRow("date and time") << int(DateTime)
                                   << QStringList{"Current device time:", "Server address:", "Date and time:",
                                                  "Timezone:"};
    QTest::newRow("output groups") << int(Groups) << QStringList{"Output groups names"};
}

// Each page shows exactly its rows' texts, top to bottom: no title of its own
// above them (the settings list names the page) and no row beyond its inputs.
void TestSettingsPages::formRows()
{
    QFETCH(int, kind);
    QFETCH(QStringList, rows);
    PanelFixture f;
    BoundPage b = bindPage(PageKind(kind), f);
    switchOn(f);
    QStringList shown;
    for (const QLabel *label : b.page->findChildren<QLabel *>()) {
        // The page itself is not shown, which makes isVisible false throughout. isHidden tells
        // whether a label was hidden on its own account.
        if (!label->isHidden() && !label->text().isEmpty())
            shown << label->text();
    }
    QCOMPARE(shown, rows);
}

void TestSettingsPages::deviceDependentBoxes()
{
    PanelFixture f;
    BoundPage b = bindPage(Device, f);
    auto *page = static_cast<DeviceSettingsWidget *>(b.page.get());
    auto *device = static_cast<DeviceSettings *>(b.objects[0].get());
    switchOn(f);
    auto record = zeroed<s_ExtMemDataDevice>();
    // A zeroed record clears the options first, so the two set below are the ones that count. The
    // setters don't go through a record, hence the explicit settingsUpdated.
    device->settings(record);
    device->enableLowPowerMode(true);
    device->setRepeatAlarm(true); // sensor level set, partition level clear
    page->settingsUpdated();
    auto *partition = page->findChild<QCheckBox *>(QStringLiteral("cbRepeatAlarmForPartition"));
    auto *sensor = page->findChild<QCheckBox *>(QStringLiteral("cbRepeatAlarm"));
    // The stored sensor option is shown although its box is disabled, because the partition option
    // it depends on is off. Showing it unchecked would count as a change and lose the value on
    // saving.
    QVERIFY(sensor->isChecked());
    QVERIFY(!sensor->isEnabled());
    QVERIFY(!page->checkChanges());
    page->saveSettings();
    // Saving keeps the sensor option the user couldn't reach, and switches the low power mode off.
    QVERIFY(device->repeatAlarm());
    QVERIFY(!device->lowPowerModeEnabled());

    partition->setChecked(true);
    // Turning the partition box on frees the sensor box but clears it, so the sensor option has to
    // be chosen anew.
    QVERIFY(sensor->isEnabled());
    QVERIFY(!sensor->isChecked());
    sensor->setChecked(true);
    // Turning it off again clears and locks the sensor box. The page now shows both off while the
    // object still holds the sensor option, which is a difference, so checkChanges reports it.
    partition->setChecked(false);
    QVERIFY(!sensor->isEnabled());
    QVERIFY(!sensor->isChecked());
    QVERIFY(page->checkChanges());
    page->cancelChangedSettings();
    QVERIFY(!page->checkChanges());
}

void TestSettingsPages::beeperKeepsBitsWithoutBoxes()
{
    PanelFixture f;
    BoundPage b = bindPage(Beeper, f);
    auto *page = static_cast<BeeperSettingsWidget *>(b.page.get());
    auto *beeper = static_cast<BeeperSettings *>(b.objects[0].get());
    switchOn(f);
    auto record = zeroed<s_ExtMemDataBeeper>();
    // Several of these bits have no box on the page. They must neither show up as a change nor get
    // lost on saving.
    record.sett.EnabledEvents.all = 0xFFFF0409u; // bits 0, 3, 10 and the high word
    record.sett.AlarmEventTimeSec = 30;
    record.sett.BeepAlarmVolume = 50;
    record.sett.BeepEventVolume = 40;
    beeper->settings(record);
    beeper->enableBeeper(true);
    page->settingsUpdated();
    QVERIFY(!page->checkChanges());
    // Fire is bit 12. Saving must add it to the stored word: 0xFFFF0409 becomes 0xFFFF1409, with
    // the high word and the low bits untouched.
    page->findChild<QCheckBox *>(QStringLiteral("cbFire"))->setChecked(true);
    QVERIFY(page->checkChanges());
    page->saveSettings();
    QCOMPARE(beeper->events().all, 0xFFFF0409u | (1u << 12));
    // Receiving the record and refreshing the page wrote nothing, so the single write is the
    // user's save.
    QCOMPARE(countOf(f, 114), 1);

    // Switching the sounder off disables its inputs but not the switch.
    auto *enable = page->findChild<QCheckBox *>(QStringLiteral("cbEnableBeeper"));
    enable->setChecked(false);
    QVERIFY(!page->findChild<QSlider *>(QStringLiteral("hsAlarmVolume"))->isEnabled());
    // The switch and the Save button have to stay usable, otherwise the sounder could neither be
    // turned on again nor its new state be saved.
    QVERIFY(enable->isEnabled());
    QVERIFY(settingsPageButton(page, "pbSave")->isEnabled());
}

void TestSettingsPages::beeperEmptySectionWritesNothing()
{
    PanelFixture f;
    BeeperSettings beeper(f.session(), nullptr);
    beeper.enableBeeper(true);
    // An empty object and a null value both count as read successfully, but they carry nothing to
    // apply. The panel gets no write and the enabled sounder stays enabled.
    QVERIFY(beeper.fromJSON(QJsonObject(), ConfigVersion::V200));
    QVERIFY(beeper.fromJSON(QJsonValue(), ConfigVersion::V200));
    QVERIFY(f.sent.isEmpty());
    QVERIFY(beeper.beeperEnabled());
    // Bit 31 makes the number negative as an int, -2147483646. Reading it back must restore the
    // same 32 bits, and one field is enough to cause a write.
    QVERIFY(beeper.fromJSON(QJsonObject{{QStringLiteral("EnabledEvents"), int(0x80000002u)}}, ConfigVersion::V200));
    QCOMPARE(beeper.events().all, 0x80000002u);
    QCOMPARE(countOf(f, 114), 1);
}

// The edition without outputs offers three functions fewer, 17 instead of 20. For isp0 the lists
// are still filled, but the group with the front LEDs is hidden.
void TestSettingsPages::ledListsPerEdition_data()
{
    QTest::addColumn<int>("isp");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("frontShown");
    QTest::newRow("isp0: hidden") << int(isp0) << 20 << false;
    QTest::newRow("isp2: no outputs") << int(isp2) << 17 << true;
    QTest::newRow("LTE") << int(LTE) << 20 << true;
}

void TestSettingsPages::ledListsPerEdition()
{
    QFETCH(int, isp);
    QFETCH(int, items);
    QFETCH(bool, frontShown);
    PanelFixture f;
    auto *model = new PartitionModel(f.session(), nullptr);
    f.coordinator.setPartitionModel(model);
    // The edition is set before the page is bound, so the lists are filled for it from the start.
    f.session()->compatProxy().setType(KestrinIsp(isp), 0, 0, 0x200);
    BoundPage b = bindPage(Leds, f);
    auto *page = static_cast<LedsSettingsWidget *>(b.page.get());
    QCOMPARE(page->ledList(1)->count(), items);
    // The page is not on screen, so isVisibleTo asks whether the group would show if its page did.
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("gbFrontLEDs"))->isVisibleTo(page), frontShown);
    QCOMPARE(page->ledList(4)->itemText(0), QStringLiteral("Disable"));
}

void TestSettingsPages::ledValuesAreFunctions()
{
    PanelFixture f;
    auto *model = new PartitionModel(f.session(), nullptr);
    f.coordinator.setPartitionModel(model);
    f.session()->compatProxy().setType(LTE, 0, 0, 0x200);
    BoundPage b = bindPage(Leds, f);
    auto *page = static_cast<LedsSettingsWidget *>(b.page.get());
    auto *leds = static_cast<LedsSettings *>(b.objects[0].get());
    switchOn(f);
    QComboBox *led1 = page->ledList(1);
    led1->setCurrentIndex(led1->findText(QStringLiteral("Out1")));
    // The position is looked up in the list of LED 1 and used for LED 2, which works as long as
    // both lists hold the same items in the same order.
    page->ledList(2)->setCurrentIndex(led1->findText(QStringLiteral("Work")));
    page->saveSettings();
    // What is stored is the LED function and not the position in the list. The two can differ, as
    // itemValue shows by turning 9 into 12.
    QCOMPARE(int(leds->ledMode(1)), int(LED_FUNC_OUT1));
    QCOMPARE(int(leds->ledMode(2)), int(LED_FUNC_WORK));
    QCOMPARE(LedsSettingsWidget::itemValue(9, 16), 12);

    // On an edition without outputs a stored output function shows no item,
    // reports no change and is kept on saving.
    f.session()->compatProxy().setType(isp2, 0, 0, 0x200);
    page->settingsUpdated();
    QCOMPARE(led1->currentIndex(), -1);
    QVERIFY(!page->checkChanges());
    page->saveSettings();
    // An empty selection stands for "leave it as it is". Storing a replacement would overwrite a
    // function the user never touched.
    QCOMPARE(int(leds->ledMode(1)), int(LED_FUNC_OUT1));
}

void TestSettingsPages::debugSaveAndMacReset()
{
    PanelFixture f;
    ModalAnswerer answers;
    BoundPage b = bindPage(Debug, f);
    auto *page = static_cast<DebugSettingsWidget *>(b.page.get());
    switchOn(f);
    // Sets the address that the reset is expected to bring back.
    f.coordinator.setDefaultMacAddress(QStringLiteral("02:00:00:12:34:56"));
    auto *check = page->findChild<QCheckBox *>(QStringLiteral("cbTestServer"));
    check->setChecked(true);
    QVERIFY(page->checkChanges());
    // The MAC address alone is no unsaved change.
    page->cancelChangedSettings();
    page->findChild<QLineEdit *>(QStringLiteral("leMacAddress"))->setText(QStringLiteral("02:00:00:00:00:01"));
    QVERIFY(!page->checkChanges());

    answers.answer(QMessageBox::No);
    settingsPageButton(page, "pbResetMac")->click();
    QTRY_COMPARE(answers.pendingAnswers(), 0);
    // The record was not cleared since login, so this also shows that ticking the box and
    // cancelling sent nothing.
    QVERIFY(f.sent.isEmpty());
    answers.answer(QMessageBox::Yes);
    settingsPageButton(page, "pbResetMac")->click();
    QTRY_COMPARE(answers.pendingAnswers(), 0);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("leMacAddress"))->text(),
             QStringLiteral("02:00:00:12:34:56"));
    // Confirming puts the default address back into the input and sends the debug block, operation
    // 128.
    QCOMPARE(f.requests().first().first, 128);
}

// Index 0 is UTC, 1 to 12 are the hours east of it and 13 to 24 the hours west. Up to 12 the
// offset is index * 3600, as in 3 * 3600 = 10800. From 13 on it is (12 - index) * 3600, so 24
// gives -43200.
void TestSettingsPages::zoneOffsets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::newRow("UTC") << 0 << 0;
    QTest::newRow("Moscow") << 3 << 10800;
    QTest::newRow("Kamchatka") << 12 << 43200;
    QTest::newRow("minus one") << 13 << -3600;
    QTest::newRow("minus twelve") << 24 << -43200;
}

void TestSettingsPages::zoneOffsets()
{
    QFETCH(int, index);
    QFETCH(int, offset);
    const QStringList zones = DateTimeSettingsWidget::zoneTexts();
    // UTC, twelve zones ahead and twelve behind make 25. The saved offset is derived from the item
    // text, so changing a text can change what is saved.
    QCOMPARE(zones.size(), 25);
    QCOMPARE(DateTimeSettingsWidget::zoneOffset(zones[index]), offset);
}

void TestSettingsPages::dateTimeSaveSequence()
{
    PanelFixture f;
    ManualTimerSource timers;
    BoundPage b = bindPage(DateTime, f);
    auto *page = static_cast<DateTimeSettingsWidget *>(b.page.get());
    page->setTimerSource(&timers);
    auto *device = static_cast<DeviceSettings *>(b.objects[1].get());
    switchOn(f);

    // GSM time: no clock write, the device record after the pause.
    page->saveSettings();
    QVERIFY(f.sent.isEmpty());
    timers.advance(99);
    QVERIFY(f.sent.isEmpty());
    timers.advance(1);
    QCOMPARE(f.requests(), (QList<QPair<int, int>>{{117, 0}}));

    // Manual time in Moscow: the clock in UTC first, then the record.
    f.sent.clear();
    page->findChild<QRadioButton *>(QStringLiteral("rbUseManualDateTime"))->setChecked(true);
    page->zoneList()->setCurrentIndex(3);
    // Typed as local time of the chosen zone. Noon in Moscow is 12:00 minus 10800 seconds, so the
    // clock must be set to 09:00 UTC.
    page->manualTimeEdit()->setDateTime(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    QVERIFY(page->checkChanges());
    page->saveSettings();
    // At this moment the clock is the one message sent. The device record with zone and time
    // source follows after the pause, never before the clock.
    QCOMPARE(f.requests(), (QList<QPair<int, int>>{{100, 0}}));
    const QByteArray clock = RecordingSession::payload(f.sent.first());
    u_DateSTM32F4xx date;
    u_TimeSTM32F4xx time;
    std::memcpy(&date, clock.constData(), 4);
    std::memcpy(&time, clock.constData() + 4, 4);
    const QDateTime written = static_cast<DateTimeSettings *>(b.objects[0].get())->dateTime();
    QCOMPARE(written, QDateTime(QDate(2024, 5, 10), QTime(9, 0), Qt::UTC));
    timers.advance(100);
    QCOMPARE(f.count(117), 1);
    // The zone and the choice of manual time end up in the device object and not in the date and
    // time object.
    QCOMPARE(device->tzOffset(), 10800);
    QVERIFY(device->useManualTime());
}

void TestSettingsPages::dateTimeUnknownZoneKept()
{
    PanelFixture f;
    ManualTimerSource timers;
    BoundPage b = bindPage(DateTime, f);
    auto *page = static_cast<DateTimeSettingsWidget *>(b.page.get());
    page->setTimerSource(&timers);
    auto *device = static_cast<DeviceSettings *>(b.objects[1].get());
    switchOn(f);
    auto record = zeroed<s_ExtMemDataDevice>();
    // 19800 seconds are five and a half hours, while the list goes in whole hours. Saving an
    // untouched page must not replace the offset with that of some listed zone.
    record.sett.tzOffset = 19800; // UTC+05:30 has no item
    record.sett.timeSource = TimeSourceNTPServer;
    device->settings(record);
    page->saveSettings();
    timers.advance(100);
    QCOMPARE(device->tzOffset(), 19800);
    // A zone the user picks is saved.
    page->zoneList()->setCurrentIndex(1);
    // Once the user picks an item, the kept offset gives way: index 1 saves 3600.
    page->saveSettings();
    timers.advance(100);
    QCOMPARE(device->tzOffset(), 3600);
}

void TestSettingsPages::keepsWhatTheInputsCannotShow_data()
{
    QTest::addColumn<int>("kind");
    // The record the panel sends, sealed.
    QTest::addColumn<QByteArray>("record");
    // Takes the record by value and seals the copy, then returns its raw bytes. The test compares
    // the saved payload with these bytes, so the seal has to match as well.
    const auto bytes = [](auto record) {
        records::sealSettings(record);
        return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
    };
    // Parameters are event volume, alarm volume and beep time, in that order. The casts to 16 bits
    // let 65535 through as the largest value the field can hold.
    const auto beeper = [&](int eventVolume, int alarmVolume, int beepTime) {
        auto r = zeroed<s_ExtMemDataBeeper>();
        r.sett.BeepEventVolume = uint16_t(eventVolume);
        r.sett.BeepAlarmVolume = uint16_t(alarmVolume);
        r.sett.AlarmEventTimeSec = uint16_t(beepTime);
        return bytes(r);
    };
    QTest::newRow("sounder below the ranges") << int(Beeper) << beeper(0, 0, 0);
    QTest::newRow("sounder beyond the ranges") << int(Beeper) << beeper(101, 65535, 9);
    auto leds = zeroed<s_ExtMemDataLeds>();
    // Two of the three modes have no item in their lists. The third is a regular one, so known and
    // unknown values are mixed in one record.
    leds.sett.GlobalAlarmSensorsLedEnDis = e_GlobalSensorsLedEnDis(3);
    leds.sett.GlobalFireSensorsLedEnDis = e_GlobalSensorsLedEnDis(255);
    leds.sett.GlobalTechnologySensorsLedEnDis = gsledAllSensorsLedOff;
    QTest::newRow("LED modes outside the lists") << int(Leds) << bytes(leds);
    auto device = zeroed<s_ExtMemDataDevice>();
    // The time source is part of the device record, so this row feeds a device record to the date
    // and time page.
    device.sett.timeSource = e_TimeSource(9);
    QTest::newRow("unknown time source") << int(DateTime) << bytes(device);
}

// A value the panel holds that an input cannot show is shown as it is (or,
// for a choice of radio buttons, by none checked), not counted as a change
// and saved back unchanged.
void TestSettingsPages::keepsWhatTheInputsCannotShow()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, record);
    PanelFixture f;
    ManualTimerSource timers;
    // Bound and switched on with ordinary values first. The odd record then arrives as it would
    // from a panel on an open page.
    BoundPage b = bindPage(PageKind(kind), f);
    switchOn(f);
    switch (kind) {
    case Beeper: {
        s_ExtMemDataBeeper r;
        // Copied into a proper struct because the bytes of a QByteArray need not be aligned for
        // it.
        std::memcpy(&r, record.constData(), sizeof r);
        static_cast<BeeperSettings *>(b.objects[0].get())->settings(r);
        // A slider normally clamps a value to its range, which would turn 0 into 1 and 101 into
        // 100. The raw value must appear instead, as a clamped one would be saved as if the user
        // had chosen it.
        QCOMPARE(b.page->findChild<QSlider *>(QStringLiteral("hsEventVolume"))->value(), int(r.sett.BeepEventVolume));
        QCOMPARE(b.page->findChild<QSlider *>(QStringLiteral("hsAlarmVolume"))->value(), int(r.sett.BeepAlarmVolume));
        QCOMPARE(b.page->findChild<QSpinBox *>(QStringLiteral("sbBeepTime"))->value(), int(r.sett.AlarmEventTimeSec));
        break;
    }
    case Leds: {
        s_ExtMemDataLeds r;
        std::memcpy(&r, record.constData(), sizeof r);
        static_cast<LedsSettings *>(b.objects[0].get())->settings(r);
        // A mode without an item is shown as its bare number.
        QCOMPARE(b.page->findChild<QComboBox *>(QStringLiteral("cbGlobalAlarmSensLedMode"))->currentText(),
                 QStringLiteral("3"));
        QCOMPARE(b.page->findChild<QComboBox *>(QStringLiteral("cbGlobalFireSensLedMode"))->currentText(),
                 QStringLiteral("255"));
        break;
    }
    default: {
        // This case is the date and time page, the one whose save waits for a timer.
        static_cast<DateTimeSettingsWidget *>(b.page.get())->setTimerSource(&timers);
        s_ExtMemDataDevice r;
        std::memcpy(&r, record.constData(), sizeof r);
        static_cast<DeviceSettings *>(b.objects[1].get())->settings(r);
        // The three buttons stand for the known time sources. Checking one of them for source 9
        // would claim a choice that the panel doesn't hold.
        for (const char *source : {"rbUseGSMDateTime", "rbUseNTPServer", "rbUseManualDateTime"})
            QVERIFY2(!b.page->findChild<QRadioButton *>(QLatin1String(source))->isChecked(), source);
        break;
    }
    }
    QVERIFY(!b.page->checkChanges());
    // Clears what login and the record may have caused, so that the one message counted below is
    // the save.
    f.sent.clear();
    static_cast<BaseSettingsWidget *>(b.page.get())->saveChangedSettings();
    timers.advance(100);
    QCOMPARE(f.count(b.writeOperation), 1);
    // Byte for byte the same record, unknown values included.
    QCOMPARE(RecordingSession::payload(f.sent.last()), record);

    // What the user chooses instead is saved, within the input's own range.
    if (kind == Beeper) {
        auto *volume = b.page->findChild<QSlider *>(QStringLiteral("hsEventVolume"));
        // Picking a value ends the exception: the slider is back to its own range of 1 to 100, so
        // the user can't return to the odd value by dragging.
        volume->setValue(50);
        QCOMPARE(volume->value(), 50);
        QCOMPARE(volume->minimum(), 1);
        QCOMPARE(volume->maximum(), 100);
        QVERIFY(b.page->checkChanges());
    }
}

void TestSettingsPages::clockRollsIntoNextDay()
{
    PanelFixture f;
    ManualTimerSource timers;
    DateTimeSettingsWidget page;
    page.setTimerSource(&timers);
    // No object is bound, since the running clock needs just the timer. One tick of 1000 ms after
    // 23:59:59 has to carry through hour, day, month and year.
    page.currentTimeEdit()->setDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    timers.advance(1000);
    QCOMPARE(page.currentTimeEdit()->dateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
}

void TestSettingsPages::objectTakeDelayRelayed()
{
    PanelFixture f;
    BoundPage b = bindPage(Object, f);
    auto *page = static_cast<ObjectSettingsWidget *>(b.page.get());
    auto *object = static_cast<ObjectSettings *>(b.objects[0].get());
    auto *takeDelay = page->findChild<QSpinBox *>(QStringLiteral("sbTakeDelay"));
    switchOn(f);
    f.sent.clear();
    // The session announces a longer take delay (the radio page saved a
    // longer work interval, a device's energy saving was confirmed), which
    // the radio relays: written at once.
    f.session()->setTakeDelay(120);
    QCOMPARE(f.count(116), 1);
    s_ExtMemDataObject sent;
    records::readRecord(RecordingSession::payload(f.recording.withOperation(_MenuConfigWriteObject).last()), sent, 0);
    // The take delay travels as TimeForExitSec and the alarm delay as TimeForEnterSec. The second
    // must keep its 30.
    QCOMPARE(int(sent.sett.TimeForExitSec), 120);
    QCOMPARE(int(sent.sett.TimeForEnterSec), 30);
    QCOMPARE(object->takeDelay(), 120);
    QCOMPARE(takeDelay->value(), 120);
    QVERIFY(!page->checkChanges());

    // The user's save writes once, also with a new take delay.
    takeDelay->setValue(150);
    page->findChild<QSpinBox *>(QStringLiteral("sbAlarmDelay"))->setValue(40);
    page->saveSettings();
    QCOMPARE(f.count(116), 2);
    records::readRecord(RecordingSession::payload(f.recording.withOperation(_MenuConfigWriteObject).last()), sent, 0);
    QCOMPARE(int(sent.sett.TimeForExitSec), 150);
    QCOMPARE(int(sent.sett.TimeForEnterSec), 40);
    QCOMPARE(int(f.session()->getTakeDelay()), 150);

    // The minimum take delay goes to the main window's status bar; the
    // input takes it as its minimum.
    QSignalSpy message(page, &ObjectSettingsWidget::statusBarMessage);
    // Raises the lower limit of the input, not the stored value. The input held 150 and can't show
    // less than 180 any more, so it moves to 180 while the object keeps 150.
    object->setMinimumTakeDelay(180);
    QCOMPARE(message.count(), 1);
    QCOMPARE(message.at(0).at(0).toString(), QStringLiteral("Minimum take delay updated: 180 sec"));
    QCOMPARE(takeDelay->minimum(), 180);
    // Shown raised, the take delay is a change to save: the question says
    // what the panel holds and what saving writes.
    QVERIFY(page->checkChanges());
    QCOMPARE(page->changedValues(),
             QStringList{QStringLiteral("Take delay: the panel holds 150, saving writes 180")});

    // A record that fails the version test is dropped.
    auto record = zeroed<s_ExtMemDataObject>();
    record.settingsVersion.compatible = 1;
    record.settingsVersion.critical = 2;
    object->objectDataReceived(record);
    QCOMPARE(object->takeDelay(), 150);
}

// The test sets the work interval to 120. With energy saving, a received 60 is raised to 120. If
// the session still held 30, the raise and the session's new copy each cause a write, hence two.
// If it held 120 already, one write is enough. Without energy saving 60 stays, but 45 against a
// session copy of 30 is written back once.
void TestSettingsPages::objectTakeDelayOfARecord_data()
{
    QTest::addColumn<bool>("energySaving");
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("sessionDelay");
    QTest::addColumn<int>("stored");
    // The take delays of the records written, in order.
    QTest::addColumn<QList<int>>("written");
    QTest::addColumn<bool>("box");
    QTest::newRow("raised, then the session's new copy") << true << 60 << 30 << 120 << QList<int>{120, 120} << true;
    QTest::newRow("raised to the session's copy") << true << 60 << 120 << 120 << QList<int>{120} << true;
    QTest::newRow("long enough") << true << 120 << 120 << 120 << QList<int>{} << false;
    QTest::newRow("longer") << true << 300 << 300 << 300 << QList<int>{} << false;
    QTest::newRow("no device saves energy") << false << 60 << 60 << 60 << QList<int>{} << false;
    QTest::newRow("another than the session's copy") << false << 45 << 30 << 45 << QList<int>{45} << false;
}

// A record from the panel: a take delay below the work interval while a
// device saves energy is raised and written back, and the box says so; a
// take delay other than the session's copy is written back once.
void TestSettingsPages::objectTakeDelayOfARecord()
{
    QFETCH(bool, energySaving);
    QFETCH(int, received);
    QFETCH(int, sessionDelay);
    QFETCH(int, stored);
    QFETCH(QList<int>, written);
    QFETCH(bool, box);
    PanelFixture f;
    BoundPage b = bindPage(Object, f);
    auto *page = static_cast<ObjectSettingsWidget *>(b.page.get());
    auto *object = static_cast<ObjectSettings *>(b.objects[0].get());
    switchOn(f);
    // The session asks this function whether a device saves energy. The flag is captured by value,
    // so the function doesn't refer to a local variable of the test.
    f.session()->setEnergySavingSource([energySaving] { return energySaving; });
    f.session()->setWorkInterval(120);
    // Setting the session's delay can itself make the object write, as the relayed change does.
    // The record of messages is therefore cleared after it.
    f.session()->setTakeDelay(quint16(sessionDelay));
    f.sent.clear();
    QSignalSpy minimum(f.session(), &PanelSession::minimumTakeDelayRequested);
    ModalAnswerer answerer;
    // Queued for rows without a box as well. There the empty seenTexts shows that it was not used.
    answerer.answer(QMessageBox::Ok);

    auto record = zeroed<s_ExtMemDataObject>();
    records::setName(record.name, QStringLiteral("Site"));
    record.crc32Name = records::nameCrc(record.name);
    record.sett.Number = 12;
    record.sett.TimeForEnterSec = 30;
    record.sett.TimeForAutoTake = 60;
    record.sett.TimeForExitSec = uint16_t(received);
    // Sealing follows the last change to the settings. A field set later would no longer be
    // covered by the seal.
    records::sealSettings(record);
    emit f.protocol.objectData(record);
    QCOMPARE(object->takeDelay(), stored);
    QCOMPARE(page->findChild<QSpinBox *>(QStringLiteral("sbTakeDelay"))->value(), stored);
    QList<int> delays;
    // Looks at the written records one by one: name and alarm delay must come through unharmed,
    // and the list of take delays must match in length and order.
    for (const QByteArray &message : f.recording.withOperation(_MenuConfigWriteObject)) {
        s_ExtMemDataObject sent;
        records::readRecord(RecordingSession::payload(message), sent, 0);
        QCOMPARE(records::nameText(sent.name), QStringLiteral("Site"));
        QCOMPARE(int(sent.sett.TimeForEnterSec), 30);
        delays << sent.sett.TimeForExitSec;
    }
    QCOMPARE(delays, written);
    // Whichever way a row takes, object, input and session agree in the end. A difference would
    // start another write with the next record.
    QCOMPARE(int(f.session()->getTakeDelay()), stored);
    // The session signal and the message box belong together: both appear when the delay was
    // raised and neither does otherwise.
    QCOMPARE(minimum.count(), box ? 1 : 0);
    if (box) {
        QCOMPARE(answerer.seenTexts(),
                 QStringList{QStringLiteral("Since one of the sensors has power-saving mode enabled, the minimum arm "
                                            "delay should be equal to the sensor polling period. The value has been "
                                            "increased to 120 seconds.")});
    } else {
        QVERIFY(answerer.seenTexts().isEmpty());
    }
    QVERIFY(!page->checkChanges());
}

void TestSettingsPages::groupsStatusAndReset()
{
    PanelFixture f;
    BoundPage b = bindPage(Groups, f);
    auto *page = static_cast<OutputGroupsSettingsWidget *>(b.page.get());
    // One below 0x200, the first version for which the page asks for the status of a group.
    f.session()->compatProxy().setSoftwareVersion(0x1FF);
    switchOn(f);
    // On ready the page reads the 16 groups, one request for each.
    QCOMPARE(f.count(63), 16);
    auto record = zeroed<s_ExtMemDataOutGroup>();
    // Four characters are copied without a terminator. The zeroed record supplies it.
    std::memcpy(record.groupName, "Hall", 4);
    record.groupScheduledControl.timeMin[0] = 480;
    emit f.protocol.outGroupSettings(4, record);
    // The reply is shown but no status is requested from the older version. The same reply after
    // the switch to 0x200 brings one request.
    QCOMPARE(f.count(65), 0);
    f.session()->compatProxy().setSoftwareVersion(0x200);
    emit f.protocol.outGroupSettings(4, record);
    QCOMPARE(f.count(65), 1); // once, though ready came before
    QCOMPARE(page->table()->item(4, OutputGroupsSettingsWidget::Name)->text(), QStringLiteral("Hall"));
    s_OutGroups state{};
    // State 2 is shown as "Enabled" in the row of the group the status belongs to.
    state.state = static_cast<e_OutGroupState>(2);
    emit f.protocol.outGroupStatus(4, state);
    QCOMPARE(page->table()->item(4, OutputGroupsSettingsWidget::Status)->text(), QStringLiteral("Enabled"));

    // A second ready adds no second handling of each reply.
    emit f.coordinator.ready();
    // The second ready reads the groups again. Those requests are dropped here, so the next count
    // covers a single reply. A handler connected twice would give 2.
    f.sent.clear();
    emit f.protocol.outGroupSettings(4, record);
    QCOMPARE(f.count(65), 1);

    // Saving keeps the schedule the panel sent.
    f.sent.clear();
    // Just the name has a cell to edit. The schedule lives in the stored record, so saving has to
    // change the name in that record and not build a new one.
    page->table()->item(4, OutputGroupsSettingsWidget::Name)->setText(QStringLiteral("Hall 2"));
    QVERIFY(page->checkChanges());
    page->saveSettings();
    QCOMPARE(f.count(129), 16);
    s_ExtMemDataOutGroup written;
    // The groups are written in order and the record was cleared before, so message 4 belongs to
    // group 4.
    std::memcpy(&written, RecordingSession::payload(f.sent[4]).constData(), sizeof written);
    QCOMPARE(int(written.groupScheduledControl.timeMin[0]), 480);
    QCOMPARE(page->statusLine()->text(), QStringLiteral("Names saved"));
}

// The limit lies between 100.5, which is shown, and 101, which is not. Values are printed without
// trailing zeros, so 40.0 reads "40 C". A comparison with NaN is false, so a check that looks just
// for too high values would let it through.
void TestSettingsPages::powerTexts_data()
{
    QTest::addColumn<float>("celsius");
    QTest::addColumn<QString>("text");
    QTest::newRow("21.5") << 21.5f << "21.5 C";
    QTest::newRow("negative") << -5.25f << "-5.25 C";
    QTest::newRow("whole") << 40.f << "40 C";
    QTest::newRow("just below the limit") << 100.5f << "100.5 C";
    QTest::newRow("101") << 101.f << "Invalid";
    QTest::newRow("NaN") << std::nanf("") << "Invalid";
}

void TestSettingsPages::powerTexts()
{
    QFETCH(float, celsius);
    QFETCH(QString, text);
    QCOMPARE(PowerStatusView::temperatureText(celsius), text);
    // Two decimals: the float nearest to 12.345 lies slightly above it and rounds up to 12.35.
    // Current and resistance are shown in thousandths, so 0.25 becomes 250 mA and 0.12 becomes 120
    // mOhm.
    QCOMPARE(PowerStatusView::voltageText(12.345f), QStringLiteral("12.35 V"));
    QCOMPARE(PowerStatusView::currentText(0.25f), QStringLiteral("250 mA"));
    QCOMPARE(PowerStatusView::resistanceText(0.12f), QStringLiteral("120 mOhm"));
    // The source text carries markup, and the line uses the sentence after the paragraph tag. An
    // empty text leaves the voltage with its leading space, which the rows for an unknown source
    // expect.
    QCOMPARE(PowerStatusView::mainPowerSourceText(QStringLiteral("<strong>A</strong> <p>Sentence"), 13.8f),
             QStringLiteral("Sentence (13.80 V)"));
    QCOMPARE(PowerStatusView::mainPowerSourceText(QString(), 0.f), QStringLiteral(" (0.00 V)"));
}

namespace {

// Records of the three editions as a panel sends them, changed by a variant:
// "sample" as they are, "battery 16" a disconnected battery, "state 0" every
// other part in state 0, "supply 9" the external supply (and battery) above
// their last codes, "hot" 101 degrees, "NaN" a temperature that is not a
// number, "source 7" an unknown main power source.
template <class R>
void applyPowerVariant(R &r, const QString &variant)
{
    // A template, because the three record types share these field names but are separate structs.
    // A variant that isn't known here leaves the record as the sample, so a misspelt name in a row
    // tests the sample.
    if (variant == QLatin1String("battery 16"))
        r.BatteryStatus = BatteryNotConnectOrReversePolarity;
    else if (variant == QLatin1String("hot"))
        r.DeviceTemp = 101.f;
    else if (variant == QLatin1String("NaN"))
        r.DeviceTemp = std::nanf("");
    else if (variant == QLatin1String("source 7"))
        r.MainPowerSource = static_cast<e_MainPowerSource>(7);
}

s_SupplyAndChargerIsp0 powerRecordIsp0(const QString &variant)
{
    auto r = zeroed<s_SupplyAndChargerIsp0>();
    // Chosen so that cutting off and rounding give different texts: 99.9 is shown as 99%, while
    // 0.0456 ohm is shown as 46 mOhm and 0.0123 A as 12 mA.
    r.BattChargeRate = 99.9f;
    r.BattInternalResistance = 0.0456f;
    r.BatteryCurr = 0.0123f;
    r.BatteryVolt = 13.f;
    r.MainSupplyVolt = 4.2f;
    r.GridVoltage = 229.8f;
    r.DeviceTemp = 23.5f;
    r.BatteryStatus = BatteryGood;
    r.GridStatus = GridVoltageGood;
    r.PowerStatus = ExtPowerVoltageGood;
    r.MainPowerSource = MainPS_IntBattery;
    applyPowerVariant(r, variant);
    if (variant == QLatin1String("state 0")) {
        r.GridStatus = PowerEventEventNone;
        r.PowerStatus = PowerEventEventNone;
    } else if (variant == QLatin1String("supply 9")) {
        // Each field gets a code that belongs to another part of the supply and lies above its
        // own. The page has to treat that as disconnected and show 0 V.
        r.PowerStatus = ExtBattDisconnected;
        r.GridStatus = ExtPowerDisconnected;
    }
    return r;
}

s_SupplyAndChargerIsp1 powerRecordIsp1(const QString &variant)
{
    auto r = zeroed<s_SupplyAndChargerIsp1>();
    r.BattChargeRate = 99.9f;
    r.BattVoltUnbalance = 2.36f;
    r.BattInternalResistance = 0.0456f;
    // Negative on purpose: the sign has to survive the conversion, and the row expects -250 mA.
    r.BatteryCurr = -0.25f;
    r.BatteryVolt = 13.f;
    r.MainSupplyVolt = 12.6f;
    r.ExtPowerVolt = 12.f;
    r.ExtBattVolt = 12.25f;
    r.DeviceTemp = -40.f;
    // Two seconds before midnight UTC, so a shift into the panel's zone must change the date too.
    // With 10800 seconds this becomes 02:59:58 on 10 March.
    r.dateLastTimeSyncUTC.Date32 = 0x0024C309; // 2024-03-09
    r.timeLastTimeSyncUTC.Time32 = 0x00235958; // 23:59:58 UTC
    r.BatteryStatus = BatteryCharging;
    r.ExtBattStatus = ExtBattVoltageGood;
    r.ExtPowerStatus = ExtPowerVoltageGood;
    r.MainPowerSource = MainPS_ExtPowerSupply;
    applyPowerVariant(r, variant);
    if (variant == QLatin1String("state 0")) {
        r.ExtBattStatus = PowerEventEventNone;
        r.ExtPowerStatus = PowerEventEventNone;
    } else if (variant == QLatin1String("supply 9")) {
        r.ExtPowerStatus = ExtBattDisconnected;
        r.ExtBattStatus = BatteryDischarged;
    }
    return r;
}

s_SupplyAndChargerIsp2 powerRecordIsp2(const QString &variant)
{
    auto r = zeroed<s_SupplyAndChargerIsp2>();
    r.BattChargeRate = 50.5f;
    // This edition cuts the unbalance down to 2%, where edition 1 rounds 2.36 to 2.4%.
    r.BattVoltUnbalance = 2.9f;
    r.BattInternalResistance = 0.0456f;
    // The cell figures sit on either side of a rounding step: a charge of 81.5 is shown as 82 %
    // and 79.4 as 79 %, a resistance of 0.0201 ohm as 20 mOhm.
    r.cell[0] = s_BatteryCell{6.25f, 0.0201f, 81.5f};
    r.cell[1] = s_BatteryCell{6.1f, 0.035f, 79.4f};
    r.BatteryCurr = 0.0123f;
    r.BatteryVolt = 12.35f;
    r.MainSupplyVolt = 13.2f;
    // Just under the limit of 101, so the sample itself shows the highest kind of reading that is
    // still valid. Date and time of the last synchronisation stay zero, which the page shows as
    // "---".
    r.DeviceTemp = 100.9f;
    r.BatteryStatus = BatteryCharged;
    r.PowerStatus = ExtPowerVoltageLow;
    r.MainPowerSource = MainPS_USBPower;
    applyPowerVariant(r, variant);
    if (variant == QLatin1String("state 0"))
        r.PowerStatus = PowerEventEventNone;
    else if (variant == QLatin1String("supply 9"))
        r.PowerStatus = ExtBattDisconnected;
    return r;
}

// The power status page of an edition bound to its status object, as the
// main window binds them after a login.
struct PowerPage
{
    // Declared before the page on purpose of destruction order: members are destroyed in reverse,
    // so the page goes first and its status object is still there while it does.
    std::unique_ptr<QObject> status;
    std::unique_ptr<PowerStatusView> page;

    // The concrete types are needed for setStatus, since each edition's page takes its own status
    // type. Afterwards the base pointers are enough. Any number other than 0 and 1 builds edition
    // 2.
    explicit PowerPage(int edition)
    {
        switch (edition) {
        case 0: {
            auto *o = new PowerStatusIsp0;
            auto *p = new PowerStatusWidgetIsp0;
            p->setStatus(o);
            status.reset(o);
            page.reset(p);
            break;
        }
        case 1: {
            auto *o = new PowerStatusIsp1;
            auto *p = new PowerStatusWidgetIsp1;
            p->setStatus(o);
            status.reset(o);
            page.reset(p);
            break;
        }
        default: {
            auto *o = new PowerStatusIsp2;
            auto *p = new PowerStatusWidgetIsp2;
            p->setStatus(o);
            status.reset(o);
            page.reset(p);
        }
        }
    }
    // A record of the edition with this variant.
    void receive(const QString &variant)
    {
        // The edition isn't stored. The type of the status object tells which record to make, so a
        // record can't reach a page of another edition.
        if (auto *o = qobject_cast<PowerStatusIsp0 *>(status.get()))
            o->statusReceived(powerRecordIsp0(variant));
        else if (auto *o1 = qobject_cast<PowerStatusIsp1 *>(status.get()))
            o1->statusReceived(powerRecordIsp1(variant));
        else if (auto *o2 = qobject_cast<PowerStatusIsp2 *>(status.get()))
            o2->statusReceived(powerRecordIsp2(variant));
    }
    QString text(const char *label) const
    {
        // A missing label gives a text that names it. The comparison then fails with a useful
        // message where a null pointer would end the whole run.
        auto *l = page->findChild<QLabel *>(QLatin1String(label));
        return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(label));
    }
};

const QString kBatteryDisconnectedText = QStringLiteral("Аккумулятор не подключен или подключен неверно");
// Shared by rows of the three editions, which show the same sentence for a supply reported with
// code 9.
const QString kSupplyDisconnectedText = QStringLiteral("Внешний источник питания отключен");

} // namespace

// The digit at the start of a row name is the edition. A row checks one label for one variant, so
// a failure names the exact field.
void TestSettingsPages::powerPages_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    const QString unknown = QStringLiteral("Unknown external power state");
    // Takes plain literals and turns them into strings here, which keeps the rows short. The name
    // must stay unique enough to find the row again in a test report.
    const auto row = [](const char *name, int edition, const char *variant, const char *label, const QString &text) {
        QTest::newRow(name) << edition << QString::fromLatin1(variant) << QString::fromLatin1(label) << text;
    };
    // Edition 0.
    row("0 level 99.9", 0, "sample", "lblBatteryChargeLevel", "99%");
    row("0 current 12 mA", 0, "sample", "lblBatteryCurrent", "12 mA");
    row("0 resistance 46 mOhm", 0, "sample", "lblBatteryInternalResistance", "46 mOhm");
    row("0 voltage 13.00 V", 0, "sample", "lblBatteryVoltage", "13.00 V");
    row("0 battery state", 0, "sample", "lblBatteryStatus", QStringLiteral("Аккумулятор в норме"));
    row("0 mains state", 0, "sample", "lblGridStatus", QStringLiteral("Сетевое питание в норме"));
    row("0 mains voltage", 0, "sample", "lblGridVoltage", "229.80 V");
    row("0 supply state", 0, "sample", "lblPowerStatus", QStringLiteral("Внешний источник питания в норме"));
    row("0 supply voltage", 0, "sample", "lblPowerVoltage", "4.20 V");
    row("0 source line", 0, "sample", "lblMainPowerSource",
        QStringLiteral("Устройство использует для питания внутренние аккумуляторные батареи (4.20 V)"));
    row("0 temperature 23.5", 0, "sample", "lblTemperature", "23.5 C");
    row("0 battery 16 state", 0, "battery 16", "lblBatteryStatus", kBatteryDisconnectedText);
    // A disconnected battery shows zeros although the record still carries the sample's
    // measurements.
    row("0 battery 16 level", 0, "battery 16", "lblBatteryChargeLevel", "0%");
    row("0 battery 16 current", 0, "battery 16", "lblBatteryCurrent", "0 mA");
    row("0 battery 16 resistance", 0, "battery 16", "lblBatteryInternalResistance", "0 mOhm");
    row("0 battery 16 voltage", 0, "battery 16", "lblBatteryVoltage", "0.00 V");
    row("0 mains state 0", 0, "state 0", "lblGridStatus", unknown);
    // State 0 is unknown and not disconnected, so the measured voltage stays on show. Codes above
    // the field's own count as disconnected and bring it to 0 V.
    row("0 mains state 0 keeps its voltage", 0, "state 0", "lblGridVoltage", "229.80 V");
    row("0 mains above its codes", 0, "supply 9", "lblGridStatus", QStringLiteral("Сетевое питание отключено"));
    row("0 mains above its codes: 0 V", 0, "supply 9", "lblGridVoltage", "0.00 V");
    row("0 supply 9", 0, "supply 9", "lblPowerStatus", kSupplyDisconnectedText);
    row("0 supply 9: 0 V", 0, "supply 9", "lblPowerVoltage", "0.00 V");
    // The supply line shows 0.00 V, but the source line keeps the 4.20 V of the record: the zero
    // is a matter of display for one label and doesn't alter the data.
    row("0 supply 9: source line as received", 0, "supply 9", "lblMainPowerSource",
        QStringLiteral("Устройство использует для питания внутренние аккумуляторные батареи (4.20 V)"));
    // No sentence exists for source 7, which leaves the voltage with the space before it.
    row("0 source 7", 0, "source 7", "lblMainPowerSource", " (4.20 V)");
    row("0 temperature 101", 0, "hot", "lblTemperature", "Invalid");
    row("0 temperature NaN", 0, "NaN", "lblTemperature", "Invalid");
    // Edition 1.
    row("1 unbalance 2.4%", 1, "sample", "lblBatteryUnbalance", "2.4%");
    row("1 level", 1, "sample", "lblBatteryChargeLevel", "99%");
    row("1 charging current", 1, "sample", "lblBatteryCurrent", "-250 mA");
    row("1 resistance", 1, "sample", "lblBatteryInternalResistance", "46 mOhm");
    row("1 voltage", 1, "sample", "lblBatteryVoltage", "13.00 V");
    row("1 battery state", 1, "sample", "lblBatteryStatus", QStringLiteral("Аккумулятор заряжается"));
    row("1 external battery state", 1, "sample", "lblExternalBatteryStatus", QStringLiteral("Внешняя батарея в норме"));
    row("1 external battery voltage", 1, "sample", "lblExternalBatteryVoltage", "12.25 V");
    row("1 external supply state", 1, "sample", "lblExternalPowerStatus",
        QStringLiteral("Внешний источник питания в норме"));
    row("1 external supply voltage", 1, "sample", "lblExternalPowerVoltage", "12.00 V");
    row("1 source line", 1, "sample", "lblMainPowerSource",
        QStringLiteral("Устройство использует для питания внешний сетевой источник (12.60 V)"));
    row("1 temperature -40", 1, "sample", "lblTemperature", "-40 C");
    row("1 time synchronized, panel's zone", 1, "sample", "lblTimeSync", "10.03.2024   02:59:58");
    // Edition 1 clears the unbalance with a disconnected battery, while edition 2 below keeps both
    // its unbalance and its cell values. The editions must not be made to share this rule.
    row("1 battery 16 unbalance", 1, "battery 16", "lblBatteryUnbalance", "0.0%");
    row("1 battery 16 voltage", 1, "battery 16", "lblBatteryVoltage", "0.00 V");
    row("1 external battery above its codes", 1, "supply 9", "lblExternalBatteryStatus",
        QStringLiteral("Внешняя батарея отключена"));
    row("1 external battery above its codes: 0 V", 1, "supply 9", "lblExternalBatteryVoltage", "0.00 V");
    row("1 external supply 9", 1, "supply 9", "lblExternalPowerStatus", kSupplyDisconnectedText);
    row("1 external supply 9: 0 V", 1, "supply 9", "lblExternalPowerVoltage", "0.00 V");
    row("1 states 0", 1, "state 0", "lblExternalBatteryStatus", unknown);
    row("1 temperature NaN", 1, "NaN", "lblTemperature", "Invalid");
    // Edition 2.
    row("2 unbalance 2%", 2, "sample", "lblBatteryUnbalance", "2%");
    row("2 level", 2, "sample", "lblBatteryChargeLevel", "50%");
    row("2 upper cell charge", 2, "sample", "lblHighBatteryChargeLvl", "82 %");
    row("2 upper cell voltage", 2, "sample", "lblHighBatteryVoltage", "6.25 V");
    row("2 upper cell resistance", 2, "sample", "lblHighBatteryInternalResistance", "20 mOhm");
    row("2 lower cell charge", 2, "sample", "lblLowBatteryChargeLvl", "79 %");
    row("2 lower cell voltage", 2, "sample", "lblLowBatteryVoltage", "6.10 V");
    row("2 lower cell resistance", 2, "sample", "lblLowBatteryInternalResistance", "35 mOhm");
    row("2 battery state", 2, "sample", "lblBatteryStatus", QStringLiteral("Аккумулятор заряжен"));
    row("2 supply state", 2, "sample", "lblPowerStatus",
        QStringLiteral("Слишком низкое напряжение внешнего источника питания"));
    row("2 supply voltage", 2, "sample", "lblPowerVoltage", "13.20 V");
    row("2 source line", 2, "sample", "lblMainPowerSource",
        QStringLiteral("Устройство использует для питания шину USB (13.20 V)"));
    row("2 temperature 100.9", 2, "sample", "lblTemperature", "100.9 C");
    row("2 no time synchronisation", 2, "sample", "lblTimeSync", "---");
    row("2 battery 16 keeps the unbalance", 2, "battery 16", "lblBatteryUnbalance", "2%");
    row("2 battery 16 keeps the cells", 2, "battery 16", "lblHighBatteryVoltage", "6.25 V");
    row("2 battery 16 level", 2, "battery 16", "lblBatteryChargeLevel", "0%");
    row("2 supply 9", 2, "supply 9", "lblPowerStatus", kSupplyDisconnectedText);
    row("2 supply 9: 0 V", 2, "supply 9", "lblPowerVoltage", "0.00 V");
    row("2 supply 9: source line as received", 2, "supply 9", "lblMainPowerSource",
        QStringLiteral("Устройство использует для питания шину USB (13.20 V)"));
    row("2 supply state 0", 2, "state 0", "lblPowerStatus", unknown);
    row("2 temperature 101", 2, "hot", "lblTemperature", "Invalid");
}

// Each edition's page shows a record in the formats of its values; the
// last time synchronisation in the panel's time zone.
void TestSettingsPages::powerPages()
{
    QFETCH(int, edition);
    QFETCH(QString, variant);
    QFETCH(QString, label);
    QFETCH(QString, text);
    PanelFixture f;
    DeviceSettings device(f.session(), nullptr);
    // Three hours ahead of UTC. The settings reach the coordinator before the record arrives,
    // because the time line is written when the record is shown.
    device.setTzOffset(10800);
    f.coordinator.setDeviceSettings(&device);
    PowerPage p(edition);
    p.receive(variant);
    QCOMPARE(p.text(label.toLatin1().constData()), text);
    // The device settings are destroyed before the fixture, having been created after it. The
    // coordinator must not keep a pointer to them.
    f.coordinator.setDeviceSettings(nullptr);
}

// 0x31 sets the three flags that the page reads, and 0xCE is its exact complement, so that row has
// the other five set and must look like 0. 0x20 is the cloud flag alone: with remote management
// off, the line blames the device settings instead of showing a connection.
void TestSettingsPages::powerDeviceStatus_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("deviceSettings");
    QTest::addColumn<QStringList>("texts"); // case, time, Ethernet, cloud
    const QString time = QStringLiteral("10.03.2024   02:59:58");
    QTest::newRow("closed, nothing connected")
        << 0 << true << true << QStringList{"Closed", time, "Unconnected", "Unconnected"};
    QTest::newRow("open, Ethernet, cloud, remote management on")
        << 0x31 << true << true << QStringList{"Opened", time, "Connected", "Connected"};
    QTest::newRow("cloud while remote management is off")
        << 0x20 << false << true << QStringList{"Closed", time, "Unconnected", "Unconnected in the device settings"};
    QTest::newRow("other flags do not count")
        << 0xCE << true << true << QStringList{"Closed", time, "Unconnected", "Unconnected"};
    // Without device settings the zone is unknown, and the time, Ethernet and cloud lines stay at
    // "---". The case needs no settings and is still shown.
    QTest::newRow("no device settings: only the case")
        << 0x31 << true << false << QStringList{"Opened", "---", "---", "---"};
}

// The edition-0 page follows the panel's device status from the first
// login on.
void TestSettingsPages::powerDeviceStatus()
{
    QFETCH(int, flags);
    QFETCH(bool, remote);
    QFETCH(bool, deviceSettings);
    QFETCH(QStringList, texts);
    PanelFixture f;
    DeviceSettings device(f.session(), nullptr);
    device.setTzOffset(10800);
    EthernetSettings ethernet(f.session(), nullptr);
    ethernet.setUseRemoteManag(remote);
    // Left out in the last row, which tests a coordinator without device settings.
    if (deviceSettings)
        f.coordinator.setDeviceSettings(&device);
    f.coordinator.setEthernetSettings(&ethernet);
    PowerPage p(0);
    auto record = zeroed<s_DeviceStatus>();
    record.flags = uint8_t(flags);
    record.dateLastTimeSyncUTC.Date32 = 0x0024C309;
    record.timeLastTimeSyncUTC.Time32 = 0x00235958;
    // Before a login the page does not listen.
    emit f.protocol.deviceStatus(record);
    // An empty text proves that the record sent before the login went unnoticed, and was not kept
    // for later either.
    QVERIFY(p.text("lblCaseValue").isEmpty());
    emit f.coordinator.loginSuccessful();
    emit f.coordinator.loginSuccessful(); // a second login adds nothing
    emit f.protocol.deviceStatus(record);
    // The four labels are compared in the order given for the texts column: case, time, Ethernet,
    // cloud.
    QCOMPARE(QStringList({p.text("lblCaseValue"), p.text("lblTimeSync"), p.text("lblEthernetConnectionStatus"),
                          p.text("lblCloudServerStatus")}),
             texts);
    // Both objects are locals that go before the fixture, so the coordinator has to let go of them
    // first.
    f.coordinator.setDeviceSettings(nullptr);
    f.coordinator.setEthernetSettings(nullptr);
}

// While a file is viewed the pages show no values: on edition 0 the time,
// cloud and Ethernet lines read "Unknown" and the serial number stays; the
// time line of editions 1 and 2 stays. Until the first record the form's
// texts are shown.
void TestSettingsPages::powerPagesEmptiedWhileViewing()
{
    PanelFixture f;
    // Inside this function these names hide the edition constants isp0 and isp2 that the LED tests
    // use.
    PowerPage isp0(0);
    PowerPage isp1(1);
    PowerPage isp2(2);
    QCOMPARE(isp0.text("lblBatteryStatus"), QStringLiteral("--------------------"));
    QCOMPARE(isp2.text("lblHighBatteryChargeLvl"), QStringLiteral("0 %"));
    QCOMPARE(isp1.text("lblTemperature"), QStringLiteral("0 C"));
    // The serial number comes from the low three bytes: 0x123456 is 1193046, shown after a leading
    // 8. The top byte 0x77 leaves no trace in the text.
    emit f.coordinator.updateDefaultMacAddress(0x77123456);
    QCOMPARE(isp0.text("lblSerialNumber"), QStringLiteral("81193046"));
    isp1.receive(QStringLiteral("sample"));
    // No device settings are set here, so the time stays in UTC. The rows of powerPages show the
    // same record three hours later.
    QCOMPARE(isp1.text("lblTimeSync"), QStringLiteral("09.03.2024   23:59:58"));

    // Not viewing: the signal changes nothing.
    emit f.coordinator.connected();
    QCOMPARE(isp0.text("lblBatteryStatus"), QStringLiteral("--------------------"));

    f.session()->setViewingMode(true);
    // Now the same signal empties the pages, because viewing mode was switched on before it.
    emit f.coordinator.connected();
    // Records and a login that arrive while a file is viewed must not bring values back: edition 2
    // gets a whole record and edition 0 a device status, and their lines still have to be empty
    // below.
    isp2.receive(QStringLiteral("sample"));
    emit f.coordinator.loginSuccessful();
    emit f.protocol.deviceStatus(zeroed<s_DeviceStatus>());
    for (const char *label : {"lblBatteryStatus", "lblBatteryChargeLevel", "lblBatteryVoltage", "lblGridVoltage",
                              "lblPowerStatus", "lblMainPowerSource", "lblTemperature", "lblCaseValue"})
        QVERIFY2(isp0.text(label).isEmpty(), label);
    for (const char *label : {"lblTimeSync", "lblCloudServerStatus", "lblEthernetConnectionStatus"})
        QCOMPARE(isp0.text(label), QStringLiteral("Unknown"));
    QCOMPARE(isp0.text("lblSerialNumber"), QStringLiteral("81193046"));
    for (const char *label : {"lblBatteryUnbalance", "lblExternalBatteryVoltage", "lblTemperature"})
        QVERIFY2(isp1.text(label).isEmpty(), label);
    // Edition 1 keeps the time it received before viewing began, while edition 2 never showed one
    // and keeps "---".
    QCOMPARE(isp1.text("lblTimeSync"), QStringLiteral("09.03.2024   23:59:58"));
    for (const char *label : {"lblBatteryUnbalance", "lblLowBatteryVoltage", "lblPowerVoltage", "lblTemperature"})
        QVERIFY2(isp2.text(label).isEmpty(), label);
    QCOMPARE(isp2.text("lblTimeSync"), QStringLiteral("---"));
}

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
