#pragma once

#include "directionrecords.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTime>
#include <QUrl>
#include <QVector>

// Reads and writes one delivery channel of a direction record in place. It
// owns nothing: the record belongs to whoever holds the direction (the
// direction model's working copy, or a record being read from a file), and
// the accessor is valid only while that record lives. Copies share the
// record.
class ChannelSettings : public QObject
{
    Q_OBJECT
public:
    enum LanguageId : int
    {
        LANG_RUSSIAN = 0,
        LANG_ENGLISH = 1,
    };
    enum TestMode : int
    {
        Interval = 0,
        Schedule = 1,
    };

    explicit ChannelSettings(QObject *parent = nullptr);
    ChannelSettings(const ChannelSettings &other, QObject *parent);
    ChannelSettings(s_channelGSMsett *channel, QObject *parent = nullptr);

    bool isBound() const { return m_sett != nullptr; }

    channelGSMType_t channelType() const;
    void setChannelType(channelGSMType_t type);

    // The phone number of the block of the channel's type (user SMS, Kavrel
    // SMS, call, voice). An eleven-digit number that begins with 8 (a Russian
    // number dialled with its trunk prefix) is stored with 7 in its place.
    bool setPhoneNumber(unsigned long long number);
    // From text: one leading "+" allowed (the number is then international
    // and stored as written); an empty text stores no number. False, storing
    // nothing, for a text that is not a number.
    bool setPhoneNumber(const QString &number);
    // The number of the block of `type`: empty for none, "+" and the digits
    // for four digits or more.
    QString phoneNumber(channelGSMType_t type) const;
    bool phoneNumberCheck() const;
    // A typed number as the editor shows it once typed: "+" in front of five
    // or more digits, and a Russian number with its trunk prefix (eleven
    // digits beginning with 8, typed without "+") as +7.
    static QString displayPhoneNumber(const QString &number);

    unsigned int dialAttempts() const;
    void setDialAttempts(unsigned int attempts);

    // The receiver of a DC-09 or SurGard channel: an IPv4 address, or else a
    // host name of at most 32 UTF-8 bytes (cut at a character boundary).
    void setUrl(const QString &host, unsigned short port);
    QUrl url() const;
    QString host() const;
    bool useDNS() const;
    void setUseDNS(bool on);
    unsigned short port() const;
    void setPort(unsigned short port);
    QByteArray dc09EncryptionKey() const;
    void setDC09EncryptionKey(const QByteArray &key);
    bool dc09EncryptionEnabled() const;
    void setDC09EncryptionEnabled(bool on);
    int dc09RetrieCount() const;
    void setDC09SendAttemts(int attempts);
    int dc09Timeout() const;
    void setDC09Timeout(int seconds);
    unsigned int dc09Receiver() const;
    void setDC09Receiver(unsigned int receiver);
    bool dc09HoldConnected() const;
    void setDC09HoldConnected(bool on);
    bool dc09Timestamp() const;
    void setDC09Timestamp(bool on);
    e_ZephrinLinkChannel linkChannel() const;
    void setDC09ConnectionChannel(e_ZephrinLinkChannel channel);

    unsigned char userId() const;
    void setUserId(unsigned char id);

    // The user SMS options; on any other type they log a warning, store
    // nothing and return false.
    LanguageId userSmsLanguage() const;
    bool setUserSmsLanguage(LanguageId language);
    unsigned int userSmsEnSendEventTime() const;
    bool setUserSmsEnSendEventTime(unsigned int on);
    unsigned int userSmsEnSendEventDate() const;
    bool setUserSmsEnSendEventDate(unsigned int on);

    // Times stored as seconds; the getters give milliseconds (a QTime of the
    // day is built from them).
    qint64 timeoutOnError() const;
    void setTimeoutOnError(const QTime &time);
    qint64 testingInterval() const;
    void setTestingInterval(const QTime &time);

    channelGSMTestType_t testingType() const;
    void setTestingType(channelGSMTestType_t type);
    bool testingEnable() const;
    void setTestingEnable(bool on);
    int testSchedule() const;
    void setTestSchedule(TestMode mode);
    unsigned char testScheduleDays() const;
    void setTestScheduleDays(unsigned char days);
    e_ScheduledTaskType taskType() const;
    void setTaskType(e_ScheduledTaskType type);
    QVector<QTime> testScheduleTimes() const;
    void setTestScheduleTimes(const QVector<QTime> &times);
    QVector<uint16_t> timeMin() const;
    void setTimeMin(const QVector<uint16_t> &minutes);
    static int maxScheduleTimes() { return 8; }
    int testWhen() const;
    void setTestWhen(int when);

public slots:
    void setDataPointer(s_channelGSMsett *channel);

private:
    bool userSmsFlag(const char *refusal) const;
    s_channelGSMsett *m_sett = nullptr;
};
