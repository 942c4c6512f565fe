#include "models/invoices/invoice.h"

#include "models/paged_response.h"
#include "models/record_bytes.h"
#include "models/record_rows.h"

#include "utils/conversions.h"
#include "utils/json_lenient.h"
#include "utils/json_nested_rows.h"
#include "utils/locale_format.h"
#include "utils/value_formatters.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The tolerant readers every invoice key goes through; `pool` holds the
// texts that repeat down a page (a status, a client, a currency).
QString invoiceText(const json::Reader& r, std::string_view key, json::TextPool* pool = nullptr)
{
    return r.looseText(key, pool).value_or(QString());
}

// Each key read in one pass over a record's members.
const json::KeyTable& invoiceKeys()
{
    static const json::KeyTable keys { "invoice_id", "amount", "due_date", "created_on", "status", "client_type",
        "currency", "client_details", "created_by", "tax_amount", "discount", "description", "invoice_products" };
    return keys;
}
const json::KeyTable& invoiceCurrencyKeys()
{
    static const json::KeyTable keys { "id", "symbol", "name" };
    return keys;
}
const json::KeyTable& invoicePersonKeys()
{
    static const json::KeyTable keys { "id", "name", "email" };
    return keys;
}
const json::KeyTable& invoiceProductKeys()
{
    static const json::KeyTable keys { "id", "product_name", "product", "quantity", "unit_price", "tax", "discount" };
    return keys;
}

double invoiceReal(const json::Reader& r, std::string_view key)
{
    return json::lenientDouble(r, key);
}

// The dates of one page by their texts as sent: due days repeat down a page,
// and a day without a zone costs a look-up in the system's zone to make.
class InvoiceDates {
public:
    std::optional<QDateTime> read(std::string_view utf8)
    {
        const QByteArray key = QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size()));
        if (const auto it = m_read.constFind(key); it != m_read.constEnd())
            return *it;
        const std::optional<QDateTime> at = locale_format::parseTrimmedIso8601InSystemZone(utf8);
        if (m_read.size() < kKept)
            m_read.insert(QByteArray(utf8.data(), qsizetype(utf8.size())), at);
        return at;
    }

private:
    static constexpr qsizetype kKept = 256;
    QHash<QByteArray, std::optional<QDateTime>> m_read;
};

// Whether a date's text, as sent, may be read as one: a date starts (past
// its leading blanks) with a sign or a digit, of any script (a byte past
// ASCII is left to the parse). A text of megabytes sent where a date goes
// is turned down here, before it is decoded, copied and trimmed for nothing.
bool invoiceMayBeDate(std::string_view utf8)
{
    for (const char c : utf8) {
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            continue;
        return (static_cast<unsigned char>(c) >= 0x80) || c == '+' || c == '-' || (c >= '0' && c <= '9');
    }
    return false;
}

std::optional<QDateTime> invoiceDate(const json::Reader& r, std::string_view key, InvoiceDates* dates)
{
    // A text is read from its bytes where it lies: most rows carry two dates,
    // and a text made of each was a fifth of the row's reading.
    if (const std::optional<std::string_view> sent = r.textView(key)) {
        if (!invoiceMayBeDate(*sent))
            return std::nullopt;
        // Shown and compared only: a zoneless time is made in the system's
        // zone once looked up, not by asking the C library per value.
        return dates ? dates->read(*sent) : locale_format::parseTrimmedIso8601InSystemZone(*sent);
    }
    // A number sent where a date goes is read as its text.
    const std::optional<QString> text = r.looseText(key);
    if (!text)
        return std::nullopt;
    return locale_format::parseIso8601InSystemZone(text->trimmed());
}

bool invoiceFailed(const json::Reader& r, QString* error)
{
    if (!r.failed())
        return false;
    if (error)
        *error = r.error();
    return true;
}

void invoiceSetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Each element of a list key read by `read`; a list key of another kind, or
// an element that is no object or cannot be read, fails the whole list.
template <class T, class Read>
std::optional<QList<T>> invoiceObjects(const json::Reader& r, std::string_view key, Read read, QString* error)
{
    QList<T> out;
    const json::Array* list = r.array(key);
    if (invoiceFailed(r, error))
        return std::nullopt;
    if (!list)
        return out;
    out.reserve(qsizetype(list->size()));
    for (const json::Value& item : *list) {
        if (!item.is_object()) {
            invoiceSetError(error,
                QString::fromUtf8(key.data(), qsizetype(key.size())) + QStringLiteral(": expected a list of objects"));
            return std::nullopt;
        }
        std::optional<T> row = read(item.get_object(), error);
        if (!row)
            return std::nullopt;
        out.append(std::move(*row));
    }
    return out;
}

// `pool`: the texts of the page read so far (the catalogue's product names
// repeat from invoice to invoice).
std::optional<InvoiceProduct> invoiceProductRead(const json::Reader& r, json::TextPool* pool, QString* error)
{
    InvoiceProduct p;
    p.id = r.wholeInteger("id");
    p.productName = invoiceText(r, "product_name", pool);
    p.product = r.wholeInteger("product");
    p.quantity = invoiceReal(r, "quantity");
    p.unitPrice = invoiceReal(r, "unit_price");
    p.tax = invoiceReal(r, "tax");
    p.discount = invoiceReal(r, "discount");
    if (invoiceFailed(r, error))
        return std::nullopt;
    return p;
}

std::optional<InvoiceProduct> invoiceProductFrom(const json::Object& object, json::TextPool* pool, QString* error)
{
    return invoiceProductRead(json::Reader(object, invoiceProductKeys(), json::Rule::Lenient), pool, error);
}

// An invoice record keeps texts and numbers only: the body is parsed into
// the call's arena rather than node by node into the heap.
template <class T> std::optional<T> invoiceFromBody(const QByteArray& body, QString* error)
{
    return readTransientRecord<T>(body, error);
}

const char* const kInvoiceMonths[]
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

QString invoiceMonth(const QDate& date)
{
    return QString::fromLatin1(kInvoiceMonths[(date.month() - 1) % 12]);
}

} // namespace

