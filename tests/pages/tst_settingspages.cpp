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
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

enum PageKind { Device, Beeper, Leds, Object, Debug, DateTime, Groups };

// One page bound to its object(s) on the fixture's session, as the main
// window binds them after a login.
struct BoundPage
{
    std::unique_ptr<BaseSettingsWidget> page;
    std::vector<std::unique_ptr<QObject>> objects;
    int writeOperation = 0;
    int resetIndex = -1; // -1: the page resets without operation 2
};

// A page bound to one object of its own.
template <class Page, class Object>
BoundPage single(PanelSession *session, int writeOperation, int resetIndex)
{
    auto *object = new Object(session, nullptr);
    auto *page = new Page;
    page->setSettings(object);
    BoundPage b{std::unique_ptr<BaseSettingsWidget>(page), {}, writeOperation, resetIndex};
    b.objects.emplace_back(object);
    return b;
}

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
        return single<OutputGroupsSettingsWidget, OutputGroupsSettings>(s, 129, -1);
    case Object: {
        auto *o = new ObjectSettings(s, nullptr);
        o->setNumber(12);
        o->setAlarmDelay(30);
        o->setTakeDelay(30);
        o->setAutoTakeDelay(60);
        auto *w = new WirelessSettings(s, nullptr);
        auto *p = new ObjectSettingsWidget;
        p->setObjectSettings(o);
        p->setWirelessSettings(w);
        BoundPage b{std::unique_ptr<BaseSettingsWidget>(p), {}, 116, 1};
        b.objects.emplace_back(o);
        b.objects.emplace_back(w);
        return b;
    }
    case DateTime: {
        auto *d = new DeviceSettings(s, nullptr);
        auto *o = new DateTimeSettings(s, nullptr);
        o->setDeviceSettings(d->getSettings());
        auto *p = new DateTimeSettingsWidget;
        p->setDeviceSettings(d);
        p->setSettings(o);
        BoundPage b{std::unique_ptr<BaseSettingsWidget>(p), {}, 117, 2};
        b.objects.emplace_back(o);
        b.objects.emplace_back(d);
        return b;
    }
    }
    return {};
}

QPushButton *settingsPageButton(QWidget *page, const char *name)
{
    return page->findChild<QPushButton *>(QLatin1String(name));
}

// The signal that switches a page on, as the coordinator sends it.
void switchOn(PanelFixture &f)
{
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
    void clockRollsIntoNextDay();
    void objectTakeDelayProposed();
    void groupsStatusAndReset();
    void powerTexts_data();
    void powerTexts();
};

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
    if (auto *dt = qobject_cast<DateTimeSettingsWidget *>(b.page.get()))
        dt->setTimerSource(&timers);
    switchOn(f);
    QVERIFY(!b.page->checkChanges());
    QPushButton *save = settingsPageButton(b.page.get(), "pbSave");
    QPushButton *reset = settingsPageButton(b.page.get(), "pbReset");
    QVERIFY(save->isEnabled());
    QVERIFY(reset->isEnabled());

    save->click();
    timers.advance(100);
    const int expected = kind == Groups ? 16 : 1;
    QCOMPARE(countOf(f, b.writeOperation), expected);

    f.sent.clear();
    answers.answer(QMessageBox::No);
    reset->click();
    QTRY_COMPARE(answers.pendingAnswers(), 0);
    QVERIFY(f.sent.isEmpty());
    answers.answer(QMessageBox::Yes);
    reset->click();
    QTRY_COMPARE(answers.pendingAnswers(), 0);
    if (b.resetIndex >= 0) {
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
    for (bool viewing : {false, true}) {
        PanelFixture f;
        ModalAnswerer answers;
        if (viewing)
            f.session()->setViewingMode(true);
        else
            f.coordinator.setLoginAccess(USER_ACCESS_READ);
        BoundPage b = bindPage(PageKind(kind), f);
        switchOn(f);
        f.sent.clear();
        for (const char *name : {"pbSave", "pbReset", "pbResetMac"}) {
            if (QPushButton *pb = settingsPageButton(b.page.get(), name)) {
                QVERIFY2(!pb->isEnabled(), name);
                QMetaObject::invokeMethod(pb, "clicked");
            }
        }
        b.page->saveChangedSettings();
        QVERIFY(f.sent.isEmpty());
        QCOMPARE(answers.unexpectedCount(), 0);
    }
}

