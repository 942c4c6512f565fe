// DealsController: the shared deal form, creation and update, the open
// deal's detail and its activity.

#include "controller/deal_form.h"
#include "service/failure_text.h"
#include "controller/deals_controller.h"
#include "service/endpoint.h"
#include "utils/log.h"
#include "utils/toast.h"

namespace deals_form_detail {

// The test is on the stored value, not on the label: an empty value gives none whatever the lookup
// returned, while a filled value passes its label on even if that is empty.
std::optional<QString> labelOrNone(const QString& value, const QString& label)
{
    if (value.isEmpty())
        return std::nullopt;
    return label;
}

} // namespace deals_form_detail

std::optional<DealModel> DealsController::getDealById(qint64 id) const
{
    return all.state.find(id);
}

// Looks only among the rows in all.state; a deal not held there leaves the form as it was.
// fillFormForDeal can ask the server instead.
void DealsController::prefillById(qint64 id)
{
    if (const auto deal = getDealById(id))
        hydrateFormFromModel(*deal);
}

// The select fields hold labels rather than the model's values, so each value goes through its
// lookup before it is stored.
void DealsController::hydrateFormFromModel(const DealModel& deal)
{
    using deals_form_detail::labelOrNone;
    dealNameController.setText(deal.dealName);
    // An absent amount leaves the field empty, while an amount of 0 shows as "0".
    dealAmountController.setText(deal.dealAmount ? QString::number(*deal.dealAmount) : QString());
    closedDateController.setText(deal.closedDate.isEmpty() ? QString() : deal_form::formDateOf(deal.closedDate));
    selectedPipeline = labelOrNone(deal.pipeline, getPipelineLabel(deal.pipeline));
    selectedDealType = labelOrNone(deal.type, getDealTypeLabel(deal.type));
    selectedPriority = labelOrNone(deal.priority, getPriorityLabel(deal.priority));
    selectedReferralSource = labelOrNone(deal.referralSource, getReferralSourceLabel(deal.referralSource));
    selectedDealStage = labelOrNone(deal.dealStage, getDealStageLabel(deal.dealStage));
    // An absent status and an empty one both become none, so the form has one way to say that
    // nothing is chosen.
    selectedStatus
        = deal.businessRecordStatus && !deal.businessRecordStatus->isEmpty() ? deal.businessRecordStatus : std::nullopt;
    if (deal.partnersData) {
        selectedOwner = deal.partnersData->userName;
        selectedCompany = deal.partnersData->businessName;
    } else {
        selectedOwner = std::nullopt;
        selectedCompany = std::nullopt;
    }
    formDealId = deal.id;
}

void DealsController::hydrateFormFromDetail(const DealDetailModel& deal)
{
    using deals_form_detail::labelOrNone;
    dealNameController.setText(deal.dealName);
    dealAmountController.setText(deal.dealAmount ? QString::number(*deal.dealAmount) : QString());
    // The closed date is an optional here, where the list row marks a missing date with an empty
    // text.
    closedDateController.setText(deal.closedDate ? deal_form::formDateOf(*deal.closedDate) : QString());
    selectedPipeline = labelOrNone(deal.pipeline, getPipelineLabel(deal.pipeline));
    selectedDealType = labelOrNone(deal.type, getDealTypeLabel(deal.type));
    selectedPriority = labelOrNone(deal.priority, getPriorityLabel(deal.priority));
    selectedReferralSource = labelOrNone(deal.referralSource, getReferralSourceLabel(deal.referralSource));
    selectedDealStage = labelOrNone(deal.dealStage, getDealStageLabel(deal.dealStage));
    selectedOwner = deal.partnersData ? std::optional<QString>(deal.partnersData->userName) : std::nullopt;
    formDealId = deal.id;
}

void DealsController::resetForm()
{
    dealNameController.setText(QString());
    dealAmountController.setText(QString());
    closedDateController.setText(QString());
    selectedPipeline = std::nullopt;
    selectedStatus = std::nullopt;
    selectedOwner = std::nullopt;
    selectedDealType = std::nullopt;
    selectedPriority = std::nullopt;
    selectedReferralSource = std::nullopt;
    selectedDealStage = std::nullopt;
    selectedCompany = std::nullopt;
    selectedContacts.clear();
    formDealId = std::nullopt;
}

