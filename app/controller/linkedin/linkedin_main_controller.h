#pragma once

// The LinkedIn area: the signed-in user's agents, the agent a view works on,
// the agent of the detail screen, the account lists' search and status
// filter, and the per-agent operations (switch, delete, disconnect, profile
// sync) with the account connection flow.
//
// A base class: the dashboard (and later the lead and brain areas) derive
// from it; `fetchAgents` is virtual, so an override runs wherever the base
// reloads. What needs a screen (a confirmation, the provider's page, a
// route) goes through `ui()`, which the shell fills in; without it nothing
// destructive is sent. The poll's wait and the clock are there too, so
// tests can run the flow at once.

#include "controller/linkedin/linkedin_connect_rules.h"
#include "core/controller.h"
#include "core/observable.h"
#include "models/linkedin/linkedin_agent_model.h"
#include "service/linkedin_service.h"

#include <QCoroTask>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

struct LinkedinFeatureCard {
    QString title;
    QString subtitle;
    QString image;
};

class LinkedinMainController : public core::Controller {
    Q_OBJECT
public:
    LinkedinMainController();
    ~LinkedinMainController() override;

    struct Ui {
        // True only when the user confirmed; `action` is the red button's label.
        std::function<QCoro::Task<bool>(QString title, QString message, QString action)> confirm;
        // The same for a step that removes nothing (an import): `action` is
        // the primary button's label, in the brand colour.
        std::function<QCoro::Task<bool>(QString title, QString message, QString action)> ask;
        // Opens the provider's page above the shell and waits for it to close;
        // none when the user left it.
        std::function<QCoro::Task<std::optional<linkedin_connect::Result>>(QString address)> openConnectPage;
        // Opens the setup wizard above the current view (after a registration).
        std::function<void()> openSetup;
        std::function<void(QString route)> navigate;
        std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
        std::function<QDateTime()> now;
    };
    static Ui& ui();
    static void resetUi();

    core::Rx<QString> errorMessage;
    core::Rx<bool> isLoading { true };
    // Set while an account or a bulk of leads is being deleted: a busy guard.
    core::Rx<bool> isDeleting { false };
    core::RxList<LinkedinAccountModel> agents;
    // Why the last agents load failed (empty after a load that worked); the
    // list keeps what it held, and views show this with a Retry rather than
    // an empty state.
    core::Rx<QString> agentsError;
    core::Rx<std::optional<LinkedinAccountModel>> selectedAgent;
    core::Rx<std::optional<LinkedinAccountModel>> agentDetail;
    core::Rx<bool> isDetailLoading { false };
    core::Rx<QString> searchQuery;
    core::Rx<QString> statusFilter { QStringLiteral("Total") };
    static const QList<LinkedinFeatureCard>& featureCards();

    int totalAgents() const;
    int activeAgents() const;
    int pausedAgents() const;
    int connectedAgents() const;
    QList<LinkedinAccountModel> filteredAgents() const;

    virtual QCoro::Task<> fetchAgents();
    QCoro::Task<> fetchAgentById(qint64 id);
    std::optional<LinkedinAccountModel> getAgentById(qint64 id) const;
    QCoro::Task<> toggleAgentActive(LinkedinAccountModel agent, bool value);
    QCoro::Task<> deleteAccount(LinkedinAccountModel agent);
    QCoro::Task<> disconnectAccount(LinkedinAccountModel agent);
    QCoro::Task<bool> syncAgentProfile(qint64 id);
    void onCardTap(int index);
    QCoro::Task<> onAddAccount();
    void onAgentDetailTap(const LinkedinAccountModel& agent);
    QCoro::Task<> handleLinkedinConnect();

    static constexpr int kPollAttempts = 20;
    static constexpr std::chrono::milliseconds kPollInterval { 3000 };

protected:
    void onInit() override;
    // Where the connection flow writes its failure text.
    virtual core::Rx<QString>& connectionError() { return errorMessage; }
    const LinkedinService& service() const { return m_service; }

private:
    QCoro::Task<std::optional<QString>> getAuthUrl();
    QCoro::Task<bool> registerAccount(QString accountId);
    QCoro::Task<> pollUntilConnected();
    void forget(qint64 id);

    LinkedinService m_service;
};
