// What the leads table's cells, its sort, the journey timeline and the CSV
// export make of a lead, under a pinned clock and time zone.

#include "../support/time_zone.h"

#include "pages/linkedin/tabs/linkedin_lead_dialogs.h"
#include "pages/linkedin/tabs/linkedin_leads_table.h"
#include "controller/linkedin/linkedin_leads_export_helper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Relative times in these tests count from this instant, so no expected text depends on the day
// the tests run. Noon leaves room on both sides: 600 minutes back is still 02:00 on the same day,
// while 26 hours ahead is 14:00 on the next.
const QDateTime kCellsNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0, 0), Qt::UTC);

// Positive minutes lie ahead of kCellsNow, negative ones behind it. As kCellsNow is in UTC, the
// text ends in "Z": in(90) gives "2026-03-10T13:30:00Z".
QString in(qint64 minutes)
{
    return kCellsNow.addSecs(minutes * 60).toString(Qt::ISODate);
}

// The callback runs after the id is given, so it may replace the id, as the sorting test does.
// What it leaves alone keeps the model's defaults, which is how the tests below get a lead with
// nothing filled in.
LinkedinLeadModel cellLead(std::function<void(LinkedinLeadModel&)> set)
{
    LinkedinLeadModel lead;
    lead.id = 1;
    set(lead);
    return lead;
}

} // namespace

TEST(LinkedinLeadCellsTest, nextEventCountsDownWithoutADayUnitAndNamesTheInviteStep)
{
    using linkedin_lead_cells::nextEvent;
    const struct {
        const char* name;
        LinkedinLeadModel lead;
        // Hours run on past 24 instead of turning into days: 26 * 60 = 1560 minutes reads "in 26h
        // 0m". Under one hour the hour part is left out, so 45 minutes reads "in 45m".
        const char* countdown;
        // The step follows how far the lead has come: no invite gives "Sending invite", an invite
        // "Awaiting reply", a connection "Sending message". It is empty together with the
        // countdown when the follow-up time is past, unparsable or absent.
        const char* step;
    } cases[] = {
        { "90 minutes", cellLead([](auto& l) { l.followUpAt = in(90); }), "in 1h 30m", "Sending invite" },
        { "26 hours", cellLead([](auto& l) { l.followUpAt = in(26 * 60); }), "in 26h 0m", "Sending invite" },
        { "45 minutes, invited", cellLead([](auto& l) {
             l.followUpAt = in(45);
             l.inviteSentAt = in(-600);
         }),
            "in 45m", "Awaiting reply" },
        { "connected", cellLead([](auto& l) {
             l.followUpAt = in(5);
             l.connectedAt = in(-60);
             // Empty text in place of an invite time: the connection alone is enough to reach
             // "Sending message".
             l.inviteSentAt = QString();
         }),
            "in 5m", "Sending message" },
        { "past", cellLead([](auto& l) { l.followUpAt = in(-5); }), "", "" },
        { "unparsable", cellLead([](auto& l) { l.followUpAt = QStringLiteral("soon"); }), "", "" },
        { "none", cellLead([](auto&) {}), "", "" },
    };
    for (const auto& c : cases) {
        const auto e = nextEvent(c.lead, kCellsNow);
        EXPECT_EQ(e.countdown, QString::fromLatin1(c.countdown)) << c.name;
        EXPECT_EQ(e.step, QString::fromLatin1(c.step)) << c.name;
    }
}

TEST(LinkedinLeadCellsTest, timesAgoDatesAndLabels)
{
    using namespace linkedin_lead_cells;
    const struct {
        // Absent, empty and unparsable times all read "Never", while a time still ahead reads
        // "just now". Units are cut down, not rounded up: 181 minutes is "3h ago", and three days
        // and five minutes is "3d ago".
        std::optional<QString> at;
        const char* text;
    } ago[] = { { std::nullopt, "Never" }, { QString(), "Never" }, { QStringLiteral("x"), "Never" },
        { in(-30), "30m ago" }, { in(0), "just now" }, { in(90), "just now" }, { in(-181), "3h ago" },
        { in(-3 * 24 * 60 - 5), "3d ago" } };
    for (const auto& c : ago)
        EXPECT_EQ(timeAgo(c.at, kCellsNow), QString::fromLatin1(c.text)) << c.at.value_or("<none>").toStdString();
    {
        const testing_support::ScopedTimeZone zone("America/New_York");
        // A late-evening UTC time stays on its UTC day.
        EXPECT_EQ(addedOn(QStringLiteral("2026-03-14T23:30:00Z")), QStringLiteral("2026-03-14"));
    }
    EXPECT_EQ(addedOn(std::nullopt), QStringLiteral("—"));
    // A lead without a follow-up time still gets a chip, "in 3d". One due in 90 minutes reads
    // "just now" on the chip, though nextEvent counts the same time down as "in 1h 30m".
    EXPECT_EQ(followUpChip(cellLead([](auto&) {}), kCellsNow), QStringLiteral("in 3d"));
    EXPECT_EQ(followUpChip(cellLead([](auto& l) { l.followUpAt = in(90); }), kCellsNow), QStringLiteral("just now"));
    // The label needs both the text and the posted flag: text alone is "Pending", text with the
    // flag "Posted", and empty text counts as no comment at all.
    EXPECT_EQ(
        commentLabel(cellLead([](auto& l) { l.latestComment = QStringLiteral("Hi"); })), QStringLiteral("Pending"));
    EXPECT_EQ(commentLabel(cellLead([](auto& l) {
        l.latestComment = QStringLiteral("Hi");
        l.latestCommentPosted = true;
    })),
        QStringLiteral("Posted"));
    EXPECT_EQ(commentLabel(cellLead([](auto& l) { l.latestComment = QString(); })), QStringLiteral("No post"));
    LinkedinAccountModel agent;
    agent.id = 3;
    agent.agentName = QStringLiteral("Harbor Sales Desk");
    // An id that is not in the list falls back to its number, so a lead whose agent is not loaded
    // still has a label.
    EXPECT_EQ(agentLabel(3, {}), QStringLiteral("Agent #3"));
    EXPECT_EQ(agentLabel(3, { agent }), QStringLiteral("Harbor Sales Desk"));
}

