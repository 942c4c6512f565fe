/*
 * Draws the dashboard tab from the controller's state. The constructor registers the values to
 * follow, and rebuild() then clears the column and lays out either one of three short states
 * (loading, failed, empty) or the full page of cards, charts and buttons. The buttons hold no
 * state of their own: a press starts work on the controller, and the flags that work changes bring
 * the page back here to be drawn again. Handlers reach the controller through a QPointer, since
 * they run long after rebuild() has returned.
 */
#include "pages/workflow_analysis/compact/workflow_dashboard_tab.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/stat_cards/stat_cards.h"
#include "pages/workflow_analysis/widgets/common_workflow_run_trend_chart.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/widgets/workflow_activity_heatmap.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/text_table.h"
#include "utils/value_formatters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The status is lowered first, so "Active" and "ACTIVE" both give green. A status other than
// active or paused, the empty one included, falls back to grey.
tokens::Colour chipColour(const QString& status)
{
    const QString s = status.toLower();
    return valueFor(
        s, { { u"active", tokens::kSuccessGreen }, { u"paused", tokens::kWarningOrange } }, tokens::kSecondaryGrey);
}

// The text of the label is an icon name, which the icon font draws as a picture. With an ordinary
// font the name itself would show.
QLabel* dashboardGlyph(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(icons::font(16));
    l->setText(name);
    l->setStyleSheet(QStringLiteral("color:%1;").arg(tokens::css(tokens::kSecondaryGrey)));
    return l;
}

// The rate as received: a whole number keeps one decimal place.
QString rateText(std::optional<double> rate)
{
    // A missing rate reads as a dash, so it can't be mistaken for a rate of 0, which reads "0.0%".
    if (!rate)
        return QStringLiteral("\u2014");
    // The 'g' format with 15 digits drops trailing zeros and hides binary rounding noise: 66.67
    // gives "66.67%", and 87 gives "87", then "87.0%". Very large or small values come out with an
    // exponent, such as "1e+20", and the test for 'e' keeps ".0" from being added after it.
    QString t = QString::number(*rate, 'g', 15);
    if (!t.contains(u'.') && !t.contains(u'e'))
        t += QStringLiteral(".0");
    return t + u'%';
}

} // namespace

WorkflowDashboardTab::WorkflowDashboardTab(WorkflowAnalysisController* controller, QWidget* parent)
    : WfControllerBody(controller, QStringLiteral("workflowDashboardTab"), -1, parent)
{
    // Reading a value here is what ties the page to it; rebuild() mostly uses peek(), which only
    // looks. A new observable value drawn in rebuild() has to be read here too, or the page would
    // keep showing the old one.
    rebuildOnChanges(m_lifetime, [this] {
        m_c->isLoading();
        m_c->analytics();
        m_c->analyticsError();
        m_c->workflowDetail();
        m_c->workflowStatus();
        m_c->isStatusUpdating();
        m_c->isDuplicating();
        m_c->isDeleting();
    });
}

