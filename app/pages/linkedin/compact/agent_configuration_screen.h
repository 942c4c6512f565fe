#pragma once

// The compact configuration of one agent ("/linkedin-agent-configuration"):
// six collapsible sections over `AgentConfigurationController` and a fixed
// "Save Configuration" button that ignores presses while a save runs.

#include <QWidget>

class AgentConfigurationController;

class AgentConfigurationScreen : public QWidget {
    Q_OBJECT
public:
    explicit AgentConfigurationScreen(AgentConfigurationController* controller, QWidget* parent = nullptr);
};

// The multi-select language sheet; a confirmed choice replaces the list.
void showAgentLanguagePicker(AgentConfigurationController* controller);
