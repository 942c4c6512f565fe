// The rules of the analysis views as tables: the lead filter, the page
// after a size change, the send-window previews, the heatmap's levels and
// peak, the step icons and colours, the action card's figures and the
// skeleton's tiles.

#include "pages/workflow_analysis/desktop/workflow_analysis_skeletons.h"
#include "pages/workflow_analysis/desktop/wf_dashboard_body.h"
#include "pages/workflow_analysis/desktop/wf_header.h"
#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"
#include "pages/workflow_analysis/widgets/common_workflow_detail_action_card.h"
#include "pages/workflow_analysis/widgets/common_workflow_details_lead_card.h"
#include "pages/workflow_analysis/widgets/wf_step_tooltip_overlay.h"
#include "pages/workflow_analysis/widgets/wf_trigger_cards.h"
#include "common_widgets/desktop/dt_paging.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/design_tokens.h"

#include "../support/test_support.h"
#include "../support/time_zone.h"

#include <gtest/gtest.h>

using namespace workflow_rules;

// Each status is tried against every filter, so a status that fell into two groups would show up.
TEST(WorkflowLeadFilter, groupsStatusesCaseBlind)
{
    struct Case {
        const char* status;
        bool passed, condFailed, runFailed, skipped;
    };
    // Two spellings share a group for failed conditions and two for failed runs. Running, paused
    // and empty belong to none of the four and are seen under `all` alone.
    const Case cases[] = {
        { "completed", true, false, false, false },
        { "PASSED", true, false, false, false },
        { "cond_failed", false, true, false, false },
        { "condition_failed", false, true, false, false },
        { "failed", false, false, true, false },
        { "run_failed", false, false, true, false },
        { "Skipped", false, false, false, true },
        { "running", false, false, false, false },
        { "paused", false, false, false, false },
        { "", false, false, false, false },
    };
    for (const Case& c : cases) {
        const auto s = std::optional<QString>(QString::fromLatin1(c.status));
        EXPECT_TRUE(matches(LeadFilter::all, s)) << c.status;
        EXPECT_EQ(matches(LeadFilter::passed, s), c.passed) << c.status;
        EXPECT_EQ(matches(LeadFilter::condFailed, s), c.condFailed) << c.status;
        EXPECT_EQ(matches(LeadFilter::runFailed, s), c.runFailed) << c.status;
        EXPECT_EQ(matches(LeadFilter::skipped, s), c.skipped) << c.status;
    }
    // A run with no status is still listed under `all`, but doesn't count as passed.
    EXPECT_TRUE(matches(LeadFilter::all, std::nullopt));
    EXPECT_FALSE(matches(LeadFilter::passed, std::nullopt));
}

TEST(WorkflowEmailLogPaging, aNewSizeKeepsTheFirstRowInView)
{
    struct Case {
        int page, oldSize, newSize;
        qint64 total;
        int expected;
    };
    // Page 3 of 50 starts after 100 rows, and at 100 a page those rows fill one page, so the
    // answer is 2. Page 9 of 50 starts after 400 rows, which is page 21 at 20 a page. Page 30 of
    // 20 would land on page 12 of 50, but 430 rows make 9 pages, so 9 is given.
    const Case cases[] = {
        { 3, 50, 100, 430, 2 }, { 3, 50, 500, 430, 1 }, { 9, 50, 20, 430, 21 }, { 9, 50, 100, 430, 5 },
        { 1, 20, 50, 0, 1 }, { 22, 20, 20, 430, 22 }, { 30, 20, 50, 430, 9 }, // kept within the new page count
    };
    for (const Case& c : cases)
        EXPECT_EQ(dt_paging::pageAfterSizeChange(c.page, c.oldSize, c.newSize, c.total), c.expected)
            << c.page << " " << c.oldSize << "->" << c.newSize;
    // An empty log still has one page. 430 rows at 50 are 8.6 pages, rounded up to 9, and a huge
    // total is capped at 9999 where the division would give 5000000.
    EXPECT_EQ(dt_paging::pageCount(0, 50), 1);
    EXPECT_EQ(dt_paging::pageCount(430, 50), 9);
    EXPECT_EQ(dt_paging::pageCount(100000000, 20), 9999);
}

