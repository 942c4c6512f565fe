// Invoices of the bearer's business (/invoices/): the paged list newest
// first with its status, due-date window and search, the key figures of the
// same window, the create with its body checked, the PDF of one invoice
// (a real one-page document made here), the delete and the next free
// number; the currency list (/currency/) and the product catalogue
// (/products/). Partners see no invoices. Invoice numbers are one path
// segment and may hold a slash, percent-encoded.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

namespace json = boost::json;

namespace devserver {

namespace {

// Lists, totals, creates, prints and deletes the invoices of the bearer's business and serves the
// currencies and products they refer to. Days are kept as counts since 1970-01-01, so windows and
// overdue tests are plain integer comparisons, and they become text only on the way out. The list
// and the figures share one filter parser and one match test. A create checks its body first, then
// resolves client, currency, products and number in one write call and stores the row when all of
// them hold. Each invoice handler starts with invoiceAllowed, which answers partners itself.
struct InvoiceCurrencyRow {
    int id = 0;
    std::string code, name, symbol;
    double rate = 1; // to INR
    bool enabled = true;
};

// The price is in the row's own currency, given by id. productList converts it through that
// currency's rate.
struct InvoiceProductRow {
    int id = 0;
    int business = 0;
    std::string name;
    double price = 0;
    int currency = 1;
    OptString description;
};

struct InvoiceLine {
    int id = 0;
    int product = 0;
    // A copy of the catalogue's name, like the price below, so an invoice keeps its wording when
    // the product changes.
    std::string productName;
    double quantity = 0;
    double unitPrice = 0;
    // Tax and discount are percentages, and a create accepts 0 to 100 for each.
    double tax = 0;
    double discount = 0;
    bool wholeQuantityAsReal = false; // written 2.0, not 2
    OptString description;
};

struct InvoiceRow {
    std::string invoiceId;
    int business = 0;
    double amount = 0;
    bool amountAsText = false; // "1200.50", as some stored rows come
    int dueDay = 0; // days since 1970-01-01
    int issueDay = 0;
    Micros createdOn = 0;
    std::string status; // as stored: "Pending", "paid", "OVERDUE", ...
    std::string clientType;
    int clientId = 0;
    std::string clientName;
    OptString clientEmail;
    // The id of a currency row, not a position. Row 1 is also what a create uses when the request
    // names no currency.
    int currency = 1;
    int createdById = 0;
    std::string createdByName;
    double taxAmount = 0;
    double discount = 0;
    OptString description;
    std::vector<InvoiceLine> lines;
};

struct InvoiceData {
    std::vector<InvoiceCurrencyRow> currencies;
    std::vector<InvoiceProductRow> products;
    std::vector<InvoiceRow> invoices;
    // Where the search for a free number begins. Creating an invoice does not move it, so
    // invoiceNextNumber has to step over the numbers in use.
    int nextNumber = 1;
    int nextLineId = 1;
};

// ---- Calendar days ------------------------------------------------------------------

int invoiceDaysFromCivil(int y, unsigned m, unsigned d)
{
    // Years are counted from 1 March, which puts the leap day last. January and February therefore
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Taking 399 off a negative year makes the division round
    // down and not toward zero.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Five months from March on hold 153 days, so this formula gives the days before a month
    // without a table. January is month 10 in this count, with 306 days before it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024-01-01 the year becomes 2023, with era 5, yoe 23, doy 306 and doe 8706, so 730485 +
    // 8706 - 719468 gives 19723.
    return era * 146097 + int(doe) - 719468;
}

// The inverse of invoiceDaysFromCivil. The two must agree to the day, since invoiceParseDay
// compares a date with its own round trip.
std::string invoiceDayText(int days)
{
    const int z = days + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take the leap days out of the count, so that dividing by 365 gives the year
    // within the era, 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = int(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    char buf[16];
    // January and February return to the calendar year they were moved out of. Day 19723 gives y
    // 2023, mp 10, d 1 and m 1, and so prints 2024-01-01.
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y + (m <= 2), m, d);
    return buf;
}

// "yyyy-MM-dd" of a real day; none otherwise.
std::optional<int> invoiceParseDay(const std::string& text)
{
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // Exactly three conversions mean that nothing followed the day: a character read into tail
    // would make it four.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        return std::nullopt;
    const int days = invoiceDaysFromCivil(y, m, d);
    // The day count may be nonsense for a bad month, so it is used only once this line has passed.
    // The round trip refuses days that do not exist: 2023-02-30 counts on to 2023-03-02, which
    // differs from the input. It also refuses forms sscanf lets through, such as "+2" for the
    // month.
    if (m < 1 || m > 12 || d < 1 || invoiceDayText(days) != text)
        return std::nullopt;
    return days;
}

// ---- Rows on the wire -------------------------------------------------------------------

const InvoiceCurrencyRow* invoiceCurrency(const InvoiceData& t, int id)
{
    for (const InvoiceCurrencyRow& c : t.currencies)
        if (c.id == id)
            return &c;
    // Null for an unknown id, so callers have to test it. The pointer otherwise leads into the
    // table and is good as long as that row stays in place.
    return nullptr;
}

std::string invoiceMoneyText(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Decides the JSON type: 2 goes out as an integer, 2.5 as a real, and 2 with the flag set as a
// real too. Below 1e15 a whole double converts to an integer exactly.
json::value invoiceNumber(double v, bool wholeAsReal)
{
    if (!wholeAsReal && v == std::floor(v) && std::fabs(v) < 1e15)
        return json::value(std::int64_t(v));
    return json::value(v);
}

json::object invoiceJson(const InvoiceData& t, const InvoiceRow& i)
{
    json::object o;
    o["invoice_id"] = i.invoiceId;
    // The JSON type differs from row to row: the same amount is the number 1200.5 on one and the
    // text "1200.50" on another.
    o["amount"] = i.amountAsText ? json::value(invoiceMoneyText(i.amount)) : json::value(i.amount);
    o["due_date"] = invoiceDayText(i.dueDay);
    o["invoice_date"] = invoiceDayText(i.issueDay);
    o["created_on"] = isoTime(i.createdOn);
    o["status"] = i.status;
    o["client_type"] = i.clientType;
    // An id without a currency row gives null, so one missing currency does not fail a whole list.
    if (const InvoiceCurrencyRow* c = invoiceCurrency(t, i.currency))
        o["currency"] = json::object { { "id", c->id }, { "symbol", c->symbol }, { "name", c->name } };
    else
        o["currency"] = nullptr;
    json::object client { { "id", i.clientId }, { "name", i.clientName } };
    client["email"] = i.clientEmail ? json::value(*i.clientEmail) : json::value(nullptr);
    o["client_details"] = std::move(client);
    o["created_by"] = json::object { { "id", i.createdById }, { "name", i.createdByName } };
    o["tax_amount"] = i.taxAmount;
    o["discount"] = i.discount;
    o["description"] = i.description ? json::value(*i.description) : json::value(nullptr);
    json::array lines;
    for (const InvoiceLine& l : i.lines) {
        json::object line;
        line["id"] = l.id;
        line["product_name"] = l.productName;
        line["product"] = l.product;
        line["quantity"] = invoiceNumber(l.quantity, l.wholeQuantityAsReal);
        // The unit price goes out as text with two decimals, while tax and discount beside it are
        // numbers.
        line["unit_price"] = invoiceMoneyText(l.unitPrice);
        line["tax"] = l.tax;
        line["discount"] = l.discount;
        line["description"] = l.description ? json::value(*l.description) : json::value(nullptr);
        lines.push_back(std::move(line));
    }
    o["invoice_products"] = std::move(lines);
    return o;
}

// An absent parameter reads as empty, which the callers treat as not given.
std::string invoiceParam(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Partners have no invoices; the answer is already given when refused.
bool invoiceAllowed(Exchange& ex)
{
    const bool partner = ex.ctx.store.read([&](const StoreData& data) { return isPartnerUser(data, ex.me()); });
    // The answer goes out here, so a caller that gets false has to return at once.
    if (partner)
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
    return !partner;
}

// A stored invoice counts as overdue when marked so, or pending past its day.
bool invoiceIsOverdue(const InvoiceRow& i, int today)
{
    const std::string s = lower(i.status);
    // Due today is not overdue yet, as the comparison is strict. A paid invoice does not count
    // however old its day is.
    return s == "overdue" || (s == "pending" && i.dueDay < today);
}

// An empty text or an unset day lets every row pass. Both days belong to the window.
struct InvoiceFilter {
    std::string status;
    std::optional<int> after, before;
    std::string search;
};

// The filter of a list or figures request; empty after answering 400.
std::optional<InvoiceFilter> invoiceFilterOf(Exchange& ex)
{
    InvoiceFilter f;
    f.status = lower(invoiceParam(ex, "status"));
    // Checked in lower case, so "PAID" is accepted. A stored status outside these three, such as
    // "Draft", cannot be asked for.
    if (!f.status.empty() && f.status != "pending" && f.status != "paid" && f.status != "overdue") {
        json::object err { { "status", json::array { "Select a valid choice." } } };
        sendJson(ex.res, 400, err);
        return std::nullopt;
    }
    // Each key travels with the address of its field, so one loop fills both bounds and reports a
    // bad date under the key that carried it.
    for (auto [key, slot] : { std::pair { "due_date_after", &f.after }, std::pair { "due_date_before", &f.before } }) {
        const std::string text = invoiceParam(ex, key);
        if (text.empty())
            continue;
        *slot = invoiceParseDay(text);
        if (!*slot) {
            json::object err { { key, json::array { "Enter a valid date." } } };
            sendJson(ex.res, 400, err);
            return std::nullopt;
        }
    }
    f.search = invoiceParam(ex, "search");
    return f;
}

bool invoiceMatches(const InvoiceRow& i, const InvoiceFilter& f)
{
    // Compares the stored status alone. A pending invoice past its day therefore matches "pending"
    // and not "overdue", although the figures add it to the overdue sum.
    if (!f.status.empty() && lower(i.status) != f.status)
        return false;
    // A due day equal to a bound stays in, so the same day sent as both bounds selects that one
    // day.
    if (f.after && i.dueDay < *f.after)
        return false;
    if (f.before && i.dueDay > *f.before)
        return false;
    if (!f.search.empty() && !containsFolded(i.invoiceId, f.search) && !containsFolded(i.clientName, f.search)
        && !containsFolded(i.clientEmail, f.search))
        return false;
    return true;
}

void invoiceList(Exchange& ex)
{
    if (!invoiceAllowed(ex))
        return;
    const auto filter = invoiceFilterOf(ex);
    if (!filter)
        return;
    // Any other value, or none, means newest first.
    const bool oldest = invoiceParam(ex, "ordering") == "created_on";
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        std::vector<const InvoiceRow*> found;
        const InvoiceData* t = data.findTable<InvoiceData>();
        if (t)
            for (const InvoiceRow& i : t->invoices)
                if (i.business == ex.me().business && invoiceMatches(i, *filter))
                    found.push_back(&i);
        std::stable_sort(found.begin(), found.end(), [oldest](const InvoiceRow* a, const InvoiceRow* b) {
            return oldest ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
        });
        // Rows can be found only when there is a table, so t is not null whenever this formatter
        // runs.
        return pageOf(ex, found, [t](const InvoiceRow* i) { return invoiceJson(*t, *i); });
    });
    if (body)
        sendJson(ex.res, 200, *body);
}

void invoiceStats(Exchange& ex)
{
    if (!invoiceAllowed(ex))
        return;
    auto filter = invoiceFilterOf(ex);
    if (!filter)
        return;
    // The figures follow the status and the due-date window but not the search text, so an invoice
    // the search would hide still counts.
    filter->search.clear();
    const int today = localToday();
    const json::object body = ex.ctx.store.read([&](const StoreData& data) {
        double outstanding = 0, paid = 0, overdue = 0;
        std::int64_t count = 0;
        // Used when there is no table or no currency with rate 1.
        std::string symbol = "₹";
        if (const InvoiceData* t = data.findTable<InvoiceData>()) {
            // The sums are in the business's own currency, the one the others
            // convert to; an invoice in another currency is counted, not summed.
            const InvoiceCurrencyRow* own = nullptr;
            // Takes the first currency whose rate is exactly 1. The seed writes that rate as a
            // literal, so comparing doubles for equality works here.
            for (const InvoiceCurrencyRow& c : t->currencies)
                if (!own && c.rate == 1)
                    own = &c;
            if (own)
                symbol = own->symbol;
            for (const InvoiceRow& i : t->invoices) {
                if (i.business != ex.me().business || !invoiceMatches(i, *filter))
                    continue;
                // Counted before the currency test, so total_count may exceed the number of
                // invoices behind the sums.
                ++count;
                if (!own || i.currency != own->id)
                    continue;
                const std::string s = lower(i.status);
                if (s == "paid")
                    paid += i.amount;
                else if (invoiceIsOverdue(i, today))
                    overdue += i.amount;
                // A separate test and not an else branch, so a pending invoice past its day enters
                // two sums. Pending 100 due yesterday adds 100 to overdue and to outstanding, the
                // same due tomorrow adds to outstanding alone, and 100 stored as overdue adds to
                // overdue alone.
                if (s == "pending")
                    outstanding += i.amount;
            }
        }
        json::object o;
        // Rounded once at the end, which drops the small binary remainders that adding doubles
        // leaves.
        o["total_outstanding"] = std::round(outstanding * 100) / 100;
        o["total_paid"] = std::round(paid * 100) / 100;
        o["total_overdue"] = std::round(overdue * 100) / 100;
        o["total_count"] = count;
        o["currency_symbol"] = symbol;
        return o;
    });
    sendJson(ex.res, 200, body);
}

// The columns' bounds: money of 12 digits with 2 decimals, whole
// quantities of a 32-bit column, and a bounded number of lines.
constexpr double kInvoiceMaxMoney = 9999999999.99;
constexpr const char* kInvoiceMoneyTooLarge = "Ensure that there are no more than 10 digits before the decimal point.";
constexpr std::int64_t kInvoiceMaxQuantity = 2147483647;
constexpr std::size_t kInvoiceMaxLines = 100;

// Errors inside a product line use the same flat shape: the key is the line's field, without the
// position of the line.
void invoiceFieldError(Exchange& ex, const char* key, const char* text)
{
    json::object err;
    err[key] = json::array { text };
    sendJson(ex.res, 400, err);
}

// A decimal written as text or a number; none for anything else.
std::optional<double> invoiceDecimal(const json::value* v)
{
    // Null is accepted so that callers can pass the result of if_contains directly. A missing
    // field then reads like one that is no number.
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return double(v->get_int64());
    if (v->is_double())
        return v->get_double();
    if (v->is_string()) {
        const std::string s(v->get_string());
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // strtod stops at the first character it cannot use, so the whole text counts as a number
        // only when end reaches its end: "12.50" passes and "12 EUR" does not. The finite test
        // refuses "inf" and "nan", which strtod accepts.
        if (!s.empty() && end == s.c_str() + s.size() && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

// Pads to four digits and grows beyond them: 7 gives INV-0007 and 12345 gives INV-12345.
std::string invoiceNumberFor(int n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "INV-%04d", n);
    return buf;
}

// The name (and e-mail) of the invoice's client, looked up among the
// records of the bearer's business; none when it has no such record.
std::optional<std::string> invoiceClientName(
    const StoreData& data, int business, const std::string& type, int id, OptString* email)
{
    if (type == "lead") {
        if (const LeadData* leads = data.findTable<LeadData>())
            if (auto it = leads->leads.find(id); it != leads->leads.end() && it->second.business == business) {
                // A lead without an e-mail leaves the caller's value unset, so the invoice shows
                // null and not an empty text.
                const std::string e = it->second.get("email");
                if (!e.empty())
                    *email = e;
                const std::string last = it->second.get("last_name");
                return it->second.get("name") + (last.empty() ? "" : " " + last);
            }
        return std::nullopt;
    }
    // A deal supplies a name but no e-mail, so the caller's value stays unset.
    if (type == "deal") {
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const Deal& d : crm->deals)
                if (d.id == id && d.business == business)
                    return d.name;
        return std::nullopt;
    }
    // Reached for "contact" and for an empty type, which makes a contact the default client.
    if (auto it = data.contacts.find(id); it != data.contacts.end() && it->second.business == business) {
        *email = it->second.get("email");
        const std::string last = it->second.get("last_name").value_or("");
        return it->second.get("name").value_or("") + (last.empty() ? "" : " " + last);
    }
    return std::nullopt;
}

// The fields are checked in a fixed order and the first bad one ends the request, so the answer
// names one field. What needs the store waits for the write call below.
void invoiceCreate(Exchange& ex)
{
    if (!invoiceAllowed(ex))
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* clientId = body->if_contains("client_id");
    const std::optional<int> client = clientId && clientId->is_int64() ? jsonId(*clientId) : std::nullopt;
    if (!client)
        return invoiceFieldError(ex, "client_id", "This field is required.");
    // A client_type that is no string counts as not sent. The text is lowered, so "Lead" and
    // "lead" are the same kind.
    std::string clientType = body->if_contains("client_type") && body->at("client_type").is_string()
        ? lower(std::string(body->at("client_type").get_string()))
        : std::string();
    if (!clientType.empty() && clientType != "contact" && clientType != "lead" && clientType != "deal")
        return invoiceFieldError(ex, "client_type", "Select a valid choice.");
    const json::value* number = body->if_contains("invoice_id");
    // An empty number and one made of blanks and tabs are both refused, since find_first_not_of
    // gives npos for either.
    if (!number || !number->is_string()
        || std::string(number->get_string()).find_first_not_of(" \t") == std::string::npos)
        return invoiceFieldError(ex, "invoice_id", "This field may not be blank.");
    std::optional<int> due, issue;
    for (auto [key, slot] : { std::pair { "due_date", &due }, std::pair { "invoice_date", &issue } }) {
        const json::value* v = body->if_contains(key);
        *slot = v && v->is_string() ? invoiceParseDay(std::string(v->get_string())) : std::nullopt;
        if (!*slot)
            return invoiceFieldError(ex, key, "Date has wrong format. Use one of these formats instead: YYYY-MM-DD.");
    }
    // Both days hold a value here, because the loop returns on the first one missing. An invoice
    // due on its own day is accepted.
    if (*due < *issue)
        return invoiceFieldError(ex, "due_date", "Due date cannot be before the invoice date.");
    const std::optional<double> amount = invoiceDecimal(body->if_contains("amount"));
    // Zero is a valid amount.
    if (!amount || *amount < 0)
        return invoiceFieldError(ex, "amount", "A valid number is required.");
    if (*amount > kInvoiceMaxMoney)
        return invoiceFieldError(ex, "amount", kInvoiceMoneyTooLarge);
    const json::value* currencyId = body->if_contains("currency_id");
    // The currency is optional: when it is missing or no integer, none is kept and the row takes
    // currency 1. An integer that matches no currency is refused later, inside the write call.
    const std::optional<int> currency = currencyId && currencyId->is_int64() ? jsonId(*currencyId) : std::nullopt;
    const json::value* products = body->if_contains("invoice_products");
    if (!products || !products->is_array() || products->get_array().empty())
        return invoiceFieldError(ex, "invoice_products", "At least one product is required.");
    if (products->get_array().size() > kInvoiceMaxLines)
        return invoiceFieldError(ex, "invoice_products",
            ("Ensure this field has no more than " + std::to_string(kInvoiceMaxLines) + " elements.").c_str());
    std::vector<InvoiceLine> lines;
    for (const json::value& v : products->get_array()) {
        if (!v.is_object())
            return invoiceFieldError(ex, "invoice_products", "Each line must be an object.");
        const json::object& o = v.get_object();
        const json::value* p = o.if_contains("product");
        InvoiceLine line;
        // A price that is sent has to be zero or more, so -1 cannot be mistaken for one. A line
        // sent at 0 stays free and does not fall back to the catalogue.
        line.unitPrice = -1; // none sent: the catalogue's price
        line.product = p && p->is_int64() ? jsonId(*p).value_or(0) : 0;
        if (line.product == 0)
            return invoiceFieldError(ex, "product", "This field is required.");
        const json::value* q = o.if_contains("quantity");
        // Whole JSON integers only: 2.0 is a real there and is refused, although seeded rows may
        // be shown that way.
        if (!q || !q->is_int64() || q->get_int64() < 1)
            return invoiceFieldError(ex, "quantity", "Ensure this value is greater than or equal to 1.");
        if (q->get_int64() > kInvoiceMaxQuantity)
            return invoiceFieldError(ex, "quantity", "Ensure this value is less than or equal to 2147483647.");
        line.quantity = double(q->get_int64());
        // Both percentages are required. A missing one gives no number and is refused just like
        // 101.
        for (auto [key, slot] : { std::pair { "tax", &line.tax }, std::pair { "discount", &line.discount } }) {
            const std::optional<double> d = invoiceDecimal(o.if_contains(key));
            if (!d || *d < 0 || *d > 100)
                return invoiceFieldError(ex, key, "Ensure this value is between 0 and 100.");
            *slot = *d;
        }
        if (const json::value* price = o.if_contains("unit_price")) {
            const std::optional<double> d = invoiceDecimal(price);
            if (!d || *d < 0)
                return invoiceFieldError(ex, "unit_price", "A valid number is required.");
            if (*d > kInvoiceMaxMoney)
                return invoiceFieldError(ex, "unit_price", kInvoiceMoneyTooLarge);
            line.unitPrice = *d;
        }
        if (const json::value* d = o.if_contains("description"); d && d->is_string())
            line.description = std::string(d->get_string());
        lines.push_back(std::move(line));
    }
    // The write call returns one of these and the answer is sent after it. The order of the tests
    // inside decides which error a request with several gets.
    enum class Outcome { Created, UnknownClient, UnknownProduct, UnknownCurrency, Taken };
    json::object created;
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        InvoiceData& t = data.table<InvoiceData>();
        OptString clientEmail;
        // An id that exists in another business gives no name either, so it is reported as
        // unknown.
        const std::optional<std::string> clientName
            = invoiceClientName(data, ex.me().business, clientType, *client, &clientEmail);
        if (!clientName)
            return Outcome::UnknownClient;
        if (currency && !invoiceCurrency(t, *currency))
            return Outcome::UnknownCurrency;
        for (InvoiceLine& line : lines) {
            // The product has to belong to the bearer's business as well as carry the id.
            auto it = std::find_if(t.products.begin(), t.products.end(),
                [&](const InvoiceProductRow& p) { return p.id == line.product && p.business == ex.me().business; });
            if (it == t.products.end())
                return Outcome::UnknownProduct;
            line.productName = it->name;
            if (line.unitPrice < 0)
                line.unitPrice = it->price;
            // Drawn before the invoice number is tested, so a create refused afterwards uses up
            // some ids. Line ids stay unique but may skip.
            line.id = t.nextLineId++;
        }
        const std::string id(number->get_string());
        // A number is unique within one business, compared exactly as sent. Another business may
        // hold the same one.
        for (const InvoiceRow& i : t.invoices)
            if (i.business == ex.me().business && i.invoiceId == id)
                return Outcome::Taken;
        InvoiceRow i;
        i.invoiceId = id;
        i.business = ex.me().business;
        i.amount = *amount;
        i.dueDay = *due;
        i.issueDay = *issue;
        i.createdOn = nowMicros();
        i.status = "Pending";
        // The stored form starts with a capital: "deal" becomes "Deal" and an empty type becomes
        // "Contact".
        i.clientType
            = clientType.empty() ? "Contact" : std::string(1, char(std::toupper(clientType[0]))) + clientType.substr(1);
        i.clientId = *client;
        i.clientName = *clientName;
        i.clientEmail = clientEmail;
        i.currency = currency.value_or(1);
        i.createdById = ex.me().id;
        i.createdByName = ex.me().fullName();
        if (const json::value* d = body->if_contains("description"); d && d->is_string())
            i.description = std::string(d->get_string());
        i.lines = std::move(lines);
        t.invoices.push_back(std::move(i));
        // Built from the row in the vector, since i has been moved from, and inside the write
        // call, where the table is at hand.
        created = invoiceJson(t, t.invoices.back());
        return Outcome::Created;
    });
    switch (outcome) {
    case Outcome::UnknownClient:
        return invoiceFieldError(ex, "client_id", "Invalid pk - object does not exist.");
    case Outcome::UnknownCurrency:
        return invoiceFieldError(ex, "currency_id", "Invalid pk - object does not exist.");
    case Outcome::UnknownProduct:
        return invoiceFieldError(ex, "product", "Invalid pk - object does not exist.");
    case Outcome::Taken:
        return invoiceFieldError(ex, "invoice_id", "invoice with this invoice id already exists.");
    case Outcome::Created:
        break;
    }
    sendJson(ex.res, 201, created);
}

