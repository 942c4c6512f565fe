// The Overview tab of the compact lead detail: recent activities, the
// record's sections (each "Edit" opens its section sheet), the business
// switches, which write at once, and the associated company and contact.

#include "common_widgets/layout/box_layouts.h"
#include "pages/leads/compact/lead_tabs.h"

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/companies_controller.h"
#include "controller/leads_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/company/company_model.h"
#include "models/contact/contact_model.h"
#include "models/lead/lead_details.h"
#include "models/lead/lead_logs_response.h"
#include "pages/shared/records/compact_log_rows.h"
#include "pages/leads/compact/lead_edit_sheets.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/shared/records/compact_record_associations.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/methods.h"
#include "utils/svg_gen_image.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace compact_lead {

namespace {

using LeadAssociation = compact_record_associations::Kind;

constexpr tokens::Colour kOverviewMuted = tokens::kSecondaryGrey;
constexpr tokens::Colour kOverviewDark = tokens::kTextOnSurface;

// The sections with no form behind them pass a null action and get a title alone.
QWidget* overviewHeader(const QString& title, QPushButton* action)
{
    return compact_record::sectionHeader(QStringLiteral("leadSectionHeader"), title, action, true);
}

// Adds a named, empty card to `into` and returns the card's own layout, which the caller goes on
// to fill. The name sits on the card widget, not on the layout.
QVBoxLayout* overviewCard(QVBoxLayout* into, const QString& name)
{
    auto* card = new QWidget;
    card->setObjectName(name);
    auto* v = compact_record::column(card, 10);
    v->setContentsMargins(16, 4, 16, 12);
    into->addWidget(card);
    return v;
}

// A labelled value; one that reads "Not Available" is not drawn.
LabeledValue* overviewRow(QVBoxLayout* into, const QString& label, const QString& value)
{
    // Callers pass the raw text, empty strings included, and leave it to this call whether a row
    // appears. That is why the tab has few tests for blank values.
    return compact_record::fieldRow(into, label, compact_profile::displayValue(value));
}

QString overviewDate(const QString& text)
{
    // A blank date stays empty text and never reaches the formatter, so its row is treated like
    // any other missing value.
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : formatDateTimeReadable(t);
}

QString overviewMapText(const json::Object& o, std::string_view key)
{
    // A missing key and an explicit null both give empty text, as does a value of blanks only. The
    // headings below rely on that when they test isEmpty() to choose a fallback.
    const json::Value* v = o.if_contains(key);
    if (!v || v->is_null())
        return {};
    return json::displayText(*v).trimmed();
}

// The association of a chosen company or contact: the busy dialog over the
// call, the outcome's toast and, on success, the lead again.
QCoro::Task<PickerOutcome> overviewAssociate(
    QPointer<LeadsController> c, qint64 leadId, QList<qint64> ids, bool company)
{
    // With no controller or nothing picked it ends here, before any busy dialog appears, and
    // reports no outcome.
    if (!c || ids.isEmpty())
        co_return std::nullopt;
    // Only the first id is used, as a lead shows one company and one contact: a pick of [7, 9]
    // associates 7.
    const qint64 id = ids.first();
    // The request is wrapped, not started, so that associate() can put the busy dialog up around
    // it. Both calls take the chosen record's id first and the lead's id second; both are qint64,
    // so a swap would compile unnoticed.
    std::function<QCoro::Task<bool>()> call = [c, id, leadId, company] {
        return company ? c->assignCompanyToLead(id, leadId) : c->assignContactToLead(id, leadId);
    };
    // The cards are drawn from the lead record, so the lead has to be fetched again before the new
    // association can show. Nothing waits for that fetch.
    std::function<void()> done = [c, leadId] {
        if (c)
            c->lifetime().start(c->fetchLeadById(leadId));
    };
    co_return co_await compact_record_associations::associate(QStringLiteral("leadBusySpinner"),
        company ? LeadAssociation::company : LeadAssociation::contact, std::move(call), std::move(done));
}

// The lead again once the form the action opened has closed.
void overviewReloadWhenClosed(QPointer<LeadsController> c, qint64 leadId)
{
    // Takes whatever page is current as the opened form, so this has to run after the form was
    // pushed; called earlier, it would watch the page underneath.
    QWidget* page = core::Navigator::instance().currentPage();
    if (!page || !c)
        return;
    // The page's destruction is the sign that the form has closed, whether it was saved or left.
    // With the controller as context object, the connection ends if the controller goes first.
    QObject::connect(page, &QObject::destroyed, c.data(), [c, leadId] {
        if (c)
            c->lifetime().start(c->fetchLeadById(leadId));
    });
}

// "Add" picks a company or contact; "Edit" opens the associated one's form.
QPushButton* overviewAssociationAction(
    QPointer<LeadsController> c, qint64 leadId, const std::optional<json::Object>& record, bool company)
{
    // The id is read only when the key is there and not null; otherwise it stays empty.
    std::optional<qint64> id;
    if (record)
        if (const json::Value* v = record->if_contains("id"); v && !v->is_null())
            id = json::Reader(*record, json::Rule::Convert).integer("id");
    // Presence and id are passed separately because a record may lack an id: {"name": "X"} gives
    // true and no id. The first callback serves "Add", the second runs for "Edit", and `company`
    // picks the kind and the button's object name.
    return compact_record_associations::actionButton({ company ? LeadAssociation::company : LeadAssociation::contact,
        company ? QStringLiteral("leadCompanyAction") : QStringLiteral("leadContactAction"), record.has_value(), id,
        [c, leadId, company](QList<qint64> ids) { return overviewAssociate(c, leadId, std::move(ids), company); },
        [c, leadId] { overviewReloadWhenClosed(c, leadId); }, c.data() });
}

QWidget* overviewRecentActivities(LeadsController* controller)
{
    // The block gets three callbacks: whether the log is loading, the bubbles to show, and how to
    // subscribe to changes. The guarded pointer is captured because they run later; with the
    // controller gone the log reads as still loading.
    QPointer<LeadsController> c(controller);
    return compact_record::recentActivities(
        QStringLiteral("leadRecentActivities"), [c] { return !c || c->isLogsLoading.peek(); },
        [c] {
            // Builds new bubbles on each call. When no log has been loaded the list stays empty.
            QList<QWidget*> bubbles;
            if (const auto& logs = c->leadLogs.peek())
                for (const LeadLog& log : logs->logs)
                    bubbles.append(leadLogBubble(log));
            return bubbles;
        },
        [c](std::function<void()> refill, QWidget* host) {
            // Both observables trigger a refill. With the log alone, a load that ends without
            // changing it would leave the loading state on screen. The subscriptions are tied to
            // the host widget's lifetime.
            c->leadLogs.changes(core::lifetimeOf(host), [refill](const auto&) { refill(); });
            c->isLogsLoading.changes(core::lifetimeOf(host), [refill](bool) { refill(); });
        });
}

using SheetOpener = QWidget* (*)(const LeadDetails&, std::function<void()>);

using LeadText = QString LeadDetails::*;
using LeadRows = QList<std::pair<QString, LeadText>>;

// The rows of Basic Information after the e-mail.
const LeadRows& basicRows()
{
    // Built once and shared. The entries are pointers to members, so the table holds no values and
    // serves any lead; its order is the order on screen. A member has to be a plain QString to
    // fit, which the optional last name is not.
    static const LeadRows rows { { QStringLiteral("Secondary Email"), &LeadDetails::secondaryEmail },
        { QStringLiteral("Tertiary Email"), &LeadDetails::tertiaryEmail },
        { QStringLiteral("Seniority"), &LeadDetails::seniority },
        { QStringLiteral("Department"), &LeadDetails::department }, { QStringLiteral("Title"), &LeadDetails::title },
        { QStringLiteral("Mobile Phone"), &LeadDetails::mobilePhone },
        { QStringLiteral("Country"), &LeadDetails::country }, { QStringLiteral("State"), &LeadDetails::state },
        { QStringLiteral("City"), &LeadDetails::city } };
    return rows;
}

// The sections after Basic Information: texts of the record, each section
// with its "Edit" sheet.
struct LeadOverviewSection {
    // Shown in the header and also part of the "Edit" button's object name, so a new title renames
    // the button: "Technologies" gives "leadEdit:Technologies".
    QString title;
    // The object name of the section's card.
    QString card;
    // The `show` function that "Edit" calls; it should edit the same fields that `rows` displays.
    SheetOpener open;
    LeadRows rows;
};

// To add a section, add an entry here: the loop in overviewTab draws header, button, card and rows
// from it without further code.
const QList<LeadOverviewSection>& overviewSections()
{
    // The order of the entries is the order on screen. The last one, for example, gives the header
    // "Retail Information", the card "leadRetailCard", the retail sheet behind "Edit" and a single
    // row.
    static const QList<LeadOverviewSection> sections {
        { QStringLiteral("Professional Details"), QStringLiteral("leadProfessionalCard"),
            &LeadProfessionalDetailsBottomSheet::show,
            { { QStringLiteral("Company Name"), &LeadDetails::company },
                { QStringLiteral("Industry"), &LeadDetails::industry },
                { QStringLiteral("Employees"), &LeadDetails::employees },
                { QStringLiteral("Company Phone"), &LeadDetails::companyPhone },
                { QStringLiteral("Company Country"), &LeadDetails::companyCountry },
                { QStringLiteral("Company State"), &LeadDetails::companyState },
                { QStringLiteral("Company City"), &LeadDetails::companyCity },
                { QStringLiteral("Company Address"), &LeadDetails::companyAddress } } },
        { QStringLiteral("Social Media Links"), QStringLiteral("leadSocialCard"), &LeadSocialMediaBottomSheet::show,
            { { QStringLiteral("Personal LinkedIn"), &LeadDetails::personLinkedinUrl },
                { QStringLiteral("Company LinkedIn"), &LeadDetails::companyLinkedinUrl },
                { QStringLiteral("Facebook"), &LeadDetails::facebookUrl },
                { QStringLiteral("Twitter"), &LeadDetails::twitterUrl },
                { QStringLiteral("Website"), &LeadDetails::website } } },
        { QStringLiteral("Technologies"), QStringLiteral("leadTechnologiesCard"), &LeadTechnologiesBottomSheet::show,
            { { QStringLiteral("Technologies"), &LeadDetails::technologies } } },
        { QStringLiteral("Lead Engagement"), QStringLiteral("leadEngagementCard"), &LeadEngagementBottomSheet::show,
            { { QStringLiteral("Stage"), &LeadDetails::stage }, { QStringLiteral("Lists"), &LeadDetails::lists },
                { QStringLiteral("Keywords"), &LeadDetails::keywords },
                { QStringLiteral("SEO Description"), &LeadDetails::seoDescription } } },
        { QStringLiteral("Financial Information"), QStringLiteral("leadFinancialCard"),
            &LeadFinancialInfoBottomSheet::show,
            { { QStringLiteral("Annual Revenue"), &LeadDetails::annualRevenue },
                { QStringLiteral("Total Funding"), &LeadDetails::totalFunding },
                { QStringLiteral("Latest Funding"), &LeadDetails::latestFunding },
                { QStringLiteral("Latest Funding Amount"), &LeadDetails::latestFundingAmount } } },
        { QStringLiteral("Retail Information"), QStringLiteral("leadRetailCard"), &LeadRetailInfoBottomSheet::show,
            { { QStringLiteral("Retail Locations"), &LeadDetails::retailLocations } } },
    };
    return sections;
}

} // namespace

