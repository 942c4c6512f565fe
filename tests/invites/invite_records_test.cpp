// The invitation and unsubscribe records read strictly, the invitation row
// and its day rule, the filter's type options and day bounds, the export
// file names and the CSV form with its formula guard.

#include "controller/invites_controller.h"
#include "controller/unsubscribe_list_controller.h"
#include "models/invites/invitation.h"
#include "models/unsubscribe/unsubscribe_data.h"
#include "models/unsubscribe/unsubscribe_export.h"
#include "utils/export_file.h"

#include "../support/test_support.h"
#include "../support/time_zone.h"

#include <gtest/gtest.h>

namespace {

// Wraps rows in a page of answers. Both parts are pasted in as they stand, so a caller can pass
// several rows joined by commas, or something that is no row: invitePage("3") gives {"count": 1,
// "next": null, "results": [3]}. Nothing makes the count agree with the rows.
QByteArray invitePage(const QByteArray& row, const QByteArray& envelope = "\"count\": 1, \"next\": null")
{
    return "{" + envelope + ", \"results\": [" + row + "]}";
}

TEST(InvitationRecords, aFieldOfTheWrongKindReadsAsMissingAndTheShapeFailsThePage)
{
    struct Case {
        const char* what;
        QByteArray body;
        bool reads;
    };
    // A row with nothing wrong in it, so that in the cases about the envelope the envelope alone
    // can be the reason for a refusal.
    const QByteArray good
        = R"({"id": 7, "email": "a@b.example", "status": "Pending", "invited_date": "2024-03-05T23:30:00Z"})";
    // The id, the count, the next link and the shape of the rows are strict, and one bad value
    // refuses the whole page. The other texts are lenient: the number 5 for an e-mail or a list
    // for the type still lets the page be read.
    const QList<Case> cases {
        { "a good row", invitePage(good), true },
        { "nulls for the optional texts", invitePage(R"({"id": 7, "signup_date": null, "phone": null, "type": null})"),
            true },
        { "an id in text", invitePage(R"({"id": "7"})"), false },
        { "no id", invitePage(R"({"email": "a@b.example"})"), false },
        { "a number for the e-mail", invitePage(R"({"id": 7, "email": 5})"), true },
        { "a number for the phone", invitePage(R"({"id": 7, "phone": 9876543210})"), true },
        { "a list for the type", invitePage(R"({"id": 7, "type": ["email"]})"), true },
        { "no count", "{\"next\": null, \"results\": [" + good + "]}", false },
        { "a count in text", invitePage(good, "\"count\": \"1\""), false },
        { "a number for next", invitePage(good, "\"count\": 1, \"next\": 2"), false },
        { "no results", R"({"count": 0})", false },
        { "a row that is no object", invitePage("3"), false },
        { "not JSON", "<html>", false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QString error;
        const auto page = InvitationResponse::fromBytes(k.body, &error);
        EXPECT_EQ(page.has_value(), k.reads) << error.toStdString();
        // A refused page has to say why; a caller given no page has nothing else to show.
        if (!k.reads)
            EXPECT_FALSE(error.isEmpty());
    }
}

// Every field of an invitation, for comparing two readings.
QStringList inviteFields(const Invitation& i)
{
    // Keeps an absent value apart from an empty one: absent gives "-", an empty text gives "=",
    // and a text that is itself a dash gives "=-". Without the mark, two different readings could
    // compare as equal.
    const auto opt = [](const std::optional<QString>& t) { return t ? QStringLiteral("=") + *t : QStringLiteral("-"); };
    return { QString::number(i.id), i.email, i.inviterEmail, i.inviterName, i.inviteCode, i.status, i.invitedDate,
        opt(i.signupDate), opt(i.phone), opt(i.countryCode), opt(i.type) };
}

// The page read from its bytes, row by row as they are parsed, is the page
// read from the parsed document: the same rows, and the same refusal first.
TEST(InvitationRecords, thePageFromBytesIsThePageOfTheParsedDocument)
{
    // Has every field, and an unknown key with a list and an object nested in it, which the reader
    // of bytes has to step over without losing its place.
    const QByteArray full = R"({"id": 7, "email": "a@b.example", "inviter_email": "o@b.example",
        "inviter_name": "Olu", "invite_code": "K7", "status": "Pending", "invited_date": "2024-03-05T23:30:00Z",
        "signup_date": null, "phone": "98765", "country_code": "+91", "type": "email", "extra": [1, {"a": 2}]})";
    // Bodies on which reading row by row could part from reading a finished document: keys given
    // twice in a row or in the page, results ahead of the count, unknown keys, and several faults
    // at once, where both readings must name the same one.
    const QList<QByteArray> bodies {
        invitePage(full),
        invitePage(full + ", " + full + R"(, {"type": "whatsapp", "id": 8, "status": "Pending", "email": "caf\u00e9"})",
            "\"count\": 3, \"next\": \"https://x.example/?page=2\", \"previous\": null"),
        invitePage(R"({"id": 7, "id": 9, "email": "first", "email": "last"})"),
        R"({"count": 1, "results": [{"id": 1}], "results": [{"id": 2}, {"id": 3}]})",
        R"({"results": [{"id": 1}, {"id": 2}], "next": null, "count": 2})",
        invitePage(full + R"(, {"id": 8, "phone": 5}, {"id": "9"})"),
        invitePage(R"({"id": 8, "email": 5, "type": []})", "\"count\": \"2\""),
        invitePage("[], " + full),
        R"({"count": 1, "results": {"id": 1}})",
        R"({"count": 1, "next": 3, "results": [{"id": "x"}]})",
        "[]",
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        QString fromBytesError, parsedError;
        const auto fromBytes = InvitationResponse::fromBytes(body, &fromBytesError);
        // The last body, a list, gives no object to read from. The reading of the bytes must then
        // fail as well, but there is no second message to compare, hence the check on `object`
        // below.
        const auto object = json::parseObject(body);
        const auto parsed = object ? InvitationResponse::fromJson(*object, &parsedError) : std::nullopt;
        ASSERT_EQ(fromBytes.has_value(), parsed.has_value());
        if (object)
            EXPECT_EQ(fromBytesError, parsedError);
        if (!parsed)
            continue;
        EXPECT_EQ(fromBytes->count, parsed->count);
        EXPECT_EQ(fromBytes->next, parsed->next);
        EXPECT_EQ(fromBytes->previous, parsed->previous);
        // Must stop the test on a difference, since the loop below uses the index of one list on
        // the other.
        ASSERT_EQ(fromBytes->results.size(), parsed->results.size());
        for (qsizetype i = 0; i < parsed->results.size(); ++i)
            EXPECT_EQ(inviteFields(fromBytes->results[i]), inviteFields(parsed->results[i]));
    }
}

