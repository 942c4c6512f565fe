#pragma once

// One invoice in full ("/invoice-detail", the route's argument is the
// invoice itself): number and amount, status and timing badges, client,
// dates and creator, the lines with their subtotal, the PDF actions and
// the delete. It reads nothing from the server; a delete reloads the list's
// tab in view and closes the screen.

#include "models/invoices/invoice.h"
#include "pages/invoices/compact/invoice_pdf_actions_view.h"

#include <QWidget>

#include <memory>

class QAbstractButton;

class InvoiceDetailScreen : public QWidget, public InvoicePdfActionsHost {
    Q_OBJECT
public:
    explicit InvoiceDetailScreen(InvoiceModel invoice, QWidget* parent = nullptr);
    ~InvoiceDetailScreen() override;

    // The route's argument, read once.
    static InvoiceDetailScreen* fromRoute();

    const InvoiceModel& invoice() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> confirmDelete();
    void rebuildActions();

    struct Private;
    std::unique_ptr<Private> d;
};
