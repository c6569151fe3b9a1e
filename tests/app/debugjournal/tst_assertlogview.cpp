/*
 * Checks how a journal view turns panel records into text lines, and how it reads, erases and
 * saves the journal. The tests play the panel: they build records with a valid CRC, emit them on
 * the protocol the view listens to, then look at the shown text, the recorded requests, the log
 * and the files written. A test that saves has to queue its dialog answer before it calls
 * readLogToFile, because the dialog opens inside that call. A save runs until index 1023 arrives,
 * another read starts or the view is destroyed.
 */
#include "assertlogview.h"
#include "assertnames.h"
#include "coordinatorcore.h"
#include "devicesettings.h"
#include "logcapture.h"
#include "manualtimersource.h"
#include "modalanswerer.h"
#include "panelsession.h"
#include "protocol.h"
#include "recordingsession.h"
#include "settingsrecord.h"
#include "testmain.h"

#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Noon-time UTC on a Tuesday. With the offset of 10800 seconds that most rows use, 12:34:56 is
// shown as 15:34:56.
const QDateTime kTaken(QDate(2024, 3, 5), QTime(12, 34, 56), Qt::UTC);

// Copies the values as they lie in memory, one after the other without padding. On a little-endian
// host le<quint16>({4660}) gives the bytes 34 12. The element type is named at the call because it
// sets the width of each value.
template <class T>
QByteArray le(std::initializer_list<T> values)
{
    QByteArray bytes;
    for (T v : values)
        bytes.append(reinterpret_cast<const char *>(&v), int(sizeof v));
    return bytes;
}

// A journal entry as the panel sends it, with a correct CRC-32. At most the
// 46 bytes of the data field are taken from data.
s_FullDebugJournalEvent entry(quint16 id, quint16 eventType, quint8 dataType, quint8 count,
                              const QByteArray &data = QByteArray(), const QDateTime &utc = kTaken)
{
    s_FullDebugJournalEvent s;
    // Clears the whole record first, so data bytes that are not filled are zero. Text shorter than
    // the field therefore ends at a zero byte, and the CRC does not depend on leftover memory.
    std::memset(&s, 0, sizeof s);
    s.event.debugEventID = id;
    s.event.eventType = eventType;
    s.event.dataType = e_dataType(dataType);
    s.event.dataCount = count;
    std::memcpy(s.event.data, data.constData(), std::size_t(qMin(data.size(), 46)));
    const auto words = records::encodeDateTimeUtc(utc);
    // A time that cannot be encoded leaves date and time at zero.
    if (words) {
        s.date = words->date;
        s.time = words->time;
    }
    // Computed last, when the other fields have their final values. Changing the record afterwards
    // makes the CRC wrong, which wrongCrcDropped relies on.
    s.CRC32 = records::computedTrailingCrc(s);
    return s;
}

// Expected text for n consecutive integers from first, in lower-case hex without leading zeros and
// then decimal: 10 becomes "0xa (10)". Matches data made by countingBytes.
QString values8(int n, int first = 0)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("0x%1 (%2)").arg(first + i, 0, 16).arg(first + i);
    return list.join(QStringLiteral(", "));
}

// Eleven is the number of whole 32-bit values in the 46-byte field: 11 * 4 = 44, with 2 bytes left
// over.
QString elevenOnes()
{
    QStringList list;
    for (int i = 0; i < 11; ++i)
        list << QStringLiteral("0x1 (1)");
    return list.join(QStringLiteral(", "));
}

// Byte i holds the value i, so a value read from the wrong offset shows up in the text.
QByteArray countingBytes(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char(i));
    return bytes;
}

// The raw image of the record, which lets a test row carry it as a plain QByteArray. formatEntry
// copies it back into a struct.
QByteArray bytes(const s_FullDebugJournalEvent &s)
{
    return QByteArray(reinterpret_cast<const char *>(&s), int(sizeof s));
}

