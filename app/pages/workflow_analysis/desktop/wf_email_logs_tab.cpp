/*
 * Sets up the workspace page for the e-mail logs: the constructor describes one tab over the
 * controller's list, starts the page and then asks for the first page of logs. The rows flow from
 * the controller's state through the tab's fill callback into the table model.
 */
#include "pages/workflow_analysis/desktop/wf_email_logs_tab.h"

#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/desktop/wf_email_logs_table.h"

WfEmailLogsTab::WfEmailLogsTab(WorkflowAnalysisController* controller, QWidget* parent)
    : DtWorkspacePage(
        [controller] {
            // Runs before the base class is constructed, so it reads the controller from the
            // parameter and touches no member.
            Header h;
            h.objectName = QStringLiteral("wfEmailLogsTab");
            h.cardName = QStringLiteral("wfEmailLogsCard");
            h.bodyName = QStringLiteral("wfEmailLogsBody");
            h.pageSize = controller->emailLogs.state.pageSize.peek();
            h.embedded = true;
            return h;
        }(),
        parent)
{
    // The logs are not searched: the page's search row has nothing to do here.
    searchToolbar()->hide();
    m_model = new WfEmailLogsModel(this);
    Tab tab;
    tab.title = QStringLiteral("Email Logs");
    const bool open = !controller->currentWorkflowId().isEmpty();
    // Without a workflow there is nothing to page: the empty text alone.
    tab.list = open ? &controller->emailLogs : nullptr;
    tab.table = addTable(m_model, WfEmailLogsModel::kTable);
    WfEmailLogsModel::paintCells(tab.table);
    tab.model = m_model;
    const auto& rows = controller->emailLogs.state.rows;
    // Hands the model only the asked slice of the rows. The sort state is left unused: the logs
    // keep the order they came in.
    tab.fill = [this, &rows](qsizetype first, qsizetype count, const DtSortState&) {
        m_model->setLogs(rows.peek().mid(first, count));
    };
    tab.emptyText = QStringLiteral("No email logs found.");
    tab.pluralNoun = QStringLiteral("email logs");
    tab.singularNoun = QStringLiteral("email log");
    addTab(std::move(tab));
    footer()->setObjectName(QStringLiteral("wfEmailLogsFooter"));
    start();
    // The load belongs to the controller's lifetime, not to this tab's.
    if (open)
        controller->lifetime().start(controller->fetchEmailLogs(
            controller->currentWorkflowId(), 1, controller->emailLogs.state.pageSize.peek()));
}
