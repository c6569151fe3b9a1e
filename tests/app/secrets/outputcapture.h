#pragma once

#include "logcapture.h"

#include <QMetaObject>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Everything the program writes out as text while a capture lives: the lines
// of the program's log (the logger is made if there is none yet) and the
// debug output, with every logging category switched on whatever CTest's
// rules say. Lines may come from any thread. One capture at a time.
class OutputCapture
{
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

    QStringList logLines() const;
    QStringList debugLines() const;
    // Both, log lines first.
    QStringList allLines() const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    mutable QMutex m_mutex;
    LogCapture m_log;
    QStringList m_debug;
    QtMessageHandler m_previousHandler = nullptr;
};
