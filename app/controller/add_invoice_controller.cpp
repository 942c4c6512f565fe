/*
 * Holds the state of a new invoice from its first defaults to the create request. onInit sets the
 * dates and starts loading the number, currencies and products, which the pickers then filter and
 * page in memory. Every line is a heap object owned by the controller, and an edit in one calls
 * back into refreshLines so that observers of lineItems recompute. Totals, validation and the
 * request body all read the field texts through wholeNumber and decimalNumber, so unreadable input
 * counts as 0 throughout. submitInvoice runs both validations before it builds and sends the body.
 */
#include "controller/add_invoice_controller.h"

#include "controller/deals_controller.h"
#include "controller/home_options.h"
#include "controller/invoice_controller.h"
#include "controller/leads_controller.h"
#include "core/service_locator.h"
#include "service/invoice_service.h"
#include "utils/app_clock.h"
#include "utils/locale_format.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <algorithm>

namespace {

// Builds the failed Result a picker gets when the controller owning the records is not registered,
// such as "Leads are not available right now."
template <class T> Result<QList<T>> addInvoiceNoOwner(const QString& what)
{
    Result<QList<T>> r;
    r.error = what + QStringLiteral(" are not available right now.");
    return r;
}

QString twoDecimals(double value)
{
    return locale_format::fixedDecimals(value, 2);
}

} // namespace

// ---- One line ----------------------------------------------------------------------

InvoiceLineItemInput::InvoiceLineItemInput(ProductCatalogModel p, std::function<void()> onChanged, QObject* parent)
    : QObject(parent)
    , product(std::move(p))
    , quantityController(QStringLiteral("1"))
    , unitPriceController(twoDecimals(product.price))
    , discountController(QStringLiteral("0.0"))
    , taxController(QStringLiteral("0.0"))
    , m_onChanged(std::move(onChanged))
{
    // The fields already hold their starting texts when these connections are made, so
    // constructing a line does not call m_onChanged.
    for (TextEditingController* field : { &descriptionController, &quantityController, &unitPriceController })
        connect(field, &TextEditingController::textChanged, this, [this] {
            if (m_onChanged)
                m_onChanged();
        });
    for (TextEditingController* field : { &discountController, &taxController })
        connect(field, &TextEditingController::textChanged, this, [this, field](const QString& text) {
            const QString held = clampedPercent(text);
            if (held != text) {
                // The nested run does the reporting, and returning here keeps it to one report:
                // typing "150" sets "100", whose own textChanged finds nothing to clamp and calls
                // m_onChanged.
                field->setText(held); // runs this listener once more, in range
                return;
            }
            if (m_onChanged)
                m_onChanged();
        });
}

InvoiceLineItemInput::~InvoiceLineItemInput() = default;

// Text that is empty, in range or not a number comes back exactly as typed. The listener compares
// the result with the field's text, so reformatting here would rewrite the field under the user,
// for example turning "7." into "7" before the decimals are typed.
QString InvoiceLineItemInput::clampedPercent(const QString& text)
{
    if (text.isEmpty())
        return text;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return text;
    if (v > 100)
        return QStringLiteral("100");
    if (v < 0)
        return QStringLiteral("0");
    return text;
}

// ---- The controller ------------------------------------------------------------------

AddInvoiceController::AddInvoiceController(QVariant arguments)
    : m_arguments(std::move(arguments))
{
}

// Deletes the lines left if onClose did not run; after onClose the list is empty, so no line is
// deleted twice. The lines have no QObject parent, so nothing else frees them.
AddInvoiceController::~AddInvoiceController()
{
    for (InvoiceLineItemInput* line : lineItems.peek())
        delete line;
}

void AddInvoiceController::onInit()
{
    // Arguments that are not a map, or lack the key, give an empty string, which fieldLabel treats
    // as a contact.
    clientType = m_arguments.toMap().value(QStringLiteral("clientType")).toString();
    const QDate today = app_clock::today();
    invoiceDate = QDateTime(today, QTime(0, 0));
    // The day after today; past the month's end it rolls into the next month.
    dueDate = QDateTime(today.addDays(1), QTime(0, 0));
    lifetime().start(loadInitialData());
}

void AddInvoiceController::onClose()
{
    // The list is emptied before the lines are deleted, so whoever reacts to the change does not
    // meet pointers to freed lines.
    const QList<InvoiceLineItemInput*> lines = lineItems.peek();
    lineItems.clear();
    for (InvoiceLineItemInput* line : lines)
        delete line;
}

