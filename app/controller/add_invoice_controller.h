#pragma once

// The state of the three-step invoice creation ("/add-invoice"): whom the
// invoice bills (a contact, a lead or a deal, as the route says), its
// number (proposed by the server, editable), currency, issue and due dates,
// internal notes and its lines, one per catalogue product. It loads the
// starting values, serves the pickers, totals the lines, checks the first
// two steps and sends the invoice. Each line goes with its quantity, unit
// price, tax, discount and (when typed) description, so the stored lines
// agree with the total; a line needs a quantity of at least 1 to be sent.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/contact/contact_model.h"
#include "models/deal/deal_model.h"
#include "models/invoices/invoice.h"
#include "models/lead/lead_model.h"
#include "service/service_result.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// One editable line of a new invoice; its controller owns it.
class InvoiceLineItemInput : public QObject {
    Q_OBJECT
public:
    InvoiceLineItemInput(ProductCatalogModel product, std::function<void()> onChanged, QObject* parent = nullptr);
    ~InvoiceLineItemInput() override;

    const ProductCatalogModel product;
    TextEditingController descriptionController;
    TextEditingController quantityController;
    TextEditingController unitPriceController;
    TextEditingController discountController; // percent, held within 0..100
    TextEditingController taxController; // percent, held within 0..100

    // A percentage text above 100 becomes "100", below 0 "0".
    static QString clampedPercent(const QString& text);

private:
    std::function<void()> m_onChanged;
};

class AddInvoiceController : public core::Controller {
    Q_OBJECT
public:
    // `arguments`: the route's map {"clientType": "contact" | "lead" | "deal"}.
    explicit AddInvoiceController(QVariant arguments = {});
    ~AddInvoiceController() override;

    QString clientType; // as the route gave it; empty without
    TextEditingController invoiceNumberController;
    core::Rx<QDateTime> invoiceDate;
    core::Rx<QDateTime> dueDate;
    core::RxList<CurrencyModel> currencies;
    core::Rx<std::optional<CurrencyModel>> selectedCurrency;
    core::RxList<ProductCatalogModel> catalogProducts;
    // The lines in the order added; bumped on every edit of a line.
    core::RxList<InvoiceLineItemInput*> lineItems;
    TextEditingController notesController;
    core::Rx<std::optional<qint64>> selectedEntityId;
    core::Rx<std::optional<QString>> selectedEntityName;
    core::Rx<std::optional<QString>> selectedEntityEmail;
    core::Rx<bool> isLoadingInitial { true };

    // "Lead", "Deal" or "Contact"; "Select Lead", … .
    QString fieldLabel() const;
    QString sheetTitle() const;

    void selectCurrency(const CurrencyModel& currency);
    void selectEntity(const std::optional<QString>& email, qint64 id, const QString& name);
    void clearEntity();
    // A picked issue date later than the due date moves the due date to 24
    // hours after it.
    void setInvoiceDate(const QDateTime& date);
    void setDueDate(const QDateTime& date);

    static constexpr int kLocalPageSize = 50;
    QList<CurrencyModel> fetchCurrenciesForPicker(int page, const QString& search) const;
    QList<ProductCatalogModel> fetchProductsForPicker(int page, const QString& search) const;
    // The records of the home area's controllers; a failure when the owner is
    // not registered or the server refused.
    static QCoro::Task<Result<QList<ContactData>>> fetchContacts(int page, QString search);
    static QCoro::Task<Result<QList<Lead>>> fetchLeads(int page, QString search);
    static QCoro::Task<Result<QList<DealModel>>> fetchDeals(int page, QString search);
    // The e-mail a deal bills to: its lead's, else (no lead block) its company's.
    static std::optional<QString> dealEmail(const DealModel& deal);

    // Unticked products lose their lines, newly ticked ones get new lines at
    // the end; the rest keep what was typed.
    void updateSelectedProducts(const QList<ProductCatalogModel>& chosen);
    void removeLineItem(InvoiceLineItemInput* line);

    static double lineTotal(
        const QString& quantity, const QString& unitPrice, const QString& discount, const QString& tax);
    double getLineTotal(const InvoiceLineItemInput* line) const;
    double calculateTotalAmount() const;
    // The sum of the lines' quantities read as whole numbers.
    qint64 totalItems() const;

    bool validateStep1() const;
    bool validateStep2() const;
    // The body as it is sent, keys in the server's order.
    json::Object buildBody() const;
    // The created invoice, or none (the failure already told in a toast).
    QCoro::Task<std::optional<InvoiceModel>> submitInvoice();

    // "2026-03-05" of the local date.
    static QString apiFormatDate(const QDateTime& value);
    // "Contact", "Lead", "Deal"; empty stays empty.
    static QString capitalised(const QString& text);
    // A whole decimal number, or 0.
    static qint64 wholeNumber(const QString& text);
    // A decimal number, or 0.
    static double decimalNumber(const QString& text);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> loadInitialData();
    QCoro::Task<> loadProducts();
    void refreshLines();
    void disposeLine(InvoiceLineItemInput* line);

    QVariant m_arguments;
};
