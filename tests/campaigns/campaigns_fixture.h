#pragma once

// The campaign feature against the stand-in: fresh seed data (45 campaigns
// of business 1, three of business 2), user 1 signed in, toasts recorded.

#include "../contacts/contacts_fixture.h"

class CampaignsTest : public ContactsTest {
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

    static std::string keysOf(const json::Object& o)
    {
        std::string out;
        for (const auto& m : o)
            out += (out.empty() ? "" : ",") + std::string(m.key());
        return out;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};
