/*
 * Builds the invitation list's address and makes the calls that send, delete, resend and export.
 * Nothing is kept between calls: the requests made here use a temporary ApiService, which lives
 * until the awaited answer is in. A bulk delete takes two steps, since a reply judged good can
 * still list ids that stayed; pass it to `keptIds`.
 */
#include "service/invites_service.h"

#include "models/invites/invitation.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_export_service.h"
#include "utils/query_encoder.h"

QString InvitesService::listUrl(int page, const QString& search, const QString& status)
{
    query::ListUrl url(ApiPath::getInvites());
    url.page(page).pageSize(invite::kPageSize).search(search);
    if (!status.isEmpty())
        url.param(QStringLiteral("status"), status);
    return url.toString();
}

QCoro::Task<EndpointReply> InvitesService::send(json::Object body)
{
    const ApiResponse r = co_await ApiService().postRequest(json::Value(std::move(body)), ApiPath::sendInvites(), true);
    co_return endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to send invitations"));
}

QCoro::Task<EndpointReply> InvitesService::bulkDelete(QList<qint64> ids)
{
    // Ids 4 and 9 give {"ids": [4, 9]}; order and duplicates stay, and an empty list is sent as
    // [].
    json::Array list;
    for (qint64 id : ids)
        list.push_back(id);
    json::Object body;
    body["ids"] = std::move(list);
    const ApiResponse r
        = co_await ApiService().postRequest(json::Value(std::move(body)), ApiPath::bulkDeleteInvites(), true);
    co_return endpoint::judge(r, { 200, 204 }, QStringLiteral("Failed to delete invites"));
}

QCoro::Task<EndpointReply> InvitesService::resend(qint64 id)
{
    // An id of 0 or less sends nothing; the reply has status 0, which no HTTP answer carries, and
    // its own text.
    if (id <= 0)
        co_return EndpointReply { 0, {}, QStringLiteral("Invalid invite") };
    const ApiResponse r = co_await ApiService().resendInvite(ApiPath::resendInvite(id));
    co_return endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to resend invite"));
}

QCoro::Task<Result<QByteArray>> InvitesService::downloadExport()
{
    co_return co_await ContactExportService::fetchWorkbook(
        ApiPath::exportInvitations(), QStringLiteral("invite"), ContactExportService::Refusal::Status);
}

QList<qint64> InvitesService::keptIds(const EndpointReply& reply)
{
    return endpoint::failedIds(reply);
}
