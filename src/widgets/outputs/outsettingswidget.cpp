/*
 * Edits the name and control program of one panel output in a modal window built around the shared
 * program editor. A record arrives through setSettings, which fills the inputs through
 * settingsUpdated and takes a snapshot of what they then show; hasEdits compares the inputs with
 * that snapshot. Saving goes the other way: the inputs are put back into m_record, which is
 * checksummed, sealed and handed to the protocol object. The window stays disabled until the first
 * record, and nothing is written before it.
 */
#include "outsettingswidget.h"

#include "contentawarelineedit.h"
#include "coordinatorcore.h"
#include "crc.h"
#include "outputsettingswidget.h"
#include "patterns.h"
#include "protocol.h"
#include "sharedvalidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cstring>

namespace {

// The name field holds at most 63 bytes of UTF-8 and its closing zero byte.
constexpr int nameField = 64;

// Counts UTF-8 bytes, not characters: 31 two-byte letters take 62 bytes and fit, 32 take 64 and do
// not, because the closing zero needs the last byte.
bool nameFits(const QString &text)
{
    return text.toUtf8().size() < nameField;
}

} // namespace

OutSettingsWidget::OutSettingsWidget(quint16 outputNumber, QWidget *parent)
    : BaseSettingsWidget(parent), m_outputNumber(outputNumber)
{
    setObjectName(QStringLiteral("OutSettingsWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Output settings"));

    auto *grid = new QGridLayout(this);
    auto *lblName = new QLabel(tr("Name:"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    leName = new ContentAwareLineEdit(this);
    leName->setObjectName(QStringLiteral("leName"));
    leName->setAccessibleName(QStringLiteral("leName"));
    leName->setValidator(sharedValidator(regExpName63bytes));
    leName->setCheckFunction(nameFits);
    grid->addWidget(lblName, 0, 0);
    grid->addWidget(leName, 0, 1);

    m_editor = new OutputSettingsWidget(this);
    m_editor->setObjectName(QStringLiteral("settingsWidget"));
    grid->addWidget(m_editor, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    pbSave = new QPushButton(tr("Save"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setAccessibleName(QStringLiteral("pbSave"));
    pbSave->setMinimumWidth(120);
    pbCancel = new QPushButton(tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAccessibleName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumWidth(120);
    buttons->addWidget(pbSave);
    buttons->addWidget(pbCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    m_editor->enableVolumeControl(false);
    m_editor->enableTemperatureMode();
    m_editor->enableHumidityMode();
    m_editor->enableCOMode();
    connect(m_editor, &OutputSettingsWidget::saveWidgetSettings, this, &OutSettingsWidget::saveWidgetSettings);
    connect(leName, &QLineEdit::editingFinished, this, [this] { setName(leName->text()); });
    connect(pbSave, &QPushButton::clicked, this, &OutSettingsWidget::saveSettings);
    connect(pbCancel, &QPushButton::clicked, this, &QWidget::close);
    setEnabled(false);
}

QString OutSettingsWidget::getName() const
{
    const char *bytes = reinterpret_cast<const char *>(m_record.name);
    const void *zero = std::memchr(bytes, 0, nameField);
    // A field with no zero byte is read at its full 64 bytes, so the read never runs past it.
    const int length = zero ? int(static_cast<const char *>(zero) - bytes) : nameField;
    return QString::fromUtf8(bytes, length);
}

void OutSettingsWidget::setName(const QString &name)
{
    QByteArray bytes = name.toUtf8();
    bytes.append('\0');
    if (bytes.size() > nameField)
        return;
    // The checksum covers all 64 bytes, so the tail must have a fixed value: "abc" gives 3 bytes,
    // a zero and 60 bytes of 0xFF.
    std::memset(m_record.name, 0xFF, nameField);
    std::memcpy(m_record.name, bytes.constData(), size_t(bytes.size()));
    m_record.crc32Name = crc32(m_record.name, nameField);
}

bool OutSettingsWidget::hasEdits() const
{
    if (!m_loaded)
        return false;
    // The program is compared with what the editor returned after the load, not with
    // m_record.sett, so a difference the editor itself introduces is not taken for a user edit.
    const s_OutputModeSett now = m_editor->settings();
    return leName->text() != m_shownName || std::memcmp(&now, &m_shownProgram, sizeof now) != 0;
}

void OutSettingsWidget::setSettings(const s_ExtMemDataOutput &record)
{
    // Before the first record m_loaded is still false, so this is false too and the inputs get
    // filled.
    const bool keepInputs = hasEdits();
    m_record = record;
    if (!keepInputs)
        settingsUpdated();
    m_loaded = true;
    setEnabled(true);
    // Viewing mode turns off Save but not the editor; with no coordinator the window counts as
    // writable.
    const bool writable = !pCoordinator || pCoordinator->writeAccess();
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    m_editor->setEnabled(writable);
    m_editor->setReadOnlyMode(!writable);
    pbSave->setEnabled(writable && !viewing);
}

void OutSettingsWidget::settingsUpdated()
{
    leName->setText(getName());
    leName->check();
    m_editor->setSettings(m_record.sett);
    m_editor->seOutputNumber(quint8(m_outputNumber));
    m_shownName = leName->text();
    m_shownProgram = m_editor->settings();
}

void OutSettingsWidget::setTactic(const s_EventsOutMode &tactic)
{
    m_editor->setTactic(tactic);
}

void OutSettingsWidget::saveWidgetSettings()
{
    if (!m_loaded || (pCoordinator && (!pCoordinator->writeAccess() || pCoordinator->isViewingMode())))
        return;
    // Reads the field again, since a save requested by the editor need not wait for
    // editingFinished. A name that is too long leaves the stored one in place.
    setName(leName->text());
    m_record.sett = m_editor->settings();
    m_record.crc32Name = crc32(m_record.name, nameField);
    // Sealed as every settings record sent: end and reserved bytes zero,
    // version 1/1, the CRC-32.
    records::prepareToSend(m_record);
    // The saved values become the new snapshot, so they no longer count as edits when the panel
    // sends the record again.
    m_shownName = leName->text();
    m_shownProgram = m_record.sett;
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->writeOutputData(m_outputNumber, m_record);
}

void OutSettingsWidget::saveSettings()
{
    saveWidgetSettings();
    close();
}
