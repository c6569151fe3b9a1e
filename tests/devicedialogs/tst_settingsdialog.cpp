// The device settings dialog: the rows every device type has and their
// hiding rules, the page chosen by type, and Save, which writes the whole
// device record exactly once.

#include "dialogfixture.h"
#include "loop.h"
#include "manualtimersource.h"
#include "modalanswerer.h"
#include "outputsettingswidget.h"
#include "sensorkeychainsettingswidget.h"
#include "sensorprivatesettingswidget.h"
#include "sensorrelaysettingswidget.h"
#include "sensorsettingswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// The search goes through all descendants, so widgets inside pages and tabs are found too. It
// returns null when the name or the type does not match, and callers use the result unchecked.
template <class W>
W *child(QWidget *parent, const char *name)
{
    return parent->findChild<W *>(QLatin1String(name));
}

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The dialog as the program opens it for a device.
QPointer<SensorSettingsWidget> openDialog(Sensor *device)
{
    // The dialog deletes itself when it closes, so callers hold it through a guarded pointer and
    // test that for null.
    QPointer<SensorSettingsWidget> dialog = new SensorSettingsWidget;
    dialog->setSensor(device);
    // Modal boxes a test answers are the ones above the dialog.
    ModalAnswerer::ignore(dialog);
    // Qt reports a child as visible only while its window is shown, so the tests of hidden rows
    // and pages depend on this call.
    dialog->show();
    return dialog;
}

} // namespace

// The tests drive the dialog through its named child widgets and read the results from the
// fixture, which records the messages sent. A Save normally takes two steps: the click sends the
// record, then the fixture plays the panel's confirmation and the dialog closes.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<DialogFixture> f;
    // The clock of the dialogs' waits; it outlives every dialog.
    ManualTimerSource clock;

private slots:
    void init() { f = std::make_unique<DialogFixture>(); }
    void cleanup()
    {
        // Deleting a window deletes the windows it owns: each is looked at
        // through a guard.
        QList<QPointer<SensorSettingsWidget>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<SensorSettingsWidget *>(w))
                open << dialog;
        // Dialogs a failed or unfinished test left open go before the fixture, because they still
        // refer to its devices and model. Deleting through a guard that has become null does
        // nothing.
        qDeleteAll(open);
        f.reset();
    }

    void rowsByType_data();
    void rowsByType();
    void loopShowsEveryZoneAndNoLedRow();
    void pageByType_data();
    void pageByType();
    void saveWritesTheWholeRecordOnce_data();
    void saveWritesTheWholeRecordOnce();
    void saveEndsWithThePanel_data();
    void saveEndsWithThePanel();
    void zoneTypeOutsideTheTableShowsAndSavesTheFirstAllowed();
    void bellFollowsTheZoneType();
    void keyfobWithoutUserSendsNothing();
    void saveNeedsWriteAccess();
    void viewingModeSavesIntoTheFile();
    void escapeClosesWithoutSavingAndEnterDoesNothing();
    void relayTabsByType_data();
    void relayTabsByType();
    void newRecordReloadsThePage();
    void deviceLeavingTheRegistryClosesTheDialog();
};

