// The whole program over a scripted panel, used by an installer who only
// looks: every tab, every settings page, every direction with its three
// channels, every partition page and the settings window of every device
// (closed again), then the window is closed. Nothing may be asked but the
// questions about values the panel holds that a page cannot keep, each saying
// which value the panel holds and which one saving writes; nothing may be
// written but what the program writes by itself, each with its reason.

#include "directionsettingswidget.h"
#include "directionswidget.h"
#include "examplepanel.h"
#include "hidtesthelpers.h"
#include "loginfixture.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "memorycredentialstore.h"
#include "modalanswerer.h"
#include "partitioncommandlinkbutton.h"
#include "partitionmodel.h"
#include "partitionwidget.h"
#include "recordfields.h"
#include "scriptedpanel.h"
#include "sensor.h"
#include "sensorsettingswidget.h"
#include "startup.h"
#include "wirelesssettingswidget.h"
#include "zeroed.h"

#include "directionrecords.h"
#include "ethernetrecords.h"
#include "objectrecords.h"
#include "wirelessrecords.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <cstring>
#include <memory>

Q_DECLARE_METATYPE(QList<ScriptedPanel::Message>)

// A record the program writes by itself: its operation and index, and why.
struct LookingSelfWrite
{
    int operation = 0;
    int index = 0;
    QString reason;
};
Q_DECLARE_METATYPE(QList<LookingSelfWrite>)

class LookingOnlyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_settings.isValid()); }
    void cleanup()
    {
        TemporarySettings::clear();
        HidDouble::reset();
    }

    // Panels of typical values (with the program's own writes).
    void looksAtTypicalPanels_data();
    void looksAtTypicalPanels() { lookAtEveryPage(); }
    // Panels of the lowest and the highest values, in each edition.
    void looksAtPanelsAtTheLimits_data();
    void looksAtPanelsAtTheLimits() { lookAtEveryPage(); }
    void channelsShowTheDirectionsPartitions_data();
    void channelsShowTheDirectionsPartitions();
    void takeDelayFollowsTheWorkInterval_data();
    void takeDelayFollowsTheWorkInterval();

private:
    using Message = ScriptedPanel::Message;
    struct Run
    {
        std::unique_ptr<ScriptedPanel> panel;
        MemoryCredentialStore store;
        std::unique_ptr<Program> program;
    };

    // Plugs in a panel of the edition with these records, whose radio
    // module reports this channel and which sends these main firmware
    // headers before its own, and starts the program; true once the login
    // dialog is shown (a modal dialog that ModalAnswerer leaves alone).
    static bool start(Run &run, const QList<Message> &records, quint8 edition, quint8 currentChannel = 0,
                      const QList<s_fw_info> &headers = {});
    // Logs in; true once the settings are read and the tabs are open.
    static bool logIn(Run &run);

    // The panels of the rows.
    static QList<Message> typicalPanel();
    static QList<Message> lowestPanel();
    static QList<Message> highestPanel();
    // The direction "Owner SMS": an SMS to the installer about partitions
    // 1 to 3.
    static s_ExtMemDataGSMDirection ownerDirection();

    template <class R>
    static void replaceRecord(QList<Message> &records, e_ID_OPER operation, quint16 index, const R &record)
    {
        const Message sealed = ScriptedPanel::settingsRecord(operation, index, record);
        for (Message &m : records) {
            if (m.operation == operation && m.index == index) {
                m = sealed;
                return;
            }
        }
        records.append(sealed);
    }
    // A record whose every byte is 0xFF: values beyond every range and
    // outside every list.
    template <class R>
    static R filled()
    {
        R record;
        std::memset(static_cast<void *>(&record), 0xFF, sizeof record);
        return record;
    }

    // The columns of the rows.
    static void addColumns();
    // The test of a row: every page looked at, then the window closed.
    void lookAtEveryPage();

    TemporarySettings m_settings;
};

