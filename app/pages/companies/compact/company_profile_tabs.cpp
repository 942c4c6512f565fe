/*
 * Builds the content of the three company profile tabs, and the small helpers for text, colours
 * and log entries that they share. What comes from the record is drawn once; a new record reaches
 * the tabs when the page builds them anew. The logs load separately, so the overview and the log
 * tab each keep a fill function that reads the controller and replaces one child widget, run once
 * directly and then from the event loop after each change. Actions such as allocating contacts,
 * saving an edit or adding a log go to the controller. Handlers that may run later hold it and the
 * widgets by QPointer, because either can be gone by then.
 */
#include "pages/companies/compact/company_profile_tabs.h"

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/tap/on_tap.h"
#include "controller/companies_controller.h"
#include "controller/home_options.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/company/company_details.h"
#include "models/contact/contact_model.h"
#include "pages/companies/compact/company_edit_sheets.h"
#include "pages/shared/records/compact_log_rows.h"
#include "pages/shared/records/compact_record_logs.h"
#include "utils/activity_log.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace compact_company {

// Looks at the first entry of emails only, and then at corporatePhone, which can hold an e-mail
// address instead of a number. Gives an empty text if neither has one; callers take that to mean
// that there is no e-mail to show.
QString primaryEmail(const CompanyDetailsModel& company)
{
    // The field is free JSON and need not be a list, so its kind is checked before it is read as
    // an array. An empty list, or a first entry without text, goes on to the fallback below.
    if (company.emails.is_array()) {
        const json::Array& list = company.emails.get_array();
        if (!list.empty()) {
            const QString first = json::displayText(list.front());
            if (!first.isEmpty())
                return first;
        }
    }
    if (company.corporatePhone.contains(u'@'))
        return company.corporatePhone;
    return QString();
}

// The counterpart of primaryEmail(): a value with an "@" is treated as an e-mail there and left
// out here, so it never appears as a phone number.
QString corporatePhoneDisplay(const CompanyDetailsModel& company)
{
    return company.corporatePhone.contains(u'@') ? QString() : company.corporatePhone;
}

QString overviewDate(const QString& isoText)
{
    if (isoText.isEmpty())
        return QStringLiteral("N/A");
    return formatDateDdMmmYyyy(isoText);
}

// The first character picks the colour, so a name has the same one wherever it appears. "A" is 65,
// and 65 % 8 = 1 gives kBrandBlue. "a" is 97 and gives 1 as well, since the basic Latin capital
// and small letters lie 32 apart, a multiple of 8.
QColor logAvatarColor(const QString& name)
{
    static const tokens::Colour palette[8]
        = { tokens::kMaterialRed, tokens::kBrandBlue, tokens::kMaterialGreen, tokens::kMaterialOrange,
              tokens::kMaterialPurple, tokens::kMaterialTeal, tokens::kMaterialPink, tokens::kMaterialIndigo };
    // Guards at(0) below, which needs at least one character.
    if (name.isEmpty())
        return QColor::fromRgba(palette[0]);
    return QColor::fromRgba(palette[name.at(0).unicode() % 8]);
}

QString allocatedText(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" contact(s) allocated successfully");
}

} // namespace compact_company

