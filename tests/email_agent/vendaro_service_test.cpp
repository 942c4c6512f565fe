// The outreach agent's server calls against the stand-in: what each gives on
// success, on another status, on an unreadable answer and on a broken
// connection, and what the stand-in refuses.

#include "vendaro_fixture.h"

using testing_support::await;
using testing_support::RawHttpPeer;

namespace {

// What a raising read came back with: its rows, or -1 when it raised.
template <class T> int rowsOrRaised(const Result<QList<T>>& r)
{
    // An empty list gives 0 here, so it stays apart from the -1 of a failure. The value is touched
    // after ok() has held, because a failed result has none to read.
    return r.ok() ? int(r.value->size()) : -1;
}

struct RaisingRead {
    const char* name;
    const char* path;
    std::function<int()> call;
    int seeded;
};

// Each closure holds its own copy of the service, because the local one is gone by the time a test
// runs the calls.
std::vector<RaisingRead> raisingReads()
{
    const VendaroV2Service s;
    return {
        { "getEmails", "/outreach/emails/", [s] { return rowsOrRaised(await(s.getEmails())); }, 300 },
        { "getPeoples", "/outreach/discovered-peoples/", [s] { return rowsOrRaised(await(s.getPeoples())); }, 150 },
        { "getCompanies", "/outreach/discovered-companies/", [s] { return rowsOrRaised(await(s.getCompanies())); },
            60 },
        { "getSenders", "/outreach/senders/", [s] { return rowsOrRaised(await(s.getSenders())); }, 3 },
        { "getTemplates", "/templates/", [s] { return rowsOrRaised(await(s.getTemplates())); }, 3 },
        { "getConfig", "/outreach/config/",
            [s] {
                // The configuration comes as an optional inside the result, not as a list. It is
                // turned into 1 for one found, 0 for a success with none and -1 for a failure, so
                // that it fits the same table as the lists.
                const auto r = await(s.getConfig());
                return r.ok() ? int(r.value->has_value()) : -1;
            },
            1 },
    };
}

} // namespace

// Every status but a GET's 200 is the read's failure, as every GET is judged:
// a refusal, a 401 that stands after the session's renewal, an empty 204
// and a 201 are never an empty list.
TEST_F(VendaroTest, raisingReadsRaiseOnAnyOtherStatusAndOnAnUnreadableAnswer)
{
    // The count is the number of answers in a row that are spoiled. With 1 for the 401, the
    // request repeated after the renewal would get the good answer and the read would give its
    // rows instead of failing.
    const struct {
        int status;
        int count; // a 401 is asked again once the session is renewed
    } failures[] = { { 500, 1 }, { 502, 1 }, { 429, 1 }, { 401, 2 }, { 204, 1 }, { 201, 1 } };
    for (const RaisingRead& read : raisingReads()) {
        SCOPED_TRACE(read.name);
        // The read has to work first. Without this check a -1 below could come from a read that
        // fails for any reason at all.
        EXPECT_EQ(read.call(), read.seeded);
        for (const auto& f : failures) {
            SCOPED_TRACE(f.status);
            server().failNext(read.path, f.status, f.count);
            EXPECT_EQ(read.call(), -1) << "another status is a failure, not an empty list";
        }
        server().malformNext(read.path);
        EXPECT_EQ(read.call(), -1) << "an unreadable answer reaches the caller";
        // One request used up the unreadable answer, so the seeded rows are back. This also shows
        // that the failures before it, the two 401s among them, leave the read usable.
        EXPECT_EQ(read.call(), read.seeded);
    }
    // The failure says why, in the words every GET's failure has.
    const VendaroV2Service s;
    // The 204 is named by its number in a general sentence, while the 401 has a sentence of its
    // own that tells the user what to do.
    server().failNext("/outreach/emails/", 204);
    EXPECT_EQ(await(s.getEmails()).error, QStringLiteral("The server answered with an unexpected status (204)."));
    server().failNext("/outreach/emails/", 401, 2);
    EXPECT_EQ(await(s.getEmails()).error, QStringLiteral("Your session has expired. Sign in again."));
    server().failNext("/outreach/emails/", 500);
    // For a 500 the wording is left open here; what counts is that the caller has something to
    // show.
    EXPECT_FALSE(await(s.getEmails()).error.isEmpty());
}

