/*
 * Clears and refills the lead tab's column from the controller's runs, loading flag and error, and
 * from the chosen filter. The filter bar comes first in every state; below it goes a progress bar,
 * a failure notice, an empty message or the table, and the notice can also sit above the last two.
 * Picking a pill stores the filter and queues a rebuild, so m_filter outlives the bar it was
 * picked on.
 */
#include "pages/workflow_analysis/desktop/wf_lead_body.h"

#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/desktop/wf_lead_filter_bar.h"
#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

WfLeadBody::WfLeadBody(WorkflowAnalysisController* controller, QWidget* parent)
    : WfControllerBody(controller, QStringLiteral("wfLeadBody"), 12, parent)
{
    rebuildOnChanges(m_lifetime, [this] {
        m_c->leadRuns();
        m_c->isLeadRunsLoading();
        m_c->leadRunsError();
        m_c->analytics();
    });
}

void WfLeadBody::rebuild()
{
    wf_ui::clear(m_column);
    QPointer<WfLeadBody> self(this);
    const auto choose = [self](workflow_rules::LeadFilter f) {
        if (!self)
            return;
        self->m_filter = f;
        // Not from inside the pill's own tap: the bar is rebuilt.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->rebuild();
        });
    };
    QPointer<WorkflowAnalysisController> c(m_c);
    // Reads the workflow id at the time of the click, not when the bar was built. The failure
    // notice below shares this callback.
    const auto refresh = [c] {
        if (c && !c->currentWorkflowId().isEmpty())
            c->lifetime().start(c->fetchLeadRuns(c->currentWorkflowId()));
    };
    // The count is of the runs held, before filtering: with 20 held and 3 matching, the bar says
    // "20 records".
    auto* bar = new WfLeadFilterBar(m_filter, choose, int(m_c->leadRuns.peek().size()), refresh, this);
    bar->refreshButton()->setEnabled(!m_c->currentWorkflowId().isEmpty());
    m_column->addWidget(bar);
    // A reload with runs already held skips this branch, so the table stays in view while new runs
    // are fetched. The range 0 to 0 makes the bar a busy indicator.
    if (m_c->isLeadRunsLoading.peek() && m_c->leadRuns.peek().isEmpty()) {
        auto* spin = new QProgressBar(this);
        spin->setObjectName(QStringLiteral("wfLeadSpinner"));
        spin->setRange(0, 0);
        spin->setTextVisible(false);
        spin->setFixedSize(120, 6);
        m_column->addWidget(spin, 0, Qt::AlignHCenter);
        m_column->addStretch(1);
        return;
    }
    // A failed load says so, with Refresh, over the runs it keeps (or in their place).
    const QString error = m_c->leadRunsError.peek();
    if (!error.isEmpty()) {
        const bool none = m_c->leadRuns.peek().isEmpty();
        const DtLoadFailure failure
            = DtLoadFailure::make(this, none ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, refresh);
        failure.setText(error);
        m_column->addWidget(failure.box, none ? 1 : 0);
        if (none)
            return;
    }
    QList<WorkflowDetailsLeadModel> shown;
    for (const auto& run : m_c->leadRuns.peek())
        if (workflow_rules::matches(m_filter, run.status))
            shown << run;
    if (shown.isEmpty()) {
        QLabel* empty
            = wf_ui::text(QStringLiteral("No runs match the current filter."), 14, 400, tokens::kSecondaryGrey, this);
        empty->setObjectName(QStringLiteral("wfLeadEmpty"));
        m_column->addWidget(empty, 0, Qt::AlignHCenter);
        m_column->addStretch(1);
        return;
    }
    m_column->addWidget(new WfLeadRunsTable(std::move(shown), this), 1);
}
