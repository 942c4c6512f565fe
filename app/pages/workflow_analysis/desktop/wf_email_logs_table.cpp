#include "pages/workflow_analysis/desktop/wf_email_logs_table.h"

#include "utils/design_tokens_workflow.h"

#include <array>

namespace {

constexpr std::array<DtColumnSpec, 7> kEmailLogColumns { {
    { "NODE", "", 180 },
    { "TO EMAIL", "", 200 },
    { "SUBJECT", "", 220 },
    { "STATUS", "", 100 },
    { "SCHEDULED AT", "", 120 },
    { "SENT AT", "", 120 },
    { "OPENED", "", 100 },
} };

QString dashIfEmpty(const QString& v)
{
    return v.isEmpty() ? QStringLiteral("\u2014") : v;
}

} // namespace

const DtWorkspacePage::Table WfEmailLogsModel::kTable { QStringLiteral("wfEmailLogsTable"), 1, 180, 860, 40, -1 };

WfEmailLogsModel::WfEmailLogsModel(QObject* parent)
    : DtRecordTableModel(kEmailLogColumns, parent, false)
{
}

void WfEmailLogsModel::setLogs(QList<WorkflowEmailLogModel> logs)
{
    beginResetModel();
    m_logs = std::move(logs);
    endResetModel();
}

int WfEmailLogsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_logs.size());
}

QColor WfEmailLogsModel::statusColour(const QString& status)
{
    const QString s = status.toLower();
    if (s == u"sent" || s == u"delivered")
        return tokens::color(tokens::kSuccessGreen);
    if (s == u"failed" || s == u"bounced")
        return tokens::color(tokens::kDestructiveRed);
    if (s == u"pending" || s == u"queued")
        return tokens::color(tokens::kEmailPendingYellow);
    return tokens::color(tokens::kSecondaryGrey);
}

QString WfEmailLogsModel::timeText(const std::optional<QDateTime>& at)
{
    return at ? at->toLocalTime().toString(QStringLiteral("MMM d, HH:mm")) : QStringLiteral("\u2014");
}

QVariant WfEmailLogsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_logs.size())
        return {};
    const WorkflowEmailLogModel& l = m_logs[index.row()];
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role == Qt::ForegroundRole && index.column() == 3)
        return statusColour(l.status);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return dashIfEmpty(l.nodeDescription);
    case 1:
        return dashIfEmpty(l.toEmail);
    case 2:
        return dashIfEmpty(l.subject);
    case 3:
        return dashIfEmpty(l.status);
    case 4:
        return timeText(l.scheduledAt);
    case 5:
        return timeText(l.sentAt);
    case 6:
        return l.isOpened ? QStringLiteral("\u2713 Opened") : QStringLiteral("Not Opened");
    }
    return {};
}