// ---- The PDF ----------------------------------------------------------------------------

// Text inside a PDF string: backslashes and parentheses escaped, anything
// outside printable ASCII shown as "?".
std::string invoicePdfText(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        // A lone parenthesis in a client's name would otherwise end or nest the PDF string and
        // break the page content.
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c >= 32 && c < 127 ? char(c) : '?';
    }
    return out;
}

// Collects the text lines with their font sizes, turns them into the drawing commands of one page,
// and then wraps those in the five objects, cross-reference table and trailer of a PDF file.
std::string invoicePdf(const InvoiceData& t, const InvoiceRow& i)
{
    std::vector<std::pair<int, std::string>> lines; // font size, text
    lines.push_back({ 20, "INVOICE " + i.invoiceId });
    lines.push_back({ 11, "Billed to: " + i.clientName + (i.clientEmail ? " <" + *i.clientEmail + ">" : "") });
    lines.push_back({ 11, "Issued: " + invoiceDayText(i.issueDay) + "    Due: " + invoiceDayText(i.dueDay) });
    lines.push_back({ 11, "Status: " + i.status });
    // Draws nothing, but still moves the position down by one line.
    lines.push_back({ 11, "" });
    const InvoiceCurrencyRow* c = invoiceCurrency(t, i.currency);
    // The code is printed because a symbol such as "₹" lies outside ASCII and would come out as
    // question marks.
    const std::string code = c ? c->code + " " : "";
    for (const InvoiceLine& l : i.lines)
        lines.push_back({ 11,
            l.productName + "  x" + invoiceMoneyText(l.quantity) + "  @ " + code + invoiceMoneyText(l.unitPrice)
                + "  tax " + invoiceMoneyText(l.tax) + "%  discount " + invoiceMoneyText(l.discount) + "%" });
    lines.push_back({ 11, "" });
    lines.push_back({ 14, "Total: " + code + invoiceMoneyText(i.amount) });
    // PDF coordinates start at the lower left. On a page 842 points high, 790 puts the first line
    // near the top, and each later Td moves on from the line before.
    std::string content = "BT\n/F1 11 Tf\n50 790 Td\n";
    // After each text the position drops by its size plus 8: the title of size 20 at 790 puts the
    // next line at 762, and that one, of size 11, puts the third at 743.
    for (const auto& [size, text] : lines)
        content += "/F1 " + std::to_string(size) + " Tf\n(" + invoicePdfText(text) + ") Tj\n0 -"
            + std::to_string(size + 8) + " Td\n";
    content += "ET\n";
    // The position fixes the object number: the first entry becomes object 1. References such as
    // "3 0 R" and "5 0 R" rely on this order, so an entry put in the middle means renumbering
    // them.
    const std::vector<std::string> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R "
        ">>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t n = 0; n < objects.size(); ++n) {
        // Taken before the object is appended, so it points at the object's first byte. The first
        // is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table opens with the entry for object 0, the head of the free list, which the format
    // requires. It is counted too, so five objects give a size of 6.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t off : offsets) {
        char buf[24];
        // Each entry has to be exactly 20 bytes, which the blank before the line break makes up.
        // The first reads "0000000009 00000 n ". Readers find an entry by its position, so another
        // width would break the lookup.
        std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
        pdf += buf;
    }
    // startxref gives the offset of the word "xref", which is where a reader begins.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

