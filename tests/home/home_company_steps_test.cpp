// The company controllers of the home area: registered by the home binding
// and the home screen's list, built by the home controller's start-up, and
// counted per companies tab.

#include "home_fixture.h"

#include "controller/access/access_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/my_companies_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"

using namespace testing_support;

// The home registers no companies controller (no home tab shows companies);
// one registered as the companies page registers it loads its first page.
TEST_F(HomeTest, theHomeRegistersNoCompaniesControllerAndThePagesOneLoadsItsFirstPage)
{
    auto& locator = core::ServiceLocator::instance();
    EXPECT_FALSE(locator.isRegistered<CompaniesController>());
    locator.put(std::make_unique<HomeController>(), { QStringLiteral("second") });
    EXPECT_FALSE(locator.isRegistered<CompaniesController>());

    locator.lazyPut<CompaniesController>();
    auto* companies = core::find<CompaniesController>();
    ASSERT_TRUE(spinUntil(
        [&] { return companies->all.state.rows.peek().size() == 20 && !companies->all.state.isLoading.peek(); }));
    ASSERT_TRUE(waitForAnswers());
    // The industries are asked for beside the first page, so the newest
    // request may be either: the page is asked again, alone.
    const int before = server().callCount("/companies/");
    testing_support::await(companies->refreshCompanies());
    EXPECT_EQ(server().callCount("/companies/"), before + 1);
    EXPECT_EQ(lastRawQuery("/companies/"), QStringLiteral("&page=1&page_size=20&ordering=-createdAt&all=false"));
    EXPECT_GT(companies->all.state.total.peek(), 20);
    EXPECT_FALSE(companies->industries.peek().isEmpty());
    EXPECT_FALSE(companies->businessNames.peek().isEmpty());
}

TEST_F(HomeTest, theCompanyTabCountFollowsTheTabAndTheRole)
{
    auto& locator = core::ServiceLocator::instance();
    auto* access = locator.putPermanent(std::make_unique<AccessController>());
    HomeController* controller = home();
    ASSERT_NE(controller, nullptr);
    controller->companyTabIndex = 1;
    access->currentRole = UserRole::masterAdmin;

    auto* all = locator.put(std::make_unique<CompaniesController>());
    auto* mine = locator.put(std::make_unique<MyCompaniesController>());
    auto* lists = locator.put(std::make_unique<CompanyListController>());
    ASSERT_TRUE(waitForAnswers());
    all->all.state.rows.assign(QList<CompanyData>(3));
    mine->list.state.rows.assign(QList<CompanyData>(2));
    lists->lists.state.rows.assign(QList<CompanyList>(5));

    struct Case {
        int tab;
        UserRole role;
        int count;
    };
    const Case cases[] = {
        { 0, UserRole::masterAdmin, 3 },
        { 0, UserRole::partner, 3 },
        { 1, UserRole::masterAdmin, 2 },
        { 2, UserRole::masterAdmin, 5 },
        { 1, UserRole::admin, 5 },
        { 1, UserRole::subAdmin, 5 },
        { 2, UserRole::admin, 0 },
        { 3, UserRole::masterAdmin, 0 },
        { -1, UserRole::partner, 0 },
    };
    for (const Case& c : cases) {
        access->currentRole = c.role;
        controller->companyTabIndex = c.tab;
        EXPECT_EQ(controller->getCurrentCompanyTabCount(), c.count) << "tab " << c.tab << " role " << int(c.role);
    }
}

TEST_F(HomeTest, theCompaniesPageRegistersItsControllerWhenNoneIs)
{
    auto& locator = core::ServiceLocator::instance();
    locator.remove<CompaniesController>();
    ASSERT_FALSE(locator.isRegistered<CompaniesController>());
    QWidget* page = desktoppages::constantPage(QStringLiteral("CompanyScreenDesktop"), QStringLiteral("Companies"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(locator.isRegistered<CompaniesController>());
    // Registered lazily, then built by the page, which looks it up as it opens.
    EXPECT_TRUE(locator.isPrepared<CompaniesController>());
    EXPECT_NE(core::find<CompaniesController>(), nullptr);
    // Gone again, the next opening registers a new one.
    DesktopNavController::discardPage(page);
    locator.remove<CompaniesController>();
    flushEvents();
    page = desktoppages::constantPage(QStringLiteral("CompanyScreenDesktop"), QStringLiteral("Companies"));
    EXPECT_NE(core::find<CompaniesController>(), nullptr);
    DesktopNavController::discardPage(page);
    flushEvents();
}
