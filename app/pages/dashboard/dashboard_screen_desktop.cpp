/*
 * Builds the desktop dashboard page, a scrolling column with a greeting header, a row of counters
 * and a grid of cards, and registers it as a home screen. The constructor obtains the controllers
 * first, because the sections that show figures take them as bare pointers and then follow them on
 * their own. The page itself updates only its greeting, once while it is built and again when the
 * account changes. Registration runs during static initialisation and also hands over a function
 * that loads the header's fonts ahead of the first build.
 */
#include "pages/dashboard/dashboard_screen_desktop.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/account_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/task_controller.h"
#include "core/service_locator.h"
#include "pages/shared/performance/dashboard_date_filter_popup.h"
#include "pages/dashboard/dashboard_look.h"
#include "pages/dashboard/dashboard_recent_tasks.h"
#include "pages/dashboard/dashboard_sections.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/home_tabs.h"
#include "utils/design_tokens.h"
#include "utils/shared_pref.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTime>
#include <QVBoxLayout>

namespace {

template <class T> T* ensure()
{
    // Creates the controller on first need and hands its ownership to the locator; callers get a
    // bare pointer and must not delete it. A second call finds the registered object, so the page
    // shares it with other users of the locator. T needs a default constructor.
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<T>())
        locator.put(std::make_unique<T>());
    return locator.find<T>();
}

} // namespace

DashboardScreenDesktop::DashboardScreenDesktop(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardScreenDesktop"));
    m_controller = ensure<DashboardController>();
    TaskController* tasks = ensure<TaskController>();
    m_lifetime.start(tasks->options.loadAssignableUsersOnce());

    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    // The body follows the width of the view, which lets the grid's stretched columns share the
    // window instead of staying at their hinted sizes.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    dt::styleScrollBars(scroll);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("dashboardBody"));
    scroll->setWidget(body);
    // The content fills the view whole: the view filling it first was a
    // page-sized fill more at every paint.
    scroll->viewport()->setAutoFillBackground(false);
    auto* col = box::column(body, QMargins(24, 20, 24, 24), 14);

    // The header.
    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* line = new QHBoxLayout;
    // Greeting and name are two labels because their weights differ. With no spacing between them,
    // the ", " that refreshGreeting appends is the only gap.
    line->setSpacing(0);
    m_greeting = dt::label(QString(), 22, 400, tokens::kTextOnSurface, body);
    m_greeting->setTextFormat(Qt::PlainText);
    m_greeting->setObjectName(QStringLiteral("dashboardGreeting"));
    m_name = dt::label(QString(), 22, 700, tokens::kTextOnSurface, body);
    // The name is user data: under QLabel's default automatic format, one that looks like markup
    // would be rendered as such.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setObjectName(QStringLiteral("dashboardName"));
    line->addWidget(m_greeting);
    line->addWidget(m_name);
    line->addStretch(1);
    texts->addLayout(line);
    QLabel* sub = dt::label(QStringLiteral("Your Sales Performance Overview"), 13, 400, tokens::kSecondaryGrey, body);
    texts->addWidget(sub);
    header->addLayout(texts, 1);
    auto* analytics = new DtSecondaryButton(
        QStringLiteral("insights"), QStringLiteral("Daily Analytics"),
        [] {
            contact_links::openPage(
                QStringLiteral("DashboardAnalyticsScreenDesktop"), QStringLiteral("Dashboard Analytics"));
        },
        38, body);
    analytics->setObjectName(QStringLiteral("dailyAnalytics"));
    header->addWidget(analytics, 0, Qt::AlignVCenter);
    header->addSpacing(10);
    m_filter = new DashboardDateFilterButton(m_controller, body);
    header->addWidget(m_filter, 0, Qt::AlignVCenter);
    col->addLayout(header);
    // The account controller is optional. The hook comes after both labels are made, because
    // refreshGreeting writes to them without a check.
    if (auto* account = core::find<AccountController>())
        account->account.changes(m_lifetime, [this](const auto&) { refreshGreeting(); });
    // The labels were made empty; this call fills them even when there is no account controller to
    // report a change.
    refreshGreeting();

    col->addWidget(createDashboardStatsRow(m_controller, body));

    // Three cards of one width and height, then the team and the tasks,
    // the tasks as wide as the third card above.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(14);
    for (int i = 0; i < 3; ++i)
        grid->setColumnStretch(i, 1);
    grid->addWidget(createDashboardPipelineSection(m_controller, body), 0, 0);
    grid->addWidget(createDashboardSourcesSection(m_controller, body), 0, 1);
    grid->addWidget(createDashboardQuickActions(body), 0, 2);
    // The team card spans columns 0 and 1. In a grid 928 px wide each column gets (928 - 28) / 3 =
    // 300, so this card is 614 wide and the tasks beside it 300, unless a minimum width asks for
    // more.
    grid->addWidget(createDashboardTeamSection(
                        m_controller,
                        [] {
                            contact_links::openPage(
                                QStringLiteral("TeamPerformanceScreenDesktop"), QStringLiteral("Team Performance"));
                        },
                        body),
        1, 0, 1, 2);
    grid->addWidget(createDashboardRecentTasks(m_controller, tasks, body), 1, 2);
    col->addLayout(grid);
    col->addStretch(1);
}

void DashboardScreenDesktop::refreshGreeting()
{
    std::optional<QString> accountName;
    if (auto* account = core::find<AccountController>(); account && account->account.peek()) {
        // The record loaded is the business's: for an administrator of
        // another's business it names its owner, who is not the one greeted.
        const AccountModel& record = *account->account.peek();
        const QString own = Session::userEmail.trimmed();
        const QString of = record.email.value_or(QString()).trimmed();
        // Only two known and different emails hold the account name back; displayName then turns
        // to the stored user name. If either is blank, nothing shows the record to be someone
        // else's, and its name is used.
        if (own.isEmpty() || of.isEmpty() || own.compare(of, Qt::CaseInsensitive) == 0)
            accountName = record.fullName();
    }
    // The hour is read anew at each call, so the greeting is right for the moment of the call.
    m_greeting->setText(dashboard_look::greeting(app_clock::now().time().hour()) + QStringLiteral(", "));
    m_name->setText(shown_text::forLabel(dashboard_look::displayName(accountName, Session::userName), 1));
}

QWidget* createDashboardScreenDesktop(QWidget* parent)
{
    return new DashboardScreenDesktop(parent);
}

namespace {
// Ahead of the screen's first build (hometabs::prepareScreens, while the
// splash waits).
void prepareDashboardScreenDesktop()
{
    // The header's faces: the greeting's emoji comes from a colour font of
    // its own, some 20 ms to load on its first use.
    const QFontMetricsF greeting(dt::font(22, 400));
    // The width is thrown away: measuring the text is what makes Qt find and load the emoji's
    // font. The greeting of the current hour is measured, since it is the one about to be shown.
    static_cast<void>(greeting.horizontalAdvance(dashboard_look::greeting(app_clock::now().time().hour())));
    dt::prepareFont(dt::font(22, 700));
}

// The home area shows this screen under its "dashboard" tab.
const bool kDashboardScreenRegistered = [] {
    // This runs while static objects are initialised, before there is a QApplication. Building
    // widgets and loading fonts must therefore wait, and both are passed as functions to be called
    // later.
    hometabs::registerScreen(
        QStringLiteral("dashboard"), [](QWidget* parent) { return createDashboardScreenDesktop(parent); },
        prepareDashboardScreenDesktop);
    return true;
}();
} // namespace
