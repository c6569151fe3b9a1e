/*
 * Shows the panel's debug journal line by line and, on request, copies the same lines to a text
 * file. A read clears the view and makes one request; the entries then come back one at a time
 * through debugEntryReceived(), which checks, formats, files and shows them. mFile ties the steps
 * together: readLogToFile() sets it before the request goes out, and the end of the journal, a
 * failed write, the next file read or the destructor empties it. Replies are heard only once
 * attachProtocol() has run.
 */
#include "assertlogview.h"
#include "ui_assertlogview.h"

#include "assertnames.h"
#include "coordinatorcore.h"
#include "datetime.h"
#include "devicesettings.h"
#include "logger.h"
#include "messageboxu.h"
#include "pictures.h"
#include "protocol.h"
#include "settingsrecord.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int dataSize = records::kDebugDataSize;

// The bytes of data[from, 46) before the first zero byte; empty when from lies
// outside the field.
QByteArray textBytes(const s_DebugJournalEvent &event, int from)
{
    if (from < 0 || from >= dataSize)
        return QByteArray();
    const std::size_t width = std::size_t(dataSize - from);
    return QByteArray(reinterpret_cast<const char *>(event.data) + from,
                      int(records::textLength(event.data + from, width)));
}

template <class T>
QString valueList(const s_DebugJournalEvent &event)
{
    // formatArray() trusts its count, so the count comes from the record helper for this value
    // size and not straight from dataCount. On a little-endian machine the hex bytes 34 12 read as
    // uint16_t give "0x1234 (4660)".
    return AssertLogView::formatArray<T>(event.data, records::debugValueCount<T>(event));
}

} // namespace

AssertLogView::AssertLogView(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::AssertLogView>())
{
    initPictures();
    ui->setupUi(this);

    connect(ui->pbRead, &QPushButton::clicked, this, &AssertLogView::readLogToWidget);
    connect(ui->pbErase, &QPushButton::clicked, this, &AssertLogView::eraseLog);
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::connected, this, &AssertLogView::onCoordinatorConnected);
}

AssertLogView::~AssertLogView()
{
    // A read that never reached its end: keep what arrived.
    if (mFile)
        finishFile(false);
}

void AssertLogView::onCoordinatorConnected()
{
    if (pCoordinator)
        attachProtocol(pCoordinator->protocol());
}

void AssertLogView::attachProtocol(Protocol *protocol)
{
    // m_protocol is a QPointer, so a protocol that has been destroyed reads as null here and needs
    // no disconnect.
    if (m_protocol && m_protocol != protocol)
        disconnect(m_protocol, &Protocol::debugJournalEntry, this, &AssertLogView::debugEntryReceived);
    m_protocol = protocol;
    if (!protocol)
        return;
    // Drop and make again: one connection however often this runs.
    disconnect(protocol, &Protocol::debugJournalEntry, this, &AssertLogView::debugEntryReceived);
    connect(protocol, &Protocol::debugJournalEntry, this, &AssertLogView::debugEntryReceived);
}

Protocol *AssertLogView::attachedProtocol() const
{
    return m_protocol;
}

int AssertLogView::tzOffset()
{
    if (pCoordinator && pCoordinator->deviceSettings())
        return pCoordinator->deviceSettings()->tzOffset();
    return 0;
}

Protocol *AssertLogView::currentProtocol() const
{
    if (pCoordinator && pCoordinator->protocol())
        return pCoordinator->protocol();
    return m_protocol;
}

bool AssertLogView::isWritingFile() const
{
    return bool(mFile);
}

void AssertLogView::readLogToWidget()
{
    ui->ptLog->clear();
    if (Protocol *protocol = currentProtocol())
        protocol->readDebugJournal(0);
}

void AssertLogView::eraseLog()
{
    if (Protocol *protocol = currentProtocol())
        protocol->clearDebugJournal();
    ui->ptLog->clear();
}

