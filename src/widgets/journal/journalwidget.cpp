/*
 * Shows the journal in a tree view with a filter, and lets the user read it from the panel, copy
 * rows and export them as CSV. Rows reach the view through a proxy that onFilter rebuilds whenever
 * the text, column, case option or model changes, so view indexes belong to the proxy and not to
 * m_journal. Signals of the journal model drive the progress bar and the buttons during a read.
 * filterTimer must exist before onFilter runs, which is why the constructor sets the timer source
 * first.
 */
#include "journalwidget.h"

#include "coordinatorcore.h"
#include "journal.h"
#include "journalinfodialog.h"
#include "logger.h"
#include "messageboxu.h"
#include "pagesizing.h"
#include "protocol.h"
#include "resourceicon.h"
#include "timersource.h"
#include "tooltipfilter.h"
#include "treesortfilterproxymodel.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSaveFile>
#include <QSettings>
#include <QShortcut>
#include <QSpacerItem>
#include <QStyle>
#include <QTextCodec>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>

#include <array>

namespace {

// Widths of the export's fields; the description is not padded.
constexpr std::array<int, Journal::ColumnCount> kCsvWidths = {6, 14, 11, 30, 0};

// A field as the export writes it inside its quotes: a leading character a
// spreadsheet would take as the start of a formula is preceded by an
// apostrophe, the text is padded with blanks to its width (never cut), and
// its quotation marks are doubled.
QString csvField(QString value, int width)
{
    // The apostrophe is added before the padding and so counts towards the width: "-5" in a field
    // of 6 becomes "'-5" and three blanks. An empty value has no first character to test.
    if (!value.isEmpty()) {
        const QChar first = value.at(0);
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@'))
            value.prepend(QLatin1Char('\''));
    }
    // Quotes are doubled after the padding, so such a field may exceed its width: a"b in a field
    // of 6 is padded to 6 characters and then becomes 7. Width 0 adds no blanks.
    return value.leftJustified(width, QLatin1Char(' ')).replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

QPushButton *commandButton(QWidget *parent, const char *name, const QString &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(180, 30);
    button->setIcon(resourceIcon(icon));
    return button;
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// m_scroll therefore has to be declared before m_content, and m_content before the controls
// created on it.
JournalWidget::JournalWidget(QWidget *parent)
    : QWidget(parent)
    , m_scroll(scrollPage(this, "journalScroll"))
    , m_content(new QWidget(m_scroll->viewport()))
    , cbCurrentFilter(new QComboBox(m_content))
    , label(new QLabel(m_content))
    , leFilter(new QLineEdit(m_content))
    , cbCaseSensitivity(new QCheckBox(m_content))
    , pbReadAll(commandButton(m_content, "pbReadAll", QStringLiteral(":/images/open_configuration.svg")))
    , pbSaveToFile(commandButton(m_content, "pbSaveToFile", QStringLiteral(":/images/save2D.svg")))
    , pbClear(commandButton(m_content, "pbClear", QStringLiteral(":/images/clear.svg")))
    , pbLoadingProgress(new QProgressBar(m_content))
    , journalView(new QTreeView(m_content))
{
    setObjectName(QStringLiteral("JournalWidget"));
    resize(1024, 640);

    cbCurrentFilter->setObjectName(QStringLiteral("cbCurrentFilter"));
    cbCurrentFilter->setMinimumHeight(30);
    label->setObjectName(QStringLiteral("label"));
    label->setText(tr("Filter:"));
    leFilter->setObjectName(QStringLiteral("leFilter"));
    leFilter->setMinimumHeight(30);
    QAction *clearFilter =
        leFilter->addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
    clearFilter->setObjectName(QStringLiteral("clearFilterAction"));
    clearFilter->setText(tr("Clear filter"));
    cbCaseSensitivity->setObjectName(QStringLiteral("cbCaseSensitivity"));
    cbCaseSensitivity->setMinimumHeight(30);
    cbCaseSensitivity->setText(tr("Case sensitivity"));
    pbReadAll->setText(tr("ReadlAll"));
    pbSaveToFile->setText(tr("Save to file"));
    pbClear->setText(tr("Clear"));
    // At least 180 wide, and wide enough for the caption in the desktop's
    // font: a narrow window scrolls the page rather than cut a caption.
    for (QPushButton *button : {pbReadAll, pbSaveToFile, pbClear})
        setMinimumAtLeast(button, button->minimumSize());
    pbLoadingProgress->setObjectName(QStringLiteral("pbLoadingProgress"));
    pbLoadingProgress->setRange(0, 100);
    pbLoadingProgress->setValue(0);
    journalView->setObjectName(QStringLiteral("journalView"));
    journalView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    journalView->setSelectionBehavior(QAbstractItemView::SelectRows);
    journalView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The page is the tab itself where the window shows it again after
    // viewing mode, so it carries its own scroll area.
    m_content->setObjectName(QStringLiteral("journalContent"));
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(cbCurrentFilter, 0, 0, 1, 2);
    grid->addWidget(label, 0, 2);
    grid->addWidget(leFilter, 0, 3);
    grid->addWidget(cbCaseSensitivity, 0, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    grid->addWidget(pbReadAll, 0, 6);
    grid->addWidget(pbSaveToFile, 0, 7);
    grid->addWidget(pbClear, 0, 8);
    grid->addWidget(pbLoadingProgress, 2, 0, 1, 5);
    grid->addWidget(journalView, 3, 0, 1, 9);
    setPageContent(m_scroll, m_content);
    setTabOrder(cbCurrentFilter, leFilter);
    setTabOrder(leFilter, cbCaseSensitivity);
    setTabOrder(cbCaseSensitivity, pbReadAll);
    setTabOrder(pbReadAll, pbSaveToFile);
    setTabOrder(pbSaveToFile, pbClear);
    setTabOrder(pbClear, journalView);

    QFont headerFont = journalView->header()->font();
    headerFont.setWeight(75);
    journalView->header()->setFont(headerFont);
    journalView->viewport()->installEventFilter(new ToolTipFilter(journalView));

    pbClear->hide();
    pbLoadingProgress->hide();

    auto *copy = new QShortcut(QKeySequence(QStringLiteral("Ctrl+C")), journalView);
    // Limits the shortcut to the moment the view itself has the focus, so Ctrl+C in the filter
    // line still copies the text selected there.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &JournalWidget::copyShortcut);

    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &JournalWidget::onLoginSuccessful);
        connect(pCoordinator, &CoordinatorCore::connected, this, &JournalWidget::onConnected);
    }
    connect(pbReadAll, &QPushButton::clicked, this, &JournalWidget::onReadAllJournal);
    connect(pbSaveToFile, &QPushButton::clicked, this, &JournalWidget::saveToFile);
    connect(clearFilter, &QAction::triggered, leFilter, &QLineEdit::clear);
    // Each keystroke restarts the single-shot timer, so the proxy is rebuilt once typing has
    // paused for filterDelayMs. The column and case controls call onFilter directly. The lambda
    // looks filterTimer up when it runs, so it also works after setTimerSource has replaced the
    // timer.
    connect(leFilter, &QLineEdit::textChanged, this, [this] { filterTimer->start(filterDelayMs); });
    connect(cbCurrentFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &JournalWidget::onFilter);
    connect(cbCaseSensitivity, &QCheckBox::toggled, this, &JournalWidget::onFilter);
    connect(journalView, &QTreeView::doubleClicked, this, &JournalWidget::onDoubleClicked);
    setTimerSource(nullptr);

    // Kept as a replaceable function so that setFileDialog can supply the path without a real file
    // dialog.
    m_fileDialog = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    };

    // Without a journal model this fills the column list from the fixed titles, and onFilter then
    // gives the view an empty proxy, so later code finds a model there.
    refillColumns();
    onFilter();
    pbReadAll->setEnabled(false);
    pbClear->setEnabled(false);
}

// The progress dialog has no parent, so nothing else would delete it with the page.
// QAbstractItemView does not delete its old selection model when the model changes, so that one is
// fetched first, detached and then deleted.
JournalWidget::~JournalWidget()
{
    delete m_pProgressDialog;
    QItemSelectionModel *selection = journalView->selectionModel();
    journalView->setModel(nullptr);
    delete selection;
}

// Null selects the system timers. Deleting the old filter timer also removes its connection and
// drops a delayed filter still waiting, so the new timer has to be configured and connected again.
void JournalWidget::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
    delete filterTimer;
    filterTimer = m_timers->createTimer(this);
    filterTimer->setSingleShot(true);
    connect(filterTimer, &SourceTimer::timeout, this, &JournalWidget::onFilter);
}

