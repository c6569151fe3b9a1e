#pragma once

#include "journalcontext.h"
#include "journalrecords.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QTime>
#include <QVector>

#include <memory>

class PanelSession;
class Protocol;
class SourceTimer;
class TimerSource;

// The versions of a firmware event as "major.minor" texts (the minor in two
// digits): first the new version, then the previous one.
QPair<QString, QString> getVers(const s_FW_event &event);
// The text of a measurement event's kind; empty for an unknown kind.
QString getTempHumidCOEvtType(e_TempHumidCOEvtType type);

// The panel's event journal as a two-level item model: the events the panel
// sends, largest EventID first, each with the delivery notifications that
// report on it as child rows. Five columns: number, date, time, source and
// description; the texts of an event are built here as well.
//
// A notification is bound to the EventID of the event it reports, never to a
// row: it waits unseen until that event arrives, and stays under it however
// many events are inserted above. When several events carry the same EventID
// (the panel sent it under two journal indexes), the notifications are shown
// under the one that arrived first.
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

    // Milliseconds a running read may go without an answer before it is
    // given up: after the tail and between entries.
    static constexpr int LOADING_FREEZE_TIMEOUT = 2000;
    // The same while waiting for the tail of a requested read, or for more
    // entries after the first one of a read nobody asked for.
    static constexpr int LOADING_START_TIMEOUT = 6000;
    // Entries a read of the whole journal is measured against.
    static constexpr uint32_t FULL_JOURNAL_PART = 16384;

    // An empty journal fed by the session's protocol (when there are both).
    // The texts look things up through `context`; without one, in the
    // session's models and limits (none: as for a panel never seen).
    explicit Journal(PanelSession *session, std::shared_ptr<const JournalContext> context = nullptr,
                     QObject *parent = nullptr);
    ~Journal() override;

    // The clock of the read's time limit (the system's by default).
    void setTimerSource(TimerSource *timers);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The title of a column ("Num", "Date", "Time", "Source", "Description").
    static QString columnTitle(int column);

    // Row of the first event with that EventID, or -1.
    int indexOf(unsigned int id) const;
    // The record of a top-level row, or null.
    const s_FullJournalEventIsp0 *event(int row) const;
    // The record of any row (event or notification), or null.
    const s_FullJournalEventIsp0 *recordAt(const QModelIndex &index) const;

    // Number of entries a read is measured against.
    uint32_t journalPart() const { return m_journal_part; }
    // A read is running: requested, or started by an entry on an empty list.
    bool isLoading() const;

    // The event with journal index eventNum as one line:
    // "№<eventId + 1> [date time]   source   description"; empty when no
    // event has that index.
    QString makeLine(EventIdx eventNum, uint32_t eventId) const;
    // Source, date and time, a rule and the description of the event at a
    // top-level row; empty for a row beyond the list.
    QString makeFullMessage(unsigned int in_index) const;
    // The same for any row, event or notification.
    QString makeFullMessage(const QModelIndex &index) const;
    QString fullMessage(const s_FullJournalEventIsp0 &record) const;
    // Asks for the event dialog with the full text of a top-level row (or of
    // any row): fullMessageRequested, unless the text is empty.
    void showFullMessage(unsigned int in_index);
    void showFullMessage(const QModelIndex &index);

    // --- Texts of one event ---
    // The record's date and time (UTC) at the panel's offset from UTC;
    // invalid when its digits make no date or time.
    QDateTime eventDateTime(const s_FullJournalEventIsp0 &record) const;
    // "dd.MM.yyyy" and "hh:mm:ss"; empty for an invalid date or time.
    QString eventDate(const s_FullJournalEventIsp0 &record) const;
    QString eventTime(const s_FullJournalEventIsp0 &record) const;
    QString eventSource(const s_JournalEventIsp0 &event) const;
    QString eventDescription(const s_FullJournalEventIsp0 &record) const;

    // Names of devices, partitions and users as the texts give them.
    QString formattedSensorName(int sensorId) const;
    QString formattedSensorNameBySerial(uint32_t serial) const;
    QString formattedPartitionName(uint8_t partId) const;
    QString partitionNames(const partitions_t &mask) const;
    // The name of a panel user, or "User #<id>" for an empty slot.
    QString userName(uint8_t userId) const;

    // Description builders, one per class of events.
    QString eventSensorDescription(const s_PartEvent &event) const;
    QString eventKeyDescription(const s_FullJournalEventIsp0 &record) const;
    QString eventVantorDescription(const s_FullJournalEventIsp0 &record) const;
    QString eventGSM_Usb_Web_Keychain_Description(const s_FullJournalEventIsp0 &record) const;
    QString eventKeychainDescription(const s_FullJournalEventIsp0 &record) const;
    QString eventGSMDescription(const s_FullJournalEventIsp0 &record) const;
    QString eventWebInterface(const s_FullJournalEventIsp0 &record) const;
    QString eventUsb(const s_FullJournalEventIsp0 &record) const;
    QString eventOutputDescription(const s_Output_event &event) const;
    QString eventSystemDescription(const s_SysEvent &event, const uint8_t *userName) const;
    QString eventSystem(const s_SysEvent &event) const;
    QString eventUserDescription(const s_SysEvent &event, QString actor) const;
    QString eventLoginDescription(const s_FullJournalEventIsp0 &record) const;
    QString eventBlDescription(const s_FW_event &event) const;
    QString eventBlDescriptionFull(const s_FW_event &event) const;
    QString eventFwDescription(const s_FW_event &event) const;
    QString eventFirmware(const s_FW_event &event) const;
    QString eventChannelDescription(const s_transmittedEventIsp0 &event, const QString &userName) const;
    QString eventChannelTestDescription(const s_DirectionTestEvent &event) const;
    QString eventGsmStatusEventDescription(const s_GsmEvent &event) const;
    QString eventTimeSyncDescription(const s_timeSyncEvent &event) const;
    QString eventControlCommandDescription(const s_FullJournalEventIsp0 &record) const;
    QString eventTextStrDescription(const s_FullJournalEventIsp0 &record) const;
    QString eventFromSender(const s_FullJournalEventIsp0 &record) const;

    // Texts of codes that need no journal.
    static QString getEventDescription(e_ControlCommand command);
    static QString getCommandState(e_m_err state);
    static QString getTextStrSource(const e_textStringSrc &source);
    static QString getPEventDescription(const e_p_event &event);
    static QString powerStatusDescription(const e_Power_event &status);
    static QString getSystemEventDescription(const e_SysEventID &event);
    static QString getOutEventDescription(const e_OutEventType &type);
    // The panel's BCD date and time; invalid when the digits make none.
    static QDate KestrinDateToQDate(const u_DateSTM32F4xx &date);
    static QTime KestrinTimeToQTime(const u_TimeSTM32F4xx &time);

