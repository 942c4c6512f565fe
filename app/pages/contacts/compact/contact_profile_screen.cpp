/*
 * Draws one contact's profile from a controller that other profile pages use too, by reducing what
 * that controller holds to one of five body states. Showing the page runs claim, which takes over
 * the active contact id and starts a load through ask; changes in the controller then lead to
 * rebuild, which compares wantedState with the state last drawn and replaces the body when they
 * differ. A changed record of the same contact leaves the state equal, so it needs a forced
 * rebuild. Menu and tab callbacks can run after the page has closed, so they hold guarded pointers
 * and reload through the static load.
 */
#include "pages/contacts/compact/contact_profile_screen.h"

#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/shimmers/contact_detail_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_list_detail_controller.h"
#include "controller/home_contacts.h"
#include "controller/integration_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/contact/contact_details.h"
#include "pages/shared/records/compact_record_screen.h"
#include "pages/shared/profile/contact_dialogs.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "pages/shared/profile/contact_edit_sheets.h"
#include "pages/contacts/compact/contact_profile_tabs.h"
#include "pages/shared/meetings/schedule_meeting_button.h"
#include "utils/methods.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

ContactDetailController* sharedDetailController()
{
    // One for every profile, kept for the run.
    return core::findOrPut<ContactDetailController>();
}

// Turns the record into display texts once, so that the header, the action buttons and the height
// sum in buildProfile agree on whether there is a phone or an e-mail.
ContactProfileScreen::Shown shownOf(const ContactDetails& d)
{
    ContactProfileScreen::Shown s;
    QString name = d.name;
    if (d.lastName && !d.lastName->isEmpty())
        name += u' ' + *d.lastName;
    s.name = StringCasing(name.trimmed());
    for (QChar c : d.email.value_or(QString()).trimmed())
        if (!c.isSpace())
            s.email += c;
    s.email = s.email.toLower();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString mobile = d.mobilePhone.value_or(QString());
    // A mobile number of blanks only counts as missing and gives way to the corporate phone. Runs
    // of white space then shrink to one blank, so "+1  555   0100" becomes "+1 555 0100".
    QString phone = mobile.trimmed().isEmpty() ? d.corporatePhone.value_or(QString()) : mobile;
    s.phone = phone.replace(blanks, QStringLiteral(" ")).trimmed();
    // The cleaned e-mail wins, then the mobile number, then the first filled entry of the loop,
    // then the business name. With only a corporate phone and a business name the subtitle is the
    // corporate phone.
    if (!s.email.isEmpty())
        s.subtitle = s.email;
    else if (!mobile.isEmpty())
        s.subtitle = mobile.trimmed();
    else {
        for (const QString& c : { d.corporatePhone.value_or(QString()), d.email.value_or(QString()), d.secondaryEmail })
            if (!c.isEmpty()) {
                s.subtitle = c;
                break;
            }
        if (s.subtitle.isEmpty())
            s.subtitle = d.businessName;
    }
    return s;
}

// The option's label in its colour (semi-bold), else the raw value in grey.
QLabel* callSpanLabel(const QString& value, const QList<DropdownOptionModel>& options)
{
    // The first option with the stored value wins. An empty list, as before the options have
    // arrived, falls through to the raw value; the rebuild queued when the options change then
    // replaces it with the label.
    for (const DropdownOptionModel& o : options)
        if (o.value == value) {
            // A colour text that QColor can't parse gives an invalid colour, and the label turns
            // grey instead.
            const QColor c(o.colorHex);
            return profile::label(o.label, 13, 600, c.isValid() ? tokens::Colour { c.rgba() } : tokens::kSecondaryGrey);
        }
    return profile::label(value, 13, 400, tokens::kSecondaryGrey);
}

} // namespace

