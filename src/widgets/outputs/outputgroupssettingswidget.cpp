/*
 * Shows the output groups in a table and hands edited names to the bound settings object. Names
 * come from that object into the cells, while states go straight from the protocol to the status
 * column. Typing reaches a cell through an editor laid over it or the line under the table, and
 * both keep the name within its byte limit. An open editor holds back refreshes of the names;
 * onItemSelectionChanged() closes it and stores its text, so saving runs that first. The row
 * number is the group index throughout.
 */
#include "outputgroupssettingswidget.h"

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "logger.h"
#include "patterns.h"
#include "protocol.h"
#include "resourceicon.h"
#include "settingspagelayout.h"
#include "sharedvalidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>

namespace {

// The panel reports the state of its groups from software 2.0 on.
constexpr int groupStatusSoftVersion = 512;
// How long the window stays disabled while the panel takes the emptied names.
constexpr int resetPauseMs = 2000;
// Counted in UTF-8 bytes, not characters, and a name stays below it: 63 Latin letters fit, but
// only 31 Cyrillic ones, as 32 already take 64 bytes.
constexpr int nameFieldBytes = 64;

void setStatus(QLabel *label, const QString &text, const char *colour)
{
    label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    label->setText(text);
}

} // namespace

OutputGroupsSettingsWidget::OutputGroupsSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("OutputGroupsSettingsWidget"));
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("Output groups names"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumHeight(20);
    grid->addWidget(label, 0, 0, 1, 3);

    twNames = new QTableWidget(groupCount, 3, this);
    twNames->setObjectName(QStringLiteral("twNames"));
    twNames->setAccessibleName(QStringLiteral("OutputGroupsNamesTable"));
    // Wide enough for the three columns; the height follows the window,
    // which keeps its smallest size on small screens.
    twNames->setMinimumWidth(500);
    twNames->setFocusPolicy(Qt::NoFocus);
    twNames->setHorizontalHeaderLabels({tr("Output group"), tr("Status"), tr("Name")});
    twNames->horizontalHeader()->setDefaultSectionSize(150);
    twNames->horizontalHeader()->setStretchLastSection(true);
    // Names are edited in an editor the page places itself.
    twNames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(twNames, 1, 0, 1, 3);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAccessibleName(QStringLiteral("OutputGroupsStatus"));
    grid->addWidget(lblStatus, 2, 0, 1, 3);

    pbSave = new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")), tr("Save"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setAccessibleName(QStringLiteral("OutputGroupsBtnSave"));
    pbSave->setMinimumSize(200, 30);
    pbReset = new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset"), this);
    pbReset->setObjectName(QStringLiteral("pbReset"));
    pbReset->setAccessibleName(QStringLiteral("OutputGroupsBtnReset"));
    pbReset->setMinimumSize(200, 30);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pbSave);
    buttons->addWidget(pbReset);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 3);

    lblCurrTitle = new QLabel(tr("Output group"), this);
    lblCurrTitle->setObjectName(QStringLiteral("lblCurrTitle"));
    lblCurrTitle->setAccessibleName(QStringLiteral("labelCurrentOutputGroupTitle"));
    leName = new QLineEdit(this);
    leName->setObjectName(QStringLiteral("leName"));
    leName->setAccessibleName(QStringLiteral("lineCurrentOutputGroupName"));
    pbConfirm = new QPushButton(tr("Confirm"), this);
    pbConfirm->setObjectName(QStringLiteral("pbConfirm"));
    pbConfirm->setAccessibleName(QStringLiteral("btnConfirmOutputGroupName"));
    grid->addWidget(lblCurrTitle, 4, 0);
    grid->addWidget(leName, 4, 1);
    grid->addWidget(pbConfirm, 4, 2);
    grid->setRowStretch(1, 1);

    // Handlers and refreshes use the items of the table without a null check, so its cells have to
    // be filled before the connections below.
    initTable();
    leName->setValidator(new QRegularExpressionValidator(regExpName63bytes, leName));
    // textEdited is emitted for typing only, so the setText() calls in onTextChanged() do not
    // start this again. The text passed on is the one already trimmed.
    connect(leName, &QLineEdit::textEdited, this, [this](const QString &text) {
        onTextChanged(text);
        if (currEdit)
            currEdit->setText(leName->text());
        else if (currItem)
            currItem->setText(leName->text());
    });
    connect(leName, &QLineEdit::returnPressed, this, &OutputGroupsSettingsWidget::onItemSelectionChanged);
    connect(pbConfirm, &QPushButton::clicked, this, &OutputGroupsSettingsWidget::onItemSelectionChanged);
    connect(pbSave, &QPushButton::clicked, this, &OutputGroupsSettingsWidget::saveSettings);
    connect(pbReset, &QPushButton::clicked, this, &OutputGroupsSettingsWidget::onResetSettings);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::ready, this, &OutputGroupsSettingsWidget::onReady);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &OutputGroupsSettingsWidget::disconnected);
        connect(pCoordinator, &CoordinatorCore::readyGroupOutputsNames, this, &OutputGroupsSettingsWidget::showNames);
    }
    // A click selects the row before the double click is reported, so currItem is set when the
    // editor is to open.
    connect(twNames, &QTableWidget::cellDoubleClicked, this, &OutputGroupsSettingsWidget::onCellDoubleClicked);
    connect(twNames, &QTableWidget::itemSelectionChanged, this, &OutputGroupsSettingsWidget::onItemSelectionChanged);
    lblCurrTitle->hide();
    leName->hide();
    pbConfirm->hide();
    updateButtons();
}

