// The "+Add Lead" form and the search-job runner: the prefill from an
// agent's saved search, the search arguments per mode, the keyword of a
// saved search page, the profile addresses of a file and their import, and
// a search job run against the stand-in (one poll at a time under a slow
// server, the leads kept or replaced, add, bulk add and a failed add).

#include "linkedin_fixture.h"

#include "controller/linkedin/linkedin_add_lead_controller.h"
#include "controller/linkedin/linkedin_leads_result_controller.h"
#include "utils/csv_file_mixin.h"

#include <QElapsedTimer>
#include <QSet>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Starts from a default search config, lets the callback change the fields a case is about, and
// stores the result on an agent with a fixed id and account. A null callback leaves the defaults,
// and a missing tone leaves the comment tone an empty string.
LinkedinAccountModel savedSearchAgent(std::function<void(AutopilotSearchConfig&)> set, QString tone = {})
{
    LinkedinAccountModel agent;
    agent.id = 9;
    agent.unipileAccountId = QStringLiteral("acc-9");
    agent.commentTone = std::move(tone);
    AutopilotSearchConfig c;
    if (set)
        set(c);
    agent.autopilotSearchConfig = c;
    return agent;
}

// Returns the keys in the order the object yields them. The callers compare whole lists, so a body
// with the right keys in another order fails. The length is passed explicitly, so the key text
// needs no terminator.
QStringList keysOf(const json::Object& o)
{
    QStringList keys;
    for (const auto& m : o)
        keys << QString::fromUtf8(m.key().data(), qsizetype(m.key().size()));
    return keys;
}

} // namespace

TEST(LinkedinAddLeadFormTest, aFreshFormAndThePrefillOfASavedSearch)
{
    // The form stands alone here, without the service locator or a server, so the values below are
    // what its constructor gives. They are also the fallbacks that the first prefill is measured
    // against.
    LinkedinAddLeadController c;
    EXPECT_EQ(c.inputMode.peek(), 0);
    EXPECT_EQ(c.searchType.peek(), QStringLiteral("People"));
    EXPECT_EQ(c.networkDegree.peek(), QStringLiteral("2nd"));
    EXPECT_EQ(c.resultLimit.peek(), 10);
    EXPECT_TRUE(c.autopilotEnabled.peek());
    EXPECT_EQ(c.afterSearchMode.peek(), QStringLiteral("Auto"));
    EXPECT_EQ(c.selectedTone.peek(), QStringLiteral("Professional"));

    // Odd saved values must not reach the form. "4th" is not taken as a degree and 0 is not taken
    // as a limit, so 2nd and 10 stand; the tone is matched after trimming and without regard to
    // case. With autoPipeline off the after-search mode becomes Review. No refine text is set, so
    // that section stays closed.
    c.prefillFromAgent(savedSearchAgent(
        [](auto& s) {
            s.sourceType = QStringLiteral("build_via_post_search");
            s.keywords = QStringLiteral("hotel furniture");
            s.networkDistance = QStringLiteral("4th");
            s.maxResults = 0;
            s.autoPipeline = false;
        },
        QStringLiteral("  casual ")));
    EXPECT_EQ(c.selectedTone.peek(), QStringLiteral("Casual"));
    EXPECT_EQ(c.searchType.peek(), QStringLiteral("Post"));
    EXPECT_EQ(c.keywordController.text(), QStringLiteral("hotel furniture"));
    EXPECT_EQ(c.networkDegree.peek(), QStringLiteral("2nd"));
    EXPECT_EQ(c.resultLimit.peek(), 10);
    EXPECT_EQ(c.afterSearchMode.peek(), QStringLiteral("Review"));
    EXPECT_FALSE(c.isRefineExpanded.peek());

    // The address is typed before the prefill, and this saved search sets none. The prefill must
    // switch to the URL mode without wiping what the user entered.
    c.urlController.setText(QStringLiteral("https://www.linkedin.com/search/results/people/?x=1"));
    c.prefillFromAgent(savedSearchAgent(
        [](auto& s) {
            s.sourceType = QStringLiteral("build_via_url");
            s.jobTitle = QStringLiteral("COO");
            s.networkDistance = QStringLiteral("3rd");
            s.maxResults = 40;
        },
        QStringLiteral("sarcastic")));
    // "sarcastic" is not a tone the form knows. The Casual left by the previous prefill stays; an
    // unknown tone does not reset the choice to Professional.
    EXPECT_EQ(c.selectedTone.peek(), QStringLiteral("Casual"));
    EXPECT_EQ(c.inputMode.peek(), 1);
    EXPECT_EQ(c.urlController.text(), QStringLiteral("https://www.linkedin.com/search/results/people/?x=1"));
    EXPECT_EQ(c.jobTitleController.text(), QStringLiteral("COO"));
    EXPECT_EQ(c.networkDegree.peek(), QStringLiteral("3rd"));
    EXPECT_EQ(c.resultLimit.peek(), 40);
    // The job title is a refine text, and having one opens the refine section.
    EXPECT_TRUE(c.isRefineExpanded.peek());
    // A later saved search without refine texts empties them; the section stays open.
    c.prefillFromAgent(savedSearchAgent([](auto& s) { s.sourceType = QStringLiteral("build_search"); }));
    EXPECT_EQ(c.jobTitleController.text(), QString());
    EXPECT_TRUE(c.isRefineExpanded.peek());
    EXPECT_EQ(c.searchType.peek(), QStringLiteral("People"));
    EXPECT_EQ(c.inputMode.peek(), 0);

    // One is the floor of the limit: decrementing at 1 changes nothing, and the next increment
    // gives 2 because no hidden value below the floor is kept.
    c.resultLimit = 1;
    c.decrementMaxResults();
    EXPECT_EQ(c.resultLimit.peek(), 1);
    c.incrementMaxResults();
    EXPECT_EQ(c.resultLimit.peek(), 2);
}

