// The agent's two controllers against the stand-in.

#include "email_agent_fixture.h"

#include "../support/grown_rows.h"
#include "../support/pool_watch.h"
#include "models/paged_read.h"

#include "service/outreach_settings_service.h"

#include <QTimeZone>
#include <QTimer>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

// Each list holds its first page of 20 rows, while the counts carry the server's totals of 60 and
// 40.
TEST_F(EmailAgentTest, theBindingStartsFiveLoadsAndBothControllersAtOnce)
{
    EmailMainController* c = loadedMain();
    EXPECT_TRUE(core::isRegistered<OutreachSettingsController>());
    ASSERT_TRUE(c->funnelStats.peek());
    EXPECT_EQ(c->leads.size(), 20);
    EXPECT_EQ(c->leadsCount.peek(), 60);
    EXPECT_EQ(c->companyLeads.size(), 20);
    EXPECT_EQ(c->companyLeadsCount.peek(), 40);
    EXPECT_EQ(c->templates.size(), 5);
    EXPECT_TRUE(c->schedulerConfig.peek());
    EXPECT_TRUE(c->isSchedulerRunning.peek());
    EXPECT_EQ(c->activeSources.peek(), 3);
    // The page to ask for next, not the last one loaded, so it stands at 2 once page 1 is in.
    EXPECT_EQ(c->leadsPage, 2);
    // Registering again reuses both.
    EmailMainBinding::dependencies();
    EXPECT_EQ(core::find<EmailMainController>(), c);
}

// Calls listQuery directly, without a request, to pin the order of its pairs: page, page size,
// status, search, then the two dates.
TEST_F(EmailAgentTest, theListQueryKeepsItsOrderAndLeavesOutWhatIsUnset)
{
    EmailMainController* c = loadedMain();
    const auto text = [&] {
        QStringList out;
        for (const auto& [k, v] : c->listQuery(3))
            out << k + QLatin1Char('=') + v;
        return out.join(QLatin1Char('&'));
    };
    EXPECT_EQ(text(), QStringLiteral("page=3&page_size=20"));
    c->statusFilter = QStringLiteral("opened");
    // A search of spaces counts as unset, so the next expectation has no search pair.
    c->searchQuery = QStringLiteral("   ");
    EXPECT_EQ(text(), QStringLiteral("page=3&page_size=20&status_filter=opened"));
    // The ends are trimmed and the inner space stays: "  café lu " gives "café lu".
    c->searchQuery = QStringLiteral("  café lu ");
    c->runDateBefore = QDate(2024, 3, 1);
    EXPECT_EQ(
        text(), QStringLiteral("page=3&page_size=20&status_filter=opened&search=café lu&run_date_before=2024-03-01"));
    // Set after runDateBefore yet placed ahead of it in the text, so the order comes from
    // listQuery and not from the order of assignment.
    c->runDateAfter = QDate(2024, 2, 1);
    EXPECT_EQ(text(),
        QStringLiteral("page=3&page_size=20&status_filter=opened&search=café lu&run_date_after=2024-02-01"
                       "&run_date_before=2024-03-01"));
    // On the wire the values are percent-encoded.
    c->onStatusFilterChanged(QStringLiteral("opened"));
    ASSERT_TRUE(waitForAnswers());
    // The filter change starts again at page 1 and keeps the search and dates set above. On the
    // wire é becomes %C3%A9 and the space %20, not a plus sign.
    EXPECT_EQ(lastRawQuery(kContacts),
        QStringLiteral("page=1&page_size=20&status_filter=opened&search=caf%C3%A9%20lu&run_date_after=2024-02-01"
                       "&run_date_before=2024-03-01"));
}

// A further page of the unfiltered list is held back 600 ms while the filter changes. If that late
// page were still appended, rows already mailed could show among the pending ones and the size
// would no longer match the count.
TEST_F(EmailAgentTest, aFilterChangeDuringAPageLoadEndsWithTheNewListOnly)
{
    EmailMainController* c = loadedMain();
    server().delayNext(kContacts, 600);
    c->loadMore();
    // The binding's load made the first contacts call, so a second one shows that the page request
    // is out before the filter changes.
    ASSERT_TRUE(spinUntil([&] { return calls(kContacts) >= 2; }));
    c->onStatusFilterChanged(QStringLiteral("pending"));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->isLeadsLoading.peek(); }));
    for (const EmailContactModel& m : c->leads.peek())
        EXPECT_FALSE(m.emailSent) << m.name.toStdString();
    // Size and total can be equal here because the pending contacts fit one page of 20, which the
    // next check confirms.
    EXPECT_EQ(c->leads.size(), c->leadsCount.peek());
    EXPECT_LT(c->leadsCount.peek(), 20);
}

