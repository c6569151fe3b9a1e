#include "directionsettings.h"
#include "contentawarelineedit.h"
#include "directionsettingswidget.h"
#include "directionsfixture.h"
#include "directionswidget.h"
#include "modalanswerer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

s_ExtMemDataGSMDirection storedDirection(const DirectionSettings &model, int id)
{
    return model.getAllDirection().value(id);
}

} // namespace

// The directions page: moving between directions with unsaved edits, the
// live delivery status, clearing pending transmissions, the panel-wide count
// of IP channels.
class TestDirectionsPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<DirectionsFixture> f;
    std::unique_ptr<DirectionSettings> model;
    std::unique_ptr<DirectionsWidget> page;

    QTableWidget *table() const { return page->findChild<QTableWidget *>(QStringLiteral("twDirections")); }

    // The user presses a row of the table.
    bool press(int row)
    {
        table()->setCurrentCell(row, 0);
        return page->onCellPressed(row, 0);
    }

private slots:
    void init()
    {
        f = std::make_unique<DirectionsFixture>();
        model = std::make_unique<DirectionSettings>(f->session());
        f->coordinator.setDirections(model.get());
        page = std::make_unique<DirectionsWidget>();
        emit f->coordinator.setKestrinType();
        page->setSettings(model.get());
        s_ExtMemDataGSMDirection second = panelDirection("Two", CHANNEL_GSM_CALL);
        second.settings.channelGSM[0].call.telephoneNumber = 79161234567ull;
        emit f->protocol.directionSettings(0, panelDirection("One", CHANNEL_GSM_DC9));
        emit f->protocol.directionSettings(1, sealedRecord(second));
        QVERIFY(press(0));
        QCOMPARE(model->directionId(), 0);
        f->recording.sent.clear();
    }
    void cleanup()
    {
        page.reset();
        f->coordinator.setDirections(nullptr);
        model.reset();
        f.reset();
    }

    // Leaving an edited direction asks: Yes saves it (one operation 124), No
    // drops the edits, Cancel stays on it with the edits.
    void leaveEdited_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("writes");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true << 1 << "Renamed";
        QTest::newRow("No") << int(QMessageBox::No) << true << 0 << "One";
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << 0 << "One";
    }
    void leaveEdited()
    {
        QFETCH(int, answer);
        QFETCH(bool, moved);
        QFETCH(int, writes);
        QFETCH(QString, storedName);
        QLineEdit *name = page->editor()->leDirName;
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Renamed"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::StandardButton(answer));
        QCOMPARE(press(1), moved);
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Direction \"Renamed\" was modified.\nDo you want to save changes?")});
        QCOMPARE(page->currentDirection(), moved ? 1 : 0);
        QCOMPARE(table()->currentRow(), moved ? 1 : 0);
        QCOMPARE(f->count(_MenuConfigWriteGSMDirection), writes);
        QCOMPARE(records::nameText(storedDirection(*model, 0).directionName), storedName);
        if (writes)
            QCOMPARE(f->lastIndex(_MenuConfigWriteGSMDirection), 0);
        QCOMPARE(f->count(_SendRequestExtendLogout), moved ? 1 : 0);
        QCOMPARE(model->isModified(), !moved);
        QCOMPARE(table()->item(0, 0)->text(), storedName);
    }

    // While the panel runs its bootloader a press changes nothing: no
    // question, no write, the edited direction stays.
    void bootloaderModeIgnoresPresses()
    {
        bool bootloader = true;
        page->setBootloaderModeQuery([&bootloader] { return bootloader; });
        QTest::keyClicks(page->editor()->leDirName, QStringLiteral("x"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        QVERIFY(press(1));
        QVERIFY(answerer.seenTexts().isEmpty());
        QCOMPARE(page->currentDirection(), 0);
        QCOMPARE(f->count(_MenuConfigWriteGSMDirection), 0);
        QVERIFY(model->isModified());
        bootloader = false;
        QVERIFY(press(1));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QCOMPARE(page->currentDirection(), 1);
    }

    // Yes on a direction whose phone channel has no number is refused.
    void yesWithoutPhoneNumber()
    {
        QVERIFY(press(1));
        model->getChannelSettings(0)->setPhoneNumber(QString());
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Yes);
        answerer.answer(QMessageBox::Ok);
        QVERIFY(!press(0));
        QCOMPARE(answerer.seenTexts().value(1),
                 QStringLiteral("The phone number field is empty!\nSettings \"Two\" cannot be saved."));
        QCOMPARE(page->currentDirection(), 1);
        QCOMPARE(f->count(_MenuConfigWriteGSMDirection), 0);
    }

    // While the settings are locked edits cannot be saved: leaving asks
    // before it drops them; without edits nothing is asked.
    void lockedAsksBeforeDropping()
    {
        ModalAnswerer answerer;
        f->coordinator.setLockSettings(true);
        QVERIFY(!page->editor()->isEnabled());
        QVERIFY(press(1));
        QCOMPARE(answerer.unexpectedCount(), 0);
        QVERIFY(press(0));
        model->setDirectionName(QStringLiteral("Locked edit"));
        answerer.answer(QMessageBox::Cancel);
        QVERIFY(!press(1));
        QCOMPARE(page->currentDirection(), 0);
        QVERIFY(model->isModified());
        answerer.answer(QMessageBox::Yes);
        QVERIFY(press(1));
        QCOMPARE(answerer.seenTexts().size(), 2);
        QVERIFY(answerer.seenTexts().first().contains(QStringLiteral("can't be saved now")));
        QCOMPARE(model->directionName(0), QStringLiteral("One"));
        QCOMPARE(f->count(_MenuConfigWriteGSMDirection), 0);
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // A record from the panel for the direction being edited asks before it
    // replaces the edits.
    void refreshAsksBeforeDropping()
    {
        model->setDirectionName(QStringLiteral("Mine"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::No);
        emit f->protocol.directionSettings(0, panelDirection("Panel", CHANNEL_GSM_DC9));
        QCOMPARE(model->directionName(), QStringLiteral("Mine"));
        QVERIFY(model->isModified());
        answerer.answer(QMessageBox::Yes);
        emit f->protocol.directionSettings(0, panelDirection("Panel 2", CHANNEL_GSM_DC9));
        QCOMPARE(model->directionName(), QStringLiteral("Panel 2"));
        QCOMPARE(page->editor()->leDirName->text(), QStringLiteral("Panel 2"));
        QVERIFY(!model->isModified());
        QCOMPARE(answerer.seenTexts().size(), 2);
        // Without edits a record just replaces the editor's content.
        emit f->protocol.directionSettings(0, panelDirection("Panel 3", CHANNEL_GSM_DC9));
        QCOMPARE(page->editor()->leDirName->text(), QStringLiteral("Panel 3"));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // The live status: icons by state, the delivering channel, the event
    // column and the handled event line.
    void liveStatus()
    {
        EventSenderStatus status{};
        for (auto &dir : status.dir)
            for (auto &state : dir.channelStatus)
                state = dirChDisabled;
        status.dir[0].channelStatus[0] = dirChStatusTimeout;
        status.dir[1].channelStatus[0] = dirChStatusOK;
        status.dir[1].channelStatus[1] = dirChStatusOK;
        status.currentDirection = 1;
        status.currentChannel = 1;
        status.currentSendingEvent = 4;
        status.currentSendingEventID = 41;
        status.currentLastEventID = 50;
        page->statusUpdated(status);
        QCOMPARE(table()->item(1, 2)->data(Qt::UserRole).toInt(), int(dirChStatusOK));
        QVERIFY(table()->item(1, 0)->font().bold());
        QVERIFY(!table()->item(0, 0)->font().bold());
        QCOMPARE(table()->item(1, 4)->text(), QStringLiteral("42"));
        QCOMPARE(table()->item(0, 4)->text(), QStringLiteral("Waiting"));
        QVERIFY(!table()->item(0, 1)->icon().isNull());

        // Nothing delivered: no state is remembered; every direction at the
        // last event.
        EventSenderStatus idle{};
        idle.dir[0].channelStatus[0] = dirChStatusOK;
        idle.dir[1].channelStatus[0] = dirChDisabled;
        idle.currentDirection = records::kNoDirection;
        idle.currentSendingEvent = records::kNoSendingEvent;
        idle.currentLastEventID = 0;
        page->statusUpdated(idle);
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("leHandeledEvent"))->text(),
                 QStringLiteral("All events have been sent. Waiting for new events"));
        QCOMPARE(table()->item(1, 4)->text(), QStringLiteral("---"));
        QVERIFY(!table()->item(1, 0)->font().bold());
        idle.dir[0].currentEventIndex = 3;
        page->statusUpdated(idle);
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("leHandeledEvent"))->text(), QStringLiteral("Waiting"));
    }

    // Clearing the pending transmissions: operation 172 after the question.
    void resetTranslations_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("sent");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << 1;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 0;
    }
    void resetTranslations()
    {
        QFETCH(int, answer);
        QFETCH(int, sent);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::StandardButton(answer));
        page->findChild<QPushButton *>(QStringLiteral("pbResetTranslations"))->click();
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Do you really want to clear all tranlations?")});
        QCOMPARE(f->count(_MenuDataClearAllTransmitEvents), sent);
        QCOMPARE(f->recording.sent.size(), sent);
    }

    // Every direction's IP channels count towards the limit of four, also
    // those never opened in the editor.
    void ipChannelsOfEveryDirection()
    {
        QVERIFY(f->coordinator.isDC09Available());
        emit f->protocol.directionSettings(5, panelDirection("Five", CHANNEL_GSM_DC9, CHANNEL_GSM_SURGARD));
        QCOMPARE(f->coordinator.dc09CountMap.value(5), 2);
        QVERIFY(f->coordinator.isDC09Available()); // 1 + 2
        emit f->protocol.directionSettings(7, panelDirection("Seven", CHANNEL_GSM_SURGARD));
        QVERIFY(!f->coordinator.isDC09Available()); // 1 + 2 + 1
        // A new model counts what it takes over.
        for (unsigned i = 0; i < 10; ++i)
            f->coordinator.dc09CountMap[i] = 0;
        DirectionSettings next(f->session());
        next.setAllDirections(model->getAllDirection());
        page->setSettings(&next);
        QVERIFY(!f->coordinator.isDC09Available());
        page->setSettings(nullptr);
    }

    // The page fits the width of the main window at its smallest, 960
    // pixels (the window scrolls the whole page where it is lower than the
    // table of ten directions and the editor).
    void fitsTheWindow()
    {
        const QSize least = page->minimumSizeHint().expandedTo(page->minimumSize());
        QVERIFY2(least.width() <= 940, qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
    }

    // Reading a section ends with its first direction shown.
    void sectionRead()
    {
        QVERIFY(press(1));
        const QJsonValue section = model->toJSON();
        QVERIFY(model->fromJSON(section, ConfigVersion::V200));
        QVERIFY(page->isEnabled());
        QCOMPARE(page->currentDirection(), 0);
        QCOMPARE(page->editor()->leDirName->text(), QStringLiteral("One"));
    }
};

QTEST_MAIN(TestDirectionsPage)
#include "tst_directionspage.moc"
