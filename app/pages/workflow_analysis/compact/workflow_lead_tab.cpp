/*
 * Shows the runs of the workflow as a searchable list. The constructor lays out the fixed parts
 * and watches the runs, the query and the loading flag; a change to one of them sends the runs
 * through visibleRuns() and draws the count line and cards again. The placeholder page for
 * conditions is made here too and takes no part in this.
 */
#include "pages/workflow_analysis/compact/workflow_lead_tab.h"

#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/widgets/common_workflow_details_lead_card.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/widgets/workflow_path_bottom_sheet.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

// Keeps the order of the runs and returns them all for an empty query. Otherwise the query may
// stand anywhere in the name or e-mail: "ANN" finds "Joanna". Spaces in the query count, as it
// isn't trimmed.
QList<WorkflowDetailsLeadModel> WorkflowLeadTab::visibleRuns(
    const QList<WorkflowDetailsLeadModel>& runs, const QString& query)
{
    const QString q = query.toLower();
    if (q.isEmpty())
        return runs;
    QList<WorkflowDetailsLeadModel> out;
    for (const auto& r : runs)
        if (r.displayName().toLower().contains(q) || r.contactEmail().toLower().contains(q))
            out << r;
    return out;
}

WorkflowLeadTab::WorkflowLeadTab(WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("workflowLeadTab"));
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    auto* scroll = wf_ui::scrollArea(this, Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("leadScroll"));
    outer->addWidget(scroll);
    auto* inner = new QWidget;
    auto* column = box::column(inner, QMargins(14, 12, 14, 24), 10);
    InlineSearchBar::Options o;
    o.controller = &m_c->leadSearchController;
    o.hintText = QStringLiteral("Search runs...");
    m_search = new InlineSearchBar(o, inner);
    m_search->setObjectName(QStringLiteral("leadSearch"));
    column->addWidget(m_search);
    // The list has a box of its own, so rebuild() can clear it without destroying the search field
    // while someone types in it.
    auto* listBox = new QWidget(inner);
    m_list = box::column(listBox, QMargins(0, 0, 0, 0), 10);
    column->addWidget(listBox);
    column->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on
    // rebuild() has no other caller, so the first list comes from here as well.
    core::watch(m_lifetime, [this] {
        m_c->leadRuns();
        m_c->leadSearchQuery();
        m_c->isLeadRunsLoading();
        rebuild();
    });
}

void WorkflowLeadTab::rebuild()
{
    wf_ui::clear(m_list);
    const auto runs = visibleRuns(m_c->leadRuns.peek(), m_c->leadSearchQuery.peek());
    const int count = int(runs.size());
    // Counts the runs left after the search: if 3 of 40 match, the line says 3.
    auto* line = new CommonListCountSortWidget(
        [count] { return QString::number(count); }, QStringLiteral("Runs"), false, m_c->isLeadRunsLoading.peek(), this);
    line->setObjectName(QStringLiteral("leadCount"));
    m_list->addWidget(line);
    for (const auto& run : runs) {
        // The handler captures its own copy of the run, so it doesn't depend on the local list,
        // which is gone when rebuild() returns.
        auto* card = new CommonWorkflowDetailsLeadCard(
            run, [run] { WorkflowPathBottomSheet::show(run); }, this);
        m_list->addWidget(card);
    }
}

QWidget* createWorkflowConditionsTab(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("workflowConditionsTab"));
    auto* c = new QVBoxLayout(w);
    c->addWidget(
        wf_ui::text(QStringLiteral("Conditions coming soon."), 14, 400, tokens::kSecondaryGrey, w), 0, Qt::AlignCenter);
    return w;
}
