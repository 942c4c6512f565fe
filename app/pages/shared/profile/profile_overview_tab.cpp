// The profile's Overview tab: recent activity and the cards of the record's fields.

#include "pages/shared/profile/contact_profile_columns.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_profile_writes.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/profile/profile_column_parts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/methods.h"
#include "utils/plain_text.h"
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

namespace {

// Builds the Overview tab as a scrolling column of titled sections, one card in each.
// buildOverviewBody opens a section and hands its body to a card function, which adds its rows to
// that body. The record's cards read the contact once and show it as it was at that moment, so a
// later change needs a rebuild through `onRefresh`. Recent activity differs: it is refilled from
// the controller's logs whenever they change. The edit handlers outlive the build, so they work on
// copies of the record and test that their context still exists.
QWidget* recentActivity(ContactDetailController* controller)
{
    auto* holder = new QWidget;
    auto* v = column(holder, 10);
    fillFromContactLogs(controller, holder, v, [v](const QList<ContactLog>& logs) {
        // Takes the first three entries in the order the list has them, without sorting; a contact
        // with two entries gets two rows. The cast is there because qMin needs both arguments of
        // one type.
        for (int i = 0; i < qMin(3, int(logs.size())); ++i) {
            const ContactLog& log = logs.at(i);
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("activityRow"));
            auto* h = box::row(row, QMargins(0, 0, 0, 0));
            DtCardLook look;
            look.fill = QColor::fromRgba(tokens::kBrandBlue);
            look.fillEnd = QColor::fromRgba(tokens::kProfileNavy);
            h->addWidget(logAuthorBadge(log.performedBy.name, 30, look, row), 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            auto* top = new QHBoxLayout;
            top->addWidget(profile::label(log.performedBy.name, 12, 700));
            top->addWidget(profile::label(formatDateTimeReadable(log.timestamp), 10, 400, tokens::kDisabledText));
            top->addStretch(1);
            texts->addLayout(top);
            texts->addWidget(profile::statusChip(activityLabel(log.action), tokens::kLiveGreen));
            h->addLayout(texts, 1);
            v->addWidget(row);
        }
    });
    return holder;
}

// Each card is built inside its section's body, from the top down: a
// widget given a parent restyles everything under it, so nothing here is
// made apart and moved in.
void identityCard(QWidget* body, const ContactDetails& d)
{
    // An extra holder with its own column, because this card stacks two things: the grid of fields
    // and, below it, the flags across the full width.
    auto* w = new QWidget(body);
    column(w, 14);
    body->layout()->addWidget(w);
    QWidget* grid = openTwoColGrid(w);
    addGridField(grid, QStringLiteral("person"), QStringLiteral("Full name"), profile::displayName(d));
    addGridField(grid, QStringLiteral("work"), QStringLiteral("Job title"), d.title);
    addGridField(grid, QStringLiteral("military_tech"), QStringLiteral("Seniority"), d.seniority);
    // A pill stands in for the text value. A blank source passes neither text nor widget, so no
    // empty pill is drawn.
    QWidget* source = d.source.trimmed().isEmpty() ? nullptr : profile::sourcePill(d.source);
    addGridField(grid, QStringLiteral("input"), QStringLiteral("Source"), std::nullopt, source);
    // The chips share one row, each added only for a flag known to be true; an unknown flag is
    // treated like a false one.
    auto* flags = new QWidget;
    auto* fl = box::row(flags, QMargins(0, 0, 0, 0), 6);
    if (d.verified.value_or(false))
        fl->addWidget(
            profile::statusChip(QStringLiteral("Verified"), tokens::kPositiveGreen, QStringLiteral("verified")));
    if (d.isPremium.value_or(false))
        fl->addWidget(
            profile::statusChip(QStringLiteral("Premium"), tokens::kPremiumAmber, QStringLiteral("workspace_premium")));
    if (d.openToWork.value_or(false))
        fl->addWidget(profile::statusChip(
            QStringLiteral("Open to Work"), tokens::kOpenToWorkOrange, QStringLiteral("work_history")));
    // Must be tested before the stretch is added, because a layout counts a stretch as an item
    // too: afterwards the count would be at least 1 and the dash would never appear.
    if (fl->count() == 0)
        fl->addWidget(profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder));
    fl->addStretch(1);
    w->layout()->addWidget(
        profile::fieldRow(QStringLiteral("verified"), QStringLiteral("Status flags"), std::nullopt, flags, w));
}