void TestSettingsDialog::rowsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("zones");
    QTest::addColumn<bool>("zoneRow");
    QTest::addColumn<bool>("zoneEnabled");
    QTest::addColumn<bool>("ledRow");
    QTest::addColumn<bool>("bell");
    QTest::addColumn<int>("savedZone");
    QTest::newRow("contact detector") << int(RFDEV_KALVO) << QStringList{"Security", "Alarm", "Enter"} << true
                                      << true << true << true << int(SecurityZoneType);
    // A hidden row does not mean an empty list: Leak is in the combo box, yet what gets saved is
    // NoSensorZoneType, not the listed item.
    QTest::newRow("meter expander: row hidden, no zone stored")
        << int(RFDEV_TEMVO2) << QStringList{"Leak"} << false << false << true << false << int(NoSensorZoneType);
    QTest::newRow("relay module: no zone") << int(RFDEV_TISKA) << QStringList{} << false << true << true << false
                                           << int(NoSensorZoneType);
    QTest::newRow("type 32: no bell") << int(RFDEV_NUSKA) << QStringList{"Security", "Alarm"} << true << true
                                      << true << false << int(SecurityZoneType);
    // With one zone to offer, the row is shown but disabled. Its value still counts and is saved
    // as WaterLeakage.
    QTest::newRow("valve controller: leak alone") << int(RFDEV_BROVA) << QStringList{"Leak"} << true << false
                                                  << false << false << int(WaterLeakage);
    QTest::newRow("pulse meter 19: row hidden, no zone stored")
        << int(RFDEV_PELKA1) << QStringList{"Leak"} << false << false << true << false << int(NoSensorZoneType);
    QTest::newRow("type 56: row hidden, no zone stored") << int(RFDEV_TEMVO1_ISP01) << QStringList{} << false << false
                                                         << true << false << int(NoSensorZoneType);
}

void TestSettingsDialog::rowsByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, zones);
    QFETCH(bool, zoneRow);
    QFETCH(bool, zoneEnabled);
    QFETCH(bool, ledRow);
    QFETCH(bool, bell);
    QFETCH(int, savedZone);
    // The LED mode is given a known value so the test can check that Save carries it through, even
    // for the valve controller, whose LED row is hidden.
    const Sensor::SPtr device = f->enrol(type, [](s_FullSensorData &full) {
        full.data.Settings.Common.LedMode = CM_IND_ON;
    });
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    auto *zone = child<QComboBox>(dialog, "cbZoneType");
    QCOMPARE(itemTexts(zone), zones);
    QCOMPARE(zone->isVisible(), zoneRow);
    QCOMPARE(child<QLabel>(dialog, "lblZoneType")->isVisible(), zoneRow);
    // The enabled state matters only for a visible row, so the flag in the hidden rows of the
    // table is not checked.
    if (zoneRow)
        QCOMPARE(zone->isEnabled(), zoneEnabled);
    QCOMPARE(child<QComboBox>(dialog, "cbLedMode")->isVisible(), ledRow);
    QCOMPARE(child<QLabel>(dialog, "lblLedMode")->isVisible(), ledRow);
    QCOMPARE(child<QCheckBox>(dialog, "cbBellMode")->isVisible(), bell);
    QCOMPARE(child<QLabel>(dialog, "lblSensorType")->text(), device->typeName());

    child<QPushButton>(dialog, "pbSave")->click();
    QCOMPARE(f->writes().size(), 1);
    // Slot 3 is where enrol puts a device when the test names no slot.
    QCOMPARE(f->writtenSlots(), QList<int>{3});
    QCOMPARE(int(f->writes().first().sett.Common.ZoneType), savedZone);
    QCOMPARE(f->writes().first().sett.Common.LedMode, CM_IND_ON);
    // Sending the record does not close the dialog. It waits for the panel, and confirmLastWrite
    // plays that answer; the deletion follows through the event loop, hence the QTRY.
    QVERIFY(dialog && dialog->isAwaitingConfirmation());
    f->confirmLastWrite();
    QTRY_VERIFY(dialog.isNull());
}

void TestSettingsDialog::loopShowsEveryZoneAndNoLedRow()
{
    // The loop is always part of the model, so it is fetched rather than enrolled.
    QSharedPointer<Loop> loop = f->model->getLoop();
    QVERIFY(loop);
    QPointer<SensorSettingsWidget> dialog = openDialog(loop.data());
    QCOMPARE(itemTexts(child<QComboBox>(dialog, "cbZoneType")),
             (QStringList{"Security", "Alarm", "Enter", "Fire", "Leak"}));
    QVERIFY(!child<QComboBox>(dialog, "cbLedMode")->isVisible());
    QVERIFY(child<QCheckBox>(dialog, "cbBellMode")->isVisible());
    // The loop has the common rows alone and no page of its own.
    QVERIFY(!dialog->page());
}