// Problems come back as a marker line instead of a failure here, so the caller's comparison shows
// what went wrong. An empty file gives an empty list.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no file>")};
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return {QStringLiteral("<not CRLF-terminated>")};
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The final CRLF leaves an empty string after the split: "a\r\n" becomes "a" and "". It is not
    // a line of the file.
    lines.removeLast();
    return lines;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so the members below,
// apart from the log capture and the timer source, are made anew every time.
class TestAssertLogView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatEntry_data();
    void formatEntry();
    void formatArrayValues();

    void entriesThroughCoordinatorProtocol();
    void oneConnectionPerProtocol();
    void wrongCrcDropped();
    void readAndEraseRequests();

    void fileHoldsEntriesUpToLastIndex_data();
    void fileHoldsEntriesUpToLastIndex();
    void cancelledDialogReadsWithoutFile();
    void fileThatCannotBeOpenedReported();
    void fileThatCannotBeCommittedReported();
    void secondReadFinishesFirstFile();
    void destroyedViewKeepsFile();

private:
    // Answers the save dialog with name in the temporary folder; after, a
    // hook that runs once the dialog is accepted.
    void answerSaveDialog(const QString &path, std::function<void()> after = {});
    // Looks the widget up by object name at each call, so no pointer outlives a view that is
    // replaced. Needs a live m_view.
    QPlainTextEdit *log() const { return m_view->findChild<QPlainTextEdit *>(QStringLiteral("ptLog")); }
    QStringList shownLines() const
    {
        QStringList lines = log()->toPlainText().split(QLatin1Char('\n'));
        // Splitting an empty text still gives one empty string. Turning that into an empty list
        // makes the size equal to the number of shown entries.
        if (lines == QStringList{QString()})
            lines.clear();
        return lines;
    }

    // One capture serves the whole run; init empties it before each test.
    LogCapture *m_log = nullptr;
    // Passed to the coordinator by address, so it is declared before it and outlives it.
    ManualTimerSource m_timers;
    std::unique_ptr<CoordinatorCore> m_coordinator;
    // The coordinator's session, its protocol recording what it sends.
    std::unique_ptr<RecordingSession> m_panel;
    // Borrowed from m_panel and valid only as long as that lives.
    Protocol *m_protocol = nullptr;
    std::unique_ptr<DeviceSettings> m_device;
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<AssertLogView> m_view;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAssertLogView::initTestCase()
{
    m_log = new LogCapture;
    // Tests look for particular log messages, so the level must let them through.
    logg->setLevel(LL_TRACE);
}

void TestAssertLogView::init()
{
    m_coordinator = std::make_unique<CoordinatorCore>(nullptr, &m_timers);
    m_panel = std::make_unique<RecordingSession>(m_coordinator->session());
    m_protocol = m_panel->protocol();
    m_device = std::make_unique<DeviceSettings>(m_coordinator->session());
    m_coordinator->setDeviceSettings(m_device.get());
    m_answerer = std::make_unique<ModalAnswerer>();
    // The view is given no pointer to the coordinator, so it is created once coordinator, protocol
    // and settings are in place.
    m_view = std::make_unique<AssertLogView>();
    // On this signal the view attaches to the session's current protocol; without it, emitted
    // entries would not reach the view.
    emit m_coordinator->connected();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Comes last, so that messages from the setup do not count in a test.
    m_log->clear();
}

void TestAssertLogView::cleanup()
{
    // The view goes first: destroying it can still finish a file, which needs the folder, and a
    // dialog it opened would still be counted by the answerer.
    m_view.reset();
    // A dialog nobody expected, or a queued answer nobody used, fails the test even if its own
    // checks passed.
    QCOMPARE(m_answerer->unexpectedCount(), 0);
    QCOMPARE(m_answerer->pendingAnswers(), 0);
    m_answerer.reset();
    // Takes the pointer back before the settings are deleted. The recording session likewise goes
    // before the coordinator whose session it was built on.
    m_coordinator->setDeviceSettings(nullptr);
    m_device.reset();
    m_panel.reset();
    m_protocol = nullptr;
    m_coordinator.reset();
    m_dir.reset();
}

