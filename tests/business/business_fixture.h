#pragma once

// The stand-in with user 1 (master admin of business 1) signed in, and the
// business controllers as the locator holds them.

#include "../contacts/contacts_fixture.h"

#include "controller/business_controller.h"
#include "controller/business_list_controller.h"
#include "core/service_locator.h"

class BusinessTest : public ContactsTest {
protected:
    // Registered and started: its first page is on its way.
    BusinessController* business()
    {
        if (!core::isRegistered<BusinessController>())
            core::ServiceLocator::instance().lazyPut<BusinessController>();
        return core::find<BusinessController>();
    }
    static bool settled(BusinessController* c)
    {
        return !c->list.state.isLoading.peek() && !c->list.state.isLoadingMore.peek();
    }
    void TearDown() override
    {
        core::ServiceLocator::instance().reset();
        ContactsTest::TearDown();
    }
};
