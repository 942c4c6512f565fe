#pragma once

// The stand-in with user 1 (master admin of business 1) signed in, and the
// partners controller as the locator holds it.

#include "../contacts/contacts_fixture.h"

#include "controller/partners_controller.h"
#include "core/service_locator.h"

class PartnersTest : public ContactsTest {
protected:
    // Registered and started: its first page is on its way.
    PartnersController* partners()
    {
        if (!core::isRegistered<PartnersController>())
            core::ServiceLocator::instance().lazyPut<PartnersController>();
        return core::find<PartnersController>();
    }
    void TearDown() override
    {
        core::ServiceLocator::instance().reset();
        ContactsTest::TearDown();
    }
};
