#pragma once

// The main navigation of the desktop shell: the product logo, the Dashboard
// entry and the sections AGENTS, CRM, MARKETING, USERS, DATA and ADD ONS,
// each entry shown by the signed-in user's role. Tab entries select a home
// tab; page entries open their section page as the root of the page stack;
// the Workflow entry expands into its pages and the active workflows;
// "Delete Data" asks before deleting the account data.
//
// Role gates are for display only: the server decides what a user may do.

#include "core/observable.h"

#include "common_widgets/desktop_base/dt_ruled_panel.h"

#include <memory>

class SidebarItem;
class SidebarSection;
class WorkflowAgentExpandable;

class DesktopSidebar : public DtRuledPanel {
    Q_OBJECT
public:
    explicit DesktopSidebar(QWidget* parent = nullptr);
    ~DesktopSidebar() override;

    // The key of the page the sidebar opened last ("brain", "companies2", ...),
    // or "" while a home tab is current.
    core::Rx<QString> activeRoute;

    // Entries by label, in the order shown (both "Companies" entries appear).
    QList<SidebarItem*> items() const;
    // The visible entries' labels, in order.
    QStringList visibleLabels() const;
    QList<SidebarSection*> sections() const;
    SidebarItem* itemFor(const QString& routeOrTabKey) const;
    WorkflowAgentExpandable* workflowEntry() const;

    // Draws into the shared caches what the sidebar's first paint would
    // draw there itself (its entries' icons and the logo, at `pixelRatio`)
    // and loads its fonts, building no widget.
    static void prepareFirstPaint(qreal pixelRatio);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
