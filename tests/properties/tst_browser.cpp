/*
 * Drives a SensorPropertiesWidget with simulated mouse and key events and checks what its rows
 * show and which settings records reach the recording session. The usual path is to make a device,
 * show it, edit a row, advance the manual timers past the apply delay and then read the recorded
 * writes. Time for delayed writes moves only through those timers, so a test can stop one
 * millisecond short of a write. Rights come from the access member, which the widget asks for
 * through a provider, so a test can change them midway. Fixture, timers and widget are built anew
 * for each test, while the dialogs object is shared and reset.
 */
#include "devicedialogs.h"
#include "devicepartitions.h"
#include "manualtimersource.h"
#include "popupchoice.h"
#include "propertyfixture.h"
#include "resourceicon.h"
#include "sensorpropertieswidget.h"
#include "treepropertybrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Counts the dialogs the device's commands open.
struct CountingDialogs : QuietDeviceDialogs
{
    int routes = 0;
    void setRetranslatorfordevicewidget(unsigned char) override { ++routes; }
};

// One partition, 1, whose configuration may be locked.
struct OnePartition : DevicePartitions
{
    bool configAllowed = true;
    PartitionFacts partitionFacts(uint8_t number) const override
    {
        PartitionFacts facts;
        facts.exists = number == 1;
        facts.configAllowed = configAllowed;
        return facts;
    }
    // The callback is dropped, so a change of configAllowed is not announced to the widget. A test
    // that flips it has to call refreshProperties() itself.
    QMetaObject::Connection watchPartitionStatus(uint8_t, QObject *, std::function<void()>) override { return {}; }
    void enableTakeDelay(uint8_t) override {}
    const Sensor *device(uint8_t) const override { return nullptr; }
    bool saveDevicesToFile() override { return false; }
};

} // namespace

