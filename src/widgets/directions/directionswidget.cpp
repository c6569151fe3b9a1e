/*
 * Shows the directions as a table with their channel states beside an editor for the chosen one,
 * and asks about unsaved edits before another row is loaded. Panel records arrive through
 * settingsUpdated(), which fills in names and event counts, while statusUpdated() paints the icons
 * and event texts. The row number doubles as the direction id throughout. The editor is made late:
 * until it exists, what it would have been told is kept in flags, and editor() replays them in
 * order. loadingInProgress, set on disconnection or at the start of a load, keeps row presses from
 * changing the selected direction until the panel is ready or the load has finished.
 */
#include "directionswidget.h"

#include "coordinatorcore.h"
#include "directionsettings.h"
#include "directionsettingswidget.h"
#include "journal.h"
#include "kestrincompatproxy.h"
#include "logger.h"
#include "messageboxu.h"
#include "protocol.h"
#include "resourceicon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>

namespace {

// Column 0 holds the name and columns 1 to 3 the channels, so channel k sits in column k + 1 and
// the event text comes last.
constexpr int kEventColumn = 4;
// Stored in a status cell when it is made, before a channel state has been recorded in it.
constexpr int kNoState = -1;

// A state without a case of its own, a disabled channel among them, gets the gray circle.
QString stateIcon(int state)
{
    switch (state) {
    case dirChStatusOK:
        return QStringLiteral("://images/circle_green.svg");
    case dirChStatusTimeout:
        return QStringLiteral("://images/circle_red.svg");
    case dirChStatusCheck:
    case dirChStatusWaitConnection:
        return QStringLiteral("://images/circle_orange.svg");
    default:
        return QStringLiteral("://images/circle_gray.svg");
    }
}

// Returns the cell at this place, making it on first use, since clearContents() deletes the items
// and leaves the rows. `data` is stored only in a new cell: an existing one keeps its recorded
// state, which statusUpdated() needs for comparing old with new. The table owns the item once it
// is set.
QTableWidgetItem *centredCell(QTableWidget *table, int row, int column, const QVariant &data)
{
    QTableWidgetItem *cell = table->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        cell->setData(Qt::UserRole, data);
        table->setItem(row, column, cell);
    }
    return cell;
}

} // namespace

