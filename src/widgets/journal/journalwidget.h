#pragma once

#include "linkrecords.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class Journal;
class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QTreeView;
class SourceTimer;
class TimerSource;
class TreeSortFilterProxyModel;

// The journal page on the Journal tab: the events of the panel's journal
// through a tree filter (never the journal itself), filtered by a text in one
// column or in all, the command that reads the whole journal and the progress
// of a read, Ctrl+C of the selected rows, the export of the shown events to a
// CSV file and the event dialog on a double click.
class JournalWidget : public QWidget
{
    Q_OBJECT
public:
    // The save dialog: parent, caption, starting path and filter in, the
    // chosen path out (empty: cancelled).
    using FileDialog =
        std::function<QString(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)>;

    // Milliseconds the filter waits after the last keystroke.
    static constexpr int filterDelayMs = 200;
    // Ticks of the clearing progress.
    static constexpr int clearTickMs = 300;

    explicit JournalWidget(QWidget *parent = nullptr);
    ~JournalWidget() override;

    // Binds the page to the journal of the current login (a model that is
    // not a Journal unbinds it): the filter is rebuilt over it at once.
    void setModel(QAbstractItemModel *model);
    Journal *journal() const;

    // The clock of the filter delay and of the clearing progress (the
    // system's by default).
    void setTimerSource(TimerSource *timers);
    // The save dialog of the export (QFileDialog's by default).
    void setFileDialog(FileDialog dialog);

    // Empties the journal's rows without asking the panel; nothing without
    // a journal.
    void clearVisual();
    // While block is true the read-all command is disabled.
    void blockReadAllButton(bool block);

    // The export's text: the header line, then one line per event the view
    // shows, in its order (never a delivery notification).
    QString csvText() const;

public slots:
    void onConnected();
    void onBlockInterface();
    void onReadAllJournal();
    void loadingStarted();
    void loadingFinished();
    void loadingProgress(unsigned int percent);
    void onDoubleClicked(const QModelIndex &index);
    void onFilter();
    void copyShortcut();
    void saveToFile();
    // Asks, then erases the panel's journal and shows the 30 seconds the
    // panel takes. No control of the page leads here.
    void clearJournal();
    void clearJournalProcessBar();
    void clearJournalAck(e_m_err code);

signals:
    // A journal read runs (true) or ended (false): the firmware update
    // controls are locked meanwhile.
    void blockUpdateButtons(bool block);
    // A line for the status bar.
    void statusMessage(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onLoginSuccessful();
    void onLoadingTimedOut();
    void onLoadingCut();
    // A read that ended before its end: the status bar and a box say why.
    void reportStoppedRead(const QString &text);
    void showEventDialog(const QString &text);
    void refillColumns();
    void setReadAllEnabled(bool enabled);
    bool viewingMode() const;
    bool writeAccess() const;

    QPointer<Journal> m_journal;
    TimerSource *m_timers = nullptr;
    SourceTimer *filterTimer = nullptr;
    SourceTimer *clearTimer = nullptr;
    QProgressDialog *m_pProgressDialog = nullptr;
    FileDialog m_fileDialog;
    // The firmware update page holds the read-all command.
    bool m_readAllBlocked = false;

    // The page scrolls as a whole in a window narrower than its filter row;
    // its form is made where the scroll area keeps it.
    QScrollArea *m_scroll;
    QWidget *m_content;
    QComboBox *cbCurrentFilter;
    QLabel *label;
    QLineEdit *leFilter;
    QCheckBox *cbCaseSensitivity;
    QPushButton *pbReadAll;
    QPushButton *pbSaveToFile;
    QPushButton *pbClear;
    QProgressBar *pbLoadingProgress;
    QTreeView *journalView;
};
