// The outreach agent's records: each case is one object and whether it
// reads, with what it must read as. A text, flag or optional value of
// another kind reads as missing; a figure of another kind, a required key or
// a block of the wrong shape fails the record.

#include "models/vendaro_v2/vendaro_v2_records.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Feeds short JSON texts to the outreach record types and checks whether each one reads and what
// its fields then hold. A test lists its cases in one table per type; runCases turns each text
// into an object through objectOf, hands it to the type's own fromJson and runs the case's check
// on the result. The cases share no state, so their order does not matter. Together they draw the
// line between a value that falls back to missing and one that refuses the whole record.
json::Object objectOf(const char* text)
{
    auto o = json::parseObject(QByteArray(text));
    // A text that is no JSON object is a mistake in the case table. It is reported here with the
    // text itself, and the empty object returned below lets the case go on without reading an
    // absent value.
    EXPECT_TRUE(o.has_value()) << text;
    return o.value_or(json::Object());
}

// One row of a table. The check may be left out of the braces; it is then an empty std::function,
// which runCases tests for before calling.
template <class T> struct ReadCase {
    const char* name;
    const char* json;
    bool reads;
    std::function<void(const T&)> check; // none: only whether it reads
};

// T must offer a static fromJson that takes the object and a place for the reason, and returns
// something with has_value, as std::optional does.
template <class T> void runCases(const std::vector<ReadCase<T>>& cases)
{
    for (const auto& c : cases) {
        // The assertions of this loop sit on the same lines for each row, so the case's name has
        // to be added to a failure to tell which row it came from.
        SCOPED_TRACE(c.name);
        QString error;
        const auto record = T::fromJson(objectOf(c.json), &error);
        // ASSERT leaves runCases only: the remaining rows of this table are skipped, while a test
        // with several tables goes on to its next one.
        ASSERT_EQ(record.has_value(), c.reads) << c.json;
        if (!c.reads) {
            // A refused record must also give its reason; an empty one fails the case even where
            // the refusal was expected.
            EXPECT_FALSE(error.isEmpty());
        }
        // A refused record has nothing to look at, and calling an empty check would throw
        // std::bad_function_call, so both are tested first.
        if (record && c.check)
            c.check(*record);
    }
}

} // namespace