void invoicePdfDownload(Exchange& ex)
{
    if (!invoiceAllowed(ex))
        return;
    const std::string id = ex.params["id"];
    // The document is built inside the read call, because invoicePdf works on references into the
    // table. What comes out is a string of its own.
    const std::optional<std::string> pdf = ex.ctx.store.read([&](const StoreData& data) -> std::optional<std::string> {
        if (const InvoiceData* t = data.findTable<InvoiceData>())
            for (const InvoiceRow& i : t->invoices)
                if (i.business == ex.me().business && i.invoiceId == id)
                    return invoicePdf(*t, i);
        return std::nullopt;
    });
    // An invoice of another business gets the same 404 as a number nobody holds.
    if (!pdf)
        return sendDetail(ex.res, 404, "No Invoice matches the given query.");
    ex.res.set_header("Content-Disposition", "attachment; filename=\"invoice.pdf\"");
    ex.res.set_content(*pdf, "application/pdf");
    ex.res.status = 200;
}

void invoiceDelete(Exchange& ex)
{
    if (!invoiceAllowed(ex))
        return;
    const std::string id = ex.params["id"];
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        InvoiceData& t = data.table<InvoiceData>();
        const auto n = std::erase_if(
            t.invoices, [&](const InvoiceRow& i) { return i.business == ex.me().business && i.invoiceId == id; });
        // The count is zero when the number is unknown or belongs to another business, and that
        // becomes the 404.
        return n > 0;
    });
    if (!removed)
        return sendDetail(ex.res, 404, "No Invoice matches the given query.");
    sendNoContent(ex.res);
}

