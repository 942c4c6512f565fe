#pragma once

// The task feature against the stand-in: fresh seed data (150 tasks of
// business 1), user 1 (Priya Raman) signed in, toasts recorded.

#include "../contacts/contacts_fixture.h"

#include "../support/test_support.h"
#include "controller/task_controller.h"
#include "core/service_locator.h"
#include "utils/shared_pref.h"

class TasksTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        Session::userId = 1;
        Session::userName = QStringLiteral("Priya Raman");
        Session::userEmail = QStringLiteral("priya.raman@harborpine.example");
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        Session::userId = 0;
        Session::userName.clear();
        Session::userEmail.clear();
        ContactsTest::TearDown();
    }

    // A registered controller with its first page, option lists, tags and users in.
    TaskController* loadedController()
    {
        auto* c = core::ServiceLocator::instance().put(std::make_unique<TaskController>());
        EXPECT_TRUE(testing_support::spinUntil([c] {
            return !c->list.tasks.state.isLoading.peek() && !c->list.tasks.state.rows.peek().isEmpty()
                && !c->options.statusOptions.peek().isEmpty() && !c->options.priorityOptions.peek().isEmpty()
                && !c->options.taskTypeOptions.peek().isEmpty() && !c->options.allTaskTags.peek().isEmpty()
                && c->options.assignableUsersLoaded.peek();
        }));
        EXPECT_TRUE(testing_support::waitForAnswers());
        return c;
    }

    // A top-level task of the loaded list that has subtasks.
    static const Task* parentWithSubtasks(const TaskController* c)
    {
        for (const Task& t : c->list.tasks.state.rows.peek())
            if (t.isTopLevel() && !t.subtasks.isEmpty())
                return &t;
        return nullptr;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
