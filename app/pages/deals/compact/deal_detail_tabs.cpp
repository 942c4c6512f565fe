/*
 * Builds the three tabs as widget trees. Values of the deal model are read once, while a tab is
 * being built; only the two log lists subscribe to the controller's dealLogs and isLoadingLogs and
 * refill themselves. Handlers that run later keep the deal's id and a QPointer to the controller,
 * not the model, which is passed by reference and need not outlive the build. Requests run on the
 * controller's lifetime, so they can finish after a tab has gone. After an edit, an association or
 * an allocation the deal is fetched again rather than patched in the widgets. The controller
 * passed in must not be null.
 */
#include "pages/deals/compact/deal_detail_tabs.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/companies_controller.h"
#include "controller/deals_controller.h"
#include "controller/home_contacts.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/company/company_model.h"
#include "models/contact/contact_model.h"
#include "models/deal/deal_model.h"
#include "pages/shared/records/compact_log_rows.h"
#include "pages/deals/compact/deal_editors.h"
#include "pages/deals/deal_table_format.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/records/compact_record_associations.h"
#include "pages/shared/records/compact_record_logs.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/activity_log.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"
#include "utils/svg_gen_image.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace compact_deal {

namespace {

using DealAssociation = compact_record_associations::Kind;

// Local names for shared tokens. They stay raw Colour values, as the label and rule helpers take
// them; where a QColor is needed, as for a border, they go through QColor::fromRgba.
constexpr tokens::Colour kDealTabMuted = tokens::kSecondaryGrey;
constexpr tokens::Colour kDealTabDark = tokens::kTextOnSurface;
constexpr tokens::Colour kDealTabDivider = tokens::kBorderGrey;
constexpr tokens::Colour kDealTabGreen = tokens::kSuccessGreen;
constexpr tokens::Colour kDealTabRedAccent = tokens::kRedAccent;

// The button may be null: Data Highlights has no action and passes nullptr.
QWidget* dealSectionHeader(const QString& title, QPushButton* button)
{
    return compact_record::sectionHeader(QStringLiteral("dealSectionHeader"), title, button, false);
}

// Returns a widget without a parent; the layout it is added to takes it over. The overview gives
// each of its cards a name of its own in place of this one, so that they can be told apart.
QWidget* dealCard()
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("dealCard"));
    return card;
}

// An absent value and an empty string are treated alike: value_or turns the first into the second
// before displayValue decides what to show.
QString dealShown(const std::optional<QString>& v)
{
    return compact_profile::displayValue(v.value_or(QString()));
}

// Whitespace counts as no date: it trims to nothing and an empty string comes back without asking
// the formatter. The overview's rows pass the result on through displayValue, while the log bubble
// takes it as it is.
QString dealDateTime(const std::optional<QString>& v)
{
    const QString t = v.value_or(QString()).trimmed();
    return t.isEmpty() ? QString() : formatDateTimeReadable(t);
}

// Adds the space only when there is a last name: "Asha" and "Rao" give "Asha Rao", while "Asha"
// alone gains no trailing space.
QString dealFullName(const QString& name, const std::optional<QString>& last)
{
    const QString l = last.value_or(QString());
    return l.isEmpty() ? name : name + u' ' + l;
}

// The deal again, once the action's page has closed.
void dealReloadWhenClosed(QPointer<DealsController> c, qint64 dealId)
{
    // Watches whatever page is current at this moment, so it has to run after the form's page was
    // opened; earlier it would wait for the page underneath. With no current page no reload is set
    // up.
    QWidget* page = core::Navigator::instance().currentPage();
    if (!page || !c)
        return;
    // The controller is the context object, so Qt drops the connection if the controller is
    // destroyed before the page.
    QObject::connect(page, &QObject::destroyed, c.data(), [c, dealId] {
        if (c)
            c->lifetime().start(c->fetchDealDetail(dealId));
    });
}

