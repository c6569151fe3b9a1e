// A configuration as an installer moves it, through the whole program over
// scripted panels that take and refuse settings records as a panel does:
// saved from one panel filled to its edition's limits, written into another
// panel, opened without a panel; every settings record the program writes,
// from its pages and from a file, sealed as the panel takes it; and a
// read-only user's login writing nothing.

#include "basesettingswidget.h"
#include "beepersettings.h"
#include "crc.h"
#include "datetimesettings.h"
#include "debugsettings.h"
#include "devicesettings.h"
#include "dezizave.h"
#include "ethernetsettings.h"
#include "gsmsettings.h"
#include "ibuttonconfig.h"
#include "ledssettings.h"
#include "objectsettings.h"
#include "outsettingswidget.h"
#include "outputgroupssettings.h"
#include "wirelesssettings.h"
#include "wirelesssettingswidget.h"
#include "directionsettings.h"
#include "directionswidget.h"
#include "fullpanel.h"
#include "hidtesthelpers.h"
#include "ibuttonmodel.h"
#include "ibuttonsettings.h"
#include "localout.h"
#include "loginfixture.h"
#include "loginwidget.h"
#include "loop.h"
#include "mainwindow.h"
#include "manualtimersource.h"
#include "memorycredentialstore.h"
#include "modalanswerer.h"
#include "partition.h"
#include "partitionmodel.h"
#include "partitioncommandlinkbutton.h"
#include "partitionwidget.h"
#include "programrun.h"
#include "scriptedpanel.h"
#include "sensor.h"
#include "startup.h"
#include "usermodel.h"
#include "usersettings.h"
#include "zeroed.h"

#include "beeperrecords.h"
#include "debugrecords.h"
#include "devicerecords.h"
#include "directionrecords.h"
#include "ethernetrecords.h"
#include "gsmrecords.h"
#include "ibuttonrecords.h"
#include "ledsrecords.h"
#include "looprecords.h"
#include "objectrecords.h"
#include "outputrecords.h"
#include "partitionrecords.h"
#include "recordfields.h"
#include "sensorrecords.h"
#include "userrecords.h"
#include "wirelessrecords.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class ConfigRoundTripTest : public QObject
{
    Q_OBJECT

public:
    // A settings record by the write that carries it: operation and index.
    using Slot = QPair<int, int>;
    using Records = QMap<Slot, QByteArray>;

private slots:
    void initTestCase();
    void init();

    void fileOfOnePanelWrittenIntoAnother();
    void viewingTheFileAndSavingEveryPageChangesNothing();
    void everyRecordWrittenIsSealed_data();
    void everyRecordWrittenIsSealed();
    void readOnlyLoginWritesNothing();

private:
    // The records of a panel by the write that would carry each: a radio
    // device's settings record from its full record.
    static Records heldRecords(const QList<ScriptedPanel::Message> &messages);
    // The records the panel received, the last one of each slot, without the
    // from-file word of users and directions.
    static Records receivedRecords(const ScriptedPanel &panel);
    // Whether a written record is sealed as a panel takes it: version 1/1,
    // end marker and reserved fields zero, the CRC-32 of what precedes it.
    static bool isSealed(int operation, const QByteArray &record);
    // The records of a panel of another firmware: another version and the
    // end marker set (with a valid CRC-32).
    static QList<ScriptedPanel::Message> withForeignTails(const QList<ScriptedPanel::Message> &messages);
    // What a record of the first panel becomes in the second one through
    // the file: the record itself, but for what a file does not carry or
    // carries in a form of its own (each case below names its rule); the
    // fields a file does not carry stay as the second panel held them.
    // Empty: the record does not reach the second panel.
    static QByteArray expectedAfterFile(const Slot &slot, const QByteArray &sent, const QByteArray &held);
    static QString differences(const QByteArray &expected, const QByteArray &actual);
    static QString slotName(const Slot &slot);

    TemporarySettings m_settings;
    QTemporaryDir m_dir;
    // The file saved from the first panel with every section.
    QString m_file;
    QByteArray m_fileBytes;
};

