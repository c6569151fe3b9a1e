// The journal page over a journal the protocol feeds: the filter and its
// delay, Ctrl+C, the CSV export, the read-all command with its progress and
// time limit, the button states, the event dialog, the tooltips and the
// clearing that no control reaches.

#include "journal.h"
#include "journalinfodialog.h"
#include "journalwidget.h"
#include "manualtimersource.h"
#include "messageboxu.h"
#include "modalanswerer.h"
#include "coordinatorcore.h"
#include "modeltesthelpers.h"
#include "panelsession.h"
#include "recordfields.h"
#include "scriptedjournal.h"
#include "tooltipfilter.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

namespace {

using Record = s_FullJournalEventIsp0;

// Minutes are counted from 08:00 UTC on 15 March 2024, so at(10) is 08:10. The fixed base and UTC
// make the date and time texts in the expected rows independent of the clock and zone of the
// machine.
QDateTime at(int minutes)
{
    return QDateTime(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC).addSecs(60 * minutes);
}

// The id also serves as the minute of the event: text(10, ...) carries 08:10:00, which the copy
// and time column cases rely on. The record is sealed last, once its text is in place.
Record text(uint32_t id, const QString &content)
{
    Record r = scriptedJournal::entry(id, EvtTextString, at(int(id)));
    records::setFixedText(r.Event.event.textString.text, content);
    return scriptedJournal::sealed(r);
}

// Only the EvtFromPS class gets a payload of its own here; other classes keep what entry() filled
// in. The id sets the time as in text().
Record ofClass(uint32_t id, e_ModuleID type)
{
    Record r = scriptedJournal::entry(id, type, at(int(id)));
    if (type == EvtFromPS)
        r.Event.event.Power.PowerStatus = e_Power_event(17);
    return scriptedJournal::sealed(r);
}


} // namespace

