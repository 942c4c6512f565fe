#include "service/invoice_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

namespace {

// The invoice number as one path segment: component-encoded, and a segment
// of dots written encoded so no address normaliser takes it for "." or "..".
QString invoiceSegment(const QString& invoiceId)
{
    QString segment = query::encodeComponent(invoiceId);
    if (!segment.isEmpty() && segment.count(u'.') == segment.size())
        segment.replace(u'.', QStringLiteral("%2E"));
    return segment;
}

void invoiceQueryPairs(query::ListUrl& url, const InvoiceQuery& q)
{
    if (!q.status.isEmpty())
        url.param(QStringLiteral("status"), q.status);
    if (q.dueAfter)
        url.param(QStringLiteral("due_date_after"), InvoiceService::dateText(*q.dueAfter));
    if (q.dueBefore)
        url.param(QStringLiteral("due_date_before"), InvoiceService::dateText(*q.dueBefore));
}

// The reason of a refused call, for the debug log.
QString invoiceStatusText(const EndpointReply& reply)
{
    return reply.unanswered() ? reply.error : QString::number(reply.status);
}

} // namespace

QString InvoiceService::dateText(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString InvoiceService::listUrl(int page, const InvoiceQuery& q, const QString& search)
{
    query::ListUrl url(ApiPath::invoiceList());
    url.param(QStringLiteral("ordering"), QStringLiteral("-created_on"));
    url.param(QStringLiteral("all"), QStringLiteral("false"));
    url.page(page).pageSize(kPageSize);
    invoiceQueryPairs(url, q);
    url.search(search);
    return url.toString();
}

QString InvoiceService::statsUrl(const InvoiceQuery& q)
{
    query::ListUrl url(ApiPath::invoiceStats());
    invoiceQueryPairs(url, q);
    return url.toString();
}

QString InvoiceService::pdfUrl(const QString& invoiceId)
{
    return ApiPath::invoiceList() + invoiceSegment(invoiceId) + QStringLiteral("/download-pdf/");
}

QString InvoiceService::deleteUrl(const QString& invoiceId)
{
    return ApiPath::invoiceList() + invoiceSegment(invoiceId) + QStringLiteral("/");
}

QCoro::Task<Result<InvoiceStatsModel>> InvoiceService::fetchStats(InvoiceQuery q)
{
    const EndpointReply reply = co_await endpoint::get(statsUrl(q), QStringLiteral("Failed to load invoice figures"));
    if (!reply.ok())
        co_return Result<InvoiceStatsModel>::failure(reply.error);
    QString error;
    std::optional<InvoiceStatsModel> read = InvoiceStatsModel::fromBytes(reply.body, &error);
    if (!read)
        co_return Result<InvoiceStatsModel>::failure(error);
    co_return Result<InvoiceStatsModel> { std::move(read), {} };
}

QCoro::Task<Result<InvoiceModel>> InvoiceService::createInvoice(json::Object body)
{
    const ApiResponse r = co_await ApiService().postRequest(json::Value(std::move(body)), ApiPath::invoiceList(), true);
    const EndpointReply reply = endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to submit invoice"));
    if (reply.unanswered())
        co_return Result<InvoiceModel>::failure(reply.error);
    if (!reply.ok())
        co_return Result<InvoiceModel>::failure(QStringLiteral("Failed to submit invoice: %1").arg(reply.status));
    QString error;
    std::optional<InvoiceModel> read = InvoiceModel::fromBytes(reply.body, &error);
    if (!read)
        co_return Result<InvoiceModel>::failure(error);
    co_return Result<InvoiceModel> { std::move(read), {} };
}

QCoro::Task<Result<QByteArray>> InvoiceService::downloadPdf(QString invoiceId)
{
    const ApiResponse r = co_await ApiService().getFileRequest(pdfUrl(invoiceId));
    const EndpointReply reply = endpoint::judge(r, { 200 }, QStringLiteral("PDF download failed"));
    if (reply.unanswered())
        co_return Result<QByteArray>::failure(reply.error);
    if (!reply.ok())
        co_return Result<QByteArray>::failure(QStringLiteral("PDF download failed: %1").arg(reply.status));
    co_return Result<QByteArray> { reply.body, {} };
}

QCoro::Task<EndpointReply> InvoiceService::deleteInvoice(QString invoiceId)
{
    EndpointReply reply = co_await endpoint::remove(deleteUrl(invoiceId), QStringLiteral("Delete failed"));
    if (reply.refused())
        reply.error = QStringLiteral("Delete failed: %1").arg(reply.status);
    co_return reply;
}

QCoro::Task<Result<QString>> InvoiceService::fetchGeneratedInvoiceId()
{
    const EndpointReply reply = co_await endpoint::get(ApiPath::generateInvoiceId(), QStringLiteral("Failed"));
    if (reply.unanswered())
        co_return Result<QString>::failure(reply.error);
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "generate-invoice-id answered" << invoiceStatusText(reply);
        co_return Result<QString> { QString(), {} };
    }
    QString error;
    const std::optional<json::Object> o = json::parseObject(reply.body, &error);
    if (!o)
        co_return Result<QString>::failure(error);
    co_return Result<QString> { json::Reader(*o).looseText("invoice_id").value_or(QString()), {} };
}

QCoro::Task<Result<QList<CurrencyModel>>> InvoiceService::fetchCurrencies()
{
    const EndpointReply reply = co_await endpoint::get(ApiPath::getCurrencies(), QStringLiteral("Failed"));
    if (reply.unanswered())
        co_return Result<QList<CurrencyModel>>::failure(reply.error);
    if (!reply.ok())
        co_return Result<QList<CurrencyModel>> { QList<CurrencyModel>(), {} };
    QString error;
    std::optional<QList<CurrencyModel>> read = CurrencyModel::listFromBytes(reply.body, &error);
    if (!read)
        co_return Result<QList<CurrencyModel>>::failure(error);
    co_return Result<QList<CurrencyModel>> { std::move(read), {} };
}

QCoro::Task<Result<QList<ProductCatalogModel>>> InvoiceService::fetchProducts()
{
    const EndpointReply reply = co_await endpoint::get(ApiPath::getProducts(), QStringLiteral("Failed"));
    if (reply.unanswered())
        co_return Result<QList<ProductCatalogModel>>::failure(reply.error);
    if (!reply.ok())
        co_return Result<QList<ProductCatalogModel>> { QList<ProductCatalogModel>(), {} };
    QString error;
    std::optional<ProductCatalogResponse> read = ProductCatalogResponse::fromBytes(reply.body, &error);
    if (!read)
        co_return Result<QList<ProductCatalogModel>>::failure(error);
    co_return Result<QList<ProductCatalogModel>> { std::move(read->results), {} };
}
