#include "journalcontext.h"

#include "kestrincompatproxy.h"

JournalContext::~JournalContext() = default;

PartitionModel *JournalContext::partitionModel() const
{
    return nullptr;
}

UserModel *JournalContext::userModel() const
{
    return nullptr;
}

const KestrinCompatProxy &JournalContext::compatProxy() const
{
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
