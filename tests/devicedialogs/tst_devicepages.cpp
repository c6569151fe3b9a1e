// The type pages of the device settings dialog: stored record to inputs to
// stored record, with the fields a page does not show kept as stored.

#include "dialogfixture.h"
#include "outputsettingswidget.h"
#include "sensorflarexsettingswidget.h"
#include "sensorhektosettingswidget.h"
#include "sensorkalvosettingswidget.h"
#include "sensorkeychainsettingswidget.h"
#include "sensorlumoxsettingswidget.h"
#include "sensorrelaysettingswidget.h"
#include "sensorruvansettingswidget.h"
#include "sensorshiftsettingswidget.h"
#include "sensorsmerkasettingswidget.h"
#include "sensortemvosettingswidget.h"
#include "sensorvaroksettingswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

template <class W>
W *part(QWidget *page, const char *name)
{
    // Finds nothing both when the name is gone and when the widget has another type, so W must fit
    // the form.
    W *w = page->findChild<W *>(QLatin1String(name));
    // Ends the whole test program with the name that was looked for, instead of a crash on a null
    // pointer later.
    if (!w)
        qFatal("no %s", name);
    return w;
}

// The first size bytes of the stored type-specific settings, for comparing fields and reserved
// bytes at once. It reads from a local copy, and size must not go beyond the union; the largest
// used here is 192.
QByteArray privateBytes(const Sensor &device, int size)
{
    const u_RFDevPrivateSettings settings = device.privateSettings();
    return QByteArray(reinterpret_cast<const char *>(&settings), size);
}

// A page bound and loaded as the dialog does it.
template <class Page>
std::unique_ptr<Page> loadedPage(const Sensor::SPtr &device)
{
    auto page = std::make_unique<Page>();
    // The device must be bound before updateUI, which fills the inputs from it.
    page->setSensor(device.data());
    page->updateUI();
    return page;
}

// Writes the major number to byte1 and the minor one to byte0, so firmware 1.30 is byte1 = 1 and
// byte0 = 30. Hardware stays 0.0 unless given.
void setVersions(s_FullSensorData &full, int fwMajor, int fwMinor, int hwMajor = 0, int hwMinor = 0)
{
    full.data.IntData.FirmwareVersion.bytes8.byte1 = uint8_t(fwMajor);
    full.data.IntData.FirmwareVersion.bytes8.byte0 = uint8_t(fwMinor);
    full.data.IntData.HardwareVersion.bytes8.byte1 = uint8_t(hwMajor);
    full.data.IntData.HardwareVersion.bytes8.byte0 = uint8_t(hwMinor);
}

} // namespace

// Each test enrols a device with a prepared record, loads a page on it, changes inputs and
// compares the record after saveSettings. Most checks read the device in the model; only a few
// look at the messages in the recording.
class TestDevicePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<DialogFixture> f;

private slots:
    // Runs before each test function and each data row, so no partition, user, device or recorded
    // message carries over.
    void init() { f = std::make_unique<DialogFixture>(); }
    // The page is local to the test and is gone by now, also after a failed check, so it never
    // outlives the device and session it uses.
    void cleanup() { f.reset(); }

    void heatThresholdsAreCutToTenths_data();
    void heatThresholdsAreCutToTenths();
    void heatKeepsFireClassAndHidesCaseCheckOnOldFirmware();
    void contactModesByHardware_data();
    void contactModesByHardware();
    void smokeCaseCheckFollowsFirmware();
    void infraredEnergySavingAsksWithoutDelay_data();
    void infraredEnergySavingAsksWithoutDelay();
    void flameKeepsItsFixedBits();
    void twoZoneDetectorKeepsOneZoneOn();
    void keyfobRecord();
    void keyfobSilentModeFromFirmware12_data();
    void keyfobSilentModeFromFirmware12();
    void keyfobUserChosenById();
    void keyfobSirenRightNeedsDisarming();
    void relayPrograms();
    void oneOutputRelayKeepsItsOwnBytes();
    void presetGoesToTheShownOutput();
    void climateMeterDefaultsAndLimits();
    void climateMeterEnablesAndLiveValues();
    void climateMeterContextHelp();
    void meterExpanderRoundTrip();
    void meterExpanderKeepsUnknownValues();
    void tiltRoundTrip_data();
    void tiltRoundTrip();
    void tiltFixNow();
    void tiltFixNowNeedsWriteAccessAndLink();
};

void TestDevicePages::heatThresholdsAreCutToTenths_data()
{
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("stored");
    // Stored in hundredths, cut towards zero to whole tenths: 23.47 becomes 23.4 and then 2340,
    // and -5.55 becomes -550, not -560. The 23.4 row guards against a full tenth being lost to the
    // rounding of doubles.
    QTest::newRow("23.47") << 23.47 << 2340;
    QTest::newRow("-0.05") << -0.05 << 0;
    QTest::newRow("23.4") << 23.4 << 2340;
    QTest::newRow("-5.55") << -5.55 << -550;
}

