#include "service/background_contact_sync.h"

#include "service/contact_sync_service.h"
#include "utils/log.h"
#include "utils/shared_pref.h"

namespace background_contact_sync {

QCoro::Task<bool> handleTask(QString taskName)
{
    qCDebug(lcApp) << "BackgroundService callbackDispatcher";
    if (taskName != QLatin1String(kTaskName))
        co_return false;
    qCDebug(lcApp) << "BackgroundService contactSyncTask API call";
    const QString key = QString::fromLatin1(prefkeys::countTask);
    const qint64 count = SharedPref::readInt(key) + 1;
    qCDebug(lcApp) << "Background task run count: " << count;
    SharedPref::saveInt(key, count);
    co_return co_await ContactSyncService::instance()->syncNow();
}

} // namespace background_contact_sync
