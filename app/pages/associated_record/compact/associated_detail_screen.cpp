/*
 * Shows one team member, partner or business as a phone-width profile, with data from the
 * controller that matches the source. The constructor subscribes to that controller, starts the
 * load and draws a first body; later changes of its loading flag, error or record queue a rebuild.
 * rebuild() replaces the old body and picks the loading, error, not-found or profile view from the
 * controller's current values. The tab controller and the tab index live outside the body, so the
 * chosen tab outlasts a rebuild.
 */
#include "pages/associated_record/compact/associated_detail_screen.h"

#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/shared/records/compact_record_screen.h"
#include "pages/shared/records/whatsapp_button.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/shimmers/team_detail_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/business_controller.h"
#include "controller/partners_controller.h"
#include "controller/teams_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "utils/methods.h"
#include "utils/queue_once.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using AssocSource = AssociatedDetailScreen::Source;

// A date as "dd-MM-yyyy"; a text that is no date as received; "" stays "".
QString assocDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    const QString shown = formatDate(text);
    return shown.isEmpty() ? text : shown;
}

// Lists the label and value pairs in the given order; an empty value still gets its row. The title
// and row labels are also stored as properties, because the object names are the same on each
// card.
QWidget* assocCard(const QString& title, const QList<std::pair<QString, QString>>& rows, QWidget* parent)
{
    DtCardLook look;
    look.fill = Qt::white;
    look.border = QColor::fromRgba(tokens::kBorderGrey);
    look.radius = 10;
    auto* card = new DtPaintedCard(look, parent);
    card->setObjectName(QStringLiteral("associatedCard"));
    card->setProperty("cardTitle", title);
    auto* v = box::column(card, QMargins(14, 12, 14, 12), 8);
    v->addWidget(profile::label(title, 15, 600, tokens::kTextOnSurface));
    for (const auto& [label, value] : rows) {
        auto* row = new QHBoxLayout;
        QLabel* l = profile::label(label, 13, 500, tokens::kSecondaryGrey);
        l->setObjectName(QStringLiteral("rowLabel"));
        row->addWidget(l, 1);
        QLabel* val = profile::label(value, 13, 500, tokens::kTextOnSurface);
        val->setObjectName(QStringLiteral("rowValue"));
        val->setProperty("rowLabel", label);
        // Without this QLabel would guess the format, and record text that looks like HTML would
        // be rendered instead of shown as typed.
        val->setTextFormat(Qt::PlainText);
        val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Half a phone's card: words wrap, an address or link of one piece ends in "…".
        profile::wrapOrElide(val, 140);
        row->addWidget(val, 1);
        v->addLayout(row);
    }
    return card;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

// Holds the screen's state and builds its bodies. The constructor sets just the controller for
// source; the other two pointers stay null. They are QPointers, so a destroyed controller reads as
// not loading, without error and without a record, which ends in the not-found view on the next
// rebuild.
struct AssociatedDetailScreen::Private {
    AssociatedDetailScreen* q = nullptr;
    Source source = Source::team;
    QStringList tabs;
    TabController* tabController = nullptr;
    int currentTab = 0;
    QPointer<TeamsController> teams;
    QPointer<PartnersController> partners;
    QPointer<BusinessController> business;
    QVariant arguments; // the route's, asked again by Retry
    QVBoxLayout* layout = nullptr;
    QWidget* body = nullptr;
    QString state;
    bool rebuildQueued = false;
    core::Lifetime lifetime;

    bool loading() const
    {
        if (source == Source::team)
            return teams && teams->isProfileLoading.peek();
        if (source == Source::partner)
            return partners && partners->isProfileLoading.peek();
        return business && business->isProfileLoading.peek();
    }
    QString error() const
    {
        if (source == Source::team)
            return teams ? teams->profileError.peek() : QString();
        if (source == Source::partner)
            return partners ? partners->profileError.peek() : QString();
        return business ? business->profileError.peek() : QString();
    }
    // True is the precondition of profileBody() and tabBody(), which dereference the record
    // without asking again.
    bool hasRecord() const
    {
        if (source == Source::team)
            return teams && teams->teamDetail.peek();
        if (source == Source::partner)
            return partners && partners->partnerDetails.peek();
        return business && business->businessDetails.peek();
    }

    // rebuildQueued is the marker shared with queueOnce, so changes that arrive together, such as
    // the loading flag and the record, end in one rebuild.
    void queueRebuild()
    {
        queueOnce(rebuildQueued, q, [this] { rebuild(); });
    }

    // Takes over next and drops the previous body. deleteLater() keeps the old widgets alive until
    // control is back in the event loop, which matters when the change began in one of them, such
    // as Retry or a tab. The explicit show() is for rebuilds on a screen already visible, where a
    // new child does not appear along with its parent.
    void setBody(QWidget* next)
    {
        if (body)
            body->deleteLater();
        body = next;
        layout->addWidget(body);
        body->show();
    }

    // The order of the tests decides what wins. Loading comes first, so an old error or record is
    // not shown while a new load runs: after Retry the shimmer replaces the failure even if the
    // error text is still set. An error comes before the record, so a record left from earlier
    // does not hide it.
    void rebuild()
    {
        if (loading()) {
            state = QStringLiteral("loading");
            setBody(underAppBar(q, new TeamDetailShimmer, QString(), false));
            return;
        }
        if (!error().isEmpty()) {
            state = QStringLiteral("error");
            // The reason with Retry, which asks for the same record again.
            QWidget* failed = compact_list::FailureLine::page(error(), [this] { load(); });
            failed->setObjectName(QStringLiteral("associatedError"));
            setBody(underAppBar(q, failed, QString(), true));
            return;
        }
        if (!hasRecord()) {
            state = QStringLiteral("notFound");
            const QString text = source == Source::team ? QStringLiteral("Team not found")
                : source == Source::partner             ? QStringLiteral("Partner not found")
                                                        : QStringLiteral("Business not found");
            setBody(underAppBar(q, compact_record_screen::centredNote(text, "associatedNotFound"), QString(), true));
            return;
        }
        state = QStringLiteral("profile");
        setBody(profileBody());
    }

    // Starts the request and returns nothing: the outcome arrives through the observed loading
    // flag, error and record. arguments stays the same, so Retry repeats the first request.
    void load()
    {
        if (source == Source::team && teams)
            teams->initTeamProfile(arguments);
        else if (source == Source::partner && partners)
            partners->initPartnerProfile(arguments);
        else if (source == Source::business && business)
            business->initBusinessProfile(arguments);
    }

    // Builds the whole page anew from the current record, so call it only when hasRecord() is
    // true. Teams and partners share the TeamDetails type and one branch; a business has its own
    // type, and it alone leaves editRoute empty, which drops the Edit button.
    QWidget* profileBody()
    {
        QString title;
        QList<QWidget*> actions;
        QString name, email, phone, editRoute;
        bool active = true;
        std::optional<qint64> editId;
        if (source == Source::business) {
            const Business& b = *business->businessDetails.peek();
            title = QStringLiteral("Business Details");
            name = b.businessName;
            email = b.user.email;
            phone = b.user.contact;
            active = b.isActive;
        } else {
            const TeamDetails& t
                = source == Source::team ? *teams->teamDetail.peek() : *partners->partnerDetails.peek();
            title = source == Source::team ? QStringLiteral("Team Member Details") : QStringLiteral("Partner Details");
            name = t.user.name;
            email = t.user.email;
            editRoute = source == Source::team ? QStringLiteral("/add-new-team") : QStringLiteral("/add-new-partner");
            editId = source == Source::team ? teams->profileId.peek() : partners->profilePartnerId.peek();
        }
        if (!editRoute.isEmpty()) {
            auto* edit = styledButton(QStringLiteral("Edit"), QStringLiteral("associatedEdit"),
                QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;padding:6px;}")
                    .arg(tokens::css(tokens::kBrandBlue)));
            edit->setFlat(true);
            // The route and id are copied into the handler, so Edit opens the record this body was
            // built for. Without an id the map still has its "id" key, holding an invalid
            // QVariant.
            QObject::connect(edit, &QPushButton::clicked, edit, [editRoute, editId] {
                core::Navigator::instance().to(
                    editRoute, QVariantMap { { QStringLiteral("id"), editId ? QVariant(*editId) : QVariant() } });
            });
            actions.append(edit);
        }

        auto* scroll = clearScroll();
        auto* holder = new QWidget;
        scroll->setWidget(holder);
        // Has to follow setWidget(), which turns autoFillBackground on; left on, the holder would
        // paint its own background.
        holder->setAutoFillBackground(false);
        // Margins of 16 on both sides leave 328 of a 360 wide holder for the column. The cap of
        // 402 takes effect above a width of 434, where the stretches centre it.
        auto* hv = box::row(holder, QMargins(16, 16, 16, 16));
        auto* column = new QWidget(holder);
        column->setObjectName(QStringLiteral("associatedColumn"));
        // 402 at most: a phone's narrower screen narrows it.
        column->setMaximumWidth(402);
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        hv->addStretch(1);
        hv->addWidget(column);
        hv->addStretch(1);
        auto* v = box::column(column, QMargins(0, 0, 0, 0), 14);

        // ContactHeader: avatar, name, e-mail and status.
        auto* header = new QHBoxLayout;
        header->setSpacing(12);
        header->addWidget(new DtAvatar(name, std::nullopt, 48, column));
        auto* who = new QVBoxLayout;
        who->setSpacing(2);
        QLabel* nameLabel = profile::label(name, 17, 700, tokens::kTextOnSurface);
        nameLabel->setObjectName(QStringLiteral("associatedName"));
        nameLabel->setTextFormat(Qt::PlainText);
        profile::elide(nameLabel);
        who->addWidget(nameLabel);
        QLabel* emailLabel = profile::label(email, 13, 400, tokens::kSecondaryGrey);
        emailLabel->setObjectName(QStringLiteral("associatedEmail"));
        emailLabel->setTextFormat(Qt::PlainText);
        profile::elide(emailLabel);
        who->addWidget(emailLabel);
        QLabel* status = profile::label(active ? QStringLiteral("Active") : QStringLiteral("Inactive"), 12, 600,
            active ? tokens::kActiveGreen : tokens::kLogoutRedHover);
        status->setObjectName(QStringLiteral("associatedStatus"));
        who->addWidget(status);
        header->addLayout(who, 1);
        v->addLayout(header);

        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        if (!email.trimmed().isEmpty())
            buttons->addWidget(contact_actions::emailButton(email.trimmed(), name, column), 1);
        // The trim is just for the test: a number made of blanks gives no button, but a real one
        // is passed on as stored.
        if (source == Source::business && !phone.trimmed().isEmpty()) {
            const BusinessUser& person = business->businessDetails.peek()->user;
            buttons->addWidget(new WhatsAppButton(person.id, phone, person.name, column), 1);
        }
        v->addLayout(buttons);

        // The strip is new on each rebuild, but tabController belongs to the screen and keeps the
        // selected index, so a fresh strip and tabBody() agree on the tab.
        auto* strip = new AppTabBarCommonWidget(tabs, {}, tabController, column);
        strip->setObjectName(QStringLiteral("associatedTabs"));
        v->addWidget(strip);
        v->addWidget(tabBody(column));
        v->addStretch(1);
        return underAppBar(q, scroll, title, true, actions);
    }

    // Overview at index 0 has content; another tab gets a note made from its label, so index 2
    // shows "Deals - coming soon". The returned widget belongs to parent and goes with the rest of
    // the body at the next rebuild.
    QWidget* tabBody(QWidget* parent)
    {
        const QString label = tabs.value(currentTab);
        if (currentTab != 0) {
            QLabel* soon = compact_record_screen::centredNote(label + QStringLiteral(" - coming soon"), "comingSoon");
            soon->setParent(parent);
            soon->setMinimumHeight(120);
            return soon;
        }
        auto* overview = new QWidget(parent);
        overview->setObjectName(QStringLiteral("associatedOverview"));
        auto* v = box::column(overview, QMargins(0, 0, 0, 0), 12);
        if (source == Source::business) {
            const Business& b = *business->businessDetails.peek();
            v->addWidget(assocCard(QStringLiteral("About"),
                { { QStringLiteral("Business Name"), b.businessName }, { QStringLiteral("Email"), b.user.email },
                    { QStringLiteral("Website"), b.websiteUrl.value_or(QString()) },
                    { QStringLiteral("Country"), b.country } },
                overview));
            v->addWidget(assocCard(QStringLiteral("Business Details"),
                { { QStringLiteral("Address"), b.address }, { QStringLiteral("City"), b.city },
                    { QStringLiteral("State"), b.state }, { QStringLiteral("Country"), b.country },
                    { QStringLiteral("Zip Code"), b.zipCode.value_or(QString()) },
                    { QStringLiteral("Last Login"), b.user.customLastLogin }, { QStringLiteral("Status"), b.status },
                    { QStringLiteral("Created On"), assocDate(b.createdOn) },
                    { QStringLiteral("Updated At"), assocDate(b.updatedAt) },
                    { QStringLiteral("Assigned Leads"), QString::number(b.assignedLeadsCount) } },
                overview));
            return overview;
        }
        const TeamDetails& t = source == Source::team ? *teams->teamDetail.peek() : *partners->partnerDetails.peek();
        v->addWidget(assocCard(QStringLiteral("About"),
            { { QStringLiteral("Contact Person"), t.user.name }, { QStringLiteral("Email"), t.user.email },
                { QStringLiteral("Contact"), t.user.contact }, { QStringLiteral("Country"), t.country },
                { QStringLiteral("NDA Signed"), yesNo(t.ndaConfirmed) },
                { QStringLiteral("Partnership Agreement"), yesNo(t.user.partnershipAgreement) } },
            overview));
        // A missing leadsCount shows as blank, which keeps an unknown count apart from a true 0.
        v->addWidget(assocCard(QStringLiteral("Data Highlights"),
            { { QStringLiteral("Created On"), assocDate(t.createdOn) },
                { QStringLiteral("Updated At"), assocDate(t.updatedAt) },
                { QStringLiteral("Last Login"), t.user.customLastLogin },
                { QStringLiteral("Assigned Leads"), t.leadsCount ? QString::number(*t.leadsCount) : QString() },
                { QStringLiteral("User Type"), t.user.userType } },
            overview));
        v->addWidget(assocCard(QStringLiteral("Business Details"),
            { { QStringLiteral("Business Name"), t.businessName }, { QStringLiteral("Address"), t.address },
                { QStringLiteral("City"), t.city }, { QStringLiteral("State"), t.state },
                { QStringLiteral("Country"), t.country }, { QStringLiteral("Zip Code"), t.zipCode },
                { QStringLiteral("NDA Confirm"), yesNo(t.ndaConfirmed) } },
            overview));
        return overview;
    }
};

