// The journal model: the entries the protocol delivers, their order, the
// delivery notifications under their events, duplicates, the reading
// progress and the time limit of a read.

#include "journal.h"

#include "logger.h"
#include "panelsession.h"
#include "protocol.h"
#include "recordfields.h"
#include "timersource.h"

#include <algorithm>
#include <limits>

namespace {

// Internal id of a top-level row. A child row carries the EventID its
// notification reports (at most 32 bits), so the two never meet.
constexpr quintptr kTopLevel = std::numeric_limits<quintptr>::max();
// Where quintptr has 32 bits, a notification for EventID 0xFFFFFFFF would carry the same id as
// kTopLevel and pass for a top-level row, so such a build is refused.
static_assert(sizeof(quintptr) > sizeof(uint32_t), "child ids need room beside the top-level mark");

void logDebug(const QObject *sender, const QString &text)
{
    if (logg)
        logg->debug(sender, text);
}

// The line of an event received (its journal index in the low 16 bits of
// the parameter, its EventID above them), made only when shown.
QString loadedEventLine(const QByteArray &, qint64 parameter)
{
    // Undoes the packing made in eventLoaded: index 5 and EventID 3 travel as 3 * 65536 + 5 =
    // 196613, whose low 16 bits give 5 and whose upper part gives 3.
    return QStringLiteral("Journal event loaded.  idx=%1  EventId=%2")
        .arg(Journal::EventIdx(parameter & 0xFFFF))
        .arg(uint32_t(parameter >> 16));
}

} // namespace

Journal::Journal(PanelSession *session, std::shared_ptr<const JournalContext> context, QObject *parent)
    : QAbstractItemModel(parent)
    , m_protocol(session ? session->protocol() : nullptr)
    , m_context(context ? std::move(context) : std::make_shared<const JournalContext>(session))
{
    connectProtocol();
}

Journal::~Journal() = default;

// A timer made by the earlier source is deleted, and a time limit it was running ends with it. The
// next startFreezeTimer makes a new one from this source, or from the system source when the
// pointer is null.
void Journal::setTimerSource(TimerSource *timers)
{
    m_timers = timers;
    delete m_loadingFreezeDetectTimer;
    m_loadingFreezeDetectTimer = nullptr;
}

void Journal::connectProtocol()
{
    if (!m_protocol)
        return;
    // Unique connections keep a repeated call from delivering each entry twice.
    connect(m_protocol, &Protocol::journalEntry, this, &Journal::eventLoaded, Qt::UniqueConnection);
    connect(m_protocol, &Protocol::journalTail, this, &Journal::journalTail, Qt::UniqueConnection);
    connect(m_protocol, &Protocol::journalReadComplete, this, &Journal::journalReadComplete,
            Qt::UniqueConnection);
}

// ---------------------------------------------------------------------------
// Model

QModelIndex Journal::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, kTopLevel);
    // hasIndex admitted the row: the parent is an event with notifications.
    return createIndex(row, column, quintptr(m_events.at(parent.row()).second.EventID));
}

// The parent's row is searched for each time instead of being kept in the index, because rows move
// when events are inserted above them. A child carries only the EventID it reports, and that stays
// the same.
QModelIndex Journal::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kTopLevel)
        return {};
    const int row = notificationParentRow(uint32_t(child.internalId()));
    return row < 0 ? QModelIndex() : createIndex(row, 0, kTopLevel);
}

int Journal::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_events.size();
    // Notifications have no children of their own, and only column 0 of an event carries them, as
    // item views expect of a tree model.
    if (parent.internalId() != kTopLevel || parent.column() != 0 || parent.row() >= m_events.size())
        return 0;
    const uint32_t id = m_events.at(parent.row()).second.EventID;
    const QVector<Entry> *children = notificationsOf(id);
    // Several events may share an EventID. Only the row that notificationParentRow picks shows the
    // notifications; otherwise the same children would hang under two parents while parent() names
    // one.
    if (!children || notificationParentRow(id) != parent.row())
        return 0;
    return children->size();
}

int Journal::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