// Builds the whole tab from top to bottom. Apart from the recent activities, the values are read
// from `d` during this call, so a lead fetched later shows only when a tab is built from it again.
QWidget* overviewTab(const LeadDetails& d, qint64 leadId, LeadsController* controller, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("leadOverviewTab"));
    auto* v = compact_record::column(tab, 0);
    QPointer<LeadsController> c(controller);
    // A saved sheet brings the lead and its log again, neither waited for.
    const std::function<void()> saved = [c, leadId] {
        // The callback is kept by the buttons and by open sheets and may run after the controller
        // is gone. The log is fetched along with the lead because the activities at the top are
        // drawn from it.
        if (!c)
            return;
        c->lifetime().start(c->fetchLeadById(leadId));
        c->lifetime().start(c->fetchLeadLogs(leadId));
    };
    // `d` is captured by reference only because this lambda is used within the call. The click
    // handler runs long after, so it gets its own copy of the lead, and the sheet opens with the
    // values this tab shows.
    const auto editButton = [&d, saved](const QString& section, SheetOpener open) {
        QPushButton* b = compact_record::textButton(QStringLiteral("Edit"), QStringLiteral("leadEdit:") + section);
        const LeadDetails lead = d;
        QObject::connect(b, &QPushButton::clicked, b, [lead, saved, open] { open(lead, saved); });
        return b;
    };

    v->addWidget(overviewRecentActivities(controller));

    v->addWidget(overviewHeader(QStringLiteral("Data Highlights"), nullptr));
    QVBoxLayout* highlights = overviewCard(v, QStringLiteral("leadHighlightsCard"));
    overviewRow(highlights, QStringLiteral("Created On"), overviewDate(d.createdOn));
    overviewRow(highlights, QStringLiteral("Updated At"), overviewDate(d.updatedAt));
    // A record that does not say whether it is deleted counts as not deleted: the row reads "No"
    // and "Deleted On" is left out.
    const bool deleted = d.deleted.value_or(false);
    overviewRow(highlights, QStringLiteral("Deleted"), deleted ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (deleted)
        overviewRow(highlights, QStringLiteral("Deleted On"), overviewDate(d.deletedOn));

    v->addWidget(overviewHeader(QStringLiteral("Business Information"), nullptr));
    QVBoxLayout* business = overviewCard(v, QStringLiteral("leadBusinessCard"));
    // The lead may have no business information at all. The two rows then get empty text and all
    // six switches start off.
    const std::optional<BusinessInfo>& info = d.businessInfo;
    overviewRow(business, QStringLiteral("Assigned At"), info ? overviewDate(info->assignedAt) : QString());
    overviewRow(business, QStringLiteral("Remarks"), info ? info->remarks.value_or(QString()) : QString());
    // Each entry holds the label, the key the server knows the switch by, and its present state.
    // The key is used for the object name and for the request, so the two always agree.
    const QList<std::tuple<QString, const char*, bool>> switches {
        { QStringLiteral("Address Shared"), "address_shared", info && info->addressShared },
        { QStringLiteral("Aadhar Shared"), "aadhar_shared", info && info->aadharShared },
        { QStringLiteral("Pan Shared"), "pan_shared", info && info->panShared },
        { QStringLiteral("OGT Completed"), "ogt_completed", info && info->ogtCompleted },
        { QStringLiteral("Documentation Completed"), "documentation_completed", info && info->documentationCompleted },
        { QStringLiteral("No Show"), "no_show", info && info->noShow },
    };
    for (const auto& [label, key, on] : switches) {
        auto* row = new QHBoxLayout;
        row->addWidget(profile::label(label, 14, 500, kOverviewDark), 1);
        auto* toggle = new LinkedinSwitch;
        toggle->setObjectName(QStringLiteral("businessSwitch:") + QString::fromLatin1(key));
        toggle->setChecked(on);
        // The handler outlives this loop, so the key is copied into a string of its own and
        // captured by value.
        const std::string wireKey = key;
        QPointer<LinkedinSwitch> guard(toggle);
        QObject::connect(toggle, &LinkedinSwitch::clicked, toggle, [c, leadId, wireKey, guard](bool checked) {
            // The switch moves when the saved record comes back, not before.
            if (guard) {
                // Setting the switch back is itself a change of state; the blocker keeps it from
                // sending signals that could be taken for another press. Pressing a switch that is
                // off arrives with `checked` true, sets it back to off and sends true.
                const QSignalBlocker quiet(guard);
                guard->setChecked(!checked);
            }
            if (!c)
                return;
            json::Object fields;
            // Only the pressed switch is sent: turning on "No Show" gives {"no_show": true}, and
            // the other five are not mentioned.
            fields[wireKey] = checked;
            c->lifetime().start(c->updateBusinessStage(leadId, std::move(fields)));
        });
        row->addWidget(toggle);
        business->addLayout(row);
    }

    v->addWidget(overviewHeader(QStringLiteral("Basic Information"),
        editButton(QStringLiteral("Basic Information"), &LeadBasicInfoBottomSheet::show)));
    QVBoxLayout* basic = overviewCard(v, QStringLiteral("leadBasicCard"));
    overviewRow(basic, QStringLiteral("First Name"), d.name);
    overviewRow(basic, QStringLiteral("Last Name"), d.lastName.value_or(QString()));
    // The e-mail is drawn apart from the row table because it shares its line with the status
    // badge. A blank address gets neither row nor badge.
    if (!d.email.trimmed().isEmpty()) {
        auto* emailRow = new QHBoxLayout;
        emailRow->setSpacing(8);
        LabeledValue* mail = new LabeledValue(QStringLiteral("Email ID"), d.email);
        // Set by hand, since this value is built directly and not through overviewRow.
        mail->setProperty("fieldLabel", QStringLiteral("Email ID"));
        emailRow->addWidget(mail, 1);
        // The comparison ignores case, so "VERIFIED" counts too. A missing status or any other
        // text reads as "Unverified" in grey.
        const bool verified = d.emailStatus && d.emailStatus->toLower() == QLatin1String("verified");
        const tokens::Colour colour = verified ? tokens::kLogGreen : tokens::kSecondaryGrey;
        DtCardLook look;
        look.border = QColor::fromRgba(colour);
        look.radius = 10;
        QLabel* badge = profile::boxedLabel(verified ? QStringLiteral("Verified") : QStringLiteral("Unverified"), 11,
            600, colour, look, QMargins(8, 2, 8, 2));
        badge->setObjectName(QStringLiteral("emailStatusBadge"));
        emailRow->addWidget(badge, 0, Qt::AlignBottom);
        basic->addLayout(emailRow);
    }
    // `d.*member` reads the field the table entry points to; a blank one is left to overviewRow.
    for (const auto& [label, member] : basicRows())
        overviewRow(basic, label, d.*member);

    // Title and opener come from the same entry, so a header's "Edit" cannot open the sheet of
    // another section.
    for (const LeadOverviewSection& section : overviewSections()) {
        v->addWidget(overviewHeader(section.title, editButton(section.title, section.open)));
        QVBoxLayout* card = overviewCard(v, section.card);
        for (const auto& [label, member] : section.rows) {
            // The trimmed text serves the blank test and the stage look-up; the other rows pass on
            // the field as it is.
            const QString value = (d.*member).trimmed();
            // A stage reads as its option's label, as the profile and the allocation show it.
            const bool stage = member == &LeadDetails::stage && !value.isEmpty() && controller;
            // The stage row is recognised by its member pointer, not by its label, so renaming the
            // label does no harm. Without a controller or with a blank stage the stored text is
            // shown.
            overviewRow(card, label, stage ? controller->getStageLabel(value) : d.*member);
        }
    }

    // Associated Company: "Add" picks one; "Edit" opens the company's form.
    const bool hasCompany = d.associatedCompanyInfo.has_value();
    // Made whether or not there is a company, as the same button reads "Add" or "Edit" depending
    // on the record.
    QPushButton* companyAction = overviewAssociationAction(c, leadId, d.associatedCompanyInfo, true);
    // A copy, empty when nothing is associated, so the code below can use it without unwrapping
    // the optional again.
    const json::Object company = hasCompany ? *d.associatedCompanyInfo : json::Object();
    v->addWidget(overviewHeader(QStringLiteral("Associated Company"), companyAction));
    QVBoxLayout* cv = overviewCard(v, QStringLiteral("leadCompanyCard"));
    if (hasCompany) {
        // The name may come under either of two keys, and "name" wins when it holds text: {"name":
        // "", "company_name": "X"} shows X.
        QString heading = overviewMapText(company, "name");
        if (heading.isEmpty())
            heading = overviewMapText(company, "company_name");
        // Here "Not Available" is shown on purpose: a company is associated, and without a heading
        // the card could look empty.
        QLabel* name
            = profile::label(heading.isEmpty() ? QStringLiteral("Not Available") : heading, 15, 700, kOverviewDark);
        name->setObjectName(QStringLiteral("leadCompanyName"));
        cv->addWidget(name);
        // std::pair turns both literals into const char*, so entries of different lengths have one
        // type and can stand in one list.
        for (const auto& [label, key] :
            { std::pair { "Website", "website" }, std::pair { "Contact Person", "contact_person" },
                std::pair { "Email", "email" }, std::pair { "Phone", "phone" } })
            overviewRow(cv, QString::fromLatin1(label), overviewMapText(company, key));
    } else {
        // Without a company the card holds a grey icon and a line of text, so the section does not
        // collapse under its header.
        cv->addWidget(
            SvgGenImage(QStringLiteral("assets/svg/company.svg")).svg(QColor::fromRgba(tokens::kDisabledGrey), 48, 48),
            0, Qt::AlignHCenter);
        QLabel* none = profile::label(QStringLiteral("No company associated"), 13, 400, kOverviewMuted);
        none->setObjectName(QStringLiteral("noCompanyAssociated"));
        none->setAlignment(Qt::AlignCenter);
        cv->addWidget(none);
    }

    // Associated Contacts: "Add" picks one; "Edit" opens the contact's form.
    const bool hasContact = d.associatedContactInfo.has_value();
    // The last argument, false, makes this the contact's button; the reload after an add or edit
    // is the same as for the company.
    QPushButton* contactAction = overviewAssociationAction(c, leadId, d.associatedContactInfo, false);
    const json::Object contact = hasContact ? *d.associatedContactInfo : json::Object();
    v->addWidget(overviewHeader(QStringLiteral("Associated Contacts"), contactAction));
    QVBoxLayout* kv = overviewCard(v, QStringLiteral("leadContactCard"));
    if (hasContact) {
        // First and last name are joined and then trimmed, which covers a missing first name: ""
        // and "B" give " B" and then "B". With both blank the heading falls back as it does for
        // the company.
        QString heading = overviewMapText(contact, "name");
        const QString last = overviewMapText(contact, "last_name");
        if (!last.isEmpty())
            heading += u' ' + last;
        heading = heading.trimmed();
        QLabel* name
            = profile::label(heading.isEmpty() ? QStringLiteral("Not Available") : heading, 15, 700, kOverviewDark);
        name->setObjectName(QStringLiteral("leadContactName"));
        kv->addWidget(name);
        for (const auto& [label, key] :
            { std::pair { "Title", "title" }, std::pair { "Company", "company" }, std::pair { "Email", "email" } })
            overviewRow(kv, QString::fromLatin1(label), overviewMapText(contact, key));
        // The corporate number stands in only when "mobile_phone" is missing or null. The test is
        // on presence, not on blank text.
        const json::Value* mobile = contact.if_contains("mobile_phone");
        overviewRow(kv, QStringLiteral("Phone"),
            mobile && !mobile->is_null() ? overviewMapText(contact, "mobile_phone")
                                         : overviewMapText(contact, "corporate_phone"));
    } else {
        // The same kind of placeholder as for the company, under its own object name so the two
        // can be told apart.
        kv->addWidget(profile::icon(QStringLiteral("person_outline"), 48, tokens::kDisabledGrey), 0, Qt::AlignHCenter);
        QLabel* none = profile::label(QStringLiteral("No contact associated"), 13, 400, kOverviewMuted);
        none->setObjectName(QStringLiteral("noContactAssociated"));
        none->setAlignment(Qt::AlignCenter);
        kv->addWidget(none);
    }
    v->addSpacing(24);
    return tab;
}

} // namespace compact_lead