void OutputGroupsSettingsWidget::initTable()
{
    for (int row = 0; row < groupCount; ++row) {
        const int n = row + 1;
        auto *title = new QTableWidgetItem(tr("Group %1").arg(n));
        title->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        title->setData(Qt::AccessibleTextRole, QStringLiteral("OutputGroupsTitle%1").arg(n));
        auto *status = new QTableWidgetItem(tr("Unknown"));
        status->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        status->setData(Qt::AccessibleTextRole, QStringLiteral("OutputGroupsStatus%1").arg(n));
        auto *name = new QTableWidgetItem;
        // The table does not start editing on its own, so this flag serves as the mark that
        // onCellDoubleClicked() checks and viewing mode takes away.
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        name->setData(Qt::AccessibleTextRole, QStringLiteral("OutputGroupsName%1").arg(n));
        twNames->setItem(row, Title, title);
        twNames->setItem(row, Status, status);
        twNames->setItem(row, Name, name);
    }
}

// The result depends on the bound object and on canSave(), so this runs again after binding and
// after login.
void OutputGroupsSettingsWidget::updateButtons()
{
    pbSave->setEnabled(pSettings && settingspage::canSave());
    pbReset->setEnabled(pSettings && settingspage::canSave());
}

// With null the buttons go grey and the cells keep their texts. Binding the same object again adds
// no second connection.
void OutputGroupsSettingsWidget::setSettings(OutputGroupsSettings *settings)
{
    if (logg)
        logg->debug(this, QStringLiteral("Settings binded"));
    pSettings = settings;
    if (settings) {
        connect(settings, &OutputGroupsSettings::memEmptyError, this, &OutputGroupsSettingsWidget::showError,
                Qt::UniqueConnection);
        connect(settings, &OutputGroupsSettings::settingsUpdated, this,
                &OutputGroupsSettingsWidget::onSettingsUpdated, Qt::UniqueConnection);
        showNames();
    }
    updateButtons();
}

OutputGroupsSettings *OutputGroupsSettingsWidget::settings() const
{
    return pSettings;
}

void OutputGroupsSettingsWidget::onReady()
{
    // The protocol lives as long as the program: each connection is made
    // once, however many logins follow.
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    // Connected before the names are requested below, so that the answers find their handlers.
    if (protocol) {
        connect(protocol, &Protocol::outGroupSettings, this, &OutputGroupsSettingsWidget::onGroupReceived,
                Qt::UniqueConnection);
        connect(protocol, &Protocol::outGroupStatus, this, &OutputGroupsSettingsWidget::onGroupStatus,
                Qt::UniqueConnection);
        connect(protocol, &Protocol::errorOccurred, this, &OutputGroupsSettingsWidget::showError,
                Qt::UniqueConnection);
        connect(protocol, &Protocol::memEmptyError, this, &OutputGroupsSettingsWidget::showError,
                Qt::UniqueConnection);
    }
    setEnabled(true);
    updateButtons();
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    if (pSettings && !viewing) {
        for (int group = 0; group < groupCount; ++group)
            pSettings->readName(group);
    }
}

