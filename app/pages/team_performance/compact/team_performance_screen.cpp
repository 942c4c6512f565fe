/*
 * Shows the team as a phone-width list of painted cards and keeps it in step with the dashboard's
 * team list state. The constructor builds the frame's widgets, gives the frame one sync closure,
 * subscribes to the state and runs the closure once. From then on typing, pull to refresh and
 * load-more go to the controller, and changes of the state come back through the frame as another
 * sync. Sync alone decides whether the search bar, empty state and count are visible, and it
 * rebuilds the cards only when the frame reports changed rows.
 */
#include "pages/team_performance/compact/team_performance_screen.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/team_performance_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/performance/team_performance_table.h"
#include "utils/design_tokens.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// One member: avatar, name and leads at the left; win rate and won deals,
// or "-NA-" without deals, at the right.
class TeamPerformanceListTile : public QWidget {
public:
    // The tile keeps its own copy of the member, so it can go on painting after the list has
    // replaced its rows. It never updates itself: new figures need a new tile.
    TeamPerformanceListTile(const TeamMember& m, QWidget* parent)
        : QWidget(parent)
        , m_member(m)
    {
        setObjectName(QStringLiteral("teamPerformanceTile"));
        setFixedHeight(72);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, rect(), 8, tokens::color(tokens::kWhite), tokens::color(tokens::kBorderGrey));
        const int pad = 12;
        // With the fixed height of 72 the circle spans y 16 to 56, which leaves equal room above
        // and below.
        const QRect avatar(pad, (height() - 40) / 2, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(team_performance::avatarColor(m_member.id));
        p.drawEllipse(avatar);
        p.setPen(tokens::color(tokens::kWhite));
        p.setFont(dt::font(15, 600));
        // Takes the first letter of at most two words: "mary ann lee" gives "MA", "Priya" gives
        // "P". Skipping empty parts keeps double spaces from using up a word, and a blank name
        // falls back to "?".
        QString initials;
        for (const QString& part : m_member.name.split(u' ', Qt::SkipEmptyParts).mid(0, 2))
            initials += part.left(1).toUpper();
        p.drawText(avatar, Qt::AlignCenter, initials.isEmpty() ? QStringLiteral("?") : initials);

        // The text is split at two thirds of the width. On a 360 wide tile the avatar's last pixel
        // is 51, so the name starts at 61 and has 179 pixels up to 240; the right column then runs
        // from 240 to 348.
        const int left = avatar.right() + 10;
        const int leftRoom = width() * 2 / 3 - left;
        p.setFont(dt::font(16, 600));
        p.setPen(tokens::color(tokens::kTextOnSurface));
        p.drawText(QRect(left, 14, leftRoom, 22), Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(p.fontMetrics(), m_member.name, Qt::ElideRight, leftRoom));
        p.setFont(dt::font(12));
        p.setPen(tokens::color(tokens::kSecondaryGrey));
        p.drawText(QRect(left, 38, leftRoom, 18), Qt::AlignLeft | Qt::AlignVCenter,
            figure::countText(m_member.leads) + QStringLiteral(" Leads"));

        const QRect right(width() * 2 / 3, 0, width() / 3 - pad, height());
        // Unknown deals and a known count of zero are different cases with different texts. Both
        // return before the win rate is drawn, and both use the grey pen still set from the leads
        // line.
        if (!m_member.dealsKnown()) {
            p.setFont(dt::font(13, 500));
            p.drawText(right, Qt::AlignRight | Qt::AlignVCenter, QString(figure::kNoFigure));
            return;
        }
        if (m_member.dealsCreated == 0) {
            p.setFont(dt::font(13, 500));
            p.drawText(right, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("-NA-"));
            return;
        }
        p.setFont(dt::font(16, 600));
        p.setPen(team_performance::winRateColor(m_member.winRate));
        p.drawText(QRect(right.left(), 14, right.width(), 22), Qt::AlignRight | Qt::AlignVCenter,
            team_performance::winRateText(m_member.winRate));
        p.setFont(dt::font(12));
        p.setPen(tokens::color(tokens::kSecondaryGrey));
        p.drawText(QRect(right.left(), 38, right.width(), 18), Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("%1/%2 Deals").arg(m_member.dealsWon).arg(m_member.dealsCreated));
    }

private:
    TeamMember m_member;
};

} // namespace

struct TeamPerformanceScreen::Private {
    QPointer<TeamPerformanceController> c;
    TextEditingController* search = nullptr;
    compact_list::Frame f;
    QWidget* emptyHost = nullptr;
    // The newline makes the first comparison with an empty search unequal. Starting from an empty
    // string, a first sync without members would count the empty state as already made and leave
    // its host blank.
    QString emptyFor = QStringLiteral("\n"); // the search the empty state was made for
    // Declared last and therefore destroyed first, so the subscriptions end while the frame their
    // callbacks use still exists.
    core::Lifetime lifetime;
};

