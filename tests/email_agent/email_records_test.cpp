// The e-mail agent's records under their two reading rules, the derived
// getters, and the settings service's time conversions.

#include "controller/email/email_date_filter.h"
#include "controller/email/email_main_controller.h"
#include "controller/email/outreach_settings_controller.h"
#include "models/email/email_agent_models.h"
#include "models/email/outreach_settings_model.h"
#include "service/outreach_settings_service.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// An empty optional means the whole answer was refused. That differs from a record that reads but
// has no figure in one of its fields.
std::optional<EmailFunnelStatsModel> stats(const char* text)
{
    return EmailFunnelStatsModel::fromBytes(QByteArray(text));
}

// Either step can give the empty optional: text that does not parse, or a record that `fromJson`
// refuses. A case that expects a refusal therefore needs well-formed JSON, or it proves nothing
// about the record's rule.
std::optional<OutreachSettingsModel> settings(const char* text)
{
    const auto o = json::parseObject(QByteArray(text));
    return o ? OutreachSettingsModel::fromJson(*o) : std::nullopt;
}

// Returns a value, so it cannot use the ASSERT macros, which need a void function. Text that does
// not parse is reported and gives a default model; a record that `fromJson` refuses gives the
// default model without a report.
EmailCompanyLeadModel company(const char* text)
{
    const auto o = json::parseObject(QByteArray(text));
    EXPECT_TRUE(o.has_value()) << text;
    return o ? EmailCompanyLeadModel::fromJson(*o).value_or(EmailCompanyLeadModel()) : EmailCompanyLeadModel();
}

} // namespace

struct LenientCase {
    const char* json;
    bool reads;
    std::optional<qint64> emailsSent; // none: no figure, shown as "—"
};

class LenientResultsRule : public ::testing::TestWithParam<LenientCase> { };

// Numbers are cut toward zero, not rounded or floored: 12.7 reads as 12 and -3.9 as -3, where
// flooring would give -4.
TEST_P(LenientResultsRule, truncatesNumbersAndFailsTheAnswerOnAnythingElse)
{
    const auto s = stats(GetParam().json);
    ASSERT_EQ(s.has_value(), GetParam().reads) << GetParam().json;
    // The figure is compared only when the answer reads; the 0 in the rows that expect a refusal
    // is a filler that is not looked at.
    if (s) {
        EXPECT_EQ(s->emailsSent, GetParam().emailsSent) << GetParam().json;
    }
}

// A null and an absent key both mean no figure, while 0 stays a real 0. A numeric string such as
// "12" is not converted: it refuses the whole answer, as does a wrong kind in another figure such
// as `responded`.
INSTANTIATE_TEST_SUITE_P(Cases, LenientResultsRule,
    ::testing::Values(LenientCase { R"({"emails_sent": 12.7})", true, 12 },
        LenientCase { R"({"emails_sent": -3.9})", true, -3 }, LenientCase { R"({"emails_sent": 40})", true, 40 },
        LenientCase { R"({"emails_sent": null})", true, std::nullopt }, LenientCase { R"({})", true, std::nullopt },
        LenientCase { R"({"emails_sent": 0})", true, 0 }, LenientCase { R"({"emails_sent": "12"})", false, 0 },
        LenientCase { R"({"emails_sent": true})", false, 0 }, LenientCase { R"({"emails_sent": {}})", false, 0 },
        // A day of the series that cannot be read is left out and counted
        // (`nestedListsKeepTheirReadableItemsAndCountTheOthers`), not the answer.
        LenientCase { R"({"emails_sent": 1, "series": [{"emails": "x"}]})", true, 1 },
        LenientCase { R"({"emails_sent": 1, "series": [3]})", true, 1 },
        LenientCase { R"({"emails_sent": 1, "series": "none"})", false, 0 },
        LenientCase { R"({"emails_sent": 1, "responded": "many"})", false, 0 }));