namespace invoice_status {

QString label(InvoiceStatus status)
{
    switch (status) {
    case InvoiceStatus::overdue:
        return QStringLiteral("Overdue");
    case InvoiceStatus::pending:
        return QStringLiteral("Pending");
    case InvoiceStatus::paid:
        return QStringLiteral("Paid");
    case InvoiceStatus::unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

InvoiceStatus fromApi(const std::optional<QString>& text)
{
    if (!text)
        return InvoiceStatus::unknown;
    // An ASCII text is compared as it is, without a lower-case copy made
    // per row; any other goes through toLower, whose full mappings decide.
    const auto is = [](QStringView s, QLatin1StringView word) {
        if (s.size() != word.size())
            return false;
        for (qsizetype i = 0; i < s.size(); ++i) {
            char16_t c = s[i].unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
            if (c != char16_t(word[i].unicode()))
                return false;
        }
        return true;
    };
    const bool ascii = std::all_of(text->cbegin(), text->cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QString lower = ascii ? QString() : text->toLower();
    const QStringView s = ascii ? QStringView(*text) : QStringView(lower);
    if (is(s, QLatin1StringView("overdue")))
        return InvoiceStatus::overdue;
    if (is(s, QLatin1StringView("pending")))
        return InvoiceStatus::pending;
    if (is(s, QLatin1StringView("paid")))
        return InvoiceStatus::paid;
    return InvoiceStatus::unknown;
}

} // namespace invoice_status

namespace {

// What a row of the list cannot be shown without: its number (a text, or a
// number as its text) and its amount (a number, or a text of one, as the
// server sends stored decimals). Empty when the row has both, with its
// number in `invoiceId` and its amount in `amount`; else why not.
QString invoiceRowLacks(const json::Reader& r, QString* invoiceId, double* amountRead)
{
    // Kinds are looked at without `get`, which copies a text still in the
    // page into its value.
    if (!r.textView("invoice_id")) {
        const json::Value* id = r.get("invoice_id");
        if (!id || !id->is_number())
            return QStringLiteral("invoice_id: expected a text");
    }
    *invoiceId = r.looseText("invoice_id").value_or(QString());
    if (invoiceId->trimmed().isEmpty())
        return QStringLiteral("invoice_id: expected a text");
    const json::Value* amount = r.get("amount");
    bool ok = amount && amount->is_number();
    double value = ok ? json::lenientDouble(amount) : 0;
    if (amount && amount->is_string()) {
        const std::optional<double> text = json::textNumber(*amount);
        ok = text.has_value();
        value = text.value_or(0);
    }
    if (!ok || !std::isfinite(value))
        return QStringLiteral("amount: expected a number");
    *amountRead = value;
    // What the card shows beside the amount: a status or a currency symbol
    // of another kind than text is no status or symbol to show.
    if (!r.textView("status"))
        if (const json::Value* status = r.get("status"); status && !status->is_null())
            return QStringLiteral("status: expected a text");
    if (const json::Value* currency = r.get("currency"); currency && currency->is_object()) {
        const json::Value* symbol = currency->get_object().if_contains("symbol");
        if (symbol && !symbol->is_null() && !symbol->is_string())
            return QStringLiteral("currency.symbol: expected a text");
    }
    return {};
}

// A single invoice (a form's or a detail's) is read leniently; a row of the
// list is one only with what invoiceRowLacks names.
enum class InvoiceRow { Alone, OfList };

// The lines of the row being read, read as they were parsed (before the
// row): the lines, or why the list cannot be read (its first fault).
struct InvoiceLinesRead {
    QList<InvoiceProduct> lines;
    std::optional<QString> fault;
    qsizetype lastSize = 0; // how many the row before had, as many made room for

    void begin()
    {
        lines.clear();
        lines.reserve(std::min<qsizetype>(lastSize, 1000));
        fault.reset();
    }
};

// One invoice from `r` (Rule::Lenient over invoiceKeys()); `dates` those
// of the page read so far, `lines` its lines where they were read as parsed.
std::optional<InvoiceModel> readInvoice(const json::Reader& r, json::TextPool* pool, QString* error,
    InvoiceRow row = InvoiceRow::Alone, InvoiceDates* dates = nullptr, InvoiceLinesRead* lines = nullptr)
{
    InvoiceModel m;
    if (row == InvoiceRow::OfList) {
        // The number and the amount checked there are the row's: each is
        // read once.
        if (const QString lacks = invoiceRowLacks(r, &m.invoiceId, &m.amount); !lacks.isEmpty()) {
            invoiceSetError(error, lacks);
            return std::nullopt;
        }
    } else {
        m.invoiceId = invoiceText(r, "invoice_id");
        m.amount = invoiceReal(r, "amount");
    }
    // Due days repeat down a page; creation times mostly do not.
    m.dueDate = invoiceDate(r, "due_date", dates);
    m.createdOn = invoiceDate(r, "created_on", nullptr);
    m.status = invoice_status::fromApi(r.looseText("status", pool));
    m.clientType = invoiceText(r, "client_type", pool);
    if (const json::Reader c = r.child("currency", invoiceCurrencyKeys()); c.isObject()) {
        m.currency.id = c.wholeInteger("id");
        m.currency.symbol = c.looseText("symbol", pool).value_or(QStringLiteral("₹"));
        m.currency.name = c.looseText("name", pool);
    }
    if (const json::Reader c = r.child("client_details", invoicePersonKeys()); c.isObject()) {
        m.clientDetails.id = c.wholeInteger("id");
        m.clientDetails.name = invoiceText(c, "name", pool);
        m.clientDetails.email = c.looseText("email", pool);
    }
    if (const json::Reader c = r.child("created_by", invoicePersonKeys()); c.isObject())
        m.createdBy = InvoiceCreatedBy { c.wholeInteger("id"), invoiceText(c, "name", pool) };
    m.taxAmount = invoiceReal(r, "tax_amount");
    m.discount = invoiceReal(r, "discount");
    m.description = r.looseText("description");
    if (invoiceFailed(r, error))
        return std::nullopt;
    if (lines) {
        // The row holds an empty list where its lines were, or what it sent
        // there instead.
        const json::Array* list = r.array("invoice_products");
        if (invoiceFailed(r, error))
            return std::nullopt;
        if (!list)
            return m;
        if (lines->fault) {
            invoiceSetError(error, *lines->fault);
            return std::nullopt;
        }
        lines->lastSize = lines->lines.size();
        m.invoiceProducts = std::move(lines->lines);
        return m;
    }
    auto products = invoiceObjects<InvoiceProduct>(
        r, "invoice_products", [pool](const json::Object& o, QString* e) { return invoiceProductFrom(o, pool, e); },
        error);
    if (!products)
        return std::nullopt;
    m.invoiceProducts = std::move(*products);
    return m;
}

} // namespace

std::optional<InvoiceModel> InvoiceModel::fromJson(const json::Object& object, QString* error)
{
    return readInvoice(json::Reader(object, invoiceKeys(), json::Rule::Lenient), nullptr, error);
}

std::optional<InvoiceModel> InvoiceModel::fromBytes(const QByteArray& body, QString* error)
{
    return invoiceFromBody<InvoiceModel>(body, error);
}

std::optional<InvoiceListResponse> InvoiceListResponse::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Lenient);
    InvoiceListResponse page;
    page.count = r.wholeInteger("count");
    page.next = invoiceText(r, "next");
    const json::Array* rows = r.array("results");
    if (invoiceFailed(r, error))
        return std::nullopt;
    if (!rows)
        return page;
    json::TextPool pool;
    InvoiceDates dates;
    QString first;
    page.unreadable = record_rows::readKept(
        *rows, "results",
        [&pool, &dates](const json::Object& o, QString* e) {
            return readInvoice(
                json::Reader(o, invoiceKeys(), json::Rule::Lenient), &pool, e, InvoiceRow::OfList, &dates);
        },
        page.results, &first);
    if (page.unreadable > 0)
        paged::logUnreadable(first);
    return page;
}

std::optional<InvoiceListResponse> InvoiceListResponse::fromBytes(const QByteArray& body, QString* error)
{
    // The rows are read as the parser meets them, from the page's own text;
    // the envelope, read last, fails the page as the page read whole does.
    // A row that cannot be read is left out and counted.
    InvoiceListResponse page;
    json::TextPool pool;
    InvoiceDates dates;
    InvoiceLinesRead lines;
    bool envelopeRead = false;
    QString first;
    const auto leaveOut = [&](const QString& why) {
        if (page.unreadable++ == 0)
            first = why;
    };
    const json::PageSinks sinks {
        [&](const json::Reader& row, std::size_t i) {
            QString why;
            if (std::optional<InvoiceModel> invoice = readInvoice(row, &pool, &why, InvoiceRow::OfList, &dates, &lines))
                page.results.append(std::move(*invoice));
            else
                leaveOut(record_rows::rowFailure("results", i, true, why, record_rows::Naming::Dotted));
        },
        [&](std::size_t i) { leaveOut(record_rows::rowFailure("results", i, false, {}, record_rows::Naming::Dotted)); },
        [&](std::size_t rows) { page.results.reserve(qsizetype(std::min<std::size_t>(rows, 2000))); },
        [&](const json::Object& envelope) {
            const json::Reader r(envelope, json::Rule::Lenient);
            page.count = r.wholeInteger("count");
            page.next = invoiceText(r, "next");
            r.array("results");
            envelopeRead = !invoiceFailed(r, error);
        },
    };
    // A row's lines are read as they are parsed too, not built as objects
    // to be read after.
    const json::NestedRowSinks lineSinks {
        "invoice_products",
        &invoiceProductKeys(),
        [&] { lines.begin(); },
        [&](const json::Reader& line, std::size_t) {
            if (lines.fault)
                return;
            QString why;
            if (std::optional<InvoiceProduct> p = invoiceProductRead(line, &pool, &why))
                lines.lines.append(std::move(*p));
            else
                lines.fault = why;
        },
        [&](std::size_t) {
            if (!lines.fault)
                lines.fault = QStringLiteral("invoice_products: expected a list of objects");
        },
    };
    const json::PageRead status
        = json::readTransientPage(body, "results", invoiceKeys(), json::Rule::Lenient, sinks, lineSinks, error);
    if (status == json::PageRead::RowsTwice) // the document keeps the last rows: read it whole
        return invoiceFromBody<InvoiceListResponse>(body, error);
    if (status != json::PageRead::Read || !envelopeRead)
        return std::nullopt;
    if (page.unreadable > 0)
        paged::logUnreadable(first);
    return page;
}

namespace {

// A key figure: a number, or a text of one; anything else is no figure (NaN,
// shown as "—"), never a zero the server did not send.
double invoiceFigure(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v || !(v->is_number() || v->is_string()))
        return std::numeric_limits<double>::quiet_NaN();
    bool ok = true;
    if (v->is_string())
        json::toQString(v->get_string()).trimmed().toDouble(&ok);
    if (!ok)
        return std::numeric_limits<double>::quiet_NaN();
    return invoiceReal(r, key);
}

} // namespace