void JournalWidget::setFileDialog(FileDialog dialog)
{
    // An empty function is ignored, so m_fileDialog stays callable and saveToFile can use it
    // without a check.
    if (dialog)
        m_fileDialog = std::move(dialog);
}

bool JournalWidget::viewingMode() const
{
    return pCoordinator && pCoordinator->isViewingMode();
}

bool JournalWidget::writeAccess() const
{
    return pCoordinator && pCoordinator->writeAccess();
}

void JournalWidget::setModel(QAbstractItemModel *model)
{
    // Without this the previous journal would go on moving the progress bar and switching the
    // buttons of a page that no longer shows it.
    if (m_journal)
        disconnect(m_journal, nullptr, this, nullptr);
    // Null or a model that is not a Journal leaves m_journal null; the methods that use it test
    // for that.
    m_journal = qobject_cast<Journal *>(model);
    if (m_journal) {
        connect(m_journal, &Journal::loadingFinished, this, &JournalWidget::loadingFinished);
        connect(m_journal, &Journal::loadingStarted, this, &JournalWidget::loadingStarted);
        connect(m_journal, &Journal::loadingProgress, this, &JournalWidget::loadingProgress);
        connect(m_journal, &Journal::loadingTimedOut, this, &JournalWidget::onLoadingTimedOut);
        connect(m_journal, &Journal::loadingCut, this, &JournalWidget::onLoadingCut);
        connect(m_journal, &Journal::fullMessageRequested, this, &JournalWidget::showEventDialog);
    }
    // The column list comes first: it returns to "All", and onFilter reads that choice when it
    // builds the new proxy.
    refillColumns();
    onFilter();
}