// The series, a company's found contacts and tracked e-mails and the AI
// templates keep their readable items and count the others, as the pages
// do; a list of another kind still fails the record.
TEST(EmailRecords, nestedListsKeepTheirReadableItemsAndCountTheOthers)
{
    struct Case {
        const char* what;
        // Spliced in right after the second item and before the closing bracket, so a non-empty
        // text has to begin with its own comma.
        const char* items; // two readable items, then these
        qint64 unreadable;
    };
    // Each odd element counts once whatever is inside it: `7, [1]` makes 2, the array being one
    // item.
    const Case cases[] = {
        { "none odd", "", 0 },
        { "one no object", R"(, 3)", 1 },
        { "one null", R"(, null)", 1 },
        { "two unreadable", R"(, 7, [1])", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray odd(c.items);
        // The joined bytes are a temporary that lives until the end of this statement. That is
        // long enough, because `stats` copies from the pointer during the call.
        const auto s = stats((QByteArray(R"({"series": [{"emails": 1}, {"emails": 2})") + odd + "]}").constData());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->series.size(), 2);
        EXPECT_EQ(s->unreadableSeries, c.unreadable);

        const auto o = json::parseObject(QByteArray(R"({"id": 1, "found_contacts": [{"name": "A"}, {"name": "B"})")
            + odd + R"(], "tracked_emails": [{"sent": true}, {"sent": false})" + odd + "]}");
        ASSERT_TRUE(o);
        const auto company = EmailCompanyLeadModel::fromJson(*o);
        ASSERT_TRUE(company);
        EXPECT_EQ(company->foundContacts.size(), 2);
        EXPECT_EQ(company->trackedEmails.size(), 2);
        // Contacts and tracked e-mails share one counter, and both lists got the same odd items.
        // With `7, [1]` each list adds 2, which makes 4.
        EXPECT_EQ(company->unreadableContacts, 2 * c.unreadable);

        // Starts at -1 so that the row with nothing odd proves the function writes the count, 0
        // included, and does not merely leave the variable alone.
        qint64 unreadable = -1;
        const auto templates = EmailAiTemplateModel::listFromBytes(
            QByteArray(R"({"results": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"})") + odd + "]}", nullptr,
            &unreadable);
        ASSERT_TRUE(templates);
        EXPECT_EQ(templates->size(), 2);
        EXPECT_EQ(unreadable, c.unreadable);
    }
    // A day whose figure is no number is unreadable, its neighbours stay.
    const auto days = stats(R"({"series": [{"emails": "x"}, {"emails": 4}]})");
    ASSERT_TRUE(days);
    // Stops the test here if the size is wrong, since `front()` on an empty list is undefined.
    ASSERT_EQ(days->series.size(), 1);
    EXPECT_EQ(days->series.front().emails, 4);
    EXPECT_EQ(days->unreadableSeries, 1);
    // A list of another kind is the record's wrong shape.
    EXPECT_FALSE(stats(R"({"series": {"emails": 1}})"));
    EXPECT_FALSE(EmailAiTemplateModel::listFromBytes(QByteArray(R"({"results": {"id": 1}})")));
}

struct FlagTextCase {
    const char* json;
    bool opened;
    QString name;
};

class LenientFlagsAndTexts : public ::testing::TestWithParam<FlagTextCase> { };

// Only the JSON boolean true sets the flag; "true", 1 and null read as false without failing the
// contact. Texts are more generous: 42 becomes "42" and false becomes "false", while null gives an
// empty text.
TEST_P(LenientFlagsAndTexts, flagsOnlyFromTrueAndAnyScalarAsText)
{
    const auto o = json::parseObject(QByteArray(GetParam().json));
    ASSERT_TRUE(o);
    const auto c = EmailContactModel::fromJson(*o);
    ASSERT_TRUE(c) << GetParam().json;
    EXPECT_EQ(c->opened, GetParam().opened) << GetParam().json;
    EXPECT_EQ(c->name, GetParam().name) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Cases, LenientFlagsAndTexts,
    ::testing::Values(FlagTextCase { R"({"opened": true, "name": "Zoë"})", true, QStringLiteral("Zoë") },
        FlagTextCase { R"({"opened": "true", "name": 42})", false, QStringLiteral("42") },
        FlagTextCase { R"({"opened": 1, "name": false})", false, QStringLiteral("false") },
        FlagTextCase { R"({"opened": null, "name": null})", false, QString() }));

