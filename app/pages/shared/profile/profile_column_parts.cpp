/*
 * Turns a contact's stored fields into the texts and small widgets that profile columns show. The
 * text helpers work through fallbacks, from the preferred field to the next one and finally to an
 * empty string. The partner helpers go from raw JSON entries to a finished card, and the log
 * helper keeps a list of rows in step with the controller's contact logs.
 */
#include "pages/shared/profile/profile_column_parts.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/contact_profile_allocation.h"
#include "pages/shared/profile/contact_profile_linkedin.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/activity_log.h"
#include "core/lifetime.h"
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

// Trimming at the end also covers an empty first part: "" with last name "Rao" gives "Rao",
// without the joining space.
QString displayName(const ContactDetails& d)
{
    QString name = d.name;
    if (d.lastName && !d.lastName->isEmpty())
        name += QLatin1Char(' ') + *d.lastName;
    return name.trimmed();
}

QString headlineText(const ContactDetails& d)
{
    if (d.headline && !d.headline->isEmpty())
        return *d.headline;
    return d.title.value_or(QString());
}

// A mobile number of only spaces counts as missing. The chosen number is returned as stored,
// untrimmed.
QString phoneOf(const ContactDetails& d)
{
    if (d.mobilePhone && !d.mobilePhone->trimmed().isEmpty())
        return *d.mobilePhone;
    return d.corporatePhone.value_or(QString());
}

// A ready-made location wins. Otherwise the non-empty parts are joined: city "Pune", no state and
// country "India" give "Pune, India".
QString locationText(const ContactDetails& d)
{
    if (d.location && !d.location->isEmpty())
        return *d.location;
    QStringList parts;
    for (const QString& p : { d.city, d.state, d.country.value_or(QString()) })
        if (!p.isEmpty())
            parts.append(p);
    return parts.join(QStringLiteral(", "));
}

QString textContactProfileColumns(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

// Elements that are not JSON objects are skipped, since as_object() needs one. The order is kept.
QList<json::Object> partnerEntries(const ContactDetails& d)
{
    QList<json::Object> out;
    for (const json::Value& v : d.partnerAssignments)
        if (v.is_object())
            out.append(v.as_object());
    return out;
}

// The title falls back from partner name to business name to a dash. The card is created without a
// parent, so the caller must place it in a layout or otherwise own it.
QWidget* partnerEntry(const json::Object& e)
{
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
    // When the title is already the business name, a second line would only repeat it.
    if (!business.isEmpty() && business != name)
        names->addWidget(profile::label(business, 10, 400, tokens::kTextCaptionSlate));
    top->addLayout(names, 1);
    const QString status = stringOf(e, "status");
    if (!status.isEmpty())
        top->addWidget(profile::statusChip(status.toUpper(), allocation_tab::statusColor(status)));
    v->addLayout(top);
    const QString mail = stringOf(e, "partner_email");
    const QString phone = stringOf(e, "partner_phone");
    const QString date = shortDate(stringOf(e, "assigned_at"));
    if (!mail.isEmpty())
        v->addWidget(profile::label(QStringLiteral("✉ ") + mail, 10, 400, tokens::kTextSecondarySlate));
    // The phone can arrive as the literal text "null", which is treated as no number.
    if (!phone.isEmpty() && phone != QLatin1String("null"))
        v->addWidget(profile::label(QStringLiteral("☎ ") + phone, 10, 400, tokens::kTextSecondarySlate));
    if (!date.isEmpty())
        v->addWidget(profile::label(QStringLiteral("Assigned ") + date, 10, 400, tokens::kDisabledText));
    return w;
}

QLabel* logAuthorBadge(const QString& name, int size, DtCardLook look, QWidget* parent)
{
    // Half the side as corner radius makes the square label a circle, 16 for a size of 32. The
    // look is a by-value copy, so the caller's stays unchanged.
    look.radius = size / 2;
    QLabel* circle = boxedLabel(initials(name), 11, 700, tokens::kWhite, look, QMargins(), parent);
    circle->setFixedSize(size, size);
    circle->setAlignment(Qt::AlignCenter);
    return circle;
}

// Empties and rebuilds the rows on each change of the logs. The subscription keeps copies of the
// raw pointers, so rows and controller must stay valid while holder lives.
void fillFromContactLogs(ContactDetailController* controller, QWidget* holder, QVBoxLayout* rows,
    std::function<void(const QList<ContactLog>& logs)> addRows)
{
    const auto fill = [rows, controller, addRows = std::move(addRows)] {
        // takeAt() only detaches the item, so its widget is deleted separately. Widgets inside a
        // nested layout would not be reached here, so addRows should put each row into the layout
        // as a widget.
        while (QLayoutItem* item = rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& logs = controller->contactLogs.peek();
        // Logs not yet loaded and an empty list show the same hint.
        if (!logs || logs->logs.isEmpty()) {
            rows->addWidget(profile::emptyHint(QStringLiteral("history"), QStringLiteral("No activity recorded yet.")));
            return;
        }
        addRows(logs->logs);
    };
    // Shows the current logs at once; the subscription below handles later changes.
    fill();
    controller->contactLogs.changes(core::lifetimeOf(holder), [fill](const auto&) { fill(); });
}

QString activityLabel(const QString& action)
{
    if (action == QLatin1String("note_added"))
        return QStringLiteral("Added Note");
    if (action == QLatin1String("contact_deleted"))
        return QStringLiteral("Deleted Contact");
    if (action == QLatin1String("contact_created") || action == QLatin1String("contact_updated"))
        return getLogTitleByAction(action);
    // Actions without a wording of their own end here, so a new action still gets a label.
    return humanize(action);
}

} // namespace profile
