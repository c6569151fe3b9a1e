#include "outsettingswidget.h"

#include "outputsettingswidget.h"

#include <QVBoxLayout>

OutSettingsWidget::OutSettingsWidget(quint16 outputNumber, QWidget *parent)
    : BaseSettingsWidget(parent)
    , m_outputNumber(outputNumber)
    , m_editor(new OutputSettingsWidget(this))
{
    setObjectName(QStringLiteral("OutSettingsWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Output settings"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_editor);
}

void OutSettingsWidget::setSettings(const s_ExtMemDataOutput &record)
{
    m_record = record;
    m_editor->setSettings(record.sett);
}

void OutSettingsWidget::setTactic(const s_EventsOutMode &tactic)
{
    m_editor->setTactic(tactic);
}
