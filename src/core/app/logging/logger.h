#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

enum logLevel_t : int32_t {
    LL_ERROR = 0,
    LL_WARNING = 1,
    LL_DEBUG = 2,
    LL_TRACE = 3,
    LL_MESSAGE = 4,
};
Q_DECLARE_METATYPE(logLevel_t)

// The program's one logger. Every component names itself as the sender; the
// sender's class name becomes the module of the line. Callable from any
// thread: the signal is emitted in the caller's thread and the log store
// receives it queued when that is not the GUI thread.
class Logger : public QObject
{
    Q_OBJECT
public:
    Logger();
    ~Logger() override;

    // Registers logLevel_t for queued signals; call before the logger exists.
    static void registerTypes();

    void error(const QObject *sender, const QString &text);
    void warning(const QObject *sender, const QString &text);
    void debug(const QObject *sender, const QString &text);
    void trace(const QObject *sender, const QString &text);
    void info(const QObject *sender, const QString &text);

    void newMessage(const QString &name, logLevel_t level, const QString &text);

    // What the five operations pass to newMessage: the module of a sender
    // (its class name; "?" for none) and the text with its level's prefix.
    // Callable from any thread.
    static QString moduleName(const QObject *sender);
    static QString lineText(logLevel_t level, const QString &text);

    logLevel_t level = LL_TRACE;

public slots:
    // Records 0 to 3; larger values are ignored. It filters nothing.
    void setLevel(int level);

signals:
    void message(QString name, logLevel_t level, QString text);
};

// Set by the logger's constructor, cleared by its destructor.
extern Logger *logg;