void TestDevicePages::heatThresholdsAreCutToTenths()
{
    QFETCH(double, shown);
    QFETCH(int, stored);
    const Sensor::SPtr device = f->enrol(RFDEV_HEKTO, [](s_FullSensorData &full) { setVersions(full, 1, 30); });
    auto page = loadedPage<SensorHektoSettingsWidget>(device);
    part<QComboBox>(page.get(), "cbEvtMode")->setCurrentIndex(3);
    part<QDoubleSpinBox>(page.get(), "dsbMaxTempTh")->setValue(shown);
    // Both thresholds get the same value, so one row checks the cut on both inputs.
    part<QDoubleSpinBox>(page.get(), "dsbMinTempTh")->setValue(shown);
    page->saveSettings();
    const s_Quella_Hekto_Settings saved = device->privateSettings().HEKTO;
    QCOMPARE(int(saved.maxTempThreshold), stored);
    QCOMPARE(int(saved.minTempThreshold), stored);
    QCOMPARE(int(saved.tempEvtMode), 3);
}

void TestDevicePages::heatKeepsFireClassAndHidesCaseCheckOnOldFirmware()
{
    // The fields hold distinct values other than zero, so that a save which rebuilt the record
    // instead of changing it would show. The flag is set although firmware 1.28 is just too old
    // for the case check.
    const Sensor::SPtr device = f->enrol(RFDEV_HEKTO, [](s_FullSensorData &full) {
        setVersions(full, 1, 28);
        s_Quella_Hekto_Settings &h = full.data.Settings.PrivateSettings.HEKTO;
        h.tempHysteresis = 250;
        h.maxTempThreshold = 4000;
        h.minTempThreshold = -1000;
        h.tempEvtMode = e_HektoTempEvtMode(1);
        h.flags = 1;
        h.classFireAlarm = e_HektoFireAlarmClass(3);
        h.fireAlarmTemperature = 70;
        full.data.IntData.DevPrivateData.HEKTO.OutData.Temperature = 2350;
    });
    auto page = loadedPage<SensorHektoSettingsWidget>(device);
    // The reading is kept in hundredths of a degree: 2350 shows as 23.5.
    QCOMPARE(part<QLineEdit>(page.get(), "leTemp")->text(), QStringLiteral("23.5"));
    // Mode 1 uses the upper threshold only. The lower one is disabled, yet its -1000 must come
    // through the save below.
    QVERIFY(part<QDoubleSpinBox>(page.get(), "dsbMaxTempTh")->isEnabled());
    QVERIFY(!part<QDoubleSpinBox>(page.get(), "dsbMinTempTh")->isEnabled());
    QVERIFY(part<QCheckBox>(page.get(), "cbCaseOpenCheck")->isHidden());
    page->saveSettings();
    const s_Quella_Hekto_Settings saved = device->privateSettings().HEKTO;
    QCOMPARE(int(saved.tempHysteresis), 250);
    QCOMPARE(int(saved.maxTempThreshold), 4000);
    QCOMPARE(int(saved.minTempThreshold), -1000);
    QCOMPARE(int(saved.flags), 0); // no case check before firmware 1.29
    QCOMPARE(int(saved.classFireAlarm), 3);
    QCOMPARE(int(saved.fireAlarmTemperature), 70);
}

void TestDevicePages::contactModesByHardware_data()
{
    QTest::addColumn<int>("hwMajor");
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("saved");
    // On hardware 1 the list has two entries, so the index is not the stored mode: index 1 stands
    // for mode 2. A stored mode 1 is shown there and becomes 2 when saved, even if the user leaves
    // the list alone.
    QTest::newRow("hardware 1: mode 1 shown as both, saved as 2")
        << 1 << 1 << QStringList{"Dry reed switch", "Dry reed switch and loop"} << 1 << 2;
    QTest::newRow("hardware 1: reed only") << 1 << 0 << QStringList{"Dry reed switch", "Dry reed switch and loop"}
                                           << 0 << 0;
    // Hardware 2 offers all three entries, and here the index and the stored mode are the same
    // number.
    QTest::newRow("hardware 2: loop alone") << 2 << 1
                                            << QStringList{"Dry reed switch", "Loop", "Dry reed switch and loop"}
                                            << 1 << 1;
}

void TestDevicePages::contactModesByHardware()
{
    QFETCH(int, hwMajor);
    QFETCH(int, storedMode);
    QFETCH(QStringList, items);
    QFETCH(int, shown);
    QFETCH(int, saved);
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO, [&](s_FullSensorData &full) {
        setVersions(full, 1, 0, hwMajor, 0);
        full.data.Settings.PrivateSettings.KALVO.flags = 0x02; // Legacy, no sabotage
        full.data.Settings.PrivateSettings.KALVO.Mode = e_Kalvo_mode(storedMode);
    });
    auto page = loadedPage<SensorKalvoSettingsWidget>(device);
    page->updateUI(); // a second record does not repeat the items
    auto *mode = part<QComboBox>(page.get(), "cbKalvoMode");
    QStringList texts;
    for (int i = 0; i < mode->count(); ++i)
        texts << mode->itemText(i);
    QCOMPARE(texts, items);
    QCOMPARE(mode->currentIndex(), shown);
    // Sabotage is bit 0x01. Ticking it must add to the stored 0x02 and not replace it.
    part<QCheckBox>(page.get(), "cbSabotage")->setChecked(true);
    page->saveSettings();
    const s_Quella_Kalvo_Settings kalvo = device->privateSettings().KALVO;
    QCOMPARE(int(kalvo.Mode), saved);
    QCOMPARE(int(kalvo.flags), 0x03); // Legacy kept, sabotage on
}

