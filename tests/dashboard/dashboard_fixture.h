#pragma once

// The dashboard against the stand-in: fresh seed data, user 1 (master admin
// of business 1) signed in, toasts recorded; the dashboard controller as
// the locator holds it (its registration starts the five loads).

#include "../tasks/tasks_fixture.h"

#include "controller/dashboard/dashboard_controller.h"

class DashboardTest : public TasksTest {
protected:
    static constexpr const char* kStats = "/dashboard/stats/";
    static constexpr const char* kPipeline = "/dashboard-deal-pipeline/pipeline-funnel/";
    static constexpr const char* kSources = "/dashboard/contact-sources/";
    static constexpr const char* kTasks = "/tasks/";
    static constexpr const char* kTeam = "/dashboard/team-performance/";

    static bool allLoaded(const DashboardController* c)
    {
        return !c->isStatsLoading.peek() && !c->isPipelineLoading.peek() && !c->isSourcesLoading.peek()
            && !c->isTasksLoading.peek() && !c->team.state.isLoading.peek() && !c->team.state.isLoadingMore.peek();
    }

    // Opening the home route in SetUp, before the sign-in, registered one
    // that had no session to load for: register it anew, as the sign-in does.
    DashboardController* registeredDashboard()
    {
        auto& locator = core::ServiceLocator::instance();
        locator.remove<DashboardController>(QString(), true);
        auto* c = locator.put(std::make_unique<DashboardController>());
        EXPECT_TRUE(testing_support::spinUntil([c] { return allLoaded(c); }));
        EXPECT_TRUE(testing_support::waitForAnswers());
        return c;
    }
};
