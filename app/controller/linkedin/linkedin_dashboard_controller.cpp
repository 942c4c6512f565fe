#include "controller/linkedin/linkedin_dashboard_controller.h"

#include "core/navigator.h"
#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/failure_text.h"
#include "service/linkedin_lead_service.h"
#include "utils/app_clock.h"
#include "utils/date_range_presets.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

namespace {

QString dashboardApiDate(const QDateTime& at)
{
    return app_clock::local(at).date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

const QStringList& LinkedinDashboardController::rangeLabels()
{
    static const QStringList labels { QStringLiteral("All Time"), QStringLiteral("Today"), QStringLiteral("Yesterday"),
        QStringLiteral("Last Week"), QStringLiteral("Last Month"), QStringLiteral("Last Year"),
        QStringLiteral("Custom Range") };
    return labels;
}

LinkedinDashboardController::Range LinkedinDashboardController::presetRange(const QString& label, const QDateTime& now)
{
    const date_range_presets::Range r = date_range_presets::rangeFor(label, now);
    return { r.first, r.second };
}

QString LinkedinDashboardController::statsUrl(const Filters& filters)
{
    query::ListUrl url(ApiPath::getLinkedinStat());
    for (const auto& [key, value] : filters)
        url.param(key, value);
    return url.toString();
}

LinkedinDashboardController::Filters LinkedinDashboardController::buildFilters() const
{
    Filters f;
    if (const auto& agent = selectedAgent.peek())
        f.append({ QStringLiteral("agent"), QString::number(agent->id) });
    const auto& from = rangeFrom.peek();
    const auto& to = rangeTo.peek();
    if (from && to) {
        f.append({ QStringLiteral("date_from"), dashboardApiDate(*from) });
        f.append({ QStringLiteral("date_to"), dashboardApiDate(*to) });
    }
    return f;
}

void LinkedinDashboardController::onInit()
{
    LinkedinMainController::onInit();
    selectedAgent = std::nullopt;
    QCoro::connect(fetchStats(), this, [] {});
}

QCoro::Task<> LinkedinDashboardController::fetchAgents()
{
    auto guard = lifetime().guard();
    co_await LinkedinMainController::fetchAgents();
    if (!guard)
        co_return;
    selectedAgent = std::nullopt;
}

QCoro::Task<> LinkedinDashboardController::fetchStats(Filters filters)
{
    auto guard = lifetime().guard();
    const quint64 ticket = ++m_asked;
    statsLoading = true;
    errorText = QString();
    const EndpointReply reply = co_await linkedin_lead_service::stats(statsUrl(filters));
    // Only the newest request's answer counts.
    if (!guard || ticket != m_asked)
        co_return;
    if (reply.refused() || reply.hasProgramText()) {
        errorText = failure_text::orRefusal(reply, QStringLiteral("Failed to load data (%1)").arg(reply.status));
    } else if (!reply.ok()) {
        // No answer: the request path's words say why.
        errorText = reply.error;
    } else {
        // A large answer is read on a worker (its texts may be megabytes).
        struct Read {
            std::optional<LinkedinStatsModel> stats;
            bool empty = false;
        };
        paged::BodyRead<Read> read
            = co_await paged::readBody<Read>(reply.body, [](const QByteArray& body, QString* why) {
                  Read r;
                  r.stats = LinkedinStatsModel::fromBytes(body, &r.empty, why);
                  return std::optional<Read>(std::move(r));
              });
        if (!guard || ticket != m_asked)
            co_return; // closed, or superseded while the answer was read
        if (read.page->stats) {
            stats = std::move(*read.page->stats);
        } else if (read.page->empty) {
            errorText = QStringLiteral("Empty response from server");
        } else {
            errorText = failure_text::unreadable(read.error, u"linkedin stats unreadable:");
        }
    }
    statsLoading = false;
}

void LinkedinDashboardController::onAgentChanged(std::optional<LinkedinAccountModel> agent)
{
    selectedAgent = std::move(agent);
    QCoro::connect(fetchStats(buildFilters()), this, [] {});
}

void LinkedinDashboardController::onDateRangeSelected(
    const QString& label, std::optional<QDateTime> customFrom, std::optional<QDateTime> customTo)
{
    selectedRange = label;
    Range range;
    if (label == u"Custom Range" && customFrom && customTo)
        range = { customFrom, customTo };
    else
        range = presetRange(label, ui().now());
    rangeFrom = range.from;
    rangeTo = range.to;
    QCoro::connect(fetchStats(buildFilters()), this, [] {});
}

QCoro::Task<> LinkedinDashboardController::onHotLeadPause(LinkedinLeadModel lead)
{
    auto guard = lifetime().guard();
    const EndpointReply reply = co_await linkedin_lead_service::setPaused(lead.id, !lead.agentPaused);
    if (!guard)
        co_return;
    if (reply.refused()) {
        customSnackBar(failure_text::orStatusText(reply, QStringLiteral("Failed to update (%1)").arg(reply.status)),
            ToastType::failed);
        co_return;
    }
    std::optional<LinkedinLeadModel> updated = reply.ok() ? LinkedinLeadModel::fromBytes(reply.body) : std::nullopt;
    if (!updated) {
        customSnackBar(QStringLiteral("Something went wrong"), ToastType::failed);
        co_return;
    }
    std::optional<LinkedinStatsModel> shown = stats.peek();
    if (!shown)
        co_return;
    for (LinkedinLeadModel& hot : shown->hotLeads)
        if (hot.id == lead.id) {
            hot = std::move(*updated);
            stats = std::move(shown);
            co_return;
        }
}

LinkedinDashboardController::LeadUi& LinkedinDashboardController::leadUi()
{
    static LeadUi ui = [] {
        LeadUi u;
        u.leadMenu = []() -> QCoro::Task<std::optional<LinkedinLeadMenuAction>> { co_return std::nullopt; };
        u.open = [](QString route, QVariant arguments) { core::Navigator::instance().to(route, arguments); };
        return u;
    }();
    return ui;
}

void LinkedinDashboardController::onHotLeadChat(const LinkedinLeadModel& lead)
{
    leadUi().open(QStringLiteral("/linkedin-lead-chat"), QVariant::fromValue(lead));
}

QCoro::Task<> LinkedinDashboardController::onHotLeadMore(LinkedinLeadModel lead)
{
    auto guard = lifetime().guard();
    const std::optional<LinkedinLeadMenuAction> action = co_await leadUi().leadMenu();
    if (!guard || !action)
        co_return;
    if (*action == LinkedinLeadMenuAction::viewDetails) {
        leadUi().open(QStringLiteral("/linkedin-lead-detail"),
            QVariantMap { { QStringLiteral("lead"), QVariant::fromValue(lead) } });
        co_return;
    }
    const QString name = lead.fullName.value_or(QString()).trimmed();
    const bool confirmed = co_await ui().confirm(QStringLiteral("Delete Lead"),
        QStringLiteral("Delete %1? This cannot be undone.").arg(name.isEmpty() ? QStringLiteral("this lead") : name),
        QStringLiteral("Delete"));
    if (!guard || !confirmed)
        co_return;
    const EndpointReply reply = co_await linkedin_lead_service::remove(lead.id);
    if (!guard)
        co_return;
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "Error deleting lead: " << reply.error;
        customSnackBar(reply.error, ToastType::failed);
        co_return;
    }
    std::optional<LinkedinStatsModel> shown = stats.peek();
    if (shown) {
        shown->hotLeads.removeIf([&](const LinkedinLeadModel& hot) { return hot.id == lead.id; });
        stats = std::move(shown);
    }
    customSnackBar(QStringLiteral("Lead deleted"), ToastType::success);
}

void LinkedinDashboardController::goToLeads()
{
    ui().navigate(QStringLiteral("/linkedin-leads"));
}
