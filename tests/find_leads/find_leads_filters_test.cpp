// What the company filter form sends and counts, without a server: the
// revenue texts read as amounts, the filters' keys and order, the count
// line of a section, the run page's file name and enrichment offer, the
// history lists' triggers and the schedule editor's value rules.

#include "controller/find_leads/add_schedule_controller.h"
#include "controller/find_leads/find_leads_controller.h"
#include "controller/find_leads/find_leads_desktop_controllers.h"
#include "controller/find_leads/history_tab_controller.h"
#include "controller/find_leads/run_leads_controller.h"
#include "pages/find_leads/widgets/companies_tab_body.h"

#include <gtest/gtest.h>

// Checks the value rules behind the lead finding forms straight on their controllers and static
// helpers, with no window and no answer to wait for. Controllers are built on the stack and never
// put in the service locator, so a test sees just the state it sets. State goes in through setters
// or by assigning the fields, and is read back as JSON, counts, texts or the schedule draft. The
// cases share nothing and can run in any order.
TEST(FindLeadsFilters, revenueTextsReadAsWholeAmounts)
{
    const struct {
        const char* text;
        // nullopt means the text is no amount, which is not the same as zero: "0" must come back
        // as 0. Blank, negative, fractional and wordy texts give nullopt.
        std::optional<qint64> amount;
    } cases[] = {
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "1500", 1500 },
        { "$1,500", 1500 },
        { " $ 2 000 ", 2000 },
        { "0", 0 },
        { "-5", std::nullopt },
        { "1.5", std::nullopt },
        { "lots", std::nullopt },
    };
    for (const auto& k : cases)
        EXPECT_EQ(FindLeadsController::revenueAmount(QString::fromUtf8(k.text)), k.amount) << k.text;
}

TEST(FindLeadsFilters, theFiltersSentAreTheNonEmptyListsInTheFormsOrder)
{
    FindLeadsController c; // not started: no request
    EXPECT_TRUE(c.companyFilters().empty());
    EXPECT_EQ(c.appliedFilterCount(), 0);
    c.addFilter(FindLeadsFilter::Education, QStringLiteral("MBA"));
    c.addFilter(FindLeadsFilter::ExcludeIndustries, QStringLiteral("Retail"));
    // The padding is trimmed before the duplicate check, so this adds nothing and the list stays
    // ["Retail"].
    c.addFilter(FindLeadsFilter::ExcludeIndustries, QStringLiteral(" Retail "));
    c.setCompanySizes({ QStringLiteral("1-10"), QStringLiteral("10001+") });
    c.revenueMin = QStringLiteral("not a number");
    c.revenueMax = QStringLiteral("$5,000,000");
    // Education was added first yet is written second, so the order is the form's and not that of
    // the calls. The unreadable minimum leaves no revenue_min key at all, while "$5,000,000" goes
    // out as a plain number.
    EXPECT_EQ(json::serialize(c.companyFilters()),
        R"({"exclude_industries":["Retail"],"education":["MBA"],"company_sizes":["1-10","10001+"],)"
        R"("revenue_max":5000000})");
    EXPECT_EQ(c.appliedFilterCount(), 4); // the revenue bounds count nowhere
    c.removeFilter(FindLeadsFilter::Education, QStringLiteral("MBA"));
    c.removeCompanySize(QStringLiteral("1-10"));
    // From four, the MBA entry and one size go, which leaves Retail and 10001+.
    EXPECT_EQ(c.appliedFilterCount(), 2);
}

TEST(FindLeadsFilters, aSectionsCountLine)
{
    EXPECT_EQ(appliedFiltersText(0), QString());
    EXPECT_EQ(appliedFiltersText(1), QStringLiteral("1 filter applied"));
    EXPECT_EQ(appliedFiltersText(3), QStringLiteral("3 filters applied"));
}

TEST(FindLeadsFilters, aRunPagesTitleFileAndEnrichmentOffer)
{
    FindLeadsRunModel run;
    run.id = 42;
    run.trigger = QStringLiteral("manual");
    RunLeadsController manual(run);
    EXPECT_EQ(manual.title(), QStringLiteral("Run #42"));
    EXPECT_EQ(RunLeadsController::pdfFileName(42), QStringLiteral("run_42_leads.pdf"));
    FindLeadsRunLeadModel noEmail;
    FindLeadsRunLeadModel withEmail;
    withEmail.email = QStringLiteral("a@b.example");
    manual.leads = QList<FindLeadsRunLeadModel> { noEmail, noEmail, withEmail, noEmail };
    EXPECT_EQ(manual.missingEmails(), 3);
    EXPECT_FALSE(manual.offersEnrichment()); // only scheduled runs enrich

    run.trigger = QStringLiteral("scheduled");
    run.userIcpName = QStringLiteral("Hotels");
    RunLeadsController scheduled(run);
    EXPECT_EQ(scheduled.title(), QStringLiteral("Hotels"));
    // A scheduled trigger is not enough: with no address missing there is nothing to enrich. One
    // lead without an address turns the offer on.
    scheduled.leads = QList<FindLeadsRunLeadModel> { withEmail };
    EXPECT_FALSE(scheduled.offersEnrichment());
    scheduled.leads = QList<FindLeadsRunLeadModel> { withEmail, noEmail };
    EXPECT_TRUE(scheduled.offersEnrichment());
}

