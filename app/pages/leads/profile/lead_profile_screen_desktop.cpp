#include "pages/leads/profile/lead_profile_screen_desktop.h"

#include "common_widgets/desktop/dt_avatar.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "controller/leads_controller.h"
#include "core/lifetime.h"
#include "models/lead/lead_details.h"
#include "models/lead/lead_logs_response.h"
#include "pages/contacts/contact_table_format.h"
#include "pages/profile/profile_widgets.h"
#include "pages/leads/profile/lead_edit_drawers.h"
#include "pages/meetings/desktop_meeting_scheduler.h"
#include "utils/link_launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

enum class LeadProfilePage { Loading, Columns, NotFound };

QString leadProfileName(const LeadDetails& l)
{
    return QString(l.name.trimmed() + u' ' + l.lastName.value_or(QString()).trimmed()).trimmed();
}

// A profile link shows its handle, a site its host.
QString leadLinkText(const QString& url, bool isProfile)
{
    const QString t = url.trimmed();
    if (t.isEmpty())
        return {};
    const QUrl u = QUrl::fromUserInput(t);
    if (!u.isValid())
        return t;
    if (!isProfile)
        return u.host().isEmpty() ? t : u.host();
    const QStringList parts = u.path().split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? (u.host().isEmpty() ? t : u.host()) : parts.last();
}

QString leadActivityText(const LeadLog& log)
{
    const QString who = log.performedBy.name.isEmpty() ? QStringLiteral("Someone") : log.performedBy.name;
    return who + u' ' + log.action;
}

QWidget* leadScrollColumn(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

} // namespace

struct LeadProfileScreenDesktop::Private {
    LeadProfileScreenDesktop* q = nullptr;
    QPointer<LeadsController> ctrl;
    qint64 id = 0;
    bool editPersonal = false;
    int tab = 0;
    QStackedWidget* stack = nullptr;
    QWidget* columnsHost = nullptr;
    DtTabStrip* tabs = nullptr;
    QStackedWidget* tabBodies = nullptr;
    std::optional<LeadDetails> shownRecord;

    std::optional<LeadDetails> record() const
    {
        if (!ctrl)
            return std::nullopt;
        const std::optional<LeadDetails>& d = ctrl->leadDetails.peek();
        return d && d->id == id ? d : std::nullopt;
    }

    void update()
    {
        const std::optional<LeadDetails> r = record();
        if (r) {
            if (!shownRecord || *shownRecord != *r)
                buildColumns(*r);
            stack->setCurrentIndex(int(LeadProfilePage::Columns));
            if (editPersonal) {
                editPersonal = false;
                openDrawer(lead_drawers::Section::Personal);
            }
            return;
        }
        if (ctrl && ctrl->isLeadLoading.peek()) {
            stack->setCurrentIndex(int(LeadProfilePage::Loading));
            return;
        }
        // Loading ended without this lead; a record shown before stays.
        stack->setCurrentIndex(int(shownRecord ? LeadProfilePage::Columns : LeadProfilePage::NotFound));
    }

    void openDrawer(lead_drawers::Section section)
    {
        const std::optional<LeadDetails> r = record();
        if (!r)
            return;
        QPointer<LeadProfileScreenDesktop> guard(q);
        lead_drawers::showLeadEditDrawer(section, *r, q, [guard] {
            if (guard)
                guard->refresh();
        });
    }

    QWidget* fields(const QList<QPair<QString, QString>>& rows)
    {
        QList<QWidget*> items;
        for (const auto& [label, value] : rows)
            items << profile::fieldRow(QString(), label, value);
        return profile::twoColGrid(items);
    }