// Takes the name from the settings object rather than from the record, then asks for the state of
// the same group, which arrives in onGroupStatus().
void OutputGroupsSettingsWidget::onGroupReceived(int group, const s_ExtMemDataOutGroup &)
{
    // The object has taken the record (name and schedule) already.
    if (group < 0 || group >= groupCount)
        return;
    // An editor open on any row holds back this update, not only one on the row of the group.
    if (!currEdit && pSettings)
        twNames->item(group, Name)->setText(pSettings->getGroupName(group));
    if (pCoordinator && pCoordinator->compatProxy().softVersion() >= groupStatusSoftVersion
        && pCoordinator->protocol())
        pCoordinator->protocol()->sendToDevice(_MenuConfigReadOutGroupStatus, static_cast<unsigned short>(group));
}

void OutputGroupsSettingsWidget::onGroupStatus(int group, const s_OutGroups &status)
{
    // An index outside the table is dropped here, before item() could return null for it.
    if (group < 0 || group >= groupCount)
        return;
    twNames->item(group, Status)->setText(status.state != 0 ? tr("Enabled") : tr("Disabled"));
}

void OutputGroupsSettingsWidget::showError(const QString &text)
{
    setStatus(lblStatus, text, "red");
}

// Overwrites the name cells with the stored names, dropping edits not yet saved;
// cancelChangedSettings() relies on this. Does nothing while an editor is open, so typing is not
// disturbed.
void OutputGroupsSettingsWidget::showNames()
{
    if (!pSettings || currEdit)
        return;
    for (int row = 0; row < groupCount; ++row)
        twNames->item(row, Name)->setText(pSettings->getGroupName(row));
}

void OutputGroupsSettingsWidget::onSettingsUpdated()
{
    showNames();
    if (pCoordinator && pCoordinator->isViewingMode()) {
        for (int row = 0; row < groupCount; ++row)
            twNames->item(row, Name)->setFlags(Qt::ItemIsEnabled);
        lblCurrTitle->hide();
        leName->hide();
        pbConfirm->hide();
    }
}

void OutputGroupsSettingsWidget::disconnected()
{
    setStatus(lblStatus, QString(), "black");
    // Closes an open editor first; its text would otherwise be written into the blanked cell
    // later.
    onItemSelectionChanged();
    for (int row = 0; row < groupCount; ++row)
        twNames->item(row, Name)->setText(QString());
}

// Opens an editor over the name cell. It needs a selected row, write access and a cell still
// marked editable.
void OutputGroupsSettingsWidget::onCellDoubleClicked(int row, int col)
{
    if (col != Name || !currItem || !settingspage::writeAccess()
        || !(twNames->item(row, Name)->flags() & Qt::ItemIsEditable))
        return;
    // The index remembers the edited cell, since the selection may have moved on by the time the
    // text is stored.
    currIndex = twNames->model()->index(row, Name);
    auto *editor = new QLineEdit(currItem->text(), twNames);
    editor->setAccessibleName(QStringLiteral("OutputGroupsEdit%1").arg(row + 1));
    editor->setValidator(sharedValidator(regExpName63bytes));
    currEdit = editor;
    connect(editor, &QLineEdit::editingFinished, this, &OutputGroupsSettingsWidget::onItemSelectionChanged);
    connect(editor, &QLineEdit::textChanged, this, &OutputGroupsSettingsWidget::onTextChanged);
    // The table now owns the editor and deletes it when the index widget is replaced or removed.
    twNames->setIndexWidget(currIndex, editor);
    lblStatus->clear();
    editor->setFocus();
}

