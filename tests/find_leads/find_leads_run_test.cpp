// A past run's controller, the history tab's paging, the desktop layout's
// controllers and the search's company filters, against the stand-in.

#include "../contacts/contacts_fixture.h"

#include "controller/find_leads/find_leads_controller.h"
#include "controller/find_leads/find_leads_desktop_controllers.h"
#include "controller/find_leads/history_tab_controller.h"
#include "controller/find_leads/run_leads_controller.h"
#include "core/service_locator.h"
#include "service/find_leads_service.h"
#include "utils/desktop_hand_off.h"
#include "utils/env.h"
#include "utils/off_thread.h"

#include <boost/json.hpp>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Each test starts with a FindLeadsController whose settings and ICP list have finished loading,
// then puts further controllers in the service locator beside it. Tests act through a controller,
// wait until its loading flag falls, and compare its fields with the request bodies, queries and
// call counts the server recorded. The run list in c is shared: firstRun, the history tab and the
// desktop history all read or page the same rows, so a test that loads more of them changes what
// the others would see.
class FindLeadsRunTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
        c = core::put<FindLeadsController>();
        ASSERT_TRUE(spinUntil([this] { return c->settings.peek() && !c->isLoadingIcps.peek(); }));
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the toast capture goes before the base fixture it
        // was created on.
        toasts.reset();
        ContactsTest::TearDown();
    }
    // Searches only the rows already loaded and fetches no further page, so a match on a later
    // page gives nullopt. The run is returned as a copy, which stays valid when the list is
    // reloaded.
    std::optional<FindLeadsRunModel> firstRun(const std::function<bool(const FindLeadsRunModel&)>& wanted)
    {
        if (c->runs.state.rows.peek().isEmpty())
            await(c->runs.load());
        for (const FindLeadsRunModel& r : c->runs.state.rows.peek())
            if (wanted(r))
                return r;
        return std::nullopt;
    }

    FindLeadsController* c = nullptr;
    std::unique_ptr<testing_support::ToastCapture> toasts;
};

} // namespace

TEST_F(FindLeadsRunTest, thePromptSearchsCompanyFiltersAreCheckedByTheServer)
{
    c->prompt = QStringLiteral("Hotel groups");
    c->setCompanySizes({ QStringLiteral("51-200") });
    // With the default ICP chosen its id goes, not the form's values.
    await(c->submitAiSearch());
    ASSERT_GT(c->runId(), 0);
    // The search leaves status polling active; stopping it keeps those requests out of the steps
    // that follow.
    c->stopPolling();
    EXPECT_FALSE(lastBody("/find-leads/find/", "POST").contains("company_filters"));
    // With no ICP chosen the form's own values have to travel: the size band set above and a
    // minimum revenue with the maximum left open.
    c->selectedIcp = std::nullopt;
    c->revenueMin = QStringLiteral("100");
    c->revenueMax = QString();
    await(c->submitAiSearch());
    c->stopPolling();
    EXPECT_TRUE(lastBody("/find-leads/find/", "POST").contains("company_filters"));
    EXPECT_TRUE(toasts->messages().filter(QStringLiteral("ICP")).isEmpty());

    // Calling the service directly sends bodies as written, past the controller's form. Each
    // assignment replaces company_filters whole, so every request carries just one fault.
    FindLeadsService service;
    json::Object body = find_leads_body::promptSearch(QStringLiteral("Hotel groups"), std::nullopt);
    // 52-199 resembles the band 51-200 used above but is refused.
    body["company_filters"] = json::Object { { "company_sizes", json::Array { "52-199" } } };
    EXPECT_TRUE(await(service.findLeads(body)).badRequest());
    // The bounds are crossed: a minimum of 10 above a maximum of 5.
    body["company_filters"] = json::Object { { "revenue_min", 10 }, { "revenue_max", 5 } };
    EXPECT_TRUE(await(service.findLeads(body)).badRequest());
    body["company_filters"] = json::Object { { "shoe_size", json::Array { "9" } } };
    EXPECT_TRUE(await(service.findLeads(body)).badRequest());
}

