/*
 * Checks the app's route table through the navigator, from single names to the whole table. One
 * test walks the table inside a signed-in shell, while the others need no shell and install the
 * table or build the pages themselves. A page made as a placeholder carries a `pendingScreen`
 * property, and the tests use it to tell placeholders from real pages. The navigator and the
 * service locator are shared by the whole process, so the tests that touch them without the shell
 * fixture call `resetAppState` before and after.
 */
#include "controller/find_leads/run_leads_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/dev/contact_screens_gallery.h"
#include "pages/contacts/compact/add_note_page.h"
#include "pages/contacts/compact/contact_profile_screen.h"
#include "pages/master_contacts/compact/master_contacts_screen.h"
#include "routes/app_pages.h"
#include "routes/feature_routes.h"
#include "pages/shell/pending_screens.h"

#include "../support/test_support.h"
#include "shell_nav_fixture.h"

#include <QWidget>

#include <gtest/gtest.h>

class RouteTableTest : public ShellNavTest { };

TEST_F(RouteTableTest, everyRouteOpensItsPage)
{
    openShell(kMasterAdmin);
    auto& navigator = core::Navigator::instance();
    for (const auto& route : AppPages::routes()) {
        SCOPED_TRACE(route.name.toStdString());
        // The assertion ends the test at the first route that does not open, since the checks
        // below would then look at the page of an earlier route.
        ASSERT_TRUE(navigator.off(route.name));
        EXPECT_EQ(navigator.currentRoute(), route.name);
        QWidget* page = navigator.currentPage();
        ASSERT_NE(page, nullptr);
        // `routes` comes from the fixture: the page has to sit directly in that host widget, not
        // in a window of its own.
        EXPECT_EQ(page->parentWidget(), routes);
        const QString pending = page->property("pendingScreen").toString();
        // A page without the property gives an invalid QVariant, whose string is empty, so real
        // pages skip this check.
        if (!pending.isEmpty()) {
            EXPECT_TRUE(pendingScreenNames().contains(pending)) << pending.toStdString();
        }
        testing_support::flushEvents();
    }
}

TEST(FeatureRoutes, followTheSignInRoutesInTheirOrder)
{
    const auto& table = AppPages::routes();
    const auto features = featureRoutes();
    // Strictly greater, so at least one route stands before the feature routes and the tail taken
    // below starts past index 0.
    ASSERT_GT(table.size(), features.size());
    QStringList names;
    for (const auto& r : table)
        names << r.name;
    QStringList expected;
    for (const auto& r : features)
        expected << r.name;
    // The feature routes have to be the tail of the table: with 40 routes and 35 of them features,
    // `mid(5)` must equal the feature names in order.
    EXPECT_EQ(names.mid(table.size() - features.size()), expected);
    EXPECT_EQ(names.count(QStringLiteral("/linkedin-leads-result")), 2);
    // Every other name is there once.
    for (const QString& name : names) {
        if (name != QStringLiteral("/linkedin-leads-result")) {
            EXPECT_EQ(names.count(name), 1) << name.toStdString();
        }
    }
}

TEST(FeatureRoutes, everyPlaceholderNamesAScreenOfThePendingList)
{
    testing_support::resetAppState();
    for (const auto& route : featureRoutes()) {
        SCOPED_TRACE(route.name.toStdString());
        // As the navigator opens a route: its binding first, then its page.
        if (route.binding)
            route.binding();
        // `page()` hands over a bare pointer. Held here, the page is deleted at the end of its
        // turn, before the next route's binding runs.
        std::unique_ptr<QWidget> page(route.page());
        ASSERT_TRUE(page);
        const QString pending = page->property("pendingScreen").toString();
        if (!pending.isEmpty()) {
            EXPECT_TRUE(pendingScreenNames().contains(pending)) << pending.toStdString();
        }
    }
    // The names stay unique in both lists.
    for (const QStringList* list : { &pendingScreenNames(), &pendingBindingNames() })
        for (const QString& name : *list)
            EXPECT_EQ(list->count(name), 1) << name.toStdString();
    testing_support::resetAppState();
}