namespace compact_company_profile {

constexpr tokens::Colour kMuted = tokens::kSecondaryGrey;

// A missing and an invalid time both become an empty text, which overviewDate() turns into "N/A".
QString isoOf(const std::optional<QDateTime>& when)
{
    return when && when->isValid() ? when->toString(Qt::ISODate) : QString();
}

QVBoxLayout* column(QWidget* w, int spacing, int margin = 0)
{
    auto* v = box::column(w, QMargins(margin, margin, margin, margin), spacing);
    return v;
}

// A section: the 56-high header with its title and optional "Edit", then its rows.
QWidget* section(const QString& title, const QList<QWidget*>& rows, std::function<void()> onEdit, const char* name)
{
    auto* box = new QWidget;
    box->setObjectName(QString::fromLatin1(name));
    auto* v = column(box, 8);
    v->addWidget(profile::rule(tokens::kPanelBorder));
    auto* header = new QWidget(box);
    header->setFixedHeight(56);
    auto* h = box::row(header, QMargins(16, 0, 16, 0));
    h->addWidget(profile::label(title, 15, 600, tokens::kTextOnSurface), 1);
    // An empty function means a section that cannot be edited, and the button is left out. The
    // test has to come before the function is moved into the connection below.
    if (onEdit) {
        auto* edit = new QPushButton(QStringLiteral("Edit"), header);
        edit->setObjectName(QStringLiteral("sectionEdit"));
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        QObject::connect(edit, &QPushButton::clicked, edit, std::move(onEdit));
        h->addWidget(edit);
    }
    v->addWidget(header);
    auto* body = new QWidget(box);
    auto* bv = column(body, 12);
    bv->setContentsMargins(16, 0, 16, 12);
    // Callers create the rows without a parent; here they pass to the body, which deletes them
    // along with the section.
    for (QWidget* r : rows) {
        r->setParent(body);
        bv->addWidget(r);
    }
    v->addWidget(body);
    return box;
}

QWidget* compactValue(const QString& label, const QString& value)
{
    auto* w = new QWidget;
    auto* v = column(w, 2);
    v->addWidget(profile::label(label, 12, 400, kMuted));
    // A missing value is recognised by its text alone, ignoring case and outer spaces, so " not
    // available " is drawn in the colour for absent values too. A change to that wording has to be
    // made here as well.
    const bool absent = value.trimmed().toLower() == QLatin1String("not available");
    v->addWidget(profile::label(value, 13, 500, absent ? tokens::kAbsentValue : tokens::kTextDark));
    return w;
}

// Compares names, ignoring case and outer spaces: "Ann Lee " and "ann lee" are the same performer.
// Without a user name in the session nothing is one's own; otherwise an entry without a performer
// would match the empty name and be shown as "You".
bool isOwn(const QString& performer)
{
    const QString me = Session::userName.trimmed().toLower();
    return !me.isEmpty() && me == performer.trimmed().toLower();
}

// Shows the first letter in upper case, or the fallback if there is no name. The square has sides
// of twice the radius and corners of the radius, which makes it a circle: 18 gives a 36 by 36
// label.
QWidget* initialAvatar(const QString& text, const QString& fallback, const QColor& fill, int radius)
{
    const QString letter = text.isEmpty() ? fallback : text.left(1).toUpper();
    DtCardLook look;
    look.fill = fill;
    look.radius = radius;
    QLabel* l = profile::boxedLabel(letter, 14, 700, tokens::kWhite, look, QMargins(), nullptr);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(radius * 2, radius * 2);
    l->setObjectName(QStringLiteral("logAvatar"));
    return l;
}

// One entry of the log: the avatar, "You" or the performer with the time,
// and the bubble with the description and the action's tag.
QWidget* logEntry(const CompanyLog& log, int radius, double ownAlpha, bool ownBorder, bool paletteForOthers)
{
    // Decides the whole look of the entry: one's own stands on the right in a blue tint, another's
    // on the left in grey. The remaining parameters only set how the two tabs differ in avatar
    // size, strength of the tint, border and colour of the other avatars.
    const bool own = isOwn(log.performedBy.name);
    auto* row = new QWidget;
    row->setObjectName(own ? QStringLiteral("ownLogEntry") : QStringLiteral("otherLogEntry"));
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 12);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    const QString who = own ? QStringLiteral("You") : log.performedBy.name;
    QLabel* head = profile::label(
        who + QStringLiteral("  \u2022 ") + formatDateTimeReadable(log.timestamp), 12, 600, tokens::kTextOnSurface);
    head->setObjectName(QStringLiteral("logHeader"));
    head->setWordWrap(true); // a long name puts the time on a line of its own on a phone
    head->setAlignment(own ? Qt::AlignRight : Qt::AlignLeft);
    col->addWidget(head);
    DtCardLook look;
    look.radius = 12;
    look.fill = own ? profile::tint(tokens::kBrandBlue, ownAlpha) : profile::tint(tokens::kBorderGrey, 0.3);
    if (own && ownBorder)
        look.border = profile::tint(tokens::kBrandBlue, 0.2);
    auto* bubble = new DtPaintedCard(look);
    bubble->setObjectName(QStringLiteral("logBubble"));
    auto* bv = column(bubble, 6, 12);
    QLabel* text
        = profile::label(buildLogDescription(log.action, log.companyName, &log.extraInfo, log.performedBy.name), 13,
            400, tokens::kTextOnSurface);
    text->setObjectName(QStringLiteral("logDescription"));
    text->setWordWrap(true);
    text->setAlignment(own ? Qt::AlignRight : Qt::AlignLeft);
    bv->addWidget(text);
    QLabel* tag = compact_record_logs::actionTag(log.action, 11, QMargins(8, 4, 8, 4), bubble);
    tag->setObjectName(QStringLiteral("logTag"));
    auto* tagRow = new QHBoxLayout;
    // The stretch goes before the tag for one's own entry and after it for another's, which pushes
    // the tag to the same side as the text.
    if (own)
        tagRow->addStretch(1);
    tagRow->addWidget(tag);
    if (!own)
        tagRow->addStretch(1);
    bv->addLayout(tagRow);
    col->addWidget(bubble);
    // The order of adding sets the sides: one's own avatar comes after the bubble, another's
    // before it. The column has stretch 1 in both cases, so the bubble takes all the width that
    // the avatar leaves.
    if (own) {
        h->addLayout(col, 1);
        h->addWidget(
            initialAvatar(Session::userName, QStringLiteral("Y"), QColor::fromRgba(tokens::kBrandBlue), radius), 0,
            Qt::AlignTop);
    } else {
        const QColor fill = paletteForOthers ? compact_company::logAvatarColor(log.performedBy.name)
                                             : QColor::fromRgba(tokens::kRedAccent);
        h->addWidget(initialAvatar(log.performedBy.name, QStringLiteral("U"), fill, radius), 0, Qt::AlignTop);
        h->addLayout(col, 1);
    }
    return row;
}

