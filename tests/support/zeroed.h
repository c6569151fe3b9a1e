#pragma once

#include <cstring>
#include <type_traits>

// A record of zero bytes.
template <class R>
R zeroed()
{
    static_assert(std::is_trivially_copyable_v<R>);
    R record;
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    return record;
}