// The association flow of both pickers: the busy dialog over the call, a
// toast of the outcome and, on success, the deal again.
QCoro::Task<PickerOutcome> dealAssociate(QPointer<DealsController> c, qint64 dealId, QList<qint64> ids, bool company)
{
    if (!c || ids.isEmpty())
        co_return std::nullopt;
    // The deal carries one company and one contact, so only the first id counts: for {7, 9} the
    // call is made with 7.
    const qint64 id = ids.first();
    // Both controller calls take the associated record's id first and the deal's second. Both are
    // qint64, so the compiler would not notice a swap.
    std::function<QCoro::Task<bool>()> call = [c, id, dealId, company] {
        return company ? c->assignCompanyToDeal(id, dealId) : c->assignContactToDeal(id, dealId);
    };
    std::function<void()> done = [c, dealId] {
        if (c)
            c->lifetime().start(c->fetchDealDetail(dealId));
    };
    co_return co_await compact_record_associations::associate(QStringLiteral("dealBusySpinner"),
        company ? DealAssociation::company : DealAssociation::contact, std::move(call), std::move(done));
}

// "Add" associates a company or contact; "Edit" opens the associated one's form.
QPushButton* dealAssociationAction(QPointer<DealsController> c, qint64 dealId, std::optional<qint64> id, bool company)
{
    // The braced list is matched by position, so its order matters. The id is passed as an
    // optional next to its own has_value(), which keeps the two from disagreeing.
    return compact_record_associations::actionButton({ company ? DealAssociation::company : DealAssociation::contact,
        company ? QStringLiteral("dealCompanyAction") : QStringLiteral("dealContactAction"), id.has_value(), id,
        [c, dealId, company](QList<qint64> ids) { return dealAssociate(c, dealId, std::move(ids), company); },
        [c, dealId] { dealReloadWhenClosed(c, dealId); }, c.data() });
}

QWidget* dealRecentActivities(DealsController* controller)
{
    QPointer<DealsController> c(controller);
    // The shared box works through callbacks: whether it is loading, which bubbles to show, and
    // how to hear of changes. A controller that has gone reads as loading, and logs not yet held
    // give an empty list.
    return compact_record::recentActivities(
        QStringLiteral("dealRecentActivities"), [c] { return !c || c->isLoadingLogs.peek(); },
        [c] {
            QList<QWidget*> bubbles;
            if (const auto& logs = c->dealLogs.peek())
                for (const DealLog& log : logs->logs)
                    bubbles.append(logBubble(log));
            return bubbles;
        },
        [c](std::function<void()> refill, QWidget* host) {
            // The list and the loading flag change separately, so both are watched. The
            // subscriptions are bound to the host's lifetime, so that refill does not run for a
            // box that has been destroyed.
            c->dealLogs.changes(core::lifetimeOf(host), [refill](const auto&) { refill(); });
            c->isLoadingLogs.changes(core::lifetimeOf(host), [refill](bool) { refill(); });
        });
}

// The custom-log box: Enter sends, Shift+Enter breaks the line.
class DealLogInput : public QPlainTextEdit {
public:
    // May be empty; Enter then does nothing.
    std::function<void()> onSend;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Key_Return is the main key, Key_Enter the one on the keypad. Shift is the only modifier
        // tested, so Ctrl+Enter sends as well.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
            if (onSend)
                onSend();
            // Leaving without the base class keeps the newline out of the text.
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
};

// Starts at the widget itself and climbs its parents to the nearest QScrollArea; with none in the
// chain nothing happens. The maximum is the one known at the time of the call, so rows laid out
// later are not counted.
void dealScrollToEnd(QWidget* inside)
{
    for (QWidget* w = inside; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            return;
        }
}

} // namespace

QWidget* logBubble(const DealLog& log, QWidget* parent)
{
    // Points into the log's own optional instead of copying it, and is null when the entry has no
    // extra info. It is good only as long as log is, which covers the call below.
    const json::Object* extra = log.extraInfo ? &*log.extraInfo : nullptr;
    return compact_record_logs::bubble({ QStringLiteral("deal"), kDealTabRedAccent, 0.30, false },
        { log.performedBy.name, dealDateTime(log.timestamp), log.action,
            buildLogDescriptionHtml(log.action, log.dealName, extra, log.performedBy.name) },
        parent);
}