TEST(EmailRecords, absentTextsStayAbsentAndNextDecidesTheNextPage)
{
    const char* page = R"({"count": 41.9, "next": "", "results": [{"id": 1, "sent_at": null}, {"id": 2}]})";
    const auto p = EmailContactListResponse::fromBytes(QByteArray(page));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 41);
    // The count has no say in this: 41 are announced and two rows came, yet an empty `next` means
    // there is no further page, just as null does.
    EXPECT_FALSE(p->hasNextPage());
    // A null text stays an empty optional, so a caller can tell it from an empty string.
    EXPECT_FALSE(p->results.at(0).sentAt.has_value());
    // An answer without a `results` key is still a page, with no rows. A `results` of another
    // shape is refused, as the last check of this test shows.
    EXPECT_TRUE(EmailContactListResponse::fromBytes(QByteArray(R"({"next": null})"))->results.isEmpty());
    EXPECT_FALSE(EmailContactListResponse::fromBytes(QByteArray(R"({"next": null})"))->hasNextPage());
    EXPECT_TRUE(EmailContactListResponse::fromBytes(QByteArray(R"({"next": "https://x/?page=2"})"))->hasNextPage());
    EXPECT_FALSE(EmailContactListResponse::fromBytes(QByteArray(R"({"count": "3"})")));
    // A row that is no record is left out and counted, the rows beside it
    // stay; a list of another shape is no page.
    const auto some = EmailContactListResponse::fromBytes(QByteArray(R"({"results": [1, {"id": 3}]})"));
    ASSERT_TRUE(some);
    // Guards the `at(0)` below, which must not be reached with an empty list.
    ASSERT_EQ(some->results.size(), 1);
    EXPECT_EQ(some->results.at(0).id, 3);
    EXPECT_EQ(some->unreadable, 1);
    EXPECT_EQ(EmailContactListResponse::fromBytes(QByteArray(page))->unreadable, 0);
    EXPECT_FALSE(EmailContactListResponse::fromBytes(QByteArray(R"({"results": {"id": 3}})")));
}

TEST(EmailRecords, nonAsciiTextIsReadAsUtf8)
{
    // The JSON goes in as UTF-8 bytes and the expected text is UTF-16. A reader that took the
    // bytes for Latin-1 would turn each é into two characters and fail the comparison.
    const auto o = json::parseObject(QByteArray(R"({"company_name": "Café Lumière — Grüße"})"));
    ASSERT_TRUE(o);
    EXPECT_EQ(EmailContactModel::fromJson(*o)->companyName, QStringLiteral("Café Lumière — Grüße"));
}

struct StatusCase {
    const char* json;
    const char* label;
};

class CompanyStatusLabel : public ::testing::TestWithParam<StatusCase> { };

// A known status wins over the flags, so "Opened" stays "Opened" even with `opened` false. An
// empty or unknown status such as "queued" falls back to the flags: `opened` gives "Opened",
// `email_sent` gives "Sent", and both false give "Pending".
TEST_P(CompanyStatusLabel, fromTheStatusInAnyCaseElseTheFlags)
{
    EXPECT_EQ(company(GetParam().json).statusLabel(), QString::fromLatin1(GetParam().label)) << GetParam().json;
}

// Flags of another kind count as not given: "no" and 0 leave the label empty, where two real false
// values would make it "Pending".
INSTANTIATE_TEST_SUITE_P(Cases, CompanyStatusLabel,
    ::testing::Values(StatusCase { R"({"status": "SENT"})", "Sent" },
        StatusCase { R"({"status": "Opened", "opened": false})", "Opened" },
        StatusCase { R"({"status": "scheduled"})", "Scheduled" },
        StatusCase { R"({"status": "", "opened": true})", "Opened" },
        StatusCase { R"({"status": "queued", "opened": false, "email_sent": false})", "Pending" },
        StatusCase { R"({"status": "queued", "opened": false, "email_sent": true})", "Sent" },
        // An answer that gives no state has none: not the flags' "Pending".
        StatusCase { R"({"status": null, "opened": null, "email_sent": null})", "" }, StatusCase { R"({})", "" },
        StatusCase { R"({"status": 7, "opened": "no", "email_sent": 0})", "" }));

struct SenderCase {
    std::vector<const char*> senders;
    QStringList names;
};

class CompanySenderNames : public ::testing::TestWithParam<SenderCase> { };

TEST_P(CompanySenderNames, localPartsCapitalisedOnceInOrderOfFirstAppearance)
{
    EmailCompanyLeadModel c;
    // The braces fill the tracked e-mail by position, with the sender third, so a change in the
    // order of its members changes what this loop sets.
    for (const char* s : GetParam().senders)
        c.trackedEmails.append(EmailTrackedEmail { 0, true, QString::fromUtf8(s) });
    EXPECT_EQ(c.senderNames(), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanySenderNames,
    ::testing::Values(SenderCase { { "sales@a.example", "SALES@b.example", "", "@c.example", "growth@a.example" },
                          { QStringLiteral("Sales"), QStringLiteral("Growth") } },
        SenderCase { { "GROWTH@a.example", "sales@a.example" }, { QStringLiteral("Growth"), QStringLiteral("Sales") } },
        SenderCase { { "noatsign" }, { QStringLiteral("Noatsign") } }, SenderCase { {}, {} }));

TEST(EmailRecords, deliveredCountsTheSentMails)
{
    const EmailCompanyLeadModel c = company(
        R"({"tracked_emails": [{"sent": true}, {"sent": false}, {"sent": "true"}, {"sent": true}],
            "found_contacts": [{"name": "Ines"}]})");
    // Four mails, of which two carry the boolean true. The string "true" is not counted as sent,
    // and it does not fail the record either.
    EXPECT_EQ(c.deliveredCount(), 2);
    EXPECT_EQ(c.foundContacts.at(0).name, QStringLiteral("Ines"));
}

TEST(EmailRecords, schedulerConfigFromItsConfigObjectElseTheTop)
{
    // Both levels carry the limit here, to show which one wins: the inner 25, not the outer 3.
    // Without a `config` the object itself is read, but a `config` of another kind is refused and
    // does not fall back to the top.
    const auto nested = json::parseObject(QByteArray(R"({"config": {"discovery_limit": 25}, "discovery_limit": 3})"));
    const auto flat = json::parseObject(QByteArray(R"({"discovery_limit": 3.5, "timezone": "UTC"})"));
    const auto broken = json::parseObject(QByteArray(R"({"config": "none"})"));
    EXPECT_EQ(EmailSchedulerConfigModel::fromJson(*nested)->discoveryLimit, 25);
    EXPECT_EQ(EmailSchedulerConfigModel::fromJson(*flat)->discoveryLimit, 3);
    EXPECT_EQ(EmailSchedulerConfigModel::fromJson(*flat)->timezone, QStringLiteral("UTC"));
    EXPECT_FALSE(EmailSchedulerConfigModel::fromJson(*broken));
}

struct StrictCase {
    const char* json;
    bool reads;
};

class StrictSettingsRule : public ::testing::TestWithParam<StrictCase> { };

// The daily limit is a figure: of another kind it fails the record, never a
// false 0; so does a block of the wrong shape. A text or flag of another
// kind reads as missing.
TEST_P(StrictSettingsRule, aFigureOrBlockOfAnotherKindFailsTheRecordOtherValuesReadAsMissing)
{
    // Checks acceptance only. What an accepted odd value turns into is checked by
    // `settingsReadATextOrFlagOfAnotherKindAsMissing`.
    EXPECT_EQ(settings(GetParam().json).has_value(), GetParam().reads) << GetParam().json;
}

// Unlike the contact's name, where 42 becomes "42", a number in a settings text is dropped: 930
// leaves the time empty. The id and the daily limit beside the odd values keep what was sent.
TEST(EmailRecords, settingsReadATextOrFlagOfAnotherKindAsMissing)
{
    const auto odd = settings(R"({"id": 3, "discovery_enabled": "true", "discovery_time": 930, "sender_name": 7,
        "max_emails_per_day": 40})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->id, 3);
    EXPECT_FALSE(odd->discoveryEnabled);
    EXPECT_TRUE(odd->discoveryTime.isEmpty());
    EXPECT_EQ(odd->maxEmailsPerDay, 40);
}

