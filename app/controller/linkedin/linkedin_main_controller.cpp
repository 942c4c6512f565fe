/*
 * Keeps the user's LinkedIn agents in observable fields and runs the flow that connects a new
 * account. The coroutines that touch those fields after a wait take a lifetime guard first and
 * test it afterwards, because the controller may be gone by the time an answer arrives. Edits to
 * one agent are applied to the list, the selection and the detail together, so the three copies
 * agree. Connecting goes from a cached or new address to the provider's page, then to registration
 * or polling, and ends in a reload of the list. Screens, waiting and the clock are reached through
 * one shared set of replaceable functions.
 */
#include "controller/linkedin/linkedin_main_controller.h"

#include "core/navigator.h"
#include "service/failure_text.h"
#include "utils/app_clock.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QCoroTimer>

namespace linkedin_main {

// These defaults answer as a user who declines: both questions give false, so the delete and
// disconnect flows stop before their request, and the connect page gives no result, which the
// connection flow takes as the user having left. Navigation, waiting and the clock work for real.
LinkedinMainController::Ui defaultUi()
{
    LinkedinMainController::Ui ui;
    ui.confirm = [](QString, QString, QString) -> QCoro::Task<bool> { co_return false; };
    ui.ask = [](QString, QString, QString) -> QCoro::Task<bool> { co_return false; };
    ui.openConnectPage
        = [](QString) -> QCoro::Task<std::optional<linkedin_connect::Result>> { co_return std::nullopt; };
    // Pushed above the current view (on the desktop the shell), so the wizard's
    // first back leads to where the connection started.
    ui.openSetup = [] { core::Navigator::instance().to(QStringLiteral("/agent-setup")); };
    ui.navigate = [](QString route) { core::Navigator::instance().to(route); };
    ui.wait = [](std::chrono::milliseconds ms) -> QCoro::Task<> { co_await QCoro::sleepFor(ms); };
    ui.now = [] { return app_clock::now(); };
    return ui;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace linkedin_main

// One set shared by every controller of this class and those derived from it, built on the first
// call. The reference is writable, so replacing a function here changes it for controllers that
// already exist.
LinkedinMainController::Ui& LinkedinMainController::ui()
{
    static Ui ui = linkedin_main::defaultUi();
    return ui;
}

void LinkedinMainController::resetUi()
{
    ui() = linkedin_main::defaultUi();
}

LinkedinMainController::LinkedinMainController() = default;
LinkedinMainController::~LinkedinMainController() = default;

// The order matters: onCardTap turns a card's position into a route, so a card added or moved here
// needs the same change in its route table.
const QList<LinkedinFeatureCard>& LinkedinMainController::featureCards()
{
    static const QList<LinkedinFeatureCard> cards {
        { QStringLiteral("Dashboard"), QStringLiteral("Track performance and activity overview"),
            QStringLiteral("assets/svg/dashboard.svg") },
        { QStringLiteral("Leads"), QStringLiteral("Manage and track your outreach"),
            QStringLiteral("assets/svg/multi_person.svg") },
        { QStringLiteral("Add Leads"), QStringLiteral("Import or create new leads"),
            QStringLiteral("assets/svg/sort_user_icon.svg") },
        { QStringLiteral("Grow Your Page"), QStringLiteral("Automate profile engagement"),
            QStringLiteral("assets/svg/graph.svg") },
        { QStringLiteral("Auto Post"), QStringLiteral("Schedule and manage content"),
            QStringLiteral("assets/svg/calender.svg") },
    };
    return cards;
}

// Loads only when the list is still empty. The task is not awaited, so onInit returns while the
// request runs and views follow isLoading.
void LinkedinMainController::onInit()
{
    if (agents.peek().isEmpty())
        QCoro::connect(fetchAgents(), this, [] {});
}

int LinkedinMainController::totalAgents() const
{
    return int(agents.size());
}

int LinkedinMainController::activeAgents() const
{
    return int(std::count_if(agents().begin(), agents().end(), [](const auto& a) { return a.isActive; }));
}

int LinkedinMainController::pausedAgents() const
{
    // An agent whose state the answer did not give is not counted paused.
    return int(
        std::count_if(agents().begin(), agents().end(), [](const auto& a) { return a.activeKnown && !a.isActive; }));
}

int LinkedinMainController::connectedAgents() const
{
    return int(std::count_if(agents().begin(), agents().end(), [](const auto& a) { return a.isConnected(); }));
}

// The status and the search text must both match. A filter other than the three names, such as the
// initial "Total", lets every status through. The search ignores case and looks in the agent's
// name, username and company: "acm" keeps an agent whose company is "Acme Ltd" even when its name
// does not match.
QList<LinkedinAccountModel> LinkedinMainController::filteredAgents() const
{
    const QString filter = statusFilter();
    const QString query = searchQuery().toLower();
    QList<LinkedinAccountModel> out;
    for (const LinkedinAccountModel& a : agents()) {
        if (filter == u"Active" && !a.isActive)
            continue;
        if (filter == u"Paused" && a.isActive)
            continue;
        if (filter == u"Connected" && !a.isConnected())
            continue;
        if (!query.isEmpty() && !a.agentName.toLower().contains(query) && !a.linkedinUsername.toLower().contains(query)
            && !a.companyName.toLower().contains(query))
            continue;
        out.append(a);
    }
    return out;
}

// A successful load replaces the whole list and makes its first agent the selected one, whichever
// was selected before. An empty answer empties the list but leaves the selection as it was. A
// failed load sets only agentsError.
QCoro::Task<> LinkedinMainController::fetchAgents()
{
    auto guard = lifetime().guard();
    isLoading = true;
    auto loaded = co_await m_service.fetchAgents();
    if (!guard)
        co_return;
    if (loaded.ok()) {
        const bool any = !loaded.value->isEmpty();
        // Copied before the list is moved into agents below; after that move the loaded value no
        // longer holds the agents to read from.
        std::optional<LinkedinAccountModel> first = any ? std::optional(loaded.value->front()) : std::nullopt;
        agentsError = QString();
        agents.assign(std::move(*loaded.value));
        if (any)
            selectedAgent = std::move(first);
    } else {
        agentsError = loaded.error;
    }
    isLoading = false;
}

QCoro::Task<> LinkedinMainController::fetchAgentById(qint64 id)
{
    auto guard = lifetime().guard();
    isDetailLoading = true;
    auto agent = co_await m_service.fetchAgent(id);
    if (!guard)
        co_return;
    agentDetail = std::move(agent);
    isDetailLoading = false;
}

// Looks only in the list already loaded and sends no request; fetchAgentById is the one that asks
// the service.
std::optional<LinkedinAccountModel> LinkedinMainController::getAgentById(qint64 id) const
{
    for (const LinkedinAccountModel& a : agents.peek())
        if (a.id == id)
            return a;
    return std::nullopt;
}

// Shows the new state at once, then asks the server, and restores the old one if it refuses or
// does not answer. The agent is taken by value because it must outlive the wait: it is the record
// put back. Switching a paused agent on shows it active in the list, detail and selection; a
// failed reply returns all three to the paused record.
QCoro::Task<> LinkedinMainController::toggleAgentActive(LinkedinAccountModel agent, bool value)
{
    // Finds the agent by id at each use instead of keeping an index, which a reload during the
    // wait could make wrong. It gives -1 when the agent is not listed, and then nothing is changed
    // or sent.
    const auto at = [&] {
        const auto& list = agents.peek();
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list[i].id == agent.id)
                return i;
        return qsizetype(-1);
    };
    if (at() < 0)
        co_return;
    auto guard = lifetime().guard();
    LinkedinAccountChanges change;
    change.isActive = value;
    const LinkedinAccountModel switched = agent.copyWith(change);
    agents.replace(at(), switched);
    if (agentDetail.peek() && agentDetail.peek()->id == agent.id)
        agentDetail = switched;
    if (selectedAgent.peek() && selectedAgent.peek()->id == agent.id)
        selectedAgent = switched;
    boost::json::object body;
    body["is_active"] = value;
    const EndpointReply reply = co_await m_service.patchAgent(agent.id, std::move(body));
    if (!guard)
        co_return;
    if (reply.ok())
        co_return;
    // Put back what was there, wherever the agent now sits (a load may have moved it).
    if (const qsizetype i = at(); i >= 0)
        agents.replace(i, agent);
    if (agentDetail.peek() && agentDetail.peek()->id == agent.id)
        agentDetail = agent;
    if (selectedAgent.peek() && selectedAgent.peek()->id == agent.id)
        selectedAgent = agent;
    customSnackBar(
        failure_text::orRefusal(reply, QStringLiteral("Failed to update account status.")), ToastType::failed);
}

// Removes the agent from the list and clears the selection and the detail if they hold it, so no
// view goes on working with an account that is gone. Deleting and disconnecting both end here on
// success, without a reload.
void LinkedinMainController::forget(qint64 id)
{
    agents.removeIf([id](const LinkedinAccountModel& a) { return a.id == id; });
    if (selectedAgent.peek() && selectedAgent.peek()->id == id)
        selectedAgent = std::nullopt;
    if (agentDetail.peek() && agentDetail.peek()->id == id)
        agentDetail = std::nullopt;
}

QCoro::Task<> LinkedinMainController::deleteAccount(LinkedinAccountModel agent)
{
    auto guard = lifetime().guard();
    const bool confirmed = co_await ui().confirm(QStringLiteral("Remove Account"),
        QStringLiteral("Remove ") + linkedin_main::quoted(agent.agentName)
            + QStringLiteral(" from your connected LinkedIn accounts?"),
        QStringLiteral("Remove"));
    if (!guard || !confirmed)
        co_return;
    // Set only after the user agreed, so an open question does not count as a deletion. It is
    // cleared as soon as the reply is in, before the outcome is looked at, so success and failure
    // both release it.
    isDeleting = true;
    const EndpointReply reply = co_await m_service.deleteAgent(agent.id);
    if (!guard)
        co_return;
    isDeleting = false;
    if (reply.ok()) {
        forget(agent.id);
        customSnackBar(QStringLiteral("Account removed successfully"), ToastType::success);
    } else if (reply.unanswered() || reply.hasProgramText()) {
        customSnackBar(reply.error, ToastType::failed);
    } else {
        customSnackBar(QStringLiteral("Failed to remove account. Please try again."), ToastType::failed);
    }
}

QCoro::Task<> LinkedinMainController::disconnectAccount(LinkedinAccountModel agent)
{
    auto guard = lifetime().guard();
    const bool confirmed = co_await ui().confirm(QStringLiteral("Disconnect Account"),
        QStringLiteral("Disconnect ") + linkedin_main::quoted(agent.agentName) + QStringLiteral(" from LinkedIn?"),
        QStringLiteral("Disconnect"));
    if (!guard || !confirmed)
        co_return;
    // The service is given the unipileAccountId here, while the local records are removed by the
    // agent's own id.
    const LinkedinService::Result r = co_await m_service.disconnect(agent.unipileAccountId);
    if (!guard)
        co_return;
    switch (r.outcome) {
    case LinkedinService::Outcome::done:
        forget(agent.id);
        // The detail screen offers this; it closes with the agent.
        if (core::Navigator::instance().currentRoute() == u"/agent-detail")
            core::Navigator::instance().back();
        customSnackBar(QStringLiteral("Account disconnected successfully"), ToastType::success);
        break;
    case LinkedinService::Outcome::refused:
        customSnackBar(QStringLiteral("Failed to disconnect account. Please try again."), ToastType::failed);
        break;
    case LinkedinService::Outcome::error:
        customSnackBar(r.error, ToastType::failed);
        break;
    }
}

// Reloads the list after a successful sync so the fresh profile shows, and only then reports it.
// The result is true only when the sync was accepted and the controller is still alive, so false
// can also mean that it closed meanwhile.
QCoro::Task<bool> LinkedinMainController::syncAgentProfile(qint64 id)
{
    auto guard = lifetime().guard();
    const EndpointReply reply = co_await m_service.syncProfile(id);
    if (!guard)
        co_return false;
    if (reply.ok()) {
        co_await fetchAgents();
        if (!guard)
            co_return false;
        customSnackBar(QStringLiteral("Profile updated successfully."), ToastType::success);
        co_return true;
    }
    customSnackBar(failure_text::orRefusal(reply, QStringLiteral("Failed to update profile. Please try again.")),
        ToastType::failed);
    co_return false;
}

// The routes stand in the order of featureCards: index 0 is Dashboard and 3 is Grow Your Page. An
// index outside the table is ignored.
void LinkedinMainController::onCardTap(int index)
{
    static const char* const routes[]
        = { "/linkedin-dashboard", "/linkedin-leads", "/linkedin-add-lead", "/grow-your-page", "/auto-post" };
    if (index < 0 || index >= int(std::size(routes)))
        return;
    ui().navigate(QString::fromLatin1(routes[index]));
}

QCoro::Task<> LinkedinMainController::onAddAccount()
{
    auto guard = lifetime().guard();
    co_await handleLinkedinConnect();
    if (!guard)
        co_return;
    co_await fetchAgents();
}

void LinkedinMainController::onAgentDetailTap(const LinkedinAccountModel& agent)
{
    // Set before the route opens, so the detail screen finds the tapped agent without a request.
    agentDetail = agent;
    ui().navigate(QStringLiteral("/agent-detail"));
}

// Gives the stored address while cacheIsFresh accepts it, else asks the service and stores the new
// one with the time it was received. None means either a failed request or a closed controller, so
// callers test their own guard before they report a failure.
QCoro::Task<std::optional<QString>> LinkedinMainController::getAuthUrl()
{
    const QString address = SharedPref::readString(QString::fromLatin1(prefkeys::linkedinAuthUrl));
    const QString stamp = SharedPref::readString(QString::fromLatin1(prefkeys::linkedinAuthUrlTs));
    if (linkedin_connect::cacheIsFresh(address, stamp, ui().now()))
        co_return address;
    auto guard = lifetime().guard();
    std::optional<QString> fresh = co_await m_service.connectUrl();
    if (!guard || !fresh)
        co_return std::nullopt;
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAuthUrl), *fresh);
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAuthUrlTs), linkedin_connect::stampOf(ui().now()));
    co_return fresh;
}

