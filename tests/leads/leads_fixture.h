#pragma once

// The stand-in with fresh data, user 1 signed in, and the home area's lead
// controllers started as /home starts them, their lists loaded as the leads
// tab loads them when it first shows; each test begins once their first
// loads are answered.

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
        auto* leads = locator.put(std::make_unique<LeadsController>());
        locator.put(std::make_unique<MyLeadsController>());
        auto* lists = locator.put(std::make_unique<LeadListController>());
        // Their option lists and lists, as the leads tab loads them when it
        // first shows.
        leads->loadOptionListsOnce();
        testing_support::await(leads->fetchLeads());
        testing_support::await(lists->fetchLeadLists());
        ASSERT_TRUE(testing_support::waitForAnswers());
    }

    LeadsController* leads() { return core::find<LeadsController>(); }

    // A GET straight to the stand-in as the signed-in user, patient enough
    // for a busy machine (the stand-in runs unoptimised under the sanitizers).
    httplib::Result get(const std::string& pathAndQuery) const
    {
        httplib::Client client("127.0.0.1", server().port());
        client.set_connection_timeout(60, 0);
        client.set_read_timeout(60, 0);
        return client.Get(
            pathAndQuery, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    }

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
