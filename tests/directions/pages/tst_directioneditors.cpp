#include "channelsettings.h"
#include "channelsettingswidget.h"
#include "contentawarelineedit.h"
#include "directionsettings.h"
#include "directionsettingswidget.h"
#include "directionsfixture.h"
#include "bitfieldwidget.h"
#include "hostedit.h"
#include "recordfields.h"
#include "logcapture.h"
#include "modalanswerer.h"
#include "spinboxwithvalidator.h"
#include "usermodel.h"
#include "userrecords.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QtTest>

namespace {

bool rowEnabled(const ChannelSettingsWidget &editor, int row)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(editor.cbType->model());
    return model && model->item(row) && model->item(row)->isEnabled();
}

// Types text key by key, as the user would (letters beyond ASCII too).
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void clickCell(BitfieldWidget *grid, int bit)
{
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->cellRect(bit).center());
}

// The direction record written last (operation 124).
s_ExtMemDataGSMDirection written(const DirectionsFixture &f)
{
    s_ExtMemDataGSMDirection r;
    records::readRecord(f.lastPayload(_MenuConfigWriteGSMDirection), r, 0);
    return r;
}

} // namespace

// The direction editor and its channel editors, over the working copy of a
// direction model.
class TestDirectionEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<DirectionsFixture> f;
    std::unique_ptr<DirectionSettings> model;
    std::unique_ptr<DirectionSettingsWidget> editor;

    // Loads direction `id` of the model into the editor.
    void load(int id)
    {
        model->setDataPointer(uint8_t(id));
        editor->setChannel(model.get());
    }

