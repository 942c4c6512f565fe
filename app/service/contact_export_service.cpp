#include "service/contact_export_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/log.h"

namespace {

Result<QByteArray> exportFailure(QString message)
{
    Result<QByteArray> result;
    result.error = std::move(message);
    return result;
}

} // namespace

bool ContactExportService::looksLikeWorkbook(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

QCoro::Task<Result<QByteArray>> ContactExportService::downloadWorkbook(
    QString filterQuery, bool pageWise, QString searchQuery, QString section, qint64 total) const
{
    const ApiResponse r = co_await ApiService().getFileRequest(
        ApiPath::downloadContacts(filterQuery, pageWise, searchQuery, section, total));
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Contact export fetch error:" << r.transportError;
        co_return exportFailure(QStringLiteral("Could not download the contact export."));
    }
    if (r.statusCode == 200) {
        if (r.body.isEmpty())
            co_return exportFailure(QStringLiteral("Server returned an empty file."));
        if (!looksLikeWorkbook(r.body)) {
            qCDebug(lcApp) << "Contact export: the answer is not a workbook," << r.header("Content-Type");
            co_return exportFailure(QStringLiteral("Server returned an invalid file."));
        }
        co_return Result<QByteArray> { r.body, {} };
    }
    qCDebug(lcApp).noquote() << "Contact export HTTP" << r.statusCode << ":" << applog::loggedBody(r.body);
    QString message = QStringLiteral("Export failed (%1).").arg(r.statusCode);
    if (r.statusCode == 400) {
        if (const auto body = json::parseObject(r.body)) {
            const json::Value* error = json::Reader(*body).get("error");
            if (error && !error->is_null())
                message = error->is_string() ? json::toQString(error->get_string())
                                             : QString::fromUtf8(json::serialize(*error));
        }
    }
    co_return exportFailure(message);
}
