// The outreach agent's controllers: the date window, figures, buckets,
// matching and paging worked out on the client (under a pinned clock and
// zone), and the loads and writes against the stand-in.

#include "vendaro_fixture.h"

#include "../support/time_zone.h"

#include <QTimeZone>

using testing_support::await;
using testing_support::spinUntil;

namespace {

const QTimeZone kZone("Asia/Kolkata"); // +05:30, no daylight saving

// Left-out time parts are zero, so at(2025, 3, 14) is the first instant of that day. The
// milliseconds are there to probe just past a whole second.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), kZone);
}

// An empty eta or sent means the mail has no such time. The recipient address and the person's
// name are left unset, so a test that checks matching must fill them in on the result.
VendaroV2Email mail(qint64 id, const QString& status, const QDateTime& created, std::optional<QDateTime> eta = {},
    std::optional<QDateTime> sent = {}, bool opened = false)
{
    VendaroV2Email m;
    m.id = id;
    m.status = status;
    m.createdOn = created;
    m.scheduledEta = eta;
    m.sendDate = sent;
    m.opened = opened;
    return m;
}

// Without a valid creation time the person dates from 1 March 2025, which is outside "Today" and
// "7 Days" under the pinned clock but inside "30 Days", whose start is 12 February.
VendaroV2People person(qint64 id, const QString& name, const QString& email, const QDateTime& created = {})
{
    VendaroV2People p;
    p.id = id;
    p.name = name;
    p.email = email;
    p.createdOn = created.isValid() ? created : at(2025, 3, 1);
    return p;
}

// A controller that is never started (no requests), its clock (and the
// program's) at 14 March 2025 15:00 in Kolkata.
struct PinnedAgent {
    // Members are built in declaration order and destroyed in reverse, so the pinned time is in
    // force before the controller is constructed and until after it is gone. Keep this member
    // first.
    const testing_support::ScopedNow now { at(2025, 3, 14, 15, 0) };
    VendaroV2Controller c;
    PinnedAgent()
    {
        // The controller reads its own clock function as well, so it gets the same instant as the
        // program's clock; two different days would make the expected windows ambiguous.
        c.clock = [] { return at(2025, 3, 14, 15, 0); };
    }
};

} // namespace

TEST(VendaroWindow, boundsInExactSecondsAndInclusive)
{
    PinnedAgent a;
    VendaroV2Controller& c = a.c;
    // An empty start or end stands for a side of the window that is open.
    struct Case {
        VendaroDateFilter filter;
        std::optional<QDateTime> start, end;
        const char* label;
    };
    const QDateTime midnight = at(2025, 3, 14);
    // The rolling windows count back from today's midnight, not from 15:00: 604800 seconds is 7 ×
    // 86400, so "7 Days" starts on 7 March at 00:00. Fixed seconds land on midnight because the
    // zone has no clock changes.
    for (const Case& k : {
             Case { VendaroDateFilter::allTime, std::nullopt, std::nullopt, "All Time" },
             Case { VendaroDateFilter::today, midnight, at(2025, 3, 14, 23, 59, 59), "Today" },
             Case { VendaroDateFilter::yesterday, at(2025, 3, 13), at(2025, 3, 13, 23, 59, 59), "Yesterday" },
             Case { VendaroDateFilter::days7, midnight.addSecs(-604800), std::nullopt, "7 Days" },
             Case { VendaroDateFilter::days30, midnight.addSecs(-2592000), std::nullopt, "30 Days" },
         }) {
        SCOPED_TRACE(k.label);
        c.applyFilter(k.filter);
        EXPECT_EQ(c.filterStart(), k.start);
        EXPECT_EQ(c.filterEnd(), k.end);
        EXPECT_EQ(c.filterLabel(), QString::fromLatin1(k.label));
    }
    // "7 Days" has no end: next week is inside, as is the first second.
    c.applyFilter(VendaroDateFilter::days7);
    EXPECT_TRUE(c.inRange(at(2025, 3, 21)));
    EXPECT_TRUE(c.inRange(at(2025, 3, 7)));
    // One millisecond before the start is already outside, which shows that the bound itself is
    // inclusive and that nothing is rounded to the day.
    EXPECT_FALSE(c.inRange(at(2025, 3, 6, 23, 59, 59, 999)));

    // Custom: the end day through 23:59:59.000 local; open at a missing start.
    c.customEnd = at(2025, 3, 10, 12, 0);
    c.applyFilter(VendaroDateFilter::custom);
    // With just an end date there is no range to print, so the label falls back to the plain word;
    // once both dates are set it shows day and month of each.
    EXPECT_EQ(c.filterLabel(), QStringLiteral("Custom"));
    EXPECT_FALSE(c.filterStart());
    EXPECT_TRUE(c.inRange(at(2020, 1, 1)));
    // One call sets both dates and selects the custom filter. The end is given as midnight of 14
    // April but covers that day up to 23:59:59.
    c.applyCustom(at(2025, 3, 3), at(2025, 4, 14));
    EXPECT_EQ(c.dateFilter.peek(), VendaroDateFilter::custom);
    EXPECT_EQ(c.filterLabel(), QStringLiteral("3 Mar \u2013 14 Apr"));
    EXPECT_TRUE(c.inRange(at(2025, 4, 14, 23, 59, 59)));
    EXPECT_FALSE(c.inRange(at(2025, 4, 14, 23, 59, 59, 1)));
    EXPECT_TRUE(c.inRange(at(2025, 3, 3)));
    EXPECT_FALSE(c.inRange(at(2025, 3, 2, 23, 59, 59)));
    // A start after the end holds nothing.
    c.applyCustom(at(2025, 3, 20), at(2025, 3, 10));
    EXPECT_FALSE(c.inRange(at(2025, 3, 15)));
}

