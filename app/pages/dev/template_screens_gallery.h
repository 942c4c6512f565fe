#pragma once

// A developer page that opens the compact template screens and the WhatsApp
// chat on the seeded data: the application's root view in a 360 x 724 frame
// beside a list of entries; once signed in, a click on an entry opens its
// route or sheet. Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "template-screens".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>
#include <QVariantMap>

QWidget* createTemplateScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace template_screens_gallery {

struct Entry {
    QString label;
    QString route; // empty: `sheet` names the sheet to open
    QVariantMap arguments;
    QString sheet; // "type" or "preview"
};

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);
void open(const Entry& entry);

} // namespace template_screens_gallery
