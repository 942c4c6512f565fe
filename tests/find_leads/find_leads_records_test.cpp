// The lead finding records as the server sends them: which values each
// field takes, which read as missing and which fail the record, the bodies sent and their key
// order, the schedule editor's times, days and cap range, and the grouping
// of a run's leads by company.

#include "models/find_leads/find_leads_records.h"

#include <gtest/gtest.h>

namespace {

// Text that does not parse as an object comes back as an empty object, without a failure here. A
// mistyped literal therefore shows up in the assertions as a record with no keys: a run then fails
// to read for want of created_on, while settings read as their defaults.
json::Object objectOf(const char* text)
{
    return json::parseObject(QByteArray(text)).value_or(json::Object());
}

// Collects the keys in the order the object is iterated, so comparing the result with a list
// checks the order of the keys as well as their presence.
QStringList keysOf(const json::Object& o)
{
    QStringList keys;
    for (const auto& m : o)
        keys << json::toQString(m.key());
    return keys;
}

// One row of a table test: name is printed when the row fails, json is the record, and reads says
// whether fromJson is expected to return a value at all. What the fields then hold is checked
// separately after each loop.
struct ReadCase {
    const char* name;
    const char* json;
    bool reads;
};

} // namespace

TEST(FindLeadsRecords, runsReadTheirKindsAndFailOnlyOnAFigureOfAnotherKind)
{
    // The rows mark out three degrees of strictness. An id with a fraction is accepted, a count
    // with a fraction or as text fails the whole run, and a status or flag of another kind just
    // reads as missing. created_on is required and must parse, so every row meant to test another
    // field carries a good one.
    const ReadCase cases[] = {
        { "complete", R"({"id": 7, "leads_count": 3, "trigger": "scheduled", "created_on": "2026-12-01T09:30:00Z"})",
            true },
        { "id as a fraction is truncated", R"({"id": 3.0, "created_on": "2026-12-01T09:30:00Z"})", true },
        { "count as a fraction fails", R"({"leads_count": 3.0, "created_on": "2026-12-01T09:30:00Z"})", false },
        { "count as text fails", R"({"people_found": "3", "created_on": "2026-12-01T09:30:00Z"})", false },
        { "status not text reads as none", R"({"status": 1, "created_on": "2026-12-01T09:30:00Z"})", true },
        { "flag not a boolean reads as none", R"({"has_emails": "yes", "created_on": "2026-12-01T09:30:00Z"})", true },
        { "no created_on", R"({"id": 1})", false },
        { "created_on not text", R"({"id": 1, "created_on": 5})", false },
        { "created_on unparseable", R"({"id": 1, "created_on": "yesterday"})", false },
    };
    for (const ReadCase& c : cases) {
        QString error;
        EXPECT_EQ(FindLeadsRunModel::fromJson(objectOf(c.json), &error).has_value(), c.reads) << c.name;
        // A failed read must also leave a message in error.
        if (!c.reads)
            EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // 3.9 is used because it tells truncation from rounding: the id becomes 3, not 4. A null
    // schedule and an absent has_emails both read as missing, while the flag that was sent keeps
    // its value.
    const auto run = FindLeadsRunModel::fromJson(objectOf(R"({"id": 3.9, "schedule": null, "user_icp": 2,
        "has_linkedin": true, "status": "completed", "created_on": "2026-12-01T09:30:00Z"})"));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->id, 3);
    EXPECT_FALSE(run->schedule);
    EXPECT_EQ(run->userIcp, 2);
    EXPECT_FALSE(run->hasEmails);
    EXPECT_EQ(run->hasLinkedin, true);
    EXPECT_TRUE(run->isFinal());
    const auto odd = FindLeadsRunModel::fromJson(
        objectOf(R"({"id": 4, "status": 1, "has_emails": "yes", "created_on": "2026-12-01T09:30:00Z"})"));
    ASSERT_TRUE(odd);
    // Qt compares a null string equal to an empty one, so this check accepts either form of "no
    // status".
    EXPECT_EQ(odd->status, QString());
    EXPECT_FALSE(odd->hasEmails) << "a flag of another kind is not known";

    // In a page, a run that cannot be read is left out and counted; the
    // runs beside it stay.
    QString error;
    // The second run has its leads_count as text, which fails that run alone. The third has a
    // status of another kind, which a run survives. Three runs sent therefore give two results,
    // ids 1 and 3 in the order sent, and one unreadable.
    const auto page = FindLeadsRunModel::pageFromBytes(
        R"({"count": 3, "results": [{"id": 1, "created_on": "2026-12-01T09:30:00Z"},
            {"id": 2, "leads_count": "3", "created_on": "2026-12-01T09:30:00Z"},
            {"id": 3, "status": 1, "created_on": "2026-12-01T09:30:00Z"}]})",
        &error);
    ASSERT_TRUE(page) << error.toStdString();
    // The size is asserted rather than expected, because the next lines index into the list and
    // must not run on a shorter one.
    ASSERT_EQ(page->results.size(), 2);
    EXPECT_EQ(page->results[0].id, 1);
    EXPECT_EQ(page->results[1].id, 3);
    EXPECT_EQ(page->unreadable, 1);
    EXPECT_FALSE(FindLeadsRunModel::pageFromBytes(R"({"count": 1, "results": {"id": 1}})"))
        << "no list of runs: no page";
}