// The lists and the filter change between the checks with no call to recompute anything, so a
// cached figure would show up here as a stale number.
TEST(VendaroWindow, figuresAreRecomputedOnEveryRead)
{
    PinnedAgent a;
    VendaroV2Controller& c = a.c;
    // With no mails the rate must be zero rather than the result of dividing by zero.
    EXPECT_EQ(c.openRatePct(), QStringLiteral("0%"));
    EXPECT_EQ(c.openRateDetail(), QStringLiteral("0 of 0 sent"));
    // Three opened against two sent: more than 100 %.
    c.emails.assign({ mail(1, QStringLiteral("sent"), at(2025, 3, 14, 9), {}, at(2025, 3, 14, 10), true),
        mail(2, QStringLiteral("sent"), at(2025, 3, 1), {}, at(2025, 3, 1, 10), true),
        mail(3, QStringLiteral("scheduled"), at(2025, 3, 14, 8), at(2025, 3, 20), {}, true),
        mail(4, QStringLiteral("Sent"), at(2025, 3, 14, 8)) });
    // Sent mails are counted by the exact status text: mails 1 and 2 count, while mail 4 with
    // "Sent" does not.
    EXPECT_EQ(c.emailsSent(), 2);
    // Opened mails are counted by their flag whatever their status, so the scheduled mail 3 is
    // included. That is how the rate becomes 3 / 2 = 1.5, and it is not capped at 1.
    EXPECT_EQ(c.emailsOpened(), 3);
    EXPECT_DOUBLE_EQ(c.openRate(), 1.5);
    EXPECT_EQ(c.openRatePct(), QStringLiteral("150%"));
    EXPECT_EQ(c.openRateDetail(), QStringLiteral("3 of 2 sent"));
    // Every mail in the window counts as drafted, whatever its status.
    EXPECT_EQ(c.funnelDrafted(), 4);
    EXPECT_EQ(c.funnelScheduled(), 1);
    // Today: the planned mail (next week) is out, the old one too.
    c.applyFilter(VendaroDateFilter::today);
    // Mail 3 was created today but is planned for 20 March, and that planned time places it
    // outside the window. Mails 1 and 4 remain, and of these just mail 1 is sent and opened, hence
    // 100%.
    EXPECT_EQ(c.funnelDrafted(), 2);
    EXPECT_EQ(c.emailsSent(), 1);
    EXPECT_EQ(c.openRatePct(), QStringLiteral("100%"));
    c.applyFilter(VendaroDateFilter::days7);
    EXPECT_EQ(c.funnelScheduled(), 1) << "next week counts under 7 Days";
    // Opened with nothing sent.
    c.emails.assign({ mail(5, QStringLiteral("pending"), at(2025, 3, 14), {}, {}, true) });
    // One opened mail against none sent still gives 0%, while the detail text keeps the real
    // counts.
    EXPECT_EQ(c.openRatePct(), QStringLiteral("0%"));
    EXPECT_EQ(c.openRateDetail(), QStringLiteral("1 of 0 sent"));
    // Halves upwards: 1 of 8 is 12.5 %.
    QList<VendaroV2Email> eight;
    for (int i = 0; i < 8; ++i)
        eight << mail(10 + i, QStringLiteral("sent"), at(2025, 3, 14), {}, {}, i == 0);
    c.emails.assign(eight);
    // 12.5 tells the rounding rules apart: rounding halves to the even number would give 12.
    EXPECT_EQ(c.openRatePct(), QStringLiteral("13%"));
    c.peoples.assign({ person(1, QStringLiteral("Ana"), QStringLiteral("a@x.example"), at(2025, 3, 14, 1)),
        person(2, QStringLiteral("Bo"), QStringLiteral("b@x.example"), at(2024, 1, 1)) });
    // The "7 Days" filter set earlier is still active, so Ana, created today, counts and Bo,
    // created in 2024, does not.
    EXPECT_EQ(c.contactsEnriched(), 1);
}