std::optional<InvoiceStatsModel> InvoiceStatsModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Lenient);
    InvoiceStatsModel s;
    s.totalOutstanding = invoiceFigure(r, "total_outstanding");
    s.totalPaid = invoiceFigure(r, "total_paid");
    s.totalOverdue = invoiceFigure(r, "total_overdue");
    // A count in text only when the text is a whole number: "n/a" is no count.
    const json::Value* count = r.get("total_count");
    bool whole = count && (count->is_int64() || count->is_uint64());
    if (count && count->is_string())
        json::toQString(count->get_string()).trimmed().toLongLong(&whole);
    s.totalCount = whole ? r.optWholeInteger("total_count").value_or(-1) : -1;
    s.currencySymbol = r.looseText("currency_symbol").value_or(QStringLiteral("₹"));
    if (invoiceFailed(r, error))
        return std::nullopt;
    return s;
}

std::optional<InvoiceStatsModel> InvoiceStatsModel::fromBytes(const QByteArray& body, QString* error)
{
    return invoiceFromBody<InvoiceStatsModel>(body, error);
}

std::optional<ProductCatalogModel> ProductCatalogModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Lenient);
    ProductCatalogModel p;
    p.id = r.wholeInteger("id");
    p.name = invoiceText(r, "name");
    p.price = invoiceReal(r, "price");
    p.convertedPrice = invoiceReal(r, "converted_price");
    p.description = r.looseText("description");
    if (const json::Reader c = r.child("currency"); c.isObject()) {
        p.currency.id = c.wholeInteger("id");
        p.currency.name = invoiceText(c, "name");
        p.currency.symbol = invoiceText(c, "symbol");
        p.currency.conversionRate = invoiceReal(c, "conversion_rate");
    }
    if (invoiceFailed(r, error))
        return std::nullopt;
    return p;
}

