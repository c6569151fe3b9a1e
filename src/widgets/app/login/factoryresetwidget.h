#pragma once

#include "credentials.h"

#include <QPointer>
#include <QWidget>

class HIDInterface;
class Protocol;

namespace Ui {
class FactoryResetWidget;
}

// The window in which the user confirms that the connected panel is reset to
// its factory settings. Confirm sends the reset, shows that it is running
// (buttons gone, wait animation) and cannot be closed by the user from then
// on; it also prepares the next login for the panel's factory account:
// "lastlogin" takes the factory login name and the factory-default password
// is remembered for it in the credential store. Cancel, or closing the window
// before Confirm, hides it without sending anything. Hiding it (the
// coordinator does so whenever the login dialog is shown) brings back its
// first look.
//
// The coordinator creates one window (no parent) on first use and keeps it.
// It supplies the protocol (the reset request), the HID interface (switched
// to the active state first; may be null) and the Credentials; none is owned.
class FactoryResetWidget : public QWidget
{
    Q_OBJECT
public:
    FactoryResetWidget(Protocol *protocol, HIDInterface *hid, const Credentials &credentials,
                       QWidget *parent = nullptr);
    ~FactoryResetWidget() override;

    // Back to the first look: buttons shown, the warning, no animation.
    void refresh();
    bool isResetting() const { return m_is_reset_device; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onConfirm();

private:
    Ui::FactoryResetWidget *ui;
    bool m_is_reset_device = false;

    QPointer<Protocol> m_protocol;
    QPointer<HIDInterface> m_hid;
    Credentials m_credentials;
};
