#pragma once

// The stand-in with fresh data, user 1 signed in, and the home area's lead
// controllers started as /home starts them; each test begins once their
// first loads are answered.

#include "../contacts/contacts_fixture.h"

#include "controller/access/access_controller.h"
#include "controller/lead_list_controller.h"
#include "controller/leads_controller.h"
#include "controller/my_leads_controller.h"
#include "core/service_locator.h"
#include "utils/shared_pref.h"

class LeadsTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        // The home area opened before the sign-in: its lead controllers start
        // again now, as the home screen registers those that are missing.
        auto& locator = core::ServiceLocator::instance();
        locator.remove<LeadsController>(QString(), true);
        locator.remove<MyLeadsController>(QString(), true);
        locator.remove<LeadListController>(QString(), true);
        locator.put(std::make_unique<LeadsController>());
        locator.put(std::make_unique<MyLeadsController>());
        locator.put(std::make_unique<LeadListController>());
        ASSERT_TRUE(testing_support::waitForAnswers());
    }

    LeadsController* leads() { return core::find<LeadsController>(); }

    // The bearer of user 4 (the partner Luis, partner record 7) with the role the app would know.
    void signInAsPartner()
    {
        signInAs(4);
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = UserRole::partner;
    }

    void setRole(UserRole role)
    {
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = role;
    }
};