TEST(LinkedinLeadCellsTest, sortingUsesCodesIdsAndScores)
{
    // The first lead has no last action and the second no hot score, so the sorts below also show
    // where a missing value goes.
    const QList<LinkedinLeadModel> rows { cellLead([](auto& l) {
                                             l.id = 1;
                                             l.agent = 7;
                                             l.fullName = QStringLiteral("bea");
                                             l.hotLeadScore = 40;
                                         }),
        cellLead([](auto& l) {
            l.id = 2;
            l.agent = 3;
            l.fullName = QStringLiteral("Ann");
            l.sdrLastActionAt = in(-10);
        }),
        cellLead([](auto& l) {
            l.id = 3;
            l.agent = 5;
            l.fullName = QStringLiteral("Émile");
            l.hotLeadScore = 90;
            l.sdrLastActionAt = in(-100);
        }) };
    const auto ids = [](const QList<LinkedinLeadModel>& sorted) {
        QList<qint64> out;
        for (const auto& l : sorted)
            out << l.id;
        return out;
    };
    using M = LinkedinLeadsTableModel;
    // Descending, a missing score comes after the real ones: 90, 40, none.
    EXPECT_EQ(ids(M::sorted(rows, QStringLiteral("hotScore"), false)), (QList<qint64> { 3, 1, 2 }));
    // Agents are ordered by id, here 3, 5, 7.
    EXPECT_EQ(ids(M::sorted(rows, QStringLiteral("agent"), true)), (QList<qint64> { 2, 3, 1 }));
    EXPECT_EQ(ids(M::sorted(rows, QStringLiteral("name"), true)), (QList<qint64> { 2, 1, 3 }));
    // Ascending, the lead never contacted comes first, then 100 minutes ago, then 10.
    EXPECT_EQ(ids(M::sorted(rows, QStringLiteral("lastContacted"), true)), (QList<qint64> { 1, 3, 2 }));
    // An empty key leaves the rows in the order given.
    EXPECT_EQ(ids(M::sorted(rows, QString(), true)), (QList<qint64> { 1, 2, 3 }));
}

TEST(LinkedinJourneyTest, theTimelineTellsWhatHappened)
{
    using namespace linkedin_lead_dialogs;
    // The days below are UTC's: the user's zone names them (see the end).
    const testing_support::ScopedTimeZone zone("UTC");
    const auto texts = [](const LinkedinLeadModel& lead) {
        QStringList out;
        for (const TimelineEvent& e : journeyTimeline(lead))
            out << e.text;
        return out;
    };
    const QStringList bare = texts(cellLead([](auto&) {}));
    ASSERT_EQ(bare.size(), 2);
    // Neither company nor location: two blanks before "on", and "—" for the date.
    EXPECT_EQ(bare[0], QStringLiteral("We discovered **—** —  on —."));
    const LinkedinLeadModel found = cellLead([](auto& l) {
        l.fullName = QStringLiteral("Ann Lee");
        l.company = QStringLiteral("Keel");
        l.location = QStringLiteral("Oslo");
        // Half an hour before midnight UTC, so that a change of zone alone can move the day named
        // in the first event.
        l.createdAt = QStringLiteral("2026-03-04T23:30:00Z");
        l.latestComment = QStringLiteral("Nice post");
        l.inviteSentAt = QStringLiteral("2026-03-05T10:00:00Z");
        // A date that cannot be parsed does not drop its event: the raw text stands in the
        // sentence.
        l.connectedAt = QStringLiteral("not a date");
        l.crmRecordId = 12;
        l.messagedAt = QStringLiteral("2026-03-06T10:00:00Z");
        l.lastReplyAt = QStringLiteral("2026-03-07T10:00:00Z");
    });
    const QStringList full = texts(found);
    ASSERT_EQ(full.size(), 8);
    EXPECT_EQ(full[0], QStringLiteral("We discovered **Ann Lee** — Keel, Oslo on 2026-03-04."));
    EXPECT_TRUE(full[2].startsWith(QStringLiteral("An AI comment was prepared")));
    EXPECT_EQ(full[3], QStringLiteral("We sent **Ann Lee** a LinkedIn connection request on March 5, 2026."));
    EXPECT_TRUE(full[4].contains(QStringLiteral("on not a date.")));
    EXPECT_TRUE(full[5].contains(QStringLiteral("(record #12)")));

    // An asterisk inside a pair of marks keeps it from being bold, so "**B*c**" stays in the plain
    // run, marks included.
    const auto runs = boldRuns(QStringLiteral("We sent **Ann** and **B*c** ok"));
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1], qMakePair(QStringLiteral("Ann"), true));
    EXPECT_EQ(runs[2], qMakePair(QStringLiteral(" and **B*c** ok"), false));
    EXPECT_EQ(shortDate(QStringLiteral("bad")), QStringLiteral("bad"));
    EXPECT_EQ(longDate(QString()), QString());

    // 23:30 UTC on the 4th is the 5th for a user in UTC+14.
    const testing_support::ScopedTimeZone east("Pacific/Kiritimati");
    EXPECT_EQ(texts(found).value(0), QStringLiteral("We discovered **Ann Lee** — Keel, Oslo on 2026-03-05."));
}

