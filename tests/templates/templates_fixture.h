#pragma once

// The template feature against the stand-in: fresh seed data (60 templates
// of business 1, four of business 2), user 1 signed in, toasts recorded.

#include "../contacts/contacts_fixture.h"

#include "controller/templates/template_controller.h"

class TemplatesTest : public ContactsTest {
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

    // A controller registered for the test, its first page loaded.
    TemplateController* loadedController()
    {
        auto* c = core::ServiceLocator::instance().put(std::make_unique<TemplateController>());
        EXPECT_TRUE(testing_support::spinUntil(
            [c] { return !c->templates.state.isLoading.peek() && !c->templates.state.rows.peek().isEmpty(); }));
        return c;
    }

    static std::string keysOf(const json::Object& o)
    {
        std::string out;
        for (const auto& m : o)
            out += (out.empty() ? "" : ",") + std::string(m.key());
        return out;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