std::optional<ProductCatalogResponse> ProductCatalogResponse::fromBytes(const QByteArray& body, QString* error)
{
    const std::optional<json::Object> object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    const json::Reader r(*object, json::Rule::Lenient);
    ProductCatalogResponse out;
    out.count = r.wholeInteger("count");
    auto rows = invoiceObjects<ProductCatalogModel>(
        r, "results", [](const json::Object& o, QString* e) { return ProductCatalogModel::fromJson(o, e); }, error);
    if (!rows)
        return std::nullopt;
    out.results = std::move(*rows);
    return out;
}

QString CurrencyModel::displayLabel() const
{
    return code + QStringLiteral(" — ") + name + QStringLiteral(" (") + symbol + QStringLiteral(")");
}

std::optional<CurrencyModel> CurrencyModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Lenient);
    CurrencyModel c;
    c.id = r.wholeInteger("id");
    c.code = invoiceText(r, "code");
    c.name = invoiceText(r, "name");
    c.symbol = invoiceText(r, "symbol");
    const json::Value* enabled = r.get("enabled");
    c.enabled = enabled && enabled->is_bool() && enabled->get_bool();
    if (invoiceFailed(r, error))
        return std::nullopt;
    return c;
}

std::optional<QList<CurrencyModel>> CurrencyModel::listFromBytes(const QByteArray& body, QString* error)
{
    const std::optional<json::Value> value = json::parse(body, error);
    if (!value)
        return std::nullopt;
    if (!value->is_array()) {
        invoiceSetError(error, QStringLiteral("the currency list is no list"));
        return std::nullopt;
    }
    QList<CurrencyModel> out;
    for (const json::Value& item : value->get_array()) {
        if (!item.is_object()) {
            invoiceSetError(error, QStringLiteral("a currency is no object"));
            return std::nullopt;
        }
        std::optional<CurrencyModel> c = fromJson(item.get_object(), error);
        if (!c)
            return std::nullopt;
        out.append(std::move(*c));
    }
    return out;
}