void TestDevicePages::smokeCaseCheckFollowsFirmware()
{
    // The two versions on either side of the limit: 1.28 has no case check, 1.29 is the first with
    // it.
    for (int minor : {28, 29}) {
        // The minor number also serves as the slot, so the two devices lie in slots 28 and 29 and
        // do not overwrite each other.
        const Sensor::SPtr device = f->enrol(RFDEV_SMERKA, [&](s_FullSensorData &full) {
            setVersions(full, 1, minor);
            full.data.Settings.PrivateSettings.SMERKA.flags = 1;
            full.data.Settings.PrivateSettings.SMERKA.reserved[1] = 0x5A;
        }, uint8_t(minor));
        auto page = loadedPage<SensorSmerkaSettingsWidget>(device);
        QCOMPARE(part<QCheckBox>(page.get(), "cbCaseOpenCheck")->isHidden(), minor < 29);
        page->saveSettings();
        // The first byte holds the flags: cleared for 1.28, kept as 01 for 1.29. The 5a is
        // reserved[1], which the page does not show and has to leave alone.
        QCOMPARE(privateBytes(*device, 4), QByteArray::fromHex(minor < 29 ? "00005a00" : "01005a00"));
    }
}

void TestDevicePages::infraredEnergySavingAsksWithoutDelay_data()
{
    QTest::addColumn<bool>("takeDelay");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("stored");
    // The answer is set to no in this row and the mode is stored all the same, which shows that
    // with a delay the answer plays no part.
    QTest::newRow("delay on: nothing asked") << true << false << 0 << true;
    QTest::newRow("delay off, agreed") << false << true << 1 << true;
    QTest::newRow("delay off, declined") << false << false << 1 << false;
}

void TestDevicePages::infraredEnergySavingAsksWithoutDelay()
{
    QFETCH(bool, takeDelay);
    QFETCH(bool, answer);
    QFETCH(int, asked);
    QFETCH(bool, stored);
    // The device is enrolled in partition 1, so the delay of that partition decides whether the
    // question comes up.
    f->setPartition(1, takeDelay);
    f->dialogs.energySavingAnswer = answer;
    const Sensor::SPtr device = f->enrol(RFDEV_VAROK, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.VAROK.devSett.Sensitivity = e_VarokSensitivity(2);
    });
    auto page = loadedPage<SensorVarokSettingsWidget>(device);
    auto *slider = part<QSlider>(page.get(), "hsSensitivity");
    QCOMPARE(slider->value(), 2);
    // The slider runs against the stored value: a stored 2 sits at 2, but position 3 is saved as
    // 1.
    slider->setValue(3);
    auto *saving = part<QCheckBox>(page.get(), "chbEnergySavingMode");
    saving->setChecked(true);
    part<QCheckBox>(page.get(), "chbTestVarok")->setChecked(true);
    page->saveSettings();
    // Counted after both the tick and the save, so that a page asking at each of them would fail
    // with 2.
    QCOMPARE(f->dialogs.asked.size(), asked);
    const s_Quella_Varok_DevSett saved = device->privateSettings().VAROK.devSett;
    QCOMPARE(int(saved.EnergySaveMode), stored ? 1 : 0);
    QCOMPARE(int(saved.Sensitivity), 1);
    QCOMPARE(int(saved.Test), 1);
    // A declined question leaves the box as stored: off.
    QCOMPARE(saving->isChecked(), stored);
}

void TestDevicePages::flameKeepsItsFixedBits()
{
    const Sensor::SPtr device = f->enrol(RFDEV_FLAREX_207, [](s_FullSensorData &full) {
        // 0xC2 is 1100 0010 in bits. After the save 0x3F, 0011 1111, is expected: the two high
        // bits are cleared and the six low ones set, whatever was stored in those the page does
        // not show.
        full.data.Settings.PrivateSettings.Flarex.flags = 0xC2; // fast, unused high bits set
    });
    auto page = loadedPage<SensorFlarexSettingsWidget>(device);
    QCOMPARE(part<QComboBox>(page.get(), "cbRange")->currentIndex(), 0);
    QCOMPARE(part<QComboBox>(page.get(), "cbSpeed")->currentIndex(), 1);
    part<QComboBox>(page.get(), "cbRange")->setCurrentIndex(1);
    page->saveSettings();
    QCOMPARE(int(device->privateSettings().Flarex.flags), 0x3F);
}

