#pragma once

// The agent selector that heads a LinkedIn desktop tab (add leads, the
// dashboard), over any controller with `agents`, `selectedAgent` and
// `onAgentChanged`.

#include "pages/shared/linkedin/linkedin_widgets.h"

#include <QPointer>

namespace linkedin_agent_filter {

// 240 by 46, with the agent's subtitle and the entry for all agents: the
// controller's agents and its chosen one (none without a controller); a
// new choice goes to the controller while it lives.
template <class Controller> LinkedinAgentSelectorDesktop* selector(Controller* controller, QWidget* parent)
{
    LinkedinAgentSelectorDesktop::Options o;
    if (controller) {
        o.agents = controller->agents.peek();
        o.selected = controller->selectedAgent.peek();
    }
    o.onChanged = [c = QPointer<Controller>(controller)](const std::optional<LinkedinAccountModel>& agent) {
        if (c)
            c->onAgentChanged(agent);
    };
    o.width = 240;
    o.height = 46;
    o.showSubtitle = true;
    o.showAllOption = true;
    return new LinkedinAgentSelectorDesktop(o, parent);
}

} // namespace linkedin_agent_filter