TEST(VendaroViews, bucketsAndMatching)
{
    PinnedAgent a;
    VendaroV2Controller& c = a.c;
    // Mails 1 and 2 share an address in different letter case but differ in status, so the one
    // returned shows that list order decides. Mail 3 has a name and no address, so it can be
    // reached by name alone.
    c.emails.assign({
        [] {
            auto m = mail(1, QStringLiteral("failed"), at(2025, 3, 14));
            m.toEmail = QStringLiteral("ana@x.example");
            return m;
        }(),
        [] {
            auto m = mail(2, QStringLiteral("sent"), at(2025, 3, 14));
            m.toEmail = QStringLiteral("ANA@x.example");
            return m;
        }(),
        [] {
            auto m = mail(3, QStringLiteral("pending"), at(2025, 3, 14));
            m.personName = QStringLiteral("Ana");
            return m;
        }(),
        [] {
            auto m = mail(4, QStringLiteral("bounced"), at(2025, 3, 14));
            m.toEmail = QStringLiteral("dan@x.example");
            return m;
        }(),
        [] {
            auto m = mail(5, QStringLiteral("scheduled"), at(2025, 3, 14));
            m.toEmail = QStringLiteral("eve@x.example");
            return m;
        }(),
    });
    VendaroV2People notFound = person(9, QStringLiteral("Nia"), QStringLiteral("nia@x.example"));
    notFound.emailStatus = QStringLiteral("NOT_FOUND");
    struct Case {
        const char* name;
        VendaroV2People p;
        const char* bucket;
        qint64 mailId; // 0: none
    };
    // The bucket and the matched mail are checked separately because they can disagree: a contact
    // without an address is "email_not_found" even though mail 3 matches the name. Otherwise the
    // mail's status decides, with "pending" shown as "drafted" and an unknown status as
    // "discovered"; a contact with no mail is "enriched".
    for (const Case& k :
        {
            Case { "address in other letter case, first in list order",
                person(1, QStringLiteral("X"), QStringLiteral("Ana@X.example")), "failed", 1 },
            Case { "no address even with a mail to the name", person(2, QStringLiteral("Ana"), QString()),
                "email_not_found", 3 },
            Case { "NOT_FOUND", notFound, "email_not_found", 0 },
            Case { "by exact name", person(3, QStringLiteral("Ana"), QStringLiteral("other@x.example")), "drafted", 3 },
            Case { "a name in other letter case is no match",
                person(4, QStringLiteral("ana"), QStringLiteral("other@x.example")), "enriched", 0 },
            Case { "an unknown mail status", person(5, QStringLiteral("Dan"), QStringLiteral("dan@x.example")),
                "discovered", 4 },
            Case { "scheduled", person(6, QStringLiteral("Eve"), QStringLiteral("eve@x.example")), "scheduled", 5 },
        }) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(c.contactBucket(k.p), QString::fromLatin1(k.bucket));
        const auto found = c.emailForPerson(k.p);
        // Mail ids in this test start at 1, so 0 can stand for no match.
        EXPECT_EQ(found ? found->id : 0, k.mailId);
    }
    struct CompanyCase {
        const char* status;
        const char* bucket;
    };
    // A company's own status is trimmed and put in lower case, so " Failed " becomes "failed".
    // Blank text becomes "discovered", but an unknown word is passed through, unlike an unknown
    // mail status for a contact.
    for (const CompanyCase& k :
        { CompanyCase { " Failed ", "failed" }, CompanyCase { "Sent ", "sent" }, CompanyCase { "", "discovered" },
            CompanyCase { "no_contact", "no_contact" }, CompanyCase { "weird", "weird" } }) {
        VendaroV2Company co;
        co.status = QString::fromLatin1(k.status);
        EXPECT_EQ(VendaroV2Controller::companyBucket(co), QString::fromLatin1(k.bucket)) << k.status;
    }
    // The person of a mail.
    c.peoples.assign({ person(1, QStringLiteral("Ana"), QStringLiteral("ANA@x.example")),
        person(2, QStringLiteral("Bo"), QString()) });
    auto m = mail(7, QStringLiteral("sent"), at(2025, 3, 14));
    m.toEmail = QStringLiteral("ana@x.example");
    // The reverse lookup also ignores letter case in addresses.
    EXPECT_EQ(c.personForEmail(m)->id, 1);
    m.toEmail = QStringLiteral("nobody@x.example");
    EXPECT_FALSE(c.personForEmail(m));
    m.personName = QStringLiteral("Bo");
    // The address matches nobody, so the lookup falls back to the name. That comparison is exact,
    // which is why "bo" finds no one below.
    EXPECT_EQ(c.personForEmail(m)->id, 2);
    m.personName = QStringLiteral("bo");
    EXPECT_FALSE(c.personForEmail(m));
}

