/*
 * Routes a workflow either to a new page on the desktop shell or to the compact route, depending
 * on whether the desktop navigation controller is registered. The template controller gets the
 * same function as its callback.
 */
#include "pages/shell/workflow_open.h"

#include "controller/workflow/workflow_analysis_controller.h"
#include "controller/workflow/workflow_template_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"

#include <QVariantMap>
#include <QWidget>

void workflow_open::openAnalysis(const QString& id, const QString& name, bool fromChat)
{
    // Without an id there is nothing to open, so the call ends before a page or controller is
    // made.
    if (id.isEmpty())
        return;
    if (core::isRegistered<DesktopNavController>()) {
        QWidget* page = desktoppages::freshPage(QStringLiteral("WorkflowAnalysisScreenDesktop"), id, name);
        page->setObjectName(QStringLiteral("workflow-") + id);
        contact_links::pushPage(page, name);
        return;
    }
    core::findOrPut<WorkflowAnalysisController>();
    QVariantMap arguments { { QStringLiteral("workflowId"), id } };
    if (fromChat)
        arguments.insert(QStringLiteral("fromChat"), true);
    core::Navigator::instance().to(QStringLiteral("/workflow-analysis-details"), arguments);
}

WorkflowTemplateController* workflow_open::templateController()
{
    auto* c = core::findOrPut<WorkflowTemplateController>();
    // Set when still empty, so a callback put there earlier stays in place.
    if (!c->openWorkflow)
        c->openWorkflow = [](const QString& id, const QString& name) { openAnalysis(id, name); };
    return c;
}
