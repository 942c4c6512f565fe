#pragma once

// The stand-in with user 1 (master admin of business 1) signed in, and the
// two team controllers as the locator holds them.

#include "../contacts/contacts_fixture.h"

#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"

class TeamsTest : public ContactsTest {
protected:
    // Not started: a test asks for each load itself.
    TeamsController* teams()
    {
        if (!m_teams)
            m_teams = std::make_unique<TeamsController>();
        return m_teams.get();
    }
    RolesController* roles()
    {
        if (!m_roles)
            m_roles = std::make_unique<RolesController>();
        return m_roles.get();
    }
    void TearDown() override
    {
        m_teams.reset();
        m_roles.reset();
        ContactsTest::TearDown();
    }
    // A member created through the stand-in as user 1: its sign-in user id.
    int createMember(const QString& email, const QString& password, std::optional<int> role)
    {
        boost::json::object body;
        body["contactPerson"] = "Test Member";
        body["email"] = json::fromQString(email);
        body["password"] = json::fromQString(password);
        // Without a role the key is left out of the body, not sent as null.
        if (role)
            body["role"] = *role;
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Post("/partners/",
            httplib::Headers { { "Authorization", "Bearer " + server().issueAccessToken(1, 900) } },
            std::string(json::serialize(body).constData()), "application/json");
        EXPECT_TRUE(r && r->status == 201);
        const auto row = r ? json::parseObject(QByteArray::fromStdString(r->body)) : std::nullopt;
        // 0 stands for no answer, or a body that is not a JSON object.
        return row ? int(row->at("user_id").as_int64()) : 0;
    }
    static int signInStatus(const QString& email, const QString& password)
    {
        boost::json::object body;
        body["email"] = json::fromQString(email);
        body["password"] = json::fromQString(password);
        httplib::Client client("127.0.0.1", server().port());
        const auto r
            = client.Post("/token/obtain/", std::string(json::serialize(body).constData()), "application/json");
        // The HTTP status as it came; 0 when no answer arrived.
        return r ? r->status : 0;
    }

private:
    std::unique_ptr<TeamsController> m_teams;
    std::unique_ptr<RolesController> m_roles;
};