// The pipeline's count for each bucket must equal a count made by classifying the contacts one at
// a time. If the two paths apply different matching rules, the maps differ.
TEST(VendaroViews, theFailedBucketShowsInThePipelineAndTheIndexAgreesWithTheScan)
{
    PinnedAgent a;
    VendaroV2Controller& c = a.c;
    QList<VendaroV2Email> mails;
    QList<VendaroV2People> people;
    const char* statuses[] = { "pending", "scheduled", "sent", "failed", "other" };
    // Twelve mails get each status. Names repeat after 40, so people 0 to 19 have two mails each
    // and the choice between candidates is exercised too.
    for (int i = 0; i < 60; ++i) {
        auto m = mail(i + 1, QString::fromLatin1(statuses[i % 5]), at(2025, 3, 14));
        // Every third mail has no address and can be matched by name alone. The others use a small
        // "p" where the people have a capital "P", so address matching must ignore case.
        if (i % 3)
            m.toEmail = QStringLiteral("p%1@x.example").arg(i % 40);
        m.personName = QStringLiteral("P %1").arg(i % 40);
        mails << m;
    }
    // Every seventh person, starting with the first, has no address, which makes eight
    // "email_not_found". People 40 to 49 have no mail, and the eight of them with an address end
    // up "enriched".
    for (int i = 0; i < 50; ++i)
        people << person(
            i + 1, QStringLiteral("P %1").arg(i), i % 7 ? QStringLiteral("P%1@x.example").arg(i) : QString());
    c.emails.assign(mails);
    c.peoples.assign(people);
    c.changePipelineType(QStringLiteral("contact"));
    c.pipelinePage = 10;
    QMap<QString, int> byScan;
    for (const VendaroV2People& p : people)
        ++byScan[c.contactBucket(p)];
    QMap<QString, int> byView;
    for (const QString& b : byScan.keys()) {
        c.setPipelineStatus(b);
        byView[b] = c.totalPipelineCount();
    }
    // Comparing whole maps checks each bucket's count and reports the differing bucket on failure.
    EXPECT_EQ(byView, byScan);
    EXPECT_GT(byScan.value(QStringLiteral("failed")), 0);
    // The seven named buckets add up to all 50 people, so no contact fell into a bucket outside
    // this list.
    EXPECT_EQ(byScan.value(QStringLiteral("scheduled")) + byScan.value(QStringLiteral("failed"))
            + byScan.value(QStringLiteral("sent")) + byScan.value(QStringLiteral("drafted"))
            + byScan.value(QStringLiteral("discovered")) + byScan.value(QStringLiteral("enriched"))
            + byScan.value(QStringLiteral("email_not_found")),
        50);
    // The e-mail view filters on the raw status.
    c.changePipelineType(QStringLiteral(""));
    // An empty type selects the e-mail view, where rows are mails rather than contacts.
    EXPECT_TRUE(c.isPipelineEmail());
    c.setPipelineStatus(QStringLiteral("failed"));
    // 60 mails over five statuses give 12 with "failed".
    EXPECT_EQ(c.totalPipelineCount(), 12);
}

