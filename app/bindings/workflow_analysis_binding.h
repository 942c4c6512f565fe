#pragma once

// The one workflow analysis controller, kept for the run: registered by the
// first opener (created on its first look-up). The route's binding also
// loads the workflow its arguments name when the controller was already
// there (a fresh one loads it as it starts).

namespace WorkflowAnalysisBinding {
void dependencies();
void routeDependencies();
} // namespace WorkflowAnalysisBinding