TEST(FeatureRoutes, routesOpenByNameWithTheirArguments)
{
    testing_support::resetAppState();
    auto& navigator = core::Navigator::instance();
    navigator.setRoutes(AppPages::routes());
    QVariantMap args { { QStringLiteral("id"), 7 }, { QStringLiteral("isFromMaster"), true } };
    ASSERT_TRUE(navigator.to(QStringLiteral("/contact-profile"), args));
    EXPECT_EQ(navigator.argumentMap().value(QStringLiteral("id")).toInt(), 7);
    // The route opens the real (single-column) profile, for the contact it was given.
    auto* profile = qobject_cast<ContactProfileScreen*>(navigator.currentPage());
    ASSERT_TRUE(profile);
    // Compared as an optional, so a profile that was given no contact fails here instead of
    // reading as some default id.
    EXPECT_EQ(profile->contactId(), std::optional<qint64>(7));
    EXPECT_TRUE(profile->isFromMaster());
    EXPECT_TRUE(navigator.currentPage()->property("pendingScreen").toString().isEmpty());
    // The single-column master list; the desktop shell shows its own page.
    ASSERT_TRUE(navigator.to(QStringLiteral("/master-contacts")));
    EXPECT_TRUE(qobject_cast<MasterContactsScreen*>(navigator.currentPage()));
    // The note editor saves against the contact it was given, 0 without one.
    ASSERT_TRUE(navigator.to(QStringLiteral("/add-note-page"), QVariantMap { { QStringLiteral("contactId"), 12 } }));
    auto* note = qobject_cast<AddNotePage*>(navigator.currentPage());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->contactId(), 12);
    // The same route again without arguments: a 12 left over from the visit above would show up
    // here.
    ASSERT_TRUE(navigator.to(QStringLiteral("/add-note-page")));
    note = qobject_cast<AddNotePage*>(navigator.currentPage());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->contactId(), 0);
    // A past run's page, made for the run it was given.
    FindLeadsRunModel run;
    run.id = 7;
    ASSERT_TRUE(navigator.to(QStringLiteral("/find-leads/run"), QVariant::fromValue(run)));
    EXPECT_EQ(navigator.currentPage()->objectName(), QStringLiteral("runLeadsScreen"));
    // The route's own controller, under the route's tag.
    const auto runs = core::ServiceLocator::instance().findAll<RunLeadsController>();
    // Exactly one controller may be registered at this point. The assertion also guards `first()`
    // below against an empty list.
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first()->run().id, 7);
    testing_support::resetAppState();
}

// Every entry of the contact-screens gallery opens a real screen by its route.
TEST(FeatureRoutes, theContactScreensGalleryReachesEveryRouteItNames)
{
    testing_support::resetAppState();
    auto& navigator = core::Navigator::instance();
    navigator.setRoutes(AppPages::routes());
    QStringList routes;
    for (const auto& entry : contact_screens_gallery::kGallery.entries) {
        SCOPED_TRACE(entry.label.toStdString());
        contact_screens_gallery::kGallery.open(entry);
        EXPECT_EQ(navigator.currentRoute(), entry.route);
        ASSERT_TRUE(navigator.currentPage());
        EXPECT_TRUE(navigator.currentPage()->property("pendingScreen").toString().isEmpty());
        routes << entry.route;
    }
    // The loop above passes for whatever the gallery holds, even nothing. This one fixes the
    // routes it may not lose.
    for (const char* route : { "/contact-profile", "/master-contacts", "/add-note-page", "/team-profile",
             "/partner-profile", "/business-profile" })
        EXPECT_TRUE(routes.contains(QLatin1String(route))) << route;
    testing_support::resetAppState();
}
