#pragma once

// A developer page that opens the compact invitation screens and the
// compact unsubscribe list on the seeded data: the application's root view
// in a 360 x 724 frame beside a list of entries; once signed in, a click on
// an entry opens its route or the send dialog. Reached only from a test or
// with the developer flag KESTRUM_GALLERY set to "invite-screens".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>

QWidget* createInviteScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace invite_screens_gallery {

struct Entry {
    QString label;
    QString route; // empty: the send dialog
};

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);
void open(const Entry& entry);

} // namespace invite_screens_gallery