TEST(FindLeadsRecords, leadsStatusesAndSchedulesReadTheirKinds)
{
    // Unlike a run, a lead does not need created_on: a missing or unusable one falls back to the
    // current time, and the record still reads.
    const ReadCase leads[] = {
        { "no created_on is now", R"({"id": 1, "name": "Lena"})", true },
        { "unparseable created_on is now", R"({"id": 1, "created_on": 12})", true },
        { "name not text reads as none", R"({"name": 5})", true },
        { "outreached not a boolean reads as not", R"({"email_outreached": 1})", true },
    };
    for (const ReadCase& c : leads)
        EXPECT_EQ(FindLeadsRunLeadModel::fromJson(objectOf(c.json)).has_value(), c.reads) << c.name;
    const auto lead = FindLeadsRunLeadModel::fromJson(objectOf(R"({"id": 1})"));
    ASSERT_TRUE(lead);
    // The clock was read inside fromJson a moment before it is read again here, so the two times
    // are compared with five seconds of slack instead of for equality.
    EXPECT_LE(qAbs(lead->createdOn.secsTo(QDateTime::currentDateTime())), 5);
    const auto oddLead = FindLeadsRunLeadModel::fromJson(objectOf(R"({"id": 2, "name": 5, "email_outreached": 1})"));
    ASSERT_TRUE(oddLead);
    EXPECT_EQ(oddLead->name, QString());
    EXPECT_FALSE(oddLead->emailOutreached);

    // The counts in a status follow the same strict rule as those in a run: 3.0 and "2" both fail
    // the record. An error that is not text is dropped without failing it.
    const ReadCase statuses[] = {
        { "running", R"({"run_id": 4, "status": "running", "companies_found": 2})", true },
        { "count as a fraction", R"({"leads_count": 3.0})", false },
        { "count as text", R"({"people_found": "2"})", false },
        { "error not text reads as none", R"({"error": {}})", true },
    };
    for (const ReadCase& c : statuses)
        EXPECT_EQ(FindRunStatusModel::fromJson(objectOf(c.json)).has_value(), c.reads) << c.name;
    const auto status = FindRunStatusModel::fromJson(objectOf(R"({"run_id": 4, "error": {}})"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->error, QString());

    // last_run_at is lenient where the figures are not: null, unparseable text and a number all
    // mean that the schedule has not run, whereas a cap or last_found sent as text fails the
    // schedule.
    const ReadCase schedules[] = {
        { "never run", R"({"id": 1, "last_run_at": null})", true },
        { "last run as text that does not parse", R"({"id": 1, "last_run_at": "never"})", true },
        { "last run as a number reads as never", R"({"id": 1, "last_run_at": 5})", true },
        { "cap as text", R"({"cap": "50"})", false },
        { "last found as text", R"({"last_found": "9"})", false },
    };
    for (const ReadCase& c : schedules)
        EXPECT_EQ(FindLeadsScheduleModel::fromJson(objectOf(c.json)).has_value(), c.reads) << c.name;
    const auto never = FindLeadsScheduleModel::fromJson(objectOf(R"({"id": 1, "last_run_at": "never"})"));
    ASSERT_TRUE(never);
    EXPECT_FALSE(never->lastRunAt);
    const auto numbered = FindLeadsScheduleModel::fromJson(objectOf(R"({"id": 1, "last_run_at": 5})"));
    ASSERT_TRUE(numbered);
    EXPECT_FALSE(numbered->lastRunAt);
    const auto ran = FindLeadsScheduleModel::fromJson(
        objectOf(R"({"id": 2.0, "last_run_at": "2026-12-10T06:00:00Z", "active": true})"));
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->id, 2);
    ASSERT_TRUE(ran->lastRunAt);
    // copyWith replaces the active flag and carries the last run time over, so switching a
    // schedule off does not make it look as if it had never run.
    EXPECT_FALSE(ran->copyWith(false).active);
    EXPECT_EQ(ran->copyWith(false).lastRunAt, ran->lastRunAt);
}