const QVector<Journal::Entry> *Journal::notificationsOf(uint32_t id) const
{
    const auto found = m_deliveryNotificationEvents.constFind(id);
    return found == m_deliveryNotificationEvents.constEnd() ? nullptr : &*found;
}

int Journal::notificationParentRow(uint32_t id) const
{
    // The list runs from the largest EventID down; equal ones newest arrival
    // first, so the first arrival is the last of them.
    const auto after = std::partition_point(m_events.cbegin(), m_events.cend(),
                                            [id](const Entry &entry) { return entry.second.EventID >= id; });
    // With EventIDs 9, 7, 7, 4 and id 7, the search stops at row 3 and the answer is row 2. For id
    // 5 it also stops at row 3, but the entry before it is a 7, so the result is -1. The first
    // test guards the step back when no entry is that large.
    if (after == m_events.cbegin() || (after - 1)->second.EventID != id)
        return -1;
    return int(after - m_events.cbegin()) - 1;
}

// The pointer leads into the model's own lists, so use it at once: an insertion or a clearing may
// leave it dangling.
const s_FullJournalEventIsp0 *Journal::recordAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    if (index.internalId() == kTopLevel)
        return event(index.row());
    const QVector<Entry> *children = notificationsOf(uint32_t(index.internalId()));
    if (!children || index.row() < 0 || index.row() >= children->size())
        return nullptr;
    return &children->at(index.row()).second;
}

QString Journal::cellText(const s_FullJournalEventIsp0 &record, int column) const
{
    switch (column) {
    case NumColumn:
        return QString::number(qint64(record.EventID) + 1);
    case DateColumn:
        return eventDate(record);
    case TimeColumn:
        return eventTime(record);
    case SourceColumn:
        return eventSource(record.Event);
    case DescriptionColumn:
        return eventDescription(record);
    default:
        return QString();
    }
}

QVariant Journal::data(const QModelIndex &index, int role) const
{
    const s_FullJournalEventIsp0 *record = recordAt(index);
    if (!record)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The number column returns a number, not text, so that sorting puts 10 after 9. The
        // 64-bit type leaves room for the added one: EventID 4294967295 shows as 4294967296.
        if (index.column() == NumColumn)
            return qint64(record->EventID) + 1;
        return cellText(*record, index.column());
    case Qt::ToolTipRole:
        return fullMessage(*record);
    case Qt::UserRole:
        // All texts go into one arg call, which replaces the markers in a single pass; a "%1"
        // inside a description is thus left alone. This text holds the plain EventID, without the
        // one added in the number column.
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(QString::number(record->EventID), eventDate(*record), eventTime(*record), eventSource(record->Event),
                 eventDescription(*record));
    default:
        return {};
    }
}

QString Journal::columnTitle(int column)
{
    switch (column) {
    case NumColumn:
        return tr("Num");
    case DateColumn:
        return tr("Date");
    case TimeColumn:
        return tr("Time");
    case SourceColumn:
        return tr("Source");
    case DescriptionColumn:
        return tr("Description");
    default:
        return QString();
    }
}

QVariant Journal::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return columnTitle(section);
    // Vertical headers and other roles fall back to Qt's defaults.
    return QAbstractItemModel::headerData(section, orientation, role);
}

// Among equal EventIDs this finds the first row, the newest arrival, whereas notificationParentRow
// finds the last: for id 7 in 9, 7, 7, 4 the results are 1 and 2.
int Journal::indexOf(unsigned int id) const
{
    const auto first = std::partition_point(m_events.cbegin(), m_events.cend(),
                                            [id](const Entry &entry) { return entry.second.EventID > id; });
    if (first == m_events.cend() || first->second.EventID != id)
        return -1;
    return int(first - m_events.cbegin());
}

const s_FullJournalEventIsp0 *Journal::event(int row) const
{
    return row >= 0 && row < m_events.size() ? &m_events.at(row).second : nullptr;
}

// ---------------------------------------------------------------------------
// Whole lines and the event dialog