namespace {

// The type of the settings record each write carries.
template <class F>
bool withWrittenType(int operation, F &&f)
{
    switch (operation) {
    case _MenuConfigWriteSensor:
        f(static_cast<s_ExtMemDataSensor *>(nullptr));
        return true;
    case _MenuConfigWritePartition:
        f(static_cast<s_ExtMemDataPartition *>(nullptr));
        return true;
    case _MenuConfigWriteOutput:
        f(static_cast<s_ExtMemDataOutput *>(nullptr));
        return true;
    case _MenuConfigWriteIButton:
        f(static_cast<s_ExtMemDataIButton *>(nullptr));
        return true;
    case _MenuConfigWriteBeeper:
        f(static_cast<s_ExtMemDataBeeper *>(nullptr));
        return true;
    case _MenuConfigWriteLeds:
        f(static_cast<s_ExtMemDataLeds *>(nullptr));
        return true;
    case _MenuConfigWriteObject:
        f(static_cast<s_ExtMemDataObject *>(nullptr));
        return true;
    case _MenuConfigWriteDevice:
        f(static_cast<s_ExtMemDataDevice *>(nullptr));
        return true;
    case _MenuConfigWriteWireless:
        f(static_cast<s_ExtMemDataWireless *>(nullptr));
        return true;
    case _MenuConfigWriteLoop:
        f(static_cast<s_ExtMemDataLoop *>(nullptr));
        return true;
    case _MenuConfigWriteGSMSettings:
        f(static_cast<s_ExtMemDataGSM *>(nullptr));
        return true;
    case _MenuConfigWriteUser:
        f(static_cast<s_ExtMemDataUser *>(nullptr));
        return true;
    case _MenuConfigWriteIButtonIndication:
        f(static_cast<s_ExtMemDataIButtonConfig *>(nullptr));
        return true;
    case _MenuConfigWriteGSMDirection:
        f(static_cast<s_ExtMemDataGSMDirection *>(nullptr));
        return true;
    case _MenuConfigWriteEthSettings:
        f(static_cast<s_ExtMemDataEth *>(nullptr));
        return true;
    case _MenuConfigWriteDebug:
        f(static_cast<s_ExtMemDataDebug *>(nullptr));
        return true;
    case _MenuConfigWriteOutGroup:
        f(static_cast<s_ExtMemDataOutGroup *>(nullptr));
        return true;
    default:
        return false;
    }
}

// The write that carries the record of a read; none for other messages.
int writeOf(int read)
{
    switch (read) {
    case _MenuDataReadFullSensorData:
        return _MenuConfigWriteSensor;
    case _MenuConfigReadPartition:
        return _MenuConfigWritePartition;
    case _MenuConfigReadOutput:
        return _MenuConfigWriteOutput;
    case _MenuConfigReadIButton:
        return _MenuConfigWriteIButton;
    case _MenuConfigReadBeeper:
        return _MenuConfigWriteBeeper;
    case _MenuConfigReadLeds:
        return _MenuConfigWriteLeds;
    case _MenuConfigReadObject:
        return _MenuConfigWriteObject;
    case _MenuConfigReadDevice:
        return _MenuConfigWriteDevice;
    case _MenuConfigReadWireless:
        return _MenuConfigWriteWireless;
    case _MenuConfigReadLoop:
        return _MenuConfigWriteLoop;
    case _MenuConfigReadGSMSettings:
        return _MenuConfigWriteGSMSettings;
    case _MenuConfigReadUser:
        return _MenuConfigWriteUser;
    case _MenuConfigReadIButtonIndication:
        return _MenuConfigWriteIButtonIndication;
    case _MenuConfigReadGSMDirection:
        return _MenuConfigWriteGSMDirection;
    case _MenuConfigReadEthSettings:
        return _MenuConfigWriteEthSettings;
    case _MenuConfigReadDebug:
        return _MenuConfigWriteDebug;
    case _MenuConfigReadOutGroup:
        return _MenuConfigWriteOutGroup;
    default:
        return -1;
    }
}

template <class R>
R recordIn(const QByteArray &bytes)
{
    R record = zeroed<R>();
    std::memcpy(&record, bytes.constData(), std::min<std::size_t>(sizeof record, std::size_t(bytes.size())));
    return record;
}

template <class R>
QByteArray recordBytes(const R &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// ---------------------------------------------------------------------------
// Records

ConfigRoundTripTest::Records ConfigRoundTripTest::heldRecords(const QList<ScriptedPanel::Message> &messages)
{
    Records held;
    for (const ScriptedPanel::Message &m : messages) {
        const int write = writeOf(m.operation);
        if (write < 0)
            continue;
        if (write != _MenuConfigWriteSensor) {
            held.insert({write, m.index}, m.data);
            continue;
        }
        const auto full = recordIn<s_FullSensorData>(m.data);
        auto record = zeroed<s_ExtMemDataSensor>();
        std::memcpy(record.name, full.name, sizeof record.name);
        record.crc32Name = full.crc32Name;
        record.sett = full.data.Settings;
        records::sealSettings(record);
        held.insert({write, m.index}, recordBytes(record));
    }
    return held;
}

ConfigRoundTripTest::Records ConfigRoundTripTest::receivedRecords(const ScriptedPanel &panel)
{
    Records received;
    for (const QByteArray &request : panel.requests()) {
        const auto header = records::readMessageHeader(request);
        if (!header)
            continue;
        const std::optional<ScriptedPanel::RecordLayout> layout = ScriptedPanel::writtenRecord(header->operation);
        if (!layout)
            continue;
        received.insert({header->operation, header->index}, request.mid(records::kDataOffset, layout->size));
    }
    return received;
}

bool ConfigRoundTripTest::isSealed(int operation, const QByteArray &record)
{
    bool sealed = false;
    withWrittenType(operation, [&](auto *type) {
        using R = std::remove_pointer_t<decltype(type)>;
        if (record.size() != int(sizeof(R)))
            return;
        R copy = recordIn<R>(record);
        records::prepareToSend(copy);
        sealed = recordBytes(copy) == record;
    });
    return sealed;
}

QList<ScriptedPanel::Message> ConfigRoundTripTest::withForeignTails(const QList<ScriptedPanel::Message> &messages)
{
    QList<ScriptedPanel::Message> foreign;
    for (ScriptedPanel::Message m : messages) {
        const int write = writeOf(m.operation);
        const std::optional<ScriptedPanel::RecordLayout> layout =
            write >= 0 && write != _MenuConfigWriteSensor ? ScriptedPanel::writtenRecord(e_ID_OPER(write))
                                                          : std::nullopt;
        if (layout && m.data.size() == layout->size) {
            auto *bytes = reinterpret_cast<uint8_t *>(m.data.data());
            const std::size_t size = std::size_t(layout->size);
            records::writeLe32(bytes + layout->endOffset, 0xFFFFFFFFu);
            bytes[records::versionOffset(size)] = 2;
            bytes[records::versionOffset(size) + 1] = 0;
            records::writeLe32(bytes + records::crcOffset(size), crc32(bytes, records::crcOffset(size)));
        }
        foreign.append(m);
    }
    return foreign;
}

QString ConfigRoundTripTest::slotName(const Slot &slot)
{
    return QStringLiteral("operation %1, index %2").arg(slot.first).arg(slot.second);
}

QString ConfigRoundTripTest::differences(const QByteArray &expected, const QByteArray &actual)
{
    if (expected.size() != actual.size())
        return QStringLiteral("%1 bytes instead of %2").arg(actual.size()).arg(expected.size());
    QStringList ranges;
    for (int i = 0; i < expected.size(); ++i) {
        if (expected.at(i) == actual.at(i))
            continue;
        int j = i;
        while (j + 1 < expected.size() && expected.at(j + 1) != actual.at(j + 1))
            ++j;
        ranges << QStringLiteral("%1-%2: %3 instead of %4")
                      .arg(i)
                      .arg(j)
                      .arg(QString::fromLatin1(actual.mid(i, std::min(j - i + 1, 16)).toHex()))
                      .arg(QString::fromLatin1(expected.mid(i, std::min(j - i + 1, 16)).toHex()));
        i = j;
    }
    return ranges.join(QStringLiteral("; "));
}

QByteArray ConfigRoundTripTest::expectedAfterFile(const Slot &slot, const QByteArray &sent, const QByteArray &held)
{
    // A name as a file gives it back: the stored text as it stands, then
    // zeros to the end of the field (the panel keeps 0xFF there).
    const auto nameFromFile = [](uint8_t(&field)[records::kNameSize]) {
        const std::size_t length = records::textLength(field, sizeof field);
        std::memset(field + length, 0, sizeof field - length);
        return records::nameCrc(field);
    };
    switch (slot.first) {
    case _MenuConfigWriteSensor: {
        auto record = recordIn<s_ExtMemDataSensor>(sent);
        record.crc32Name = nameFromFile(record.name);
        records::sealSettings(record);
        return recordBytes(record);
    }
    case _MenuConfigWritePartition: {
        // The panel keeps no settings of its executive devices: never sent.
        if (slot.second == 0)
            return QByteArray();
        auto record = recordIn<s_ExtMemDataPartition>(sent);
        record.crc32Name = nameFromFile(record.name);
        records::sealSettings(record);
        return recordBytes(record);
    }
    case _MenuConfigWriteDebug:
        // A configuration file does not carry the debug settings.
        return QByteArray();
    case _MenuConfigWriteOutGroup: {
        // A file carries an output group's name, not its schedule: the
        // receiving panel's stays.
        auto record = recordIn<s_ExtMemDataOutGroup>(sent);
        record.groupScheduledControl = recordIn<s_ExtMemDataOutGroup>(held).groupScheduledControl;
        records::sealSettings(record);
        return recordBytes(record);
    }
    case _MenuConfigWriteEthSettings: {
        // The MAC address is always the receiving panel's own, and the
        // address mode is one of the page's three: taking addresses
        // automatically sets DHCP, DHCPv6 and SLAAC together.
        auto record = recordIn<s_ExtMemDataEth>(sent);
        s_EthernetSettings &s = record.sett;
        s.macAddr = recordIn<s_ExtMemDataEth>(held).sett.macAddr;
        using E = s_EthernetSettings;
        if (E::dhcp_client_en::get(s.flags) || E::dhcpv6_en::get(s.flags) || E::slaac_en::get(s.flags)) {
            s.flags = uint8_t(E::dhcp_client_en::set(s.flags, 1));
            s.flags = uint8_t(E::dhcpv6_en::set(s.flags, 1));
            s.flags = uint8_t(E::slaac_en::set(s.flags, 1));
            s.flags = uint8_t(E::dhcp_server_en::set(s.flags, 0));
        }
        records::sealSettings(record);
        return recordBytes(record);
    }
    case _MenuConfigWriteGSMDirection: {
        // A file carries of a channel its type, owner, timeout, test and
        // the settings of its type (without the DC-09 line); the blocks of
        // the other types, and a voice channel's own, come back empty.
        auto record = recordIn<s_ExtMemDataGSMDirection>(sent);
        for (s_channelGSMsett &channel : record.settings.channelGSM) {
            auto carried = zeroed<s_channelGSMsett>();
            carried.channelType = channel.channelType;
            carried.channelUserId = channel.channelUserId;
            carried.timeoutOnError = channel.timeoutOnError;
            carried.test = channel.test;
            carried.test.testForUser.taskType = e_ScheduledTaskType(0);
            switch (channel.channelType) {
            case CHANNEL_GSM_SMS_USER:
                carried.userSMS = channel.userSMS;
                break;
            case CHANNEL_GSM_SMS_KAVREL3:
                carried.kavrel3 = channel.kavrel3;
                break;
            case CHANNEL_GSM_CALL:
                carried.call = channel.call;
                break;
            case CHANNEL_GSM_DC9:
            case CHANNEL_GSM_SURGARD:
                carried.DC9 = channel.DC9;
                carried.DC9.line = 0;
                break;
            default:
                break;
            }
            channel = carried;
        }
        records::sealSettings(record);
        return recordBytes(record);
    }
    default:
        return sent;
    }
}

// ---------------------------------------------------------------------------
// Tests

void ConfigRoundTripTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QVERIFY(m_dir.isValid());
    // The installer saves every section of the first panel.
    ProgramRun run;
    QVERIFY(run.start(fullPanel::settings(0)));
    QVERIFY(run.logInAndLoad());
    m_file = m_dir.filePath(QStringLiteral("warehouse.cfg"));
    QVERIFY(run.saveFile(m_file));
    m_fileBytes = fileBytes(m_file);
    QVERIFY(m_fileBytes.contains("\"Sensors\""));
    // Reading and saving wrote nothing to the panel but the object record,
    // written back once as it was read: its take delay differs from the
    // program's copy, which starts at 0.
    QCOMPARE(run.panel->refusals().size(), 0);
    const Records written = receivedRecords(*run.panel);
    const Slot object(_MenuConfigWriteObject, 0);
    QCOMPARE(written.keys(), QList<Slot>{object});
    QCOMPARE(written.value(object), heldRecords(fullPanel::settings(0)).value(object));
}

void ConfigRoundTripTest::init()
{
    // The panel of the last run is gone before the next one is plugged in.
    TemporarySettings::clear();
    HidDouble::reset();
}

// The first panel's file written into a second panel of the edition with
// other content: each record the second panel receives is the one the first
// panel held in that slot, but for what a configuration file does not carry
// or carries in its own form.
void ConfigRoundTripTest::fileOfOnePanelWrittenIntoAnother()
{
    const QList<ScriptedPanel::Message> first = fullPanel::settings(0);
    const QList<ScriptedPanel::Message> second = fullPanel::settings(1);
    ProgramRun run;
    QVERIFY(run.start(second));
    QVERIFY(run.logInAndLoad());
    run.panel->clearRequests();
    InstallerAnswers answers;
    const bool restarted = run.writeFileIntoPanel(m_file, answers);
    QVERIFY2(answers.unexpected.isEmpty(), qPrintable(answers.unexpected.join(QStringLiteral(" / "))));
    QVERIFY(restarted);
    QStringList refused;
    for (const ScriptedPanel::Refusal &r : run.panel->refusals())
        refused << slotName({r.operation, r.index}) + QStringLiteral(": error %1").arg(int(r.code));
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QStringLiteral(", "))));

    const Records sent = heldRecords(first);
    const Records held = heldRecords(second);
    const Records received = receivedRecords(*run.panel);
    QStringList faults;
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        const Slot &slot = it.key();
        const QByteArray expected = expectedAfterFile(slot, it.value(), held.value(slot));
        if (expected.isNull()) {
            if (received.contains(slot))
                faults << slotName(slot) + QStringLiteral(": written, but a file does not carry it");
            continue;
        }
        if (!received.contains(slot)) {
            faults << slotName(slot) + QStringLiteral(": not written");
            continue;
        }
        if (received.value(slot) != expected)
            faults << slotName(slot) + QStringLiteral(": ") + differences(expected, received.value(slot));
    }
    for (auto it = received.cbegin(); it != received.cend(); ++it)
        if (!sent.contains(it.key()))
            faults << slotName(it.key()) + QStringLiteral(": written, but the first panel held no such record");
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 records differ").arg(faults.size())));
}