void TestAssertLogView::formatEntry_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("tzOffset");
    QTest::addColumn<QString>("line");

    // Id 7, the moved time and event type 2 give this common start; the rows add what the data
    // should show.
    const QString at = QStringLiteral("7. Tue 05 Mar 24 15:34:56 > HARD_FAULT : ");
    // 0xff has to appear as 255, which shows that bytes are read as unsigned.
    QTest::newRow("8-bit values, time moved east")
        << bytes(entry(7, 2, 1, 2, QByteArray("\x0a\xff", 2))) << 10800 << at + "0xa (10), 0xff (255)";
    QTest::newRow("16-bit") << bytes(entry(7, 2, 2, 1, le<quint16>({4660}))) << 10800 << at + "0x1234 (4660)";
    // 0xdeadbeef is above the largest signed 32-bit value, so a signed reading would print a
    // negative number.
    QTest::newRow("32-bit") << bytes(entry(7, 2, 3, 2, le<quint32>({0, 0xdeadbeef}))) << 10800
                            << at + "0x0 (0), 0xdeadbeef (3735928559)";
    QTest::newRow("floats") << bytes(entry(7, 2, 5, 3, le<float>({1.5f, 0.1f, -2e-9f}))) << 10800
                            << at + "1.5, 0.1, -2e-09";
    // The count decides, not the data: the byte 0x0a is present but not shown.
    QTest::newRow("count 0") << bytes(entry(7, 2, 1, 0, QByteArray("\x0a", 1))) << 10800 << at;
    // Text ignores the count, here 0, and stops at the first zero byte. The length 7 is passed
    // because a plain C string would lose the part after that byte.
    QTest::newRow("text to zero byte") << bytes(entry(7, 2, 0, 0, QByteArray("abc\0xyz", 7))) << 10800 << at + "abc";
    // No zero byte ends this text, so the field size must end it before the time and date are read
    // as characters.
    QTest::newRow("text fills field") << bytes(entry(7, 2, 0, 0, QByteArray(46, 'Z'))) << 10800
                                      << at + QString(46, QLatin1Char('Z'));
    // Two 32-bit values take 8 bytes and the remaining 46 - 8 = 38 are text. The text is shown
    // first, although it is stored after the values.
    QTest::newRow("values then text")
        << bytes(entry(7, 2, 4, 2, le<quint32>({1, 0x20}) + QByteArray(38, 'T'))) << 10800
        << at + QString(38, QLatin1Char('T')) + ":    0x1 (1), 0x20 (32)";
    QTest::newRow("values then short text")
        << bytes(entry(7, 2, 4, 1, le<quint32>({5}) + QByteArray("ok\0no", 5))) << 10800
        << at + "ok:    0x5 (5)";
    // For data types 6 and 255 the line stops after the name, even with a full field and a count.
    QTest::newRow("type 6") << bytes(entry(7, 2, 6, 3, countingBytes(46))) << 10800 << at;
    QTest::newRow("type 255") << bytes(entry(7, 2, 255, 3, countingBytes(46))) << 10800 << at;

    // A count beyond the data field shows what the field holds, nothing of
    // the time, date or CRC after it.
    QTest::newRow("8-bit count 255") << bytes(entry(7, 2, 1, 255, countingBytes(46))) << 10800 << at + values8(46);
    // 46 bytes hold 23 values of 16 bits, so a count of 24 is just one too many.
    QTest::newRow("16-bit count 24")
        << bytes(entry(7, 2, 2, 24, countingBytes(46))) << 10800
        << at + [] {
               QStringList list;
               for (int i = 0; i < 23; ++i) {
                   // The shift binds tighter than the or: i = 1 joins the bytes 2 and 3 to 2 | 3
                   // << 8 = 0x302 (770).
                   const int v = (2 * i) | (2 * i + 1) << 8;
                   list << QStringLiteral("0x%1 (%2)").arg(v, 0, 16).arg(v);
               }
               return list.join(QStringLiteral(", "));
           }();
    QTest::newRow("32-bit count 12")
        << bytes(entry(7, 2, 3, 12, le<quint32>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}))) << 10800
        << at + "0x1 (1), 0x2 (2), 0x3 (3), 0x4 (4), 0x5 (5), 0x6 (6), 0x7 (7), 0x8 (8), 0x9 (9), "
                "0xa (10), 0xb (11)";
    // The differing last value proves that the eleventh float, the last that fits, is still shown.
    QTest::newRow("float count 200")
        << bytes(entry(7, 2, 5, 200, le<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}))) << 10800
        << at + "1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2";
    // Eleven values use 44 bytes and "xy" fills the last two, so this text too has no zero byte
    // after it.
    QTest::newRow("values then text, count fills field")
        << bytes(entry(7, 2, 4, 11, le<quint32>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}) + "xy")) << 10800
        << at + "xy:    " + elevenOnes();
    // Forty values would need 160 bytes. The values stop at eleven, and the two bytes behind them
    // are not shown as text.
    QTest::newRow("values then text, count beyond field")
        << bytes(entry(7, 2, 4, 40, le<quint32>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}) + "xy")) << 10800
        << at + ":    " + elevenOnes();

    QTest::newRow("last known name") << bytes(entry(7, 138, 7, 0)) << 10800
                                     << QStringLiteral("7. Tue 05 Mar 24 15:34:56 > %1 : ").arg(assertIdNameAt(138));
    // One past the last known name. Data type 7 adds nothing after the colon, so rows and tests
    // use it where only the start of the line matters.
    QTest::newRow("unknown name") << bytes(entry(7, 139, 7, 0)) << 10800
                                  << QStringLiteral("7. Tue 05 Mar 24 15:34:56 > Unknown (139) : ");
    QTest::newRow("unknown name, largest id") << bytes(entry(65535, 65535, 7, 0)) << 10800
                                              << QStringLiteral("65535. Tue 05 Mar 24 15:34:56 > Unknown (65535) : ");
    // 00:30 less 3600 seconds is 23:30 on the day before, so weekday and date must move along with
    // the time.
    QTest::newRow("time moved west over midnight")
        << bytes(entry(1, 2, 7, 0, {}, QDateTime(QDate(2024, 3, 5), QTime(0, 30), Qt::UTC))) << -3600
        << QStringLiteral("1. Mon 04 Mar 24 23:30:00 > HARD_FAULT : ");
}