TEST(FindLeadsRecords, settingsDefaultsAndAValueOfAnotherKindReadsAsTheDefault)
{
    // An empty object is a valid settings record, and the values below are what the fields take
    // when their keys are absent.
    const auto empty = FindLeadsSettingsModel::fromJson(objectOf("{}"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->leadsPerRun, 5);
    EXPECT_EQ(empty->threshold, 1);
    EXPECT_EQ(empty->linkedinPeoplePerCompany, 1);
    EXPECT_EQ(empty->apolloPeoplePerCompany, 1);
    EXPECT_FALSE(empty->emailEnrichLimit);
    // Settings treat a fraction differently from ids: 7.5 is not cut down to 7 but ignored, which
    // leaves the default of 5.
    const auto fraction = FindLeadsSettingsModel::fromJson(objectOf(R"({"leads_per_run": 7.5})"));
    ASSERT_TRUE(fraction) << "a fraction is no integer: it reads as missing, the default";
    EXPECT_EQ(fraction->leadsPerRun, 5);
    const auto numbered = FindLeadsSettingsModel::fromJson(objectOf(R"({"outreach_password": 7})"));
    ASSERT_TRUE(numbered);
    EXPECT_FALSE(numbered->hasOutreachPassword);
    const auto withPassword = FindLeadsSettingsModel::fromJson(
        objectOf(R"({"outreach_password": "hunter2", "has_outreach_password": true, "email_enrich_limit": 30})"));
    ASSERT_TRUE(withPassword);
    EXPECT_TRUE(withPassword->hasOutreachPassword);
    EXPECT_EQ(withPassword->emailEnrichLimit, 30);
}

TEST(FindLeadsRecords, analyticsCountsInAnyFormAndBreakdownsThatAreNoLists)
{
    // Counts are read more freely here than in a run: the text "12" gives 12, while 12.5 and true
    // give 0 without failing the record. A breakdown that is not a list becomes empty. Within a
    // list, the entry that is not an object is dropped, so three entries leave two, and the
    // numeric label 7 becomes the text "7".
    const auto a = FindLeadsAnalyticsModel::fromJson(objectOf(R"({"total": "12", "people": 12.5, "companies": true,
        "by_country": "Germany", "by_industry": [{"label": "Hospitality", "value": "4"}, "skipped", {"label": 7}],
        "buckets": [{"label": "Mon", "total": 3}]})"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->total, 12);
    EXPECT_EQ(a->people, 0);
    EXPECT_EQ(a->companies, 0);
    EXPECT_TRUE(a->byCountry.isEmpty());
    ASSERT_EQ(a->byIndustry.size(), 2);
    EXPECT_EQ(a->byIndustry[0].value, 4);
    EXPECT_EQ(a->byIndustry[1].label, QStringLiteral("7"));
    EXPECT_EQ(a->outreach.none + a->outreach.emailed + a->outreach.linkedin + a->outreach.both, 0);
    ASSERT_EQ(a->buckets.size(), 1);
    EXPECT_FALSE(a->buckets[0].date);
    // The nested objects are stricter than the lists. outreach may be absent, as above, where its
    // four counts add up to 0, but a list in its place fails the whole record. prev may be null
    // but not a number.
    EXPECT_FALSE(FindLeadsAnalyticsModel::fromJson(objectOf(R"({"outreach": []})")));
    EXPECT_FALSE(FindLeadsAnalyticsModel::fromJson(objectOf(R"({"prev": 3})")));
    EXPECT_TRUE(FindLeadsAnalyticsModel::fromJson(objectOf(R"({"prev": null})")));
}

TEST(FindLeadsRecords, bodiesSentCarryTheirKeysInOrder)
{
    EXPECT_EQ(keysOf(find_leads_body::icpSearch(3)), (QStringList { "user_icp_id", "include_past_results", "source" }));
    // The prompt is trimmed before it is sent. With no second argument the user_icp_id key is left
    // out altogether, not sent as null; when given, it comes last.
    const json::Object prompt = find_leads_body::promptSearch(QStringLiteral("  hotels in Hamburg "), std::nullopt);
    EXPECT_EQ(keysOf(prompt), (QStringList { "prompt", "include_past_results", "source" }));
    EXPECT_EQ(prompt.at("prompt").as_string(), "hotels in Hamburg");
    EXPECT_EQ(prompt.at("source").as_string(), "ai_search");
    EXPECT_EQ(keysOf(find_leads_body::promptSearch(QString(), 4)),
        (QStringList { "prompt", "include_past_results", "source", "user_icp_id" }));
    // Comparing the serialized bytes pins the key order, the value kinds and the explicit null for
    // limit in one check.
    EXPECT_EQ(json::serialize(find_leads_body::enrichment()),
        QByteArray(R"({"password":"","require_password":true,"enrich_type":"email","limit":null})"));
    EXPECT_EQ(keysOf(find_leads_body::outreach(QStringLiteral("both"), QStringLiteral("pw"))),
        (QStringList { "outreach_type", "password", "from_email" }));

    FindLeadsRunLeadModel lead;
    lead.name = QStringLiteral("Lena Brandt");
    lead.companyName = QStringLiteral("Nordlicht Hotels");
    lead.website = QStringLiteral("https://nordlicht-hotels.de");
    // The job title, email and profile link were not set on this lead, yet their keys are still
    // there: the object has the same shape however much is known about the person.
    EXPECT_EQ(keysOf(lead.personObject()),
        (QStringList { "name", "job_title", "email", "linkedin_url", "company", "company_website", "source",
            "email_outreached", "linkedin_outreached" }));
    EXPECT_EQ(lead.personObject().at("company").as_string(), "Nordlicht Hotels");
}

TEST(FindLeadsRecords, settingsBodyHasTwelveKeysInOrderAndThePasswordOnlyWhenTyped)
{
    FindLeadsSettingsModel loaded;
    loaded.leadsPerRun = 40;
    loaded.linkedinPeoplePerCompany = 0;
    loaded.apolloPeoplePerCompany = 9;
    loaded.threshold = 80;
    loaded.recipients = QStringLiteral(" a@b.test, c@d.test ");
    // Making a draft brings loaded values into the editor's ranges: 40 leads per run becomes 25, 0
    // people becomes 1, 9 becomes 5, and a threshold of 80 becomes 50. With no enrich limit
    // loaded, the draft is set to enrich everyone and holds 10 as its limit.
    FindLeadsSettingsDraft d = FindLeadsSettingsDraft::of(loaded);
    EXPECT_EQ(d.leadsPerRun, 25);
    EXPECT_EQ(d.linkedinPeoplePerCompany, 1);
    EXPECT_EQ(d.apolloPeoplePerCompany, 5);
    EXPECT_EQ(d.threshold, 50);
    EXPECT_TRUE(d.enrichAllPeople);
    EXPECT_EQ(d.emailEnrichLimit, 10);

    const QStringList twelve { "email_notify", "recipients", "threshold", "slack_alerts", "ask_before_outreach",
        "default_sequence", "push_to_deals", "apollo_people_per_company", "leads_per_run",
        "linkedin_people_per_company", "email_enrich_enabled", "email_enrich_limit" };
    const json::Object all = d.body();
    EXPECT_EQ(keysOf(all), twelve);
    // While enrichAllPeople is set, the limit goes out as null, and the 10 held in the draft is
    // not sent.
    EXPECT_TRUE(all.at("email_enrich_limit").is_null());
    // Trimming takes the outer spaces off the list of recipients and leaves the one after the
    // comma.
    EXPECT_EQ(all.at("recipients").as_string(), "a@b.test, c@d.test");

    // A loaded limit turns enrichAllPeople off, and the body then carries the number itself. The
    // password given to body is appended as a thirteenth key after the usual twelve.
    loaded.emailEnrichLimit = 30;
    d = FindLeadsSettingsDraft::of(loaded);
    EXPECT_FALSE(d.enrichAllPeople);
    const json::Object limited = d.body(QStringLiteral("s3cret"));
    EXPECT_EQ(limited.at("email_enrich_limit").as_int64(), 30);
    EXPECT_EQ(keysOf(limited), twelve + QStringList { "outreach_password" });
}

TEST(FindLeadsRecords, scheduleBodyTimesDaysAndCap)
{
    FindLeadsScheduleDraft d;
    d.name = QStringLiteral("  Weekly SaaS prospecting ");
    d.userIcp = 4;
    d.frequency = QStringLiteral("Weekly");
    d.day = QStringLiteral("Tuesday");
    d.runTime = QTime(7, 5);
    // The prompt was left unset and its key is still sent. The time is padded to two digits on
    // both sides, so 7:05 goes out as "07:05".
    const json::Object body = d.body();
    EXPECT_EQ(keysOf(body),
        (QStringList {
            "name", "prompt", "user_icp", "frequency", "day", "run_time", "cap", "destination", "notify", "active" }));
    EXPECT_EQ(body.at("name").as_string(), "Weekly SaaS prospecting");
    EXPECT_EQ(body.at("run_time").as_string(), "07:05");

    struct TimeCase {
        const char* text;
        QTime time;
    };
    // Hour and minute fall back separately, to 9 and to 0: "x:15" keeps its minutes and gives
    // 9:15, "14:y" keeps its hour and gives 14:00. Text with no colon, empty text and figures out
    // of range all end at 9:00.
    const TimeCase times[]
        = { { "09:05", QTime(9, 5) }, { "23:59", QTime(23, 59) }, { "7:30", QTime(7, 30) }, { "x:15", QTime(9, 15) },
              { "14:y", QTime(14, 0) }, { "0930", QTime(9, 0) }, { "", QTime(9, 0) }, { "25:70", QTime(9, 0) } };
    for (const TimeCase& t : times)
        EXPECT_EQ(schedule_options::parseTime(QString::fromLatin1(t.text)), t.time) << t.text;
    EXPECT_EQ(schedule_options::formatTime(QTime(0, 0)), QStringLiteral("00:00"));

    // The first four fields are what the loaded schedule holds, and the want fields are what the
    // draft made from it should hold.
    struct LoadCase {
        const char* frequency;
        const char* day;
        qint64 cap;
        const char* destination;
        const char* wantFrequency;
        const char* wantDay;
        qint64 wantCap;
        const char* wantDestination;
    };
    // A day is judged against its frequency: Saturday is not offered for Weekly and becomes
    // Monday, and "31" is not offered for Monthly and becomes "1", while "last" stays. An unknown
    // frequency becomes Daily, which has no day, so Monday is cleared. Caps are held between 10
    // and 200, so 5 becomes 10 and 500 becomes 200. An unknown destination becomes "sequence".
    const LoadCase loads[] = {
        { "Weekly", "Friday", 50, "deals", "Weekly", "Friday", 50, "deals" },
        { "Weekly", "Saturday", 5, "contacts", "Weekly", "Monday", 10, "contacts" },
        { "Monthly", "last", 200, "assign", "Monthly", "last", 200, "assign" },
        { "Monthly", "31", 500, "elsewhere", "Monthly", "1", 200, "sequence" },
        { "Hourly", "Monday", 150, "sequence", "Daily", "", 150, "sequence" },
    };
    for (const LoadCase& c : loads) {
        FindLeadsScheduleModel s;
        s.frequency = QString::fromLatin1(c.frequency);
        s.day = QString::fromLatin1(c.day);
        s.cap = c.cap;
        s.destination = QString::fromLatin1(c.destination);
        const FindLeadsScheduleDraft loaded = FindLeadsScheduleDraft::of(s);
        EXPECT_EQ(loaded.frequency, QString::fromLatin1(c.wantFrequency)) << c.frequency << c.day;
        EXPECT_EQ(loaded.day, QString::fromLatin1(c.wantDay)) << c.frequency << c.day;
        EXPECT_EQ(loaded.cap, c.wantCap) << c.cap;
        EXPECT_EQ(loaded.destination, QString::fromLatin1(c.wantDestination));
    }
    EXPECT_EQ(schedule_options::dayLabel(QStringLiteral("Monthly"), QStringLiteral("15")), QStringLiteral("15th day"));
    // Daily ignores the day it is given, so even "x" yields the plain label.
    EXPECT_EQ(schedule_options::dayLabel(QStringLiteral("Daily"), QStringLiteral("x")), QStringLiteral("Every day"));
    EXPECT_EQ(schedule_options::daysOf(QStringLiteral("Weekly")).size(), 5);
}

TEST(FindLeadsRecords, leadsGroupByCompanyInTheOrderOfTheirFirstLead)
{
    const auto lead = [](const char* name, const char* company, const char* city) {
        FindLeadsRunLeadModel l;
        l.name = QString::fromLatin1(name);
        l.companyName = QString::fromLatin1(company);
        l.companyCity = QString::fromLatin1(city);
        return l;
    };
    // Leads of one company are deliberately not adjacent, so grouping has to find an earlier group
    // again. A and C join under Workhive, B and E share a single group because neither names a
    // company, and D stands alone. The cities differ within the first two groups.
    const QList<LeadsCompanyGroup> groups
        = LeadsCompanyGroup::group({ lead("A", "Workhive", "Berlin"), lead("B", "", "Leeds"),
            lead("C", "Workhive", "Munich"), lead("D", "Alpenrose", "Innsbruck"), lead("E", "", "York") });
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].companyName, QStringLiteral("Workhive"));
    // The group takes its city from its first lead, A in Berlin; C in Munich does not change it.
    EXPECT_EQ(groups[0].city, QStringLiteral("Berlin"));
    EXPECT_EQ(groups[0].leads.size(), 2);
    // Leads without a company name are shown under a dash, and their group keeps the place of its
    // first lead, B, ahead of Alpenrose.
    EXPECT_EQ(groups[1].companyName, QStringLiteral("—"));
    EXPECT_EQ(groups[1].leads.size(), 2);
    EXPECT_EQ(groups[2].companyName, QStringLiteral("Alpenrose"));
}