void TestSettingsDialog::pageByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::newRow("heat") << int(RFDEV_HEKTO) << "hektoSettings";
    QTest::newRow("contact") << int(RFDEV_KALVO) << "kalvoSettings";
    QTest::newRow("smoke") << int(RFDEV_SMERKA) << "SmerkaSettings";
    QTest::newRow("infrared 26") << int(RFDEV_VAROK_ISP02) << "varokSettings";
    QTest::newRow("siren") << int(RFDEV_HOOLAN) << "relaySettings";
    QTest::newRow("socket") << int(RFDEV_PLINTA) << "relaySettings";
    QTest::newRow("climate with CO") << int(RFDEV_RUVAN_ISP01) << "ruvanSettings";
    QTest::newRow("keyfob") << int(RFDEV_GESKO) << "keychainSettings";
    QTest::newRow("meter expander") << int(RFDEV_TEMVO2) << "temvoSettings";
    QTest::newRow("tilt 24") << int(RFDEV_ROLVEK_ISP01) << "shiftSettings";
    QTest::newRow("two-zone") << int(RFDEV_LUMOX_SH) << "lumoxWidget";
    QTest::newRow("type 33") << int(RFDEV_TYPE_33) << "tamselSettings";
    QTest::newRow("flame") << int(RFDEV_FLAREX_609_EXD) << "flarexSettings";
    // An empty name stands for no page at all: the dialog's page() is null for these types.
    QTest::newRow("valve controller: none") << int(RFDEV_BROVA) << QString();
    QTest::newRow("repeater: none") << int(RFDEV_JUVRO) << QString();
}

void TestSettingsDialog::pageByType()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    const Sensor::SPtr device = f->enrol(type);
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    QCOMPARE(dialog->page() ? dialog->page()->objectName() : QString(), page);
    // Exactly the page of the type is shown.
    int shown = 0;
    // Looking at page() alone would miss a second page left visible, so the visible pages are
    // counted among all the dialog's descendants.
    for (SensorPrivateSettingsWidget *p : dialog->findChildren<SensorPrivateSettingsWidget *>())
        shown += p->isVisible() ? 1 : 0;
    QCOMPARE(shown, page.isEmpty() ? 0 : 1);
}

void TestSettingsDialog::saveWritesTheWholeRecordOnce_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ledIndex");
    QTest::addColumn<int>("zoneIndex");
    QTest::addColumn<bool>("bell");
    QTest::newRow("renamed, enter zone with bell") << true << "Back door" << 1 << 2 << true;
    // The alarm zone switches the bell off, so this row has to expect false. The name mixes
    // Cyrillic letters, a space and a number sign to take non-ASCII text through the validator and
    // the stored name.
    QTest::newRow("disabled, LED off, alarm zone") << false << "Вход №1" << 2 << 1 << false;
}

