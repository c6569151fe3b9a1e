#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class ContentAwareLineEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class UserSettings;

// The window in which one panel user is added, changed or looked at. Each
// text field checks itself while the user types; OK writes the inputs into
// the user object and emits accepted(). Writing the user to the panel is the
// caller's job.
class UserAddDialog : public QWidget
{
    Q_OBJECT
public:
    enum actionType : int32_t
    {
        USER_ADD = 0,
        USER_MODIFY = 1,
        USER_VIEW = 2
    };

    UserAddDialog(UserSettings *user, actionType action, QWidget *parent = nullptr);

    bool hasChange() const;
    // A text of 1 to 3 characters is refused with a warning box.
    bool checkString(const QString &text, const QString &what);

    void setUsername(const QString &name);
    void setLogin(const QString &login);
    void setPassword(const QString &password);
    void setPhone(const QString &phone);
    void setSmsPassword(const QString &password);
    bool admin() const;
    void setAdmin(bool on);
    bool kavrel3Mode() const;
    void setKavrel3Mode(bool on);
    bool operatorMessRedirect() const;
    void setOperatorMessRedirect(bool on);
    bool canTakeOn() const;
    void setCanTakeOn(bool on);
    bool canTakeOff() const;
    void setCanTakeOff(bool on);
    bool allowRemoteControl() const;
    void setAllowRemoteControl(bool on);
    bool allowExtraNotifications() const;
    void setAllowExtraNotifications(bool on);
    // 0 to 15, or 255 for none.
    int callControlGroup() const;
    void setCallControlGroup(int group);
    uint16_t smsControlGroups() const;
    void setSmsControlGroups(uint16_t groups);
    // The record's form: bit n for partition n.
    uint32_t controlledPartitions() const;
    void setControlledPartitions(uint32_t mask);

signals:
    void accepted();
    void cancelled();

public slots:
    void onOkClicked();
    void checkData();
    void onCancelClicked();
    void updateSmsControlGroupsText();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    bool checkName(const QString &text);
    bool checkLogin(const QString &text);
    bool checkPassword(const QString &text);
    bool checkPasswordRepeat(const QString &text);
    bool checkSMSPassword(const QString &text);
    bool checkSMSPasswordRepeat(const QString &text);
    bool checkPhoneNumber(const QString &text);
    void updateWarningLine();
    void setPasswordFieldsEnable(bool enable);
    bool sameOptionsAsUser() const;

    UserSettings *m_user;
    actionType m_action;
    bool m_accepted = false;
    bool m_is_change_pass = false;
    bool m_is_change_sms_pass = false;
    const QString m_template_pass;
    const QString m_sms_template_pass;
    QString prevLine;
    // Whether the stored password was taken for comparison; it is never
    // shown, logged or written anywhere else.
    bool m_prevPassSet = false;
    QString m_prev_pass;
    QStringList phoneNumbersList;

    QLabel *lblCaption;
    QLabel *lblWarning;
    QGroupBox *gbCommonSettings;
    QGroupBox *gbSMSControl;
    QGroupBox *gbOutputs;
    QCheckBox *cbAdmin;
    QCheckBox *cbKavrel3;
    ContentAwareLineEdit *leUsername;
    ContentAwareLineEdit *leLogin;
    ContentAwareLineEdit *lePassword;
    ContentAwareLineEdit *lePasswordRepeat;
    ContentAwareLineEdit *lePhoneNumber;
    QCheckBox *cbOperatorMessageRedirect;
    QCheckBox *cbAllowExtraNotifications;
    QCheckBox *cbCanTakeOn;
    QCheckBox *cbCanTakeOff;
    QCheckBox *cbAllowRemoteControl;
    QComboBox *cbPartitions;
    ContentAwareLineEdit *leSMSPassword;
    ContentAwareLineEdit *leSMSPasswordRepeat;
    QComboBox *cbSMSControlGroups;
    QComboBox *cbCallControlGroup;
    QPushButton *pbOk;
    QPushButton *pbCancel;
};