TEST(InvitationRecords, theRowHasItsElevenKeysAndTheDayOfTheStamp)
{
    struct Case {
        const char* what;
        const char* zone;
        QString invited;
        QString date;
    };
    // The day follows the user's zone when the stamp names its own: 23:30 UTC is 05:00 on the 6th
    // at UTC+05:30, and 23:30-02:00 is 01:30 UTC on the 6th. A stamp without a zone, or a bare
    // day, is not moved, and a text that is no date is shown as it is.
    const QList<Case> cases {
        { "late on a UTC day", "UTC", "2024-03-05T23:30:00Z", "05/03/2024" },
        { "the user's day: already the next east of UTC", "Asia/Kolkata", "2024-03-05T23:30:00Z", "06/03/2024" },
        { "an offset moves it to the next UTC day", "UTC", "2024-03-05T23:30:00-02:00", "06/03/2024" },
        { "no zone: the day as written", "Asia/Kolkata", "2024-03-05T23:30:00", "05/03/2024" },
        { "a bare day", "America/Los_Angeles", "2024-12-31", "31/12/2024" },
        { "no date at all", "UTC", "yesterday", "yesterday" },
        { "empty", "UTC", "", "" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Declared inside the loop, so each case has its own zone in force before its row is
        // built.
        const testing_support::ScopedTimeZone zone(k.zone);
        Invitation i;
        i.id = 42;
        i.status = QStringLiteral("Pending");
        i.invitedDate = k.invited;
        const InviteRow row = InviteRow::from(i);
        QStringList keys;
        for (const auto& entry : row.entries)
            keys << entry.first;
        // Compared as lists, so the order of the keys counts and not just which ones are there.
        EXPECT_EQ(keys, InviteRow::keys());
        EXPECT_EQ(row.value("date"), k.date);
        // The day is an addition: the stamp itself stays in the row unchanged, while the status is
        // turned to small letters.
        EXPECT_EQ(row.value("invited_date"), k.invited);
        EXPECT_EQ(row.value("status"), "pending");
        EXPECT_EQ(row.value("id"), "42");
        EXPECT_EQ(row.id, 42);
        // Absent optional values are empty texts in the row.
        for (const char* key : { "signup_date", "phone", "country_code", "type" })
            EXPECT_TRUE(row.hasKey(QLatin1String(key)) && row.value(QLatin1String(key)).isEmpty()) << key;
    }
}

TEST(InvitationRecords, theSignupLinkEncodesTheCode)
{
    EXPECT_EQ(
        invite::signupLink("https://app.example", "HPT-7Q2K"), "https://app.example/auth/signup?invite_code=HPT-7Q2K");
    // Left as they are, & would start a new parameter and # would cut off the rest as a fragment.
    // Encoded, the whole code stays within the one value: & is %26, = is %3D, the space %20 and #
    // %23.
    EXPECT_EQ(invite::signupLink("https://app.example", "a&b=c #"),
        "https://app.example/auth/signup?invite_code=a%26b%3Dc%20%23");
    EXPECT_EQ(invite::signupLink("https://app.example", ""), "https://app.example/auth/signup?invite_code=");
}

TEST(InviteFilter, everyTypeOptionMatchesTheRowsOfItsKind)
{
    struct Case {
        const char* option;
        const char* rowType;
        bool matches;
    };
    // Link is the option for rows that name no known kind: an empty type, "url" and "anything
    // else" all match it, and "email" does not. Letter case in the row's type does not matter, and
    // an empty option lets a row through whatever its type.
    const QList<Case> cases {
        { "Email", "email", true },
        { "Email", "EMAIL", true },
        { "Email", "whatsapp", false },
        { "WhatsApp", "whatsapp", true },
        { "WhatsApp", "email", false },
        { "Link", "", true },
        { "Link", "url", true },
        { "Link", "anything else", true },
        { "Link", "email", false },
        { "", "whatsapp", true },
    };
    for (const Case& k : cases)
        EXPECT_EQ(InvitesController::typeMatches(k.option, k.rowType), k.matches) << k.option << " / " << k.rowType;
    // Every offered type keeps at least one kind of row.
    for (const QString& option : InvitesController::typeOptions())
        EXPECT_TRUE(InvitesController::typeMatches(option, "email")
            || InvitesController::typeMatches(option, "whatsapp") || InvitesController::typeMatches(option, ""))
            << option.toStdString();
}

TEST(InviteFilter, aRangeKeepsEveryMomentOfItsLastDay)
{
    const QDate day(2024, 3, 5);
    struct Case {
        const char* what;
        QDateTime at;
        bool kept;
    };
    // The range is one day at both ends, 5 March. Its end has to lie past 23:59:59 or on it, since
    // an end at midnight would lose all but the first moment.
    const QList<Case> cases {
        { "the first moment", QDateTime(day, QTime(0, 0)), true },
        { "noon", QDateTime(day, QTime(12, 0)), true },
        { "the last second", QDateTime(day, QTime(23, 59, 59)), true },
        { "the next day", QDateTime(day.addDays(1), QTime(0, 0)), false },
        { "the day before", QDateTime(day.addDays(-1), QTime(23, 59, 59)), false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const bool kept = k.at >= InvitesController::rangeStart(day) && k.at <= InvitesController::rangeEnd(day);
        EXPECT_EQ(kept, k.kept);
        UnsubscribeData d;
        // Written without a zone, because these are local times, so the text reads back as the
        // same local moment. The unsubscribe list has to agree with the invitations' bounds on
        // each case.
        d.unsubscribedAt = k.at.toString(Qt::ISODate);
        EXPECT_EQ(UnsubscribeListController::filtered({ d }, {}, {}, {}, day, day).size(), k.kept ? 1 : 0);
    }
}

TEST(UnsubscribeRecords, aMistypedKeyFailsThePageStoredOrNot)
{
    struct Case {
        const char* what;
        QByteArray body;
        bool reads;
    };
    // Looser than the invitations on what is absent: a null count, a null id and missing results
    // all read. It is stricter on kind, because a value of the wrong kind refuses the page even
    // under a key the record does not keep, such as the token.
    const QList<Case> cases {
        { "a full entry",
            R"({"count": 1, "next": null, "results": [{"id": 1, "email": "a@b.example", "user": 3, "user_name": "Ann",
                "contact_id": 9, "country": "India", "suggestions": "less", "unsubscribe_token": "t",
                "unsubscribed_at": "2024-01-02T10:00:00Z", "reason": "Other", "ip_address": "1.2.3.4",
                "user_agent": "x"}]})",
            true },
        { "everything null", R"({"count": null, "results": [{"id": null, "email": null}]})", true },
        { "no results", R"({"count": 3})", true },
        { "an id in text", R"({"count": 1, "results": [{"id": "1"}]})", false },
        { "a token that is a number (not kept)", R"({"count": 1, "results": [{"unsubscribe_token": 5}]})", false },
        { "a user in text (not kept)", R"({"count": 1, "results": [{"user": "3"}]})", false },
        { "a count in text", R"({"count": "1", "results": []})", false },
        { "a row that is a list", R"({"count": 1, "results": [[]]})", false },
        { "a list body", "[]", false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QString error;
        EXPECT_EQ(UnsubscribeModel::fromBytes(k.body, &error).has_value(), k.reads) << error.toStdString();
    }
}