// A contact detector: every common row changed, its page untouched; the
// record sent is the held one with exactly these fields changed.
void TestSettingsDialog::saveWritesTheWholeRecordOnce()
{
    QFETCH(bool, enabled);
    QFETCH(QString, name);
    QFETCH(int, ledIndex);
    QFETCH(int, zoneIndex);
    QFETCH(bool, bell);
    // The page's fields and the hardware version get nonzero values, so a Save that cleared or
    // rebuilt the parts the user did not edit would fail the byte comparison.
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO, [](s_FullSensorData &full) {
        full.data.Settings.Common.LedMode = CM_IND_AUTO;
        full.data.Settings.PrivateSettings.KALVO.flags = 0x03; // sabotage and Legacy
        full.data.Settings.PrivateSettings.KALVO.Mode = e_Kalvo_mode(2);
        full.data.IntData.HardwareVersion.bytes8.byte1 = 2;
    });
    // The copy is taken before the dialog opens, since Save changes the device itself. The same
    // edits are applied to this copy later.
    s_ExtMemDataSensor expected = device->data();
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    child<QCheckBox>(dialog, "cbEnabled")->setChecked(enabled);
    auto *edit = child<QLineEdit>(dialog, "leName");
    // setText would bypass the validator, while insert is checked by it. Selecting everything
    // first makes the insert replace the old name, and the comparison below fails if the validator
    // rejects a character.
    edit->selectAll();
    edit->insert(name); // as typed: through the validator
    QCOMPARE(edit->text(), name);
    child<QComboBox>(dialog, "cbLedMode")->setCurrentIndex(ledIndex);
    // The zone is chosen before the bell: changing the zone reloads the bell from its stored flag
    // and would undo a tick made earlier.
    child<QComboBox>(dialog, "cbZoneType")->setCurrentIndex(zoneIndex);
    auto *bellBox = child<QCheckBox>(dialog, "cbBellMode");
    if (bellBox->isEnabled())
        bellBox->setChecked(bell);
    // Editing the rows sends nothing; the one message expected below comes from the click alone.
    QVERIFY(f->recording.sent.isEmpty());

    child<QPushButton>(dialog, "pbSave")->click();
    // storeDeviceName fills the name field and returns its checksum, so the two stay in step in
    // the expected record.
    expected.crc32Name = Sensor::storeDeviceName(expected.name, name);
    // The LED list starts at mode 1: index 1 is mode 2 and index 2 is mode 3. The zone list counts
    // from SecurityZoneType in the same way.
    expected.sett.Common.LedMode = e_PT_IND(ledIndex + 1);
    expected.sett.Common.ZoneType = e_ZoneType(zoneIndex + SecurityZoneType);
    // The bell and enable bits share one byte with other flags. Setting them one at a time leaves
    // the remaining bits as the device had them.
    uint8_t flags = expected.sett.Common.flags;
    flags = s_SensorCommonSettings::BellEnable::set(flags, bell);
    flags = s_SensorCommonSettings::Enable::set(flags, enabled);
    expected.sett.Common.flags = flags;
    QCOMPARE(f->count(_MenuConfigWriteSensor), 1);
    // The first count covers record writes, this one messages of any kind, so an extra request
    // sent along with the write would fail here.
    QCOMPARE(f->recording.sent.size(), 1);
    // Comparing the sealed bytes covers the whole record, including fields that have no row in the
    // dialog.
    QCOMPARE(f->payloads(_MenuConfigWriteSensor).first(), DialogFixture::sealedBytes(expected));
    QVERIFY(dialog && dialog->isAwaitingConfirmation());
    f->confirmLastWrite();
    QTRY_VERIFY(dialog.isNull());
}

void TestSettingsDialog::saveEndsWithThePanel_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("writes");
    QTest::addColumn<bool>("open");     // the dialog after the panel's answer (or none)
    QTest::addColumn<QString>("box");   // the start of the box's text, if any
    QTest::newRow("the panel sends the record back") << "confirms" << 1 << false << QString();
    // Slot 3 is shown to the user as 4. The box says Hall once a write has gone out, because the
    // device took the new name when the record was sent.
    QTest::newRow("the panel stays silent") << "silent" << 1 << true
                                            << "The panel did not confirm the settings of 4. Hall";
    QTest::newRow("the link goes before an answer")
        << "gone" << 1 << false << "The panel was disconnected before it confirmed the settings of 4. Hall";
    // Here the box says Front: without a link the device is not changed, so its old name is the
    // one reported.
    QTest::newRow("no link at Save") << "unlinked" << 0 << true
                                     << "The panel is not connected: the settings of 4. Front were not written.";
}

