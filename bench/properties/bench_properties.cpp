// Prints, for the device type with the largest property tree: the time to
// build its tree, to refresh the tree from a live status, and to refresh it
// while the property browser shows it; then, with the browser showing that
// device, the longest time the GUI thread did not get to run a 1 ms timer
// while 100 devices take a live status every second, spread evenly and in
// one burst a second (beside the stall of the idle loop on this machine).
#include "logger.h"
#include "sensor.h"
#include "sensorpropertieswidget.h"
#include "sensorpropertytree.h"
#include "stallmeter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

s_FullSensorData fullRecord(int type, uint32_t serial)
{
    s_FullSensorData full;
    std::memset(&full, 0, sizeof full);
    full.data.Settings.CoordData.bType = uint8_t(type);
    full.data.Settings.CoordData.dwSerial = serial;
    full.data.Settings.Common.Partition = 1;
    full.data.Settings.Common.ZoneType = SecurityZoneType;
    full.data.IntData.SerialNumber = serial;
    full.data.IntData.FirmwareVersion.UI16 = 0x0200;
    full.data.IntData.HardwareVersion.UI16 = 0x0200;
    full.data.IntData.SupplyMainVoltage = 3000;
    return full;
}

int countRecords(const SensorProperty &record)
{
    int count = 1;
    for (const SensorProperty::Node &child : record.children)
        count += countRecords(*child);
    return count;
}

// A live status that differs from the last one in what the rows show.
s_SensorIntData nextStatus(const Sensor &device, int round)
{
    s_SensorIntData status = device.status();
    status.SignalLevel = int16_t(-40 - round % 50);
    status.SupplyMainVoltage = uint16_t(2000 + (round % 20) * 100);
    status.WebIndicationInBits.all = u_WebIndicationInBits::CaseOpen::set(0u, round % 2);
    status.DevPrivateData.not_use_me[round % 64] = uint8_t(round);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Logger::registerTypes();
    QApplication app(argc, argv);
    new Logger; // as the program: every status is logged

    // The type with the largest tree.
    int largestType = 0;
    int largestCount = 0;
    for (int type = 0; type < RFDEV_TYPE_COUNT; ++type) {
        Sensor probe(nullptr, 0, fullRecord(type, 1));
        const int count = countRecords(SensorPropertyTree::of(&probe)->root());
        if (count > largestCount) {
            largestCount = count;
            largestType = type;
        }
    }
    std::printf("largest tree: type %d, %d records\n", largestType, largestCount);

    // (1) Building the tree.
    {
        const int builds = 2000;
        Sensor device(nullptr, 0, fullRecord(largestType, 1));
        SensorPropertyTree *tree = SensorPropertyTree::of(&device);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < builds; ++i)
            tree->rebuild();
        std::printf("tree build:                       %8.1f us per device\n", t.nsecsElapsed() / 1e3 / builds);
    }

    // (2) Refreshing the tree from a live status, nothing shown.
    const int refreshes = 5000;
    {
        Sensor device(nullptr, 0, fullRecord(largestType, 1));
        SensorPropertyTree::of(&device);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < refreshes; ++i)
            device.updateStatus(nextStatus(device, i));
        std::printf("status refresh, not shown:        %8.1f us per status\n", t.nsecsElapsed() / 1e3 / refreshes);
    }

    // (3) The same with the browser showing the device.
    SensorPropertiesWidget widget;
    widget.setAccessProvider([] { return SensorPropertiesWidget::Access{true, false, true}; });
    widget.resize(500, 800);
    widget.show();
    std::vector<Sensor::SPtr> devices;
    for (int i = 0; i < 100; ++i) {
        const int type = i == 0 ? largestType : i % RFDEV_TYPE_COUNT;
        devices.push_back(Sensor::SPtr(new Sensor(nullptr, uint8_t(i), fullRecord(type, uint32_t(1000 + i)))));
        SensorPropertyTree::of(devices.back().data());
    }
    widget.setSensor(devices.front());
    QCoreApplication::processEvents();
    {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < refreshes; ++i)
            devices.front()->updateStatus(nextStatus(*devices.front(), i));
        std::printf("status refresh, shown:            %8.1f us per status\n", t.nsecsElapsed() / 1e3 / refreshes);
    }

    // (4) 100 devices a second, the largest one shown: evenly spread. The
    // idle stall first, as the measure of the machine's own jitter.
    const int seconds = 3;
    StallMeter meter;
    meter.start();
    runFor(seconds * 1000);
    std::printf("longest GUI stall, idle (the machine's jitter):      %6.2f ms\n", meter.stop());
    {
        int next = 0;
        int round = 0;
        QTimer feed;
        feed.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feed, &QTimer::timeout, [&] {
            Sensor &device = *devices[std::size_t(next)];
            device.updateStatus(nextStatus(device, round++));
            next = (next + 1) % int(devices.size());
        });
        meter.start();
        feed.start(10);
        runFor(seconds * 1000);
        feed.stop();
        std::printf("longest GUI stall, 100 statuses a second, spread:   %6.2f ms\n", meter.stop());
    }
    // ... and all 100 at once every second.
    {
        int round = 0;
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            for (const Sensor::SPtr &device : devices)
                device->updateStatus(nextStatus(*device, round++));
        });
        meter.start();
        feed.start(1000);
        runFor(seconds * 1000 + 100);
        feed.stop();
        std::printf("longest GUI stall, 100 statuses a second, in one burst: %6.2f ms\n", meter.stop());
    }
    return 0;
}
