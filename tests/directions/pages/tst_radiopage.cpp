#include "channelloadanalysis.h"
#include "directionsfixture.h"
#include "modalanswerer.h"
#include "spinboxwithvalidator.h"
#include "wirelesssettings.h"
#include "wirelesssettingswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include <algorithm>

namespace {

// A radio record as the panel sends it: channel (0-based), group, check-in
// interval, best channel and whether the best channel is used.
s_ExtMemDataWireless radioRecord(int channel, int group, int interval = 60, int best = 255, bool useBest = false)
{
    s_ExtMemDataWireless r = zeroed<s_ExtMemDataWireless>();
    r.sett.channel = uint8_t(channel);
    r.sett.ChannelsGroup = uint8_t(group);
    r.sett.ConnectionIntervalSec = uint16_t(interval);
    r.sett.ConfigEnableTimeSec = 300;
    r.sett.bestChannel = uint8_t(best);
    r.sett.flags = useBest ? 1 : 0;
    return sealedRecord(r);
}

s_WirelessStatus radioStatus(int currentChannel)
{
    s_WirelessStatus s = zeroed<s_WirelessStatus>();
    s.CurrentChannel = uint8_t(currentChannel);
    return s;
}

s_rssiTestAnswer noiseAnswer(const QVector<int> &samples, int addr = 255, int received = -1,
                             rssiTestMode_t mode = TISKA_NOISE_MEASURING)
{
    s_rssiTestAnswer a = zeroed<s_rssiTestAnswer>();
    a.mode = mode;
    a.noiseMeasuring.hdr.addr = uint8_t(addr);
    a.noiseMeasuring.hdr.received = uint16_t(received < 0 ? samples.size() : received);
    for (int i = 0; i < samples.size() && i < 50; ++i)
        a.noiseMeasuring.result[i] = int8_t(samples.at(i));
    return a;
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

int starts(const DirectionsFixture &f, bool start)
{
    int n = 0;
    for (const QByteArray &m : f.recording.withOperation(_MenuConfigSensorRadioAnalysis)) {
        const QByteArray payload = RecordingSession::payload(m);
        n += payload.size() >= 2 && RecordingSession::indexOf(m) == 255 && payload.at(0) == char(TISKA_NOISE_MEASURING)
                     && (payload.at(1) & 1) == (start ? 1 : 0)
                 ? 1
                 : 0;
    }
    return n;
}

} // namespace

// The radio channel page, its group change confirmation and the radio noise
// analysis window.
class TestRadioPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<DirectionsFixture> f;
    std::unique_ptr<WirelessSettings> radio;
    std::unique_ptr<WirelessSettingsWidget> page;

    // A record, then the status it asks for, and the panel ready.
    void receive(const s_ExtMemDataWireless &record, int currentChannel)
    {
        emit f->protocol.wirelessData(record);
        emit f->protocol.wirelessStatus(radioStatus(currentChannel));
    }

private slots:
    void init()
    {
        f = std::make_unique<DirectionsFixture>();
        radio = std::make_unique<WirelessSettings>(f->session());
        page = std::make_unique<WirelessSettingsWidget>();
        page->setSettings(radio.get());
        emit f->coordinator.ready();
    }
    void cleanup()
    {
        page.reset();
        radio.reset();
        f.reset();
    }

    // The page fits the main window's settings area at its smallest.
    void fitsTheWindow()
    {
        const QSize least = page->minimumSizeHint().expandedTo(page->minimumSize());
        QVERIFY2(least.width() <= 900 && least.height() <= 560,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    }

    // Channel lists by group; the record's channel is selected.
    void groupsAndChannels_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("selected");
        QTest::newRow("group 1") << 0 << 2 << QStringList{"1", "2", "3", "4"} << "3";
        QTest::newRow("group 2, channel 5") << 1 << 4 << QStringList{"2", "5", "8"} << "5";
        QTest::newRow("group 4, channel 10") << 3 << 9 << QStringList{"4", "7", "10"} << "10";
    }
    void groupsAndChannels()
    {
        QFETCH(int, group);
        QFETCH(int, channel);
        QFETCH(QStringList, list);
        QFETCH(QString, selected);
        receive(radioRecord(channel, group), channel);
        QCOMPARE(page->cbChannelsGroup->currentText(), QString::number(group + 1));
        QCOMPARE(items(page->cbWirelessChannel), list);
        QCOMPARE(page->cbWirelessChannel->currentText(), selected);
        QCOMPARE(page->lblCurrentChannel->text(), QString::number(channel + 1));
        QVERIFY(!page->checkChanges());
        // Nothing is written by itself.
        QCOMPARE(f->count(_MenuConfigWriteWireless), 0);
    }