// Save is done when the panel sends the record back; a write the panel
// never confirms, and one the link cannot carry, are reported, and an edit
// that could not be sent stays in the open dialog.
void TestSettingsDialog::saveEndsWithThePanel()
{
    QFETCH(QString, panel);
    QFETCH(int, writes);
    QFETCH(bool, open);
    QFETCH(QString, box);
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO);
    device->setName(QStringLiteral("Front"));
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    // The dialog's wait runs on the manual clock, so the silent panel case reaches the timeout at
    // once, with no real waiting.
    dialog->setTimerSource(&clock);
    child<QLineEdit>(dialog, "leName")->setText(QStringLiteral("Hall"));
    // Taking away the message sink stands for a lost link. It happens after the dialog is open and
    // edited, so the loss is met by Save and not while opening.
    if (panel == QLatin1String("unlinked"))
        f->protocol()->setMessageSink(nullptr);
    ModalAnswerer answerer;
    // An answer is queued only for the cases that expect a box, and before the click, since with
    // no link Save itself is what fails.
    if (!box.isEmpty())
        answerer.answer(QMessageBox::Ok);

    child<QPushButton>(dialog, "pbSave")->click();
    // Counted before any answer from the panel: the write goes out with the click, and with no
    // link it must not go out at all.
    QCOMPARE(f->count(_MenuConfigWriteSensor), writes);
    if (writes > 0) {
        // Locked until the panel answers.
        QVERIFY(dialog && dialog->isAwaitingConfirmation());
        QVERIFY(!child<QPushButton>(dialog, "pbSave")->isEnabled());
        QVERIFY(!child<QLineEdit>(dialog, "leName")->isEnabled());
        QVERIFY(child<QLabel>(dialog, "lblSaving")->isVisible());
    }
    // One event follows, chosen by the row. The unlinked case matches none of these branches, as
    // it sent no write that could be answered.
    if (panel == QLatin1String("confirms"))
        f->confirmLastWrite();
    else if (panel == QLatin1String("silent"))
        clock.advance(SensorSettingsWidget::confirmTimeoutMs);
    else if (panel == QLatin1String("gone"))
        emit f->coordinator.disconnected();

    // A box may come up later through the event loop, so it is waited for. The exact count after
    // it also catches a second box, or one in the case that expects none.
    if (!box.isEmpty())
        QTRY_COMPARE(answerer.seenTexts().size(), 1);
    QCOMPARE(answerer.seenTexts().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty())
        QVERIFY2(answerer.seenTexts().first().startsWith(box), qPrintable(answerer.seenTexts().first()));
    // The dialog closes when the panel confirms and also when the link goes during the wait. The
    // other two cases keep it open and are checked below.
    if (!open) {
        QTRY_VERIFY(dialog.isNull());
        return;
    }
    // Open again for another Save, with the edit.
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!dialog->isAwaitingConfirmation());
    QVERIFY(child<QPushButton>(dialog, "pbSave")->isEnabled());
    QVERIFY(child<QLineEdit>(dialog, "leName")->isEnabled());
    QCOMPARE(child<QLineEdit>(dialog, "leName")->text(), QStringLiteral("Hall"));
    // Nothing sent: the device keeps its name until a Save goes out.
    QCOMPARE(device->name(), writes > 0 ? QStringLiteral("Hall") : QStringLiteral("Front"));
}

void TestSettingsDialog::zoneTypeOutsideTheTableShowsAndSavesTheFirstAllowed()
{
    // Fire is not among the three zones a contact detector offers, and LED mode 7 has no entry in
    // its list. The two rows treat an unknown value differently.
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO, [](s_FullSensorData &full) {
        full.data.Settings.Common.ZoneType = FireZoneType;
        full.data.Settings.Common.LedMode = e_PT_IND(7);
    });
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    QCOMPARE(child<QComboBox>(dialog, "cbZoneType")->currentText(), QStringLiteral("Security"));
    // A LED mode the list does not offer shows no item and is kept.
    QCOMPARE(child<QComboBox>(dialog, "cbLedMode")->currentIndex(), -1);
    // Saved without touching a row: the unknown zone becomes Security, the item shown, while the
    // LED row with no selection writes 7 back.
    child<QPushButton>(dialog, "pbSave")->click();
    QCOMPARE(f->writes().size(), 1);
    QCOMPARE(f->writes().first().sett.Common.ZoneType, SecurityZoneType);
    QCOMPARE(int(f->writes().first().sett.Common.LedMode), 7);
}