QString Journal::makeLine(EventIdx eventNum, uint32_t eventId) const
{
    // The list is ordered by EventID, not by journal index, so it has to be walked. Notifications
    // are not searched, and the number in the line comes from the caller's eventId, not from the
    // record found.
    for (const Entry &entry : m_events) {
        if (entry.first != eventNum)
            continue;
        const s_FullJournalEventIsp0 &record = entry.second;
        return QStringLiteral("№%1 [%2 %3]   %4   %5")
            .arg(QString::number(qint64(eventId) + 1), eventDate(record), eventTime(record), eventSource(record.Event),
                 eventDescription(record));
    }
    return QString();
}

QString Journal::fullMessage(const s_FullJournalEventIsp0 &record) const
{
    return eventSource(record.Event) + QLatin1Char('\n') + tr("Data ") + eventDate(record) + QLatin1Char(' ')
           + eventTime(record) + QLatin1Char('\n') + QString(28, QLatin1Char('_')) + QStringLiteral("\n\n")
           + eventDescription(record);
}

QString Journal::makeFullMessage(unsigned int in_index) const
{
    // The comparison is made unsigned before the cast to int, so a huge index is rejected and
    // cannot turn into a negative row.
    const s_FullJournalEventIsp0 *record = in_index < unsigned(m_events.size()) ? event(int(in_index)) : nullptr;
    return record ? fullMessage(*record) : QString();
}

QString Journal::makeFullMessage(const QModelIndex &index) const
{
    const s_FullJournalEventIsp0 *record = recordAt(index);
    return record ? fullMessage(*record) : QString();
}

void Journal::showFullMessage(unsigned int in_index)
{
    // The model only supplies the text and leaves showing it to the receiver of the signal. An
    // index without an entry gives an empty text and no signal.
    const QString text = makeFullMessage(in_index);
    if (!text.isEmpty())
        emit fullMessageRequested(text);
}

void Journal::showFullMessage(const QModelIndex &index)
{
    const QString text = makeFullMessage(index);
    if (!text.isEmpty())
        emit fullMessageRequested(text);
}

// ---------------------------------------------------------------------------
// Reading

bool Journal::isLoading() const
{
    // Loading has two forms: a requested read, marked by m_readRequested, and entries that arrive
    // unasked, for which only the running timer tells.
    return m_readRequested || (m_loadingFreezeDetectTimer && m_loadingFreezeDetectTimer->isActive());
}

void Journal::startFreezeTimer(int msec)
{
    if (!m_loadingFreezeDetectTimer) {
        TimerSource *source = m_timers ? m_timers : TimerSource::system();
        m_loadingFreezeDetectTimer = source->createTimer(this);
        m_loadingFreezeDetectTimer->setSingleShot(true);
        connect(m_loadingFreezeDetectTimer, &SourceTimer::timeout, this, &Journal::onLoadingFrozen);
    }
    // Starting a timer that already runs begins its interval anew; eventLoaded relies on this to
    // push the limit on with each answer.
    m_loadingFreezeDetectTimer->start(msec);
}

void Journal::stopFreezeTimer()
{
    if (m_loadingFreezeDetectTimer)
        m_loadingFreezeDetectTimer->stop();
}

void Journal::onLoadingFrozen()
{
    // The mark is cleared before the signals go out, so that a slot asking isLoading() gets false
    // and may begin another read. Silence counts as a timeout only for a requested read; for
    // entries that came unasked it is the normal end.
    const bool requested = m_readRequested;
    m_readRequested = false;
    if (requested) {
        if (logg)
            logg->warning(this, QStringLiteral("Journal read stopped: no answer from the panel within %1 ms")
                                    .arg(m_loadingFreezeDetectTimer->interval()));
        emit loadingTimedOut();
    } else {
        logDebug(this, QStringLiteral("Journal events stopped arriving"));
    }
    emit loadingFinished();
}

void Journal::linkLost()
{
    if (!isLoading())
        return;
    // Timer and mark are both cleared before the signals, so that the time limit cannot report the
    // same read a second time.
    stopFreezeTimer();
    m_readRequested = false;
    if (logg)
        logg->warning(this, QStringLiteral("Journal read stopped: the panel was disconnected"));
    emit loadingCut();
    emit loadingFinished();
}