// The file opened without a panel: every tab and page visited and every
// Save the installer can press pressed, without an edit; the file stays as
// it was, byte for byte.
void ConfigRoundTripTest::viewingTheFileAndSavingEveryPageChangesNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("viewed.cfg"));
    QFile::remove(path);
    QVERIFY(QFile::copy(m_file, path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ManualTimerSource clock;
    MemoryCredentialStore store;
    Program::Options options;
    options.translations = false;
    options.environment.credentialStore = &store;
    options.environment.timers = &clock;
    options.environment.linkTiming = fastTiming();
    options.controlSocket = false;
    options.startupStep = false;
    options.configFile = path;
    ModalAnswerer answerer;
    Program program(options);
    QVERIFY(!program.failed());
    QTRY_VERIFY(program.coordinator()->isReady());
    QVERIFY(program.coordinator()->isViewingMode());
    QCOMPARE(fileBytes(path), m_fileBytes);

    MainWindow *window = program.window();
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("twMain"));
    QVERIFY(tabs);
    QStringList pressed;
    QStringList changed;
    // Presses every enabled Save of a page; the file must not change.
    const auto saveAll = [&](QWidget *page, const QString &where) {
        for (QPushButton *save : page->findChildren<QPushButton *>()) {
            const QString name = save->objectName();
            if ((name != QLatin1String("pbSave") && name != QLatin1String("pbSaveSettings")) || !save->isEnabled()
                || !save->isVisible())
                continue;
            save->click();
            QCoreApplication::processEvents();
            const QString what = where + QLatin1Char('/') + name;
            pressed << what;
            if (fileBytes(path) != m_fileBytes) {
                changed << what + QStringLiteral(": ") + differences(m_fileBytes, fileBytes(path)).left(300);
                QFile::remove(path);
                QFile::copy(m_file, path);
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            }
        }
    };
    for (int t = 0; t < tabs->count(); ++t) {
        if (!tabs->isTabEnabled(t) || !tabs->isTabVisible(t))
            continue;
        tabs->setCurrentIndex(t);
        QCoreApplication::processEvents();
        const QString tab = tabs->tabText(t);
        // Viewing mode hides some tabs: a tab is known by its page.
        const QString kind = tabs->widget(t)->objectName();
        if (kind == QLatin1String("tabSettings")) {
            auto *list = window->findChild<QListWidget *>(QStringLiteral("settingsList"));
            auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("swSettings"));
            QVERIFY(list && stack);
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->isHidden())
                    continue;
                list->setCurrentRow(row);
                QCoreApplication::processEvents();
                saveAll(stack->currentWidget(), tab + QLatin1Char('/') + list->item(row)->text());
            }
            continue;
        }
        if (kind == QLatin1String("tabPartitions")) {
            const QList<PartitionWidget *> pages = window->findChildren<PartitionWidget *>();
            QVERIFY(pages.size() > fullPanel::partitions);
            for (PartitionWidget *page : pages) {
                page->button()->click();
                QCoreApplication::processEvents();
                saveAll(page, tab + QLatin1Char('/') + page->partition()->name());
            }
            continue;
        }
        if (kind == QLatin1String("tabChannels")) {
            auto *page = window->findChild<DirectionsWidget *>(QStringLiteral("directionsWidget"));
            QVERIFY(page);
            auto *table = page->findChild<QTableWidget *>(QStringLiteral("twDirections"));
            QVERIFY(table);
            for (int id = 0; id < fullPanel::directions; ++id) {
                table->setCurrentCell(id, 0);
                QVERIFY(page->onCellPressed(id, 0));
                QCoreApplication::processEvents();
                saveAll(tabs->widget(t), tab + QStringLiteral("/direction %1").arg(id));
            }
            continue;
        }
        saveAll(tabs->widget(t), tab);
    }
    // The radio channel page's Save, the last one viewing mode left on, is
    // off as well now: a viewed file has no panel to take that page.
    auto *radio = window->findChild<WirelessSettingsWidget *>(QStringLiteral("wirelessSettingsWidget"));
    QVERIFY(radio && !radio->pbSave->isEnabled());
    // Nor is anything left for a later Save: no page holds a change.
    for (BaseSettingsWidget *page : window->findChildren<BaseSettingsWidget *>())
        QVERIFY2(!page->checkChanges(), qPrintable(page->objectName()));
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("pressed: %1\nchanged the file:\n%2")
                                               .arg(pressed.join(QStringLiteral(", ")), changed.join(QLatin1Char('\n')))));
    QVERIFY2(answerer.unexpectedCount() == 0, qPrintable(answerer.seenTexts().join(QStringLiteral(" / "))));
}

