#pragma once

// A developer page that opens the compact import screens against the
// stand-in: the application's root view in a 360 x 724 frame beside a list
// of entries (the import entry, the file and sheet steppers, the saved sheet
// imports). Reached only from a test or with the developer flag
// KESTRUM_GALLERY set to "import-screens".

#include "pages/dev/compact_gallery_entries.h"

QWidget* createImportScreensGallery(const RootViewBuilder& rootView, QWidget* parent = nullptr);

namespace import_screens_gallery {

using Entry = compact_gallery::RouteEntry<QVariant>;

const QList<Entry>& entries();
QWidget* rootView(QWidget* gallery);
void open(const Entry& entry);

} // namespace import_screens_gallery
