/*
 * Builds the dialog in code, fills its inputs from the application settings and writes them back
 * through a single routine. The constructor first creates and lays out the widgets with setupUi(),
 * then loads the stored values, then attaches the validators. OK reaches accept() and the Default
 * button reaches resetToDefaults(); both end in saveSettings(), which reads the widgets and not
 * any cached copy. The proxy password takes a separate path through the credential store, so it
 * can fail while the other values are already saved.
 */
#include "onlineupdatesetup.h"

#include "contentawarelineedit.h"
#include "hostedit.h"
#include "logger.h"
#include "messageboxu.h"
#include "networkmanager.h"
#include "patterns.h"
#include "spinboxwithvalidator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpacerItem>

namespace {

constexpr int kServerMaxLength = 31;
constexpr int kHostMaxLength = 31;
// Position of the Http entry in the type list that the constructor fills. resetToDefaults()
// selects by this position, so it has to move along if entries are added before it or reordered.
constexpr int kHttpProxyIndex = 3;

} // namespace

OnlineUpdateSetup::OnlineUpdateSetup(QWidget *parent, CredentialStore *store)
    : QDialog(parent)
    , ui(new Form)
{
    // Form holds plain pointers. Deleting it in the destructor frees just the struct; the widgets
    // belong to their Qt parents, and the store stays with whoever passed it in.
    ui->store = store;
    setupUi();
    setWindowModality(Qt::ApplicationModal);
    // A close button and no context help; the window stays a dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    QSettings settings = NetworkManager::applicationSettings();
    // The default server is written as soon as the dialog opens without a stored one, so it stays
    // in the settings even if the user then cancels.
    if (!settings.contains(NetworkManager::ServerKey)) {
        settings.setValue(NetworkManager::ServerKey, NetworkManager::defaultServer());
        settings.sync();
    }
    ui->leServer->setText(settings.value(NetworkManager::ServerKey).toString());
    ui->leServer->setMaxLength(kServerMaxLength);

    // The settings keep the current index of this list, not its text or item data. Reordering the
    // entries would change the meaning of a type that is already stored; new entries belong at the
    // end.
    ui->cbType->addItem(tr("Defaultp proxy"), 0);
    ui->cbType->addItem(tr("Socks5 proxy"), 1);
    ui->cbType->addItem(tr("No proxy"), 2);
    ui->cbType->addItem(tr("Http proxy"), 3);
    ui->cbType->addItem(tr("Http caching proxy"), 4);
    ui->cbType->addItem(tr("FtpCaching proxy"), 5);

    ui->gbProxy->setChecked(settings.value(NetworkManager::ProxyOnKey, 0).toInt() == 1);
    ui->cbType->setCurrentIndex(settings.value(NetworkManager::ProxyTypeKey, 0).toInt());
    ui->leHost->setText(settings.value(NetworkManager::ProxyHostKey).toString());
    ui->sbPort->setValue(settings.value(NetworkManager::ProxyPortKey, 0).toInt());
    ui->leUser->setText(settings.value(NetworkManager::ProxyUserKey).toString());
    ui->lePassword->setText(NetworkManager::proxyPassword(store));

    // The lower bound of 0 lets the host stay empty; otherwise up to 31 letters, digits, hyphens,
    // dots and slashes can be typed.
    ui->leHost->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[a-zA-Z0-9\\-\\.\\/]{0,%1}$").arg(kHostMaxLength)), this));
    ui->sbPort->setRange(0, 65535);
    ui->portValidator = new QRegularExpressionValidator(regExpInt16bytes, this);
    ui->sbPort->setValidator(ui->portValidator);
    ui->leUser->setValidator(new QRegularExpressionValidator(regExpLogin63bytes_without_upper_case, this));
    ui->lePassword->setValidator(new QRegularExpressionValidator(regExpPassword63bytes, this));
    ui->lePassword->setEchoMode(QLineEdit::Password);

    connect(ui->pbDefault, &QPushButton::clicked, this, &OnlineUpdateSetup::resetToDefaults);
}

OnlineUpdateSetup::~OnlineUpdateSetup()
{
    delete ui;
}

