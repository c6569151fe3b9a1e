#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QStringList>

#include <memory>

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
    // Shared with the connection: a line passed on by another thread while
    // the capture goes still finds its list.
    struct Lines
    {
        QMutex mutex;
        QStringList lines;
    };
    const std::shared_ptr<Lines> m_lines = std::make_shared<Lines>();
    QMetaObject::Connection m_connection;
};
