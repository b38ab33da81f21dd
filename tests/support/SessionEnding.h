#pragma once
// The server ending a PostgreSQL session while one of its statements is under way: waits until
// the session with backend `pid` waits for a row lock, then ends it from the `admin` session.
#include <cstdint>
#include <thread>

#include "platform/data/Connection.h"
#include "platform/values/Variant.h"

namespace esd::test {

inline void endSessionOnceItWaitsForALock(data::Connection& admin, std::int32_t pid) {
    const Variant session[] = {Variant(pid)};
    while (admin.fetch("SELECT pid FROM pg_stat_activity WHERE pid = $1 AND "
                       "wait_event_type = 'Lock'",
                       session)
               ->rowCount() == 0) {
        std::this_thread::yield();
    }
    admin.fetch("SELECT pg_terminate_backend($1, 5000)", session);
}

}  // namespace esd::test
