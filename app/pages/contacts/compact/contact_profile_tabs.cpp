/*
 * Builds the three tabs of the single-column contact profile as widget trees filled from a
 * ContactDetails snapshot. The tab functions share the helpers above them: a card is created,
 * hands back an empty body, and the caller puts a layout and rows into that body. Contact fields
 * are drawn once when a tab is built, and nothing here redraws them after an edit. The log parts
 * work differently: they read contactLogs and isLoadingLogs from the controller, draw at once, and
 * draw again when either changes, bound to the lifetime of the widget they fill.
 */
#include "pages/contacts/compact/contact_profile_tabs.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/contact_detail_controller.h"
#include "controller/deals_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/contact/contact_details.h"
#include "pages/contacts/compact/add_note_card.h"
#include "pages/shared/profile/contact_edit_sheets.h"
#include "pages/shared/records/add_deal_screen.h"
#include "pages/shared/records/compact_log_rows.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/methods.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace compact_profile {

namespace {

constexpr tokens::Colour kCompactDivider = tokens::kBorderGrey;
constexpr tokens::Colour kCompactMuted = tokens::kSecondaryGrey;

// Puts a column layout on the widget with the same margin on all four sides. The spacing comes
// first and the margin second: (card, 4, 14) means 4 between items and 14 around them.
QVBoxLayout* compactColumn(QWidget* w, int spacing, int margin = 0)
{
    auto* v = box::column(w, QMargins(margin, margin, margin, margin), spacing);
    return v;
}

// The button is created without a parent, so the caller must put it into a layout that sits on a
// widget, which then owns it.
QPushButton* textLinkButton(const QString& text, const char* name)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;font-size:13px;font-weight:600;padding:0;}")
                         .arg(tokens::css(tokens::kBrandBlue)));
    return b;
}

// The rounded card with a title row and, when given, "Edit" at the far end.
QWidget* compactCard(const QString& title, QWidget** body, std::function<void()> onEdit = {})
{
    // The body comes back through the out parameter without a layout of its own. Callers choose a
    // column or a row for it and must install exactly one.
    DtCardLook look;
    look.border = QColor::fromRgba(kCompactDivider);
    look.radius = 8;
    auto* card = new DtPaintedCard(look);
    card->setObjectName(QStringLiteral("compactCard"));
    card->setProperty("cardTitle", title);
    auto* v = compactColumn(card, 4, 14);
    // The title row has to stay the first item of the card's column: overviewTab reaches it by
    // index to add its "View All" button.
    auto* head = new QHBoxLayout;
    // The stretch of 1 lets the title take the free width, which pushes anything added later to
    // the far end.
    head->addWidget(profile::label(title, 15, 600, tokens::kTextOnSurface), 1);
    if (onEdit) {
        auto* edit = textLinkButton(QStringLiteral("Edit"), "cardEdit");
        // The button is also the context object, so the connection and its copy of onEdit go away
        // together with the button.
        QObject::connect(edit, &QPushButton::clicked, edit, [onEdit] { onEdit(); });
        head->addWidget(edit);
    }
    v->addLayout(head);
    *body = new QWidget(card);
    v->addWidget(*body);
    return card;
}

// Installs the column itself, so the body passed in must not have a layout yet. Rows appear in
// list order, and empty values go through displayValue like the others instead of being dropped.
// The body is returned so that a call can be nested in addWidget, as additionalInfo does.
QWidget* valueRows(QWidget* body, const QList<QPair<QString, QString>>& rows)
{
    auto* v = compactColumn(body, 10);
    for (const auto& [label, value] : rows)
        compact_record::fieldRow(v, label, displayValue(value));
    return body;
}

QString fullName(const ContactDetails& d)
{
    QString n = d.name;
    if (d.lastName && !d.lastName->isEmpty())
        n += u' ' + *d.lastName;
    // Trimming covers a missing first name: an empty name with the last name "Lee" gives " Lee"
    // and then "Lee".
    return n.trimmed();
}

