#pragma once

#include <QString>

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
    // The tag of the creation controller of the route on top (or being
    // opened): one per route, so a new invoice opened while another is on
    // the stack starts from its own empty form, never that one's client or
    // number.
    static QString routeTag();
};
