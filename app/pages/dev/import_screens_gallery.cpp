/*
 * Describes the gallery purely as data: a name, a heading and entries that pair a label with a
 * route and an argument.
 */
#include "pages/dev/import_screens_gallery.h"

#include "controller/bulk_import_controller.h"

namespace import_screens_gallery {

// Both stepper entries use one route; only the ImportContactType in the argument tells the file
// import from the sheet import.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("importScreens"),
    .heading = QStringLiteral("Compact import screens (sign in first)"),
    .entries = {
        { QStringLiteral("Import entry"), QStringLiteral("/bulk-import-contact"), {} },
        { QStringLiteral("Import from a file"), QStringLiteral("/import-contact-from-source"),
            QVariant::fromValue(ImportContactType::file) },
        { QStringLiteral("Saved sheet imports"), QStringLiteral("/import-google-sheet"), {} },
        { QStringLiteral("Import from a sheet"), QStringLiteral("/import-contact-from-source"),
            QVariant::fromValue(ImportContactType::sheet) },
    },
};

} // namespace import_screens_gallery
