/*
 * Answers the journal's look-ups from a panel session watched through a weak pointer, so that a
 * session that is gone leads to null models and isp0 limits, while offset and direction name are
 * fixed.
 */
#include "journalcontext.h"

#include "kestrincompatproxy.h"
#include "panelsession.h"

JournalContext::JournalContext(PanelSession *session) : m_session(session) {}

JournalContext::~JournalContext() = default;

PartitionModel *JournalContext::partitionModel() const
{
    return m_session ? m_session->partitionModel() : nullptr;
}

UserModel *JournalContext::userModel() const
{
    return m_session ? m_session->userModel() : nullptr;
}

const KestrinCompatProxy &JournalContext::compatProxy() const
{
    if (m_session)
        return m_session->compatProxy();
    // Built on the first call without a session and kept, so the returned reference stays valid.
    static const KestrinCompatProxy isp0Limits = [] {
        KestrinCompatProxy proxy;
        proxy.toISP0();
        return proxy;
    }();
    return isp0Limits;
}

int JournalContext::tzOffset() const
{
    return 0;
}

QString JournalContext::directionName(int) const
{
    return QString();
}