TEST(VendaroViews, pagingToTheEndOfAResultAndPastIt)
{
    PinnedAgent a;
    VendaroV2Controller& c = a.c;
    QList<VendaroV2People> people;
    for (int i = 0; i < 60; ++i)
        people << [&] {
            auto p = person(i + 1, QStringLiteral("Person %1").arg(i), QStringLiteral("p%1@x.example").arg(i));
            // Three of every four people match the search, so 45 of 60 remain: two full pages of
            // 20 and a last one of 5.
            p.role = i % 4 != 3 ? QStringLiteral("Head of Procurement") : QStringLiteral("COO");
            // Person 4 is among the 45 matches and is the single one with a capital letter, which
            // gives the 44 and 1 expected at the end.
            p.status = i == 4 ? QStringLiteral("Sent") : QStringLiteral("sent");
            return p;
        }();
    c.peoples.assign(people);
    // The spaces and capitals check that the search text is trimmed and compared without regard to
    // case.
    c.leadsSearchController.setText(QStringLiteral("  PROCUREMENT "));
    c.onLeadsSearchChanged(c.leadsSearchController.text());
    EXPECT_EQ(c.totalLeadsCount(), 45);
    struct Step {
        int shown;
        bool more;
    };
    // Each step reads the page first and then asks for more. The third request comes when all 45
    // are already shown, so it must mark the footer as finished instead of moving to page 4.
    for (const Step& s : { Step { 20, true }, Step { 40, true }, Step { 45, false } }) {
        EXPECT_EQ(c.searchedPeoples().size(), s.shown);
        EXPECT_EQ(c.leadsHasMore(), s.more);
        c.onLeadsLoadMore();
    }
    // Past the end: no more data, the page stays.
    EXPECT_EQ(c.leadsRefreshController.footerStatus(), LoadStatus::noMore);
    EXPECT_EQ(c.leadsPage.peek(), 3);
    c.onLeadsLoadMore();
    EXPECT_EQ(c.leadsPage.peek(), 3);
    EXPECT_EQ(c.searchedPeoples().size(), 45);
    // A new search starts at the first page again.
    c.onLeadsSearchChanged(QStringLiteral("procurement"));
    // The text differs but the 45 matches are the same, so the drop to 20 comes from the page
    // reset. The footer must leave its finished state as well, or loading more would stay blocked.
    EXPECT_EQ(c.searchedPeoples().size(), 20);
    EXPECT_NE(c.leadsRefreshController.footerStatus(), LoadStatus::noMore);
    // Status compares exactly.
    c.setLeadsStatus(QStringLiteral("sent"));
    EXPECT_EQ(c.totalLeadsCount(), 44);
    c.setLeadsStatus(QStringLiteral("Sent"));
    EXPECT_EQ(c.totalLeadsCount(), 1);
}

TEST(VendaroViews, thePipelineDatesAContactByItsMail)
{
    PinnedAgent a;
    VendaroV2Controller& c = a.c;
    auto m = mail(1, QStringLiteral("sent"), at(2025, 3, 14, 8), {}, at(2025, 3, 14, 9));
    m.toEmail = QStringLiteral("old@x.example");
    c.emails.assign({ m });
    c.peoples.assign({ person(1, QStringLiteral("Old"), QStringLiteral("old@x.example"), at(2024, 2, 1)) });
    c.applyFilter(VendaroDateFilter::today);
    c.changePipelineType(QStringLiteral("contact"));
    // The contact was created in 2024, but its mail was sent today, so the pipeline shows it. The
    // leads list goes by the contact's own creation date and leaves it out.
    EXPECT_EQ(c.totalPipelineCount(), 1);
    EXPECT_EQ(c.totalLeadsCount(), 0);
}

// Against the stand-in.

TEST_F(VendaroTest, theFirstLoadStoresEverything)
{
    VendaroV2Controller* c = loadedAgent();
    EXPECT_EQ(c->emails.size(), 300);
    EXPECT_EQ(c->peoples.size(), 150);
    EXPECT_EQ(c->companies.size(), 60);
    ASSERT_TRUE(c->config.peek());
    EXPECT_EQ(c->config.peek()->id, 4);
    EXPECT_EQ(c->senders.size(), 3);
    EXPECT_EQ(c->templates.size(), 3);
    c->onLeadsSearchChanged(QStringLiteral("procurement"));
    EXPECT_EQ(c->totalLeadsCount(), 45);
}

