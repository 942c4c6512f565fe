#pragma once

// The stand-in with user 1 (master admin of business 1) signed in, and the
// invitation and unsubscribe controllers as the pages find them.

#include "../contacts/contacts_fixture.h"

#include "controller/invites_controller.h"
#include "controller/unsubscribe_list_controller.h"
#include "core/service_locator.h"

class InvitesTest : public ContactsTest {
protected:
    // Registered and started: the first page of the all list is on its way.
    InvitesController* invites() { return core::findOrPut<InvitesController>(); }
    UnsubscribeListController* unsubscribes() { return core::findOrPut<UnsubscribeListController>(); }
    void TearDown() override
    {
        core::ServiceLocator::instance().reset();
        ContactsTest::TearDown();
    }

    static bool settled(const core::ListStateBase& s) { return !s.isLoading.peek() && !s.isLoadingMore.peek(); }
};
