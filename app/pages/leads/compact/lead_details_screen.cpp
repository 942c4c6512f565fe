/*
 * Shows one lead in the compact layout in one of four states, invalid, loading, profile or
 * notFound, which wantedState() works out from LeadsController. Changes in the controller queue a
 * rebuild on bodyHost; rebuild() first asks for the lead if needed, then replaces the body when
 * the state differs or a redraw is forced. buildProfile() makes the header from headerOf() and
 * passes it with the tabs to compact_record_screen. The current id and the loaded record live in
 * the shared controller, so a record there may belong to another lead and is checked against the
 * id.
 */
#include "pages/leads/compact/lead_details_screen.h"

#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/lists/compact_delete_menu.h"
#include "pages/shared/records/compact_record_screen.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/shimmers/contact_detail_shimmer.h"
#include "controller/leads_controller.h"
#include "core/service_locator.h"
#include "models/lead/lead_details.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "pages/leads/compact/lead_tabs.h"
#include "pages/shared/meetings/schedule_meeting_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/methods.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace compact_lead_screen {

constexpr tokens::Colour kLeadHeaderMuted = tokens::kSecondaryGrey;
constexpr tokens::Colour kLeadHeaderBlue = tokens::kBrandBlue;

QWidget* leadChip(const QString& text)
{
    DtCardLook look;
    look.fill = profile::tint(kLeadHeaderBlue, 0.12);
    look.radius = 12;
    QLabel* chip = profile::boxedLabel(text, 12, 500, kLeadHeaderBlue, look, QMargins(10, 4, 10, 4));
    chip->setObjectName(QStringLiteral("leadHeaderChip"));
    return chip;
}

// Only integer types count; a text such as "7" or a floating-point value is no id.
std::optional<qint64> integerId(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    default:
        return std::nullopt;
    }
}

} // namespace compact_lead_screen

struct LeadDetailsScreen::Private : CompactRecordDetail::Parts {
    LeadDetailsScreen* q = nullptr;
    QPointer<LeadsController> c;
    // The lead last asked for, which keeps repeated rebuilds from sending the same load again.
    std::optional<qint64> askedFor;

    // A record being present is not enough, as the controller may still hold the lead shown
    // before.
    bool holdsCurrent() const { return isCurrentRecord(c->leadDetails.peek(), c->currentLeadId.peek()); }

    // Once per lead: a load of this lead already running is not sent again;
    // one of another lead is superseded. A failed load is not retried here.
    void ensureLoaded()
    {
        const auto current = c->currentLeadId.peek();
        if (!current || askedFor == current)
            return;
        // Noted before the load starts, because the load changes values that queue a rebuild, and
        // that comes back here. Going from lead 7 to lead 9 loads once; the following rebuilds
        // find 9 noted and return. A lead already held is noted without a load.
        askedFor = current;
        if (holdsCurrent())
            return;
        load(c, *current);
    }

    // The lead and its activity log.
    static void load(LeadsController* c, qint64 leadId)
    {
        // Both run on the controller's lifetime, not the page's, so they are not bound to this
        // page staying open. They are independent: the log does not wait for the lead.
        c->lifetime().start(c->fetchLeadById(leadId));
        c->lifetime().start(c->fetchLeadLogs(leadId));
    }

    // The order decides. The record is tested before the loading flag, so a lead that is loaded
    // again stays on screen instead of giving way to the shimmer. The flag matters only while the
    // current lead is not held.
    QString wantedState() const
    {
        if (!c->currentLeadId.peek())
            return QStringLiteral("invalid");
        // A failed company or contact look-up leaves the record itself loaded.
        if (holdsCurrent())
            return QStringLiteral("profile");
        if (c->isLeadLoading.peek())
            return QStringLiteral("loading");
        // A failed load (its error text) and an answer without the lead both end here.
        return QStringLiteral("notFound");
    }

    void rebuild(bool force)
    {
        // Comes before the state is worked out, so that a load started here can already count;
        // otherwise a new lead would be judged before anything had been asked for.
        ensureLoaded();
        const QString next = wantedState();
        // An unchanged state keeps the present widgets, and with them the chosen tab and the
        // scroll position. A new record of the same lead goes from profile to profile, so it needs
        // force to be drawn.
        if (next == state && !force)
            return;
        state = next;
        using namespace compact_lead_screen;
        if (next == QLatin1String("invalid"))
            bodyHost.show(bodyHost.underBackBar(
                compact_record_screen::centredNote(QStringLiteral("Invalid Lead ID"), "invalidLeadId")));
        else if (next == QLatin1String("loading"))
            bodyHost.show(bodyHost.underBackBar(new ContactDetailShimmer));
        else if (next == QLatin1String("profile"))
            bodyHost.show(buildProfile(*c->leadDetails.peek()));
        else
            bodyHost.show(bodyHost.underBackBar(notFound()));
    }