void TestDevicePages::twoZoneDetectorKeepsOneZoneOn()
{
    const Sensor::SPtr device = f->enrol(RFDEV_LUMOX, [](s_FullSensorData &full) {
        // Leaves both zone switches off, a state the page does not allow, and puts marks into the
        // fields that have to survive.
        s_Quella_Lumox_Settings &l = full.data.Settings.PrivateSettings.LUMOX;
        l.LEVEL_NEAR_ZONE = e_LumoxSensitivity(2);
        l.LEVEL_FAR_ZONE = e_LumoxSensitivity(9); // outside the list: kept
        l.flags = 0x81;
        l.reserved[0] = 0x11;
    });
    auto page = loadedPage<SensorLumoxSettingsWidget>(device);
    auto *near = part<QCheckBox>(page.get(), "cbNearZone");
    auto *far = part<QCheckBox>(page.get(), "cbFarZone");
    // Both zones off: opened with the near zone on, held so at once.
    QVERIFY(near->isChecked());
    QVERIFY(!far->isChecked());
    // Loading alone has already changed the held record: the third byte, the near zone, is 01
    // before any save. Levels 09 and 02, flags 81 and reserved 11 are untouched, and the next
    // check shows that nothing was sent.
    QCOMPARE(privateBytes(*device, 8), QByteArray::fromHex("0000010902811100"));
    QVERIFY(f->recording.sent.isEmpty());
    // With the far zone on, the near one may go off without the page stepping in.
    far->setChecked(true);
    near->setChecked(false);
    QVERIFY(far->isChecked());
    far->setChecked(false); // the only zone on: the other comes on
    QVERIFY(near->isChecked());
    // Power saving is bit 0x01 of the flags, so 0x81 becomes 0x80 and the high bit stays.
    part<QCheckBox>(page.get(), "cbPowersave")->setChecked(false);
    part<QCheckBox>(page.get(), "cbTest")->setChecked(true);
    page->saveSettings();
    // Against the bytes after loading, only the first (test, now 01) and the flags (81 to 80)
    // differ. The far level of 9 is still there although the list has no entry for it.
    QCOMPARE(privateBytes(*device, 8), QByteArray::fromHex("0100010902801100"));
}

void TestDevicePages::keyfobRecord()
{
    // Ids 0 and 4 leave a gap, so the place of a user in the list differs from the id that is
    // stored.
    f->addUser(0, QStringLiteral("Anna"));
    f->addUser(4, QStringLiteral("Boris"));
    const Sensor::SPtr device = f->enrol(RFDEV_GESKO, [](s_FullSensorData &full) {
        // Firmware 1.2 is the first on which the silent alarm mode can be set.
        setVersions(full, 1, 2);
        s_KeychainSettings &k = full.data.Settings.PrivateSettings.Keychain;
        k.ControlledPartitions = 0x00000006;
        k.Button1SecondModeOutGroup = 3;
        k.Button2SecondModeOutGroup = 200; // above 15: shown and saved as off
        k.flags = 0x07;
        k.UserID = 4;
        k.SilentAlarmMode = e_SilentAlarmMode(1);
        k.reserved[2] = 0x77;
    });
    auto page = loadedPage<SensorKeychainSettingsWidget>(device);
    QCOMPARE(part<QComboBox>(page.get(), "cbUser")->currentText(), QStringLiteral("Boris"));
    // Entry 0 means off, so a group is shown one place further on: stored 3 is entry 4. With 16
    // groups that makes 17 entries, and entry 16 is saved as 15, or 0f.
    QCOMPARE(part<QComboBox>(page.get(), "cbButton1OutputGroup")->currentIndex(), 4);
    QCOMPARE(part<QComboBox>(page.get(), "cbButton2OutputGroup")->currentIndex(), 0);
    QCOMPARE(part<QComboBox>(page.get(), "cbButton1OutputGroup")->count(), 17);
    QVERIFY(part<QCheckBox>(page.get(), "cbDisableSiren")->isChecked());
    // Clears bit 0x01, which turns the flags from 0x07 into 0x06.
    part<QCheckBox>(page.get(), "cbTakeOn")->setChecked(false);
    part<QComboBox>(page.get(), "cbButton2OutputGroup")->setCurrentIndex(16);
    page->saveSettings();
    // Partitions 0x6, groups 4 and 16 (3, 15), rights take-off and siren, user 4,
    // silent mode 1, the reserved bytes as stored.
    QCOMPARE(privateBytes(*device, 12), QByteArray::fromHex("06000000030f0604010000" "77"));
}

void TestDevicePages::keyfobSilentModeFromFirmware12_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("1.1") << 1 << 1 << false;
    // Guards the comparison of both parts: the minor 0 is below 2, but the major 2 already
    // decides.
    QTest::newRow("2.0") << 2 << 0 << true;
    // A device that has not reported yet has version 0.0 and counts as too old.
    QTest::newRow("not heard from") << 0 << 0 << false;
    QTest::newRow("1.2") << 1 << 2 << true;
    QTest::newRow("1.5") << 1 << 5 << true;
    QTest::newRow("2.3") << 2 << 3 << true;
}

void TestDevicePages::keyfobSilentModeFromFirmware12()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, enabled);
    const Sensor::SPtr device = f->enrol(RFDEV_GESKO, [&](s_FullSensorData &full) { setVersions(full, major, minor); });
    auto page = loadedPage<SensorKeychainSettingsWidget>(device);
    QCOMPARE(part<QComboBox>(page.get(), "cbSilentAlarmMode")->isEnabled(), enabled);
}

void TestDevicePages::keyfobUserChosenById()
{
    // Two users with one name can be told apart by id only. A lookup by name would find the first
    // and quietly give the keyfob to user 1.
    f->addUser(1, QStringLiteral("Same"));
    f->addUser(2, QStringLiteral("Same"));
    const Sensor::SPtr device = f->enrol(RFDEV_GESKO, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.Keychain.UserID = 2;
    });
    auto page = loadedPage<SensorKeychainSettingsWidget>(device);
    QVERIFY(page->canSave());
    QCOMPARE(part<QComboBox>(page.get(), "cbUser")->currentIndex(), 1);
    page->saveSettings();
    QCOMPARE(int(device->privateSettings().Keychain.UserID), 2);
}