// Both requests are first pages here. The answer for opened is held 600 ms, so the one for pending
// can come first, and the older answer must not replace its rows.
TEST_F(EmailAgentTest, aStaleFirstPageOfAnOlderFilterIsDropped)
{
    EmailMainController* c = loadedMain();
    server().delayNext(kContacts, 600);
    c->onStatusFilterChanged(QStringLiteral("opened"));
    c->onStatusFilterChanged(QStringLiteral("pending"));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->isLeadsLoading.peek(); }));
    // An empty list would let the loop below pass without checking a single row.
    ASSERT_FALSE(c->leads.isEmpty());
    for (const EmailContactModel& m : c->leads.peek())
        EXPECT_FALSE(m.emailSent);
}

// Walks the 60 contacts in pages of 20. The page counter moves on success alone: the failed load
// leaves it at 2 with 20 rows kept, the retry asks for page 2 again, and after page 3 it stands at
// 4.
TEST_F(EmailAgentTest, pagesAppendUntilNoNextAndAFailedPageKeepsItsCounter)
{
    EmailMainController* c = loadedMain();
    server().failNext(kContacts, 500);
    c->loadMore();
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->isLeadsLoading.peek(); }));
    EXPECT_EQ(c->leadsPage, 2);
    EXPECT_EQ(c->leads.size(), 20);
    // The failure also has to reach the list's refresh controller, whose footer status is separate
    // from the rows and the page counter.
    EXPECT_EQ(c->leadsRefreshController.footerStatus(), LoadStatus::failed);
    c->loadMore();
    ASSERT_TRUE(spinUntil([&] { return c->leads.size() == 40; }));
    EXPECT_EQ(lastQuery(kContacts).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    c->loadMore();
    ASSERT_TRUE(spinUntil([&] { return c->leads.size() == 60; }));
    EXPECT_FALSE(c->hasMoreLeads.peek());
    EXPECT_EQ(c->leadsPage, 4);
}