TEST_F(VendaroTest, aFailedPeopleReadStoresNothingOfTheLoad)
{
    VendaroV2Controller c; // not started: nothing loaded yet
    server().malformNext(kPeople);
    // The load stores its results together or not at all, so one unreadable answer also discards
    // the lists that arrived intact. The loading flag must still be cleared.
    EXPECT_FALSE(await(c.fetchAll()));
    EXPECT_FALSE(c.isLoading.peek());
    EXPECT_TRUE(c.emails.isEmpty()) << "the mails of the same load are not stored";
    EXPECT_TRUE(c.companies.isEmpty());
    EXPECT_FALSE(c.config.peek());
    EXPECT_TRUE(await(c.fetchAll()));
    EXPECT_EQ(c.emails.size(), 300);
}

TEST_F(VendaroTest, aSupersededAgentLoadStoresNothing)
{
    server().delayNext(kPeople, 1500);
    VendaroV2Controller agent;
    auto older = agent.fetchAll();
    // Wait until the older load's request for people has reached the server, so that it takes the
    // delay. Starting the second load earlier could let the newer request be the slow one.
    ASSERT_TRUE(spinUntil([] { return calls(kPeople) == 1; }));
    EXPECT_TRUE(await(agent.fetchAll()));
    EXPECT_EQ(agent.peoples.size(), 150);
    // While the older load waits, the server gains a person.
    json::Object contact { { "email", "late.comer@harborpine.example" }, { "name", "Late Comer" } };
    ASSERT_TRUE(await(VendaroV2Service().importContacts(json::Array { contact })));
    // A dropped load still ends as a success: being replaced by a newer one is no failure for its
    // caller.
    EXPECT_TRUE(await(std::move(older)));
    EXPECT_EQ(agent.peoples.size(), 150) << "the older answer (151 people) is dropped";
    EXPECT_FALSE(agent.isLoading.peek());
}

TEST_F(VendaroTest, aSupersededActivityLoadStoresNothing)
{
    server().delayNext(kRuns, 1500);
    VendaroV2ActivityController activity;
    auto older = activity.fetchAll();
    // As with the agent, the older request must have used up the delay before the newer load
    // starts.
    ASSERT_TRUE(spinUntil([] { return calls(kRuns) == 1; }));
    await(activity.fetchAll());
    EXPECT_EQ(activity.runs.size(), 6);
    // While the older load waits, a drafting run adds a seventh run.
    ASSERT_TRUE(await(VendaroV2Service().runDraft()));
    await(std::move(older));
    EXPECT_EQ(activity.runs.size(), 6) << "the older answer (seven runs) is dropped";
    EXPECT_FALSE(activity.isLoading.peek());
}