TEST_F(FindLeadsRunTest, aRunsLeadsLoadAndAForeignRunsPdfIsRefused)
{
    const auto run = firstRun([](const FindLeadsRunModel& r) { return r.status == u"completed"; });
    ASSERT_TRUE(run);
    auto* rc = core::ServiceLocator::instance().put(std::make_unique<RunLeadsController>(*run));
    // Nothing here asks for a load, so the wait relies on the controller loading from the moment
    // it is put in the locator.
    ASSERT_TRUE(spinUntil([rc] { return !rc->isLoading.peek(); }));
    EXPECT_FALSE(rc->hasError.peek());
    EXPECT_EQ(rc->leads.peek().size(), run->leadsCount);

    // Another user's run: no leads and no file, each told.
    FindLeadsRunModel foreign = *run;
    // Only the id differs, so the copy still reads as a completed run with leads and any refusal
    // comes from the server's answer.
    foreign.id = 99999;
    bool handed = false;
    // The opener holds a reference to the local flag, so the previous one must be put back before
    // this test returns.
    const auto previous = desktop_hand_off::setOpener([&handed](const QString&) { return handed = true; });
    // Registered under its own name because rc, a controller of the same type, is already there.
    auto* other = core::ServiceLocator::instance().put(
        std::make_unique<RunLeadsController>(foreign), { QStringLiteral("foreign") });
    ASSERT_TRUE(spinUntil([other] { return !other->isLoading.peek(); }));
    EXPECT_TRUE(other->hasError.peek());
    await(other->downloadPdf());
    desktop_hand_off::setOpener(previous);
    EXPECT_FALSE(handed);
    EXPECT_TRUE(other->pdfPath().isEmpty());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Failed to download PDF")));
    EXPECT_FALSE(other->isDownloading.peek());
}

// A run's answer of 100,000 leads is read on the reading pool: the window
// turns its events while the rows are read, and every one of them comes.
TEST_F(FindLeadsRunTest, aRunOfAHundredThousandLeadsIsReadOffTheWindowsThread)
{
    // At least one lead is required: the rewrite below repeats rows by remainder, and an empty
    // answer would mean dividing by zero.
    const auto run = firstRun([](const FindLeadsRunModel& r) { return r.status == u"completed" && r.leadsCount > 0; });
    ASSERT_TRUE(run);
    constexpr std::size_t kLeads = 100000;
    // Set before the controller exists, since creating it sends the request to be rewritten.
    server().rewriteNext("/find-leads/runs/" + std::to_string(run->id) + "/leads/", [](const std::string& body) {
        const boost::json::value leads = boost::json::parse(body);
        boost::json::array grown;
        grown.reserve(kLeads);
        // With 3 leads the rows go 0, 1, 2, 0, 1 and so on; ids therefore repeat, and the size
        // check below also shows that duplicates are kept.
        for (std::size_t i = 0; i < kLeads; ++i)
            grown.push_back(leads.as_array()[i % leads.as_array().size()]);
        return boost::json::serialize(grown);
    });
    // Some 30 MB: a size setting that takes it.
    env::loadText(QStringLiteral("MAX_RESPONSE_MEGABYTES=64"));
    auto* rc = core::ServiceLocator::instance().put(std::make_unique<RunLeadsController>(*run));
    bool readOnThePool = false;
    ASSERT_TRUE(spinUntil(
        [&] {
            // Latched on each turn, because the pool may be idle again by the time loading ends.
            readOnThePool = readOnThePool || off_thread::pool()->activeThreadCount() > 0;
            return !rc->isLoading.peek();
        },
        std::chrono::seconds(120)));
    EXPECT_FALSE(rc->hasError.peek());
    EXPECT_EQ(rc->leads.peek().size(), qsizetype(kLeads));
    EXPECT_TRUE(readOnThePool);
}

