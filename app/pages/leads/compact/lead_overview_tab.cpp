// The Overview tab of the compact lead detail: recent activities, the
// record's sections (each "Edit" opens its section sheet), the business
// switches, which write at once, and the associated company and contact.

#include "pages/leads/compact/lead_tabs.h"

#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/desktop/dt_overlay_route.h"
#include "common_widgets/desktop/dt_painted_card.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/linkedin/linkedin_widgets.h"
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
#include "pages/contacts/compact/contact_profile_tabs.h"
#include "pages/leads/compact/lead_edit_sheets.h"
#include "pages/profile/compact_record_parts.h"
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

constexpr tokens::Colour kOverviewMuted = tokens::kSecondaryGrey;
constexpr tokens::Colour kOverviewDark = tokens::kTextOnSurface;
constexpr tokens::Colour kOverviewDivider = tokens::kBorderGrey;

// A section header (56 high): the title at the left, the action at the right, a thin line on top.
QWidget* overviewHeader(const QString& title, QPushButton* action)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("leadSectionHeader"));
    w->setProperty("sectionTitle", title);
    w->setFixedHeight(56);
    auto* v = compact_record::column(w, 0);
    v->addWidget(profile::rule(kOverviewDivider));
    auto* h = new QHBoxLayout;
    h->setContentsMargins(16, 8, 16, 8);
    h->addWidget(profile::label(title, 16, 600, kOverviewDark), 1);
    if (action)
        h->addWidget(action);
    v->addLayout(h, 1);
    return w;
}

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
    auto* row = new LabeledValue(label, compact_profile::displayValue(value));
    row->setProperty("fieldLabel", label);
    row->setVisible(row->isShown());
    into->addWidget(row);
    return row;
}

QString overviewDate(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : formatDateTimeReadable(t);
}

QString overviewMapText(const json::Object& o, std::string_view key)
{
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
    if (!c || ids.isEmpty())
        co_return std::nullopt;
    QPointer<DtOverlayRoute> busy = compact_record::busyDialog(QStringLiteral("leadBusySpinner"));
    const bool ok = company ? co_await c->assignCompanyToLead(ids.first(), leadId)
                            : co_await c->assignContactToLead(ids.first(), leadId);
    if (busy)
        busy->close();
    if (!ok) {
        customSnackBar(
            company ? QStringLiteral("Failed to assign company") : QStringLiteral("Failed to assign contact"),
            ToastType::failed);
        co_return std::nullopt;
    }
    customSnackBar(
        company ? QStringLiteral("Company assigned successfully") : QStringLiteral("Contact assigned successfully"),
        ToastType::success);
    if (c)
        c->lifetime().start(c->fetchLeadById(leadId));
    co_return std::nullopt;
}

// The lead again once the form the action opened has closed.
void overviewReloadWhenClosed(QPointer<LeadsController> c, qint64 leadId)
{
    QWidget* page = core::Navigator::instance().currentPage();
    if (!page || !c)
        return;
    QObject::connect(page, &QObject::destroyed, c.data(), [c, leadId] {
        if (c)
            c->lifetime().start(c->fetchLeadById(leadId));
    });
}

QWidget* overviewRecentActivities(LeadsController* controller)
{
    QPointer<LeadsController> c(controller);
    return compact_record::recentActivities(
        QStringLiteral("leadRecentActivities"), [c] { return !c || c->isLogsLoading.peek(); },
        [c] {
            QList<QWidget*> bubbles;
            if (const auto& logs = c->leadLogs.peek())
                for (const LeadLog& log : logs->logs)
                    bubbles.append(leadLogBubble(log));
            return bubbles;
        },
        [c](std::function<void()> refill, QWidget* host) {
            c->leadLogs.changes(core::lifetimeOf(host), [refill](const auto&) { refill(); });
            c->isLogsLoading.changes(core::lifetimeOf(host), [refill](bool) { refill(); });
        });
}

using SheetOpener = QWidget* (*)(const LeadDetails&, std::function<void()>);

} // namespace