QWidget* spinner()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("logsLoading"));
    auto* v = column(w, 0, 24);
    v->addWidget(new CircularProgress(28), 0, Qt::AlignCenter);
    return w;
}

// Wraps its text, because it also shows error messages from the controller, whose length is not
// known here.
QLabel* centred(const QString& text, const char* name, tokens::Colour color = kMuted)
{
    QLabel* l = profile::label(text, 14, 500, color);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setContentsMargins(16, 24, 16, 24);
    return l;
}

// Replaces the single child of `host` with `w`.
void replaceChild(QVBoxLayout* host, QWidget* w)
{
    // takeAt() hands the layout item over to the caller, and deleting that item does not delete
    // its widget, so the two are disposed of separately. The widget is hidden at once and deleted
    // later, from the event loop, so that it is not seen beside the new one in the meantime.
    while (QLayoutItem* item = host->takeAt(0)) {
        if (item->widget()) {
            item->widget()->hide();
            item->widget()->deleteLater();
        }
        delete item;
    }
    host->addWidget(w);
}

// Run after an edit was saved. The callback is empty because the profile page watches the
// controller's companyDetails and draws the new record itself.
void reloadCompany(CompaniesController* c, qint64 id)
{
    if (c)
        QCoro::connect(c->fetchCompanyById(id, true), c, [] {});
}

} // namespace compact_company_profile

namespace compact_company {

QWidget* overviewTab(const CompanyDetailsModel& d, qint64 companyId, CompaniesController* controller, QWidget* parent)
{
    using namespace compact_company_profile;
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("companyOverviewTab"));
    auto* v = column(tab, 12);
    v->setContentsMargins(0, 12, 0, 12);

