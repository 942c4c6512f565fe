// The addresses the lead controllers and the export ask: the All Leads list
// with and without a partner's scope and a search, the filters and their
// chips, My Leads and the export.

#include "controller/access/access_controller.h"
#include "controller/lead_export_helper.h"
#include "controller/leads_controller.h"
#include "controller/my_leads_controller.h"
#include "core/service_locator.h"
#include "utils/env.h"
#include "utils/shared_pref.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

namespace {

// The tests write state that outlives a test body, namely the session's partner id, the key-value
// box and the service locator, so it is reset both before and after a test.
class LeadUrls : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetAppState();
        // A loopback base address is enough, because the tests compare the text after the question
        // mark and the stored filter state, not what a server answers.
        env::loadText(QStringLiteral("BASE_URL=http://127.0.0.1:9"));
    }
    void TearDown() override { testing_support::resetAppState(); }

    // Reuses the registered access controller and puts one in place when there is none, so a loop
    // over roles can call this repeatedly and change the role on the same instance.
    void role(UserRole r)
    {
        auto* access = core::find<AccessController>();
        if (!access)
            access = core::ServiceLocator::instance().put(std::make_unique<AccessController>());
        access->currentRole = r;
    }
    // Without a question mark indexOf gives -1 and mid(0) returns the whole address, so a URL that
    // lost its query fails the comparison visibly instead of yielding an empty text.
    static QString query(const QString& url) { return url.mid(url.indexOf(u'?') + 1); }
};

} // namespace

