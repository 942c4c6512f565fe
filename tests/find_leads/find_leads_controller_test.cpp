// The find-leads controller against the stand-in: a search from its submit
// through the status poll to the run's leads and their one trip to the
// contacts, a poll ended by a refused status, the ICP prefill, the run
// history's pages, schedules created, edited, switched and deleted, the
// settings saved and read back, the PDF, and what the stand-in refuses.

#include "../contacts/contacts_fixture.h"

#include "controller/find_leads/find_leads_controller.h"
#include "core/service_locator.h"
#include "service/find_leads_service.h"

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

constexpr const char* kFind = "/find-leads/find/";
constexpr const char* kAdd = "/leads/add-to-contacts/";
constexpr const char* kRuns = "/find-leads/runs/";
constexpr const char* kSettings = "/find-leads/settings/";
constexpr const char* kSchedules = "/find-leads/schedules/";

class FindLeadsTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
    }
    void TearDown() override
    {
        toasts.reset();
        ContactsTest::TearDown();
    }

    FindLeadsController* started()
    {
        auto* c = core::put<FindLeadsController>();
        EXPECT_TRUE(spinUntil([c] {
            return !c->isLoadingIcps.peek() && !c->isLoadingSettings.peek() && !c->isLoadingSchedules.peek()
                && c->settings.peek();
        }));
        return c;
    }

    static std::string statusPath(qint64 run) { return "/find-leads/runs/" + std::to_string(run) + "/status/"; }

    // The contacts the signed-in user's business holds.
    qint64 contactCount() const
    {
        const auto page = rawGet("/contacts/?page=1");
        const auto object = page ? json::parseObject(QByteArray::fromStdString(page->body)) : std::nullopt;
        return object ? json::Reader(*object).integer("count", -1) : -1;
    }

    std::unique_ptr<testing_support::ToastCapture> toasts;
};

} // namespace

TEST_F(FindLeadsTest, theDefaultIcpPrefillsTheFilters)
{
    FindLeadsController* c = started();
    ASSERT_TRUE(c->selectedIcp.peek());
    EXPECT_EQ(c->selectedIcp.peek()->name, QStringLiteral("Boutique hotel groups"));
    EXPECT_EQ(c->filter(FindLeadsFilter::IncludeIndustries).peek(), QStringList { "Hospitality" });
    EXPECT_EQ(c->filter(FindLeadsFilter::IncludeCountries).peek(), (QStringList { "Germany", "Netherlands" }));
    EXPECT_EQ(c->revenueMin.peek(), QStringLiteral("10"));
    EXPECT_EQ(c->personaTitles.peek(),
        (QStringList { "Procurement Director", "Head of Purchasing", "CFO", "Finance Director" }));

    c->addFilter(FindLeadsFilter::IncludeKeywords, QStringLiteral("  SaaS "));
    c->addFilter(FindLeadsFilter::IncludeKeywords, QStringLiteral("SaaS"));
    c->addFilter(FindLeadsFilter::IncludeKeywords, QStringLiteral("saas"));
    c->addFilter(FindLeadsFilter::IncludeKeywords, QStringLiteral("   "));
    // After the ICP's tech stack.
    EXPECT_EQ(
        c->filter(FindLeadsFilter::IncludeKeywords).peek(), (QStringList { "SAP Ariba", "Coupa", "SaaS", "saas" }));
    c->removeFilter(FindLeadsFilter::IncludeKeywords, QStringLiteral("SaaS"));
    EXPECT_EQ(c->filter(FindLeadsFilter::IncludeKeywords).peek(), (QStringList { "SAP Ariba", "Coupa", "saas" }));
}

