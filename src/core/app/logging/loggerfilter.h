#pragma once

#include "logger.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// One stored log line.
struct loggerMessage_t
{
    QString sender;      // the sender's class name (the module)
    logLevel_t level;
    QString msg;         // the complete line as shown in the Logs tab
    QDateTime dt;        // local time at which the store received it
};

// An entry of the log store as kept: the text as the logger passed it (or how
// to make it) and the moment, from which the line is made when it is shown.
struct LoggerStoredLine
{
    QString sender;
    logLevel_t level;
    LineText text;
    qint64 msecsSinceEpoch;
    int offsetFromUtc; // seconds, of local time at that moment
};
// Its bytes may be moved in memory as they are.
Q_DECLARE_TYPEINFO(LoggerStoredLine, Q_MOVABLE_TYPE);

// The in-memory log behind the Logs tab. It receives every line of the
// global logger (Logger::line and Logger::lines), keeps the newest lines up
// to its cap, passes the lines that match the module and level selection on
// as they arrive and rebuilds the whole filtered text on the global thread
// pool when asked to.
//
// The store must be created and destroyed on the GUI thread, after the logger
// exists. Its destructor waits for rebuild tasks that are still queued or
// running, so a rebuild never outlives the store.
class LoggerFilter : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultCapacity = 131072;

    explicit LoggerFilter(QObject *parent = nullptr, int capacity = defaultCapacity);
    ~LoggerFilter() override;

    // Replaces the selection; neither rebuilds the text nor touches the store.
    void setFilter(const QStringList &modules, const QList<logLevel_t> &levels);
    // Adds a module to the selection (a module shown ticked as it first
    // logs): its lines pass from now on, the one that announced it included
    // when this is called from a slot on newModule.
    void addFilteredModule(const QString &module);
    // The stored entries that pass the current selection, oldest first.
    QVector<loggerMessage_t> messages() const;
    // Rebuilds the selected text on the global thread pool and returns at
    // once; the text arrives through textLogReady, emitted from the pool
    // thread. A rebuild overtaken by a newer one delivers nothing.
    void createLogText();

    int capacity() const { return m_capacity; }

signals:
    void message(QString sender, logLevel_t level, QString msg);
    void newModule(QString module);
    void textLogReady(QString in_msg);
    void errorReceived(QString msg);

private slots:
    void onMessage(QString name, logLevel_t level, LineText msg);
    void onLines(QString name, logLevel_t level, QVector<LineText> texts);

private:
    struct RebuildGate;

    using StoredLine = LoggerStoredLine;

    // Keeps lines of one module and level, received at one moment, and passes
    // on those the selection shows.
    void store(const QString &name, logLevel_t level, const LineText *texts, int count);
    // The complete line of an entry: "hh:mm:ss.zzz sender: text".
    static QString lineOf(const StoredLine &entry);
    static void appendLine(QString &out, const StoredLine &entry);
    // Calls f with each stored entry that passes the current selection,
    // oldest first, on a copy taken under the lock.
    template <class F>
    void forEachSelected(F f) const;
    void rebuild(quint64 generation);

    // The local offset from UTC (seconds) at a moment; looked up once a
    // minute, as each lookup reads the time zone anew.
    int localOffset(qint64 msecsSinceEpoch);

    qint64 m_offsetFrom = 0; // the minute the offset holds for, in milliseconds since the epoch
    qint64 m_offsetUntil = 0;
    int m_offset = 0;
    QStringList m_modules;
    QStringList m_filteredModules;
    QList<logLevel_t> m_levels;
    // The entries in a ring: oldest first until the cap is reached, then the
    // oldest at m_oldest (each new entry takes its place). Its room is
    // reserved when the store is made: storing allocates nothing.
    QVector<StoredLine> m_messages;
    int m_oldest = 0;
    mutable QMutex m_mutex;
    const int m_capacity;
    // Shared with the rebuild tasks so that a finishing task never touches
    // the store's memory after the destructor may have gone on.
    std::shared_ptr<RebuildGate> m_gate;
};