QCoro::Task<> AddInvoiceController::loadInitialData()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first co_await and the wait is that of the slower one.
    QCoro::Task<Result<QString>> numberTask = InvoiceService::fetchGeneratedInvoiceId();
    QCoro::Task<Result<QList<CurrencyModel>>> currencyTask = InvoiceService::fetchCurrencies();
    const Result<QString> number = co_await numberTask;
    const Result<QList<CurrencyModel>> list = co_await currencyTask;
    if (!alive)
        co_return;
    // The two results are applied together or not at all: if the currencies fail, a number that
    // did arrive is dropped too. The products are still loaded afterwards.
    if (!number.ok() || !list.ok()) {
        qCDebug(lcApp).noquote() << "AddInvoiceController._loadInitialData error: "
                                 << (number.ok() ? list.error : number.error);
    } else {
        // A number typed meanwhile stays.
        if (invoiceNumberController.text().isEmpty())
            invoiceNumberController.setText(*number.value);
        currencies.assign(*list.value);
        // A currency picked while the request ran is kept. If the list has no INR, none is
        // preselected and validateStep1 asks for one.
        if (!selectedCurrency.peek()) {
            const auto inr = std::find_if(
                list.value->begin(), list.value->end(), [](const CurrencyModel& c) { return c.code == u"INR"; });
            if (inr != list.value->end())
                selectedCurrency = *inr;
        }
    }
    co_await loadProducts();
    // The flag falls after failed loads as well, so the form opens with whatever arrived. The
    // guard is tested again because loadProducts suspends too and simply returns when the
    // controller is gone.
    if (alive)
        isLoadingInitial = false;
}

QCoro::Task<> AddInvoiceController::loadProducts()
{
    const core::Lifetime::Guard alive = lifetime().guard();
    const Result<QList<ProductCatalogModel>> products = co_await InvoiceService::fetchProducts();
    if (!alive)
        co_return;
    // A failure is only logged and leaves catalogProducts as it was.
    if (products.ok())
        catalogProducts.assign(*products.value);
    else
        qCDebug(lcApp).noquote() << "AddInvoiceController._loadProducts error: " << products.error;
}

// The comparison is exact and in lower case; anything but "lead" or "deal", including an empty
// type, is labelled as a contact.
QString AddInvoiceController::fieldLabel() const
{
    if (clientType == u"lead")
        return QStringLiteral("Lead");
    if (clientType == u"deal")
        return QStringLiteral("Deal");
    return QStringLiteral("Contact");
}

QString AddInvoiceController::sheetTitle() const
{
    return QStringLiteral("Select ") + fieldLabel();
}

void AddInvoiceController::selectCurrency(const CurrencyModel& currency)
{
    selectedCurrency = currency;
}

// The id is the part that counts later: validateStep1 tests it and buildBody sends it, while the
// name and e-mail do not enter the body.
void AddInvoiceController::selectEntity(const std::optional<QString>& email, qint64 id, const QString& name)
{
    selectedEntityEmail = email;
    selectedEntityId = id;
    selectedEntityName = name;
}

void AddInvoiceController::clearEntity()
{
    selectedEntityId = std::nullopt;
    selectedEntityName = std::nullopt;
    selectedEntityEmail = std::nullopt;
}

void AddInvoiceController::setInvoiceDate(const QDateTime& date)
{
    invoiceDate = date;
    // Only an earlier due date is moved; one equal to the new issue date stays.
    if (dueDate.peek() < date)
        dueDate = date.addSecs(86400);
}

void AddInvoiceController::setDueDate(const QDateTime& date)
{
    dueDate = date;
}

QList<CurrencyModel> AddInvoiceController::fetchCurrenciesForPicker(int page, const QString& search) const
{
    const QString s = search.toLower();
    QList<CurrencyModel> found;
    for (const CurrencyModel& c : currencies.peek())
        if (s.isEmpty() || c.name.toLower().contains(s) || c.code.toLower().contains(s))
            found.append(c);
    // Pages count from 1, and anything lower is read as page 1. Page 3 skips 100 matches and
    // returns up to 50 from the 101st; a page past the end is empty, which tells a picker to stop.
    // The cast comes before the multiplication so that a large page number cannot overflow int.
    return found.mid(qsizetype(std::max(0, page - 1)) * kLocalPageSize, kLocalPageSize);
}

// Pages like fetchCurrenciesForPicker, but matches on the product name alone.
QList<ProductCatalogModel> AddInvoiceController::fetchProductsForPicker(int page, const QString& search) const
{
    const QString s = search.toLower();
    QList<ProductCatalogModel> found;
    for (const ProductCatalogModel& p : catalogProducts.peek())
        if (s.isEmpty() || p.name.toLower().contains(s))
            found.append(p);
    return found.mid(qsizetype(std::max(0, page - 1)) * kLocalPageSize, kLocalPageSize);
}

QCoro::Task<Result<QList<ContactData>>> AddInvoiceController::fetchContacts(int page, QString search)
{
    HomeOptions* home = HomeOptions::find();
    if (!home)
        co_return addInvoiceNoOwner<ContactData>(QStringLiteral("Contacts"));
    co_return co_await home->fetchContactsForPicker(page, std::move(search));
}

