#pragma once

// The lead runs of the lead tab: one row per run, numbered from 1, in a
// sideways-scrolling table with the columns "#", "ID", "NAME", "EMAIL",
// "PHONE", "COMPANY", "WORKFLOW PATH", "TYPE", "EVENT", "CONDITIONS",
// "STATUS", "STARTED", "DURATION" and "ACTION".

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/workflow/workflow_run_models.h"
#include "utils/design_tokens.h"

#include <QWidget>

class DtTableView;

// One step of the path mini-row: its colour by status, icon by type and
// label cut to 5 characters.
struct WfPathNode {
    tokens::Colour colour;
    QString icon;
    QString label;
};
struct WfPathCell {
    QList<WfPathNode> nodes; // the first three steps
    int more = 0; // the steps not shown
};

class WfLeadRunsModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column {
        Position,
        Id,
        Name,
        Email,
        Phone,
        Company,
        Path,
        Type,
        Event,
        Conditions,
        Status,
        Started,
        Duration,
        Action,
        ColumnCount
    };
    // What the painted cells show of a run, computed when the runs are set.
    struct Shown {
        WfPathCell path;
        QString started;
        QString duration;
        QString statusLabel;
        QColor statusColour;
        bool canOpen = true;
    };
    const Shown& shown(int row) const { return m_shown[row]; }
    const WorkflowDetailsLeadModel& run(int row) const { return m_runs[row]; }

    explicit WfLeadRunsModel(QObject* parent = nullptr);
    void setRuns(QList<WorkflowDetailsLeadModel> runs);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    qint64 recordId(int row) const override { return row; }

    // The status colour role: completed/passed green, failed red, running indigo, else grey.
    static QColor statusColour(const QString& status);

    // The cells of the wide runs table.
    // "#" and the trigger id, else the run's id, else nothing after it.
    static QString idText(const WorkflowDetailsLeadModel& run);
    // The status lower-cased with its first letter upper-cased; "—" for none.
    static QString statusLabel(const std::optional<QString>& status);
    // "5 Mar, 14:07" in local time; the text itself when it is no date; "—" for none.
    static QString startedText(const std::optional<QString>& startedAt);
    // "12m" or "1h 3m" (whole seconds, halves away from zero); "—" for none or 0 or less.
    static QString durationText(std::optional<double> seconds);
    // The first three steps' short labels (5 characters at most), then "+N".
    static QString pathText(const QList<StepLog>& steps);
    static WfPathCell pathCell(const QList<StepLog>& steps);
    // A step's label trimmed, else its type trimmed, else "—"; 5 characters at most.
    static QString shortLabel(const StepLog& step);
    // The step's colour by its lower-cased status and icon by its type.
    static tokens::Colour stepColour(const QString& status);
    static QString stepIcon(const QString& nodeType);
    // The total width of the table's columns.
    static int tableWidth();
    // Open is offered unless the run is completed.
    static bool canOpen(const std::optional<QString>& status);

private:
    QList<WorkflowDetailsLeadModel> m_runs;
    QList<Shown> m_shown;
};

class WfLeadRunsTable : public QWidget {
    Q_OBJECT
public:
    explicit WfLeadRunsTable(QList<WorkflowDetailsLeadModel> runs, QWidget* parent = nullptr);
    WfLeadRunsModel* model() const { return m_model; }
    DtTableView* view() const { return m_view; }

private:
    WfLeadRunsModel* m_model;
    DtTableView* m_view;
};
