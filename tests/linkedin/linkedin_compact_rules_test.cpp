// The texts and bounds of the compact LinkedIn screens: the rate form, the
// score chip, the pipeline bars, the detail's dates and stages under a
// pinned clock, the detail's status table, the worker sheet's clocks,
// countdown and queue times, and the filter sheet's values.

#include "controller/linkedin/linkedin_lead_details_controller.h"
#include "models/linkedin/linkedin_lead_detail_styles.h"
#include "models/linkedin/linkedin_worker_sheet_status.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "utils/spreadsheet_rows.h"
#include "pages/linkedin/compact/linkedin_leads/linkedin_leads_filter_sheet.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>

namespace {

// A local time written without an offset, as the stand-in's local clock.
QString compactLocalIso(const QDateTime& at)
{
    // The format writes neither an offset nor a Z, and Qt reads such an ISO text as local time.
    // Parts of a second are dropped, which costs nothing here because the pinned moments are whole
    // seconds.
    return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

TEST(LinkedinCompactRules, ratesReadInTheShortestFormWithOneDecimalAtLeast)
{
    // The expected texts are the shortest digits that read back as the same double, so 0.1 + 0.2
    // keeps all its 17 digits instead of being rounded to 0.3. A whole number still gets one
    // decimal: 40 reads "40.0".
    const std::pair<double, const char*> cases[] = {
        { 12.5, "12.5" },
        { 40, "40.0" },
        { 0, "0.0" },
        { 33.333333333333336, "33.333333333333336" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { 100, "100.0" },
        { -2.25, "-2.25" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(spreadsheet::decimalText(value), QString::fromLatin1(text)) << value;
}

TEST(LinkedinCompactRules, theScoreChipBoundsAreStrict)
{
    using linkedin_tiles::ScoreTone;
    // The pairs 30/31 and 75/76 stand on both sides of each bound, so moving a bound by one, or
    // turning a strict comparison into an inclusive one, fails here. A missing score and 0 share
    // the tone none, yet -4 is grey: zero is a case of its own, not part of "zero or less".
    const std::pair<std::optional<qint64>, ScoreTone> cases[] = {
        { std::nullopt, ScoreTone::none },
        { 0, ScoreTone::none },
        { -4, ScoreTone::grey },
        { 1, ScoreTone::grey },
        { 30, ScoreTone::grey },
        { 31, ScoreTone::orange },
        { 75, ScoreTone::orange },
        { 76, ScoreTone::hot },
        { 100, ScoreTone::hot },
    };
    // The number -999 appears only in a failure message, where it marks the missing score; no row
    // of the table uses it as a score.
    for (const auto& [score, tone] : cases)
        EXPECT_EQ(linkedin_tiles::scoreTone(score), tone) << score.value_or(-999);
}

TEST(LinkedinCompactRules, pipelineBarsFillAgainstTheLargestStage)
{
    // A largest stage of 0 has to give 0 instead of a division by zero. The result stays within 0
    // to 1: 12 of 10 would be 1.2 and is held at 1, and -3 of 10 is held at 0.
    const std::tuple<qint64, qint64, double> cases[] = {
        { 0, 0, 0 },
        { 5, 0, 0 },
        { 0, 10, 0 },
        { 5, 10, 0.5 },
        { 10, 10, 1 },
        { 12, 10, 1 },
        { -3, 10, 0 },
    };
    for (const auto& [value, largest, fraction] : cases)
        EXPECT_DOUBLE_EQ(linkedin_tiles::pipelineFraction(value, largest), fraction) << value << " of " << largest;
}

TEST(LinkedinCompactRules, stagesReadAsWordsWithCapitals)
{
    // Each underscore turns into one space, so "a__b" keeps two of them. Only the first letter of
    // a word is raised and the rest is left as it came, which is how "cTA_sent" becomes "CTA
    // Sent".
    const std::pair<const char*, const char*> cases[] = {
        { "", "-" },
        { "messaged_1", "Messaged 1" },
        { "invite_sent", "Invite Sent" },
        { "chitchat archived", "Chitchat Archived" },
        { "cTA_sent", "CTA Sent" },
        { "a__b", "A  B" },
    };
    for (const auto& [stage, text] : cases)
        EXPECT_EQ(LinkedinLeadDetailsController::formatStage(QString::fromLatin1(stage)), QString::fromLatin1(text))
            << stage;
}

TEST(LinkedinCompactRules, theDetailTextsFollowThePinnedClock)
{
    // The moment is handed to the functions as an argument, so "Tomorrow" and "2d ago" give the
    // same text on whatever day the test runs. Without a zone argument the QDateTime is in local
    // time, like the texts from compactLocalIso.
    const QDateTime now(QDate(2026, 3, 5), QTime(14, 0));
    EXPECT_EQ(LinkedinLeadDetailsController::readableDate(QDate(2026, 3, 5)), QStringLiteral("Mar 5, 2026"));
    // On the twelve-hour clock both hour 0 and hour 12 are written as 12 and differ in AM or PM
    // alone. The hour is not padded but the minutes are: 21:05 gives "9:05 PM".
    EXPECT_EQ(LinkedinLeadDetailsController::formatTime(QTime(0, 7)), QStringLiteral("12:07 AM"));
    EXPECT_EQ(LinkedinLeadDetailsController::formatTime(QTime(12, 0)), QStringLiteral("12:00 PM"));
    EXPECT_EQ(LinkedinLeadDetailsController::formatTime(QTime(21, 5)), QStringLiteral("9:05 PM"));

    // Of these rows just the next calendar day gets a word. A later hour of the same day and the
    // midnight two days ahead are written with their full date.
    const std::pair<QDateTime, const char*> followUps[] = {
        { QDateTime(QDate(2026, 3, 6), QTime(9, 5)), "Tomorrow, 9:05 AM" },
        { QDateTime(QDate(2026, 3, 5), QTime(16, 30)), "Mar 5, 2026, 4:30 PM" },
        { QDateTime(QDate(2026, 3, 7), QTime(0, 0)), "Mar 7, 2026, 12:00 AM" },
    };
    for (const auto& [at, text] : followUps)
        EXPECT_EQ(LinkedinLeadDetailsController::followUpText(compactLocalIso(at), now), QString::fromLatin1(text));

    // Elapsed time decides, not the calendar: 23h 59m before 14:00 is 14:01 on the day before, and
    // still reads "23h ago". From 24 hours on whole days count, so 30 hours is one day,
    // "Yesterday", and 49 hours is two.
    const std::pair<qint64, const char*> ago[] = {
        { 59 * 60, "59m ago" },
        { 60 * 60, "1h ago" },
        { 23 * 3600 + 59 * 60, "23h ago" },
        { 30 * 3600, "Yesterday" },
        { 49 * 3600, "2d ago" },
        { 0, "0m ago" },
        { -600, "just now" },
    };
    // The seconds are subtracted from the clock, so -600 stands for 14:10, ten minutes in the
    // future. That reads "just now", while a difference of exactly 0 reads "0m ago".
    for (const auto& [seconds, text] : ago)
        EXPECT_EQ(LinkedinLeadDetailsController::lastContactedText(compactLocalIso(now.addSecs(-seconds)), now),
            QString::fromLatin1(text))
            << seconds;

    // Three ways to have no time: no value, a null string, and a text that does not parse. Each of
    // the three texts answers them with a dash.
    for (const std::optional<QString>& missing : { std::optional<QString>(), std::optional<QString>(QString()),
             std::optional<QString>(QStringLiteral("not a time")) }) {
        EXPECT_EQ(LinkedinLeadDetailsController::addedOnText(missing), QStringLiteral("-"));
        EXPECT_EQ(LinkedinLeadDetailsController::followUpText(missing, now), QStringLiteral("-"));
        EXPECT_EQ(LinkedinLeadDetailsController::lastContactedText(missing, now), QStringLiteral("-"));
    }
    // A moment with its offset is shown in local time.
    const QDateTime utc(QDate(2026, 3, 4), QTime(23, 30), Qt::UTC);
    // The expected date is computed through toLocalTime because 23:30 UTC on 4 March is already 5
    // March in zones further east. A date written out here would hold in some time zones only.
    EXPECT_EQ(LinkedinLeadDetailsController::addedOnText(utc.toString(Qt::ISODate)),
        LinkedinLeadDetailsController::readableDate(utc.toLocalTime().date()));
}

TEST(LinkedinCompactRules, theDetailMapsStagesAndStatuses)
{
    LinkedinLeadModel lead;
    // The same lead is changed step by step. With both times set the connection outranks the
    // invitation, and null strings count as no time, so the stage falls back to the first one.
    EXPECT_EQ(leadDetailStage(lead).label, QStringLiteral("Invite Schedule"));
    lead.inviteSentAt = QStringLiteral("2026-03-01T10:00:00Z");
    EXPECT_EQ(leadDetailStage(lead).label, QStringLiteral("Invite Sent"));
    lead.connectedAt = QStringLiteral("2026-03-02T10:00:00Z");
    EXPECT_EQ(leadDetailStage(lead).label, QStringLiteral("Connected"));
    lead.inviteSentAt = QString();
    lead.connectedAt = QString();
    EXPECT_EQ(leadDetailStage(lead).label, QStringLiteral("Invite Schedule"));

    // The colours are 0xAARRGGBB, text first and fill second. Raising first letters alone would
    // turn "CTA_SENT" into "CTA SENT", so its label needs more than that. "waiting_on_reply" still
    // gets a readable label, but shares its grey pair with the missing status.
    const std::tuple<std::optional<QString>, const char*, QRgb, QRgb> cases[] = {
        { QStringLiteral("enriched"), "Enriched", 0xFF1D4ED8, 0xFFDBEAFE },
        { QStringLiteral("CTA_SENT"), "CTA Sent", 0xFF92400E, 0xFFFEF3C7 },
        { QStringLiteral("deferred_daily_cap"), "Deferred Daily Cap", 0xFFC2410C, 0xFFFFF7ED },
        { QStringLiteral("waiting_on_reply"), "Waiting On Reply", 0xFF374151, 0xFFE5E7EB },
        { std::nullopt, "-", 0xFF374151, 0xFFE5E7EB },
    };
    for (const auto& [status, label, text, fill] : cases) {
        const LeadDetailStatus s = leadDetailStatus(status);
        EXPECT_EQ(s.label, QString::fromLatin1(label));
        EXPECT_EQ(s.text.rgba(), text) << label;
        EXPECT_EQ(s.background.rgba(), fill) << label;
    }
}

TEST(LinkedinCompactRules, theWorkerSheetWritesItsClocksCountdownAndQueueTimes)
{
    const QDateTime evening(QDate(2026, 3, 5), QTime(21, 5, 3));
    // The two clocks differ in more than the seconds: checkedTime leaves the hour unpadded,
    // longTime pads it to two digits and sets spaces around the colons.
    EXPECT_EQ(worker_sheet::checkedTime(evening), QStringLiteral("9:05 PM"));
    EXPECT_EQ(worker_sheet::longTime(evening), QStringLiteral("09 : 05 : 03 PM"));
    EXPECT_EQ(worker_sheet::longTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0, 9))), QStringLiteral("12 : 00 : 09 AM"));
    // The rest of a word is lowered, unlike in formatStage, so "PM" turns into "Pm". Runs of
    // spaces shrink to one and the ends are trimmed.
    EXPECT_EQ(worker_sheet::capitalizeWords(worker_sheet::longTime(evening)), QStringLiteral("09 : 05 : 03 Pm"));
    EXPECT_EQ(worker_sheet::capitalizeWords(QStringLiteral("PENDING")), QStringLiteral("Pending"));
    EXPECT_EQ(worker_sheet::capitalizeWords(QStringLiteral("  waiting   for  it ")), QStringLiteral("Waiting For It"));

    using std::chrono::milliseconds;
    // Milliseconds are cut to whole seconds and negative values are held at 0. 247000 ms is 247 s,
    // or 4 minutes and 7 seconds, with the seconds padded. From one hour on the seconds are left
    // out: 3725 s is 1h 2m 5s and reads "1h 2m".
    const std::pair<qint64, const char*> countdowns[] = {
        { -5000, "0s" },
        { 999, "0s" },
        { 42000, "42s" },
        { 247000, "4m 07s" },
        { 7200000, "2h 0m" },
        { 3725000, "1h 2m" },
    };
    for (const auto& [ms, text] : countdowns)
        EXPECT_EQ(worker_sheet::countdown(milliseconds(ms)), QString::fromLatin1(text)) << ms;

    // Below an hour the minutes are rounded with halves going up, so 150 s is 2.5 and reads 3. The
    // result is held between 1 and 59: 29 s would round to 0 and 3599 s to 60. From 3600 s on,
    // hours and minutes are written, and zero minutes are dropped, unlike in countdown.
    const std::pair<qint64, const char*> upNext[] = {
        { 1, "in 1 min" },
        { 29, "in 1 min" },
        { 30, "in 1 min" },
        { 90, "in 2 min" },
        { 150, "in 3 min" },
        { 3599, "in 59 min" },
        { 3600, "in 1h" },
        { 5400, "in 1h 30m" },
        { 7260, "in 2h 1m" },
    };
    for (const auto& [seconds, text] : upNext)
        EXPECT_EQ(worker_sheet::upNextTime(seconds), QString::fromLatin1(text)) << seconds;

    const std::pair<const char*, const char*> icons[] = {
        { "send_invite", "person_add" },
        { "enrich_profile", "auto_awesome" },
        { "admin_sync", "chat_bubble" },
        { "post_comment", "comment" },
        { "like_post", "thumb_up" },
        { "", "bolt" },
    };
    for (const auto& [task, icon] : icons)
        EXPECT_EQ(worker_sheet::upNextIcon(QString::fromLatin1(task)), QString::fromLatin1(icon)) << task;
}

TEST(LinkedinCompactRules, theWorkerSheetReadsItsOwnRecord)
{
    // The root's 500 seconds differ from anything in next_task, so a mix-up of the two would show.
    // The pending list holds a number written as text and an element that is no object.
    const QByteArray body = R"({"ui_state":"queued","status_message":"waiting","seconds_remaining":500,
        "checked_at":"2026-03-05T10:00:00Z",
        "next_task":{"label":"Send invite","eta_utc":"2026-03-05T10:05:00Z","task_name":"invite"},
        "all_pending":[{"task_name":"invite","label":"Send invite","seconds_remaining":"300"},
                       {"task_name":"dm","label":"Opening message","seconds_remaining":4000}, "junk"]})";
    const std::optional<WorkerSheetStatus> s = WorkerSheetStatus::fromBytes(body);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->uiState, QStringLiteral("queued"));
    ASSERT_TRUE(s->checkedAt);
    ASSERT_TRUE(s->nextTask);
    // The next task's own seconds (none: 0), never the root's.
    EXPECT_EQ(s->countdownSeconds(), 0);
    EXPECT_EQ(s->nextTask->workerState, QString());
    // The text element is skipped without losing the two objects before it. The size is asserted
    // first because the next line indexes the list.
    ASSERT_EQ(s->upNext.size(), 2);
    EXPECT_EQ(s->upNext[0].secondsRemaining, 300);
    // Without a next task object the root's seconds count.
    const std::optional<WorkerSheetStatus> bare
        = WorkerSheetStatus::fromBytes(R"({"ui_state":"IDLE","seconds_remaining":12,"next_task":"soon"})");
    ASSERT_TRUE(bare);
    // Here next_task is a text, not an object, so it counts as absent and the record is still
    // read.
    EXPECT_FALSE(bare->nextTask);
    EXPECT_EQ(bare->countdownSeconds(), 12);
    // An array is valid JSON but not an object at the root, so there is no record at all.
    EXPECT_FALSE(WorkerSheetStatus::fromBytes("[1,2]"));
    // UTF-8 texts read as such.
    const std::optional<WorkerSheetStatus> accented
        = WorkerSheetStatus::fromBytes(QStringLiteral(R"({"status_message":"Prêt à écrire"})").toUtf8());
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->statusMessage, QStringLiteral("Prêt à écrire"));
}