QString AssertLogView::readLogToFile()
{
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return QString();

    QString name = QFileDialog::getSaveFileName(this, tr("Save debug journal"),
                                                documents.first() + tr("/Debug journal"),
                                                QStringLiteral("Text (*.txt)"));
    if (!name.isEmpty() && !name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name += QLatin1String(".txt");

    // The file of an earlier read that never reached its end is put in place
    // with what it holds before the new one starts.
    if (mFile)
        finishFile(true);

    QString writing;
    // A cancelled dialog leaves the name empty: no file is opened, but the journal is still read
    // into the view below.
    if (!name.isEmpty()) {
        auto file = std::make_unique<QSaveFile>(name);
        if (file->open(QIODevice::WriteOnly)) {
            mFile = std::move(file);
            writing = name;
        } else {
            reportFileFailure(name, file->errorString(), true);
        }
    }
    // The file has to be in mFile before this request, or the first entries would reach only the
    // view.
    readLogToWidget();
    return writing;
}

void AssertLogView::finishFile(bool showFailure)
{
    // Taking the file out of mFile first makes isWritingFile() false by the time the signals go
    // out, so a slot may start another read without touching this file.
    std::unique_ptr<QSaveFile> file = std::move(mFile);
    if (!file)
        return;
    const QString path = file->fileName();
    if (file->commit()) {
        if (logg)
            logg->debug(this, QStringLiteral("Debug journal written to %1").arg(path));
        emit logFileWritten(path);
    } else {
        reportFileFailure(path, file->errorString(), showFailure);
    }
}

void AssertLogView::reportFileFailure(const QString &path, const QString &reason, bool showBox)
{
    if (logg)
        logg->error(this, QStringLiteral("Debug journal not written to %1: %2").arg(path, reason));
    emit logFileFailed(path, reason);
    if (!showBox)
        return;
    // The text is copied into the lambda because path and reason are references that may be gone
    // when the timer fires. With this as the context, a page destroyed meanwhile shows no box.
    const QString text = tr("The debug journal could not be written to %1: %2").arg(path, reason);
    // Not from inside the reply being handled: the box runs its own loop.
    QTimer::singleShot(0, this, [text] { MessageBoxU::makeWarning(text, tr("Warning")); });
}

QString AssertLogView::formatData(const s_DebugJournalEvent &event)
{
    switch (event.dataType) {
    case AssertDataASCII:
        return QString::fromLocal8Bit(textBytes(event, 0)).left(dataSize);
    case AssertDataUint8:
        return valueList<uint8_t>(event);
    case AssertDataUint16:
        return valueList<uint16_t>(event);
    case AssertDataUint32:
        return valueList<uint32_t>(event);
    case AssertDataUint32WithASCII: {
        // The text follows the values; with a count that fills the field
        // there is no room left for it.
        const int textStart = 4 * int(event.dataCount);
        // Three values take bytes 0 to 11, so the text starts at 12 and has at most 34 bytes. With
        // twelve values the start is 48, past the field, and textBytes() returns nothing.
        const QString text = QString::fromUtf8(textBytes(event, textStart)).left(dataSize - textStart);
        return text + QStringLiteral(":    ") + valueList<uint32_t>(event);
    }
    case AssertDataFloat:
        return valueList<float>(event);
    }
    // An unknown data type gives an empty text, so the line ends after its " : ".
    return QString();
}

QString AssertLogView::formatEntry(const s_FullDebugJournalEvent &s, int tzOffset, const QLocale &locale)
{
    const s_DebugJournalEvent &event = s.event;
    // The offset is in seconds: 10800 turns 09:00 UTC into 12:00.
    const QDateTime when = records::decodeDateTimeUtc(s.date, s.time).toOffsetFromUtc(tzOffset);

    QString name = assertIdNameAt(event.eventType);
    if (name.isNull())
        name = tr("Unknown (%1)").arg(event.eventType);

    // All four texts go into one arg() call, so a "%1" inside the panel's data stays as it is;
    // chained arg() calls would replace it.
    return QStringLiteral("%1. %2 > %3 : %4")
        .arg(QString::number(event.debugEventID),
             locale.toString(when, QStringLiteral("ddd dd MMM yy hh:mm:ss")), name, formatData(event));
}

void AssertLogView::debugEntryReceived(unsigned short id, const s_FullDebugJournalEvent &s)
{
    // Tested before the checksum: with lastFileEntry at 1022, an entry 1023 ends the file even
    // when its own contents are damaged. Entries that fail the check below reach neither the file
    // nor the view.
    if (id > lastFileEntry && mFile)
        finishFile(true);

    if (!records::trailingCrcOk(s)) {
        if (logg)
            logg->debug(this, QStringLiteral("Debug event crc wrong"));
        return;
    }

    if (logg)
        logg->debug(this, QStringLiteral("Event: %1, type: %2, datatype: %3, datacount: %4")
                              .arg(id)
                              .arg(s.event.eventType)
                              .arg(int(s.event.dataType))
                              .arg(s.event.dataCount));

    const QString line = formatEntry(s, tzOffset());
    if (mFile) {
        const QByteArray bytes = line.toUtf8() + QByteArrayLiteral("\r\n");
        if (mFile->write(bytes) != bytes.size()) {
            // The rest of the journal would go nowhere: drop the file now.
            std::unique_ptr<QSaveFile> file = std::move(mFile);
            // Reason and path are read while the file object still exists. Destroying it without
            // commit() discards what was written and leaves an older file of that name untouched.
            const QString reason = file->errorString();
            const QString path = file->fileName();
            file.reset();
            reportFileFailure(path, reason, true);
        }
    }
    ui->ptLog->appendPlainText(line);
}