// The label is used for the message shown when the link is blank; it plays no part in opening the
// page.
void launchSocial(const QString& link, const QString& label)
{
    QString t = link.trimmed();
    if (t.isEmpty()) {
        customSnackBar(QStringLiteral("No ") + label + QStringLiteral(" URL found"), ToastType::failed);
        return;
    }
    if (!t.startsWith(QLatin1String("http")))
        t = QStringLiteral("https://") + t;
    LinkLauncher::website(t, nullptr);
}

// Returns a new row on each call, because the places that show it destroy their old content on a
// redraw. The equal stretches on both sides keep the spinner centred.
QWidget* spinnerRow()
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->addStretch(1);
    auto* spinner = new CircularProgress(28, QColor::fromRgba(tokens::kBrandBlue), w);
    spinner->setObjectName(QStringLiteral("logsSpinner"));
    h->addWidget(spinner);
    h->addStretch(1);
    return w;
}

// Empties a layout and destroys the widgets placed directly in it. For an item that is a spacer or
// a nested layout, widget() is null and only the item is deleted; widgets inside a nested layout
// would survive. Content that is to be cleared this way should therefore be added as direct
// widgets.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // The widget is read from the item before the item is deleted, since taking an item out of
        // a layout does not delete its widget.
        delete item->widget();
        delete item;
    }
}

// "Additional Information": the call activity, when the contact has any,
// folded until its header is clicked.
QWidget* additionalInfo(const ContactDetails& d, std::function<void()> onUpdated)
{
    // Text made of spaces counts as absent, so a contact whose four call fields are blank gets no
    // card at all. The caller has to check for the null result.
    const auto present = [](const QString& t) { return !t.trimmed().isEmpty(); };
    if (!present(d.callStatus) && !present(d.callRemark) && !present(d.lastContacted) && !present(d.remarks))
        return nullptr;
    DtCardLook look;
    look.border = QColor::fromRgba(kCompactDivider);
    look.radius = 8;
    auto* card = new DtPaintedCard(look);
    card->setObjectName(QStringLiteral("additionalInfo"));
    auto* v = compactColumn(card, 8, 14);
    auto* header = new QPushButton(QStringLiteral("Additional Information"));
    header->setObjectName(QStringLiteral("additionalInfoHeader"));
    header->setFlat(true);
    header->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;font-size:15px;font-weight:600;"
                                         "color:%1;padding:0;}")
                              .arg(tokens::css(tokens::kTextOnSurface)));
    v->addWidget(header);
    auto* body = new QWidget(card);
    // An explicit hide() keeps the body folded when the card is shown later; without it the body
    // would appear together with its parent.
    body->hide();
    auto* bv = compactColumn(body, 8);
    auto* sub = new QHBoxLayout;
    sub->addWidget(profile::label(QStringLiteral("Call Activity"), 14, 600, tokens::kTextOnSurface), 1);
    auto* edit = textLinkButton(QStringLiteral("Edit"), "callActivityEdit");
    // Holds a copy of the contact, because the reference passed to this function may be gone by
    // the time of the click.
    QObject::connect(edit, &QPushButton::clicked, edit, [d, onUpdated] { CallActivityEditSheet::show(d, onUpdated); });
    sub->addWidget(edit);
    bv->addLayout(sub);
    bv->addWidget(valueRows(new QWidget(body),
        { { QStringLiteral("Call Status"), d.callStatus }, { QStringLiteral("Call Remark"), d.callRemark },
            { QStringLiteral("Last Contacted"),
                d.lastContacted.isEmpty() ? QString() : formatDateDdMmmYyyy(d.lastContacted) },
            { QStringLiteral("Remark"), d.remarks } }));
    v->addWidget(body);
    // The header stays visible whether folded or not, so at the moment of a click isVisible()
    // tells the body's own state and the negation flips it.
    QObject::connect(header, &QPushButton::clicked, body, [body] { body->setVisible(!body->isVisible()); });
    return card;
}

} // namespace

