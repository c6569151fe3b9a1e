#pragma once

#include "fwupdaterecords.h"
#include "linkrecords.h"
#include "settingsrecord.h"
#include "simulatedpanel.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// A panel that answers the link the way a real one does, built on the public
// API of a SimulatedPanel of the hidapi double:
//
//   operation 1  (login)            s_UsbAccessType, or an error packet
//   operation 52 (firmware header)  the s_fw_info set for the image, or an
//                                   error packet for an image without one
//   operation 35 (read all)         every settings record of the script with a
//                                   valid CRC-32, each followed by a progress
//                                   message (57), then the completion (56)
//   operation 80 (keep-alive)       the bare operation 80 back
//   operation 16 (clock)            the clock set with setClock(), if any
//
// A whole session (login, header, read all, keep-alive, a logout notice and
// the login that follows) runs with these answers; sendLogoutNotice() and
// sendLoginRequired() are the two ways the panel ends a login.
//
// Tests script further answers per operation with respond(), send anything
// unasked (status records, error packets, notices) and look at what the link
// sent. Answers are sent from the link's writer thread right after the
// request arrives; everything here may be called from any thread.
class ScriptedPanel
{
public:
    // One message of the panel: operation, index and data.
    struct Message
    {
        e_ID_OPER operation;
        quint16 index = 0;
        QByteArray data;

        QByteArray bytes() const;
    };

    // Answers to one request, in order; none for an empty list.
    using Responder = std::function<QList<Message>(const QByteArray &request)>;

    // What the panel does with a read-all request.
    enum class ReadAll
    {
        Complete,     // records and progress, then the completion
        NoCompletion, // records and progress only: the read never ends
        Silent,       // nothing at all
    };

    // Takes over the panel's answers (its onMessage handler).
    explicit ScriptedPanel(SimulatedPanel::Ptr panel);
    // Plugs in a new simulated panel and scripts it. The link takes only
    // hexadecimal serial numbers.
    static std::unique_ptr<ScriptedPanel> plugIn(const QString &serial = QStringLiteral("5C0001"));
    ~ScriptedPanel();

    SimulatedPanel::Ptr panel() const { return m_panel; }

    // --- Login (operation 1); accepted as user 0 with read-write rights
    // until told otherwise ---
    void acceptLogin(quint8 user = 0, userAccessType_t access = USER_ACCESS_READ_WRITE);
    // Every login is answered with an error packet carrying this code.
    void refuseLogin(e_m_err code = ERR_LOGIN_OR_PASS_WRONG);

    // --- Firmware headers (operation 52) ---
    void setFirmwareHeader(quint16 image, const s_fw_info &header);
    // A header of the main firmware: software version (major in the high
    // byte), edition byte and modification byte of fullHwVer, hardware
    // version and device type.
    static s_fw_info makeFirmwareHeader(quint16 swVer, quint8 isp = 0, quint8 izm = 0, quint16 hwVer = 0x0100,
                                        quint16 type = 0);
    // A header the panel has not filled in yet: fullHwVer 0xFFFFFFFF, swVer
    // 0xFFFF.
    static s_fw_info unfilledFirmwareHeader();
    // Answers the requests of an image with these headers in turn; the last
    // one answers every further request.
    void setFirmwareHeaders(quint16 image, const QList<s_fw_info> &headers);

    // --- Read all (operation 35) ---
    // A settings record as the panel sends it: sealed with version 1/1 and
    // its CRC-32.
    template <class R>
    static Message settingsRecord(e_ID_OPER operation, quint16 index, R record)
    {
        records::sealSettings(record);
        return Message{operation, index, QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)))};
    }
    // A small full configuration: beeper, LEDs, object, device, radio
    // channel, GSM, key reader, partitions 0 and 1, user 0 (all fields zero).
    static QList<Message> defaultSettings();
    // Replaces the records sent for a read-all (the default set at first).
    // Data is sent as given: a record with a broken CRC stays broken.
    void setSettings(const QList<Message> &records);
    void setReadAll(ReadAll mode);

    // --- Keep-alive (operation 80) and clock (operation 16) ---
    int keepAliveCount() const { return requestCount(_SendRequestExtendLogout); }
    // The panel clock (UTC) sent in answer to a clock request; an invalid
    // date-time (the default) sends no answer.
    void setClock(const QDateTime &utc);
    // The clock message for a UTC date-time (years 2000 to 2099).
    static Message clockMessage(const QDateTime &utc);

    // --- Ending a login ---
    // The notice that a user was logged out (operation 5, the user as index).
    void sendLogoutNotice(quint16 user);
    // A request refused because no one is logged in (error packet with
    // ERR_LOGIN_REQUIRED): the program takes it as a logout of user -1.
    void sendLoginRequired(e_ID_OPER failedOperation = _SendRequestExtendLogout);

    // --- Scripted answers ---
    // Replaces the built-in answer (if any) to every request of `operation`.
    void respond(e_ID_OPER operation, Responder responder);
    // Back to the built-in answer (none for operations without one).
    void clearResponder(e_ID_OPER operation);

    // --- Sending unasked ---
    void send(const Message &message);
    template <class R>
    void sendRecord(e_ID_OPER operation, quint16 index, const R &record)
    {
        send(Message{operation, index, QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)))});
    }
    // An error packet (operation 240) for a failed request.
    void sendError(e_ID_OPER failedOperation, e_m_err code, quint16 index = 0);
    static Message errorPacket(e_ID_OPER failedOperation, e_m_err code, quint16 index = 0);
    static Message progressMessage(quint16 progress, quint16 endValue);
    static Message completionMessage();

    // --- What the link sent (complete messages, CRC removed, in order) ---
    QList<QByteArray> requests() const;
    int requestCount(e_ID_OPER operation) const;
    bool waitForRequest(e_ID_OPER operation, int count = 1, int timeoutMs = 5000) const;
    void clearRequests();

    // CPU time spent making and sending the panel's answers so far (on the
    // link's writer thread): the panel's work, not the program's.
    double answerCpuMs() const;

    struct Script;

private:
    SimulatedPanel::Ptr m_panel;
    std::shared_ptr<Script> d;
};
