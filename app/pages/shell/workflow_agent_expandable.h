#pragma once

// The sidebar's Workflow entry: a head row that expands into "All Workflow",
// "Chat" and, under a "WORKFLOWS" divider, one row per active workflow of
// the account. It starts collapsed and expands by itself whenever the
// sidebar updates it while the workflow list or chat page is the current one.

#include "models/account/account_model.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>

class AccountController;
class RotatingChevron;
class SidebarItem;
class QLabel;
class QVBoxLayout;

// One row of an active workflow: its initial, its name (cut with "…" to the
// row, the whole name as the tooltip) and a small chevron. Never drawn as
// selected.
class WorkflowListRow : public QAbstractButton {
    Q_OBJECT
public:
    WorkflowListRow(ActiveWorkflow workflow, std::function<void()> onTap, QWidget* parent = nullptr);

    const ActiveWorkflow& workflow() const { return m_workflow; }
    // The name's first character in upper case.
    static QString initialOf(const ActiveWorkflow& workflow);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ActiveWorkflow m_workflow;
    // Taken from the name once: a name of megabytes is not trimmed again at each paint.
    QString m_initial;
};

class WorkflowAgentExpandable : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openList;
        std::function<void()> openChat;
        std::function<void(const ActiveWorkflow&)> openWorkflow;
    };

    WorkflowAgentExpandable(AccountController* account, Actions actions, QWidget* parent = nullptr);

    // The list and chat flags; a flag set while collapsed expands the entry.
    void setFlags(bool listActive, bool chatActive);
    bool isExpanded() const { return m_expanded; }
    void toggle();

    SidebarItem* head() const { return m_head; }
    SidebarItem* allWorkflowItem() const { return m_allWorkflow; }
    SidebarItem* chatItem() const { return m_chat; }
    QWidget* content() const { return m_content; }
    QList<WorkflowListRow*> workflowRows() const;
    QWidget* divider() const { return m_divider; }
    // "2 records could not be read" under the rows, when entries were left out.
    QLabel* unreadableNote() const { return m_unreadable; }

private:
    void setExpanded(bool expanded);
    void refreshHead();
    void rebuildRows(const QList<ActiveWorkflow>& workflows, qint64 unreadable);

    Actions m_actions;
    bool m_expanded = false;
    bool m_listActive = false;
    bool m_chatActive = false;
    SidebarItem* m_head;
    RotatingChevron* m_chevron;
    QWidget* m_content;
    SidebarItem* m_allWorkflow;
    SidebarItem* m_chat;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
    QWidget* m_divider = nullptr;
    QLabel* m_unreadable = nullptr;
};
