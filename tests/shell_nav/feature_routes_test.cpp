#include "core/navigator.h"
#include "routes/app_pages.h"
#include "routes/feature_routes.h"
#include "pages/placeholder/pending_screens.h"

#include "../support/test_support.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Rows 18 to 101 of the route table, in their order.
const char* const kFeatureRoutes[] = {
    "/contact-profile",
    "/add-new-contact",
    "/add-new-company",
    "/companies",
    "/company-profile",
    "/deal-detail",
    "/add-new-lead",
    "/lead-detail",
    "/contact-us-data",
    "/whatsapp-chat",
    "/teams",
    "/team-profile",
    "/add-new-team",
    "/role-detail",
    "/add-edit-role",
    "/partners",
    "/partner-profile",
    "/add-new-partner",
    "/business",
    "/business-profile",
    "/add-new-business",
    "/templates",
    "/template-preview",
    "/add-email-template",
    "/add-whatsapp-template",
    "/campaigns",
    "/campaign-detail",
    "/add-edit-campaign",
    "/academy",
    "/integration",
    "/tasks",
    "/task-detail",
    "/add-new-task",
    "/invites",
    "/meetings",
    "/add-new-meeting",
    "/edit-meeting",
    "/meeting-detail",
    "/add-note-page",
    "/bulk-import-contact",
    "/import-contact-from-source",
    "/import-google-sheet",
    "/customization",
    "/master-contacts",
    "/unsubscribe-list",
    "/master-company",
    "/team-performance",
    "/linkedin-stat",
    "/linkedin-dashboard",
    "/linkedin-leads",
    "/grow-your-page",
    "/auto-post",
    "/linkedin-add-lead",
    "/linkedin-leads-result",
    "/linkedin-leads-result",
    "/agent-setup",
    "/manage-linkedin-accounts",
    "/agent-detail",
    "/linkedin-agent-configuration",
    "/linkedin-lead-chat",
    "/linkedin-lead-detail",
    "/workflow-list",
    "/workflow-chat",
    "/workflow-chat-details",
    "/workflow-analysis-details",
    "/workflow-template",
    "/email-stat",
    "/email-settings",
    "/email-outreach-schedule",
    "/email-discovery-frequency",
    "/email-search-filters",
    "/invoices",
    "/invoice-detail",
    "/add-invoice",
    "/meta-ads",
    "/find-leads",
    "/brain",
    "/lead-plan-detail",
    "/vendarov2",
    "/find-leads/run",
    "/find-leads/schedule",
    "/import-csv",
    "/add-from-leads",
    "/add-contact-list",
};

} // namespace

TEST(FeatureRoutes, followTheSignInRoutesInTheirOrder)
{
    const auto& table = AppPages::routes();
    ASSERT_EQ(table.size(), 101);
    QStringList names;
    for (const auto& r : table)
        names << r.name;
    QStringList expected;
    for (const char* r : kFeatureRoutes)
        expected << QString::fromLatin1(r);
    EXPECT_EQ(names.mid(17), expected);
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
}

TEST(FeatureRoutes, routesOpenByNameWithTheirArguments)
{
    testing_support::resetAppState();
    auto& navigator = core::Navigator::instance();
    navigator.setRoutes(AppPages::routes());
    QVariantMap args { { QStringLiteral("id"), 7 }, { QStringLiteral("isFromMaster"), true } };
    ASSERT_TRUE(navigator.to(QStringLiteral("/contact-profile"), args));
    EXPECT_EQ(navigator.argumentMap().value(QStringLiteral("id")).toInt(), 7);
    EXPECT_EQ(navigator.currentPage()->property("pendingScreen").toString(), QStringLiteral("ContactProfileScreen"));
    ASSERT_TRUE(navigator.to(QStringLiteral("/find-leads/run")));
    EXPECT_EQ(navigator.currentPage()->property("pendingScreen").toString(), QStringLiteral("RunLeadsScreen"));
    testing_support::resetAppState();
}