// The cards are a snapshot of d: none of them listens for changes, so new values show only in a
// tab built again. The recent-activity box is the exception and follows the controller.
QWidget* overviewTab(const DealDetailModel& d, DealsController* controller, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("dealOverviewTab"));
    auto* v = compact_record::column(tab, 0);
    QPointer<DealsController> c(controller);
    const qint64 dealId = d.id;
    // Both editors get this as their onSaved callback. It runs after a sheet has closed, when this
    // tab may be gone too, so it captures no widget.
    const auto reload = [c, dealId] {
        if (c)
            c->lifetime().start(c->fetchDealDetail(dealId));
    };

    v->addWidget(dealRecentActivities(controller));

    v->addWidget(dealSectionHeader(QStringLiteral("Data Highlights"), nullptr));
    QWidget* highlights = dealCard();
    highlights->setObjectName(QStringLiteral("dealHighlightsCard"));
    auto* hv = compact_record::column(highlights, 10);
    hv->setContentsMargins(16, 4, 16, 12);
    compact_record::fieldRow(
        hv, QStringLiteral("Created On"), compact_profile::displayValue(dealDateTime(d.createdOn)));
    compact_record::fieldRow(
        hv, QStringLiteral("Updated At"), compact_profile::displayValue(dealDateTime(d.updatedAt)));
    compact_record::fieldRow(hv, QStringLiteral("Closing Date"),
        compact_profile::displayValue(deal_format::closingDay(d.closedDate.value_or(QString()))));
    // Stage, type, priority, pipeline and referral source are turned into labels by the
    // controller, which is called here directly and so has to be valid throughout the build.
    compact_record::fieldRow(hv, QStringLiteral("Lifecycle Stage"), controller->getDealStageLabel(d.dealStage),
        controller->getDealStageColor(d.dealStage));
    v->addWidget(highlights);

    QPushButton* editAbout = compact_record::textButton(QStringLiteral("Edit"), QStringLiteral("editAboutDeal"));
    // The button is the context of the connection, so the handler ends with it. It is also the
    // widget whose window gives the sheet its height.
    QObject::connect(editAbout, &QPushButton::clicked, editAbout,
        [editAbout, dealId, reload] { showDealAboutBottomSheet(editAbout, dealId, reload); });
    v->addWidget(dealSectionHeader(QStringLiteral("About Deal"), editAbout));
    QWidget* about = dealCard();
    about->setObjectName(QStringLiteral("dealAboutCard"));
    auto* av = compact_record::column(about, 10);
    av->setContentsMargins(16, 4, 16, 12);
    // The owner the deal is allocated to (its partner's user name).
    compact_record::fieldRow(av, QStringLiteral("Deal Owner"),
        compact_profile::displayValue(d.partnersData ? d.partnersData->userName : QString()));
    // This row is left out when the deal has no amount; the rows around it are added regardless.
    if (d.dealAmount)
        compact_record::fieldRow(av, QStringLiteral("Deal Amount"),
            QStringLiteral("$") + QString::number(*d.dealAmount), QColor::fromRgba(kDealTabGreen));
    compact_record::fieldRow(av, QStringLiteral("Type"), controller->getDealTypeLabel(d.type));
    compact_record::fieldRow(av, QStringLiteral("Priority"), controller->getPriorityLabel(d.priority),
        controller->getPriorityColor(d.priority));
    compact_record::fieldRow(av, QStringLiteral("Pipeline"), controller->getPipelineLabel(d.pipeline));
    compact_record::fieldRow(
        av, QStringLiteral("Referral Source"), controller->getReferralSourceLabel(d.referralSource));
    v->addWidget(about);

    QPushButton* editRecord = compact_record::textButton(QStringLiteral("Edit"), QStringLiteral("editBusinessRecord"));
    QObject::connect(editRecord, &QPushButton::clicked, editRecord,
        [editRecord, dealId, reload] { showDealBusinessRecordBottomSheet(editRecord, dealId, reload); });
    v->addWidget(dealSectionHeader(QStringLiteral("Business Record Data"), editRecord));
    QWidget* record = dealCard();
    record->setObjectName(QStringLiteral("dealBusinessRecordCard"));
    auto* rv = compact_record::column(record, 10);
    rv->setContentsMargins(16, 4, 16, 12);
    // Without a business record the card stays empty, but the heading and its Edit button remain,
    // so the form can still be opened.
    if (const auto& b = d.businessRecordData) {
        compact_record::fieldRow(rv, QStringLiteral("Business Name"), compact_profile::displayValue(b->businessName));
        using Field = std::optional<QString> BusinessRecordData::*;
        // The order of this table is the order on screen. Each entry pairs a label with a pointer
        // to member, so the "City" entry makes (*b).*field read b->city. Another optional string
        // needs just one more entry; businessName is not optional and therefore has its own row
        // above. Labels are read as Latin-1.
        static constexpr std::pair<const char*, Field> kRecordRows[] = {
            { "Address", &BusinessRecordData::address },
            { "City", &BusinessRecordData::city },
            { "State", &BusinessRecordData::state },
            { "Country", &BusinessRecordData::country },
            { "ZIP Code", &BusinessRecordData::zipCode },
            { "Contact Name", &BusinessRecordData::name },
            { "Email", &BusinessRecordData::email },
            { "Contact Number", &BusinessRecordData::contact },
            { "Website", &BusinessRecordData::websiteUrl },
            { "LinkedIn", &BusinessRecordData::linkedinUrl },
            { "Facebook", &BusinessRecordData::facebookUrl },
            { "Twitter", &BusinessRecordData::xTwitterUrl },
        };
        for (const auto& [label, field] : kRecordRows)
            compact_record::fieldRow(rv, QString::fromLatin1(label), dealShown((*b).*field));
    }
    v->addWidget(record);

    // Companies: "Add" associates one; "Edit" opens the company's form.
    const bool hasCompany = d.companyData.has_value();
    // An empty optional is what makes the action "Add". The id is wrapped explicitly because both
    // arms of the conditional need a common type.
    QPushButton* companyAction
        = dealAssociationAction(c, dealId, hasCompany ? std::optional<qint64>(d.companyData->id) : std::nullopt, true);
    v->addWidget(dealSectionHeader(QStringLiteral("Companies"), companyAction));
    QWidget* company = dealCard();
    company->setObjectName(QStringLiteral("dealCompanyCard"));
    auto* cv = compact_record::column(company, 10);
    cv->setContentsMargins(16, 4, 16, 12);
    if (hasCompany) {
        QLabel* name = profile::label(d.companyData->companyName, 15, 700, kDealTabDark);
        name->setObjectName(QStringLiteral("dealCompanyName"));
        cv->addWidget(name);
        compact_record::fieldRow(cv, QStringLiteral("Email"), dealShown(d.companyData->companyEmail));
        compact_record::fieldRow(cv, QStringLiteral("Phone"), dealShown(d.companyData->companyPhone));
        compact_record::fieldRow(cv, QStringLiteral("Website"), dealShown(d.companyData->website));
    } else {
        cv->addWidget(profile::icon(QStringLiteral("business"), 48, tokens::kDisabledGrey), 0, Qt::AlignHCenter);
        QLabel* none = profile::label(QStringLiteral("No company associated"), 13, 400, kDealTabMuted);
        none->setAlignment(Qt::AlignCenter);
        cv->addWidget(none);
    }
    v->addWidget(company);

    // Contacts: "Add" associates one (also when a lead is shown); "Edit" opens the contact's form.
    const bool hasContact = d.contactData.has_value();
    QPushButton* contactAction
        = dealAssociationAction(c, dealId, hasContact ? std::optional<qint64>(d.contactData->id) : std::nullopt, false);
    v->addWidget(dealSectionHeader(QStringLiteral("Contacts"), contactAction));
    QWidget* contact = dealCard();
    contact->setObjectName(QStringLiteral("dealContactCard"));
    auto* kv = compact_record::column(contact, 10);
    kv->setContentsMargins(16, 4, 16, 16);
    // Used by the contact and the lead branch, which exclude each other, so the card holds at most
    // one label of this name.
    const auto nameLabel = [kv](const QString& text) {
        QLabel* name = profile::label(text, 15, 700, kDealTabDark);
        name->setObjectName(QStringLiteral("dealContactName"));
        kv->addWidget(name);
    };
    // An associated contact wins over lead data. The action above looks at the contact alone, so a
    // lead's id is not handed to the contact form.
    if (hasContact) {
        nameLabel(dealFullName(d.contactData->name, d.contactData->lastName));
        compact_record::fieldRow(kv, QStringLiteral("Email"), dealShown(d.contactData->email));
        compact_record::fieldRow(
            kv, QStringLiteral("Company"), compact_profile::displayValue(d.contactData->businessName));
    } else if (d.leadData) {
        nameLabel(dealFullName(d.leadData->name, d.leadData->lastName));
        compact_record::fieldRow(kv, QStringLiteral("Email"), dealShown(d.leadData->email));
        compact_record::fieldRow(kv, QStringLiteral("Company"), dealShown(d.leadData->company));
        compact_record::fieldRow(kv, QStringLiteral("Country"), dealShown(d.leadData->country));
    } else {
        kv->addWidget(profile::icon(QStringLiteral("person"), 48, tokens::kDisabledGrey), 0, Qt::AlignHCenter);
        QLabel* none = profile::label(QStringLiteral("No contact associated"), 13, 400, kDealTabMuted);
        none->setAlignment(Qt::AlignCenter);
        kv->addWidget(none);
    }
    v->addWidget(contact);
    // Takes the spare height, so that the cards are not stretched on a tall page.
    v->addStretch(1);
    return tab;
}

