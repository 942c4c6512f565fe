/*
 * Shows the recurring schedules as cards, with a button for a new one, and fetches them when the
 * tab is built with none at hand. The controller holds the schedules, the loading flag and the
 * error; a watch turns these into one of four stacked pages and refills the cards. A card opens
 * the schedule route with its own schedule as argument, while the two "New schedule" buttons open
 * the same route without one. The card's switch sends its change through the controller, not
 * through the tab.
 */
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/find_leads/find_leads_controller.h"
#include "core/navigator.h"
#include "pages/find_leads/tabs/find_leads_tabs.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "utils/app_clock.h"
#include "utils/locale_format.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace find_leads_ui;

namespace {

// "14:05:00" as "02:05 PM"; a text that is no time stays as it is.
QString twelveHour(const QString& runTime)
{
    // Only the first two parts are used, so seconds are dropped: "14:05:00" gives 14 and 5. With
    // fewer than two parts nothing is parsed and both flags stay false.
    const QStringList parts = runTime.split(u':');
    bool hOk = false;
    bool mOk = false;
    const int h = parts.size() >= 2 ? parts[0].toInt(&hOk) : 0;
    const int m = parts.size() >= 2 ? parts[1].toInt(&mOk) : 0;
    const QTime t(h, m);
    // The flags are needed besides isValid(): "noon" leaves h and m at 0, which is a valid
    // midnight, and would otherwise be shown as 12:00 AM. "25:00" parses but is no valid time, so
    // it too comes back unchanged.
    if (!hOk || !mOk || !t.isValid())
        return runTime;
    // The date is just a carrier for the time, as the pattern prints hours and minutes alone.
    return locale_format::format(QDateTime(QDate(2000, 1, 1), t), u"hh:mm a");
}

// One schedule as a tappable tile with its own switch. The card is a snapshot of `s`: nothing in
// it watches the controller, and a changed schedule shows once the tab's list is filled again.
class ScheduleCard : public RouteTile {
public:
    ScheduleCard(const FindLeadsScheduleModel& s, FindLeadsController* c)
        : RouteTile(
            QStringLiteral("findLeadsScheduleCard"), QStringLiteral("/find-leads/schedule"), QVariant::fromValue(s))
    {
        QVBoxLayout* col = column();
        // The name (ending in "…" when long) beside the switch, its badges
        // under it: the card is as narrow as a phone.
        auto* head = new QHBoxLayout;
        QLabel* name
            = text(s.name.isEmpty() ? QStringLiteral("Unnamed Schedule") : s.name, 14, 600, tokens::kTextOnSurface);
        profile::elide(name);
        head->addWidget(name, 1);
        auto* badges = new QHBoxLayout;
        badges->setSpacing(6);
        badges->addWidget(badge(s.frequency, tokens::kBrandBlue));
        badges->addWidget(badge(s.userIcpName, tokens::kPendingOrange));
        badges->addStretch(1);
        QAbstractButton* sw = nullptr;
        // The click handler outlives this constructor, so it keeps a guarded pointer and a copy of
        // the id rather than the reference `s`.
        const QPointer<FindLeadsController> guard = c;
        const qint64 id = s.id;
        // switchRow gets an empty callback and hands the button back through `sw`; the click
        // connection below takes the callback's place. As the row has no title, the accessible
        // name is set by hand.
        QWidget* row = switchRow(QString(), QString(), s.active, {}, &sw);
        sw->setObjectName(QStringLiteral("scheduleActiveSwitch"));
        sw->setAccessibleName(QStringLiteral("Active"));
        // Clicks only: the list's own updates must not send anything.
        connect(sw, &QAbstractButton::clicked, sw, [guard, id](bool on) {
            // The change runs on the controller's lifetime, not the card's or the tab's, so it
            // does not hang on this card, which a refill of the list may replace.
            if (guard)
                guard->lifetime().start(guard->toggleScheduleActive(id, on));
        });
        head->addWidget(row);
        col->addLayout(head);
        col->addLayout(badges);
        col->addWidget(dt::horizontalDivider(this));
        auto* figures = new QHBoxLayout;
        figures->addWidget(
            figureTile(QStringLiteral("schedule"), twelveHour(s.runTime), QStringLiteral("Run Time")), 1);
        figures->addWidget(vSep());
        figures->addWidget(figureTile(QStringLiteral("person_add"), QString::number(s.cap), QStringLiteral("Cap")), 1);
        figures->addWidget(vSep());
        figures->addWidget(figureTile(QStringLiteral("check_circle_outline"), QString::number(s.lastFound),
                               QStringLiteral("Last Found")),
            1);
        figures->addWidget(vSep());
        figures->addWidget(
            figureTile(s.notify ? QStringLiteral("notifications_active") : QStringLiteral("notifications_off"),
                s.notify ? QStringLiteral("On") : QStringLiteral("Off"), QStringLiteral("Notify")),
            1);
        col->addLayout(figures);
        col->addWidget(dt::horizontalDivider(this));
        // lastRunAt is optional and is dereferenced only when set; a schedule that has not run yet
        // reads "Last run: Never".
        col->addWidget(text(QStringLiteral("Last run: ")
                + (s.lastRunAt ? locale_format::format(app_clock::local(*s.lastRunAt), u"dd MMM yyyy, hh:mm a")
                               : QStringLiteral("Never")),
            12, 400, tokens::kTextMuted));
    }
};

// The page with the schedules and their loading, empty and failed states. It holds no schedule
// data of its own, so whatever changes the controller's list redraws the cards here.
class SchedulerTab : public QWidget {
public:
    SchedulerTab(FindLeadsController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("findLeadsScheduler"));
        auto* col = box::column(this, QMargins(0, 0, 0, 0));
        auto* bar = new QHBoxLayout;
        bar->addWidget(text(QStringLiteral("Scheduled runs"), 16, 600, tokens::kTextOnSurface), 1);
        auto* add = new DtPrimaryButton(QStringLiteral("add"), QStringLiteral("New schedule"),
            [] { core::Navigator::instance().to(QStringLiteral("/find-leads/schedule")); });
        add->setObjectName(QStringLiteral("scheduleAdd"));
        bar->addWidget(add);
        col->addLayout(bar);
        auto* states = new QStackedWidget;
        // The order in which pages are added sets the numbers the watch uses: 0 loading, 1 empty,
        // 2 list, 3 failed. A new page belongs at the end, or those numbers must change with it.
        states->addWidget(loadingView(QStringLiteral("Loading schedules…")));
        EmptyStateWidget::Options none;
        none.description = QStringLiteral("Scheduled runs will appear here.");
        none.buttonText = QStringLiteral("New schedule");
        none.onButtonPressed = [] { core::Navigator::instance().to(QStringLiteral("/find-leads/schedule")); };
        states->addWidget(new EmptyStateWidget(QStringLiteral("No schedules yet"), none));
        auto* listPage = new QWidget;
        auto* listCol = box::column(listPage, QMargins(0, 0, 0, 0));
        // A failed load is never "No schedules yet": its reason with
        // Refresh, in place of the schedules or over the ones kept.
        const auto retry = [this] {
            // The controller may be gone by the time Refresh is pressed.
            if (m_c)
                m_lifetime.start(m_c->fetchSchedules());
        };
        // Added before the rows so that the band sits above the scrolling list and stays in view
        // while the cards scroll.
        const DtLoadFailure failedBand = DtLoadFailure::make(listPage, DtLoadFailure::Kind::Band, retry);
        listCol->addWidget(failedBand.box);
        LazyColumn* rows = scrollingRows(listPage, listCol);
        states->addWidget(listPage);
        const DtLoadFailure failedPage = DtLoadFailure::make(nullptr, DtLoadFailure::Kind::Page, retry);
        states->addWidget(failedPage.box);
        col->addWidget(states, 1);
        // Schedules already held are shown at once without a new request, and a load already under
        // way is not doubled. An empty list is fetched again each time the tab is built, since it
        // looks the same as one not loaded yet.
        if (m_c->schedules.peek().isEmpty() && !m_c->isLoadingSchedules.peek())
            m_lifetime.start(m_c->fetchSchedules());
        core::watch(m_lifetime, [this, states, rows, failedBand, failedPage] {
            const QList<FindLeadsScheduleModel>& list = m_c->schedules.value();
            const bool loading = m_c->isLoadingSchedules.value();
            // While a load runs the last error is treated as none, so a retry takes the message
            // away at once.
            const QString error = loading ? QString() : m_c->schedulesError.value();
            failedPage.setText(error);
            failedBand.setText(error);
            failedBand.box->setVisible(!error.isEmpty());
            // Held schedules win over loading and error. With no schedules and a finished, failed
            // load the page is 3; with three schedules and the same error it is 2, with the band
            // above the cards.
            if (list.isEmpty())
                states->setCurrentIndex(loading ? 0 : error.isEmpty() ? 1 : 3);
            else
                states->setCurrentIndex(2);
            // This runs for an empty list as well, so cards of schedules that are gone do not
            // linger behind the other pages.
            fillRows(rows, list, [this](const FindLeadsScheduleModel& s) { return new ScheduleCard(s, m_c); });
        });
    }

private:
    // A guarded pointer that does not own the controller.
    QPointer<FindLeadsController> m_c;
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* createSchedulerTab(FindLeadsController* controller, QWidget* parent)
{
    // The controller must not be null, as the constructor reads its schedules straight away. The
    // parent, if given, owns the returned widget.
    return new SchedulerTab(controller, parent);
}