// Builds the page and connects it to the coordinator. Without a coordinator the widgets still
// work, but nothing from a panel reaches them.
DirectionsWidget::DirectionsWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DirectionsWidget"));
    setWindowTitle(tr("Form"));
    resize(800, 546);
    auto *grid = new QGridLayout(this);
    auto *eventLine = new QHBoxLayout;
    label = new QLabel(tr("Handled event:"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    leHandeledEvent = new QLineEdit(this);
    leHandeledEvent->setObjectName(QStringLiteral("leHandeledEvent"));
    leHandeledEvent->setReadOnly(true);
    leHandeledEvent->setMinimumHeight(30);
    eventLine->addWidget(label);
    eventLine->addWidget(leHandeledEvent);
    grid->addLayout(eventLine, 0, 0);
    pbResetTranslations =
        new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset translations"), this);
    pbResetTranslations->setObjectName(QStringLiteral("pbResetTranslations"));
    pbResetTranslations->setMinimumSize(200, 30);
    grid->addWidget(pbResetTranslations, 0, 1);

    // The table becomes the first pane by having the splitter as its parent; the editor takes the
    // second place in the same way when editor() makes it.
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);
    twDirections = new QTableWidget(0, 5, splitter);
    twDirections->setObjectName(QStringLiteral("twDirections"));
    twDirections->setHorizontalHeaderLabels(
        {tr("Direction name"), tr("Main"), tr("Reserve 1"), tr("Reserve 2"), tr("Event")});
    // Tall enough for the panel's ten rows (it has no vertical scroll bar);
    // the main window scrolls the page where the window is smaller.
    twDirections->setMinimumSize(450, 490);
    twDirections->setMaximumWidth(600);
    twDirections->setFocusPolicy(Qt::NoFocus);
    twDirections->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    twDirections->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    twDirections->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    twDirections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twDirections->setSelectionMode(QAbstractItemView::SingleSelection);
    twDirections->setSelectionBehavior(QAbstractItemView::SelectRows);
    twDirections->setShowGrid(false);
    twDirections->verticalHeader()->hide();
    twDirections->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= 3; ++column)
        twDirections->setColumnWidth(column, 60);
    for (int column = 1; column <= kEventColumn; ++column)
        twDirections->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    // The editor beside the table is made when first needed (editor()); its
    // making is logged now, with the page's.
    DirectionSettingsWidget::logMaking();
    grid->addWidget(splitter, 1, 0, 1, 2);

    connect(twDirections, &QTableWidget::cellPressed, this, [this](int row, int column) { onCellPressed(row, column); });
    connect(pbResetTranslations, &QPushButton::clicked, this, &DirectionsWidget::onResetTranslations);
    if (pCoordinator) {
        // The editor, once made, follows the edition itself; until then the
        // page keeps that it was announced.
        connect(pCoordinator, &CoordinatorCore::setKestrinType, this, [this] {
            // Once the editor exists it listens for itself, so the flag matters only to a later
            // editor().
            if (!settingsWidget)
                m_editionAnnounced = true;
        });
        // A panel found: the editor is made on the event loop's next turn,
        // while the installer logs in, rather than with the first direction
        // the load brings.
        connect(pCoordinator, &CoordinatorCore::deviceFound, this,
                [this] { QTimer::singleShot(0, this, [this] { editor(); }); });
        // A new login may bring the same protocol object again; the unique connection keeps
        // statusUpdated() from running twice for one status.
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, [this] {
            if (Protocol *protocol = pCoordinator->protocol())
                connect(protocol, &Protocol::channelStatus, this, &DirectionsWidget::statusUpdated,
                        Qt::UniqueConnection);
            setEnabled(pCoordinator->writeAccess());
        });
        // The rows stay and only their items go. With the loading flag set, a press on an empty
        // row does not load a direction until the panel is ready again.
        connect(pCoordinator, &CoordinatorCore::disconnected, this, [this] {
            loadingInProgress = true;
            twDirections->clearContents();
        });
        connect(pCoordinator, &CoordinatorCore::ready, this, [this] {
            // An editor follows the panel's readiness from the first edition
            // on.
            if (!settingsWidget && m_editionAnnounced)
                m_readyAfterEdition = true;
            // Must be cleared before onCellPressed() below, which would otherwise return without
            // loading the row.
            loadingInProgress = false;
            // Moving the current cell from code does not emit cellPressed, hence the direct call
            // to onCellPressed() that follows.
            twDirections->setCurrentCell(0, 0);
            currentRow = 0;
            onCellPressed(0, 0);
        });
        connect(pCoordinator, &CoordinatorCore::lockSettingsChanged, this, &DirectionsWidget::onLockSettingsChanged);
    }
}

// Switches the page to another settings model, or to none with null. The table is emptied only
// when the model really changes, so passing the same one again keeps the names and states on show.
void DirectionsWidget::setSettings(DirectionSettings *settings)
{
    if (settings != m_directionSett)
        twDirections->clearContents();
    twDirections->clearSelection();
    // Drops every connection from the old model to this page. The lambdas connected below cannot
    // be made unique, so without this a second call with the same model would run them twice per
    // signal.
    if (m_directionSett)
        disconnect(m_directionSett, nullptr, this, nullptr);
    m_directionSett = settings;
    // A model with no direction selected is treated like no model: the editor is unloaded.
    showInEditor(settings && settings->isSelected() ? settings : nullptr);
    pbResetTranslations->setEnabled(!(pCoordinator && pCoordinator->isViewingMode()));
    if (!settings)
        return;
    connect(settings, &DirectionSettings::settingsUpdated, this, &DirectionsWidget::settingsUpdated,
            Qt::UniqueConnection);
    connect(settings, &DirectionSettings::loadingStarted, this, [this] { setLoading(true); });
    // After a section was read the first direction is shown, as after a
    // login.
    connect(settings, &DirectionSettings::loadingFinished, this, [this] {
        // Goes to loadDirection() directly, so none of the questions of onCellPressed() are asked
        // here.
        setLoading(false);
        if (twDirections->rowCount() > 0) {
            twDirections->setCurrentCell(0, 0);
            loadDirection(0);
        }
    });
    twDirections->resize(400, twDirections->height());
    // Every direction's IP channels count towards the panel's limit, not only
    // those opened in the editor.
    if (pCoordinator)
        for (auto it = settings->getAllDirection().cbegin(); it != settings->getAllDirection().cend(); ++it)
            if (it.key() < int(pCoordinator->compatProxy().maxDirections()))
                pCoordinator->dc09CountMap[unsigned(it.key())] = DirectionSettings::ipChannelCount(it.value());
}

