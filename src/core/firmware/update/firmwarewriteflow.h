#pragma once

#include "fwupdaterecords.h"
#include "linkrecords.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Protocol;
class SourceTimer;
class TimerSource;
class XOVA;

// Writes one firmware image into the panel, as a state machine:
//
//   Idle ──write──▶ Erasing ──erase answer──▶ Uploading ──last report──▶ Starting
//     ▲               │ no answer / refused        │                        │
//     └───────────────┴────────────────────────────┘              start command sent
//                                                                           ▼
//   Idle ◀── status "complete" or "failed" of the panel ────────────── Installing
//
// Erasing: the panel's external flash block of the image is erased
// (operation 194); a watchdog ticks every 150 ms and gives up after 120
// ticks; an answer other than "done" fails the write; an answer that arrives
// in any other state is ignored. Uploading: the image goes to the panel as
// one operation-191 message whose index is the image's write id; the HID
// writer's report progress is followed, and its last report (of a message of
// any length) ends the upload. Starting: the start command for the kind of
// image (operation 192), or, for a radio device or full external-flash image,
// the header read of the image now in the external flash (operation 52,
// index 13), after which the device sequence takes over (back to Idle). Web
// data is written as an empty message, then 2000 ms later as 256-byte
// records, and started 2000 ms after its last report; a stopped write sends
// nothing further. Main firmware with a bootloader to follow: after its
// upload the bootloader is erased and written, and only the bootloader is
// started.
//
// The coordinator's firmware-update flag is set from the end of an upload
// until its start command is sent (it stays set for radio device images,
// whose sequence clears it).
class FirmwareWriteFlow : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Erasing, Uploading, Starting, Installing };
    Q_ENUM(State)

    static constexpr int eraseTickMs = 150;
    static constexpr int eraseTickLimit = 120;
    static constexpr int webRecordsDelayMs = 2000;
    static constexpr int webStartDelayMs = 2000;

    // Sets or clears the coordinator's firmware-update flag.
    using UpdateFlag = std::function<void(bool)>;

    // timers null: the system's.
    FirmwareWriteFlow(Protocol *protocol, TimerSource *timers, UpdateFlag updateFlag, QObject *parent = nullptr);
    ~FirmwareWriteFlow() override;

    void setProtocol(Protocol *protocol);

    State state() const { return m_state; }
    bool isBusy() const { return m_state != State::Idle; }
    // The image being written; null when none.
    std::shared_ptr<XOVA> currentFirmware() const { return m_current; }
    // Write id of the current image (e_FwId), -1 without one.
    int writeId() const;

    // Erases the external flash block for an image of eraseType (the
    // device's type for radio device images), then uploads image. For main
    // firmware, bootloader is the bootloader image written after it.
    void eraseFlash(int eraseType, std::shared_ptr<XOVA> image, std::shared_ptr<XOVA> bootloader = nullptr);
    // Uploads image without an erase.
    void upload(std::shared_ptr<XOVA> image);
    // Uploads the current image. Its sums were checked by the reader that
    // made it; the boot header's other fields go to the panel as they are.
    void startUpdate();

    // The user's Stop. Web data: operation 193 with index 20 is sent here and
    // the result is true. Otherwise nothing is sent here and the result is
    // false: the caller stops the panel's update (the device sequencer drops
    // the reports not yet written and sends operation 193). Either way the
    // flow is idle afterwards and sends nothing more of this image.
    bool stop();
    // The link went away: idle, nothing sent.
    void abandon();

public slots:
    void onFlashErased(e_m_err code);
    void onPartTransmitted(int part, int total);
    // The panel's status records; only those about the panel itself (device
    // 255) count.
    void onPanelStatus(const s_FW_UPDATE_STATUS &status);

signals:
    void stateChanged(FirmwareWriteFlow::State state);
    // Erase of the block for this write id sent.
    void eraseStarted(int writeId);
    void eraseTick(int tick);
    // The erase did not end: reason for the user.
    void eraseFailed(QString reason);
    void erased();
    // Upload of the current image started (before its message is sent).
    void uploadStarted(int writeId);
    void uploadProgress(int percent, int part, int total);
    void uploaded(int writeId);
    // The start command of a panel image was sent.
    void startSent(int writeId);
    // Web data: the wait for its start command began, and it was sent.
    void webStarting();
    void webStarted();
    // A radio device or full external-flash image is in the external flash;
    // its header was asked for.
    void deviceImageUploaded();
    // The image cannot be written (reason for the user); nothing was sent.
    void writeRefused(QString reason);
    // The panel reports its own update complete or failed.
    void panelUpdated();
    void panelUpdateFailed();

private:
    void setState(State state);
    void disconnectProgress();
    void sendImage(int writeId, const QByteArray &payload);
    void uploadEnded();
    // The start command of a panel image; the panel installs it.
    void startImage(int writeId, void (Protocol::*start)());
    bool runIs(quint64 run) const { return run == m_run; }

    QPointer<Protocol> m_protocol;
    TimerSource *m_timers;
    UpdateFlag m_updateFlag;
    SourceTimer *eraseFlashTimer;
    int m_eraseTicks = 0;
    State m_state = State::Idle;
    std::shared_ptr<XOVA> m_current;
    std::shared_ptr<XOVA> m_bootloader;
    // Raised by every new write and by stop: delayed steps of an earlier
    // write do nothing.
    quint64 m_run = 0;
    // The image's message is queued: its reports count.
    bool m_awaitingReports = false;
    // The reports the image's message is cut into. The progress of a message
    // queued before it (a one-report request, a record) can still be on its
    // way when the image is queued; it counts to another total.
    int m_imageReports = 0;
    QMetaObject::Connection m_progress;
};
