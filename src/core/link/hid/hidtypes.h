#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// Value types shared by the panel link: connection states, the id pairs the
// finder looks for, what the program is told about an attached panel, and the
// lengths of the link's waits.

// The state a connection reports.
enum class hid_state : int {
    active = 0,      // handle open, reader and writer running, messages flow
    disconected = 1, // handle closed, no worker; final
    open = 2,        // handle open, pinger running
    lock = 3,        // handle open, pinger running, reader and writer stopped
    none = 4,        // no state yet
};

// One vendor/product id pair the finder enumerates.
struct pid_vid
{
    quint16 pid;
    quint16 vid;
};

// Product string and serial number of one attached panel, as the coordinator
// and the panel selection dialog list them.
struct connect_info
{
    QString m_text;
    QString m_serial;
};

// A panel's entry of the HID enumeration, copied out of hidapi's list on the
// finder thread: nothing of the link keeps a pointer into an enumeration.
struct HIDDeviceInfo
{
    QString path;
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString serialNumber;
    bool hasSerialNumber = false; // false when the device reports none at all
    quint16 releaseNumber = 0;
    QString manufacturer;
    QString product;
    quint16 usagePage = 0;
    quint16 usage = 0;
    int interfaceNumber = -1;
};

// Lengths of every wait of the link. The defaults are the program's; tests
// shorten them.
struct LinkTiming
{
    // Reading pauses this long before a connection leaves the active state.
    int lockPauseMs = 1000;
    // Period of the pinger's reads while a panel is open or locked.
    int pingPeriodMs = 1000;
    // Period of the device finder's scans. Zero or less: the finder has no
    // scan thread and scans only when HIDDeviceFinder::scan() is called.
    int scanPeriodMs = 1000;
    // The reader waits at most this long for a report in one read. A report
    // is taken as soon as it arrives, whatever this length; it only bounds
    // how long the reader takes to see that it must pause or stop, and how
    // often an idle reader wakes up.
    int readTimeoutMs = 100;
    // While reading is paused the reader looks at its flags this often.
    int pausePollMs = 10;
    // A complete message waits on the reader's thread until the panel has
    // sent nothing for holdQuietMs, or until it has waited holdMaxMs, and
    // then goes to the GUI thread with every message completed meanwhile:
    // the GUI thread wakes once for a burst, not once for each message. A
    // lone answer waits holdQuietMs. Zero holdMaxMs: each message goes on
    // as soon as it is complete.
    int holdQuietMs = 2;
    int holdMaxMs = 50;
};

Q_DECLARE_METATYPE(connect_info)
Q_DECLARE_METATYPE(HIDDeviceInfo)