void OnlineUpdateSetup::setupUi()
{
    setObjectName(QStringLiteral("OnlineUpdateSetup"));
    setWindowTitle(tr("Online update setup"));
    resize(240, 300);
    setMaximumSize(400, 400);

    ui->leServer = new HostEdit(this);
    ui->leServer->setObjectName(QStringLiteral("leServer"));
    ui->gbProxy = new QGroupBox(tr("Proxy"), this);
    ui->gbProxy->setObjectName(QStringLiteral("gbProxy"));
    // A checkable group box disables its children while it is unchecked, which is why the proxy
    // inputs have it as parent. Their values are still saved in that state.
    ui->gbProxy->setCheckable(true);
    ui->cbType = new QComboBox(ui->gbProxy);
    ui->cbType->setObjectName(QStringLiteral("cbType"));
    ui->leHost = new QLineEdit(ui->gbProxy);
    ui->leHost->setObjectName(QStringLiteral("leHost"));
    ui->sbPort = new SpinBoxWithValidator(ui->gbProxy);
    ui->sbPort->setObjectName(QStringLiteral("sbPort"));
    // A spin box starts with a maximum of 99. The constructor sets the stored port before it calls
    // setRange(), so without this line a port such as 8080 would be cut to 99.
    ui->sbPort->setMaximum(65535);
    ui->leUser = new ContentAwareLineEdit(ui->gbProxy);
    ui->leUser->setObjectName(QStringLiteral("leUser"));
    ui->lePassword = new ContentAwareLineEdit(ui->gbProxy);
    ui->lePassword->setObjectName(QStringLiteral("lePassword"));
    ui->pbDefault = new QPushButton(tr("Default"), this);
    ui->pbDefault->setObjectName(QStringLiteral("pbDefault"));
    ui->pbDefault->setMaximumWidth(200);
    ui->buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ui->buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *proxyGrid = new QGridLayout(ui->gbProxy);
    proxyGrid->addWidget(new QLabel(tr("Type:"), ui->gbProxy), 0, 0);
    proxyGrid->addWidget(ui->cbType, 0, 1);
    proxyGrid->addWidget(new QLabel(tr("Host name:"), ui->gbProxy), 1, 0);
    proxyGrid->addWidget(ui->leHost, 1, 1);
    proxyGrid->addWidget(new QLabel(tr("Port:"), ui->gbProxy), 2, 0);
    proxyGrid->addWidget(ui->sbPort, 2, 1);
    proxyGrid->addWidget(new QLabel(tr("User:"), ui->gbProxy), 3, 0);
    proxyGrid->addWidget(ui->leUser, 3, 1);
    proxyGrid->addWidget(new QLabel(tr("Password:"), ui->gbProxy), 4, 0);
    proxyGrid->addWidget(ui->lePassword, 4, 1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Server:"), this), 0, 0);
    grid->addWidget(ui->leServer, 0, 1);
    grid->addWidget(ui->gbProxy, 1, 0, 1, 2);
    grid->addWidget(ui->pbDefault, 2, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0, 1, 2);
    grid->addWidget(ui->buttonBox, 4, 0, 1, 2);

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &OnlineUpdateSetup::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &OnlineUpdateSetup::reject);

    // Each call places the second widget after the first, so the pairs must stay in chain order:
    // from the proxy type through the inputs to the Default button, then the server and the group
    // box.
    setTabOrder(ui->cbType, ui->leHost);
    setTabOrder(ui->leHost, ui->sbPort);
    setTabOrder(ui->sbPort, ui->leUser);
    setTabOrder(ui->leUser, ui->lePassword);
    setTabOrder(ui->lePassword, ui->pbDefault);
    setTabOrder(ui->pbDefault, ui->leServer);
    setTabOrder(ui->leServer, ui->gbProxy);
}

void OnlineUpdateSetup::accept()
{
    // Saving comes before the dialog closes, so a warning about the password appears while the
    // dialog is still open. The dialog closes whether or not the password was kept.
    saveSettings();
    QDialog::accept();
}

void OnlineUpdateSetup::saveSettings()
{
    QSettings settings = NetworkManager::applicationSettings();
    settings.setValue(NetworkManager::ServerKey, ui->leServer->text());
    settings.setValue(NetworkManager::ProxyOnKey, ui->gbProxy->isChecked() ? 1 : 0);
    settings.setValue(NetworkManager::ProxyTypeKey, ui->cbType->currentIndex());
    settings.setValue(NetworkManager::ProxyHostKey, ui->leHost->text());
    settings.setValue(NetworkManager::ProxyPortKey, ui->sbPort->value());
    settings.setValue(NetworkManager::ProxyUserKey, ui->leUser->text());
    // The settings are flushed before the password is handed over; a failing credential store
    // therefore leaves the server and the other proxy values saved.
    settings.sync();
    const CredentialStore::Result kept = NetworkManager::storeProxyPassword(ui->store, ui->lePassword->text());
    // An empty password raises no warning on failure, since there is no typed text that the user
    // would believe to be kept.
    if (!kept.ok() && !ui->lePassword->text().isEmpty()) {
        if (logg)
            logg->warning(this, QStringLiteral("Proxy password not kept: %1").arg(kept.error));
        MessageBoxU::makeWarning(tr("The proxy password could not be kept in the credential store; "
                                    "it is not saved.\n%1")
                                     .arg(kept.error),
                                 tr("Online update setup"));
    }
}

// Any answer other than Yes leaves inputs and settings as they are. After Yes the defaults are
// saved at once while the dialog stays open, so a later Cancel does not bring the former values
// back.
void OnlineUpdateSetup::resetToDefaults()
{
    if (MessageBoxU::makeQuestion(tr("Are you sure you want to reset the settings?"), tr("Reset settings"),
                                  QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    ui->leServer->setText(NetworkManager::defaultServer());
    ui->gbProxy->setChecked(true);
    ui->cbType->setCurrentIndex(kHttpProxyIndex);
    ui->leHost->setText(NetworkManager::defaultProxyHost());
    ui->sbPort->setValue(NetworkManager::defaultProxyPort);
    ui->leUser->clear();
    ui->lePassword->clear();
    saveSettings();
}