bool LookingOnlyTest::start(Run &run, const QList<Message> &records, quint8 edition, quint8 currentChannel,
                            const QList<s_fw_info> &headers)
{
    run.panel = ScriptedPanel::plugIn();
    run.panel->acceptLogin(1, USER_ACCESS_READ_WRITE);
    const s_fw_info header = ScriptedPanel::makeFirmwareHeader(0x0104, edition);
    run.panel->setFirmwareHeaders(16, headers + QList<s_fw_info>{header});
    run.panel->setSettings(records);
    // The radio module's status, asked for after every radio record.
    run.panel->respond(_MenuDataReadStatusWireless, [currentChannel](const QByteArray &) {
        auto status = zeroed<s_WirelessStatus>();
        status.CurrentChannel = currentChannel;
        return QList<Message>{
            Message{_MenuDataReadStatusWireless, 0, QByteArray(reinterpret_cast<const char *>(&status), sizeof status)}};
    });

    Program::Options options;
    options.translations = false;
    options.environment.credentialStore = &run.store;
    options.environment.linkTiming = fastTiming();
    options.environment.linkTiming.scanPeriodMs = 20;
    options.controlSocket = false;
    options.startupStep = false;
    run.program = std::make_unique<Program>(options);
    Dezizave *coordinator = run.program->coordinator();
    if (!QTest::qWaitFor([&] { return coordinator->getLoginWidget() && coordinator->getLoginWidget()->isVisible(); },
                         5000))
        return false;
    ModalAnswerer::ignore(coordinator->getLoginWidget());
    return true;
}

bool LookingOnlyTest::logIn(Run &run)
{
    Dezizave *coordinator = run.program->coordinator();
    LoginWidget *login = coordinator->getLoginWidget();
    login->findChild<QLineEdit *>(QStringLiteral("leLogin"))->setText(QStringLiteral("installer"));
    login->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("4711"));
    login->findChild<QPushButton *>(QStringLiteral("pbLogin"))->click();
    auto *tabs = run.program->window()->findChild<QTabWidget *>(QStringLiteral("twMain"));
    return QTest::qWaitFor([&] { return coordinator->getLoaderFinished() && tabs->isEnabled(); }, 10000);
}

s_ExtMemDataGSMDirection LookingOnlyTest::ownerDirection()
{
    auto direction = zeroed<s_ExtMemDataGSMDirection>();
    direction.crc32Name = records::setName(direction.directionName, QStringLiteral("Owner SMS"));
    for (s_channelGSMsett &channel : direction.settings.channelGSM) {
        channel.channelUserId = 255;
        channel.DC9.linkChannel = ZephrinLinkAuto;
        channel.timeoutOnError = 600;
        for (uint16_t &slot : channel.test.testForUser.timeMin)
            slot = records::kUnusedTestTime;
    }
    s_channelGSMsett &main = direction.settings.channelGSM[0];
    main.channelType = CHANNEL_GSM_SMS_USER;
    main.userSMS.telephoneNumber = 79161234567ull;
    direction.settings.filter.eventFilterPartitions = 0x0000000Eu;
    return direction;
}

QList<ScriptedPanel::Message> LookingOnlyTest::typicalPanel()
{
    QList<Message> records = examplePanelSettings();
    auto object = zeroed<s_ExtMemDataObject>();
    object.crc32Name = records::setName(object.name, QStringLiteral("Example site"));
    object.sett.Number = 1204;
    object.sett.TimeForEnterSec = 30;
    object.sett.TimeForExitSec = 60;
    object.sett.TimeForAutoTake = 600;
    replaceRecord(records, _MenuConfigReadObject, 0, object);
    s_ExtMemDataWireless radio = ScriptedPanel::defaultRadioSettings();
    radio.sett.ConnectionIntervalSec = 60;
    replaceRecord(records, _MenuConfigReadWireless, 0, radio);
    auto ethernet = zeroed<s_ExtMemDataEth>();
    ethernet.sett.ZephrinLinkChannel = ZephrinLinkAuto;
    ethernet.sett.flags = s_EthernetSettings::dhcp_client_en::set(ethernet.sett.flags, 1);
    replaceRecord(records, _MenuConfigReadEthSettings, 0, ethernet);
    replaceRecord(records, _MenuConfigReadGSMDirection, 0, ownerDirection());
    s_ExtMemDataGSMDirection station = ownerDirection();
    station.crc32Name = records::setName(station.directionName, QStringLiteral("Station"));
    s_channelGSMsett &main = station.settings.channelGSM[0];
    main.channelType = CHANNEL_GSM_DC9;
    main.DC9.port = 7000;
    main.DC9.answerWaitTimeoutSec = 30;
    replaceRecord(records, _MenuConfigReadGSMDirection, 1, station);
    return records;
}

