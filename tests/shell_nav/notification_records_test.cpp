/*
 * Feeds literal JSON bodies to the notification parsers and checks the records and texts that come
 * out. A body goes either through the service's list parser, which yields plain JSON objects, or
 * straight into a record's fromJson, which picks a value for each field from several possible
 * keys. The later tests call the free functions for body previews, relative times and initials
 * directly, without building a widget. The tests share only the helpers in the anonymous namespace
 * and keep no state between them, so their order does not matter.
 */
#include "models/notification/connection_notification.h"
#include "models/notification/notification_item.h"
#include "pages/shell/notification_drawer.h"
#include "service/notification_api_service.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

NotificationItem item(const char* body)
{
    // The result is dereferenced unchecked, so body has to be a well-formed JSON object; a list or
    // a bare value does not belong here.
    return NotificationItem::fromJson(*json::parseObject(QByteArray(body)));
}
ConnectionNotification notice(const char* body)
{
    return ConnectionNotification::fromJson(*json::parseObject(QByteArray(body)));
}
QList<qint64> ids(const char* body)
{
    QList<qint64> out;
    // A failed parse becomes an empty list here, so this helper cannot tell an error from an empty
    // answer. The test of wrong shapes calls parseList itself for that reason.
    const auto objects = NotificationApiService::parseList(QByteArray(body));
    for (const auto& o : objects.value_or(QList<boost::json::object>()))
        out << NotificationItem::fromJson(o).id;
    return out;
}

} // namespace

TEST(NotificationRecords, listAnswersOfEveryShapeGiveTheirObjects)
{
    // The row with mixed entries shows the filter: 4, "x" and null are no objects and drop out,
    // while the id given as the text "7" is still read as a number, which leaves 3 and 7.
    const struct {
        const char* body;
        QList<qint64> ids;
    } cases[] = {
        { R"({"count":2,"next":null,"results":[{"id":1},{"id":2}]})", { 1, 2 } },
        { R"([{"id":1},{"id":2}])", { 1, 2 } },
        { R"({"data":{"items":[{"id":5}]}})", { 5 } },
        // The first pass finds the array under "list" before any nested search.
        { R"({"data":{"items":[]},"list":[{"id":9}]})", { 9 } },
        { R"({"notifications":[{"id":3}, 4, "x", null, {"id":"7"}]})", { 3, 7 } },
        { R"({"detail":"nothing here"})", {} },
        { R"("text")", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ids(c.body), c.ids);
    }
    // Text that is no JSON at all gives no list and fills the error.
    QString error;
    EXPECT_FALSE(NotificationApiService::parseList("{not json", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(NotificationRecords, anAnswerOfTheWrongShapeIsAnErrorNotAnEmptyList)
{
    // These bodies are all valid JSON and fail by shape alone. In the fourth, "results" is a key
    // that can hold the list, but it holds an object, so it does not count.
    for (const char* body : { R"({"detail":"nothing here"})", R"("text")", R"(42)", R"({"results":{"id":1}})",
             R"({"data":{"detail":"x"}})" }) {
        SCOPED_TRACE(body);
        QString error;
        EXPECT_EQ(NotificationApiService::parseList(QByteArray(body), &error), std::nullopt);
        EXPECT_FALSE(error.isEmpty());
    }
    // An empty list is a list: no error.
    for (const char* body : { "[]", R"({"results":[]})", R"({"data":{"items":[]}})" }) {
        SCOPED_TRACE(body);
        const auto list = NotificationApiService::parseList(QByteArray(body));
        // An assertion that stops the test, since the next line dereferences the list.
        ASSERT_TRUE(list.has_value());
        EXPECT_TRUE(list->isEmpty());
    }
}

TEST(NotificationRecords, systemNotificationsTakeTheFirstUsableKey)
{
    // The title of two blanks counts as empty, so "subject" is used. "body" comes before
    // "description", and "created_on" serves when there is no "created_at".
    const NotificationItem a = item(R"({"id":4,"title":"  ","subject":"Campaign finished","body":"Sent to 248",
                                         "description":"ignored","created_on":"2025-03-05T10:00:00Z"})");
    EXPECT_EQ(a.id, 4);
    EXPECT_EQ(a.title, QStringLiteral("Campaign finished"));
    EXPECT_EQ(a.message, QStringLiteral("Sent to 248"));
    EXPECT_EQ(a.createdAt, QStringLiteral("2025-03-05T10:00:00Z"));

    const NotificationItem numbers = item(R"({"id":"12","title":2024,"message":{"nested":true},"text":"plain"})");
    EXPECT_EQ(numbers.id, 12);
    EXPECT_EQ(numbers.title, QString()); // a number is no text
    EXPECT_EQ(numbers.message, QStringLiteral("plain")); // an object has no text

    // An id that cannot be read as a number becomes 0. QString() equals any empty text, so these
    // checks do not tell a null string from an empty one.
    const NotificationItem empty = item(R"({"id":"abc","is_read":false})");
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.title, QString());
    EXPECT_EQ(empty.createdAt, QString());
}

TEST(NotificationRecords, connectionNoticesReadTheNestedPersonFirst)
{
    // The name in the "lead" object beats the top-level "lead_name" and loses its outer blanks. As
    // no message key is present, the sentence is built from that trimmed name.
    const ConnectionNotification a
        = notice(R"({"id":"17","lead":{"full_name":"  Amara Nwosu ","profile_picture_url":"https://img.example/a.png"},
                   "lead_name":"ignored","created_at":"2025-03-05T10:00:00Z"})");
    EXPECT_EQ(a.id, 17);
    EXPECT_EQ(a.name, QStringLiteral("Amara Nwosu"));
    EXPECT_EQ(a.avatar, QStringLiteral("https://img.example/a.png"));
    EXPECT_EQ(a.message, QStringLiteral("Amara Nwosu accepted your connection request"));

    // No nested object: the top-level keys; the message keys in their order.
    const ConnectionNotification b
        = notice(R"({"id":3,"lead":"not an object","lead_full_name":"Tomás Herrera","lead_profile_picture":"p.png",
                   "description":"first","body":"second"})");
    EXPECT_EQ(b.name, QStringLiteral("Tomás Herrera"));
    EXPECT_EQ(b.avatar, QStringLiteral("p.png"));
    EXPECT_EQ(b.message, QStringLiteral("first"));

    // With an empty name the built sentence starts at its verb, with no blank left in front.
    const ConnectionNotification c = notice(R"({"id":5,"payload":{"first_name":""}})");
    EXPECT_EQ(c.name, QString());
    EXPECT_EQ(c.message, QStringLiteral("accepted your connection request"));
}