// Returns the editor, making it on the first call. A new editor has missed the earlier signals, so
// the kept flags are replayed: edition, readiness, type filter, lock state and finally the
// unloading. Callers load a direction only after this returns, so the replayed unload cannot wipe
// it.
DirectionSettingsWidget *DirectionsWidget::editor()
{
    if (settingsWidget)
        return settingsWidget;
    // The second argument tells the editor that the constructor of this page has already logged
    // its making.
    settingsWidget = new DirectionSettingsWidget(splitter, true);
    settingsWidget->setObjectName(QStringLiteral("settingsWidget"));
    if (m_editionAnnounced)
        settingsWidget->onInitWidget();
    if (m_readyAfterEdition)
        settingsWidget->onReadyLoading();
    if (m_newTypesTold)
        settingsWidget->hideNewTypes(m_hideNewTypes);
    if (m_lockTold) {
        settingsWidget->setEnabled(m_editorAllowed);
        settingsWidget->setMessage(m_editorMessage);
    }
    // unload() is the variant without log lines, because showInEditor() wrote them when the
    // unloading was asked for.
    if (m_unloadTold)
        settingsWidget->unload();
    return settingsWidget;
}

void DirectionsWidget::setVisible(bool visible)
{
    // Made before the page is laid out and shown, as if made with it.
    if (visible)
        editor();
    QWidget::setVisible(visible);
}

// Loads a direction into the editor, or unloads it with null. Unloading alone is no reason to make
// an editor: it is logged and remembered for editor() instead.
void DirectionsWidget::showInEditor(DirectionSettings *settings)
{
    if (settings || settingsWidget) {
        editor()->setChannel(settings);
        return;
    }
    DirectionSettingsWidget::logUnloaded();
    m_unloadTold = true;
}

// Disables the whole page, the editor included, for as long as the load lasts.
void DirectionsWidget::setLoading(bool loading)
{
    loadingInProgress = loading;
    setEnabled(!loading);
}

// The last value is kept even when the editor exists; an editor made later receives it from
// editor().
void DirectionsWidget::hideNewTypes(bool hide)
{
    m_hideNewTypes = hide;
    m_newTypesTold = true;
    if (settingsWidget)
        settingsWidget->hideNewTypes(hide);
}

// Makes the row's direction the selected one and shows it. A settings model must be set, and the
// row must fit an unsigned char because it is passed on as the direction id.
void DirectionsWidget::loadDirection(int row)
{
    currentRow = row;
    // Has to come before isSelected() is asked, since the answer must concern the new row.
    m_directionSett->setDataPointer(static_cast<unsigned char>(row));
    showInEditor(m_directionSett->isSelected() ? m_directionSett.data() : nullptr);
}

