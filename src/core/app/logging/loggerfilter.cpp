#include "loggerfilter.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>

// What the store and its rebuild tasks share. The last thing a task does is
// count itself out here; the destructor waits until no task is counted.
struct LoggerFilter::RebuildGate
{
    QMutex mutex;            // guards running
    QWaitCondition idle;
    int running = 0;
    std::atomic<quint64> latest{0};   // generation of the newest rebuild
    QMutex emitMutex;        // keeps "is it still the newest?" and the emit together
};

LoggerFilter::LoggerFilter(QObject *parent, int capacity)
    : QObject(parent),
      m_levels{LL_DEBUG, LL_ERROR, LL_MESSAGE, LL_TRACE, LL_WARNING},
      m_capacity(qMax(1, capacity)),
      m_gate(std::make_shared<RebuildGate>())
{
    // The whole ring at once: its memory is only address room until lines
    // fill it, and no line is ever copied to make room.
    m_messages.reserve(m_capacity);
    if (logg) {
        connect(logg, &Logger::line, this, &LoggerFilter::onMessage, Qt::AutoConnection);
        connect(logg, &Logger::lines, this, &LoggerFilter::onLines, Qt::AutoConnection);
    }
}

LoggerFilter::~LoggerFilter()
{
    QMutexLocker lock(&m_gate->mutex);
    while (m_gate->running > 0)
        m_gate->idle.wait(&m_gate->mutex);
}

void LoggerFilter::setFilter(const QStringList &modules, const QList<logLevel_t> &levels)
{
    QMutexLocker lock(&m_mutex);
    m_filteredModules = modules;
    m_levels = levels;
}

void LoggerFilter::addFilteredModule(const QString &module)
{
    QMutexLocker lock(&m_mutex);
    if (!m_filteredModules.contains(module))
        m_filteredModules.append(module);
}

template <class F>
void LoggerFilter::forEachSelected(F f) const
{
    QVector<StoredLine> stored;
    int oldest = 0;
    QList<logLevel_t> levels;
    QStringList modules;
    {
        // Implicitly shared copies: the lock is held only for the reference counts.
        QMutexLocker lock(&m_mutex);
        stored = m_messages;
        oldest = m_oldest;
        levels = m_levels;
        modules = m_filteredModules;
    }
    if (modules.isEmpty() || levels.isEmpty())
        return;
    const int count = stored.size();
    for (int i = 0; i < count; ++i) {
        const StoredLine &entry = stored.at((oldest + i) % count);
        if (modules.contains(entry.sender) && levels.contains(entry.level))
            f(entry);
    }
}

QVector<loggerMessage_t> LoggerFilter::messages() const
{
    QVector<loggerMessage_t> kept;
    forEachSelected([&](const StoredLine &entry) {
        kept.append({entry.sender, entry.level, lineOf(entry), QDateTime::fromMSecsSinceEpoch(entry.msecsSinceEpoch)});
    });
    return kept;
}

void LoggerFilter::createLogText()
{
    const std::shared_ptr<RebuildGate> gate = m_gate;
    {
        QMutexLocker lock(&gate->mutex);
        ++gate->running;
    }
    const quint64 generation = ++gate->latest;
    QThreadPool::globalInstance()->start([this, gate, generation] {
        rebuild(generation);
        QMutexLocker lock(&gate->mutex);
        if (--gate->running == 0)
            gate->idle.wakeAll();
    });
}

void LoggerFilter::rebuild(quint64 generation)
{
    QString text;
    forEachSelected([&](const StoredLine &entry) {
        appendLine(text, entry);
        text += QLatin1Char('\n');
    });
    // Two rebuilds may run side by side; only the newest one's text is
    // delivered, so the view never ends up with the text of an older selection.
    QMutexLocker lock(&m_gate->emitMutex);
    if (generation == m_gate->latest)
        emit textLogReady(text);
}

int LoggerFilter::localOffset(qint64 msecsSinceEpoch)
{
    // Offsets change at whole minutes.
    constexpr qint64 minute = 60 * 1000;
    if (msecsSinceEpoch < m_offsetFrom || msecsSinceEpoch >= m_offsetUntil) {
        m_offset = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).offsetFromUtc();
        m_offsetFrom = msecsSinceEpoch - msecsSinceEpoch % minute;
        m_offsetUntil = m_offsetFrom + minute;
    }
    return m_offset;
}

// "hh:mm:ss.zzz " of a local time of day in milliseconds.
static void appendTimeOfDay(QString &line, int msecs)
{
    const int fields[] = {msecs / 3600000, msecs / 60000 % 60, msecs / 1000 % 60};
    const char separators[] = {':', ':', '.'};
    for (int i = 0; i < 3; ++i) {
        line += QLatin1Char(char('0' + fields[i] / 10));
        line += QLatin1Char(char('0' + fields[i] % 10));
        line += QLatin1Char(separators[i]);
    }
    const int millis = msecs % 1000;
    line += QLatin1Char(char('0' + millis / 100));
    line += QLatin1Char(char('0' + millis / 10 % 10));
    line += QLatin1Char(char('0' + millis % 10));
    line += QLatin1Char(' ');
}

void LoggerFilter::appendLine(QString &out, const StoredLine &entry)
{
    constexpr qint64 day = 24 * 3600 * 1000;
    const qint64 local = entry.msecsSinceEpoch + entry.offsetFromUtc * qint64(1000);
    appendTimeOfDay(out, int((local % day + day) % day));
    out += entry.sender;
    out += QLatin1String(": ");
    out += entry.text.made();
}

QString LoggerFilter::lineOf(const StoredLine &entry)
{
    QString line;
    line.reserve(13 + entry.sender.size() + 2 + (entry.text.maker ? 3 * entry.text.bytes.size() + 40
                                                                     : entry.text.text.size()));
    appendLine(line, entry);
    return line;
}

void LoggerFilter::onMessage(QString name, logLevel_t level, LineText msg)
{
    store(name, level, &msg, 1);
}

void LoggerFilter::onLines(QString name, logLevel_t level, QVector<LineText> texts)
{
    store(name, level, texts.constData(), texts.size());
}

// Storing costs no more than the entries themselves: a line is made when it
// is shown (live or in a rebuilt text), as most stored lines never are.
void LoggerFilter::store(const QString &name, logLevel_t level, const LineText *texts, int count)
{
    if (count <= 0)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const int offset = localOffset(now);

    if (!m_modules.contains(name)) {
        m_modules.append(name);
        emit newModule(name);
    }

    bool passes = false;
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < count; ++i) {
            StoredLine entry{name, level, texts[i], now, offset};
            if (m_messages.size() < m_capacity) {
                m_messages.append(std::move(entry));
            } else {
                m_messages[m_oldest] = std::move(entry);
                m_oldest = (m_oldest + 1) % m_capacity;
            }
        }
        passes = m_filteredModules.contains(name) && m_levels.contains(level);
    }
    // Emitted after the lock is released, so that a slot may log or read the
    // store without deadlocking.
    for (int i = 0; i < count; ++i) {
        if (passes)
            emit message(name, level, lineOf(StoredLine{name, level, texts[i], now, offset}));
        if (level == LL_ERROR)
            emit errorReceived(texts[i].made());
    }
}