    QWidget* buildLeft(const LeadDetails& l)
    {
        auto* content = new QWidget;
        auto* v = new QVBoxLayout(content);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        const QString name = leadProfileName(l);
        auto* avatar = new DtAvatar(name, std::nullopt, 72, content);
        v->addWidget(avatar, 0, Qt::AlignHCenter);
        auto* title = profile::label(name.isEmpty() ? QStringLiteral("—") : name, 18, 700, tokens::kTextOnSurface);
        title->setObjectName(QStringLiteral("leadName"));
        title->setAlignment(Qt::AlignHCenter);
        v->addWidget(title);
        QStringList headline;
        for (const QString& s : { l.title, l.company })
            if (!s.trimmed().isEmpty())
                headline << s.trimmed();
        auto* sub = profile::label(headline.join(QStringLiteral(" · ")), 13, 400, tokens::kSecondaryGrey);
        sub->setAlignment(Qt::AlignHCenter);
        profile::wrapWhenLong(sub, 240);
        v->addWidget(sub);
        auto* actions = new QHBoxLayout;
        actions->setSpacing(8);
        const QString phone = l.mobilePhone.trimmed().isEmpty() ? l.corporatePhone.trimmed() : l.mobilePhone.trimmed();
        const QString email = l.email.trimmed();
        QPointer<LeadProfileScreenDesktop> guard(q);
        auto* call = new DtSecondaryButton(
            QStringLiteral("call"), QStringLiteral("Call"),
            [phone, guard] {
                if (guard)
                    LinkLauncher::phone(phone, guard);
            },
            34);
        call->setObjectName(QStringLiteral("leadCallButton"));
        call->setEnabled(!phone.isEmpty());
        auto* mail = new DtSecondaryButton(
            QStringLiteral("mail"), QStringLiteral("Email"), [email] { LinkLauncher::email(email); }, 34);
        mail->setObjectName(QStringLiteral("leadEmailButton"));
        mail->setEnabled(!email.isEmpty());
        actions->addStretch(1);
        actions->addWidget(call);
        actions->addWidget(mail);
        actions->addStretch(1);
        v->addLayout(actions);
        v->addWidget(profile::rule(profile::kCardBorder));
        for (const auto& [label, value] : QList<QPair<QString, QString>> { { QStringLiteral("Email"), l.email },
                 { QStringLiteral("Mobile Phone"), l.mobilePhone },
                 { QStringLiteral("Corporate Phone"), l.corporatePhone },
                 { QStringLiteral("Location"),
                     QStringList({ l.city, l.state, l.country })
                         .filter(QRegularExpression(QStringLiteral("\\S")))
                         .join(QStringLiteral(", ")) } })
            v->addWidget(profile::fieldRow(QString(), label, value));
        v->addStretch(1);
        return profile::sidebarCard(content);
    }