// A "source" in the argument map wins over the route, and its case does not matter: "Partner" on
// /business-profile gives partner. An unknown value falls through, so "vendor" on
// /business-profile gives business. Arguments that are not a map go straight to the route name,
// and a route that is neither of the two gives team.
AssociatedDetailScreen::Source AssociatedDetailScreen::detectSource(const QVariant& arguments, const QString& routeName)
{
    if (arguments.typeId() == QMetaType::QVariantMap) {
        const QString s = arguments.toMap().value(QStringLiteral("source")).toString().toLower();
        if (s == u"team")
            return Source::team;
        if (s == u"partner")
            return Source::partner;
        if (s == u"business")
            return Source::business;
    }
    if (routeName == u"/partner-profile")
        return Source::partner;
    if (routeName == u"/business-profile")
        return Source::business;
    return Source::team;
}

// Reads the arguments and the route name together, while the navigator still stands on this route;
// the screen keeps its own copy of the arguments for Retry. The widget comes back without a
// parent, so the caller has to take ownership.
AssociatedDetailScreen* AssociatedDetailScreen::fromRoute()
{
    auto& nav = core::Navigator::instance();
    const QVariant args = nav.arguments();
    return new AssociatedDetailScreen(detectSource(args, nav.currentRoute()), args);
}