TEST(LinkedinCompactRules, theFilterSheetStoresValuesAndShowsLabels)
{
    using namespace LinkedinLeadsFilterSheet;
    // Looks up the stored value by the label on screen, the opposite direction of labelOf. An
    // unknown label gives a null string, so a match below also proves that the option exists.
    const auto valueOf = [](const QList<Option>& options, const char* label) {
        for (const Option& o : options)
            if (o.first == QLatin1String(label))
                return o.second;
        return QString();
    };
    // The stored values follow no single rule: "Messages" is kept as "messaged", one value has a
    // space and another has underscores. None can be worked out from its label.
    EXPECT_EQ(valueOf(sdrStatusOptions(), "Messages"), QStringLiteral("messaged"));
    EXPECT_EQ(valueOf(sdrStatusOptions(), "Meeting Booked"), QStringLiteral("meeting booked"));
    EXPECT_EQ(valueOf(sourceOptions(), "Build Via URL"), QStringLiteral("build_via_url"));
    EXPECT_EQ(valueOf(lastContactedOptions(), "Never Contacted"), QStringLiteral("never"));
    // The count catches an option added or dropped, which the lookups by label would not notice.
    EXPECT_EQ(sdrStatusOptions().size(), 14);
    EXPECT_EQ(labelOf(hotScoreOptions(), QStringLiteral("hot")), std::optional<QString>(QStringLiteral("Hot (61+)")));
    // An unknown value gives no label instead of the raw value, the same answer as for no value at
    // all.
    EXPECT_EQ(labelOf(hotScoreOptions(), QStringLiteral("lukewarm")), std::nullopt);
    EXPECT_EQ(labelOf(commentStatusOptions(), std::nullopt), std::nullopt);
}