Journal *JournalWidget::journal() const
{
    return m_journal;
}

void JournalWidget::refillColumns()
{
    // Clearing and refilling the box changes its current index, and each change would otherwise
    // call onFilter and build a proxy. Callers run onFilter themselves afterwards.
    const QSignalBlocker blocker(cbCurrentFilter);
    cbCurrentFilter->clear();
    cbCurrentFilter->addItem(tr("All"));
    for (int column = 0; column < Journal::ColumnCount; ++column) {
        const QString title =
            m_journal ? m_journal->headerData(column, Qt::Horizontal).toString() : Journal::columnTitle(column);
        cbCurrentFilter->addItem(title);
    }
    cbCurrentFilter->setCurrentIndex(0);
}

void JournalWidget::clearVisual()
{
    if (m_journal)
        m_journal->clearList();
}

void JournalWidget::setReadAllEnabled(bool enabled)
{
    // A block set by blockReadAllButton wins: the end of a read may ask for the button, but it
    // stays disabled until the block is lifted.
    pbReadAll->setEnabled(enabled && !m_readAllBlocked);
}

void JournalWidget::blockReadAllButton(bool block)
{
    m_readAllBlocked = block;
    pbReadAll->setEnabled(!block);
}

void JournalWidget::onConnected()
{
    // Starts from disabled so that a state left from an earlier connection does not carry over;
    // only write access outside viewing mode enables the button again.
    pbClear->setEnabled(false);
    setReadAllEnabled(!viewingMode());
    if (writeAccess())
        pbClear->setEnabled(!viewingMode());
}