TEST(LinkedinLeadExportTest, theFileFormatIsExact)
{
    // Paris is an hour ahead of UTC on this date, so the createdAt below, 23:30 on the 14th, is
    // exported as 15/03/2025. The connectedAt without a time keeps its day, 14/03/2025.
    const testing_support::ScopedTimeZone zone("Europe/Paris");
    using namespace linkedin_leads_export;
    const LinkedinLeadModel lead = cellLead([](auto& l) {
        l.fullName = QStringLiteral("Lee, \"Ann\"");
        // The trailing space alone is enough to have the field quoted, which keeps the space
        // visible to a reader of the file.
        l.title = QStringLiteral("COO ");
        // A leading "=" would make a spreadsheet run the text as a formula; the export puts an
        // apostrophe before it. The inner quotes are doubled as well.
        l.company = QStringLiteral("=HYPERLINK(\"x\")");
        // Zero is a real score and is written as "0", unlike the ICP and hot scores, which are
        // unset and leave empty fields.
        l.leadScore = 0;
        l.sdrStatus = QStringLiteral("invite_sent");
        l.sourceType = QStringLiteral("grow_page");
        l.createdAt = QStringLiteral("2025-03-14T23:30:00Z");
        l.connectedAt = QStringLiteral("2025-03-14");
        l.sdrLastActionAt = QStringLiteral("no date");
    });
    const QByteArray csv = buildCsv({ lead, cellLead([](auto&) {}) });
    // Records are parted by "\r\n", so splitting at "\n" leaves a "\r" on each record but the
    // last, which has no line break after it.
    const QList<QByteArray> records = csv.split('\n');
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0],
        "Name,Title,Company,Location,LinkedIn URL,SDR Status,Lead Score,ICP Score,Hot Score,Source,Connected At,Last "
        "Action,Added On\r");
    EXPECT_EQ(records[1],
        "\"Lee, \"\"Ann\"\"\",\"COO \",\"'=HYPERLINK(\"\"x\"\")\",,,invite_sent,0,,,grow_page,14/03/2025,no "
        "date,15/03/2025\r");
    // Twelve commas part the thirteen empty columns; the lead's id is not exported.
    EXPECT_EQ(records[2], ",,,,,,,,,,,,");
    EXPECT_FALSE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(csv.endsWith("\r\n"));
    for (const char* risky : { "+1", "-x", "@a" })
        EXPECT_TRUE(csvField(QString::fromLatin1(risky)).startsWith(u'\'')) << risky;
    EXPECT_EQ(csvField(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(
        fileName(QDateTime(QDate(2025, 3, 14), QTime(9, 30, 5))), QStringLiteral("linkedin_leads_20250314_093005.csv"));
    EXPECT_EQ(leadsWord(1), QStringLiteral("lead"));
    EXPECT_EQ(leadsWord(3), QStringLiteral("leads"));
}

TEST(LinkedinLeadExportTest, theWriteMakesTheFolderAndReplacesAFile)
{
    QTemporaryDir dir;
    // The Downloads folder does not exist yet in the new directory, so the first write has to make
    // it.
    const QString path = dir.filePath(QStringLiteral("Downloads/x.csv"));
    ASSERT_TRUE(linkedin_leads_export::writeFile(path, "one"));
    ASSERT_TRUE(linkedin_leads_export::writeFile(path, "two"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("two"));
    // HOME belongs to the whole process, so it is kept here and put back at the end. The checks
    // between are EXPECT, not ASSERT: a failing one must not leave the test before HOME is
    // restored.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.path().toUtf8());
    EXPECT_EQ(linkedin_leads_export::downloadsDirectory(), dir.path() + QStringLiteral("/Downloads"));
    qputenv("HOME", QByteArray());
    // With an empty HOME there is no folder to name, and the result tests as false instead of
    // giving "/Downloads".
    EXPECT_FALSE(linkedin_leads_export::downloadsDirectory());
    qputenv("HOME", home);
}
