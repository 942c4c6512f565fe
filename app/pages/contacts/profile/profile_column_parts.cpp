/*
 * Turns loosely typed partner data into text and builds the small widgets that the profile's
 * columns and tabs are assembled from. Partner entries are filtered down to JSON objects first,
 * then partnerEntry reads each one through stringOf, which makes absent and null fields empty
 * strings. Every optional row is then decided by an isEmpty test. The functions keep no state
 * between calls, and each widget they return has no parent until the caller puts it in a layout.
 */
#include "pages/contacts/profile/profile_column_parts.h"

#include "common_widgets/desktop/dt_avatar.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/contacts/profile/contact_edit_drawers_desktop.h"
#include "pages/contacts/profile/contact_profile_allocation.h"
#include "pages/contacts/profile/contact_profile_linkedin.h"
#include "pages/contacts/profile/profile_widgets.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace profile {

// Passing w to the constructor installs the layout at once, so w must not have a layout already.
// The one margin value applies to all four sides.
QVBoxLayout* column(QWidget* w, int spacing, int margin)
{
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(margin, margin, margin, margin);
    v->setSpacing(spacing);
    return v;
}

QString textContactProfileColumns(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

QString stringOf(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::displayText(*v) : QString();
}

// Keeps the order of the assignments and skips elements that are not objects, so as_object is only
// called where it is valid: an object, a 7 and a null give one entry.
QList<json::Object> partnerEntries(const ContactDetails& d)
{
    QList<json::Object> out;
    for (const json::Value& v : d.partnerAssignments)
        if (v.is_object())
            out.append(v.as_object());
    return out;
}

QString shortDate(const QString& iso)
{
    if (iso.trimmed().isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return {};
    // The date is taken after the change to local time, so the day can move:
    // "2024-03-05T23:30:00Z" reads "6 Mar 2024" at UTC+2. The fixed English locale keeps month
    // names independent of the system language.
    return QLocale(QLocale::English).toString(dt.toLocalTime().date(), QStringLiteral("d MMM yyyy"));
}

QWidget* sectionHeader(const QString& iconName, const QString& title, QWidget* trailing)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(profile::icon(iconName, 16, tokens::kBrandBlue));
    // The stretch gives the title all spare width, which pushes the trailing widget to the right
    // edge.
    h->addWidget(profile::label(title, 13, 600), 1);
    if (trailing)
        h->addWidget(trailing);
    return w;
}

QPushButton* smallButton(const QString& objectName, const QString& textLabel, std::function<void()> onClick)
{
    auto* b = new QPushButton(textLabel);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:6px;"
                                    "padding:3px 8px;font-size:11px;font-weight:600;}")
                         .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kSelectionBand)));
    QObject::connect(b, &QPushButton::clicked, b, [onClick = std::move(onClick)] {
        // The local copy keeps the callback's captures alive until it returns, even if the
        // callback leads to this button being replaced.
        const auto run = onClick;
        run();
    });
    return b;
}

QWidget* partnerEntry(const json::Object& e)
{
    // With no partner name the business name moves up, and the check further down then keeps it
    // from being shown twice: "Blue Door" appears once, as the title.
    QString name = stringOf(e, "partner_name");
    if (name.isEmpty())
        name = stringOf(e, "business_name");
    if (name.isEmpty())
        name = QStringLiteral("—");
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("partnerEntry"));
    auto* v = column(w, 4);
    auto* top = new QHBoxLayout;
    auto* avatar = new DtAvatar(name, std::nullopt, 32);
    top->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->addWidget(profile::label(name, 12, 700));
    const QString business = stringOf(e, "business_name");
    if (!business.isEmpty() && business != name)
        names->addWidget(profile::label(business, 10, 400, tokens::kTextCaptionSlate));
    top->addLayout(names, 1);
    const QString status = stringOf(e, "status");
    // Upper case is for display only; the colour is looked up from the status as received.
    if (!status.isEmpty())
        top->addWidget(profile::statusChip(status.toUpper(), allocation_tab::statusColor(status)));
    v->addLayout(top);
    const QString mail = stringOf(e, "partner_email");
    const QString phone = stringOf(e, "partner_phone");
    const QString date = shortDate(stringOf(e, "assigned_at"));
    if (!mail.isEmpty())
        v->addWidget(profile::label(QStringLiteral("✉ ") + mail, 10, 400, tokens::kTextSecondarySlate));
    // This catches the text "null" sent as a string; a real JSON null is already empty after
    // stringOf.
    if (!phone.isEmpty() && phone != QLatin1String("null"))
        v->addWidget(profile::label(QStringLiteral("☎ ") + phone, 10, 400, tokens::kTextSecondarySlate));
    if (!date.isEmpty())
        v->addWidget(profile::label(QStringLiteral("Assigned ") + date, 10, 400, tokens::kDisabledText));
    return w;
}

} // namespace profile
