// The permission matrix of the role editors over a small catalogue: what a
// prefill grants and what a save sends.

#include "controller/roles_controller.h"
#include "core/text_editing_controller.h"

#include <gtest/gtest.h>

namespace {

// Feeds a small hand-made catalogue into a RolesController and compares its permission matrix and
// request body with fixed expectations. A prefill turns a role's permission ids into matrix cells,
// toggles flip cells, and the body turns cells back into ids, so most tests walk one stretch of
// that round trip. The catalogue has to be assigned before either direction can work, and its
// order decides which id a cell sends. The tests without the fixture build their own controller,
// whose catalogue stays empty.
AvailablePermission entry(qint64 id, const char* codename, const char* model)
{
    AvailablePermission p;
    p.id = id;
    p.codename = QLatin1String(codename);
    p.content_type.model = QLatin1String(model);
    return p;
}

RoleModel roleWith(std::initializer_list<qint64> ids)
{
    RoleModel r;
    r.id = 9;
    r.name = QStringLiteral("Sales");
    // Only the id of each permission is filled in, so a prefill has to find the codename and the
    // model through the catalogue.
    for (qint64 id : ids)
        r.permissions.append({ id, QString(), QString() });
    return r;
}

QList<qint64> sentIds(const boost::json::object& body)
{
    QList<qint64> out;
    // Order is kept, so comparing the result with a list checks the sequence of the ids as well as
    // their presence. A missing "permissions" key or an entry of another number kind throws and
    // fails the test.
    for (const auto& v : body.at("permissions").as_array())
        out << v.as_int64();
    return out;
}

class RoleMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order is part of the data: entries 2, 4 and 5 all speak of viewing a task, and 5
        // differs from 4 in the case of its model. Entries 6, 7 and 8 belong to no cell.
        roles.availablePermissions.assign({
            entry(1, "change_deals_and_opportunity", "deals_and_opportunity"),
            entry(2, "add_or_view_task", "task"),
            entry(3, "view_taskassociation", "taskassociation"),
            entry(4, "view_task", "task"),
            entry(5, "view_task_again", "Task"),
            entry(6, "delete_group", "group"),
            entry(7, "access_admin_site", ""),
            entry(8, "export_contact", "contact"),
        });
    }
    // An unknown group or action reads as false, just like a cell that is off, so a misspelt name
    // shows up only under EXPECT_TRUE.
    bool cell(const char* group, const char* action) const
    {
        return roles.permissionMatrix.peek().value(QLatin1String(group)).value(QLatin1String(action), false);
    }
    RolesController roles;
};

TEST(RoleMatrix, twentyNineGroupsOfFourActionsAllOff)
{
    RolesController roles;
    const auto& m = roles.permissionMatrix.peek();
    ASSERT_EQ(m.size(), 29);
    ASSERT_EQ(RolesController::permissionGroups().size(), 29);
    EXPECT_EQ(RolesController::permissionGroups().first(), QStringLiteral("Academy Video"));
    EXPECT_EQ(RolesController::permissionGroups().last(), QStringLiteral("WhatsApp Message"));
    for (const auto& row : m) {
        EXPECT_EQ(row.keys(), QStringList({ "add", "change", "delete", "view" }));
        for (bool v : row)
            EXPECT_FALSE(v);
    }
}

TEST(RoleMatrix, modelNamesCompareNormalised)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Case, underscores, hyphens and blanks, inner ones included, must not count: " Whats App "
    // and "whatsapp" name the same model.
    for (const Case& c : { Case { "Deals_and-Opportunity", "dealsandopportunity" }, Case { "task", "task" },
             Case { " Whats App ", "whatsapp" } })
        EXPECT_EQ(RolesController::normalizeModelName(QLatin1String(c.in)), QLatin1String(c.out));
    EXPECT_EQ(RolesController::actionOf(QStringLiteral("add_or_view_task")), QStringLiteral("add"));
    EXPECT_EQ(RolesController::actionOf(QStringLiteral("export_contact")), QString());
}

