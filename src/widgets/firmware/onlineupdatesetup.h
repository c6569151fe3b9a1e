#pragma once

#include <QDialog>

class CredentialStore;
class ContentAwareLineEdit;
class HostEdit;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
class SpinBoxWithValidator;

// The update server settings: the server's address and the proxy through
// which the update server client reaches it. The inputs are read from the
// application settings when the dialog opens and written back by OK and by a
// confirmed reset; the proxy password goes to the credential store only.
class OnlineUpdateSetup : public QDialog
{
    Q_OBJECT
public:
    // store: where the proxy password is kept (none: it is neither shown
    // nor kept).
    explicit OnlineUpdateSetup(QWidget *parent = nullptr, CredentialStore *store = nullptr);
    ~OnlineUpdateSetup() override;

    void accept() override;
    // Writes all inputs to the settings (the password to the store).
    void saveSettings();

    // Widgets of the form.
    struct Form
    {
        HostEdit *leServer = nullptr;
        QGroupBox *gbProxy = nullptr;
        QComboBox *cbType = nullptr;
        QLineEdit *leHost = nullptr;
        SpinBoxWithValidator *sbPort = nullptr;
        ContentAwareLineEdit *leUser = nullptr;
        ContentAwareLineEdit *lePassword = nullptr;
        QPushButton *pbDefault = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
        QRegularExpressionValidator *portValidator = nullptr;
        CredentialStore *store = nullptr;
    };

private:
    void setupUi();
    void resetToDefaults();

    Form *ui;
};
