/*
 * Shows one of four contents in a single-widget row, chosen by rebuild() from the current agents,
 * loading flag and error text. Changes to the agents, the selection, the loading flag or the error
 * all go through queueRebuild(), so the old content is replaced after the turn that changed them,
 * not in the middle of it. The widget writes none of these values itself: picks, connects and
 * retries leave through the three callbacks, and their results come back as changes to the
 * observed values.
 */
#include "pages/brain/desktop/widgets/brain_agent_selector_desktop.h"

#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

// The four observables are kept by reference, so they must outlive this widget. The callbacks are
// owned copies.
BrainAgentSelectorDesktop::BrainAgentSelectorDesktop(core::RxList<LinkedinAccountModel>& agents,
    core::Rx<std::optional<LinkedinAccountModel>>& selectedAgent, core::Rx<bool>& isLoading,
    core::Rx<QString>& loadError, std::function<void(const std::optional<LinkedinAccountModel>&)> onChanged,
    std::function<void()> onConnect, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent)
    , m_agents(agents)
    , m_selected(selectedAgent)
    , m_loading(isLoading)
    , m_error(loadError)
    , m_onChanged(std::move(onChanged))
    , m_onConnect(std::move(onConnect))
    , m_onRetry(std::move(onRetry))
{
    setObjectName(QStringLiteral("brainAgentSelectorDesktop"));
    box::row(this, QMargins(0, 0, 0, 0));
    agents.changes(m_lifetime, [this](const QList<LinkedinAccountModel>&) { queueRebuild(); });
    selectedAgent.changes(m_lifetime, [this](const std::optional<LinkedinAccountModel>&) { queueRebuild(); });
    isLoading.changes(m_lifetime, [this](bool) { queueRebuild(); });
    loadError.changes(m_lifetime, [this](const QString&) { queueRebuild(); });
    // The first build is direct, not queued, so content() and shown() are already valid when the
    // constructor returns.
    rebuild();
}

void BrainAgentSelectorDesktop::queueRebuild()
{
    // An answer sets the agents, the choice and the loading flag one after
    // another: one rebuild from where they end. It also leaves the
    // drop-down whose pick changed the choice alive through the pick.
    queueOnce(m_rebuildQueued, this, [this] { rebuild(); });
}

// Keeps the order of the agents and adds the selected one in front when the filter dropped it or
// the list never held it. With A active, B paused, C active and B selected, two of three are
// active, so the filter gives A, C and the result is B, A, C. With A and B both paused the count
// is 0 and both are offered.
QList<LinkedinAccountModel> BrainAgentSelectorDesktop::offered(
    const QList<LinkedinAccountModel>& agents, const std::optional<LinkedinAccountModel>& selected)
{
    const auto active = [](const LinkedinAccountModel& a) { return a.isActive; };
    const qsizetype actives = std::count_if(agents.begin(), agents.end(), active);
    // Every agent, or none, active: nothing is filtered out, and the list
    // is handed on shared rather than copied agent by agent.
    QList<LinkedinAccountModel> out;
    if (actives == 0 || actives == agents.size()) {
        out = agents;
    } else {
        out.reserve(actives);
        std::copy_if(agents.begin(), agents.end(), std::back_inserter(out), active);
    }
    // Agents are matched by id alone, so a selected copy whose other fields differ is not added
    // twice. Prepending detaches the shared list, which leaves the caller's list as it was.
    if (selected && std::none_of(out.cbegin(), out.cend(), [&](const auto& a) { return a.id == selected->id; }))
        out.prepend(*selected);
    return out;
}

void BrainAgentSelectorDesktop::rebuild()
{
    // The delete is immediate and also takes the widget out of the layout. That is why changes
    // must come through queueRebuild(): run from within a signal of the content, this would
    // destroy the sender during its own call.
    delete m_content;
    m_content = nullptr;
    // The order of the branches decides what wins. Agents already at hand stay selectable during a
    // reload or after a failed one, and a running load hides an earlier error. "Connect LinkedIn"
    // is reached only with no agents, no load and no error.
    if (!m_agents.peek().isEmpty()) {
        m_shown = Shown::selector;
        LinkedinAgentSelectorDesktop::Options o;
        o.agents = offered(m_agents.peek(), m_selected.peek());
        o.selected = m_selected.peek();
        o.onChanged = m_onChanged;
        o.width = 300;
        o.height = 48;
        o.showSubtitle = true;
        o.showAllOption = false;
        m_content = new LinkedinAgentSelectorDesktop(o, this);
    } else if (m_loading.peek()) {
        m_shown = Shown::loading;
        auto* shimmer = new Shimmer(
            tokens::color(tokens::kFooterShimmerBase), tokens::color(tokens::kFooterShimmerHighlight), this);
        shimmer->setObjectName(QStringLiteral("brainAgentLoadingChip"));
        shimmer->setFixedSize(300, 48);
        auto* fill = box::column(shimmer, QMargins(0, 0, 0, 0));
        fill->addWidget(new ShimmerBox(48, 300, 8, shimmer));
        m_content = shimmer;
    } else if (!m_error.peek().isEmpty()) {
        m_shown = Shown::failed;
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("brainAgentsFailed"));
        box->setFixedHeight(48);
        auto* line = box::row(box, QMargins(0, 0, 0, 0), 8);
        auto* text = dt::label(m_error.peek(), 13, 500, tokens::kDangerRed, box);
        text->setObjectName(QStringLiteral("brainAgentsFailedText"));
        // QLabel detects markup by default. Fixing the format to plain text shows the message
        // literally.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setToolTip(plainToolTip(m_error.peek()));
        line->addWidget(text, 1);
        // Calling an empty std::function throws std::bad_function_call, so a missing callback is
        // replaced by one that does nothing.
        auto* refresh = new DtSecondaryButton(
            QString(), QStringLiteral("Refresh"), m_onRetry ? m_onRetry : [] {}, 36, box);
        refresh->setObjectName(QStringLiteral("brainAgentsRefresh"));
        line->addWidget(refresh);
        m_content = box;
    } else {
        m_shown = Shown::connect;
        PrimaryButton::Options o;
        o.label = QStringLiteral("Connect LinkedIn");
        o.height = 48;
        o.leading = [](QWidget* parent) -> QWidget* {
            return new MaterialIcon(QStringLiteral("add"), 18, Qt::white, parent);
        };
        o.onPressed = m_onConnect ? m_onConnect : [] {};
        auto* button = new PrimaryButton(o, this);
        button->setObjectName(QStringLiteral("brainConnectLinkedin"));
        m_content = button;
    }
    layout()->addWidget(m_content);
    // A child created after its parent became visible starts hidden, so show() puts the new
    // content on screen at once.
    m_content->show();
}
