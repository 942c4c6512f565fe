// The analysis panels' figures and looks as tables: the dashboard's
// grouped numbers, durations, shares and heat, the node-type look, the
// list and detail roundings of success, the inspector's averages, badges
// and configuration, the runs table's colours and path mini-row, and the
// e-mail log's status pill and opened flag.

#include "models/workflow/workflow_node_type.h"
#include "pages/workflow_analysis/desktop/wf_dashboard_body.h"
#include "pages/workflow_analysis/desktop/wf_email_logs_table.h"
#include "pages/workflow_analysis/desktop/wf_insp_node_list.h"
#include "pages/workflow_analysis/desktop/wf_insp_panel.h"
#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"
#include "pages/workflow_analysis/widgets/workflow_path_bottom_sheet.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/design_tokens.h"
#include "utils/json.h"

#include "../support/test_support.h"
#include "../support/time_zone.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

using namespace workflow_rules;

namespace {

// Decodes the tables' narrow literals as UTF-8, so an expected em dash compares as one character
// and not as three Latin-1 ones. The tables can then hold plain const char* cells.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Each table pairs an input with the exact text expected. The failing row's input is streamed into
// the message, because a loop over rows gives the same source line for each of them.
TEST(WorkflowDashboardFigures, groupedDurationsSharesAndHeat)
{
    struct Grouped {
        qint64 value;
        const char* text;
    };
    // 999 and 1000 stand on either side of the first separator. The minus sign is not counted as a
    // digit of a group: -4500 gives "-4,500".
    for (const Grouped& g : { Grouped { 0, "0" }, Grouped { 999, "999" }, Grouped { 1000, "1,000" },
             Grouped { 1234567, "1,234,567" }, Grouped { 1000000, "1,000,000" }, Grouped { -4500, "-4,500" } })
        EXPECT_EQ(groupedNumber(g.value), u8(g.text)) << g.value;

    struct Duration {
        double seconds;
        const char* text;
    };
    // The seconds are rounded to whole ones before they are split, and the minutes are then cut
    // off, not rounded. So 3599.5 becomes 3600 and gives "1h 0m", while 90 gives "1m" and 59.4
    // stays "0m". 3725 is one hour and 125 seconds, hence "1h 2m". Zero and negative durations
    // both give "0m".
    for (const Duration& d :
        { Duration { 0, "0m" }, Duration { -5, "0m" }, Duration { 59.4, "0m" }, Duration { 90, "1m" },
            Duration { 3725, "1h 2m" }, Duration { 7200, "2h 0m" }, Duration { 3599.5, "1h 0m" } })
        EXPECT_EQ(hoursMinutes(d.seconds), u8(d.text)) << d.seconds;
    // NaN compares false with every bound, so a range check written as "too small or too large"
    // lets it through. It is shown like an empty duration, whereas the overlong values below give
    // a dash; the smallest of them, 4e9 seconds, is about 127 years.
    EXPECT_EQ(hoursMinutes(std::nan("")), QStringLiteral("0m")); // never "nan"
    // No duration past a century, nor an overflow into "-2562047788015215h".
    for (const double absurd : { 1e300, HUGE_VAL, 9.3e18, 4e9 })
        EXPECT_EQ(hoursMinutes(absurd), QStringLiteral("\u2014")) << absurd;
    // The server's success rate, one decimal, only as a percentage.
    for (const auto& [rate, text] : { std::pair { 87.46, "87.5%" }, std::pair { 0.0, "0.0%" },
             std::pair { 100.0, "100.0%" }, std::pair { 1e300, "\u2014" }, std::pair { -3.0, "\u2014" },
             std::pair { 100.5, "\u2014" }, std::pair { std::nan(""), "\u2014" } })
        EXPECT_EQ(percentOneDecimal(rate), u8(text)) << rate;
    // The same absurd figures again, now by way of the dashboard tiles, to show that the tiles use
    // the guarded texts. Written out in fixed notation, 1e300 has 301 digits, which the limit of
    // 20 characters below would catch in a value or a note.
    TopStats stats;
    stats.successRate = 1e300;
    stats.avgDurationSec = 1e300;
    const auto tiles = WfDashboardBody::tiles(stats, 3);
    // An ASSERT, since with an empty list the loop below would check nothing and still pass.
    ASSERT_EQ(tiles.size(), 7);
    for (const auto& tile : tiles) {
        EXPECT_LE(tile.value.size(), 20) << tile.value.toStdString();
        EXPECT_LE(tile.note.size(), 20) << tile.note.toStdString();
    }

    struct Share {
        qint64 failed, total;
        const char* text;
    };
    // A total of zero or less has no share and gives a dash, whatever the failed count. A negative
    // failed count is taken as 0. 1 of 8 is 12.5 and rounds up to 13%. The largest qint64 is there
    // because multiplying it by 100 as an integer would overflow; the result stops at 10000%.
    for (const Share& s : { Share { 0, 0, "\u2014" }, Share { 3, 0, "\u2014" }, Share { 1, 8, "13%" },
             Share { 188, 1842, "10%" }, Share { 1, 3, "33%" }, Share { 5, 5, "100%" }, Share { 3, -2, "\u2014" },
             Share { -4, 8, "0%" }, Share { std::numeric_limits<qint64>::max(), 1, "10000%" } })
        EXPECT_EQ(failedShare(s.failed, s.total), u8(s.text)) << s.failed << "/" << s.total;

    // Counts 1, 2, 5 and 8 against 8; no runs is the lightest shade.
    struct Heat {
        qint64 count, max;
        int level;
    };
    // The levels change at quarters of the maximum, and the lower bound belongs to the higher
    // level: 2 of 8 is exactly a quarter and already level 2, 6 of 8 is three quarters and already
    // level 4. A maximum of 0 gives level 0 and must not be divided by.
    for (const Heat& h : { Heat { 1, 8, 1 }, Heat { 2, 8, 2 }, Heat { 5, 8, 3 }, Heat { 8, 8, 4 }, Heat { 6, 8, 4 },
             Heat { 0, 8, 0 }, Heat { 3, 0, 0 } })
        EXPECT_EQ(desktopHeatLevel(h.count, h.max), h.level) << h.count << "/" << h.max;
    // With no buckets the maximum is 0, the very value that the last heat row above passes in, so
    // an empty chart comes out in the lightest shade. The peak label is then empty rather than a
    // peak of 0 runs.
    EXPECT_EQ(desktopHeatMaximum({}), 0);
    EXPECT_EQ(peakLabel({}), QString());
    // The first of equal buckets, and an hour outside the day still named.
    EXPECT_EQ(peakLabel({ { 9, 4 }, { 14, 7 }, { 3, 7 } }), QStringLiteral("peak  14:00  \u00b7  7 runs"));
    // Each pair is an hour and its run count. The hour is written as the number it is; a QTime
    // made from 25 would be invalid and format to an empty text.
    EXPECT_EQ(peakLabel({ { 25, 12 }, { 9, 4 } }), QStringLiteral("peak  25:00  \u00b7  12 runs"));
}

// The rules look for a word inside the type or the action, ignoring case, and their order decides
// when several fit. Moving one rule, or adding one with a short word, can change the look of types
// that seem unrelated.
TEST(WorkflowNodeTypeLook, theFirstContainmentRuleWins)
{
    struct Look {
        const char* type;
        const char* action;
        const char* label;
        const char* icon;
        tokens::Colour ground, iconColour;
    };
    // The action send_email contains "end" as well, yet must come out as Email and not as End.
    // When no rule fits, the label is the type in its own spelling ("action", "Webhook"), and
    // "Node" if the type is empty.
    for (const Look& l : {
             Look { "Trigger_New", "", "Trigger", "bolt", tokens::kOpenToWorkBadgeFill, tokens::kAccentAmber },
             Look { "action", "send_email", "Email", "mail_outline", tokens::kSelectedRow, tokens::kBrandBlue },
             Look { "email_validator", "", "Email", "mail_outline", tokens::kSelectedRow, tokens::kBrandBlue },
             Look { "action", "send_wapp_message", "WhatsApp", "chat_bubble_outline", tokens::kChipGreenFill,
                 tokens::kWhatsappGreen },
             Look { "action", "send_linkedin_invite", "LinkedIn", "work_outline", tokens::kSelectedRow,
                 tokens::kLinkedinBlue },
             Look { "condition", "", "Condition", "hub", tokens::kSurfaceMuted, tokens::kSecondaryGrey },
             Look { "delay", "", "Delay", "schedule", tokens::kDelayNodeFill, tokens::kAccentAmber },
             // "end" is contained in send_message and pending too.
             Look { "send_message", "", "End", "stop", tokens::kBrainBubbleGrey, tokens::kTextBody },
             Look { "pending", "", "End", "stop", tokens::kBrainBubbleGrey, tokens::kTextBody },
             Look { "action", "create_record", "action", "play_circle_outline", tokens::kSurfaceMuted,
                 tokens::kSecondaryGrey },
             Look { "Webhook", "", "Webhook", "play_circle_outline", tokens::kSurfaceMuted, tokens::kSecondaryGrey },
             Look { "", "", "Node", "play_circle_outline", tokens::kSurfaceMuted, tokens::kSecondaryGrey },
         }) {
        const auto look = WorkflowNodeType::statLook(u8(l.type), u8(l.action));
        EXPECT_EQ(look.label, u8(l.label)) << l.type << " " << l.action;
        EXPECT_EQ(look.icon, u8(l.icon)) << l.type << " " << l.action;
        // Colours are compared by their argb value, so two tokens with the same value would pass
        // for one another here.
        EXPECT_EQ(look.ground.argb, l.ground.argb) << l.type << " " << l.action;
        EXPECT_EQ(look.iconColour.argb, l.iconColour.argb) << l.type << " " << l.action;
    }
}

TEST(WorkflowPanelTexts, successRoundingsAveragesBadgesAndConfiguration)
{
    // The lists round to whole percents (halves away from zero), the
    // inspector's figures keep one decimal; no runs is 0, never NaN.
    struct Rate {
        qint64 success, total;
        int whole;
        const char* oneDecimal;
    };
    // 1 of 8 is 12.5, which rounds to 13 where rounding halves to even would give 12. Counts that
    // disagree are not cut at 100: 5 of 4 stays 125%, unlike percentOneDecimal, which answers
    // anything above 100 with a dash. The ceiling is 10000, and a negative success count gives 0.
    for (const Rate& r : { Rate { 1, 2, 50, "50.0%" }, Rate { 49, 100, 49, "49.0%" }, Rate { 2, 3, 67, "66.7%" },
             Rate { 0, 0, 0, "0.0%" }, Rate { 5, 4, 125, "125.0%" }, Rate { 1, 8, 13, "12.5%" },
             Rate { std::numeric_limits<qint64>::max(), 1, 10000, "10000.0%" }, Rate { -1, 4, 0, "0.0%" } }) {
        EXPECT_EQ(successRate(r.success, r.total), r.whole) << r.success << "/" << r.total;
        EXPECT_EQ(shareOneDecimal(r.success, r.total), u8(r.oneDecimal)) << r.success << "/" << r.total;
    }
    NodeStat node;
    node.success = 2;
    node.total = 3;
    EXPECT_EQ(WfInspNodeList::outcomeText(node), QStringLiteral("67% ok"));
    // A failure displaces the success rate: the 2 successes of 3 are still set, but the line now
    // gives the failures as a count.
    node.failed = 3;
    EXPECT_EQ(WfInspNodeList::outcomeText(node), QStringLiteral("3 fail"));
    node = {};
    EXPECT_EQ(WfInspNodeList::outcomeText(node), QString()); // no runs: no second line

    struct Average {
        std::optional<double> ms;
        const char* inspector;
        const char* settings;
    };
    // The inspector changes to seconds at 1000 ms, and decides this on the value before rounding:
    // 999.6 therefore reads "1000ms", and 1000 reads "1.0s". The settings text stays in
    // milliseconds with one decimal. A missing, negative, infinite or absurdly large average is a
    // dash in both.
    for (const Average& a : { Average { std::nullopt, "\u2014", "\u2014" }, Average { 250.4, "250ms", "250.4ms" },
             Average { 999.6, "1000ms", "999.6ms" }, Average { 1000, "1.0s", "1000.0ms" },
             Average { 1540, "1.5s", "1540.0ms" }, Average { 240, "240ms", "240.0ms" },
             Average { 1e300, "\u2014", "\u2014" }, Average { -5, "\u2014", "\u2014" },
             Average { HUGE_VAL, "\u2014", "\u2014" } }) {
        EXPECT_EQ(inspectorAverage(a.ms), u8(a.inspector));
        EXPECT_EQ(settingsAverage(a.ms), u8(a.settings));
    }

    struct Badge {
        const char* status;
        const char* label;
        tokens::Colour text;
    };
    // Known statuses are matched without regard to case, and several may share a badge, as
    // COMPLETED and success do. An unknown status keeps its own text in grey; an empty one shows a
    // dash in the same grey.
    for (const Badge& b :
        { Badge { "COMPLETED", "Success", tokens::kSuccessGreen },
            Badge { "success", "Success", tokens::kSuccessGreen }, Badge { "error", "Failed", tokens::kDestructiveRed },
            Badge { "skipped", "Skipped", tokens::kSecondaryGrey },
            Badge { "running", "Running", tokens::kBrandBlueDeep },
            Badge { "cancelled", "cancelled", tokens::kSecondaryGrey },
            Badge { "", "\u2014", tokens::kSecondaryGrey } }) {
        const auto badge = WfInspPanel::runBadge(u8(b.status));
        EXPECT_EQ(badge.label, u8(b.label)) << b.status;
        EXPECT_EQ(badge.text.argb, b.text.argb) << b.status;
    }
    EXPECT_EQ(WfInspPanel::failures(1), QStringLiteral("1 failure"));
    // Only a count of exactly 1 takes the singular, so 0 reads "0 failures".
    EXPECT_EQ(WfInspPanel::failures(0), QStringLiteral("0 failures"));
    EXPECT_EQ(WfInspPanel::failures(3), QStringLiteral("3 failures"));
    // A long id is cut to its first eight characters; a shorter one stays whole and is not padded.
    EXPECT_EQ(shortId(QStringLiteral("7d1f3c2a-5b44-4e0f-9a61-0c2b8e9d4f11")), QStringLiteral("7d1f3c2a"));
    EXPECT_EQ(shortId(QStringLiteral("n12")), QStringLiteral("n12"));

    // A run's detail: the node's step error, the event, the run's error, "—".
    NodeStat wait;
    wait.label = QStringLiteral("Wait");
    RecentRun run;
    run.status = QStringLiteral("failed");
    run.error = QStringLiteral("Run stopped");
    EXPECT_EQ(WfInspPanel::runDetail(run, wait), QStringLiteral("Run stopped"));
    EXPECT_EQ(WfInspPanel::runStatus(run, wait), QStringLiteral("failed"));
    // The run's error is still set at this point, so the next check proves that the event goes
    // before it.
    run.triggerEvent = QStringLiteral("create");
    EXPECT_EQ(WfInspPanel::runDetail(run, wait), QStringLiteral("create"));
    // The step bears the node's label, which ties it to the node under inspection. From here on
    // the step's own error and status can take the place of the run's.
    RunStep s;
    s.nodeLabel = QStringLiteral("Wait");
    s.status = QStringLiteral("skipped");
    s.error = QStringLiteral("");
    run.steps << s;
    EXPECT_EQ(WfInspPanel::runDetail(run, wait), QStringLiteral("create")); // an empty step error does not count
    run.steps[0].error = QStringLiteral("Timed out");
    EXPECT_EQ(WfInspPanel::runDetail(run, wait), QStringLiteral("Timed out"));
    // The run as a whole is still "failed", but the inspector speaks of one node, and that node
    // was skipped. Before the step was added, the same call fell back to the run's status.
    EXPECT_EQ(WfInspPanel::runStatus(run, wait), QStringLiteral("skipped"));
    EXPECT_EQ(WfInspPanel::runDetail(RecentRun {}, wait), QStringLiteral("\u2014"));

    // Configuration: Identity alone without a definition node; a delay of 0
    // has its section, a node without an amount none.
    NodeStat n;
    n.nodeId = QStringLiteral("n4");
    n.nodeType = QStringLiteral("delay");
    n.label = QStringLiteral("Wait two days");
    // Without a definition the three Identity rows can come only from the node's statistics.
    auto sections = WfInspPanel::configSections(std::nullopt, n);
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].rows.size(), 3);
    WorkflowNode def;
    def.id = QStringLiteral("n4");
    // The amount is an optional, and having a value is what counts, not being above zero. A test
    // for truth on the number itself would lose the Delay section here.
    def.delayAmount = 0;
    def.delayUnit = QStringLiteral("");
    def.delayType = QStringLiteral("fixed");
    def.posX = 120;
    def.posY = -4.26;
    def.description = QStringLiteral("Give them time");
    sections = WfInspPanel::configSections(def, n);
    QStringList titles;
    for (const auto& c : sections)
        titles << c.title;
    // The comparison covers the order of the sections as well as their presence.
    EXPECT_EQ(titles, QStringList({ "Identity", "Delay", "Canvas Position" }));
    EXPECT_EQ(sections[0].rows.size(), 4); // with the description
    // The empty unit gets no row, so Amount is followed directly by Type.
    EXPECT_EQ(sections[1].rows, (QList<std::pair<QString, QString>> { { "Amount", "0" }, { "Type", "fixed" } }));
    // Coordinates are written with one decimal and rounded: -4.26 becomes "-4.3", and the whole
    // number 120 still shows "120.0".
    EXPECT_EQ(sections[2].rows, (QList<std::pair<QString, QString>> { { "X", "120.0" }, { "Y", "-4.3" } }));
    // Unit and type of the delay stay set, yet the section goes: the amount alone decides. Trigger
    // and Action appear although the node's type is still "delay", because the sections follow the
    // filled fields and not the type.
    def.delayAmount.reset();
    def.triggerModel = QStringLiteral("lead.contact");
    def.actionType = QStringLiteral("send_email");
    sections = WfInspPanel::configSections(def, n);
    titles.clear();
    for (const auto& c : sections)
        titles << c.title;
    EXPECT_EQ(titles, QStringList({ "Identity", "Trigger", "Action", "Canvas Position" }));
    EXPECT_EQ(sections[1].rows, (QList<std::pair<QString, QString>> { { "Model", "lead.contact" } }));
}