void TestSettingsPages::deviceDependentBoxes()
{
    PanelFixture f;
    BoundPage b = bindPage(Device, f);
    auto *page = static_cast<DeviceSettingsWidget *>(b.page.get());
    auto *device = static_cast<DeviceSettings *>(b.objects[0].get());
    switchOn(f);
    auto record = zeroed<s_ExtMemDataDevice>();
    device->settings(record);
    device->enableLowPowerMode(true);
    device->setRepeatAlarm(true); // sensor level set, partition level clear
    page->settingsUpdated();
    auto *partition = page->findChild<QCheckBox *>(QStringLiteral("cbRepeatAlarmForPartition"));
    auto *sensor = page->findChild<QCheckBox *>(QStringLiteral("cbRepeatAlarm"));
    QVERIFY(sensor->isChecked());
    QVERIFY(!sensor->isEnabled());
    QVERIFY(!page->checkChanges());
    page->saveSettings();
    QVERIFY(device->repeatAlarm());
    QVERIFY(!device->lowPowerModeEnabled());

    partition->setChecked(true);
    QVERIFY(sensor->isEnabled());
    QVERIFY(!sensor->isChecked());
    sensor->setChecked(true);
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
    record.sett.EnabledEvents.all = 0xFFFF0409u; // bits 0, 3, 10 and the high word
    record.sett.AlarmEventTimeSec = 30;
    record.sett.BeepAlarmVolume = 50;
    record.sett.BeepEventVolume = 40;
    beeper->settings(record);
    beeper->enableBeeper(true);
    page->settingsUpdated();
    QVERIFY(!page->checkChanges());
    page->findChild<QCheckBox *>(QStringLiteral("cbFire"))->setChecked(true);
    QVERIFY(page->checkChanges());
    page->saveSettings();
    QCOMPARE(beeper->events().all, 0xFFFF0409u | (1u << 12));
    QCOMPARE(countOf(f, 114), 1);

    // Switching the sounder off disables its inputs but not the switch.
    auto *enable = page->findChild<QCheckBox *>(QStringLiteral("cbEnableBeeper"));
    enable->setChecked(false);
    QVERIFY(!page->findChild<QSlider *>(QStringLiteral("hsAlarmVolume"))->isEnabled());
    QVERIFY(enable->isEnabled());
    QVERIFY(settingsPageButton(page, "pbSave")->isEnabled());
}

void TestSettingsPages::beeperEmptySectionWritesNothing()
{
    PanelFixture f;
    BeeperSettings beeper(f.session(), nullptr);
    beeper.enableBeeper(true);
    QVERIFY(beeper.fromJSON(QJsonObject(), ConfigVersion::V200));
    QVERIFY(beeper.fromJSON(QJsonValue(), ConfigVersion::V200));
    QVERIFY(f.sent.isEmpty());
    QVERIFY(beeper.beeperEnabled());
    QVERIFY(beeper.fromJSON(QJsonObject{{QStringLiteral("EnabledEvents"), int(0x80000002u)}}, ConfigVersion::V200));
    QCOMPARE(beeper.events().all, 0x80000002u);
    QCOMPARE(countOf(f, 114), 1);
}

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
    f.session()->compatProxy().setType(KestrinIsp(isp), 0, 0, 0x200);
    BoundPage b = bindPage(Leds, f);
    auto *page = static_cast<LedsSettingsWidget *>(b.page.get());
    QCOMPARE(page->ledList(1)->count(), items);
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
    page->ledList(2)->setCurrentIndex(led1->findText(QStringLiteral("Work")));
    page->saveSettings();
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
    QCOMPARE(int(leds->ledMode(1)), int(LED_FUNC_OUT1));
}

void TestSettingsPages::debugSaveAndMacReset()
{
    PanelFixture f;
    ModalAnswerer answers;
    BoundPage b = bindPage(Debug, f);
    auto *page = static_cast<DebugSettingsWidget *>(b.page.get());
    switchOn(f);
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
    QVERIFY(f.sent.isEmpty());
    answers.answer(QMessageBox::Yes);
    settingsPageButton(page, "pbResetMac")->click();
    QTRY_COMPARE(answers.pendingAnswers(), 0);
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("leMacAddress"))->text(),
             QStringLiteral("02:00:00:12:34:56"));
    QCOMPARE(f.requests().first().first, 128);
}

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
    page->manualTimeEdit()->setDateTime(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    QVERIFY(page->checkChanges());
    page->saveSettings();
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
    record.sett.tzOffset = 19800; // UTC+05:30 has no item
    record.sett.timeSource = TimeSourceNTPServer;
    device->settings(record);
    page->saveSettings();
    timers.advance(100);
    QCOMPARE(device->tzOffset(), 19800);
    // A zone the user picks is saved.
    page->zoneList()->setCurrentIndex(1);
    page->saveSettings();
    timers.advance(100);
    QCOMPARE(device->tzOffset(), 3600);
}