void ConfigRoundTripTest::everyRecordWrittenIsSealed_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("from pages") << false;
    QTest::newRow("from a file") << true;
}

// A panel whose records carry another version and end markers set (a panel
// of another firmware): whatever the program writes to it, from its pages
// or from a file, goes out sealed as the panel takes it, every record type
// the program writes is among it, and the panel refuses nothing.
void ConfigRoundTripTest::everyRecordWrittenIsSealed()
{
    QFETCH(bool, fromFile);
    ProgramRun run;
    QVERIFY(run.start(withForeignTails(fullPanel::settings(0))));
    QVERIFY(run.logInAndLoad());
    run.panel->clearRequests();
    Dezizave *coordinator = run.program->coordinator();
    // Every record type the program writes; a file carries no debug settings.
    QSet<int> expected;
    for (int operation = _MenuConfigWriteSensor; operation <= _MenuConfigWriteOutGroup; ++operation)
        if (ScriptedPanel::writtenRecord(e_ID_OPER(operation)))
            expected.insert(operation);

    if (fromFile) {
        expected.remove(_MenuConfigWriteDebug);
        const QString path = m_dir.filePath(QStringLiteral("foreign.cfg"));
        {
            ModalAnswerer answerer;
            answerer.answer(QStringLiteral("Apply"));
            QVERIFY(coordinator->onSaveSettings(path));
            QCOMPARE(answerer.unexpectedCount(), 0);
        }
        run.panel->clearRequests();
        InstallerAnswers answers;
        const bool restarted = run.writeFileIntoPanel(path, answers);
        QVERIFY2(answers.unexpected.isEmpty(), qPrintable(answers.unexpected.join(QStringLiteral(" / "))));
        QVERIFY(restarted);
    } else {
        // What the pages do when the installer saves: each object's record
        // goes out through saveSettings.
        for (Storable *single : std::initializer_list<Storable *>{
                 coordinator->beeperSettings(), coordinator->ledsSettings(), coordinator->objectSettings(),
                 coordinator->deviceSettings(), coordinator->wirelessSettings(), coordinator->gsmSettings(),
                 coordinator->ibuttonConfig(), coordinator->ethernetSettings(), coordinator->debugSettings(),
                 coordinator->outputGroupsSettings()})
            single->saveSettings();
        coordinator->dateTimeSettings()->saveDeviceSettings();
        PartitionModel *registry = coordinator->partitionModel();
        for (unsigned id = 0; id < unsigned(fullPanel::partitions); ++id)
            registry->partition(uint8_t(id))->saveSettings();
        for (const Sensor::SPtr &device : registry->getSensorList())
            device->saveSettings();
        registry->getLoop()->saveSettings();
        registry->getLocalOuts(0)->saveSettings();
        // The local output dialog writes its record itself.
        {
            auto *dialog = new OutSettingsWidget(1);
            dialog->setSettings(registry->getLocalOuts(1)->data());
            QPointer<OutSettingsWidget> guard(dialog);
            dialog->saveButton()->click();
            QTRY_VERIFY(guard.isNull());
        }
        for (UserSettings *user : coordinator->userModel()->users())
            user->saveSettings();
        for (int row = 0; row < coordinator->ibuttonModel()->rowCount(); ++row)
            coordinator->ibuttonModel()->ibutton(uint8_t(row))->saveSettings();
        DirectionSettings *directions = coordinator->directionSettings();
        for (int id = 0; id < fullPanel::directions; ++id) {
            directions->setDataPointer(uchar(id));
            directions->saveSettings();
        }
        ScriptedPanel *panel = run.panel.get();
        QVERIFY(run.runClockUntil([panel] { return panel->requestCount(_MenuConfigWriteGSMDirection) >= 10; }));
        // A request after all of them: once the panel has it, it has judged
        // them all.
        coordinator->protocol()->sendToDevice(_MenuDataReadDateAndTimeUTC);
        QVERIFY(run.panel->waitForRequest(_MenuDataReadDateAndTimeUTC));
        QVERIFY(receivedRecords(*run.panel).contains({_MenuConfigWriteOutput, 1}));
    }

    QSet<int> written;
    QStringList unsealed;
    for (const QByteArray &request : run.panel->requests()) {
        const auto header = records::readMessageHeader(request);
        const std::optional<ScriptedPanel::RecordLayout> layout =
            header ? ScriptedPanel::writtenRecord(header->operation) : std::nullopt;
        if (!layout)
            continue;
        written.insert(header->operation);
        if (!isSealed(header->operation, request.mid(records::kDataOffset, layout->size)))
            unsealed << slotName({header->operation, header->index});
    }
    QVERIFY2(unsealed.isEmpty(), qPrintable(unsealed.join(QStringLiteral(", "))));
    QStringList refused;
    for (const ScriptedPanel::Refusal &r : run.panel->refusals())
        refused << slotName({r.operation, r.index}) + QStringLiteral(": %1").arg(int(r.code));
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QStringLiteral(", "))));
    QList<int> missing = (expected - written).values();
    std::sort(missing.begin(), missing.end());
    QStringList never;
    for (int operation : missing)
        never << QString::number(operation);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("never written: ") + never.join(QLatin1Char(','))));
}