void invoiceNextNumber(Exchange& ex)
{
    if (!invoiceAllowed(ex))
        return;
    // Proposes a number without reserving it. Until an invoice takes it, the next request gets the
    // same one, and the create tests it again.
    const std::string next = ex.ctx.store.read([&](const StoreData& data) {
        const InvoiceData* t = data.findTable<InvoiceData>();
        int n = t ? t->nextNumber : 1;
        // The first number no invoice of the business holds.
        for (bool taken = true; taken; ++n) {
            // The break leaves n at the free number, as the loop adds one only after a number in
            // use. Starting at 95 with INV-0095 stored, the first pass finds it taken and the
            // second returns INV-0096.
            taken = false;
            if (t)
                for (const InvoiceRow& i : t->invoices)
                    taken = taken || (i.business == ex.me().business && i.invoiceId == invoiceNumberFor(n));
            if (!taken)
                break;
        }
        return invoiceNumberFor(n);
    });
    sendJson(ex.res, 200, json::object { { "invoice_id", next } });
}

// Disabled currencies are listed too, told apart by the enabled field. The rate is not sent here
// but with each product.
json::object invoiceCurrencyJson(const InvoiceCurrencyRow& c)
{
    return json::object { { "id", c.id }, { "code", c.code }, { "name", c.name }, { "symbol", c.symbol },
        { "enabled", c.enabled } };
}