// A keystroke puts the pending search off again, so four quick ones end in one request that
// carries the last text.
TEST_F(EmailAgentTest, quickKeystrokesSendOneSearch400msAfterTheLast)
{
    EmailMainController* c = loadedMain();
    const int before = calls(kContacts);
    // Found by object name among the controller's children, so a new name or another parent for
    // the timer fails the test here.
    auto* timer = c->findChild<QTimer*>(QStringLiteral("emailLeadsSearchDebounce"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 400);
    for (const char* text : { "b", "br", "bri", "brig" })
        c->onSearchChanged(QString::fromLatin1(text));
    // The test has not spun the event loop since the keystrokes, so an unchanged count shows that
    // onSearchChanged itself sends nothing.
    EXPECT_EQ(calls(kContacts), before);
    // One search reloads both lists. The companies' first call was the binding's, so their second
    // belongs to this search.
    ASSERT_TRUE(spinUntil([&] { return calls(kContacts) == before + 1 && calls(kCompanies) >= 2; }));
    ASSERT_TRUE(waitForAnswers());
    // Counted again once the answers are in, because the spin above returns at the first match and
    // would not notice a further request.
    EXPECT_EQ(calls(kContacts), before + 1);
    EXPECT_EQ(lastQuery(kCompanies).queryItemValue(QStringLiteral("search")), QStringLiteral("brig"));
    // Clearing the text to spaces still starts a load, but listQuery drops the blank search, so
    // the key is absent from the request.
    c->onSearchChanged(QStringLiteral("   "));
    ASSERT_TRUE(spinUntil([&] { return calls(kContacts) == before + 2; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(lastQuery(kContacts).hasQueryItem(QStringLiteral("search")));
}

// Goes through three things in turn: the dates a named range sends, the order of late answers, and
// what a failed or malformed answer leaves behind.
TEST_F(EmailAgentTest, rangesSendOnlyTheDatesAndANewerRangeWins)
{
    EmailMainController* c = loadedMain();
    // Pins the present to 10 March 2024. Today then sends that date at both ends, and Last Week
    // reaches back seven days to 3 March.
    c->clock = [] { return QDateTime(QDate(2024, 3, 10), QTime(14, 0), QTimeZone("Europe/Lisbon")); };
    await(c->onDateRangeSelected(QStringLiteral("Today")));
    EXPECT_EQ(lastRawQuery(kStats), QStringLiteral("run_date_after=2024-03-10&run_date_before=2024-03-10"));
    await(c->onDateRangeSelected(QStringLiteral("Last Week")));
    EXPECT_EQ(lastRawQuery(kStats), QStringLiteral("run_date_after=2024-03-03&run_date_before=2024-03-10"));
    // No seeded e-mail falls in that week of 2024, so a zero shows that the range shaped the
    // figures.
    EXPECT_EQ(c->funnelStats.peek()->emails, 0);
    // Without dates the custom range sends an empty query, which asks for all time, and the figure
    // is the full 60.
    await(c->onDateRangeSelected(QStringLiteral("Custom Range")));
    EXPECT_EQ(c->selectedDateRange.peek(), QStringLiteral("Custom Range"));
    EXPECT_EQ(lastRawQuery(kStats), QString());
    const std::optional<qint64> allTime = c->funnelStats.peek()->emails;
    EXPECT_EQ(allTime, 60);

    // An older range answered after a newer one is dropped.
    c->clock = [] { return QDateTime::currentDateTime(); };
    // The request for Today is held 600 ms and started without waiting for it. The custom range is
    // asked later but answered first, and its 60 must outlast the late answer.
    server().delayNext(kStats, 600);
    QCoro::connect(c->onDateRangeSelected(QStringLiteral("Today")), c, [] {});
    // The older load has to be under way before the newer one starts, or the two would not
    // overlap.
    ASSERT_TRUE(spinUntil([&] { return c->isStatsLoading.peek(); }));
    // To tomorrow: the stand-in dates a run by its UTC day, a day after the
    // user's late in the evening west of UTC.
    await(c->onDateRangeSelected(QStringLiteral("Custom Range"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
        QDateTime::currentDateTime().addDays(1)));
    // Waits for the delayed answer as well, and the flush lets its handling finish. Checking
    // sooner could miss a late overwrite.
    ASSERT_TRUE(waitForAnswers());
    testing_support::flushEvents();
    EXPECT_EQ(c->funnelStats.peek()->emails, 60);
    // The busy flag must have fallen although one of the two overlapping answers was dropped.
    EXPECT_FALSE(c->isStatsLoading.peek());

    EXPECT_TRUE(c->statsError.peek().isEmpty());

    // A failed answer holds no figures (those of the former range would pass
    // for today's) and says why; asked again, the figures come back.
    server().failNext(kStats, 500);
    await(c->onDateRangeSelected(QStringLiteral("Today")));
    EXPECT_FALSE(c->funnelStats.peek());
    EXPECT_FALSE(c->statsError.peek().isEmpty());
    // A malformed answer clears the figures just as a failed one does, but has a message of its
    // own.
    server().malformNext(kStats);
    await(c->reloadStats());
    EXPECT_FALSE(c->funnelStats.peek());
    EXPECT_EQ(c->statsError.peek(), QStringLiteral("The e-mail figures came in a form this version cannot read."));
    // A good answer has to clear the message of the failure before it, not just bring the figures
    // back.
    await(c->reloadStats());
    ASSERT_TRUE(c->funnelStats.peek());
    EXPECT_TRUE(c->statsError.peek().isEmpty());
    EXPECT_FALSE(c->isStatsLoading.peek());
}

// The list changes where the server accepted the edit: the row with id 2, at index 1, takes the
// new values and the row before it stays equal in every compared field.
TEST_F(EmailAgentTest, updateTemplateReplacesTheFirstEqualIdOnly)
{
    EmailMainController* c = loadedMain();
    const EmailAiTemplateModel first = c->templates.at(0);
    ASSERT_TRUE(await(c->updateTemplate(2, QStringLiteral("Renamed"), QStringLiteral("S"), QStringLiteral("B"), true)));
    EXPECT_EQ(keysOf(lastBody("/email-ai-templates/2/")), "name,subject,body,is_default");
    EXPECT_EQ(c->templates.at(1).name, QStringLiteral("Renamed"));
    EXPECT_TRUE(c->templates.at(1).isDefault);
    EXPECT_EQ(c->templates.at(0), first); // keeps its loaded default flag
    // Both updates below are refused, one for an unknown id and one for a template of another
    // business. Comparing the whole list would also reveal an edit made before the refusal.
    const auto before = c->templates.peek();
    EXPECT_FALSE(await(c->updateTemplate(999, QStringLiteral("x"), {}, {}, false)));
    EXPECT_FALSE(await(c->updateTemplate(6, QStringLiteral("Other business"), {}, {}, false)));
    EXPECT_EQ(c->templates.peek(), before);
}

// The templates and the settings the agent's page reads are read on the
// reading pool when their answers are long: a hundred thousand read where
// they arrived held the window for a quarter of a second.
TEST_F(EmailAgentTest, longTemplateAndSettingsAnswersAreReadOffTheWindowsThread)
{
    EmailMainController* c = loadedMain();
    ASSERT_FALSE(c->templates.peek().isEmpty());
    // Kept to show that the grown answer still begins with the answer's own row, as keepOwn asks.
    const qint64 first = c->templates.at(0).id;
    std::size_t bytes = 0;
    // Grows an answer to 6000 rows and reports its size through bytes. The variable is held by
    // reference, because the rewrite runs later, while the load is awaited.
    const auto grown = [&bytes](const std::string& body) {
        return testing_support::grownRows(
            body, testing_support::GrownRows { .count = 6000, .firstId = 90000, .keepOwn = true, .bytes = &bytes });
    };
    server().rewriteNext("/email-ai-templates/", grown);
    testing_support::PoolWatch watch;
    testing_support::awaitWatchingPool(c->fetchTemplates(), &watch);
    // Guards the premise of the test: an answer below the threshold need not go to the pool, and
    // the pool check would then fail for another reason.
    ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
    EXPECT_EQ(c->templates.peek().size(), 6000);
    EXPECT_EQ(c->templates.at(0).id, first);
    EXPECT_TRUE(watch.pooled) << "templates";

    // The service is called directly here. A plain answer is read first as the reference, and the
    // grown one must give the same id.
    OutreachSettingsService service;
    const std::optional<OutreachSettingsModel> plain = await(service.fetchSettings());
    ASSERT_TRUE(plain);
    // Set back to zero so that the size of the templates' answer cannot satisfy the check for the
    // settings.
    bytes = 0;
    server().rewriteNext(kSettings, grown);
    const std::optional<OutreachSettingsModel> many
        = testing_support::awaitWatchingPool(service.fetchSettings(), &watch);
    ASSERT_GE(bytes, std::size_t(paged::kOffThreadBytes)) << "the grown answer is smaller than this test thinks";
    ASSERT_TRUE(many);
    EXPECT_EQ(many->id, plain->id);
    EXPECT_TRUE(watch.pooled) << "settings";
}

// Removes both controllers while answers for contacts and figures are held 400 ms, so those arrive
// after their owner is gone. Code that resumes after an await must therefore not touch a removed
// controller.
TEST_F(EmailAgentTest, closingTheControllerMidLoadIsSafe)
{
    server().delayNext(kContacts, 400);
    server().delayNext(kStats, 400);
    EmailMainBinding::dependencies();
    core::find<EmailMainController>();
    core::find<OutreachSettingsController>();
    core::ServiceLocator::instance().remove<EmailMainController>({}, true);
    core::ServiceLocator::instance().remove<OutreachSettingsController>({}, true);
    // Lets the held answers arrive with no controller left to take them, then the flush runs
    // whatever they queued.
    ASSERT_TRUE(waitForAnswers());
    testing_support::flushEvents();
    EXPECT_FALSE(core::isRegistered<EmailMainController>());
}

// The settings controller.

TEST_F(EmailAgentTest, settingsPrefillConvertsTimesAndKeepsListsOfOtherKinds)
{
    OutreachSettingsController* s = loadedSettings();
    EXPECT_EQ(s->settingsId, 3);
    // Times are kept in 24-hour form and shown with AM or PM, so 08:30 reads as 8:30 AM and 21:30
    // as 9:30 PM.
    EXPECT_EQ(s->emailWindowStart.peek(), QStringLiteral("8:30 AM"));
    EXPECT_EQ(s->emailWindowEnd.peek(), QStringLiteral("9:30 PM"));
    EXPECT_EQ(s->discoveryTime.peek(), QStringLiteral("7:45 AM"));
    EXPECT_EQ(s->maxEmailsPerDay.peek(), 15);
    EXPECT_TRUE(s->linkedinConnected.peek());
    EXPECT_EQ(s->linkedinAvatarUrl.peek(), QString());
    EXPECT_EQ(s->companyDomains.peek(), QStringList({ "brightwell.example", "northgate.example" }));
    EXPECT_TRUE(s->hqLocations.peek().isEmpty()); // stored as one text
    EXPECT_EQ(s->employeeRange.peek(), QStringLiteral("51-200"));
    EXPECT_EQ(s->advancedFilterCount(), 6);
    EXPECT_EQ(s->fundingFilterCount(), 0);
    EXPECT_EQ(s->jobFilterCount(), 2);
}

// The keys are compared in order, so one added, dropped or moved in a body fails here. A save
// sends just the fields of its own group, which keeps it from overwriting settings edited
// elsewhere.
TEST_F(EmailAgentTest, eachSaveSendsExactlyItsKeys)
{
    OutreachSettingsController* s = loadedSettings();
    // Edited in the form the user sees. The body must hold 22:15 for it, and the untouched start
    // goes back as 08:30.
    s->emailWindowEnd = QStringLiteral("10:15 PM");
    await(s->saveOutreachSchedule());
    const json::Object schedule = lastBody(kRecord, "PATCH");
    EXPECT_EQ(keysOf(schedule),
        "outreach_enabled,send_linkedin,max_emails_per_day,email_send_window_start,email_send_window_end");
    EXPECT_EQ(json::serialize(schedule.at("email_send_window_end")), QByteArray("\"22:15\""));
    EXPECT_EQ(json::serialize(schedule.at("email_send_window_start")), QByteArray("\"08:30\""));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Outreach settings saved"));

    s->discoveryEnabled = false;
    await(s->saveDiscoveryFrequency());
    EXPECT_EQ(keysOf(lastBody(kRecord, "PATCH")), "discovery_enabled,discovery_time");
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Discovery settings saved"));

    // The filters go by PUT under one outer key, unlike the two saves above, which PATCH flat
    // fields. The inner object lists 21 keys, whether their filters are set or not.
    await(s->saveFilters());
    const json::Object put = lastBody(kRecord, "PUT");
    EXPECT_EQ(keysOf(put), "advanced_search_settings");
    EXPECT_EQ(keysOf(put.at("advanced_search_settings").get_object()),
        "company_domains,company_name,keyword_tags,employee_range,hq_locations,exclude_hq_locations,revenue_min,"
        "revenue_max,technologies,latest_funding_min,latest_funding_max,total_funding_min,total_funding_max,"
        "funding_date_from,funding_date_to,job_titles,job_locations,job_count_min,job_count_max,job_date_from,"
        "job_date_to");
    // The locations were stored as one text and read as an empty list, so the save sends an empty
    // array and not the text.
    EXPECT_EQ(json::serialize(put.at("advanced_search_settings").at("hq_locations")), QByteArray("[]"));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Filters saved"));
    // The checks above look at the last message alone, so a failure toast shown earlier would
    // otherwise go unnoticed.
    EXPECT_TRUE(toasts->failures().isEmpty());
}

// A row of the table below: an edit to make, the body key to look at and the exact JSON expected
// there.
struct FiltersBodyCase {
    const char* what;
    // Works on the live controller, and nothing is undone before the next row.
    std::function<void(OutreachSettingsController&)> edit;
    const char* key;
    // Serialized JSON, so a text includes its quotation marks and a list its brackets.
    const char* value;
};

// Reads filtersBody directly, without a save. The rows share one controller and run in order: the
// first empties the filters, and the job titles row relies on that, as it expects just the titles
// it adds.
TEST_F(EmailAgentTest, theFiltersBodyHoldsEveryKeyAsEdited)
{
    OutreachSettingsController* s = loadedSettings();
    const std::vector<FiltersBodyCase> cases {
        { "reset empties everything", [](OutreachSettingsController& c) { c.resetFilters(); }, "company_domains",
            "[]" },
        { "a text stays as typed", [](OutreachSettingsController& c) { c.revenueMax = QStringLiteral(" $1B+ "); },
            "revenue_max", "\" $1B+ \"" },
        { "a list keeps its order",
            [](OutreachSettingsController& c) {
                // addToList trims, then skips blanks and exact repeats, with case counting: " CTO
                // " is stored as CTO, the second CTO is dropped, cto is kept and the spaces add
                // nothing.
                OutreachSettingsController::addToList(c.jobTitles, QStringLiteral(" CTO "));
                OutreachSettingsController::addToList(c.jobTitles, QStringLiteral("CTO"));
                OutreachSettingsController::addToList(c.jobTitles, QStringLiteral("cto"));
                OutreachSettingsController::addToList(c.jobTitles, QStringLiteral("   "));
            },
            "job_titles", "[\"CTO\",\"cto\"]" },
        { "the company name follows its field",
            [](OutreachSettingsController& c) { c.companyNameController.setText(QStringLiteral("Ac"), true); },
            "company_name", "\"Ac\"" },
    };
    for (const FiltersBodyCase& k : cases) {
        k.edit(*s);
        EXPECT_EQ(json::serialize(s->filtersBody().at(k.key)), QByteArray(k.value)) << k.what;
        // The number of keys stays at 21 even when the filters are empty, so a cleared filter is
        // sent as empty and not left out.
        EXPECT_EQ(s->filtersBody().size(), 21u) << k.what;
    }
    // This reset follows the edits, so it must also clear the name typed through the text
    // controller, which the first row had not yet filled.
    s->resetFilters();
    EXPECT_EQ(s->companyNameController.text(), QString());
    EXPECT_EQ(s->advancedFilterCount() + s->fundingFilterCount() + s->jobFilterCount(), 0);
    s->revenueMax = QStringLiteral("$5M");
    EXPECT_EQ(s->advancedFilterCount(), 1);
    // The two ends of the revenue range make one filter: with the maximum already set, adding the
    // minimum leaves the count at 1.
    s->revenueMin = QStringLiteral("$1M");
    EXPECT_EQ(s->advancedFilterCount(), 1);
}

// The floor of 1 lies in decrement and not in the field, which still accepts 0 when assigned
// directly.
TEST_F(EmailAgentTest, theCounterStopsAtOneByTheButtons)
{
    OutreachSettingsController* s = loadedSettings();
    s->maxEmailsPerDay = 1;
    s->decrement();
    EXPECT_EQ(s->maxEmailsPerDay.peek(), 1);
    s->increment();
    EXPECT_EQ(s->maxEmailsPerDay.peek(), 2);
    // A value already under the floor stays put: decrement neither lowers it nor lifts it to 1.
    s->maxEmailsPerDay = 0;
    s->decrement();
    EXPECT_EQ(s->maxEmailsPerDay.peek(), 0);
}

// 201 and 204 are in the list because HTTP counts them as success, yet a save here accepts 200
// alone.
TEST_F(EmailAgentTest, aSaveAnsweredOtherThan200IsAFailure)
{
    OutreachSettingsController* s = loadedSettings();
    for (int status : { 204, 201, 400, 500 }) {
        server().failNext(kRecord, status);
        await(s->saveDiscoveryFrequency());
        EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to save. Please try again.")) << status;
        // The busy flag must fall on the failure path too, or the controller would go on reporting
        // a save in progress.
        EXPECT_FALSE(s->isSaving.peek());
    }
    // The stand-in refuses a mistyped value as the server does.
    OutreachSettingsService service;
    json::Object bad;
    // Assigning 10.0 makes a JSON floating-point number, so the value is refused for its type
    // although the amount is whole.
    bad["max_emails_per_day"] = 10.0;
    EXPECT_FALSE(await(service.patchSettings(3, bad)));
    // The body is empty, so no field can be the cause of the refusal, which leaves the record's
    // owner.
    EXPECT_FALSE(await(service.patchSettings(8, json::Object()))); // another business's record
}

TEST_F(EmailAgentTest, runNowToastsTheCutTaskIdAndFailures)
{
    OutreachSettingsController* s = loadedSettings();
    await(s->runNow());
    ASSERT_FALSE(toasts->messages().isEmpty());
    const QString text = toasts->messages().last();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Task queued (id: "))) << text.toStdString();
    // The prefix "Task queued (id: " takes 17 characters, so the shortened id starts at index 17.
    // Eight characters of it are kept, up to index 24, and the ellipsis stands at 25.
    EXPECT_EQ(text.mid(17, 9).size(), 9);
    EXPECT_EQ(text.at(25), QChar(0x2026)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(") \u2014 check companies tab in a minute.")));
    // A run that cannot start has its own failure text, different from that of a save.
    server().failNext("/hiring-outreach-settings/3/run_now/", 500);
    await(s->runNow());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to start. Please try again."));
}

// With the settings load failed, the id stays 0 and the fields keep their defaults, such as 9:00
// AM. The three saves and the run must then report failure without a request to record 3.
TEST_F(EmailAgentTest, savesAndRunBeforeAnyRecordShowTheirFailureToasts)
{
    // Has to come before loadedSettings, which sends the request that this failure is meant for.
    server().failNext(kSettings, 500);
    OutreachSettingsController* s = loadedSettings();
    EXPECT_EQ(s->settingsId, 0);
    EXPECT_EQ(s->emailWindowStart.peek(), QStringLiteral("9:00 AM"));
    const int patches = calls(kRecord);
    await(s->saveOutreachSchedule());
    await(s->saveDiscoveryFrequency());
    await(s->saveFilters());
    await(s->runNow());
    EXPECT_EQ(calls(kRecord), patches);
    // Compares the whole list, so a doubled toast or one out of order fails as well: three for the
    // saves, then one for the run.
    EXPECT_EQ(toasts->failures(),
        QStringList({ "Failed to save. Please try again.", "Failed to save. Please try again.",
            "Failed to save. Please try again.", "Failed to start. Please try again." }));
}

TEST_F(EmailAgentTest, anUnreadableSettingsAnswerCountsAsNotLoaded)
{
    OutreachSettingsService service;
    // Shows that the ordinary answer can be read, so the empty result below is owed to the
    // malformed one.
    ASSERT_TRUE(await(service.fetchSettings()));
    server().malformNext(kSettings);
    EXPECT_FALSE(await(service.fetchSettings()));
}

// A list bound through `watch` to what one load sets (rows, count, has-more,
// busy, failure, unreadable) is built once when the load starts and once
// when its answer or failure comes, whichever list, reset or next page.
TEST_F(EmailAgentTest, aListBoundToOneLoadsFieldsIsBuiltOncePerStartAndAnswer)
{
    EmailMainController* c = loadedMain();
    // Both watches are tied to this object's lifetime, so they end with the test body and not with
    // the controller.
    QObject owner;
    int contactRuns = 0;
    int companyRuns = 0;
    // Reads through value() and not peek(), since the watch reruns for the fields it read that
    // way. One run stands for one build of a bound list.
    core::watch(core::lifetimeOf(&owner), [&] {
        (void)c->leads.value();
        (void)c->leadsCount.value();
        (void)c->hasMoreLeads.value();
        (void)c->isLeadsLoading.value();
        (void)c->leadsError.value();
        (void)c->leadsUnreadable.value();
        ++contactRuns;
    });
    // Counted apart from the contacts, so a load of one list that wakes the other shows up.
    core::watch(core::lifetimeOf(&owner), [&] {
        (void)c->companyLeads.value();
        (void)c->companyLeadsCount.value();
        (void)c->hasMoreCompanyLeads.value();
        (void)c->isCompanyLeadsLoading.value();
        (void)c->companyLeadsError.value();
        (void)c->companyLeadsUnreadable.value();
        ++companyRuns;
    });
    // A list that loads is expected to run twice, at the start and at the answer, and the other
    // list not at all. Fields set one by one, without being grouped into a single change, would
    // push the count above two.
    const struct {
        const char* name;
        std::function<void()> load;
        bool fails;
        int contacts; // runs after the first, for the start and the answer
        int companies;
    } cases[] = {
        { "a refresh of both", [c] { c->onRefresh(); }, false, 2, 2 },
        { "the next page of contacts", [c] { c->loadMore(); }, false, 2, 0 },
        { "a failed next page of companies", [c] { c->loadMoreCompanies(); }, true, 0, 2 },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.fails)
            server().failNext(kCompanies, 500);
        // Cleared just before the load, so neither the watches' first runs nor those of the case
        // before are counted.
        contactRuns = 0;
        companyRuns = 0;
        k.load();
        ASSERT_TRUE(waitForAnswers());
        // Waits on both flags, because the refresh loads both lists and either may finish last.
        ASSERT_TRUE(spinUntil([&] { return !c->isLeadsLoading.peek() && !c->isCompanyLeadsLoading.peek(); }));
        EXPECT_EQ(contactRuns, k.contacts);
        EXPECT_EQ(companyRuns, k.companies);
    }
    // The failing case comes last, so its message is still there, which shows that the companies'
    // load did meet the failure and not an ordinary page.
    EXPECT_FALSE(c->companyLeadsError.peek().isEmpty());
}
