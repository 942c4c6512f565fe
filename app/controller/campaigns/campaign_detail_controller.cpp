/*
 * Loads the parts of one campaign page at the same time and applies each answer as it arrives.
 * fetchAll opens a new round and starts the parts; they share loadPart, which drops late answers,
 * sets the error text and ends the loading flag. The parts write to one errorMessage, so the last
 * failure to arrive is the one shown. patchCampaign stands apart: it reads the id, changes nothing
 * on the page and hands its result to the caller.
 */
#include "controller/campaigns/campaign_detail_controller.h"
#include "service/failure_text.h"
#include "core/list_state.h"
#include "service/endpoint.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>

namespace {

// The reply's own text is kept when no answer came or it carries a program text; other refusals
// get the general wording.
QString campaignDetailError(const EndpointReply& r)
{
    return r.unanswered() || r.hasProgramText() ? r.error : QStringLiteral("Server error");
}

} // namespace

CampaignDetailController::CampaignDetailController(QVariant arguments)
    : m_arguments(std::move(arguments))
{
}

CampaignDetailController::~CampaignDetailController() = default;

// 42 and "42" both give 42; "42a", an empty text, a floating-point value or arguments that are no
// map give nothing.
std::optional<qint64> CampaignDetailController::idFromArguments(const QVariant& arguments)
{
    const QVariant id = arguments.toMap().value(QStringLiteral("id"));
    switch (id.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return id.toLongLong();
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = id.toString().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void CampaignDetailController::onInit()
{
    if (!m_arguments.isValid())
        return; // the desktop page sets the id and loads itself
    campaignId = idFromArguments(m_arguments);
    // No call goes out without an id, and the loading flags stay false.
    if (!campaignId) {
        errorMessage = QStringLiteral("Invalid campaign id");
        return;
    }
    QCoro::connect(fetchAll(), this, [] {});
}

QCoro::Task<> CampaignDetailController::fetchAll()
{
    // Must come before the parts start, since each copies the round as it begins.
    ++m_round;
    isLoadingDetail = true;
    isLoadingSummary = true;
    isLoadingRecipients = true;
    // Cleared before the calls, so no failure of this round can be wiped by it.
    errorMessage = QString();
    QPointer<CampaignDetailController> self(this);
    // QCoro tasks start when created, so all three calls are under way before the first wait. The
    // order of the waits below decides only when fetchAll itself ends.
    auto detail = fetchDetail();
    auto summaryTask = fetchSummary();
    auto recipientsTask = fetchRecipients();
    co_await detail;
    if (!self)
        co_return;
    co_await summaryTask;
    if (!self)
        co_return;
    co_await recipientsTask;
}

QCoro::Task<> CampaignDetailController::loadPart(core::Rx<bool>& loading, QCoro::Task<EndpointReply> answer,
    std::function<std::optional<QString>(const QByteArray& body)> take)
{
    QPointer<CampaignDetailController> self(this);
    const quint64 round = m_round;
    loading = true;
    const EndpointReply r = co_await std::move(answer);
    // `self` is tested first because the other two tests read members, and `loading` refers to one
    // as well. If a refresh opens round 2 while an answer of round 1 is pending, that answer
    // leaves here with the flag still true, as round 2 is still loading.
    if (!self || isClosed() || round != m_round)
        co_return;
    if (!r.ok())
        errorMessage = campaignDetailError(r);
    else if (std::optional<QString> failure = take(r.body))
        errorMessage = std::move(*failure);
    // Lowered after `take` has stored the data, so whoever watches the flag finds the new values
    // in place.
    loading = false;
}

QCoro::Task<> CampaignDetailController::fetchDetail()
{
    // Without an id the call asks for 0, and the id test below then refuses any answer, since an
    // empty optional equals no number. The lambda may use `this` because loadPart runs it after
    // its own liveness check.
    return loadPart(isLoadingDetail, m_service.details(campaignId.value_or(0)),
        [this](const QByteArray& body) -> std::optional<QString> {
            QString error;
            std::optional<Campaign> c = Campaign::fromBytes(body, &error);
            // A page shows only the campaign it was opened for.
            if (!c || c->id != campaignId)
                return c ? QStringLiteral("Server error") : failure_text::unreadable(error, u"campaign unreadable:");
            campaign = std::move(c);
            return std::nullopt;
        });
}

QCoro::Task<> CampaignDetailController::fetchSummary()
{
    return loadPart(isLoadingSummary, m_service.recipientsSummary(campaignId.value_or(0)),
        [this](const QByteArray& body) -> std::optional<QString> {
            QString error;
            std::optional<CampaignSummary> s = CampaignSummary::fromBytes(body, &error);
            // An unreadable body leaves the earlier summary in place.
            if (!s)
                return failure_text::unreadable(error, u"campaign summary unreadable:");
            summary = std::move(s);
            return std::nullopt;
        });
}

// Unlike the other two parts, this one empties its old data at once, before the answer is there.
QCoro::Task<> CampaignDetailController::fetchRecipients()
{
    isLoadingRecipients = true;
    recipientsPage = 1;
    hasMoreRecipients = true;
    recipients.clear();
    query::Pairs query { { QStringLiteral("page"), QStringLiteral("1") },
        { QStringLiteral("page_size"), QString::number(kRecipientsPageSize) } };
    return loadPart(isLoadingRecipients, m_service.recipients(campaignId.value_or(0), std::move(query)),
        [this](const QByteArray& body) -> std::optional<QString> {
            QString error;
            std::optional<CampaignRecipientsResponse> page = CampaignRecipientsResponse::fromBytes(body, &error);
            if (!page)
                return failure_text::unreadable(error, u"campaign recipients unreadable:");
            // 20 rows without a `next` still count as more to come; 7 rows without one do not. The
            // size must be read before the rows are moved out on the next line.
            hasMoreRecipients = core::fullPage(page->results.size(), kRecipientsPageSize) || page->hasNext();
            recipients.assign(std::move(page->results));
            return std::nullopt;
        });
}

QCoro::Task<CampaignDetailController::SaveResult> CampaignDetailController::patchCampaign(json::Object body)
{
    // A local service, and nothing but locals after the wait, so the save can finish and report
    // even if the page has closed.
    const CampaignService service;
    const EndpointReply r = co_await service.patch(campaignId.value_or(0), std::move(body));
    SaveResult result;
    if (r.unanswered()) {
        result.message = r.error;
    } else if (r.ok()) {
        result.ok = true;
    } else {
        const auto answer = json::parseObject(r.body);
        // A body that is no object, or whose `message` is absent or not a text, falls back to the
        // general wording.
        const json::Value* message = answer ? answer->if_contains("message") : nullptr;
        result.message = message && message->is_string() ? json::toQString(message->get_string())
                                                         : QStringLiteral("Failed to update campaign");
    }
    co_return result;
}
