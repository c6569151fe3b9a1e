/*
 * Moves between two states held in m_is_reset_device: asking and resetting. onConfirm() enters the
 * second one and sends the request; from then on closeEvent() refuses to close the window.
 * refresh() is what leads back, and hideEvent() runs it, so the window is always in its asking
 * state when it is shown again.
 */
#include "factoryresetwidget.h"
#include "ui_factoryresetwidget.h"

#include "hidinterface.h"
#include "pictures.h"
#include "protocol.h"

#include <QCloseEvent>
#include <QMovie>

FactoryResetWidget::FactoryResetWidget(Protocol *protocol, HIDInterface *hid, const Credentials &credentials,
                                       QWidget *parent)
    : QWidget(parent), ui(new Ui::FactoryResetWidget), m_protocol(protocol), m_hid(hid),
      m_credentials(credentials)
{
    initPictures();
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowActive);
    setWindowModality(Qt::WindowModal);
    setEnabled(true);
    ui->label->setText(tr("Warning! All settings will be lost!"));
    connect(ui->pbConfirm, &QPushButton::clicked, this, &FactoryResetWidget::onConfirm);
    connect(ui->pbCancel, &QPushButton::clicked, this, &QWidget::close);
}

FactoryResetWidget::~FactoryResetWidget()
{
    delete ui;
}

void FactoryResetWidget::onConfirm()
{
    // A second click delivered before the button is gone must not send the request again.
    if (m_is_reset_device)
        return;
    m_is_reset_device = true;
    if (m_hid)
        m_hid->toListening();
    if (m_protocol)
        m_protocol->factoryReset();

    ui->pbConfirm->hide();
    ui->pbCancel->hide();
    ui->label->setText(tr("Restoring factory settings. Do not turn off device."));
    auto *movie = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);
    ui->lblWait->setMovie(movie);
    movie->start();

    m_credentials.rememberFactoryAccount();
}

void FactoryResetWidget::refresh()
{
    ui->pbConfirm->show();
    ui->pbCancel->show();
    ui->label->setText(tr("Warning! All settings will be lost!"));
    // Each reset makes a new movie as a child of the window, so the old one is deleted here;
    // otherwise they would add up for as long as the window lives.
    if (QMovie *movie = ui->lblWait->movie()) {
        ui->lblWait->setMovie(nullptr);
        delete movie;
    }
    ui->lblWait->clear();
    m_is_reset_device = false;
}

void FactoryResetWidget::closeEvent(QCloseEvent *event)
{
    // hide() does not pass through here, so code can still take the window away during a reset.
    if (m_is_reset_device) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FactoryResetWidget::hideEvent(QHideEvent *event)
{
    refresh();
    QWidget::hideEvent(event);
}