TEST(WorkflowLeadRunCells, statusColoursAndThePathMiniRow)
{
    // The label and the colour come from separate rules.
    struct Status {
        const char* status;
        const char* label;
        tokens::Colour colour;
    };
    // The label takes a capital first letter and lower case for the rest, and keeps underscores:
    // PASSED gives "Passed". The colour does not simply look for "failed": cond_failed and
    // run_failed are red, while condition_failed shares the light grey of skipped.
    for (const Status& s : { Status { "completed", "Completed", tokens::kActiveGreen },
             Status { "PASSED", "Passed", tokens::kActiveGreen },
             Status { "cond_failed", "Cond_failed", tokens::kErrorRed },
             Status { "condition_failed", "Condition_failed", tokens::kSeriesGreyLight },
             Status { "run_failed", "Run_failed", tokens::kErrorRed },
             Status { "running", "Running", tokens::kAccentIndigo },
             Status { "skipped", "Skipped", tokens::kSeriesGreyLight },
             Status { "", "\u2014", tokens::kSeriesGreyLight } }) {
        EXPECT_EQ(WfLeadRunsModel::statusLabel(u8(s.status)), u8(s.label)) << s.status;
        // statusColour gives a QColor, whose rgba() packs alpha, red, green and blue into the same
        // form as the token's argb. stepColour below gives a token, so its argb is read directly.
        EXPECT_EQ(WfLeadRunsModel::statusColour(u8(s.status)).rgba(), s.colour.argb) << s.status;
    }
    struct StepColour {
        const char* status;
        tokens::Colour colour;
    };
    // Steps have a colour rule of their own. An unknown status such as "waiting" gets the slate
    // border colour here, apart from the light grey that is kept for skipped.
    for (const StepColour& s :
        { StepColour { "SUCCESS", tokens::kActiveGreen }, StepColour { "completed", tokens::kActiveGreen },
            StepColour { "failed", tokens::kErrorRed }, StepColour { "running", tokens::kAccentIndigo },
            StepColour { "skipped", tokens::kSeriesGreyLight }, StepColour { "waiting", tokens::kSlateBorder } })
        EXPECT_EQ(WfLeadRunsModel::stepColour(u8(s.status)).argb, s.colour.argb) << s.status;
    // The icons of the mini-row are not those of statLook: e-mail is "mail" here and
    // "mail_outline" there, and a condition is "circle" here and "hub" there. A change to one set
    // leaves the other as it is.
    EXPECT_EQ(WfLeadRunsModel::stepIcon(QStringLiteral("EMAIL")), QStringLiteral("mail"));
    EXPECT_EQ(WfLeadRunsModel::stepIcon(QStringLiteral("wait")), QStringLiteral("schedule"));
    EXPECT_EQ(WfLeadRunsModel::stepIcon(QStringLiteral("trigger")), QStringLiteral("flash_on"));
    EXPECT_EQ(WfLeadRunsModel::stepIcon(QStringLiteral("condition")), QStringLiteral("circle"));

    // Builds a step from its label and type; the status defaults to success because the path table
    // is about labels and counts only.
    const auto step = [](const char* label, const char* type, const char* status = "success") {
        StepLog s;
        s.nodeLabel = QString::fromUtf8(label);
        s.nodeType = QString::fromUtf8(type);
        s.status = QString::fromUtf8(status);
        return s;
    };
    struct Path {
        QList<StepLog> steps;
        QStringList labels;
        int more;
    };
    // At most three nodes are shown and the rest are counted: four steps leave 1, seven leave 4. A
    // label is trimmed and cut to five characters, so "Welcome email" becomes "Welco". An empty
    // label falls back to the type, and with no type either to a dash.
    for (const Path& p : {
             Path { {}, {}, 0 },
             Path { { step(" Wait ", "delay"), step("", "delay"), step("", "") }, { "Wait", "delay", "\u2014" }, 0 },
             Path { { step("Welcome email", "email"), step("a", "b"), step("c", "d"), step("e", "f") },
                 { "Welco", "a", "c" }, 1 },
             Path { QList<StepLog>(7, step("x", "email")), { "x", "x", "x" }, 4 },
         }) {
        const WfPathCell cell = WfLeadRunsModel::pathCell(p.steps);
        QStringList labels;
        for (const WfPathNode& n : cell.nodes)
            labels << n.label;
        EXPECT_EQ(labels, p.labels);
        EXPECT_EQ(cell.more, p.more);
    }
    // A step's icon comes from its type and its colour from its status, so a failed delay keeps
    // the clock icon and turns red.
    const WfPathCell delay = WfLeadRunsModel::pathCell({ step("", "delay", "failed") });
    EXPECT_EQ(delay.nodes[0].icon, QStringLiteral("schedule"));
    EXPECT_EQ(delay.nodes[0].colour.argb, tokens::kErrorRed.argb);
    EXPECT_EQ(WfLeadRunsModel::tableWidth(), 1822);
}