    // The sensor-loss time is three check-in intervals, in minutes.
    void lossTime()
    {
        QCOMPARE(WirelessSettingsWidget::lossText(60), QStringLiteral("3"));
        QCOMPARE(WirelessSettingsWidget::lossText(30), QStringLiteral("1.5"));
        receive(radioRecord(1, 0, 60), 1);
        QCOMPARE(page->cbInterval->currentText(), QStringLiteral("3"));
        page->cbInterval->setCurrentText(QStringLiteral("4.5"));
        QVERIFY(page->checkChanges());
        page->pbSave->click();
        QCOMPARE(f->count(_MenuConfigWriteWireless), 1);
        s_ExtMemDataWireless sent;
        records::readRecord(f->lastPayload(_MenuConfigWriteWireless), sent, 0);
        QCOMPARE(int(sent.sett.ConnectionIntervalSec), 90);
        QCOMPARE(f->coordinator.getWorkInterval(), quint16(90));
    }

    // A change of group after the first fill asks; Yes takes the new group's
    // channels, No, Cancel and the frame's close button keep the record's.
    void groupChangeConfirmation_data()
    {
        QTest::addColumn<int>("answer"); // -1: closed by the frame
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("Yes") << int(ChangeChannelGroup::Yes) << "3" << QStringList{"3", "6", "9"};
        QTest::newRow("No") << int(ChangeChannelGroup::No) << "2" << QStringList{"2", "5", "8"};
        QTest::newRow("Cancel") << int(ChangeChannelGroup::Cancel) << "2" << QStringList{"2", "5", "8"};
        QTest::newRow("closed by the frame") << -1 << "2" << QStringList{"2", "5", "8"};
    }
    void groupChangeConfirmation()
    {
        QFETCH(int, answer);
        QFETCH(QString, group);
        QFETCH(QStringList, list);
        receive(radioRecord(4, 1), 4);
        QVERIFY(!page->openConfirmation());
        page->cbChannelsGroup->setCurrentIndex(2);
        QPointer<ChangeChannelGroup> window = page->openConfirmation();
        QVERIFY(window);
        QSignalSpy clicked(window.data(), &ChangeChannelGroup::btnClicked);
        switch (answer) {
        case ChangeChannelGroup::Yes:
            window->pbYes->click();
            break;
        case ChangeChannelGroup::No:
            window->pbNo->click();
            break;
        case ChangeChannelGroup::Cancel:
            window->pbCancel->click();
            break;
        default:
            window->close();
            break;
        }
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(0).toInt(), answer < 0 ? int(ChangeChannelGroup::Cancel) : answer);
        QCOMPARE(page->cbChannelsGroup->currentText(), group);
        QCOMPARE(items(page->cbWirelessChannel), list);
        QCOMPARE(f->count(_MenuConfigWriteWireless), 0);
        QCOMPARE(page->checkChanges(), answer == int(ChangeChannelGroup::Yes));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    // A record that asks for the best channel is written again, as it came,
    // once the panel reports its module on another channel of the group:
    // not before that status, once per record, and not when the module works
    // on the best channel, the best channel is unknown or outside the group,
    // the channel is set by hand, the user may not write or a file is viewed.
    void bestChannelWrittenAgain_data()
    {
        QTest::addColumn<int>("access"); // 0 read-write, 1 read only, 2 viewing
        QTest::addColumn<int>("best");
        QTest::addColumn<bool>("useBest");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("writes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("module on another channel") << 0 << 6 << true << 3 << 1 << "7";
        QTest::newRow("module on the best channel") << 0 << 6 << true << 6 << 0 << "7";
        QTest::newRow("best channel outside the group") << 0 << 1 << true << 3 << 0 << "Undefined";
        QTest::newRow("no best channel") << 0 << 255 << true << 3 << 0 << "Undefined";
        QTest::newRow("channel set by hand") << 0 << 6 << false << 3 << 0 << "7";
        QTest::newRow("read only") << 1 << 6 << true << 3 << 0 << "7";
        QTest::newRow("viewing") << 2 << 6 << true << 3 << 0 << "7";
    }
    void bestChannelWrittenAgain()
    {
        QFETCH(int, access);
        QFETCH(int, best);
        QFETCH(bool, useBest);
        QFETCH(int, current);
        QFETCH(int, writes);
        QFETCH(QString, shown);
        if (access == 1)
            f->coordinator.setLoginAccess(USER_ACCESS_READ);
        if (access == 2)
            f->session()->setViewingMode(true);
        emit f->coordinator.ready();
        // Group 4 (channels 4, 7 and 10), the module set to channel 4.
        const s_ExtMemDataWireless record = radioRecord(3, 3, 60, best, useBest);
        emit f->protocol.wirelessData(record);
        QCOMPARE(page->lblBestChannelNumb->text(), shown);
        QCOMPARE(f->count(_MenuConfigWriteWireless), 0);
        emit f->protocol.wirelessStatus(radioStatus(current));
        QCOMPARE(f->count(_MenuConfigWriteWireless), writes);
        if (writes)
            QCOMPARE(f->lastPayload(_MenuConfigWriteWireless),
                     QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record)));
        // Another status of the same record writes nothing more.
        emit f->protocol.wirelessStatus(radioStatus(current));
        QCOMPARE(f->count(_MenuConfigWriteWireless), writes);
        QVERIFY(!page->checkChanges());
        QCOMPARE(page->lblBestChannelNumb->text(), shown);
    }

    // Save, reset, the load analysis and the scan go to a panel: they need
    // write access, and a viewed file has no panel.
    void buttonsNeedAPanelToWrite_data()
    {
        QTest::addColumn<int>("access"); // 0 read-write, 1 read only, 2 viewing
        QTest::addColumn<bool>("enabled");
        QTest::newRow("read-write") << 0 << true;
        QTest::newRow("read only") << 1 << false;
        QTest::newRow("viewing") << 2 << false;
    }
    void buttonsNeedAPanelToWrite()
    {
        QFETCH(int, access);
        QFETCH(bool, enabled);
        if (access == 1)
            f->coordinator.setLoginAccess(USER_ACCESS_READ);
        if (access == 2)
            f->session()->setViewingMode(true);
        emit f->coordinator.ready();
        receive(radioRecord(1, 0), 1);
        for (QPushButton *button : {page->pbSave, page->pbReset, page->pbLaunchLoadAnalysis, page->pbChooseBestChannel})
            QVERIFY2(button->isEnabled() == enabled, qPrintable(button->objectName()));
        // The same after the panel is ready again.
        emit f->coordinator.ready();
        for (QPushButton *button : {page->pbSave, page->pbReset, page->pbLaunchLoadAnalysis, page->pbChooseBestChannel})
            QVERIFY2(button->isEnabled() == enabled, qPrintable(button->objectName()));
    }

    // A value the lists or the enrolment time cannot offer is shown as it
    // is, marked and kept: no change is counted and saving writes the record
    // as it came. What the user picks instead is written.
    void keptValues_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("configTime");
        QTest::addColumn<QStringList>("shown"); // group, channel, loss time
        QTest::newRow("channel outside its group") << 0 << 9 << 60 << 300 << QStringList{"1", "10", "3"};
        QTest::newRow("group beyond the list") << 7 << 4 << 60 << 300 << QStringList{"8", "5", "3"};
        QTest::newRow("interval outside the list") << 0 << 1 << 600 << 300 << QStringList{"1", "2", "30"};
        QTest::newRow("no interval") << 0 << 1 << 0 << 300 << QStringList{"1", "2", "0"};
        QTest::newRow("interval off the minutes") << 0 << 1 << 61 << 300 << QStringList{"1", "2", "3.05"};
        QTest::newRow("enrolment time below the range") << 1 << 4 << 60 << 30 << QStringList{"2", "5", "3"};
        QTest::newRow("enrolment time beyond the range") << 1 << 4 << 60 << 1000 << QStringList{"2", "5", "3"};
        QTest::newRow("everything at once") << 255 << 9 << 65535 << 65535 << QStringList{"256", "10", "3276.75"};
    }
    void keptValues()
    {
        QFETCH(int, group);
        QFETCH(int, channel);
        QFETCH(int, interval);
        QFETCH(int, configTime);
        QFETCH(QStringList, shown);
        s_ExtMemDataWireless record = radioRecord(channel, group, interval);
        record.sett.ConfigEnableTimeSec = uint16_t(configTime);
        records::sealSettings(record);
        receive(record, channel);
        QCOMPARE(page->cbChannelsGroup->currentText(), shown.at(0));
        QCOMPARE(page->cbWirelessChannel->currentText(), shown.at(1));
        QCOMPARE(page->cbInterval->currentText(), shown.at(2));
        QCOMPARE(page->sbConfigTime->value(), configTime);
        QVERIFY(!page->checkChanges());
        page->saveSettings();
        QCOMPARE(f->count(_MenuConfigWriteWireless), 1);
        const QByteArray asItCame(reinterpret_cast<const char *>(&record), int(sizeof record));
        QCOMPARE(f->lastPayload(_MenuConfigWriteWireless), asItCame);
        QVERIFY(!page->openConfirmation());

        // The user's own choices are written: a loss time and an enrolment
        // time of the inputs' own ranges.
        page->cbInterval->setCurrentText(QStringLiteral("4.5"));
        page->sbConfigTime->setValue(configTime > 900 ? configTime - 1 : configTime + 1);
        QCOMPARE(page->sbConfigTime->minimum(), 60);
        QCOMPARE(page->sbConfigTime->maximum(), 900);
        QVERIFY(page->checkChanges());
        page->saveSettings();
        s_ExtMemDataWireless sent;
        records::readRecord(f->lastPayload(_MenuConfigWriteWireless), sent, 0);
        QCOMPARE(int(sent.sett.ConnectionIntervalSec), 90);
        QCOMPARE(int(sent.sett.ConfigEnableTimeSec), std::clamp(configTime > 900 ? configTime - 1 : configTime + 1, 60, 900));
        QCOMPARE(int(sent.sett.ChannelsGroup), group);
        QCOMPARE(int(sent.sett.channel & 0x7F), channel);
    }

    // An empty channel list keeps the record's channel; a broken record
    // shows nothing and cannot be saved.
    void emptyListAndBrokenRecord()
    {
        receive(radioRecord(4, 1), 4);
        page->disconnected();
        QCOMPARE(page->cbWirelessChannel->count(), 0);
        page->saveSettings();
        s_ExtMemDataWireless sent;
        records::readRecord(f->lastPayload(_MenuConfigWriteWireless), sent, 0);
        QCOMPARE(int(sent.sett.channel & 0x7F), 4);

        f->recording.sent.clear();
        emit f->protocol.wirelessData(zeroed<s_ExtMemDataWireless>());
        QCOMPARE(page->cbChannelsGroup->currentIndex(), -1);
        QCOMPARE(page->cbWirelessChannel->count(), 0);
        QVERIFY(!page->pbSave->isEnabled());
        QVERIFY(!page->checkChanges());
        page->saveSettings();
        QCOMPARE(f->count(_MenuConfigWriteWireless), 0);
    }

    // The scan: started a second after the button, operation 214; a record
    // ends it without touching the inputs; with no record it ends after ten
    // minutes.
    void bestChannelScan()
    {
        receive(radioRecord(1, 0), 1);
        page->pbChooseBestChannel->click();
        QCOMPARE(f->count(_StartWirelessChannelsScan), 0);
        f->timers.advance(1000);
        QCOMPARE(f->count(_StartWirelessChannelsScan), 1);
        QVERIFY(page->isScanning());
        QVERIFY(!page->pbChooseBestChannel->isEnabled());
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("lblBestChannel"))->text(), QStringLiteral("Channel Scan :"));
        page->sbConfigTime->setValue(500);
        receive(radioRecord(1, 0, 60, 2), 1);
        QCOMPARE(page->sbConfigTime->value(), 500);
        QVERIFY(!page->isScanning());
        QCOMPARE(page->lblBestChannelNumb->text(), QStringLiteral("3"));
        QVERIFY(page->pbChooseBestChannel->isEnabled());

        page->pbChooseBestChannel->click();
        f->timers.advance(1000);
        QVERIFY(page->isScanning());
        f->timers.advance(600000);
        QVERIFY(!page->isScanning());
        QCOMPARE(page->lblBestChannelNumb->text(), QStringLiteral("Undefined"));
        QVERIFY(page->pbChooseBestChannel->isEnabled());
        QCOMPARE(f->count(_MenuConfigWriteWireless), 0);
    }

    void resetToDefaults_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("sent");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << 1;
        QTest::newRow("No") << int(QMessageBox::No) << 0;
    }
    void resetToDefaults()
    {
        QFETCH(int, answer);
        QFETCH(int, sent);
        receive(radioRecord(1, 0), 1);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::StandardButton(answer));
        page->pbReset->click();
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Are you sure you want to reset the settings?")});
        QCOMPARE(f->count(_MenuConfigRestoreDefaultSettings), sent);
        if (sent)
            QCOMPARE(f->lastIndex(_MenuConfigRestoreDefaultSettings), int(dsr_DefaultRadioSettings));
    }

    // The noise chart's points from packets of samples.
    void noisePoints_data()
    {
        QTest::addColumn<QVector<int>>("samples");
        QTest::addColumn<int>("received");
        QTest::addColumn<QVector<QPointF>>("points"); // x: ms after the previous packet
        QTest::newRow("quiet: first and average")
            << QVector<int>{-95, -93, -97, -96, -94} << -1 << QVector<QPointF>{{0, -95}, {8000, -95}};
        QTest::newRow("a jump") << QVector<int>{-95, -80, -96} << -1
                                << QVector<QPointF>{{0, -95}, {0, -95}, {3333, -80}, {6666, -96}};
        QTest::newRow("a jump at the end") << QVector<int>{-95, -96, -70} << -1
                                           << QVector<QPointF>{{0, -95}, {3333, -96}, {6666, -70}};
        QTest::newRow("one sample") << QVector<int>{-90} << -1 << QVector<QPointF>{{0, -90}, {0, -90}};
        QTest::newRow("no samples") << QVector<int>{-90} << 0 << QVector<QPointF>{};
        QVector<int> fifty(50, -100);
        QTest::newRow("more announced than held") << fifty << 200 << QVector<QPointF>{{0, -100}, {9800, -100}};
    }
    void noisePoints()
    {
        QFETCH(QVector<int>, samples);
        QFETCH(int, received);
        QFETCH(QVector<QPointF>, points);
        qint64 now = 1700000000000;
        auto *analysis = new ChannelLoadAnalysis;
        ModalAnswerer::ignore(analysis);
        analysis->setClock([&now] { return now; });
        analysis->runTest();
        now += 10000;
        emit f->protocol.sensorRadioAnalysis(noiseAnswer(samples, 255, received));
        QVector<QPointF> shifted;
        for (const QPointF &p : analysis->series()->pointsVector())
            shifted.append(QPointF(p.x() - 1700000000000.0, p.y()));
        QCOMPARE(shifted, points);
        if (!points.isEmpty())
            QVERIFY(analysis->lblStatus->text().startsWith(QStringLiteral("Noise measuring going on. Updated at ")));
        delete analysis;
    }

    // Answers for another address, of another mode or after the stop add
    // nothing.
    void ignoredAnswers()
    {
        auto *analysis = new ChannelLoadAnalysis;
        ModalAnswerer::ignore(analysis);
        emit f->protocol.sensorRadioAnalysis(noiseAnswer({-90, -91}, 3));
        QCOMPARE(analysis->lblSkipped->text(), QStringLiteral("Wrong addr = 3"));
        emit f->protocol.sensorRadioAnalysis(noiseAnswer({-90, -91}, 255, -1, TISKA_RSSI_MEASURING));
        QCOMPARE(analysis->series()->count(), 0);
        analysis->stopTest();
        emit f->protocol.sensorRadioAnalysis(noiseAnswer({-90, -91}));
        QCOMPARE(analysis->series()->count(), 0);
        // A new run clears the skipped address.
        analysis->runTest();
        QVERIFY(analysis->lblSkipped->text().isEmpty());
        delete analysis;
    }

    // A run ends by itself at the 101st step; closing during a run stops the
    // panel once, closing when stopped sends nothing.
    void runEndsAndClosing()
    {
        QPointer<ChannelLoadAnalysis> analysis = new ChannelLoadAnalysis;
        ModalAnswerer::ignore(analysis);
        QCOMPARE(starts(*f, true), 1);
        f->timers.advance(12000 * 100);
        QVERIFY(analysis->isRunning());
        QCOMPARE(analysis->pbProgress->value(), 100);
        f->timers.advance(12000);
        QVERIFY(!analysis->isRunning());
        QCOMPARE(starts(*f, false), 1);
        QVERIFY(analysis->lblStatus->text().startsWith(QStringLiteral("Finished at ")));
        analysis->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(starts(*f, false), 1);

        QPointer<ChannelLoadAnalysis> second = new ChannelLoadAnalysis;
        ModalAnswerer::ignore(second);
        QCOMPARE(starts(*f, true), 2);
        second->close();
        QCOMPARE(starts(*f, false), 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
        QVERIFY(!analysis);
    }
};

QTEST_MAIN(TestRadioPage)
#include "tst_radiopage.moc"
