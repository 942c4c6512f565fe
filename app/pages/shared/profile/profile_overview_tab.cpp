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

QWidget* recentActivity(ContactDetailController* controller)
{
    auto* holder = new QWidget;
    auto* v = column(holder, 10);
    fillFromContactLogs(controller, holder, v, [v](const QList<ContactLog>& logs) {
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
            texts->addWidget(profile::statusChip(profile::humanize(log.action), tokens::kLiveGreen));
            h->addLayout(texts, 1);
            v->addWidget(row);
        }
    });
    return holder;
}

QWidget* identityCard(const ContactDetails& d)
{
    auto* w = new QWidget;
    auto* v = column(w, 14);
    QWidget* source = d.source.trimmed().isEmpty() ? nullptr : profile::sourcePill(d.source);
    v->addWidget(profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("person"), QStringLiteral("Full name"), profile::displayName(d)),
            profile::fieldRow(QStringLiteral("work"), QStringLiteral("Job title"), d.title),
            profile::fieldRow(QStringLiteral("military_tech"), QStringLiteral("Seniority"), d.seniority),
            profile::fieldRow(QStringLiteral("input"), QStringLiteral("Source"), std::nullopt, source) }));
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
    if (fl->count() == 0)
        fl->addWidget(profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder));
    fl->addStretch(1);
    v->addWidget(profile::fieldRow(QStringLiteral("verified"), QStringLiteral("Status flags"), std::nullopt, flags));
    return w;
}

QWidget* channelsCard(const ContactDetails& d)
{
    const auto tile = [](const QString& iconName, const QString& caption, const QString& value, const QString& scheme) {
        auto* row = profile::fieldRow(iconName, caption, value);
        const QString trimmedValue = value.trimmed();
        if (!trimmedValue.isEmpty()) {
            row->setCursor(Qt::PointingHandCursor);
            row->setToolTip(plainToolTip(scheme + trimmedValue));
        }
        return row;
    };
    return profile::twoColGrid({ tile(QStringLiteral("mail"), QStringLiteral("Primary email"),
                                     textContactProfileColumns(d.email), QStringLiteral("mailto:")),
        tile(QStringLiteral("mail"), QStringLiteral("Secondary email"), d.secondaryEmail, QStringLiteral("mailto:")),
        tile(QStringLiteral("phone"), QStringLiteral("Mobile phone"), textContactProfileColumns(d.mobilePhone),
            QStringLiteral("tel:")),
        tile(QStringLiteral("phone"), QStringLiteral("Corporate phone"), textContactProfileColumns(d.corporatePhone),
            QStringLiteral("tel:")),
        tile(QStringLiteral("phone"), QStringLiteral("Other phone"), d.otherPhone, QStringLiteral("tel:")) });
}

QWidget* locationCard(const ContactDetails& d)
{
    QStringList parts;
    for (const QString& p : { d.city, d.state, textContactProfileColumns(d.country) })
        if (!p.isEmpty())
            parts.append(p);
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("place"), QStringLiteral("Composed"), parts.join(QStringLiteral(", "))),
            profile::fieldRow(QStringLiteral("travel_explore"), QStringLiteral("LinkedIn location"), d.location),
            profile::fieldRow(QStringLiteral("location_city"), QStringLiteral("City"), d.city),
            profile::fieldRow(QStringLiteral("map"), QStringLiteral("State"), d.state),
            profile::fieldRow(QStringLiteral("public"), QStringLiteral("Country"), d.country) });
}

QWidget* crmCard(const ContactDetails& d)
{
    const QString status = d.callStatus.trimmed();
    QString remark = d.callRemark.trimmed();
    if (remark.toUpper() == QLatin1String("NOT_STARTED"))
        remark.clear();
    const bool started = d.isConversationStarted && d.isConversationStarted->whatsapp;
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("phone"), QStringLiteral("Call status"), std::nullopt,
              status.isEmpty()
                  ? profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder)
                  : profile::statusChip(profile::humanize(status), tokens::kPositiveGreen, QStringLiteral("phone"))),
            profile::fieldRow(QStringLiteral("flag"), QStringLiteral("Call remark"), std::nullopt,
                remark.isEmpty()
                    ? profile::label(QStringLiteral("—"), 13, 400, tokens::kSlateBorder)
                    : profile::statusChip(profile::humanize(remark), tokens::kAccentAmber, QStringLiteral("flag"))),
            profile::fieldRow(QStringLiteral("chat_bubble"), QStringLiteral("WhatsApp"), std::nullopt,
                profile::statusDot(
                    started, started ? QStringLiteral("Conversation started") : QStringLiteral("Not started"))),
            profile::fieldRow(QStringLiteral("schedule"), QStringLiteral("Last contacted"),
                d.lastContacted.trimmed().isEmpty() ? QString() : formatDateDdMmmYyyy(d.lastContacted.trimmed())),
            profile::fieldRow(QStringLiteral("notes"), QStringLiteral("Remarks"), d.remarks),
            profile::fieldRow(QStringLiteral("star"), QStringLiteral("Interested career"), d.interestedCareer),
            profile::fieldRow(QStringLiteral("timer"), QStringLiteral("Time to start"), d.timeToStart),
            profile::fieldRow(QStringLiteral("cake"), QStringLiteral("Age"), d.age),
            profile::fieldRow(QStringLiteral("school"), QStringLiteral("Qualification"), d.highestQualification),
            profile::fieldRow(QStringLiteral("feedback"), QStringLiteral("Lead feedback"), d.leadFeedback) });
}