// Fills the form from the open detail when it already belongs to this deal, else loads the detail
// first. False means the form was not touched: the load failed, gave way to another deal's, or the
// controller went away.
QCoro::Task<bool> DealsController::fillFormForDeal(qint64 id)
{
    if (dealDetail.peek() && dealDetail.peek()->id == id) {
        hydrateFormFromDetail(*dealDetail.peek());
        co_return true;
    }
    auto alive = lifetime().guard();
    const auto loaded = co_await fetchDealDetail(id);
    // The controller may be destroyed while the coroutine waits, so the guard is checked after the
    // wait and before any member is used.
    if (!alive)
        co_return false;
    if (loaded && loaded->id == id) {
        hydrateFormFromDetail(*loaded);
        co_return true;
    }
    co_return false;
}

// Creates missing tags, sends the body with their ids, then puts the returned deal at the top of
// the list. The result is true only if the answer held a readable deal; otherwise errorMessage
// says why, except when a creation was already running or the controller is gone.
QCoro::Task<bool> DealsController::createDeal(json::Object body)
{
    if (isCreating.peek())
        co_return false;
    auto alive = lifetime().guard();
    // Set before the first wait, so a second call made while the tags are still being created
    // returns at once. Later exits clear it again, unless the controller is gone.
    isCreating = true;
    // Has to come before getSelectedTagIds, which reads the ids that go into the body.
    co_await ensureTagsCreated();
    if (!alive)
        co_return false;
    bool idsOk = true;
    const QList<qint64> tagIds = getSelectedTagIds(&idsOk);
    if (!idsOk) {
        errorMessage = QStringLiteral("Create deal error: a tag id is no whole number");
        isCreating = false;
        co_return false;
    }
    json::Array tags;
    for (qint64 id : tagIds)
        tags.push_back(id);
    body["tags"] = std::move(tags);
    const EndpointReply r = co_await m_service.createDeal(std::move(body));
    if (!alive)
        co_return false;
    bool created = false;
    if (r.unanswered()) {
        errorMessage = QStringLiteral("Create deal error: ") + r.error;
    } else if (r.ok()) {
        // Parsing and model reading share one error text, so the message names whichever step
        // failed.
        QString error;
        const auto object = json::parseObject(r.body, &error);
        const auto deal = object ? DealModel::fromJson(*object, &error) : std::nullopt;
        if (deal) {
            // The chosen tags are dropped only after success; a failed creation keeps them for
            // another try.
            resetTags();
            all.state.addFirst(*deal);
            created = true;
        } else {
            errorMessage = QStringLiteral("Create deal error: ") + failure_text::unreadable(error, u"created deal:");
        }
    } else {
        errorMessage = failure_text::orRefusal(r, QStringLiteral("Failed to create deal (%1)").arg(r.status));
    }
    isCreating = false;
    co_return created;
}

// Same course as createDeal without the tag step: the body goes out as the caller built it. The
// held row is replaced by the server's answer, not by the values sent.
QCoro::Task<bool> DealsController::updateDeal(qint64 id, json::Object body)
{
    if (isUpdating.peek())
        co_return false;
    auto alive = lifetime().guard();
    isUpdating = true;
    const EndpointReply r = co_await m_service.updateDeal(id, std::move(body));
    if (!alive)
        co_return false;
    bool updated = false;
    if (r.unanswered()) {
        errorMessage = QStringLiteral("Update deal error: ") + r.error;
    } else if (r.ok()) {
        QString error;
        const auto object = json::parseObject(r.body, &error);
        const auto deal = object ? DealModel::fromJson(*object, &error) : std::nullopt;
        if (deal) {
            all.state.replaceRow(id, *deal);
            updated = true;
        } else {
            errorMessage = QStringLiteral("Update deal error: ") + failure_text::unreadable(error, u"updated deal:");
        }
    } else {
        errorMessage = failure_text::orRefusal(r, QStringLiteral("Failed to update deal (%1)").arg(r.status));
    }
    isUpdating = false;
    co_return updated;
}

