#pragma once

// Invoices as the invoice list, the key figures, the product catalogue and
// the currency list answer them, read tolerantly: a missing or null key is
// its default, a text stands wherever its number may ("12" for 12), and a
// value that is no whole number where an integer stands (12.5, "12.0") is 0.
// A nested object or a list of another kind (a `created_by` of 7, an
// `invoice_products` that is no list of objects) fails the record.

#include "utils/json.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

enum class InvoiceStatus { overdue, pending, paid, unknown };

namespace invoice_status {
// "Overdue", "Pending", "Paid", "Unknown".
QString label(InvoiceStatus status);
// "overdue", "pending" or "paid" in any case; anything else is unknown.
InvoiceStatus fromApi(const std::optional<QString>& text);
} // namespace invoice_status

struct InvoiceCurrency {
    qint64 id = 0;
    QString symbol = QStringLiteral("₹");
    std::optional<QString> name;
};

struct InvoiceClientDetails {
    qint64 id = 0;
    QString name;
    std::optional<QString> email;
};

struct InvoiceCreatedBy {
    qint64 id = 0;
    QString name;
};

struct InvoiceProduct {
    qint64 id = 0;
    QString productName;
    qint64 product = 0;
    double quantity = 0;
    double unitPrice = 0;
    double tax = 0;
    double discount = 0;
};

struct InvoiceModel {
    QString invoiceId;
    double amount = 0;
    // A time without a zone is local (made in the system's zone, as
    // locale_format::parseIso8601InSystemZone says); one with "Z" or an
    // offset is kept in UTC, so its calendar day is the one written.
    std::optional<QDateTime> dueDate;
    std::optional<QDateTime> createdOn;
    InvoiceStatus status = InvoiceStatus::unknown;
    QString clientType;
    InvoiceCurrency currency;
    InvoiceClientDetails clientDetails;
    std::optional<InvoiceCreatedBy> createdBy;
    double taxAmount = 0;
    double discount = 0;
    std::optional<QString> description;
    QList<InvoiceProduct> invoiceProducts;

    static std::optional<InvoiceModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<InvoiceModel> fromBytes(const QByteArray& body, QString* error = nullptr);
};

// A row of the list without its number or its amount (missing, null, or a
// value that is no number), with a status or currency symbol that is no
// text, or one that cannot be read, is left out and counted in
// `unreadable`; the rows beside it stay. A `results` that is no list fails
// the page.
struct InvoiceListResponse {
    qint64 count = 0;
    QString next;
    QList<InvoiceModel> results;
    qint64 unreadable = 0;

    static std::optional<InvoiceListResponse> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<InvoiceListResponse> fromBytes(const QByteArray& body, QString* error = nullptr);
};

struct InvoiceStatsModel {
    // A figure the answer did not hold as a number is NaN (and the count
    // -1): shown as "—", never as a zero.
    double totalOutstanding = 0;
    double totalPaid = 0;
    double totalOverdue = 0;
    qint64 totalCount = 0;
    QString currencySymbol = QStringLiteral("₹");

    static std::optional<InvoiceStatsModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<InvoiceStatsModel> fromBytes(const QByteArray& body, QString* error = nullptr);
};

struct ProductCatalogCurrency {
    qint64 id = 0;
    QString name;
    QString symbol = QStringLiteral("₹");
    double conversionRate = 0;
};

struct ProductCatalogModel {
    qint64 id = 0;
    QString name;
    double price = 0;
    double convertedPrice = 0;
    std::optional<QString> description;
    ProductCatalogCurrency currency;

    static std::optional<ProductCatalogModel> fromJson(const json::Object& object, QString* error = nullptr);
};

struct ProductCatalogResponse {
    qint64 count = 0;
    QList<ProductCatalogModel> results;

    static std::optional<ProductCatalogResponse> fromBytes(const QByteArray& body, QString* error = nullptr);
};

struct CurrencyModel {
    qint64 id = 0;
    QString code;
    QString name;
    QString symbol;
    bool enabled = false;

    // "INR — Indian Rupee (₹)".
    QString displayLabel() const;

    static std::optional<CurrencyModel> fromJson(const json::Object& object, QString* error = nullptr);
    // The currency list: a JSON array of objects, in server order.
    static std::optional<QList<CurrencyModel>> listFromBytes(const QByteArray& body, QString* error = nullptr);
};

namespace invoice_format {

// The symbol directly followed by the amount with two decimals, "." and no
// grouping: "₹1234.50".
QString money(const QString& symbol, double amount);
// "05 Mar 2026" (English month abbreviations, whatever the locale).
QString cardDate(const QDate& date);
// "5 Mar 2026".
QString shortDate(const QDate& date);
// The calendar day of a time as read.
QDate dayOf(const QDateTime& value);

// The badge of a card: "• Due today", "• Due in 3d", "• 2d overdue",
// "• Paid", "• Pending" (no due date) … for `today`; an invoice marked
// overdue whose day has not passed reads "• Overdue".
QString badgeText(const InvoiceModel& invoice, const QDate& today);
// The detail's timing badge: "3d overdue", "Due today", "Due in 2d"; empty
// when it has none (no due date, or paid).
QString timingText(const InvoiceModel& invoice, const QDate& today);
// A quantity without a fraction as a whole number (2.0 is "2"), else as the
// real number ("1.5").
QString quantity(double value);

} // namespace invoice_format