void TestSettingsPages::clockRollsIntoNextDay()
{
    PanelFixture f;
    ManualTimerSource timers;
    DateTimeSettingsWidget page;
    page.setTimerSource(&timers);
    page.currentTimeEdit()->setDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    timers.advance(1000);
    QCOMPARE(page.currentTimeEdit()->dateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
}

void TestSettingsPages::objectTakeDelayProposed()
{
    PanelFixture f;
    BoundPage b = bindPage(Object, f);
    auto *page = static_cast<ObjectSettingsWidget *>(b.page.get());
    auto *object = static_cast<ObjectSettings *>(b.objects[0].get());
    switchOn(f);
    f.sent.clear();
    // The radio relays a longer take delay: shown, not written.
    emit static_cast<WirelessSettings *>(b.objects[1].get())->takeDelayUpdated(120);
    QVERIFY(f.sent.isEmpty());
    QVERIFY(page->checkChanges());
    page->saveSettings();
    QCOMPARE(object->takeDelay(), 120);
    QCOMPARE(f.count(116), 1);

    // A record that fails the version test is dropped.
    auto record = zeroed<s_ExtMemDataObject>();
    record.settingsVersion.compatible = 1;
    record.settingsVersion.critical = 2;
    object->objectDataReceived(record);
    QCOMPARE(object->takeDelay(), 120);
}

void TestSettingsPages::groupsStatusAndReset()
{
    PanelFixture f;
    BoundPage b = bindPage(Groups, f);
    auto *page = static_cast<OutputGroupsSettingsWidget *>(b.page.get());
    f.session()->compatProxy().setSoftwareVersion(0x1FF);
    switchOn(f);
    QCOMPARE(f.count(63), 16);
    auto record = zeroed<s_ExtMemDataOutGroup>();
    std::memcpy(record.groupName, "Hall", 4);
    record.groupScheduledControl.timeMin[0] = 480;
    emit f.protocol.outGroupSettings(4, record);
    QCOMPARE(f.count(65), 0);
    f.session()->compatProxy().setSoftwareVersion(0x200);
    emit f.protocol.outGroupSettings(4, record);
    QCOMPARE(f.count(65), 1); // once, though ready came before
    QCOMPARE(page->table()->item(4, OutputGroupsSettingsWidget::Name)->text(), QStringLiteral("Hall"));
    s_OutGroups state{};
    state.state = static_cast<e_OutGroupState>(2);
    emit f.protocol.outGroupStatus(4, state);
    QCOMPARE(page->table()->item(4, OutputGroupsSettingsWidget::Status)->text(), QStringLiteral("Enabled"));

    // A second ready adds no second handling of each reply.
    emit f.coordinator.ready();
    f.sent.clear();
    emit f.protocol.outGroupSettings(4, record);
    QCOMPARE(f.count(65), 1);

    // Saving keeps the schedule the panel sent.
    f.sent.clear();
    page->table()->item(4, OutputGroupsSettingsWidget::Name)->setText(QStringLiteral("Hall 2"));
    QVERIFY(page->checkChanges());
    page->saveSettings();
    QCOMPARE(f.count(129), 16);
    s_ExtMemDataOutGroup written;
    std::memcpy(&written, RecordingSession::payload(f.sent[4]).constData(), sizeof written);
    QCOMPARE(int(written.groupScheduledControl.timeMin[0]), 480);
    QCOMPARE(page->statusLine()->text(), QStringLiteral("Names saved"));
}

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
    QCOMPARE(PowerStatusView::voltageText(12.345f), QStringLiteral("12.35 V"));
    QCOMPARE(PowerStatusView::currentText(0.25f), QStringLiteral("250 mA"));
    QCOMPARE(PowerStatusView::resistanceText(0.12f), QStringLiteral("120 mOhm"));
    QCOMPARE(PowerStatusView::mainPowerSourceText(QStringLiteral("<strong>A</strong> <p>Sentence"), 13.8f),
             QStringLiteral("Sentence (13.80 V)"));
    QCOMPARE(PowerStatusView::mainPowerSourceText(QString(), 0.f), QStringLiteral(" (0.00 V)"));
}

QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
