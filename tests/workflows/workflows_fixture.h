#pragma once

// The workflow list, templates and chat against the stand-in: fresh seed
// data (40 workflows of business 1 over every status, the chats of user 1),
// user 1 signed in, toasts recorded.

#include "../contacts/contacts_fixture.h"
#include "../support/grown_rows.h"

#include "bindings/workflow_list_binding.h"
#include "controller/workflow/chat_workflow_controller.h"
#include "controller/workflow/workflow_list_controller.h"
#include "controller/workflow/workflow_template_controller.h"
#include "core/service_locator.h"

class WorkflowsTest : public ContactsTest {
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

    // The list controller with its first page in.
    static WorkflowListController* listController()
    {
        WorkflowListBindings::dependencies();
        auto* c = core::find<WorkflowListController>();
        EXPECT_TRUE(testing_support::spinUntil([c] { return !c->isLoading.peek(); }));
        return c;
    }
    static ChatWorkflowController* chatController()
    {
        ChatWorkflowBindings::dependencies();
        auto* c = core::find<ChatWorkflowController>();
        EXPECT_TRUE(testing_support::spinUntil([c] { return !c->isLoading.peek(); }));
        return c;
    }
    static const WorkflowListModel* row(WorkflowListController* c, const QString& id)
    {
        for (const WorkflowListModel& r : c->workflows.peek())
            if (r.id == id)
                return &r;
        return nullptr;
    }

    // The next chat list answered with `count` chats: its own, then copies
    // of its first with ids of their own (a list of thousands).
    static void answerManyChats(int count)
    {
        server().rewriteNext("/workflow-chats/", [count](const std::string& body) {
            return testing_support::grownRows(body, { count, 90000, true });
        });
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
