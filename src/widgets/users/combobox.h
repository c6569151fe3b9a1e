#pragma once

#include <QComboBox>

class TimerSource;

// A combo box that reports when its list opens and closes and keeps the list
// open against a close request that comes within 250 ms of opening it (the
// release of the click that opened it). Item views use it as an editor that
// commits on every close of its list; the main window uses it for filters.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    // A close request this many milliseconds or less after opening is ignored.
    static constexpr int closeGuardMs = 249;

    explicit ComboBox(QWidget *parent = nullptr);

    // The clock of the close guard and of the deferred close; the system
    // source unless another one is set (tests).
    void setTimerSource(TimerSource *timers);

    void showPopup() override;
    void hidePopup() override;

signals:
    void showed();
    void hided();
    // An item of the list was clicked.
    void clicked();
    void popupHidden();
    void popupShown();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TimerSource *m_timers;
    // When the list was last opened, on m_timers' clock; -1 until then.
    qint64 popupShowTime = -1;
};
