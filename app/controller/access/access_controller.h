#pragma once

// The signed-in user's role, derived from the name of the user's first group,
// and the permission questions screens ask. Kept for the whole run. The gates
// are for display only: the server decides what a user may do.

#include "core/controller.h"
#include "core/observable.h"

#include <QCoroTask>

namespace boost::json {
class array;
}

enum class UserRole { masterAdmin, admin, subAdmin, partner };

QString userRoleLabel(UserRole role);
// Trimmed and lower-cased: "master" first, then "sub", then "admin"; anything
// else is a partner.
UserRole userRoleFromGroupName(const QString& groupName);

class AccessController : public core::Controller {
    Q_OBJECT
public:
    AccessController();

    core::Rx<UserRole> currentRole { UserRole::partner };
    core::Rx<QString> groupName;
    // Whether the role is the user's own: set by a stored group (the profile
    // of an earlier run), a profile answer, or any role given. Until then the
    // shell says it is loading the profile and shows no menu of a role.
    core::Rx<bool> roleKnown { false };

    QCoro::Task<> loadUserRole();
    QCoro::Task<> setUserRoleFromGroups(const boost::json::array& groups);

    bool isMasterAdmin() const { return currentRole.value() == UserRole::masterAdmin; }
    bool isAdmin() const { return currentRole.value() == UserRole::admin; }
    bool isSubAdmin() const { return currentRole.value() == UserRole::subAdmin; }
    bool isPartner() const { return currentRole.value() == UserRole::partner; }
    bool canManageTeams() const { return isMasterAdmin() || isAdmin(); }
    bool canManagePartners() const { return canManageTeams(); }
    bool canViewDashboard() const { return !isPartner(); }
    bool canAddCompanyToList() const { return !isPartner(); }

protected:
    void onInit() override;
};
