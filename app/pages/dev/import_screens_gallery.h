#pragma once

// A developer page that opens the compact import screens against the
// stand-in: the application's root view in a 360 x 724 frame beside a list
// of entries (the import entry, the file and sheet steppers, the saved sheet
// imports). Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "import-screens".

#include "pages/dev/auth_compact_gallery.h"

#include <QList>
#include <QString>

QWidget* createImportScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace import_screens_gallery {

struct Entry {
    QString label;
    QString route;
    QVariant arguments;
};

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);
void open(const Entry& entry);

} // namespace import_screens_gallery