// A text of another kind reads as missing, in both records; a notice
// without a title or a time it can be read with is no notice to show.
TEST(NotificationRecords, textsOfAnotherKindReadAsMissing)
{
    // The second row skips two numbers and falls back to "subject" and "body". The third has a
    // time but no title and the fourth a title but no time: either lack alone makes a record
    // unreadable.
    const struct {
        const char* body;
        QString title, message, createdAt;
        bool readable;
    } notes[] = {
        { R"({"id":1,"title":"Task due","message":"Call back","created_at":"2025-03-05T10:00:00Z"})", "Task due",
            "Call back", "2025-03-05T10:00:00Z", true },
        { R"({"id":1,"title":12345,"subject":"Deal won","message":12345,"body":"Won","created_at":"2025-03-05"})",
            "Deal won", "Won", "2025-03-05", true },
        { R"({"id":1,"title":12345,"message":"Call back","created_at":"2025-03-05"})", "", "Call back", "2025-03-05",
            false },
        { R"({"id":1,"title":"Task due","created_at":12345,"timestamp":true})", "Task due", "", "", false },
        { R"({"id":1,"title":true,"message":1.5,"created_at":["2025-03-05"]})", "", "", "", false },
    };
    for (const auto& c : notes) {
        SCOPED_TRACE(c.body);
        const NotificationItem n = item(c.body);
        EXPECT_EQ(n.title, c.title);
        EXPECT_EQ(n.message, c.message);
        EXPECT_EQ(n.createdAt, c.createdAt);
        EXPECT_EQ(n.readable(), c.readable);
    }

    // Here the missing time makes the notice unreadable. The last check has a number for a name as
    // well but a proper date, and is readable: a missing name does not hide a notice.
    const ConnectionNotification numbers
        = notice(R"({"id":6,"lead":{"full_name":12345,"profile_picture_url":7},"message":12345,"created_at":99})");
    EXPECT_EQ(numbers.name, QString());
    EXPECT_EQ(numbers.avatar, QString());
    EXPECT_EQ(numbers.message, QStringLiteral("accepted your connection request"));
    EXPECT_FALSE(numbers.readable());
    EXPECT_TRUE(notice(R"({"id":6,"lead_name":12345,"created_at":"2025-03-05"})").readable());
}

