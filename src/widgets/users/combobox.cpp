#include "combobox.h"

#include "timersource.h"

#include <QAbstractItemView>

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_timers(TimerSource::system())
{
    connect(view(), &QAbstractItemView::clicked, this, &ComboBox::clicked);
}

void ComboBox::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
}

void ComboBox::showEvent(QShowEvent *event)
{
    emit showed();
    QComboBox::showEvent(event);
}

void ComboBox::hideEvent(QHideEvent *event)
{
    emit hided();
    QComboBox::hideEvent(event);
}

void ComboBox::showPopup()
{
    popupShowTime = m_timers->nowMs();
    QComboBox::showPopup();
    emit popupShown();
}

void ComboBox::hidePopup()
{
    if (popupShowTime < 0 || m_timers->nowMs() - popupShowTime <= closeGuardMs)
        return;
    QComboBox::hidePopup();
    // The list may be reopened by the event that closed it; close it once
    // more after that event has been handled.
    m_timers->singleShot(0, this, [this] {
        emit popupHidden();
        QComboBox::hidePopup();
    });
}
