#pragma once

#include "journalrecords.h"

#include <QAbstractItemModel>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QVector>

class PanelSession;
class Protocol;

// The panel's event journal as a two-level item model: the events the panel
// sends, largest EventID first, each with the delivery notifications that
// report on it as child rows. Five columns: number, date, time, source and
// description.
class Journal : public QAbstractItemModel
{
    Q_OBJECT
public:
    // 16-bit journal index of an entry.
    using EventIdx = unsigned short;
    using Entry = QPair<uint32_t, s_FullJournalEventIsp0>;

    enum Column
    {
        NumColumn = 0,
        DateColumn,
        TimeColumn,
        SourceColumn,
        DescriptionColumn,
        ColumnCount
    };

    // An empty journal fed by the session's protocol (when there are both).
    explicit Journal(PanelSession *session, QObject *parent = nullptr);
    ~Journal() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Row of the first event with that EventID, or -1.
    int indexOf(unsigned int id) const;
    // The record of a top-level row, or null.
    const s_FullJournalEventIsp0 *event(int row) const;

    // Number of entries a read is measured against.
    uint32_t journalPart() const { return m_journal_part; }

public slots:
    void eventLoaded(EventIdx idx, const s_FullJournalEventIsp0 &record);
    void journalTail(EventIdx idx);
    void journalReadComplete(EventIdx idx);
    void load();
    // Asks the panel to erase its journal and empties the model.
    void clear();
    // Empties the model; the panel is not addressed.
    void clearList();
    // Empties the model before a read of the whole journal.
    void readAllJournal();

signals:
    void loadingStarted();
    void loadingFinished();
    void loadingProgress(unsigned int percent);

private:
    void connectProtocol();
    void appendEvent(EventIdx idx, const s_FullJournalEventIsp0 &record);
    void addDeliveryNotificationEvent(EventIdx idx, const s_FullJournalEventIsp0 &record);
    bool updateProgressBar();
    const s_FullJournalEventIsp0 *recordAt(const QModelIndex &index) const;

    QPointer<Protocol> m_protocol;
    QVector<Entry> m_events;
    // The indices of m_events, for the duplicate test of every message.
    QSet<EventIdx> m_eventIndices;
    QMap<uint32_t, QVector<Entry>> m_deliveryNotificationEvents;
    uint32_t m_loadingEventNo = 0;
    uint32_t m_journalTail = 0;
    uint32_t m_journal_part = 255;
    EventIdx mLatestMessageId = 0;
};
