#pragma once

#include "directionrecords.h"

#include <QPointer>
#include <QWidget>

class BitfieldWidget;
class ChannelSettings;
class ContentAwareLineEdit;
class FlowTimeEdit;
class HostEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class SpinBoxWithValidator;
class UserModel;

// Edits one delivery channel of a direction, in place in the direction
// model's working copy: its type, the type's own settings, the timeout on
// error and the channel test. Nothing is sent from here. It keeps the
// coordinator's count of DC-09 and SurGard channels up to date on every type
// change; those two types can be chosen only while fewer than four exist.
class ChannelSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    // Made detached; quiet leaves out the log lines of detaching
    // (logDetached()), for an editor whose page wrote them already.
    explicit ChannelSettingsWidget(QWidget *parent = nullptr, bool quiet = false);

    // Attaches the channel of a direction and shows it; null detaches.
    void setChannel(int dirId, ChannelSettings *channel);
    // Detaches the channel as setChannel(-1, nullptr) does, without its log
    // lines; logDetached() writes them.
    void detach();
    static void logDetached();
    channelGSMType_t type() const;
    // Enables or disables the type choice; false also sets the type to
    // "Disable".
    void setGlobalEnable(bool enable);
    // Empties the DC-09 and SurGard inputs; the channel keeps its fields
    // until the user gives it one of those types.
    void clearDC09Settings();
    // Rows DC-09 and SurGard are enabled exactly while the panel has room
    // for another such channel (or this channel already is one).
    void onBlockDC09Items();
    // Removes (true) or restores the SurGard type.
    void hideNewTypes(bool hide);
    void enableElements(bool enable);
    void setUserElemntsVisible(bool visible);
    static QString checkPhoneNumberString(const QString &number);
    void setPhoneNumber(channelGSMType_t type, const QString &number);
    // The check of the three phone edits: an optional "+" and 3 to 15
    // digits, as the number will be shown.
    bool checkPhoneNumber(const QString &number, QLineEdit *edit);

signals:
    void typeChanged(channelGSMType_t type);
    void blockDC09Items();

public slots:
    void onTypeChanged(int row);
    void onChangeUserIndex(int row);
    void onPhoneNumberEdited(const QString &text);
    void onFillUserCombo();
    void updateUserInfo(int userId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void connectInputs();
    void showType(int row);
    void showTestSchedule(int mode);
    void onHoursChanged();
    void onLinkChanged(int row);
    ContentAwareLineEdit *phoneEdit(channelGSMType_t type) const;
    bool dc09Available() const;
    bool isIpType(int type) const { return type == CHANNEL_GSM_DC9 || type == CHANNEL_GSM_SURGARD; }
    void setKeyMasked(bool masked);
    // The DC-09 and SurGard inputs into the channel.
    void takeDC09Inputs();

    const int mOffsetFromNone = 1;
    int directionId = -1;
    QStandardItemModel *chModel;
    ChannelSettings *m_channel = nullptr;
    QPointer<UserModel> m_pUserModel;
    bool hideSurGard = false;
    bool m_loading = false;

public:
    // The form's inputs, by their object names.
    QWidget *wTop;
    QLabel *lblType;
    QComboBox *cbType;
    QLabel *userLabel;
    QComboBox *cbUserList;
    QWidget *userSMSSettings;
    ContentAwareLineEdit *leUserSMSPhoneNumber;
    QComboBox *cbUserLanguage;
    QCheckBox *cbUserSendTime;
    QCheckBox *cbUserSendDate;
    QWidget *kavrelSMSSettings;
    ContentAwareLineEdit *leKavrelSMSPhoneNumber;
    QWidget *dc09Settings;
    HostEdit *leDC09ServerAddress;
    SpinBoxWithValidator *sbDC09ServerPort;
    QComboBox *cbNetworkConnectionChannel;
    SpinBoxWithValidator *sbDC09AnswerTimeout;
    QGroupBox *gbEncryption;
    QLineEdit *leDC09EncryptionKey;
    QWidget *phoneCallSettings;
    ContentAwareLineEdit *lePhoneCallPhoneNumber;
    QSpinBox *sbRetrieCount;
    QLabel *lblTimeoutOnError;
    FlowTimeEdit *teTimeoutOnError;
    QGroupBox *gbTestingEnabled;
    QComboBox *cbTestWhen;
    QComboBox *cbTestType;
    QLabel *lblDC09TestType;
    QComboBox *cbTestSchedule;
    QLabel *lblTestingInterval;
    FlowTimeEdit *teTestingInterval;
    BitfieldWidget *bfTestDays;
    BitfieldWidget *bfTestHours;
};