void JournalWidget::onLoginSuccessful()
{
    pbClear->setEnabled(!viewingMode() && writeAccess());
}

void JournalWidget::onBlockInterface()
{
    const bool updating = pCoordinator && pCoordinator->isReadyToUpdate();
    setReadAllEnabled(!updating);
    pbClear->setEnabled(!updating);
}

void JournalWidget::onReadAllJournal()
{
    if (!m_journal)
        return;
    // The model is told first, then the request goes to the panel. Without a protocol nothing is
    // sent.
    m_journal->readAllJournal();
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->readJournalTail();
}

// Opens the state that loadingFinished closes: both buttons disabled, the bar visible, the update
// buttons blocked. The handlers for a timed-out or cut read only report it and leave this state as
// it is.
void JournalWidget::loadingStarted()
{
    pbReadAll->setEnabled(false);
    pbClear->setEnabled(false);
    pbLoadingProgress->setValue(0);
    pbLoadingProgress->show();
    emit blockUpdateButtons(true);
}

void JournalWidget::loadingProgress(unsigned int percent)
{
    // Limited while still unsigned: a value such as 4294967295 becomes 100, where converting it to
    // int first could make it negative. QProgressBar ignores values outside its range.
    pbLoadingProgress->setValue(int(qMin(percent, 100u)));
}

void JournalWidget::loadingFinished()
{
    setReadAllEnabled(true);
    if (writeAccess())
        pbClear->setEnabled(true);
    pbLoadingProgress->hide();
    // Done at the end of the read, when the loaded rows are there to be measured.
    journalView->resizeColumnToContents(Journal::SourceColumn);
    emit blockUpdateButtons(false);
}

void JournalWidget::onLoadingTimedOut()
{
    reportStoppedRead(tr("The panel did not answer the journal read in time; the read was stopped."));
}

void JournalWidget::onLoadingCut()
{
    reportStoppedRead(tr("The panel was disconnected during the journal read; the read was stopped."));
}

// The status line gets the text at once, the box on the next pass of the event loop. The lambda
// copies the text because the reference may be gone by then, and with this as its context the call
// is dropped if the page is destroyed first.
void JournalWidget::reportStoppedRead(const QString &text)
{
    emit statusMessage(text);
    // Not from inside the signal: the box runs its own loop.
    QTimer::singleShot(0, this, [text] { MessageBoxU::makeWarning(text, tr("Journal")); });
}

void JournalWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    leFilter->setFocus(Qt::OtherFocusReason);
}

void JournalWidget::onDoubleClicked(const QModelIndex &index)
{
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(journalView->model());
    if (!m_journal || !proxy)
        return;
    // The index belongs to the proxy and must be mapped back: with a filter on, the first row of
    // the view can be a much later row of the journal.
    m_journal->showFullMessage(proxy->mapToSource(index));
}

void JournalWidget::showEventDialog(const QString &text)
{
    // Held through a guard: closing the window during the dialog's own loop
    // must not leave it behind.
    QPointer<JournalInfoDialog> dialog = new JournalInfoDialog(text);
    MessageBoxU::registerDialog(dialog);
    dialog->exec();
    // Deletes nothing if the dialog was already destroyed while exec ran, since the guard is null
    // then.
    delete dialog;
}

