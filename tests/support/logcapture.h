#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QStringList>

// The program's logger (made once) and a record of every line it passes on,
// from any thread.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    QStringList lines() const;
    int count(const QString &line) const;
    bool containsPart(const QString &part) const;
    void clear();

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    QMetaObject::Connection m_connection;
};
