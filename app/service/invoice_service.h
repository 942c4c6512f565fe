#pragma once

// The invoice, product-catalogue and currency endpoints. No state: every
// call is a static function. A list page or the key figures answered with
// another status than 200 are a failure with the toast text, never an empty
// page or figures of 0. Invoice numbers go into their one path segment
// percent-encoded (a slash, and the dots of a "." or ".." segment, too).

#include "core/list_state.h"
#include "models/invoices/invoice.h"
#include "service/endpoint.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct InvoiceQuery {
    QString status; // "Pending", "Paid" or empty
    std::optional<QDate> dueAfter;
    std::optional<QDate> dueBefore;
};

class InvoiceService {
public:
    static constexpr int kPageSize = core::kPageSize;

    // ordering, all, page, page_size, then status, the two due-date bounds
    // and the search only when given.
    static QString listUrl(int page, const InvoiceQuery& query, const QString& search);
    // The bare path, or only the given keys of status and the bounds.
    static QString statsUrl(const InvoiceQuery& query);
    static QString pdfUrl(const QString& invoiceId);
    static QString deleteUrl(const QString& invoiceId);

    static QCoro::Task<Result<InvoiceStatsModel>> fetchStats(InvoiceQuery query);
    // 200 or 201: the invoice as stored; else "Failed to submit invoice: <status>".
    static QCoro::Task<Result<InvoiceModel>> createInvoice(json::Object body);
    // The PDF's bytes; else "PDF download failed: <status>".
    static QCoro::Task<Result<QByteArray>> downloadPdf(QString invoiceId);
    // 200 or 204; else "Delete failed: <status>".
    static QCoro::Task<EndpointReply> deleteInvoice(QString invoiceId);
    // The proposed number; empty for another status than 200. A failure only
    // when no answer came or a 200 could not be read.
    static QCoro::Task<Result<QString>> fetchGeneratedInvoiceId();
    static QCoro::Task<Result<QList<CurrencyModel>>> fetchCurrencies();
    static QCoro::Task<Result<QList<ProductCatalogModel>>> fetchProducts();

    // "yyyy-MM-dd".
    static QString dateText(const QDate& date);
};
