/*
 * Turns log calls from the program's components into signals and stores no lines itself. The five
 * severity methods add the module name and prefix and pass through newMessage(), while newLine()
 * and newLines() carry text that may be made later. Every line goes out in two forms, as plain
 * text and as LineText, so a receiver should listen to one of them.
 */
#include "logger.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

Logger *logg = nullptr;

Logger::Logger()
{
    registerTypes();
    logg = this;
}

Logger::~Logger()
{
    // A logger destroyed after a newer one took over must leave the newer one's pointer alone.
    if (logg == this)
        logg = nullptr;
}

void Logger::registerTypes()
{
    // Queued connections look argument types up by name, so these strings must match the spelling
    // in the signal declarations.
    qRegisterMetaType<logLevel_t>("logLevel_t");
    qRegisterMetaType<LineText>("LineText");
    qRegisterMetaType<QVector<LineText>>("QVector<LineText>");
}

// Class names are made into module names once per class: a few classes log,
// many times over.
QString Logger::moduleName(const QObject *sender)
{
    if (!sender)
        return QStringLiteral("?");
    static QMutex mutex;
    static QHash<const QMetaObject *, QString> names;
    const QMetaObject *meta = sender->metaObject();
    // Held until the result is copied out, because an insert from another thread may rehash the
    // table and invalidate the iterator.
    QMutexLocker lock(&mutex);
    auto it = names.constFind(meta);
    if (it == names.constEnd())
        it = names.insert(meta, QString::fromLatin1(meta->className()));
    return *it;
}

QString Logger::lineText(logLevel_t level, const QString &text)
{
    switch (level) {
    case LL_ERROR:
        return QLatin1String("[E]: ") + text;
    case LL_WARNING:
        return QLatin1String("[W]: ") + text;
    case LL_TRACE:
        return QLatin1String("[T]: ") + text;
    case LL_MESSAGE:
        return QLatin1String("[I]: ") + text;
    // Debug lines carry no prefix, which is why debug() can pass its text on directly.
    case LL_DEBUG:
        break;
    }
    return text;
}

void Logger::error(const QObject *sender, const QString &text)
{
    newMessage(moduleName(sender), LL_ERROR, lineText(LL_ERROR, text));
}

void Logger::warning(const QObject *sender, const QString &text)
{
    newMessage(moduleName(sender), LL_WARNING, lineText(LL_WARNING, text));
}

void Logger::debug(const QObject *sender, const QString &text)
{
    newMessage(moduleName(sender), LL_DEBUG, text);
}

void Logger::trace(const QObject *sender, const QString &text)
{
    newMessage(moduleName(sender), LL_TRACE, lineText(LL_TRACE, text));
}

void Logger::info(const QObject *sender, const QString &text)
{
    newMessage(moduleName(sender), LL_MESSAGE, lineText(LL_MESSAGE, text));
}

void Logger::newMessage(const QString &name, logLevel_t level, const QString &text)
{
    emit message(name, level, text);
    emit line(name, level, LineText(text));
}

void Logger::newLine(const QString &name, logLevel_t level, const LineText &text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&Logger::message)))
        emit message(name, level, text.made());
    emit line(name, level, text);
}

void Logger::newLines(const QString &name, logLevel_t level, const QVector<LineText> &texts)
{
    if (texts.isEmpty())
        return;
    // Asked once per batch: three texts give three message signals in order, then one lines
    // signal; without a listener no text is made.
    if (isSignalConnected(QMetaMethod::fromSignal(&Logger::message))) {
        for (const LineText &text : texts)
            emit message(name, level, text.made());
    }
    emit lines(name, level, texts);
}

void Logger::setLevel(int newLevel)
{
    // LL_MESSAGE (4) lies above LL_TRACE (3), so it is refused like a negative number and the old
    // level stays.
    if (newLevel >= 0 && newLevel <= LL_TRACE)
        level = logLevel_t(newLevel);
}