TEST(VendaroRecords, senders)
{
    runCases<VendaroV2Sender>({
        { "only an id", R"({"id": 4})", true,
            [](const VendaroV2Sender& s) {
                EXPECT_EQ(s.id, 4);
                EXPECT_TRUE(s.senderType.isEmpty());
                EXPECT_TRUE(s.email.isEmpty());
                EXPECT_FALSE(s.isActive);
                EXPECT_EQ(s.dailyCapacity, 0);
                EXPECT_FALSE(s.isWarming);
                // None of these five may hold a value; || joins their presence into one flag, so a
                // single expectation covers them.
                EXPECT_FALSE(s.smtpHost || s.smtpPort || s.smtpSecurity || s.gmailIntegrationId || s.lastSend);
                EXPECT_TRUE(s.warmingRule.isEmpty());
                // Not each missing figure is 0: the cool-down falls back to 100 and 6 days, while
                // the daily capacity above falls back to 0.
                EXPECT_EQ(s.coolDownLimit, 100);
                EXPECT_EQ(s.coolDownDays, 6);
            } },
        { "no id", R"({"email": "a@b.example"})", false },
        { "a null id", R"({"id": null})", false },
        { "a decimal id", R"({"id": 4.0})", false },
        // A text, flag or optional value of another kind reads as missing.
        { "a password flag as text", R"({"id": 1, "smtp_password_set": "yes"})", true },
        { "a masked key as a number", R"({"id": 1, "resend_api_key_masked": 5})", true },
        { "a port as text", R"({"id": 1, "smtp_port": "587"})", true,
            [](const VendaroV2Sender& s) { EXPECT_FALSE(s.smtpPort); } },
        { "a sender type as a number", R"({"id": 1, "sender_type": 3, "email": "a@b.example"})", true,
            [](const VendaroV2Sender& s) {
                // The wrong kind costs only its own field: the address beside it in the same
                // object must still come through.
                EXPECT_TRUE(s.senderType.isEmpty());
                EXPECT_EQ(s.email, QStringLiteral("a@b.example"));
            } },
        // A figure of another kind is no 0 and no default: the record fails.
        { "a daily capacity as text", R"({"id": 1, "daily_capacity": "40"})", false },
        { "a cool-down limit with a fraction", R"({"id": 1, "cool_down_limit": 50.5})", false },
        { "warming rule in key order, fractions dropped", R"({"id": 1, "warming_rule": {"2": 10.9, "1": 5, "5": 25}})",
            true,
            [](const VendaroV2Sender& s) {
                // The size is asserted before the entries are indexed, since a shorter list would
                // be read past its end.
                ASSERT_EQ(s.warmingRule.size(), 3);
                // The pairs keep the order of the text, key 2 before key 1, and 10.9 is cut to 10
                // instead of being rounded to 11.
                EXPECT_EQ(s.warmingRule[0], (QPair<QString, qint64>(QStringLiteral("2"), 10)));
                EXPECT_EQ(s.warmingRule[1].first, QStringLiteral("1"));
                // Looked up by key and not by position: key 5 is the third pair and gives 25.
                EXPECT_EQ(vendaroNumberOf(s.warmingRule, QStringLiteral("5")), 25);
            } },
        { "a null in the warming rule", R"({"id": 1, "warming_rule": {"1": null}})", false },
        { "a warming rule as a list", R"({"id": 1, "warming_rule": [5, 10]})", false },
        { "an unparsable last send", R"({"id": 1, "last_send": "yesterday"})", true,
            [](const VendaroV2Sender& s) { EXPECT_FALSE(s.lastSend); } },
        { "a last send as a number reads absent", R"({"id": 1, "last_send": 1700000000})", true,
            [](const VendaroV2Sender& s) { EXPECT_FALSE(s.lastSend); } },
    });
}

// For the body, a key holding null is passed over but one holding an empty text is not: a null
// body gives the content "c", an empty body stays empty. For the times, created_on has to parse or
// the mail is refused, while a bad scheduled_eta only leaves that field unset.
TEST(VendaroRecords, mails)
{
    runCases<VendaroV2Email>({
        { "body null, content set", R"({"id": 1, "created_on": "2025-01-07T09:05:00Z", "body": null, "content": "c"})",
            true, [](const VendaroV2Email& m) { EXPECT_EQ(m.body, QStringLiteral("c")); } },
        { "empty body wins over content",
            R"({"id": 1, "created_on": "2025-01-07T09:05:00Z", "body": "", "content": "c"})", true,
            [](const VendaroV2Email& m) { EXPECT_TRUE(m.body.isEmpty()); } },
        { "html_body after a null body_html",
            R"({"id": 1, "created_on": "2025-01-07", "body_html": null, "html_body": "<p>h</p>", "content": "c"})",
            true, [](const VendaroV2Email& m) { EXPECT_EQ(m.body, QStringLiteral("<p>h</p>")); } },
        { "an unparsable planned time reads absent",
            R"({"id": 1, "created_on": "2025-01-07T09:05:00Z", "scheduled_eta": "soon", "subject": "S"})", true,
            [](const VendaroV2Email& m) {
                // The planned time is dropped alone; the subject of the same mail is still read.
                EXPECT_FALSE(m.scheduledEta);
                EXPECT_EQ(m.subject, QStringLiteral("S"));
            } },
        { "a planned time as a number reads absent",
            R"({"id": 1, "created_on": "2025-01-07T09:05:00Z", "scheduled_eta": 3})", true,
            [](const VendaroV2Email& m) { EXPECT_FALSE(m.scheduledEta); } },
        { "no creation time", R"({"id": 1})", false },
        { "an unparsable creation time", R"({"id": 1, "created_on": "2025-02-30T10:00:00Z"})", false },
        { "an open count with a fraction", R"({"id": 1, "created_on": "2025-01-07", "open_count": 2.5})", false },
        { "a sender type of another kind reads as missing",
            R"({"id": 1, "created_on": "2025-01-07", "sender_type": true})", true },
        { "an opened flag as text is not opened", R"({"id": 1, "created_on": "2025-01-07", "opened": "true"})", true,
            [](const VendaroV2Email& m) { EXPECT_FALSE(m.opened); } },
        { "dated by plan, then send, then creation",
            R"({"id": 1, "created_on": "2025-01-01T00:00:00Z", "send_date": "2025-01-03T00:00:00Z",
                "scheduled_eta": "2025-01-02T00:00:00Z"})",
            true,
            [](const VendaroV2Email& m) {
                // The plan (2 January) lies between creation (1 January) and sending (3 January),
                // so picking the earliest or the latest of the three dates would fail here.
                EXPECT_EQ(m.activeDate(), QDateTime(QDate(2025, 1, 2), QTime(0, 0), QTimeZone::utc()));
            } },
    });
}

