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
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("invoiceScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace invoice_screens_gallery

QWidget* createInvoiceScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : invoice_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { invoice_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("invoiceScreensGallery"),
        QStringLiteral("Invoice screens: the list, the detail and the new invoice (sign in first)"),
        QStringLiteral("invoiceScreensFrame"), buttons, rootView, parent);
}
