// The Allocation tab of the desktop contact profile: the partners the
// contact is allocated to, one card each, and the unassign with its
// confirmation.

#include "pages/shared/profile/contact_profile_allocation.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/contact_detail_controller.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_dialogs.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "utils/app_clock.h"
#include "utils/json.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace allocation_tab {

// Compares the trimmed, upper-cased status, so " accepted " and "ACCEPTED" get the same green. A
// status outside the listed words, or an empty one, falls through to slate.
tokens::Colour statusColor(const QString& status)
{
    const QString s = status.trimmed().toUpper();
    if (s == u"ACTIVE" || s == u"ACCEPTED")
        return tokens::kPositiveGreen;
    if (s == u"NEW")
        return tokens::kLinkedinBlue;
    if (s == u"PENDING")
        return tokens::kAccentAmber;
    if (s == u"INACTIVE" || s == u"REJECTED")
        return tokens::kDangerRed;
    return tokens::kTextCaptionSlate;
}

// Tries two ISO readings in turn and hands back the input itself when neither fits, so the card
// shows what the record holds rather than nothing. For instance "2024-03-05T15:35:00Z" reads "05
// Mar 2024, 09:05 PM" on a clock five and a half hours ahead of UTC.
QString formatAssignedAt(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    // The second reading runs only when the first gave no valid date-time, so a text that fits the
    // first form is never parsed twice.
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid())
        return text;
    // The English locale is fixed here so that the month name and AM/PM do not follow the language
    // of the system.
    return QLocale(QLocale::English).toString(app_clock::local(dt), QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

// The result doubles as a validity flag: `allocationCard` enables its button only for an id above
// 0.
qint64 partnerIdOf(const json::Object& entry)
{
    const json::Value* v = entry.if_contains("partner_id");
    // Only a missing or null `partner_id` falls back to `id`. One that is present but unreadable,
    // such as "abc", ends as 0 without a look at `id`.
    if (!v || v->is_null())
        v = entry.if_contains("id");
    if (!v || v->is_null())
        return 0;
    if (v->is_int64())
        return v->as_int64();
    // An unsigned number beyond the signed range would turn negative in the cast, so it counts as
    // no id.
    if (v->is_uint64())
        return v->as_uint64() <= quint64(std::numeric_limits<qint64>::max()) ? qint64(v->as_uint64()) : 0;
    bool ok = false;
    // Whatever is not an integer value is read through its text: " 42 " gives 42, while "abc"
    // fails the conversion and gives 0.
    const qint64 id = json::displayText(*v).trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

} // namespace allocation_tab

namespace profile_allocation_detail {

// Missing and null both come back as an empty string, so callers test for emptiness only. A value
// that is the word "null" passes through unchanged; `allocationCard` deals with that itself for
// the phone and the remarks.
QString entryText(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::displayText(*v) : QString();
}

// A tinted icon tile, the label in a 100 px column and the value; a blank
// value is a faint "—" and greys the tile.
QWidget* allocMetaRow(const QString& iconName, const QString& caption, const QString& value, tokens::Colour accent)
{
    // The trimmed text decides both the tile's colour and the value label, so a value of spaces is
    // shown exactly like a missing one.
    const QString shown = value.trimmed();
    const tokens::Colour tint = shown.isEmpty() ? tokens::kSlateBorder : accent;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("allocMetaRow"));
    row->setProperty("metaLabel", caption);
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 10);
    h->addWidget(profile::tile(iconName, 26, 16, tint, profile::tint(tint, 0.12), 6));
    QLabel* name = profile::label(caption, 11, 400, tokens::kTextCaptionSlate);
    name->setFixedWidth(100);
    h->addWidget(name);
    QLabel* v = shown.isEmpty() ? profile::label(QStringLiteral("—"), 12, 600, tokens::kSlateBorder)
                                : profile::label(shown, 12, 600, tokens::kTextPrimarySlate);
    v->setObjectName(QStringLiteral("allocMetaValue"));
    profile::wrapWhenLong(v, 150);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(v, 1);
    return row;
}