bool Journal::isNewerThanTail(EventIdx idx) const
{
    // The index counts modulo 2^16: the half of the circle after the newest
    // entry is new, the half before it is old.
    const auto distance = EventIdx(idx - mLatestMessageId);
    return distance != 0 && distance < 0x8000;
}

void Journal::journalTail(EventIdx idx)
{
    // The tail is the index after the newest entry, so the newest is one less; for a tail of 0
    // this wraps round to the highest index.
    mLatestMessageId = EventIdx(idx - 1);
    logDebug(this, QStringLiteral("Journal tail received"));
    m_journalTail = idx;
    // Subtracting one from a tail of 0 would wrap the progress counter to 4294967295.
    if (idx != 0)
        m_loadingEventNo = uint32_t(idx) - 1;
    // The mark and the time limit are set before the request, so that even an answer delivered
    // during the call counts towards this read.
    m_readRequested = true;
    startFreezeTimer(LOADING_FREEZE_TIMEOUT);
    if (m_protocol)
        m_protocol->readJournalFromIndex(EventIdx(m_journalTail));
}

void Journal::eventLoaded(EventIdx idx, const s_FullJournalEventIsp0 &record)
{
    // A record with a wrong checksum is not stored, but it still renews the time limit and moves
    // the progress on: the panel did answer, and the read must still be able to reach 100%.
    if (records::journalCrcOk(record)) {
        if (logg)
            logg->newLine(Logger::moduleName(this), LL_DEBUG,
                          LineText(&loadedEventLine, QByteArray(), qint64(idx) | (qint64(record.EventID) << 16)));
        appendEvent(idx, record);
    } else if (logg) {
        logDebug(this, QStringLiteral("Journal event CRC wrong: idx=%1").arg(idx));
    }
    // Every answer moves a running read's time limit on.
    if (m_readRequested)
        startFreezeTimer(LOADING_FREEZE_TIMEOUT);
    else if (m_loadingFreezeDetectTimer && m_loadingFreezeDetectTimer->isActive())
        startFreezeTimer(LOADING_START_TIMEOUT);
    if (updateProgressBar()) {
        logDebug(this, QStringLiteral("Journal read 100%"));
        stopFreezeTimer();
        m_readRequested = false;
        emit loadingFinished();
    }
}

bool Journal::dropDuplicate(EventIdx idx, bool isLast)
{
    // m_heldIndexes covers events and notifications together, so an index held in either list is
    // dropped. The panel's index is compared, not the EventID, which several entries may share.
    if (!isLast && !m_heldIndexes.contains(idx))
        return false;
    if (logg) {
        const QString text = !isLast && isNewerThanTail(idx) ? QStringLiteral("The new message is duplicated id = ")
                                                             : QStringLiteral("The message is duplicated id = ");
        logg->error(this, text + QString::number(idx));
    }
    return true;
}

