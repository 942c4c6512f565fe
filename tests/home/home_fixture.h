#pragma once

// The stand-in with fresh seed data, user 1 (master admin of business 1)
// signed in, and the home area open (its HomeController registered).

#include "../contacts/contacts_fixture.h"

#include "controller/home_controller.h"

class HomeTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        KeyValueBox::open(QString());
        KeyValueBox::erase();
    }

    static HomeController* home() { return core::find<HomeController>(); }

    static QList<qint64> idsOf(const QList<ContactData>& rows)
    {
        QList<qint64> ids;
        for (const ContactData& c : rows)
            ids.append(c.id);
        return ids;
    }
};
