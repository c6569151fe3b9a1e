// Input: a mode byte, then
//   mode even: a stream of reports, each one length byte (taken modulo 72)
//              followed by that many bytes, fed to the reassembly as the
//              reader would, with the reader's trace of each report;
//   mode odd:  a payload size byte (1 to 60) and a message, framed by the
//              writer and read back, which must give the message again.
#include "crc.h"
#include "hidreassembler.h"
#include "hidtrace.h"
#include "hidwriter.h"
#include "logger.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Logger *logger = new Logger; // the log lines are built as in the program
    (void)logger;
    if (size < 1)
        return 0;
    const auto *bytes = reinterpret_cast<const char *>(data);
    const uint8_t mode = data[0];

    if (mode & 1) {
        if (size < 2)
            return 0;
        const quint8 payload = quint8(1 + data[1] % HIDWriter::MAX_PAYLOAD_SIZE);
        const QByteArray message(bytes + 2, int(size - 2));
        QByteArray protectedMessage = message;
        addCrc16(protectedMessage);
        HIDReassembler reassembler;
        QByteArray out;
        HIDReassembler::Result result = HIDReassembler::Pending;
        const QList<QByteArray> reports = HIDWriter::frame(protectedMessage, mode, payload);
        for (int i = 0; i < reports.size(); ++i) {
            result = reassembler.feed(reports.at(i), &out);
            if (i + 1 < reports.size() && result != HIDReassembler::Pending)
                std::abort();
        }
        if (result != HIDReassembler::Complete || out != message)
            std::abort();
        return 0;
    }

    HIDReassembler reassembler;
    ReportOperationTracker tracker;
    size_t at = 1;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at] % 72, size - at - 1);
        const QByteArray report(bytes + at + 1, int(length));
        at += 1 + length;
        const ReportOperationTracker::Report seen = tracker.follow(report);
        (void)HIDTrace::reportText(report, seen.operation, seen.firstOfMessage);
        QByteArray message;
        const HIDReassembler::Result result = reassembler.feed(report, &message);
        if (result == HIDReassembler::Complete) {
            // A complete message is exactly what its reports carried, CRC checked.
            QByteArray check = message;
            addCrc16(check);
            if (check != reassembler.message())
                std::abort();
        }
    }
    return 0;
}
