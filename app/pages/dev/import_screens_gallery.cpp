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
    return gallery ? gallery->findChild<QWidget*>(QStringLiteral("importScreensFrame")) : nullptr;
}

void open(const Entry& entry)
{
    core::Navigator::instance().to(entry.route, entry.arguments);
}

} // namespace import_screens_gallery

QWidget* createImportScreensGallery(const RootViewBuilder& rootView, QWidget* parent)
{
    QList<compact_gallery::Button> buttons;
    for (const auto& entry : import_screens_gallery::entries())
        buttons.append({ entry.label, [entry] { import_screens_gallery::open(entry); } });
    return compact_gallery::buildPage(QStringLiteral("importScreensGallery"),
        QStringLiteral("Compact import screens (sign in first)"), QStringLiteral("importScreensFrame"), buttons,
        rootView, parent);
}