void TestAssertLogView::formatEntry()
{
    QFETCH(QByteArray, record);
    QFETCH(int, tzOffset);
    QFETCH(QString, line);
    s_FullDebugJournalEvent s;
    // Guards the copy below, which reads the full size of the struct from the row.
    QCOMPARE(record.size(), int(sizeof s));
    std::memcpy(&s, record.constData(), sizeof s);
    // The locale is fixed so that day and month names do not depend on the machine running the
    // test.
    QCOMPARE(AssertLogView::formatEntry(s, tzOffset, QLocale(QLocale::English, QLocale::UnitedStates)),
             line);
}

void TestAssertLogView::formatArrayValues()
{
    const QByteArray bytes8("\x0a\xff", 2);
    const auto *p = reinterpret_cast<const uint8_t *>(bytes8.constData());
    QCOMPARE(AssertLogView::formatArray<uint8_t>(p, 2), QStringLiteral("0xa (10), 0xff (255)"));
    QCOMPARE(AssertLogView::formatArray<uint8_t>(p, 0), QString());
    // A negative count gives an empty string, just like zero.
    QCOMPARE(AssertLogView::formatArray<uint8_t>(p, -1), QString());
    const QByteArray floats = le<float>({1.5f, 0.1f});
    QCOMPARE(AssertLogView::formatArray<float>(reinterpret_cast<const uint8_t *>(floats.constData()), 2),
             QStringLiteral("1.5, 0.1"));
}