TEST_F(VendaroTest, raisingReadsRaiseOnABrokenConnectionOrAnAnswerWithoutResults)
{
    RawHttpPeer peer;
    testing_support::useBaseUrl(peer.baseUrl());
    for (const RaisingRead& read : raisingReads()) {
        SCOPED_TRACE(read.name);
        // The header promises 400 bytes and 13 follow, so the transfer falls short although its
        // status is 200.
        peer.setAnswer(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n{\"results\": ["));
        EXPECT_EQ(read.call(), -1);
        // This is whole, valid JSON under a 200, but it has no `results`. A raising read takes
        // that as a failure, even with a count of 0 beside it.
        peer.setAnswer(RawHttpPeer::answer(200, "application/json", R"({"count": 0})"));
        EXPECT_EQ(read.call(), -1);
    }
    // The absorbing reads give their fallback for the same answers; the
    // timeline reads a missing `results` as empty, the runs and the log do not.
    const VendaroV2Service s;
    // The peer repeats its last answer until it is given another, so these three reads still get
    // the body with nothing but a count.
    EXPECT_TRUE(await(s.getActivityTimeline()).rows.isEmpty());
    EXPECT_TRUE(await(s.getActivityRuns()).rows.isEmpty());
    EXPECT_EQ(await(s.getLogs(QStringLiteral("all"), 20)).total, 0);
    // The count says 3 while the list is null. The log's total must still be 0, so the count is
    // not taken over from an answer whose list cannot be used.
    peer.setAnswer(RawHttpPeer::answer(200, "application/json", R"({"results": null, "count": 3})"));
    EXPECT_TRUE(await(s.getActivityTimeline()).rows.isEmpty());
    EXPECT_EQ(await(s.getLogs(QStringLiteral("all"), 20)).total, 0);
}

// A record of a raising read's list that cannot be read is left out and
// counted, as the pages read their rows; the records beside it stay. A
// `results` of another kind is still the answer's failure.
TEST_F(VendaroTest, raisingReadsKeepTheirReadableRecordsAndCountTheOthers)
{
    // The results text is a pattern in which each %1 becomes the readable person below. The rows
    // and unreadable numbers are the split expected from it: in "[null, %1, 7, [1]]" one of four
    // records is kept and three are counted.
    struct Case {
        const char* name;
        const char* results;
        int rows; // -1: the read fails
        qint64 unreadable;
    };
    // A person needs its id and its creation time.
    const char* good = R"({"id": 2, "name": "Ana", "created_on": "2025-01-07"})";
    const Case cases[] = {
        { "all readable", "[%1, %1]", 2, 0 },
        { "one without its creation time", R"([%1, {"id": 3, "name": "Bo"}])", 1, 1 },
        { "a null, a number and a list", "[null, %1, 7, [1]]", 1, 3 },
        { "a person without an id", R"([{"id": null, "created_on": "2025-01-07"}, %1])", 1, 1 },
        { "none readable", R"([7, {"id": 4}])", 0, 2 },
        { "results of another kind", R"({"id": 2})", -1, 0 },
    };
    RawHttpPeer peer;
    testing_support::useBaseUrl(peer.baseUrl());
    const VendaroV2Service s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner arg puts the person into the pattern, and the outer one puts the finished list
        // into the body. Every %1 is replaced, so "[%1, %1]" gives two people; a pattern without a
        // %1 passes through unchanged, with a warning from Qt in the log.
        const QByteArray body = QStringLiteral(R"({"results": %1})")
                                    .arg(QString::fromLatin1(c.results).arg(QString::fromLatin1(good)))
                                    .toUtf8();
        peer.setAnswer(RawHttpPeer::answer(200, "application/json", body));
        const auto people = await(s.getPeoples());
        EXPECT_EQ(rowsOrRaised(people), c.rows);
        // The count is checked for the failing case too: there it is 0, since a `results` that is
        // no list has no records to count.
        EXPECT_EQ(people.unreadable, c.unreadable);
        // With 0 rows there is no first record, and with -1 there is no list at all, so the name
        // is looked at when at least one row was kept.
        if (c.rows > 0)
            EXPECT_EQ(people.value->first().name, QStringLiteral("Ana"));
    }
    // The senders and templates lists read the same way.
    peer.setAnswer(RawHttpPeer::answer(200, "application/json", R"({"results": [{"id": 4}, {"id": "x"}, 3]})"));
    // Of the three records the one with the number 4 as its id is kept; the id given as text and
    // the bare 3 are counted. Both lists are read from this same answer.
    const auto senders = await(s.getSenders());
    EXPECT_EQ(rowsOrRaised(senders), 1);
    EXPECT_EQ(senders.unreadable, 2);
    const auto templates = await(s.getTemplates());
    EXPECT_EQ(rowsOrRaised(templates), 1);
    EXPECT_EQ(templates.unreadable, 2);
}