TEST_F(FindLeadsRunTest, enrichmentOfAScheduledRunReloadsItsLeads)
{
    const auto run
        = firstRun([](const FindLeadsRunModel& r) { return r.trigger == u"scheduled" && r.status == u"completed"; });
    ASSERT_TRUE(run);
    auto* rc = core::ServiceLocator::instance().put(std::make_unique<RunLeadsController>(*run));
    ASSERT_TRUE(spinUntil([rc] { return !rc->isLoading.peek(); }));
    // Counted after the first load, so the difference is due to enrich alone.
    const int leadCalls = calls(("/find-leads/runs/" + std::to_string(run->id) + "/leads/").c_str());
    await(rc->enrich());
    // Either outcome is accepted, but just a started enrichment must fetch the leads once more.
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Enrichment started"))
        || toasts->messages().contains(QStringLiteral("Failed to start enrichment")));
    if (toasts->messages().contains(QStringLiteral("Enrichment started")))
        EXPECT_EQ(calls(("/find-leads/runs/" + std::to_string(run->id) + "/leads/").c_str()), leadCalls + 1);
    EXPECT_FALSE(rc->isEnriching.peek());
}

TEST_F(FindLeadsRunTest, theHistoryListsPageTogether)
{
    auto* h = core::put<HistoryTabController>();
    ASSERT_TRUE(spinUntil([this] { return c->runs.state.rowCount() > 0 && !c->runs.state.isLoading.peek(); }));
    const qint64 total = c->runs.state.total.peek();
    // List 0 counts the server's total, while the lists from 1 up divide the loaded rows. With 45
    // runs and 20 loaded, countOf(0) would be 45 and the sum below 20.
    EXPECT_EQ(h->countOf(0), total);
    qsizetype byTrigger = 0;
    for (int list = 1; list < HistoryTabController::kLists; ++list)
        byTrigger += h->runsOf(list).size();
    EXPECT_EQ(byTrigger, c->runs.state.rowCount());
    const qsizetype before = c->runs.state.rowCount();
    const bool more = c->runs.state.hasMore.peek();
    // onLoading answers whether more pages remain after the one it fetched, which must agree with
    // hasMore.
    const bool still = await(h->onLoading());
    if (more)
        EXPECT_GT(c->runs.state.rowCount(), before);
    EXPECT_EQ(still, c->runs.state.hasMore.peek());
    if (!c->runs.state.hasMore.peek()) {
        const int asked = calls("/find-leads/runs/");
        EXPECT_FALSE(await(h->onLoading()));
        EXPECT_EQ(calls("/find-leads/runs/"), asked); // no more data: no request
    }
    // Refreshing drops back to the first page however far the list was paged.
    await(h->onRefresh());
    EXPECT_EQ(c->runs.state.page.peek(), 1);
}

TEST_F(FindLeadsRunTest, theDesktopControllersLoadWhenCreated)
{
    auto* history = core::put<FindLeadsHistoryDesktopController>();
    // The test selects no run: the controller picks one itself and loads its leads.
    ASSERT_TRUE(spinUntil([history] { return history->selectedRun.peek() && !history->isLoadingLeads.peek(); }));
    EXPECT_EQ(history->selectedRun.peek()->trigger, QStringLiteral("scheduled"));
    EXPECT_TRUE(history->leadsError.peek().isEmpty());
    EXPECT_FALSE(c->runs.state.hasMore.peek()); // every page, up to eight

    auto* analytics = core::put<FindLeadsAnalyticsDesktopController>();
    ASSERT_TRUE(spinUntil([analytics] { return !analytics->isLoading.peek(); }));
    EXPECT_FALSE(analytics->hasError.peek()) << analytics->errorMessage.peek().toStdString();
    EXPECT_TRUE(analytics->analytics.peek());
    // The range sent when none has been chosen.
    EXPECT_EQ(lastQuery("/find-leads/analytics/").queryItemValue(QStringLiteral("range")), QStringLiteral("90"));

    auto* add = core::put<FindLeadsAddLeadsController>();
    ASSERT_TRUE(spinUntil([add] { return !add->isLoading.peek(); }));
    EXPECT_TRUE(add->error.peek().isEmpty());
    EXPECT_TRUE(add->contacts());
}
