#pragma once

// The second-version outreach agent against the stand-in: fresh seed data
// (business 1: 300 mails, 150 people, 60 companies, configuration 4, three
// senders, three OUTREACH templates, six runs of log lines, 24 timeline
// steps), user 1 signed in, toasts recorded.

#include "../contacts/contacts_fixture.h"

#include "bindings/vendaro_v2_binding.h"
#include "controller/vendaro_v2/vendaro_v2_activity_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "service/vendaro_v2_service.h"

class VendaroTest : public ContactsTest {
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

    // The agent's controller as the binding registers it, its first loads done.
    VendaroV2Controller* loadedAgent()
    {
        VendaroV2Binding::dependencies();
        auto* c = core::find<VendaroV2Controller>();
        EXPECT_TRUE(testing_support::spinUntil(
            [c] { return !c->isLoading.peek() && !c->isSendersLoading.peek() && !c->isTemplatesLoading.peek(); }));
        return c;
    }
    VendaroV2ActivityController* loadedActivity()
    {
        VendaroV2Binding::dependencies();
        auto* c = core::find<VendaroV2ActivityController>();
        EXPECT_TRUE(testing_support::spinUntil([c] { return !c->isLoading.peek() && !c->runs.isEmpty(); }));
        return c;
    }

    static constexpr const char* kMails = "/outreach/emails/";
    static constexpr const char* kPeople = "/outreach/discovered-peoples/";
    static constexpr const char* kCompanies = "/outreach/discovered-companies/";
    static constexpr const char* kConfig = "/outreach/config/";
    static constexpr const char* kConfigRecord = "/outreach/config/4/";
    static constexpr const char* kSenders = "/outreach/senders/";
    static constexpr const char* kTemplates = "/templates/";
    static constexpr const char* kLogs = "/outreach/logs/";
    static constexpr const char* kSummary = "/outreach/logs/summary/";
    static constexpr const char* kRuns = "/outreach/logs/runs/";
    static constexpr const char* kTimeline = "/outreach/activity/";
    static constexpr const char* kDraft = "/outreach/emails/draft/";
    static constexpr const char* kImport = "/outreach/emails/import-contacts/";

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