TEST(VendaroRecords, peopleCompaniesAndConfig)
{
    runCases<VendaroV2People>({
        { "email status kept", R"({"id": 2, "created_on": "2025-01-07", "email_status": "NOT_FOUND"})", true,
            [](const VendaroV2People& p) { EXPECT_EQ(p.emailStatus, QStringLiteral("NOT_FOUND")); } },
        { "a linkedin link as an object reads as missing",
            R"({"id": 2, "created_on": "2025-01-07", "contact_linkedin": {}})", true },
        { "no creation time", R"({"id": 2, "name": "Ana"})", false },
    });
    // The extra_info block must be an object, so a list refuses the company; a wrong kind inside
    // the block only empties that one field.
    runCases<VendaroV2Company>({
        { "city and country kept",
            R"({"id": 3, "created_on": "2025-01-07", "extra_info": {"city": "Oslo", "source": "x"}})", true,
            [](const VendaroV2Company& c) {
                EXPECT_EQ(c.city, QStringLiteral("Oslo"));
                EXPECT_FALSE(c.country);
            } },
        { "a source as a number reads as missing",
            R"({"id": 3, "created_on": "2025-01-07", "extra_info": {"source": 1, "city": 5}})", true,
            [](const VendaroV2Company& c) { EXPECT_FALSE(c.city); } },
        { "extra info as a list", R"({"id": 3, "created_on": "2025-01-07", "extra_info": []})", false },
    });
    runCases<VendaroV2Config>({
        { "run days in order", R"({"id": 4, "run_days": ["mon", "fri"], "active": true})", true,
            [](const VendaroV2Config& c) {
                // The days are compared as an ordered list. One entry that is no text refuses the
                // configuration as a whole, so a shortened week never passes for the stored one.
                EXPECT_EQ(c.runDays, (QStringList { QStringLiteral("mon"), QStringLiteral("fri") }));
                EXPECT_TRUE(c.active);
            } },
        { "a number among the run days", R"({"id": 4, "run_days": ["mon", 2]})", false },
        { "a null among the run days", R"({"id": 4, "run_days": ["mon", null]})", false },
        { "a limit with a fraction", R"({"id": 4, "max_emails": 10.0})", false },
    });
}