QList<ScriptedPanel::Message> LookingOnlyTest::lowestPanel()
{
    QList<Message> records = examplePanelSettings();
    for (Message &m : records) {
        if (m.operation == _MenuConfigReadObject)
            m = ScriptedPanel::settingsRecord(m.operation, 0, zeroed<s_ExtMemDataObject>());
        else if (m.operation == _MenuConfigReadWireless)
            m = ScriptedPanel::settingsRecord(m.operation, 0, zeroed<s_ExtMemDataWireless>());
        else if (m.operation == _MenuConfigReadPartition)
            m = ScriptedPanel::settingsRecord(m.operation, m.index, zeroed<s_ExtMemDataPartition>());
    }
    replaceRecord(records, _MenuConfigReadEthSettings, 0, zeroed<s_ExtMemDataEth>());
    replaceRecord(records, _MenuConfigReadDebug, 0, zeroed<s_ExtMemDataDebug>());
    replaceRecord(records, _MenuConfigReadGSMDirection, 0, zeroed<s_ExtMemDataGSMDirection>());
    return records;
}

QList<ScriptedPanel::Message> LookingOnlyTest::highestPanel()
{
    QList<Message> records = examplePanelSettings();
    replaceRecord(records, _MenuConfigReadBeeper, 0, filled<s_ExtMemDataBeeper>());
    replaceRecord(records, _MenuConfigReadLeds, 0, filled<s_ExtMemDataLeds>());
    auto object = filled<s_ExtMemDataObject>();
    object.crc32Name = records::setName(object.name, QStringLiteral("Example site"));
    replaceRecord(records, _MenuConfigReadObject, 0, object);
    replaceRecord(records, _MenuConfigReadDevice, 0, filled<s_ExtMemDataDevice>());
    replaceRecord(records, _MenuConfigReadWireless, 0, filled<s_ExtMemDataWireless>());
    replaceRecord(records, _MenuConfigReadGSMSettings, 0, filled<s_ExtMemDataGSM>());
    replaceRecord(records, _MenuConfigReadIButtonIndication, 0, filled<s_ExtMemDataIButtonConfig>());
    replaceRecord(records, _MenuConfigReadEthSettings, 0, filled<s_ExtMemDataEth>());
    replaceRecord(records, _MenuConfigReadDebug, 0, filled<s_ExtMemDataDebug>());
    auto direction = filled<s_ExtMemDataGSMDirection>();
    direction.crc32Name = records::setName(direction.directionName, QStringLiteral("Everything"));
    replaceRecord(records, _MenuConfigReadGSMDirection, 0, direction);
    return records;
}

void LookingOnlyTest::addColumns()
{
    QTest::addColumn<QList<Message>>("records");
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("currentChannel");
    // The questions asked: text and informative text.
    QTest::addColumn<QStringList>("questions");
    // The records the program writes by itself, in order.
    QTest::addColumn<QList<LookingSelfWrite>>("writes");
    // The panel sends a main firmware header not filled in first: the
    // program asks again after the read and announces the edition anew.
    QTest::addColumn<bool>("headerFilledInLate");
}

namespace {

// The session's copy of the take delay starts at 0: the object record read
// with another one is written back once.
const LookingSelfWrite takeDelayShared{_MenuConfigWriteObject, 0,
                                       QStringLiteral("the object's take delay differs from the session's copy")};

} // namespace