namespace {

template <class C> C* assocControllerOf()
{
    if (auto* c = core::find<C>())
        return c;
    return core::put<C>();
}

} // namespace

AssociatedDetailScreen::AssociatedDetailScreen(Source source, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->source = source;
    setObjectName(QStringLiteral("associatedDetailScreen"));
    useThinScrollBars(this);
    d->layout = box::column(this, QMargins(0, 0, 0, 0));
    // The extra Team tab moves Activities from index 3 to 4 for partners and businesses, so an
    // index has meaning only together with source.
    d->tabs = source == Source::team
        ? QStringList { QStringLiteral("Overview"), QStringLiteral("Contacts"), QStringLiteral("Deals"),
              QStringLiteral("Activities") }
        : QStringList { QStringLiteral("Overview"), QStringLiteral("Contacts"), QStringLiteral("Deals"),
              QStringLiteral("Team"), QStringLiteral("Activities") };
    d->tabController = new TabController(int(d->tabs.size()), this);
    connect(d->tabController, &TabController::indexChanged, this, [this](int index) {
        d->currentTab = index;
        d->queueRebuild();
    });
    // Generic because the observed values differ in type. The value is ignored, since rebuild()
    // reads the current ones itself.
    const auto onChange = [this](const auto&) { d->queueRebuild(); };
    if (source == Source::team) {
        d->teams = assocControllerOf<TeamsController>();
        core::onAnyChange(
            d->lifetime, onChange, d->teams->isProfileLoading, d->teams->profileError, d->teams->teamDetail);
    } else if (source == Source::partner) {
        d->partners = assocControllerOf<PartnersController>();
        core::onAnyChange(d->lifetime, onChange, d->partners->isProfileLoading, d->partners->profileError,
            d->partners->partnerDetails);
    } else {
        d->business = assocControllerOf<BusinessController>();
        core::onAnyChange(d->lifetime, onChange, d->business->isProfileLoading, d->business->profileError,
            d->business->businessDetails);
    }
    d->arguments = arguments;
    // Runs after the subscriptions so that changes made during the load are noticed, and after
    // arguments is set. The direct rebuild() then gives the screen a body at once instead of
    // waiting for a change.
    d->load();
    d->rebuild();
}

// Defined here, where Private is complete, as deleting it through the unique_ptr requires.
AssociatedDetailScreen::~AssociatedDetailScreen() = default;

AssociatedDetailScreen::Source AssociatedDetailScreen::source() const
{
    return d->source;
}

QStringList AssociatedDetailScreen::tabs() const
{
    return d->tabs;
}

// One of "loading", "error", "notFound" or "profile", as of the last rebuild; a change still
// queued is not in it yet.
QString AssociatedDetailScreen::bodyState() const
{
    return d->state;
}

void AssociatedDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