// The device property browser: who may edit and press what, the delayed and
// batched writes, refreshes that keep editors and never write, colours,
// enabled states, ranges, expansion and rebuilds.
class TestPropertiesWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;
    // Declared before the widget, which gets a plain pointer to it, so that it is destroyed after
    // the widget.
    std::unique_ptr<ManualTimerSource> timers;
    std::unique_ptr<SensorPropertiesWidget> w;
    CountingDialogs dialogs;
    SensorPropertiesWidget::Access access;

    // Looks the row up on each call, so a test gets the row displayed now and not a pointer kept
    // from before a rebuild.
    BrowserProperty *row(const char *tag) const { return w->row(QString::fromLatin1(tag)); }
    TreePropertyBrowser *browser() const { return w->browser(); }

    void click(BrowserProperty *property)
    {
        QTreeView *view = static_cast<QTreeView *>(browser()->view());
        // Column 1 is the value column, where a command row has its button. The rectangle is valid
        // only for a row that is laid out in the view, so the widget must be shown and the groups
        // around the row open.
        const QRect cell = view->visualRect(browser()->indexOf(property, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCoreApplication::processEvents();
    }
    static void keyIn(QWidget *editor, int key)
    {
        QTest::keyClick(editor, Qt::Key(key));
        QCoreApplication::processEvents();
    }
    // Types a new text into a row's line editor and commits it.
    void editText(BrowserProperty *property, const QString &text)
    {
        QVERIFY(browser()->editProperty(property));
        auto *line = qobject_cast<QLineEdit *>(browser()->editor(property));
        QVERIFY(line);
        // Selecting everything makes the typed text replace the old one instead of being added to
        // it.
        line->selectAll();
        QTest::keyClicks(line, text);
        keyIn(line, Qt::Key_Return);
    }
    void toggle(BrowserProperty *property)
    {
        QVERIFY(browser()->editProperty(property));
        auto *box = qobject_cast<QCheckBox *>(browser()->editor(property));
        QVERIFY(box);
        // Space flips the box, so the result depends on the value the device had: a flag of 0
        // becomes 1. Unlike a text, it needs no Return.
        keyIn(box, Qt::Key_Space);
    }
    void show(const Sensor::SPtr &s)
    {
        // Tests also call this for a device that is already shown, to get rows displayed that they
        // appended to its tree in the meantime.
        w->setSensor(s);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        f = std::make_unique<PropertyFixture>();
        f->panel.session()->setDeviceDialogs(&dialogs);
        // The dialogs object lives as long as the test class, so a count left by an earlier test
        // would otherwise carry over.
        dialogs.routes = 0;
        timers = std::make_unique<ManualTimerSource>();
        // The fields are loaded, viewing and fullRights. This start value is the panel user with
        // full rights, who may both edit and press commands, and tests take rights away from
        // there.
        access = SensorPropertiesWidget::Access{true, false, true};
        w = std::make_unique<SensorPropertiesWidget>(nullptr, timers.get());
        // The provider returns the member's current value at each call, so assigning to access is
        // enough to change what the next question gets.
        w->setAccessProvider([this] { return access; });
        w->resize(500, 700);
        w->show();
        // Clicks are aimed at cell positions, so the window has to be on screen before a test
        // starts.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        // The widget goes first, while the session and the timers it works with still exist. Only
        // then is the session told to forget the dialogs.
        w.reset();
        f->panel.session()->setDeviceDialogs(nullptr);
    }

    // The rows fit two conditions: edits need loaded settings and either a viewed file or full
    // rights, commands need loaded settings, no viewed file and full rights. A loaded file without
    // full rights therefore gives edits but no commands.
    void whoMayEditAndPress_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<bool>("fullRights");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<bool>("commands");
        QTest::newRow("settings not read yet") << false << false << true << false << false;
        QTest::newRow("user without full rights") << true << false << false << false << false;
        QTest::newRow("user with full rights") << true << false << true << true << true;
        QTest::newRow("viewing a file: edits, no commands") << true << true << false << true << false;
        QTest::newRow("file not loaded yet") << false << true << false << false << false;
    }
    void whoMayEditAndPress()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, viewing);
        QFETCH(bool, fullRights);
        QFETCH(bool, edits);
        QFETCH(bool, commands);
        access = SensorPropertiesWidget::Access{loaded, viewing, fullRights};
        show(f->device(RFDEV_KALVO));
        QCOMPARE(w->canEdit(), edits);
        QCOMPARE(w->canCommand(), commands);
        QCOMPARE(browser()->isEditable(row("name")), edits);
        QCOMPARE(browser()->isEditable(row("sensorEnabled")), edits);
        QCOMPARE(browser()->canPress(row("setRetranslator")), commands);

        // The click is sent in the refused cases as well, where the count has to stay 0.
        click(row("setRetranslator"));
        QCOMPARE(dialogs.routes, commands ? 1 : 0);
        // Moving onto the command row by keyboard presses nothing.
        browser()->setCurrentProperty(row("serial"));
        QTest::keyClick(browser()->view(), Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.routes, commands ? 1 : 0);
    }

    // Groups carry the group picture; rows the user may edit (values,
    // enumerations) and command rows the edit picture; read-only rows none.
    void rowPictures_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("picture");
        QTest::newRow("group") << "main" << ":/images/load_config.svg";
        QTest::newRow("editable text") << "name" << ":/images/hammer_and_wrench.svg";
        QTest::newRow("editable flag") << "sensorEnabled" << ":/images/hammer_and_wrench.svg";
        QTest::newRow("editable enumeration") << "indication" << ":/images/hammer_and_wrench.svg";
        QTest::newRow("command") << "setRetranslator" << ":/images/hammer_and_wrench.svg";
        QTest::newRow("read-only text") << "serial" << "";
        QTest::newRow("read-only number") << "partition" << "";
        QTest::newRow("read-only enumeration") << "Hull_status" << "";
    }
    void rowPictures()
    {
        QFETCH(QString, tag);
        QFETCH(QString, picture);
        show(f->device(RFDEV_KALVO));
        BrowserProperty *property = w->row(tag);
        QVERIFY(property);
        if (picture.isEmpty()) {
            QVERIFY(property->icon().isNull());
            return;
        }
        // Two null icons have the same cache key, so a picture that failed to load would pass the
        // comparison below. The comparison also relies on resourceIcon() giving the same shared
        // icon for the same path, because icons loaded separately have different keys.
        QVERIFY(!resourceIcon(picture).isNull());
        QCOMPARE(property->icon().cacheKey(), resourceIcon(picture).cacheKey());
        // The tree shows it beside the row's caption.
        const QIcon shown = browser()->view()->model()->data(browser()->indexOf(property, 0), Qt::DecorationRole).value<QIcon>();
        QCOMPARE(shown.cacheKey(), resourceIcon(picture).cacheKey());
    }

    void withoutACoordinatorNothingMayBeDone()
    {
        // Without a provider there is nobody to ask about rights, and the widget must then refuse
        // everything, although the settings are there and the access member still grants it all.
        w->setAccessProvider(nullptr);
        show(f->device(RFDEV_KALVO));
        QVERIFY(!w->canEdit());
        QVERIFY(!w->canCommand());
        QVERIFY(browser()->isReadOnly());
    }

    void editsOfOneBurstAllLandInOrder()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        show(s);
        editText(row("name"), QStringLiteral("Door"));
        // The second edit restarts the delay. The name is entered at 0 ms and the switch at 150
        // ms, nothing is written at 349 ms, and both go out at 350 ms, which is 200 ms after the
        // last edit. Without the restart the name would have gone out at 200 ms.
        timers->advance(150);
        toggle(row("sensorEnabled"));
        timers->advance(199);
        QVERIFY(f->writes().isEmpty());
        QVERIFY(w->hasPendingEdits());
        timers->advance(1);
        // Two rows, two writes: the name first, then the switch on top of it.
        const QList<s_ExtMemDataSensor> writes = f->writes();
        QCOMPARE(writes.size(), 2);
        QCOMPARE(records::nameText(writes.at(0).name), QStringLiteral("Door"));
        // The switch was toggled before the first write, yet that record still has the flag at 0:
        // waiting edits are applied one by one and not merged into one record.
        QCOMPARE(s_SensorCommonSettings::Enable::get(writes.at(0).sett.Common.flags), 0u);
        QCOMPARE(records::nameText(writes.at(1).name), QStringLiteral("Door"));
        QCOMPARE(s_SensorCommonSettings::Enable::get(writes.at(1).sett.Common.flags), 1u);
        QVERIFY(!w->hasPendingEdits());
    }

    void aRowEditedTwiceIsWrittenOnceWithItsLastValue()
    {
        show(f->device(RFDEV_KALVO));
        editText(row("name"), QStringLiteral("One"));
        // No time passes between the two edits, so the second finds the first still waiting and
        // replaces it.
        editText(row("name"), QStringLiteral("Two"));
        timers->advance(SensorPropertiesWidget::applyDelayMs);
        QCOMPARE(f->writes().size(), 1);
        QCOMPARE(records::nameText(f->writes().last().name), QStringLiteral("Two"));
    }

    void aStatusBeforeTheDelayKeepsTheEdit()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        show(s);
        editText(row("name"), QStringLiteral("Kept"));
        // The status refreshes the rows while the device still holds the old name. The row with a
        // waiting edit must keep the user's text, while the signal row follows the device.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.SignalLevel = -60; });
        QCOMPARE(row("name")->valueText(), QStringLiteral("Kept"));
        QCOMPARE(row("rssi")->valueText(), QStringLiteral("-60 dBm"));
        timers->advance(SensorPropertiesWidget::applyDelayMs);
        QCOMPARE(records::nameText(f->writes().last().name), QStringLiteral("Kept"));
    }

    void refreshesNeverWrite()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        show(s);
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.SignalLevel = -50; });
        // The refresh sets row values from code. If that counted as an edit, the panel's own
        // settings would be sent back to it.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) {
            records::setName(d.name, QStringLiteral("From the panel"));
            d.sett.Common.flags = 0;
            d.sett.Common.ZoneType = EnterZoneType;
        });
        w->refreshProperties();
        w->reload();
        timers->advance(1000);
        // Shows that the refresh did arrive; without this, the missing writes would prove nothing.
        QCOMPARE(row("name")->valueText(), QStringLiteral("From the panel"));
        QVERIFY(f->writes().isEmpty());
        QVERIFY(!w->hasPendingEdits());
    }

    void aStatusRefreshKeepsTheOpenEditor()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        show(s);
        QVERIFY(browser()->editProperty(row("name")));
        auto *line = qobject_cast<QLineEdit *>(browser()->editor(row("name")));
        QVERIFY(line);
        // The name starts out empty, so the line holds just the typed text. Without Return it is
        // not committed yet, and only the editor knows it.
        QTest::keyClicks(line, QStringLiteral("abc"));
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.SignalLevel = -40; });
        QCoreApplication::processEvents();
        // It has to be the very same editor widget, because one created anew by the refresh would
        // have lost the uncommitted text.
        QCOMPARE(browser()->editor(row("name")), line);
        QCOMPARE(line->text(), QStringLiteral("abc"));
        keyIn(line, Qt::Key_Return);
        timers->advance(SensorPropertiesWidget::applyDelayMs);
        QCOMPARE(records::nameText(f->writes().last().name), QStringLiteral("abc"));
    }

    void anEditorClosedUnchangedWritesNothing()
    {
        show(f->device(RFDEV_KALVO));
        QVERIFY(browser()->editProperty(row("name")));
        // Return commits the text the device already has and Escape gives the editing up. Neither
        // may start a delayed write.
        keyIn(browser()->editor(row("name")), Qt::Key_Return);
        QVERIFY(browser()->editProperty(row("name")));
        keyIn(browser()->editor(row("name")), Qt::Key_Escape);
        timers->advance(1000);
        QVERIFY(f->writes().isEmpty());
    }

    void enabledStates()
    {
        OnePartition partitions;
        f->panel.session()->setDevicePartitions(&partitions);
        const Sensor::SPtr s = f->device(RFDEV_VAROK, [](s_FullSensorData &full) {
            full.data.Settings.Common.ZoneType = AlarmingZoneType;
        });
        SensorPropertyTree &tree = PropertyFixture::tree(s);
        tree.findProperty("main")->append(SensorProperty::StringRO("off", "Off row", [] { return QVariant("x"); })
                                              .setState(false)
                                              .setColorCb([] { return Sensor::s_ColorSettings::red; }));
        show(s);
        // A read-write row without a write is disabled, so is a row switched off.
        QVERIFY(!row("bell_mode")->isEnabled());
        QVERIFY(!row("off")->isEnabled());
        // The row's colour callback answers red, but a disabled row gets no highlight.
        QCOMPARE(browser()->backgroundColor(row("off")), QColor());
        QVERIFY(row("name")->isEnabled());

        // A partition that refuses configuration disables every row.
        partitions.configAllowed = false;
        w->refreshProperties();
        QVERIFY(!row("name")->isEnabled());
        QVERIFY(!row("setRetranslator")->isEnabled());
        QVERIFY(!browser()->canPress(row("setRetranslator")));
        partitions.configAllowed = true;
        w->refreshProperties();
        QVERIFY(row("name")->isEnabled());
        // The partitions object is local to this test, so the session has to let go of its address
        // before the test returns.
        f->panel.session()->forgetDevicePartitions(&partitions);
    }

    void refreshOfTextsColoursAndOfflineState()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        show(s);
        QCOMPARE(row("Hull_status")->valueText(), QStringLiteral("Case is close"));
        QCOMPARE(browser()->backgroundColor(row("Hull_status")), QColor());
        const auto caseOpen = [](bool open, bool lostFlag) {
            // Captures by copy, because the returned function runs after caseOpen() has ended. The
            // bits are built up from 0, so CaseOpen and Lost are the only ones that can be set in
            // the new status.
            return [=](s_SensorIntData &st) {
                st.WebIndicationInBits.all = u_WebIndicationInBits::CaseOpen::set(0u, open);
                st.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(st.WebIndicationInBits.all, lostFlag);
            };
        };
        PropertyFixture::setStatus(*s, caseOpen(true, false));
        QCOMPARE(row("Hull_status")->valueText(), QStringLiteral("Case is open"));
        QCOMPARE(browser()->backgroundColor(row("Hull_status")), Sensor::s_ColorSettings::red);
        // Offline: the texts follow, the last colour stays.
        PropertyFixture::setStatus(*s, caseOpen(false, true));
        QCOMPARE(row("Hull_status")->valueText(), QStringLiteral("Case is close"));
        QCOMPARE(browser()->backgroundColor(row("Hull_status")), Sensor::s_ColorSettings::red);
        // Shown again while offline: no highlight; only an online device
        // gets its colours back.
        show(s);
        QCOMPARE(browser()->backgroundColor(row("Hull_status")), QColor());
        // Back online, the colour is worked out again. Showing the device once more in this state
        // keeps the red, unlike the offline case above, and closing the case then clears it.
        PropertyFixture::setStatus(*s, caseOpen(true, false));
        QCOMPARE(browser()->backgroundColor(row("Hull_status")), Sensor::s_ColorSettings::red);
        show(s);
        QCOMPARE(browser()->backgroundColor(row("Hull_status")), Sensor::s_ColorSettings::red);
        PropertyFixture::setStatus(*s, caseOpen(false, false));
        QCOMPARE(browser()->backgroundColor(row("Hull_status")), QColor());
    }

    void enumerationsFollowTheDevice()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO, [](s_FullSensorData &full) {
            full.data.Settings.Common.ZoneType = EnterZoneType;
        });
        show(s);
        QCOMPARE(row("zone_type")->valueText(), QStringLiteral("Enter"));
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) { d.sett.Common.ZoneType = SecurityZoneType; });
        QCOMPARE(row("zone_type")->valueText(), QStringLiteral("Security"));
        // Texts that change are shown too.
        QStringList names{"one", "two"};
        // Positions count from 0, so 1 picks "two" and, after the texts are exchanged, "dos". With
        // two texts only 0 and 1 are inside the list.
        int position = 1;
        PropertyFixture::tree(s).findProperty("main")->append(
            SensorProperty::EnumRO("changing", "Changing", [&position] { return position; }, [&names] { return names; }));
        show(s);
        QCOMPARE(row("changing")->valueText(), QStringLiteral("two"));
        names = QStringList{"uno", "dos"};
        w->refreshProperties();
        QCOMPARE(row("changing")->valueText(), QStringLiteral("dos"));
        // A position outside the texts keeps what the row showed.
        position = 5;
        w->refreshProperties();
        QCOMPARE(row("changing")->valueText(), QStringLiteral("dos"));
        // The appended row's callbacks refer to the local names and position, so the widget must
        // stop showing the device before those go out of scope.
        w->reset();
    }

    void choosingAnEntryWritesItsValue()
    {
        const Sensor::SPtr s = f->device(RFDEV_FLAREX_207);
        show(s);
        BrowserProperty *zone = row("zone_type");
        QVERIFY(browser()->editProperty(zone));
        auto *combo = qobject_cast<QComboBox *>(browser()->editor(zone));
        QVERIFY(combo);
        // This device offers two zone types, and the second entry, at index 1, is the fire zone.
        // The written record is checked against the zone type itself and not against the index.
        QCOMPARE(combo->count(), 2);
        QVERIFY(chooseFromPopup(combo, 1));
        timers->advance(SensorPropertiesWidget::applyDelayMs);
        QCOMPARE(f->writes().size(), 1);
        QCOMPARE(int(f->writes().last().sett.Common.ZoneType), int(FireZoneType));
    }

    void aNarrowedRangeWritesNothing()
    {
        const Sensor::SPtr s = f->device(RFDEV_HEKTO, [](s_FullSensorData &full) {
            full.data.Settings.PrivateSettings.HEKTO.tempEvtMode = hektotemHighLowTempEvent;
            // Thresholds are stored in hundredths of a degree, so 5000 shows as 50 in the spin
            // box.
            full.data.Settings.PrivateSettings.HEKTO.minTempThreshold = 5000;
        });
        show(s);
        BrowserProperty *lower = row("min_temperature_threshold");
        QVERIFY(browser()->editProperty(lower));
        auto *spin = qobject_cast<QSpinBox *>(browser()->editor(lower));
        QVERIFY(spin);
        QCOMPARE(spin->value(), 50);
        // Sent by hand while the editor is open. The new maximum of 40 lies below the shown 50, so
        // the spin box drops to 40 through its range and not through the user. Return then commits
        // a value nobody entered, which must not reach the device.
        emit s->rangesUpdated(0, 40, QStringLiteral("hekto_group"));
        QCOMPARE(spin->maximum(), 40);
        QCOMPARE(spin->value(), 40);
        keyIn(spin, Qt::Key_Return);
        timers->advance(1000);
        QVERIFY(f->writes().isEmpty());
        // Another group's thresholds are left alone.
        emit s->rangesUpdated(0, 10, QStringLiteral("elsewhere"));
        // Return closed the editor, so it is opened again to read the limit, which must still be
        // 40 and not 10.
        QVERIFY(browser()->editProperty(lower));
        QCOMPARE(qobject_cast<QSpinBox *>(browser()->editor(lower))->maximum(), 40);
    }

    void expansionIsRememberedPerDevice()
    {
        const Sensor::SPtr first = f->device(RFDEV_KALVO, {}, 1);
        const Sensor::SPtr second = f->device(RFDEV_SMERKA, {}, 2);
        show(first);
        QVERIFY(browser()->isExpanded(row("general")));
        // Collapsing the group for the first device must not affect the second, although both have
        // a group with the same tag.
        browser()->setExpanded(row("general"), false);
        show(second);
        QVERIFY(browser()->isExpanded(row("general")));
        show(first);
        QVERIFY(!browser()->isExpanded(row("general")));
        // A group built collapsed starts collapsed, nested or not.
        PropertyFixture::tree(first).findProperty("main")->append(SensorProperty::Group("inner", "Inner").setCollapsed(true));
        show(first);
        QVERIFY(!browser()->isExpanded(row("inner")));
    }

    void commandsThatAskFirst()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        int presses = 0;
        PropertyFixture::tree(s).findProperty("main")->append(
            SensorProperty::CommandNamed("valve", "Valve", "Close", [&presses](const QVariant &) { ++presses; })
                .setConfirmation("Close the valve?"));
        QStringList asked;
        bool answer = false;
        // Takes the place of the question shown to the user: it notes the text and gives the
        // answer the test has set, so both outcomes run without a dialog.
        w->setQuestion([&](const QString &text) {
            asked << text;
            return answer;
        });
        show(s);
        click(row("valve"));
        QCOMPARE(asked, QStringList{"Close the valve?"});
        QCOMPARE(presses, 0);
        answer = true;
        click(row("valve"));
        QCOMPARE(presses, 1);
        // An explicit key on the button is a press too.
        browser()->setCurrentProperty(row("valve"));
        QTest::keyClick(browser()->view(), Qt::Key_Space);
        QCOMPARE(presses, 2);
        // Without the right to command: no question, no press.
        access.fullRights = false;
        w->refreshProperties();
        click(row("valve"));
        QCOMPARE(presses, 2);
        // Three questions were asked: the refused click, the accepted click and the Space key. The
        // click without rights comes after them and adds none.
        QCOMPARE(asked.size(), 3);
    }

    void anEditRefusedLeavesTheDeviceAlone()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        show(s);
        // The rights went while the row was edited.
        editText(row("name"), QStringLiteral("Late"));
        // The edit was allowed when it was made. Rights are checked again when the delay ends, so
        // the waiting edit is dropped and the device's own name stays empty too.
        access.fullRights = false;
        timers->advance(SensorPropertiesWidget::applyDelayMs);
        QVERIFY(f->writes().isEmpty());
        QCOMPARE(s->name(), QString());
    }

    void aRebuiltTreeIsShownAfterTheEvent()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO);
        show(s);
        editText(row("name"), QStringLiteral("Before"));
        // The records are replaced while the widget still shows rows of the old ones and holds an
        // edit for one of them. The status that follows arrives in this in-between state.
        PropertyFixture::tree(s).rebuild();
        // The rows of the old tree stay until the event ends; nothing breaks.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.SignalLevel = -30; });
        QCoreApplication::processEvents();
        // After the event the row belongs to the record of the new tree. The signal value checked
        // at the end shows that the status sent in between was not lost.
        QCOMPARE(w->record(row("name")).get(), PropertyFixture::find(s, "name"));
        // The edit of a record the tree dropped is not applied.
        timers->advance(SensorPropertiesWidget::applyDelayMs);
        QVERIFY(f->writes().isEmpty());
        QCOMPARE(row("rssi")->valueText(), QStringLiteral("-30 dBm"));
    }
};

QTEST_MAIN(TestPropertiesWidget)
#include "tst_browser.moc"