    auto* recentHost = new QWidget(tab);
    auto* rv = column(recentHost, 8);
    rv->setContentsMargins(16, 0, 16, 0);
    rv->addWidget(profile::label(QStringLiteral("Recent Activities"), 15, 600, tokens::kTextOnSurface));
    // Only the child of this inner widget is replaced when the logs change; the heading above it
    // stays.
    auto* recentBody = new QWidget(recentHost);
    auto* recentLayout = column(recentBody, 0);
    rv->addWidget(recentBody);
    v->addWidget(recentHost);
    QPointer<CompaniesController> c(controller);
    QPointer<QWidget> bodyGuard(recentBody);
    // recentLayout is a plain pointer, but it belongs to recentBody and lives as long as that
    // does, so the one check of bodyGuard covers both.
    const auto fillRecent = [c, recentLayout, bodyGuard] {
        if (!c || !bodyGuard)
            return;
        // Loading is tested first, so logs still held from before are not shown while new ones are
        // on their way.
        if (c->isLoadingLogs.peek()) {
            replaceChild(recentLayout, spinner());
            return;
        }
        const auto& logs = c->companyLogs.peek();
        DtCardLook look;
        look.radius = 8;
        look.border = QColor::fromRgba(tokens::kPanelBorder);
        auto* box = new DtPaintedCard(look);
        box->setObjectName(QStringLiteral("recentActivities"));
        auto* bv = column(box, 16, 12);
        // No reply and a reply without entries look the same: an icon in a box of fixed height,
        // with no text.
        if (!logs || logs->logs.isEmpty()) {
            box->setFixedHeight(200);
            QLabel* art = profile::icon(QStringLiteral("history"), 100, tokens::kSlateBorder, box);
            art->setObjectName(QStringLiteral("recentEmptyArt"));
            bv->addWidget(art, 0, Qt::AlignCenter);
        } else {
            // The entries keep the order of the reply here, whereas the log tab goes through them
            // from the end.
            for (const CompanyLog& log : logs->logs)
                bv->addWidget(logEntry(log, 18, 0.1, false, false));
            bv->addStretch(1);
        }
        replaceChild(recentLayout, box);
    };
    // Filled directly the first time, so that the tab is complete when it is returned.
    fillRecent();
    if (controller) {
        // Ties the subscriptions to the tab: the page builds new tabs for each new record, and the
        // old ones must not go on listening to the controller, which lives on.
        core::Lifetime& life = core::lifetimeOf(tab);
        // Waits for the next turn of the event loop, so the widgets are not replaced in the middle
        // of the controller's change. The timer has recentBody as its context and does not fire
        // once that is deleted. If both fields change in a row the fill runs twice, each time with
        // the values of that moment.
        const auto queueRecent = [fillRecent, bodyGuard](const auto&) {
            if (bodyGuard)
                QTimer::singleShot(0, bodyGuard, fillRecent);
        };
        controller->companyLogs.changes(life, queueRecent);
        controller->isLoadingLogs.changes(life, queueRecent);
    }

    const auto field
        = [](const QString& label, const QString& value) -> QWidget* { return new LabeledValue(label, value); };
    // A text of nothing but spaces counts as missing, so getDisplayValue() alone decides what
    // stands in for an absent value.
    const auto shown = [](const QString& value) {
        return getDisplayValue(value.trimmed().isEmpty() ? std::nullopt : std::optional(value));
    };
    // This helper and the next hold shown by reference, so they can be used only while this
    // function runs, and not in a handler that is kept.
    const auto opt = [&shown](const std::optional<QString>& value) { return shown(value.value_or(QString())); };
    const auto text = [&shown](const json::Value& value) { return shown(json::displayText(value)); };

    v->addWidget(section(QStringLiteral("Data Highlights"),
        { field(QStringLiteral("Created On"), overviewDate(isoOf(d.createdOn))),
            field(QStringLiteral("Created By"), shown(d.createdBy ? d.createdBy->name : QString())),
            field(QStringLiteral("Updated At"), overviewDate(isoOf(d.updatedAt))),
            field(QStringLiteral("Updated By"), shown(d.updatedBy ? d.updatedBy->name : QString())) },
        {}, "dataHighlights"));

    // The edit handlers need a copy: d refers to the record held by the controller, which may have
    // been replaced by the time "Edit" is pressed.
    const CompanyDetailsModel record = d;
    // Handed to each of the edit sheets, so that a save in any of them loads the company again.
    const auto saved = [c, companyId] { reloadCompany(c, companyId); };
    v->addWidget(section(
        QStringLiteral("Company Details"),
        { field(QStringLiteral("Company Name"), d.companyName), field(QStringLiteral("Email"), shown(primaryEmail(d))),
            field(QStringLiteral("Industry"), shown(d.industry)),
            field(QStringLiteral("Employees"), shown(d.employees)),
            field(QStringLiteral("Company Phone"), shown(d.companyPhone)),
            field(QStringLiteral("Corporate Phone"), shown(corporatePhoneDisplay(d))),
            field(QStringLiteral("Country"), shown(d.companyCountry)),
            field(QStringLiteral("State"), opt(d.companyState)), field(QStringLiteral("City"), opt(d.companyCity)) },
        [record, saved] { CompanyDetailsBottomSheet::show(record, saved); }, "companyDetailsSection"));

