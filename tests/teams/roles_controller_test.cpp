// The roles controller against the stand-in: paging, saving over the
// catalogue, the built-in roles' refusal and the role shown.

#include "teams_fixture.h"

#include <gtest/gtest.h>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Drives the signed-in roles controller through real requests to a local test server and checks
// both what the controller holds and what the server received or kept. Calls are awaited one by
// one, except where a test needs two loads in flight at once. Saving depends on the permission
// catalogue being fetched first, and editing an existing role also on its detail being loaded and
// prefilled.
TEST_F(TeamsTest, rolesListTheBuiltInAndTheBusinesssOwn)
{
    RolesController* r = roles();
    ASSERT_TRUE(await(r->refreshRoles())) << r->errorMessage.peek().toStdString();
    EXPECT_EQ(r->roles.state.total.peek(), 8);
    EXPECT_FALSE(r->roles.state.hasMore.peek());
    QStringList names;
    for (const RoleModel& role : r->roles.state.rows.peek())
        names << role.name;
    EXPECT_EQ(names.first(), QStringLiteral("Sales Manager"));
    EXPECT_TRUE(names.contains(QStringLiteral("Admin")));
    // The text holds the characters that separate query parameters. Sent unescaped it would arrive
    // as search=a plus a second parameter b=c, and the decoded value below would be "a".
    r->roles.state.searchText = QStringLiteral("a&b=c");
    ASSERT_TRUE(await(r->refreshRoles()));
    EXPECT_EQ(
        lastQuery("/group/").queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded), QStringLiteral("a&b=c"));
    EXPECT_TRUE(r->roles.state.rows.peek().isEmpty());
}

TEST_F(TeamsTest, aRoleSavedOverTheCatalogueKeepsWhatNoCellCovers)
{
    RolesController* r = roles();
    await(r->fetchAllPermissions());
    // The matrix has 29 groups of 4 actions, 116 cells. More entries than that means some
    // permission has no cell, which is the case this test is about.
    ASSERT_GT(r->availablePermissions.peek().size(), 116);
    await(r->fetchRoleById(13));
    ASSERT_TRUE(r->roleDetail.peek());
    r->prefillFromRoleDetail(*r->roleDetail.peek());
    EXPECT_TRUE(r->permissionMatrix.peek()[QStringLiteral("Tag")][QStringLiteral("delete")]);
    // The role holds delete_tag, so this toggle takes it away, while the next one grants a view
    // the role did not have.
    r->togglePermission(QStringLiteral("Tag"), QStringLiteral("delete"));
    r->togglePermission(QStringLiteral("Task"), QStringLiteral("view"));
    r->roleNameController->setText(QStringLiteral(" Data Stewards "));
    ASSERT_TRUE(await(r->saveRole(13))) << r->errorMessage.peek().toStdString();
    // The role is read again so that the checks below look at what the server stored, not at the
    // form.
    await(r->fetchRoleById(13));
    QStringList codes;
    for (const PermissionModel& p : r->roleDetail.peek()->permissions)
        codes << p.codename;
    EXPECT_EQ(r->roleDetail.peek()->name, QStringLiteral("Data Stewards"));
    EXPECT_TRUE(codes.contains(QStringLiteral("view_task")));
    EXPECT_FALSE(codes.contains(QStringLiteral("delete_tag")));
    EXPECT_TRUE(codes.contains(QStringLiteral("view_partners")));
}

TEST_F(TeamsTest, aNewRoleComesFirstAndABuiltInRoleCannotBeDeleted)
{
    RolesController* r = roles();
    await(r->fetchAllPermissions());
    ASSERT_TRUE(await(r->refreshRoles()));
    r->clearRoleForm();
    r->roleNameController->setText(QStringLiteral("Closers"));
    r->togglePermission(QStringLiteral("Deals and Opportunity"), QStringLiteral("view"));
    ASSERT_TRUE(await(r->saveRole())) << r->errorMessage.peek().toStdString();
    // No refresh runs between the save and this check, so the save itself has to leave the list up
    // to date.
    EXPECT_EQ(r->roles.state.rows.peek().first().name, QStringLiteral("Closers"));
    ASSERT_EQ(r->roles.state.rows.peek().first().permissions.size(), 1);
    EXPECT_EQ(r->roles.state.rows.peek().first().permissions[0].codename, QStringLiteral("view_dealsandopportunity"));
    const qint64 created = r->roles.state.rows.peek().first().id;
    r->roles.state.toggle(2); // Admin
    r->roles.state.toggle(created);
    // One of the two ids is refused: the created role goes, the built-in one stays, and the
    // refused id remains selected.
    EXPECT_TRUE(await(r->deleteRows(r->roles.state.selectedIds.peek())).anyDone());
    EXPECT_EQ(r->errorMessage.peek(), QStringLiteral("1 deleted, 1 failed"));
    EXPECT_EQ(r->roles.state.selectedIds.peek(), QList<qint64>({ 2 }));
    httplib::Client client("127.0.0.1", server().port());
    const auto refused
        = client.Delete("/group/2/", httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    // A 403 is a refusal of one action, not the end of the session, so the stored token must
    // survive it.
    EXPECT_FALSE(storedAccessToken().isEmpty());
}

TEST_F(TeamsTest, theRoleOpenedLastIsTheOneShownAndAPartnerIsRefusedRoles)
{
    RolesController* r = roles();
    server().delayNext("/group/11/", 1200);
    r->initRoleProfile(QVariantMap { { QStringLiteral("id"), 11 } });
    // The second role is opened only once the first request has reached the server, so the delay
    // falls on role 11 and both loads overlap.
    ASSERT_TRUE(spinUntil([] { return calls("/group/11/") == 1; }));
    r->initRoleProfile(QVariantMap { { QStringLiteral("id"), 12 } });
    ASSERT_TRUE(spinUntil([&] { return r->roleDetail.peek().has_value(); }));
    // The late answer for role 11 has to be in before the check, which would otherwise pass
    // without testing anything.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(r->roleDetail.peek()->id, 12);
    // An argument without an id drops the shown detail but leaves the last role id in place.
    r->initRoleProfile(QVariant());
    EXPECT_FALSE(r->roleDetail.peek());
    EXPECT_EQ(r->roleId.peek(), std::optional<qint64>(12));

    signInAs(4);
    EXPECT_FALSE(await(r->refreshRoles()));
    EXPECT_EQ(r->errorMessage.peek(),
        QStringLiteral("Your role does not allow this. Ask an admin of your business for access."));
    await(r->fetchRoleById(11));
    EXPECT_EQ(r->detailError.peek(),
        QStringLiteral("Your role does not allow this. Ask an admin of your business for access."));
    EXPECT_FALSE(storedAccessToken().isEmpty());
}

} // namespace