    QWidget* notFound()
    {
        QPointer<LeadsController> guard(c);
        // Calls load() directly, because ensureLoaded() would refuse a lead it has already asked
        // for. The id is read at the time of the tap, so the retry fetches the lead that is
        // current then.
        const auto retry = [this, guard] {
            const auto current = guard ? guard->currentLeadId.peek() : std::nullopt;
            if (!current)
                return;
            load(guard, *current);
            askedFor = current;
        };
        // This lead's failure says why, in the words every page uses for it.
        const bool failedHere = c->failedLeadId.peek() && c->failedLeadId.peek() == c->currentLeadId.peek();
        // A failure noted for lead 7 is not used while lead 9 is shown; the text is then empty and
        // the controller's leadError is passed on instead.
        const QString failure = failedHere ? c->leadLoadFailure.peek() : QString();
        return compact_record_screen::missedBody(failure.isEmpty() ? c->leadError.peek() : failure,
            c->leadMissing.peek(),
            { QStringLiteral("Lead"), QStringLiteral(":/assets/svg/lead_tab.svg"), "leadNotFound" }, retry, retry);
    }

    QWidget* buildProfile(const LeadDetails& lead);
    QList<QWidget*> moreMenu(qint64 leadId);
};

QList<QWidget*> LeadDetailsScreen::Private::moreMenu(qint64 leadId)
{
    QPointer<LeadsController> guard(c);
    // The id is captured by value, so the delete concerns the lead this menu was built for,
    // whatever becomes current later, and does not touch the selection of the list.
    return compact_delete::shownRecordMenu(c, q, QStringLiteral("Delete lead"), "leadMoreMenu",
        { QStringLiteral("Delete Contacts"), QStringLiteral("Are you sure you want to delete 1 lead?"),
            QStringLiteral("Leads deleted successfully"), QStringLiteral("Failed to delete leads"),
            [guard, leadId]() -> QCoro::Task<bool> { co_return co_await guard->deleteLeads({ leadId }); },
            [guard] { return guard->errorText.peek(); } });
}

