#pragma once

// The brain against the stand-in: user 1 signed in, the brain controller
// registered and loaded on its first agent (which carries a knowledge base,
// the template opening mode and a link with a numeric label), toasts
// recorded, the regeneration's wait and the file picker in the test's hands.

#include "../linkedin/linkedin_fixture.h"

#include "controller/brain/brain_controller.h"

class BrainTest : public LinkedinTest {
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        BrainController::platform().pickDocument
            = [this]() -> QCoro::Task<std::optional<PickedDocument>> { co_return nextPick; };
    }
    void TearDown() override
    {
        BrainController::platform().pickDocument
            = []() -> QCoro::Task<std::optional<PickedDocument>> { co_return std::nullopt; };
        LinkedinTest::TearDown();
    }

    BrainController* brain()
    {
        brain_bindings::registerBrainController();
        auto* c = core::find<BrainController>();
        EXPECT_TRUE(testing_support::spinUntil([c] {
            return !c->isLoading.peek() && c->selectedAgent.peek() && !c->isLoadingIcps.peek()
                && !c->leadPlans.state.isLoading.peek();
        }));
        return c;
    }

    std::optional<PickedDocument> nextPick;
};