TEST_F(LeadUrls, allLeadsFormEncodedWithScopeAndSearch)
{
    struct Case {
        UserRole role;
        qint64 partnerId;
        const char* search;
        const char* expected;
    };
    // The scope needs both the partner role and an id other than zero: an admin with id 7 and a
    // partner with id 0 get no partner_id. The search is form encoded, so "a b+c&d" becomes
    // a+b%2Bc%26d, with the space as a plus and the real plus escaped.
    const Case cases[] = {
        { UserRole::admin, 0, "", "page=1&page_size=20&ordering=-createdAt&all=false" },
        { UserRole::admin, 7, "a b+c&d", "page=1&page_size=20&ordering=-createdAt&all=false&search=a+b%2Bc%26d" },
        { UserRole::partner, 7, "",
            "page=1&page_size=20&ordering=-createdAt&all=false&partner_id=7&include_partners=true" },
        { UserRole::partner, 7, "a b+c&d",
            "page=1&page_size=20&ordering=-createdAt&all=false&partner_id=7&include_partners=true&search=a+b%2Bc%26d" },
        { UserRole::partner, 0, "", "page=1&page_size=20&ordering=-createdAt&all=false" },
    };
    for (const Case& c : cases) {
        role(c.role);
        Session::partnerId = c.partnerId;
        // A new controller for each case, so no filter or search is carried from one row of the
        // table to the next.
        LeadsController leads;
        EXPECT_EQ(query(leads.leadsUrl(1, QString::fromUtf8(c.search))), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST_F(LeadUrls, aPartnerWithoutAnIdTakesTheBoxs)
{
    role(UserRole::partner);
    Session::partnerId = 0;
    // The session holds 0 and the box 7. Building the URL is what copies the box's id into the
    // session, which the last check of this test relies on.
    KeyValueBox::write(QString::fromLatin1(boxkeys::partnerIdKey), 7);
    LeadsController leads;
    EXPECT_TRUE(query(leads.leadsUrl(2, {})).endsWith(QStringLiteral("&partner_id=7&include_partners=true")));
    EXPECT_EQ(Session::partnerId, 7);
}

TEST_F(LeadUrls, filterStatesToQueryAndChips)
{
    role(UserRole::admin);
    struct Case {
        std::function<void(LeadFilterState&)> set;
        const char* parts; // before ordering, all and is_master
        QStringList chips;
    };
    const std::vector<Case> cases = {
        { [](LeadFilterState&) {}, "", {} },
        { [](LeadFilterState& f) {
             // The full range counts as no filter, so it adds neither a query part nor a chip;
             // 1000 to 5000 in the next case adds both.
             f.employeesRange = { 0, 10000 };
         },
            "", {} },
        { [](LeadFilterState& f) {
             f.employeesRange = { 1000, 5000 };
         },
            "employees_range=1000-5000&", { "employees:1000-5000" } },
        { [](LeadFilterState& f) { f.nameFilter.setText(QStringLiteral("  ")); }, "", { "name:  " } },
        { [](LeadFilterState& f) { f.leadStatusFilter = QStringLiteral("NOT_STARTED,REFERRED"); },
            "lead_status=NOT_STARTED%2CREFERRED&",
            { "lead_status:Not started", "lead_status:Referred to other person" } },
        { [](LeadFilterState& f) {
             // The outer spaces are trimmed in the query but kept in the chip's label. A name of
             // blanks, as in an earlier case, therefore leaves no query part and still shows a
             // chip.
             f.nameFilter.setText(QStringLiteral(" Ana Li "));
             f.countryFilter = QStringLiteral("India,France");
             f.createdAfter = QDate(2026, 1, 2);
         },
            "created_on_after=2026-01-02&name=Ana%20Li&country__in=India%2CFrance&",
            { "name: Ana Li ", "country:India", "country:France", "created_after:2026-01-02" } },
    };
    for (const Case& c : cases) {
        LeadsController leads;
        leads.filters.watch(leads.lifetime(), [] {});
        c.set(leads.filters);
        QCoro::waitFor(leads.applyLeadFilters());
        // value_or turns an unset query into a readable mismatch instead of reading an empty
        // optional.
        EXPECT_EQ(leads.filterQuery.value_or(QStringLiteral("<none>")),
            QString::fromLatin1(c.parts) + QStringLiteral("ordering=-createdAt&all=false&is_master=false"));
        // Flattened to "key:label" so that order and number are compared too: a comma-separated
        // value such as "India,France" is one query part but two chips.
        QStringList chips;
        for (const LeadFilterChip& chip : leads.appliedFilters.peek())
            chips << chip.key + u':' + chip.label;
        EXPECT_EQ(chips, c.chips) << c.parts;
    }
}

TEST_F(LeadUrls, aSearchTypedAfterAnApplyJoinsTheFilteredLoadOnce)
{
    role(UserRole::admin);
    LeadsController leads;
    leads.filters.nameFilter.setText(QStringLiteral("ana"));
    leads.filters.assignmentStatus = QStringLiteral("Assigned");
    QCoro::waitFor(leads.applyLeadFilters());
    // The applied query is stored without the search. leadsUrl puts the search in when it builds
    // an address, which is why a text typed later can still join.
    EXPECT_FALSE(leads.filterQuery->contains(QStringLiteral("search=")));
    // The search is trimmed and placed among the filters, after name and before status; the page
    // and its size follow at the end.
    EXPECT_EQ(query(leads.leadsUrl(2, QStringLiteral(" b c "))),
        QStringLiteral("name=ana&search=b%20c&status=Assigned&ordering=-createdAt&all=false&is_master=false&page=2&"
                       "page_size=20&ordering=-createdAt"));
    // The earlier search was not written back into the stored query, so an address built with an
    // empty one has none.
    EXPECT_FALSE(leads.leadsUrl(1, {}).contains(QStringLiteral("search=")));
}

TEST_F(LeadUrls, myLeads)
{
    role(UserRole::partner);
    Session::partnerId = 7;
    MyLeadsController mine;
    // The partner id is 7 here and yet no partner_id is sent; this list differs from All Leads by
    // all=true.
    EXPECT_EQ(query(mine.myLeadsUrl(1, {})), QStringLiteral("page=1&page_size=20&ordering=-createdAt&all=true"));
    EXPECT_EQ(query(mine.myLeadsUrl(2, QStringLiteral("a b"))),
        QStringLiteral("page=2&page_size=20&ordering=-createdAt&all=true&search=a%20b"));
    mine.filters.industryFilter.setText(QStringLiteral("Media"));
    QCoro::waitFor(mine.applyLeadFilters());
    // Here the stored query is just the filter part, without ordering or all, because myLeadsUrl
    // writes those itself in front of it.
    EXPECT_EQ(mine.filterQuery, QStringLiteral("industry=Media"));
    EXPECT_EQ(query(mine.myLeadsUrl(1, QStringLiteral("a b"))),
        QStringLiteral("page=1&page_size=20&ordering=-createdAt&all=true&industry=Media&search=a%20b"));
}

TEST_F(LeadUrls, export)
{
    role(UserRole::admin);
    // Asked before a LeadsController is put in the locator, so there is neither a search nor a
    // filter to take over.
    EXPECT_EQ(query(LeadExportHelper::exportUrl(1, false)), QStringLiteral("from_source=leads"));
    auto* leads = core::ServiceLocator::instance().put(std::make_unique<LeadsController>());
    leads->all.state.searchText = QStringLiteral(" word ");
    // The second argument decides whether the page is named: (3, true) gives page=3, while (1,
    // false) gives none. The search is trimmed.
    EXPECT_EQ(query(LeadExportHelper::exportUrl(3, true)), QStringLiteral("from_source=leads&page=3&search=word"));
    // The stored query is trimmed as well and goes after the search, which is still set from the
    // step above.
    leads->filterQuery = QStringLiteral(" ordering=-createdAt&all=false&is_master=false ");
    EXPECT_EQ(query(LeadExportHelper::exportUrl(1, false)),
        QStringLiteral("from_source=leads&search=word&ordering=-createdAt&all=false&is_master=false"));
}

TEST_F(LeadUrls, stageAndRemarkMapping)
{
    LeadsController leads;
    // No server stages are loaded yet, so these first checks run against the built-in mapping,
    // where an empty stage reads as the first step.
    EXPECT_EQ(leads.getStageLabel(QString()), QStringLiteral("LEAD CAPTURED"));
    EXPECT_EQ(leads.getStageValue(QStringLiteral("  Sales Qualified ")), QStringLiteral("SALES_QUALIFIED"));
    // The same text means different things in the two mappings: LOST as a stage, NOT_INTERESTED as
    // a call remark.
    EXPECT_EQ(leads.getStageValue(QStringLiteral("not interested")), QStringLiteral("LOST"));
    EXPECT_EQ(leads.getCallRemarkValue(QStringLiteral("not interested")), QStringLiteral("NOT_INTERESTED"));
    EXPECT_EQ(leads.getCallRemarkValue(std::nullopt), QStringLiteral("NOT_STARTED"));
    EXPECT_EQ(leads.getStageValue(QStringLiteral("whatever")), QStringLiteral("LEAD_CAPTURED"));
    DropdownOptionModel custom;
    custom.value = QStringLiteral("CUSTOM_1");
    custom.label = QStringLiteral("Demo booked");
    DropdownOptionModel first;
    first.value = QStringLiteral("FIRST");
    first.label = QStringLiteral("First one");
    // The custom stage is put second on purpose of the check: a failed match falls back to the
    // first entry and would give FIRST, so CUSTOM_1 proves a real match by label or value,
    // whatever the case.
    leads.leadStages.assign({ first, custom });
    for (const char* t : { "demo booked", "DEMO BOOKED", "custom_1" })
        EXPECT_EQ(leads.getStageValue(QString::fromLatin1(t)), QStringLiteral("CUSTOM_1")) << t;
    // Once server stages are there, an unknown stage takes the first one's label rather than the
    // built-in "LEAD CAPTURED".
    EXPECT_EQ(leads.getStageLabel(QStringLiteral("nothing like it")), QStringLiteral("First one"));
    EXPECT_EQ(leads.getStageColor(QStringLiteral("nothing")), QColor(0xFF9E9E9E));
}
