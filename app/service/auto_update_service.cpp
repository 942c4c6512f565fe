#include "service/auto_update_service.h"

#include "service/self_updater.h"
#include "utils/env.h"
#include "utils/log.h"

namespace {
bool g_initialized = false;
}

bool AutoUpdateService::isInitialized()
{
    return g_initialized;
}

void AutoUpdateService::resetForTests()
{
    g_initialized = false;
}

QCoro::Task<> AutoUpdateService::initialize()
{
    if (g_initialized)
        co_return;
    const QString feed = env::appcastUrl().trimmed();
    if (feed.isEmpty()) {
        qCInfo(lcApp) << "AutoUpdateService: APPCAST_URL not set — updater disabled.";
        co_return;
    }
    const QUrl url(feed);
    if (!isAcceptableFeedUrl(url)) {
        qCWarning(lcApp).noquote() << "AutoUpdateService.initialize failed: the feed must be an https address";
        co_return;
    }
    auto& updater = SelfUpdater::instance();
    updater.setFeedUrl(url);
    updater.setScheduledCheckInterval(kCheckIntervalSeconds);
    g_initialized = true;
    qCInfo(lcApp).noquote() << "AutoUpdateService: initialized with feed" << url.toDisplayString();
}
