#pragma once

// The meeting feature against the stand-in: fresh seed data (45 meetings of
// business 1), user 1 signed in with a connected calendar, toasts recorded.

#include "../contacts/contacts_fixture.h"

#include "../support/test_support.h"
#include "controller/integration_controller.h"
#include "controller/meeting_controller.h"
#include "core/service_locator.h"
#include "utils/shared_pref.h"

class MeetingsTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        Session::userId = 1;
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        Session::userId = 0;
        ContactsTest::TearDown();
    }

    // A registered controller with its first page loaded.
    MeetingController* loadedController()
    {
        auto* c = core::ServiceLocator::instance().put(std::make_unique<MeetingController>());
        EXPECT_TRUE(testing_support::spinUntil([c] {
            return !c->meetings.state.isLoading.peek() && !c->meetings.state.rows.peek().isEmpty()
                && !c->isEventTypesLoading.peek();
        }));
        // The calendar status lands (a connected one picks today and asks for its slots).
        auto* integration = core::find<IntegrationController>();
        EXPECT_TRUE(testing_support::spinUntil([integration] { return integration->gmailStatus.peek().has_value(); }));
        EXPECT_TRUE(testing_support::waitForAnswers());
        EXPECT_TRUE(testing_support::spinUntil([c] { return !c->isSlotsLoading.peek(); }));
        // Form changes below reload nothing until a day is chosen again.
        c->selectedDate = std::nullopt;
        return c;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
