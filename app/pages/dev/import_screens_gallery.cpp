#include "pages/dev/import_screens_gallery.h"

#include "controller/bulk_import_controller.h"
#include "core/navigator.h"

namespace import_screens_gallery {

const QList<Entry>& entries()
{
    static const QList<Entry> list {
        { QStringLiteral("Import entry"), QStringLiteral("/bulk-import-contact"), {} },
        { QStringLiteral("Import from a file"), QStringLiteral("/import-contact-from-source"),
            QVariant::fromValue(ImportContactType::file) },
        { QStringLiteral("Saved sheet imports"), QStringLiteral("/import-google-sheet"), {} },
        { QStringLiteral("Import from a sheet"), QStringLiteral("/import-contact-from-source"),
            QVariant::fromValue(ImportContactType::sheet) },
    };
    return list;
}

QWidget* rootView(QWidget* gallery)
{
    return compact_gallery::frameIn(gallery, QStringLiteral("importScreensFrame"));
}

void open(const Entry& entry)
{
    compact_gallery::push(entry);
}

} // namespace import_screens_gallery

QWidget* createImportScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    return compact_gallery::buildPageOf(QStringLiteral("importScreensGallery"),
        QStringLiteral("Compact import screens (sign in first)"), QStringLiteral("importScreensFrame"),
        import_screens_gallery::entries(), &import_screens_gallery::open, rootView, parent);
}
