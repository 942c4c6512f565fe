#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"

#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "utils/design_tokens_workflow.h"
#include "utils/value_formatters.h"

#include <QVBoxLayout>

#include <array>

namespace {

constexpr std::array<DtColumnSpec, 14> kLeadRunColumns { {
    { "#", "", 48 },
    { "ID", "", 90 },
    { "NAME", "", 160 },
    { "EMAIL", "", 210 },
    { "PHONE", "", 130 },
    { "COMPANY", "", 160 },
    { "WORKFLOW PATH", "", 220 },
    { "TYPE", "", 110 },
    { "EVENT", "", 90 },
    { "CONDITIONS", "", 110 },
    { "STATUS", "", 120 },
    { "STARTED", "", 140 },
    { "DURATION", "", 100 },
    { "ACTION", "", 80 },
} };

QString orDashText(const std::optional<QString>& v)
{
    return v && !v->isEmpty() ? *v : QStringLiteral("\u2014");
}

} // namespace

WfLeadRunsModel::WfLeadRunsModel(QObject* parent)
    : DtRecordTableModel(kLeadRunColumns, parent, false)
{
}

void WfLeadRunsModel::setRuns(QList<WorkflowDetailsLeadModel> runs)
{
    beginResetModel();
    m_runs = std::move(runs);
    endResetModel();
}

int WfLeadRunsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_runs.size());
}

QColor WfLeadRunsModel::statusColour(const QString& status)
{
    const QString s = status.toLower();
    if (s == u"completed" || s == u"passed")
        return tokens::color(tokens::kSuccessGreen);
    if (s == u"failed" || s == u"run_failed" || s == u"cond_failed")
        return tokens::color(tokens::kDestructiveRed);
    if (s == u"running")
        return tokens::color(tokens::kWorkflowRunningIndigo);
    return tokens::color(tokens::kSecondaryGrey);
}

QVariant WfLeadRunsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_runs.size())
        return {};
    const WorkflowDetailsLeadModel& r = m_runs[index.row()];
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role == Qt::ForegroundRole && index.column() == 10)
        return statusColour(r.status.value_or(QString()));
    if (role != Qt::DisplayRole)
        return {};
    const auto contact = r.triggerContactInfo.value_or(TriggerContactInfo {});
    switch (index.column()) {
    case 0:
        return index.row() + 1;
    case 1:
        return orDashText(r.triggerId);
    case 2:
        return orDashText(r.displayName());
    case 3:
        return orDashText(contact.email);
    case 4:
        return orDashText(contact.phone ? contact.phone : contact.mobilePhone);
    case 5:
        return orDashText(contact.company);
    case 6: {
        QStringList labels;
        for (const StepLog& s : r.stepLogs.value_or(QList<StepLog> {}))
            labels << s.nodeLabel.value_or(QString());
        return labels.isEmpty() ? QStringLiteral("\u2014") : labels.join(QStringLiteral(" \u2192 "));
    }
    case 7:
        return orDashText(r.triggerModel);
    case 8:
        return orDashText(r.triggerEvent);
    case 9: {
        for (const StepLog& s : r.stepLogs.value_or(QList<StepLog> {}))
            if (s.nodeType.value_or(QString()).toLower() == u"condition")
                return s.outputFlag("condition_result") ? QStringLiteral("Passed") : QStringLiteral("Failed");
        return QStringLiteral("\u2014");
    }
    case 10:
        return orDashText(r.status);
    case 11:
        return orDashText(r.startedAt);
    case 12: {
        const QString d = DurationFormattingExtension::formatDuration(r.durationSec);
        return d.isEmpty() ? QStringLiteral("\u2014") : d;
    }
    case 13:
        return QStringLiteral("View");
    }
    return {};
}

WfLeadRunsTable::WfLeadRunsTable(QList<WorkflowDetailsLeadModel> runs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfLeadRunsTable"));
    m_model = new WfLeadRunsModel(this);
    m_model->setRuns(std::move(runs));
    m_view = new DtTableView(this);
    m_view->setObjectName(QStringLiteral("wfLeadRunsView"));
    m_view->setModel(m_model);
    m_view->setProperty("scrollsSideways", true); // the table is wider than the page
    m_view->setRowHeight(44);
    for (int i = 0; i < int(kLeadRunColumns.size()); ++i)
        m_view->setColumnWidth(i, kLeadRunColumns[std::size_t(i)].width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_view);
}