    QList<QWidget*> contacts;
    for (const AssociatedContact& a : d.associatedContacts) {
        auto* entry = new QWidget;
        auto* ev = column(entry, 4);
        ev->addWidget(compactValue(QStringLiteral("Name"), a.name));
        ev->addWidget(compactValue(QStringLiteral("Title"), opt(a.title)));
        ev->addWidget(compactValue(QStringLiteral("Seniority"), QStringLiteral("Not Available")));
        contacts << entry;
    }
    // Keeps the section from being a bare header when the company has no contacts.
    if (contacts.isEmpty())
        contacts << profile::label(QStringLiteral("No associated contacts"), 13, 400, kMuted);
    v->addWidget(section(QStringLiteral("Associated Contacts"), contacts, {}, "associatedSection"));

    // The funding fields and the number of locations are JSON values and go through text(); the
    // others are plain texts.
    v->addWidget(section(
        QStringLiteral("Financial Information"),
        { field(QStringLiteral("Employees"), shown(d.employees)),
            field(QStringLiteral("Annual Revenue"), shown(d.annualRevenue)),
            field(QStringLiteral("Total Funding"), text(d.totalFunding)),
            field(QStringLiteral("Latest Funding"), text(d.latestFunding)),
            field(QStringLiteral("Latest Funding Amount"), text(d.latestFundingAmount)),
            field(QStringLiteral("Last Raised At"), text(d.lastRaisedAt)),
            field(QStringLiteral("Retail Locations"), text(d.numberOfRetailLocations)) },
        [record, saved] { CompanyFinancialInfoBottomSheet::show(record, saved); }, "financialSection"));

    v->addWidget(section(
        QStringLiteral("Social Media"),
        { field(QStringLiteral("Website"), shown(d.website)),
            field(QStringLiteral("LinkedIn URL"), opt(d.companyLinkedinUrl)) },
        [record, saved] { CompanySocialMediaBottomSheet::show(record, saved); }, "socialSection"));
    v->addStretch(1);
    return tab;
}

QWidget* associatedContactsTab(
    const CompanyDetailsModel& d, qint64 companyId, CompaniesController* controller, QWidget* parent)
{
    using namespace compact_company_profile;
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("companyContactsTab"));
    auto* v = column(tab, 12);
    v->setContentsMargins(16, 8, 16, 16);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* add = new QPushButton(QStringLiteral("+"), tab);
    add->setObjectName(QStringLiteral("allocateContacts"));
    add->setToolTip(QStringLiteral("Add contacts"));
    add->setFixedSize(36, 36);
    add->setCursor(Qt::PointingHandCursor);
    top->addWidget(add);
    v->addLayout(top);
    if (d.associatedContacts.isEmpty())
        v->addWidget(centred(QStringLiteral("No associated contacts"), "noAssociatedContacts"));
    for (const AssociatedContact& a : d.associatedContacts) {
        DtCardLook look;
        look.radius = 10;
        look.border = QColor::fromRgba(tokens::kPanelBorder);
        // Copied out for the tap handler, because a refers to the record and is not there any more
        // when the card is tapped.
        const qint64 contactId = a.id;
        auto* card = new OnTap<DtPaintedCard>(
            [contactId] {
                core::Navigator::instance().to(
                    QStringLiteral("/contact-profile"), QVariantMap { { QStringLiteral("id"), contactId } });
            },
            look, tab);
        card->setObjectName(QStringLiteral("associatedContactCard"));
        card->setCursor(Qt::PointingHandCursor);
        auto* cv = column(card, 8, 12);
        cv->addWidget(profile::label(a.name, 16, 600, tokens::kTextOnSurface));
        cv->addWidget(new LabeledValue(QStringLiteral("Title"), a.title ? *a.title : QStringLiteral("N/A")));
        cv->addWidget(new LabeledValue(QStringLiteral("Seniority"), QStringLiteral("N/A")));
        // E-mail, phone and department get a line only when they have text, unlike the title,
        // which shows "N/A" when it is missing.
        if (a.email && !a.email->isEmpty())
            cv->addWidget(new LabeledValue(QStringLiteral("Email"), *a.email));
        if (a.phone && !a.phone->isEmpty())
            cv->addWidget(new LabeledValue(QStringLiteral("Phone"), *a.phone));
        if (a.departments && !a.departments->isEmpty())
            cv->addWidget(new LabeledValue(QStringLiteral("Department"), *a.departments));
        v->addWidget(card);
    }
    v->addStretch(1);

    QPointer<CompaniesController> c(controller);
    QObject::connect(add, &QPushButton::clicked, add, [c, companyId] {
        if (!c)
            return;
        // The search text is taken by value, so the coroutine has its own copy while it waits for
        // the reply. Without a HomeOptions the picker gets an empty page and simply has nothing to
        // offer.
        auto fetch = [](qint64 page, QString search) -> QCoro::Task<PickerPage<ContactData>> {
            PickerPage<ContactData> out;
            auto* home = HomeOptions::find();
            if (!home)
                co_return out;
            co_return PickerPage<ContactData>::of(co_await home->fetchContactsForPicker(int(page), std::move(search)));
        };
        auto confirm = [c, companyId](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
            // A confirmation with nothing selected sends no request and shows no message.
            if (!c || ids.isEmpty())
                co_return std::nullopt;
            const bool done = co_await c->allocateContactsToCompany(companyId, ids);
            // Checked again after the wait, because the controller can have been destroyed while
            // the request was running.
            if (!c)
                co_return std::nullopt;
            // The company is loaded again only after a success, so that the page draws the new
            // contacts; the message comes before that and does not wait for it. For three selected
            // contacts it reads "3 contact(s) allocated successfully".
            if (done) {
                customSnackBar(allocatedText(ids.size()), ToastType::success);
                co_await c->fetchCompanyById(companyId, true);
            } else {
                customSnackBar(QStringLiteral("Failed to allocate contacts"), ToastType::failed);
            }
            // Every way out returns nullopt, a failure included, so the picker is told nothing
            // about it; the user learns the result from the message alone.
            co_return std::nullopt;
        };
        UnifiedPickerOptions<ContactData> o;
        o.iconPath = QStringLiteral("assets/svg/contact_tab.svg");
        o.searchHint = QStringLiteral("Search contacts...");
        // The whole run of the picker is tied to the controller as its context. A contact's label
        // is trimmed, so one without a last name shows no trailing space.
        QCoro::connect(
            UnifiedPickerBottomSheet::show<ContactData>(
                [](const ContactData& x) { return QString(x.name + u' ' + x.lastName).trimmed(); }, fetch,
                [](const ContactData& x) { return x.id; }, true, confirm, QStringLiteral("Select Contacts"), o),
            c.data(), [] {});
    });
    return tab;
}

