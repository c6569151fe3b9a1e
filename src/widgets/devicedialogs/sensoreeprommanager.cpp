/*
 * Builds fixed-size requests from the input fields, sends them through the panel's link and shows
 * the outcome in the label. A read is a two-step exchange: read() sends the request, notes the
 * pending address, locks the inputs and starts a timer, and then either onReply or readTimedOut
 * clears the pending address and unlocks them. Whichever comes first ends the read, and the other
 * finds nothing pending. write() asks for confirmation and sends without waiting for a reply. Both
 * save the inputs, which the constructor restores.
 */
#include "sensoreeprommanager.h"

#include "coordinatorcore.h"
#include "messageboxu.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "sensor.h"
#include "timersource.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QTextEdit>

namespace {

constexpr uint8_t readType = 6;
constexpr uint8_t writeType = 7;

// Saving and restoring both open their store here, so they cannot drift apart. Returning by value
// relies on guaranteed copy elision, as QSettings can be neither copied nor moved.
QSettings eepromSettings()
{
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
}

// Pads to at least two lower-case digits: 5 becomes "05", 0x7A becomes "7a" and 0x1234 stays
// "1234".
QString hexAddress(int address)
{
    return QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0'));
}

} // namespace

SensorEepromManager::SensorEepromManager(int sensorId, QWidget *parent, TimerSource *timers)
    : QWidget(parent)
    , id(sensorId)
{
    setObjectName(QStringLiteral("SensorEepromManager"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("EEPROM manager"));
    resize(338, 257);
    setMinimumSize(300, 250);
    setMaximumSize(338, 257);

    leSensor = new QLineEdit(this);
    leSensor->setObjectName(QStringLiteral("leSensor"));
    leSensor->setReadOnly(true);
    leSensor->setFrame(false);
    QString sensorText = QString::number(id + 1);
    const PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    // The id is an int while the model takes 8 bits, so values outside 0 to 255 are kept from the
    // cast and show only the number, counted from one.
    if (const Sensor::SPtr device = model && id >= 0 && id < 256 ? model->sensor(uint8_t(id)) : Sensor::SPtr())
        sensorText += QStringLiteral(" : ") + (device->name().isEmpty() ? device->typeName() : device->name());
    leSensor->setText(sensorText);
    cbAddress = new QComboBox(this);
    cbAddress->setObjectName(QStringLiteral("cbAddress"));
    cbAddress->setEditable(true);
    // Typed addresses are used but do not become new entries of the list.
    cbAddress->setInsertPolicy(QComboBox::NoInsert);
    cbAddress->addItems({tr("Assert code (0x7A)"), tr("Reset code (0x7B)"), tr("HEKTO Stats (0x50)")});
    sbLength = new QSpinBox(this);
    sbLength->setObjectName(QStringLiteral("sbLength"));
    sbLength->setRange(1, maxDataBytes);
    leData = new QLineEdit(this);
    leData->setObjectName(QStringLiteral("leData"));
    // Ten digits make the five bytes that a request can carry. The line edit is the validator's
    // parent and deletes it.
    leData->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]{0,10}")),
                                                         leData));
    teData = new QTextEdit(this);
    teData->setObjectName(QStringLiteral("teData"));
    teData->setReadOnly(true);
    lblGIF = new QLabel(this);
    lblGIF->setObjectName(QStringLiteral("lblGIF"));
    lblGIF->setAlignment(Qt::AlignCenter);
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(100);
        return b;
    };
    pbRead = button("pbRead", tr("Read"));
    pbWrite = button("pbWrite", tr("Write"));
    pbCancel = button("pbCancel", tr("Cancel"));
    movie = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);

    auto *grid = new QGridLayout(this);
    auto *inner = new QGridLayout;
    inner->addWidget(new QLabel(tr("Sensor"), this), 0, 0);
    inner->addWidget(leSensor, 0, 1);
    inner->addWidget(new QLabel(tr("Address (HEX)"), this), 1, 0);
    inner->addWidget(cbAddress, 1, 1);
    inner->addWidget(new QLabel(tr("Length to read (Bytes)"), this), 2, 0);
    inner->addWidget(sbLength, 2, 1);
    inner->addWidget(new QLabel(tr("Data to write (HEX)"), this), 3, 0);
    inner->addWidget(leData, 3, 1);
    inner->addWidget(new QLabel(tr("Read data (HEX)"), this), 4, 0);
    inner->addWidget(teData, 4, 1);
    grid->addLayout(inner, 0, 0, 1, 3);
    grid->addWidget(lblGIF, 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->addWidget(pbRead, 2, 0);
    grid->addWidget(pbWrite, 2, 1);
    grid->addWidget(pbCancel, 2, 2);

    // The address text: a hexadecimal number of up to four digits, or one of
    // the listed addresses.
    connect(cbAddress, &QComboBox::editTextChanged, this, [this](const QString &text) {
        static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{0,4}$"));
        // Listed entries hold letters and brackets that are not hexadecimal, so they are exempted
        // before the digit check. Other text is reduced to its first four hexadecimal digits:
        // "12g4" becomes "124".
        if (cbAddress->findText(text) < 0 && !hex.match(text).hasMatch()) {
            // Setting the text would emit editTextChanged again and re-enter this handler.
            const QSignalBlocker blocker(cbAddress);
            QString digits = text;
            digits.remove(QRegularExpression(QStringLiteral("[^0-9a-fA-F]")));
            cbAddress->setEditText(digits.left(4));
        }
    });

    // Runs after the handler above is connected, so a restored address passes the same filter as a
    // typed one.
    restoreSettings();
    m_timeout = (timers ? timers : TimerSource::system())->createTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &SourceTimer::timeout, this, &SensorEepromManager::readTimedOut);
    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(pbRead, &QPushButton::clicked, this, &SensorEepromManager::read);
    connect(pbWrite, &QPushButton::clicked, this, &SensorEepromManager::write);
    if (Protocol *link = pCoordinator ? pCoordinator->protocol() : nullptr)
        connect(link, &Protocol::readSensorEepromFrom, this, &SensorEepromManager::onReply);
}

