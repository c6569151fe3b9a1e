// Error packets: the panel could not carry out a request.

#include "protocol.h"

#include "errortexts.h"
#include "timersource.h"

#include <QDebug>
#include <cstring>

// Uses the known text for a code and otherwise builds one from its number, so the result is not
// empty. The number has at least two hexadecimal digits: code 7 gives 0x07, while 300 gives 0x12c,
// as the width is a minimum.
QString Protocol::firmwareUpdateErrorString(e_m_err code)
{
    const QString text = errorCodeText(code);
    if (!text.isEmpty())
        return text;
    return tr("Unknow error 0x%1").arg(uint(code), 2, 16, QLatin1Char('0'));
}

// The failure is logged first, whatever the operation. The failed operation then selects the
// handling, and those without a case go to onOtherError, which decides by the code. A case added
// here therefore replaces the handling by code for that operation, including its login signals.
void Protocol::parseErrorMessage(const s_UsbErrorPacket &packet)
{
    const e_m_err code = packet.errorCode;
    const unsigned short index = packet.index16;
    QString text = firmwareUpdateErrorString(code);
    logError(QStringLiteral("Error while operation 0x%1: %2").arg(QString::number(uint(packet.operId), 16), text));

    switch (packet.operId) {
    case _MenuConfigReadUser:
        if (code == USERS_ERROR_CRC_FAIL)
            logError(QStringLiteral("Проблема с CRC"));
        break;
    case _MenuConfigReadJournalEvent:
        onJournalReadError(code, index);
        break;
    case _MenuConfigReadFwHeader: {
        // The coordinator and the update page always get an answer: an
        // all-zero header with the requested image id.
        qDebug() << "case _MenuConfigReadFwHeader: in Protocol::parseErrorMessage";
        s_fw_info empty;
        std::memset(static_cast<void *>(&empty), 0, sizeof empty);
        emit firmwareVersion(index, empty);
        break;
    }
    case _UsbTakeOnPartition:
    case _UsbTakeOffPartition:
        // Missing rights are the one failure of these two operations that is also signalled;
        // others end with the log line above.
        if (code == ERR_LOGIN_ACCESS_ERROR) {
            logError(QStringLiteral("Недостаточно прав для совершения данной операции!"));
            emit errorOccurred(text);
        }
        break;
    case _MenuConfigGetSupportedSettingsVersions:
        logError(QStringLiteral("Error while _MenuConfigGetSupportedSettingsVersions"));
        break;
    case _MenuConfigWritePartition: {
        // These three codes concern the settings that were sent and change the title alone; the
        // text is that of the code in either case.
        const bool settingsError = code == ERR_PARTITION_SETTINGS_CHECK || code == ERR_PARTITION_SETTINGS_CHECK_NUM
                                   || code == ERR_PART_SETT_NAME_ALLREADY_USED;
        emit showWarning(text, settingsError ? tr("Error writing partition settings") : tr("Error"));
        break;
    }
    case _MenuConfigWriteUser:
        // The general text replaces that of the code, which has been logged above. The index in
        // userWriteRefused tells receivers which user was not stored.
        text = tr("Error writing user from configuration");
        logError(text);
        emit errorOccurred(text);
        emit userWriteRefused(index);
        break;
    case _Write_Firmware:
        // The code is signalled for each failed write. The pop-up is left out for the range below,
        // both ends included. This relies on the numeric order of e_m_err, so a new code placed
        // inside the range would lose its pop-up.
        emit writeFirmwareCodeError(code);
        // The update page reports the write and update failures itself.
        if (code < ERR_WR_FW_TO_EXT_FLASH_FAIL || code > ERR_UPDATE_FW_ABORTED)
            emit showWarning(text, tr("Error fw update"));
        break;
    case _StartUpdateFw:
    case _StopUpdateFw:
    case _EraseExtFlashFwBlock:
    case _FwUpdateStatus:
        emit writeFirmwareCodeError(code);
        break;
    default:
        onOtherError(code, text);
        break;
    }
}

