/*
 * Fills a dialog with one radio button per attached panel and gives back the serial number of the
 * checked one. The buttons are the only store of the list: addDeviceInfo() writes the serial into
 * the label and serialOf() cuts it out again. init() builds the list and makes the connections,
 * after which signals of the HID interface rebuild the list or close the dialog.
 */
#include "selectkestrin.h"

#include "hidinterface.h"
#include "pictures.h"
#include "ui_selectkestrin.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRadioButton>

// Must match the label made in addDeviceInfo(), in its translations too; otherwise serialOf()
// finds no serial.
static const QLatin1String kSerialSeparator(" = ");

SelectKestrin::SelectKestrin(QWidget *parent) : QDialog(parent), ui(new Ui::SelectKestrin)
{
    initPictures();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->pbConnect, &QPushButton::clicked, this, &SelectKestrin::onConnect);
    connect(ui->pbCancel, &QPushButton::clicked, this, &SelectKestrin::reject);
}

SelectKestrin::~SelectKestrin()
{
    delete ui;
}

void SelectKestrin::setMainWindow(QWidget *mainWindow)
{
    m_mainWindow = mainWindow;
}

void SelectKestrin::setHidInterface(HIDInterface *hid)
{
    m_hid = hid;
}

// The dialog is reused for every selection: each connection is made once.
void SelectKestrin::init(const QList<connect_info> &list)
{
    updateList(list);
    // The window is known only as a QWidget, so the signal is looked up and connected by name; a
    // window without it is not followed.
    if (m_mainWindow && m_mainWindow->metaObject()->indexOfSignal("sizeChange()") >= 0)
        connect(m_mainWindow, SIGNAL(sizeChange()), this, SLOT(slotMoveWindow()), Qt::UniqueConnection);
    slotMoveWindow();
    if (m_hid) {
        connect(m_hid, &HIDInterface::findAnyDevices, this, &SelectKestrin::onFindAnyDevices, Qt::UniqueConnection);
        connect(m_hid, &HIDInterface::lostDeviceConnect, this, &SelectKestrin::lostDeviceConnect,
                Qt::UniqueConnection);
    }
}

void SelectKestrin::updateList(const QList<connect_info> &list)
{
    clearList();
    for (const connect_info &info : list)
        addDeviceInfo(info);
}

void SelectKestrin::clearList()
{
    const auto buttons = ui->wDevices->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QRadioButton *button : buttons) {
        ui->verticalLayout_3->removeWidget(button);
        delete button;
    }
    // Pending events are handled here, before updateList() adds the new buttons.
    QCoreApplication::processEvents();
}

void SelectKestrin::addDeviceInfo(const connect_info &info)
{
    auto *button = new QRadioButton(tr("%1, serial = %2").arg(info.m_text, info.m_serial), ui->wDevices);
    ui->verticalLayout_3->addWidget(button);
    const auto buttons = ui->wDevices->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    // Radio buttons with one parent exclude each other, so checking the first unchecks the others:
    // a rebuilt list starts again at its first panel.
    buttons.first()->setChecked(true);
}

QList<connect_info> SelectKestrin::getDeviceList() const
{
    return m_hid ? m_hid->getDevicesSerial() : QList<connect_info>();
}

QString SelectKestrin::serialOf(const QString &buttonText)
{
    // The last separator counts, so "A = B, serial = 0012" gives "0012" although the product text
    // holds " = " itself.
    const int at = buttonText.lastIndexOf(kSerialSeparator);
    return at < 0 ? QString() : buttonText.mid(at + kSerialSeparator.size());
}

QString SelectKestrin::getDeviceSerial() const
{
    const auto buttons = ui->wDevices->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QRadioButton *button : buttons)
        if (button->isChecked())
            return serialOf(button->text());
    return QString();
}

void SelectKestrin::onFindAnyDevices()
{
    updateList(getDeviceList());
}

void SelectKestrin::lostDeviceConnect(QString serial)
{
    // An empty list, which a missing interface gives too, closes the dialog as cancelled.
    if (getDeviceList().isEmpty()) {
        reject();
        return;
    }
    const auto buttons = ui->wDevices->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QRadioButton *button : buttons)
        if (serialOf(button->text()) == serial)
            qDebug().noquote() << "Disconnected" << serial;
}

void SelectKestrin::slotMoveWindow()
{
    if (!m_mainWindow)
        return;
    const QRect main = m_mainWindow->geometry();
    const QRect own = geometry();
    // QRect's right() is left() + width - 1, hence the + 1. A window at x 100 and 800 wide, with a
    // dialog 300 wide, gives 100 + 400 - 150 = 350.
    const int x = main.left() + (main.right() - main.left() + 1) / 2 - (own.right() - own.left() + 1) / 2;
    const int y = main.top() + (main.bottom() - main.top() + 1) / 2 - (own.bottom() - own.top() + 1) / 2;
    move(x, y);
}

void SelectKestrin::onConnect()
{
    accept();
}