// Loads a deal's detail into dealDetail and returns it as well. Without a ticket no request is
// sent, and the caller gets the held detail if it is this deal's, else none.
QCoro::Task<std::optional<DealDetailModel>> DealsController::fetchDealDetail(qint64 id)
{
    auto alive = lifetime().guard();
    // The same deal is not asked for twice; another deal supersedes the load.
    const std::optional<quint64> ticket = m_detailLoad.begin(QString::number(id));
    if (!ticket) {
        const auto& held = dealDetail.peek();
        co_return held && held->id == id ? held : std::nullopt;
    }
    isLoadingDetail = true;
    errorMessage = QString();
    dealLoadFailure = QString();
    dealMissing = false;
    const EndpointReply reply = co_await m_service.getDealById(id);
    // The guard comes first because m_detailLoad belongs to the controller. A superseded load
    // leaves without clearing isLoadingDetail or storing anything, since both now belong to the
    // newer load.
    if (!alive || !m_detailLoad.finish(*ticket))
        co_return std::nullopt;
    if (!reply.ok()) {
        // A deal that was not found sets dealMissing and leaves dealLoadFailure empty, so the two
        // cases can be told apart; errorMessage is set in both.
        dealMissing = reply.notFound();
        errorMessage = reply.error;
        if (!reply.notFound())
            dealLoadFailure = reply.error;
        // The earlier detail goes too: if deal 5 was open and loading deal 7 fails, deal 5 does
        // not stay behind as the answer.
        dealDetail = std::nullopt;
        isLoadingDetail = false;
        co_return std::nullopt;
    }
    QString error;
    auto detail = DealDetailModel::fromBytes(reply.body, &error);
    if (!detail) {
        error = failure_text::unreadable(error, u"deal unreadable:");
        errorMessage = error;
        dealLoadFailure = error;
        dealDetail = std::nullopt;
        isLoadingDetail = false;
        co_return std::nullopt;
    }
    isLoadingDetail = false;
    dealDetail = detail;
    co_return detail;
}

// A failed or unreadable answer keeps the earlier dealLogs together with their dealLogsId and
// shows no message; superseded loads end as in fetchDealDetail.
QCoro::Task<> DealsController::fetchDealLogs(qint64 id)
{
    auto alive = lifetime().guard();
    const std::optional<quint64> ticket = m_logsLoad.begin(QString::number(id));
    if (!ticket)
        co_return;
    isLoadingLogs = true;
    const EndpointReply r = co_await m_service.getDealLogs(id);
    if (!alive || !m_logsLoad.finish(*ticket))
        co_return;
    isLoadingLogs = false;
    if (!r.ok())
        co_return;
    QString error;
    if (auto logs = DealLogsResponse::fromBytes(r.body, &error)) {
        // Stored together with the logs and only after they were read, so the id tells which deal
        // dealLogs belongs to.
        dealLogsId = id;
        dealLogs = std::move(logs);
    } else {
        qCDebug(lcApp).noquote() << "fetchDealLogs error:" << error;
    }
}

// True means the server took the entry; the reload of the logs that follows does not change the
// result.
QCoro::Task<bool> DealsController::addCustomDealLog(qint64 id, QString message)
{
    auto alive = lifetime().guard();
    const EndpointReply reply = co_await m_service.addCustomLog(id, message);
    if (!alive)
        co_return false;
    if (reply.ok()) {
        co_await fetchDealLogs(id);
        co_return true;
    }
    // A transport failure says the fixed text; a refusal the server's reason.
    customSnackBar(reply.refused() ? reply.error : QStringLiteral("Failed to add custom log"), ToastType::failed);
    co_return false;
}

// Shares isDeleting with the bulk delete in deleteRows.
QCoro::Task<bool> DealsController::deleteDeal(qint64 id)
{
    if (isDeleting.peek())
        co_return false;
    auto alive = lifetime().guard();
    isDeleting = true;
    const EndpointReply reply = co_await removeDeal(id);
    if (!alive)
        co_return false;
    isDeleting = false;
    if (!reply.ok()) {
        errorMessage = reply.error;
        co_return false;
    }
    // The total counts the deal gone whether or not its row is held.
    const bool held = all.state.find(id).has_value();
    all.state.removeRows({ id });
    // Only a row that was not held needs the total lowered here, for example from 12 to 11. The
    // floor keeps a total of 0 from going negative.
    if (!held)
        all.state.total = std::max<qint64>(0, all.state.total.peek() - 1);
    errorMessage = QString();
    co_return true;
}