// The daily limit must be written as an integer: 10.0 is refused although it equals 10. This does
// not hold for `discovery_limit`, where 2.5 leaves the record readable. Null flags and texts are
// accepted, but an array in place of the settings object is not.
INSTANTIATE_TEST_SUITE_P(Cases, StrictSettingsRule,
    ::testing::Values(StrictCase { R"({"id": 3, "max_emails_per_day": 10})", true },
        StrictCase { R"({"id": 3, "max_emails_per_day": 10.0})", false },
        StrictCase { R"({"id": 3, "max_emails_per_day": "10"})", false },
        StrictCase { R"({"id": 3, "max_emails_per_day": [10]})", false },
        StrictCase { R"({"id": 3, "discovery_enabled": "true"})", true },
        StrictCase { R"({"id": 3, "discovery_time": 930})", true },
        StrictCase { R"({"id": 3, "advanced_search_settings": []})", false },
        StrictCase { R"({"id": 3, "sender_name": 7})", true },
        StrictCase { R"({"id": 3, "discovery_limit": 2.5})", true },
        StrictCase { R"({"id": 3, "send_emails": null, "timezone": null})", true }));

TEST(EmailRecords, integrationsStatusIsConnectedOnlyForTheBooleanTrue)
{
    // Dereferences the parsed object unchecked, so each text passed in has to be a valid JSON
    // object.
    auto read = [](const char* text) {
        const auto o = json::parseObject(QByteArray(text));
        return OutreachIntegrationsStatusModel::fromJson(*o);
    };
    EXPECT_TRUE(read(R"({"linkedin": {"connected": true}})")->linkedinConnected);
    // Another service's connection does not count as this one's. A missing or null block reads as
    // not connected, whereas a string in its place refuses the answer.
    EXPECT_FALSE(read(R"({"gmail": {"connected": true}})")->linkedinConnected);
    EXPECT_FALSE(read(R"({"linkedin": null})")->linkedinConnected);
    EXPECT_FALSE(read(R"({"linkedin": "yes"})"));
    // A flag of another kind is no connection; a block of another shape is
    // no answer.
    const auto odd = read(R"({"linkedin": {"connected": 1}})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->linkedinConnected);
}

struct TimeCase {
    const char* in;
    const char* out;
};

// The two directions need a class each although they share the row type: a suite runs all its
// tests with all its instantiated rows, so one class would feed both tables to both conversions.
class ApiTimeToDisplay : public ::testing::TestWithParam<TimeCase> { };
class DisplayTimeToApi : public ::testing::TestWithParam<TimeCase> { };

TEST_P(ApiTimeToDisplay, converts)
{
    EXPECT_EQ(OutreachSettingsService::apiTimeToDisplay(QString::fromLatin1(GetParam().in)),
        QString::fromLatin1(GetParam().out))
        << GetParam().in;
}

TEST_P(DisplayTimeToApi, converts)
{
    EXPECT_EQ(OutreachSettingsService::displayTimeToApi(QString::fromLatin1(GetParam().in)),
        QString::fromLatin1(GetParam().out))
        << GetParam().in;
}

// Hour 0 becomes 12 AM, hour 12 stays 12 PM, and 18 becomes 6 PM; seconds are dropped and the hour
// loses its leading zero. Text without a colon comes back unchanged, while unreadable parts count
// as zero, so "ab:cd" reads as 0:00 and gives "12:00 AM".
INSTANTIATE_TEST_SUITE_P(Cases, ApiTimeToDisplay,
    ::testing::Values(TimeCase { "09:00", "9:00 AM" }, TimeCase { "00:05", "12:05 AM" },
        TimeCase { "12:30", "12:30 PM" }, TimeCase { "18:00:00", "6:00 PM" }, TimeCase { "21:30", "9:30 PM" },
        TimeCase { "0930", "0930" }, TimeCase { "ab:cd", "12:00 AM" }, TimeCase { "", "" }));

// PM adds 12 except to 12 itself, and 12 AM becomes 00: "9:30 PM" is 21:30 and "12:15 AM" is
// 00:15. The marker's case does not matter. Text with no marker, or with no colon as in "7 PM",
// comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayTimeToApi,
    ::testing::Values(TimeCase { "9:00 AM", "09:00" }, TimeCase { "12:15 AM", "00:15" },
        TimeCase { "12:15 PM", "12:15" }, TimeCase { "6:00 pm", "18:00" }, TimeCase { "18:00", "18:00" },
        TimeCase { "9:30 PM", "21:30" }, TimeCase { "7 PM", "7 PM" }, TimeCase { "", "" }));

