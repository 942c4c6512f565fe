#pragma once

// A new invoice in three steps ("/add-invoice"; the route's argument names
// whom it bills): Invoice Details (client, number, currency, dates, notes),
// Line Items (products from the catalogue with quantity, unit price,
// discount, tax and live totals) and Review & Send; then the success view
// with the PDF actions of the invoice just made. The client selection
// sheet that opens the route is here too.

#include "pages/invoices/compact/invoice_pdf_actions_view.h"

#include <QWidget>

#include <memory>

class AddInvoiceController;
class QAbstractButton;

class InvoiceClientSelectionSheet {
public:
    // Contact, Lead or Deal: the choice closes the sheet and opens
    // "/add-invoice" with that kind.
    static void show();
};

class AddInvoiceScreen : public QWidget, public InvoicePdfActionsHost {
    Q_OBJECT
public:
    explicit AddInvoiceScreen(AddInvoiceController* controller, QWidget* parent = nullptr);
    ~AddInvoiceScreen() override;

    int currentStep() const;
    bool showsSuccess() const;
    QAbstractButton* primaryButton() const;
    QAbstractButton* backButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setStep(int step);
    void onNext();
    QCoro::Task<> onSubmit();
    void rebuildStep();
    QWidget* lineItemsView();
    void openProductPicker();
    void showSuccess();

    struct Private;
    std::unique_ptr<Private> d;
};
