#pragma once

// The table view of the workflow list: the list's workspace (embedded in the
// page), one tab for all workflows and one per status group, each paging
// through the rows held; a row's pause or resume, duplicate and delete sit
// in its actions cell, and a click on its name opens it.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "models/workflow/workflow_list_model.h"

#include <functional>

class WorkflowListController;

class WorkflowListTableModel : public DtRecordTableModel {
    Q_OBJECT
public:
    enum Column { Name, Status, Nodes, Runs, Created, Actions, ColumnCount };
    static constexpr int kFrozenColumns = 1;
    static constexpr int kFrozenWidth = 280;
    static constexpr int kScrollWidth = 600;
    static constexpr int kRowHeight = 56;

    explicit WorkflowListTableModel(QObject* parent = nullptr);

    static QList<WorkflowListModel> sorted(QList<WorkflowListModel> rows, const QString& key, bool ascending);
    void setRows(QList<WorkflowListModel> rows);
    const WorkflowListModel& rowAt(int row) const { return m_rows.at(row); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    qint64 recordId(int row) const override;

private:
    QList<WorkflowListModel> m_rows;
    QStringList m_created;
};

struct WorkflowRowActions {
    std::function<void(const WorkflowListModel&)> open;
    std::function<void(const WorkflowListModel&)> toggle;
    std::function<void(const WorkflowListModel&)> duplicate;
    std::function<void(const WorkflowListModel&)> remove;
};

class WorkflowListTable : public DtWorkspacePage {
    Q_OBJECT
public:
    WorkflowListTable(WorkflowListController* controller, WorkflowRowActions actions, QWidget* parent = nullptr);
    ~WorkflowListTable() override;
    WorkflowListTableModel* model() const;
    DtFrozenTableShell* table() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