TEST_F(VendaroTest, aWriteThatSucceededStaysASuccessWhenItsReloadFails)
{
    VendaroV2Controller* c = loadedAgent();
    ASSERT_TRUE(c->senders.at(0).isActive);
    server().malformNext(kSenders);
    // The call writes first and then reads the list again. Its result speaks for the write, so an
    // unreadable reload leaves the old rows in place without reporting that the change was
    // refused.
    EXPECT_TRUE(await(c->toggleSenderActive(1, false)));
    EXPECT_TRUE(c->senders.at(0).isActive) << "the old list stays";
    EXPECT_FALSE(c->isSendersLoading.peek());
    EXPECT_TRUE(await(c->fetchSenders()));
    EXPECT_FALSE(c->senders.at(0).isActive) << "the write was done";

    server().malformNext(kSenders);
    json::Object edit { { "daily_capacity", 45 } };
    EXPECT_TRUE(await(c->editSender(2, edit)));
    server().malformNext(kMails);
    // Saving the configuration is followed by a full load, which is why spoiling the mails answer
    // is enough to keep the old value of 60 on the client.
    EXPECT_TRUE(await(c->saveConfig(4, json::Object { { "max_emails", 70 } })));
    EXPECT_EQ(c->config.peek()->maxEmails, 60) << "the old configuration stays";
    // A refused write reloads nothing.
    server().resetCounts();
    // The limit is sent as text instead of a number and the server refuses it. With no change
    // made, neither the mails nor the senders are requested again.
    EXPECT_FALSE(await(c->saveConfig(4, json::Object { { "max_emails", "70" } })));
    EXPECT_FALSE(await(c->deleteSender(4)));
    EXPECT_EQ(calls(kMails), 0);
    EXPECT_EQ(calls(kSenders), 0);
    // The writes that succeed reload their list.
    EXPECT_TRUE(await(c->deleteSender(2)));
    EXPECT_EQ(c->senders.size(), 2);
    EXPECT_TRUE(await(c->createTemplate(QStringLiteral("Hi {{first_name}}\n"), QStringLiteral("Mine"),
        QStringLiteral("Hello"), json::Object { { "opener", "One line." } })));
    EXPECT_EQ(c->templates.size(), 4);
    // The request body shows what the controller adds by itself: a fixed template type, and the
    // given blocks nested under template_variables.
    const json::Object sentTemplate = lastBody(kTemplates, "POST");
    EXPECT_EQ(sentTemplate.at("template_type").as_string(), "OUTREACH");
    EXPECT_EQ(sentTemplate.at("template_variables").at("ai_blocks").at("opener").as_string(), "One line.");
    VendaroV2GeneratedTemplate candidate;
    candidate.name = QStringLiteral("Gen");
    candidate.subject = QStringLiteral("S");
    candidate.body = QStringLiteral("B");
    candidate.isDefault = true;
    EXPECT_TRUE(await(c->saveGeneratedTemplate(candidate)));
    const json::Object sentCandidate = lastBody(kTemplates, "POST");
    // The candidate's default flag is passed on, and with no blocks set the request still carries
    // an empty ai_blocks object.
    EXPECT_TRUE(sentCandidate.at("is_default").as_bool());
    EXPECT_TRUE(sentCandidate.at("template_variables").at("ai_blocks").as_object().empty());
}

TEST_F(VendaroTest, theDraftRunIsGuardedAndWarmUpJoinsLines)
{
    VendaroV2Controller* c = loadedAgent();
    server().resetCounts();
    server().delayNext(kDraft, 300);
    auto first = c->runDraft();
    // The flag is already set when the call returns its pending task, so a second call made right
    // away is turned down without a request; the count of 1 below confirms it.
    EXPECT_TRUE(c->isRunningDraft.peek());
    EXPECT_FALSE(await(c->runDraft())) << "a second run while one waits";
    const auto reply = await(std::move(first));
    ASSERT_TRUE(reply);
    EXPECT_EQ(calls(kDraft), 1);
    EXPECT_FALSE(c->isRunningDraft.peek());

    const auto warm = await(c->sendWarmup(
        QStringLiteral("Line one\nLine two"), { QStringLiteral("a@harborpine.example") }, 1, QStringLiteral("  Hi ")));
    ASSERT_TRUE(warm);
    const json::Object body = lastBody("/outreach/warmup/");
    // Line breaks in the body become HTML breaks, while the subject goes out unchanged with its
    // outer spaces.
    EXPECT_EQ(body.at("body").as_string(), "Line one<br>Line two");
    EXPECT_EQ(body.at("subject").as_string(), "  Hi ");
    EXPECT_EQ(body.at("sender_id").as_int64(), 1);
}

TEST_F(VendaroTest, anImportReloadsTheListsAndAFailedOneDoesNot)
{
    VendaroV2Controller* c = loadedAgent();
    server().resetCounts();
    server().failNext(kImport, 500);
    EXPECT_FALSE(await(c->importContacts({ json::Object { { "email", "x@harborpine.example" } } })));
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(calls(kMails), 0);
    const auto reply = await(c->importContacts({ json::Object {
        { "email", "new.lead@harborpine.example" }, { "name", "New Lead" }, { "company_name", "Harbor & Pine" } } }));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->at("people").as_int64(), 1);
    // The import can return before its reload has finished, so the test waits for the 151st person
    // instead of checking at once.
    ASSERT_TRUE(spinUntil([c] { return c->peoples.size() == 151; }));
    c->onLeadsSearchChanged(QStringLiteral("new lead"));
    EXPECT_EQ(c->totalLeadsCount(), 1);
}