// Every test gets a fresh chain from init(): coordinator, recording session, manual timers,
// journal and page. Records go in through receive() at the protocol, pass through the journal into
// the page's model, and are read back from the view. Time moves only when a test advances the
// manual timers, so delays and time limits are checked to the millisecond without waiting.
class TestJournalPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The coordinator the page reaches, its session's protocol recording what
    // it would send.
    std::unique_ptr<CoordinatorCore> m_coordinator;
    // Records are injected through its receive(), and what was sent is read back from sent and
    // operations().
    std::unique_ptr<RecordingSession> m_protocol;
    // Shared by the journal and the page, so one advance() drives both the read time limit and the
    // filter delay.
    std::unique_ptr<ManualTimerSource> m_timers;
    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<JournalWidget> m_page;

    JournalWidget &page() { return *m_page; }
    template <class W>
    W *child(const char *name)
    {
        // Returns null when no child has this name and type; callers use the result unchecked, so
        // a renamed widget crashes the test instead of failing a comparison.
        return m_page->findChild<W *>(QLatin1String(name));
    }
    QTreeView *view() { return child<QTreeView>("journalView"); }
    // The model is fetched anew at each call, because the page replaces it whenever the filter is
    // rebuilt. Indexes taken from it must not be kept across a change of filter.
    QAbstractItemModel *shown() { return view()->model(); }

    void receive(uint16_t idx, const Record &record)
    {
        m_protocol->receive(_MenuConfigReadJournalEvent, idx, record);
    }
    // Door opened (11), Vantor (10), Window (9) with a notification (12)
    // that reports on it, battery (8).
    void fillFour()
    {
        // The number shown is one more than the record's id: id 10 appears as 11. The notification
        // has id 11, shown as 12, and names id 8, so it lands under Window, shown as 9. Five
        // records thus give four top-level rows, with Window at row 2.
        receive(1, text(10, QStringLiteral("Door opened")));
        receive(2, ofClass(9, EvtFromVantor));
        receive(3, text(8, QStringLiteral("Window")));
        receive(4, scriptedJournal::notification(11, 8, 0, 0, 1, OK, at(11)));
        receive(5, ofClass(7, EvtFromPS));
    }
    // Top-level Num texts the view shows, each with its children's count.
    QStringList shownRows()
    {
        // The children are counted through the view's model, after filtering: Window reads "9/1"
        // while its notification passes the filter and "9/0" when it is filtered out.
        QStringList rows;
        for (int row = 0; row < shown()->rowCount(); ++row) {
            const QModelIndex index = shown()->index(row, 0);
            rows << QStringLiteral("%1/%2").arg(index.data().toString()).arg(shown()->rowCount(index));
        }
        return rows;
    }
    // Column 0 means all columns and k means journal column k - 1, so 4 is Source and 5 is
    // Description. The text is set last and its delay is then run out, so the filter is in force
    // on return. Having parameters and standing outside the slots, this overload is not run as a
    // test.
    void filter(int column, const QString &textValue, bool caseSensitive)
    {
        child<QComboBox>("cbCurrentFilter")->setCurrentIndex(column);
        child<QCheckBox>("cbCaseSensitivity")->setChecked(caseSensitive);
        child<QLineEdit>("leFilter")->setText(textValue);
        m_timers->advance(JournalWidget::filterDelayMs);
    }
    QString exportTo(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // The path is captured by value because the page still holds this function after
        // exportTo() has returned.
        page().setFileDialog([path](QWidget *, const QString &, const QString &, const QString &) { return path; });
        // A failing export opens a message box, so a test that expects failure must queue its
        // answer before calling exportTo().
        page().saveToFile();
        return path;
    }
    static QByteArray readAll(const QString &path)
    {
        // A file that cannot be opened reads as empty, which then fails the comparison with the
        // expected, non-empty content.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must come before any QSettings object is created, since a changed path applies only to
        // objects made afterwards. Where native settings are files, this keeps the tests out of
        // the user's own settings.
        for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(QSettings::NativeFormat, scope, m_dir.filePath(QStringLiteral("settings")));
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
        ensureLogger();
    }
    void init()
    {
        // The settings outlive a single test, so a path remembered by one export would become the
        // start folder of the next. exportNames() counts on an empty start folder.
        QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane")).clear();
        m_coordinator = std::make_unique<CoordinatorCore>();
        m_coordinator->session()->compatProxy().toISP0();
        // Write access is the default for the tests; buttonStates() relies on it when it expects
        // Clear to be enabled on connection and lowers it afterwards.
        m_coordinator->setLoginAccess(USER_ACCESS_READ_WRITE);
        m_protocol = std::make_unique<RecordingSession>(m_coordinator->session());
        m_timers = std::make_unique<ManualTimerSource>();
        m_journal = std::make_unique<Journal>(m_coordinator->session());
        // Set before any record arrives, so that a read started by the first entry already runs on
        // the manual timers.
        m_journal->setTimerSource(m_timers.get());
        m_page = std::make_unique<JournalWidget>();
        m_page->setTimerSource(m_timers.get());
        m_page->setModel(m_journal.get());
        m_page->resize(1024, 640);
    }
    void cleanup()
    {
        // eventDialog() installs a registrar that refers to a local list of that test. It has to
        // go before another test opens a dialog.
        MessageBoxU::clearHost();
        // Taken down in the reverse order of init(): the page was given raw pointers to the
        // journal and the timers, the journal one to the timers, and both the journal and the
        // protocol were built on the coordinator's session.
        m_page.reset();
        m_journal.reset();
        m_timers.reset();
        m_protocol.reset();
        m_coordinator.reset();
    }

    void filter_data()
    {
        QTest::addColumn<int>("column"); // 0 all, k column k - 1
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QStringList>("rows");
        // Row order is part of the expectation: the newest number comes first, and only Window has
        // a child.
        const QStringList all{"11/0", "10/0", "9/1", "8/0"};
        QTest::newRow("empty text, all columns") << 0 << QString() << false << all;
        QTest::newRow("empty text, one column, case") << 4 << QString() << true << all;
        QTest::newRow("all columns, lower case") << 0 << QStringLiteral("door") << false << QStringList{"11/0"};
        QTest::newRow("all columns, source in other case") << 0 << QStringLiteral("vantor") << false
                                                           << QStringList{"10/0"};
        // The source reads "Vantor" with a capital, so the same text that finds row 10 in the case
        // above finds nothing once case counts.
        QTest::newRow("all columns, case sensitive") << 0 << QStringLiteral("vantor") << true << QStringList();
        QTest::newRow("source column") << 4 << QString::fromUtf8("электро") << false << QStringList{"8/0"};
        // Only a notification matches: one column shows the event with that
        // notification, all columns hide it.
        QTest::newRow("description, match in a child") << 5 << QStringLiteral("Transmitting") << false
                                                       << QStringList{"9/1"};
        QTest::newRow("all columns, match in a child") << 0 << QStringLiteral("Transmitting") << false
                                                       << QStringList();
        // No event's own number contains 12, so row 9 is here only because of its notification,
        // number 12.
        QTest::newRow("number, match in a child") << 1 << QStringLiteral("12") << false << QStringList{"9/1"};
        // The event matches, its notification does not: shown alone.
        QTest::newRow("source, children filtered") << 4 << QString::fromUtf8("Текстовая") << true
                                                   << QStringList{"11/0", "9/0"};
        // The notification carries the same date as the events, so Window keeps its child and the
        // full list is expected.
        QTest::newRow("date column") << 2 << QStringLiteral("15.03") << false << all;
        // Number 10 has id 9 and therefore the time 08:09. Window is at 08:08 and its notification
        // at 08:11, so neither matches.
        QTest::newRow("time column") << 3 << QStringLiteral("08:09") << false << QStringList{"10/0"};
    }

    void filter()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        QFETCH(QStringList, rows);
        // The fetched text hides the helper text() inside this method, so the records have to come
        // from fillFour().
        fillFour();
        this->filter(column, text, caseSensitive);
        QCOMPARE(shownRows(), rows);
    }

    // The column list follows the journal's titles; a new journal brings the
    // choice back to all columns and filters at once.
    void columnsAndANewJournal()
    {
        auto *columns = child<QComboBox>("cbCurrentFilter");
        QStringList titles;
        for (int i = 0; i < columns->count(); ++i)
            titles << columns->itemText(i);
        QCOMPARE(titles, (QStringList{"All", "Num", "Date", "Time", "Source", "Description"}));
        fillFour();
        filter(5, QStringLiteral("Door"), false);
        QCOMPARE(shownRows(), QStringList{"11/0"});

        // A second journal on the same session, filled before the page sees it. Its ids 20 and 21
        // are shown as 21 and 22.
        Journal next(m_coordinator->session());
        receive(1, text(20, QStringLiteral("Door bell")));
        receive(2, text(21, QStringLiteral("Gate")));
        page().setModel(&next);
        QCOMPARE(columns->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>("leFilter")->text(), QStringLiteral("Door"));
        // No timer was advanced since setModel(), so the kept text "Door" was applied at once:
        // "Door bell" stays and "Gate" is hidden.
        QCOMPARE(shownRows(), QStringList{"21/0"});
        // The journal called next is destroyed at the end of this method, while the page lives
        // until cleanup(). Without this line the page would be left with a pointer to a dead
        // model.
        page().setModel(m_journal.get());
    }

    // Typing is coalesced: the filter is rebuilt once, 200 ms after the last
    // keystroke; the column and the case box rebuild it at once.
    void filterDelay()
    {
        fillFour();
        auto *edit = child<QLineEdit>("leFilter");
        // A rebuild puts a new model object in the view and drops the old one, so a guarded
        // pointer that turns null proves a rebuild even where the rows would look the same.
        const QPointer<QAbstractItemModel> before = shown();
        edit->insert(QStringLiteral("W"));
        m_timers->advance(150);
        edit->insert(QStringLiteral("i"));
        m_timers->advance(150);
        edit->insert(QStringLiteral("n"));
        // The keys fall at 0, 150 and 300 ms, so the filter is due at 500 and this stops at 499. A
        // delay counted from the first key would have fired at 200.
        m_timers->advance(199);
        // Deferred deletions are run by hand, as no event loop turns here. Without this a model
        // already dropped would still look alive, and the check below would prove less.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(shown(), before.data());
        QCOMPARE(shownRows().size(), 4);
        m_timers->advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!before);
        // "Win" matches Window but not its notification, and with all columns searched the child
        // is hidden, hence 0 children.
        QCOMPARE(shownRows(), QStringList{"9/0"});
        const QPointer<QAbstractItemModel> rebuilt = shown();
        // A long wait with no typing must not rebuild again: the delay fires once for each burst
        // of keys.
        m_timers->advance(5000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(rebuilt);
        QCOMPARE(shown(), rebuilt.data());

        // The timers are not advanced here or for the case box below, so a change routed through
        // the typing delay would leave the old model alive and fail.
        child<QComboBox>("cbCurrentFilter")->setCurrentIndex(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rebuilt);
        const QPointer<QAbstractItemModel> byColumn = shown();
        child<QCheckBox>("cbCaseSensitivity")->setChecked(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!byColumn);

        // The clear action of the field empties it; the filter follows.
        QAction *clearAction = edit->findChild<QAction *>(QStringLiteral("clearFilterAction"));
        QVERIFY(clearAction);
        QCOMPARE(clearAction->text(), QStringLiteral("Clear filter"));
        clearAction->trigger();
        QCOMPARE(edit->text(), QString());
        // Emptying the field is a text change like any other and waits out the same delay. Empty
        // text then shows all four rows, although one column and case sensitivity are still
        // chosen.
        m_timers->advance(JournalWidget::filterDelayMs);
        QCOMPARE(shownRows().size(), 4);
    }

    void copyRows()
    {
        fillFour();
        QClipboard *clipboard = QGuiApplication::clipboard();
        // A known text makes an untouched clipboard visible; an empty one could not be told from a
        // copy of nothing.
        clipboard->setText(QStringLiteral("before"));
        page().copyShortcut(); // nothing selected: nothing copied
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        QItemSelectionModel *selection = view()->selectionModel();
        selection->select(shown()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(shown()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        page().copyShortcut();
        // The header is compared to the character, uneven tabs and spaces included. Each row ends
        // with a tab, and line breaks stand between lines but not after the last.
        const QString header = QString::fromUtf8(" №\tДата\t    Время\t\tТип события\t\t\t \tСобытие\n");
        QCOMPARE(clipboard->text(),
                 header + QString::fromUtf8("11\t15.03.2024\t08:10:00\tТекстовая строка\tDoor opened\t\n")
                     + QString::fromUtf8("10\t15.03.2024\t08:09:00\tVantor\tUnknown user Key #1 (       0) :  \t"));

        // An event and a notification under it are two lines, whatever their
        // row numbers.
        selection->clearSelection();
        const QModelIndex window = shown()->index(2, 0);
        selection->select(window, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The notification is row 0 under Window, while Window itself is row 2 at the top level,
        // so a row number alone does not identify a line.
        selection->select(shown()->index(0, 0, window), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        page().copyShortcut();
        const QStringList lines = clipboard->text().split('\n');
        // The header, the event and the notification. A trailing line break would add an empty
        // fourth part.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("9\t")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("12\t")));
    }

    // The shown events in the view's order: a filtered-out event and every
    // notification stay out; quotes, separators and line breaks stay inside
    // the quotes; a formula is defused.
    void exportGolden()
    {
        receive(1, text(10, QStringLiteral("Door opened")));
        receive(2, ofClass(9, EvtFromVantor));
        receive(3, text(8, QStringLiteral("Window")));
        receive(4, scriptedJournal::notification(11, 8, 0, 0, 1, OK, at(11)));
        // This text and two of those below begin with =, - and @, characters a spreadsheet may
        // take for the start of a formula. The one between them carries the separator and a line
        // break inside the cell.
        receive(5, text(12, QStringLiteral("=HYPERLINK(\"x\")")));
        receive(6, text(13, QStringLiteral("a;b\nc")));
        receive(7, text(14, QStringLiteral("-5 dBm")));
        receive(8, text(15, QStringLiteral("@home +1")));
        // Leaves the six text events. Vantor has another source, and Window's notification does
        // not match, so neither reaches the file.
        filter(4, QString::fromUtf8("Текстовая"), false);
        QSignalSpy status(&page(), &JournalWidget::statusMessage);
        const QString path = exportTo(QStringLiteral("journal.csv"));
        QFile golden(QStringLiteral(MORVANE_SOURCE_DIR "/tests/data/journal/export.csv"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(readAll(path)), QString::fromUtf8(golden.readAll()));
        QCOMPARE(status.count(), 1);
        QVERIFY(status.first().first().toString().contains(QDir::toNativeSeparators(path)));
    }

    void exportNames_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "events" << "events.csv";
        // The extension is recognised whatever its case, so the name is kept as given. In the next
        // row .txt does not count, and .csv is appended to the whole name.
        QTest::newRow("extension in capitals") << "EVENTS.CSV" << "EVENTS.CSV";
        QTest::newRow("other extension") << "events.txt" << "events.txt.csv";
    }

    void exportNames()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QString startDir = QStringLiteral("unset");
        QStringList asked;
        // Captures by reference are enough, because both exports that call this function happen
        // inside this method.
        page().setFileDialog([&](QWidget *, const QString &caption, const QString &dir, const QString &filter) {
            startDir = dir;
            asked << caption << filter;
            return m_dir.filePath(answer);
        });
        page().saveToFile();
        QCOMPARE(asked, (QStringList{"Save journal as", "*.csv"}));
        QCOMPARE(startDir, QString());
        // An empty journal: the header line alone.
        const QByteArray header = "\" #" + QByteArray(4, ' ') + "\";\" Date" + QByteArray(9, ' ') + "\";\" Time"
                                  + QByteArray(6, ' ') + "\";\" Source" + QByteArray(23, ' ') + "\";\" Event\"\r\n";
        QCOMPARE(readAll(m_dir.filePath(written)), header);
        // The data rows share one folder, so the file is removed before the second export writes
        // it again.
        QFile::remove(m_dir.filePath(written));
        // The next export starts where this one went.
        page().saveToFile();
        // The remembered path is the one written, extension included: the answer "events" makes
        // the next dialog start at events.csv.
        QCOMPARE(startDir, m_dir.filePath(written));
    }

    void exportCancelledOrFailing()
    {
        fillFour();
        QSignalSpy status(&page(), &JournalWidget::statusMessage);
        // Other tests leave files in the same folder, so the listing is compared with itself
        // instead of with an empty one.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
        // An empty path is how the dialog reports that the user cancelled.
        page().setFileDialog([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
        page().saveToFile();
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
        QVERIFY(!QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane")).contains("lastJournalPath"));

        // A folder that does not exist: reported, nothing written, nothing
        // said to be saved.
        ModalAnswerer answerer;
        // Queued before the export, because the message box is modal and saveToFile() does not
        // return until it is answered.
        answerer.answer(QMessageBox::Ok);
        const QString path = exportTo(QStringLiteral("missing/journal.csv"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QVERIFY2(answerer.seenTexts().first().startsWith(
                     QStringLiteral("The journal could not be saved to %1: ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(answerer.seenTexts().first()));
        // The spy has been listening since before the cancelled export, so this covers both
        // attempts.
        QCOMPARE(status.count(), 0);
    }

    // The states of Read all, Clear (hidden) and the progress bar.
    void buttonStates()
    {
        auto *readAll = child<QPushButton>("pbReadAll");
        auto *clear = child<QPushButton>("pbClear");
        auto *progress = child<QProgressBar>("pbLoadingProgress");
        QVERIFY(!readAll->isEnabled());
        QVERIFY(!clear->isEnabled());
        QVERIFY(clear->isHidden());
        QVERIFY(progress->isHidden());
        QVERIFY(child<QPushButton>("pbSaveToFile")->isEnabled());

        // The coordinator's signals are emitted directly; no connection is made, and only the
        // page's reaction is tested.
        emit m_coordinator->connected();
        QVERIFY(readAll->isEnabled());
        QVERIFY(clear->isEnabled());
        m_coordinator->setLoginAccess(USER_ACCESS_READ);
        // The access level alone is a stored value; the signal is what makes the page look at it
        // again. The viewing mode below is paired with connected() for the same reason.
        emit m_coordinator->loginSuccessful();
        QVERIFY(!clear->isEnabled());
        m_coordinator->session()->setViewingMode(true);
        emit m_coordinator->connected();
        QVERIFY(!readAll->isEnabled());
        m_coordinator->session()->setViewingMode(false);
        emit m_coordinator->connected();
        QVERIFY(readAll->isEnabled());

        QSignalSpy lockUpdates(&page(), &JournalWidget::blockUpdateButtons);
        receive(3, text(20, QStringLiteral("first"))); // an entry on an empty list starts a read
        QVERIFY(!readAll->isEnabled());
        QVERIFY(!progress->isHidden());
        page().loadingProgress(40);
        QCOMPARE(progress->value(), 40);
        // Ends the read that the entry above started, which releases the button and hides the bar
        // without any time limit running out.
        m_journal->journalReadComplete(0);
        QVERIFY(readAll->isEnabled());
        QVERIFY(progress->isHidden());
        // One signal for the start of the read with true, one for its end with false. The direct
        // call to loadingProgress() adds none.
        QCOMPARE(lockUpdates.count(), 2);
        QCOMPARE(lockUpdates.at(0).first().toBool(), true);
        QCOMPARE(lockUpdates.at(1).first().toBool(), false);
        // The end of a read fits the column to the wider of its content and its header. The cast
        // is needed because sizeHintForColumn() is protected in QTreeView but public in
        // QAbstractItemView.
        QCOMPARE(view()->columnWidth(Journal::SourceColumn),
                 qMax(static_cast<QAbstractItemView *>(view())->sizeHintForColumn(Journal::SourceColumn),
                      view()->header()->sectionSizeHint(Journal::SourceColumn)));

        // The firmware update holds Read all, also past the end of a read.
        page().blockReadAllButton(true);
        QVERIFY(!readAll->isEnabled());
        // A whole read passes while the button is held. The end of loading must not release it;
        // only blockReadAllButton(false) does.
        page().loadingStarted();
        page().loadingFinished();
        QVERIFY(!readAll->isEnabled());
        page().blockReadAllButton(false);
        QVERIFY(readAll->isEnabled());
        m_coordinator->setReadyToUpdate(true);
        // The flag is read when this slot runs, so each change of it needs the call to take
        // effect.
        page().onBlockInterface();
        QVERIFY(!readAll->isEnabled());
        m_coordinator->setReadyToUpdate(false);
        page().onBlockInterface();
        QVERIFY(readAll->isEnabled());
    }

    // Read all empties the list and asks for the tail; a panel that does
    // not answer ends the read after its time limit with a message.
    void readAllWithoutAnswer()
    {
        fillFour();
        // The button is disabled until the page hears of a connection, and a click on a disabled
        // button does nothing.
        emit m_coordinator->connected();
        // Forgets whatever was sent while the list was filled, so the check below sees only what
        // the click sends.
        m_protocol->sent.clear();
        auto *readAll = child<QPushButton>("pbReadAll");
        readAll->click();
        QCOMPARE(m_protocol->operations(), QList<int>{_MenuConfigReadJournalEventPtr});
        QCOMPARE(m_journal->journalPart(), 16384u);
        QCOMPARE(m_journal->rowCount(), 0);
        QVERIFY(!readAll->isEnabled());
        QVERIFY(!child<QProgressBar>("pbLoadingProgress")->isHidden());

        // The answer must be waiting before the timers move, since running out the limit leads to
        // a modal message.
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QSignalSpy status(&page(), &JournalWidget::statusMessage);
        m_timers->advance(Journal::LOADING_START_TIMEOUT);
        // The message may open only once the event loop turns, so the check polls instead of
        // looking once.
        QTRY_COMPARE(answerer.seenTexts().size(), 1);
        QCOMPARE(answerer.seenTexts().first(),
                 QStringLiteral("The panel did not answer the journal read in time; the read was stopped."));
        QCOMPARE(status.count(), 1);
        QVERIFY(readAll->isEnabled());
        QVERIFY(child<QProgressBar>("pbLoadingProgress")->isHidden());
    }

    // A double click opens the event dialog on the row clicked, event or
    // notification; the dialog is handed to the host's registrar.
    void eventDialog()
    {
        fillFour();
        QList<QPointer<QDialog>> registered;
        MessageBoxU::setHost(nullptr, [&registered](QDialog *d) { registered << d; });
        QStringList texts;
        ModalAnswerer answerer;
        // QVERIFY in this function returns only from the function itself, not from the test. A
        // dialog of another type leaves texts short, which the size check below also catches.
        const auto readAndClose = [&texts](QWidget *w) {
            auto *dialog = qobject_cast<JournalInfoDialog *>(w);
            QVERIFY(dialog);
            texts << dialog->findChild<QLabel *>(QStringLiteral("lblFullText"))->text();
            dialog->findChild<QPushButton *>(QStringLiteral("pbClose"))->click();
        };
        answerer.answer(readAndClose);
        answerer.answer(readAndClose);
        // The two indexes lie in different columns on purpose: the dialog depends on the row, not
        // on the cell clicked.
        const QModelIndex window = shown()->index(2, 3);
        const QModelIndex notification = shown()->index(0, 4, shown()->index(2, 0));
        // The notification is opened first, so texts.at(0) belongs to it and texts.at(1) to
        // Window.
        page().onDoubleClicked(notification);
        page().onDoubleClicked(window);
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(texts.size(), 2);
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(shown());
        // The index comes from the view's proxy, while the journal understands only its own
        // indexes, so it has to be mapped first.
        QCOMPARE(texts.at(0), m_journal->makeFullMessage(proxy->mapToSource(notification)));
        QVERIFY(texts.at(0).contains(QStringLiteral("Transmitting event #9")));
        QCOMPARE(texts.at(1), m_journal->makeFullMessage(2u));
        QVERIFY(texts.at(1).endsWith(QStringLiteral("\n\nWindow")));
        // The dialogs may be gone by now and their guarded pointers null, but the list still
        // counts each registration.
        QCOMPARE(registered.size(), 2);
    }

    void dialogShowsPlainTextAndCopies()
    {
        // Tags, a placeholder and a line break in one text: each would be lost or changed if the
        // text were treated as rich text or as a format string.
        const QString full = QStringLiteral("<b>SMS</b> %1\nline");
        JournalInfoDialog dialog(full);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("lblFullText"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), full);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Journal event"));
        QCOMPARE(dialog.size(), QSize(400, 250));
        QGuiApplication::clipboard()->clear();
        dialog.findChild<QPushButton *>(QStringLiteral("pbCopyText"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), full);
        // The dialog has to be visible first, or the check after the click on Close would hold
        // without the button doing anything.
        dialog.show();
        dialog.findChild<QPushButton *>(QStringLiteral("pbClose"))->click();
        QVERIFY(!dialog.isVisible());
    }

    // A tooltip only for a cut-off cell, as plain text; a cell that fits
    // hides any tooltip; the empty part of the view is left alone.
    void tooltips()
    {
        receive(1, text(10, QStringLiteral("<i>long</i> text of the panel that does not fit")));
        page().show();
        // Cell rectangles and tooltips need a window that is really on screen and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&page()));
        // Wide enough for the source to fit, while 30 pixels for the description are far too few
        // for its text. One row thus provides both cases.
        view()->setColumnWidth(Journal::SourceColumn, 400);
        view()->setColumnWidth(Journal::DescriptionColumn, 30);
        auto *filterObject = view()->findChild<ToolTipFilter *>();
        QVERIFY(filterObject);
        QWidget *viewport = view()->viewport();
        // Sends the tooltip request straight to the filter and returns whether the filter handled
        // it. An invalid index stands for the empty area: with a single row, a point 5 pixels
        // above the bottom edge lies below it.
        const auto ask = [&](const QModelIndex &index) {
            const QPoint pos = index.isValid() ? view()->visualRect(index).center() : QPoint(5, viewport->height() - 5);
            QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
            return filterObject->eventFilter(viewport, &help);
        };
        const QModelIndex cut = shown()->index(0, Journal::DescriptionColumn);
        QVERIFY(ask(cut));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), Qt::convertFromPlainText(cut.data(Qt::ToolTipRole).toString()));
        // The angle brackets arrive escaped, so the tags from the panel are shown as characters
        // and not applied as formatting.
        QVERIFY(QToolTip::text().contains(QStringLiteral("&lt;i&gt;long")));
        // A fitting cell is handled as well: the filter takes the event and hides the tooltip left
        // from the cut cell. Hiding may be delayed, hence the polling check after it.
        QVERIFY(ask(shown()->index(0, Journal::SourceColumn)));
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(!ask(QModelIndex()));
    }

    // The clearing: asked first; OK erases the panel's journal and shows
    // the 30 seconds it takes; closing the window early stops its ticker.
    void clearing()
    {
        fillFour();
        m_protocol->sent.clear();
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Cancel);
        page().clearJournal();
        QVERIFY(m_protocol->sent.isEmpty());
        QCOMPARE(m_journal->rowCount(), 4);

        bool closedByTicks = false;
        answerer.answer(QMessageBox::Ok);
        // Runs while the progress window is open and clearJournal() is still waiting, so the time
        // has to be advanced from in here.
        answerer.answer([&](QWidget *w) {
            auto *dialog = qobject_cast<QProgressDialog *>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->labelText(), QStringLiteral("Clear journal process."));
            // The window closes on the hundredth tick: after 99 it must still be visible, and one
            // more ends it.
            m_timers->advance(99 * JournalWidget::clearTickMs);
            QVERIFY(dialog->isVisible());
            m_timers->advance(JournalWidget::clearTickMs);
            // Kept in a local of the test, so that a check inside this function which returns
            // early leaves it false and fails the test outside.
            closedByTicks = !dialog->isVisible();
        });
        page().clearJournal();
        QVERIFY(closedByTicks);
        // Sent exactly once, counted from before the cancelled attempt.
        QCOMPARE(m_protocol->operations(), QList<int>{_MenuDataClearJournal});
        QCOMPARE(m_journal->rowCount(), 0);
        QCOMPARE(m_timers->activeCount(), 0);

        answerer.answer(QMessageBox::Ok);
        // Closes the window before any tick has passed. The count of active timers below shows
        // that the ticker stopped with it.
        answerer.answer([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        page().clearJournal();
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(m_timers->activeCount(), 0);
    }
};

// The tests use widgets, so the generated main() has to create a QApplication. The moc file is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestJournalPage)
#include "tst_journalpage.moc"
