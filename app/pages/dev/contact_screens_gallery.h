#pragma once

// A developer page that opens the compact contact screens on seeded
// records: the application's root view in a 360 x 724 frame beside a list
// of entries; once signed in, a click on an entry pushes its route above
// the shell. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "contact-screens"; no route leads to it.

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>
#include <QVariantMap>

QWidget* createContactScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace contact_screens_gallery {

struct Entry {
    QString label;
    QString route;
    QVariantMap arguments;
};

const QList<Entry>& entries();
// The frame that holds the root view.
QWidget* rootView(QWidget* gallery);
// Pushes the entry's route.
void open(const Entry& entry);

} // namespace contact_screens_gallery