struct ContactProfileScreen::Private {
    ContactProfileScreen* q = nullptr;
    // Settled in the constructor and not changed afterwards, so callbacks can compare records with
    // it at a later time. Still none when neither the route nor the controller had an id.
    std::optional<qint64> routeId;
    bool isFromMaster = false;
    QPointer<ContactDetailController> controller;
    QPointer<HomeContacts> home;
    QPointer<IntegrationController> integration;
    QVBoxLayout* layout = nullptr;
    ScreenBody bodyHost;
    // The state last drawn. It is empty before the first rebuild, and since wantedState doesn't
    // return an empty text, that first rebuild is not skipped.
    QString state;
    bool asked = false; // a load of the page's contact was started
    bool inFlight = false; // and has not ended
    // Each profile build makes a new one, owned by that build's content widget, so this pointer
    // turns null when the old body is destroyed.
    QPointer<TabController> tabs;
    // Declared last and so destroyed first: what is tied to it ends while the members its
    // callbacks use still exist.
    core::Lifetime lifetime;

    // The page's contact, taken once when it opens: the route's id, else the
    // active contact then.
    std::optional<qint64> id() const { return routeId; }

    // Whether the shared record belongs to this page. With contact 9 on this page and 7 in the
    // controller it is false, which keeps the data of 7 off the screen.
    bool held() const
    {
        const auto& record = controller->contactDetails.peek();
        return record && routeId && record->id == *routeId;
    }

    // The shared controller serves the page shown; one covered by another
    // page reacts to nothing and takes the controller back when it shows
    // again, with its own record loaded anew when another one is held.
    void claim()
    {
        const auto want = id();
        if (!want || !controller)
            return;
        // Read before the write is queued, because the answer also decides about loading below. It
        // is false both when another profile's id is active and when a closed profile has reset
        // the id to none.
        const bool taken = controller->contactId.peek() == want;
        if (!taken) {
            // Never while the controller is telling its observers.
            QPointer<ContactDetailController> c(controller);
            // The page is the timer's context, so a page destroyed before the next turn of the
            // event loop no longer writes its id.
            QTimer::singleShot(0, q, [c, want] {
                if (c)
                    c->contactId = want;
            });
        }
        // Page 9 coming back from under page 12 finds an id other than 9 and loads again, even if
        // its record is held. Coming back from a screen that left id and record alone loads
        // nothing.
        if (!asked || !held() || !taken)
            ask();
    }

    // The one way the page loads: when it opens or shows again, and on Retry.
    // A failed load waits for the user; nothing here asks again on its own.
    void ask()
    {
        const auto want = id();
        if (!want || !controller)
            return;
        // The constructor and the first showEvent both call claim; while the first load runs, the
        // second call ends here instead of fetching twice.
        if (inFlight)
            return;
        // Both flags are set before the load starts, so a state worked out during its first steps
        // already counts the page as having asked.
        asked = true;
        inFlight = true;
        lifetime.then(load(controller, *want, isFromMaster), [this] {
            // Cleared for a hidden page too, otherwise its next claim would be refused by the
            // check above. Only the redraw depends on visibility, and showEvent makes up for it.
            inFlight = false;
            if (q->isVisible())
                bodyHost.queue(false);
        });
        // Queued without waiting for the end of the load, so that after Retry the page can move
        // from the error to the loading state.
        bodyHost.queue(false);
    }

    // Static, with its arguments held in the coroutine, so it doesn't touch the page while
    // suspended. The edit action and the tabs' refresh call it directly and so bypass the inFlight
    // check of ask.
    static QCoro::Task<> load(ContactDetailController* c, qint64 id, bool master)
    {
        // The controller may be gone when the first fetch resumes, so the log is requested through
        // the guard. It comes second, after the record's fetch has finished.
        QPointer<ContactDetailController> guard(c);
        co_await c->fetchContactDetails(id, master);
        if (guard)
            co_await guard->fetchContactLogs(id);
    }

