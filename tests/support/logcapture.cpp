/*
 * Listens to the logger's message signal through a direct connection, so each text is appended in
 * the thread that emits it, under the mutex the readers take too.
 */
#include "logcapture.h"

#include "logger.h"

#include <QMutexLocker>

LogCapture::LogCapture()
{
    if (!logg)
        new Logger; // the program's logger lives as long as the program
    m_connection = QObject::connect(
        logg, &Logger::message, logg,
        [shared = m_lines](const QString &, logLevel_t, const QString &text) {
            QMutexLocker lock(&shared->mutex);
            shared->lines.append(text);
        },
        Qt::DirectConnection);
}

LogCapture::~LogCapture()
{
    QObject::disconnect(m_connection);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_lines->mutex);
    return m_lines->lines;
}

int LogCapture::count(const QString &line) const
{
    return lines().count(line);
}

bool LogCapture::containsPart(const QString &part) const
{
    // lines() hands back a copy, so the mutex is not held during the search and logging threads
    // need not wait.
    for (const QString &line : lines())
        if (line.contains(part))
            return true;
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_lines->mutex);
    m_lines->lines.clear();
}