void Protocol::onOtherError(e_m_err code, const QString &text)
{
    switch (code) {
    case ERR_WR_FW_WRONG_ADDRESS:
        logError(text);
        emit writeFirmwareCodeError(code);
        break;
    case ERR_LOGIN_OR_PASS_WRONG:
        // There is no logged-in user to name, so 255 is sent together with USER_ACCESS_NO.
        emit loginStatus(LOGIN_FAILED, 255, USER_ACCESS_NO);
        break;
    case ERR_LOGIN_REQUIRED:
        logError(QStringLiteral("Требуется ввод пароля"));
        emit loginRequired(-1);
        break;
    case ERR_LOGIN_ACCESS_ERROR:
        logError(QStringLiteral("Недостаточно прав для совершения данной операции!"));
        break;
    case ERR_RF_COORDINATOR_DISABLE:
        logError(QStringLiteral("Ошибка возникает при попытке отправки команд в выключенный координатор "
                                "(например команду разрешения конфигурирования датчиков)"));
        break;
    case ERR_MAX_SENSORS_QUANTITY:
        logError(QStringLiteral("Ошибка достигнуто максимальное количество датчиков"));
        // Reports that adding sensors has ended, with the signal that the wireless status also
        // uses.
        emit addSensorsStatus(false);
        break;
    case ERR_EXT_MEM_SETT_EMPTY:
        logError(text);
        emit memEmptyError(text);
        break;
    default:
        logError(text);
        break;
    }
}

void Protocol::onJournalReadError(e_m_err code, unsigned short entry)
{
    // A bad checksum or an empty entry would not change on another read, so an empty record is
    // delivered at once. Decryption and mutex failures may pass and are repeated.
    switch (code) {
    case ERR_WRONG_CRC:
        logWarning(QStringLiteral("CRC Error. Journal id: %1").arg(entry));
        emitEmptyJournalEntry(entry);
        break;
    case ERR_JOURNAL_EVT_EMPTY:
        logWarning(QStringLiteral("Journal event empty. Journal id: %1").arg(entry));
        emitEmptyJournalEntry(entry);
        break;
    case ERR_DECRYPT_DATA_ERR:
        repeatJournalEntry(entry, QStringLiteral("Decrypt journal data error. Journal id: %1").arg(entry));
        break;
    case ERR_MUTEX_TIMEOUT:
        repeatJournalEntry(entry, QStringLiteral("Mutex timeout error. Journal id: %1").arg(entry));
        break;
    default:
        logWarning(QStringLiteral("Unknown journal read error. Journal id: %1  error code: %2").arg(entry).arg(uint(code)));
        break;
    }
}

// A transient failure: the entry is asked for again after a pause, a bounded
// number of times; then it is given up and delivered empty, so that a
// journal read does not stall on it.
void Protocol::repeatJournalEntry(unsigned short entry, const QString &warningText)
{
    logWarning(warningText);
    const int repeats = m_journalRepeats.value(entry, 0);
    // With a limit of 3, the first three failures each schedule another read and store 1, 2 and 3.
    // The fourth finds 3, clears the count and delivers the entry empty, after four requests in
    // all. A limit of 0 gives up on the first failure.
    if (repeats >= m_journalRepeatLimit) {
        m_journalRepeats.remove(entry);
        logWarning(QStringLiteral("Journal id: %1 still failing after %2 repeats; taken as empty")
                       .arg(entry)
                       .arg(repeats));
        emitEmptyJournalEntry(entry);
        return;
    }
    m_journalRepeats.insert(entry, repeats + 1);
    // The entry is captured by value because this function has returned when the timer fires.
    m_timers->singleShot(m_journalRepeatDelayMs, this, [this, entry] { readJournal(entry); });
}

void Protocol::emitEmptyJournalEntry(unsigned short entry)
{
    // The same zeroed record that takeSettings yields for a bad checksum, so receivers can treat
    // both failures alike.
    s_FullJournalEventIsp0 empty;
    std::memset(static_cast<void *>(&empty), 0, sizeof empty);
    emit journalEntry(entry, empty);
}
