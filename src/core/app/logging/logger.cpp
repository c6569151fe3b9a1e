#include "logger.h"

Logger *logg = nullptr;

Logger::Logger()
{
    registerTypes();
    logg = this;
}

Logger::~Logger()
{
    if (logg == this)
        logg = nullptr;
}

void Logger::registerTypes()
{
    qRegisterMetaType<logLevel_t>("logLevel_t");
}

static QString senderName(const QObject *sender)
{
    return sender ? QString::fromLatin1(sender->metaObject()->className()) : QStringLiteral("?");
}

void Logger::error(const QObject *sender, const QString &text)
{
    newMessage(senderName(sender), LL_ERROR, QStringLiteral("[E]: %1").arg(text));
}

void Logger::warning(const QObject *sender, const QString &text)
{
    newMessage(senderName(sender), LL_WARNING, QStringLiteral("[W]: %1").arg(text));
}

void Logger::debug(const QObject *sender, const QString &text)
{
    newMessage(senderName(sender), LL_DEBUG, text);
}

void Logger::trace(const QObject *sender, const QString &text)
{
    newMessage(senderName(sender), LL_TRACE, QStringLiteral("[T]: %1").arg(text));
}

void Logger::info(const QObject *sender, const QString &text)
{
    newMessage(senderName(sender), LL_MESSAGE, QStringLiteral("[I]: %1").arg(text));
}

void Logger::newMessage(const QString &name, logLevel_t level, const QString &text)
{
    emit message(name, level, text);
}

void Logger::setLevel(int newLevel)
{
    if (newLevel >= 0 && newLevel <= LL_TRACE)
        level = logLevel_t(newLevel);
}