// The five rows go through one helper, so a number or an email missing from the record is treated
// alike in all of them.
void channelsCard(QWidget* body, const ContactDetails& d)
{
    QWidget* grid = openTwoColGrid(body);
    const auto tile
        = [grid](const QString& iconName, const QString& caption, const QString& value, const QString& scheme) {
              QWidget* row = addGridField(grid, iconName, caption, value);
              // Only a value with something in it gets the hand cursor and the tooltip. The
              // tooltip joins the scheme and the trimmed value, so " 12345 " as a phone gives
              // "tel:12345", while the row is given the value as stored.
              const QString trimmedValue = value.trimmed();
              if (!trimmedValue.isEmpty()) {
                  row->setCursor(Qt::PointingHandCursor);
                  row->setToolTip(plainToolTip(scheme + trimmedValue));
              }
          };
    tile(QStringLiteral("mail"), QStringLiteral("Primary email"), textContactProfileColumns(d.email),
        QStringLiteral("mailto:"));
    tile(QStringLiteral("mail"), QStringLiteral("Secondary email"), d.secondaryEmail, QStringLiteral("mailto:"));
    tile(QStringLiteral("phone"), QStringLiteral("Mobile phone"), textContactProfileColumns(d.mobilePhone),
        QStringLiteral("tel:"));
    tile(QStringLiteral("phone"), QStringLiteral("Corporate phone"), textContactProfileColumns(d.corporatePhone),
        QStringLiteral("tel:"));
    tile(QStringLiteral("phone"), QStringLiteral("Other phone"), d.otherPhone, QStringLiteral("tel:"));
}

void locationCard(QWidget* body, const ContactDetails& d)
{
    QStringList parts;
    // Empty parts are dropped before joining, so no stray comma is left: city "Pune", no state and
    // country "India" give "Pune, India". With all three empty the joined text is empty.
    for (const QString& p : { d.city, d.state, textContactProfileColumns(d.country) })
        if (!p.isEmpty())
            parts.append(p);
    QWidget* grid = openTwoColGrid(body);
    addGridField(grid, QStringLiteral("place"), QStringLiteral("Composed"), parts.join(QStringLiteral(", ")));
    // A separate value from the record, shown beside the composed one and not checked against it,
    // so the two can differ.
    addGridField(grid, QStringLiteral("travel_explore"), QStringLiteral("LinkedIn location"), d.location);
    addGridField(grid, QStringLiteral("location_city"), QStringLiteral("City"), d.city);
    addGridField(grid, QStringLiteral("map"), QStringLiteral("State"), d.state);
    addGridField(grid, QStringLiteral("public"), QStringLiteral("Country"), d.country);
}