TEST_F(VendaroTest, aConfigurationListGivesItsFirstOrNone)
{
    RawHttpPeer peer(RawHttpPeer::answer(200, "application/json", R"({"results": []})"));
    testing_support::useBaseUrl(peer.baseUrl());
    const VendaroV2Service s;
    // Two levels have to be told apart: the result says whether the read worked, and the optional
    // inside it says whether there was a configuration. An empty list is a success with nothing in
    // it.
    auto none = await(s.getConfig());
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value->has_value());
    peer.setAnswer(RawHttpPeer::answer(200, "application/json", R"({"results": [{"id": 9}, {"id": 10}]})"));
    // Of the two configurations, 9 and 10, the first in the server's order is the one given.
    auto first = await(s.getConfig());
    ASSERT_TRUE(first.ok() && first.value->has_value());
    EXPECT_EQ((*first.value)->id, 9);
}

TEST_F(VendaroTest, bodiesAreReadAsUtf8WhateverTheirDeclaredCharset)
{
    // The bytes are UTF-8 while the header declares another charset. If the header were followed,
    // each of the two accented letters would turn into two wrong characters and the name would not
    // match.
    const QByteArray body
        = QStringLiteral(R"({"results": [{"id": 1, "name": "Søren Müller", "created_on": "2025-01-07"}]})").toUtf8();
    RawHttpPeer peer(RawHttpPeer::answer(200, "application/json; charset=iso-8859-1", body));
    testing_support::useBaseUrl(peer.baseUrl());
    const auto people = await(VendaroV2Service().getPeoples());
    ASSERT_TRUE(people.ok());
    ASSERT_EQ(people.value->size(), 1);
    EXPECT_EQ(people.value->first().name, QStringLiteral("Søren Müller"));
}

