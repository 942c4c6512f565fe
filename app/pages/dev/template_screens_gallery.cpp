/*
 * Opens the compact template and chat screens from a list of entries. An entry either names a
 * route, which the navigator opens with the entry's arguments, or names a sheet, which runs as a
 * coroutine tied to the application object. The preview sheet has to fetch its template through
 * the controller before it can show anything.
 */
#include "pages/dev/template_screens_gallery.h"

#include "controller/templates/template_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/templates/compact/template_sheets.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QCoro::Task<> galleryPreviewSheet(qint64 id)
{
    // The sheet can be opened before any screen has registered the controller, so it is registered
    // here when needed; an existing one is reused.
    if (!core::isRegistered<TemplateController>())
        core::ServiceLocator::instance().lazyPut<TemplateController>();
    QPointer<TemplateController> c(core::find<TemplateController>());
    if (!c)
        co_return;
    co_await c->fetchTemplateById(id);
    // The controller may have been destroyed during the fetch, so the pointer is tested again. If
    // no template is there to preview, no sheet opens.
    if (c && c->previewTemplate.peek())
        co_await TemplatePreviewBottomSheet::show(*c->previewTemplate.peek());
}

} // namespace

namespace template_screens_gallery {

namespace {

void openTemplateEntry(const Entry& entry)
{
    // A route takes precedence over a sheet, and an entry with neither does nothing.
    if (!entry.route.isEmpty()) {
        core::Navigator::instance().to(entry.route, entry.arguments);
        return;
    }
    QObject* app = QCoreApplication::instance();
    // Both calls return coroutines, started on the application's lifetime so that this plain
    // function can return at once. A missing "id" would be read as 0.
    if (entry.sheet == u"type")
        core::lifetimeOf(app).start(TemplateTypeBottomSheet::show());
    else if (entry.sheet == u"preview")
        core::lifetimeOf(app).start(galleryPreviewSheet(entry.arguments.value(QStringLiteral("id")).toLongLong()));
}

} // namespace

using compact_gallery::arguments;

// Each entry gives a caption, a route, arguments and a sheet name, with either the route or the
// sheet left empty. Ids may be text or numbers for the preview sheet, which converts them itself;
// a route receives them as written. A new sheet name also needs a branch in `openTemplateEntry`.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("templateScreens"),
    .heading = QStringLiteral("Compact template screens and the WhatsApp chat (sign in first)"),
    .entries = {
        { QStringLiteral("Templates"), QStringLiteral("/templates"), {}, {} },
        { QStringLiteral("E-mail template 12"), QStringLiteral("/template-preview"),
            arguments({ { "id", QStringLiteral("12") } }), {} },
        { QStringLiteral("WhatsApp template with buttons"), QStringLiteral("/template-preview"),
            arguments({ { "id", 4 } }), {} },
        { QStringLiteral("Template type sheet"), QString(), {}, QStringLiteral("type") },
        { QStringLiteral("Template preview sheet"), QString(), arguments({ { "id", 4 } }), QStringLiteral("preview") },
        { QStringLiteral("Chat: started conversation"), QStringLiteral("/whatsapp-chat"),
            arguments({ { "phoneNumber", QStringLiteral("+15550142") }, { "contactName", QStringLiteral("Laura Chen") },
                { "contactId", 7 } }),
            {} },
        { QStringLiteral("Chat: new conversation with a template"), QStringLiteral("/whatsapp-chat"),
            arguments({ { "phoneNumber", QStringLiteral("+15550100") },
                { "contactName", QStringLiteral("Aisha Bello") }, { "contactId", 1 },
                { "templateText", QStringLiteral("Welcome {{name}}! Save this number to reach our team directly.") } }),
            {} },
        { QStringLiteral("Chat: sends refused"), QStringLiteral("/whatsapp-chat"),
            arguments({ { "phoneNumber", QStringLiteral("+15550191") },
                { "contactName", QStringLiteral("Jonah Feldman") }, { "contactId", 14 } }),
            {} },
        { QStringLiteral("WhatsApp from a business record"), QStringLiteral("/business-profile"),
            arguments({ { "id", 1 } }), {} },
    },
    .open = &openTemplateEntry,
};

} // namespace template_screens_gallery