    // The order of the tests is the rule. Loading comes before error, so a message left from an
    // earlier load isn't shown while this page's first one runs; error comes before profile, so a
    // message hides even a held record.
    QString wantedState() const
    {
        const auto want = id();
        if (!want)
            return QStringLiteral("invalid");
        // A page that holds its own record skips the loading state, so a reload after an edit
        // leaves the profile on screen instead of flashing the shimmer.
        const bool own = held();
        if (!own && (!asked || controller->isLoading.peek()))
            return QStringLiteral("loading");
        if (!controller->errorMessage.peek().isEmpty())
            return QStringLiteral("error");
        if (own)
            return QStringLiteral("profile");
        // Reached when a load was asked for, nothing is loading, there is no error and the
        // controller holds no record or one of another contact.
        return QStringLiteral("notFound");
    }

    // Without force this does nothing while the state stays the same, so repeated notifications
    // are cheap. Force is for new content in an unchanged state: a new record or new call options.
    void rebuild(bool force)
    {
        const QString next = wantedState();
        if (next == state && !force)
            return; // a new record of the contact asks for a rebuild itself (below)
        state = next;
        if (next == QLatin1String("invalid"))
            bodyHost.show(bodyHost.underBackBar(
                compact_record_screen::centredNote(QStringLiteral("Invalid contact id"), "invalidContactId")));
        else if (next == QLatin1String("loading")) {
            // Only the icon, without a menu: the menu's actions need a loaded record.
            QWidget* more = profile::icon(QStringLiteral("more_vert"), 22, tokens::kNeutralGrey);
            bodyHost.show(bodyHost.underBackBar(new ContactDetailShimmer, QString(), { more }));
        } else if (next == QLatin1String("error")) {
            // The title names the contact list open in the list controller; with no such
            // controller, no loaded list or an empty name the general title stays.
            auto* lists = core::find<ContactListDetailController>();
            QString title = QStringLiteral("Contact Lists");
            if (lists && lists->detail.peek() && !lists->detail.peek()->listName.isEmpty())
                title = lists->detail.peek()->listName;
            // A failure, never the empty state: its reason and Retry.
            bodyHost.show(bodyHost.underBackBar(
                compact_list::FailureLine::page(controller->errorMessage.peek(), [this] { ask(); }), title));
        } else if (next == QLatin1String("profile"))
            bodyHost.show(buildProfile(*controller->contactDetails.peek()));
        else
            bodyHost.show(bodyHost.underBackBar(
                compact_record_screen::centredNote(QStringLiteral("Contact not found"), "contactNotFound")));
    }

    QWidget* buildProfile(const ContactDetails& d);
    QWidget* actionArea(const ContactDetails& d, const Shown& s);
    QList<QWidget*> moreMenu(const ContactDetails& d, qint64 contactId);
};

// Returns null when there is neither phone nor e-mail, and the caller then adds nothing. A phone
// gives the call button a line of its own; the row below shares its width equally among e-mail,
// WhatsApp and meeting.
QWidget* ContactProfileScreen::Private::actionArea(const ContactDetails& d, const Shown& s)
{
    const bool hasPhone = !s.phone.isEmpty();
    const bool hasEmail = !s.email.isEmpty();
    if (!hasPhone && !hasEmail)
        return nullptr;
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("actionArea"));
    auto* v = box::column(area, QMargins(0, 0, 0, 0), 8);
    if (hasPhone)
        v->addWidget(contact_actions::callButton(s.phone));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (hasEmail)
        row->addWidget(contact_actions::emailButton(s.email, s.name), 1);
    if (hasPhone)
        row->addWidget(contact_actions::whatsAppButton(s.phone, s.name), 1);
    if (hasEmail && integration) {
        // Shown while the calendar is known to be connected, so it follows the status.
        auto* meet = new MeetingButtonUpdate(s.email, QStringLiteral("Contacts"), QString::number(d.id), area);
        row->addWidget(meet, 1);
        QPointer<MeetingButtonUpdate> guard(meet);
        // The subscription is tied to the button, not the page, so a rebuild that discards the
        // button ends it too. An unknown status hides the button just like a disconnected one.
        integration->gmailStatus.subscribe(core::lifetimeOf(meet), [guard](const std::optional<GmailStatus>& status) {
            if (guard)
                guard->setVisible(status && status->connected);
        });
    }
    v->addLayout(row);
    return area;
}

