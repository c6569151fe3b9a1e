#include "channelsettingswidget.h"
#include "contentawarelineedit.h"
#include "directionsettings.h"
#include "directionsettingswidget.h"
#include "directionsfixture.h"
#include "directionswidget.h"
#include "logcapture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The directions page makes its direction editor when it is first shown or a
// direction is loaded into it. An editor made late shows, logs and leaves in
// the model exactly what an editor made with the page would have after the
// same events: each case runs once with the editor made at once and once with
// it made late, and compares the two.
class TestDirectionsLateEditor : public QObject
{
    Q_OBJECT

public:
    enum Step
    {
        Edition,        // the coordinator announces the edition
        Ready,          // the coordinator is ready
        NewTypesHidden, // the panel's software knows no SurGard channel
        Locked,         // a taken section locks changing settings
        Bound,          // the page is bound to the direction model
        DirectionRead,  // the panel's direction 0 arrives
    };
    Q_ENUM(Step)

private:
    struct Outcome
    {
        QStringList logged;
        QStringList shown;
        bool madeBeforeShown = false;
    };

    // Everything the editor shows, and what the model and the protocol hold
    // after it: one line each.
    static QStringList shown(DirectionSettingsWidget *editor, const DirectionSettings &model,
                             const DirectionsFixture &f)
    {
        QStringList lines;
        const auto flag = [](bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); };
        lines << QStringLiteral("enabled ") + flag(editor->isEnabled())
              << QStringLiteral("message ") + editor->lblMessage->text()
              << QStringLiteral("name ") + editor->leDirName->text()
              << QStringLiteral("save ") + flag(editor->pbSaveSettings->isEnabled())
              << QStringLiteral("events ") + flag(editor->twEvents->isEnabled())
              << QStringLiteral("header ") + editor->twEvents->header()->styleSheet();
        for (int g = 0; g < editor->twEvents->topLevelItemCount(); ++g) {
            const QTreeWidgetItem *group = editor->twEvents->topLevelItem(g);
            lines << QStringLiteral("group %1 %2").arg(group->text(0)).arg(group->checkState(0));
            for (int i = 0; i < group->childCount(); ++i)
                lines << QStringLiteral("  %1 %2 %3")
                             .arg(group->child(i)->text(0))
                             .arg(group->child(i)->checkState(0))
                             .arg(flag(group->child(i)->isHidden()));
        }
        lines << QStringLiteral("partitions ") + flag(editor->lwPartitions->isEnabled());
        for (int r = 0; r < editor->lwPartitions->count(); ++r)
            lines << QStringLiteral("  %1 %2")
                         .arg(editor->lwPartitions->item(r)->text())
                         .arg(editor->lwPartitions->item(r)->checkState());
        for (int c = 0; c < 3; ++c) {
            const ChannelSettingsWidget *channel = editor->channelEditor(c);
            QStringList types;
            for (int i = 0; i < channel->cbType->count(); ++i)
                types << channel->cbType->itemText(i);
            lines << QStringLiteral("channel %1 type %2 %3 of %4 test %5 %6")
                         .arg(c)
                         .arg(flag(channel->cbType->isEnabled()))
                         .arg(channel->cbType->currentIndex())
                         .arg(types.join(QLatin1Char('|')))
                         .arg(channel->cbTestType->currentIndex())
                         .arg(flag(channel->gbTestingEnabled->isChecked()));
        }
        lines << QStringLiteral("selected %1 modified %2 working %3")
                     .arg(flag(model.isSelected()))
                     .arg(flag(model.isModified()))
                     .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(&model.workingCopy()),
                                                         int(sizeof(s_ExtMemDataGSMDirection)))
                                                  .toHex()));
        lines << QStringLiteral("IP channels of direction 0: %1").arg(f.coordinator.dc09CountMap.value(0));
        lines << QStringLiteral("sent %1").arg(f.recording.sent.size());
        return lines;
    }

    // Runs the steps on a page whose editor is made at once (made first) or
    // as the page is shown after them.
    static Outcome run(const QList<int> &steps, bool madeFirst)
    {
        DirectionsFixture f;
        DirectionSettings model(f.session());
        f.coordinator.setDirections(&model);
        Outcome outcome;
        {
            LogCapture log;
            DirectionsWidget page;
            if (madeFirst)
                page.editor();
            for (int step : steps) {
                switch (Step(step)) {
                case Edition:
                    emit f.coordinator.setKestrinType();
                    break;
                case Ready:
                    emit f.coordinator.ready();
                    break;
                case NewTypesHidden:
                    page.hideNewTypes(true);
                    break;
                case Locked:
                    f.coordinator.setLockSettings(true);
                    break;
                case Bound:
                    page.setSettings(&model);
                    break;
                case DirectionRead:
                    emit f.protocol.directionSettings(0, panelDirection("Owner", CHANNEL_GSM_DC9,
                                                                        CHANNEL_GSM_CALL));
                    break;
                }
            }
            outcome.madeBeforeShown = page.editorMade();
            page.show();
            QCoreApplication::processEvents();
            outcome.logged = log.lines();
            outcome.shown = shown(page.editor(), model, f);
        }
        f.coordinator.setDirections(nullptr);
        return outcome;
    }

private slots:
    void showsWhatItWasTold_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<bool>("madeByData");
        QTest::newRow("nothing told") << QList<int>{} << false;
        QTest::newRow("edition announced") << QList<int>{Edition} << false;
        QTest::newRow("edition, then ready") << QList<int>{Edition, Ready} << false;
        QTest::newRow("ready before any edition") << QList<int>{Ready} << false;
        QTest::newRow("SurGard hidden") << QList<int>{NewTypesHidden} << false;
        QTest::newRow("settings locked") << QList<int>{Edition, Locked} << false;
        QTest::newRow("bound, no direction shown") << QList<int>{Edition, Bound} << false;
        QTest::newRow("everything, no direction") << QList<int>{Edition, NewTypesHidden, Locked, Bound, Ready}
                                                  << false;
        QTest::newRow("a direction read before the page is shown")
            << QList<int>{Edition, NewTypesHidden, Bound, Locked, DirectionRead, Ready} << true;
        QTest::newRow("a direction read, no edition announced") << QList<int>{Bound, DirectionRead} << true;
    }
    void showsWhatItWasTold()
    {
        QFETCH(QList<int>, steps);
        QFETCH(bool, madeByData);
        const Outcome first = run(steps, true);
        const Outcome late = run(steps, false);
        // Made no earlier than needed: a direction shown needs it.
        QCOMPARE(late.madeBeforeShown, madeByData);
        QCOMPARE(late.logged, first.logged);
        QCOMPARE(late.shown, first.shown);
    }
};

QTEST_MAIN(TestDirectionsLateEditor)
#include "tst_directionslateeditor.moc"