void LookingOnlyTest::looksAtTypicalPanels_data()
{
    addColumns();
    QTest::newRow("typical values, edition 0")
        << typicalPanel() << 0 << 0 << QStringList() << QList<LookingSelfWrite>{takeDelayShared} << false;
    QTest::newRow("typical values, edition 2")
        << typicalPanel() << 1 << 0 << QStringList() << QList<LookingSelfWrite>{takeDelayShared} << false;
    QTest::newRow("typical values, header filled in late")
        << typicalPanel() << 0 << 0 << QStringList() << QList<LookingSelfWrite>{takeDelayShared} << true;
    QTest::newRow("typical values, LTE") << typicalPanel() << 2 << 0 << QStringList()
                                         << QList<LookingSelfWrite>{takeDelayShared} << false;

    // The radio record asks for the best channel, channel 3 of group 1.
    QList<Message> best = typicalPanel();
    s_ExtMemDataWireless radio = ScriptedPanel::defaultRadioSettings();
    radio.sett.ConnectionIntervalSec = 60;
    radio.sett.bestChannel = 2;
    radio.sett.flags = s_WirelessSettings::useBestChannel::set(radio.sett.flags, 1);
    replaceRecord(best, _MenuConfigReadWireless, 0, radio);
    QTest::newRow("best channel, the module on another")
        << best << 0 << 0 << QStringList()
        << QList<LookingSelfWrite>{takeDelayShared,
                                   {_MenuConfigWriteWireless, 0,
                                    QStringLiteral("the radio module works on another than the best channel")}} << false;
    QTest::newRow("best channel, the module on it") << best << 0 << 2 << QStringList()
                                                    << QList<LookingSelfWrite>{takeDelayShared} << false;

    // The object record after the devices, one of which saves energy: its
    // take delay of 45 seconds is below the work interval of 60.
    QList<Message> late = typicalPanel();
    for (int i = 0; i < late.size(); ++i) {
        if (late.at(i).operation == _MenuConfigReadObject) {
            s_ExtMemDataObject object;
            std::memcpy(&object, late.takeAt(i).data.constData(), sizeof object);
            object.sett.TimeForExitSec = 45;
            late.append(ScriptedPanel::settingsRecord(_MenuConfigReadObject, 0, object));
            break;
        }
    }
    QTest::newRow("take delay below the work interval")
        << late << 0 << 0
        << QStringList{QStringLiteral("Since one of the sensors has power-saving mode enabled, the minimum arm delay "
                                      "should be equal to the sensor polling period. The value has been increased to "
                                      "60 seconds.")}
        << QList<LookingSelfWrite>{
               {_MenuConfigWriteObject, 0, QStringLiteral("the take delay raised to the work interval")},
               {_MenuConfigWriteObject, 0, QStringLiteral("the raised take delay differs from the session's copy")}} << false;
    // The radio page's lists lack the channel and the check-in interval.
    QList<Message> outside = typicalPanel();
    s_ExtMemDataWireless unlisted = ScriptedPanel::defaultRadioSettings();
    unlisted.sett.channel = 9;
    unlisted.sett.ConnectionIntervalSec = 600;
    replaceRecord(outside, _MenuConfigReadWireless, 0, unlisted);
    QTest::newRow("radio values outside the lists") << outside << 0 << 0 << QStringList()
                                                    << QList<LookingSelfWrite>{takeDelayShared} << false;
}

void LookingOnlyTest::looksAtPanelsAtTheLimits_data()
{
    addColumns();
    const QString save = QStringLiteral("Do you want to save changes?");

    // The object's delays and number below their inputs' ranges, and no
    // network link: the questions of the object and Ethernet pages, which
    // save what their inputs show.
    const QString objectQuestion = save + QStringLiteral("\nAuto take time: the panel holds 0, saving writes 5\n"
                                                         "Alarm delay: the panel holds 0, saving writes 5\n"
                                                         "Take delay: the panel holds 0, saving writes 5\n"
                                                         "№: the panel holds 0, saving writes 1");
    const QString ethernetQuestion =
        save + QStringLiteral("\nNetwork connection channel: the panel holds None, saving writes Auto");
    // An unnamed partition is named after its number.
    const LookingSelfWrite named{_MenuConfigWritePartition, 1, QStringLiteral("partition 1 has no name")};
    const char *const editions[] = {"edition 0", "edition 2", "LTE"};
    for (int edition = 0; edition < 3; ++edition) {
        QTest::addRow("lowest values, %s", editions[edition])
            << lowestPanel() << edition << 0
            << QStringList{objectQuestion, ethernetQuestion}
            << QList<LookingSelfWrite>{named} << false;
        // Values beyond every input's range and outside every list: only
        // the object's number is one its page does not keep.
        QTest::addRow("highest values, %s", editions[edition])
            << highestPanel() << edition << 0
            << QStringList{save + QStringLiteral("\n№: the panel holds 4294967295, saving writes 1")}
            << QList<LookingSelfWrite>{takeDelayShared} << false;
    }
}