TEST_F(VendaroTest, aRefreshWhoseReloadFailsEndsFailedAndKeepsTheRows)
{
    VendaroV2Controller* c = loadedAgent();
    c->leadsPage = 3;
    server().malformNext(kCompanies);
    EXPECT_FALSE(await(c->onLeadsRefresh()));
    // Refreshing goes back to the first page even when the load fails; the rows are kept and the
    // header must not be left spinning.
    EXPECT_EQ(c->leadsPage.peek(), 1);
    EXPECT_EQ(c->peoples.size(), 150);
    EXPECT_NE(c->leadsRefreshController.headerStatus(), RefreshStatus::refreshing);
    server().malformNext(kMails);
    EXPECT_FALSE(await(c->onPipelineRefresh()));
    EXPECT_EQ(c->emails.size(), 300);
    EXPECT_TRUE(await(c->onPipelineRefresh()));
}

TEST_F(VendaroTest, theActivityFiltersAndOneLogRequestPerEvent)
{
    VendaroV2ActivityController* a = loadedActivity();
    EXPECT_EQ(a->runs.size(), 6);
    EXPECT_EQ(a->timeline.size(), 20);
    ASSERT_TRUE(a->summary.peek());
    EXPECT_EQ(a->logs.size(), 20);
    // The total comes from the server's count, not from the 20 lines held on the client.
    EXPECT_EQ(a->logsTotal.peek(), a->summary.peek()->total);
    struct Case {
        const char* level;
        const char* search;
        std::function<bool(const ActivityTimelineEntry&)> keepsEntry;
    };
    // Blank search text keeps everything and "warning" narrows nothing in the timeline. "success"
    // stands for send entries, "info" for enrich entries, and "error" goes by the error count
    // rather than the kind.
    for (const Case& k : {
             Case { "all", "   ", [](const ActivityTimelineEntry&) { return true; } },
             Case { "warning", "", [](const ActivityTimelineEntry&) { return true; } },
             Case { "success", "", [](const ActivityTimelineEntry& e) { return e.kind == u"send"; } },
             Case { "info", "", [](const ActivityTimelineEntry& e) { return e.kind == u"enrich"; } },
             Case { "error", "", [](const ActivityTimelineEntry& e) { return e.errors > 0; } },
             Case { "all", "ENRICH", [](const ActivityTimelineEntry& e) { return e.kind == u"enrich"; } },
         }) {
        SCOPED_TRACE(std::string(k.level) + "/" + k.search);
        a->levelFilter = QString::fromLatin1(k.level);
        a->onSearchChanged(QString::fromLatin1(k.search));
        int expected = 0;
        for (const ActivityTimelineEntry& e : a->timeline.peek())
            expected += k.keepsEntry(e);
        EXPECT_EQ(a->filteredTimeline().size(), expected);
    }
    a->levelFilter = QStringLiteral("error");
    a->onSearchChanged(QString());
    for (const ActivityRun& r : a->filteredRuns())
        EXPECT_GT(r.errors, 0);
    a->levelFilter = QStringLiteral("all");
    a->onSearchChanged(QStringLiteral("reconcile_"));
    // Runs are searched by the names of their events as well, and a part of a name is enough.
    ASSERT_EQ(a->filteredRuns().size(), 1);
    a->onSearchChanged(QStringLiteral("sweep_done"));
    EXPECT_EQ(a->filteredRuns().size(), 6) << "found by the sweep events too";

    server().resetCounts();
    const ActivityRun run = a->filteredRuns().at(3);
    const auto lines = await(a->fetchRunLogs(run)).events;
    // One request goes out per event name, leaving out the two sweep events: a run with five names
    // would cause three requests.
    EXPECT_EQ(calls(kLogs), int(run.byEvent.size()) - 2);
    ASSERT_EQ(lines.size(), run.byEvent.size() - 2);
    // The answers keep the run's event order. The offset of one skips the sweep event at the
    // front, so result 0 belongs to event 1.
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].first, run.byEvent[i + 1].first);
    // A run of nothing but its sweep asks for nothing.
    ActivityRun sweep;
    sweep.runId = QStringLiteral("r");
    sweep.byEvent = { { QStringLiteral("sweep_start"), 1 }, { QStringLiteral("sweep_done"), 1 } };
    server().resetCounts();
    EXPECT_TRUE(await(a->fetchRunLogs(sweep)).events.isEmpty());
    EXPECT_EQ(calls(kLogs), 0);
}
