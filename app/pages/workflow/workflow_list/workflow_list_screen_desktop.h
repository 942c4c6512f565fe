#pragma once

// The desktop workflow list ("Workflow" in the sidebar): the header with the
// grid/table switch and "New Workflow"; in the grid, the workflows grouped
// by status as cards (more load as the end scrolls into view), then the
// template panel; in the table, the list's workspace with a tab per group.
// A skeleton stands in while the first page loads.

#include <QWidget>

#include <memory>

class DtViewToggle;
class WorkflowListController;
class WorkflowListTable;

class WorkflowListScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowListScreenDesktop(WorkflowListController* controller, QWidget* parent = nullptr);
    ~WorkflowListScreenDesktop() override;

    bool showsTable() const;
    DtViewToggle* viewToggle() const;
    QWidget* newWorkflowButton() const;
    // The grid's cards, group headers and skeleton (while shown).
    QList<QWidget*> cards() const;
    QList<QWidget*> sectionHeaders() const;
    QWidget* gridSkeleton() const;
    // The table view, built the first time the switch shows it (none before).
    WorkflowListTable* table() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createWorkflowListScreenDesktop(QWidget* parent = nullptr);