// Builds the cards from top to bottom in the order they are shown. The contact is copied into the
// edit handlers, while the controller is kept as a plain pointer and must be valid for as long as
// the tab listens to it.
QWidget* overviewTab(qint64 contactId, const ContactDetails& d, ContactDetailController* controller,
    std::function<void()> onViewAll, std::function<void()> onUpdated, QWidget* parent)
{
    Q_UNUSED(contactId);
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("overviewTab"));
    auto* v = compactColumn(tab, 12, 16);

    // Recent activity, redrawn with the log.
    QWidget* recentBody = nullptr;
    QWidget* recent = compactCard(QStringLiteral("Recent Activities"), &recentBody);
    auto* viewAll = textLinkButton(QStringLiteral("View All"), "viewAllLogs");
    // Relies on how compactCard is laid out: item 0 of the card's column is the title row, a
    // QHBoxLayout. If something else were placed first there, this cast would point at the wrong
    // kind of object.
    static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(recent->layout())->itemAt(0)->layout())->addWidget(viewAll);
    QObject::connect(viewAll, &QPushButton::clicked, viewAll, [onViewAll] {
        if (onViewAll)
            onViewAll();
    });
    auto* rv = compactColumn(recentBody, 8);
    // One function draws all states of the card, so the first drawing and later changes cannot
    // differ. It clears the old rows first, then picks the spinner, the empty notice or the
    // entries, in that order of precedence.
    const auto fillRecent = [controller, rv, viewAll] {
        clearLayout(rv);
        const auto& logs = controller->contactLogs.peek();
        const bool any = logs && !logs->logs.isEmpty();
        // Set before the early returns below, so the button follows the log in all three states.
        // During a reload with entries already present, the spinner replaces the rows but "View
        // All" stays.
        viewAll->setVisible(any);
        if (controller->isLoadingLogs.peek()) {
            rv->addWidget(spinnerRow());
            return;
        }
        if (!any) {
            rv->addWidget(noActivity());
            return;
        }
        // Takes the first three entries in the order of the log, or fewer if there are not that
        // many. With 5 entries the loop adds 3 rows and 2 rules between them; with 1 entry it adds
        // one row and no rule.
        for (int i = 0; i < std::min<qsizetype>(3, logs->logs.size()); ++i) {
            if (i > 0)
                rv->addWidget(profile::rule(kCompactDivider));
            rv->addWidget(logItem(logs->logs.at(i), false, 0));
        }
    };
    // The first drawing does not wait for a change, so a log that is already loaded shows at once.
    fillRecent();
    // Both listeners are tied to the tab because the function holds plain pointers to the tab's
    // column and button; run after the tab was destroyed, it would touch deleted widgets.
    controller->contactLogs.changes(core::lifetimeOf(tab), [fillRecent](const auto&) { fillRecent(); });
    // The loading flag needs its own listener: it can change while the log stays the same, for
    // example when a load begins.
    controller->isLoadingLogs.changes(core::lifetimeOf(tab), [fillRecent](bool) { fillRecent(); });
    v->addWidget(recent);

    QWidget* basicBody = nullptr;
    QWidget* basic = compactCard(QStringLiteral("Basic Information"), &basicBody,
        [d, onUpdated] { ContactBasicInfoBottomSheet::show(d, onUpdated); });
    // Missing optional fields become empty text, so the card keeps the same ten rows for every
    // contact.
    valueRows(basicBody,
        { { QStringLiteral("Name"), fullName(d) }, { QStringLiteral("Job Title"), d.title.value_or(QString()) },
            { QStringLiteral("Seniority"), d.seniority.value_or(QString()) },
            { QStringLiteral("Email"), d.email.value_or(QString()) },
            { QStringLiteral("Mobile Phone"), d.mobilePhone.value_or(QString()) },
            { QStringLiteral("Other Phone"), d.otherPhone },
            { QStringLiteral("Country"), d.country.value_or(QString()) }, { QStringLiteral("State"), d.state },
            { QStringLiteral("City"), d.city }, { QStringLiteral("Source"), d.source } });
    v->addWidget(basic);

    QWidget* socialBody = nullptr;
    QWidget* social = compactCard(QStringLiteral("Social Media"), &socialBody,
        [d, onUpdated] { ContactSocialMediaBottomSheet::show(d, onUpdated); });
    auto* sh = box::row(socialBody, QMargins(0, 4, 0, 4), 16);
    // The order of this list is the order of the buttons; each entry holds the link, the icon and
    // the label.
    const QList<std::tuple<QString, QString, QString>> links {
        { d.personLinkedinUrl, QStringLiteral(":/assets/svg/linkedin.svg"), QStringLiteral("LinkedIn") },
        { d.facebookUrl, QStringLiteral(":/assets/svg/facebook.svg"), QStringLiteral("Facebook") },
        { d.twitterUrl, QStringLiteral(":/assets/svg/twitter.svg"), QStringLiteral("Twitter") },
    };
    bool anyLink = false;
    for (const auto& [link, icon, label] : links) {
        // A blank link gets no button, so the row closes up without leaving a gap.
        if (link.trimmed().isEmpty())
            continue;
        anyLink = true;
        // The action captures copies of the link and the label, since the list they come from ends
        // with this call.
        auto* b = new ContactActionButton(
            { label, icon, [link, label] { launchSocial(link, label); }, true, ContactActionButtonVariant::secondary,
                false, 28, QColor::fromRgba(tokens::kBrandBlue), 24 },
            socialBody);
        b->setObjectName(QStringLiteral("socialLink"));
        b->setFixedSize(48, 48);
        sh->addWidget(b);
    }
    // The notice stands in for the buttons when all three links are blank, so the card is not left
    // empty.
    if (!anyLink) {
        QLabel* none = profile::label(QStringLiteral("No social media data available"), 13, 400, kCompactMuted);
        none->setObjectName(QStringLiteral("noSocialMedia"));
        sh->addWidget(none);
    }
    sh->addStretch(1);
    v->addWidget(social);

    // The card is created without a parent and gets one when it enters the column. A null result
    // adds nothing, and so no extra spacing either.
    if (QWidget* extra = additionalInfo(d, onUpdated))
        v->addWidget(extra);

    QWidget* businessBody = nullptr;
    QWidget* business = compactCard(QStringLiteral("Business Details"), &businessBody);
    valueRows(businessBody,
        { { QStringLiteral("Business Name"), d.businessName },
            { QStringLiteral("Departments"), d.departments.value_or(QString()) },
            { QStringLiteral("Keywords"), d.keywords }, { QStringLiteral("City"), d.city },
            { QStringLiteral("State"), d.state }, { QStringLiteral("Country"), d.country.value_or(QString()) } });
    v->addWidget(business);
    // The trailing stretch takes up spare height, so the cards stay at the top at their natural
    // size.
    v->addStretch(1);
    return tab;
}