TEST(LinkedinAddLeadFormTest, searchArgumentsPerMode)
{
    // One form goes through the modes in turn with its fields left filled. An empty argument later
    // on therefore means that the mode leaves the field out, not that the field was blank. The
    // padded texts show that the arguments are trimmed while the form's fields are not touched by
    // the test.
    LinkedinAddLeadController c;
    LinkedinAccountModel agent;
    agent.id = 4;
    agent.unipileAccountId = QStringLiteral("acc-4");
    c.selectedAgent = agent;
    c.keywordController.setText(QStringLiteral("  hotel procurement "));
    c.urlController.setText(QStringLiteral(" https://www.linkedin.com/search/results/people/?k=1 "));
    c.companyController.setText(QStringLiteral(" Acme "));
    c.jobTitleController.setText(QStringLiteral("COO"));
    c.networkDegree = QStringLiteral("3rd");
    // This is the order of the argument list itself, which does not change with the mode's values.
    // It has to be read from buildSearchArgList, since a QVariantMap sorts its keys and would hide
    // the order.
    const QStringList order { "keyword", "url", "agent", "unipile_account_id", "auto_pipeline", "company", "industry",
        "job_title", "location", "max_results", "network_distance", "source_type" };
    const auto keys = [](const LinkedinAddLeadController& form) {
        QStringList out;
        for (const auto& [k, v] : form.buildSearchArgList())
            out << k;
        return out;
    };
    EXPECT_EQ(keys(c), order);
    QVariantMap people = c.buildSearchArgs();
    EXPECT_EQ(people.value("keyword").toString(), QStringLiteral("hotel procurement"));
    EXPECT_EQ(people.value("url").toString(), QString());
    EXPECT_EQ(people.value("company").toString(), QStringLiteral("Acme"));
    EXPECT_EQ(people.value("network_distance").toString(), QStringLiteral("3rd"));
    EXPECT_EQ(people.value("source_type").toString(), QStringLiteral("build_search"));
    EXPECT_EQ(people.value("agent").toLongLong(), 4);
    EXPECT_TRUE(people.value("auto_pipeline").toBool());

    // A post search has no use for the people filters: company, job title and degree are still set
    // on the form but come out empty. The key stays in the map with an empty text. Review turns
    // auto_pipeline off, where the default Auto gave true above.
    c.searchType = QStringLiteral("Post");
    c.afterSearchMode = QStringLiteral("Review");
    const QVariantMap post = c.buildSearchArgs();
    EXPECT_EQ(post.value("source_type").toString(), QStringLiteral("build_via_post_search"));
    EXPECT_EQ(post.value("company").toString(), QString());
    EXPECT_EQ(post.value("job_title").toString(), QString());
    EXPECT_EQ(post.value("network_distance").toString(), QString());
    EXPECT_FALSE(post.value("auto_pipeline").toBool());

    // The input mode outranks the search type. The type is still Post here, yet the source becomes
    // build_via_url, the keyword is emptied and the trimmed address is sent.
    c.inputMode = 1;
    const QVariantMap url = c.buildSearchArgs();
    EXPECT_EQ(url.value("source_type").toString(), QStringLiteral("build_via_url"));
    EXPECT_EQ(url.value("keyword").toString(), QString());
    EXPECT_EQ(url.value("url").toString(), QStringLiteral("https://www.linkedin.com/search/results/people/?k=1"));

    // Without an agent the arguments can still be built: the id becomes 0 and the account id an
    // empty text.
    c.selectedAgent = std::nullopt;
    EXPECT_EQ(c.buildSearchArgs().value("agent").toLongLong(), 0);
    EXPECT_EQ(c.buildSearchArgs().value("unipile_account_id").toString(), QString());
}