void TestSettingsDialog::bellFollowsTheZoneType()
{
    // The stored flag is on, so a bell that comes back ticked later can be told from the box's
    // state on screen, which the test clears.
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO, [](s_FullSensorData &full) {
        full.data.Settings.Common.flags = s_SensorCommonSettings::BellEnable::set(full.data.Settings.Common.flags, 1);
    });
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    auto *zone = child<QComboBox>(dialog, "cbZoneType");
    auto *bell = child<QCheckBox>(dialog, "cbBellMode");
    QVERIFY(bell->isChecked() && bell->isEnabled());
    bell->setChecked(false);
    zone->setCurrentIndex(1); // Alarm
    QVERIFY(!bell->isChecked() && !bell->isEnabled());
    // The untick made before the zone changes is lost: returning to Enter reads the device's flag,
    // not the last state of the box.
    zone->setCurrentIndex(2); // Enter: the stored flag again
    QVERIFY(bell->isChecked() && bell->isEnabled());
    zone->setCurrentIndex(1);
    child<QPushButton>(dialog, "pbSave")->click();
    // The alarm zone's disabled, unticked box is what gets saved, so the stored flag of 1 becomes
    // 0.
    QCOMPARE(s_SensorCommonSettings::BellEnable::get(f->writes().first().sett.Common.flags), 0u);
}

void TestSettingsDialog::keyfobWithoutUserSendsNothing()
{
    // Anna has id 0 and is the only user, which makes id 9 below a reference to nobody.
    f->addUser(0, QStringLiteral("Anna"));
    // The keyfob's user was deleted.
    const Sensor::SPtr device = f->enrol(RFDEV_GESKO, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.Keychain.UserID = 9;
    });
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    auto *user = child<QComboBox>(dialog, "cbUser");
    QCOMPARE(user->count(), 1);
    // The missing user shows as no selection. Falling back to the first entry would hand the
    // keyfob to Anna without the user noticing.
    QCOMPARE(user->currentIndex(), -1);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    child<QPushButton>(dialog, "pbSave")->click();
    // The refusal is reported in a box and nothing is sent; the dialog stays open, so a user can
    // still be chosen and saved.
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    QVERIFY(answerer.seenTexts().join(QLatin1Char(' ')).contains(QStringLiteral("Please select a user from the list")));
    QVERIFY(f->recording.sent.isEmpty());
    QVERIFY(dialog && dialog->isVisible());

    user->setCurrentIndex(0);
    child<QPushButton>(dialog, "pbSave")->click();
    QCOMPARE(f->writes().size(), 1);
    // Id 0 is a valid user, so the code must not take it for an empty choice.
    QCOMPARE(int(f->writes().first().sett.PrivateSettings.Keychain.UserID), 0);
}

void TestSettingsDialog::saveNeedsWriteAccess()
{
    f->coordinator.setLoginAccess(USER_ACCESS_READ);
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO);
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    auto *save = child<QPushButton>(dialog, "pbSave");
    QVERIFY(!save->isEnabled());
    // The disabled button stops a click, but saveSettings can be called without it. The check has
    // to be in the method as well, and a refused call leaves the dialog open.
    dialog->saveSettings();
    QVERIFY(f->recording.sent.isEmpty());
    QVERIFY(dialog);
}

