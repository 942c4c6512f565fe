#include "pages/workflow_analysis/desktop/wf_dashboard_body.h"

#include "common_widgets/desktop/flow_layout.h"
#include "common_widgets/shimmers/desktop/workflow_analysis_skeletons.h"
#include "common_widgets/workflow/common_workflow_run_trend_chart.h"
#include "common_widgets/workspace/dt_load_failure.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/widgets/workflow_activity_heatmap.h"
#include "utils/design_tokens_workflow.h"
#include "utils/value_formatters.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

QList<WfDashboardBody::Tile> WfDashboardBody::tiles(const TopStats& s, qint64 nodeCount)
{
    const double failedShare = s.totalRuns > 0 ? double(s.failedRuns) / double(s.totalRuns) * 100.0 : 0.0;
    const auto count = [](qint64 v) { return NumberFormatting::toFormattedNumber(double(v)); };
    return {
        { QStringLiteral("Total Runs"), count(s.totalRuns), QStringLiteral("all time") },
        { QStringLiteral("Completed"), count(s.completedRuns),
            QString::number(s.successRate, 'f', 1) + QStringLiteral("% rate") },
        { QStringLiteral("Failed"), count(s.failedRuns),
            QString::number(failedShare, 'f', 1) + QStringLiteral("% of runs") },
        { QStringLiteral("Skipped"), count(s.skippedRuns), QString() },
        { QStringLiteral("Avg Duration"), DoubleExtension::toHHMM(s.avgDurationSec), QStringLiteral("per run") },
        { QStringLiteral("Invitations"), count(s.totalInvitations), QStringLiteral("sent") },
        { QStringLiteral("Nodes"), QString::number(nodeCount), QStringLiteral("in workflow") },
    };
}

WfDashboardBody::WfDashboardBody(WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("wfDashboardBody"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    core::watch(m_lifetime, [this] {
        m_c->analytics();
        m_c->isLoading();
        m_c->analyticsError();
        rebuild();
    });
}

void WfDashboardBody::rebuild()
{
    wf_ui::clear(m_column);
    if (m_c->isLoading.peek() && m_c->analytics.peek().isEmpty()) {
        m_column->addWidget(new WorkflowAnalysisDashboardSkeleton(this), 1);
        return;
    }
    if (m_c->analytics.peek().isEmpty() && !m_c->analyticsError.peek().isEmpty()) {
        QPointer<WorkflowAnalysisController> c(m_c);
        const DtLoadFailure failure = DtLoadFailure::make(this, DtLoadFailure::Kind::Page, [c] {
            if (c && !c->openWorkflowId().isEmpty())
                c->lifetime().start(c->refreshData(c->openWorkflowId()));
        });
        failure.setText(m_c->analyticsError.peek());
        m_column->addWidget(failure.box, 1);
        return;
    }
    if (m_c->analytics.peek().isEmpty()) {
        QLabel* none
            = wf_ui::text(QStringLiteral("No analytics data available."), 14, 400, tokens::kSecondaryGrey, this);
        none->setObjectName(QStringLiteral("wfDashboardEmpty"));
        m_column->addWidget(none, 1, Qt::AlignCenter);
        return;
    }
    const WorkflowAnalyticsModel& a = m_c->analytics.peek().constFirst();
    auto* scroll = wf_ui::scrollArea(this);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("wfDashboardContent"));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(18);

    auto* tileBox = new QWidget(inner);
    auto* flow = new FlowLayout(tileBox, 12);
    for (const Tile& tileText : tiles(a.topStats, a.nodeCount)) {
        const QString& caption = tileText.caption;
        auto* tile = wf_ui::card(tileBox, 8);
        tile->setObjectName(QStringLiteral("wfStatTile"));
        tile->setFixedWidth(int(WorkflowAnalysisDashboardSkeleton::tileWidth(1200 - 80)));
        auto* t = new QVBoxLayout(tile);
        t->setContentsMargins(13, 14, 14, 14);
        t->addWidget(wf_ui::text(caption, 11, 600, tokens::kSecondaryGrey, tile));
        QLabel* v = wf_ui::text(
            tileText.value, 17, 700, caption == u"Failed" ? tokens::kDestructiveRed : tokens::kTextOnSurface, tile);
        v->setObjectName(QStringLiteral("wfStatValue"));
        t->addWidget(v);
        t->addWidget(wf_ui::text(tileText.note, 11, 400, tokens::kSecondaryGrey, tile));
        flow->addWidget(tile);
    }
    column->addWidget(tileBox);

    auto* trend = wf_ui::card(inner, 10);
    auto* tl = new QVBoxLayout(trend);
    tl->setContentsMargins(16, 14, 16, 14);
    tl->addWidget(wf_ui::text(QStringLiteral("RUN TREND \u2014 LAST 30 DAYS"), 11, 700, tokens::kSecondaryGrey, trend));
    if (a.dailyRuns.isEmpty()) {
        tl->addWidget(wf_ui::text(QStringLiteral("No trend data yet"), 13, 400, tokens::kSecondaryGrey, trend));
    } else {
        QList<QVariantMap> rows;
        for (const DailyRun& d : a.dailyRuns)
            rows << QVariantMap { { QStringLiteral("date"), d.date }, { QStringLiteral("count"), d.completed },
                { QStringLiteral("failed"), d.failed }, { QStringLiteral("skipped"), d.skipped } };
        tl->addWidget(new CommonWorkflowRunTrendChart(QString(), QString(), rows,
            { { QStringLiteral("count"), QStringLiteral("Completed"), tokens::color(tokens::kSuccessGreen) },
                { QStringLiteral("failed"), QStringLiteral("Failed"), tokens::color(tokens::kDestructiveRed) },
                { QStringLiteral("skipped"), QStringLiteral("Skipped"), tokens::color(tokens::kSecondaryGrey) } },
            220, trend));
    }
    column->addWidget(trend);

    column->addWidget(wf_ui::text(QStringLiteral("ACTIVITY BY HOUR"), 11, 700, tokens::kSecondaryGrey, inner));
    column->addWidget(new WorkflowActivityHeatmap(a.hourlyHeatmap, inner));

    auto* failing = wf_ui::card(inner, 10);
    failing->setObjectName(QStringLiteral("wfFailingNodes"));
    auto* fl = new QVBoxLayout(failing);
    fl->setContentsMargins(16, 14, 16, 14);
    fl->setSpacing(8);
    fl->addWidget(wf_ui::text(QStringLiteral("FAILING NODES"), 11, 700, tokens::kSecondaryGrey, failing));
    if (a.topFailedNodes.isEmpty())
        fl->addWidget(wf_ui::text(
            QStringLiteral("No failing nodes \u2014 looking good!"), 13, 400, tokens::kSuccessGreen, failing));
    for (const FailedNode& f : a.topFailedNodes) {
        QLabel* name = wf_ui::text(
            f.label + QStringLiteral("  \u00b7  ") + QString::number(f.failCount) + QStringLiteral(" failures"), 13,
            600, tokens::kTextOnSurface, failing);
        fl->addWidget(name);
        QLabel* err = wf_ui::text(f.lastError, 12, 400, tokens::kDestructiveRed, failing);
        err->setWordWrap(true);
        fl->addWidget(err);
    }
    column->addWidget(failing);
    column->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    m_column->addWidget(scroll, 1);
}