TEST(LinkedinAddLeadFormTest, theKeywordOfASavedSearchPageAndTheAddressesOfAFile)
{
    // Plain text comes back unchanged, as does an address without a keywords parameter. Otherwise
    // the value ends at the next "&", "+" and "%20" become spaces, and decoding happens once: in
    // "50%2525%20off" the "%25" turns into "%", which leaves "50%25 off". A second pass would give
    // "50% off".
    const struct {
        const char* text;
        const char* keyword;
    } cases[] = {
        { "hotel procurement", "hotel procurement" },
        { "https://www.linkedin.com/search/results/people/?keywords=hotel%20procurement", "hotel procurement" },
        { "https://www.linkedin.com/search/results/people/?keywords=hotel+buyers&origin=X", "hotel buyers" },
        { "https://www.linkedin.com/search/results/people/?keywords=50%2525%20off", "50%25 off" },
        { "https://www.linkedin.com/search/results/people/?origin=X",
            "https://www.linkedin.com/search/results/people/?origin=X" },
    };
    // The input is streamed into the failure message, because the loop would otherwise not tell
    // which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(
            LinkedinAddLeadController::extractKeyword(QString::fromLatin1(c.text)), QString::fromLatin1(c.keyword))
            << c.text;

    // Three addresses come out of these rows, in row and cell order. A cell gives its first match
    // at most, so bob-2 is dropped after ann-1. The match may sit inside other text and ends
    // before ">". Company pages, upper-case addresses and a different host in front of the path do
    // not match. The http and https forms of ann-1 both stay, since the texts differ.
    const QList<QStringList> rows {
        { QStringLiteral("Name"), QStringLiteral("Profile") },
        { QStringLiteral("Ann"), QStringLiteral("https://www.linkedin.com/in/ann-1, https://linkedin.com/in/bob-2") },
        { QStringLiteral("see <https://linkedin.com/in/cara-3>"), QStringLiteral("http://www.linkedin.com/in/ann-1") },
        { QStringLiteral("https://www.linkedin.com/company/acme"), QStringLiteral("HTTPS://LINKEDIN.COM/in/upper") },
        { QStringLiteral("https://evil.example/linkedin.com/in/x") },
    };
    EXPECT_EQ(LinkedinAddLeadController::profileUrls(rows),
        (QStringList { QStringLiteral("https://www.linkedin.com/in/ann-1"),
            QStringLiteral("https://linkedin.com/in/cara-3"), QStringLiteral("http://www.linkedin.com/in/ann-1") }));
}

// Replaces the file picker that CsvFileMixin holds statically, so an import runs without a dialog.
// That picker outlives a test, so it has to be put back afterwards.
class LinkedinAddLeadTest : public LinkedinTest {
protected:
    void TearDown() override
    {
        // The optional tells "never replaced" from "replaced", so a test that picked no file
        // leaves the picker alone.
        if (previousPicker)
            CsvFileMixin::setFilePicker(*previousPicker);
        LinkedinTest::TearDown();
    }
    // May be called several times in a test; the file given last is the one the next import reads.
    void pickFile(QString name, QByteArray bytes)
    {
        // Name and bytes are captured by value because the picker runs after this function has
        // returned, and may run more than once: the dismissed import below reads people.csv a
        // second time.
        auto previous
            = CsvFileMixin::setFilePicker([name, bytes]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> {
                  co_return CsvFileMixin::PickedFile { name, bytes };
              });
        // Just the first call saves what it replaced. From the second call on, the previous picker
        // is one of this test's own, and saving it would lose the real one.
        if (!previousPicker)
            previousPicker = previous;
    }
    std::optional<CsvFileMixin::FilePicker> previousPicker;
};