QCoro::Task<bool> LinkedinMainController::registerAccount(QString accountId)
{
    co_return co_await m_service.registerAccount(std::move(accountId));
}

namespace linkedin_main {

// The address and its time stamp are judged as a pair, so they are cleared together.
void forgetAuthUrl()
{
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAuthUrl), QString());
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAuthUrlTs), QString());
}

void rememberConnected(const QString& accountId)
{
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAccountId), accountId);
    forgetAuthUrl();
}

} // namespace linkedin_main

// Used when the page reported success without an account id. Each round waits first and asks
// afterwards: 20 rounds of 3,000 ms make 60 s of waiting, plus the time of the requests. A status
// that could not be read uses up a round like "not connected" does. Both endings show their own
// message, so the caller adds none.
QCoro::Task<> LinkedinMainController::pollUntilConnected()
{
    auto guard = lifetime().guard();
    for (int attempt = 0; attempt < kPollAttempts; ++attempt) {
        co_await ui().wait(kPollInterval);
        if (!guard)
            co_return;
        const auto status = co_await m_service.connectionStatus();
        if (!guard)
            co_return;
        if (!status || !status->connected)
            continue;
        linkedin_main::rememberConnected(status->accountId);
        co_await fetchAgents();
        if (!guard)
            co_return;
        customSnackBar(QStringLiteral("LinkedIn Connected Successfully"), ToastType::success);
        co_return;
    }
    customSnackBar(QStringLiteral("LinkedIn connection timed out. Please try again."), ToastType::failed);
}