SensorEepromManager::~SensorEepromManager() = default;

// Takes the part in brackets if there is one, strips "0x" and reads the rest as hexadecimal.
// "Assert code (0x7A)" gives 122 and a typed "1F40" gives 8000. If the closing bracket is absent,
// everything after the opening one is used. The result lies within 0 to 0xFFFF.
int SensorEepromManager::address() const
{
    QString text = cbAddress->currentText();
    const int open = text.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const int end = text.indexOf(QLatin1Char(')'), open + 1);
        text = text.mid(open + 1, end < 0 ? -1 : end - open - 1);
    }
    text.remove(QStringLiteral("0x"), Qt::CaseInsensitive);
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value & 0xFFFF : 0;
}

// Cancel is left out, so the window can still be closed while a read waits.
void SensorEepromManager::blockLines(bool block)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cbAddress, sbLength, leData, teData, pbRead, pbWrite})
        w->setEnabled(!block);
}

void SensorEepromManager::saveSettings()
{
    QSettings settings = eepromSettings();
    // The text is stored rather than the number, so a listed entry comes back under its name.
    settings.setValue(QStringLiteral("eepromAddress"), cbAddress->currentText());
    settings.setValue(QStringLiteral("eepromLength"), sbLength->value());
    settings.setValue(QStringLiteral("eepromData"), leData->text());
    settings.sync();
}

void SensorEepromManager::restoreSettings()
{
    QSettings settings = eepromSettings();
    const QString address = settings.value(QStringLiteral("eepromAddress")).toString();
    // With nothing stored, the combo box keeps its first listed address.
    if (!address.isEmpty())
        cbAddress->setCurrentText(address);
    // The spin box begins at 1, so the default of 0 ends up as a length of 1.
    sbLength->setValue(settings.value(QStringLiteral("eepromLength"), 0).toInt());
    leData->setText(settings.value(QStringLiteral("eepromData")).toString());
}

// Layout: type, address low byte, address high byte, length, then zeros up to ten bytes. Reading 5
// bytes at 0x1234 gives 06 34 12 05 and six zeros. The length is not checked here; in read() the
// spin box keeps it within 1 to 5.
QByteArray SensorEepromManager::readRequest(int address, int length)
{
    QByteArray request(requestSize, '\0');
    request[0] = char(readType);
    request[1] = char(address & 0xFF);
    request[2] = char((address >> 8) & 0xFF);
    request[3] = char(length);
    return request;
}

