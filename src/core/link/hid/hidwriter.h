#pragma once

#include "threadsafequeue.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <atomic>
#include <future>

typedef struct hid_device_ hid_device;

// Sends the messages of one connection to the panel on a thread of its own.
//
// Each message gets its CRC-16 (low byte first) and is cut into 65-byte
// reports: report id 3, message id, 16-bit part index (0, 1, ... and 0xFFFF
// for the last report), payload length, payload, zero padding. The writer is
// created and destroyed on the GUI thread; its loop starts with the object.
class HIDWriter : public QObject
{
    Q_OBJECT
public:
    // Byte offsets of a report.
    enum PacketFields {
        F_REPORT_ID = 0,
        F_MESSAGE_ID = 1,
        F_PART_ID_LO = 2,
        F_PART_ID_HI = 3,
        F_LENGTH = 4,
        F_DATA = 5,
    };
    static constexpr quint8 SND_REPORT_ID = 3;
    static constexpr quint8 RCV_REPORT_ID = 4;
    static constexpr quint16 END_PART_ID = 0xFFFF;
    static constexpr int REPORT_SIZE = 65;
    static constexpr int MAX_PAYLOAD_SIZE = REPORT_SIZE - F_DATA;
    static constexpr quint8 DEFAULT_PAYLOAD_SIZE = 60;

    HIDWriter(hid_device *handle, QObject *parent = nullptr);
    ~HIDWriter() override;

    // Queues a message for the writer thread.
    void push_packet(const QByteArray &message);
    // True while messages wait behind the one being sent.
    bool isWriterBusy() const;
    // Ends the loop after the report being written and waits for it; the
    // messages still queued are dropped with the writer.
    void stopRunning();

    // Payload bytes per full report for later messages, 1 to 60.
    void setPayloadSize(unsigned char payloadSize);
    unsigned char payloadSize() const { return PAYLOAD_SIZE; }
    // How many reports a message of messageBytes (its CRC not yet added)
    // is cut into with payloadSize bytes per report.
    static int reportCount(int messageBytes, int payloadSize);

    // The reports (without padding) of a message that already carries its
    // CRC; takes the next message id.
    QList<QByteArray> split(const QByteArray &protectedMessage);
    // Appends the CRC and writes the message report by report.
    void writeToDevice(QByteArray &message);

    // The framing itself: the reports of protectedMessage under messageId,
    // each with at most payloadSize (1 to 60) payload bytes, unpadded.
    static QList<QByteArray> frame(const QByteArray &protectedMessage, quint8 messageId,
                                   quint8 payloadSize, quint8 reportId = SND_REPORT_ID);

signals:
    // partId reports of the message written so far, of total; emitted for
    // every 100th report and the last one, on the writer thread.
    void partTransmitted(int partId, int total);

private:
    void run();

    hid_device *m_handle;
    std::atomic<quint8> messagetId{0};
    std::atomic<quint8> PAYLOAD_SIZE{DEFAULT_PAYLOAD_SIZE};
    std::atomic<bool> m_writer_busy{false};
    std::atomic<bool> m_stop_running{false};
    bool m_stopped = false;
    std::future<void> m_ft;
    threadsafequeue<QByteArray> m_queue;
};
