/*
 * Fetches one saved list by id, keeps its detail and hands its records to `members`, which holds
 * the rows and takes the search text. The path, the fallback text and the way failures are worded
 * come from the Source given at construction. Each fetch takes a ticket from m_load and must pass
 * finish with it before any result is stored.
 */
#include "controller/saved_list_detail_controller.h"

#include "service/failure_text.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/log.h"

SavedListDetailController::SavedListDetailController(core::HeldList<LeadListRecord>::Match matches, Source source)
    : members(std::move(matches))
    , m_source(std::move(source))
{
}

QCoro::Task<> SavedListDetailController::fetchListDetail(qint64 id)
{
    auto alive = lifetime().guard();
    const std::optional<quint64> ticket = m_load.begin(id);
    if (!ticket)
        co_return;
    // An invalid id sends no request; this prepared reply then takes the failure path below.
    EndpointReply r { 0, {}, QStringLiteral("Invalid list id") };
    if (isValidServerId(id))
        r = co_await endpoint::get(m_source.path(id), m_source.fallback);
    if (!alive || !m_load.finish(*ticket))
        co_return;
    if (m_source.serverReason && r.refused()) {
        // The server's own reason (its `detail`), else the fallback.
        members.fail(r.error);
        co_return;
    }
    QString error = r.error;
    if (r.ok()) {
        if (const auto object = json::parseObject(r.body, &error)) {
            if (auto detail = LeadListDetail::fromJson(*object, &error)) {
                // Copied out first, because the detail is moved from on the next line.
                QList<LeadListRecord> rows = detail->listRecords;
                listDetail = std::move(*detail);
                members.take(std::move(rows));
                co_return;
            }
        }
        error = failure_text::unreadable(error, u"saved list unreadable:");
    }
    // Reached by failed requests and unreadable bodies alike.
    members.fail(m_source.failurePrefix + error);
    if (m_source.logFailure)
        qCDebug(lcApp).noquote() << errorMessage.peek();
}

QList<LeadListRecord> SavedListDetailController::filteredRecords() const
{
    return members.state.rows.peek();
}

void SavedListDetailController::onSearchChanged(const QString& text)
{
    members.applySearch(text);
}
