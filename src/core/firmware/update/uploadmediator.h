#pragma once

#include <QString>

// What receives the messages of the radio device updates: the update page's
// notification log.
class Sender
{
public:
    virtual ~Sender();
    virtual void Notify(const QString &message) = 0;
};

// The message path from the device update sequencer to its receiver. It owns
// nothing; without a receiver messages are dropped.
class UploadMediator
{
public:
    void setUpdateSensorList(Sender *receiver) { m_pSensorList = receiver; }
    Sender *receiver() const { return m_pSensorList; }
    void sendMessageToLog(const QString &message) const;

private:
    Sender *m_pSensorList = nullptr;
};