QWidget* activityLogsTab(qint64 companyId, CompaniesController* controller, QWidget* parent)
{
    using namespace compact_company_profile;
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("companyLogsTab"));
    auto* v = column(tab, 0);
    auto* listHost = new QWidget(tab);
    auto* listLayout = column(listHost, 0);
    // The list takes the spare height, which keeps the composer at the lower end of the tab.
    v->addWidget(listHost, 1);

    // The composer stays with an empty log too, so a first entry can be written.
    DtCardLook panelLook;
    panelLook.fill = Qt::white;
    panelLook.border = QColor::fromRgba(tokens::kPanelBorder);
    auto* composer = new DtPaintedCard(panelLook, tab);
    composer->setObjectName(QStringLiteral("customLogComposer"));
    auto* cv = column(composer, 8, 16);
    cv->addWidget(profile::label(QStringLiteral("Add Custom Log"), 14, 600, tokens::kTextOnSurface));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* input = new QLineEdit(composer);
    input->setObjectName(QStringLiteral("customLogInput"));
    input->setPlaceholderText(QStringLiteral("You can write a custom log here..."));
    input->setFixedHeight(44);
    row->addWidget(input, 1);
    // The disabled rule turns the button grey while an entry is being sent, as the submit handler
    // disables it for that time.
    auto* submit = styledButton(QStringLiteral("SUBMIT"), QStringLiteral("customLogSubmit"),
        QStringLiteral("QPushButton { color: white; border: none; border-radius: 8px; padding: 0 16px; "
                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }"
                       "QPushButton:disabled { background: %3; }")
            .arg(
                tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep), tokens::css(tokens::kBorderGrey)),
        composer);
    submit->setFixedHeight(44);
    row->addWidget(submit);
    cv->addLayout(row);
    v->addWidget(composer);

    QPointer<CompaniesController> c(controller);
    QPointer<QWidget> guard(listHost);
    // The cases are tested in the order loading, error, empty, list. listLayout and composer are
    // plain pointers; guard watches listHost, which belongs to the same tab as the composer, and
    // stands for them all.
    const auto fill = [c, guard, listLayout, composer] {
        if (!c || !guard)
            return;
        // Leaves the composer as it was, so it does not flicker and a half-written entry stays in
        // view during a reload.
        if (c->isLoadingLogs.peek()) {
            replaceChild(listLayout, spinner());
            return;
        }
        if (!c->logsError.peek().isEmpty()) {
            replaceChild(listLayout, centred(c->logsError.peek(), "logsError", tokens::kDangerRed));
            // Hidden and not deleted, so a text already typed is still there when a later load
            // succeeds and the composer is shown again.
            composer->setVisible(false);
            return;
        }
        composer->setVisible(true);
        const auto& reply = c->companyLogs.peek();
        if (!reply || reply->logs.isEmpty()) {
            replaceChild(listLayout, centred(QStringLiteral("No activity logs available"), "noActivityLogs"));
            return;
        }
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("companyLogList"));
        auto* lv = column(list, 16);
        lv->setContentsMargins(16, 8, 16, 16);
        // Read once, so that every label of this fill is worked out against the same day, even
        // around midnight.
        const QDate today = app_clock::today();
        std::optional<QString> previous;
        // Goes from the last entry of the reply to the first, so the one at the end of the reply
        // stands on top. The index is signed, which lets it reach -1 and end the loop.
        for (qsizetype i = reply->logs.size() - 1; i >= 0; --i) {
            const CompanyLog& log = reply->logs.at(i);
            const QString label = compact_profile::dayLabel(log.timestamp, today);
            // A separator is drawn when the label differs from that of the entry just before, and
            // always for the first one, when previous is still empty. Labels A, A, B give
            // separators above the first and the third entry. Entries of one day must stand next
            // to each other in the reply, or the label appears again.
            if (!previous || *previous != label) {
                auto* sep = new QWidget(list);
                sep->setObjectName(QStringLiteral("logDateSeparator"));
                auto* sh = box::row(sep, QMargins(0, 0, 0, 0));
                sh->addWidget(profile::rule(tokens::kPanelBorder), 1);
                QLabel* text = profile::label(label, 11, 600, kMuted, sep);
                text->setObjectName(QStringLiteral("logDateLabel"));
                sh->addWidget(text);
                sh->addWidget(profile::rule(tokens::kPanelBorder), 1);
                lv->addWidget(sep);
                previous = label;
            }
            lv->addWidget(logEntry(log, 20, 0.05, true, true));
        }
        replaceChild(listLayout, list);
    };
    // The first fill is direct; the later ones are queued below, for the same reason as in the
    // overview tab.
    fill();
    core::Lifetime& life = core::lifetimeOf(tab);
    const auto queue = [fill, guard](const auto&) {
        if (guard)
            QTimer::singleShot(0, guard, fill);
    };
    if (controller) {
        // The error is watched here as well, since this tab shows it, which the overview's recent
        // activities do not.
        core::onAnyChange(life, queue, controller->companyLogs, controller->isLoadingLogs, controller->logsError);
    }

    // The request can outlast the tab, so the reply handler checks both widgets before it touches
    // them.
    QPointer<QLineEdit> field(input);
    QPointer<QPushButton> button(submit);
    QObject::connect(submit, &QPushButton::clicked, submit, [c, companyId, field, button] {
        if (!c || !field || !button)
            return;
        const QString message = field->text().trimmed();
        // An entry of nothing but spaces is refused here, before the button is disabled and any
        // request is made.
        if (message.isEmpty()) {
            customSnackBar(QStringLiteral("Please enter a message"), ToastType::failed);
            return;
        }
        // A second click while the request is running would write the entry twice.
        button->setEnabled(false);
        button->setText(QString());
        QCoro::connect(c->addCustomCompanyLog(companyId, message), button.data(), [field, button](bool ok) {
            // The button is given back on success and on failure alike, so the user can always
            // submit again.
            if (button) {
                button->setEnabled(true);
                button->setText(QStringLiteral("SUBMIT"));
            }
            // After a failure the text stays in the field and can be sent again; it is cleared
            // only once the entry was accepted.
            if (!ok)
                return;
            if (field) {
                field->clear();
                field->clearFocus();
            }
            customSnackBar(QStringLiteral("Custom log added successfully"), ToastType::success);
        });
    });
    return tab;
}

} // namespace compact_company
