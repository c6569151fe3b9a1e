#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

enum logLevel_t : int32_t {
    LL_ERROR = 0,
    LL_WARNING = 1,
    LL_DEBUG = 2,
    LL_TRACE = 3,
    LL_MESSAGE = 4,
};
Q_DECLARE_METATYPE(logLevel_t)

// The text of a log line, or how to make it: lines the program writes very
// often (the link's hexadecimal dumps of what the panel sends) keep their
// bytes, and their text is made only when the line is shown.
struct LineText
{
    using Maker = QString (*)(const QByteArray &bytes, qint64 parameter);

    LineText() = default;
    explicit LineText(const QString &text) : text(text) {}
    LineText(Maker maker, const QByteArray &bytes, qint64 parameter = 0)
        : maker(maker), bytes(bytes), parameter(parameter)
    {
    }

    QString text;          // the text, unless a maker is set
    Maker maker = nullptr; // the text is maker(bytes, parameter)
    QByteArray bytes;
    qint64 parameter = 0;

    QString made() const { return maker ? maker(bytes, parameter) : text; }
};
Q_DECLARE_TYPEINFO(LineText, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(LineText)

// The program's one logger. Every component names itself as the sender; the
// sender's class name becomes the module of the line. Callable from any
// thread: the signals are emitted in the caller's thread and the log store
// receives them queued when that is not the GUI thread.
class Logger : public QObject
{
    Q_OBJECT
public:
    Logger();
    ~Logger() override;

    // Registers logLevel_t, LineText and QVector<LineText> for queued
    // signals; call before the logger exists.
    static void registerTypes();

    void error(const QObject *sender, const QString &text);
    void warning(const QObject *sender, const QString &text);
    void debug(const QObject *sender, const QString &text);
    void trace(const QObject *sender, const QString &text);
    void info(const QObject *sender, const QString &text);

    void newMessage(const QString &name, logLevel_t level, const QString &text);
    // A line whose text may be made later: the log store takes it as it is
    // (line); message carries the made text, made only when something
    // listens to it.
    void newLine(const QString &name, logLevel_t level, const LineText &text);
    // Lines of one module and level that go to the log together (the link's
    // lines of a message): newLine() for each, in order, but one signal.
    void newLines(const QString &name, logLevel_t level, const QVector<LineText> &texts);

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
    // Every line as well, for the log store: one by one, or together.
    void line(QString name, logLevel_t level, LineText text);
    void lines(QString name, logLevel_t level, QVector<LineText> texts);
};

// Set by the logger's constructor, cleared by its destructor.
extern Logger *logg;
