#pragma once

// A stand-in server shared by the tests of one executable, a clean session
// per test, and a signed-in user whose tokens the stand-in issued.

#include "controller/auth_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "routes/app_pages.h"
#include "utils/env.h"
#include "utils/secret_store.h"
#include "utils/shared_pref.h"

#include "../support/test_support.h"

#include <dev_server.h>

#include <QLoggingCategory>

#include <gtest/gtest.h>

class ServiceTest : public ::testing::Test {
public:
    static devserver::DevServer& server()
    {
        // Started by the first call and never deleted, so later tests reuse it until the process
        // ends.
        static devserver::DevServer* s = [] {
            auto* srv = new devserver::DevServer();
            srv->start();
            return srv;
        }();
        return *s;
    }

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("kestrum.*.debug=true"));
        testing_support::resetAppState();
        server().resetControls();
        server().setAccessTokenLifetime(900);
        // The address has to be loaded before the next line captures it.
        env::loadText(QStringLiteral("BASE_URL=") + QString::fromStdString(server().baseUrl()));
        env::captureServerAddresses();
        core::Navigator::instance().setRoutes(AppPages::routes());
        core::ServiceLocator::instance().putPermanent(std::make_unique<AuthController>());
        core::Navigator::instance().to(QStringLiteral("/home"));
    }
    void TearDown() override { testing_support::resetAppState(); }

    // Stores a session for user 1 (master admin of business 1).
    void signIn(int accessLifetimeSeconds = 900, int userId = 1)
    {
        // The refresh token's 3600 does not follow the argument, so a test can ask for a short
        // access token and still hold a refresh token that outlasts it.
        accessToken = QString::fromStdString(server().issueAccessToken(userId, accessLifetimeSeconds));
        refreshToken = QString::fromStdString(server().issueRefreshToken(userId, 3600));
        SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), accessToken);
        SharedPref::saveString(QString::fromLatin1(prefkeys::refreshTokenKey), refreshToken);
        SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), QStringLiteral("Priya Raman"));
        SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    }

    static QString url(const char* path) { return env::baseUrl() + QString::fromLatin1(path); }
    static QString storedAccessToken()
    {
        return SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey));
    }

    AuthController* auth() { return core::find<AuthController>(); }

    QString accessToken;
    QString refreshToken;
};