void TestDevicePages::keyfobSirenRightNeedsDisarming()
{
    f->addUser(0, QStringLiteral("Anna"));
    const Sensor::SPtr device = f->enrol(RFDEV_GESKO, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.Keychain.flags = 0x07;
    });
    auto page = loadedPage<SensorKeychainSettingsWidget>(device);
    auto *siren = part<QCheckBox>(page.get(), "cbDisableSiren");
    // Taking away the right to disarm, bit 0x02, must also clear and lock the siren right, bit
    // 0x04. Of 0x07 only 0x01 is left to save.
    part<QCheckBox>(page.get(), "cbTakeOff")->setChecked(false);
    QVERIFY(!siren->isChecked());
    QVERIFY(!siren->isEnabled());
    page->saveSettings();
    QCOMPARE(int(device->privateSettings().Keychain.flags), 0x01);
}

namespace {

// The raw bytes of one output program, to be set against the same stretch of the stored record.
QByteArray programBytes(const s_OutputModeSett &program)
{
    return QByteArray(reinterpret_cast<const char *>(&program), int(sizeof program));
}

} // namespace

void TestDevicePages::relayPrograms()
{
    const Sensor::SPtr device = f->enrol(RFDEV_TISKA, [](s_FullSensorData &full) {
        // The two outputs get different modes, so that a page mixing up its editors would be
        // caught.
        full.data.Settings.PrivateSettings.TISKA.Out[0].Mode = OutModeStandardEventsHandle;
        full.data.Settings.PrivateSettings.TISKA.Out[1].Mode = OutModeExtControl;
    });
    auto page = loadedPage<SensorRelaySettingsWidget>(device);
    // Slot 3 is the default of enrol. Outputs are numbered from 0, like the editors.
    QCOMPARE(page->editor(0)->sensorId(), quint8(3));
    QCOMPARE(page->editor(0)->outputNumber(), quint8(0));
    QCOMPARE(page->editor(1)->outputNumber(), quint8(1));
    page->saveSettings();
    // Each output's program is what its editor holds.
    QCOMPARE(privateBytes(*device, 192),
             programBytes(page->editor(0)->settings()) + programBytes(page->editor(1)->settings()));
    QCOMPARE(device->privateSettings().TISKA.Out[0].Mode, OutModeStandardEventsHandle);
    QCOMPARE(device->privateSettings().TISKA.Out[1].Mode, OutModeExtControl);

    // An editor that switches its mode for a preset has both programs put
    // into the record before the panel's preset arrives; nothing is sent.
    s_OutputModeSett second = page->editor(1)->settings();
    second.Mode = OutModeStandardEventsHandle;
    page->editor(1)->setSettings(second);
    // Emitted by hand in place of the editor. The page has to answer by putting the programs into
    // the held record, without a call to saveSettings.
    emit page->editor(1)->saveWidgetSettings();
    QCOMPARE(device->privateSettings().TISKA.Out[1].Mode, OutModeStandardEventsHandle);
    QVERIFY(f->recording.sent.isEmpty());
}

void TestDevicePages::oneOutputRelayKeepsItsOwnBytes()
{
    const Sensor::SPtr device = f->enrol(RFDEV_WEMBA, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.WEMBA.Out.Mode = OutModeExtControl;
        full.data.Settings.PrivateSettings.WEMBA.liftOffProtectEnable = 1;
        full.data.Settings.PrivateSettings.WEMBA.brightness = e_WembaBrightnessState(2);
    });
    // Taken before the page exists, so that a change made by loading it would be noticed as well.
    const QByteArray before = privateBytes(*device, 192);
    auto page = loadedPage<SensorRelaySettingsWidget>(device);
    // Comes after loading, so the page has already filled both editors when the second tab goes.
    // Saving that editor would overwrite everything from byte 96 on.
    page->setOutputCount(1);
    QCOMPARE(page->outputCount(), 1);
    page->saveSettings();
    // The first program from its editor; the bytes behind it as stored (the
    // board's lift-off control and brightness; zero without them): the
    // removed tab's editor is never saved.
    QCOMPARE(privateBytes(*device, 192), programBytes(page->editor(0)->settings()) + before.mid(96));
    QCOMPARE(device->privateSettings().WEMBA.Out.Mode, OutModeExtControl);
    // The two bytes right behind the program are lift-off control 1 and brightness 2.
    QCOMPARE(before.mid(96, 2), QByteArray::fromHex("0102"));
    QCOMPARE(before.mid(98), QByteArray(94, '\0'));
}

void TestDevicePages::presetGoesToTheShownOutput()
{
    const Sensor::SPtr device = f->enrol(RFDEV_HOOLAN);
    auto page = loadedPage<SensorRelaySettingsWidget>(device);
    s_EventsOutMode preset;
    // Zeroed first, so that the two fields set below are the only ones with content.
    std::memset(&preset, 0, sizeof preset);
    preset.SelectedPartitions = 0x5;
    preset.tactic = e_OutTacticType(1);
    // The tab on show is the target of setTactic. The second one is chosen so that a page always
    // filling the first output would fail.
    page->tabs()->setCurrentIndex(1);
    page->setTactic(preset);
    QCOMPARE(page->editor(1)->settings().Norm.SelectedPartitions, partitions_t(0x5));
    QCOMPARE(page->editor(0)->settings().Norm.SelectedPartitions, partitions_t(0));
}