// The compact deal form above the profile; a saved deal reloads the contact
// so it is listed.
static QCoro::Task<> openAddDealAbove(QWidget* from, AddDealScreen::Arguments args, qint64 contactId)
{
    auto* screen = new AddDealScreen(std::move(args));
    OverlayOptions o;
    // The form covers the whole area given to the overlay, so the barrier behind it is left
    // without dimming and does not close the form when clicked.
    o.barrierOpacity = 0;
    o.dismissOnBarrier = false;
    o.placement = [](const QRect& area, QWidget*) { return area; };
    DtOverlayRoute* route = DtOverlayRoute::push(screen, o);
    if (!route)
        co_return;
    // The saved flag becomes the route's result, which is what resumes the wait below. The route
    // is the context object, so the connection ends with it.
    QObject::connect(screen, &AddDealScreen::finished, route, [route](bool saved) { route->close(saved); });
    // Taken before the wait: the widget that opened the form can be destroyed while the form is
    // open, and the plain pointer would not show that.
    QPointer<QWidget> guard(from);
    const std::optional<QVariant> result = co_await route->result();
    // Stops in three cases: the opening widget is gone, the route ended without a result, or the
    // form finished without saving.
    if (!guard || !result || !result->toBool())
        co_return;
    // The controller is looked up after the wait and not carried across it, so one removed in the
    // meantime is simply not found and the reload is skipped.
    if (auto* c = core::find<ContactDetailController>())
        co_await c->fetchContactDetails(contactId);
}

