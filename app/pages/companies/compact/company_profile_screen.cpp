/*
 * Shows one company out of the single record that the shared CompaniesController holds, and
 * decides between four bodies by comparing that record's id with the page's own. ask() starts the
 * loads, wantedState() derives the body from the flags and the controller, and rebuild() draws it
 * when it differs from the present one or when forced. Changes in the controller reach rebuild()
 * through bodyHost.queue(), and only while the page is visible; showEvent() makes up for what was
 * skipped. buildProfile() puts the header and the three tabs together, with the tabs' content
 * coming from compact_company.
 */
#include "pages/companies/compact/company_profile_screen.h"

#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/email_button/email_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/shimmers/contact_detail_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/companies_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/company/company_details.h"
#include "pages/companies/compact/company_profile_tabs.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/methods.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "pages/shared/records/compact_record_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace compact_company_profile_screen {

// Finds the registered controller or registers a new one, so pages that come through here work on
// the same held record. This is why a page must check whose record it is before it draws it.
CompaniesController* sharedCompanies()
{
    if (auto* c = core::find<CompaniesController>())
        return c;
    return core::ServiceLocator::instance().put(std::make_unique<CompaniesController>());
}

} // namespace compact_company_profile_screen

struct CompanyProfileScreen::Private {
    CompanyProfileScreen* q = nullptr;
    std::optional<qint64> id;
    QPointer<CompaniesController> c;
    QVBoxLayout* layout = nullptr;
    ScreenBody bodyHost;
    QString state;
    bool asked = false; // a load of the page's company was started
    bool inFlight = false; // and has not ended
    QPointer<TabController> tabs;
    core::Lifetime lifetime;

    // The controller has room for one record, which may be another company's: on the page of
    // company 12 a held record 15 gives false. A page without an id never owns a record. The
    // controller is read unchecked and must be alive.
    bool holdsOwn() const
    {
        const auto& held = c->companyDetails.peek();
        return held && id && held->id == *id;
    }

    // The one way the page loads: when it shows without its record, and on
    // Retry. A failed load waits for the user; nothing asks again on its own.
    void ask()
    {
        // Retry and showEvent() can both come here while a load is running; inFlight keeps that
        // from starting a second one.
        if (!id || !c || inFlight)
            return;
        // Both flags are set before the fetch is called, because a QCoro task starts running at
        // once and wantedState() must already see a load under way.
        asked = true;
        inFlight = true;
        const qint64 want = *id;
        // inFlight is cleared even on a hidden page; left set, it would hold the page in "loading"
        // and block every later ask(). Only the redraw waits for the page to be visible.
        lifetime.then(c->fetchCompanyById(want), [this] {
            inFlight = false;
            if (q->isVisible())
                bodyHost.queue(false);
        });
        // The logs load alongside and have no part in inFlight, so the profile can appear before
        // they have arrived. The tabs watch the controller's log fields themselves.
        lifetime.start(c->fetchCompanyLogs(want));
        // Brings up the skeleton right after Retry, where the state goes from "error" to
        // "loading".
        bodyHost.queue(false);
    }

    // The page's own record is tested before any loading flag, so a reload after an edit leaves
    // the profile on screen instead of falling back to the skeleton. A page that has not asked yet
    // counts as loading, not as failed. "error" is what remains: asked, ended, and still no record
    // of this id.
    QString wantedState() const
    {
        if (!id)
            return QStringLiteral("invalid");
        if (holdsOwn())
            return QStringLiteral("profile");
        if (!asked || inFlight || c->isLoadingDetails.peek())
            return QStringLiteral("loading");
        return QStringLiteral("error");
    }