TEST(UnsubscribeRecords, suggestionsOfAnyKindAreKeptAsText)
{
    struct Case {
        QByteArray value;
        std::optional<QString> kept;
    };
    // A list is put down in brackets without its quotes, so ["weekly", "no promos"] becomes
    // [weekly, no promos]. Null stays no value at all, which is not the same as an empty text.
    const QList<Case> cases {
        { R"("fewer mails")", QStringLiteral("fewer mails") },
        { "3", QStringLiteral("3") },
        { R"(["weekly", "no promos"])", QStringLiteral("[weekly, no promos]") },
        { "true", QStringLiteral("true") },
        { "null", std::nullopt },
    };
    for (const Case& k : cases) {
        // The value is pasted in as raw JSON, so the texts among the cases bring their own quotes.
        const auto page = UnsubscribeModel::fromBytes(R"({"count": 1, "results": [{"suggestions": )" + k.value + "}]}");
        ASSERT_TRUE(page) << k.value.toStdString();
        EXPECT_EQ(page->results.front().suggestions, k.kept) << k.value.toStdString();
    }
}

TEST(ExportFiles, namesCarryTheLocalTimeStamp)
{
    // Single digits in the month, day, hour, minute and second show that each part is padded:
    // 9:07:03 becomes 090703.
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(invite::exportFileName(at), "invitations_20240305_090703.xlsx");
    EXPECT_EQ(unsubscribe_export::fileName(at), "unsubscribe_page_20240305_090703.csv");
}

