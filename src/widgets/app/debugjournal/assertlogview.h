#pragma once

#include "realtimerecords.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

class Protocol;
class QSaveFile;

namespace Ui {
class AssertLogView;
}

// The "Debug journal" page of the Debug tools tab: reads the panel's debug
// journal, shows one line per entry, can also write the lines to a text file,
// and erases the journal in the panel.
//
// The page listens to the protocol of the coordinator: every `connected` of
// the coordinator renews the one connection of the protocol's journal replies
// to this page.
//
// The text file is written through a QSaveFile: it appears (or replaces an
// older file) only once the read is complete, whole or not at all. A file that
// cannot be written is reported with a warning box and logFileFailed(); a
// finished one with logFileWritten().
class AssertLogView : public QWidget
{
    Q_OBJECT
public:
    // The last index written to the file: the first entry above it ends the
    // file (it and later ones are shown only).
    static constexpr unsigned short lastFileEntry = 1022;

    explicit AssertLogView(QWidget *parent = nullptr);
    ~AssertLogView() override;

    // Clears the view and asks the panel for the whole journal.
    void readLogToWidget();
    // Asks for a file name, starts writing the journal into it and reads the
    // journal. Returns the name of the file being written; an empty name when
    // there is no documents folder, the user cancelled, or the file cannot be
    // written (which is reported).
    QString readLogToFile();

    // The value list of one entry: count little-endian values of type T read
    // from data, "0x<hex> (<decimal>)" for integers, 'g'/6 for floats, joined
    // with ", ". The caller guarantees count · sizeof(T) readable bytes.
    template <class T>
    static QString formatArray(const uint8_t *data, int count);

    // The line of one entry: "<id>. <ddd dd MMM yy hh:mm:ss> > <name> : <data>",
    // the panel's UTC time shown tzOffset seconds east. Nothing of the record
    // outside its 46 data bytes is read, whatever dataCount claims.
    // Day and month names come from locale (the system's by default).
    static QString formatEntry(const s_FullDebugJournalEvent &s, int tzOffset,
                               const QLocale &locale = QLocale::system());
    // The data text of one entry (the part after " : ").
    static QString formatData(const s_DebugJournalEvent &event);

    // The protocol whose journal replies reach this page (the coordinator's
    // on every `connected`); exactly one connection, the previous protocol's
    // dropped. Null detaches.
    void attachProtocol(Protocol *protocol);
    Protocol *attachedProtocol() const;

    // True while a text file is being written.
    bool isWritingFile() const;

public slots:
    // Asks the panel to erase its debug journal and clears the view.
    void eraseLog();

signals:
    // The text file of a read is complete and in place.
    void logFileWritten(QString path);
    // The text file of a read could not be written; nothing was put in place.
    void logFileFailed(QString path, QString reason);

private slots:
    void debugEntryReceived(unsigned short id, const s_FullDebugJournalEvent &s);

private:
    void onCoordinatorConnected();
    // Puts the file being written in place (or reports why it cannot be).
    void finishFile(bool showFailure);
    void reportFileFailure(const QString &path, const QString &reason, bool showBox);
    // Where requests go: the coordinator's protocol, else the attached one.
    Protocol *currentProtocol() const;
    // The panel's time zone: the coordinator's device settings, 0 without.
    static int tzOffset();

    std::unique_ptr<Ui::AssertLogView> ui;
    std::unique_ptr<QSaveFile> mFile;
    QPointer<Protocol> m_protocol;
};

template <class T>
QString AssertLogView::formatArray(const uint8_t *data, int count)
{
    static_assert(std::is_arithmetic_v<T>);
    QString text;
    if (!data || count <= 0)
        return text;
    for (int i = 0; i < count; ++i) {
        T value;
        std::memcpy(&value, data + std::size_t(i) * sizeof(T), sizeof(T));
        if (i > 0)
            text += QStringLiteral(", ");
        if constexpr (std::is_floating_point_v<T>)
            text += QString::number(double(value), 'g', 6);
        else
            text += QStringLiteral("0x%1 (%2)").arg(qulonglong(value), 0, 16).arg(qulonglong(value));
    }
    return text;
}
