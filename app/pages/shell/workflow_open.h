#pragma once

// Opening one workflow, the same from the list, a template and the chat:
// the analysis controller is registered when it is not; on the desktop the
// analysis page of the id is pushed on the shell's stack (its key
// "workflow-" and the id, the name as its title); elsewhere the compact
// analysis route opens with {workflowId, fromChat when true}.

#include <QString>

class WorkflowTemplateController;

namespace workflow_open {
void openAnalysis(const QString& id, const QString& name, bool fromChat = false);
// The one template controller (registered for the run when it is not),
// opening what it creates by the rule above.
WorkflowTemplateController* templateController();
} // namespace workflow_open
