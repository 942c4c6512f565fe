#pragma once

// The settings tab: the sub-tabs "Triggers", "Conditions", "Actions" and
// "Progress" (the page keeps the choice) over trigger activity, the
// coming-soon view, the action and all-node statistics, and per-node
// progress.

#include "core/lifetime.h"
#include "pages/workflow_analysis/widgets/wf_controller_body.h"

#include <QWidget>

#include <functional>

class WorkflowAnalysisController;
class QVBoxLayout;
struct TriggerStat;
struct NodeStat;

enum class WfSettingsSubTab { triggers, conditions, actions, progress };

class WfSettingsBody : public WfControllerBody {
    Q_OBJECT
public:
    WfSettingsBody(WorkflowAnalysisController* controller, WfSettingsSubTab selected,
        std::function<void(WfSettingsSubTab)> onSubTab, QWidget* parent = nullptr);

    // The sub-tabs' panels, each with its empty text.
    static QWidget* triggersList(const QList<TriggerStat>& triggers, QWidget* parent);
    static QWidget* actionsList(const QList<NodeStat>& actions, const QList<NodeStat>& nodes, QWidget* parent);
    static QWidget* progressList(const QList<NodeStat>& nodes, QWidget* parent);

private:
    void rebuild() override;

    WfSettingsSubTab m_selected;
    std::function<void(WfSettingsSubTab)> m_onSubTab;
    core::Lifetime m_lifetime { this };
};