struct RangeCase {
    const char* label;
    const char* from; // "" for none
    const char* to;
};

class DashboardRanges : public ::testing::TestWithParam<RangeCase> { };

// Pinned: 2024-03-10 14:20:05 in Lisbon (UTC+0 before the switch to summer time).
TEST_P(DashboardRanges, endsOfEachLabelAtAPinnedClock)
{
    // A named zone keeps the result independent of the machine's own zone; the system's time zone
    // data has to know it.
    const QTimeZone lisbon("Europe/Lisbon");
    const QDateTime now(QDate(2024, 3, 10), QTime(14, 20, 5), lisbon);
    const auto range = EmailMainController::dateRangeFor(QString::fromLatin1(GetParam().label), now);
    // No bound becomes an empty string, which is how the rows write it. The format stops at
    // seconds, so milliseconds in a bound are not checked.
    const auto text = [](const std::optional<QDateTime>& d) {
        return d ? d->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    };
    EXPECT_EQ(text(range.first), QString::fromLatin1(GetParam().from)) << GetParam().label;
    EXPECT_EQ(text(range.second), QString::fromLatin1(GetParam().to)) << GetParam().label;
}

// Today and yesterday are whole days; the longer ranges go back 7, 30 and 365 days and keep the
// time of day. These are not calendar steps: 30 days before 10 March is 9 February, and 365 days
// back over the leap day is 11 March 2023.
INSTANTIATE_TEST_SUITE_P(Cases, DashboardRanges,
    ::testing::Values(RangeCase { "Today", "2024-03-10 00:00:00", "2024-03-10 23:59:59" },
        RangeCase { "Yesterday", "2024-03-09 00:00:00", "2024-03-09 23:59:59" },
        RangeCase { "Last Week", "2024-03-03 14:20:05", "2024-03-10 14:20:05" },
        RangeCase { "Last Month", "2024-02-09 14:20:05", "2024-03-10 14:20:05" },
        RangeCase { "Last Year", "2023-03-11 14:20:05", "2024-03-10 14:20:05" }, RangeCase { "All Time", "", "" },
        RangeCase { "Custom Range", "", "" }));

