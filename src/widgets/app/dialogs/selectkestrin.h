#pragma once

#include "hidtypes.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class HIDInterface;

namespace Ui {
class SelectKestrin;
}

// Lets the user choose one panel when several are attached: one radio button
// per panel, "<product>, serial = <serial>", the first one checked after
// every rebuild of the list. On Connect the dialog is accepted and
// getDeviceSerial() gives the chosen serial number.
//
// The coordinator holds one for the whole run. Its main window and HID
// interface come later than the dialog, so the coordinator passes them with
// setMainWindow() and setHidInterface() before the first init():
// - the main window: a QWidget with the signal sizeChange() (moved or
//   resized); the dialog centres itself on the window's geometry;
// - the HID interface: the dialog follows its findAnyDevices and
//   lostDeviceConnect signals and takes the list of panels from it.
// Neither is owned. Without a main window the dialog is not placed; without
// an interface the list of panels is empty.
class SelectKestrin : public QDialog
{
    Q_OBJECT
public:
    explicit SelectKestrin(QWidget *parent = nullptr);
    ~SelectKestrin() override;

    void setMainWindow(QWidget *mainWindow);
    void setHidInterface(HIDInterface *hid);

    void init(const QList<connect_info> &list);
    void updateList(const QList<connect_info> &list);
    void clearList();
    void addDeviceInfo(const connect_info &info);
    QList<connect_info> getDeviceList() const;
    QString getDeviceSerial() const;

public slots:
    void onFindAnyDevices();
    void lostDeviceConnect(QString serial);
    void slotMoveWindow();
    void onConnect();

private:
    static QString serialOf(const QString &buttonText);

    Ui::SelectKestrin *ui;
    QPointer<QWidget> m_mainWindow;
    QPointer<HIDInterface> m_hid;
};
