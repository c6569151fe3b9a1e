#pragma once

#include <QPointer>
#include <QTableView>
#include <QWidget>

class HexStringDelegate;
class IButtonModel;
class IButtonPartitionDelegate;
class IButtonPermissionDelegate;
class IButtonUserDelegate;
class QAbstractTableModel;
class QLabel;
class QPushButton;
class SourceTimer;
class TimerSource;

// The key table: a press opens the editor of the cell under it; moving or
// keys that leave rows selected report it.
class IButtonTableView : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;

signals:
    void selected();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The key page on the IButtons tab: the panel's keys in a table with
// learning through the panel's reader, manual adding, editing and deleting.
// Learning is switched off by the page when the panel goes, the page is
// left, the table is full or the time limit has passed.
class IButtonsWidget : public QWidget
{
    Q_OBJECT
public:
    // How long the reader learns keys before the page switches it off.
    static constexpr int learningLimitMs = 120000;

    explicit IButtonsWidget(QWidget *parent = nullptr);
    ~IButtonsWidget() override;

    // Binds the table to the key model of the current login; a model that is
    // not an IButtonModel unbinds it.
    void setModel(QAbstractTableModel *model);
    IButtonModel *model() const;
    void setControlButtonsEnable(bool enable);
    bool isLearning() const;

private slots:
    void deleteSelected();
    void allowAddNew(bool allow);
    void addIButtonCliked();
    void onDoubleClicked();
    void onSelectedRows();
    void setEnableAddButton();
    void onLockSettingsChanged();
    void onNewIButton(int count);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initDelegates();
    void stopLearning();
    void onConnected();
    void onDisconnected();
    bool isFull() const;

    QPointer<IButtonModel> m_model;
    QLabel *lblMessage;
    QPushButton *pbAllowAddNew;
    QPushButton *pbAddNew;
    QPushButton *pbDeleteSelected;
    IButtonTableView *tvIButtons;
    HexStringDelegate *hexStringDelegate = nullptr;
    IButtonPartitionDelegate *partitionDelegate = nullptr;
    IButtonPermissionDelegate *permissionDelegate = nullptr;
    IButtonUserDelegate *iButtonUserDelegate = nullptr;
    SourceTimer *m_learningLimit = nullptr;
};
