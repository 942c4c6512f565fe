// The Overview tab of the desktop lead profile: the three most recent
// activities, then the seven sections, each with its edit drawer.

#include "common_widgets/layout/box_layouts.h"
#include "pages/leads/profile/lead_profile_parts.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/leads_controller.h"
#include "models/lead/lead_details.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lead_profile {

namespace {

// Returns null for a blank address, which leadOrEmpty() turns into an empty row, so the status
// pill never stands without an address beside it. The widget it returns has no parent yet; the
// caller must place it.
QWidget* leadEmailWithStatus(const LeadDetails& l)
{
    const QString email = l.email.trimmed();
    if (email.isEmpty())
        return nullptr;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("primaryEmail"));
    auto* h = box::row(w, { 0, 0, 0, 0 }, 6);
    QLabel* text = profile::label(email, 13, 700);
    text->setObjectName(QStringLiteral("fieldValue"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    profile::elide(text);
    // The stretch gives the address the spare width, so the pill keeps its own size beside it.
    h->addWidget(text, 1);
    // A missing status counts as an empty string, and case and outer spaces are ignored: "
    // Verified " gives the green pill, while "pending", "" or no value at all give "Unverified" in
    // slate.
    const bool verified = l.emailStatus.value_or(QString()).trimmed().toLower() == u"verified";
    DtCardLook look;
    const tokens::Colour colour = verified ? tokens::kPositiveGreen : tokens::kTextCaptionSlate;
    look.fill = profile::tint(colour, 0.12);
    look.radius = 8;
    QLabel* pill = profile::boxedLabel(verified ? QStringLiteral("Verified") : QStringLiteral("Unverified"), 10, 700,
        colour, look, QMargins(7, 2, 7, 2));
    pill->setObjectName(QStringLiteral("emailStatusPill"));
    h->addWidget(pill);
    return w;
}

// A null `view` means there is no value: the row then goes through fieldRow() with an empty text,
// which shows the dash.
QWidget* leadOrEmpty(const QString& iconName, const QString& label, QWidget* view)
{
    return view ? fieldRowWith(iconName, label, view) : fieldRow(iconName, label, QString());
}

// The primary email needs leadOrEmpty() because its builder can return null. The other addresses
// and the phone do without it, since emailLink() and phoneLink() show the dash for a blank value
// themselves.
QWidget* leadPersonalCard(const LeadDetails& l)
{
    return profile::twoColGrid({
        fieldRow(QStringLiteral("person"), QStringLiteral("First name"), l.name),
        fieldRow(QStringLiteral("person"), QStringLiteral("Last name"), l.lastName.value_or(QString())),
        leadOrEmpty(QStringLiteral("mail_outline"), QStringLiteral("Email ID"), leadEmailWithStatus(l)),
        fieldRowWith(QStringLiteral("alternate_email"), QStringLiteral("Secondary email"), emailLink(l.secondaryEmail)),
        fieldRowWith(QStringLiteral("alternate_email"), QStringLiteral("Tertiary email"), emailLink(l.tertiaryEmail)),
        fieldRow(QStringLiteral("military_tech"), QStringLiteral("Seniority"), l.seniority),
        fieldRow(QStringLiteral("apartment"), QStringLiteral("Department"), l.department),
        fieldRow(QStringLiteral("badge"), QStringLiteral("Title"), l.title),
        fieldRowWith(QStringLiteral("phone"), QStringLiteral("Mobile phone"), phoneLink(l.mobilePhone)),
        fieldRow(QStringLiteral("public"), QStringLiteral("Country"), l.country),
        fieldRow(QStringLiteral("map"), QStringLiteral("State"), l.state),
        fieldRow(QStringLiteral("location_city"), QStringLiteral("City"), l.city),
    });
}

// The labels differ from those of the personal card ("Company city" beside "City"). Keep them
// distinct: the page's shownValue() looks a row up by its label and stops at the first match.
QWidget* leadProfessionalCard(const LeadDetails& l)
{
    return profile::twoColGrid({
        fieldRow(QStringLiteral("business"), QStringLiteral("Company name"), l.company),
        fieldRow(QStringLiteral("category"), QStringLiteral("Industry"), l.industry),
        fieldRow(QStringLiteral("groups"), QStringLiteral("Employees"), l.employees),
        fieldRowWith(QStringLiteral("call"), QStringLiteral("Corporate phone"), phoneLink(l.companyPhone)),
        fieldRow(QStringLiteral("public"), QStringLiteral("Company country"), l.companyCountry),
        fieldRow(QStringLiteral("map"), QStringLiteral("Company state"), l.companyState),
        fieldRow(QStringLiteral("location_city"), QStringLiteral("Company city"), l.companyCity),
        fieldRow(QStringLiteral("place"), QStringLiteral("Company address"), l.companyAddress),
    });
}

QWidget* leadSocialCard(const LeadDetails& l)
{
    return profile::twoColGrid({
        fieldRowWith(QStringLiteral("work_outline"), QStringLiteral("Personal LinkedIn"),
            profile::linkValue(l.personLinkedinUrl)),
        fieldRowWith(QStringLiteral("work_outline"), QStringLiteral("Company LinkedIn"),
            profile::linkValue(l.companyLinkedinUrl)),
        fieldRowWith(QStringLiteral("facebook"), QStringLiteral("Facebook"), profile::linkValue(l.facebookUrl)),
        fieldRowWith(
            QStringLiteral("alternate_email"), QStringLiteral("Twitter / X"), profile::linkValue(l.twitterUrl)),
        fieldRowWith(QStringLiteral("language"), QStringLiteral("Website"), profile::linkValue(l.website)),
    });
}

// `controller` may be null; the chip then shows the stage as stored in the record instead of its
// label. The label is looked up once, while building, so a later change of the stage list shows
// only after the columns are rebuilt.
QWidget* leadEngagementCard(LeadsController* controller, const LeadDetails& l)
{
    auto* w = new QWidget;
    auto* v = profile::column(w, 14);
    // Trimmed before the test, so a stage of blanks gives the dash rather than an empty chip. The
    // trimmed text is also the key for the label lookup.
    const QString stage = l.stage.trimmed();
    v->addWidget(profile::twoColGrid({
        stage.isEmpty() ? fieldRow(QStringLiteral("timeline"), QStringLiteral("Stage"), QString())
                        : fieldRowWith(QStringLiteral("timeline"), QStringLiteral("Stage"),
                            statusChip(controller ? controller->getStageLabel(stage) : stage, tokens::kLinkedinBlue,
                                QStringLiteral("timeline"))),
        fieldRow(QStringLiteral("list"), QStringLiteral("Lists"), l.lists),
        fieldRow(QStringLiteral("sell"), QStringLiteral("Keywords"), l.keywords),
    }));
    // Added below the grid instead of inside it, so the long text gets the full width of the card.
    v->addWidget(fieldRow(QStringLiteral("description"), QStringLiteral("SEO description"), l.seoDescription));
    return w;
}

// The amounts are shown as the text the record holds; nothing is parsed or formatted here.
QWidget* leadFinancialCard(const LeadDetails& l)
{
    return profile::twoColGrid({
        fieldRow(QStringLiteral("payments"), QStringLiteral("Annual revenue"), l.annualRevenue),
        fieldRow(QStringLiteral("savings"), QStringLiteral("Total funding"), l.totalFunding),
        fieldRow(QStringLiteral("trending_up"), QStringLiteral("Latest funding"), l.latestFunding),
        fieldRow(QStringLiteral("paid"), QStringLiteral("Latest funding amount"), l.latestFundingAmount),
    });
}

} // namespace

// Can be called again and again on the same layout: it starts by emptying it. It handles widgets
// and spacers placed directly in `into`; widgets inside a nested layout would not be deleted by
// this loop.
void fillRecentActivity(QVBoxLayout* into, const LogsView& logs)
{
    while (QLayoutItem* item = into->takeAt(0)) {
        // takeAt() hands the item over, and the item does not own its widget, so both are deleted.
        // For a spacer widget() is null and the first delete does nothing.
        delete item->widget();
        delete item;
    }
    // Loading is tested first, so during a reload the spinner replaces entries that are already
    // there.
    if (logs.loading) {
        auto* spinner = new CircularProgress(20);
        spinner->setObjectName(QStringLiteral("recentActivitySpinner"));
        into->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    // A log that was never loaded and a log without entries give the same hint.
    if (!logs.logs || logs.logs->logs.isEmpty()) {
        into->addWidget(profile::emptyHint(QStringLiteral("history"), QStringLiteral("No activity recorded yet.")));
        return;
    }
    // mid() copes with short lists: two entries give two rows. The order is that of the log as
    // received; nothing is sorted here.
    for (const LeadLog& log : logs.logs->logs.mid(0, 3))
        into->addWidget(profile::activityRow(log.performedBy.name, log.action, log.timestamp, kBlueFrom, kBlueTo));
}

// Builds everything except the activity rows: their layout is handed out empty through `recent`,
// and the caller fills it with fillRecentActivity(), at first and again when the log changes. The
// returned widget has no parent.
QWidget* buildOverviewBody(
    LeadsController* controller, const LeadDetails& lead, OpenSection openSection, QVBoxLayout** recent)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("leadOverview"));
    auto* v = profile::column(w, 14, 20);
    auto* activity = new QWidget;
    activity->setObjectName(QStringLiteral("recentActivity"));
    auto* av = profile::column(activity, 10);
    // `recent` is optional; with null the activity section simply stays empty.
    if (recent)
        *recent = av;
    // No callback is passed here, unlike for the sections below, as the log has no edit drawer.
    v->addWidget(profile::overviewSection(QStringLiteral("history"), QStringLiteral("Recent Activity"), activity));
    using lead_drawers::Section;
    // Captures by reference because it runs only inside this function. The inner callback outlives
    // the call, so it takes `openSection` and `s` by value. An empty `openSection` makes the click
    // do nothing.
    const auto section = [&](const QString& icon, const QString& title, QWidget* content, Section s) {
        v->addWidget(profile::overviewSection(icon, title, content, [openSection, s] {
            if (openSection)
                openSection(s);
        }));
    };
    section(
        QStringLiteral("person"), QStringLiteral("Personal Information"), leadPersonalCard(lead), Section::Personal);
    section(QStringLiteral("business_center"), QStringLiteral("Professional Details"), leadProfessionalCard(lead),
        Section::Professional);
    section(QStringLiteral("link"), QStringLiteral("Social Media Links"), leadSocialCard(lead), Section::Social);
    // A section with a single field takes the row itself as its content, without a grid.
    section(QStringLiteral("memory"), QStringLiteral("Technologies"),
        fieldRow(QStringLiteral("memory"), QStringLiteral("Technologies"), lead.technologies), Section::Technologies);
    section(QStringLiteral("trending_up"), QStringLiteral("Lead Engagement"), leadEngagementCard(controller, lead),
        Section::Engagement);
    section(QStringLiteral("payments"), QStringLiteral("Financial Information"), leadFinancialCard(lead),
        Section::Financial);
    section(QStringLiteral("store"), QStringLiteral("Retail Information"),
        fieldRow(QStringLiteral("store"), QStringLiteral("Retail Locations"), lead.retailLocations), Section::Retail);
    // Takes up the height left over, so the sections stay together at the top of a tall page.
    v->addStretch(1);
    return w;
}

} // namespace lead_profile