// Builds one card from one entry and knows nothing of the dialog or the request: a click only
// passes the entry's partner id to `onUnassign`.
QWidget* allocationCard(const json::Object& e, std::function<void(qint64)> onUnassign)
{
    const QString business = entryText(e, "business_name");
    QString name = entryText(e, "partner_name");
    // The title falls back from partner name to business name to a dash. The initials in the
    // circle are taken after this step, so they match the title that is shown.
    if (name.isEmpty())
        name = business;
    if (name.isEmpty())
        name = QStringLiteral("—");

    auto* card = new DtPaintedCard(profile::mutedLook());
    card->setObjectName(QStringLiteral("allocationCard"));
    auto* v = box::column(card, QMargins(14, 14, 14, 14), 8);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    DtCardLook circleLook;
    circleLook.fill = QColor::fromRgba(tokens::kProfileNavy);
    circleLook.fillEnd = QColor::fromRgba(tokens::kLinkedinBlue);
    // Half of the fixed 40 px side, which makes the box a full circle; change both together.
    circleLook.radius = 20;
    QLabel* circle
        = profile::boxedLabel(profile::initials(name), 13, 700, tokens::kWhite, circleLook, QMargins(), card);
    circle->setObjectName(QStringLiteral("allocationInitials"));
    circle->setFixedSize(40, 40);
    circle->setAlignment(Qt::AlignCenter);
    header->addWidget(circle, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* title = profile::label(name, 14, 700);
    title->setObjectName(QStringLiteral("allocationName"));
    names->addWidget(title);
    // When the business name already stands in as the title, or equals it, a second line would
    // print the same words twice.
    if (!business.isEmpty() && business != name) {
        QLabel* sub = profile::label(business, 11, 400, tokens::kTextCaptionSlate);
        sub->setObjectName(QStringLiteral("allocationBusiness"));
        names->addWidget(sub);
    }
    header->addLayout(names, 1);
    const QString status = entryText(e, "status").trimmed();
    // A blank status gets no pill at all, rather than an empty slate one.
    if (!status.isEmpty()) {
        const tokens::Colour color = allocation_tab::statusColor(status);
        DtCardLook pillLook;
        pillLook.fill = profile::tint(color, 0.12);
        pillLook.border = profile::tint(color, 0.30);
        QLabel* pill = profile::boxedLabel(status.toUpper(), 10, 700, color, pillLook, QMargins(8, 2, 8, 2), card);
        pill->setObjectName(QStringLiteral("allocationStatus"));
        pill->setProperty("statusColor", QColor::fromRgba(color).name());
        header->addWidget(pill, 0, Qt::AlignTop);
    }
    v->addLayout(header);

    v->addWidget(profile::rule(tokens::kBorderGrey));

    // The word "null" is treated as no phone. The row itself stays and shows the dash.
    QString phone = entryText(e, "partner_phone");
    if (phone.trimmed() == QLatin1String("null"))
        phone.clear();
    v->addWidget(allocMetaRow(
        QStringLiteral("mail_outline"), QStringLiteral("Email"), entryText(e, "partner_email"), tokens::kDangerRed));
    v->addWidget(allocMetaRow(QStringLiteral("phone"), QStringLiteral("Phone"), phone, tokens::kPositiveGreen));
    v->addWidget(allocMetaRow(QStringLiteral("event"), QStringLiteral("Assigned at"),
        allocation_tab::formatAssignedAt(entryText(e, "assigned_at")), tokens::kLinkedinBlue));
    const QString remarks = entryText(e, "remarks");
    // Unlike email, phone and date, which keep their row when blank, the remarks row is left out
    // when there is nothing to say.
    if (!remarks.trimmed().isEmpty() && remarks.trimmed() != QLatin1String("null"))
        v->addWidget(allocMetaRow(QStringLiteral("notes"), QStringLiteral("Remarks"), remarks, tokens::kAccentAmber));

    v->addSpacing(6);
    const qint64 partnerId = allocation_tab::partnerIdOf(e);
    auto* unassign = styledButton(QStringLiteral("Unassign"), QStringLiteral("unassignButton"),
        QStringLiteral("QPushButton{color:%1;background:white;border:1px solid %2;"
                       "border-radius:8px;padding:6px 14px;font-size:12px;font-weight:600;}"
                       "QPushButton:disabled{color:%3;border-color:%4;}")
            .arg(tokens::css(tokens::kLogoutRedHover), tokens::css(tokens::kDestructiveOutline),
                tokens::css(tokens::kSlateBorder), tokens::css(tokens::kBorderGrey)));
    unassign->setProperty("partnerId", partnerId);
    // An entry without a usable id (0, or a negative number) keeps a visible but disabled button,
    // so no request can start from it.
    unassign->setEnabled(partnerId > 0);
    // The button is also the context object of the connection, so the handler and the callback it
    // holds go away with the button.
    QObject::connect(unassign, &QPushButton::clicked, unassign, [onUnassign = std::move(onUnassign), partnerId] {
        const auto run = onUnassign; // the refresh rebuilds the card holding the button
        run(partnerId);
    });
    v->addWidget(unassign, 0, Qt::AlignRight);
    return card;
}

// Asks first; a confirmed unassign is sent and the profile refreshed, whatever the server said.
QCoro::Task<> confirmUnassign(QPointer<ContactDetailController> controller, qint64 contactId, qint64 partnerId,
    QPointer<QWidget> context, ProfileRefresh onRefresh)
{
    // The coroutine takes its arguments by value, so they live in its frame across both waits
    // below, whatever becomes of the card that started it.
    auto* dialog = new ContactConfirmDialog(QStringLiteral("Unassign partner?"), QStringLiteral("Unassign"), true);
    dialog->setObjectName(QStringLiteral("unassignConfirmDialog"));
    dialog->setMessage(QStringLiteral("Are you sure you want to unassign this partner from the contact?"));
    OverlayOptions o;
    o.barrierOpacity = 0.54;
    DtOverlayRoute* route = DtOverlayRoute::push(dialog, o);
    // Without a route there is no result to wait for, so nothing is sent.
    if (!route)
        co_return;
    // The profile can be closed while the dialog is open. That is why `controller` and `context`
    // are guarded pointers and are tested again after each wait.
    const std::optional<QVariant> result = co_await route->result();
    // No result at all, a result of false and a controller that has gone all end here without a
    // request.
    if (!result || !result->toBool() || !controller)
        co_return;
    // The answer is not looked at; the refresh that follows shows which partners are still
    // allocated.
    co_await controller->unassignPartnerFromContact(contactId, partnerId);
    if (context && onRefresh)
        onRefresh();
}

} // namespace profile_allocation_detail