void currencyList(Exchange& ex)
{
    const bool all = invoiceParam(ex, "all") == "true";
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const InvoiceData* t = data.findTable<InvoiceData>())
            for (const InvoiceCurrencyRow& c : t->currencies)
                out.push_back(invoiceCurrencyJson(c));
        return out;
    });
    // With all=true the answer is the bare array. Otherwise the same rows go through paged, so a
    // client has to expect two shapes.
    if (all)
        return sendJson(ex.res, 200, rows);
    paged(ex, rows);
}

void productList(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const InvoiceData* t = data.findTable<InvoiceData>())
            for (const InvoiceProductRow& p : t->products) {
                if (p.business != ex.me().business)
                    continue;
                const InvoiceCurrencyRow* c = invoiceCurrency(*t, p.currency);
                json::object o;
                o["id"] = p.id;
                o["name"] = p.name;
                o["price"] = invoiceMoneyText(p.price);
                // Rounded to two decimals: 49.99 at a rate of 83.2 is 4159.168 and goes out as
                // 4159.17. Without a currency row the price is sent unchanged.
                o["converted_price"] = c ? std::round(p.price * c->rate * 100) / 100 : p.price;
                o["description"] = p.description ? json::value(*p.description) : json::value(nullptr);
                if (c)
                    o["currency"] = json::object { { "id", c->id }, { "name", c->name }, { "symbol", c->symbol },
                        { "conversion_rate", c->rate } };
                else
                    o["currency"] = nullptr;
                out.push_back(std::move(o));
            }
        return out;
    });
    // The whole catalogue in the shape of a page, so count equals the number of rows and there is
    // neither a next nor a previous page.
    json::object page;
    page["count"] = rows.size();
    page["next"] = nullptr;
    page["previous"] = nullptr;
    page["results"] = rows;
    sendJson(ex.res, 200, page);
}