TEST(FindLeadsFilters, historyListsAndDesktopTabsByTrigger)
{
    const char* lists[] = { "", "manual", "ai_search", "scheduled" };
    const char* nouns[] = { "runs", "manual runs", "AI runs", "scheduled runs" };
    // The arrays above are indexed by list number and must hold kLists entries, so a new list
    // needs its trigger and its noun added to both.
    for (int i = 0; i < HistoryTabController::kLists; ++i) {
        EXPECT_EQ(HistoryTabController::triggerOf(i), QString::fromLatin1(lists[i]));
        EXPECT_EQ(HistoryTabController::nounOf(i), QString::fromLatin1(nouns[i]));
    }
    // The desktop tabs have an order of their own, scheduled first, so an index from one set must
    // not be used with the other.
    EXPECT_EQ(FindLeadsHistoryDesktopController::triggerOf(0), QStringLiteral("scheduled"));
    EXPECT_EQ(FindLeadsHistoryDesktopController::triggerOf(1), QStringLiteral("manual"));
    EXPECT_EQ(FindLeadsHistoryDesktopController::triggerOf(2), QStringLiteral("ai_search"));
    EXPECT_EQ(flOutreachChannelText(FlOutreachChannel::both), QStringLiteral("FlOutreachChannel.both"));
    EXPECT_EQ(flOutreachChannelText(FlOutreachChannel::email), QStringLiteral("FlOutreachChannel.email"));
}

TEST(FindLeadsFilters, theScheduleEditorsValueRules)
{
    FindLeadsScheduleModel s;
    s.id = 3;
    s.name = QStringLiteral("Weekly");
    s.frequency = QStringLiteral("Weekly");
    s.day = QStringLiteral("Saturday");
    s.cap = 5;
    s.runTime = QStringLiteral("18:30:00");
    AddScheduleController edit(s);
    edit.draft = FindLeadsScheduleDraft::of(s);
    EXPECT_TRUE(edit.isEdit());
    // Saturday is not kept for a weekly schedule: the draft falls back to Monday.
    EXPECT_EQ(edit.draft.peek().day, QStringLiteral("Monday"));
    EXPECT_EQ(edit.draft.peek().cap, schedule_options::kCapMin); // on the slider's own range
    EXPECT_EQ(edit.draft.peek().runTime, QTime(18, 30));
    // The same frequency keeps the day; another resets it to its first.
    edit.setDay(QStringLiteral("Friday"));
    edit.setFrequency(QStringLiteral("Weekly"));
    EXPECT_EQ(edit.draft.peek().day, QStringLiteral("Friday"));
    edit.setFrequency(QStringLiteral("Monthly"));
    // Friday means nothing to a monthly schedule, so the day becomes "1", held as text and
    // labelled "1st day".
    EXPECT_EQ(edit.draft.peek().day, QStringLiteral("1"));
    EXPECT_EQ(
        schedule_options::dayLabel(edit.draft.peek().frequency, edit.draft.peek().day), QStringLiteral("1st day"));
    // A frequency that is not offered is ignored and leaves Monthly in place.
    edit.setFrequency(QStringLiteral("Hourly"));
    EXPECT_EQ(edit.draft.peek().frequency, QStringLiteral("Monthly"));
    edit.setCap(500);
    EXPECT_EQ(edit.draft.peek().cap, schedule_options::kCapMax);
    // The seconds do not reach the text: 07:05:59 reads 07:05, not rounded up.
    edit.setRunTime(QTime(7, 5, 59));
    EXPECT_EQ(schedule_options::formatTime(edit.draft.peek().runTime), QStringLiteral("07:05"));
    const QStringList values { "contacts", "deals", "assign", "sequence" };
    QStringList got;
    for (const auto& d : AddScheduleController::destinations())
        got << d.value;
    EXPECT_EQ(got, values);
}
