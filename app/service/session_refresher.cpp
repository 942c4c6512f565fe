/*
 * Holds one static, non-owning pointer to the refresher that activated itself last. Deactivating
 * clears it only if it still points to that object, so destroying an older refresher leaves a
 * newer one active.
 */
#include "service/session_refresher.h"

namespace {
SessionRefresher*& activeSessionRefresher()
{
    static SessionRefresher* s = nullptr;
    return s;
}
} // namespace

SessionRefresher* SessionRefresher::active()
{
    return activeSessionRefresher();
}

SessionRefresher::~SessionRefresher()
{
    deactivate();
}

void SessionRefresher::activate()
{
    activeSessionRefresher() = this;
}

void SessionRefresher::deactivate()
{
    if (activeSessionRefresher() == this)
        activeSessionRefresher() = nullptr;
}
