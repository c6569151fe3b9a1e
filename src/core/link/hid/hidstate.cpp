/*
 * Carries out a connection's state changes in the constructors of its state objects, so creating
 * an object is the whole transition. Opening stores the hidapi handle in the connection; the other
 * states start or stop the pinger, reader and writer around it. The disconnecting path stops these
 * workers before it closes the handle.
 */
#include "hidstate.h"

#include "hidconnection.h"
#include "hidtrace.h"

#include <hidapi/hidapi.h>

#include <string>

HIDOpenState::HIDOpenState(HIDConnection *connection) : HIDState(connection, hid_state::none)
{
    if (m_pConnection->m_pHandle) {
        m_pConnection->stopPing();
        m_pConnection->close();
    }
    if (openHandle()) {
        m_state = hid_state::open;
        m_pConnection->startPing();
    } else {
        m_state = hid_state::disconected;
    }
}

bool HIDOpenState::openHandle()
{
    HIDConnection *c = m_pConnection;
    // Cleared first, so a reason left by an earlier attempt does not survive a successful open.
    c->m_openError.clear();
    const auto fail = [c](const QString &reason) {
        c->m_openError = reason;
        HIDTrace::error(c, QStringLiteral("Cannot open device %1: %2").arg(c->getSerial(), reason));
        return false;
    };
    const std::wstring serial = c->getSerial().toStdWString();
    if (serial.size() > 63)
        return fail(QStringLiteral("serial number too long"));
    hid_device *handle = hid_open(c->m_vid, c->m_pid, serial.c_str());
    if (!handle) {
        // No handle exists at this point, so hidapi is asked for its global error text.
        const wchar_t *reason = hid_error(nullptr);
        return fail(reason ? QString::fromWCharArray(reason) : QStringLiteral("the device did not open"));
    }
    wchar_t product[256] = {};
    if (hid_get_product_string(handle, product, 256) != 0) {
        // Without its product string the panel is not usable: report a
        // failed open rather than a half-open connection.
        const wchar_t *reason = hid_error(handle);
        // Copied before hid_close, because the string from hid_error must not be used once the
        // handle is closed.
        const QString text = QStringLiteral("product string not readable: ")
                             + (reason ? QString::fromWCharArray(reason) : QString());
        hid_close(handle);
        return fail(text);
    }
    // Lets hid_read return 0 at once when no report is waiting. The connection receives the handle
    // only after this, so the failures above leave m_pHandle untouched.
    hid_set_nonblocking(handle, 1);
    c->m_pHandle = handle;
    c->m_connectPending = true;
    return true;
}

HIDActiveState::HIDActiveState(HIDConnection *connection) : HIDState(connection, hid_state::active)
{
    m_pConnection->stopPing();
    m_pConnection->createIO();
}

HIDLockState::HIDLockState(HIDConnection *connection) : HIDState(connection, hid_state::lock)
{
    m_pConnection->pauseReading();
    m_pConnection->closeIO();
    m_pConnection->startPing();
}

HIDDisconectState::HIDDisconectState(HIDConnection *connection) : HIDState(connection, hid_state::disconected)
{
    m_pConnection->stopPing();
    m_pConnection->pauseReading();
    m_pConnection->closeIO();
    m_pConnection->close();
}