TEST_F(VendaroTest, absorbingReadsGiveTheirFallbackOnEveryFailure)
{
    const VendaroV2Service s;
    // The untouched answers are checked first, together with the queries that brought them; the
    // spoiled ones follow in the loop below.
    const ActivityLogPage page = await(s.getLogs(QStringLiteral("all"), 20));
    EXPECT_EQ(page.entries.size(), 20);
    EXPECT_GT(page.total, 20);
    // The filter "all" adds no level parameter, whereas "error" adds one at the end. The raw text
    // is compared, so the order of the parameters is pinned as well.
    EXPECT_EQ(lastRawQuery(kLogs), QStringLiteral("page=1&page_size=20"));
    const ActivityLogPage errors = await(s.getLogs(QStringLiteral("error"), 20));
    EXPECT_EQ(lastRawQuery(kLogs), QStringLiteral("page=1&page_size=20&level=error"));
    for (const ActivityLogEntry& e : errors.entries)
        EXPECT_EQ(e.level, QStringLiteral("error"));
    EXPECT_EQ(await(s.getActivityTimeline()).rows.size(), 20);
    const auto summary = await(s.getActivitySummary());
    ASSERT_TRUE(summary);
    // The summary and the unfiltered page describe the same log, so their totals must agree. The
    // page filtered by error is no measure for this.
    EXPECT_EQ(summary->total, page.total);
    EXPECT_EQ(await(s.getActivityRuns()).rows.size(), 6);
    EXPECT_EQ(await(s.getAvailableGmailAccounts()).rows.size(), 2);

    // Each path is spoiled twice, first by a 500 and then by an unreadable body. Both have to end
    // in the same fallback, which is an empty list, or no summary at all.
    for (const char* path : { kLogs, kTimeline, kSummary, kRuns }) {
        SCOPED_TRACE(path);
        for (int round = 0; round < 2; ++round) {
            if (round == 0)
                server().failNext(path, 500);
            else
                server().malformNext(path);
            // The path is a plain character pointer; wrapped in a std::string it is compared by
            // its text and not by its address.
            if (std::string(path) == kLogs)
                EXPECT_TRUE(await(s.getLogs(QStringLiteral("all"), 20)).entries.isEmpty());
            else if (std::string(path) == kTimeline)
                EXPECT_TRUE(await(s.getActivityTimeline()).rows.isEmpty());
            else if (std::string(path) == kSummary)
                EXPECT_FALSE(await(s.getActivitySummary()));
            else
                EXPECT_TRUE(await(s.getActivityRuns()).rows.isEmpty());
        }
    }
}

// The absorbing reads keep the readable records of their lists and count
// the others, as the raising reads do; the fallback of a failure stays.
TEST_F(VendaroTest, absorbingReadsKeepTheirReadableRecordsAndCountTheOthers)
{
    const VendaroV2Service s;
    // On an empty list value(0) gives a default run instead of reading out of range, and the check
    // below then stops the test. A real run is needed because its log lines are read in the table.
    const QString run = await(s.getActivityRuns()).rows.value(0).runId;
    ASSERT_FALSE(run.isEmpty());
    using Counted = std::pair<qsizetype, qint64>; // rows, unreadable
    // This fits every answer that has rows and unreadable. The log page calls its rows entries, so
    // its line in the table builds the pair itself.
    const auto counted = [](const auto& read) { return Counted(read.rows.size(), read.unreadable); };
    const struct {
        const char* name;
        const char* path;
        std::function<Counted()> call;
    } reads[] = {
        { "getActivityTimeline", kTimeline, [&] { return counted(await(s.getActivityTimeline())); } },
        { "getActivityRuns", kRuns, [&] { return counted(await(s.getActivityRuns())); } },
        { "getRunLogs", kLogs, [&] { return counted(await(s.getRunLogs(run, QStringLiteral("send")))); } },
        { "getAvailableGmailAccounts", "/outreach/senders/available-gmail/",
            [&] { return counted(await(s.getAvailableGmailAccounts())); } },
        { "getLogs", kLogs,
            [&] {
                const ActivityLogPage page = await(s.getLogs(QStringLiteral("all"), 20));
                return Counted(page.entries.size(), page.unreadable);
            } },
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.name);
        // The untouched answer sets the measure, so the table needs no row counts of its own. At
        // least two rows must be there because two are spoiled next.
        const Counted whole = read.call();
        ASSERT_GE(whole.first, 2);
        EXPECT_EQ(whole.second, 0);
        server().rewriteNext(read.path, [](const std::string& body) { return testing_support::spoilRows(body, 2); });
        EXPECT_EQ(read.call(), Counted(whole.first - 2, 2));
        server().malformNext(read.path);
        EXPECT_EQ(read.call(), Counted(0, 0)) << "an unreadable answer: the fallback";
    }
}