TeamPerformanceScreen::TeamPerformanceScreen(TeamPerformanceController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("teamPerformanceScreen"));
    d->c = controller;
    d->search = new TextEditingController(this);
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    v->addWidget(CustomAppBar::secondary(
        QStringLiteral("Team Performance"), {}, [] { core::Navigator::instance().back(); }, true, this));
    auto* body = new QWidget(this);
    v->addWidget(body, 1);
    // The closures below hold this guarded pointer because they can run after the controller is
    // gone; each one checks it before use.
    QPointer<TeamPerformanceController> c(controller);
    compact_list::Frame& f = d->f;
    f.build(
        body,
        [this, c] {
            // The screen is the context of the continuation, so a refresh that finishes after the
            // screen has been destroyed does not touch the frame.
            if (c)
                QCoro::connect(c->onRefresh(), this, [this] { d->f.refresh.refreshCompleted(true); });
        },
        [this, c] {
            if (!c)
                return;
            // The awaited flag tells whether further pages may follow: true ends this load and
            // leaves the next one possible, false marks the list as exhausted.
            QCoro::connect(c->onLoading(), this, [this](bool more) {
                if (more)
                    d->f.refresh.loadComplete();
                else
                    d->f.refresh.loadNoData();
            });
        });
    f.search = f.makeSearch(d->search,
        [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        },
        {});
    f.search->setObjectName(QStringLiteral("teamPerformanceSearch"));
    // Widgets stack in the order they are added from here on. Sync only shows and hides them, so
    // changing this order changes the screen.
    f.layout->addWidget(f.search);
    f.shimmer = new TeamListShimmer(10, f.column);
    f.layout->addWidget(f.shimmer);
    f.addFailure([this, c] {
        if (c)
            QCoro::connect(c->onRefresh(), this, [] {});
    });
    d->emptyHost = new QWidget(f.column);
    box::column(d->emptyHost, { 0, 0, 0, 0 });
    f.layout->addWidget(d->emptyHost);
    f.addCount([c] { return c ? QString::number(c->totalTeamCount()) : QStringLiteral("0"); },
        QStringLiteral("Team Performance"));
    f.count->setObjectName(QStringLiteral("teamPerformanceCount"));
    f.addRows();
    useThinScrollBars(this);

    // Works out everything visible from one reading of the list state, so it can be run again at
    // any time. Without a controller or dashboard it leaves the screen as it is.
    f.sync = [this] {
        if (!d->c)
            return;
        TeamPerformanceController* ctrl = d->c;
        DashboardController* dash = ctrl->dashboard();
        if (!dash)
            return;
        const core::ListState<TeamMember>& state = dash->team.state;
        const QString query = state.searchText.peek();
        const bool loading = state.isLoading.peek();
        // This looks at the rows held before the search, while the filtered list below is what the
        // search leaves. The difference lets a search without a match be told from a team that has
        // no rows at all.
        const bool none = state.rows.peek().isEmpty();
        const bool failed = !state.error.peek().isEmpty();
        const QList<TeamMember> rows = ctrl->filteredTeamMembers();
        d->f.showState(state);
        // Without a query the bar is hidden during loading and when there is nothing to search.
        // Once a query exists it stays, since otherwise a search without results would take away
        // the field needed to clear it.
        d->f.search->setVisible(!(query.isEmpty() && (loading || none)));
        // A failed load says why above: it is never "No Team Members found".
        const bool empty = !(loading && none) && rows.isEmpty() && !(failed && none);
        // The title quotes the query, so the widget is made again only when the query differs from
        // the one it was built for; other syncs just toggle its host.
        if (empty && d->emptyFor != query) {
            d->emptyFor = query;
            // Deleting a layout item does not delete the widget it holds, so both are deleted.
            while (QLayoutItem* item = d->emptyHost->layout()->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            EmptyStateWidget::Options o;
            o.imagePath = QStringLiteral(":/assets/svg/lead_tab.svg");
            o.isPrimaryBtnShow = false;
            o.isSecondaryBtnShow = false;
            o.description = query.isEmpty() ? QStringLiteral("There are no team members to display at the moment.")
                                            : QStringLiteral("Try searching with a different name.");
            auto* e = new EmptyStateWidget(query.isEmpty() ? QStringLiteral("No Team Members found")
                                                           : QStringLiteral("No results for '") + query + u'\'',
                o, d->emptyHost);
            e->setObjectName(QStringLiteral("teamPerformanceEmpty"));
            e->setMinimumHeight(420);
            d->emptyHost->layout()->addWidget(e);
        }
        d->emptyHost->setVisible(empty);
        d->f.count->setVisible(!loading && !rows.isEmpty());
        // The visibility above is settled on every sync, but the cards are replaced only for
        // changed rows, which spares needless widget creation.
        if (!d->f.changedRows(rows, false, {}))
            return;
        d->f.clearRows();
        for (const TeamMember& m : rows) {
            d->f.rowsLayout->addWidget(new TeamPerformanceListTile(m, d->f.rows));
            d->f.rowsLayout->addSpacing(8);
        }
    };
    // The controller must not be null when the screen is constructed; the guarded pointers only
    // cover its later destruction.
    if (DashboardController* dash = controller->dashboard()) {
        d->f.watch(dash->team.state, d->lifetime);
        // The rows are invalidated before the sync is queued, so that run rebuilds the cards even
        // if the new search leaves the same members.
        dash->team.state.searchText.changes(d->lifetime, [this](const auto&) {
            d->f.invalidateRows();
            d->f.queue();
        });
    }
    // Shows what the state already holds, without waiting for a first change. It has to come last
    // because sync uses the search bar, empty host and count built above.
    f.sync();
}

TeamPerformanceScreen::~TeamPerformanceScreen() = default;

void TeamPerformanceScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