TEST(NotificationRecords, bodyPreviewIsCutAfter800Characters)
{
    // The limit is inclusive: exactly 800 characters come back unchanged. Beyond it the suffix
    // gives the full length, 1000, so a cut preview is itself a little longer than 800.
    const QString shortBody(800, u'a');
    EXPECT_EQ(NotificationApiService::preview(shortBody), shortBody);
    const QString longBody(1000, u'b');
    EXPECT_EQ(NotificationApiService::preview(longBody), QString(800, u'b') + QStringLiteral("…(1000b)"));
}

TEST(NotificationDrawerTexts, relativeTimesAcrossEachBoundary)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The time is written in UTC with its milliseconds, so the age is exactly the given seconds.
    // Without them the text would lose the fraction of `now` and read as up to a second older.
    const auto ago = [&](qint64 seconds) { return now.addSecs(-seconds).toUTC().toString(Qt::ISODateWithMs); };
    // Units are rounded down: 150 seconds are two and a half minutes and read as 2, and 26 hours
    // read as 1 day.
    const struct {
        qint64 seconds;
        QString text;
    } cases[] = {
        { 59, QStringLiteral("Just now") }, { 60, QStringLiteral("1 minute ago") },
        { 150, QStringLiteral("2 minutes ago") }, { 90 * 60, QStringLiteral("1 hour ago") },
        { 2 * 3600, QStringLiteral("2 hours ago") }, { 26 * 3600, QStringLiteral("1 day ago") },
        { 6 * 86400, QStringLiteral("6 days ago") }, { -5 * 60, QStringLiteral("Just now") }, // in the future
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(notificationRelativeTime(ago(c.seconds), now), c.text);
    }
    // Seven days of seconds: a calendar week back over a change of the clocks
    // is an hour short of it, still "6 days ago".
    const QDateTime weekOld = now.addSecs(-7 * 86400);
    // The expected date is taken from the local time, because the UTC text can fall on another
    // day. Day and month have no leading zero, as in 5/3/2025. Dropping the milliseconds here only
    // makes the time older, so it stays past the seven-day limit.
    const QDate d = weekOld.date();
    EXPECT_EQ(notificationRelativeTime(weekOld.toUTC().toString(Qt::ISODate), now),
        QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year()));
    // Text that is no date comes back as it was given.
    EXPECT_EQ(notificationRelativeTime(QStringLiteral("yesterday"), now), QStringLiteral("yesterday"));
}

TEST(NotificationDrawerTexts, initialsOfTheFirstTwoWords)
{
    // Leading and repeated blanks make no empty words, the third word is ignored, and the letters
    // are put in upper case.
    EXPECT_EQ(connectionInitials(QStringLiteral("  amara  nwosu okafor ")), QStringLiteral("AN"));
    EXPECT_EQ(connectionInitials(QStringLiteral("Ingrid")), QStringLiteral("I"));
    EXPECT_EQ(connectionInitials(QStringLiteral("   ")), QString());
    EXPECT_EQ(connectionInitials(QString()), QString());
    EXPECT_EQ(connectionInitials(QStringLiteral("\tzoe\n  ")), QStringLiteral("Z"));
    // A name of megabytes: its first two words.
    QString words;
    // Each round adds 64 characters, so 32768 rounds reach the two million. The second word is a
    // run of x, hence "PX".
    while (words.size() < 2 * 1024 * 1024)
        words += QString(63, u'x') + u' ';
    EXPECT_EQ(connectionInitials(QStringLiteral(" priya ") + words), QStringLiteral("PX"));
}