// Takes one direction record from the model. During a load, or when the record belongs to the
// current row, the direction is selected and shown anew; for another row only the name cell is
// refreshed, so the direction being edited stays untouched. Ids beyond the panel's limit are
// ignored.
void DirectionsWidget::settingsUpdated(unsigned char id, const s_ExtMemDataGSMDirection &record)
{
    if (!m_directionSett || !pCoordinator || id >= pCoordinator->compatProxy().maxDirections())
        return;
    pCoordinator->dc09CountMap[id] = DirectionSettings::ipChannelCount(record);
    const int current = twDirections->currentRow();
    if (current < 0 || current == id || loadingInProgress) {
        // Never true during a load, so a stream of arriving records raises no questions.
        const bool edited = !loadingInProgress && m_directionSett->isSelected() && m_directionSett->directionId() == id
                            && m_directionSett->isModified();
        if (edited
            && MessageBoxU::makeQuestion(tr("Direction \"%1\" was changed in the panel.\nShow the panel's settings "
                                            "and drop your changes?")
                                             .arg(m_directionSett->directionName()),
                                         tr("Direction was modified"), QMessageBox::Yes | QMessageBox::No)
                   != QMessageBox::Yes) {
            // The edits stay; the count follows the edited copy.
            pCoordinator->dc09CountMap[id] = DirectionSettings::ipChannelCount(m_directionSett->workingCopy());
            return;
        }
        m_directionSett->setDataPointer(id);
        showInEditor(m_directionSett->isSelected() ? m_directionSett.data() : nullptr);
        // Rows appear as records arrive: id 3 with two rows present grows the table to four,
        // leaving row 2 without a name until its own record comes.
        if (twDirections->rowCount() < id + 1)
            twDirections->setRowCount(id + 1);
        QTableWidgetItem *cell = twDirections->item(id, 0);
        if (!cell) {
            cell = new QTableWidgetItem;
            twDirections->setItem(id, 0, cell);
        }
        cell->setText(m_directionSett->directionName(id));
        return;
    }
    // The name comes from the record, as the working copy belongs to another direction. An empty
    // name is replaced by a number counted from one, so id 2 reads "Direction #3". A row without a
    // name cell is left alone.
    if (QTableWidgetItem *cell = twDirections->item(id, 0)) {
        const QString name = records::nameText(record.directionName);
        cell->setText(name.isEmpty() ? DirectionSettings::tr("Direction #%1").arg(id + 1) : name);
    }
}

// Puts the selection back on the row that is still loaded after a change of row was refused. It
// does not emit cellPressed, so the questions are not asked again.
void DirectionsWidget::selectCurrentRowAgain()
{
    if (currentRow >= 0)
        twDirections->setCurrentCell(currentRow, 0);
    else
        twDirections->clearSelection();
}

