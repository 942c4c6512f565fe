#pragma once

// The agent picker of the brain page's header: the agent drop-down over the
// active agents (all of them when none is active, the selected one kept
// first when it is paused), a shimmering box while the agents load,
// "Connect LinkedIn" when there is no agent, and the failure with "Refresh"
// when the agents could not be loaded (never "Connect LinkedIn" then). It
// follows the values it is given: built at once, then rebuilt once after
// the turn in which any of them changed (an answer sets several).

#include "core/observable.h"
#include "models/linkedin/linkedin_agent_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class BrainAgentSelectorDesktop : public QWidget {
    Q_OBJECT
public:
    enum class Shown { selector, loading, connect, failed };

    BrainAgentSelectorDesktop(core::RxList<LinkedinAccountModel>& agents,
        core::Rx<std::optional<LinkedinAccountModel>>& selectedAgent, core::Rx<bool>& isLoading,
        core::Rx<QString>& loadError, std::function<void(const std::optional<LinkedinAccountModel>&)> onChanged,
        std::function<void()> onConnect, std::function<void()> onRetry, QWidget* parent = nullptr);

    // The agents the drop-down offers, in order: `agents` itself, shared,
    // when it filters none out.
    static QList<LinkedinAccountModel> offered(
        const QList<LinkedinAccountModel>& agents, const std::optional<LinkedinAccountModel>& selected);
    Shown shown() const { return m_shown; }
    QWidget* content() const { return m_content; }

private:
    void rebuild();
    void queueRebuild();

    core::RxList<LinkedinAccountModel>& m_agents;
    core::Rx<std::optional<LinkedinAccountModel>>& m_selected;
    core::Rx<bool>& m_loading;
    core::Rx<QString>& m_error;
    std::function<void(const std::optional<LinkedinAccountModel>&)> m_onChanged;
    std::function<void()> m_onConnect;
    std::function<void()> m_onRetry;
    Shown m_shown = Shown::connect;
    QWidget* m_content = nullptr;
    bool m_rebuildQueued = false;
    core::Lifetime m_lifetime { this };
};
