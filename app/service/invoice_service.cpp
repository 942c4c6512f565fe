/*
 * Builds the invoice addresses, makes the calls and turns their answers into typed results. The
 * list and the figures take their filters from the same helper, so both can be asked for the same
 * selection. What a refusal means depends on the call: a failure for the figures, the creation,
 * the PDF and the delete, but an empty value for the catalogues and the proposed number.
 */
#include "service/invoice_service.h"

#include "models/paged_read.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/failure_text.h"
#include "utils/log.h"
#include "utils/query_encoder.h"

namespace {

// The invoice number as one path segment: component-encoded, and a segment
// of dots written encoded so no address normaliser takes it for "." or "..".
QString invoiceSegment(const QString& invoiceId)
{
    // Component encoding leaves dots alone, so they need their own step. "INV/7" becomes "INV%2F7"
    // and ".." becomes "%2E%2E", while "1.2" stays as it is, because one dot does not match a size
    // of three.
    QString segment = query::encodeComponent(invoiceId);
    if (!segment.isEmpty() && segment.count(u'.') == segment.size())
        segment.replace(u'.', QStringLiteral("%2E"));
    return segment;
}

// What `read(body, &error)` makes of an answer's body, or why it could not.
template <class T, class Read> Result<T> invoiceRead(const QByteArray& body, Read read)
{
    // The caller names T, as it cannot be deduced from `read`. An empty optional means failure:
    // the reader's words in `error` go to the log after the prefix, and the result holds the
    // general sentence.
    QString error;
    std::optional<T> value = read(body, &error);
    if (!value)
        return Result<T>::failure(failure_text::unreadable(error, u"invoice answer unreadable:"));
    return Result<T> { std::move(value), {} };
}

// A catalogue the invoice form picks from (currencies, products): an
// unanswered call fails, a refused one reads as an empty list, an answer is
// read by `read`.
template <class T, class Read> QCoro::Task<Result<QList<T>>> invoiceCatalogue(QString url, Read read)
{
    const EndpointReply reply = co_await endpoint::get(std::move(url), QStringLiteral("Failed"));
    // This test has to come first: an unanswered call is not ok either, and the next test would
    // show a lost connection as an empty catalogue. So no connection fails, a 403 gives an empty
    // list, and a 200 with broken JSON fails.
    if (reply.unanswered())
        co_return Result<QList<T>>::failure(reply.error);
    if (!reply.ok())
        co_return Result<QList<T>> { QList<T>(), {} };
    co_return invoiceRead<QList<T>>(reply.body, read);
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
    // Zero-padded and free of the locale: year 2024, month 3, day 5 gives "2024-03-05". An invalid
    // QDate reports 0 for its parts and would give "0000-00-00", so leave a bound unset instead.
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
    // The segment is joined straight on, so the list path has to end in a slash: "INV/7" adds
    // "INV%2F7/download-pdf/".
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
    // A figures answer of megabytes (a currency symbol of a hostile server)
    // is read where the window does not wait for it, as a large list page is.
    paged::BodyRead<InvoiceStatsModel> read
        = co_await paged::readBody<InvoiceStatsModel>(reply.body, &InvoiceStatsModel::fromBytes);
    if (!read.page)
        co_return Result<InvoiceStatsModel>::failure(read.error);
    co_return Result<InvoiceStatsModel> { std::move(read.page), {} };
}

QCoro::Task<Result<InvoiceModel>> InvoiceService::createInvoice(json::Object body)
{
    const ApiResponse r = co_await ApiService().postRequest(json::Value(std::move(body)), ApiPath::invoiceList(), true);
    const EndpointReply reply = endpoint::judge(r, { 200, 201 }, QStringLiteral("Failed to submit invoice"));
    // Without an answer there is no server status for the text below, so the reply's own words are
    // used. An unreadable 201 ends as a failure too, although the server had accepted the invoice.
    if (reply.unanswered())
        co_return Result<InvoiceModel>::failure(reply.error);
    if (!reply.ok())
        co_return Result<InvoiceModel>::failure(QStringLiteral("Failed to submit invoice: %1").arg(reply.status));
    co_return invoiceRead<InvoiceModel>(reply.body, &InvoiceModel::fromBytes);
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
    // Only a refusal is reworded, a 404 to "Delete failed: 404"; other failures keep their words,
    // and the status stays in the reply.
    if (reply.refused())
        reply.error = QStringLiteral("Delete failed: %1").arg(reply.status);
    co_return reply;
}

QCoro::Task<Result<QString>> InvoiceService::fetchGeneratedInvoiceId()
{
    const EndpointReply reply = co_await endpoint::get(ApiPath::generateInvoiceId(), QStringLiteral("Failed"));
    if (reply.unanswered())
        co_return Result<QString>::failure(reply.error);
    // A good result may hold an empty string: after a refusal, or when a 200 yields no
    // "invoice_id". The caller has to read that as no proposal.
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "generate-invoice-id answered" << invoiceStatusText(reply);
        co_return Result<QString> { QString(), {} };
    }
    QString error;
    const std::optional<json::Object> o = json::parseObject(reply.body, &error);
    if (!o)
        co_return Result<QString>::failure(failure_text::unreadable(error, u"generate-invoice-id:"));
    co_return Result<QString> { json::Reader(*o).looseText("invoice_id").value_or(QString()), {} };
}

QCoro::Task<Result<QList<CurrencyModel>>> InvoiceService::fetchCurrencies()
{
    // Not a coroutine itself: it hands on the catalogue's task, which owns the address because
    // `url` is taken by value.
    return invoiceCatalogue<CurrencyModel>(ApiPath::getCurrencies(), &CurrencyModel::listFromBytes);
}

QCoro::Task<Result<QList<ProductCatalogModel>>> InvoiceService::fetchProducts()
{
    // The products come wrapped in a page object, so the lambda takes out `results` to fit
    // `invoiceCatalogue`. It captures nothing, so the running task depends on no local of this
    // function.
    return invoiceCatalogue<ProductCatalogModel>(ApiPath::getProducts(), [](const QByteArray& body, QString* error) {
        std::optional<ProductCatalogResponse> page = ProductCatalogResponse::fromBytes(body, error);
        return page ? std::optional<QList<ProductCatalogModel>>(std::move(page->results)) : std::nullopt;
    });
}