void Journal::appendEvent(EventIdx idx, const s_FullJournalEventIsp0 &record)
{
    // Delivery notifications never become top-level rows; they are filed under the event they
    // report.
    if (record.Event.EventType == EvtFromChannel) {
        addDeliveryNotificationEvent(idx, record);
        return;
    }
    // The first entry in an empty list announces loading, even if nobody asked for a read.
    if (m_events.isEmpty() && idx != 0)
        load();
    if (dropDuplicate(idx, !m_events.isEmpty() && m_events.last().first == idx))
        return;
    // Largest EventID first; among equal ones the newest arrival first.
    const auto at = std::lower_bound(m_events.begin(), m_events.end(), record.EventID,
                                     [](const Entry &entry, uint32_t id) { return entry.second.EventID > id; });
    // With EventIDs 9, 7, 7, 4 a new 7 goes to row 1, ahead of its equals. Notifications that came
    // before their event appear together with this new row and need no insertion signals of their
    // own.
    const int row = int(at - m_events.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_events.insert(row, Entry(idx, record));
    m_heldIndexes.insert(idx);
    endInsertRows();
    // A failed login is worth a warning once, when it arrives.
    if (record.Event.EventType == EvtFromLogIn && record.Event.event.LogIn_event.LogInStatus == LogInFail
        && logg) {
        logg->warning(this, QStringLiteral("Login failed. Login: %1")
                                .arg(records::fixedText(record.Event.event.LogIn_event.UserLogin)));
    }
}

void Journal::addDeliveryNotificationEvent(EventIdx idx, const s_FullJournalEventIsp0 &record)
{
    const uint32_t reported = record.Event.event.transmittedEvent.eventId;
    const QVector<Entry> *existing = notificationsOf(reported);
    if (dropDuplicate(idx, existing && !existing->isEmpty() && existing->last().first == idx))
        return;
    // The list is created only after the duplicate check, since operator[] adds an empty one for
    // an unknown EventID. Notifications are appended in order of arrival, so the new row is the
    // old size.
    QVector<Entry> &list = m_deliveryNotificationEvents[reported];
    const int childRow = list.size();
    const int parentRow = notificationParentRow(reported);
    if (parentRow < 0) {
        // Its event is not loaded yet: it shows once the event arrives.
        list.append(Entry(idx, record));
        m_heldIndexes.insert(idx);
        return;
    }
    beginInsertRows(index(parentRow, 0), childRow, childRow);
    list.append(Entry(idx, record));
    m_heldIndexes.insert(idx);
    endInsertRows();
}

// Counts answers downwards from the tail, wrapping at the size of the part. With a part of 100 and
// a tail of 10, a counter of 8 stands for position 108 and gives 110 - 108 = 2%; after the wrap at
// 0 it runs from 99 down to 10, where the share is 100%. The fraction is cut off, not rounded, so
// 100 appears only at the very last position.
bool Journal::updateProgressBar()
{
    if (m_loadingEventNo == 0)
        m_loadingEventNo = m_journal_part;
    --m_loadingEventNo;
    const uint32_t position =
        m_loadingEventNo >= m_journalTail ? m_loadingEventNo : m_loadingEventNo + m_journal_part;
    const double share = double(uint32_t(m_journalTail + m_journal_part - position)) / double(m_journal_part);
    const unsigned int percent = unsigned(share * 100.0);
    emit loadingProgress(percent);
    return percent == 100;
}

// The panel's own end mark closes the read whatever the progress says. If the progress had already
// reached 100%, loadingFinished is emitted once more, so its receivers must bear a repeat.
void Journal::journalReadComplete(EventIdx)
{
    logDebug(this, QStringLiteral("Journal read complete"));
    stopFreezeTimer();
    m_readRequested = false;
    emit loadingFinished();
}

void Journal::load()
{
    // A limit that already runs is left alone, so the first entry of a requested read does not
    // replace the limit set by journalTail.
    if (!m_loadingFreezeDetectTimer || !m_loadingFreezeDetectTimer->isActive())
        startFreezeTimer(LOADING_START_TIMEOUT);
    emit loadingStarted();
}

// The list is emptied at once, without waiting for the panel to confirm.
void Journal::clear()
{
    if (m_protocol)
        m_protocol->clearJournal();
    clearList();
}

void Journal::clearList()
{
    // Without events there are no rows to remove, and a range from 0 to -1 would be invalid for
    // beginRemoveRows. Notifications still waiting for their event may be held all the same, and
    // their indexes must go too, or a new read would drop those entries as duplicates.
    if (m_events.isEmpty()) {
        m_deliveryNotificationEvents.clear();
        m_heldIndexes.clear();
        return;
    }
    beginRemoveRows(QModelIndex(), 0, m_events.size() - 1);
    m_events.clear();
    m_deliveryNotificationEvents.clear();
    m_heldIndexes.clear();
    endRemoveRows();
}

// Prepares a full read and waits for the tail; the entries are requested in journalTail once it
// arrives. The list is cleared first because entries still held would be refused as duplicates.
// The time limit set here covers the wait for the tail.
void Journal::readAllJournal()
{
    m_journal_part = FULL_JOURNAL_PART;
    clearList();
    m_readRequested = true;
    startFreezeTimer(LOADING_START_TIMEOUT);
    emit loadingStarted();
}
