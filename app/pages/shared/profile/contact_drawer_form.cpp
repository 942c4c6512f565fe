/*
 * Backs the contact edit drawers: two plain forwards, a link clean-up and the call that opens a
 * form.
 */
#include "pages/shared/profile/contact_drawer_form.h"

#include "utils/text_patterns.h"

namespace contact_drawers {

QString refusalText(const QByteArray& body, const QString& fallback)
{
    return contact_profile_writes::refusalText(body, fallback);
}

QString normaliseLink(const QString& link)
{
    const QString t = link.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")))
        return t;
    return QStringLiteral("https://") + t;
}

bool isValidEmail(const QString& text)
{
    return patterns::isValidEmailAddress(text);
}

} // namespace contact_drawers

namespace contact_drawers {

void openDrawer(QWidget* context, QWidget* form, int width)
{
    // The drawer's result is dropped here; a DrawerFormBase form reports a save through its own
    // `onSaved`.
    QCoro::connect(showDesktopEditDrawerValue(context, form, width), context, [](const std::optional<QVariant>&) {});
}

} // namespace contact_drawers