// The actions run long after this returns, when the page may have been rebuilt or closed. They
// therefore copy the record and the id and check guarded pointers for the page and the home
// controller before use.
QList<QWidget*> ContactProfileScreen::Private::moreMenu(const ContactDetails& d, qint64 contactId)
{
    QPointer<ContactProfileScreen> screen(q);
    ContactDetailController* c = controller;
    QPointer<HomeContacts> homeGuard(home);
    QList<CommonPopMenuItem> items;
    items.append(
        { QStringLiteral("Edit contact"), QStringLiteral("edit"), std::nullopt, [screen, homeGuard, c, d, contactId] {
             if (!screen)
                 return;
             EditContactOverviewSheet::show(contactId, homeGuard, d, [screen, c, contactId] {
                 if (!screen)
                     return;
                 // Runs on the page's lifetime. The new record reaches the page through the
                 // contactDetails observer, which forces the redraw, so nothing is drawn from
                 // here.
                 core::lifetimeOf(screen).start(load(c, contactId, false));
                 if (auto* h = HomeContacts::find())
                     h->refreshContacts();
             });
         } });
    items.append(
        { QStringLiteral("Move to Leads"), QStringLiteral("trending_up"), std::nullopt, [homeGuard, contactId] {
             if (!homeGuard)
                 return;
             // This contact only: what the tables had selected stays out of it.
             homeGuard->all.state.selectedIds.clear();
             // The dialog receives the home controller and no id, so the selection is how it
             // learns which contact to move. Clearing must come before appending.
             homeGuard->all.state.selectedIds.append(contactId);
             QCoro::connect(ContactDialogs::showMoveToLeads(homeGuard), homeGuard.data(), [](bool done) {
                 if (!done)
                     return;
                 auto& nav = core::Navigator::instance();
                 // Leaves the profile and the page under it but never goes back from the last
                 // page: at depth 3 both steps run, at depth 2 the second test stops after the
                 // first.
                 if (nav.depth() > 1)
                     nav.back();
                 if (nav.depth() > 1)
                     nav.back();
             });
         } });
    items.append({ QStringLiteral("Delete contact"), QStringLiteral("delete_outline"),
        QColor::fromRgba(tokens::kDeleteRed), [homeGuard, c, contactId] {
            // The confirmation counts the ids it is given: this contact only.
            auto* only = new core::RxList<qint64>();
            only->append(contactId);
            QCoro::connect(
                ContactDialogs::showDeleteConfirmation(only), c, [only, c, contactId](std::optional<bool> ok) {
                    delete only;
                    if (!ok || !*ok)
                        return;
                    // The page is left before the deletion runs, which is why what follows hangs
                    // on the controller and not on the page.
                    core::Navigator::instance().back();
                    QCoro::connect(c->deleteContact(contactId), c, [c](bool deleted) {
                        QPointer<ContactDetailController> guard(c);
                        // The toast waits for the next turn of the event loop. The error text is
                        // read only then, and through a guard, with a general text when it is
                        // empty.
                        QTimer::singleShot(0, [guard, deleted] {
                            if (deleted) {
                                customSnackBar(QStringLiteral("Contacts deleted successfully"), ToastType::success);
                                return;
                            }
                            const QString error = guard ? guard->errorMessage.peek() : QString();
                            customSnackBar(error.isEmpty() ? QStringLiteral("Failed to delete contacts") : error,
                                ToastType::failed);
                        });
                    });
                });
            Q_UNUSED(homeGuard);
        } });
    auto* menu = new CommonPopMenu(items);
    menu->setObjectName(QStringLiteral("profileMoreMenu"));
    return { menu };
}

