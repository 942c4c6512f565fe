/*
 * Downloads a server-built workbook and turns the outcome into either its bytes or a text for the
 * user. fetchWorkbook does the work and tests the answer in steps, from transport to status to
 * content; exportRefusal words a bad status and looksLikeWorkbook checks the bytes. Transport
 * errors and unexpected content types go to the debug log, not to the user.
 */
#include "service/contact_export_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/failure_text.h"
#include "utils/json.h"
#include "utils/log.h"

namespace {

// The general text is set first and replaced only for a 400 under ServerReason whose error is not
// null: {"error": "Too many rows"} gives Too many rows, while a list such as ["a","b"] is shown as
// its JSON text.
QString exportRefusal(const ApiResponse& r, ContactExportService::Refusal refusal)
{
    const auto state = failure_text::stateOfStatus(r.statusCode);
    QString message = state ? failure_text::sentence(*state) : QStringLiteral("Export failed (%1).").arg(r.statusCode);
    if (refusal == ContactExportService::Refusal::ServerReason && r.statusCode == 400) {
        if (const auto body = json::parseObject(r.body)) {
            const json::Value* error = json::Reader(*body).get("error");
            if (error && !error->is_null())
                message = error->is_string() ? json::toQString(error->get_string())
                                             : QString::fromUtf8(json::serialize(*error));
        }
    }
    return message;
}

} // namespace

// Only the first four bytes count, so an empty or shorter answer fails and the archive itself is
// not opened.
bool ContactExportService::looksLikeWorkbook(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

QCoro::Task<Result<QByteArray>> ContactExportService::fetchWorkbook(QString url, QString what, Refusal refusal)
{
    using Answer = Result<QByteArray>;
    const QString label = what.left(1).toUpper() + what.mid(1) + QStringLiteral(" export");
    const ApiResponse r = co_await ApiService().getFileRequest(std::move(url));
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << label << "fetch error:" << r.transportError;
        co_return Answer::failure(QStringLiteral("Could not download the %1 export.").arg(what));
    }
    if (r.statusCode != 200) {
        qCDebug(lcApp).noquote() << label << "HTTP" << r.statusCode << ":" << applog::loggedBody(r.body);
        co_return Answer::failure(exportRefusal(r, refusal));
    }
    // This test comes before the workbook one, which an empty body would also fail, so that the
    // user hears the more exact reason.
    if (r.body.isEmpty())
        co_return Answer::failure(QStringLiteral("Server returned an empty file."));
    if (!looksLikeWorkbook(r.body)) {
        qCDebug(lcApp).noquote() << label + QStringLiteral(":") << "the answer is not a workbook,"
                                 << r.header("Content-Type");
        co_return Answer::failure(QStringLiteral("Server returned an invalid file."));
    }
    co_return Answer { r.body, {} };
}

QCoro::Task<Result<QByteArray>> ContactExportService::downloadWorkbook(QString filterQuery, bool pageWise,
    QString searchQuery, QString section, qint64 total, int page, int pageSize) const
{
    co_return co_await fetchWorkbook(
        ApiPath::downloadContacts(filterQuery, pageWise, searchQuery, section, total, page, pageSize),
        QStringLiteral("contact"), Refusal::ServerReason);
}