void TestDevicePages::climateMeterDefaultsAndLimits()
{
    // Starts from a record with a limit out of range and no event switched on, to show what the
    // page makes of it and then saves.
    const Sensor::SPtr device = f->enrol(RFDEV_RUVAN, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.RUVAN.flags = 0xE0; // unused bits only
        full.data.Settings.PrivateSettings.RUVAN.maxTempThreshold = 6000;
    });
    auto page = loadedPage<SensorRuvanSettingsWidget>(device);
    // Stored in hundredths: 6000 is 60.0 degrees, above the 55.0 the input allows, so it is cut
    // and later saved as 5500.
    QCOMPARE(part<QDoubleSpinBox>(page.get(), "dsbMaxTempEvent")->value(), 55.0);
    QCOMPARE(part<QDoubleSpinBox>(page.get(), "dsbSupportingHumidity")->value(), 10.0);
    // With no event bit set, every limit and hysteresis input is locked. The name goes into the
    // failure message, as the loop would not tell which one it was.
    for (const char *name : {"dsbMaxTempEvent", "dsbMinTempEvent", "dsbTempEventHysteresis", "dsbMaxHumidityEvent",
                             "dsbMinHumidityEvent", "dsbHumidityEventHysteresis", "dsbMaxCOEvent",
                             "dsbCOEventHysteresis"})
        QVERIFY2(!part<QDoubleSpinBox>(page.get(), name)->isEnabled(), name);
    // Type 10 has no CO rows, yet saves them.
    QVERIFY(part<QLineEdit>(page.get(), "leCO")->isHidden());
    QVERIFY(part<QLabel>(page.get(), "lblCOBasicHint")->isHidden());
    page->saveSettings();
    const s_Quella_Ruvan_Settings r = device->privateSettings().RUVAN;
    // Disabled and hidden inputs are saved too, at the value their limits allow. So opening and
    // saving this page can change fields the user never touched, such as the humidity reference,
    // which becomes 1000 for 10.0.
    QCOMPARE(int(r.maxTempThreshold), 5500);
    QCOMPARE(int(r.minTempThreshold), 0);
    QCOMPARE(int(r.TemperatureRef), 0);
    QCOMPARE(int(r.HumidityRef), 1000);
    QCOMPARE(int(r.CORef), 500);
    QCOMPARE(int(r.tempHysteresis), 100);
    QCOMPARE(int(r.humidityHysteresis), 100);
    QCOMPARE(int(r.COHysteresis), 100);
    QCOMPARE(int(r.maxHumidityThreshold), 1000);
    QCOMPARE(int(r.minHumidityThreshold), 1000);
    QCOMPARE(int(r.maxCOThreshold), 500);
    // The unused high bits of 0xE0 are dropped, not kept.
    QCOMPARE(int(r.flags), 0);
}

void TestDevicePages::climateMeterEnablesAndLiveValues()
{
    const Sensor::SPtr device = f->enrol(RFDEV_RUVAN_ISP01, [](s_FullSensorData &full) {
        // Live values come in hundredths and are shown rounded to one place with a comma: -150 is
        // -1,5 and 4567 is 45,7. The CO value is left unset and shows as 0,0.
        full.data.IntData.DevPrivateData.RUVAN.OutData.TemperatureFb = -150;
        full.data.IntData.DevPrivateData.RUVAN.OutData.HumidityFb = 4567;
    });
    auto page = loadedPage<SensorRuvanSettingsWidget>(device);
    QVERIFY(!part<QLineEdit>(page.get(), "leCO")->isHidden());
    QCOMPARE(part<QLineEdit>(page.get(), "leTemperature")->text(), QStringLiteral("-1,5"));
    QCOMPARE(part<QLineEdit>(page.get(), "leHumidity")->text(), QStringLiteral("45,7"));
    QCOMPARE(part<QLineEdit>(page.get(), "leCO")->text(), QStringLiteral("0,0"));
    // One humidity event opens its own limit and the hysteresis it shares with the other humidity
    // event, but not the other limit nor the temperature inputs.
    part<QCheckBox>(page.get(), "cbMinHumidityEvent")->setChecked(true);
    QVERIFY(part<QDoubleSpinBox>(page.get(), "dsbMinHumidityEvent")->isEnabled());
    QVERIFY(part<QDoubleSpinBox>(page.get(), "dsbHumidityEventHysteresis")->isEnabled());
    QVERIFY(!part<QDoubleSpinBox>(page.get(), "dsbMaxHumidityEvent")->isEnabled());
    QVERIFY(!part<QDoubleSpinBox>(page.get(), "dsbTempEventHysteresis")->isEnabled());
    // A new live status refreshes the readings only.
    part<QDoubleSpinBox>(page.get(), "dsbSupportingTemp")->setValue(21.3);
    // A copy of the status, so the page learns of the new CO value only through updateStatus.
    s_SensorIntData status = device->status();
    status.DevPrivateData.RUVAN.OutData.COFb = 1234;
    device->updateStatus(status);
    QCOMPARE(part<QLineEdit>(page.get(), "leCO")->text(), QStringLiteral("12,3"));
    // The 21.3 was entered but not saved. Refilling all inputs on each status would throw away
    // what the user is typing.
    QCOMPARE(part<QDoubleSpinBox>(page.get(), "dsbSupportingTemp")->value(), 21.3);
    part<QCheckBox>(page.get(), "cbMaxCOEvent")->setChecked(true);
    page->saveSettings();
    // Two events were ticked, lower humidity and upper CO, and their two bits make up 0x18.
    QCOMPARE(int(device->privateSettings().RUVAN.flags), 0x18);
    QCOMPARE(int(device->privateSettings().RUVAN.TemperatureRef), 2130);
}