namespace {

QCoro::Task<PickerOutcome> dealAllocate(QPointer<DealsController> c, qint64 dealId, QList<qint64> partnerIds)
{
    if (!c || partnerIds.isEmpty())
        co_return std::nullopt;
    const qsizetype count = partnerIds.size();
    // The bulk call works on lists, so this deal is wrapped in a list of one: for partners {3, 5}
    // and deal 12 it gets {3, 5} and {12}.
    std::function<QCoro::Task<bool>()> call = [c, dealId, partnerIds] {
        QList<qint64> onlyThisDeal;
        onlyThisDeal.append(dealId);
        return c->bulkAssignToPartners(partnerIds, onlyThisDeal);
    };
    // This lambda is a coroutine, so its captures live in the function object and not in the
    // coroutine's frame. Whoever holds the object has to keep it until the fetch has finished.
    std::function<QCoro::Task<>()> reload = [c, dealId]() -> QCoro::Task<> {
        if (c)
            co_await c->fetchDealDetail(dealId);
    };
    co_return co_await compact_record_associations::assignPartners(
        QStringLiteral("dealBusySpinner"), count, std::move(call), std::move(reload));
}

} // namespace

QWidget* allocationTab(const DealDetailModel& d, qint64 dealId, DealsController* controller, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("dealAllocationTab"));
    auto* v = compact_record::column(tab, 0);
    auto* bar = new QWidget(tab);
    auto* bv = compact_record::column(bar, 0);
    auto* head = box::row(nullptr, { 16, 8, 16, 8 });
    head->addWidget(profile::label(QStringLiteral("Assigned Partners"), 16, 600, kDealTabDark), 1);
    QPushButton* add = compact_record::textButton(QStringLiteral("Add"), QStringLiteral("allocatePartners"), true);
    head->addWidget(add);
    bv->addLayout(head);
    bv->addWidget(profile::rule(kDealTabDivider));
    v->addWidget(bar);

    // The deal carries a single optional partner, so one card at most is shown. The bar with "Add"
    // is built before this test and is there in both cases.
    if (!d.partnersData) {
        auto* empty = new QWidget(tab);
        empty->setObjectName(QStringLiteral("noPartnersAssigned"));
        auto* ev = compact_record::column(empty, 12);
        ev->setContentsMargins(16, 48, 16, 48);
        ev->addWidget(SvgGenImage(QStringLiteral("assets/svg/partners_more.svg"))
                          .svg(QColor::fromRgba(tokens::kDisabledGrey), 120, 120, empty),
            0, Qt::AlignHCenter);
        QLabel* text = profile::label(QStringLiteral("No partners assigned"), 14, 500, kDealTabMuted);
        text->setAlignment(Qt::AlignCenter);
        ev->addWidget(text);
        v->addWidget(empty);
    } else {
        const PartnerData& p = *d.partnersData;
        DtCardLook look;
        look.border = QColor::fromRgba(kDealTabDivider);
        look.radius = 8;
        auto* card = new DtPaintedCard(look, tab);
        card->setObjectName(QStringLiteral("assignedPartnerCard"));
        auto* ch = box::row(card, { 12, 12, 12, 12 }, 12);
        ch->addWidget(compact_record::letterAvatar(compact_record::firstLetter(p.userName, QStringLiteral("P")),
                          tokens::kBrandBlue, 24, QStringLiteral("dealLogAvatar")),
            0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        QLabel* name = profile::label(p.userName, 15, 600, kDealTabDark);
        name->setObjectName(QStringLiteral("assignedPartnerName"));
        texts->addWidget(name);
        texts->addWidget(profile::label(p.businessName, 13, 400, kDealTabMuted));
        // An empty address is skipped like an absent one, so no blank line is left in the card.
        if (p.email && !p.email->isEmpty())
            texts->addWidget(profile::label(*p.email, 12, 400, kDealTabMuted));
        // Adding the column to the card's row makes the card the parent of its labels. This has to
        // come before the loop below, since findChildren sees only widgets already under the card.
        ch->addLayout(texts, 1);
        // Long names wrap rather than widen the page.
        for (QLabel* l : card->findChildren<QLabel*>())
            l->setWordWrap(true);
        auto* wrap = new QWidget(tab);
        auto* wv = compact_record::column(wrap, 0);
        wv->setContentsMargins(16, 16, 16, 16);
        wv->addWidget(card);
        v->addWidget(wrap);
    }
    v->addStretch(1);

    QPointer<DealsController> c(controller);
    QObject::connect(add, &QPushButton::clicked, add, [c, dealId] {
        compact_record::pickPartners(
            QStringLiteral("Allocate Deal To Partners"),
            [](int page, QString search) -> QCoro::Task<Result<QList<json::Object>>> {
                // The lambda captures nothing and takes its parameters by value, so the coroutine
                // still has what it needs after it is suspended.
                co_return co_await HomeContacts::ensure()->fetchPartners(page, std::move(search));
            },
            [c, dealId](QList<qint64> ids) { return dealAllocate(c, dealId, std::move(ids)); }, c.data());
    });
    return tab;
}