    QWidget* buildOverview(const LeadDetails& l)
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 12, 0, 12);
        v->setSpacing(12);
        auto* recent = new QWidget;
        auto* rv = new QVBoxLayout(recent);
        rv->setContentsMargins(0, 0, 0, 0);
        const auto& logs = ctrl ? ctrl->leadLogs.peek() : std::optional<LeadLogsResponse>();
        if (ctrl && ctrl->isLogsLoading.peek() && !logs)
            rv->addWidget(profile::label(QStringLiteral("Loading…"), 13, 400, tokens::kSecondaryGrey));
        else if (!logs || logs->logs.isEmpty())
            rv->addWidget(profile::emptyHint(QStringLiteral("history"), QStringLiteral("No recent activities")));
        else
            for (const LeadLog& log : logs->logs.mid(0, 3))
                rv->addWidget(profile::fieldRow(
                    QStringLiteral("history"), contact_format::formatDateTime(log.timestamp), leadActivityText(log)));
        v->addWidget(profile::overviewSection(QStringLiteral("history"), QStringLiteral("Recent Activities"), recent));
        using lead_drawers::Section;
        const auto section = [this, v](const QString& icon, const QString& title, QWidget* content, Section s) {
            v->addWidget(profile::overviewSection(icon, title, content, [this, s] { openDrawer(s); }));
        };
        section(QStringLiteral("person"), QStringLiteral("Personal Information"),
            fields({ { QStringLiteral("First Name"), l.name },
                { QStringLiteral("Last Name"), l.lastName.value_or(QString()) },
                { QStringLiteral("Email ID"), l.email }, { QStringLiteral("Secondary Email"), l.secondaryEmail },
                { QStringLiteral("Tertiary Email"), l.tertiaryEmail },
                { QStringLiteral("Mobile Phone"), l.mobilePhone }, { QStringLiteral("Seniority"), l.seniority },
                { QStringLiteral("Department"), l.department }, { QStringLiteral("Title"), l.title },
                { QStringLiteral("Country"), l.country }, { QStringLiteral("State"), l.state },
                { QStringLiteral("City"), l.city } }),
            Section::Personal);
        section(QStringLiteral("business"), QStringLiteral("Professional Details"),
            fields({ { QStringLiteral("Company Name"), l.company }, { QStringLiteral("Industry"), l.industry },
                { QStringLiteral("Employees"), l.employees }, { QStringLiteral("Company Phone"), l.companyPhone },
                { QStringLiteral("Company Country"), l.companyCountry },
                { QStringLiteral("Company State"), l.companyState }, { QStringLiteral("Company City"), l.companyCity },
                { QStringLiteral("Company Address"), l.companyAddress } }),
            Section::Professional);
        section(QStringLiteral("link"), QStringLiteral("Social Media Links"),
            fields({ { QStringLiteral("Personal LinkedIn"), leadLinkText(l.personLinkedinUrl, true) },
                { QStringLiteral("Company LinkedIn"), leadLinkText(l.companyLinkedinUrl, true) },
                { QStringLiteral("Facebook"), leadLinkText(l.facebookUrl, true) },
                { QStringLiteral("Twitter"), leadLinkText(l.twitterUrl, true) },
                { QStringLiteral("Website"), leadLinkText(l.website, false) } }),
            Section::Social);
        section(QStringLiteral("memory"), QStringLiteral("Technologies"),
            fields({ { QStringLiteral("Technologies"), l.technologies } }), Section::Technologies);
        section(QStringLiteral("trending_up"), QStringLiteral("Lead Engagement"),
            fields({ { QStringLiteral("Stage"), l.stage }, { QStringLiteral("Lists"), l.lists },
                { QStringLiteral("Keywords"), l.keywords }, { QStringLiteral("SEO Description"), l.seoDescription } }),
            Section::Engagement);
        section(QStringLiteral("payments"), QStringLiteral("Financial Information"),
            fields({ { QStringLiteral("Annual Revenue"), l.annualRevenue },
                { QStringLiteral("Total Funding"), l.totalFunding },
                { QStringLiteral("Latest Funding"), l.latestFunding },
                { QStringLiteral("Latest Funding Amount"), l.latestFundingAmount } }),
            Section::Financial);
        section(QStringLiteral("store"), QStringLiteral("Retail Information"),
            fields({ { QStringLiteral("Retail Locations"), l.retailLocations } }), Section::Retail);
        v->addStretch(1);
        return w;
    }

    QWidget* buildEngagement(const LeadDetails& l)
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 12, 0, 12);
        const QString stage
            = ctrl ? ctrl->getStageLabel(l.businessInfo ? l.businessInfo->leadStage : l.stage) : l.stage;
        QList<QWidget*> items { profile::fieldRow(QString(), QStringLiteral("Lead Stage"), stage),
            profile::fieldRow(QString(), QStringLiteral("Call Remark"),
                l.businessInfo ? l.businessInfo->callRemark.value_or(QString()) : QString()) };
        if (l.businessInfo) {
            const BusinessInfo& b = *l.businessInfo;
            items << profile::statusDot(b.addressShared, QStringLiteral("Address shared"))
                  << profile::statusDot(b.aadharShared, QStringLiteral("Aadhar shared"))
                  << profile::statusDot(b.panShared, QStringLiteral("PAN shared"))
                  << profile::statusDot(b.ogtCompleted, QStringLiteral("OGT completed"))
                  << profile::statusDot(b.documentationCompleted, QStringLiteral("Documentation completed"))
                  << profile::statusDot(b.noShow, QStringLiteral("No show"));
        }
        v->addWidget(profile::overviewSection(
            QStringLiteral("trending_up"), QStringLiteral("Engagement"), profile::twoColGrid(items)));
        v->addStretch(1);
        return w;
    }

    QWidget* buildAllocation(const LeadDetails& l)
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 12, 0, 12);
        auto* list = new QWidget;
        auto* lv = new QVBoxLayout(list);
        lv->setContentsMargins(0, 0, 0, 0);
        if (l.partnerAssignments.empty())
            lv->addWidget(profile::emptyHint(QStringLiteral("group"), QStringLiteral("Not allocated to any partner")));
        for (const json::Value& value : l.partnerAssignments) {
            if (!value.is_object())
                continue;
            const json::Reader r(value.get_object());
            QString who = r.string("business_name");
            if (who.isEmpty())
                who = r.string("user_name");
            lv->addWidget(profile::fieldRow(
                QStringLiteral("handshake"), who.isEmpty() ? QStringLiteral("Partner") : who, r.string("status")));
        }
        v->addWidget(profile::overviewSection(QStringLiteral("group"), QStringLiteral("Allocation"), list));
        v->addStretch(1);
        return w;
    }

    QWidget* buildLogs()
    {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 12, 0, 12);
        auto* list = new QWidget;
        auto* lv = new QVBoxLayout(list);
        lv->setContentsMargins(0, 0, 0, 0);
        const auto& logs = ctrl ? ctrl->leadLogs.peek() : std::optional<LeadLogsResponse>();
        if (!logs || logs->logs.isEmpty())
            lv->addWidget(profile::emptyHint(QStringLiteral("history"), QStringLiteral("No activity yet")));
        else
            for (const LeadLog& log : logs->logs)
                lv->addWidget(profile::fieldRow(
                    QStringLiteral("history"), contact_format::formatDateTime(log.timestamp), leadActivityText(log)));
        v->addWidget(profile::overviewSection(QStringLiteral("history"), QStringLiteral("Activity Log's"), list));
        v->addStretch(1);
        return w;
    }

    QWidget* buildMeeting(const LeadDetails& l)
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("meetingBody"));
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new DesktopMeetingScheduler(QStringLiteral("lead"), QString::number(l.id), l.email, w), 1);
        return w;
    }

    QWidget* buildRight(const LeadDetails& l)
    {
        auto* content = new QWidget;
        auto* v = new QVBoxLayout(content);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        v->addWidget(profile::label(QStringLiteral("Lead Details"), 15, 700, tokens::kTextOnSurface));
        const QString stage
            = ctrl ? ctrl->getStageLabel(l.businessInfo ? l.businessInfo->leadStage : l.stage) : l.stage;
        v->addWidget(profile::fieldRow(QString(), QStringLiteral("Lead Stage"), stage));
        v->addWidget(profile::fieldRow(QString(), QStringLiteral("Source"), l.source));
        v->addWidget(
            profile::fieldRow(QString(), QStringLiteral("Created On"), contact_format::formatDateTime(l.createdOn)));
        v->addWidget(
            profile::fieldRow(QString(), QStringLiteral("Updated At"), contact_format::formatDateTime(l.updatedAt)));
        v->addWidget(
            profile::fieldRow(QString(), QStringLiteral("Partners"), QString::number(l.partnersCount.value_or(0))));
        v->addStretch(1);
        return profile::sidebarCard(content);
    }

    void buildColumns(const LeadDetails& l)
    {
        shownRecord = l;
        if (columnsHost) {
            stack->removeWidget(columnsHost);
            columnsHost->deleteLater();
        }
        columnsHost = new QWidget(stack);
        columnsHost->setObjectName(QStringLiteral("leadProfileColumns"));
        columnsHost->hide();
        auto* row = new QHBoxLayout(columnsHost);
        row->setContentsMargins(20, 16, 20, 16);
        row->setSpacing(16);
        // The side card stands under the identity card: the shell's window
        // leaves too little width for three columns and five tabs.
        auto* side = new QWidget;
        auto* sv = new QVBoxLayout(side);
        sv->setContentsMargins(0, 0, 0, 0);
        sv->setSpacing(16);
        sv->addWidget(buildLeft(l));
        sv->addWidget(buildRight(l));
        sv->addStretch(1);
        QWidget* sideArea = leadScrollColumn(side, columnsHost);
        sideArea->setFixedWidth(300);
        row->addWidget(sideArea);
        auto* middle = new QWidget;
        auto* mv = new QVBoxLayout(middle);
        mv->setContentsMargins(0, 0, 0, 0);
        mv->setSpacing(0);
        tabs = new DtTabStrip(
            { { QStringLiteral("Overview"), std::nullopt }, { QStringLiteral("Engagement"), std::nullopt },
                { QStringLiteral("Allocation"), std::nullopt }, { QStringLiteral("Activity Log"), std::nullopt },
                { QStringLiteral("Meeting"), std::nullopt } },
            tab,
            [this](int i) {
                tab = i;
                tabBodies->setCurrentIndex(i);
            },
            middle);
        mv->addWidget(tabs);
        tabBodies = new QStackedWidget(middle);
        tabBodies->addWidget(leadScrollColumn(buildOverview(l), tabBodies));
        tabBodies->addWidget(leadScrollColumn(buildEngagement(l), tabBodies));
        tabBodies->addWidget(leadScrollColumn(buildAllocation(l), tabBodies));
        tabBodies->addWidget(leadScrollColumn(buildLogs(), tabBodies));
        tabBodies->addWidget(buildMeeting(l));
        tabBodies->setCurrentIndex(tab);
        mv->addWidget(tabBodies, 1);
        row->addWidget(middle, 1);
        stack->insertWidget(int(LeadProfilePage::Columns), columnsHost);
    }

    void build()
    {
        q->setObjectName(QStringLiteral("leadProfileScreenDesktop"));
        auto* v = new QVBoxLayout(q);
        v->setContentsMargins(0, 0, 0, 0);
        stack = new QStackedWidget(q);
        auto* loading = profile::label(QStringLiteral("Loading…"), 14, 500, tokens::kSecondaryGrey, stack);
        loading->setObjectName(QStringLiteral("leadProfileLoading"));
        loading->setAlignment(Qt::AlignCenter);
        stack->addWidget(loading);
        columnsHost = new QWidget(stack);
        stack->addWidget(columnsHost);
        auto* notFound = new QWidget(stack);
        auto* nv = new QVBoxLayout(notFound);
        nv->addStretch(1);
        nv->addWidget(profile::emptyHint(QStringLiteral("person_off"), QStringLiteral("Lead not found")));
        nv->addStretch(1);
        stack->addWidget(notFound);
        v->addWidget(stack);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

LeadProfileScreenDesktop::LeadProfileScreenDesktop(
    LeadsController* controller, qint64 leadId, bool editPersonal, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = controller;
    d->id = leadId;
    d->editPersonal = editPersonal;
    d->build();
    if (controller) {
        core::onChange(controller->leadDetails.notifier(), d->lifetime, [this] { d->update(); });
        core::onChange(controller->isLeadLoading.notifier(), d->lifetime, [this] { d->update(); });
        core::onChange(controller->leadLogs.notifier(), d->lifetime, [this] {
            if (const auto r = d->record())
                d->buildColumns(*r), d->update();
        });
        controller->currentLeadId = leadId;
        refresh();
    }
    d->update();
}

LeadProfileScreenDesktop::~LeadProfileScreenDesktop()
{
    if (d->ctrl && d->ctrl->currentLeadId.peek() == d->id)
        d->ctrl->currentLeadId = std::nullopt;
}

void LeadProfileScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

LeadProfileScreenDesktop::Shown LeadProfileScreenDesktop::shown() const
{
    return Shown(d->stack->currentIndex());
}

qint64 LeadProfileScreenDesktop::leadId() const
{
    return d->id;
}

void LeadProfileScreenDesktop::refresh()
{
    if (!d->ctrl)
        return;
    QCoro::connect(d->ctrl->fetchLeadById(d->id), this, [] {});
    QCoro::connect(d->ctrl->fetchLeadLogs(d->id), this, [] {});
}

QStackedWidget* LeadProfileScreenDesktop::body() const
{
    return d->stack;
}

DtTabStrip* LeadProfileScreenDesktop::tabStrip() const
{
    return d->tabs;
}

QWidget* LeadProfileScreenDesktop::sectionEditButton(const QString& title) const
{
    for (QWidget* w : d->columnsHost->findChildren<QWidget*>())
        if (w->property("sectionTitle").toString() == title)
            return w->findChild<QWidget*>(QStringLiteral("sectionEdit"));
    return nullptr;
}

QString LeadProfileScreenDesktop::shownValue(const QString& label) const
{
    for (QWidget* w : d->columnsHost->findChildren<QWidget*>())
        if (w->property("fieldLabel").toString() == label) {
            const QList<QLabel*> labels = w->findChildren<QLabel*>();
            return labels.isEmpty() ? QString() : labels.last()->text();
        }
    return {};
}
