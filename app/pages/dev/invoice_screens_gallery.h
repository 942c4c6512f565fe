#pragma once

// A developer page that opens the invoice screens on the seeded data: the
// application's root view in a 360 x 724 frame beside a list of entries;
// once signed in, a click opens the invoice list (which opens the rest) or
// a new invoice for a contact, a lead or a deal. Reached only from a test
// or with the developer flag KESTRUM_GALLERY set to "invoice-screens".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>
#include <QVariant>

QWidget* createInvoiceScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace invoice_screens_gallery {

struct Entry {
    QString label;
    QString route;
    QVariant arguments;
};

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);
void open(const Entry& entry);

} // namespace invoice_screens_gallery
