#pragma once

// The desktop shell in a window of the host's size, with the overlay host
// and the stand-in behind it, for a user of a chosen role.

#include "../support/screen_support.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/access/access_controller.h"
#include "controller/account_controller.h"
#include "controller/bottom_nav_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/my_companies_controller.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_sidebar.h"
#include "pages/shell/desktop_top_bar.h"
#include "pages/shell/sidebar_item.h"

#include "../service/service_fixture.h"

#include <dev_server.h>

#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;

struct SeededUser {
    int id;
    const char* group;
    const char* name;
    const char* email;
};

inline const SeededUser kMasterAdmin { 1, "Master Admin", "Priya Raman", "priya.raman@harborpine.example" };
inline const SeededUser kAdmin { 2, "Admin", "Daniel Okafor", "daniel.okafor@harborpine.example" };
inline const SeededUser kSubAdmin { 3, "Sub-Admin", "Marta Kowalczyk", "marta.kowalczyk@harborpine.example" };
inline const SeededUser kPartner { 4, "Partner", "Luis Fernández", "luis.fernandez@bayfront-partners.example" };

class ShellNavTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        server().resetData(); // every test starts from the seed
        core::Navigator::instance().clear();
        testing_support::flushEvents();
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("testWindow"));
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        routes = new QStackedWidget(window.get());
        layout->addWidget(routes);
        overlay = new OverlayHost(window.get());
        core::Navigator::instance().setHost(routes);
    }
    void TearDown() override
    {
        core::Navigator::instance().clear();
        core::Navigator::instance().setHost(nullptr);
        testing_support::flushEvents();
        window.reset();
        ServiceTest::TearDown();
    }

    // The server the shell talks to.
    virtual devserver::DevServer& backend() { return server(); }

    // Signs the user in, as the splash and the sign-in leave the session,
    // and opens /home in the shown window once the account's first loads
    // have had their answers. Without `storedGroup` it is a first sign-in on
    // this machine: no group kept from an earlier profile.
    void openShell(const SeededUser& user, bool storedGroup = true)
    {
        accessToken = QString::fromStdString(backend().issueAccessToken(user.id, 900));
        refreshToken = QString::fromStdString(backend().issueRefreshToken(user.id, 3600));
        const auto save
            = [](const char* key, const QString& value) { SharedPref::saveString(QString::fromLatin1(key), value); };
        save(prefkeys::userAccessTokenKey, accessToken);
        save(prefkeys::refreshTokenKey, refreshToken);
        if (storedGroup)
            save(prefkeys::userGroupKey, QString::fromUtf8(user.group));
        save(prefkeys::userNameKey, QString::fromUtf8(user.name));
        save(prefkeys::userEmailKey, QString::fromUtf8(user.email));
        SharedPref::saveInt(QString::fromLatin1(prefkeys::userIdKey), user.id);
        SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
        Session::userName = QString::fromUtf8(user.name);
        Session::userEmail = QString::fromUtf8(user.email);
        Session::userId = user.id;
        auto& locator = core::ServiceLocator::instance();
        const int preferenceCalls = backend().callCount("/user_preference/");
        const bool firstAccount = !locator.isRegistered<AccountController>();
        if (firstAccount)
            locator.putPermanent(std::make_unique<AccountController>());
        core::Navigator::instance().to(QStringLiteral("/home"));
        window->show();
        // The account's first loads (details, then the workflow preference) end first.
        if (firstAccount)
            testing_support::spinUntil(
                [&] { return backend().callCount("/user_preference/") > preferenceCalls; }, std::chrono::seconds(3));
        // The shell's first loads land and its pages stop moving.
        testing_support::waitForAnswers();
        testing_support::waitUntilStill(window.get());
    }

    QWidget* shell() const { return core::Navigator::instance().currentPage(); }
    DesktopSidebar* sidebar() const { return window->findChild<DesktopSidebar*>(); }
    DesktopTopBar* topBar() const { return window->findChild<DesktopTopBar*>(); }
    DesktopNavController* nav() const { return core::find<DesktopNavController>(); }
    AccessController* access() const { return core::find<AccessController>(); }
    BottomNavController* bottom() const { return core::find<BottomNavController>(); }
    AccountController* account() const { return core::find<AccountController>(); }

    // The home asks for the Companies page's lists ahead of its first
    // opening; that opening takes them, and leaving the page lets them go.
    void dropTheCompaniesHeldAhead()
    {
        ASSERT_TRUE(testing_support::spinUntil(
            [] { return core::ServiceLocator::instance().isPrepared<CompaniesController>(); }));
        ASSERT_TRUE(testing_support::waitForAnswers());
        testing_support::click(sidebar()->itemFor(QStringLiteral("companies2")));
        testing_support::click(sidebar()->itemFor(QStringLiteral("campaigns")));
        ASSERT_TRUE(testing_support::waitForAnswers());
        ASSERT_TRUE(testing_support::spinUntil([] {
            return !core::isRegistered<CompaniesController>() && !core::isRegistered<MyCompaniesController>()
                && !core::isRegistered<CompanyListController>();
        }));
    }

    QWidget* rootPage() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.first();
    }
    static QString pendingName(const QWidget* page)
    {
        return page ? page->property("pendingScreen").toString() : QString();
    }
    QWidget* topLayerContent() const
    {
        OverlayLayer* layer = overlay->topLayer();
        return layer && !layer->isClosing() ? layer->content() : nullptr;
    }
    // A click on the barrier of the top layer, away from its content.
    void clickBarrier()
    {
        OverlayLayer* layer = overlay->topLayer();
        ASSERT_TRUE(layer);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(300, 700));
    }
    std::unique_ptr<QWidget> window;
    QStackedWidget* routes = nullptr;
    OverlayHost* overlay = nullptr;
};