void LookingOnlyTest::lookAtEveryPage()
{
    QFETCH(QList<Message>, records);
    QFETCH(int, edition);
    QFETCH(int, currentChannel);
    QFETCH(QStringList, questions);
    QFETCH(QList<LookingSelfWrite>, writes);
    QFETCH(bool, headerFilledInLate);
    Run run;
    const QList<s_fw_info> early =
        headerFilledInLate ? QList<s_fw_info>{ScriptedPanel::unfilledFirmwareHeader()} : QList<s_fw_info>{};
    QVERIFY(start(run, records, quint8(edition), quint8(currentChannel), early));
    QSignalSpy editions(run.program->coordinator(), &CoordinatorCore::setKestrinType);
    // The installer answers the questions with No: nothing is saved.
    ModalAnswerer answerer;
    for (int i = 0; i < 50; ++i)
        answerer.answer(QMessageBox::No);
    QVERIFY(logIn(run));
    QTRY_COMPARE_WITH_TIMEOUT(editions.count(), headerFilledInLate ? 2 : 1, 5000);
    MainWindow *window = run.program->window();
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("twMain"));

    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        QTRY_COMPARE(tabs->currentIndex(), i);
        const QString tab = tabs->widget(i)->objectName();
        if (tab == QStringLiteral("tabSettings")) {
            auto *list = window->findChild<QListWidget *>(QStringLiteral("settingsList"));
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->isHidden())
                    continue;
                list->setCurrentRow(row);
                QTRY_COMPARE(list->currentRow(), row);
            }
        } else if (tab == QStringLiteral("tabChannels")) {
            auto *page = window->findChild<DirectionsWidget *>(QStringLiteral("directionsWidget"));
            auto *table = page->findChild<QTableWidget *>(QStringLiteral("twDirections"));
            for (int row = 0; row < table->rowCount(); ++row) {
                table->setCurrentCell(row, 0);
                emit table->cellPressed(row, 0);
                QCOMPARE(page->currentDirection(), row);
                for (int channel = 0; channel < 3; ++channel)
                    page->editor()->twSettings->setCurrentIndex(channel);
                page->editor()->twSettings->setCurrentIndex(0);
            }
        } else if (tab == QStringLiteral("tabPartitions")) {
            const QList<PartitionWidget *> pages = window->findChildren<PartitionWidget *>();
            QVERIFY(!pages.isEmpty());
            for (PartitionWidget *page : pages) {
                page->button()->click();
                QTRY_VERIFY(page->isVisible());
            }
            const QList<Sensor::SPtr> devices = run.program->coordinator()->partitionModel()->getSensorList();
            QVERIFY(!devices.isEmpty());
            for (const Sensor::SPtr &device : devices) {
                run.program->coordinator()->openDeviceSettings(*device);
                QPointer<SensorSettingsWidget> dialog = window->findChild<SensorSettingsWidget *>();
                QVERIFY2(dialog, qPrintable(device->readableName()));
                ModalAnswerer::ignore(dialog);
                QTRY_VERIFY(dialog->isVisible());
                dialog->findChild<QPushButton *>(QStringLiteral("pbClose"))->click();
                QTRY_VERIFY(!dialog);
            }
        }
    }
    // Partitions without a name get theirs a moment after the read (1.1 s
    // for partition 1, the last one the panels send).
    QTest::qWait(1500);
    window->close();
    QTRY_VERIFY(!window->isVisible());

    QStringList asked;
    for (int i = 0; i < answerer.seenTexts().size(); ++i) {
        const QString informative = answerer.seenInformativeTexts().at(i);
        asked << answerer.seenTexts().at(i) + (informative.isEmpty() ? QString() : QLatin1Char('\n') + informative);
    }
    QCOMPARE(asked.join(QStringLiteral(" / ")), questions.join(QStringLiteral(" / ")));

    // Requests that read, keep the login or tell the panel which partition
    // page is shown are not records written.
    const QSet<int> reads{_MenuConfigUserLogin, _MenuConfigUserLogout, _MenuDataReadStatusWireless,
                          _MenuDataReadDateAndTimeUTC, _MenuDataReadGSMData, _MenuConfigReadAllSettings,
                          _MenuConfigReadLoop, _MenuConfigReadFwHeader, _MenuConfigReadJournalEventPtr,
                          _FullJournalReadFromIndexStart, _MenuConfigReadOutGroup, _SendRequestExtendLogout};
    QStringList written;
    for (const QByteArray &request : run.panel->requests()) {
        const auto header = records::readMessageHeader(request);
        QVERIFY(header);
        const int operation = header->operation;
        if (reads.contains(operation))
            continue;
        // A partition page shown tells the panel to enrol new devices into
        // its partition; one hidden closes the radio enrolment.
        if (operation == _MenuConfigSetDefaultPartForNewSens)
            continue;
        if (operation == _MenuConfigEnDisAddRFSens) {
            QCOMPARE(int(header->index), 0);
            continue;
        }
        written << QStringLiteral("%1/%2").arg(operation).arg(header->index);
    }
    QStringList expected;
    QStringList reasons;
    for (const LookingSelfWrite &write : writes) {
        expected << QStringLiteral("%1/%2").arg(write.operation).arg(write.index);
        reasons << expected.last() + QStringLiteral(": ") + write.reason;
    }
    QVERIFY2(written == expected, qPrintable(QStringLiteral("written %1; the program's own writes: %2")
                                                 .arg(written.join(QLatin1Char(' ')), reasons.join(QStringLiteral("; ")))));
}