// The bare number path is registered for deletes alone, so reading /invoices/stats/ does not
// compete with an invoice number.
void installInvoiceRoutes(Router& router, Context&)
{
    router.get("/invoices/", Access::Bearer, invoiceList);
    router.post("/invoices/", Access::Bearer, invoiceCreate);
    router.get("/invoices/stats/", Access::Bearer, invoiceStats);
    router.get("/invoices/generate-invoice-id/", Access::Bearer, invoiceNextNumber);
    router.get("/invoices/{id:segment}/download-pdf/", Access::Bearer, invoicePdfDownload);
    router.del("/invoices/{id:segment}/", Access::Bearer, invoiceDelete);
    router.get("/currency/", Access::Bearer, currencyList);
    router.get("/products/", Access::Bearer, productList);
}

// Three enabled currencies and one disabled; twelve products of business 1
// (two of business 2); about ninety invoices of business 1 over every
// status, as the server stores them in any case, issued over the last
// eighty days and due one to eight weeks after, each amount the sum of its
// lines, amounts in numbers and in text, quantities written 2 and 2.0, one
// number holding a slash; a few of business 2.
void seedInvoiceArea(StoreData& data, const SeedFiles&)
{
    InvoiceData& t = data.table<InvoiceData>();
    // The catalogue and the invoices below refer to these by id, so the ids must stay in step with
    // them.
    t.currencies = { { 1, "INR", "Indian Rupee", "₹", 1, true }, { 2, "USD", "US Dollar", "$", 83.2, true },
        { 3, "EUR", "Euro", "€", 90.1, true }, { 4, "GBP", "Pound Sterling", "£", 105.4, false } };
    const struct {
        const char* name;
        double price;
        int currency;
        const char* description;
    } catalogue[] = {
        { "CRM Seat (monthly)", 1500, 1, "One user seat, billed monthly" },
        { "CRM Seat (annual)", 15000, 1, "One user seat, billed yearly" },
        { "Onboarding Workshop", 25000, 1, "Half-day remote workshop" },
        { "Data Migration", 40000, 1, nullptr },
        { "AI Outreach Credits (1k)", 49.99, 2, "1,000 outreach credits" },
        { "LinkedIn Agent Add-on", 79, 2, nullptr },
        { "Priority Support", 199, 2, "Four-hour response time" },
        { "WhatsApp Campaign Pack", 35, 3, "Ten thousand messages" },
        { "Custom Integration", 1200, 3, "Per integration, fixed scope" },
        { "Consulting Hour", 3500, 1, nullptr },
        { "Lead Enrichment (500)", 19.99, 2, nullptr },
        { "Analytics Dashboard", 6000, 1, "Quarterly licence" },
    };
    // The twelve products of business 1 get ids 1 to 12, and the two of business 2 follow as 13
    // and 14.
    int productId = 1;
    for (const auto& p : catalogue)
        t.products.push_back(
            { productId++, 1, p.name, p.price, p.currency, p.description ? OptString(p.description) : OptString() });
    t.products.push_back({ productId++, 2, "Other Business Seat", 999, 1, std::nullopt });
    t.products.push_back({ productId++, 2, "Other Business Setup", 5000, 1, std::nullopt });

    std::mt19937 rng(20260315);
    // A second sequence for rows whose draws must not move the first one along.
    std::mt19937 spare(20261231);
    const auto below = [&rng](int n) { return int(rng() % unsigned(n)); };
    // Issue and due days hang on the current day, so the spread over past and future stays the
    // same whenever the data is seeded.
    const int today = localToday();
    const char* clients[] = { "Northwind Traders", "Bluepeak Analytics", "Acme Labs", "Meadow Health",
        "Copperline Logistics", "Harbor & Finch", "Orbit Retail", "Lumen Studios", "Sierra Foods", "" };
    const char* emails[] = { "billing@northwind.io", "accounts@bluepeak.com", "ap@acme-labs.co", "finance@meadow.org",
        "pay@copperline.net", "hello@harborfinch.com", nullptr, "ops@lumen.studio", "billing@sierrafoods.in", nullptr };
    const char* statuses[] = { "Pending", "Paid", "Overdue", "pending", "PAID", "Pending", "Paid", "Draft" };
    const char* creators[] = { "Priya Raman", "Daniel Okafor" };
    const char* types[] = { "Contact", "Lead", "Deal" };
    for (int n = 0; n < 94; ++n) {
        InvoiceRow i;
        i.business = n < 90 ? 1 : 2;
        // Row 17 takes the number with slashes in place of INV-0018, so the seed leaves that one
        // unused.
        i.invoiceId = n == 17 ? "INV/2026/017" : invoiceNumberFor(n + 1);
        // One draw picks both name and e-mail, so the two arrays must stay the same length and in
        // the same order.
        const int who = below(10);
        i.clientName = clients[who];
        // The newest of business 1 bills a client with a long name.
        if (n == 89)
            i.clientName = "Copperline Logistics and Cold Storage Cooperative of the Central Valley";
        i.clientEmail = emails[who] ? OptString(emails[who]) : OptString();
        i.clientType = types[below(3)];
        i.clientId = 1 + below(40);
        i.status = statuses[below(8)];
        // Multiplying before dividing spreads the rows evenly in whole days: row 0 is issued 80
        // days ago and row 93, with 79 added, yesterday.
        i.issueDay = today - 80 + n * 80 / 94;
        // Due on the client's terms after the issue day, never before it.
        static const int kTermsDays[] = { 7, 14, 15, 30, 45, 60 };
        i.dueDay = i.issueDay + kTermsDays[below(84) % 6];
        // Some due exactly today, yesterday and tomorrow.
        if (n % 23 == 0)
            i.dueDay = today + (n / 23) % 3 - 1;
        // One marked overdue is past its day.
        if (lower(i.status) == "overdue" && i.dueDay >= today)
            i.dueDay = std::max(i.issueDay, today - 1 - n % 30);
        // Made on its issue day, in the morning, each a minute or so after
        // the one before: the newest yesterday.
        i.createdOn = localTimeOn(i.issueDay, 9) + Micros(n) * 60'000'000LL + Micros(below(3600)) * 15'000LL;
        // Gives 1 to 3, so the disabled fourth currency is not billed.
        i.currency = 1 + below(3);
        i.createdById = 1 + below(2);
        i.createdByName = creators[i.createdById - 1];
        // One in eleven (billed without lines in an older seed) draws its
        // lines apart, so every other row keeps its draws.
        const bool apart = n % 11 == 0;
        const int lineCount = apart ? 1 + int(spare() % 2u) : 1 + below(3);
        double total = 0;
        // The lines bill products priced in the invoice's own currency.
        std::vector<const InvoiceProductRow*> priced;
        for (const InvoiceProductRow& p : t.products)
            if (p.business == 1 && p.currency == i.currency)
                priced.push_back(&p);
        for (int k = 0; k < lineCount; ++k) {
            const auto draw = [&](int m) { return apart ? int(spare() % unsigned(m)) : below(m); };
            // The list must not be empty, or draw would take a remainder by zero. Business 1 has
            // six products in currency 1, four in 2 and two in 3, so keep at least one of each
            // when editing the catalogue.
            const InvoiceProductRow& p = *priced[std::size_t(draw(int(priced.size())))];
            InvoiceLine l;
            l.id = t.nextLineId++;
            l.product = p.id;
            l.productName = p.name;
            l.quantity = double(1 + draw(5));
            l.wholeQuantityAsReal = draw(2) == 0;
            // Each line at its catalogue price, without tax or discount: no
            // screen shows those, so the lines add up to the amount shown.
            // Two draws go unused, so every later row keeps its own.
            l.unitPrice = p.price;
            (void)draw(2);
            (void)draw(3);
            total += l.quantity * l.unitPrice;
            i.lines.push_back(std::move(l));
        }
        // The amount is the lines' sum; the rows drawn apart spend the draw
        // their amount once took.
        if (apart)
            (void)below(i.currency == 1 ? 50000 : 900);
        i.amount = std::round(total * 100) / 100;
        // Every seventh row, starting with row 3, sends its amount as text.
        i.amountAsText = n % 7 == 3;
        if (below(4) == 0)
            i.description = "PO reference " + std::to_string(4400 + n);
        t.invoices.push_back(std::move(i));
    }
    // The 94 rows end at INV-0094, so the search for a free number starts right behind them.
    t.nextNumber = 95;
}

} // namespace

Feature invoiceFeature()
{
    return { "invoices", &seedInvoiceArea, &installInvoiceRoutes };
}

} // namespace devserver
