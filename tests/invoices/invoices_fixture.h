#pragma once

// The stand-in with user 1 (master admin of business 1) signed in and the
// invoice list controller as its route registers it.

#include "../contacts/contacts_fixture.h"

#include "controller/invoice_controller.h"
#include "core/service_locator.h"

class InvoicesTest : public ContactsTest {
protected:
    // Registered and started: tab 0's figures and first page are on their way.
    InvoiceController* invoices()
    {
        auto& locator = core::ServiceLocator::instance();
        if (!locator.isRegistered<InvoiceController>())
            locator.lazyPut<InvoiceController>();
        return core::find<InvoiceController>();
    }
    void TearDown() override
    {
        core::ServiceLocator::instance().reset();
        ContactsTest::TearDown();
    }

    static bool settled(const core::ListStateBase& s) { return !s.isLoading.peek() && !s.isLoadingMore.peek(); }
};
