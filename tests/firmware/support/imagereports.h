#pragma once

// The reports the link cuts the last firmware image message of `sent` into:
// the total the link's progress of that upload counts to (0 without one).

#include "hidwriter.h"
#include "protocol.h"

#include <QByteArray>
#include <QList>

inline int imageReports(const QList<QByteArray> &sent)
{
    for (auto m = sent.crbegin(); m != sent.crend(); ++m)
        if (quint8(m->at(0)) == _Write_Firmware && m->size() > Protocol::dataOffset)
            return HIDWriter::reportCount(m->size(), HIDWriter::DEFAULT_PAYLOAD_SIZE);
    return 0;
}