// Lays out the count, the contact id and one card per assignment, and gives each card a callback
// that starts `confirmUnassign` for its partner.
QWidget* profile::buildAllocationBody(ContactDetailController* controller, const ContactDetails& d, QWidget* context,
    ProfileRefresh onRefresh, QWidget* parent)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("allocationBody"));
    auto* outer = box::column(content, QMargins(20, 20, 20, 20), 0);
    QScrollArea* area = clearScroll(parent);
    area->setWidget(content); // empty yet: a finished tree would be measured once more

    // Array elements that are not objects are dropped before counting, so "Partners count" equals
    // the number of cards: two objects and a null show 2.
    QList<json::Object> entries;
    for (const json::Value& v : d.partnerAssignments)
        if (v.is_object())
            entries.append(v.as_object());

    auto* body = new QWidget;
    auto* bv = box::column(body, QMargins(0, 0, 0, 0), 0);
    bv->addWidget(profile::twoColGrid({ profile::fieldRow(QStringLiteral("local_offer"),
                                            QStringLiteral("Partners count"), QString::number(entries.size())),
        profile::fieldRow(QStringLiteral("contact_page"), QStringLiteral("Contact ID"), QString::number(d.id)) }));
    bv->addSpacing(14);
    if (entries.isEmpty())
        bv->addWidget(profile::emptyHint(
            QStringLiteral("person_outline"), QStringLiteral("No partners allocated to this contact yet.")));
    // The card callbacks run long after this function has returned, so they hold guarded pointers
    // and their own copy of the id instead of a reference to `d`.
    QPointer<ContactDetailController> ctrl(controller);
    QPointer<QWidget> ctx(context);
    const qint64 contactId = d.id;
    for (int i = 0; i < entries.size(); ++i) {
        // The gap goes before each card except the first, which leaves no spare space below the
        // last one.
        if (i > 0)
            bv->addSpacing(10);
        bv->addWidget(profile_allocation_detail::allocationCard(
            entries.at(i), [ctrl, ctx, contactId, onRefresh](qint64 partnerId) {
                // The context must still exist, because it is the receiver the running coroutine's
                // completion is tied to; with it gone the click does nothing.
                if (ctx)
                    QCoro::connect(
                        profile_allocation_detail::confirmUnassign(ctrl, contactId, partnerId, ctx, onRefresh),
                        ctx.data(), [] {});
            }));
    }
    outer->addWidget(profile::overviewSection(QStringLiteral("groups"), QStringLiteral("Partner Assignments"), body));
    // Takes up the spare height, so a short section stays at the top of the scroll area instead of
    // being stretched.
    outer->addStretch(1);
    return area;
}