// Ends in one of four ways: registered, which opens the setup; polled, when no id came back;
// failed, with a message; or left by the user, which says nothing. Each path that returns while
// the controller lives must clear isLoading itself, as the last lines are reached only by falling
// through.
QCoro::Task<> LinkedinMainController::handleLinkedinConnect()
{
    auto guard = lifetime().guard();
    isLoading = true;
    const std::optional<QString> address = co_await getAuthUrl();
    if (!guard)
        co_return;
    if (!address) {
        customSnackBar(QStringLiteral("Failed to start LinkedIn connection"), ToastType::failed);
        isLoading = false;
        co_return;
    }
    std::optional<linkedin_connect::Result> result = co_await ui().openConnectPage(*address);
    if (!guard)
        co_return;
    if (result && result->expired) {
        // The kept address outlived its session at the provider: forget it
        // and open the page once more on a new one.
        linkedin_main::forgetAuthUrl();
        const std::optional<QString> fresh = co_await getAuthUrl();
        if (!guard)
            co_return;
        if (fresh)
            result = co_await ui().openConnectPage(*fresh);
        if (!guard)
            co_return;
        // Reached when no new address came or the second page expired too. There is no third try;
        // the address just stored is dropped so the next attempt asks for another.
        if (!fresh || (result && result->expired)) {
            linkedin_main::forgetAuthUrl();
            customSnackBar(QStringLiteral("Failed to start LinkedIn connection"), ToastType::failed);
            isLoading = false;
            co_return;
        }
    }
    if (result && result->success) {
        const QString id = result->accountId.value_or(QString());
        if (id.isEmpty()) {
            co_await pollUntilConnected();
            if (!guard)
                co_return;
        } else if (co_await registerAccount(id)) {
            if (!guard)
                co_return;
            // Stored only after the server accepted the registration, so a refused id is never
            // kept as the connected account.
            linkedin_main::rememberConnected(id);
            co_await fetchAgents();
            if (!guard)
                co_return;
            isLoading = false;
            ui().openSetup();
            co_return;
        } else if (guard) {
            customSnackBar(QStringLiteral("LinkedIn registration failed. Please try again."), ToastType::failed);
        }
    } else if (result) {
        customSnackBar(QStringLiteral("LinkedIn Connection Failed"), ToastType::failed);
    }
    if (guard)
        isLoading = false;
}
