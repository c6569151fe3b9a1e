// The dialogs the coordinator opens for pages and device properties: the
// factory reset window, the service dialogs of radio devices, the counter
// dialogs, and the registry of dialogs that close when the panel goes.

#include "dezizave.h"

#include "brovacountersvalues.h"
#include "factoryresetwidget.h"
#include "localout.h"
#include "logger.h"
#include "messageboxu.h"
#include "protocol.h"
#include "sensor.h"
#include "temvocountersvalues.h"

#include <QDialog>

#include <cstring>

#include "mainwindow.h"
#include "selectretranslator.h"
#include "sensorsettingswidget.h"
#include "setbrovavalvesservicetime.h"
#include "subscriptionfoltotobrovawidget.h"

// Opens the coordinator's dialogs and ties them to the connection. Windows passed to addMessageBox
// close when the coordinator emits disconnected, and are remembered through guarded pointers. The
// counter dialogs live on the stack and block in exec, returning their answer in a struct whose
// dummy bytes tell acceptance from cancellation. The factory reset window and the service dialogs
// are held in members instead, so a repeated request does not build a second one, and
// deleteDialogs frees them.
void Dezizave::addMessageBox(QWidget *dialog)
{
    if (!dialog)
        return;
    connect(this, &CoordinatorCore::disconnected, dialog, &QWidget::close);
    // Entries turn null once their dialog is destroyed, as the stack-based counter dialogs are on
    // return; purging them here keeps the list from growing.
    m_boxes.removeAll(QPointer<QWidget>());
    m_boxes << QPointer<QWidget>(dialog);
}

