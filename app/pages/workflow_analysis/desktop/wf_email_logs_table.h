#pragma once

// The e-mail logs of one page: "NODE", "TO EMAIL", "SUBJECT", "STATUS",
// "SCHEDULED AT", "SENT AT", "OPENED"; times in local time as "MMM d, HH:mm"
// ("MMM d, yyyy, HH:mm" outside the current year).

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "models/workflow/workflow_run_models.h"
#include "utils/design_tokens.h"

class DtFrozenTableShell;

class WfEmailLogsModel : public DtRecordTableModel {
    Q_OBJECT
public:
    explicit WfEmailLogsModel(QObject* parent = nullptr);
    void setLogs(QList<WorkflowEmailLogModel> logs);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    qint64 recordId(int row) const override { return m_logs.value(row).id; }

    // The table the logs page builds: NODE frozen, the rest scrolling sideways.
    static const DtWorkspacePage::Table kTable;

    // The status pill's ground and text by the lower-cased status.
    struct StatusLook {
        tokens::Colour ground;
        tokens::Colour text;
    };
    static StatusLook statusLook(const QString& status);
    static QColor statusColour(const QString& status);
    // Paints the status pill and the opened marker of `table`.
    static void paintCells(DtFrozenTableShell* table);
    static QString timeText(const std::optional<QDateTime>& at);

private:
    QList<WorkflowEmailLogModel> m_logs;
};