// Leaves the current direction and loads the pressed row, settling unsaved edits first. The table
// has already moved its selection to the new row by then, so each refusal moves it back. Returns
// false only when the old direction is kept because of its edits; a press ignored during a load or
// in bootloader mode returns true.
bool DirectionsWidget::onCellPressed(int row, int column)
{
    Q_UNUSED(column)
    if (!m_directionSett || (m_bootloaderMode && m_bootloaderMode()))
        return true;
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    // A selected direction is shown in the editor, which then exists. While
    // nothing is selected the editor, made or not, has nothing to save: both
    // branches below then only clear the unavailable events.
    if (m_directionSett->isSelected())
        editor();
    const bool locked = loadingInProgress || !pCoordinator || !pCoordinator->writeAccess()
                        || !pCoordinator->canChangeSettings() || (settingsWidget && !settingsWidget->isEnabled());
    const QString title = tr("Direction was modified");
    if (locked) {
        // Done before isModified() in both branches, so that whether to ask is decided after the
        // clearing.
        m_directionSett->clearUnavailableEvents();
        if (loadingInProgress)
            return true;
        // Edits that cannot be saved now are dropped only when the user
        // agrees.
        if (m_directionSett->isModified()) {
            if (MessageBoxU::makeQuestion(tr("Direction \"%1\" was modified.\nThe changes can't be saved now. "
                                             "Do you want to discard them?")
                                              .arg(m_directionSett->directionName()),
                                          title, QMessageBox::Yes | QMessageBox::Cancel)
                != QMessageBox::Yes) {
                selectCurrentRowAgain();
                return false;
            }
            // With the edits dropped, control goes on to load the pressed row below.
            m_directionSett->cancelSettings();
        }
    } else {
        // The order of the conditions matters: settingsWidget may be null unless a direction is
        // selected, in which case editor() was called above. When viewing, this check is skipped.
        if (m_directionSett->isSelected() && !settingsWidget->canSave() && !viewing) {
            MessageBoxU::makeWarning(tr("Direction \"%1\" was modified.\nIllegal settings can't be saved.")
                                         .arg(m_directionSett->directionName()),
                                     title);
            selectCurrentRowAgain();
            return false;
        }
        m_directionSett->clearUnavailableEvents();
        if (m_directionSett->isModified()) {
            switch (MessageBoxU::makeQuestion(
                tr("Direction \"%1\" was modified.\nDo you want to save changes?").arg(m_directionSett->directionName()),
                title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
            case QMessageBox::Yes:
                // A second check, made by the model and only when saving was chosen; the earlier
                // one asked the editor. A failure keeps the user on the old row with the edits
                // intact.
                if (!m_directionSett->canSave()) {
                    MessageBoxU::makeWarning(
                        tr("The phone number field is empty!\nSettings \"%1\" cannot be saved.")
                            .arg(m_directionSett->directionName()),
                        title);
                    selectCurrentRowAgain();
                    return false;
                }
                m_directionSett->saveDirection();
                break;
            case QMessageBox::No:
                // Discards the edits and still moves on to the pressed row, whereas Cancel stays.
                m_directionSett->cancelSettings();
                break;
            case QMessageBox::Cancel:
                selectCurrentRowAgain();
                return false;
            default:
                break;
            }
        }
    }
    // The table may be empty, as when the panel reports ready before a row exists; then the
    // selection is cleared and currentRow keeps its value.
    if (row >= 0 && row < twDirections->rowCount()) {
        loadDirection(row);
        if (!viewing && pCoordinator && pCoordinator->protocol())
            pCoordinator->protocol()->sendToDevice(_SendRequestExtendLogout);
    } else {
        twDirections->clearSelection();
    }
    return true;
}

// Repaints the table and the handled event line from one status message. Rows the table does not
// have yet are skipped, and cells are made as they are needed.
void DirectionsWidget::statusUpdated(const EventSenderStatus &status)
{
    if (logg)
        logg->debug(this, QStringLiteral("Channel status processing"));
    if (!m_directionSett || !pCoordinator)
        return;
    const bool old = pCoordinator->isVersion101();
    // Version 101 reports a 16-bit index, raised by one here: 41 becomes 42. Otherwise the event
    // ID is taken as it comes.
    const uint32_t eventNo = old ? uint32_t(status.currentSendingEvent) + 1 : status.currentSendingEventID;
    const uint32_t last = old ? status.currentLastEvent : status.currentLastEventID;
    // At most ten directions are read from the status, even if the panel allows more: a limit of
    // 16 gives 10, a limit of 4 gives 4.
    const int directions = std::min<int>(int(pCoordinator->compatProxy().maxDirections()), 10);
    const bool sending = status.currentDirection != records::kNoDirection;
    for (int i = 0; i < directions; ++i) {
        const s_EventSenderDirStatus &dir = status.dir[i];
        bool delivering = false;
        if (i < twDirections->rowCount()) {
            for (int k = 0; k < records::kDirectionChannelCount; ++k) {
                QTableWidgetItem *cell = centredCell(twDirections, i, k + 1, kNoState);
                const int state = dir.channelStatus[k];
                // Only the channel that is sending right now and whose state is OK gets the
                // special icon. If the sending channel has timed out, it shows the red circle and
                // the name is not made bold.
                const bool deliveringHere =
                    sending && i == status.currentDirection && k == status.currentChannel && state == dirChStatusOK;
                const QIcon icon = resourceIcon(deliveringHere ? QStringLiteral("://images/circle_green_all.svg")
                                                               : stateIcon(state));
                // An icon with the same key is not set again, which spares the table an update on
                // every status.
                if (icon.cacheKey() != cell->icon().cacheKey())
                    cell->setIcon(icon);
                // While nothing is being sent the stored state is left as it was. A change in that
                // time is therefore logged with the first later status that has a sending
                // direction, provided the state still differs.
                if (!sending)
                    continue;
                if (deliveringHere)
                    delivering = true;
                const int previous = cell->data(Qt::UserRole).toInt();
                if (previous != state) {
                    if (logg)
                        logg->debug(this, QStringLiteral("State changed for direction %1, channel %2. Prev state: "
                                                         "%3, new state: %4")
                                              .arg(i)
                                              .arg(k)
                                              .arg(previous)
                                              .arg(state));
                    cell->setData(Qt::UserRole, state);
                }
            }
            if (QTableWidgetItem *name = twDirections->item(i, 0)) {
                QFont font = name->font();
                // Set on every status, so the bold type also goes away once the direction stops
                // delivering.
                font.setBold(delivering);
                name->setFont(font);
            }
            // The sending direction shows its event number plus one, added in 64 bits so that
            // 4294967295 becomes 4294967296 and not 0. Next comes "---" for a disabled main
            // channel, then "Waiting" if the event differs from the last one or has the highest
            // value. If none applies, the cell keeps its former text.
            QTableWidgetItem *event = centredCell(twDirections, i, kEventColumn, last);
            if (i == status.currentDirection)
                event->setText(QString::number(qulonglong(eventNo) + 1));
            else if (dir.channelStatus[0] == dirChDisabled)
                event->setText(QStringLiteral("---"));
            else if (eventNo != last || eventNo == 0xFFFFFFFFu)
                event->setText(tr("Waiting"));
        }
    }
    QString handled;
    // With no event being sent, the line says whether a direction still lags behind the newest
    // event.
    if (status.currentSendingEvent == records::kNoSendingEvent) {
        // The directions' indexes are compared in 16 bits, so only the low half of the ID is kept:
        // 65541 becomes 5.
        const uint16_t lastIndex = old ? status.currentLastEvent : uint16_t(status.currentLastEventID);
        bool waiting = false;
        for (int i = 0; i < directions; ++i)
            waiting = waiting || status.dir[i].currentEventIndex != lastIndex;
        handled = waiting ? tr("Waiting") : tr("All events have been sent. Waiting for new events");
    } else if (const Journal *journal = pCoordinator->getJournal()) {
        // Without a journal the text stays empty and the line is cleared.
        handled = journal->makeLine(status.currentSendingEvent, eventNo);
    }
    leHandeledEvent->setText(handled);
}

// Any answer other than Yes leaves the translations as they are, as does the lack of a protocol.
void DirectionsWidget::onResetTranslations()
{
    if (MessageBoxU::makeQuestion(tr("Do you really want to clear all tranlations?"), tr("Attention"),
                                  QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    if (pCoordinator && pCoordinator->protocol())
        pCoordinator->protocol()->resetTranslations();
}

// Applies the coordinator's permission to change settings; without a coordinator changes are
// allowed. The reset button also stays disabled in viewing mode, even when changes are allowed.
void DirectionsWidget::onLockSettingsChanged()
{
    const bool allowed = !pCoordinator || pCoordinator->canChangeSettings();
    leHandeledEvent->setEnabled(allowed);
    pbResetTranslations->setEnabled(allowed && !(pCoordinator && pCoordinator->isViewingMode()));
    // Kept for an editor made later, which gets the same state and message from editor().
    m_lockTold = true;
    m_editorAllowed = allowed;
    m_editorMessage = allowed ? QString() : tr("Changing settings is only available when all sections are untaken");
    if (settingsWidget) {
        settingsWidget->setEnabled(allowed);
        settingsWidget->setMessage(m_editorMessage);
    }
}

// Null while no settings model is set.
DirectionSettings *DirectionsWidget::settings() const
{
    return m_directionSett;
}
