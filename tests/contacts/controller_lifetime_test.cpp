/*
 * Checks that deleting a controller while its request is under way does no harm when the answer
 * arrives. Both tests delay the answer, start a task, remove the controller from the locator and
 * await the task afterwards. A QPointer that has turned null shows that the controller was really
 * gone by then.
 */
#include "controller/contact_detail_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/service_locator.h"

#include "contacts_fixture.h"

#include <QPointer>

// Controllers deleted while their request is on its way: the answer finds
// them gone and touches nothing of them.
class ControllerLifetimeTest : public ContactsTest { };

TEST_F(ControllerLifetimeTest, anImportAnsweredAfterTheAgentControllerWentStillReachesItsCaller)
{
    auto& locator = core::ServiceLocator::instance();
    QPointer<VendaroV2Controller> agent = locator.put(std::make_unique<VendaroV2Controller>());
    json::Object contact;
    contact["email"] = "late.answer@harborpine.example";
    contact["name"] = "Late Answer";
    server().delayNext("/outreach/emails/import-contacts/", 500, 1);
    auto task = agent->importContacts({ contact });
    // The request must have reached the server before the controller is removed, or nothing would
    // be in flight.
    ASSERT_TRUE(testing_support::spinUntil([] { return calls("/outreach/emails/import-contacts/") == 1; }));

    locator.remove<VendaroV2Controller>();
    // Flushing lets a deletion that waits in the event queue run before the pointer is checked.
    testing_support::flushEvents();
    ASSERT_FALSE(agent);
    const std::optional<json::Object> reply = testing_support::await(std::move(task));
    EXPECT_TRUE(reply.has_value());
}

TEST_F(ControllerLifetimeTest, aContactLoadAnsweredAfterItsControllerWentChangesNothing)
{
    auto& locator = core::ServiceLocator::instance();
    QPointer<ContactDetailController> detail
        = locator.put(std::make_unique<ContactDetailController>(), core::PutOptions { QStringLiteral("page#test") });
    server().delayNext("/contacts/1/", 500, 1);
    auto task = detail->fetchContactDetails(1);
    // Shows that the load has begun while the controller still exists.
    ASSERT_TRUE(detail->isLoading.peek());
    locator.remove<ContactDetailController>(QStringLiteral("page#test"));
    testing_support::flushEvents();
    ASSERT_FALSE(detail);
    testing_support::await(std::move(task));
    EXPECT_EQ(calls("/contacts/1/"), 1);
}