void TestAssertLogView::entriesThroughCoordinatorProtocol()
{
    // The device settings of the coordinator give the time zone.
    m_device->setTzOffset(10800);
    emit m_protocol->debugJournalEntry(0, entry(7, 2, 1, 2, QByteArray("\x0a\xff", 2)));
    const QString expected = AssertLogView::formatEntry(entry(7, 2, 1, 2, QByteArray("\x0a\xff", 2)), 10800);
    QCOMPARE(shownLines(), QStringList{expected});
    // The literal check is needed because the comparison above uses formatEntry on both sides and
    // would not notice a mistake in it.
    QVERIFY(expected.contains(QLatin1String(" 15:34:56 > HARD_FAULT : 0xa (10), 0xff (255)")));
    // Event 0 is the index sent with the signal, not the record's id 7.
    QCOMPARE(m_log->count(QStringLiteral("Event: 0, type: 2, datatype: 1, datacount: 2")), 1);
}

void TestAssertLogView::oneConnectionPerProtocol()
{
    // With the one in init this makes three signals. If each added a connection, the single entry
    // below would be shown three times.
    emit m_coordinator->connected();
    emit m_coordinator->connected();
    emit m_protocol->debugJournalEntry(0, entry(1, 2, 7, 0));
    QCOMPARE(shownLines().size(), 1);

    // A new protocol replaces the old one at the next `connected`.
    RecordingSession other;
    m_coordinator->session()->setProtocol(other.protocol());
    emit m_coordinator->connected();
    // Comes from the replaced protocol and must be ignored; only id 3 from the new one may add a
    // line.
    emit m_protocol->debugJournalEntry(1, entry(2, 2, 7, 0));
    emit other.protocol()->debugJournalEntry(1, entry(3, 2, 7, 0));
    QCOMPARE(shownLines().size(), 2);
    QVERIFY(shownLines().at(1).startsWith(QLatin1String("3. ")));
    QCOMPARE(m_view->attachedProtocol(), other.protocol());
    // The other session is local to this test, so the coordinator's session gets the fixture's
    // protocol back before it is destroyed.
    m_coordinator->session()->setProtocol(m_protocol);
}

void TestAssertLogView::wrongCrcDropped()
{
    s_FullDebugJournalEvent broken = entry(1, 2, 1, 1, "\x01");
    // Flips one bit after the CRC was computed. Byte 45 lies beyond the single counted value, so
    // the text would look the same and only a check over the whole field can notice.
    broken.event.data[45] ^= 0x40;
    emit m_protocol->debugJournalEntry(0, broken);
    // A dropped entry must not stop the next valid one.
    emit m_protocol->debugJournalEntry(1, entry(2, 2, 1, 1, "\x01"));
    QCOMPARE(shownLines().size(), 1);
    QVERIFY(shownLines().at(0).startsWith(QLatin1String("2. ")));
    QCOMPARE(m_log->count(QStringLiteral("Debug event crc wrong")), 1);
}

void TestAssertLogView::readAndEraseRequests()
{
    auto *read = m_view->findChild<QPushButton *>(QStringLiteral("pbRead"));
    auto *erase = m_view->findChild<QPushButton *>(QStringLiteral("pbErase"));
    QVERIFY(read && erase);

    // Puts a line in the view, so that the emptiness after the click proves it was cleared.
    emit m_protocol->debugJournalEntry(0, entry(1, 2, 7, 0));
    read->click();
    QCOMPARE(m_panel->requests(), (QList<QPair<int, int>>{{_MenuConfigReadDebugJournalEvent, 0}}));
    QVERIFY(shownLines().isEmpty());

    // The view is cleared at once, before the panel answers.
    emit m_protocol->debugJournalEntry(0, entry(1, 2, 7, 0));
    QCOMPARE(shownLines().size(), 1);
    erase->click();
    QCOMPARE(m_panel->requests().last(), (QPair<int, int>{_MenuDataClearDebugJournal, 0}));
    QCOMPARE(m_panel->requests().size(), 2);
    QVERIFY(shownLines().isEmpty());
}