QCoro::Task<Result<QList<Lead>>> AddInvoiceController::fetchLeads(int page, QString search)
{
    if (!core::isRegistered<LeadsController>())
        co_return addInvoiceNoOwner<Lead>(QStringLiteral("Leads"));
    QList<Lead> rows = co_await core::find<LeadsController>()->fetchLeadsForPicker(page, std::move(search));
    // The leads controller returns a plain list, so it is wrapped as a success with no error text;
    // contacts and deals pass on the Result they were given.
    co_return Result<QList<Lead>> { std::move(rows), {} };
}

QCoro::Task<Result<QList<DealModel>>> AddInvoiceController::fetchDeals(int page, QString search)
{
    if (!core::isRegistered<DealsController>())
        co_return addInvoiceNoOwner<DealModel>(QStringLiteral("Deals"));
    co_return co_await core::find<DealsController>()->fetchDealsForPicker(page, std::move(search));
}

// A lead block decides even when its e-mail is missing; the company is not consulted then.
std::optional<QString> AddInvoiceController::dealEmail(const DealModel& deal)
{
    if (deal.leadData)
        return deal.leadData->email;
    if (deal.companyData)
        return deal.companyData->companyEmail;
    return std::nullopt;
}

// Typing in a line changes the object behind the pointer, not the list itself, so the list has to
// be told to notify its observers.
void AddInvoiceController::refreshLines()
{
    lineItems.refresh();
}

// Takes the line out of the list before deleting it, so observers are not left with a dangling
// pointer. The line must be a live one owned by this controller.
void AddInvoiceController::disposeLine(InvoiceLineItemInput* line)
{
    lineItems.removeIf([line](InvoiceLineItemInput* l) { return l == line; });
    delete line;
}

void AddInvoiceController::updateSelectedProducts(const QList<ProductCatalogModel>& chosen)
{
    QSet<qint64> ids;
    for (const ProductCatalogModel& p : chosen)
        ids.insert(p.id);
    // Works on a copy because disposeLine removes entries from lineItems during the loop. With
    // lines A and B and a choice of B and C, A is deleted, B keeps its texts and C is appended.
    const QList<InvoiceLineItemInput*> lines = lineItems.peek();
    for (InvoiceLineItemInput* line : lines)
        if (!ids.contains(line->product.id))
            disposeLine(line);
    for (const ProductCatalogModel& p : chosen) {
        // Checked against the current list for each product, so a product that occurs twice in
        // `chosen` still gets one line.
        const bool held = std::any_of(lineItems.peek().begin(), lineItems.peek().end(),
            [&p](const InvoiceLineItemInput* l) { return l->product.id == p.id; });
        if (held)
            continue;
        lineItems.append(new InvoiceLineItemInput(p, [this] { refreshLines(); }));
    }
}

// contains compares addresses without reading the line, so a pointer no longer in the list is
// ignored instead of being deleted again.
void AddInvoiceController::removeLineItem(InvoiceLineItemInput* line)
{
    if (lineItems.peek().contains(line))
        disposeLine(line);
}

// " 3 " gives 3, while "2.5", "abc" and an empty text give 0, which validateStep2 then refuses as
// a quantity.
qint64 AddInvoiceController::wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