namespace invoice_format {

QString money(const QString& symbol, double amount)
{
    if (!figure::isMoney(amount))
        return QString(figure::kNoFigure);
    return symbol + locale_format::fixedDecimals(amount, 2);
}

QString cardDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3").arg(date.day(), 2, 10, QLatin1Char('0')).arg(invoiceMonth(date)).arg(date.year());
}

QString shortDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 %2 %3").arg(date.day()).arg(invoiceMonth(date)).arg(date.year());
}

QDate dayOf(const QDateTime& value)
{
    return value.date();
}

namespace {

// A due date the badges can count to: a real day within a century of today.
// One further off is no due date to tell in days ("Due in 364502165d").
bool hasCountableDueDate(const InvoiceModel& invoice, const QDate& today)
{
    constexpr qint64 kFarthestDays = 36525;
    if (!invoice.dueDate || !dayOf(*invoice.dueDate).isValid() || !today.isValid())
        return false;
    const qint64 days = today.daysTo(dayOf(*invoice.dueDate));
    return days >= -kFarthestDays && days <= kFarthestDays;
}

} // namespace

QString badgeText(const InvoiceModel& invoice, const QDate& today)
{
    const QString dot = QStringLiteral("• ");
    if (!hasCountableDueDate(invoice, today))
        return dot + invoice_status::label(invoice.status);
    const qint64 days = today.daysTo(dayOf(*invoice.dueDate)); // from today to due
    switch (invoice.status) {
    case InvoiceStatus::pending:
        if (days == 0)
            return dot + QStringLiteral("Due today");
        if (days > 0)
            return dot + QStringLiteral("Due in %1d").arg(days);
        return dot + QStringLiteral("%1d overdue").arg(-days);
    case InvoiceStatus::overdue:
        // Marked overdue, but not yet past its day: the status alone, never
        // a count of days below one.
        if (days >= 0)
            return dot + invoice_status::label(InvoiceStatus::overdue);
        return dot + QStringLiteral("%1d overdue").arg(-days);
    case InvoiceStatus::paid:
        return dot + QStringLiteral("Paid");
    case InvoiceStatus::unknown:
        break;
    }
    return dot + invoice_status::label(InvoiceStatus::unknown);
}

QString timingText(const InvoiceModel& invoice, const QDate& today)
{
    if (!hasCountableDueDate(invoice, today) || invoice.status == InvoiceStatus::paid)
        return {};
    const qint64 n = dayOf(*invoice.dueDate).daysTo(today); // from due to today
    if (n > 0)
        return QStringLiteral("%1d overdue").arg(n);
    if (n == 0)
        return QStringLiteral("Due today");
    return QStringLiteral("Due in %1d").arg(-n);
}

QString quantity(double value)
{
    return WholeNumberX::plainText(value);
}

} // namespace invoice_format