// Only queues the answer; the lambda runs later, when the dialog opens, and so holds path and
// after by value. A failed check leaves the lambda, not the calling test.
void TestAssertLogView::answerSaveDialog(const QString &path, std::function<void()> after)
{
    m_answerer->answer([path, after](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save debug journal"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->selectFile(QFileInfo(path).fileName());
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The override
        // still runs, as the function is virtual.
        static_cast<QDialog *>(dialog)->accept();
        if (after)
            after();
    });
}

// The suffix is compared without regard to case, and a different suffix is extended rather than
// replaced.
void TestAssertLogView::fileHoldsEntriesUpToLastIndex_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("suffix added") << "journal" << "journal.txt";
    QTest::newRow("suffix kept") << "journal.txt" << "journal.txt";
    QTest::newRow("suffix in capitals kept") << "journal.TXT" << "journal.TXT";
    QTest::newRow("other suffix") << "journal.log" << "journal.log.txt";
}

void TestAssertLogView::fileHoldsEntriesUpToLastIndex()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QSignalSpy done(m_view.get(), &AssertLogView::logFileWritten);
    QSignalSpy failed(m_view.get(), &AssertLogView::logFileFailed);

    answerSaveDialog(m_dir->filePath(chosen));
    const QString name = m_view->readLogToFile();
    QCOMPARE(name, m_dir->filePath(written));
    QCOMPARE(m_panel->requests(), (QList<QPair<int, int>>{{_MenuConfigReadDebugJournalEvent, 0}}));

    QStringList expected;
    // Index 1022 is the last one that goes into the file, and the gap before it shows that indexes
    // need not be consecutive.
    for (quint16 id : {0, 1, 1022}) {
        // Cyrillic text makes the comparison also cover the UTF-8 encoding of the file.
        const auto record = entry(id, 2, 4, 0, QByteArray("Текст"));
        emit m_protocol->debugJournalEntry(id, record);
        expected << AssertLogView::formatEntry(record, 0);
    }
    // Nothing is in place before the read is complete.
    QVERIFY(!QFileInfo::exists(name));
    QVERIFY(done.isEmpty());

    // Index 1023 completes the file without being written to it, and 1024 comes after the end.
    // Both are still shown, hence five lines in the view against three in the file.
    emit m_protocol->debugJournalEntry(1023, entry(1023, 2, 7, 0));
    emit m_protocol->debugJournalEntry(1024, entry(1024, 2, 7, 0));
    QCOMPARE(fileLines(name), expected);
    QCOMPARE(shownLines().size(), 5);
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toString(), name);
    QVERIFY(failed.isEmpty());
    QVERIFY(!m_view->isWritingFile());
    // The chosen file must be the only one left, with no temporary file or copy without the suffix
    // beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{written});
}

void TestAssertLogView::cancelledDialogReadsWithoutFile()
{
    QSignalSpy failed(m_view.get(), &AssertLogView::logFileFailed);
    m_answerer->answer([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    // Cancelling gives an empty name and no failure signal, yet the journal is still requested.
    QCOMPARE(m_view->readLogToFile(), QString());
    QCOMPARE(m_panel->requests(), (QList<QPair<int, int>>{{_MenuConfigReadDebugJournalEvent, 0}}));
    emit m_protocol->debugJournalEntry(0, entry(1, 2, 7, 0));
    QCOMPARE(shownLines().size(), 1);
    QVERIFY(!m_view->isWritingFile());
    QVERIFY(failed.isEmpty());
}

void TestAssertLogView::fileThatCannotBeOpenedReported()
{
    QSignalSpy failed(m_view.get(), &AssertLogView::logFileFailed);
    QSignalSpy done(m_view.get(), &AssertLogView::logFileWritten);
    const QString folder = m_dir->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(folder));
    // The folder disappears between the choice and the writing.
    answerSaveDialog(folder + QStringLiteral("/journal.txt"), [folder] { QDir(folder).removeRecursively(); });
    // Answers the warning, the second dialog of this test; queued ahead because answers have to be
    // waiting when a dialog opens.
    m_answerer->answer(QMessageBox::Ok);

    QCOMPARE(m_view->readLogToFile(), QString());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), folder + QStringLiteral("/journal.txt"));
    // The journal is read all the same.
    QCOMPARE(m_panel->requests(), (QList<QPair<int, int>>{{_MenuConfigReadDebugJournalEvent, 0}}));
    // The warning is not shown within readLogToFile, so the event loop has to run until its answer
    // is used.
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QCOMPARE(m_answerer->seenTexts().size(), 2);
    QVERIFY(m_answerer->seenTexts().at(1).startsWith(QLatin1String("The debug journal could not be written to ")));
    QVERIFY(done.isEmpty());
    QVERIFY(m_log->containsPart(QStringLiteral("Debug journal not written to")));
}

