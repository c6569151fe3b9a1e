#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTextEdit;

// The update page on the Update tab: the panel's firmware images (master
// rows), the enrolled radio devices (device rows), the firmware files on
// offer and a notification log. Rows and offers are filled by the update
// flows; the page keeps its buttons in step with what is ticked.
class OnlineUpdateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OnlineUpdateWidget(QWidget *parent = nullptr);
    ~OnlineUpdateWidget() override;

    // true disables the start and selection controls (while the event journal
    // loads); false gives them back their normal state.
    void blockUpdateButton(bool block);
    // Enables or disables the page's main buttons.
    void enableButtons(bool state);
    // The buttons' idle state.
    void resetButtons();

public slots:
    // Forgets the listed devices and firmware titles, empties the lists and
    // the texts and resets the buttons.
    void clear();
    // Recomputes which action buttons are enabled from the ticked rows.
    void updateUpdateButtonState();
    // Appends a time-stamped line to the notification log; an empty message
    // adds nothing.
    void Notify(const QString &message);

private:
    static bool hasEnabledRow(const QTableView *view, const QStandardItemModel *model, bool tickedOnly);

    std::unique_ptr<QStandardItemModel> sensorModel;
    std::unique_ptr<QStandardItemModel> firmwaresModel;
    std::unique_ptr<QStandardItemModel> masterModel;
    QStringList firmwareTitles;

    QPushButton *pbOnlyCompatible;
    QPushButton *pbOpen;
    QPushButton *pbCheck;
    QPushButton *pbOnlineCheckSetup;
    QPushButton *pbStop;
    QPushButton *pbUpdate;
    QPushButton *pbSelectAll;
    QPushButton *pbDeselectAll;
    QPushButton *pbOnlyDeprecated;
    QLabel *lblStatus;
    QLabel *lblLoadedFirm;
    QProgressBar *pbProgress;
    QListView *lvFirmwares;
    QTableView *tvUpdate;
    QTableView *tvMasters;
    QTextEdit *teNotify;
};
