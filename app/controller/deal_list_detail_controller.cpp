#include "controller/deal_list_detail_controller.h"

#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/log.h"

namespace {

bool dealMemberMatches(const LeadListRecord& r, const QString& needle)
{
    return r.recordData
        && (r.recordData->displayText.value_or(QString()).toLower().contains(needle)
            || r.recordData->name.value_or(QString()).toLower().contains(needle));
}

} // namespace

DealListDetailController::DealListDetailController()
    : members(dealMemberMatches)
{
    members.reload = [this]() -> QCoro::Task<> {
        if (m_listId > 0)
            co_await fetchDealListDetail(m_listId);
    };
}

QCoro::Task<> DealListDetailController::fetchDealListDetail(qint64 id)
{
    auto alive = lifetime().guard();
    const std::optional<quint64> ticket = m_load.begin(QString::number(id));
    if (!ticket)
        co_return;
    m_listId = id;
    members.beginLoad();
    EndpointReply r { 0, {}, QStringLiteral("Invalid list id") };
    if (isValidServerId(id))
        r = co_await endpoint::get(ApiPath::getDealListById(id), QStringLiteral("Failed to load deal list"));
    if (!alive || !m_load.finish(*ticket))
        co_return;
    QString error = r.error;
    if (r.ok()) {
        if (const auto object = json::parseObject(r.body, &error)) {
            if (auto detail = LeadListDetail::fromJson(*object, &error)) {
                QList<LeadListRecord> rows = detail->listRecords;
                listDetail = std::move(*detail);
                members.take(std::move(rows));
                co_return;
            }
        }
    }
    members.fail(QStringLiteral("Error loading deal list: ") + error);
    qCDebug(lcApp).noquote() << errorMessage.peek();
}

QList<LeadListRecord> DealListDetailController::filteredRecords() const
{
    return members.state.rows.peek();
}

void DealListDetailController::onSearchChanged(const QString& text)
{
    members.applySearch(text);
}
