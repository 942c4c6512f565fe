#include "controller/linkedin/linkedin_lead_details_controller.h"

#include "controller/linkedin/linkedin_leads_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/linkedin/linkedin_lead_detail_styles.h"
#include "service/linkedin_lead_service.h"
#include "utils/app_clock.h"
#include "utils/link_launcher.h"
#include "utils/locale_format.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QUrl>

namespace {

std::optional<QDateTime> leadDetailLocalTime(const std::optional<QString>& iso)
{
    if (!iso || iso->trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> at = locale_format::parseIso8601(iso->trimmed());
    if (!at || !at->isValid())
        return std::nullopt;
    return app_clock::local(*at);
}

LinkedinLeadsController* leadDetailList()
{
    return core::isRegistered<LinkedinLeadsController>() ? core::find<LinkedinLeadsController>() : nullptr;
}

// The toast of a lead call that failed: "Something went wrong" when no answer
// came (the reason logged after `logPrefix`), else `refused`.
void tellLeadCallFailed(const EndpointReply& reply, const char* logPrefix, const QString& refused)
{
    if (reply.unanswered()) {
        qCDebug(lcApp).noquote() << logPrefix << reply.error;
        customSnackBar(QStringLiteral("Something went wrong"), ToastType::failed);
    } else {
        customSnackBar(refused, ToastType::failed);
    }
}

} // namespace

LinkedinLeadDetailsController::LinkedinLeadDetailsController(std::optional<QVariant> arguments)
    : now([] { return app_clock::now(); })
    , goBack([] { core::Navigator::instance().back(); })
    , m_arguments(std::move(arguments))
{
}

LinkedinLeadDetailsController::~LinkedinLeadDetailsController() = default;

void LinkedinLeadDetailsController::onInit()
{
    const QVariant args = m_arguments ? *m_arguments : core::Navigator::instance().arguments();
    if (args.metaType() != QMetaType::fromType<QVariantMap>())
        return;
    const QVariant held = args.toMap().value(QStringLiteral("lead"));
    if (held.metaType() == QMetaType::fromType<LinkedinLeadModel>())
        lead = held.value<LinkedinLeadModel>();
}

QString LinkedinLeadDetailsController::readableDate(const QDate& date)
{
    static const char* const months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    if (!date.isValid())
        return QStringLiteral("-");
    return QStringLiteral("%1 %2, %3")
        .arg(QString::fromLatin1(months[date.month() - 1]))
        .arg(date.day())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString LinkedinLeadDetailsController::formatTime(const QTime& time)
{
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString LinkedinLeadDetailsController::formatStage(const QString& stage)
{
    return linkedinFormatStage(stage);
}

QString LinkedinLeadDetailsController::addedOnText(const std::optional<QString>& iso)
{
    const std::optional<QDateTime> at = leadDetailLocalTime(iso);
    return at ? readableDate(at->date()) : QStringLiteral("-");
}

QString LinkedinLeadDetailsController::followUpText(const std::optional<QString>& iso, const QDateTime& now)
{
    const std::optional<QDateTime> at = leadDetailLocalTime(iso);
    if (!at)
        return QStringLiteral("-");
    const QString day
        = at->date() == app_clock::local(now).date().addDays(1) ? QStringLiteral("Tomorrow") : readableDate(at->date());
    return day + QStringLiteral(", ") + formatTime(at->time());
}

QString LinkedinLeadDetailsController::lastContactedText(const std::optional<QString>& iso, const QDateTime& now)
{
    const std::optional<QDateTime> at = leadDetailLocalTime(iso);
    if (!at)
        return QStringLiteral("-");
    const qint64 seconds = at->secsTo(now);
    if (seconds < 0)
        return QStringLiteral("just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("%1h ago").arg(hours);
    const qint64 days = hours / 24;
    if (days == 1)
        return QStringLiteral("Yesterday");
    return QStringLiteral("%1d ago").arg(days);
}

bool LinkedinLeadDetailsController::isRunning() const
{
    const auto& l = lead.peek();
    return !(l && l->agentPaused);
}

std::optional<LinkedinAccountModel> LinkedinLeadDetailsController::agent() const
{
    const auto& l = lead.peek();
    if (!l || !core::isRegistered<LinkedinMainController>())
        return std::nullopt;
    return core::find<LinkedinMainController>()->getAgentById(l->agent);
}

QString LinkedinLeadDetailsController::formattedAddedOn() const
{
    const auto& l = lead.peek();
    return l ? addedOnText(l->createdAt) : QStringLiteral("-");
}

QString LinkedinLeadDetailsController::formattedFollowUp() const
{
    const auto& l = lead.peek();
    return l ? followUpText(l->followUpAt, now()) : QStringLiteral("-");
}

QString LinkedinLeadDetailsController::relativeLastContacted() const
{
    const auto& l = lead.peek();
    return l ? lastContactedText(l->sdrLastActionAt, now()) : QStringLiteral("-");
}

QCoro::Task<> LinkedinLeadDetailsController::scheduleInvite()
{
    return schedule(true);
}

QCoro::Task<> LinkedinLeadDetailsController::scheduleComment()
{
    return schedule(false);
}

QCoro::Task<> LinkedinLeadDetailsController::schedule(bool invite)
{
    const auto& l = lead.peek();
    if (!l || isBusy.peek())
        co_return;
    const qint64 id = l->id;
    auto guard = lifetime().guard();
    isBusy = true;
    const EndpointReply reply = invite ? co_await linkedin_lead_service::scheduleInvite(id)
                                       : co_await linkedin_lead_service::scheduleComment(id);
    if (!guard)
        co_return;
    if (reply.ok()) {
        customSnackBar(invite ? QStringLiteral("Connection invite scheduled successfully")
                              : QStringLiteral("Comment scheduled successfully"),
            ToastType::success);
    } else {
        tellLeadCallFailed(reply, "Error scheduling: ",
            invite ? QStringLiteral("Failed to schedule invite") : QStringLiteral("Failed to schedule comment"));
    }
    isBusy = false;
}

QCoro::Task<> LinkedinLeadDetailsController::togglePause()
{
    const auto& l = lead.peek();
    if (!l || isBusy.peek())
        co_return;
    const qint64 id = l->id;
    const bool paused = !l->agentPaused;
    auto guard = lifetime().guard();
    isBusy = true;
    const EndpointReply reply = co_await linkedin_lead_service::setPaused(id, paused);
    if (!guard)
        co_return;
    if (reply.ok()) {
        if (std::optional<LinkedinLeadModel> updated = LinkedinLeadModel::fromBytes(reply.body)) {
            lead = *updated;
            if (LinkedinLeadsController* list = leadDetailList())
                list->replaceLead(*updated);
        } else {
            customSnackBar(QStringLiteral("Something went wrong"), ToastType::failed);
        }
    } else {
        tellLeadCallFailed(reply, "Error updating lead: ", QStringLiteral("Failed to update status"));
    }
    isBusy = false;
}

QCoro::Task<> LinkedinLeadDetailsController::deleteLead()
{
    const auto& l = lead.peek();
    if (!l)
        co_return;
    const qint64 id = l->id;
    const QString name = l->fullName.value_or(QStringLiteral("this lead"));
    auto guard = lifetime().guard();
    const bool confirmed = co_await LinkedinMainController::ui().confirm(QStringLiteral("Delete Lead"),
        QStringLiteral("Remove \"%1\"? This cannot be undone.").arg(name), QStringLiteral("Delete"));
    if (!guard || !confirmed)
        co_return;
    isBusy = true;
    const EndpointReply reply = co_await linkedin_lead_service::remove(id);
    if (!guard)
        co_return;
    isBusy = false;
    if (reply.ok()) {
        if (LinkedinLeadsController* list = leadDetailList())
            list->leads.state.removeRows({ id });
        goBack();
        customSnackBar(QStringLiteral("Lead deleted successfully"), ToastType::success);
    } else {
        tellLeadCallFailed(reply, "Error deleting lead: ", QStringLiteral("Failed to delete lead"));
    }
}

void LinkedinLeadDetailsController::launchLinkedinProfile()
{
    const auto& l = lead.peek();
    const QString address = l ? l->latestPostUrl.value_or(QString()).trimmed() : QString();
    if (address.isEmpty())
        return;
    const QUrl url(address);
    // Only web links leave for the browser; any other scheme is ignored.
    if (url.scheme() != u"http" && url.scheme() != u"https") {
        qCDebug(lcApp).noquote() << "Refused to open a post link of scheme" << url.scheme();
        return;
    }
    if (!LinkLauncher::launch(url))
        customSnackBar(QStringLiteral("Failed to launch URL"), ToastType::failed);
}
