// The LinkedIn leads list against the stand-in: the query it sends, the
// client filter and the chips, paging to the end, one request at a time,
// the pause and the bulk delete.

#include "linkedin_fixture.h"

#include "controller/linkedin/linkedin_leads_controller.h"
#include "service/failure_text.h"
#include "utils/env.h"

#include <QUrlQuery>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// The path by which the tests count list requests and arm delays and failures. Requests for one
// lead go to this path plus its id and a slash, so the pause tests build that longer path
// themselves.
constexpr const char* kLeads = "/ai-sdr/leads/";

// A fixed noon in UTC, so a time window turns into a date that can be written out in the expected
// query: seven days back is 2026-03-03T12:00 and 24 hours back is 2026-03-09T12:00.
const QDateTime kPinnedUtc = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0), Qt::UTC);

// Builds a lead with id 1 and lets the callback fill in only the fields a case is about. The rest
// keep the model's defaults, so a filter's verdict hangs on the fields the case names.
LinkedinLeadModel leadWith(std::function<void(LinkedinLeadModel&)> set)
{
    LinkedinLeadModel lead;
    lead.id = 1;
    set(lead);
    return lead;
}

} // namespace

class LinkedinLeadsTest : public LinkedinTest {
protected:
    // Opens the page through the base fixture first, then registers the leads controller and waits
    // until isLoading falls, so a test starts with a settled first page. The wait is checked with
    // EXPECT because GoogleTest's ASSERT macros need a function that returns void.
    LinkedinLeadsController* leadsLoaded()
    {
        main = loaded();
        auto* c = core::put<LinkedinLeadsController>();
        EXPECT_TRUE(spinUntil([c] { return !c->leads.state.isLoading.peek(); }));
        return c;
    }
    // Null until leadsLoaded() has run, so a test that reads it must call that first.
    LinkedinMainController* main = nullptr;
};

