#pragma once

// The stand-in with fresh data, user 1 signed in as an administrator, and the
// deal controllers started as the home area starts them; each test begins
// once their first loads are answered.

#include "../contacts/contacts_fixture.h"

#include "controller/access/access_controller.h"
#include "controller/deal_list_controller.h"
#include "controller/deals_controller.h"
#include "controller/my_deals_controller.h"
#include "core/service_locator.h"
#include "utils/shared_pref.h"

class DealsTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        Session::partnerId = 0;
        setRole(UserRole::admin);
        restartDealControllers();
    }
    void TearDown() override
    {
        Session::partnerId = 0;
        ContactsTest::TearDown();
    }

    void restartDealControllers()
    {
        auto& locator = core::ServiceLocator::instance();
        locator.remove<DealListController>(QString(), true);
        locator.remove<MyDealsController>(QString(), true);
        locator.remove<DealsController>(QString(), true);
        // The option lists and the deals list, as the deals tab loads them
        // when it first shows.
        DealsController* deals = locator.put(std::make_unique<DealsController>());
        deals->loadOptionListsOnce();
        testing_support::await(deals->fetchDeals());
        locator.put(std::make_unique<MyDealsController>());
        locator.put(std::make_unique<DealListController>());
        ASSERT_TRUE(testing_support::waitForAnswers());
    }

    DealsController* deals() { return core::find<DealsController>(); }

    void setRole(UserRole role)
    {
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = role;
    }

    // A deal of the seed as the stand-in sends it to user 1.
    json::Object rawDeal(qint64 id) const
    {
        const auto r = rawGet("/deals/" + std::to_string(id) + "/");
        return r && r->status == 200 ? json::parseObject(QByteArray::fromStdString(r->body)).value_or(json::Object())
                                     : json::Object();
    }
};
