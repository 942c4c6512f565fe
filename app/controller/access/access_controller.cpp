/*
 * Turns the user's first group name into a role and publishes it to the screens. At start the name
 * saved by an earlier run gives a provisional role; the groups of a profile answer then replace it
 * and save the name for the next run. The end of a session drops back to the partner role and
 * marks it as not known.
 */
#include "controller/access/access_controller.h"

#include "controller/auth_controller.h"
#include "core/service_locator.h"
#include "utils/json.h"
#include "utils/shared_pref.h"

QString userRoleLabel(UserRole role)
{
    switch (role) {
    case UserRole::masterAdmin:
        return QStringLiteral("Master Admin");
    case UserRole::admin:
        return QStringLiteral("Admin");
    case UserRole::subAdmin:
        return QStringLiteral("Sub-Admin");
    case UserRole::partner:
        return QStringLiteral("Partner");
    }
    return {};
}

UserRole userRoleFromGroupName(const QString& groupName)
{
    const QString g = groupName.trimmed().toLower();
    if (g.contains(QLatin1String("master")))
        return UserRole::masterAdmin;
    // This test must precede the one for "admin": "Sub-Admin" becomes "sub-admin", which contains
    // both words, and would otherwise get the wider admin role.
    if (g.contains(QLatin1String("sub")))
        return UserRole::subAdmin;
    if (g.contains(QLatin1String("admin")))
        return UserRole::admin;
    return UserRole::partner;
}

AccessController::AccessController() = default;

void AccessController::onInit()
{
    // A logout ends the role with the session: the next user starts as the
    // most restricted role until their profile says otherwise.
    if (auto* auth = core::find<AuthController>()) {
        connect(auth, &AuthController::sessionEnded, this, [this] {
            currentRole = UserRole::partner;
            groupName = QString();
            // This comes after the role is reset, because the watcher registered below sets
            // roleKnown to true when the role changes.
            roleKnown = false;
        });
    }
    currentRole.changes(lifetime(), [this](const UserRole&) { roleKnown = true; });
    // The coroutine never suspends and QCoro starts tasks eagerly, so a stored role is in place
    // before onInit returns.
    QCoro::connect(loadUserRole(), this, [] {});
}

QCoro::Task<> AccessController::loadUserRole()
{
    const QString stored = SharedPref::readString(QString::fromLatin1(prefkeys::userGroupKey));
    if (!stored.isEmpty()) {
        groupName = stored;
        currentRole = userRoleFromGroupName(stored);
        roleKnown = true;
    }
    co_return;
}

QCoro::Task<> AccessController::setUserRoleFromGroups(const boost::json::array& groups)
{
    if (groups.empty()) {
        currentRole = UserRole::partner;
        roleKnown = true;
        co_return;
    }
    const QString name = json::Reader(groups.front(), json::Rule::Convert).string("name");
    groupName = name;
    SharedPref::saveString(QString::fromLatin1(prefkeys::userGroupKey), name);
    currentRole = userRoleFromGroupName(name);
    roleKnown = true;
}