TEST(VendaroRecords, templatesAndActivity)
{
    // A missing ai_blocks key gives an empty list and no failure. Blocks that are there keep the
    // order of the text, "b" before "a", which a map sorted by key would lose.
    runCases<VendaroV2Template>({
        { "no AI blocks", R"({"id": 5, "template_variables": {}})", true,
            [](const VendaroV2Template& t) { EXPECT_TRUE(t.aiBlocks.isEmpty()); } },
        { "AI blocks in order", R"({"id": 5, "template_variables": {"ai_blocks": {"b": "two", "a": "one"}}})", true,
            [](const VendaroV2Template& t) {
                ASSERT_EQ(t.aiBlocks.size(), 2);
                EXPECT_EQ(t.aiBlocks[0].first, QStringLiteral("b"));
            } },
        { "a template type as a number reads as missing", R"({"id": 5, "template_type": 1})", true },
    });
    // These rows have no check: they only establish that the batch keys, even an index of 1.5, do
    // not refuse the template.
    runCases<VendaroV2GeneratedTemplate>({
        { "the batch keys read, not kept", R"({"id": 6, "template_index": 1, "is_global": false, "style": "s"})",
            true },
        { "a template index with a fraction, not kept, reads as missing", R"({"id": 6, "template_index": 1.5})", true },
    });
    // A log line can do without an id, which then reads 0, but not without its creation time.
    runCases<ActivityLogEntry>({
        { "no creation time", R"({"id": 1, "level": "info"})", false },
        { "an e-mail id with a fraction is a number", R"({"created_on": "2025-01-07", "email_id": 12.5})", true },
        { "an e-mail id as text reads as missing", R"({"created_on": "2025-01-07", "email_id": "12"})", true },
        { "no id reads 0", R"({"created_on": "2025-01-07", "contact_name": "Ana"})", true,
            [](const ActivityLogEntry& e) {
                EXPECT_EQ(e.id, 0);
                EXPECT_EQ(e.contactName, QStringLiteral("Ana"));
            } },
    });
    // Here the id is text, the reverse of the log lines above: the number 7 leaves it empty. The
    // time is required, and a count written as text refuses the step.
    runCases<ActivityTimelineEntry>({
        { "an id as a number reads as none", R"({"id": 7, "time": "2025-01-07T10:00:00Z"})", true,
            [](const ActivityTimelineEntry& e) { EXPECT_TRUE(e.id.isEmpty()); } },
        { "a count as text", R"({"id": "tl-7", "time": "2025-01-07T10:00:00Z", "sent": "3"})", false },
        { "an id as text", R"({"id": "tl-7", "time": "2025-01-07T10:00:00Z"})", true },
        { "no time", R"({"id": "tl-7"})", false },
    });
    // The counts by level accept 2.0 as 2, but a total of 6.5 is refused, as is a null count.
    runCases<ActivitySummary>({
        { "2.0 errors read 2", R"({"by_level": {"info": 4, "error": 2.0}, "total": 6})", true,
            [](const ActivitySummary& s) { EXPECT_EQ(vendaroNumberOf(s.byLevel, QStringLiteral("error")), 2); } },
        { "a null count", R"({"by_level": {"error": null}})", false },
        { "a total with a fraction", R"({"total": 6.5})", false },
    });
    runCases<ActivityRun>({
        { "events in server order", R"({"run_id": "r1", "first_time": "2025-01-07T09:05:00Z",
            "last_time": "2025-01-07T11:30:00Z", "by_event": {"sweep_start": 1, "send": 3, "draft": 2}})",
            true,
            [](const ActivityRun& r) {
                // The send event comes before draft, as in the text; sorted by name, draft would
                // be first.
                ASSERT_EQ(r.byEvent.size(), 3);
                EXPECT_EQ(r.byEvent[1].first, QStringLiteral("send"));
                EXPECT_EQ(r.byEvent[2].first, QStringLiteral("draft"));
            } },
        { "no last time", R"({"run_id": "r1", "first_time": "2025-01-07T09:05:00Z"})", false },
    });
    runCases<VendaroV2GmailAccount>({
        { "already used as text reads as missing", R"({"id": 1, "already_used": "no"})", true },
        { "no e-mail reads empty", R"({"id": 1})", true,
            [](const VendaroV2GmailAccount& g) { EXPECT_TRUE(g.email.isEmpty()); } },
    });
}
