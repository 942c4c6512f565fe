#include "pages/dev/invoice_screens_gallery.h"

#include "core/navigator.h"

namespace invoice_screens_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Invoices"), QStringLiteral("/invoices"), {} },
        { QStringLiteral("New invoice for a contact"), QStringLiteral("/add-invoice"),
            QVariantMap { { QStringLiteral("clientType"), QStringLiteral("contact") } } },
        { QStringLiteral("New invoice for a lead"), QStringLiteral("/add-invoice"),
            QVariantMap { { QStringLiteral("clientType"), QStringLiteral("lead") } } },
        { QStringLiteral("New invoice for a deal"), QStringLiteral("/add-invoice"),
            QVariantMap { { QStringLiteral("clientType"), QStringLiteral("deal") } } },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("invoiceScreensFrame"));
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace invoice_screens_gallery

QWidget* createInvoiceScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("invoiceScreensGallery"),
        QStringLiteral("Invoice screens: the list, the detail and the new invoice (sign in first)"),
        QStringLiteral("invoiceScreensFrame"), invoice_screens_gallery::entries(), &invoice_screens_gallery::open,
        rootView, parent);
}
