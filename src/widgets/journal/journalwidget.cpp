#include "journalwidget.h"

#include "coordinatorcore.h"
#include "journal.h"
#include "protocol.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>

JournalWidget::JournalWidget(QWidget *parent)
    : QWidget(parent)
    , m_proxy(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("JournalWidget"));
    pbReadAll = new QPushButton(tr("ReadlAll"), this);
    pbReadAll->setObjectName(QStringLiteral("pbReadAll"));
    pbReadAll->setMinimumSize(180, 30);
    pbLoadingProgress = new QProgressBar(this);
    pbLoadingProgress->setObjectName(QStringLiteral("pbLoadingProgress"));
    pbLoadingProgress->setRange(0, 100);
    pbLoadingProgress->hide();
    journalView = new QTreeView(this);
    journalView->setObjectName(QStringLiteral("journalView"));
    journalView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_proxy->setFilterRole(Qt::DisplayRole);
    journalView->setModel(m_proxy);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setColumnStretch(0, 1);
    grid->addWidget(pbReadAll, 0, 1);
    grid->addWidget(pbLoadingProgress, 1, 0, 1, 2);
    grid->addWidget(journalView, 2, 0, 1, 2);

    connect(pbReadAll, &QPushButton::clicked, this, &JournalWidget::onReadAllJournal);
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::connected, this, &JournalWidget::onConnected);
    pbReadAll->setEnabled(false);
}

JournalWidget::~JournalWidget()
{
    journalView->setModel(nullptr);
}

void JournalWidget::setModel(QAbstractItemModel *model)
{
    if (m_journal)
        disconnect(m_journal, nullptr, this, nullptr);
    m_journal = qobject_cast<Journal *>(model);
    m_proxy->setSourceModel(m_journal);
    if (!m_journal)
        return;
    connect(m_journal, &Journal::loadingStarted, this, &JournalWidget::loadingStarted);
    connect(m_journal, &Journal::loadingFinished, this, &JournalWidget::loadingFinished);
    connect(m_journal, &Journal::loadingProgress, this, &JournalWidget::loadingProgress);
}

void JournalWidget::clearVisual()
{
    if (m_journal)
        m_journal->clearList();
}

void JournalWidget::blockReadAllButton(bool block)
{
    pbReadAll->setEnabled(!block);
}

void JournalWidget::onConnected()
{
    pbReadAll->setEnabled(!(pCoordinator && pCoordinator->isViewingMode()));
}

void JournalWidget::onReadAllJournal()
{
    Journal *journal = pCoordinator ? pCoordinator->getJournal() : nullptr;
    if (!journal)
        return;
    journal->readAllJournal();
    if (Protocol *protocol = pCoordinator->protocol())
        protocol->readJournalTail();
}

void JournalWidget::loadingStarted()
{
    pbReadAll->setEnabled(false);
    pbLoadingProgress->setValue(0);
    pbLoadingProgress->show();
}

void JournalWidget::loadingFinished()
{
    pbReadAll->setEnabled(true);
    pbLoadingProgress->hide();
    journalView->resizeColumnToContents(Journal::SourceColumn);
}

void JournalWidget::loadingProgress(unsigned int percent)
{
    pbLoadingProgress->setValue(int(qMin(percent, 100u)));
}

Journal *JournalWidget::journal() const
{
    return m_journal;
}