double AddInvoiceController::decimalNumber(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

// The discount comes off first and the tax is charged on what remains. Quantity 2 at 50 with 10%
// discount and 18% tax gives 100, then 90, then 106.2. The percentages are clamped here as well
// because the function takes raw texts that need not come from a line's fields.
double AddInvoiceController::lineTotal(
    const QString& quantity, const QString& unitPrice, const QString& discount, const QString& tax)
{
    const double q = double(wholeNumber(quantity));
    const double p = decimalNumber(unitPrice);
    const double d = std::clamp(decimalNumber(discount), 0.0, 100.0);
    const double t = std::clamp(decimalNumber(tax), 0.0, 100.0);
    const double base = q * p;
    const double afterDiscount = base - (d / 100) * base;
    return afterDiscount + (t / 100) * afterDiscount;
}

double AddInvoiceController::getLineTotal(const InvoiceLineItemInput* line) const
{
    return lineTotal(line->quantityController.text(), line->unitPriceController.text(), line->discountController.text(),
        line->taxController.text());
}

// Adds the lines unrounded; rounding to two decimals happens once, when buildBody writes the
// amount.
double AddInvoiceController::calculateTotalAmount() const
{
    double sum = 0;
    for (const InvoiceLineItemInput* line : lineItems.peek())
        sum += getLineTotal(line);
    return sum;
}

qint64 AddInvoiceController::totalItems() const
{
    qint64 n = 0;
    for (const InvoiceLineItemInput* line : lineItems.peek())
        n += wholeNumber(line->quantityController.text());
    return n;
}

// Stops at the first problem, so the user sees one toast at a time. A number made only of spaces
// counts as missing.
bool AddInvoiceController::validateStep1() const
{
    if (!selectedEntityId.peek()) {
        customSnackBar(
            QStringLiteral("Please select a ") + fieldLabel() + QStringLiteral(" to bill to"), ToastType::failed);
        return false;
    }
    if (invoiceNumberController.text().trimmed().isEmpty()) {
        customSnackBar(QStringLiteral("Please enter an invoice number"), ToastType::failed);
        return false;
    }
    if (!selectedCurrency.peek()) {
        customSnackBar(QStringLiteral("Please select a currency"), ToastType::failed);
        return false;
    }
    return true;
}

bool AddInvoiceController::validateStep2() const
{
    if (lineItems.peek().isEmpty()) {
        customSnackBar(QStringLiteral("Please add at least one product to the invoice"), ToastType::failed);
        return false;
    }
    // Quantities are read as whole numbers, so "0", "2.5" and an empty field are all refused, and
    // the toast names the first such product.
    for (const InvoiceLineItemInput* line : lineItems.peek())
        if (wholeNumber(line->quantityController.text()) < 1) {
            customSnackBar(
                QStringLiteral("Please enter a quantity of at least 1 for ") + line->product.name, ToastType::failed);
            return false;
        }
    return true;
}

QString AddInvoiceController::apiFormatDate(const QDateTime& value)
{
    return InvoiceService::dateText(app_clock::local(value).date());
}

// Lowers the rest of the word as well, so "dEAL" becomes "Deal".
QString AddInvoiceController::capitalised(const QString& text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1).toLower();
}

json::Object AddInvoiceController::buildBody() const
{
    json::Object body;
    body["amount"] = json::toJsonString(twoDecimals(calculateTotalAmount()));
    // The fallback 0 is not reached through submitInvoice, since validateStep1 demands an entity
    // first; the same holds for a null currency.
    body["client_id"] = selectedEntityId.peek().value_or(0);
    body["client_type"] = json::toJsonString(capitalised(clientType));
    body["due_date"] = json::toJsonString(apiFormatDate(dueDate.peek()));
    body["status"] = "Pending";
    const QString notes = notesController.text().trimmed();
    // Blank notes are sent as an explicit null, whereas a line's blank description is left out of
    // its object.
    body["description"] = notes.isEmpty() ? json::Value(nullptr) : json::fromQString(notes);
    body["invoice_id"] = json::toJsonString(invoiceNumberController.text());
    body["invoice_date"] = json::toJsonString(apiFormatDate(invoiceDate.peek()));
    body["currency_id"] = selectedCurrency.peek() ? json::Value(selectedCurrency.peek()->id) : json::Value(nullptr);
    json::Array lines;
    for (const InvoiceLineItemInput* line : lineItems.peek()) {
        json::Object o;
        o["product"] = line->product.id;
        o["quantity"] = wholeNumber(line->quantityController.text());
        // The typed text is parsed and written again, so an unreadable price goes out as the same
        // zero that lineTotal counted.
        o["unit_price"] = json::toJsonString(twoDecimals(decimalNumber(line->unitPriceController.text())));
        o["tax"] = json::toJsonString(twoDecimals(decimalNumber(line->taxController.text())));
        o["discount"] = json::toJsonString(twoDecimals(decimalNumber(line->discountController.text())));
        const QString description = line->descriptionController.text().trimmed();
        if (!description.isEmpty())
            o["description"] = json::toJsonString(description);
        lines.push_back(std::move(o));
    }
    body["invoice_products"] = std::move(lines);
    return body;
}

QCoro::Task<std::optional<InvoiceModel>> AddInvoiceController::submitInvoice()
{
    // The second check is skipped when the first fails, which avoids two toasts at once.
    if (!validateStep1() || !validateStep2())
        co_return std::nullopt;
    const core::Lifetime::Guard alive = lifetime().guard();
    // The body is built before the coroutine suspends, so edits made while the request runs do not
    // change what is sent.
    const Result<InvoiceModel> r = co_await InvoiceService::createInvoice(buildBody());
    // If the screen closed meanwhile, the result is none without a toast, although the server may
    // have created the invoice.
    if (!alive)
        co_return std::nullopt;
    if (!r.ok()) {
        qCDebug(lcApp).noquote() << "AddInvoiceController.submitInvoice error: " << r.error;
        customSnackBar(QStringLiteral("Failed to create invoice: ") + r.error, ToastType::failed);
        co_return std::nullopt;
    }
    // The list behind reloads the tab in view; its figures stay.
    InvoiceController::reloadRegisteredTab();
    co_return r.value;
}
