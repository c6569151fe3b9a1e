#pragma once

#include "hidtypes.h"

class HIDConnection;

// The state objects of a connection: constructing one performs the
// transition into its state on the connection it is given.
class HIDState
{
public:
    virtual ~HIDState() = default;
    hid_state state() const { return m_state; }

protected:
    HIDState(HIDConnection *connection, hid_state state) : m_state(state), m_pConnection(connection) {}

    hid_state m_state;
    HIDConnection *m_pConnection;
};

// Opens the panel (closing a handle held before) and starts the pinger; a
// failed open ends in disconected.
class HIDOpenState : public HIDState
{
public:
    explicit HIDOpenState(HIDConnection *connection);

private:
    bool openHandle();
};

// Stops the pinger, starts the reader and the writer.
class HIDActiveState : public HIDState
{
public:
    explicit HIDActiveState(HIDConnection *connection);
};

// Pauses reading, stops the reader and the writer, starts the pinger.
class HIDLockState : public HIDState
{
public:
    explicit HIDLockState(HIDConnection *connection);
};

// Stops every worker and closes the handle.
class HIDDisconectState : public HIDState
{
public:
    explicit HIDDisconectState(HIDConnection *connection);
};
