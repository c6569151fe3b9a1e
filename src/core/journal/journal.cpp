#include "journal.h"

#include "logger.h"
#include "panelsession.h"
#include "protocol.h"

#include <algorithm>

namespace {

// Internal id of a top-level row; a child row carries its parent's row.
constexpr quintptr kTopLevel = 0xFFFFFFFF;
// Entries a read of the whole journal is measured against.
constexpr uint32_t kFullJournalPart = 16384;

} // namespace

Journal::Journal(PanelSession *session, QObject *parent)
    : QAbstractItemModel(parent), m_protocol(session ? session->protocol() : nullptr)
{
    connectProtocol();
}

Journal::~Journal() = default;

void Journal::connectProtocol()
{
    if (!m_protocol)
        return;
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
    if (parent.internalId() == kTopLevel && parent.row() < m_events.size())
        return createIndex(row, column, quintptr(parent.row()));
    return {};
}

QModelIndex Journal::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == kTopLevel)
        return {};
    return createIndex(int(child.internalId()), 0, kTopLevel);
}

int Journal::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_events.size();
    if (parent.internalId() != kTopLevel || parent.row() >= m_events.size())
        return 0;
    const auto found = m_deliveryNotificationEvents.constFind(m_events.at(parent.row()).second.EventID);
    return found == m_deliveryNotificationEvents.constEnd() ? 0 : found->size();
}

int Journal::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

const s_FullJournalEventIsp0 *Journal::recordAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    if (index.internalId() == kTopLevel)
        return event(index.row());
    const s_FullJournalEventIsp0 *parentEvent = event(int(index.internalId()));
    if (!parentEvent)
        return nullptr;
    const auto found = m_deliveryNotificationEvents.constFind(parentEvent->EventID);
    if (found == m_deliveryNotificationEvents.constEnd() || index.row() < 0 || index.row() >= found->size())
        return nullptr;
    return &found->at(index.row()).second;
}

QVariant Journal::data(const QModelIndex &index, int role) const
{
    const s_FullJournalEventIsp0 *record = recordAt(index);
    if (!record || role != Qt::DisplayRole)
        return {};
    if (index.column() == NumColumn)
        return int(record->EventID + 1);
    return {};
}

QVariant Journal::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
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
            break;
        }
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}

int Journal::indexOf(unsigned int id) const
{
    for (int row = 0; row < m_events.size(); ++row) {
        if (m_events.at(row).second.EventID == id)
            return row;
    }
    return -1;
}

const s_FullJournalEventIsp0 *Journal::event(int row) const
{
    return row >= 0 && row < m_events.size() ? &m_events.at(row).second : nullptr;
}

// ---------------------------------------------------------------------------
// Reading

void Journal::journalTail(EventIdx idx)
{
    mLatestMessageId = EventIdx(idx - 1);
    if (logg)
        logg->debug(this, QStringLiteral("Journal tail received"));
    m_journalTail = idx;
    if (idx != 0)
        m_loadingEventNo = uint32_t(idx) - 1;
    if (m_protocol)
        m_protocol->readJournalFromIndex(EventIdx(m_journalTail));
}

void Journal::eventLoaded(EventIdx idx, const s_FullJournalEventIsp0 &record)
{
    if (records::journalCrcOk(record)) {
        if (logg)
            logg->debug(this, QStringLiteral("Journal event loaded.  idx=%1  EventId=%2").arg(idx).arg(record.EventID));
        appendEvent(idx, record);
    } else if (logg) {
        logg->debug(this, QStringLiteral("Journal event CRC wrong: idx=%1").arg(idx));
    }
    if (updateProgressBar()) {
        if (logg)
            logg->debug(this, QStringLiteral("Journal read 100%"));
        emit loadingFinished();
    }
}

void Journal::appendEvent(EventIdx idx, const s_FullJournalEventIsp0 &record)
{
    if (record.Event.EventType == EvtFromChannel) {
        addDeliveryNotificationEvent(idx, record);
        return;
    }
    if (m_events.isEmpty() && idx != 0)
        load();
    if (!m_events.isEmpty()) {
        if (m_events.last().first == idx) {
            if (logg)
                logg->error(this, QStringLiteral("The message is duplicated id = %1").arg(idx));
            return;
        }
        if (mLatestMessageId < idx && m_eventIndices.contains(idx)) {
            if (logg)
                logg->error(this, QStringLiteral("The new message is duplicated id = %1").arg(idx));
            return;
        }
    }
    // Largest EventID first; among equal ones the newest arrival first.
    const auto at = std::lower_bound(m_events.begin(), m_events.end(), record.EventID,
                                     [](const Entry &entry, uint32_t id) { return entry.second.EventID > id; });
    const int row = int(at - m_events.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_events.insert(row, Entry(idx, record));
    m_eventIndices.insert(idx);
    endInsertRows();
}

void Journal::addDeliveryNotificationEvent(EventIdx idx, const s_FullJournalEventIsp0 &record)
{
    const uint32_t reported = record.Event.event.transmittedEvent.eventId;
    QVector<Entry> &list = m_deliveryNotificationEvents[reported];
    if (!list.isEmpty() && list.last().first == idx) {
        if (logg)
            logg->error(this, QStringLiteral("The message is duplicated id = %1").arg(idx));
        return;
    }
    if (!list.isEmpty() && mLatestMessageId < idx) {
        for (const Entry &entry : qAsConst(list)) {
            if (entry.first == idx) {
                if (logg)
                    logg->error(this, QStringLiteral("The new message is duplicated id = %1").arg(idx));
                return;
            }
        }
    }
    const int childRow = list.size();
    const int parentRow = indexOf(reported);
    if (parentRow < 0) {
        list.append(Entry(idx, record));
        return;
    }
    beginInsertRows(index(parentRow, 0), childRow, childRow);
    list.append(Entry(idx, record));
    endInsertRows();
}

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

void Journal::journalReadComplete(EventIdx)
{
    if (logg)
        logg->debug(this, QStringLiteral("Journal read complete"));
    emit loadingFinished();
}

void Journal::load()
{
    emit loadingStarted();
}

void Journal::clear()
{
    if (m_protocol)
        m_protocol->clearJournal();
    clearList();
}

void Journal::clearList()
{
    if (m_events.isEmpty()) {
        m_deliveryNotificationEvents.clear();
        return;
    }
    beginRemoveRows(QModelIndex(), 0, m_events.size() - 1);
    m_events.clear();
    m_eventIndices.clear();
    m_deliveryNotificationEvents.clear();
    endRemoveRows();
}

void Journal::readAllJournal()
{
    m_journal_part = kFullJournalPart;
    clearList();
}