void LookingOnlyTest::channelsShowTheDirectionsPartitions_data()
{
    // The main firmware's header the panel sends first: a filled-in one, or
    // one not filled in yet (the program asks again after the read).
    QTest::addColumn<bool>("headerFilledInLate");
    QTest::newRow("header at once") << false;
    QTest::newRow("header filled in late") << true;
}

// The Channels tab shows the partitions of the direction with their names
// and its ticks at the first visit; one tick the user adds asks once when the
// tab is left and writes the record read with only that bit added.
void LookingOnlyTest::channelsShowTheDirectionsPartitions()
{
    QFETCH(bool, headerFilledInLate);
    Run run;
    QList<Message> records = typicalPanel();
    const s_ExtMemDataGSMDirection read = ownerDirection();
    const QList<s_fw_info> early =
        headerFilledInLate ? QList<s_fw_info>{ScriptedPanel::unfilledFirmwareHeader()} : QList<s_fw_info>{};
    QVERIFY(start(run, records, 0, 0, early));
    // A header filled in late announces the edition once more, after the
    // direction was shown: the lists rebuilt then show it again. The update
    // page's own request for the main firmware's header announces it once
    // more, and on a busy machine that answer can come with the other.
    QSignalSpy editions(run.program->coordinator(), &CoordinatorCore::setKestrinType);
    QVERIFY(logIn(run));
    QTRY_VERIFY_WITH_TIMEOUT(editions.count() >= (headerFilledInLate ? 2 : 1), 5000);
    run.panel->clearRequests();

    MainWindow *window = run.program->window();
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("twMain"));
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(MainWindow::TabChannels).center());
    QTRY_COMPARE(tabs->currentIndex(), int(MainWindow::TabChannels));
    auto *page = window->findChild<DirectionsWidget *>(QStringLiteral("directionsWidget"));
    QCOMPARE(page->currentDirection(), 0);
    QCOMPARE(page->editor()->currDirectionName(), QStringLiteral("Owner SMS"));
    QListWidget *rows = page->editor()->lwPartitions;
    PartitionModel *partitions = run.program->coordinator()->partitionModel();
    QCOMPARE(rows->count(), 17);
    for (int row = 0; row < rows->count(); ++row) {
        const QString name = row == 0 ? QStringLiteral("Executive devices")
                                      : QStringLiteral("%1. %2").arg(row).arg(partitions->partition(uint8_t(row))->name());
        QCOMPARE(rows->item(row)->text(), name);
        // Partitions 1 to 3; row 0 stands for bit 17.
        QCOMPARE(rows->item(row)->checkState() == Qt::Checked, row >= 1 && row <= 3);
    }
    QCOMPARE(rows->item(1)->text(), QStringLiteral("1. Garage"));

    // The installer adds partition 5 and leaves the tab: asked once, Yes
    // writes the direction as read with that bit added.
    rows->item(5)->setCheckState(Qt::Checked);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(MainWindow::TabStatus).center());
    QTRY_COMPARE(tabs->currentIndex(), int(MainWindow::TabStatus));
    QCOMPARE(answerer.seenTexts(),
             QStringList{QStringLiteral("Direction \"Owner SMS\" was modified.\nDo you want to save changes?")});
    QTRY_COMPARE(run.panel->requestCount(_MenuConfigWriteGSMDirection), 1);
    QByteArray request;
    for (const QByteArray &r : run.panel->requests())
        if (quint8(r.at(0)) == _MenuConfigWriteGSMDirection)
            request = r;
    QCOMPARE(int(records::readMessageHeader(request)->index), 0);
    s_ExtMemDataGSMDirection expected = read;
    expected.settings.filter.eventFilterPartitions |= 1u << 5;
    records::sealSettings(expected);
    QCOMPARE(request.mid(3, int(sizeof expected)),
             QByteArray(reinterpret_cast<const char *>(&expected), int(sizeof expected)));

    // Back on the tab, nothing more is asked.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(MainWindow::TabChannels).center());
    QTRY_COMPARE(tabs->currentIndex(), int(MainWindow::TabChannels));
    QCOMPARE(rows->item(5)->checkState(), Qt::Checked);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(MainWindow::TabStatus).center());
    QTRY_COMPARE(tabs->currentIndex(), int(MainWindow::TabStatus));
    QCOMPARE(answerer.seenTexts().size(), 1);
    QCOMPARE(run.panel->requestCount(_MenuConfigWriteGSMDirection), 1);
}

