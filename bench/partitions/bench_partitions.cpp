// Prints, for a partition page listing 100 radio devices with the property
// tree showing one of them: the time to make the page and to show it the
// first time (its tiles are made then), and the longest time the GUI thread
// did not get to run a 1 ms timer while every device takes a live status
// every 100 ms, spread evenly and in one burst every 100 ms (beside the
// stall of the idle loop on this machine). The target: under 16 ms.
#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "logger.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "partitionwidget.h"
#include "sensoritemmodel.h"
#include "sensorlistview.h"
#include "settingsrecord.h"
#include "stallmeter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int deviceCount = 100;

s_FullSensorData benchDevice(int type, uint32_t serial)
{
    s_FullSensorData full;
    std::memset(&full, 0, sizeof full);
    full.data.Settings.CoordData.bType = uint8_t(type);
    full.data.Settings.CoordData.dwSerial = serial;
    full.data.Settings.Common.Partition = 1;
    full.data.Settings.Common.ZoneType = SecurityZoneType;
    full.data.Settings.Common.flags = 1; // enabled
    full.data.IntData.SerialNumber = serial;
    full.data.IntData.FirmwareVersion.UI16 = 0x0200;
    full.data.IntData.HardwareVersion.UI16 = 0x0200;
    full.data.IntData.SupplyMainVoltage = 3000;
    full.crc32 = records::computedTrailingCrc(full);
    return full;
}

// A live status that differs from the last one in what the tile shows.
s_SensorIntData benchStatus(const Sensor &device, int round)
{
    s_SensorIntData status = device.status();
    status.SignalLevel = int16_t(-40 - round % 50);
    status.SupplyMainVoltage = uint16_t(2000 + (round % 20) * 100);
    status.WebIndicationInBits.all = u_WebIndicationInBits::CaseOpen::set(0u, round % 2);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Logger logger;
    CoordinatorCore coordinator;
    coordinator.session()->compatProxy().setType(isp0, 0, 0, 0);
    auto *model = new PartitionModel(coordinator.session(), nullptr);
    coordinator.setPartitionModel(model);
    auto status = s_PartitionStatus{};
    status.SecurityState = P_EVENT_TAKEOFF;
    status.ConfigAllowed = 1;
    model->setPartitionStatus(1, status);
    const int types[] = {2, 4, 5, 6, 13, 16, 27, 29, 30, 66};
    for (int id = 0; id < deviceCount; ++id)
        model->setFullSensorData(uint16_t(id), benchDevice(types[id % 10], 1000u + uint32_t(id)));

    QElapsedTimer t;
    {
        // The first widgets of a process pay for fonts and style.
        PartitionWidget warmUp(model->partition(2), nullptr);
    }
    t.start();
    PartitionWidget page(model->partition(1), nullptr);
    std::printf("page made (no tiles yet):                     %8.2f ms\n", t.nsecsElapsed() / 1e6);
    page.resize(1400, 900);
    t.start();
    page.show();
    QCoreApplication::processEvents();
    std::printf("first show, %d tiles made and painted:       %8.2f ms\n", deviceCount, t.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();

    {
        const int rounds = 1000;
        t.start();
        for (int round = 0; round < rounds; ++round) {
            const int id = round % deviceCount;
            model->setSensorStatus(uint16_t(id), benchStatus(*model->sensor(uint8_t(id)), round));
        }
        const double perStatus = t.nsecsElapsed() / 1e3 / rounds;
        t.start();
        QCoreApplication::processEvents();
        std::printf("a live status, the page shown:                %8.1f us (then %.2f ms to repaint)\n", perStatus,
                    t.nsecsElapsed() / 1e6);
    }

    const int seconds = 3;
    StallMeter meter;
    meter.start();
    runFor(seconds * 1000);
    std::printf("longest GUI stall, idle (the machine's jitter):            %6.2f ms\n", meter.stop());
    // Every device a status every 100 ms: one device every ms, or all 100 at
    // once every 100 ms; first with no device selected, then with the
    // property tree showing one.
    const auto measure = [&](const char *what, int interval, int perTick) {
        int next = 0;
        int round = 0;
        QTimer feed;
        feed.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feed, &QTimer::timeout, [&] {
            for (int i = 0; i < perTick; ++i) {
                model->setSensorStatus(uint16_t(next), benchStatus(*model->sensor(uint8_t(next)), round++));
                next = (next + 1) % deviceCount;
            }
        });
        meter.start();
        feed.start(interval);
        runFor(seconds * 1000);
        feed.stop();
        std::printf("longest GUI stall, %-40s %6.2f ms\n", what, meter.stop());
    };
    measure("spread, no device selected:", 1, 1);
    measure("in one burst, no device selected:", 100, deviceCount);
    page.deviceList()->selectionModel()->select(page.deviceModel()->index(0, 0), QItemSelectionModel::Select);
    QCoreApplication::processEvents();
    measure("spread, property tree shown:", 1, 1);
    measure("in one burst, property tree shown:", 100, deviceCount);
    return 0;
}
