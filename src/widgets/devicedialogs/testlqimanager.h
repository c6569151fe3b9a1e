#pragma once

#include "wirelessrecords.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMovie;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SourceTimer;
class TimerSource;

// A service window that runs the panel's short radio link test on a list of
// devices, one after the other, and shows for each how many of 100 test
// packets arrived and at which levels. A device that does not answer in
// time is marked and the run goes on with the next one. The window deletes
// itself when closed.
class TestLQIManager : public QWidget
{
    Q_OBJECT
public:
    static constexpr int answerTimeoutMs = 30000;
    static constexpr int deviceRole = Qt::UserRole + 1;

    explicit TestLQIManager(QWidget *parent = nullptr, TimerSource *timers = nullptr);
    ~TestLQIManager() override;

    void addSensor(unsigned short id);
    QStandardItemModel *results() const { return resultModel.get(); }

public slots:
    void startTest();
    void stopTest();
    void onAnswer(const s_rssiTestAnswer &answer);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int rowInState(const QString &state) const;
    void setRunning(bool running);
    void answerTimedOut();
    void goOn(int finishedRow);

    std::unique_ptr<QStandardItemModel> resultModel;
    QTableView *tvResult;
    QLabel *lblGif;
    QPushButton *pbStart;
    QPushButton *pbStop;
    QMovie *movie;
    SourceTimer *m_timeout;
    TimerSource *m_timers;
};
