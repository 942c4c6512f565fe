#pragma once

// The stand-in with fresh seed data, user 1 (master admin of business 1)
// signed in, and the account and option-list controllers as the pages find
// them.

#include "../contacts/contacts_fixture.h"

#include "controller/access/access_controller.h"
#include "controller/account_controller.h"
#include "controller/sub_category_controller.h"
#include "core/service_locator.h"

class AccountTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        Session::businessId = QStringLiteral("1");
        Session::userId = 1;
    }

    // Registered as the initial binding does; its start loads the account.
    AccountController* account()
    {
        if (auto* found = core::find<AccountController>())
            return found;
        return core::put<AccountController>();
    }
    AccountController* loadedAccount()
    {
        AccountController* a = account();
        EXPECT_TRUE(testing_support::spinUntil([a] { return a->account.peek().has_value() && !a->isLoading.peek(); }));
        return a;
    }
    SubCategoryController* editor(UserRole role = UserRole::admin)
    {
        core::findOrPut<AccessController>()->currentRole = role;
        return core::findOrPut<SubCategoryController>();
    }
    // The list the stand-in holds now, as the signed-in user reads it.
    json::Array serverList(const std::string& path)
    {
        const auto r = rawGet(path);
        EXPECT_TRUE(r && r->status == 200);
        const auto v = r ? json::parse(QByteArray::fromStdString(r->body)) : std::nullopt;
        return v && v->is_array() ? v->get_array() : json::Array();
    }
    static QStringList labels(const json::Array& rows)
    {
        QStringList out;
        for (const json::Value& v : rows)
            out << json::toQString(v.at("label").as_string());
        return out;
    }
    static QStringList labels(const QList<DropdownOptionModel>& rows)
    {
        QStringList out;
        for (const DropdownOptionModel& o : rows)
            out << o.label;
        return out;
    }
    static int signInStatus(const QString& email, const QString& password)
    {
        boost::json::object body;
        body["email"] = json::fromQString(email);
        body["password"] = json::fromQString(password);
        httplib::Client client("127.0.0.1", server().port());
        const auto r
            = client.Post("/token/obtain/", std::string(json::serialize(body).constData()), "application/json");
        return r ? r->status : 0;
    }
};