// Mixes plain text fields with ready-made widgets. For the call status and the remark the dash for
// a missing value is made here, since those rows are given a widget and no text.
void crmCard(QWidget* body, const ContactDetails& d)
{
    const QString status = d.callStatus.trimmed();
    QString remark = d.callRemark.trimmed();
    // This key means that there is no remark yet, so it is shown as a dash instead of a chip. The
    // comparison ignores letter case: "not_started" is cleared as well.
    if (remark.toUpper() == QLatin1String("NOT_STARTED"))
        remark.clear();
    // True only when the conversation record exists and its WhatsApp flag is set; a missing record
    // reads "Not started".
    const bool started = d.isConversationStarted && d.isConversationStarted->whatsapp;
    QWidget* grid = openTwoColGrid(body);
    addGridField(grid, QStringLiteral("phone"), QStringLiteral("Call status"), std::nullopt,
        status.isEmpty()
            ? profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder)
            : profile::statusChip(profile::humanize(status), tokens::kPositiveGreen, QStringLiteral("phone")));
    addGridField(grid, QStringLiteral("flag"), QStringLiteral("Call remark"), std::nullopt,
        remark.isEmpty()
            ? profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder)
            : profile::statusChip(profile::humanize(remark), tokens::kAccentAmber, QStringLiteral("flag")));
    addGridField(grid, QStringLiteral("chat_bubble"), QStringLiteral("WhatsApp"), std::nullopt,
        profile::statusDot(started, started ? QStringLiteral("Conversation started") : QStringLiteral("Not started")));
    // A blank date skips the formatter and gives an empty value; otherwise the trimmed text is
    // what gets formatted.
    addGridField(grid, QStringLiteral("schedule"), QStringLiteral("Last contacted"),
        d.lastContacted.trimmed().isEmpty() ? QString() : formatDateDdMmmYyyy(d.lastContacted.trimmed()));
    addGridField(grid, QStringLiteral("notes"), QStringLiteral("Remarks"), d.remarks);
    addGridField(grid, QStringLiteral("star"), QStringLiteral("Interested career"), d.interestedCareer);
    addGridField(grid, QStringLiteral("timer"), QStringLiteral("Time to start"), d.timeToStart);
    addGridField(grid, QStringLiteral("cake"), QStringLiteral("Age"), d.age);
    addGridField(grid, QStringLiteral("school"), QStringLiteral("Qualification"), d.highestQualification);
    addGridField(grid, QStringLiteral("feedback"), QStringLiteral("Lead feedback"), d.leadFeedback);
}

void businessCard(QWidget* body, const ContactDetails& d)
{
    QWidget* grid = openTwoColGrid(body);
    addGridField(grid, QStringLiteral("business_center"), QStringLiteral("Business"), d.businessName);
    addGridField(grid, QStringLiteral("account_tree"), QStringLiteral("Departments"), d.departments);
    addGridField(grid, QStringLiteral("vpn_key"), QStringLiteral("Keywords"), d.keywords);
    // The tags become one text, parted by commas; a contact without tags gives an empty value.
    addGridField(
        grid, QStringLiteral("local_offer"), QStringLiteral("Product tags"), d.tagNames.join(QStringLiteral(", ")));
    addGridField(grid, QStringLiteral("language"), QStringLiteral("Website"), d.website);
}

void linkedinCard(QWidget* body, const ContactDetails& d)
{
    // Keeps unknown apart from zero: no value gives an empty text, while a real 0 is shown as "0".
    // Digits are grouped the English way whatever the system's locale, so 12500 becomes "12,500".
    const auto count
        = [](const std::optional<qint64>& v) { return v ? QLocale(QLocale::English).toString(*v) : QString(); };
    QWidget* grid = openTwoColGrid(body);
    addGridField(grid, QStringLiteral("title"), QStringLiteral("Headline"), d.headline);
    addGridField(grid, QStringLiteral("place"), QStringLiteral("Location"), d.location);
    addGridField(grid, QStringLiteral("people"), QStringLiteral("Followers"), count(d.followerCount));
    addGridField(grid, QStringLiteral("hub"), QStringLiteral("Connections"), count(d.connectionsCount));
    addGridField(grid, QStringLiteral("article"), QStringLiteral("Recent posts"), count(d.recentPostCount));
    // Here an empty list gives an empty value, not "0", unlike the counts above, since a list
    // cannot tell unknown from none.
    addGridField(grid, QStringLiteral("work_history"), QStringLiteral("Experience entries"),
        d.experience.isEmpty() ? QString() : QString::number(d.experience.size()));
}