TEST(WorkflowEmailLogCells, statusPillsAndTheOpenedFlag)
{
    struct Pill {
        const char* status;
        tokens::Colour ground, text;
    };
    // "opened" is no status of its own for the pill: it gets the same neutral look as an empty
    // one. Whether a mail was opened is told by a separate flag, checked further down.
    for (const Pill& p : { Pill { "Sent", tokens::kChipGreenFill, tokens::kChipGreenText },
             Pill { "delivered", tokens::kChipGreenFill, tokens::kChipGreenText },
             Pill { "BOUNCED", tokens::kChipRedFill, tokens::kErrorRed },
             Pill { "failed", tokens::kChipRedFill, tokens::kErrorRed },
             Pill { "queued", tokens::kDelayNodeFill, tokens::kChipAmberText },
             Pill { "Pending", tokens::kDelayNodeFill, tokens::kChipAmberText },
             Pill { "opened", tokens::kBrainBubbleGrey, tokens::kTextBody },
             Pill { "", tokens::kBrainBubbleGrey, tokens::kTextBody } }) {
        const auto look = WfEmailLogsModel::statusLook(u8(p.status));
        EXPECT_EQ(look.ground.argb, p.ground.argb) << p.status;
        EXPECT_EQ(look.text.argb, p.text.argb) << p.status;
    }
    // The rows as the model shows them: the status as sent (or "—"), the
    // opened flag only for the JSON value true, dates in local time.
    const testing_support::ScopedNow sameYear(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    WfEmailLogsModel model;
    QList<WorkflowEmailLogModel> logs;
    // The rows after the first hold values that a loose conversion might take for true or for a
    // date: the string "true", the number 1, a null, and "soon" as a time.
    for (const char* row : { R"({"status": "BOUNCED", "is_opened": true, "sent_at": "2026-03-05T14:07:00Z"})",
             R"({"status": "", "is_opened": "true", "scheduled_at": "soon"})", R"({"is_opened": 1, "subject": ""})",
             R"({"is_opened": null, "to_email": "<b>a@b.example</b>"})" })
        logs << WorkflowEmailLogModel::fromJson(json::parseObject(QByteArray(row)).value());
    model.setLogs(logs);
    // Reads one cell, by default as displayed. The columns used below are 1 for the address, 2 for
    // the subject, 3 for the status, 4 for the scheduled time, 5 for the sent time and 6 for the
    // opened flag.
    const auto cell
        = [&](int row, int column, int role = Qt::DisplayRole) { return model.data(model.index(row, column), role); };
    EXPECT_EQ(cell(0, 3).toString(), QStringLiteral("BOUNCED"));
    EXPECT_EQ(cell(1, 3).toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(0, 6).toString(), QStringLiteral("Opened"));
    for (int row : { 1, 2, 3 })
        EXPECT_EQ(cell(row, 6).toString(), QStringLiteral("Not Opened")) << row;
    const QDateTime sent = QDateTime::fromString(QStringLiteral("2026-03-05T14:07:00Z"), Qt::ISODate);
    // The expected text is converted to local time too, so the check holds in any time zone of the
    // machine. It has no year because the clock is set to a day in the same year.
    EXPECT_EQ(cell(0, 5).toString(), sent.toLocalTime().toString(QStringLiteral("MMM d, HH:mm")));
    // A time that cannot be parsed shows as a dash, not as the text that was sent.
    EXPECT_EQ(cell(1, 4).toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(2, 2).toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(3, 1).toString(), QStringLiteral("<b>a@b.example</b>")); // plain text, as sent
}

TEST(WorkflowPathSheetTexts, conditionResultTriggerModelAndStart)
{
    // Builds a step with the given output; a null pointer leaves the output untouched, which
    // stands for a step that recorded none.
    const auto step = [](const char* type, const char* output) {
        StepLog s;
        s.nodeType = QString::fromUtf8(type);
        if (output)
            s.output = json::parseObject(QByteArray(output)).value();
        return s;
    };
    struct Condition {
        QList<StepLog> steps;
        const char* result;
    };
    // The first condition step whose condition_result is a JSON boolean decides, and later ones
    // are not looked at. The string "true" and the number 1 do not count, and a step without
    // output is passed over. The type is matched without regard to case, but an e-mail step is
    // ignored even with a true result.
    for (const Condition& c : {
             Condition { {}, "" },
             Condition { { step("condition", R"({"condition_result": "true"})") }, "" },
             Condition { { step("condition", R"({"condition_result": 1})"),
                             step("CONDITION", R"({"condition_result": false})") },
                 "Failed" },
             Condition { { step("condition", nullptr), step("condition", R"({"condition_result": true})"),
                             step("condition", R"({"condition_result": false})") },
                 "Passed" },
             Condition { { step("email", R"({"condition_result": true})") }, "" },
         })
        EXPECT_EQ(WorkflowPathSheetContent::conditionResult(c.steps), QString::fromUtf8(c.result));
    // The part after the dot is kept, trimmed and given a capital; a name without a dot is used
    // whole. Nothing after the dot gives an empty text.
    for (const auto& [model, text] : QList<std::pair<QString, QString>> {
             { "lead.contact", "Contact" }, { " lead. ", "" }, { "contact", "Contact" }, { "", "" } })
        EXPECT_EQ(WorkflowPathSheetContent::triggerModelText(model), text) << model.toStdString();
    // Here an unreadable time gives an empty text, where the e-mail log's cell shows a dash.
    EXPECT_EQ(WorkflowPathSheetContent::startedText(QStringLiteral("soon")), QString());
    const testing_support::ScopedNow sameYear(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    const QDateTime at = QDateTime::fromString(QStringLiteral("2026-03-05T14:07:00Z"), Qt::ISODate);
    // The C locale fixes English month names and AM/PM, so the result does not depend on the
    // machine's language.
    EXPECT_EQ(WorkflowPathSheetContent::startedText(QStringLiteral("2026-03-05T14:07:00Z")),
        QLocale::c().toString(at.toLocalTime(), QStringLiteral("MMM d, h:mm AP")));
}

// On 1 January a time of last year (or of a year to come) carries its year,
// in every short form the analysis writes; one of this year does not.
TEST(WorkflowPanelTexts, aTimeOfAnotherYearCarriesItsYear)
{
    // The calendar year decides, not the distance in time: 14 December is only 18 days back and
    // still needs its year.
    const testing_support::ScopedNow newYear(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    const QDateTime lastYear(QDate(2026, 12, 14), QTime(14, 13));
    const QDateTime thisYear(QDate(2027, 1, 1), QTime(8, 5));
    const QDateTime nextYear(QDate(2028, 2, 3), QTime(7, 0));
    EXPECT_EQ(WfEmailLogsModel::timeText(lastYear), QStringLiteral("Dec 14, 2026, 14:13"));
    EXPECT_EQ(WfEmailLogsModel::timeText(nextYear), QStringLiteral("Feb 3, 2028, 07:00"));
    EXPECT_EQ(WfEmailLogsModel::timeText(thisYear), QStringLiteral("Jan 1, 08:05"));
    // Gives the time as a UTC text, the form that startedText parses. The year has to be compared
    // after the conversion back to local time: nine hours ahead of UTC, 08:05 on 1 January 2027 is
    // written as 23:05 on 31 December 2026.
    const auto iso = [](const QDateTime& at) { return at.toUTC().toString(Qt::ISODate); };
    // The three forms differ and each places the year in its own way: month first with 24 hours in
    // the e-mail log, day first with 24 hours in the runs table, month first with AM/PM in the
    // path sheet.
    EXPECT_EQ(WfLeadRunsModel::startedText(iso(lastYear)), QStringLiteral("14 Dec 2026, 14:13"));
    EXPECT_EQ(WfLeadRunsModel::startedText(iso(thisYear)), QStringLiteral("1 Jan, 08:05"));
    EXPECT_EQ(WorkflowPathSheetContent::startedText(iso(lastYear)), QStringLiteral("Dec 14, 2026, 2:13 PM"));
    EXPECT_EQ(WorkflowPathSheetContent::startedText(iso(thisYear)), QStringLiteral("Jan 1, 8:05 AM"));
}
