/*
 * Holds two output program editors in tabs and moves the two programs of the record in and out of
 * them. Both editors live as long as the page, even after the second tab is removed; the number of
 * tabs decides whether the second program is saved. For a one-output device setOutputCount
 * therefore has to run before the first save, or the second editor's program would overwrite the
 * bytes behind the first. A save request from either editor stores the programs of both.
 */
#include "sensorrelaysettingswidget.h"

#include "outputsettingswidget.h"
#include "sensor.h"

#include <QDebug>
#include <QTabWidget>
#include <QVBoxLayout>

SensorRelaySettingsWidget::SensorRelaySettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorRelaySettingsWidget"));
    resize(600, 200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabWidget);
    auto addTab = [this](const char *tabName, const char *editorName, const QString &text) {
        auto *tab = new QWidget(tabWidget);
        tab->setObjectName(QLatin1String(tabName));
        auto *tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        auto *editor = new OutputSettingsWidget(tab);
        editor->setObjectName(QLatin1String(editorName));
        tabLayout->addWidget(editor);
        tabWidget->addTab(tab, text);
        // A preset picked outside the standard events mode switches the
        // mode first: both programs go into the device record before the
        // panel's preset arrives.
        connect(editor, &OutputSettingsWidget::saveWidgetSettings, this, [this] { saveSettings(); });
        return editor;
    };
    out1Widget = addTab("tab", "out1Widget", QStringLiteral("Tab 1"));
    out2Widget = addTab("tab_2", "out2Widget", QStringLiteral("Tab 2"));
    tabWidget->setCurrentIndex(0);
}

// Still returns the second editor after its tab was removed, so the enable methods below can be
// called for output 1 on any device.
OutputSettingsWidget *SensorRelaySettingsWidget::editor(int output) const
{
    switch (output) {
    case 0:
        return out1Widget;
    case 1:
        return out2Widget;
    default:
        return nullptr;
    }
}

void SensorRelaySettingsWidget::setOutputNames(const QString &first, const QString &second)
{
    tabWidget->setTabText(0, first);
    if (tabWidget->count() > 1)
        tabWidget->setTabText(1, second);
}

void SensorRelaySettingsWidget::setOutputCount(int count)
{
    // removeTab takes the page out of the tab bar without deleting it, so out2Widget stays valid
    // for updateUI and setReadOnlyMode.
    if (count < 2 && tabWidget->count() > 1)
        tabWidget->removeTab(1);
}

int SensorRelaySettingsWidget::outputCount() const
{
    return tabWidget->count();
}

void SensorRelaySettingsWidget::enableVolumeControl(int output, bool on)
{
    // editor returns null for numbers other than 0 and 1, which turns such a call into a no-op.
    if (OutputSettingsWidget *e = editor(output))
        e->enableVolumeControl(on);
}

void SensorRelaySettingsWidget::enableTemperatureControl(int output)
{
    if (OutputSettingsWidget *e = editor(output))
        e->enableTemperatureMode();
}

void SensorRelaySettingsWidget::enableHumidityControl(int output)
{
    if (OutputSettingsWidget *e = editor(output))
        e->enableHumidityMode();
}

void SensorRelaySettingsWidget::enableCOControl(int output)
{
    if (OutputSettingsWidget *e = editor(output))
        e->enableCOMode();
}

void SensorRelaySettingsWidget::setReadOnlyMode(bool on)
{
    out1Widget->setReadOnlyMode(on);
    out2Widget->setReadOnlyMode(on);
}

// Once the second tab is gone the current index cannot be 1, so a preset then goes to the first
// editor.
void SensorRelaySettingsWidget::setTactic(const s_EventsOutMode &tactic)
{
    (tabWidget->currentIndex() == 1 ? out2Widget : out1Widget)->setTactic(tactic);
}

void SensorRelaySettingsWidget::updateUI()
{
    const s_Quella_SIREN_Settings stored = storedSettings().Siren;
    out1Widget->setSettings(stored.Out[0]);
    // Also filled for a one-output device, where these bytes are not a program; saveSettings does
    // not write them back from the editor.
    out2Widget->setSettings(stored.Out[1]);
    // The same device id goes to both editors, told apart by the output number 0 or 1; without a
    // device the id is 0.
    const quint8 id = m_sensor ? m_sensor->id() : 0;
    out1Widget->setSensorId(id, 0);
    out2Widget->setSensorId(id, 1);
}

void SensorRelaySettingsWidget::saveSettings()
{
    qDebug() << "saveSettings";
    // Bytes beyond the first program of a one-output device hold its own
    // settings (brightness, lift-off control, load limits): they are kept.
    u_RFDevPrivateSettings settings = storedSettings();
    settings.Siren.Out[0] = out1Widget->settings();
    if (tabWidget->count() > 1)
        settings.Siren.Out[1] = out2Widget->settings();
    if (m_sensor)
        storeSettings(settings);
    qDebug() << "end saveSettings";
}
