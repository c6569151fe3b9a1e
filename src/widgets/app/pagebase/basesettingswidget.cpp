/*
 * Supplies neutral answers for the page operations, so a page without edits reports no changes,
 * never blocks leaving and lists nothing. Showing the page sets the initial focus and switches on
 * mouse tracking, which the hint reporting in mouseMoveEvent depends on.
 */
#include "basesettingswidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>

BaseSettingsWidget::BaseSettingsWidget(QWidget *parent) : QWidget(parent)
{
}

bool BaseSettingsWidget::checkChanges()
{
    return false;
}

void BaseSettingsWidget::saveChangedSettings()
{
}

void BaseSettingsWidget::cancelChangedSettings()
{
}

bool BaseSettingsWidget::blockChanges()
{
    return false;
}

QStringList BaseSettingsWidget::changedValues()
{
    return {};
}

QString BaseSettingsWidget::changeLine(const QString &field, const QString &held, const QString &saved)
{
    return tr("%1: the panel holds %2, saving writes %3").arg(field, held, saved);
}

void BaseSettingsWidget::setFocusWidget(QWidget *widget)
{
    m_pFirstFocusWidget = widget;
}

void BaseSettingsWidget::mouseMoveEvent(QMouseEvent *event)
{
    // childAt gives null over the page's bare background, which reports an empty hint and so
    // clears the previous one.
    const QWidget *child = childAt(event->pos());
    emit settingHint(child ? child->property("Hint").toString() : QString());
    QWidget::mouseMoveEvent(event);
}

void BaseSettingsWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The QPointer turns null if the focus widget has been destroyed meanwhile.
    if (m_pFirstFocusWidget)
        m_pFirstFocusWidget->setFocus(Qt::OtherFocusReason);

    // Pointer moves without a button reach a widget only when it and every
    // widget on the way up track the mouse.
    static const QRegularExpression hintLabel(QStringLiteral(".*Hint"));
    const auto labels = findChildren<QLabel *>(hintLabel);
    for (QLabel *label : labels) {
        // The walk continues past this page up to the top-level window.
        for (QWidget *w = label; w; w = w->parentWidget())
            w->setMouseTracking(true);
    }
}
