#pragma once

#include "zonerecords.h"

#include <QMetaObject>

#include <cstdint>
#include <functional>

class QObject;
class Sensor;

// What a radio device asks of the registry that lists the devices of its
// panel session: the partitions it can belong to, the other devices, and the
// viewed file's section that keeps them. The partition model implements it
// and registers with its session; devices sit below the partition model and
// reach it only through this.
class DevicePartitions
{
public:
    virtual ~DevicePartitions() = default;

    // What a device reads of one partition.
    struct PartitionFacts
    {
        bool exists = false;
        e_p_event status = P_EVENT_NONE;
        bool configAllowed = false;
        bool takeDelayEnabled = false;
    };
    virtual PartitionFacts partitionFacts(uint8_t number) const = 0;
    // Calls `changed` (in the context of `receiver`) whenever the status of
    // partition `number` changes; an invalid connection when there is no
    // such partition.
    virtual QMetaObject::Connection watchPartitionStatus(uint8_t number, QObject *receiver,
                                                         std::function<void()> changed) = 0;
    // Turns the take delay of partition `number` on and saves the partition.
    virtual void enableTakeDelay(uint8_t number) = 0;
    // The radio device of slot `slot`, or null.
    virtual const Sensor *device(uint8_t slot) const = 0;
    // Lists the device in partition `number` instead of the partition that
    // lists it now (the list of all devices keeps it); nothing when that
    // partition does not exist.
    virtual void relistDevice(Sensor *device, uint8_t number)
    {
        (void)device;
        (void)number;
    }
    // Viewing mode: the registry's sections, the devices among them, go into
    // the viewed file. Returns whether the file was written.
    virtual bool saveDevicesToFile() = 0;
};
