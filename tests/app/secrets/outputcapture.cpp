/*
 * Gathers the lines of the program's log and Qt's debug output while a capture lives, by putting
 * its own message handler and category filter in place and finding the live object through
 * s_capture, since Qt's handler is a plain function.
 */
#include "outputcapture.h"

#include <QLoggingCategory>
#include <QMutexLocker>

static OutputCapture *s_capture = nullptr;
static QLoggingCategory::CategoryFilter s_previousFilter = nullptr;

static void everyCategoryOn(QLoggingCategory *category)
{
    // The earlier filter runs first, so its rules cannot switch a category off again after the
    // loop below.
    if (s_previousFilter)
        s_previousFilter(category);
    for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
        category->setEnabled(type, true);
}

OutputCapture::OutputCapture()
{
    Q_ASSERT(!s_capture);
    s_capture = this;
    m_previousHandler = qInstallMessageHandler(&OutputCapture::handler);
    s_previousFilter = QLoggingCategory::installFilter(everyCategoryOn);
}

OutputCapture::~OutputCapture()
{
    QLoggingCategory::installFilter(s_previousFilter);
    s_previousFilter = nullptr;
    qInstallMessageHandler(m_previousHandler);
    s_capture = nullptr;
}

void OutputCapture::handler(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (!s_capture)
        return;
    QMutexLocker lock(&s_capture->m_mutex);
    s_capture->m_debug.append(text);
}

QStringList OutputCapture::logLines() const
{
    return m_log.lines();
}

QStringList OutputCapture::debugLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_debug;
}

QStringList OutputCapture::allLines() const
{
    // Fetched before m_mutex is taken, so the lock covers only m_debug.
    const QStringList log = m_log.lines();
    QMutexLocker lock(&m_mutex);
    return log + m_debug;
}