TEST_F(LinkedinAddLeadTest, opensOnTheFirstAgentWithItsSavedSearch)
{
    auto* c = core::put<LinkedinAddLeadController>();
    // Both conditions are needed: the agents must have loaded and one must be selected, as the
    // next line dereferences the selection.
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && c->selectedAgent.peek(); }));
    // The form picks agent 1 without a call from the test and fills itself from that agent's saved
    // search; 25 replaces the fresh form's limit of 10.
    EXPECT_EQ(c->selectedAgent.peek()->id, 1);
    EXPECT_EQ(c->keywordController.text(), QStringLiteral("hotel procurement 50%"));
    EXPECT_EQ(c->resultLimit.peek(), 25);
    EXPECT_TRUE(c->isRefineExpanded.peek());
    // "All Agents" leaves the form as it is.
    c->onAgentChanged(std::nullopt);
    EXPECT_EQ(c->keywordController.text(), QStringLiteral("hotel procurement 50%"));
    // Choosing an agent by hand runs the same prefill. Agent 3 has a post search and the tone
    // Casual, so both differ from the fresh form.
    c->onAgentChanged(*c->getAgentById(3));
    EXPECT_EQ(c->searchType.peek(), QStringLiteral("Post"));
    EXPECT_EQ(c->selectedTone.peek(), QStringLiteral("Casual"));
    // The locator owns the controller, so removing it ends its life here and the pointer must not
    // be used afterwards.
    core::ServiceLocator::instance().remove<LinkedinAddLeadController>();
}