struct PresetCase {
    const char* preset;
    const char* from;
    const char* to;
};

class LeadsDatePresets : public ::testing::TestWithParam<PresetCase> { };

TEST_P(LeadsDatePresets, wholeDaysBackFromToday)
{
    // The current day is passed in, so no clock is read. 1 March of a leap year makes "yesterday"
    // land on 29 February.
    const auto dates = EmailDateFilterResult::datesFor(QString::fromLatin1(GetParam().preset), QDate(2024, 3, 1));
    const auto text = [](const std::optional<QDate>& d) { return d ? d->toString(Qt::ISODate) : QString(); };
    EXPECT_EQ(text(dates.first), QString::fromLatin1(GetParam().from)) << GetParam().preset;
    EXPECT_EQ(text(dates.second), QString::fromLatin1(GetParam().to)) << GetParam().preset;
}

// Both ends count, so the start lies one day less back than the preset's number: "7days" runs from
// 24 February to 1 March, seven dates with a step of 6, and "30days" steps back 29. The
// dashboard's "Last Week" steps back the full 7.
INSTANTIATE_TEST_SUITE_P(Cases, LeadsDatePresets,
    ::testing::Values(PresetCase { "today", "2024-03-01", "2024-03-01" },
        PresetCase { "yesterday", "2024-02-29", "2024-02-29" }, PresetCase { "7days", "2024-02-24", "2024-03-01" },
        PresetCase { "30days", "2024-02-01", "2024-03-01" }, PresetCase { "all", "", "" },
        PresetCase { "custom", "", "" }));

TEST(EmailSettings, runNowTextCutsTheIdToEightWithTheEllipsisAlways)
{
    // The ten characters lose their last two here, while the three below stay whole and still get
    // the ellipsis. The ellipsis is therefore no sign that something was cut.
    EXPECT_EQ(OutreachSettingsController::runNowMessage(QStringLiteral("abcdefghij")),
        QStringLiteral("Task queued (id: abcdefgh\u2026) \u2014 check companies tab in a minute."));
    EXPECT_EQ(OutreachSettingsController::runNowMessage(QStringLiteral("abc")),
        QStringLiteral("Task queued (id: abc\u2026) \u2014 check companies tab in a minute."));
}