    void rebuild(bool force)
    {
        const QString next = wantedState();
        // Drawing the same state again would throw away the built tabs for nothing. Force is for
        // the case where the state is the same but the record behind it is new. The state starts
        // out empty, so the first call always draws.
        if (next == state && !force)
            return;
        state = next;
        if (next == QLatin1String("invalid"))
            bodyHost.show(bodyHost.underBackBar(
                compact_record_screen::centredNote(QStringLiteral("Invalid company id"), "invalidCompanyId")));
        else if (next == QLatin1String("loading"))
            bodyHost.show(bodyHost.underBackBar(new ContactDetailShimmer));
        else if (next == QLatin1String("profile"))
            bodyHost.show(buildProfile(*c->companyDetails.peek()));
        else {
            // A failure, never "no data": its reason and Retry.
            const QString why = c->errorMessage.peek();
            // The controller's own reason is shown when it gives one, and the general text
            // otherwise.
            bodyHost.show(bodyHost.underBackBar(compact_list::FailureLine::page(
                why.isEmpty() ? QStringLiteral("Failed to load company details") : why, [this] { ask(); })));
        }
    }

    QWidget* buildProfile(const CompanyDetailsModel& record);
};

// Runs only in the "profile" state, which guarantees that id is set and that the record belongs to
// it. The record is a reference into the controller and is valid only until the held details are
// replaced; what has to last longer, such as the e-mail in the copy handler, is captured by value.
QWidget* CompanyProfileScreen::Private::buildProfile(const CompanyDetailsModel& record)
{
    const QString name = StringCasing(record.companyName.trimmed());
    const QString email = compact_company::primaryEmail(record);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("companyProfileHeader"));
    auto* hv = box::column(header, QMargins(16, 8, 16, 8), 6);
    // The expanded area is as tall as the window asks; its content stands in
    // its middle, not at its top over an empty band.
    hv->addStretch(1);
    CircularCommonWidget::Options a;
    a.name = name;
    a.radius = 32;
    a.profilePictureUrl = CompaniesController::getFaviconUrl(record.website);
    auto* avatar = new CircularCommonWidget(a, header);
    avatar->setObjectName(QStringLiteral("companyProfileAvatar"));
    hv->addWidget(avatar, 0, Qt::AlignHCenter);
    QLabel* title = profile::label(name, 18, 600, tokens::kTextOnSurface);
    title->setObjectName(QStringLiteral("companyProfileName"));
    title->setAlignment(Qt::AlignCenter);
    hv->addWidget(title);
    // The e-mail line and the button further down depend on the same text, so a company without an
    // e-mail shows neither.
    if (!email.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->addStretch(1);
        QLabel* mail = profile::label(email, 13, 400, tokens::kSecondaryGrey);
        mail->setObjectName(QStringLiteral("companyProfileEmail"));
        line->addWidget(mail);
        auto* copy = new QPushButton(header);
        copy->setObjectName(QStringLiteral("copyEmail"));
        copy->setFlat(true);
        copy->setFixedSize(24, 24);
        copy->setToolTip(QStringLiteral("Copy"));
        QLabel* glyph = profile::icon(QStringLiteral("content_copy"), 14, tokens::kSecondaryGrey, copy);
        // The icon lies on top of the button and would otherwise take the click meant for it.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centres the icon: (24 - 14) / 2 = 5.
        glyph->move(5, 5);
        QObject::connect(copy, &QPushButton::clicked, copy, [email] {
            QGuiApplication::clipboard()->setText(email);
            customSnackBar(QStringLiteral("Copied to clipboard"), ToastType::success);
        });
        line->addWidget(copy);
        line->addStretch(1);
        hv->addLayout(line);
    }
    if (!record.website.trimmed().isEmpty()) {
        QLabel* site = profile::label(record.website.trimmed(), 12, 400, tokens::kBrandBlue);
        site->setObjectName(QStringLiteral("companyProfileWebsite"));
        site->setAlignment(Qt::AlignCenter);
        hv->addWidget(site);
    }
    QLabel* active = profile::label(QStringLiteral("Active"), 12, 600, tokens::kActiveGreen);
    active->setObjectName(QStringLiteral("companyProfileActive"));
    active->setAlignment(Qt::AlignCenter);
    hv->addWidget(active);
    if (!email.isEmpty()) {
        auto* button = new EmailButton(email, name, header);
        button->setObjectName(QStringLiteral("companyEmailButton"));
        hv->addWidget(button, 0, Qt::AlignHCenter);
    }
    hv->addStretch(1);

    // Measured when the profile is built. A page that is not yet inside a window is its own
    // window() in Qt, so then its own height counts.
    const int height = q->window() ? q->window()->height() : 724;
    compact_record_screen::Frame frame { QStringLiteral("companyProfile"), name, expandedHeight(height), header, {},
        { QStringLiteral("Overview"), QStringLiteral("Associated Contacts"), QStringLiteral("Activity Logs") },
        [this, &record](QWidget* pages) {
            // The pages must stand in the order of the titles above, since a title and its page
            // are matched only by position.
            return QList<QWidget*> { compact_company::overviewTab(record, *id, c, pages),
                compact_company::associatedContactsTab(record, *id, c, pages),
                compact_company::activityLogsTab(*id, c, pages) };
        },
        {} };
    frame.whiteUnderTabs = false;
    return compact_record_screen::build(frame, q, tabs);
}

