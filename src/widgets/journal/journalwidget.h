#pragma once

#include <QPointer>
#include <QWidget>

class Journal;
class QAbstractItemModel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;

// The journal page on the Journal tab: the events of the panel's journal
// (through a sort and filter model, never the journal itself), the command
// that reads the whole journal and the progress of a read.
class JournalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit JournalWidget(QWidget *parent = nullptr);
    ~JournalWidget() override;

    // Binds the page to the journal of the current login; a model that is
    // not a Journal unbinds it.
    void setModel(QAbstractItemModel *model);
    Journal *journal() const;

    // Empties the journal's rows without asking the panel; nothing without
    // a journal.
    void clearVisual();
    // While block is true the read-all command is disabled.
    void blockReadAllButton(bool block);

public slots:
    void onConnected();
    void onReadAllJournal();
    void loadingStarted();
    void loadingFinished();
    void loadingProgress(unsigned int percent);

private:
    QPointer<Journal> m_journal;
    QSortFilterProxyModel *m_proxy;
    QPushButton *pbReadAll;
    QProgressBar *pbLoadingProgress;
    QTreeView *journalView;
};