QWidget* activityLogsTab(qint64 dealId, DealsController* controller, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("dealActivityLogsTab"));
    auto* v = compact_record::column(tab, 0);
    // Built a screenful at a time as it scrolls into view.
    auto* list = new LazyColumn(tab);
    list->setObjectName(QStringLiteral("dealLogList"));
    list->column()->setContentsMargins(16, 16, 16, 16);
    list->column()->setSpacing(16);
    v->addWidget(list, 1);
    QPointer<DealsController> c(controller);
    // Draws one of four states: no controller, loading, no entries, or entries. Loading is tested
    // before the logs, so a reload shows the spinner in place of old entries. The raw list pointer
    // holds because the subscriptions below end with the list's lifetime.
    const auto fill = [c, list] {
        if (!c) {
            list->reset(0, {});
            return;
        }
        if (c->isLoadingLogs.peek()) {
            list->showOnly(compact_record::spinnerRow(QStringLiteral("dealLogsSpinner")));
            return;
        }
        const auto& logs = c->dealLogs.peek();
        if (!logs || logs->logs.isEmpty()) {
            QLabel* none = profile::label(QStringLiteral("No activity logs yet"), 14, 500, kDealTabMuted);
            none->setObjectName(QStringLiteral("noDealLogs"));
            none->setAlignment(Qt::AlignCenter);
            none->setContentsMargins(0, 32, 0, 32);
            list->showOnly(none);
            return;
        }
        // Rows are built later, as they scroll into view, so the builder keeps its own copy of the
        // entries. Had it read the controller's list then, a shorter one could have arrived and i
        // would run past its end.
        list->reset(int(logs->logs.size()),
            [entries = logs->logs](int i, QVBoxLayout* column) { column->addWidget(logBubble(entries.at(i))); });
    };
    // Draws what the controller holds now; the subscriptions take care of later changes.
    fill();
    controller->dealLogs.changes(core::lifetimeOf(list), [fill](const auto&) { fill(); });
    controller->isLoadingLogs.changes(core::lifetimeOf(list), [fill](bool) { fill(); });

    DtCardLook barLook;
    barLook.fill = Qt::white;
    auto* bar = new DtPaintedCard(barLook, tab);
    bar->setObjectName(QStringLiteral("customLogBar"));
    auto* barColumn = compact_record::column(bar, 0);
    barColumn->addWidget(profile::rule(kDealTabDivider));
    auto* row = box::row(nullptr, { 12, 10, 12, 10 }, 8);
    auto* input = new DealLogInput;
    input->setObjectName(QStringLiteral("customLogInput"));
    input->setPlaceholderText(QStringLiteral("Add a custom log..."));
    input->setFixedHeight(64);
    input->setStyleSheet(QStringLiteral("QPlainTextEdit{border:1px solid %1;border-radius:8px;padding:4px;}"
                                        "QPlainTextEdit:focus{border:1px solid %2;}")
                             .arg(tokens::css(tokens::kSlateBorder), tokens::css(tokens::kBrandBlue)));
    row->addWidget(input, 1);
    auto* send = new QPushButton(bar);
    send->setObjectName(QStringLiteral("customLogSend"));
    // A square of 44 with the corner radius of 22 below draws as a circle, so the two numbers
    // change together.
    send->setFixedSize(44, 44);
    send->setCursor(Qt::PointingHandCursor);
    send->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:22px;background:%1;}")
                            .arg(tokens::css(tokens::kIconTileBlue)));
    auto* glyph = profile::icon(QStringLiteral("send"), 20, tokens::kBrandBlue, send);
    // The icon covers the whole button, so mouse events are let through to the button beneath.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    glyph->setGeometry(0, 0, 44, 44);
    glyph->setAlignment(Qt::AlignCenter);
    auto* busy = new CircularProgress(18, QColor::fromRgba(tokens::kBrandBlue), send);
    busy->setObjectName(QStringLiteral("customLogSpinner"));
    // Centres the spinner of 18 in the button of 44: (44 - 18) / 2 = 13.
    busy->move(13, 13);
    busy->hide();
    row->addWidget(send, 0, Qt::AlignVCenter);
    barColumn->addLayout(row);
    v->addWidget(bar);

    // A log entry may still be on its way when the tab is destroyed, so the callbacks below hold
    // these widgets through QPointer and test each one before use.
    QPointer<QPushButton> sendGuard(send);
    QPointer<QWidget> glyphGuard(glyph);
    QPointer<QWidget> busyGuard(busy);
    QPointer<QWidget> listGuard(list);
    // Matched by position: the input, the busy switch, the test that the controller still exists,
    // the request, and the scroll to the end of the list. The busy switch disables the button and
    // swaps the icon for the spinner.
    const auto submit = compact_record_logs::customLogSubmit({ input,
        [sendGuard, glyphGuard, busyGuard](bool on) {
            if (sendGuard)
                sendGuard->setEnabled(!on);
            if (glyphGuard)
                glyphGuard->setVisible(!on);
            if (busyGuard)
                busyGuard->setVisible(on);
        },
        [c] { return bool(c); },
        [c, dealId](const QString& text, std::function<void(bool)> done) {
            c->lifetime().then(c->addCustomDealLog(dealId, text), std::move(done));
        },
        [listGuard] {
            if (listGuard)
                dealScrollToEnd(listGuard);
        } });
    // Enter and the button share one submit function, so both follow the same path.
    input->onSend = submit;
    QObject::connect(send, &QPushButton::clicked, send, submit);
    return tab;
}

} // namespace compact_deal