// Builds the whole body anew from one record, so a forced rebuild also starts again on the first
// tab. The caller must be in the profile state.
QWidget* ContactProfileScreen::Private::buildProfile(const ContactDetails& d)
{
    const Shown s = shownOf(d);
    // The id has a value here: the profile state requires held, which is false without one.
    const qint64 contactId = *id();

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("profileHeader"));
    auto* hv = box::column(header, QMargins(0, 0, 0, 0), 8);
    // ContactHeaderHorizontal: avatar, name with the verified badge, subtitle.
    auto* identity = new QHBoxLayout;
    identity->setSpacing(12);
    identity->addWidget(
        new DtAvatar(s.name, d.profilePicture.isEmpty() ? std::nullopt : std::optional<QString>(d.profilePicture), 48));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    QLabel* name = profile::label(s.name, 17, 600, tokens::kTextOnSurface);
    name->setObjectName(QStringLiteral("profileName"));
    nameRow->addWidget(name);
    if (d.verified.value_or(false)) {
        QLabel* badge = profile::icon(QStringLiteral("verified"), 16, tokens::kBrandBlue);
        badge->setObjectName(QStringLiteral("verifiedBadge"));
        nameRow->addWidget(badge);
    }
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    if (!s.subtitle.trimmed().isEmpty()) {
        QLabel* sub = profile::label(s.subtitle.trimmed(), 13, 400, tokens::kSecondaryGrey);
        sub->setObjectName(QStringLiteral("profileSubtitle"));
        profile::elide(sub); // a long e-mail ends in "…"
        texts->addWidget(sub);
    }
    identity->addLayout(texts, 1);
    hv->addLayout(identity);
    QWidget* actions = actionArea(d, s);
    if (actions)
        hv->addWidget(actions);
    // One of the two is enough for the line; the bullet between them needs both.
    const bool callInfo = !d.callStatus.isEmpty() || !d.callRemark.isEmpty();
    if (callInfo) {
        const QList<DropdownOptionModel> statuses = home ? home->callStatusList.peek() : QList<DropdownOptionModel>();
        const QList<DropdownOptionModel> remarks = home ? home->callRemarkList.peek() : QList<DropdownOptionModel>();
        auto* info = new QWidget;
        info->setObjectName(QStringLiteral("callInfoLine"));
        auto* line = box::row(info, QMargins(0, 0, 0, 0), 0);
        if (!d.callStatus.isEmpty())
            line->addWidget(callSpanLabel(d.callStatus, statuses));
        if (!d.callStatus.isEmpty() && !d.callRemark.isEmpty())
            line->addWidget(profile::label(QStringLiteral("   \u2022   "), 13, 400, tokens::kSecondaryGrey));
        if (!d.callRemark.isEmpty())
            line->addWidget(callSpanLabel(d.callRemark, remarks));
        line->addStretch(1);
        hv->addWidget(info);
    }
    // Takes up spare height, so the header's rows stay at the top when the bar is taller than they
    // are.
    hv->addStretch(1);
    const bool hasPhone = !s.phone.isEmpty();
    const bool hasEmail = !s.email.isEmpty();
    // The height must follow what was added to the header above. The base is 116; a phone brings
    // it to 228, an e-mail alone to 172, and neither replaces it with 184. Call information adds
    // 24, so a phone with a call status gives 252. A new header row needs its share here.
    int expanded = 44 + 8 + 64;
    if (hasPhone)
        expanded += 56;
    if (hasPhone || hasEmail)
        expanded += 56;
    if (!hasPhone && !hasEmail)
        expanded = 224 - 40;
    if (callInfo)
        expanded += 24;

    QPointer<ContactProfileScreen> screen(q);
    auto* bar = new ExpandedCustomAppBar(
        { s.name, d.profilePicture, s.email, d.verified.value_or(false) }, expanded, header,
        isFromMaster ? QList<QWidget*>() : moreMenu(d, contactId), [] { core::Navigator::instance().back(); }, q);
    bar->setObjectName(QStringLiteral("profileAppBar"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("profileContent"));
    // Painted white under the dates strip, the tab strip and the tabs.
    dtFillBackground(content, QColor::fromRgba(tokens::kSurfaceMuted));
    auto* cv = box::column(content, QMargins(0, 0, 0, 0), 0);
    // An empty date is passed on as none, so formatDateDdMmmYyyy isn't given an empty text and
    // getDisplayValue decides what a missing date looks like.
    QLabel* dates = profile::label(QStringLiteral("Updated ")
            + getDisplayValue(d.updatedAt.isEmpty() ? std::nullopt : std::optional(formatDateDdMmmYyyy(d.updatedAt)))
            + QStringLiteral(" • Created ")
            + getDisplayValue(d.createdOn.isEmpty() ? std::nullopt : std::optional(formatDateDdMmmYyyy(d.createdOn))),
        12, 400, tokens::kSecondaryGrey);
    dates->setObjectName(QStringLiteral("datesStrip"));
    dates->setAlignment(Qt::AlignCenter);
    dates->setContentsMargins(0, 8, 0, 8);
    cv->addWidget(dates);

    // The names must match the pages added to the stack below in number and order, because the tab
    // index is used directly as the page index: one for a master contact, three otherwise.
    const QStringList names = isFromMaster
        ? QStringList { QStringLiteral("Overview") }
        : QStringList { QStringLiteral("Overview"), QStringLiteral("Allocation"), QStringLiteral("Notes") };
    tabs = new TabController(int(names.size()), content);
    auto* strip = new AppTabBarCommonWidget(names, {}, tabs, content);
    strip->setObjectName(QStringLiteral("profileTabs"));
    cv->addWidget(strip);
    auto* pages = new QStackedWidget(content);
    pages->setObjectName(QStringLiteral("profileTabPages"));
    TabController* tc = tabs;
    // Index 2 is Notes. The length test makes this do nothing for a master contact, whose only tab
    // is Overview.
    const auto viewAll = [tc] {
        if (tc && tc->length() == 3)
            tc->animateTo(2);
    };
    ContactDetailController* c = controller;
    // The record (never the master one) and its log again, then the home lists.
    const auto refresh = [c, contactId, screen] {
        if (!screen)
            return;
        core::lifetimeOf(screen).start(load(c, contactId, false));
        if (auto* h = HomeContacts::find())
            h->refreshContacts();
    };
    pages->addWidget(compact_profile::overviewTab(contactId, d, controller, viewAll, refresh));
    if (!isFromMaster) {
        pages->addWidget(compact_profile::allocationTab(d));
        pages->addWidget(compact_profile::activityLogsTab(contactId, c, refresh));
    }
    // Only the shown page counts for the size: a short tab is short, and a
    // wide one seen before (the full log) leaves the others their width.
    const auto fit = [pages](int index) {
        for (int i = 0; i < pages->count(); ++i) {
            // A stacked widget's size hint is the largest among its pages, and a page with the
            // Ignored policy adds nothing to it. Moving from tab 2 to tab 1 thus leaves page 1
            // alone to set the size.
            const QSizePolicy::Policy counts = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            pages->widget(i)->setSizePolicy(counts, counts);
        }
        pages->setCurrentIndex(index);
        // The column lays the stack out again; sized to its own hint, the
        // stack would keep the shown page's widest line past the phone.
        pages->updateGeometry();
    };
    // Called by hand for the first page, since the signal connected next reports only later
    // changes.
    fit(0);
    QObject::connect(tabs, &TabController::indexChanged, pages, fit);
    cv->addWidget(pages);
    cv->addStretch(1);
    bar->setBody(content);
    return bar;
}