void LookingOnlyTest::takeDelayFollowsTheWorkInterval_data()
{
    QTest::addColumn<bool>("byRadioPage");
    QTest::addColumn<int>("takeDelay");
    QTest::addColumn<int>("raised");
    QTest::addColumn<QString>("question");
    QTest::newRow("the radio page saves a longer work interval")
        << true << 60 << 120
        << QStringLiteral("Take delay less than work interval. For correct device work take delay will be updated");
    QTest::newRow("a device's energy saving confirmed")
        << false << 30 << 60
        << QStringLiteral("Take delay less than work interval. For correct device work need install take delay "
                          "bigger or equal work interval.");
}

// While a device saves energy the take delay may not be shorter than the
// work interval: once the user saves a longer interval on the radio page, or
// confirms a device's energy saving, the object record is written with the
// take delay raised.
void LookingOnlyTest::takeDelayFollowsTheWorkInterval()
{
    QFETCH(bool, byRadioPage);
    QFETCH(int, takeDelay);
    QFETCH(int, raised);
    QFETCH(QString, question);
    QList<Message> records = typicalPanel();
    for (Message &m : records) {
        if (m.operation != _MenuConfigReadObject)
            continue;
        s_ExtMemDataObject object;
        std::memcpy(&object, m.data.constData(), sizeof object);
        object.sett.TimeForExitSec = uint16_t(takeDelay);
        m = ScriptedPanel::settingsRecord(_MenuConfigReadObject, 0, object);
    }
    Run run;
    QVERIFY(start(run, records, 0));
    ModalAnswerer answerer;
    QVERIFY(logIn(run));
    QCOMPARE(answerer.seenTexts(), QStringList());
    run.panel->clearRequests();
    // The device in slot 3 saves energy.
    const Sensor::SPtr device = run.program->coordinator()->partitionModel()->sensor(3);
    QVERIFY(device && device->energySaveMode() == 1);

    if (byRadioPage) {
        auto *radio = run.program->window()->findChild<WirelessSettingsWidget *>(QStringLiteral("wirelessSettingsWidget"));
        radio->cbInterval->setCurrentText(QStringLiteral("6"));
        answerer.answer(QMessageBox::Ok);
        radio->pbSave->click();
        QTRY_COMPARE(run.panel->requestCount(_MenuConfigWriteWireless), 1);
    } else {
        answerer.answer(QMessageBox::Yes);
        QVERIFY(device->confirmEnergySavingMode());
    }
    QCOMPARE(answerer.seenTexts().size(), 1);
    QVERIFY2(answerer.seenTexts().first().startsWith(question), qPrintable(answerer.seenTexts().first()));
    QTRY_COMPARE(run.panel->requestCount(_MenuConfigWriteObject), 1);
    for (const QByteArray &request : run.panel->requests()) {
        if (quint8(request.at(0)) != _MenuConfigWriteObject)
            continue;
        s_ExtMemDataObject written;
        records::readRecord(request, written, 3);
        QCOMPARE(int(written.sett.TimeForExitSec), raised);
        QCOMPARE(records::nameText(written.name), QStringLiteral("Example site"));
        QCOMPARE(int(written.sett.TimeForEnterSec), 30);
    }
    QCOMPARE(int(run.program->coordinator()->getTakeDelay()), raised);
}

QTEST_MAIN(LookingOnlyTest)
#include "tst_lookingonly.moc"