// Builds a fresh proxy from the current controls and swaps it in, which also drops the selection.
// Stopping the timer first avoids a second rebuild when a column or case change comes while a
// delayed text filter is waiting.
void JournalWidget::onFilter()
{
    filterTimer->stop();
    auto *proxy = new TreeSortFilterProxyModel(this);
    proxy->setObjectName(QStringLiteral("journalFilter"));
    proxy->setSourceModel(m_journal);
    proxy->setFilterRole(Qt::DisplayRole);
    const QString text = leFilter->text();
    // Entry 0 is "All", so journal columns sit one place further down the box: entry 3 filters
    // column 2. Entry 0, or -1 for no entry, becomes -1, meaning no particular column.
    const int item = cbCurrentFilter->currentIndex();
    proxy->setFixedFilter(text, item <= 0 ? -1 : item - 1,
                          cbCaseSensitivity->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);

    // Both are fetched before setModel, after which the view returns only the new ones. The view
    // does not delete either of them; the old proxy goes through deleteLater so that a signal
    // still being handled inside it can finish.
    QAbstractItemModel *previous = journalView->model();
    QItemSelectionModel *previousSelection = journalView->selectionModel();
    journalView->setModel(proxy);
    delete previousSelection;
    if (previous)
        previous->deleteLater();
}

// Copies the selected cells as tab-separated text under a fixed heading. The rows follow the order
// in which the selection lists them, which is not sorted.
void JournalWidget::copyShortcut()
{
    QItemSelectionModel *selection = journalView->selectionModel();
    const QModelIndexList indexes = selection ? selection->selectedIndexes() : QModelIndexList();
    if (indexes.isEmpty())
        return;
    QString text = QStringLiteral(" №\tДата\t    Время\t\tТип события\t\t\t \tСобытие\n");
    // A row is its first cell: an event and a notification of the same row
    // number under it are two rows.
    QModelIndex row = indexes.first().siblingAtColumn(0);
    for (const QModelIndex &index : indexes) {
        const QModelIndex current = index.siblingAtColumn(0);
        // The line break is written before each new row rather than after a row, so the first row
        // follows the heading directly and the text ends without an empty line.
        if (current != row) {
            text += QLatin1Char('\n');
            row = current;
        }
        text += index.data(Qt::DisplayRole).toString() + QLatin1Char('\t');
    }
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// Exports what the view shows, not the whole journal: it reads the top-level rows of the current
// proxy, so the filter applies. The heading line is there even without rows or a model.
QString JournalWidget::csvText() const
{
    const QString format = tr("\"%1\";\"%2\";\"%3\";\"%4\";\"%5\"\r\n");
    const auto line = [&format](const std::array<QString, Journal::ColumnCount> &values) {
        std::array<QString, Journal::ColumnCount> fields;
        for (int i = 0; i < Journal::ColumnCount; ++i)
            fields[i] = csvField(values[i], kCsvWidths[i]);
        // All five values go into one arg call, which replaces the markers in a single pass. In
        // chained calls an event text containing "%5" would itself be taken for a marker.
        return format.arg(fields[0], fields[1], fields[2], fields[3], fields[4]);
    };
    QString text = line({tr(" #"), tr(" Date"), tr(" Time"), tr(" Source"), tr(" Event")});
    const QAbstractItemModel *model = journalView->model();
    if (!model)
        return text;
    for (int row = 0, rows = model->rowCount(); row < rows; ++row) {
        std::array<QString, Journal::ColumnCount> values;
        for (int column = 0; column < Journal::ColumnCount; ++column)
            values[column] = model->index(row, column).data(Qt::DisplayRole).toString();
        text += line(values);
    }
    return text;
}

void JournalWidget::saveToFile()
{
    QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    const QString lastPath = settings.value(QStringLiteral("lastJournalPath")).toString();
    QString path = m_fileDialog(this, tr("Save journal as"), lastPath, QStringLiteral("*.csv"));
    // An empty path means the user cancelled; the remembered path stays as it was.
    if (path.isEmpty())
        return;
    // "log" becomes "log.csv" and "log.txt" becomes "log.txt.csv", while "log.CSV" is kept.
    if (!path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        path += QLatin1String(".csv");
    path = QFileInfo(path).absoluteFilePath();
    // Remembered before writing, so the next dialog starts from this path even when the save
    // fails.
    settings.setValue(QStringLiteral("lastJournalPath"), path);

    // Written whole or not at all: the file appears only once every byte is
    // on disk.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QTextStream stream(&file);
        stream.setCodec(QTextCodec::codecForLocale());
        stream << csvText();
        // The stream keeps its own buffer; without the flush, commit could miss the last bytes and
        // the status would not yet cover them.
        stream.flush();
        // After a stream error commit is not called, and QSaveFile then discards its temporary
        // file, leaving an existing file at this path untouched.
        written = stream.status() == QTextStream::Ok && file.commit();
    }
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!written) {
        const QString reason = file.errorString();
        if (logg)
            logg->error(this, QStringLiteral("Journal not saved to %1: %2").arg(path, reason));
        MessageBoxU::makeWarning(tr("The journal could not be saved to %1: %2").arg(shownPath, reason), tr("Warning"));
        return;
    }
    if (logg)
        logg->debug(this, QStringLiteral("Journal saved to %1").arg(path));
    emit statusMessage(tr("The journal was saved to %1").arg(shownPath));
}

