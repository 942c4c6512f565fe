#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"

#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "utils/design_tokens_workflow.h"
#include "models/workflow/workflow_json.h"
#include "utils/value_formatters.h"

#include <QVBoxLayout>

#include <array>
#include <cmath>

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

QString WfLeadRunsModel::idText(const WorkflowDetailsLeadModel& run)
{
    return u'#' + run.triggerId.value_or(run.id.value_or(QString()));
}

QString WfLeadRunsModel::statusLabel(const std::optional<QString>& status)
{
    const QString s = status.value_or(QString()).toLower();
    return s.isEmpty() ? QStringLiteral("\u2014") : s.left(1).toUpper() + s.mid(1);
}

QString WfLeadRunsModel::startedText(const std::optional<QString>& startedAt)
{
    const QString text = startedAt.value_or(QString());
    if (text.isEmpty())
        return QStringLiteral("\u2014");
    const auto at = workflow_json::parseDate(text);
    return at ? at->toLocalTime().toString(QStringLiteral("d MMM, HH:mm")) : text;
}

QString WfLeadRunsModel::durationText(std::optional<double> seconds)
{
    if (!seconds || *seconds <= 0)
        return QStringLiteral("\u2014");
    const qint64 whole = qint64(std::llround(*seconds));
    const qint64 hours = whole / 3600;
    const qint64 minutes = (whole % 3600) / 60;
    if (hours == 0)
        return QString::number(minutes) + u'm';
    return QString::number(hours) + QStringLiteral("h ") + QString::number(minutes) + u'm';
}

QString WfLeadRunsModel::pathText(const QList<StepLog>& steps)
{
    if (steps.isEmpty())
        return QStringLiteral("\u2014");
    QStringList labels;
    const int shown = steps.size() <= 3 ? int(steps.size()) : 3;
    for (int i = 0; i < shown; ++i) {
        QString label = steps[i].nodeLabel.value_or(QString()).trimmed();
        if (label.isEmpty())
            label = steps[i].nodeType.value_or(QString()).trimmed();
        labels << (label.isEmpty() ? QStringLiteral("\u2014") : label.left(5));
    }
    QString out = labels.join(QStringLiteral(" \u2192 "));
    if (steps.size() > 3)
        out += QStringLiteral("  +") + QString::number(steps.size() - 3);
    return out;
}

bool WfLeadRunsModel::canOpen(const std::optional<QString>& status)
{
    return status.value_or(QString()).toLower() != u"completed";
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
    const auto trimmedOrDash = [](const std::optional<QString>& v) {
        const QString t = v.value_or(QString()).trimmed();
        return t.isEmpty() ? QStringLiteral("\u2014") : t;
    };
    switch (index.column()) {
    case 0:
        return index.row() + 1;
    case 1:
        return idText(r);
    case 2:
        return trimmedOrDash(contact.name);
    case 3:
        return trimmedOrDash(contact.email);
    case 4:
        return trimmedOrDash(contact.phone);
    case 5:
    case 9:
        return QStringLiteral("\u2014");
    case 6:
        return pathText(r.stepLogs.value_or(QList<StepLog> {}));
    case 7:
        return trimmedOrDash(r.triggerModel);
    case 8:
        return trimmedOrDash(r.triggerEvent);
    case 10:
        return statusLabel(r.status);
    case 11:
        return startedText(r.startedAt);
    case 12:
        return durationText(r.durationSec);
    case 13:
        return canOpen(r.status) ? QStringLiteral("Open") : QString();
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