bool Dezizave::confirmEnergySaving(const QString &title, const QString &text)
{
    // Only an explicit Yes confirms; any other result counts as refusal.
    return MessageBoxU::makeQuestion(text, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool Dezizave::confirmSettingChange(const QString &title, const QString &text)
{
    return MessageBoxU::makeQuestion(text, title, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

FactoryResetWidget *Dezizave::getFactoryResetWidget() const
{
    return factoryResetWidget;
}

// These windows are not covered by a parent here: the service dialogs are created with a null one,
// so they need an explicit delete. Members still null are harmless to delete.
void Dezizave::deleteDialogs()
{
    delete factoryResetWidget;
    delete retranslatorForDeviceWidget;
    delete mSubscriptionFoltotoBrovaWidget;
    delete mSetBrovaValvesServiceTime;
}

void Dezizave::factoryReset()
{
    // Built on first use and then reused, so it keeps the protocol, interface and credentials it
    // was given at that time.
    if (!factoryResetWidget)
        factoryResetWidget = new FactoryResetWidget(protocol(), m_interface, m_credentials);
    if (factoryResetWidget->isHidden())
        factoryResetWidget->show();
    // Runs even when the window is already showing, so a window disabled earlier becomes usable
    // again.
    factoryResetWidget->setEnabled(true);
}

void Dezizave::hideFactoryReset()
{
    // The take delay is reset only when a visible window is really being hidden.
    if (!factoryResetWidget || !factoryResetWidget->isVisible())
        return;
    resetMinimumTakeDelay();
    factoryResetWidget->hide();
}

s_SetBrovaCounterValue Dezizave::setBrovaCountersValues(unsigned char deviceId, const s_ExtMemDataSensor &record,
                                                        s_SetBrovaCounterValue values, double impulsePrice,
                                                        const QString &serial1, const QString &serial2)
{
    s_SetBrovaCounterValue result = values;
    BrovaCountersValues dialog(values, impulsePrice, serial1, serial2);
    addMessageBox(&dialog);
    // Capturing record and result by reference works because exec blocks: the dialog is destroyed
    // before either goes out of scope.
    connect(&dialog, &BrovaCountersValues::updateValues, this,
            [this, deviceId, &record, &result](uint32_t counter1, uint32_t counter2, const QString &newSerial1,
                                               const QString &newSerial2) {
                result.counter1Value = counter1;
                result.counter2Value = counter2;
                // Zeroed dummy bytes mark the values as confirmed; 0xFF bytes mean cancelled.
                std::memset(result.dummy, 0, sizeof result.dummy);
                // The meters' serial numbers travel in the device record.
                s_ExtMemDataSensor updated = record;
                // Read as decimal: "00123" is stored as 123, and empty or non-numeric text as 0.
                updated.sett.PrivateSettings.BROVA.counterSerialNum[0] = newSerial1.toULongLong(nullptr, 10);
                updated.sett.PrivateSettings.BROVA.counterSerialNum[1] = newSerial2.toULongLong(nullptr, 10);
                records::prepareToSend(updated);
                // Without a protocol the serial numbers are not sent, yet the counter values are
                // still returned.
                if (Protocol *p = protocol())
                    p->writeSensorData(deviceId, updated);
            });
    // A disconnect closes the dialog, which QDialog treats as rejection, so it ends here like a
    // cancel.
    if (dialog.exec() != QDialog::Accepted)
        std::memset(result.dummy, 0xFF, sizeof result.dummy);
    return result;
}

s_SetTemvoCounterValue Dezizave::setTemvoCountersValues(int deviceType, s_SetTemvoCounterValue values,
                                                        uint32_t LToPulse1, uint32_t LToPulse2,
                                                        uint32_t PulsesToKWh, e_TemvoSensConfig config)
{
    s_SetTemvoCounterValue result;
    // Unlike the Brova variant, which starts from the incoming values, a cancelled dialog here
    // returns counters of 0.
    std::memset(&result, 0, sizeof result);
    TemvoCountersValues dialog(deviceType, values, LToPulse1, LToPulse2, PulsesToKWh, config);
    addMessageBox(&dialog);
    connect(&dialog, &TemvoCountersValues::updateValues, this,
            [&result](uint32_t counter1, uint32_t counter2, uint32_t counter3) {
                result.counter1Value = counter1;
                result.counter2Value = counter2;
                result.counter3Value = counter3;
                std::memset(result.dummy, 0, sizeof result.dummy);
            });
    if (dialog.exec() != QDialog::Accepted)
        std::memset(result.dummy, 0xFF, sizeof result.dummy);
    return result;
}


void Dezizave::setRetranslatorfordevicewidget(unsigned char deviceId)
{
    // While a dialog is held, a request for another deviceId is ignored too.
    if (isViewingMode() || retranslatorForDeviceWidget)
        return;
    retranslatorForDeviceWidget = new SelectRetranslator(deviceId, nullptr);
    addMessageBox(retranslatorForDeviceWidget);
    retranslatorForDeviceWidget->show();
}

void Dezizave::setSubscriptionFoltotoBrovaWidget(Sensor &device, sensors_t sensors)
{
    if (mSubscriptionFoltotoBrovaWidget)
        return;
    mSubscriptionFoltotoBrovaWidget = new SubscriptionFoltotoBrovaWidget(device, sensors, nullptr);
    addMessageBox(mSubscriptionFoltotoBrovaWidget);
    mSubscriptionFoltotoBrovaWidget->show();
}

void Dezizave::setBrovaValvesServiceTime(Sensor &device, s_Quella_Brova_date date)
{
    if (mSetBrovaValvesServiceTime)
        return;
    mSetBrovaValvesServiceTime = new SetBrovaValvesServiceTime(device, date, nullptr);
    addMessageBox(mSetBrovaValvesServiceTime);
    // The device may be gone before the dialog, so the handler checks a guarded pointer before
    // emitting.
    QPointer<Sensor> guarded(&device);
    // Tied to destruction, not acceptance, so dataUpdated is emitted however the dialog ended.
    connect(mSetBrovaValvesServiceTime, &QObject::destroyed, this, [guarded] {
        if (guarded)
            emit guarded->dataUpdated();
    });
    mSetBrovaValvesServiceTime->show();
}

void Dezizave::openDeviceSettings(Sensor &device)
{
    // A local output has its own window, which the partition page showing
    // it opens, as a double click on its tile does.
    if (qobject_cast<LocalOut *>(&device)) {
        if (MainWindow *window = mainwindow())
            window->openDeviceSettings(device);
        return;
    }
    // A new window is made on each call, owned by the main window when there is one.
    auto *dialog = new SensorSettingsWidget(mainwindow());
    dialog->setSensor(&device);
    if (Protocol *link = protocol())
        connect(link, &Protocol::outputTactic, dialog, &SensorSettingsWidget::setTactic);
    addMessageBox(dialog);
    dialog->show();
}

void Dezizave::closeServiceTimeDialog()
{
    if (mSetBrovaValvesServiceTime)
        mSetBrovaValvesServiceTime->close();
}

