#include "service/invites_service.h"

#include "models/invites/invitation.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_export_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

namespace {

Result<QByteArray> inviteExportFailure(QString message)
{
    Result<QByteArray> result;
    result.error = std::move(message);
    return result;
}

} // namespace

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
    if (id <= 0)
        co_return EndpointReply { 0, {}, QStringLiteral("Invalid invite") };
    const ApiResponse r = co_await ApiService().resendInvite(ApiPath::resendInvite(id));
    co_return endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to resend invite"));
}

QCoro::Task<Result<QByteArray>> InvitesService::downloadExport()
{
    const ApiResponse r = co_await ApiService().getFileRequest(ApiPath::exportInvitations());
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Invite export fetch error:" << r.transportError;
        co_return inviteExportFailure(QStringLiteral("Could not download the invite export."));
    }
    if (r.statusCode != 200) {
        qCDebug(lcApp) << "Invite export HTTP" << r.statusCode;
        co_return inviteExportFailure(QStringLiteral("Export failed (%1).").arg(r.statusCode));
    }
    if (r.body.isEmpty())
        co_return inviteExportFailure(QStringLiteral("Server returned an empty file."));
    if (!ContactExportService::looksLikeWorkbook(r.body)) {
        qCDebug(lcApp) << "Invite export: the answer is not a workbook," << r.header("Content-Type");
        co_return inviteExportFailure(QStringLiteral("Server returned an invalid file."));
    }
    co_return Result<QByteArray> { r.body, {} };
}

QList<qint64> InvitesService::keptIds(const EndpointReply& reply)
{
    return endpoint::failedIds(reply);
}