TEST(ExportFiles, csvFieldsAreQuotedAndGuarded)
{
    struct Case {
        QString in, out;
    };
    // Two rules meet here. A comma, a quote, a line break or a space at either end puts the field
    // in quotes; a first character that a spreadsheet may take for a formula gets an apostrophe
    // before it. The HYPERLINK case needs both, and the apostrophe ends up inside the quotes. An
    // inner space alone needs no quotes, as in '+1 415.
    const QList<Case> cases {
        { "plain", "plain" },
        { "a, b", "\"a, b\"" },
        { "say \"hi\"", "\"say \"\"hi\"\"\"" },
        { " leading", "\" leading\"" },
        { "trailing ", "\"trailing \"" },
        { "two\nlines", "\"two\nlines\"" },
        { "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\"" },
        { "+1 415", "'+1 415" },
        { "-5", "'-5" },
        { "@sum", "'@sum" },
        { "\tx", "'\tx" },
        { "\rx", "\"'\rx\"" },
        { "", "" },
    };
    for (const Case& k : cases)
        EXPECT_EQ(export_file::csvField(k.in), k.out) << k.in.toStdString();
}

TEST(ExportFiles, theUnsubscribePageIsEightColumnsInCrLfWithoutBom)
{
    // One entry has a contact id and the other has none, which is what turns the Contact Type
    // column from Contact to User.
    UnsubscribeData a;
    a.userName = QStringLiteral("  Liam, Jr");
    a.email = QStringLiteral("l@x.example");
    a.contactId = 4;
    a.reason = QStringLiteral("=cmd");
    UnsubscribeData b;
    b.email = QStringLiteral("u@x.example");
    b.suggestions = QStringLiteral("[a, b]");
    const QByteArray csv = unsubscribe_export::buildCsv({ a, b });
    EXPECT_FALSE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(csv.endsWith("\r\n"));
    // Splitting at the line feed leaves the carriage return on the end of the first two lines,
    // which shows that the breaks are CR LF. The last line has none, as no break follows it.
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Name,Email,Unsubscribe Date,Reason,Country,Source,Contact Type,Suggestions\r");
    // The name keeps its leading spaces and is quoted for them and for the comma. The reason gets
    // the apostrophe, and the missing date, country and suggestions stay as empty columns, so the
    // line still has eight.
    EXPECT_EQ(lines[1], "\"  Liam, Jr\",l@x.example,,'=cmd,,Manual,Contact,\r");
    EXPECT_EQ(lines[2], ",u@x.example,,,,Manual,User,\"[a, b]\"");
}

} // namespace
