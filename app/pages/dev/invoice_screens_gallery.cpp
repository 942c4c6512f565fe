/*
 * Describes the gallery purely as data, with the invoice list and the new-invoice form as its
 * routes.
 */
#include "pages/dev/invoice_screens_gallery.h"

namespace invoice_screens_gallery {

// The new-invoice entries share one route and differ only in `clientType`: the lead entry carries
// "lead", the deal entry "deal". The list entry has an empty argument.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("invoiceScreens"),
    .heading = QStringLiteral("Invoice screens: the list, the detail and the new invoice (sign in first)"),
    .entries = {
        { QStringLiteral("Invoices"), QStringLiteral("/invoices"), {} },
        { QStringLiteral("New invoice for a contact"), QStringLiteral("/add-invoice"),
            QVariantMap { { QStringLiteral("clientType"), QStringLiteral("contact") } } },
        { QStringLiteral("New invoice for a lead"), QStringLiteral("/add-invoice"),
            QVariantMap { { QStringLiteral("clientType"), QStringLiteral("lead") } } },
        { QStringLiteral("New invoice for a deal"), QStringLiteral("/add-invoice"),
            QVariantMap { { QStringLiteral("clientType"), QStringLiteral("deal") } } },
    },
};

} // namespace invoice_screens_gallery