TEST_F(RoleMatrixTest, prefillTakesTheFirstActionAndTheMatchingGroupOnly)
{
    // Id 99 is not in the catalogue and must light nothing. Id 3 guards against matching by
    // prefix, since "taskassociation" begins with "task".
    roles.prefillFromRoleDetail(roleWith({ 1, 2, 3, 99 }));
    EXPECT_EQ(roles.roleNameController->text(), QStringLiteral("Sales"));
    EXPECT_TRUE(cell("Deals and Opportunity", "change"));
    EXPECT_TRUE(cell("Task", "add"));
    EXPECT_FALSE(cell("Task", "view"));
    EXPECT_TRUE(cell("Taskassociation", "view"));
    // Counting the whole matrix catches a stray cell the checks above do not name: ids 1, 2 and 3
    // give one cell each, so 3.
    int granted = 0;
    for (const auto& row : roles.permissionMatrix.peek())
        for (bool v : row)
            granted += v;
    EXPECT_EQ(granted, 3);
}

TEST_F(RoleMatrixTest, aGrantedCellSendsTheFirstCatalogueEntryOfItsModelAndAction)
{
    roles.clearRoleForm();
    roles.roleNameController->setText(QStringLiteral("  Field team  "));
    roles.togglePermission(QStringLiteral("Task"), QStringLiteral("view"));
    roles.togglePermission(QStringLiteral("Nowhere"), QStringLiteral("view"));
    roles.togglePermission(QStringLiteral("Contact"), QStringLiteral("add")); // no entry: nothing sent
    roles.togglePermission(QStringLiteral("Tag"), QStringLiteral("delete"));
    roles.togglePermission(QStringLiteral("Tag"), QStringLiteral("delete")); // twice: off again
    // Of five toggles one cell can send anything: Task/view. "Nowhere" is no group, Contact/add
    // has no entry, and Tag/delete is off again.
    const auto body = roles.buildRoleBody();
    EXPECT_EQ(QString::fromUtf8(body.at("name").as_string().c_str()), QStringLiteral("Field team"));
    // "add_or_view_task" holds "view" too and comes first in the catalogue.
    EXPECT_EQ(sentIds(body), QList<qint64>({ 2 }));
    EXPECT_FALSE(cell("Tag", "delete"));
}

TEST_F(RoleMatrixTest, permissionsNoCellCoversStayWithTheRole)
{
    roles.prefillFromRoleDetail(roleWith({ 4, 6, 7, 8 }));
    EXPECT_TRUE(cell("Task", "view"));
    roles.togglePermission(QStringLiteral("Task"), QStringLiteral("view"));
    roles.togglePermission(QStringLiteral("Deals and Opportunity"), QStringLiteral("change"));
    // The task view went; the group, admin-site and export permissions stay.
    EXPECT_EQ(sentIds(roles.buildRoleBody()), QList<qint64>({ 1, 6, 7, 8 }));
    // Clearing the form must also forget the three ids kept outside the matrix, or they would leak
    // into the next role.
    roles.clearRoleForm();
    EXPECT_TRUE(sentIds(roles.buildRoleBody()).isEmpty());
}

TEST(RoleMatrix, noSaveWhileTheCatalogueIsEmpty)
{
    RolesController roles;
    roles.roleNameController->setText(QStringLiteral("Sales"));
    roles.togglePermission(QStringLiteral("Task"), QStringLiteral("view"));
    // A name and a granted cell are present, so the empty catalogue is what stops the save. The
    // busy flag has to be down again after the refusal.
    EXPECT_FALSE(QCoro::waitFor(roles.saveRole(12)));
    EXPECT_FALSE(roles.errorMessage.peek().isEmpty());
    EXPECT_FALSE(roles.isUpdating.peek());
}

} // namespace