private slots:
    void init()
    {
        f = std::make_unique<DirectionsFixture>();
        model = std::make_unique<DirectionSettings>(f->session());
        editor = std::make_unique<DirectionSettingsWidget>();
        emit f->coordinator.setKestrinType();
        for (int i = 0; i < 10; ++i)
            f->coordinator.dc09CountMap[unsigned(i)] = 0;
    }
    void cleanup()
    {
        editor.reset();
        model.reset();
        f.reset();
    }

    // The name and its terminating zero fit 64 bytes; a name repeating
    // another direction's shown name blocks saving without marking the edit.
    void nameCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("31 Cyrillic letters (62 bytes)") << QString(31, QChar(0x0416)) << true << true;
        QTest::newRow("32 Cyrillic letters (64 bytes)") << QString(32, QChar(0x0416)) << false << false;
        QTest::newRow("63 Latin letters") << QString(63, QLatin1Char('a')) << true << true;
        QTest::newRow("another direction's default name") << QStringLiteral("Direction #2") << true << false;
        QTest::newRow("another direction's name") << QStringLiteral("Station") << true << false;
    }
    void nameCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(bool, saveEnabled);
        model->updateSettings(0, panelDirection("Edited", CHANNEL_GSM_DC9));
        model->updateSettings(1, panelDirection("", CHANNEL_GSM_DC9));
        model->updateSettings(2, panelDirection("Station", CHANNEL_GSM_DC9));
        f->coordinator.setDirections(model.get());
        load(0);
        editor->leDirName->clear();
        typeText(editor->leDirName, typed);
        QCOMPARE(editor->leDirName->state() == ContentAwareLineEdit::CS_GOOD, valid);
        QCOMPARE(editor->pbSaveSettings->isEnabled(), saveEnabled);
        QCOMPARE(model->lockSave, !saveEnabled);
        QCOMPARE(editor->canSave(), saveEnabled);
        if (valid)
            QCOMPARE(model->directionName(), typed);
        else
            QCOMPARE(model->directionName(), typed.left(31)); // the last name that fitted
    }

    // Row 0 ("Executive devices") stands for bit 17; bit 0 is never touched.
    void partitionRows()
    {
        s_ExtMemDataGSMDirection r = panelDirection("P", CHANNEL_GSM_SMS_USER);
        r.settings.filter.eventFilterPartitions = (1u << 17) | (1u << 3) | 1u;
        model->updateSettings(0, r);
        load(0);
        QListWidget *list = editor->lwPartitions;
        QCOMPARE(list->count(), 17);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(3)->checkState(), Qt::Checked);
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        list->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(model->filter().eventFilterPartitions, (1u << 3) | 1u);
        list->item(1)->setCheckState(Qt::Checked);
        list->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(model->filter().eventFilterPartitions, (1u << 17) | (1u << 3) | (1u << 1) | 1u);
        QVERIFY(model->isModified());
    }

    // Disabling the main channel disables both reserves, the partitions and
    // the events, and greys the tree's header.
    void cascade()
    {
        model->updateSettings(0, panelDirection("C", CHANNEL_GSM_DC9, CHANNEL_GSM_SURGARD, CHANNEL_GSM_SMS_USER));
        load(0);
        QCOMPARE(f->coordinator.dc09CountMap.value(0), 2);
        QVERIFY(editor->reserve1Tab->cbType->isEnabled());
        editor->mainTab->cbType->setCurrentIndex(CHANNEL_GSM_DISABLE);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(model->getChannelSettings(uint8_t(i))->channelType(), CHANNEL_GSM_DISABLE);
        QVERIFY(!editor->reserve1Tab->cbType->isEnabled());
        QVERIFY(!editor->reserve2Tab->cbType->isEnabled());
        QVERIFY(!editor->twEvents->isEnabled());
        QVERIFY(!editor->lwPartitions->isEnabled());
        QVERIFY(editor->twEvents->header()->styleSheet().contains(QStringLiteral("#f0f0f0")));
        QCOMPARE(f->coordinator.dc09CountMap.value(0), 0);
        // A main channel again lets reserve 1 choose, reserve 2 waits for it.
        editor->mainTab->cbType->setCurrentIndex(CHANNEL_GSM_CALL);
        QVERIFY(editor->reserve1Tab->cbType->isEnabled());
        QVERIFY(!editor->reserve2Tab->cbType->isEnabled());
        editor->reserve1Tab->cbType->setCurrentIndex(CHANNEL_GSM_SMS_KAVREL3);
        QVERIFY(editor->reserve2Tab->cbType->isEnabled());
    }

    // Saving refuses a phone channel without a number, naming the reserve;
    // nothing is written.
    void saveNeedsPhoneNumbers_data()
    {
        QTest::addColumn<int>("emptyChannel");
        QTest::addColumn<QString>("warning");
        QTest::newRow("main") << 0 << "Phone number is empty.";
        QTest::newRow("reserve 2") << 2 << "Phone number is empty. (Reserve 2)";
    }
    void saveNeedsPhoneNumbers()
    {
        QFETCH(int, emptyChannel);
        QFETCH(QString, warning);
        s_ExtMemDataGSMDirection r = panelDirection("S", CHANNEL_GSM_CALL, CHANNEL_GSM_SMS_USER, CHANNEL_GSM_CALL);
        for (int i = 0; i < 3; ++i)
            r.settings.channelGSM[i].call.telephoneNumber = r.settings.channelGSM[i].userSMS.telephoneNumber =
                i == emptyChannel ? 0 : 79161234567ull;
        model->updateSettings(0, sealedRecord(r));
        load(0);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        f->recording.sent.clear();
        editor->pbSaveSettings->click();
        QCOMPARE(answerer.seenTexts(), QStringList{warning});
        QCOMPARE(f->count(_MenuConfigWriteGSMDirection), 0);
    }

    // Save gives IP channels their test type and clears the events the
    // channel types cannot carry, hidden ones set by a group click included.
    void saveSetsTestTypesAndClearsUnavailable()
    {
        s_ExtMemDataGSMDirection r = panelDirection("D", CHANNEL_GSM_DC9, CHANNEL_GSM_SURGARD);
        r.settings.channelGSM[0].test.type = TEST_TYPE_SMS;
        r.settings.channelGSM[1].test.type = TEST_TYPE_CALL;
        model->updateSettings(4, sealedRecord(r));
        load(4);
        QTreeWidgetItem *out = editor->groupItem(DirectionSettingsWidget::OutEvents);
        QCOMPARE(out->childCount(), 6);
        int hidden = 0;
        for (int i = 0; i < out->childCount(); ++i)
            hidden += out->child(i)->isHidden() ? 1 : 0;
        QCOMPARE(hidden, 5); // only the fault event goes over DC-09
        out->setCheckState(0, Qt::Checked);
        QCOMPARE(int(model->filter().eventFilterOutMask), 0x3F); // hidden ones too
        f->recording.sent.clear();
        editor->pbSaveSettings->click();
        QCOMPARE(f->count(_MenuConfigWriteGSMDirection), 1);
        QCOMPARE(f->lastIndex(_MenuConfigWriteGSMDirection), 4);
        const s_ExtMemDataGSMDirection sent = written(*f);
        QCOMPARE(int(sent.settings.filter.eventFilterOutMask), 0x08);
        QCOMPARE(int(sent.settings.channelGSM[0].test.type), int(TEST_TYPE_DC09));
        QCOMPARE(int(sent.settings.channelGSM[1].test.type), int(TEST_TYPE_SURGARD));
        QVERIFY(records::trailingCrcOk(sent));
        QVERIFY(!model->isModified());
    }

    // A filter whose visible partition events are all set shows the group
    // checked; its hidden events follow the group.
    void hiddenEventsFollowAFullGroup()
    {
        s_ExtMemDataGSMDirection r = panelDirection("F", CHANNEL_GSM_SMS_USER);
        r.settings.filter.eventFilterPartitionEventMask = 0;
        for (int e : {6, 8, 11, 16, 17, 21, 22, 24, 25, 29, 32, 33})
            r.settings.filter.eventFilterPartitionEventMask |= uint64_t(1) << e;
        model->updateSettings(0, sealedRecord(r));
        load(0);
        QTreeWidgetItem *group = editor->groupItem(DirectionSettingsWidget::PartitionEvents);
        QCOMPARE(group->checkState(0), Qt::Checked);
        QCOMPARE(model->filter().eventFilterPartitionEventMask, (uint64_t(1) << 42) - 1);
        // Nothing the user did: no question when leaving.
        QVERIFY(!model->isModified());
        // An unavailable out event takes its own group's state.
        QTreeWidgetItem *item = getChildByEvent(group, 8);
        item->setCheckState(0, Qt::Unchecked);
        QCOMPARE(group->checkState(0), Qt::PartiallyChecked);
        QVERIFY(!records::maskBit(model->filter().eventFilterPartitionEventMask, 8));
        QVERIFY(model->isModified());
        QVERIFY(!getChildByEvent(nullptr, 1));
        QVERIFY(!getChildByEvent(group, 99));
    }

    // Typed numbers: +7 for a Russian number with its trunk prefix, "+" in
    // front of five or more digits, three or four digits as typed, two digits
    // invalid.
    // Typed numbers stay as typed and are stored at once; once typed they are
    // shown with "+", a Russian number with its trunk prefix as +7. Two
    // digits are invalid, a sixteenth cannot be typed.
    void typedPhoneNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint64>("stored");
        QTest::newRow("Russian with 8") << "89161234567" << "+79161234567" << true << quint64(79161234567);
        QTest::newRow("foreign") << "4420712345" << "+4420712345" << true << quint64(4420712345);
        QTest::newRow("international with 8") << "+81312345678" << "+81312345678" << true << quint64(81312345678);
        QTest::newRow("twelve digits beginning with 8") << "861391234567" << "+861391234567" << true
                                                        << quint64(861391234567);
        QTest::newRow("four digits") << "8123" << "8123" << true << quint64(8123);
        QTest::newRow("two digits") << "12" << "12" << false << quint64(12);
        QTest::newRow("sixteen digits: the last is refused") << "1234567890123456" << "+123456789012345" << true
                                                             << quint64(123456789012345);
    }
    void typedPhoneNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        QFETCH(quint64, stored);
        model->updateSettings(0, panelDirection("T", CHANNEL_GSM_CALL));
        load(0);
        ContentAwareLineEdit *edit = editor->mainTab->lePhoneCallPhoneNumber;
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(quint64(model->workingCopy().settings.channelGSM[0].call.telephoneNumber), stored);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->state() == ContentAwareLineEdit::CS_GOOD, valid);
        QCOMPARE(quint64(model->workingCopy().settings.channelGSM[0].call.telephoneNumber), stored);
    }

    // Four DC-09 or SurGard channels over the panel: the others cannot take
    // these types; a channel that is one keeps both; leaving the type frees
    // them at once in the other editors.
    void ipChannelLimit()
    {
        f->coordinator.dc09CountMap[7] = 3;
        model->updateSettings(0, panelDirection("L", CHANNEL_GSM_DC9, CHANNEL_GSM_SMS_USER, CHANNEL_GSM_CALL));
        load(0);
        QVERIFY(!f->coordinator.isDC09Available());
        QVERIFY(rowEnabled(*editor->mainTab, CHANNEL_GSM_DC9));
        QVERIFY(rowEnabled(*editor->mainTab, CHANNEL_GSM_SURGARD));
        QVERIFY(!rowEnabled(*editor->reserve1Tab, CHANNEL_GSM_DC9));
        QVERIFY(!rowEnabled(*editor->reserve2Tab, CHANNEL_GSM_SURGARD));
        // DC-09 to SurGard: the count stays.
        editor->mainTab->cbType->setCurrentIndex(CHANNEL_GSM_SURGARD);
        QCOMPARE(f->coordinator.dc09CountMap.value(0), 1);
        QVERIFY(!editor->mainTab->gbEncryption->isVisibleTo(editor->mainTab));
        editor->mainTab->cbType->setCurrentIndex(CHANNEL_GSM_SMS_KAVREL3);
        QCOMPARE(f->coordinator.dc09CountMap.value(0), 0);
        QVERIFY(rowEnabled(*editor->reserve1Tab, CHANNEL_GSM_DC9));
        QVERIFY(rowEnabled(*editor->reserve2Tab, CHANNEL_GSM_DC9));
        // Taking the last free one blocks the rows in the others.
        editor->reserve1Tab->cbType->setCurrentIndex(CHANNEL_GSM_DC9);
        QCOMPARE(f->coordinator.dc09CountMap.value(0), 1);
        QVERIFY(!rowEnabled(*editor->mainTab, CHANNEL_GSM_DC9));
        QVERIFY(!rowEnabled(*editor->reserve2Tab, CHANNEL_GSM_SURGARD));
    }

    // The IP inputs: the link sets the answer timeout's minimum; a port of 0
    // takes the one shown; the key is masked from the start and typed anew.
    void ipInputs()
    {
        s_ExtMemDataGSMDirection r = panelDirection("I", CHANNEL_GSM_DC9);
        r.settings.channelGSM[0].DC9.port = 0;
        for (int i = 0; i < 16; ++i)
            r.settings.channelGSM[0].DC9.EncryptCode[i] = uint8_t(0xA0 + i);
        model->updateSettings(0, sealedRecord(r));
        ChannelSettingsWidget &main = *editor->mainTab;
        main.sbDC09ServerPort->setValue(5005);
        load(0);
        QCOMPARE(int(model->workingCopy().settings.channelGSM[0].DC9.port), 5005);

        main.cbNetworkConnectionChannel->setCurrentIndex(1); // Ethernet
        QCOMPARE(main.sbDC09AnswerTimeout->minimum(), 5);
        QCOMPARE(int(model->workingCopy().settings.channelGSM[0].DC9.linkChannel), int(ZephrinLinkEthernet));
        main.sbDC09AnswerTimeout->setValue(7);
        main.cbNetworkConnectionChannel->setCurrentIndex(2); // GPRS
        QCOMPARE(main.sbDC09AnswerTimeout->value(), 20);
        QCOMPARE(int(model->workingCopy().settings.channelGSM[0].DC9.answerWaitTimeoutSec), 20);

        QLineEdit *key = main.leDC09EncryptionKey;
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        main.gbEncryption->setChecked(true);
        QVERIFY(model->getChannelSettings(0)->dc09EncryptionEnabled());
        QCOMPARE(key->text(), QStringLiteral("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"));
        QTest::keyClicks(key, QStringLiteral("1f"));
        QCOMPARE(key->echoMode(), QLineEdit::Normal);
        QCOMPARE(key->text(), QStringLiteral("1f"));
        QCOMPARE(model->getChannelSettings(0)->dc09EncryptionKey(), QByteArray::fromHex("1f") + QByteArray(15, '\0'));
        emit key->editingFinished();
        QCOMPARE(key->echoMode(), QLineEdit::Password);

        main.leDC09ServerAddress->setText(QStringLiteral("rcv.example.net"));
        QVERIFY(model->getChannelSettings(0)->useDNS());
        QCOMPARE(model->getChannelSettings(0)->host(), QStringLiteral("rcv.example.net"));
    }

    // A channel of another type keeps the DC-09 fields it holds when it is
    // shown (the inputs are emptied); made a DC-09 channel, it takes what the
    // inputs show.
    void dc09FieldsOfAnotherType()
    {
        s_ExtMemDataGSMDirection r = panelDirection("Former receiver", CHANNEL_GSM_SMS_USER);
        channelGSMDC9_t &dc9 = r.settings.channelGSM[0].DC9;
        dc9.port = 7100;
        dc9.answerWaitTimeoutSec = 45;
        dc9.linkChannel = ZephrinLinkGprs;
        dc9.EncryptCode[0] = 0x5A;
        model->updateSettings(0, sealedRecord(r));
        load(0);
        ChannelSettingsWidget &main = *editor->mainTab;
        QCOMPARE(main.sbDC09ServerPort->value(), 1);
        QCOMPARE(main.sbDC09AnswerTimeout->value(), 20);
        const channelGSMDC9_t &kept = model->workingCopy().settings.channelGSM[0].DC9;
        QCOMPARE(int(kept.port), 7100);
        QCOMPARE(int(kept.answerWaitTimeoutSec), 45);
        QCOMPARE(int(kept.linkChannel), int(ZephrinLinkGprs));
        QCOMPARE(int(kept.EncryptCode[0]), 0x5A);
        QVERIFY(!model->isModified());

        main.cbType->setCurrentIndex(CHANNEL_GSM_DC9);
        const channelGSMDC9_t &taken = model->workingCopy().settings.channelGSM[0].DC9;
        QCOMPARE(int(taken.port), 1);
        QCOMPARE(int(taken.answerWaitTimeoutSec), 20);
        QCOMPARE(int(taken.linkChannel), int(ZephrinLinkAuto));
        QCOMPARE(int(taken.EncryptCode[0]), 0);
        QVERIFY(model->isModified());
    }

    // At most eight test hours: a ninth is refused and the grid shows the
    // stored hours again.
    void testHours()
    {
        s_ExtMemDataGSMDirection r = panelDirection("H", CHANNEL_GSM_SMS_USER);
        r.settings.channelGSM[0].test.testPeriodMode = CHANNEL_TEST_TIMETABLE;
        r.settings.channelGSM[0].test.flags = channelGSMTest_t::enable::mask;
        model->updateSettings(0, sealedRecord(r));
        load(0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        BitfieldWidget *hours = editor->mainTab->bfTestHours;
        for (int h : {20, 3, 5, 7, 9, 11, 13, 15})
            clickCell(hours, h);
        const QVector<QTime> eight = model->getChannelSettings(0)->testScheduleTimes();
        QCOMPARE(eight.size(), 8);
        QCOMPARE(eight.first(), QTime(3, 0));
        QCOMPARE(eight.last(), QTime(20, 0));
        clickCell(hours, 22);
        QCOMPARE(model->getChannelSettings(0)->testScheduleTimes(), eight);
        QVERIFY(!hours->bits().testBit(22));
        QCOMPARE(hours->bits().count(true), 8);
        clickCell(editor->mainTab->bfTestDays, 6);
        QCOMPARE(int(model->getChannelSettings(0)->testScheduleDays()), 0x40);
    }

    // Panels below 1.4 do not know SurGard: the row goes and comes back
    // enabled like DC-09.
    void hideNewTypes()
    {
        model->updateSettings(0, panelDirection("N", CHANNEL_GSM_SMS_USER));
        load(0);
        editor->hideNewTypes(true);
        QCOMPARE(editor->mainTab->cbType->count(), 5);
        editor->hideNewTypes(false);
        QCOMPARE(editor->mainTab->cbType->count(), 6);
        QCOMPARE(rowEnabled(*editor->mainTab, CHANNEL_GSM_SURGARD), rowEnabled(*editor->mainTab, CHANNEL_GSM_DC9));
        QCOMPARE(editor->mainTab->type(), CHANNEL_GSM_SMS_USER);
    }

    // A test interval of a day or more is shown as far as the input goes but
    // kept until the user edits it.
    void longIntervalKeptOnLoad()
    {
        s_ExtMemDataGSMDirection r = panelDirection("Long", CHANNEL_GSM_SMS_USER);
        r.settings.channelGSM[0].userSMS.telephoneNumber = 79161234567ull;
        r.settings.channelGSM[0].test.additionalSettings.time = 90000;
        model->updateSettings(0, sealedRecord(r));
        load(0);
        QCOMPARE(model->workingCopy().settings.channelGSM[0].test.additionalSettings.time, 90000u);
        QVERIFY(!model->isModified());
    }

    // The user list: picking a user takes that user's phone number (none
    // empties the channel's), "None" keeps the number and frees the user; a
    // typed number of a user selects that user.
    void usersAndPhoneNumbers()
    {
        auto *users = new UserModel(f->session()); // the coordinator's from here on
        f->coordinator.setUserModel(users);
        const auto user = [](const char *name, quint64 phone) {
            auto r = zeroed<s_ExtMemDataUser>();
            records::setFixedText(r.user.userName, QString::fromLatin1(name));
            r.user.phoneNumber = phone;
            return sealedRecord(r);
        };
        users->userSettings(0, user("Anna", 79161234567ull));
        users->userSettings(1, user("Boris", 0));
        s_ExtMemDataGSMDirection r = panelDirection("U", CHANNEL_GSM_SMS_USER);
        r.settings.channelGSM[0].userSMS.telephoneNumber = 74951234567ull;
        model->updateSettings(0, sealedRecord(r));
        load(0);
        ChannelSettingsWidget &main = *editor->mainTab;
        QCOMPARE(main.cbUserList->count(), 3);
        QCOMPARE(main.cbUserList->currentText(), QStringLiteral("None"));
        QCOMPARE(main.leUserSMSPhoneNumber->text(), QStringLiteral("+74951234567"));
        ChannelSettings *channel = model->getChannelSettings(0);

        main.cbUserList->setCurrentIndex(main.cbUserList->findText(QStringLiteral("Boris")));
        QCOMPARE(int(channel->userId()), 1);
        QCOMPARE(channel->phoneNumber(CHANNEL_GSM_SMS_USER), QString());
        main.cbUserList->setCurrentIndex(main.cbUserList->findText(QStringLiteral("None")));
        QCOMPARE(int(channel->userId()), 255);

        main.leUserSMSPhoneNumber->clear();
        QTest::keyClicks(main.leUserSMSPhoneNumber, QStringLiteral("+79161234567"));
        QCOMPARE(main.cbUserList->currentText(), QStringLiteral("Anna"));
        QCOMPARE(int(channel->userId()), 0);
        QCOMPARE(channel->phoneNumber(CHANNEL_GSM_SMS_USER), QStringLiteral("+79161234567"));
        QVERIFY(model->isModified());
    }

    // Unloading leaves nothing to edit.
    void unload()
    {
        LogCapture log;
        editor->setChannel(nullptr);
        QVERIFY(!editor->twEvents->isEnabled());
        QVERIFY(!editor->canSave());
        QVERIFY(log.containsPart(QStringLiteral("Channel settings is nullptr")));
        QVERIFY(!editor->mainTab->cbType->isEnabled());
    }
};

QTEST_MAIN(TestDirectionEditors)
#include "tst_directioneditors.moc"