ContactProfileScreen::ContactProfileScreen(std::optional<qint64> id, bool isFromMaster, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("contactProfileScreen"));
    d->q = this;
    d->routeId = id;
    d->isFromMaster = isFromMaster;
    d->controller = sharedDetailController();
    d->home = HomeContacts::find();
    auto& locator = core::ServiceLocator::instance();
    // Uses the registered controller or registers a new one, so the next profile finds the same
    // one and its status.
    d->integration = locator.isRegistered<IntegrationController>()
        ? locator.find<IntegrationController>()
        : locator.put(std::make_unique<IntegrationController>());
    // A fetch already running is not doubled. It runs on the integration controller's own
    // lifetime, so closing this page doesn't cut it short for others.
    if (d->integration && !d->integration->isLoading.peek())
        d->integration->lifetime().start(d->integration->fetchStatus());
    // Must come before claim, which writes the id back to the controller and does nothing without
    // one. If the controller has none either, the page shows the invalid state.
    if (!d->routeId)
        d->routeId = d->controller->contactId.peek();
    d->layout = box::column(this, QMargins(0, 0, 0, 0), 0);
    // Attached before claim, because starting a load already queues a redraw.
    d->bodyHost.attach(this, d->layout, [this](bool force) { d->rebuild(force); });
    // A covered page reacts to nothing; it catches up when it shows again.
    const auto onChange = [this](const auto&) {
        if (isVisible())
            d->bodyHost.queue(false);
    };
    d->controller->isLoading.changes(d->lifetime, onChange);
    d->controller->errorMessage.changes(d->lifetime, onChange);
    d->controller->contactDetails.changes(d->lifetime, [this](const std::optional<ContactDetails>& next) {
        if (!isVisible())
            return;
        // A new record of this contact is drawn again.
        if (d->state == QLatin1String("profile") && next && d->id() && next->id == *d->id())
            QTimer::singleShot(0, this, [this] { d->rebuild(true); });
        else
            d->bodyHost.queue(false);
    });
    // The call line's labels follow the call options, asked for here when no
    // screen has asked yet.
    if (d->home) {
        const auto options = [this](const auto&) {
            // Only the profile draws the option labels, so only there is a redraw forced.
            if (isVisible())
                d->bodyHost.queue(d->state == QLatin1String("profile"));
        };
        core::onAnyChange(d->lifetime, options, d->home->callStatusList, d->home->callRemarkList);
        d->home->loadCallOptionsOnce();
    }
    // Claiming first marks the load as asked for; the direct rebuild then gives the page a body
    // and a state before the constructor returns.
    d->claim();
    d->rebuild(false);
}

void ContactProfileScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, such as a restored window. The page wasn't
    // covered by another one then, so there is nothing to take back.
    if (event->spontaneous())
        return;
    d->claim();
    d->bodyHost.queue(false);
}

// Arguments that are not a map give no id and no master flag, so the page falls back to the
// controller's active contact.
ContactProfileScreen* ContactProfileScreen::fromArguments(const QVariant& arguments, QWidget* parent)
{
    std::optional<qint64> id;
    bool master = false;
    if (arguments.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = arguments.toMap();
        // A null id is treated like a missing one; converting it would give 0, which would pass
        // for a real id.
        if (map.contains(QStringLiteral("id")) && !map.value(QStringLiteral("id")).isNull())
            id = map.value(QStringLiteral("id")).toLongLong();
        master = map.value(QStringLiteral("isFromMaster")).toBool();
    }
    return new ContactProfileScreen(id, master, parent);
}

// Works in either order with the page below: if page 9 has already written its id when page 12 is
// destroyed, the comparison fails and 9 stays; otherwise the id becomes none and 9's queued write
// follows.
ContactProfileScreen::~ContactProfileScreen()
{
    // The shared controller stays; only its active contact is let go, when
    // it is still this page's (the page under it may have taken it back).
    if (d->controller && d->controller->contactId.peek() == d->routeId)
        d->controller->contactId = std::nullopt;
}

std::optional<qint64> ContactProfileScreen::contactId() const
{
    return d->id();
}

bool ContactProfileScreen::isFromMaster() const
{
    return d->isFromMaster;
}

// What was last drawn, which can lag behind the controller while a redraw is queued or the page is
// hidden.
QString ContactProfileScreen::bodyState() const
{
    return d->state;
}

// Null until a profile has been built, and replaced by each rebuild of it, so callers should ask
// again instead of keeping the pointer.
TabController* ContactProfileScreen::tabController() const
{
    return d->tabs;
}

ContactDetailController* ContactProfileScreen::controller() const
{
    return d->controller;
}

void ContactProfileScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