// Stores the text of an open editor in its cell, then points currItem and the line below at the
// current row. Return, Confirm, saving and a disconnect lead here too; without an open editor only
// the second half runs.
void OutputGroupsSettingsWidget::onItemSelectionChanged()
{
    if (currItem && currEdit && currIndex.isValid()) {
        QLineEdit *editor = currEdit;
        // Cleared before the editor is removed: removal can take its focus and emit
        // editingFinished, which calls this method again, and the null pointer stops a second
        // round.
        currEdit = nullptr;
        // Goes to the row where the editor was opened: with row 2 edited and row 5 now current,
        // the text lands in row 2.
        twNames->item(currIndex.row(), Name)->setText(editor->text());
        twNames->setIndexWidget(currIndex, nullptr);
    }
    const int row = twNames->currentRow();
    if (row >= 0) {
        currItem = twNames->item(row, Name);
        lblCurrTitle->setText(twNames->item(row, Title)->text());
        leName->setText(currItem->text());
    }
}

// Keeps a name at 63 UTF-8 bytes at most and mirrors it in the line under the table. Forty
// Cyrillic letters take 80 bytes; the first 64 hold 32 letters, and dropping the last leaves 31
// letters in 62 bytes.
void OutputGroupsSettingsWidget::onTextChanged(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() < nameFieldBytes) {
        leName->setText(text);
        return;
    }
    // The cut goes by bytes and may split a character: one Latin letter and 32 Cyrillic ones make
    // 65 bytes, so the 64th byte is half a letter.
    QByteArray head = bytes.left(nameFieldBytes);
    const int zero = head.indexOf('\0');
    if (zero >= 0)
        head.truncate(zero);
    QString cut = QString::fromUtf8(head);
    // A character whose bytes were cut decodes as a replacement character;
    // it goes whole, and the name stays below 64 bytes.
    cut.chop(1);
    while (cut.toUtf8().size() >= nameFieldBytes)
        cut.chop(1);
    // setText() emits textChanged and so calls this method again; the shortened text then passes
    // the size check, and it ends there.
    if (currEdit && currEdit->text() != cut)
        currEdit->setText(cut);
    leName->setText(cut);
}

void OutputGroupsSettingsWidget::saveSettings()
{
    if (!pSettings || !settingspage::canSave())
        return;
    // Brings text still in an open editor into its cell, as only the cells are read below.
    onItemSelectionChanged();
    for (int row = 0; row < groupCount; ++row)
        pSettings->setGroupName(row, twNames->item(row, Name)->text());
    pSettings->saveSettings();
    setStatus(lblStatus, tr("Names saved"), "black");
}

// Reads the open editor in place of its cell, so text not yet stored in the cell counts as a
// change too.
bool OutputGroupsSettingsWidget::checkChanges()
{
    if (!pSettings)
        return false;
    for (int row = 0; row < groupCount; ++row) {
        const QString shown = currEdit && currIndex.row() == row ? currEdit->text() : twNames->item(row, Name)->text();
        if (shown != pSettings->getGroupName(row))
            return true;
    }
    return false;
}

void OutputGroupsSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

void OutputGroupsSettingsWidget::cancelChangedSettings()
{
    // The editor goes without its text being stored. currEdit is cleared first, because
    // showNames() does nothing while it is set and removal could otherwise store the text after
    // all.
    if (currEdit) {
        QLineEdit *editor = currEdit;
        currEdit = nullptr;
        twNames->setIndexWidget(currIndex, nullptr);
        Q_UNUSED(editor)
    }
    showNames();
}

void OutputGroupsSettingsWidget::onResetSettings()
{
    if (!pSettings || !settingspage::canSave())
        return;
    if (!settingspage::confirmReset())
        return;
    if (logg)
        logg->debug(this, QStringLiteral("Reset output group names"));
    // The panel takes the sixteen emptied names while the window waits,
    // without holding up the event loop.
    QWidget *window = this->window();
    window->setEnabled(false);
    // The window is the context of the timer: if it is destroyed within the two seconds, the
    // callback is dropped instead of running on a dead pointer.
    QTimer::singleShot(resetPauseMs, window, [window] { window->setEnabled(true); });
    for (int group = 0; group < groupCount; ++group)
        pSettings->setGroupName(group, QString());
    pSettings->saveSettings();
    showNames();
}