CompanyProfileScreen::CompanyProfileScreen(std::optional<qint64> id, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("companyProfileScreen"));
    d->q = this;
    d->id = id;
    d->c = compact_company_profile_screen::sharedCompanies();
    d->layout = box::column(this, QMargins(0, 0, 0, 0), 0);
    // Attached before ask() and rebuild(), which both go through bodyHost.
    d->bodyHost.attach(this, d->layout, [this](bool force) { d->rebuild(force); });
    // A page covered by another reacts to nothing; it catches up when shown.
    d->c->isLoadingDetails.changes(d->lifetime, [this](const bool&) {
        if (isVisible())
            d->bodyHost.queue(false);
    });
    d->c->companyDetails.changes(d->lifetime, [this](const std::optional<CompanyDetailsModel>& next) {
        if (!isVisible())
            return;
        // A new record of this company (a save, an allocation) is drawn again.
        const bool own = next && d->id && next->id == *d->id;
        // Forced only if the record is this page's and the profile is already drawn, because the
        // state stays "profile" then and rebuild() would skip it. On the way from "loading" to
        // "profile" the changed state is enough.
        d->bodyHost.queue(own && d->state == QLatin1String("profile"));
    });
    // A record already held for this id is drawn at once, without a request.
    if (!d->holdsOwn())
        d->ask();
    // The page is not visible yet, so the handlers above do nothing; this direct call gives it its
    // first body.
    d->rebuild(false);
}

CompanyProfileScreen* CompanyProfileScreen::fromArguments(const QVariant& arguments, QWidget* parent)
{
    return new CompanyProfileScreen(compact_record_screen::routeId(arguments), parent);
}

CompanyProfileScreen::~CompanyProfileScreen() = default;

// One of "invalid", "loading", "profile" or "error", as last set by rebuild(); never empty, as the
// constructor draws once.
QString CompanyProfileScreen::bodyState() const
{
    return d->state;
}

// Null until a profile has been built, and null again once that controller is destroyed.
TabController* CompanyProfileScreen::tabController() const
{
    return d->tabs;
}

// The lower the window, the taller the header, with each limit belonging to the next step: 699
// gives 380, 700 and 819 give 360, and 820 gives 340.
int CompanyProfileScreen::expandedHeight(int windowHeight)
{
    if (windowHeight < 700)
        return 380;
    if (windowHeight < 820)
        return 360;
    return 340;
}

void CompanyProfileScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the page was not covered by another one then and has nothing to catch up on.
    if (event->spontaneous())
        return;
    // Shown again over another company's record: its own is asked for.
    if (!d->holdsOwn() && d->state != QLatin1String("error"))
        d->ask();
    // Changes that arrived while the page was hidden were dropped by the handlers, so the state is
    // worked out again here.
    d->bodyHost.queue(false);
}

void CompanyProfileScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}