QWidget* businessCard(const ContactDetails& d)
{
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("business_center"), QStringLiteral("Business"), d.businessName),
            profile::fieldRow(QStringLiteral("account_tree"), QStringLiteral("Departments"), d.departments),
            profile::fieldRow(QStringLiteral("vpn_key"), QStringLiteral("Keywords"), d.keywords),
            profile::fieldRow(
                QStringLiteral("local_offer"), QStringLiteral("Product tags"), d.tagNames.join(QStringLiteral(", "))),
            profile::fieldRow(QStringLiteral("language"), QStringLiteral("Website"), d.website) });
}

QWidget* linkedinCard(const ContactDetails& d)
{
    const auto count
        = [](const std::optional<qint64>& v) { return v ? QLocale(QLocale::English).toString(*v) : QString(); };
    return profile::twoColGrid({ profile::fieldRow(QStringLiteral("title"), QStringLiteral("Headline"), d.headline),
        profile::fieldRow(QStringLiteral("place"), QStringLiteral("Location"), d.location),
        profile::fieldRow(QStringLiteral("people"), QStringLiteral("Followers"), count(d.followerCount)),
        profile::fieldRow(QStringLiteral("hub"), QStringLiteral("Connections"), count(d.connectionsCount)),
        profile::fieldRow(QStringLiteral("article"), QStringLiteral("Recent posts"), count(d.recentPostCount)),
        profile::fieldRow(QStringLiteral("work_history"), QStringLiteral("Experience entries"),
            d.experience.isEmpty() ? QString() : QString::number(d.experience.size())) });
}

QWidget* companyCard(const ContactDetails& d)
{
    if (!d.associatedCompanyInfo)
        return profile::emptyHint(
            QStringLiteral("business"), QStringLiteral("No company associated with this contact."));
    const AssociatedCompanyInfo& c = *d.associatedCompanyInfo;
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("business"), QStringLiteral("Company name"), c.companyName),
            profile::fieldRow(QStringLiteral("factory"), QStringLiteral("Industry"), c.industry),
            profile::fieldRow(QStringLiteral("category"), QStringLiteral("Company type"), c.companyType),
            profile::fieldRow(QStringLiteral("event"), QStringLiteral("Founded"), c.founded),
            profile::fieldRow(QStringLiteral("groups"), QStringLiteral("Employees"), c.employees),
            profile::fieldRow(QStringLiteral("payments"), QStringLiteral("Annual revenue"), c.annualRevenue),
            profile::fieldRow(QStringLiteral("location_city"), QStringLiteral("Headquarters"), c.headquarters),
            profile::fieldRow(QStringLiteral("mail"), QStringLiteral("Company email"), c.companyEmail),
            profile::fieldRow(QStringLiteral("phone"), QStringLiteral("Company phone"), c.companyPhone),
            profile::fieldRow(QStringLiteral("language"), QStringLiteral("Website"), c.website) });
}

QWidget* partnerOverviewCard(const ContactDetails& d)
{
    const QList<json::Object> entries = partnerEntries(d);
    if (entries.isEmpty())
        return profile::emptyHint(QStringLiteral("group_off"), QStringLiteral("Not allocated to any partner yet."));
    auto* w = new QWidget;
    auto* v = column(w, 10);
    for (const json::Object& e : entries)
        v->addWidget(partnerEntry(e));
    return w;
}

QWidget* socialCard(const ContactDetails& d)
{
    return profile::twoColGrid(
        { profile::fieldRow(QStringLiteral("work_outline"), QStringLiteral("LinkedIn"), d.personLinkedinUrl),
            profile::fieldRow(QStringLiteral("public"), QStringLiteral("Facebook"), d.facebookUrl),
            profile::fieldRow(QStringLiteral("alternate_email"), QStringLiteral("Twitter / X"), d.twitterUrl) });
}

