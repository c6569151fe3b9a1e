#include "loggerfilter.h"

#include <QMutexLocker>
#include <QThreadPool>
#include <QTime>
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
    if (logg)
        connect(logg, &Logger::message, this, &LoggerFilter::onMessage, Qt::AutoConnection);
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

QVector<loggerMessage_t> LoggerFilter::messages() const
{
    QQueue<loggerMessage_t> stored;
    QList<logLevel_t> levels;
    QStringList modules;
    {
        // Implicitly shared copies: the lock is held only for the reference counts.
        QMutexLocker lock(&m_mutex);
        stored = m_messages;
        levels = m_levels;
        modules = m_filteredModules;
    }
    QVector<loggerMessage_t> kept;
    if (modules.isEmpty() || levels.isEmpty())
        return kept;
    kept.reserve(stored.size());
    for (const loggerMessage_t &entry : qAsConst(stored)) {
        if (modules.contains(entry.sender) && levels.contains(entry.level))
            kept.append(entry);
    }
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
    const QVector<loggerMessage_t> kept = messages();
    int length = 0;
    for (const loggerMessage_t &entry : kept)
        length += entry.msg.size() + 1;
    QString text;
    text.reserve(length);
    for (const loggerMessage_t &entry : kept) {
        text += entry.msg;
        text += QLatin1Char('\n');
    }
    // Two rebuilds may run side by side; only the newest one's text is
    // delivered, so the view never ends up with the text of an older selection.
    QMutexLocker lock(&m_gate->emitMutex);
    if (generation == m_gate->latest)
        emit textLogReady(text);
}

void LoggerFilter::onMessage(QString name, logLevel_t level, QString msg)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    const QString line = QString::asprintf("%02d:%02d:%02d.%03d ", time.hour(), time.minute(),
                                           time.second(), time.msec())
                         + name + QLatin1String(": ") + msg;

    if (!m_modules.contains(name)) {
        m_modules.append(name);
        emit newModule(name);
    }

    bool passes = false;
    {
        QMutexLocker lock(&m_mutex);
        while (m_messages.size() >= m_capacity)
            m_messages.dequeue();
        m_messages.enqueue(loggerMessage_t{name, level, line, now});
        passes = m_filteredModules.contains(name) && m_levels.contains(level);
    }
    // Emitted after the lock is released, so that a slot may log or read the
    // store without deadlocking.
    if (passes)
        emit message(name, level, line);
    if (level == LL_ERROR)
        emit errorReceived(msg);
}