TEST_F(FindLeadsTest, aPromptSearchIsFollowedToItsLeadsWhichReachTheContactsOnce)
{
    FindLeadsController* c = started();
    int opened = 0;
    c->openResults = [&opened] { ++opened; };
    const qint64 contactsBefore = contactCount();
    c->prompt = QStringLiteral("  Boutique hotels on the North Sea ");
    await(c->submitAiSearch());
    const json::Object sent = lastBody(kFind, "POST");
    EXPECT_EQ(sent.at("prompt").as_string(), "Boutique hotels on the North Sea");
    EXPECT_EQ(sent.at("source").as_string(), "ai_search");
    EXPECT_FALSE(sent.at("include_past_results").as_bool());
    EXPECT_EQ(opened, 1);
    ASSERT_GT(c->runId(), 0);
    EXPECT_TRUE(c->isPolling.peek());

    ASSERT_TRUE(spinUntil([c] { return !c->runLeads.peek().isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(c->isPolling.peek());
    EXPECT_EQ(c->runStatus.peek()->status, QStringLiteral("completed"));
    EXPECT_GE(c->pollCount(), 2); // queued or running first, then completed
    ASSERT_TRUE(spinUntil([c] { return c->leadsNotAdded().isEmpty(); }));
    EXPECT_EQ(calls(kAdd), 1);
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Go to History tab")));
    EXPECT_EQ(contactCount(), contactsBefore + c->runLeads.peek().size());

    // Asked again, nothing is left to send.
    await(c->addToContactsFromRun());
    EXPECT_EQ(calls(kAdd), 1);
    EXPECT_FALSE(c->companiesGrouped().isEmpty());
}

TEST_F(FindLeadsTest, anIcpSearchNeedsAnIcpAndSendsItsId)
{
    FindLeadsController* c = started();
    const UserIcpModel icp = *c->selectedIcp.peek();
    c->selectedIcp = std::nullopt;
    await(c->submit());
    EXPECT_EQ(calls(kFind), 0);
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("Please select an ICP profile")));

    c->selectedIcp = icp;
    await(c->submit());
    const json::Object sent = lastBody(kFind, "POST");
    EXPECT_EQ(sent.at("user_icp_id").as_int64(), icp.id);
    EXPECT_EQ(sent.at("source").as_string(), "manual");
    EXPECT_TRUE(c->isPolling.peek());
    c->stopPolling();
}

TEST_F(FindLeadsTest, aRefusedStatusEndsThePollAndSaysSo)
{
    FindLeadsController* c = started();
    c->prompt = QStringLiteral("Coworking operators");
    await(c->submitAiSearch());
    // The first poll has gone at once; the next one is refused.
    ASSERT_TRUE(waitForAnswers());
    server().failNext(statusPath(c->runId()), 500);
    ASSERT_TRUE(spinUntil([c] { return !c->isPolling.peek(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(c->pollError.peek().isEmpty());
    EXPECT_FALSE(toasts->failures().isEmpty());
    EXPECT_TRUE(c->runLeads.peek().isEmpty());
}

TEST_F(FindLeadsTest, aFailedRunStopsWithoutLeads)
{
    FindLeadsController* c = started();
    c->prompt = QStringLiteral("Make this search fail");
    await(c->submitAiSearch());
    ASSERT_TRUE(spinUntil([c] { return !c->isPolling.peek(); }, std::chrono::seconds(20)));
    EXPECT_EQ(c->runStatus.peek()->status, QStringLiteral("failed"));
    EXPECT_FALSE(c->runStatus.peek()->error.isEmpty());
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(calls(kAdd), 0);
}

TEST_F(FindLeadsTest, aRefusedSearchShowsTheServersReason)
{
    FindLeadsController* c = started();
    c->prompt = QStringLiteral("   ");
    await(c->submitAiSearch());
    EXPECT_FALSE(toasts->failures().isEmpty());
    EXPECT_EQ(c->runId(), 0);
}

TEST_F(FindLeadsTest, theRunHistoryPagesByNextAndARefreshDropsTheOlderLoad)
{
    FindLeadsController* c = started();
    await(c->runs.load());
    EXPECT_EQ(c->runs.state.rowCount(), 20);
    EXPECT_TRUE(c->runs.state.hasMore.peek());
    await(c->runs.loadMore());
    EXPECT_EQ(c->runs.state.rowCount(), 24);
    EXPECT_FALSE(c->runs.state.hasMore.peek());

    // A slow first page superseded by a refresh: the rows are the refresh's, once.
    server().delayNext(kRuns, 800);
    auto slow = c->runs.load();
    auto fresh = c->runs.refresh();
    await(std::move(fresh));
    await(std::move(slow));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(c->runs.state.rowCount(), 20);
    QSet<qint64> ids;
    for (const FindLeadsRunModel& r : c->runs.state.rows.peek())
        ids.insert(r.id);
    EXPECT_EQ(ids.size(), 20);
}

TEST_F(FindLeadsTest, aScheduleIsCreatedEditedSwitchedAndDeleted)
{
    FindLeadsController* c = started();
    const qsizetype before = c->schedules.peek().size();
    FindLeadsScheduleDraft draft;
    draft.name = QStringLiteral("Alpine resorts every Friday");
    draft.userIcp = c->selectedIcp.peek()->id;
    draft.frequency = QStringLiteral("Weekly");
    draft.day = QStringLiteral("Friday");
    draft.runTime = QTime(7, 45);
    draft.cap = 80;
    EXPECT_TRUE(await(c->saveSchedule(std::nullopt, draft)).isEmpty());
    ASSERT_EQ(c->schedules.peek().size(), before + 1);
    const FindLeadsScheduleModel made = c->schedules.peek().last();
    EXPECT_EQ(made.runTime, QStringLiteral("07:45"));
    EXPECT_EQ(made.day, QStringLiteral("Friday"));

    FindLeadsScheduleDraft edit = FindLeadsScheduleDraft::of(made);
    edit.frequency = QStringLiteral("Monthly");
    edit.day = QStringLiteral("last");
    EXPECT_TRUE(await(c->saveSchedule(made.id, edit)).isEmpty());
    EXPECT_EQ(c->schedules.peek().last().day, QStringLiteral("last"));

    // A day that is none of the frequency's is refused and nothing changes.
    edit.day = QStringLiteral("Sunday");
    EXPECT_FALSE(await(c->saveSchedule(made.id, edit)).isEmpty());

    server().failNext(std::string(kSchedules) + std::to_string(made.id) + "/", 500);
    await(c->toggleScheduleActive(made.id, false));
    EXPECT_TRUE(c->schedules.peek().last().active); // put back
    await(c->toggleScheduleActive(made.id, false));
    EXPECT_FALSE(c->schedules.peek().last().active);

    EXPECT_TRUE(await(c->deleteSchedule(made.id)));
    EXPECT_EQ(c->schedules.peek().size(), before);
    EXPECT_FALSE(await(c->deleteSchedule(made.id)));
}

TEST_F(FindLeadsTest, settingsAreSavedWithThePasswordWhenTypedAndReadBack)
{
    FindLeadsController* c = started();
    EXPECT_FALSE(c->settings.peek()->hasOutreachPassword);
    ASSERT_EQ(c->sequences.peek().size(), 3);
    EXPECT_EQ(c->settingsDraft.peek().emailEnrichLimit, 25);

    FindLeadsSettingsDraft d = c->settingsDraft.peek();
    d.leadsPerRun = 17;
    d.enrichAllPeople = true;
    d.defaultSequence = c->sequences.peek()[1].id;
    c->settingsDraft = d;
    EXPECT_TRUE(await(c->saveSettings(QStringLiteral("open-sesame"))));
    const json::Object sent = lastBody(kSettings, "PATCH");
    EXPECT_EQ(sent.size(), 13u);
    EXPECT_TRUE(sent.at("email_enrich_limit").is_null());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Settings saved successfully")));
    EXPECT_EQ(c->settingsDraft.peek().leadsPerRun, 17);
    EXPECT_TRUE(c->settingsDraft.peek().enrichAllPeople);
    EXPECT_TRUE(c->settings.peek()->hasOutreachPassword);
    EXPECT_EQ(c->settings.peek()->defaultSequence, QStringLiteral("sq2"));

    // Without a password typed, none is sent.
    EXPECT_TRUE(await(c->saveSettings()));
    EXPECT_FALSE(lastBody(kSettings, "PATCH").contains("outreach_password"));

    // A value the server refuses is told with its reason.
    d.leadsPerRun = 99;
    c->settingsDraft = d;
    EXPECT_FALSE(await(c->saveSettings()));
    EXPECT_FALSE(toasts->failures().isEmpty());
}

TEST_F(FindLeadsTest, aRunPdfIsAFileOnlyWhenTheAnswerIsOne)
{
    FindLeadsService service;
    const RunPdf pdf = await(service.downloadRunPdf(1));
    ASSERT_TRUE(pdf.ok()) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.bytes.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.bytes.trimmed().endsWith("%%EOF"));

    server().malformNext("/find-leads/runs/1/download/");
    const RunPdf broken = await(service.downloadRunPdf(1));
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(broken.bytes.isEmpty());

    const RunPdf failedRun = await(service.downloadRunPdf(11)); // the seeded failed run
    EXPECT_FALSE(failedRun.ok());
}

TEST_F(FindLeadsTest, theStandInRefusesForeignRunsMalformedIdsAndBadBodies)
{
    FindLeadsService service;
    EXPECT_TRUE(await(service.getRunStatus(25)).notFound()); // user 5's run
    EXPECT_TRUE(await(service.getRunLeads(25)).notFound());
    EXPECT_TRUE(await(service.deleteSchedule(3)).notFound()); // user 5's schedule
    EXPECT_TRUE(rawGet("/find-leads/runs/abc/status/")->status == 404);
    EXPECT_TRUE(rawGet("/find-leads/runs/99999999999/leads/")->status == 404);
    json::Object noSource;
    noSource["prompt"] = "Hotels";
    EXPECT_TRUE(await(service.findLeads(noSource)).badRequest());
    EXPECT_TRUE(await(service.findLeads(find_leads_body::icpSearch(9))).badRequest()); // user 5's ICP
    EXPECT_TRUE(await(service.startOutreach(QStringLiteral("fax"), {}, 1)).badRequest());
    EXPECT_TRUE(await(service.getAnalytics(0)).badRequest());
    const EndpointReply analytics = await(service.getAnalytics(30));
    ASSERT_TRUE(analytics.ok());
    const auto read = FindLeadsAnalyticsModel::fromJson(*json::parseObject(analytics.body));
    ASSERT_TRUE(read);
    EXPECT_GT(read->people, 0);
}

TEST_F(FindLeadsTest, enrichmentAndOutreachFollowTheOutreachPassword)
{
    FindLeadsService service;
    EXPECT_TRUE(await(service.enrichRun(1)).ok());
    EXPECT_TRUE(await(service.startOutreach(QStringLiteral("email"), {}, 1)).ok());

    json::Object withPassword;
    withPassword["outreach_password"] = "open-sesame";
    ASSERT_TRUE(await(service.updateSettings(withPassword)).ok());
    EXPECT_TRUE(await(service.enrichRun(1)).forbidden());
    EXPECT_TRUE(await(service.startOutreach(QStringLiteral("both"), QStringLiteral("wrong"), 1)).forbidden());
    EXPECT_TRUE(await(service.startOutreach(QStringLiteral("both"), QStringLiteral("open-sesame"), 1)).ok());
    const json::Object settings = *json::parseObject(await(service.getSettings()).body);
    EXPECT_TRUE(settings.at("outreach_password").is_null());
    EXPECT_TRUE(settings.at("has_outreach_password").as_bool());
}