void TestSettingsDialog::viewingModeSavesIntoTheFile()
{
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO);
    // Viewing mode is switched on before the dialog opens, so the dialog is built in that mode
    // with Save enabled.
    f->session()->setViewingMode(true);
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    auto *save = child<QPushButton>(dialog, "pbSave");
    QVERIFY(save->isEnabled());
    auto *edit = child<QLineEdit>(dialog, "leName");
    edit->setText(QStringLiteral("Viewed"));
    save->click();
    // Nothing goes to a panel; the device holds the edit for the file.
    QVERIFY(f->recording.sent.isEmpty());
    QCOMPARE(device->name(), QStringLiteral("Viewed"));
    // No panel will confirm anything here, so the dialog closes without the waiting step.
    QTRY_VERIFY(dialog.isNull());
}

void TestSettingsDialog::escapeClosesWithoutSavingAndEnterDoesNothing()
{
    const Sensor::SPtr device = f->enrol(RFDEV_KALVO);
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    // Return and the keypad's Enter are separate key codes in Qt, and both must leave the dialog
    // open. The final check that nothing was sent covers these keys too.
    QTest::keyClick(dialog, Qt::Key_Return);
    QTest::keyClick(dialog, Qt::Key_Enter);
    QVERIFY(dialog && dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(f->recording.sent.isEmpty());
}

void TestSettingsDialog::relayTabsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<bool>("regulation");
    QTest::newRow("siren") << int(RFDEV_HOOLAN) << QStringList{"Light", "Sound"} << false;
    // The number of tabs is the number of outputs: the relay module has two and the socket one.
    // The last column tells whether their mode lists include the climate modes.
    QTest::newRow("relay module") << int(RFDEV_TISKA) << QStringList{"Out 1", "Out 2"} << true;
    QTest::newRow("display board") << int(RFDEV_WEMBA) << QStringList{"Display"} << false;
    QTest::newRow("socket") << int(RFDEV_PLINTA) << QStringList{"Out"} << true;
}

void TestSettingsDialog::relayTabsByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, tabs);
    QFETCH(bool, regulation);
    const Sensor::SPtr device = f->enrol(type);
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    // Sirens, relay modules, display boards and sockets share one page class. The cast gives null
    // for another page, and the check stops the test before it is used.
    auto *page = qobject_cast<SensorRelaySettingsWidget *>(dialog->page());
    QVERIFY(page);
    QStringList shown;
    for (int i = 0; i < page->tabs()->count(); ++i)
        shown << page->tabs()->tabText(i);
    QCOMPARE(shown, tabs);
    // Outputs of the relay modules and the socket can follow a climate meter.
    for (int output = 0; output < tabs.size(); ++output) {
        // Tab and editor share an index, so output 0 is the first tab. The temperature and CO
        // modes must be both present or both absent.
        QComboBox *modes = page->editor(output)->modeList();
        QCOMPARE(modes->findText(QStringLiteral("Temp control")) >= 0, regulation);
        QCOMPARE(modes->findText(QStringLiteral("CO control")) >= 0, regulation);
    }
}

void TestSettingsDialog::newRecordReloadsThePage()
{
    const Sensor::SPtr device = f->enrol(RFDEV_FLAREX_207);
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    auto *range = child<QComboBox>(dialog, "cbRange");
    QCOMPARE(range->currentIndex(), 0);
    // The change is made on a copy of the record and handed over whole through updateData, as a
    // new record for the device while its dialog is open.
    s_ExtMemDataSensor record = device->data();
    record.sett.PrivateSettings.Flarex.flags = 0x3D;
    device->updateData(record);
    // Moving from index 0 to 1 shows that the open page reloaded itself. It is compared without
    // waiting, so the reload must happen within updateData.
    QCOMPARE(range->currentIndex(), 1);
}

void TestSettingsDialog::deviceLeavingTheRegistryClosesTheDialog()
{
    Sensor::SPtr device = f->enrol(RFDEV_KALVO);
    QPointer<SensorSettingsWidget> dialog = openDialog(device.data());
    // The registry's reference goes first and the test's own after it. The dialog must not keep a
    // device open that is gone, and closing this way must not write its settings.
    f->model->onSensorDeletedExternally(3);
    device.reset();
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(f->count(_MenuConfigWriteSensor) == 0);
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