QWidget* LeadDetailsScreen::Private::buildProfile(const LeadDetails& lead)
{
    using namespace compact_lead_screen;
    const Header head = headerOf(lead);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("leadDetailHeader"));
    auto* hv = box::column(header, { 0, 4, 0, 4 }, 8);
    hv->addStretch(1);

    // The horizontal contact header: initials, the name with the verified mark, the e-mail.
    auto* identity = new QHBoxLayout;
    identity->setSpacing(12);
    identity->addWidget(new DtAvatar(head.name, std::nullopt, 48));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(4);
    QLabel* name = profile::label(head.name, 17, 600, tokens::kTextOnSurface);
    name->setObjectName(QStringLiteral("leadDetailName"));
    profile::elide(name);
    nameRow->addWidget(name, 1);
    if (lead.verified.value_or(false)) {
        QLabel* badge = profile::icon(QStringLiteral("verified"), 16, kLeadHeaderBlue);
        badge->setObjectName(QStringLiteral("leadVerifiedBadge"));
        nameRow->addWidget(badge);
    }
    texts->addLayout(nameRow);
    if (!lead.email.trimmed().isEmpty()) {
        QLabel* mail = profile::label(lead.email.trimmed(), 13, 400, kLeadHeaderMuted);
        mail->setObjectName(QStringLiteral("leadDetailEmail"));
        profile::elide(mail);
        texts->addWidget(mail);
    }
    identity->addLayout(texts, 1);
    hv->addLayout(identity);

    // The chips centred on one line when they fit, else wrapping.
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("leadHeaderChips"));
    QList<QWidget*> chipViews;
    int chipsWidth = 0;
    for (const QString& text : head.chips) {
        chipViews.append(leadChip(text));
        chipsWidth += chipViews.last()->sizeHint().width() + 8;
    }
    // Before the first layout the width may be 0, and 360 stands in for it, which leaves a room of
    // 328.
    const int room = (q->width() > 0 ? q->width() : 360) - 32;
    // Each chip was counted with a gap of 8, one gap too many, which is taken off here. Widths of
    // 100, 120 and 90 add up to 334, so 326 fits into 328 on one line; with 95 for the last it is
    // 331 and the chips wrap.
    if (chipsWidth - 8 <= room) {
        auto* line = box::row(chips, { 0, 0, 0, 0 }, 8);
        line->addStretch(1);
        for (QWidget* chip : chipViews)
            line->addWidget(chip);
        line->addStretch(1);
    } else {
        auto* flow = new FlowLayout(chips, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (QWidget* chip : chipViews)
            flow->addWidget(chip);
    }
    hv->addWidget(chips);

    if (!head.phone.isEmpty()) {
        ContactActionButton* call = contact_actions::callButton(head.phone);
        call->setObjectName(QStringLiteral("leadCallButton"));
        call->setProperty("phone", head.phone);
        hv->addWidget(call);
    }
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    const QString email = lead.email.trimmed();
    if (!email.isEmpty()) {
        ContactActionButton* mail = contact_actions::emailButton(email, head.name);
        mail->setObjectName(QStringLiteral("leadEmailButton"));
        actions->addWidget(mail, 1);
    }
    // Added even without an e-mail, in which case it gets no address and, as the only button,
    // fills the row.
    auto* meet = new MeetingButtonUpdate(email.isEmpty() ? std::nullopt : std::optional<QString>(email),
        QStringLiteral("leads"), QString::number(lead.id));
    meet->setObjectName(QStringLiteral("leadMeetButton"));
    actions->addWidget(meet, 1);
    hv->addLayout(actions);
    hv->addStretch(1);

    // Kept so that resizeEvent() can tell whether another height is due. A window not yet sized
    // counts as 724 high.
    shownExpanded = expandedHeight(q->height() > 0 ? q->height() : 724, lead);
    // A look-up of an association failed: the lead is shown, the failure said.
    const auto notice = [failed = c->leadError.peek()](QVBoxLayout* cv) {
        // The text was copied when the profile was built. A later change of leadError forces a new
        // build, so the notice appears and disappears with it.
        if (failed.isEmpty())
            return;
        DtCardLook look;
        look.fill = QColor::fromRgba(tokens::kPendingTint);
        look.radius = 8;
        QLabel* notice = profile::boxedLabel(failed, 12, 500, tokens::kChipAmberText, look, QMargins(12, 8, 12, 8));
        notice->setObjectName(QStringLiteral("leadLookupNotice"));
        notice->setWordWrap(true);
        auto* wrap = box::row(nullptr, { 16, 8, 16, 8 });
        wrap->addWidget(notice);
        cv->addLayout(wrap);
    };
    return compact_record_screen::build(
        { QStringLiteral("leadDetail"), head.name, shownExpanded, header, moreMenu(lead.id),
            { QStringLiteral("Overview"), QStringLiteral("Allocation"), QStringLiteral("Activity Logs") },
            [this, &lead](QWidget* pages) {
                return QList<QWidget*> { compact_lead::overviewTab(lead, lead.id, c, pages),
                    compact_lead::allocationTab(lead, lead.id, c, pages),
                    compact_lead::activityLogsTab(lead.id, c, pages) };
            },
            notice },
        q, tabs);
}

LeadDetailsScreen::LeadDetailsScreen(std::optional<qint64> routeId, QWidget* parent)
    : CompactRecordDetail(QStringLiteral("leadDetailsScreen"), parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = core::findOrPut<LeadsController>();
    // Without a route id the controller's current lead stays and is shown; with none there either,
    // the page ends in the invalid state. Both values are written before this page subscribes, so
    // they do not queue a rebuild of it.
    if (routeId && d->c->currentLeadId.peek() != routeId) {
        // Another lead's load error is not this one's.
        d->c->leadError = QString();
        d->c->currentLeadId = routeId;
    }
    // Comes before the subscriptions, whose callbacks queue on the body host and rely on this
    // rebuild.
    hold(*d, [this](bool force) { d->rebuild(force); });
    const auto onChange = [this](const auto&) { d->bodyHost.queue(false); };
    // Not forced: a loading flag or a new id matters only if it leads to another state.
    d->c->isLeadLoading.changes(d->lifetime, onChange);
    d->c->leadError.changes(d->lifetime, [this](const QString&) {
        // The look-up notice above the tabs follows the text.
        d->bodyHost.queue(d->state == QLatin1String("profile"));
    });
    d->c->currentLeadId.changes(d->lifetime, onChange);
    // The first record of a lead needs no force, since the state itself changes to profile. A
    // record that is not the current lead's is not forced either.
    d->c->leadDetails.changes(d->lifetime, [this](const std::optional<LeadDetails>& next) {
        // A new record of the shown lead (a save, an association) is drawn again.
        d->bodyHost.queue(d->state == QLatin1String("profile") && isCurrentRecord(next, d->c->currentLeadId.peek()));
    });
    // The stage labels and colours follow the option list.
    d->c->leadStages.changes(
        d->lifetime, [this](const auto&) { d->bodyHost.queue(d->state == QLatin1String("profile")); });
    d->c->loadOptionListsOnce();
    // Built directly and not queued, so the page has a body as soon as it exists, and the load is
    // on its way.
    d->rebuild(false);
}

