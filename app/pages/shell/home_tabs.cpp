/*
 * Maps each home tab key to its title and its screen. Feature code registers a factory, and
 * optionally a preparation, under a key; prepareScreens runs the preparations, and createScreen
 * calls the factory or falls back to a placeholder. Both tables live for the whole run and are
 * filled on request, with no locking.
 */
#include "pages/shell/home_tabs.h"

#include "pages/shell/pending_screens.h"

#include <QHash>

namespace hometabs {
namespace {
QHash<QString, ScreenFactory>& factories()
{
    // Created on first use, so a registration made during another file's static initialisation
    // already finds it.
    static QHash<QString, ScreenFactory> f;
    return f;
}

QHash<QString, ScreenPrepare>& preparations()
{
    static QHash<QString, ScreenPrepare> p;
    return p;
}
} // namespace

QStringList enabledTabs(bool canViewDashboard)
{
    QStringList keys = kAllKeys;
    // Relies on "dashboard" being the first entry of kAllKeys.
    if (!canViewDashboard)
        keys.removeFirst();
    return keys;
}

int visiblePosition(int selectedIndex, int enabledCount)
{
    // std::clamp needs its upper bound not below its lower one. With 4 tabs, index 4 gives 3.
    if (enabledCount <= 0)
        return 0;
    return std::clamp(selectedIndex, 0, enabledCount - 1);
}

QString title(const QString& key)
{
    static const QHash<QString, QString> titles {
        { QStringLiteral("dashboard"), QStringLiteral("Dashboard") },
        { QStringLiteral("contacts"), QStringLiteral("Contacts") },
        { QStringLiteral("tasks"), QStringLiteral("Task") },
        { QStringLiteral("leads"), QStringLiteral("Leads") },
        { QStringLiteral("deals"), QStringLiteral("Deals Management") },
    };
    return titles.value(key, QStringLiteral("Contacts"));
}

void registerScreen(const QString& key, ScreenFactory factory, ScreenPrepare prepare)
{
    // A second registration replaces the factory, but leaves an earlier preparation in place when
    // it brings none.
    factories().insert(key, std::move(factory));
    if (prepare)
        preparations().insert(key, std::move(prepare));
}

void prepareScreens()
{
    static bool prepared = false;
    if (prepared)
        return;
    // Set before the loop, so a preparation that calls back here does not start it again.
    prepared = true;
    for (const QString& key : kAllKeys)
        if (const ScreenPrepare prepare = preparations().value(key))
            prepare();
}

QWidget* createScreen(const QString& key, QWidget* parent)
{
    const QString k = kAllKeys.contains(key) ? key : QStringLiteral("contacts");
    if (auto it = factories().constFind(k); it != factories().cend() && *it)
        return (*it)(parent);
    static const QHash<QString, QString> screens {
        { QStringLiteral("dashboard"), QStringLiteral("DashboardScreenDesktop") },
        { QStringLiteral("contacts"), QStringLiteral("ContactsScreenDesktop") },
        { QStringLiteral("tasks"), QStringLiteral("TasksScreenDesktop") },
        { QStringLiteral("leads"), QStringLiteral("LeadsScreenDesktop") },
        { QStringLiteral("deals"), QStringLiteral("DealsScreenDesktop") },
    };
    QWidget* pending = pendingScreen(screens.value(k), title(k));
    if (parent)
        pending->setParent(parent);
    return pending;
}

} // namespace hometabs
