/*
 * Builds the settled state that a test of the e-mail agent starts from. The contacts fixture is
 * set up first and the toast capture comes on top of it, then goes away before the base is torn
 * down. The two load helpers run the real binding, look up one controller and spin until its
 * isLoading falls, so a test reads finished values. The path constants pick the calls to count,
 * delay, fail or inspect.
 */
#pragma once

// The e-mail agent against the stand-in: fresh seed data (60 reached contacts
// and 40 companies of business 1, its settings record 3), user 1 signed in,
// toasts recorded.

#include "../contacts/contacts_fixture.h"

#include "bindings/email_main_binding.h"
#include "controller/email/email_main_controller.h"
#include "controller/email/outreach_settings_controller.h"

class EmailAgentTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        ContactsTest::TearDown();
    }

    // Both controllers registered as the binding does, their loads done.
    EmailMainController* loadedMain()
    {
        EmailMainBinding::dependencies();
        auto* c = core::find<EmailMainController>();
        EXPECT_TRUE(testing_support::spinUntil([c] { return !c->isLoading.peek(); }));
        return c;
    }
    OutreachSettingsController* loadedSettings()
    {
        EmailMainBinding::dependencies();
        auto* s = core::find<OutreachSettingsController>();
        EXPECT_TRUE(testing_support::spinUntil([s] { return !s->isLoading.peek(); }));
        return s;
    }

    // Joins the keys with commas in the object's own order, so keys a and b give "a,b" and a
    // comparison checks their order as well as their presence.
    static std::string keysOf(const json::Object& o)
    {
        std::string out;
        for (const auto& m : o)
            out += (out.empty() ? "" : ",") + std::string(m.key());
        return out;
    }

    static constexpr const char* kContacts = "/hiring-outreach-results/combined_contacts/";
    static constexpr const char* kCompanies = "/hiring-outreach-results/combined_leads/";
    static constexpr const char* kStats = "/hiring-outreach-results/funnel_stats/";
    static constexpr const char* kSettings = "/hiring-outreach-settings/";
    static constexpr const char* kRecord = "/hiring-outreach-settings/3/";

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