TEST(LinkedinLeadsQueryTest, eachFilterAddsItsKeyInOrder)
{
    // The cases fix how values are written: a space becomes "+" and a real plus "%2B", so the
    // search "Ann + Co" is sent as "Ann+%2B+Co". The score levels become "+30", "+60" and "+85",
    // while a level not known goes out as it stands. The comment filter and the last-contacted
    // value "never" add nothing to the query; the client filter below decides those.
    const struct {
        // Filled by position: agent id, status, source, hot score, comment state, last contacted.
        // A case that sets the wrong slot still compiles where the types match, so count the
        // braces when adding one.
        LeadsFilterOptions filters;
        QString search;
        // What must follow the fixed part of the query. It starts with "&", or is empty when the
        // case adds nothing.
        const char* tail;
    } cases[] = {
        { {}, {}, "" },
        { {}, QStringLiteral("Ann + Co"), "&search=Ann+%2B+Co" },
        { { 3, {}, {}, {}, {}, {} }, {}, "&agent=3" },
        { { {}, QStringLiteral("meeting booked"), {}, {}, {}, {} }, {}, "&status=meeting+booked" },
        { { {}, {}, QStringLiteral("grow_page"), {}, {}, {} }, {}, "&source_type=grow_page" },
        { { {}, {}, {}, QStringLiteral("warm"), {}, {} }, {}, "&hot_lead_score=%2B30" },
        { { {}, {}, {}, QStringLiteral("handoff"), {}, {} }, {}, "&hot_lead_score=%2B85" },
        { { {}, {}, {}, QStringLiteral("odd"), {}, {} }, {}, "&hot_lead_score=odd" },
        { { {}, {}, {}, {}, QStringLiteral("posted"), {} }, {}, "" },
        { { {}, {}, {}, {}, {}, QStringLiteral("7d") }, {}, "&connected_at=2026-03-03T12%3A00%3A00.000Z" },
        { { {}, {}, {}, {}, {}, QStringLiteral("24h") }, {}, "&connected_at=2026-03-09T12%3A00%3A00.000Z" },
        { { {}, {}, {}, {}, {}, QStringLiteral("never") }, {}, "" },
        { { 1, QStringLiteral("replied"), QStringLiteral("post_search"), QStringLiteral("hot"), {}, {} },
            QStringLiteral("x"), "&search=x&agent=1&status=replied&source_type=post_search&hot_lead_score=%2B60" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        const QString url = LinkedinLeadsController::leadsUrl(2, c.search, c.filters, kPinnedUtc);
        // Compares only the end of the URL, since the base address in front depends on the
        // environment. As the tail is the last part, a key too many or two keys swapped fails as
        // surely as a missing one.
        EXPECT_TRUE(
            url.endsWith(QStringLiteral("/ai-sdr/leads/?page=2&page_size=20&ordering=-created_at&pipeline_mode=auto"
                                        "&exclude_source_type=inbound")
                + QString::fromLatin1(c.tail)))
            << url.toStdString();
    }
}

TEST(LinkedinLeadsQueryTest, theClientFilterKeepsItsOwnBounds)
{
    // The same instant as kPinnedUtc but in local time, while the leads' times are written in UTC.
    // The window cases hold only if the filter compares instants and not clock readings.
    const QDateTime now = kPinnedUtc.toLocalTime();
    // Writes the time so many hours before the pinned moment as ISO text. A negative count gives a
    // time ahead: ago(-2) is 14:00 UTC on the pinned day.
    const auto ago = [&](qint64 hours) { return kPinnedUtc.addSecs(-hours * 3600).toString(Qt::ISODate); };
    // Score bounds are exclusive: warm drops 30 and takes 31, hot drops 60, handoff takes 86, and
    // a lead with no score fails. Status is trimmed and compared without regard to case, so "
    // Replied " matches "replied", but "meeting_booked" does not match "meeting booked". Source
    // ignores case too.
    const struct {
        const char* name;
        LeadsFilterOptions filters;
        // For the time window, six days ago lies inside "7d" and eight days ago outside; a missing
        // or unreadable time fails it. "never" is the reverse, passing a lead without a time and
        // dropping one acted on an hour ago. A window the filter does not know, here "1y", behaves
        // like a cutoff at the present moment: two hours ahead passes, two hours ago does not.
        LinkedinLeadModel lead;
        bool passes;
    } cases[] = {
        { "warm needs 31", { {}, {}, {}, QStringLiteral("warm"), {}, {} },
            leadWith([](auto& l) { l.hotLeadScore = 30; }), false },
        { "warm 31", { {}, {}, {}, QStringLiteral("warm"), {}, {} }, leadWith([](auto& l) { l.hotLeadScore = 31; }),
            true },
        { "hot 60", { {}, {}, {}, QStringLiteral("hot"), {}, {} }, leadWith([](auto& l) { l.hotLeadScore = 60; }),
            false },
        { "handoff 86", { {}, {}, {}, QStringLiteral("handoff"), {}, {} },
            leadWith([](auto& l) { l.hotLeadScore = 86; }), true },
        { "no score", { {}, {}, {}, QStringLiteral("warm"), {}, {} }, leadWith([](auto&) {}), false },
        { "status trimmed", { {}, QStringLiteral("replied"), {}, {}, {}, {} },
            leadWith([](auto& l) { l.sdrStatus = QStringLiteral(" Replied "); }), true },
        { "spaced is not underscored", { {}, QStringLiteral("meeting booked"), {}, {}, {}, {} },
            leadWith([](auto& l) { l.sdrStatus = QStringLiteral("meeting_booked"); }), false },
        { "agent", { 4, {}, {}, {}, {}, {} }, leadWith([](auto& l) { l.agent = 3; }), false },
        { "source", { {}, {}, QStringLiteral("grow_page"), {}, {}, {} },
            leadWith([](auto& l) { l.sourceType = QStringLiteral("GROW_PAGE"); }), true },
        { "posted", { {}, {}, {}, {}, QStringLiteral("posted"), {} }, leadWith([](auto& l) {
             // A comment's text and its posted flag are set together, and the lead counts as
             // posted.
             l.latestComment = QStringLiteral("Nice");
             l.latestCommentPosted = true;
         }),
            true },
        { "pending", { {}, {}, {}, {}, QStringLiteral("pending"), {} }, leadWith([](auto& l) {
             // The very lead that passes "posted" above, so the two comment states are shown to
             // exclude each other for it.
             l.latestComment = QStringLiteral("Nice");
             l.latestCommentPosted = true;
         }),
            false },
        { "no comment", { {}, {}, {}, {}, QStringLiteral("no_comment"), {} },
            leadWith([](auto& l) { l.latestComment = QString(); }), true },
        { "7d inside", { {}, {}, {}, {}, {}, QStringLiteral("7d") },
            leadWith([&](auto& l) { l.sdrLastActionAt = ago(24 * 6); }), true },
        { "7d outside", { {}, {}, {}, {}, {}, QStringLiteral("7d") },
            leadWith([&](auto& l) { l.sdrLastActionAt = ago(24 * 8); }), false },
        { "7d missing", { {}, {}, {}, {}, {}, QStringLiteral("7d") }, leadWith([](auto&) {}), false },
        { "7d unparsable", { {}, {}, {}, {}, {}, QStringLiteral("7d") },
            leadWith([](auto& l) { l.sdrLastActionAt = QStringLiteral("soon"); }), false },
        { "never", { {}, {}, {}, {}, {}, QStringLiteral("never") }, leadWith([](auto&) {}), true },
        { "never contacted", { {}, {}, {}, {}, {}, QStringLiteral("never") },
            leadWith([&](auto& l) { l.sdrLastActionAt = ago(1); }), false },
        { "other window keeps future", { {}, {}, {}, {}, {}, QStringLiteral("1y") },
            leadWith([&](auto& l) { l.sdrLastActionAt = ago(-2); }), true },
        { "other window drops past", { {}, {}, {}, {}, {}, QStringLiteral("1y") },
            leadWith([&](auto& l) { l.sdrLastActionAt = ago(2); }), false },
    };
    // The loop goes on after a mismatch and prints the case's name, so one run lists all the cases
    // that broke.
    for (const auto& c : cases)
        EXPECT_EQ(LinkedinLeadsController::passes(c.lead, c.filters, now), c.passes) << c.name;
}

TEST(LinkedinLeadsQueryTest, chipsComeInOrderAndAnAgentChipOnlyForALoadedAgent)
{
    // All six filters are set at once, which makes the order of the chips visible.
    const LeadsFilterOptions all { 3, QStringLiteral("messaged"), QStringLiteral("manual_inbound"),
        QStringLiteral("hot"), QStringLiteral("no_comment"), QStringLiteral("30d") };
    // Stands in for the list of loaded agents. It knows id 3 alone and answers with nothing for
    // other ids, as happens for an agent that has not been loaded.
    const auto known = [](qint64 id) -> std::optional<QString> {
        return id == 3 ? std::optional(QStringLiteral("Harbor Sales Desk")) : std::nullopt;
    };
    QStringList labels;
    // Joins key and label into one text, so the single list comparison below covers the keys, the
    // labels, their order and their number.
    for (const AppliedFilter& f : LinkedinLeadsController::chipsFor(all, known))
        labels << f.key + u'=' + f.label;
    EXPECT_EQ(labels,
        (QStringList { "agent=Harbor Sales Desk", "sdr_status=Messages", "source=Manual Inbound", "hot_score=Hot (61+)",
            "comment=No Comment", "last_contacted=Last 30 Days" }));
    LeadsFilterOptions unknown;
    unknown.agentId = 99;
    // Agent 99 is filtered on but has no name to show, so no chip appears, not even one with the
    // bare number.
    EXPECT_TRUE(LinkedinLeadsController::chipsFor(unknown, known).isEmpty());

    // copyWith: not given keeps, none clears.
    const LeadsFilterOptions next
        = all.copyWith({ .sdrStatus = std::optional<QString>(), .hotScore = std::optional(QStringLiteral("warm")) });
    EXPECT_EQ(next.agentId, 3);
    EXPECT_FALSE(next.sdrStatus);
    EXPECT_EQ(next.hotScore, QStringLiteral("warm"));
    EXPECT_EQ(next.lastContacted, QStringLiteral("30d"));
}

TEST_F(LinkedinLeadsTest, pagesToTheEndByTheCountAndListsNoInboundLead)
{
    LinkedinLeadsController* c = leadsLoaded();
    // The exclusion must be in the query itself: the server leaves these leads out, so its count
    // is already without them and paging by that count comes out even.
    EXPECT_EQ(lastQuery(kLeads).queryItemValue(QStringLiteral("exclude_source_type")), QStringLiteral("inbound"));
    EXPECT_EQ(c->leads.state.rowCount(), 20);
    EXPECT_GT(c->leads.state.total.peek(), 100);
    // Narrows the list to one source, so that reading it to the end takes few requests.
    c->applyFilters(c->filters.peek().copyWith({ .source = std::optional(QStringLiteral("build_search")) }));
    ASSERT_TRUE(spinUntil([c] { return !c->leads.state.isLoading.peek(); }));
    const qint64 total = c->leads.state.total.peek();
    // With 20 rows to a page, a total between 21 and 59 means two or three pages. Less would leave
    // the loop below with nothing to do, and more would only make the test slow.
    ASSERT_GT(total, 20);
    ASSERT_LT(total, 60);
    // Passing true asks for the page after the last one loaded. Each load is awaited before
    // hasMore is read again, because a next page asked for during a load is dropped.
    while (c->leads.state.hasMore.peek())
        await(c->fetchLeads(true));
    EXPECT_EQ(c->leads.state.rowCount(), total);
    // The client filter runs over rows the server has already filtered. Equal sizes show that the
    // two agree and that no row is counted but hidden.
    EXPECT_EQ(c->filteredLeads.peek().size(), total);
    for (const LinkedinLeadModel& lead : c->filteredLeads.peek())
        EXPECT_EQ(lead.sourceType, QStringLiteral("build_search"));
    // Past the end nothing more is asked for.
    const int asked = calls(kLeads);
    // hasMore is false by now, so the call must return without a request; the count taken just
    // before proves it.
    await(c->fetchLeads(true));
    EXPECT_EQ(calls(kLeads), asked);
}

TEST_F(LinkedinLeadsTest, filterChangesDuringALoadBecomeOneLaterLoad)
{
    LinkedinLeadsController* c = leadsLoaded();
    const int before = calls(kLeads);
    // Holds the next answer back, so the load is still open while the filters change below.
    server().delayNext(kLeads, 600);
    // Starts the load without awaiting it, which lets the test go on while the request is open.
    QCoro::connect(c->fetchLeads(), c, [] {});
    // Goes on only when the server has seen the request. Otherwise the changes below could come
    // before the load and test nothing.
    ASSERT_TRUE(spinUntil([&] { return calls(kLeads) == before + 1; }));
    for (const char* status : { "warmed", "connected", "replied" })
        c->applyFilters(c->filters.peek().copyWith({ .sdrStatus = std::optional(QString::fromLatin1(status)) }));
    // A next page asked for meanwhile is dropped.
    QCoro::connect(c->fetchLeads(true), c, [] {});
    // The follow-up load begins only once the delayed one has ended, so the wait goes in steps:
    // open answers, then isLoading, then open answers again. A single wait could stop between the
    // two loads.
    ASSERT_TRUE(testing_support::waitForAnswers());
    ASSERT_TRUE(spinUntil([c] { return !c->leads.state.isLoading.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    // One request for the delayed load and one for the three filter changes together. Had each
    // call sent its own, there would be five.
    EXPECT_EQ(calls(kLeads), before + 2);
    // The later load takes the filters as they stand when it starts, so it carries the last of the
    // three statuses, and it asks for page 1 because the list has changed.
    EXPECT_EQ(lastQuery(kLeads).queryItemValue(QStringLiteral("status")), QStringLiteral("replied"));
    EXPECT_EQ(lastQuery(kLeads).queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
}

TEST_F(LinkedinLeadsTest, aFailedPageSaysWhyAndAFailedNextPageGivesItsNumberBack)
{
    LinkedinLeadsController* c = leadsLoaded();
    server().failNext(kLeads, 500);
    await(c->fetchLeads(true));
    // The page number must go back from 2 to 1 on failure. If it stayed at 2, the next request
    // would ask for page 3 and rows 21 to 40 would never be loaded.
    EXPECT_EQ(c->leads.state.page.peek(), 1);
    EXPECT_EQ(c->leads.state.rowCount(), 20);
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("The server ran into a problem. Try again in a moment.")));
    // The answer now arrives but its body cannot be parsed, which has wording of its own, apart
    // from that of an error status.
    server().malformNext(kLeads);
    await(c->fetchLeads());
    // Looks at the newest message only, since the failure from the step before is still in the
    // list.
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("The server's answer could not be read."));
}

// With the server gone a load says why in the program's words, the rows it
// held stay, and no next page is asked for after it until a first page
// loads; a failed next page is asked for again.
TEST_F(LinkedinLeadsTest, aLoadWithTheServerGoneSaysWhyKeepsTheRowsAndAsksForNoNextPage)
{
    LinkedinLeadsController* c = leadsLoaded();
    ASSERT_EQ(c->leads.state.rowCount(), 20);
    ASSERT_TRUE(c->leads.state.hasMore.peek());
    // A copy of the rows before the failure, to show later that the same leads are still held and
    // not merely as many.
    const QList<LinkedinLeadModel> held = c->filteredLeads.peek();
    // Kept because the address is changed for the whole program and has to be put back before the
    // second half.
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    await(c->fetchLeads());
    // The same words go to two places: the state, which keeps them until a load succeeds, and a
    // toast.
    EXPECT_EQ(c->leads.state.error.peek(), failure_text::unreachable());
    EXPECT_EQ(toasts->failures().last(), failure_text::unreachable());
    EXPECT_EQ(c->leads.state.rowCount(), 20) << "the rows held stay";
    ASSERT_EQ(c->filteredLeads.peek().size(), 20);
    EXPECT_EQ(c->filteredLeads.peek().front().id, held.front().id);

    testing_support::useBaseUrl(base);
    // Starts the count afresh with the server back, so the 0 expected below comes from the
    // controller holding back and not from a request that could not arrive.
    server().resetCounts();
    await(c->fetchLeads(true));
    // loadUntil(40) would need page 2, as 20 rows are held. It must obey the same stop as a direct
    // request for the next page, or a scrolling view could load past the failure.
    await(c->leads.loadUntil(40));
    EXPECT_EQ(calls(kLeads), 0) << "a next page asked for after a failed first one";
    // Once a first page loads, the pages follow again; a failed one is tried again.
    await(c->fetchLeads());
    ASSERT_TRUE(c->leads.state.error.peek().isEmpty());
    server().failNext(kLeads, 502);
    await(c->fetchLeads(true));
    EXPECT_FALSE(c->leads.state.error.peek().isEmpty());
    EXPECT_EQ(c->leads.state.rowCount(), 20);
    await(c->fetchLeads(true));
    // Page 1, page 2 that fails with 502, and page 2 again. The failed next page does not block
    // the one after it, unlike a failed first page.
    EXPECT_EQ(calls(kLeads), 3);
    EXPECT_EQ(lastQuery(kLeads).queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    // Twenty rows kept from page 1 and twenty from the repeated page 2, so the failed try added
    // none.
    EXPECT_EQ(c->leads.state.rowCount(), 40);
}

TEST_F(LinkedinLeadsTest, aPauseTheServerNoLongerTakesTheSessionForSaysSo)
{
    LinkedinLeadsController* c = leadsLoaded();
    const LinkedinLeadModel lead = c->filteredLeads.peek().front();
    // Arms the failure on this one lead's path, the one the pause request is sent to.
    server().failNext("/ai-sdr/leads/" + std::to_string(lead.id) + "/", 401, 2);
    await(c->togglePauseLead(lead));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Your session has expired. Sign in again."));
    // The pause must not show as done when the server refused it, so the lead in the list still
    // carries the flag it had.
    EXPECT_EQ(c->filteredLeads.peek().front().agentPaused, lead.agentPaused);
}

TEST_F(LinkedinLeadsTest, pauseTakesOnlyTwoHundredOrTwoHundredTwoAndReplacesTheLead)
{
    LinkedinLeadsController* c = leadsLoaded();
    const LinkedinLeadModel lead = c->filteredLeads.peek().front();
    const std::string path = "/ai-sdr/leads/" + std::to_string(lead.id) + "/";
    // HTTP counts 201 as a success, yet the pause accepts only 200 and 202. Any looser check for
    // "2xx" would let this case through and flip the flag.
    server().failNext(path, 201);
    await(c->togglePauseLead(lead));
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("Failed to update (201)")));
    EXPECT_EQ(c->filteredLeads.peek().front().agentPaused, lead.agentPaused);
    // Passes the same copy as before. As the first try changed nothing, its flag is still the
    // current one and the request must carry the opposite.
    await(c->togglePauseLead(lead));
    EXPECT_EQ(lastBody(path.c_str(), "PATCH").at("agent_paused").as_bool(), !lead.agentPaused);
    EXPECT_EQ(c->filteredLeads.peek().front().agentPaused, !lead.agentPaused);
    // The lead lives in two lists, the loaded rows and the filtered ones. Both must get the new
    // record, or the flag would jump back when the filter is applied again.
    EXPECT_EQ(c->leads.state.rows.peek().front().agentPaused, !lead.agentPaused);
}

TEST_F(LinkedinLeadsTest, aPartialBulkDeleteRemovesOnlyWhatTheServerDeletedAndSaysSo)
{
    LinkedinLeadsController* c = leadsLoaded();
    // Lead 1007 is one the server refuses to delete.
    while (!c->leads.state.find(1007) && c->leads.state.hasMore.peek())
        await(c->fetchLeads(true));
    ASSERT_TRUE(c->leads.state.find(1007));
    // The refused lead stands between two that can be deleted, so a delete that stopped at the
    // first refusal would report one done and not two.
    const QList<qint64> ids { c->leads.state.rows.peek()[0].id, 1007, c->leads.state.rows.peek()[1].id };
    for (qint64 id : ids)
        c->toggleLeadSelection(id);
    const qint64 total = c->leads.state.total.peek();
    // The outcome splits the ids into those deleted and those refused, and the checks below follow
    // both to the toast, the total and the selection.
    const BulkOutcome outcome = await(c->deleteRows(c->leads.state.selectedIds.peek()));
    EXPECT_EQ(outcome.done.size(), 2);
    EXPECT_EQ(outcome.failed, (QList<qint64> { 1007 }));
    // The delete is followed by a reload, which is waited for so that the total and the page read
    // below are the final ones.
    ASSERT_TRUE(spinUntil([c] { return !c->leads.state.isLoading.peek(); }));
    EXPECT_TRUE(toasts->failures().contains(QStringLiteral("2 deleted, 1 failed")));
    EXPECT_EQ(c->leads.state.total.peek(), total - 2);
    // The refused lead leaves the selection as well, so a second delete does not take it along
    // unseen.
    EXPECT_TRUE(c->leads.state.selectedIds.peek().isEmpty());
    EXPECT_FALSE(main->isDeleting.peek());
    // The reload shows the refused lead again (it is far down the list; page 1 is reloaded).
    EXPECT_EQ(c->leads.state.page.peek(), 1);
    EXPECT_FALSE(c->leads.state.find(ids[0]));
}

TEST_F(LinkedinLeadsTest, theExportSetKeepsChosenLeadsTheFilterHides)
{
    LinkedinLeadsController* c = leadsLoaded();
    const QList<LinkedinLeadModel> rows = c->leads.state.rows.peek();
    // Chosen in the order third, first, while the set is expected in the order first, third: the
    // export follows the list and not the order of the clicks.
    c->toggleLeadSelection(rows[2].id);
    c->toggleLeadSelection(rows[0].id);
    // Sets the filtered list by hand to one lead that is not chosen, so both chosen ones are
    // hidden from view.
    c->filteredLeads.assign({ rows[5] });
    const QList<LinkedinLeadModel> set = c->exportSet();
    ASSERT_EQ(set.size(), 2);
    EXPECT_EQ(set[0].id, rows[0].id);
    EXPECT_EQ(set[1].id, rows[2].id);
    c->clearSelection();
    // With nothing chosen the set falls back to the filtered list, which still holds the one lead
    // assigned above.
    EXPECT_EQ(c->exportSet().size(), 1);
}

TEST_F(LinkedinLeadsTest, theListIsScopedToTheBearersAgents)
{
    LinkedinLeadsController* c = leadsLoaded();
    for (const LinkedinLeadModel& lead : c->leads.state.rows.peek())
        EXPECT_NE(lead.agent, 2);
    // Goes past the controller straight to the server. Another bearer's agent gives an empty list
    // with a count of 0 and not an error, while an agent that is not a number is refused with 400.
    const auto foreign = rawGet("/ai-sdr/leads/?agent=2");
    ASSERT_TRUE(foreign);
    EXPECT_NE(foreign->body.find("\"count\":0"), std::string::npos);
    const auto bad = rawGet("/ai-sdr/leads/?agent=x");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
}
