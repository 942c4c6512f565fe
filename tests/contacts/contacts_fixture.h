#pragma once

// The stand-in with fresh seed data per test, both server addresses pointing
// at it (the AI service's routes are served there too), and user 1 (master
// admin of business 1) signed in.

#include "../service/service_fixture.h"

#include "utils/json.h"

#include <httplib.h>

#include <QUrlQuery>

class ContactsTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        server().resetData();
        const QString base = QString::fromStdString(server().baseUrl());
        env::loadText(QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1").arg(base));
        env::captureServerAddresses();
        signIn();
    }

    void signInAs(int userId) { signIn(900, userId); }

    static int calls(const char* path) { return server().callCount(path); }
    // The query of the last request to `path`, decoded.
    static QUrlQuery lastQuery(const char* path)
    {
        const auto seen = server().lastRequest(path);
        return QUrlQuery(seen ? QString::fromStdString(seen->query) : QString());
    }
    static QString lastRawQuery(const char* path)
    {
        const auto seen = server().lastRequest(path);
        return seen ? QString::fromStdString(seen->query) : QString();
    }
    // The body of the newest request to `path` (of `method` when given: a
    // save is often followed by a reload of the same path).
    static json::Object lastBody(const char* path, const char* method = "")
    {
        const auto seen = server().lastRequest(path, method);
        return seen ? json::parseObject(QByteArray::fromStdString(seen->body)).value_or(json::Object())
                    : json::Object();
    }

    // A GET straight to the stand-in as the signed-in user.
    httplib::Result rawGet(const std::string& pathAndQuery) const
    {
        httplib::Client client("127.0.0.1", server().port());
        return client.Get(
            pathAndQuery, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    }
};
