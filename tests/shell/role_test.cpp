/*
 * Checks how a group name becomes a role, what each role permits, and how the access controller
 * keeps the role over a session. The name is read from the stored preferences at start, replaced
 * by the groups of a profile, and the role falls back to partner when the session ends. Partner is
 * also the result for unknown, empty or absent names, so missing data grants the fewest
 * permissions.
 */
#include "controller/access/access_controller.h"
#include "controller/auth_controller.h"
#include "core/service_locator.h"
#include "utils/json.h"
#include "utils/shared_pref.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST(UserRole, groupNamesMapToRolesInTheirOrder)
{
    // Case is ignored and a part of the name is enough. "Sub-Admin" contains "admin" too, so "sub"
    // has to be tested before it; "subscriber" shows that "sub" alone decides.
    const std::pair<QString, UserRole> cases[] = {
        { QStringLiteral("Master Admin"), UserRole::masterAdmin },
        { QStringLiteral("Sub-Admin"), UserRole::subAdmin },
        { QStringLiteral("Admin"), UserRole::admin },
        { QStringLiteral("  SUB-ADMIN  "), UserRole::subAdmin },
        { QStringLiteral("Submaster"), UserRole::masterAdmin }, // "master" is tested first
        { QStringLiteral("subscriber"), UserRole::subAdmin },
        { QStringLiteral("ADMINISTRATORS"), UserRole::admin },
        { QStringLiteral("Partner"), UserRole::partner },
        { QStringLiteral("Sales"), UserRole::partner },
        { QString(), UserRole::partner },
    };
    for (const auto& [name, role] : cases)
        EXPECT_EQ(userRoleFromGroupName(name), role) << name.toStdString();
    EXPECT_EQ(userRoleLabel(UserRole::subAdmin), QStringLiteral("Sub-Admin"));
}

class AccessControllerTest : public ::testing::Test {
protected:
    void SetUp() override { resetAppState(); }
    void TearDown() override { resetAppState(); }
};

TEST_F(AccessControllerTest, permissionsFollowTheRole)
{
    struct Row {
        UserRole role;
        // The teams column is the expected answer for both teams and partners.
        bool teams, dashboard, addCompany;
    };
    const Row rows[] = {
        { UserRole::masterAdmin, true, true, true },
        { UserRole::admin, true, true, true },
        { UserRole::subAdmin, false, true, true },
        { UserRole::partner, false, false, false },
    };
    AccessController access;
    for (const auto& r : rows) {
        // One controller serves all rows, so the answers must follow the current role and not the
        // one it started with.
        access.currentRole = r.role;
        EXPECT_EQ(access.canManageTeams(), r.teams);
        EXPECT_EQ(access.canManagePartners(), r.teams);
        EXPECT_EQ(access.canViewDashboard(), r.dashboard);
        EXPECT_EQ(access.canAddCompanyToList(), r.addCompany);
    }
}

TEST_F(AccessControllerTest, storedGroupIsLoadedAtStartAndProfileGroupsReplaceIt)
{
    // Must be stored before the controller is made, as the role is expected as soon as
    // putPermanent returns.
    SharedPref::saveString(QString::fromLatin1(prefkeys::userGroupKey), QStringLiteral("Admin"));
    auto* access = core::ServiceLocator::instance().putPermanent(std::make_unique<AccessController>());
    EXPECT_EQ(access->currentRole.peek(), UserRole::admin);

    // Master Admin is both the first and the higher of the two groups, so this holds whether place
    // or rank decides.
    await(access->setUserRoleFromGroups(json::parse(R"([{"name":"Master Admin"},{"name":"Partner"}])")->as_array()));
    EXPECT_EQ(access->currentRole.peek(), UserRole::masterAdmin);
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userGroupKey)), QStringLiteral("Master Admin"));

    // A group without a name counts as an empty name, which maps to partner.
    await(access->setUserRoleFromGroups(json::parse(R"([{"id":3}])")->as_array()));
    EXPECT_EQ(access->currentRole.peek(), UserRole::partner);
    EXPECT_EQ(access->groupName.peek(), QString());

    // The role is already partner here; setting admin first makes the empty list's effect visible.
    access->currentRole = UserRole::admin;
    await(access->setUserRoleFromGroups(boost::json::array {}));
    EXPECT_EQ(access->currentRole.peek(), UserRole::partner);
}

TEST_F(AccessControllerTest, theRoleEndsWithTheSession)
{
    auto& locator = core::ServiceLocator::instance();
    // Registered before the access controller, so that the source of sessionEnded exists when the
    // listener is made.
    auto* auth = locator.putPermanent(std::make_unique<AuthController>());
    SharedPref::saveString(QString::fromLatin1(prefkeys::userGroupKey), QStringLiteral("Master Admin"));
    auto* access = locator.putPermanent(std::make_unique<AccessController>());
    ASSERT_EQ(access->currentRole.peek(), UserRole::masterAdmin);
    // The role is read straight after the signal, with no turn of the event loop, so the reaction
    // has to be immediate.
    Q_EMIT auth->sessionEnded();
    EXPECT_EQ(access->currentRole.peek(), UserRole::partner);
}