public slots:
    void eventLoaded(EventIdx idx, const s_FullJournalEventIsp0 &record);
    void journalTail(EventIdx idx);
    void journalReadComplete(EventIdx idx);
    void load();
    // Asks the panel to erase its journal and empties the model.
    void clear();
    // The link to the panel went away: a running read ends here
    // (loadingCut, then loadingFinished); the entries read so far stay.
    void linkLost();
    // Empties the model; the panel is not addressed.
    void clearList();
    // Empties the model before a read of the whole journal; the caller then
    // asks the panel for the tail. The read counts as running from here on.
    void readAllJournal();

signals:
    void loadingStarted();
    void loadingFinished();
    void loadingProgress(unsigned int percent);
    // A read the program asked for got no answer within its time limit and
    // was ended (loadingFinished follows).
    void loadingTimedOut();
    // A running read was ended by the loss of the panel (loadingFinished
    // follows).
    void loadingCut();
    // showFullMessage: the event dialog should show this text.
    void fullMessageRequested(const QString &text);

private:
    void connectProtocol();
    void appendEvent(EventIdx idx, const s_FullJournalEventIsp0 &record);
    void addDeliveryNotificationEvent(EventIdx idx, const s_FullJournalEventIsp0 &record);
    bool updateProgressBar();
    void startFreezeTimer(int msec);
    void stopFreezeTimer();
    void onLoadingFrozen();
    // The record's local date and time; false when its digits make none.
    bool localDateTime(const s_FullJournalEventIsp0 &record, QDate &date, QTime &time) const;
    // Whether journal index idx lies after the tail's newest entry (modulo
    // the 16-bit wrap of the index).
    bool isNewerThanTail(EventIdx idx) const;
    // Whether an entry with journal index idx is already held; logs it.
    bool dropDuplicate(EventIdx idx, bool isLast);
    // The row whose children are the notifications of EventID id, or -1.
    int notificationParentRow(uint32_t id) const;
    const QVector<Entry> *notificationsOf(uint32_t id) const;
    QString cellText(const s_FullJournalEventIsp0 &record, int column) const;
    QString failedDeviceNames(const QVector<int> &ids, bool hashSign) const;
    QString keyDescription(const s_FullJournalEventIsp0 &record, bool vantor) const;
    QString channelName(int channel) const;

    QPointer<Protocol> m_protocol;
    std::shared_ptr<const JournalContext> m_context;
    TimerSource *m_timers = nullptr;
    SourceTimer *m_loadingFreezeDetectTimer = nullptr;
    QVector<Entry> m_events;
    QMap<uint32_t, QVector<Entry>> m_deliveryNotificationEvents;
    // Journal indexes held, of events and notifications alike.
    QSet<EventIdx> m_heldIndexes;
    uint32_t m_loadingEventNo = 0;
    uint32_t m_journalTail = 0;
    uint32_t m_journal_part = 255;
    EventIdx mLatestMessageId = 0;
    // A read the program asked for (the tail, or the whole journal) runs.
    bool m_readRequested = false;
};
