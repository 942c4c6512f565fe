#pragma once

// A developer page that opens the compact company screens on seeded
// records: the application's root view in a 360 x 724 frame beside a list
// of entries; once signed in, a click on an entry pushes its route above
// the shell, shown as the entry's role sees it. Reached only from a test or
// with the developer flag KESTRUM_GALLERY set to "company-screens".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

enum class UserRole;

QWidget* createCompanyScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace company_screens_gallery {

struct Entry {
    QString label;
    QString route;
    QVariantMap arguments;
    std::optional<UserRole> role;
};

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);
// Shows the entry's role (display only: the server keeps its own) and pushes its route.
void open(const Entry& entry);

} // namespace company_screens_gallery
