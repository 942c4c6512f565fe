#pragma once

// The workflow analysis against the stand-in: fresh seed data (an active,
// a paused and a draft workflow of business 1, one of business 2), user 1
// signed in, toasts recorded, and the one analysis controller.

#include "../contacts/contacts_fixture.h"

#include "bindings/workflow_analysis_binding.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "core/service_locator.h"

class WorkflowTest : public ContactsTest {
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

    static WorkflowAnalysisController* controller()
    {
        WorkflowAnalysisBinding::dependencies();
        return core::find<WorkflowAnalysisController>();
    }

    // The controller loaded on `id`, its three loads ended.
    WorkflowAnalysisController* loaded(const QString& id)
    {
        auto* c = controller();
        testing_support::await(c->refreshData(id));
        EXPECT_TRUE(testing_support::spinUntil([c] { return !c->isLoading.peek() && !c->isLeadRunsLoading.peek(); }));
        return c;
    }

    static json::Object lastBody(const char* path, const char* method)
    {
        const auto seen = server().lastRequest(path, method);
        const auto o = seen ? json::parseObject(QByteArray::fromStdString(seen->body)) : std::nullopt;
        return o.value_or(json::Object {});
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