void companyCard(QWidget* body, const ContactDetails& d)
{
    // Returns before the company is dereferenced below. buildOverviewBody makes the same test, so
    // a section showing this hint has no edit action.
    if (!d.associatedCompanyInfo) {
        body->layout()->addWidget(
            profile::emptyHint(QStringLiteral("business"), QStringLiteral("No company associated with this contact.")));
        return;
    }
    // Only a reference into `d`, good for the length of this call; the edit handler makes its own
    // copy of the company.
    const AssociatedCompanyInfo& c = *d.associatedCompanyInfo;
    QWidget* grid = openTwoColGrid(body);
    addGridField(grid, QStringLiteral("business"), QStringLiteral("Company name"), c.companyName);
    addGridField(grid, QStringLiteral("factory"), QStringLiteral("Industry"), c.industry);
    addGridField(grid, QStringLiteral("category"), QStringLiteral("Company type"), c.companyType);
    addGridField(grid, QStringLiteral("event"), QStringLiteral("Founded"), c.founded);
    addGridField(grid, QStringLiteral("groups"), QStringLiteral("Employees"), c.employees);
    addGridField(grid, QStringLiteral("payments"), QStringLiteral("Annual revenue"), c.annualRevenue);
    addGridField(grid, QStringLiteral("location_city"), QStringLiteral("Headquarters"), c.headquarters);
    addGridField(grid, QStringLiteral("mail"), QStringLiteral("Company email"), c.companyEmail);
    addGridField(grid, QStringLiteral("phone"), QStringLiteral("Company phone"), c.companyPhone);
    addGridField(grid, QStringLiteral("language"), QStringLiteral("Website"), c.website);
}

// Takes its entries from partnerEntries and draws each with partnerEntry, both shared with the
// profile's other parts, so a change to either shows there too.
void partnerOverviewCard(QWidget* body, const ContactDetails& d)
{
    const QList<json::Object> entries = partnerEntries(d);
    if (entries.isEmpty()) {
        body->layout()->addWidget(
            profile::emptyHint(QStringLiteral("group_off"), QStringLiteral("Not allocated to any partner yet.")));
        return;
    }
    // The holder goes into the section's body before the entries are added, so the body gets a
    // single item however many partners there are.
    auto* w = new QWidget(body);
    auto* v = column(w, 10);
    body->layout()->addWidget(w);
    for (const json::Object& e : entries)
        v->addWidget(partnerEntry(e));
}

// The addresses are passed on as stored, with no trimming or check of their form.
void socialCard(QWidget* body, const ContactDetails& d)
{
    QWidget* grid = openTwoColGrid(body);
    addGridField(grid, QStringLiteral("work_outline"), QStringLiteral("LinkedIn"), d.personLinkedinUrl);
    addGridField(grid, QStringLiteral("public"), QStringLiteral("Facebook"), d.facebookUrl);
    addGridField(grid, QStringLiteral("alternate_email"), QStringLiteral("Twitter / X"), d.twitterUrl);
}

// Each deal gets a grid of its own, one below the other in the record's order, so the four fields
// of one deal stay together and never share a row with the next deal's.
void dealsCard(QWidget* body, const ContactDetails& d)
{
    if (d.associatedDeals.isEmpty()) {
        body->layout()->addWidget(
            profile::emptyHint(QStringLiteral("handshake"), QStringLiteral("No deals associated with this contact.")));
        return;
    }
    auto* w = new QWidget(body);
    column(w, 10);
    body->layout()->addWidget(w);
    for (const AssociatedDeal& deal : d.associatedDeals) {
        // Grouped and rounded to whole units: 1234567.8 becomes "1,234,568". A deal without an
        // amount gives an empty value, while an amount of 0 is shown as "0".
        const QString amount
            = deal.dealAmount ? QLocale(QLocale::English).toString(*deal.dealAmount, 'f', 0) : QString();
        QWidget* grid = openTwoColGrid(w);
        addGridField(grid, QStringLiteral("handshake"), QStringLiteral("Deal"), deal.dealName);
        addGridField(grid, QStringLiteral("flag"), QStringLiteral("Stage"), profile::humanize(deal.dealStage));
        addGridField(grid, QStringLiteral("route"), QStringLiteral("Pipeline"), deal.pipeline);
        addGridField(grid, QStringLiteral("payments"), QStringLiteral("Amount"), amount);
    }
}

// Repeats the source that the Identity card draws as a pill, here as the plain stored text.
void recordCard(QWidget* body, const ContactDetails& d)
{
    QWidget* grid = openTwoColGrid(body);
    addGridField(grid, QStringLiteral("tag"), QStringLiteral("Contact ID"), QString::number(d.id));
    addGridField(grid, QStringLiteral("input"), QStringLiteral("Source"), d.source);
    addGridField(grid, QStringLiteral("add_circle"), QStringLiteral("Created"), formatDateTimeReadable(d.createdOn));
    addGridField(grid, QStringLiteral("history"), QStringLiteral("Updated"), formatDateTimeReadable(d.updatedAt));
}

} // namespace

