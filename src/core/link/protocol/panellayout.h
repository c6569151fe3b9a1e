#pragma once

// What the reply dispatcher must know about the panel to read the few records
// whose layout depends on the panel's hardware edition or software version:
// the supply status (operation 14), the GSM and SIM card status (20 and 22)
// and the delivery status (23).
//
// The coordinator's KestrinCompatProxy holds these facts; the protocol reads
// them through Protocol::setCompatProxy() each time such a record arrives, so
// it always sees the panel or file the coordinator knows about at that moment.
struct PanelLayout
{
    // The values of KestrinIsp. A configuration file may carry any other
    // number; it is treated like NoEdition.
    enum Edition : int
    {
        Isp0 = 0,
        Isp2 = 1,
        LTE = 2,
        NoEdition = 3, // not known yet
    };

    int edition = NoEdition;
    // Software version of the panel: major in bits 8 to 15, minor in bits 0
    // to 7; 0 before any firmware header was read.
    int softVersion = 0;

    int majorVersion() const { return (softVersion >> 8) & 0xFF; }
    int minorVersion() const { return softVersion & 0xFF; }
    // Version-number comparison (1.10 is above 1.2).
    bool isBelow(int major, int minor) const
    {
        return majorVersion() < major || (majorVersion() == major && minorVersion() < minor);
    }
};
