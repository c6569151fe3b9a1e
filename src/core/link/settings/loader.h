#pragma once

#include "linkrecords.h"
#include "timersource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Protocol;

// Reads the panel's whole configuration after a login: one request
// (operation 35), the panel's progress messages turned into a percentage,
// the end of the read reported, and a time-out of 180 seconds after which
// the user is asked whether to try again. The records themselves go from the
// protocol straight to the settings objects; they do not pass through here.
//
// At most one loader is current. A loader deletes itself when the read
// completes, when the user gives up, when the user disconnects and when a
// newer loader takes over; from then on it neither sends nor reports
// anything.
class Loader : public QObject
{
    Q_OBJECT
public:
    // The length of one read attempt.
    static constexpr int kTimeoutMs = 180000;

    // Asked when an attempt timed out, with the text and the informative
    // text of the question; true means try again. The widgets layer installs
    // one that shows the retry box (parent the main window, Retry the
    // default, registered with the coordinator's open boxes while shown).
    // It may run a nested event loop: the read may complete, or a newer
    // loader take over, while it is open. Without one the load fails at once.
    using RetryQuestion = std::function<bool(const QString &text, const QString &informativeText)>;
    static void setRetryQuestion(RetryQuestion question);

    // Makes a new current loader that starts reading `delay` ms later; a
    // loader that was current is ended and deleted later.
    static Loader *loadSettings(unsigned int delay, Protocol *protocol,
                                TimerSource *timers = TimerSource::system());
    // The current loader, or null.
    static Loader *current();

    Loader(unsigned int delay, Protocol *protocol, QObject *parent = nullptr,
           TimerSource *timers = TimerSource::system());
    ~Loader() override;

signals:
    // A read attempt begins.
    void started();
    void progress(unsigned int percent);
    // The panel has sent everything.
    void finished();
    // An attempt timed out (the retry question follows).
    void failed();
    // The user chose not to try again after a time-out: the load has failed
    // for good and the loader ends. Nothing else tells the main window that
    // loading is over.
    void abandoned();

public slots:
    void readSettings();
    void onLoadingProgress(const s_DeviceLoadProgress &progress);
    void onLoadingComplete();
    void timeout();
    // The user disconnected: nothing more is sent or reported, and the
    // loader ends.
    void onBreakLoader();

private:
    // Stops both timers, leaves the protocol and, if current, the current
    // slot, and schedules the deletion.
    void retire();

    QPointer<Protocol> m_protocol; // not owned
    SourceTimer *m_startTimer;
    SourceTimer *timer;

    static Loader *s_current;
    static RetryQuestion s_retryQuestion;
};