TEST_F(VendaroTest, theRunLogQueryEncodesItsValues)
{
    const VendaroV2Service s;
    const auto runs = await(s.getActivityRuns()).rows;
    ASSERT_FALSE(runs.isEmpty());
    // The run's id is taken from the server's list, so that the query has lines to find.
    const auto lines = await(s.getRunLogs(runs.first().runId, QStringLiteral("send"))).rows;
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_EQ(lastQuery(kLogs).queryItemValue(QStringLiteral("page_size")), QStringLiteral("100"));
    // An event name is server text: it cannot add a parameter of its own.
    EXPECT_TRUE(await(s.getRunLogs(QStringLiteral("run 1"), QStringLiteral("send&level=error"))).rows.isEmpty());
    // The space becomes %20, the & becomes %26 and the = becomes %3D. A bare & would end the event
    // and start a level parameter. The decoded query would not show this difference, hence the raw
    // one.
    EXPECT_EQ(lastRawQuery(kLogs), QStringLiteral("run_id=run%201&event=send%26level%3Derror&page_size=100"));
}

TEST_F(VendaroTest, writesSucceedOnTheirStatusesOnly)
{
    const VendaroV2Service s;
    // Sender: created, paused, removed.
    json::Object sender;
    // The steps build on one another: the sender made here is found in the list, changed, removed,
    // and then must be gone.
    sender["sender_type"] = "resend";
    sender["email"] = "hello@harborpine.example";
    sender["resend_api_key"] = "re_test_123456";
    sender["daily_capacity"] = 25;
    EXPECT_TRUE(await(s.createSender(sender)));
    EXPECT_FALSE(await(s.createSender(sender))) << "the same address twice";
    const auto senders = await(s.getSenders());
    ASSERT_TRUE(senders.ok());
    // Three senders are seeded and one was added; the refused duplicate left nothing behind. The
    // new one stands last, which is how its id is found.
    ASSERT_EQ(senders.value->size(), 4);
    const qint64 id = senders.value->last().id;
    EXPECT_TRUE(await(s.updateSender(id, json::Object { { "is_active", false } })));
    EXPECT_FALSE(await(s.updateSender(id, json::Object { { "is_active", "no" } })));
    server().failNext(("/outreach/senders/" + std::to_string(id) + "/").c_str(), 204);
    EXPECT_FALSE(await(s.updateSender(id, json::Object { { "is_active", true } }))) << "PATCH succeeds on 200 only";
    EXPECT_TRUE(await(s.deleteSender(id)));
    EXPECT_FALSE(await(s.deleteSender(id))) << "gone";
    EXPECT_FALSE(await(s.deleteSender(4))) << "another business's sender";

    // Configuration: typed keys only, this business only.
    EXPECT_TRUE(await(s.updateConfig(4, json::Object { { "max_emails", 75 } })));
    EXPECT_FALSE(await(s.updateConfig(4, json::Object { { "max_emails", 75.0 } })));
    EXPECT_FALSE(await(s.updateConfig(4, json::Object { { "active", "yes" } })));
    EXPECT_FALSE(await(s.updateConfig(5, json::Object { { "active", true } })));

    // The draft run answers 202.
    const auto draft = await(s.runDraft());
    ASSERT_TRUE(draft);
    EXPECT_TRUE(draft->contains("detail"));
    server().failNext(kDraft, 400);
    EXPECT_FALSE(await(s.runDraft()));

    // Warm-up: the reply as it is; an unknown sender is refused.
    json::Object warmup;
    warmup["sender_id"] = 1;
    // One address is good and one is not. The call as a whole still succeeds, and the reply counts
    // one sent and one failed.
    warmup["recipients"] = json::Array { "friend@harborpine.example", "not an address" };
    warmup["subject"] = "Hello";
    warmup["body"] = "Please reply.";
    const auto sent = await(s.sendWarmup(warmup));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->at("sent").as_int64(), 1);
    EXPECT_EQ(sent->at("failed").as_int64(), 1);
    // Sender 4 exists, but it is the other business's sender that could not be deleted above.
    warmup["sender_id"] = 4;
    EXPECT_FALSE(await(s.sendWarmup(warmup)));

    // Generation and preview.
    json::Object input;
    input["your_company_name"] = "Harbor & Pine";
    input["your_service"] = "freight audits";
    const auto generated = await(s.generateTemplates(input));
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->size(), 3);
    // A service made of blanks counts as missing, although the company's name is still set from
    // before.
    input["your_service"] = " ";
    EXPECT_FALSE(await(s.generateTemplates(input)));
    const auto preview = await(s.aiPreview(json::Object { { "subject", "Hi {{first_name}}" }, { "body", "" } }));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->at("preview_subject").as_string(), "Hi Alex");

    // An OUTREACH template.
    json::Object templ { { "template_name", "Mine" }, { "template_subject", "S" }, { "template_body", "B" },
        { "is_default", false }, { "template_variables", json::Object { { "ai_blocks", json::Object() } } },
        { "template_type", "OUTREACH" } };
    EXPECT_TRUE(await(s.createTemplate(templ)));
    const auto templates = await(s.getTemplates());
    ASSERT_TRUE(templates.ok());
    // Three templates are seeded and one was created. The three generated above are not among
    // them, so generating gives drafts without storing them.
    EXPECT_EQ(templates.value->size(), 4);
}