void TestDevicePages::climateMeterContextHelp()
{
    const Sensor::SPtr device = f->enrol(RFDEV_RUVAN_ISP01);
    auto page = loadedPage<SensorRuvanSettingsWidget>(device);
    page->resize(600, 600);
    page->show();
    // The page must be laid out and on screen, otherwise the hint label has no real position to
    // point at.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *hint = part<QLabel>(page.get(), "lblMaxTempEventHint");
    auto *help = part<QLabel>(page.get(), "lbContextHelp");
    // The event is sent to the page and not to the label, so the point has to be in the page's
    // coordinates.
    const QPoint over = hint->mapTo(page.get(), hint->rect().center());
    QMouseEvent move(QEvent::MouseMove, over, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &move);
    QCOMPARE(help->text(), hint->property("Hint").toString());
    // Without this the comparison above would also pass with a missing property and no help shown
    // at all.
    QVERIFY(!help->text().isEmpty());
    // A point in the lower left corner, away from the hint, where the help has to disappear again.
    QMouseEvent away(QEvent::MouseMove, QPoint(1, page->height() - 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page.get(), &away);
    QVERIFY(help->text().isEmpty());
}

void TestDevicePages::meterExpanderRoundTrip()
{
    const Sensor::SPtr device = f->enrol(RFDEV_TEMVO2, [](s_FullSensorData &full) {
        s_Quella_Temvo_Settings &t = full.data.Settings.PrivateSettings.TEMVO;
        // Three inputs are set up although configuration 3 uses the electricity one only, so the
        // water fields must survive while they are not in use.
        t.TemvoSensorsConfig = e_TemvoSensConfig(3);
        t.electroPulsesToKWh = 10;
        t.waterIn1VolumeLToPulse = 100;
        t.waterIn2VolumeLToPulse = 1;
        t.WaterSensor1Type = e_TemvoSensType(1);
        t.StabilizatorMode = e_StabilizatorMode(1);
        full.data.Settings.Common.ZoneType = WaterLeakage;
    });
    auto page = loadedPage<SensorTemvoSettingsWidget>(device);
    auto *mode = part<QComboBox>(page.get(), "cbMode");
    auto *price = part<QComboBox>(page.get(), "cbScaleFactor3");
    auto *type1 = part<QComboBox>(page.get(), "cbType1");
    // The list starts at configuration 1, so a stored 3 is index 2, and index 0 is saved as 1
    // below.
    QCOMPARE(mode->currentIndex(), 2);
    // Shown divided by 1000: the stored 10 appears as 0.01.
    QCOMPARE(price->currentText(), QStringLiteral("0.01"));
    QVERIFY(price->isEnabled());
    QVERIFY(!type1->isEnabled());
    // Only the display changes. The stored type 1 stays in the record and comes back as NAMUR once
    // the mode makes use of it.
    QCOMPARE(type1->currentText(), QStringLiteral("Not available"));
    const QByteArray before = privateBytes(*device, 192);
    page->saveSettings();
    QCOMPARE(privateBytes(*device, 192), before); // the stabiliser mode too
    // The page stores the expander as no zone.
    QCOMPARE(device->zoneType(), NoSensorZoneType);
    mode->setCurrentIndex(0);
    // The inputs follow the mode at once, without a save or a reload: the water side opens and the
    // price locks.
    QVERIFY(type1->isEnabled());
    QCOMPARE(type1->currentText(), QStringLiteral("NAMUR"));
    QVERIFY(part<QComboBox>(page.get(), "cbScaleFactor1")->isEnabled());
    QVERIFY(!price->isEnabled());
    part<QComboBox>(page.get(), "cbScaleFactor2")->setCurrentIndex(3);
    page->saveSettings();
    const s_Quella_Temvo_Settings t = device->privateSettings().TEMVO;
    QCOMPARE(int(t.TemvoSensorsConfig), 1);
    QCOMPARE(t.waterIn1VolumeLToPulse, 100u);
    // Entry 3 of the list stands for 1000 litres per pulse, while the first water input keeps its
    // 100.
    QCOMPARE(t.waterIn2VolumeLToPulse, 1000u);
    QCOMPARE(int(t.StabilizatorMode), 1);
}

void TestDevicePages::meterExpanderKeepsUnknownValues()
{
    const Sensor::SPtr device = f->enrol(RFDEV_TEMVO2, [](s_FullSensorData &full) {
        s_Quella_Temvo_Settings &t = full.data.Settings.PrivateSettings.TEMVO;
        // Holds values the lists do not offer. Each has to be shown as well as it can be and
        // written back unchanged.
        t.TemvoSensorsConfig = e_TemvoSensConfig(0);
        t.waterIn1VolumeLToPulse = 5;
        t.waterIn2VolumeLToPulse = 10;
        t.WaterSensorPollPeriod = e_WaterSensorPollPeriod(3);
        t.WaterSensor2Type = e_TemvoSensType(2);
        t.electroPulsesToKWh = 7;
    });
    auto page = loadedPage<SensorTemvoSettingsWidget>(device);
    // Index -1 means that no entry fits. Saving must take it as "leave the stored value" and not
    // count with it.
    QCOMPARE(part<QComboBox>(page.get(), "cbMode")->currentIndex(), -1);
    QCOMPARE(part<QComboBox>(page.get(), "cbScaleFactor1")->currentText(), QStringLiteral("5 l/pulse"));
    auto *freq = part<QComboBox>(page.get(), "cbFreq");
    QCOMPARE(freq->currentIndex(), -1);
    // The stored period 3 has no entry of its own, but the text still tells the user what is in
    // force.
    QCOMPARE(freq->currentText(), QStringLiteral("5000 pph"));
    QCOMPARE(part<QComboBox>(page.get(), "cbType2")->currentIndex(), -1);
    QCOMPARE(part<QComboBox>(page.get(), "cbScaleFactor3")->currentText(), QStringLiteral("0.007"));
    const QByteArray before = privateBytes(*device, 192);
    page->saveSettings();
    QCOMPARE(privateBytes(*device, 192), before);
}

void TestDevicePages::tiltRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("reedShown");
    QTest::newRow("type 16") << int(RFDEV_ROLVEK) << true;
    // The reed box is hidden for this type, but the same flags must come back from the save as for
    // type 16. A hidden box must not clear its bit.
    QTest::newRow("type 24 without reed contact") << int(RFDEV_ROLVEK_ISP01) << false;
}