// Returns the scroll area, made under `parent`; the order of the calls below is the order of the
// sections on the page. `context` is the widget the edit drawers open on, and `onRefresh` is
// handed to them to be called after a save.
QWidget* buildOverviewBody(ContactDetailController* controller, const ContactDetails& d, QWidget* context,
    ProfileRefresh onRefresh, QWidget* parent)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("overviewBody"));
    auto* v = column(content, 14, 20);
    // The content goes into its scroll area before any section exists, so the sections are built
    // in place and not restyled by a later move.
    QScrollArea* area = profileScrollArea(content, 0, parent);
    QPointer<QWidget> ctx(context);
    // `d` is a reference that may be gone when an edit button is clicked, so the handlers carry
    // this copy. A drawer therefore opens with the values as they were when the tab was built.
    const ContactDetails copy = d;
    // Turns a drawer function into a click handler. It fits the drawers that share this signature;
    // the company's drawer takes other arguments and gets its own handler further down.
    const auto opener = [ctx, copy, onRefresh](void (*open)(const ContactDetails&, QWidget*, DrawerSaved)) {
        return [ctx, copy, onRefresh, open] {
            // The context can be deleted while the handler is still held; the click then does
            // nothing.
            if (ctx)
                open(copy, ctx, onRefresh);
        };
    };
    openOverviewSection(v, QStringLiteral("timeline"), QStringLiteral("Recent Activity"))
        ->layout()
        ->addWidget(recentActivity(controller));
    identityCard(openOverviewSection(
                     v, QStringLiteral("badge"), QStringLiteral("Identity"), opener(&showContactBasicInfoEditDrawer)),
        d);
    // No handler is passed here, unlike for Identity, so this section offers no edit action of its
    // own.
    channelsCard(openOverviewSection(v, QStringLiteral("contact_mail"), QStringLiteral("Contact Channels")), d);
    locationCard(openOverviewSection(v, QStringLiteral("location_on"), QStringLiteral("Location")), d);
    crmCard(openOverviewSection(v, QStringLiteral("assignment"), QStringLiteral("CRM Activity"),
                opener(&showContactOtherInfoEditDrawer)),
        d);
    businessCard(openOverviewSection(v, QStringLiteral("business_center"), QStringLiteral("Business Context")), d);
    linkedinCard(openOverviewSection(v, QStringLiteral("insights"), QStringLiteral("LinkedIn Profile")), d);
    // Stays an empty function when the contact has no company, and is passed on like that: there
    // is no company record for the drawer to edit.
    std::function<void()> editCompany;
    if (d.associatedCompanyInfo) {
        // Copied out for the same reason as the record above: the handler runs long after `d` may
        // have gone. The id goes along because the drawer needs to know whose company it edits.
        const AssociatedCompanyInfo company = *d.associatedCompanyInfo;
        const qint64 id = d.id;
        editCompany = [ctx, id, company, onRefresh] {
            if (ctx)
                showAssociatedCompanyEditDrawer(id, company, ctx, onRefresh);
        };
    }
    companyCard(
        openOverviewSection(v, QStringLiteral("business"), QStringLiteral("Associated Company"), editCompany), d);
    partnerOverviewCard(openOverviewSection(v, QStringLiteral("groups"), QStringLiteral("Partner Allocation")), d);
    socialCard(openOverviewSection(v, QStringLiteral("share"), QStringLiteral("Social Profiles"),
                   opener(&showContactSocialMediaEditDrawer)),
        d);
    dealsCard(openOverviewSection(v, QStringLiteral("handshake"), QStringLiteral("Associated Deals")), d);
    recordCard(openOverviewSection(v, QStringLiteral("fingerprint"), QStringLiteral("Record Info")), d);
    // Takes up the spare height on a tall page, so the sections keep their own height and stay at
    // the top.
    v->addStretch(1);
    return area;
}

} // namespace profile