TEST_F(LinkedinAddLeadTest, anImportSendsTheFileAddressesAfterTheQuestionAndItsRefusals)
{
    auto* c = core::put<LinkedinAddLeadController>();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && c->selectedAgent.peek(); }));
    // Three addresses are sent from this file. Ann's row has the same one in two cells and both
    // count, as repeats are not merged. Bob's quoted cell holds two but gives its first, bob-2,
    // which is why that address stands at index 2 below.
    pickFile(QStringLiteral("people.csv"),
        "name,profile,other\r\nAnn,https://www.linkedin.com/in/ann-1,https://www.linkedin.com/in/ann-1\r\n"
        "Bob,\"https://linkedin.com/in/bob-2; https://linkedin.com/in/bob-3\",none\r\n");
    await(c->pickAndParseLinkedInCSV());
    // The question is asked once and carries the count, so the user sees how many addresses will
    // go out before the request is made.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(
        asked.first(), QStringLiteral("Import LinkedIn Leads: 3 LinkedIn profiles found.\nSend to import queue?"));
    const json::Object body = lastBody("/api/sdr/leads/import-csv/");
    EXPECT_EQ(keysOf(body), (QStringList { "agent_id", "delay_seconds", "unipile_account_id", "urls" }));
    EXPECT_EQ(body.at("agent_id").as_int64(), 1);
    EXPECT_EQ(body.at("delay_seconds").as_int64(), 90);
    EXPECT_EQ(body.at("urls").as_array().size(), 3);
    EXPECT_EQ(body.at("urls").as_array()[2].as_string(), "https://linkedin.com/in/bob-2");
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Queued 3 leads successfully")));
    EXPECT_FALSE(c->isImporting.peek());

    // Dismissed: nothing sent.
    confirmAnswer = false;
    // The count is taken before the second run and compared after it, since the first import has
    // already raised it.
    const int sent = calls("/api/sdr/leads/import-csv/");
    await(c->pickAndParseLinkedInCSV());
    EXPECT_EQ(calls("/api/sdr/leads/import-csv/"), sent);
    confirmAnswer = true;

    pickFile(QStringLiteral("none.csv"), "name,site\r\nAnn,https://example.com\r\n");
    await(c->pickAndParseLinkedInCSV());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("No linkedin.com/in/ URLs found in this file.")));
    // A file of a single line without a header still gives its address, so the first row is
    // searched like the others. The question then uses the singular "profile". The failure set up
    // next concerns the request that follows the confirmed question.
    pickFile(QStringLiteral("one.csv"), "https://www.linkedin.com/in/solo\n");
    server().failNext("/api/sdr/leads/import-csv/", 500);
    await(c->pickAndParseLinkedInCSV());
    EXPECT_TRUE(asked.last().startsWith(QStringLiteral("Import LinkedIn Leads: 1 LinkedIn profile found.")));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("The server ran into a problem. Try again in a moment.")));
    // A kind the reader does not take is refused by its name (a .txt file
    // is read as the CSV it holds).
    pickFile(QStringLiteral("notes.pdf"), "x");
    await(c->pickAndParseLinkedInCSV());
    EXPECT_TRUE(toasts->messages().last().contains(QStringLiteral("notes.pdf")));
    // Another user's agent is refused by the server.
    LinkedinAccountModel foreign;
    // Sets the selection directly and calls importCSVLeads with a list, which skips the picker and
    // the question. What remains under test is the request and how its refusal is shown.
    foreign.id = 2;
    c->selectedAgent = foreign;
    await(c->importCSVLeads({ QStringLiteral("https://www.linkedin.com/in/solo") }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Import failed (403)")));
    // With no agent selected the import ends in a message to the user instead of dereferencing an
    // empty selection.
    c->selectedAgent = std::nullopt;
    await(c->importCSVLeads({ QStringLiteral("https://www.linkedin.com/in/solo") }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please select an account first")));
    core::ServiceLocator::instance().remove<LinkedinAddLeadController>();
}

TEST(LinkedinSearchRunnerTest, theCreateBodiesKeepTheServersKeyOrder)
{
    // Several arguments are left out on purpose. The runner fills them itself: the limit becomes
    // 10 and the degree "1st", which is not the "2nd" a fresh form starts with.
    QVariantMap args { { "keyword", "hotel buyers & co" }, { "agent", 3 }, { "unipile_account_id", "acc" },
        { "source_type", "build_search" }, { "company", "Acme" } };
    const json::Object people = LinkedinLeadsResultController::Search::fromArgs(args).createBody();
    EXPECT_EQ(keysOf(people),
        (QStringList { "agent", "auto_pipeline", "company", "industry", "job_title", "keywords", "location",
            "max_results", "network_distance", "source_type", "unipile_account_id" }));
    // A people search sends its keyword as a search address, not as plain text. The keyword is
    // percent-encoded, so "&" becomes "%26"; left bare it would end the parameter after "buyers".
    EXPECT_EQ(people.at("keywords").as_string(),
        "https://www.linkedin.com/search/results/people/?keywords=hotel%20buyers%20%26%20co");
    EXPECT_EQ(people.at("max_results").as_int64(), 10);
    EXPECT_EQ(people.at("network_distance").as_string(), "1st");
    // The same arguments as a post search send the keyword as typed, without an address around it
    // and without encoding.
    args["source_type"] = "build_via_post_search";
    EXPECT_EQ(LinkedinLeadsResultController::Search::fromArgs(args).createBody().at("keywords").as_string(),
        "hotel buyers & co");
    // Company and keyword are still among the arguments, but the URL mode leaves them out of the
    // body, along with the other filters and the degree. The address takes their place.
    args["source_type"] = "build_via_url";
    args["url"] = "https://www.linkedin.com/search/results/people/?k=1";
    const json::Object url = LinkedinLeadsResultController::Search::fromArgs(args).createBody();
    EXPECT_EQ(keysOf(url),
        (QStringList { "agent", "auto_pipeline", "max_results", "source_type", "unipile_account_id", "url" }));
    // Empty arguments still give a complete body: the agent is present as 0, and an empty keyword
    // gives a search address that ends in "keywords=".
    EXPECT_EQ(LinkedinLeadsResultController::Search::fromArgs({}).createBody().at("agent").as_int64(), 0);
    EXPECT_EQ(
        LinkedinLeadsResultController::Search::fromArgs({ { "keyword", "" } }).createBody().at("keywords").as_string(),
        "https://www.linkedin.com/search/results/people/?keywords=");
}

class LinkedinSearchRunnerStandInTest : public LinkedinTest {
protected:
    // Hands the runner to the locator, which owns it. The search starts on its own from there, and
    // the returned pointer is good until the runner is removed.
    LinkedinLeadsResultController* run(QVariantMap args)
    {
        return core::ServiceLocator::instance().put(std::make_unique<LinkedinLeadsResultController>(args));
    }
    void TearDown() override
    {
        // Some tests remove their runner themselves, so this checks first. Removing it before the
        // base class tears down keeps a running search from outliving the fixture.
        if (core::isRegistered<LinkedinLeadsResultController>())
            core::ServiceLocator::instance().remove<LinkedinLeadsResultController>();
        LinkedinTest::TearDown();
    }
    // Arguments of a people search for agent 1 with a limit of six, the number of leads that the
    // completed searches below are checked for. The keyword also selects how the test server's job
    // behaves, as with "will fail".
    static QVariantMap people(const char* keyword)
    {
        return { { "keyword", keyword }, { "agent", 1 }, { "unipile_account_id", "acc-1" },
            { "source_type", "build_search" }, { "max_results", 6 } };
    }
};

// A slow answer must hold back the next poll instead of letting requests pile up. The last count
// check puts a number on that: with answers taking 1.8 s, a run of 7.5 s allows 7500 / 1800 = 4,
// plus one for the poll under way, so five requests at most.
TEST_F(LinkedinSearchRunnerStandInTest, aJobRunsToItsEndOnePollAtATimeUnderASlowServer)
{
    const char* progressPath = "/ai-sdr/jobs/301/progress/";
    // Every poll answers slower than the period.
    server().delayNext(progressPath, 1800, 100);
    auto* r = run(people("hotel buyers"));
    ASSERT_TRUE(spinUntil([r] { return r->job.peek().has_value(); }));
    EXPECT_EQ(r->job.peek()->id, 301);
    // The clock starts once the job is known, so the time spent creating it is not counted as
    // polling time.
    QElapsedTimer clock;
    clock.start();
    bool overlapped = false;
    QList<int> percents;
    ASSERT_TRUE(spinUntil(
        [&] {
            if (server().callCount(progressPath) > 0 && percents.isEmpty() && clock.elapsed() < 1400)
                overlapped = true; // asked before one period had passed
            if (percents.isEmpty() || percents.last() != r->progressPercent.peek())
                percents << r->progressPercent.peek();
            return !r->isLoading.peek();
        },
        std::chrono::seconds(30)));
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(r->jobStatus.peek(), QStringLiteral("completed"));
    EXPECT_EQ(r->progressPercent.peek(), 100);
    EXPECT_EQ(r->leads.peek().size(), 6);
    // Each poll waited for the last: no more requests than periods of 1.8 s.
    EXPECT_LE(server().callCount(progressPath), int(clock.elapsed() / 1800) + 1);
    // The trigger must name the job that the create request returned, 301, or the polls would
    // follow a job that was not started.
    const json::Object trigger = lastBody("/api/sdr/jobs/trigger/");
    EXPECT_EQ(trigger.at("job_id").as_int64(), 301);
}

TEST_F(LinkedinSearchRunnerStandInTest, addBulkAddAFailedAddAndTheSelection)
{
    auto* r = run(people("hotel buyers"));
    ASSERT_TRUE(spinUntil([r] { return !r->isLoading.peek(); }, std::chrono::seconds(20)));
    ASSERT_EQ(r->leads.peek().size(), 6);
    // A copy, because the discards at the end shrink the runner's own list while these ids are
    // still needed.
    const QList<LinkedinLeadModel> found = r->leads.peek();
    await(r->addLead(found[0].id));
    EXPECT_TRUE(r->addedIds.peek().contains(found[0].id));
    EXPECT_EQ(lastBody("/api/sdr/leads/trigger-pipeline/").at("lead_ids"), json::Value(json::Array { found[0].id }));
    // Adding a lead twice must not start its pipeline twice. The second call finds the id among
    // the added ones and sends nothing, so the count stays.
    const int sent = calls("/api/sdr/leads/trigger-pipeline/");
    await(r->addLead(found[0].id));
    EXPECT_EQ(calls("/api/sdr/leads/trigger-pipeline/"), sent);

    // Select all, then add: the six leads make five requests, one per lead, because found[0] was
    // added above and is skipped. The selection is emptied afterwards, and the added ids reach
    // six.
    EXPECT_FALSE(r->allSelected());
    r->toggleSelectAll();
    EXPECT_TRUE(r->allSelected());
    await(r->addSelected());
    EXPECT_EQ(calls("/api/sdr/leads/trigger-pipeline/"), sent + 5);
    EXPECT_TRUE(r->selectedIds.peek().isEmpty());
    EXPECT_EQ(r->addedIds.peek().size(), 6);

    // A lead the server does not know as the user's is refused, and may be tried again.
    await(r->addLead(12345));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Failed to add lead (403)")));
    EXPECT_FALSE(r->addingIds.peek().contains(12345));
    EXPECT_FALSE(r->addedIds.peek().contains(12345));

    // Discarding works on the list alone in two ways: the two ticked leads go together, from six
    // to four, then a single one goes, leaving three. That they were added before does not keep
    // them.
    r->toggleSelect(found[1].id);
    r->toggleSelect(found[2].id);
    r->discardSelected();
    EXPECT_EQ(r->leads.peek().size(), 4);
    r->discardLead(r->leads.peek().first());
    EXPECT_EQ(r->leads.peek().size(), 3);
}

// Later poll answers replace the list while the user may already be choosing from it. A chosen
// lead has to survive that, or a bulk add would miss someone the user had ticked.
TEST_F(LinkedinSearchRunnerStandInTest, aChosenLeadStaysChosenAndListedWhenALaterAnswerDropsIt)
{
    auto* r = run(people("reranked hotel buyers"));
    // The first answer lists three leads; one of them is chosen.
    ASSERT_TRUE(spinUntil([r] { return r->leads.peek().size() == 3; }, std::chrono::seconds(20)));
    // Copied before the next answer arrives, as the runner's list is about to be replaced.
    const QList<LinkedinLeadModel> first = r->leads.peek();
    r->toggleSelect(first[0].id);
    r->toggleSelect(first[2].id);
    // The last answer lists five, without the first lead.
    ASSERT_TRUE(spinUntil([r] { return !r->isLoading.peek(); }, std::chrono::seconds(20)));
    EXPECT_EQ(r->jobStatus.peek(), QStringLiteral("completed"));
    // The ids stay in the order they were ticked, including the one that the last answer no longer
    // lists.
    EXPECT_EQ(r->selectedIds.peek(), (QList<qint64> { first[0].id, first[2].id }));
    QList<qint64> listed;
    for (const LinkedinLeadModel& l : r->leads.peek())
        listed << l.id;
    // Six is the five of the last answer plus the chosen lead it dropped. The other chosen lead is
    // in that answer too and must not be put in a second time.
    ASSERT_EQ(listed.size(), 6);
    EXPECT_EQ(listed.front(), first[0].id); // where it stood
    EXPECT_EQ(listed.count(first[2].id), 1);
    // A bulk add sends both.
    await(r->addSelected());
    EXPECT_TRUE(r->addedIds.peek().contains(first[0].id));
    EXPECT_TRUE(r->addedIds.peek().contains(first[2].id));
}

// A provider that lists a person twice (the same lead again, or the same
// profile under another id) shows each person once, where first listed.
TEST_F(LinkedinSearchRunnerStandInTest, aPersonListedTwiceInOneAnswerIsShownOnce)
{
    auto* r = run(people("hotel buyers twice"));
    ASSERT_TRUE(spinUntil([r] { return !r->isLoading.peek(); }, std::chrono::seconds(20)));
    EXPECT_EQ(r->jobStatus.peek(), QStringLiteral("completed"));
    // Ids and profile addresses are collected separately, since a repeat can share either one.
    // Both sets must be as large as the list: a repeated id would shrink the first, a repeated
    // address the second.
    QSet<qint64> ids;
    QSet<QString> names;
    for (const LinkedinLeadModel& l : r->leads.peek()) {
        ids.insert(l.id);
        names.insert(l.personLinkedinUrl.value_or(QString()));
    }
    EXPECT_EQ(r->leads.peek().size(), 6);
    EXPECT_EQ(ids.size(), 6);
    EXPECT_EQ(names.size(), 6);
    // Ticking the first one ticks one card's worth: one id.
    r->toggleSelect(r->leads.peek().first().id);
    EXPECT_EQ(r->selectedIds.peek().size(), 1);
}

TEST(LinkedinDistinctPeopleTest, eachPersonOnceByIdOrProfileAddress)
{
    // A null address leaves the field unset, which is not the same as an empty text.
    const auto lead = [](qint64 id, const char* url) {
        LinkedinLeadModel l;
        l.id = id;
        if (url)
            l.personLinkedinUrl = QString::fromLatin1(url);
        return l;
    };
    struct Case {
        const char* what;
        QList<LinkedinLeadModel> in;
        QList<qint64> kept;
    };
    const QList<Case> cases {
        { "distinct people stay",
            { lead(1, "https://www.linkedin.com/in/a"), lead(2, "https://www.linkedin.com/in/b") }, { 1, 2 } },
        { "the same lead twice", { lead(1, "https://www.linkedin.com/in/a"), lead(1, "https://www.linkedin.com/in/a") },
            { 1 } },
        { "one profile under two ids",
            { lead(1, "https://www.linkedin.com/in/a/"), lead(2, "http://linkedin.com/in/A?trk=x") }, { 1 } },
        { "leads without an address differ by id", { lead(1, nullptr), lead(2, nullptr), lead(1, nullptr) }, { 1, 2 } },
        { "nothing", {}, {} },
    };
    for (const Case& c : cases) {
        // Puts the case's description into the failure message, as the ids alone would not show
        // which case broke.
        SCOPED_TRACE(c.what);
        QList<qint64> kept;
        for (const LinkedinLeadModel& l : LinkedinLeadsResultController::distinctPeople(c.in))
            kept << l.id;
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(LinkedinSearchRunnerStandInTest, failuresOfEachStepStopTheSearchWithTheirToast)
{
    // A create request that fails must end the search there: the loading state clears, the user
    // gets a message and no job is triggered.
    server().failNext("/ai-sdr/jobs/", 500);
    auto* a = run(people("hotel"));
    ASSERT_TRUE(spinUntil([a] { return !a->isLoading.peek() && testing_support::waitForAnswers(); }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("The server ran into a problem. Try again in a moment.")));
    EXPECT_EQ(calls("/api/sdr/jobs/trigger/"), 0);
    // The old runner goes before the next one is put, so each part starts with its own job and
    // loading state; the pointer from the part before is dead from here.
    core::ServiceLocator::instance().remove<LinkedinLeadsResultController>();

    // The URL mode without an address is refused by the server.
    auto* b = run({ { "agent", 1 }, { "source_type", "build_via_url" } });
    ASSERT_TRUE(spinUntil([b] { return !b->isLoading.peek() && testing_support::waitForAnswers(); }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Failed to create search job (400)")));
    core::ServiceLocator::instance().remove<LinkedinLeadsResultController>();

    // Here the job is created and triggered, and it is the job itself that fails. The search stops
    // with the status "failed", and the runner stays on its page: no route is recorded.
    auto* c = run(people("will fail"));
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek(); }, std::chrono::seconds(10)));
    EXPECT_EQ(c->jobStatus.peek(), QStringLiteral("failed"));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Search job failed. Please try again.")));
    EXPECT_TRUE(routes.isEmpty());
    core::ServiceLocator::instance().remove<LinkedinLeadsResultController>();

    // A runner closed while its create request waits touches nothing.
    server().delayNext("/ai-sdr/jobs/", 500);
    auto* d = run(people("late"));
    // Confirms that the create request is still open; without this the removal below could come
    // too late to test anything.
    ASSERT_TRUE(d->isLoading.peek());
    core::ServiceLocator::instance().remove<LinkedinLeadsResultController>();
    ASSERT_TRUE(spinUntil([] { return testing_support::waitForAnswers(); }));
    // One trigger for the whole test, from the "will fail" job. The two refused creates sent none,
    // and neither did the runner that was removed before its create answer came.
    EXPECT_EQ(calls("/api/sdr/jobs/trigger/"), 1);
}