// Reuses the read layout, changes the type and puts the data from byte 4 on. Data beyond five
// bytes is cut, and the length byte is cut with it. Writing A1 B2 at 0x0050 gives 07 50 00 02 A1
// B2 and four zeros.
QByteArray SensorEepromManager::writeRequest(int address, const QByteArray &data)
{
    QByteArray request = readRequest(address, int(qMin(data.size(), maxDataBytes)));
    request[0] = char(writeType);
    for (int i = 0; i < data.size() && i < maxDataBytes; ++i)
        request[4 + i] = data.at(i);
    return request;
}

// The leading zero matters because fromHex needs whole pairs: "abc" becomes "0abc" and yields the
// bytes 0A BC.
QByteArray SensorEepromManager::hexBytes(const QString &text)
{
    QString digits = text;
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    return QByteArray::fromHex(digits.toLatin1());
}

// -1 means idle. address() is never negative, so a pending read at address 0 still counts as
// reading.
bool SensorEepromManager::reading() const
{
    return m_pendingAddress >= 0;
}

void SensorEepromManager::read()
{
    Protocol *link = pCoordinator ? pCoordinator->protocol() : nullptr;
    // One read at a time: a second request would make it unclear which one a reply belongs to,
    // since onReply matches by device alone.
    if (!link || reading())
        return;
    const QByteArray request = readRequest(address(), sbLength->value());
    saveSettings();
    // Marked as pending before the request goes out, because onReply ignores replies while nothing
    // is pending.
    m_pendingAddress = address();
    link->sendToDevice(_MenuConfigReadSensorEeprom, quint16(id),
                       reinterpret_cast<const unsigned char *>(request.constData()), request.size());
    // A label shows either a movie or a text, so the setText calls that end a read also remove the
    // animation.
    lblGIF->setMovie(movie);
    movie->start();
    teData->clear();
    blockLines(true);
    m_timeout->start(readTimeoutMs);
}

void SensorEepromManager::readTimedOut()
{
    if (!reading())
        return;
    // Clearing the pending address makes a reply that comes after the timeout be ignored.
    m_pendingAddress = -1;
    movie->stop();
    blockLines(false);
    lblGIF->setText(tr("The device did not answer the read in time"));
}

void SensorEepromManager::onReply(unsigned short device, const s_SensEEPromData &record)
{
    // Only the answer of the device this window reads, while its read waits.
    if (!reading() || device != unsigned(id))
        return;
    // The read is over whatever the record holds, so the state, timer and inputs are reset before
    // the length check can return.
    m_pendingAddress = -1;
    m_timeout->stop();
    blockLines(false);
    movie->stop();
    // Checked before the bytes are copied, since the copy below takes as many bytes from the
    // record as its length field says.
    if (record.len > maxDataBytes) {
        lblGIF->setText(tr("The device answered %1 bytes; at most %2 fit the reply").arg(record.len).arg(maxDataBytes));
        return;
    }
    lblGIF->setText(tr("From %1 received %2 bytes").arg(hexAddress(record.adr)).arg(record.len));
    const QByteArray bytes(reinterpret_cast<const char *>(record.data), record.len);
    teData->setPlainText(QString::fromLatin1(bytes.toHex()));
}

void SensorEepromManager::write()
{
    Protocol *link = pCoordinator ? pCoordinator->protocol() : nullptr;
    // A link implies a coordinator, so the two later tests can use the pointer. Writing needs
    // write access and must not happen in viewing mode; reading has no such condition.
    if (!link || !pCoordinator->writeAccess() || pCoordinator->isViewingMode()) {
        MessageBoxU::makeWarning(tr("Writing the device memory needs a panel and the right to write to it."),
                                 tr("EEPROM manager"));
        return;
    }
    // Data and address are taken once, before the question, so what the user confirms is what is
    // sent.
    const QByteArray data = hexBytes(leData->text());
    const int target = address();
    const QString question = tr("Write %1 bytes into the memory of device %2 at address %3?")
                                 .arg(data.size())
                                 .arg(id + 1)
                                 .arg(hexAddress(target));
    // Any answer but Yes leaves before the settings are saved or anything is sent.
    if (MessageBoxU::makeQuestion(question, tr("EEPROM manager"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QByteArray request = writeRequest(target, data);
    lblGIF->setText(tr("In %1 written %2 bytes").arg(hexAddress(target)).arg(data.size()));
    saveSettings();
    link->sendToDevice(_MenuConfigWriteSensorEeprom, quint16(id),
                       reinterpret_cast<const unsigned char *>(request.constData()), request.size());
}