// Shows the company, the deals and the partners from the snapshot alone. After a deal is saved,
// the new data arrives through the controller's reload in openAddDealAbove; this function adds no
// row for it.
QWidget* allocationTab(const ContactDetails& d, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("allocationTab"));
    auto* v = compactColumn(tab, 12, 16);

    QWidget* companyBody = nullptr;
    QWidget* company = compactCard(QStringLiteral("Company"), &companyBody);
    auto* cv = compactColumn(companyBody, 6);
    // A company whose name is blank is treated like no company, because the row would have nothing
    // to show or click.
    if (d.associatedCompanyInfo && !d.associatedCompanyInfo->companyName.trimmed().isEmpty()) {
        // The company's row opens the company's own profile.
        auto* row = new QPushButton(companyBody);
        row->setObjectName(QStringLiteral("allocationCompanyRow"));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 0; }"));
        auto* rv = box::column(row, QMargins(0, 0, 0, 0), 6);
        QLabel* name = profile::label(d.associatedCompanyInfo->companyName, 14, 600, tokens::kTextOnSurface);
        // The labels lie on top of the button, so they must let the mouse through or a click on
        // the text would not reach it. The deal rows below do the same.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        rv->addWidget(name);
        const QString industry = d.associatedCompanyInfo->industry.trimmed();
        if (!industry.isEmpty()) {
            QLabel* sub = profile::label(industry, 12, 400, kCompactMuted);
            sub->setAttribute(Qt::WA_TransparentForMouseEvents);
            rv->addWidget(sub);
        }
        // A push button takes its size hint from its own text and icon, not from a layout placed
        // on it. This button has no text, so without the minimum height the labels would be
        // squeezed. It must come after the last label is added.
        row->setMinimumHeight(rv->sizeHint().height());
        const qint64 companyId = d.associatedCompanyInfo->id;
        QObject::connect(row, &QPushButton::clicked, row, [companyId] {
            // An id of zero or less names no company to open, so the click does nothing then.
            if (companyId > 0)
                core::Navigator::instance().to(
                    QStringLiteral("/company-profile"), QVariantMap { { QStringLiteral("id"), companyId } });
        });
        cv->addWidget(row);
    } else {
        cv->addWidget(profile::label(QStringLiteral("No company associated"), 13, 400, kCompactMuted));
    }
    v->addWidget(company);

    QWidget* dealsBody = nullptr;
    QWidget* deals = compactCard(QStringLiteral("Deals"), &dealsBody);
    auto* dv = compactColumn(dealsBody, 8);
    // The stage labels come from the deal options; the controller stays for the run.
    auto* dealsCtrl = core::findOrPut<DealsController>();
    dealsCtrl->loadOptionListsOnce();
    for (const AssociatedDeal& deal : d.associatedDeals) {
        QStringList parts;
        // The amount is rounded to a whole number and grouped the English way whatever the system
        // locale: 1234.5 becomes 1235 and is shown as "$1,235". A missing amount leaves this part
        // out, whereas an amount of 0 is shown as "$0".
        if (deal.dealAmount)
            parts << QStringLiteral("$") + QLocale(QLocale::English).toString(qint64(std::llround(*deal.dealAmount)));
        if (!deal.dealStage.isEmpty()) {
            // Starts from the stored stage value, which stays as the text when no option matches
            // it. The first option with an equal value replaces it with its label.
            QString stage = deal.dealStage;
            for (const DropdownOptionModel& o : dealsCtrl->dealStages.value())
                if (o.value == deal.dealStage) {
                    stage = o.label;
                    break;
                }
            parts << stage;
        }
        auto* row = new QPushButton(dealsBody);
        row->setObjectName(QStringLiteral("allocationDealRow"));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 0; }"));
        auto* rh = box::row(row, QMargins(0, 0, 0, 0));
        auto* rv = new QVBoxLayout;
        rv->setSpacing(4);
        QLabel* name = profile::label(deal.dealName, 14, 600, tokens::kTextOnSurface);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        rv->addWidget(name);
        // With neither an amount nor a stage there is no second line, and the row is as high as
        // the name needs.
        if (!parts.isEmpty()) {
            QLabel* sub = profile::label(parts.join(QStringLiteral(" • ")), 12, 400, kCompactMuted);
            sub->setAttribute(Qt::WA_TransparentForMouseEvents);
            rv->addWidget(sub);
        }
        rh->addLayout(rv, 1);
        QLabel* chevron = profile::label(QStringLiteral("›"), 18, 500, kCompactMuted);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        rh->addWidget(chevron);
        row->setMinimumHeight(rh->sizeHint().height());
        // The id is copied out because the loop variable refers into the contact, which the click
        // handler may outlive.
        const qint64 dealId = deal.id;
        QObject::connect(row, &QPushButton::clicked, row, [dealId] {
            core::Navigator::instance().to(
                QStringLiteral("/deal-detail"), QVariantMap { { QStringLiteral("id"), dealId } });
        });
        dv->addWidget(row);
        // A rule follows each deal, the last one included, so the list is also set off from the
        // add link below it.
        dv->addWidget(profile::rule(profile::kCardBorder));
    }
    if (d.associatedDeals.isEmpty())
        dv->addWidget(profile::label(QStringLiteral("No associated deals"), 13, 400, kCompactMuted));
    auto* addDeal = styledButton(QStringLiteral("+ Add Deals"), QStringLiteral("allocationAddDeal"),
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                       " font-size: 14px; font-weight: 600; text-align: left; padding: 4px 0; }")
            .arg(tokens::css(tokens::kBrandBlue)),
        dealsBody);
    // These values prefill the form. They are collected once here and copied for each opening, so
    // a second click starts from the same values as the first.
    AddDealScreen::Arguments dealArgs;
    dealArgs.form.fromContactProfile = true;
    dealArgs.form.contactId = d.id;
    dealArgs.contactName = d.name;
    // The emptiness test must come first, as front() needs an element. Only the first assignment
    // is considered, and it has to be an object with an id above zero; otherwise the form's
    // partner keeps its default.
    if (!d.partnerAssignments.empty() && d.partnerAssignments.front().is_object())
        if (const qint64 partner = json::Reader(d.partnerAssignments.front().as_object()).integer("id"); partner > 0)
            dealArgs.form.partnerId = partner;
    QObject::connect(addDeal, &QPushButton::clicked, addDeal, [addDeal, dealArgs, contactId = d.id] {
        // The task is started on the button's lifetime, and the button is also the widget whose
        // survival is checked after the form closes.
        core::lifetimeOf(addDeal).start(openAddDealAbove(addDeal, dealArgs, contactId));
    });
    dv->addWidget(addDeal);
    v->addWidget(deals);

    QWidget* partnersBody = nullptr;
    QWidget* partners = compactCard(QStringLiteral("Partners"), &partnersBody);
    auto* pv = compactColumn(partnersBody, 6);
    // Counts the names shown and not the assignments. Two assignments without a usable name leave
    // it at 0, and the notice below appears although the list is not empty.
    int shown = 0;
    for (const json::Value& row : d.partnerAssignments) {
        if (!row.is_object())
            continue;
        json::Reader r(row.as_object());
        QString name = r.string("partner_name");
        // "partner_name" is preferred and "name" is the fallback; an entry with neither is left
        // out.
        if (name.isEmpty())
            name = r.string("name");
        if (name.isEmpty())
            continue;
        pv->addWidget(profile::label(name, 13, 500, tokens::kTextOnSurface));
        ++shown;
    }
    if (shown == 0)
        pv->addWidget(profile::label(QStringLiteral("No partners allocated"), 13, 400, kCompactMuted));
    v->addWidget(partners);
    v->addStretch(1);
    return tab;
}