// The page is made anew on each call, so widget pointers from an earlier call must not be kept.
// The order of the tests matters: loading wins over a failure, a failure over the empty message,
// and the figures come last.
void WorkflowDashboardTab::rebuild()
{
    wf_ui::clear(m_column);
    if (m_c->isLoading.peek()) {
        auto* spin = new QProgressBar(this);
        spin->setObjectName(QStringLiteral("dashboardSpinner"));
        // A range of 0 to 0 turns the bar into a busy indicator with no known end.
        spin->setRange(0, 0);
        spin->setTextVisible(false);
        spin->setFixedSize(80, 6);
        m_column->addWidget(spin, 1, Qt::AlignCenter);
        return;
    }
    // An error takes over the page only when there are no figures. If a refresh fails while
    // earlier analytics are still held, those stay on screen.
    if (m_c->analytics.peek().isEmpty() && !m_c->analyticsError.peek().isEmpty()) {
        // A failed load says why with Retry, never that there is no data.
        QPointer<WorkflowAnalysisController> c(m_c);
        // Retry can be pressed after the controller is gone, which the QPointer then shows as
        // null. With no open workflow id the press does nothing. The reload is started on the
        // controller's lifetime, not on that of this tab.
        m_column->addWidget(compact_list::FailureLine::page(m_c->analyticsError.peek(),
                                [c] {
                                    if (c && !c->openWorkflowId().isEmpty())
                                        c->lifetime().start(c->refreshData(c->openWorkflowId()));
                                }),
            1);
        return;
    }
    if (m_c->analytics.peek().isEmpty()) {
        QLabel* none
            = wf_ui::text(QStringLiteral("No analytics data available."), 14, 400, tokens::kSecondaryGrey, this);
        none->setObjectName(QStringLiteral("dashboardEmpty"));
        m_column->addWidget(none, 1, Qt::AlignCenter);
        return;
    }
    // Only the first entry is shown. constFirst() needs a list that isn't empty, which the two
    // returns above ensure. The reference is meant for this call alone, so the button handlers
    // below capture other values and not a.
    const WorkflowAnalyticsModel& a = m_c->analytics.peek().constFirst();
    auto* scroll = wf_ui::scrollArea(this, Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    auto* inner = new QWidget;
    auto* column = box::column(inner, QMargins(14, 14, 14, 20), 14);

    // Header card.
    auto* head = wf_ui::card(inner, 12);
    head->setObjectName(QStringLiteral("dashboardHeaderCard"));
    auto* h = box::column(head, QMargins(14, 14, 14, 14), 10);
    auto* top = new QHBoxLayout;
    auto* flow = new QLabel(head);
    flow->setFont(icons::font(22));
    flow->setText(QStringLiteral("account_tree"));
    flow->setStyleSheet(QStringLiteral("color:%1;").arg(tokens::css(tokens::kBrandBlue)));
    top->addWidget(flow, 0, Qt::AlignTop);
    QLabel* name = wf_ui::text(a.workflowName, 15, 700, tokens::kTextOnSurface, head);
    name->setObjectName(QStringLiteral("dashboardName"));
    name->setWordWrap(true);
    // Leaves room for two lines and 2 spare pixels: a line spacing of 18 gives a limit of 38. A
    // longer name is cut off there.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    // Ignored lets the name shrink below its natural width and wrap. Otherwise a long word could
    // push the card wider than the page, which has no horizontal scroll bar.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(name, 1);
    auto* chip = new wf_ui::Pill(
        workflow_rules::capitalised(a.workflowStatus), tokens::color(chipColour(a.workflowStatus)), 0.1, head);
    chip->setObjectName(QStringLiteral("dashboardStatusChip"));
    top->addWidget(chip, 0, Qt::AlignTop);
    h->addLayout(top);
    auto* rule = new QWidget(head);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
    h->addWidget(rule);
    const auto& detail = m_c->workflowDetail.peek();
    // The detail is held apart from the analytics and can be absent while they are present. The
    // node list must be tested before constFirst() is called on it. With no detail, no nodes or an
    // empty first label, the row is left out.
    if (detail && !detail->nodes.isEmpty() && !detail->nodes.constFirst().label.isEmpty()) {
        auto* first = new QHBoxLayout;
        first->addWidget(dashboardGlyph(QStringLiteral("play_circle"), head));
        QLabel* label = wf_ui::text(detail->nodes.constFirst().label, 12, 500, tokens::kTextStandard, head);
        label->setObjectName(QStringLiteral("dashboardFirstNode"));
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        first->addWidget(label, 1);
        h->addLayout(first);
    }
    auto* last = new QHBoxLayout;
    last->addWidget(dashboardGlyph(QStringLiteral("schedule"), head));
    // The dash stands both for a missing detail and for a detail without an update time.
    const QString updated = detail && detail->updatedAt ? DateFormatting::toReadableDateFormat(*detail->updatedAt)
                                                        : QStringLiteral("\u2014");
    last->addWidget(wf_ui::text(QStringLiteral("Updated ") + updated + u' ', 12, 500, tokens::kSecondaryGrey, head));
    last->addStretch(1);
    last->addWidget(dashboardGlyph(QStringLiteral("account_tree"), head));
    // The count comes from the analytics, not from the detail's node list. A count of 0 reads "0
    // Steps", an unknown one gets the dash.
    last->addWidget(
        wf_ui::text((a.nodeCount ? QString::number(*a.nodeCount) : QStringLiteral("\u2014")) + QStringLiteral(" Steps"),
            12, 500, tokens::kSecondaryGrey, head));
    h->addLayout(last);
    column->addWidget(head);

    // Six statistic cards, two a row.
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const TopStats& s = a.topStats;
    // A figure the answer did not give reads as none, never as a zero.
    const auto stat = [&](const QString& title, std::optional<qint64> value) {
        CommonStatCard::Options o;
        o.title = title;
        o.value = value ? NumberFormatting::toFormattedNumber(double(*value)) : QStringLiteral("\u2014");
        o.showProgressBar = false;
        o.showPercentage = false;
        return o;
    };
    // The positions count: cards 1 and 5 are changed by index just below, and the index also makes
    // the object name. Moving an entry means changing those lines too. Avg Duration starts without
    // a value because stat() formats plain counts, not times.
    QList<CommonStatCard::Options> cards { stat(QStringLiteral("Total Runs"), s.totalRuns),
        stat(QStringLiteral("Completed"), s.completedRuns), stat(QStringLiteral("Failed"), s.failedRuns),
        stat(QStringLiteral("Skipped"), s.skippedRuns), stat(QStringLiteral("Invitations Sent"), s.totalInvitations),
        stat(QStringLiteral("Avg Duration"), std::nullopt) };
    // Completed is the only card with a percentage and a bar, as stat() turns both off for the
    // others.
    cards[1].percentage = rateText(s.successRate);
    cards[1].showPercentage = true;
    cards[1].showProgressBar = true;
    cards[1].color = tokens::color(tokens::kTextStandard);
    cards[5].value = s.avgDurationSec ? DoubleExtension::toHHMM(*s.avgDurationSec) : QStringLiteral("\u2014");
    for (int i = 0; i < cards.size(); ++i) {
        auto* card = new CommonStatCard(cards[i], inner);
        card->setObjectName(QStringLiteral("dashboardStat%1").arg(i));
        // Fills the grid row by row: card 3 lands in row 3 / 2 = 1 and column 3 % 2 = 1, so it
        // stands on the right of the second row.
        grid->addWidget(card, i / 2, i % 2);
    }
    column->addLayout(grid);

    QList<QVariantMap> rows;
    for (const DailyRun& d : a.dailyRuns)
        rows << workflow_rules::trendRow(d);
    auto* trendCard = wf_ui::card(inner, 12);
    auto* tl = box::column(trendCard, QMargins(14, 14, 14, 14));
    // The first text of each series is the key looked up in the rows, so it has to agree with what
    // trendRow() writes. "Last 30 Days" is only a caption: each entry of dailyRuns is passed on,
    // with no cut by date here.
    tl->addWidget(new CommonWorkflowRunTrendChart(QStringLiteral("Run Trends"), QStringLiteral("Last 30 Days"), rows,
        { { QStringLiteral("count"), QStringLiteral("Completed"), tokens::color(tokens::kSuccessGreen) },
            { QStringLiteral("failed"), QStringLiteral("Failed"), tokens::color(tokens::kDestructiveRed) },
            { QStringLiteral("skipped"), QStringLiteral("Skipped"), tokens::color(tokens::kSecondaryGrey) } },
        200, trendCard));
    column->addWidget(trendCard);
    column->addWidget(new WorkflowActivityHeatmap(a.hourlyHeatmap, inner));

    QPointer<WorkflowAnalysisController> c(m_c);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    PrimaryButton::Options pause;
    // Read once and captured by the handler, so a press does what the label says even if the
    // status changes before the next rebuild.
    const bool paused = m_c->isPaused();
    pause.label = paused ? QStringLiteral("Resume Workflow") : QStringLiteral("Pause Workflow");
    pause.trailingIcon = paused ? QStringLiteral("play_circle") : QStringLiteral("pause_circle");
    pause.loading = m_c->isStatusUpdating.peek();
    // Without a current workflow id the handler stays unset; Duplicate and Delete below follow the
    // same rule.
    if (!m_c->currentWorkflowId().isEmpty())
        pause.onPressed = [c, paused] {
            // The flag is read again at press time. The button was drawn with the older value, and
            // a second press before the rebuild would otherwise start a second change.
            if (c && !c->isStatusUpdating.peek())
                c->lifetime().start(paused ? c->activateWorkflow() : c->pauseWorkflow());
        };
    auto* pauseButton = new PrimaryButton(pause, inner);
    pauseButton->setObjectName(QStringLiteral("dashboardPause"));
    actions->addWidget(pauseButton, 1);
    PrimaryButton::Options dup;
    dup.label = QStringLiteral("Duplicate");
    dup.trailingIcon = QStringLiteral("content_copy");
    dup.loading = m_c->isDuplicating.peek();
    if (!m_c->currentWorkflowId().isEmpty())
        dup.onPressed = [c] {
            if (c && !c->isDuplicating.peek())
                c->lifetime().start(c->duplicateWorkflow());
        };
    auto* dupButton = new PrimaryButton(dup, inner);
    dupButton->setObjectName(QStringLiteral("dashboardDuplicate"));
    actions->addWidget(dupButton, 1);
    column->addLayout(actions);
    PrimaryButton::Options del;
    del.label = QStringLiteral("Delete");
    del.trailingIcon = QStringLiteral("delete_outline");
    del.loading = m_c->isDeleting.peek();
    del.labelColor = tokens::color(tokens::kDestructiveRed);
    // A copy is made because the alpha is changed on it, while the label, border and spinner keep
    // the full red.
    QColor faint = tokens::color(tokens::kDestructiveRed);
    faint.setAlphaF(0.06);
    del.backgroundColor = faint;
    del.borderColor = tokens::color(tokens::kDestructiveRed);
    del.spinnerColor = tokens::color(tokens::kDestructiveRed);
    if (!m_c->currentWorkflowId().isEmpty())
        del.onPressed = [c] {
            if (!c || c->isDeleting.peek())
                return;
            DtConfirmDialog::Options ask;
            ask.title = QStringLiteral("Delete workflow");
            ask.message = QStringLiteral("Delete this workflow? This cannot be undone.");
            ask.look = DtConfirmDialog::Look::Alert;
            // The answer comes later, when the controller may be gone, so c is tested a second
            // time. Both the wait and the deletion belong to the controller's lifetime, so a
            // rebuild of this tab while the question is open doesn't end them. Answering no
            // changes nothing.
            c->lifetime().then(DtConfirmDialog::ask(ask), [c](bool yes) {
                if (yes && c)
                    c->lifetime().start(c->deleteWorkflow());
            });
        };
    auto* delButton = new PrimaryButton(del, inner);
    delButton->setObjectName(QStringLiteral("dashboardDelete"));
    column->addWidget(delButton);
    // Takes up the spare height, so that on a tall screen the cards stay together at the top.
    column->addStretch(1);
    // setWidget() turns on the background fill of the widget it is given, so the fill can be
    // turned off only after this call.
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    m_column->addWidget(scroll, 1);
}
