#include "service/background_contact_sync.h"

#include "controller/home_controller.h"
#include "core/service_locator.h"
#include "utils/log.h"
#include "utils/shared_pref.h"

#include <QPointer>

namespace background_contact_sync {

QCoro::Task<bool> handleTask(QString taskName)
{
    qCDebug(lcApp) << "BackgroundService callbackDispatcher";
    if (taskName != QLatin1String(kTaskName))
        co_return false;
    HomeController* home = core::find<HomeController>();
    if (!home)
        home = core::ServiceLocator::instance().put(std::make_unique<HomeController>());
    if (!home)
        co_return false;
    qCDebug(lcApp) << "BackgroundService contactSyncTask API call";
    const QString key = QString::fromLatin1(prefkeys::countTask);
    const qint64 count = SharedPref::readInt(key) + 1;
    qCDebug(lcApp) << "Background task run count: " << count;
    SharedPref::saveInt(key, count);
    QPointer<HomeController> guard(home);
    co_await home->fetchContacts();
    co_return !guard.isNull();
}

} // namespace background_contact_sync