// Stacks the note composer, a heading and the log list. The composer and the list share the
// controller, and the list redraws itself from the controller's state without being told by the
// composer.
QWidget* activityLogsTab(
    qint64 contactId, ContactDetailController* controller, std::function<void()> onSaved, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("activityLogsTab"));
    auto* v = compactColumn(tab, 12, 16);

    v->addWidget(new AddNoteCard(contactId, controller, onSaved, tab));

    QLabel* heading = profile::label(QStringLiteral("Recent Activity"), 15, 600, tokens::kTextOnSurface);
    heading->setObjectName(QStringLiteral("recentActivityHeading"));
    v->addWidget(heading);

    // Built a screenful at a time as it scrolls into view: a long log costs,
    // to show, what its first screen costs.
    auto* list = new LazyColumn(tab);
    list->setObjectName(QStringLiteral("activityList"));
    // Loading is tested before the log, so during a reload the spinner replaces the old entries. A
    // missing log and an empty one give the same notice.
    const auto fill = [controller, list] {
        if (controller->isLoadingLogs.peek()) {
            list->showOnly(spinnerRow());
            return;
        }
        const auto& logs = controller->contactLogs.peek();
        if (!logs || logs->logs.isEmpty()) {
            list->showOnly(noActivity());
            return;
        }
        // The entries as they were when the log came; the labels as they are built.
        struct Feed {
            // A copy of the log, so the rows built later, on scrolling, match the count given to
            // reset() even if the controller's log has changed by then.
            QList<ContactLog> logs;
            // Read once per fill, so rows built before and after midnight are labelled against the
            // same day.
            QDate today = app_clock::today();
            // The label of the row built last, which decides whether the next row opens a new day.
            QString previous;
        };
        // Shared ownership lets the row builder use this state after fill() has returned and carry
        // the previous label from one row to the next. A new fill starts with a new one.
        auto feed = std::make_shared<Feed>();
        feed->logs = logs->logs;
        list->reset(int(feed->logs.size()), [feed](int i, QVBoxLayout* lv) {
            const ContactLog& log = feed->logs.at(i);
            const QString label = dayLabel(log.timestamp, feed->today);
            if (i > 0)
                lv->addSpacing(16);
            // A separator is added where the label changes: for the labels A, A, B it comes before
            // rows 0 and 2. This depends on the rows being built in ascending order. The test for
            // row 0 gives the first row a separator even if its label is empty and so equals the
            // initial value.
            if (i == 0 || label != feed->previous) {
                auto* sep = new QWidget;
                sep->setObjectName(QStringLiteral("daySeparator"));
                sep->setProperty("dayLabel", label);
                auto* sh = box::row(sep, QMargins(0, 16, 0, 16));
                sh->addWidget(profile::rule(tokens::kQuietOutline), 1);
                QLabel* text = profile::label(label, 12, 600, kCompactMuted);
                text->setObjectName(QStringLiteral("dayLabel"));
                sh->addWidget(text);
                sh->addWidget(profile::rule(tokens::kQuietOutline), 1);
                lv->addWidget(sep);
            }
            feed->previous = label;
            lv->addWidget(logItem(log, true, 12));
        });
    };
    // Filled once directly and then on changes of either value. The listeners are tied to the list
    // because fill() holds a plain pointer to it.
    fill();
    controller->contactLogs.changes(core::lifetimeOf(list), [fill](const auto&) { fill(); });
    controller->isLoadingLogs.changes(core::lifetimeOf(list), [fill](bool) { fill(); });
    v->addWidget(list);
    v->addStretch(1);
    return tab;
}

} // namespace compact_profile