QWidget* overviewTab(const LeadDetails& d, qint64 leadId, LeadsController* controller, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    tab->setObjectName(QStringLiteral("leadOverviewTab"));
    auto* v = compact_record::column(tab, 0);
    QPointer<LeadsController> c(controller);
    // A saved sheet brings the lead and its log again, neither waited for.
    const std::function<void()> saved = [c, leadId] {
        if (!c)
            return;
        c->lifetime().start(c->fetchLeadById(leadId));
        c->lifetime().start(c->fetchLeadLogs(leadId));
    };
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
    const bool deleted = d.deleted.value_or(false);
    overviewRow(highlights, QStringLiteral("Deleted"), deleted ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (deleted)
        overviewRow(highlights, QStringLiteral("Deleted On"), overviewDate(d.deletedOn));

    v->addWidget(overviewHeader(QStringLiteral("Business Information"), nullptr));
    QVBoxLayout* business = overviewCard(v, QStringLiteral("leadBusinessCard"));
    const std::optional<BusinessInfo>& info = d.businessInfo;
    overviewRow(business, QStringLiteral("Assigned At"), info ? overviewDate(info->assignedAt) : QString());
    overviewRow(business, QStringLiteral("Remarks"), info ? info->remarks.value_or(QString()) : QString());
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
        const std::string wireKey = key;
        QPointer<LinkedinSwitch> guard(toggle);
        QObject::connect(toggle, &LinkedinSwitch::clicked, toggle, [c, leadId, wireKey, guard](bool checked) {
            // The switch moves when the saved record comes back, not before.
            if (guard) {
                const QSignalBlocker quiet(guard);
                guard->setChecked(!checked);
            }
            if (!c)
                return;
            json::Object fields;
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
    if (!d.email.trimmed().isEmpty()) {
        auto* emailRow = new QHBoxLayout;
        emailRow->setSpacing(8);
        LabeledValue* mail = new LabeledValue(QStringLiteral("Email ID"), d.email);
        mail->setProperty("fieldLabel", QStringLiteral("Email ID"));
        emailRow->addWidget(mail, 1);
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
    overviewRow(basic, QStringLiteral("Secondary Email"), d.secondaryEmail);
    overviewRow(basic, QStringLiteral("Tertiary Email"), d.tertiaryEmail);
    overviewRow(basic, QStringLiteral("Seniority"), d.seniority);
    overviewRow(basic, QStringLiteral("Department"), d.department);
    overviewRow(basic, QStringLiteral("Title"), d.title);
    overviewRow(basic, QStringLiteral("Mobile Phone"), d.mobilePhone);
    overviewRow(basic, QStringLiteral("Country"), d.country);
    overviewRow(basic, QStringLiteral("State"), d.state);
    overviewRow(basic, QStringLiteral("City"), d.city);

    v->addWidget(overviewHeader(QStringLiteral("Professional Details"),
        editButton(QStringLiteral("Professional Details"), &LeadProfessionalDetailsBottomSheet::show)));
    QVBoxLayout* pro = overviewCard(v, QStringLiteral("leadProfessionalCard"));
    overviewRow(pro, QStringLiteral("Company Name"), d.company);
    overviewRow(pro, QStringLiteral("Industry"), d.industry);
    overviewRow(pro, QStringLiteral("Employees"), d.employees);
    overviewRow(pro, QStringLiteral("Company Phone"), d.companyPhone);
    overviewRow(pro, QStringLiteral("Company Country"), d.companyCountry);
    overviewRow(pro, QStringLiteral("Company State"), d.companyState);
    overviewRow(pro, QStringLiteral("Company City"), d.companyCity);
    overviewRow(pro, QStringLiteral("Company Address"), d.companyAddress);

    v->addWidget(overviewHeader(QStringLiteral("Social Media Links"),
        editButton(QStringLiteral("Social Media Links"), &LeadSocialMediaBottomSheet::show)));
    QVBoxLayout* social = overviewCard(v, QStringLiteral("leadSocialCard"));
    overviewRow(social, QStringLiteral("Personal LinkedIn"), d.personLinkedinUrl);
    overviewRow(social, QStringLiteral("Company LinkedIn"), d.companyLinkedinUrl);
    overviewRow(social, QStringLiteral("Facebook"), d.facebookUrl);
    overviewRow(social, QStringLiteral("Twitter"), d.twitterUrl);
    overviewRow(social, QStringLiteral("Website"), d.website);

    v->addWidget(overviewHeader(QStringLiteral("Technologies"),
        editButton(QStringLiteral("Technologies"), &LeadTechnologiesBottomSheet::show)));
    QVBoxLayout* tech = overviewCard(v, QStringLiteral("leadTechnologiesCard"));
    overviewRow(tech, QStringLiteral("Technologies"), d.technologies);

    v->addWidget(overviewHeader(QStringLiteral("Lead Engagement"),
        editButton(QStringLiteral("Lead Engagement"), &LeadEngagementBottomSheet::show)));
    QVBoxLayout* engagement = overviewCard(v, QStringLiteral("leadEngagementCard"));
    overviewRow(engagement, QStringLiteral("Stage"), d.stage);
    overviewRow(engagement, QStringLiteral("Lists"), d.lists);
    overviewRow(engagement, QStringLiteral("Keywords"), d.keywords);
    overviewRow(engagement, QStringLiteral("SEO Description"), d.seoDescription);

    v->addWidget(overviewHeader(QStringLiteral("Financial Information"),
        editButton(QStringLiteral("Financial Information"), &LeadFinancialInfoBottomSheet::show)));
    QVBoxLayout* money = overviewCard(v, QStringLiteral("leadFinancialCard"));
    overviewRow(money, QStringLiteral("Annual Revenue"), d.annualRevenue);
    overviewRow(money, QStringLiteral("Total Funding"), d.totalFunding);
    overviewRow(money, QStringLiteral("Latest Funding"), d.latestFunding);
    overviewRow(money, QStringLiteral("Latest Funding Amount"), d.latestFundingAmount);

    v->addWidget(overviewHeader(QStringLiteral("Retail Information"),
        editButton(QStringLiteral("Retail Information"), &LeadRetailInfoBottomSheet::show)));
    QVBoxLayout* retail = overviewCard(v, QStringLiteral("leadRetailCard"));
    overviewRow(retail, QStringLiteral("Retail Locations"), d.retailLocations);

    // Associated Company: "Add" picks one; "Edit" opens the company's form.
    const bool hasCompany = d.associatedCompanyInfo.has_value();
    QPushButton* companyAction = compact_record::textButton(
        hasCompany ? QStringLiteral("Edit") : QStringLiteral("Add"), QStringLiteral("leadCompanyAction"), !hasCompany);
    const json::Object company = hasCompany ? *d.associatedCompanyInfo : json::Object();
    QObject::connect(companyAction, &QPushButton::clicked, companyAction, [c, leadId, hasCompany, company] {
        if (!hasCompany) {
            compact_record::pickCompany(
                [c, leadId](QList<qint64> ids) { return overviewAssociate(c, leadId, std::move(ids), true); },
                c.data());
            return;
        }
        const json::Value* id = company.if_contains("id");
        if (!id || id->is_null())
            return;
        const qint64 companyId = json::Reader(company, json::Rule::Convert).integer("id");
        if (core::Navigator::instance().to(
                QStringLiteral("/add-new-company"), QVariantMap { { QStringLiteral("id"), companyId } }))
            overviewReloadWhenClosed(c, leadId);
    });
    v->addWidget(overviewHeader(QStringLiteral("Associated Company"), companyAction));
    QVBoxLayout* cv = overviewCard(v, QStringLiteral("leadCompanyCard"));
    if (hasCompany) {
        QString heading = overviewMapText(company, "name");
        if (heading.isEmpty())
            heading = overviewMapText(company, "company_name");
        QLabel* name
            = profile::label(heading.isEmpty() ? QStringLiteral("Not Available") : heading, 15, 700, kOverviewDark);
        name->setObjectName(QStringLiteral("leadCompanyName"));
        cv->addWidget(name);
        for (const auto& [label, key] :
            { std::pair { "Website", "website" }, std::pair { "Contact Person", "contact_person" },
                std::pair { "Email", "email" }, std::pair { "Phone", "phone" } })
            overviewRow(cv, QString::fromLatin1(label), overviewMapText(company, key));
    } else {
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
    QPushButton* contactAction = compact_record::textButton(
        hasContact ? QStringLiteral("Edit") : QStringLiteral("Add"), QStringLiteral("leadContactAction"), !hasContact);
    const json::Object contact = hasContact ? *d.associatedContactInfo : json::Object();
    QObject::connect(contactAction, &QPushButton::clicked, contactAction, [c, leadId, hasContact, contact] {
        if (!hasContact) {
            compact_record::pickContact(
                [c, leadId](QList<qint64> ids) { return overviewAssociate(c, leadId, std::move(ids), false); },
                c.data());
            return;
        }
        const json::Value* id = contact.if_contains("id");
        if (!id || id->is_null())
            return;
        const qint64 contactId = json::Reader(contact, json::Rule::Convert).integer("id");
        if (core::Navigator::instance().to(
                QStringLiteral("/add-new-contact"), QVariantMap { { QStringLiteral("id"), contactId } }))
            overviewReloadWhenClosed(c, leadId);
    });
    v->addWidget(overviewHeader(QStringLiteral("Associated Contacts"), contactAction));
    QVBoxLayout* kv = overviewCard(v, QStringLiteral("leadContactCard"));
    if (hasContact) {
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
        const json::Value* mobile = contact.if_contains("mobile_phone");
        overviewRow(kv, QStringLiteral("Phone"),
            mobile && !mobile->is_null() ? overviewMapText(contact, "mobile_phone")
                                         : overviewMapText(contact, "corporate_phone"));
    } else {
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