LeadDetailsScreen* LeadDetailsScreen::fromArguments(const QVariant& arguments, QWidget* parent)
{
    std::optional<qint64> id;
    if (arguments.typeId() == QMetaType::QVariantMap)
        id = compact_lead_screen::integerId(arguments.toMap().value(QStringLiteral("id")));
    return new LeadDetailsScreen(id, parent);
}

LeadDetailsScreen::~LeadDetailsScreen() = default;

LeadsController* LeadDetailsScreen::controller() const
{
    return d->c;
}

LeadDetailsScreen::Header LeadDetailsScreen::headerOf(const LeadDetails& lead)
{
    Header h;
    QString name = lead.name;
    // A missing or empty last name adds no blank, and the whole is trimmed before its casing is
    // changed.
    if (lead.lastName && !lead.lastName->isEmpty())
        name += u' ' + *lead.lastName;
    h.name = StringCasing(name.trimmed());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // The corporate number wins and the mobile one steps in only when that is blank. Runs of white
    // space then shrink to one blank: " 555  0100 " becomes "555 0100". An empty result leaves out
    // the call button.
    QString phone = !lead.corporatePhone.trimmed().isEmpty() ? lead.corporatePhone
        : !lead.mobilePhone.trimmed().isEmpty()              ? lead.mobilePhone
                                                             : QString();
    h.phone = phone.replace(blanks, QStringLiteral(" ")).trimmed();
    QStringList who;
    // Blank parts are skipped before joining, so a title without a seniority stands alone, with no
    // bullet.
    for (const QString& part : { lead.seniority.trimmed(), lead.title.trimmed() })
        if (!part.isEmpty())
            who.append(part);
    if (!who.isEmpty())
        h.chips.append(who.join(QStringLiteral(" \u2022 ")));
    // Only the first entry that is an object gives a status chip; entries of other kinds are
    // passed over, and without an object there is no such chip.
    for (const json::Value& v : lead.partnerAssignments)
        if (v.is_object()) {
            const json::Reader r(v.get_object(), json::Rule::Convert);
            const QString status = r.string("status");
            h.chips.append(
                QStringLiteral("Status: ") + formatStatus(status.isEmpty() ? std::nullopt : std::optional(status)));
            break;
        }
    // Added in any case, so the row of chips is never empty; a lead without business information
    // reads "Stage: N/A".
    h.chips.append(QStringLiteral("Stage: ")
        + (lead.businessInfo ? formatLeadStage(lead.businessInfo->leadStage) : QStringLiteral("N/A")));
    return h;
}

int LeadDetailsScreen::expandedHeight(int windowHeight, const LeadDetails& lead)
{
    // Windows from 700 up to 819 high get 310, shorter and taller ones 330, and a seniority adds
    // 20. So 724 without a seniority gives 310, and 650 with one gives 350.
    const int base = (windowHeight < 700 || windowHeight >= 820) ? 330 : 310;
    return base + (lead.seniority.trimmed().isEmpty() ? 0 : 20);
}

// Rebuilds only when the computed height really changes: going from 750 to 800 stays at the same
// value, from 800 to 830 adds 20. The rebuild is forced because the state remains profile.
void LeadDetailsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The header follows the window's height.
    if (d->state == QLatin1String("profile") && d->c && d->c->leadDetails.peek()
        && expandedHeight(height(), *d->c->leadDetails.peek()) != d->shownExpanded)
        d->bodyHost.queue(true);
}
