/*
 * Lists the contact screens and the related team, partner and business profiles as route entries
 * on fixed record ids. `open` stays at its default, so a click pushes the route with its map;
 * profile() builds the maps that carry an `id`.
 */
#include "pages/dev/contact_screens_gallery.h"

namespace contact_screens_gallery {

namespace {

// The `isFromMaster` key is added only when true and is otherwise absent, not false: profile(1)
// gives { id: 1 }, profile(11, true) gives { id: 11, isFromMaster: true }.
QVariantMap profile(qint64 id, bool master = false)
{
    QVariantMap m { { QStringLiteral("id"), id } };
    if (master)
        m.insert(QStringLiteral("isFromMaster"), true);
    return m;
}

} // namespace

// The contact form's route serves both add and edit, told apart by an empty map or an id. The note
// editor's map is written out because its key is `contactId`, which profile() does not produce.
const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("contactScreens"),
    .heading = QStringLiteral("Compact contact screens (sign in first)"),
    .entries = {
        { QStringLiteral("Contact profile"), QStringLiteral("/contact-profile"), profile(1) },
        { QStringLiteral("Contact with two phones"), QStringLiteral("/contact-profile"), profile(10) },
        { QStringLiteral("Contact without e-mail"), QStringLiteral("/contact-profile"), profile(6) },
        { QStringLiteral("Contact without phone"), QStringLiteral("/contact-profile"), profile(8) },
        { QStringLiteral("Master contact"), QStringLiteral("/contact-profile"), profile(11, true) },
        { QStringLiteral("Master contacts"), QStringLiteral("/master-contacts"), {} },
        { QStringLiteral("Add contact"), QStringLiteral("/add-new-contact"), {} },
        { QStringLiteral("Edit contact"), QStringLiteral("/add-new-contact"), profile(1) },
        { QStringLiteral("Business card capture"), QStringLiteral("/contact-us-data"), {} },
        { QStringLiteral("Note editor"), QStringLiteral("/add-note-page"),
            QVariantMap { { QStringLiteral("contactId"), 1 } } },
        { QStringLiteral("Team member"), QStringLiteral("/team-profile"), profile(2) },
        { QStringLiteral("Partner"), QStringLiteral("/partner-profile"), profile(7) },
        { QStringLiteral("Business"), QStringLiteral("/business-profile"), profile(1) },
    },
};

} // namespace contact_screens_gallery
