#pragma once

// The bindings of the invoice routes. "/invoices" registers the list's
// controller and "/add-invoice" a fresh creation controller (made from the
// route's argument), each lazily and owned by its route, so they close with
// it. "/invoice-detail" has none.
class InvoiceBinding {
public:
    static void dependencies();
};

class AddInvoiceBinding {
public:
    static void dependencies();
};