QWidget* dealsCard(const ContactDetails& d)
{
    if (d.associatedDeals.isEmpty())
        return profile::emptyHint(
            QStringLiteral("handshake"), QStringLiteral("No deals associated with this contact."));
    auto* w = new QWidget;
    auto* v = column(w, 10);
    for (const AssociatedDeal& deal : d.associatedDeals) {
        const QString amount
            = deal.dealAmount ? QLocale(QLocale::English).toString(*deal.dealAmount, 'f', 0) : QString();
        v->addWidget(
            profile::twoColGrid({ profile::fieldRow(QStringLiteral("handshake"), QStringLiteral("Deal"), deal.dealName),
                profile::fieldRow(QStringLiteral("flag"), QStringLiteral("Stage"), profile::humanize(deal.dealStage)),
                profile::fieldRow(QStringLiteral("route"), QStringLiteral("Pipeline"), deal.pipeline),
                profile::fieldRow(QStringLiteral("payments"), QStringLiteral("Amount"), amount) }));
    }
    return w;
}

QWidget* recordCard(const ContactDetails& d)
{
    return profile::twoColGrid({ profile::fieldRow(
                                     QStringLiteral("tag"), QStringLiteral("Contact ID"), QString::number(d.id)),
        profile::fieldRow(QStringLiteral("input"), QStringLiteral("Source"), d.source),
        profile::fieldRow(QStringLiteral("add_circle"), QStringLiteral("Created"), formatDateTimeReadable(d.createdOn)),
        profile::fieldRow(QStringLiteral("history"), QStringLiteral("Updated"), formatDateTimeReadable(d.updatedAt)) });
}

} // namespace

QWidget* buildOverviewBody(ContactDetailController* controller, const ContactDetails& d, QWidget* context,
    ProfileRefresh onRefresh, QWidget* parent)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("overviewBody"));
    auto* v = column(content, 14, 20);
    QScrollArea* area = profileScrollArea(content, 0, parent);
    QPointer<QWidget> ctx(context);
    const ContactDetails copy = d;
    const auto opener = [ctx, copy, onRefresh](void (*open)(const ContactDetails&, QWidget*, DrawerSaved)) {
        return [ctx, copy, onRefresh, open] {
            if (ctx)
                open(copy, ctx, onRefresh);
        };
    };
    v->addWidget(profile::overviewSection(
        QStringLiteral("timeline"), QStringLiteral("Recent Activity"), recentActivity(controller)));
    v->addWidget(profile::overviewSection(
        QStringLiteral("badge"), QStringLiteral("Identity"), identityCard(d), opener(&showContactBasicInfoEditDrawer)));
    v->addWidget(
        profile::overviewSection(QStringLiteral("contact_mail"), QStringLiteral("Contact Channels"), channelsCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("location_on"), QStringLiteral("Location"), locationCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("assignment"), QStringLiteral("CRM Activity"), crmCard(d),
        opener(&showContactOtherInfoEditDrawer)));
    v->addWidget(profile::overviewSection(
        QStringLiteral("business_center"), QStringLiteral("Business Context"), businessCard(d)));
    v->addWidget(
        profile::overviewSection(QStringLiteral("insights"), QStringLiteral("LinkedIn Profile"), linkedinCard(d)));
    std::function<void()> editCompany;
    if (d.associatedCompanyInfo) {
        const AssociatedCompanyInfo company = *d.associatedCompanyInfo;
        const qint64 id = d.id;
        editCompany = [ctx, id, company, onRefresh] {
            if (ctx)
                showAssociatedCompanyEditDrawer(id, company, ctx, onRefresh);
        };
    }
    v->addWidget(profile::overviewSection(
        QStringLiteral("business"), QStringLiteral("Associated Company"), companyCard(d), editCompany));
    v->addWidget(profile::overviewSection(
        QStringLiteral("groups"), QStringLiteral("Partner Allocation"), partnerOverviewCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("share"), QStringLiteral("Social Profiles"), socialCard(d),
        opener(&showContactSocialMediaEditDrawer)));
    v->addWidget(
        profile::overviewSection(QStringLiteral("handshake"), QStringLiteral("Associated Deals"), dealsCard(d)));
    v->addWidget(profile::overviewSection(QStringLiteral("fingerprint"), QStringLiteral("Record Info"), recordCard(d)));
    v->addStretch(1);
    return area;
}

} // namespace profile