TEST_F(VendaroTest, writeRepliesAreCheckedAsTheirCallersReadThem)
{
    RawHttpPeer peer;
    testing_support::useBaseUrl(peer.baseUrl());
    const VendaroV2Service s;
    const json::Object templ { { "template_name", "T" } };
    struct Case {
        int status;
        const char* body;
        bool created;
    };
    // Status and body both decide. 200 and 201 pass and 202 does not; a `success` that is missing
    // or null passes, while false, a text, or a body that is not JSON means not created even under
    // a 201.
    for (const Case& c : { Case { 201, R"({"success": false})", false }, Case { 201, "{}", true },
             Case { 200, R"({"success": null})", true }, Case { 201, "<html>ok</html>", false },
             Case { 201, R"({"success": "yes"})", false }, Case { 202, "{}", false } }) {
        SCOPED_TRACE(c.body);
        peer.setAnswer(RawHttpPeer::answer(c.status, "application/json", c.body));
        EXPECT_EQ(await(s.createTemplate(templ)), c.created);
    }
    // The answer is valid JSON under a 200, but a list where the import reads an object, so it
    // counts as failed.
    peer.setAnswer(RawHttpPeer::answer(200, "application/json", "[1, 2]"));
    EXPECT_FALSE(await(s.importContacts(json::Array { json::Object { { "email", "a@b.example" } } })));
    // A null list is a success with no templates: the optional is set and the list in it is empty.
    // The 500 below leaves the optional itself unset.
    peer.setAnswer(RawHttpPeer::answer(201, "application/json", R"({"templates": null})"));
    const auto none = await(s.generateTemplates(json::Object()));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    peer.setAnswer(RawHttpPeer::answer(500, "application/json", "{}"));
    EXPECT_FALSE(await(s.generateTemplates(json::Object())));
    peer.setAnswer(RawHttpPeer::answer(202, "application/json", R"({"detail": "queued"})"));
    EXPECT_TRUE(await(s.runDraft()));
    EXPECT_FALSE(await(s.aiPreview(json::Object()))) << "202 is a success for the draft run only";
    // The same empty 204 is a success for a removal and a failure for an update, which needs a
    // 200.
    peer.setAnswer(RawHttpPeer::answer(204, "application/json", ""));
    EXPECT_TRUE(await(s.deleteSender(1)));
    EXPECT_FALSE(await(s.updateSender(1, json::Object())));
}