void TestAssertLogView::fileThatCannotBeCommittedReported()
{
    QSignalSpy failed(m_view.get(), &AssertLogView::logFileFailed);
    QSignalSpy done(m_view.get(), &AssertLogView::logFileWritten);
    const QString folder = m_dir->filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkdir(folder));
    answerSaveDialog(folder + QStringLiteral("/journal.txt"));
    const QString name = m_view->readLogToFile();
    // A name comes back because opening worked; the failure arises only when the file is
    // completed.
    QCOMPARE(name, folder + QStringLiteral("/journal.txt"));
    emit m_protocol->debugJournalEntry(0, entry(1, 2, 7, 0));

    // Removed while the file is still being written, so the commit at index 1023 has no folder to
    // put it in.
    QVERIFY(QDir(folder).removeRecursively());
    m_answerer->answer(QMessageBox::Ok);
    emit m_protocol->debugJournalEntry(1023, entry(2, 2, 7, 0));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), name);
    QVERIFY(done.isEmpty());
    // Shown, not written; the warning comes after the entry is handled.
    QCOMPARE(shownLines().size(), 2);
    QTRY_COMPARE(m_answerer->pendingAnswers(), 0);
    QVERIFY(m_answerer->seenTexts().last().startsWith(QLatin1String("The debug journal could not be written to ")));
}

void TestAssertLogView::secondReadFinishesFirstFile()
{
    answerSaveDialog(m_dir->filePath(QStringLiteral("first.txt")));
    const QString first = m_view->readLogToFile();
    const auto record = entry(1, 2, 7, 0);
    emit m_protocol->debugJournalEntry(0, record);

    // The first read never reached its end: its file keeps what came.
    answerSaveDialog(m_dir->filePath(QStringLiteral("second.txt")));
    // Starting another read completes the first file, without index 1023 having arrived for it.
    const QString second = m_view->readLogToFile();
    QCOMPARE(fileLines(first), QStringList{AssertLogView::formatEntry(record, 0)});
    QVERIFY(!QFileInfo::exists(second));
    const auto next = entry(2, 2, 7, 0);
    emit m_protocol->debugJournalEntry(0, next);
    emit m_protocol->debugJournalEntry(1023, next);
    QCOMPARE(fileLines(second), QStringList{AssertLogView::formatEntry(next, 0)});
    // Entries of the second read must not reach the first file.
    QCOMPARE(fileLines(first), QStringList{AssertLogView::formatEntry(record, 0)});
}

void TestAssertLogView::destroyedViewKeepsFile()
{
    answerSaveDialog(m_dir->filePath(QStringLiteral("journal.txt")));
    const QString name = m_view->readLogToFile();
    const auto record = entry(1, 2, 7, 0);
    emit m_protocol->debugJournalEntry(0, record);
    // Stands for closing the view in the middle of a read: its destruction must complete the file
    // with what has come so far.
    m_view.reset();
    QCOMPARE(fileLines(name), QStringList{AssertLogView::formatEntry(record, 0)});
}

// The class uses Q_OBJECT in a source file, so the generated moc code has to be included at the
// end, after the class is defined.
MORVANE_TEST_MAIN(TestAssertLogView)
#include "tst_assertlogview.moc"