void TestDevicePages::tiltRoundTrip()
{
    QFETCH(int, type);
    QFETCH(bool, reedShown);
    const Sensor::SPtr device = f->enrol(type, [](s_FullSensorData &full) {
        s_Quella_SHIFT_Settings &s = full.data.Settings.PrivateSettings.Zozir;
        s.flags = 0x2B;
        s.MaxAngle = e_Quella_SHIFTMaxAngleIndex(2);
        s.MaxAccel = e_Quella_SHIFTMaxAccelIndex(0);
    });
    auto page = loadedPage<SensorShiftSettingsWidget>(device);
    QCOMPARE(part<QCheckBox>(page.get(), "cbEnableDryReed")->isHidden(), !reedShown);
    QVERIFY(part<QCheckBox>(page.get(), "cbEnableAccel")->isChecked());
    QVERIFY(!part<QCheckBox>(page.get(), "cbEnableFix")->isChecked());
    QCOMPARE(part<QComboBox>(page.get(), "cbTiltSensitivity")->currentText(), QString::fromUtf8("10°"));
    QCOMPARE(part<QComboBox>(page.get(), "cbAccelSensitivity")->currentText(), QStringLiteral("8 Very high"));
    page->saveSettings();
    // Flags 2b first and the angle index 02 in the third byte. The acceleration index is 0, which
    // the list shows as its most sensitive entry.
    QCOMPARE(privateBytes(*device, 4), QByteArray::fromHex("2b000200"));
    QVERIFY(f->dialogs.asked.isEmpty());
    part<QCheckBox>(page.get(), "cbEnableTilt")->setChecked(false);
    // The sensitivity is locked as soon as the tilt check is switched off.
    QVERIFY(!part<QComboBox>(page.get(), "cbTiltSensitivity")->isEnabled());
}

void TestDevicePages::tiltFixNow()
{
    const Sensor::SPtr device = f->enrol(RFDEV_ROLVEK);
    auto page = loadedPage<SensorShiftSettingsWidget>(device);
    auto *fix = part<QPushButton>(page.get(), "pbFixNow");
    QVERIFY(fix->isEnabled());
    // The click sends a device record by itself; saveSettings is not called in this test.
    fix->click();
    QCOMPARE(f->writes().size(), 1);
    // The first byte is the flags with the request bit 0x10. The temporary list lives until the
    // end of this statement, long enough for its bytes to be copied.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&f->writes().first().sett.PrivateSettings), 4),
             QByteArray::fromHex("10000000"));
    // The one-shot request is not carried by the next write.
    QCOMPARE(int(device->privateSettings().Zozir.flags), 0);
}

void TestDevicePages::tiltFixNowNeedsWriteAccessAndLink()
{
    // Set before the page is loaded, so that the button is judged with read access from the start.
    f->coordinator.setLoginAccess(USER_ACCESS_READ);
    const Sensor::SPtr device = f->enrol(RFDEV_ROLVEK);
    auto page = loadedPage<SensorShiftSettingsWidget>(device);
    QVERIFY(!part<QPushButton>(page.get(), "pbFixNow")->isEnabled());
    // Called past the disabled button: the method has to check the access itself, or a caller
    // other than the button could still send.
    page->fixNow();
    QVERIFY(f->recording.sent.isEmpty());

    // Write access is given back, so the lost link is the only reason left for the button to be
    // disabled.
    f->coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    const Sensor::SPtr offline = f->enrol(RFDEV_ROLVEK, [](s_FullSensorData &full) {
        u_WebIndicationInBits &bits = full.data.IntData.WebIndicationInBits;
        // set returns the changed word and leaves its argument alone, so the result has to be
        // assigned. Slot 5 keeps this device apart from the first one in slot 3.
        bits.all = u_WebIndicationInBits::Lost::set(bits.all, 1);
    }, 5);
    auto offlinePage = loadedPage<SensorShiftSettingsWidget>(offline);
    QVERIFY(!part<QPushButton>(offlinePage.get(), "pbFixNow")->isEnabled());
}

QTEST_MAIN(TestDevicePages)
#include "tst_devicepages.moc"
