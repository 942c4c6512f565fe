#pragma once

// The workflow detail's action card. Its node-type resolvers are the shared
// vocabulary in models/workflow/, which the kit's node cards use as well.

#include "models/workflow/workflow_node_type.h"

class CommonWorkflowDetailActionCard : public WorkflowNodeType { };