TEST(WorkflowSendWindow, schedulePreviewAndDelayPreview)
{
    struct Window {
        const char *start, *end, *zone, *expected;
    };
    // A missing side shows as --:-- once the other is given. With both missing the text is empty,
    // even if there is a zone. Spaces around the values are trimmed, and the brackets go when the
    // zone is empty.
    const Window windows[] = {
        { "09:00", "", "UTC", "09:00 \u2013 --:-- (UTC)" },
        { "", "", "UTC", "" },
        { " 08:00 ", "18:00", "", "08:00 \u2013 18:00" },
        { "", "17:30", " Europe/Paris ", "--:-- \u2013 17:30 (Europe/Paris)" },
    };
    for (const Window& w : windows)
        EXPECT_EQ(scheduleWindow(QString::fromUtf8(w.start), QString::fromUtf8(w.end), QString::fromUtf8(w.zone)),
            QString::fromUtf8(w.expected))
            << w.start;
    struct Delay {
        const char *min, *max, *expected;
    };
    // Each side is read on its own, and one that isn't a whole number counts as missing: "abc" and
    // "7" give "7 minutes", while "2.5" and "x" give no delay.
    const Delay delays[] = {
        { "", "", "No random delay configured" },
        { "5", "", "5 minutes" },
        { "abc", "7", "7 minutes" },
        { " 2 ", "10", "2 \u2013 10 minutes" },
        { "2.5", "x", "No random delay configured" },
    };
    for (const Delay& d : delays)
        EXPECT_EQ(delayPreview(QString::fromUtf8(d.min), QString::fromUtf8(d.max)), QString::fromUtf8(d.expected))
            << d.min;
    // Unreadable text is no delay rather than a delay of 0, which keeps the two apart for the
    // preview.
    EXPECT_EQ(readDelay(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(readDelay(QStringLiteral(" 12 ")), 12);
}

TEST(WorkflowHeatmap, levelsAndTheEarliestPeak)
{
    struct Level {
        qint64 count, max;
        int level;
    };
    // Levels are quarters of the maximum, rounded up: 25 of 100 is level 1 and 26 is already level
    // 2. So one run in 1000 still shows. A count above the maximum is held at 4, and a maximum of
    // 0 gives level 0.
    for (const Level& l :
        { Level { 0, 4, 0 }, Level { 3, 0, 0 }, Level { 1, 4, 1 }, Level { 2, 4, 2 }, Level { 3, 4, 3 },
            Level { 4, 4, 4 }, Level { 25, 100, 1 }, Level { 26, 100, 2 }, Level { 1, 1000, 1 }, Level { 12, 4, 4 } })
        EXPECT_EQ(heatLevel(l.count, l.max), l.level) << l.count << "/" << l.max;
    // With no hours the maximum is 1, not 0, while the peak is absent.
    EXPECT_EQ(heatMaximum({}), 1);
    EXPECT_FALSE(heatPeak({}));
    // Hours 9 and 14 tie at 96, so the peak must be the earlier one. Hour 9 also comes twice and
    // hour 25 lies outside the day.
    const QList<HourlyHeat> hours { { 7, 0 }, { 9, 96 }, { 14, 96 }, { 25, 12 }, { 9, 3 } };
    EXPECT_EQ(heatMaximum(hours), 96);
    EXPECT_EQ(heatPeak(hours)->hour, 9);
    const QList<HourlyHeat> zeros { { 5, 0 }, { 6, 0 } };
    // Hours that are all zero still have a peak, the first of them, unlike an empty list.
    EXPECT_EQ(heatPeak(zeros)->hour, 5);
    EXPECT_EQ(heatMaximum({ { 25, 40 }, { 3, 10 } }), 40); // an hour that is not drawn still counts
}

TEST(WorkflowStepTrack, iconsAndColoursByTypeAndStatus)
{
    struct Icon {
        const char *type, *asset;
    };
    // Types match whatever their case, as EMAIL shows. A type without an icon of its own, such as
    // webhook, gets the same one as an empty type.
    for (const Icon& i : { Icon { "trigger", "assets/svg/thunder.svg" }, Icon { "EMAIL", "assets/svg/email.svg" },
             Icon { "delay", "assets/svg/clock.svg" }, Icon { "condition", "assets/svg/nodes.svg" },
             Icon { "action", "assets/svg/setting_icon.svg" }, Icon { "whatsapp", "assets/svg/whatsapp.svg" },
             Icon { "email_validator", "assets/svg/email_validator.svg" },
             Icon { "send_invitation", "assets/svg/send_icon.svg" }, Icon { "end", "assets/svg/end.svg" },
             Icon { "webhook", "assets/svg/status.svg" }, Icon { "", "assets/svg/status.svg" } })
        EXPECT_EQ(nodeIcon(QString::fromLatin1(i.type)), QString::fromLatin1(i.asset)) << i.type;
    struct Colour {
        const char* status;
        QRgb colour;
    };
    // Failed and waiting have colours of their own. Delayed shares the colour of running and of an
    // empty status here, while the lead card below treats it as waiting.
    for (const Colour& c : { Colour { "FAILED", 0xFFDB0000 }, Colour { "waiting", 0xFFFF9500 },
             Colour { "delayed", 0xFF009056 }, Colour { "running", 0xFF009056 }, Colour { "", 0xFF009056 } })
        EXPECT_EQ(QRgb(nodeColor(QString::fromLatin1(c.status))), c.colour) << c.status;

    // The lead card's step colours come from the output flags first.
    const auto step = [](const char* type, const char* status, json::Object output) {
        StepLog s;
        s.nodeType = QString::fromLatin1(type);
        s.status = QString::fromLatin1(status);
        s.output = std::move(output);
        return s;
    };
    // The status says success, yet a false condition result gives red, so the flag must be looked
    // at before the status.
    EXPECT_EQ(QRgb(CommonWorkflowDetailsLeadCard::stepColour(
                  step("condition", "success", { { "condition_result", false } }))),
        QRgb(tokens::kDestructiveRed));
    // The same order again: an end step that has ended is blue even though its status is failed.
    EXPECT_EQ(QRgb(CommonWorkflowDetailsLeadCard::stepColour(step("end", "failed", { { "ended", true } }))),
        QRgb(tokens::kBrandBlue));
    EXPECT_EQ(
        QRgb(CommonWorkflowDetailsLeadCard::stepColour(step("email", "delayed", {}))), QRgb(tokens::kStepWaiting));
    // With no flags the status decides, and one that isn't known gives grey.
    EXPECT_EQ(
        QRgb(CommonWorkflowDetailsLeadCard::stepColour(step("email", "queued", {}))), QRgb(tokens::kSecondaryGrey));

    // Round brackets make six default steps. Four icons are shown and the other two become "+2";
    // exactly four steps leave that text empty.
    QList<StepLog> six(6);
    const auto [icons, more] = CommonWorkflowDetailsLeadCard::pathIcons(six);
    EXPECT_EQ(icons.size(), 4);
    EXPECT_EQ(more, QStringLiteral("+2"));
    EXPECT_EQ(CommonWorkflowDetailsLeadCard::pathIcons(QList<StepLog>(4)).second, QString());
}

TEST(WorkflowActionCard, rateAverageFooterAndResolvers)
{
    struct Rate {
        qint64 success, total;
        const char* text;
    };
    // 2 of 3 is 66.7 and rounds to 67, and 1 of 8 is 12.5 and rounds up to 13. No runs at all give
    // 0% without a division by zero.
    for (const Rate& r : { Rate { 0, 0, "0% Success Rate" }, Rate { 2, 3, "67% Success Rate" },
             Rate { 1, 8, "13% Success Rate" }, Rate { 5, 5, "100% Success Rate" } })
        EXPECT_EQ(CommonWorkflowDetailActionCard::rateText(r.success, r.total), QString::fromLatin1(r.text));
    struct Avg {
        std::optional<double> ms;
        const char* text;
    };
    // The unit is chosen before rounding: 999.6 is below 1000, so it stays in milliseconds and
    // reads 1000 ms, while 1000 itself reads 1.0 s.
    for (const Avg& a : { Avg { std::nullopt, "" }, Avg { 999.6, "Avg 1000 ms" }, Avg { 1000, "Avg 1.0 s" },
             Avg { 1549, "Avg 1.5 s" }, Avg { 12, "Avg 12 ms" } })
        EXPECT_EQ(avgMsLabel(a.ms), QString::fromLatin1(a.text));
    // The footer check minds case, so only the lower-case spelling hides it.
    EXPECT_FALSE(CommonWorkflowDetailActionCard::showsFooter(QStringLiteral("delay")));
    EXPECT_TRUE(CommonWorkflowDetailActionCard::showsFooter(QStringLiteral("Delay")));
    EXPECT_EQ(CommonWorkflowDetailActionCard::resolveLabel(QStringLiteral("EMAIL")), QStringLiteral("Email"));
    // A type without a fixed label has its first letter raised and the rest kept, so the inner
    // capital of myStep stays.
    EXPECT_EQ(CommonWorkflowDetailActionCard::resolveLabel(QStringLiteral("myStep")), QStringLiteral("MyStep"));
    EXPECT_EQ(CommonWorkflowDetailActionCard::resolveColor(QStringLiteral("email_outreach")).rgba(), 0xFF2196F3u);
    EXPECT_EQ(CommonWorkflowDetailActionCard::resolveIcon(QStringLiteral("Delay")), QStringLiteral("schedule"));

    CommonWorkflowDetailActionCard::Inputs in;
    in.cells = QList<CommonWorkflowDetailActionCard::StatCell> { { {}, QStringLiteral("A"), QStringLiteral("1") },
        { {}, QStringLiteral("B"), QStringLiteral("2") } };
    // Cells that are passed in replace the card's own. With none given the card builds its own,
    // and value(2) would give an empty cell for a list that is too short, which fails the check
    // without an index out of range.
    EXPECT_EQ(CommonWorkflowDetailActionCard::buildStatCells(in).size(), 2);
    EXPECT_EQ(CommonWorkflowDetailActionCard::buildStatCells({}).value(2).label, QStringLiteral("Errors"));
}

TEST(WorkflowViewTexts, inspectorTypesTriggerTextsTilesAndTooltipPlace)
{
    struct Type {
        const char *nodeType, *actionType, *label;
    };
    // For an action the label comes from its action type. An unknown node type is shown as it
    // stands, and an empty one reads "Node".
    for (const Type& t : { Type { "trigger", "", "Trigger" }, Type { "action", "send_email", "Email" },
             Type { "action", "send_whatsapp", "WhatsApp" }, Type { "action", "li_invite", "LinkedIn" },
             Type { "condition", "", "Condition" }, Type { "end", "", "End" }, Type { "webhook", "", "webhook" },
             Type { "", "", "Node" } }) {
        NodeStat n;
        n.nodeType = QString::fromLatin1(t.nodeType);
        n.actionType = QString::fromLatin1(t.actionType);
        EXPECT_EQ(inspectorTypeLabel(n), QString::fromLatin1(t.label)) << t.nodeType << "/" << t.actionType;
    }
    TriggerStat s;
    s.triggerModel = QStringLiteral("lead. contact ");
    EXPECT_EQ(WfTriggerStatCard::shortModel(s.triggerModel), QStringLiteral("Contact"));
    // No event is set yet, so the sentence falls back to "Created". The model is the part after
    // the dot, trimmed and capitalised.
    EXPECT_EQ(WfTriggerActivityCard::description(s), QStringLiteral("Starts When A New Contact Record Is Created."));
    s.triggerModel = QStringLiteral("lead.");
    s.triggerEvent = QStringLiteral("update");
    // Nothing follows the dot, so the whole text "lead." stands in for the model. The event is
    // capitalised but not put into the past tense.
    EXPECT_EQ(WfTriggerActivityCard::description(s), QStringLiteral("Starts When A New lead. Record Is Update."));

    // Every figure here is set to 0, which must look different from the TopStats without figures
    // tried further down.
    TopStats noRuns;
    noRuns.totalRuns = 0;
    noRuns.failedRuns = 0;
    noRuns.successRate = 0;
    noRuns.avgDurationSec = 0;
    const auto tiles = WfDashboardBody::tiles(noRuns, 0);
    ASSERT_EQ(tiles.size(), 7);
    // No runs: no division by zero, the dash and zero captions.
    EXPECT_EQ(tiles[1].note, QStringLiteral("0.0% rate"));
    EXPECT_EQ(tiles[2].note, QStringLiteral("\u2014"));
    EXPECT_EQ(tiles[4].value, QStringLiteral("0m"));
    // No figures at all: the dash in their places, never zeros.
    const auto none = WfDashboardBody::tiles(TopStats {}, 0);
    ASSERT_EQ(none.size(), 7);
    // The seventh tile is left out of this list, so its value is not checked here.
    for (int i : { 0, 1, 2, 3, 4, 5 })
        EXPECT_EQ(none[i].value, QStringLiteral("\u2014")) << i;
    EXPECT_EQ(none[1].note, QStringLiteral("\u2014 rate"));
    EXPECT_EQ(none[2].note, QStringLiteral("\u2014"));
    struct Pill {
        const char* status;
        const char* label;
        tokens::Colour ground, text;
    };
    // The label is the status in lower case, so PAUSED reads "paused", and an empty status shows a
    // dash with colours of its own.
    for (const Pill& p : { Pill { "PAUSED", "paused", tokens::kChipAmberFill, tokens::kChipAmberText },
             Pill { "active", "active", tokens::kChipGreenFill, tokens::kChipGreenText },
             Pill { "draft", "draft", tokens::kSelectedRow, tokens::kChipBlueText },
             Pill { "", "\u2014", tokens::kPanelBorder, tokens::kChipSlateText } }) {
        const auto look = WfHeader::pillLook(QString::fromUtf8(p.status));
        EXPECT_EQ(look.label, QString::fromUtf8(p.label));
        EXPECT_EQ(look.ground.argb, p.ground.argb) << p.status;
        EXPECT_EQ(look.text.argb, p.text.argb) << p.status;
    }

    // Seven tiles of 161.14 take up 1128 of the 1200. The quotient has no exact decimal form,
    // hence EXPECT_NEAR. Narrow and wide pages are held at 140 and 240.
    EXPECT_NEAR(WorkflowAnalysisDashboardSkeleton::tileWidth(1200), 161.14, 0.01);
    EXPECT_EQ(WorkflowAnalysisDashboardSkeleton::tileWidth(900), 140);
    EXPECT_EQ(WorkflowAnalysisDashboardSkeleton::tileWidth(2000), 240);

    // The tooltip card: at most 280 wide, kept 16 from the left and inside the right.
    EXPECT_EQ(WfStepTooltipOverlay::placeCard(360, QPoint(0, 100), QSize(40, 40), 72), QRect(16, 151, 280, 72));
    // Centred it would start at 210 and run past the edge, so it is moved back to 360 - 280 = 80.
    EXPECT_EQ(WfStepTooltipOverlay::placeCard(360, QPoint(330, 100), QSize(40, 40), 72).left(), 80);
    EXPECT_EQ(WfStepTooltipOverlay::placeCard(200, QPoint(80, 0), QSize(40, 40), 72).width(), 150);
}

TEST(WorkflowLeadRunCells, idStatusStartedDurationPathAndOpen)
{
    WorkflowDetailsLeadModel run;
    EXPECT_EQ(WfLeadRunsModel::idText(run), QStringLiteral("#"));
    run.id = QStringLiteral("run-1");
    EXPECT_EQ(WfLeadRunsModel::idText(run), QStringLiteral("#run-1"));
    // The id is still set, so this shows that the trigger's id is preferred over it.
    run.triggerId = QStringLiteral("17");
    EXPECT_EQ(WfLeadRunsModel::idText(run), QStringLiteral("#17"));

    struct Label {
        std::optional<QString> status;
        const char* label;
        bool open;
    };
    // Labels get one capital and keep their underscore. Of these, completed is the one that
    // doesn't open; passed does, though the lead filter puts both in one group.
    for (const Label& l : { Label { QStringLiteral("run_failed"), "Run_failed", true },
             Label { QStringLiteral("COMPLETED"), "Completed", false }, Label { std::nullopt, "\u2014", true },
             Label { QStringLiteral("passed"), "Passed", true } }) {
        EXPECT_EQ(WfLeadRunsModel::statusLabel(l.status), QString::fromUtf8(l.label));
        EXPECT_EQ(WfLeadRunsModel::canOpen(l.status), l.open) << l.label;
    }
    struct Duration {
        std::optional<double> seconds;
        const char* text;
    };
    // Zero and negative times show the dash, but 29.5 seconds is a real time and reads 0m. 3599.5
    // must carry into the hour and read 1h 0m, not 60m.
    for (const Duration& d :
        { Duration { std::nullopt, "\u2014" }, Duration { 0, "\u2014" }, Duration { -3, "\u2014" },
            Duration { 29.5, "0m" }, Duration { 125, "2m" }, Duration { 3780, "1h 3m" }, Duration { 3599.5, "1h 0m" } })
        EXPECT_EQ(WfLeadRunsModel::durationText(d.seconds), QString::fromUtf8(d.text));
    EXPECT_EQ(WfLeadRunsModel::startedText(std::nullopt), QStringLiteral("\u2014"));
    // A start that is no date is shown as it came, not hidden behind the dash.
    EXPECT_EQ(WfLeadRunsModel::startedText(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
    const testing_support::ScopedNow sameYear(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    // This is local time, turned into UTC for the input and expected back as local, so the result
    // doesn't hang on the machine's time zone. Both dates are in 2026, and the text leaves the
    // year out.
    const QDateTime at(QDate(2026, 3, 5), QTime(14, 7));
    EXPECT_EQ(WfLeadRunsModel::startedText(at.toUTC().toString(Qt::ISODate)), QStringLiteral("5 Mar, 14:07"));

    const auto step = [](const char* label, const char* type) {
        StepLog s;
        s.nodeLabel = QString::fromUtf8(label);
        s.nodeType = QString::fromUtf8(type);
        return s;
    };
    EXPECT_EQ(WfLeadRunsModel::pathText({}), QStringLiteral("\u2014"));
    // Three of the seven steps are shown and the rest counted as +4. A label is trimmed and cut to
    // five letters, a step without one shows its type, and a step with neither shows a dash.
    EXPECT_EQ(WfLeadRunsModel::pathText({ step(" Welcome email ", "email"), step("", "delay"), step("", ""),
                  step("a", "b"), step("c", "d"), step("e", "f"), step("g", "h") }),
        QStringLiteral("Welco \u2192 delay \u2192 \u2014  +4"));
}