void JournalWidget::clearJournal()
{
    if (!m_journal)
        return;
    const QMessageBox::StandardButton answer = MessageBoxU::makeQuestion(
        tr("Cleaning takes about 30 seconds, possible loss of events! Are you sure you want to clear the journal?"),
        tr("Jornal clearing"), QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // The clear is started first; the call after it only shows the passing time and does not
    // return until its dialog closes.
    m_journal->clear();
    clearJournalProcessBar();
}

void JournalWidget::clearJournalProcessBar()
{
    // The timer's lambda holds this local by reference. That works because exec keeps the function
    // running and the timer is deleted before it returns; both must stay so.
    int counter = 0;
    delete clearTimer;
    clearTimer = m_timers->createTimer(this);
    clearTimer->setInterval(clearTickMs);

    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    delete m_pProgressDialog;
    m_pProgressDialog = new QProgressDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_pProgressDialog->setObjectName(QStringLiteral("clearJournalProgress"));
    m_pProgressDialog->setFixedSize(300, 100);
    m_pProgressDialog->setLabelText(tr("Clear journal process."));
    m_pProgressDialog->setBar(bar);
    m_pProgressDialog->setCancelButton(nullptr);
    m_pProgressDialog->setRange(0, 100);
    // Otherwise the dialog would reset and hide itself on reaching 100; here the ticker alone
    // closes it at the end.
    m_pProgressDialog->setAutoClose(false);
    m_pProgressDialog->setAutoReset(false);

    // The lambda gets a guard instead of the raw pointer, since the dialog may be destroyed
    // elsewhere while the timer still ticks.
    QPointer<QProgressDialog> dialog = m_pProgressDialog;
    connect(clearTimer, &SourceTimer::timeout, this, [this, &counter, dialog] {
        ++counter;
        if (dialog)
            dialog->setValue(counter);
        // The bar counts ticks, not progress reported by the panel: tick 100 shows 100 and closes
        // the dialog, after 100 times clearTickMs. The timer is only stopped here, as deleting it
        // inside its own signal could crash.
        if (counter > 99) {
            clearTimer->stop();
            if (dialog)
                dialog->close();
        }
    });
    clearTimer->start();
    MessageBoxU::registerDialog(m_pProgressDialog);
    m_pProgressDialog->exec();
    // Closed early (Escape, or with the panel link) or at the end: the
    // ticker stops with it.
    delete clearTimer;
    // Reset so that the delete at the start of the next run meets a null pointer and not a freed
    // timer.
    clearTimer = nullptr;
}

// The error code is not read, so the button and its caption are restored after a failed clear as
// well. The progress dialog is not touched; it ends by its own ticker.
void JournalWidget::clearJournalAck(e_m_err)
{
    pbClear->setEnabled(!viewingMode());
    pbClear->setText(tr("Clear"));
}