// A user who may only look: the login reads the panel, unnamed partitions
// included, and writes nothing; the panel refuses nothing.
void ConfigRoundTripTest::readOnlyLoginWritesNothing()
{
    QList<ScriptedPanel::Message> records = fullPanel::settings(0);
    for (ScriptedPanel::Message &m : records)
        if (m.operation == _MenuConfigReadPartition && m.index % 2 == 1)
            m = ScriptedPanel::settingsRecord(_MenuConfigReadPartition, m.index, zeroed<s_ExtMemDataPartition>());
    ProgramRun run;
    QVERIFY(run.start(records, 3, USER_ACCESS_READ));
    QVERIFY(run.logInAndLoad());
    // Well beyond the time an unnamed partition takes to be named.
    const qint64 until = run.clock.nowMs() + 5000;
    ManualTimerSource *clock = &run.clock;
    QVERIFY(run.runClockUntil([clock, until] { return clock->nowMs() >= until; }));
    QCOMPARE(run.program->coordinator()->partitionModel()->partition(1)->name(), QStringLiteral("Partition # 01"));
    QCOMPARE(receivedRecords(*run.panel).size(), 0);
    QCOMPARE(run.panel->refusals().size(), 0);
}

QTEST_MAIN(ConfigRoundTripTest)
#include "tst_roundtrip.moc"
