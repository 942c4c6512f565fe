/*
 * Puts the dashboard's team list into the shared desktop list page and adds the popup that picks
 * its date range. The free functions hold the logic without widgets: narrowing and sorting the
 * rows held, and turning a preset into a date filter. The constructor ties list and table together
 * through one tab whose closures read the rows and the search text each time they run. Applying or
 * resetting a filter goes to the dashboard controller, whose change notice sends the page back to
 * page 1. The tab is added before the page is started, and the first load comes after both.
 */
#include "pages/team_performance/team_performance_screen_desktop.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/dashboard/dashboard_controller.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "pages/shared/performance/dashboard_date_filter_popup.h"
#include "pages/shared/performance/dashboard_date_range.h"
#include "pages/shared/performance/team_performance_table.h"
#include "pages/shared/retire_layout_items.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoroTask>

#include <algorithm>
#include <memory>

namespace team_performance {

// Works on its own copy of the rows, so the caller's list keeps its order and content. The tab
// uses it both to fill a page and to count the rows, which keeps the two in agreement. A search
// for "ann" keeps "Joanna" through the name and also anyone whose e-mail contains it.
QList<TeamMember> visibleRows(QList<TeamMember> rows, const QString& search, const QString& sortKey, bool ascending)
{
    if (!search.isEmpty()) {
        const QString needle = search.toLower();
        rows.removeIf([&](const TeamMember& m) {
            return !m.name.toLower().contains(needle) && !m.email.toLower().contains(needle);
        });
    }
    // Returning here keeps the order received and saves the sort for callers that need only the
    // number of rows.
    if (sortKey.isEmpty())
        return rows;
    // Gives a negative number, zero or a positive number, so one comparison serves both
    // directions. Leads of 3 and 5 give -1. An unknown key makes all rows equal, and the stable
    // sort then leaves them as they were.
    auto compare = [&sortKey](const TeamMember& a, const TeamMember& b) -> int {
        auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        if (sortKey == QLatin1String("name"))
            return a.name.toLower().compare(b.name.toLower());
        if (sortKey == QLatin1String("email"))
            return a.email.toLower().compare(b.email.toLower());
        if (sortKey == QLatin1String("leads"))
            return three(a.leads, b.leads);
        if (sortKey == QLatin1String("dealsWon"))
            return three(a.dealsWon, b.dealsWon);
        if (sortKey == QLatin1String("dealsTotal"))
            return three(a.dealsCreated, b.dealsCreated);
        if (sortKey == QLatin1String("winRate"))
            return three(a.winRate, b.winRate);
        return 0;
    };
    // Descending tests for a positive result instead of reversing a sorted list, so ties keep
    // their order both ways. With A and B at 5 leads and C at 2, descending gives A, B, C and
    // ascending gives C, A, B.
    std::stable_sort(rows.begin(), rows.end(), [&](const TeamMember& a, const TeamMember& b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    });
    return rows;
}

// There is no entry for "month" because the fallback covers it, together with any type the table
// does not know.
Preset presetOf(const QString& type)
{
    return valueFor(type,
        { { u"week", Preset::ThisWeek }, { u"year", Preset::ThisYear }, { u"custom", Preset::Custom } },
        Preset::ThisMonth);
}

// The current day is passed in, so the result depends only on the arguments.
std::optional<DashboardDateFilter> presetFilter(
    Preset preset, const QDate& today, const std::optional<QDate>& from, const std::optional<QDate>& to)
{
    switch (preset) {
    case Preset::ThisWeek: {
        // Qt numbers the days from Monday as 1 to Sunday as 7. On Sunday the 18th the shift is 1 -
        // 7 = -6, which gives Monday the 12th and a range that ends on the 18th; on a Monday the
        // shift is 0. The week may cross into another month or year.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return DashboardDateFilter(QStringLiteral("week"), monday, monday.addDays(6), QStringLiteral("This Week"));
    }
    case Preset::ThisMonth:
        // The last day comes from the calendar, so February ends on the 28th or, in a leap year,
        // the 29th.
        return DashboardDateFilter(QStringLiteral("month"), QDate(today.year(), today.month(), 1),
            QDate(today.year(), today.month(), today.daysInMonth()), QStringLiteral("This Month"));
    case Preset::ThisYear:
        return DashboardDateFilter(QStringLiteral("year"), QDate(today.year(), 1, 1), QDate(today.year(), 12, 31),
            QStringLiteral("This Year"));
    case Preset::Custom:
        // A single date is not enough for a range. The popup relies on this empty result to leave
        // Apply without an action.
        if (!from || !to)
            return std::nullopt;
        return dashboard_periods::customFilter(*from, *to);
    }
    // Reached only by a value outside the four presets; it gives every path a return value.
    return std::nullopt;
}

} // namespace team_performance

namespace {

namespace tp = team_performance;

QColor alpha(tokens::Colour c, double a)
{
    QColor q = tokens::color(c);
    q.setAlphaF(float(a));
    return q;
}

// The page's filter: four presets and, for "Custom", two dates.
class TeamFilterPopup : public QWidget {
public:
    // Opens on the filter in force. Its dates are taken over only for a custom filter, so
    // switching from "This Week" to "Custom" starts with blank fields instead of the ends of the
    // week. The apply callback must be set, because it is called without a check, while the close
    // callback may be empty.
    TeamFilterPopup(const DashboardDateFilter& inForce, std::function<void(DashboardDateFilter)> onApply,
        std::function<void()> onClose)
        : m_onApply(std::move(onApply))
        , m_onClose(std::move(onClose))
        , m_preset(tp::presetOf(inForce.type()))
    {
        setObjectName(QStringLiteral("teamFilterPopup"));
        if (inForce.type() == QLatin1String("custom")) {
            if (inForce.start().isValid())
                m_from = inForce.start();
            if (inForce.end().isValid())
                m_to = inForce.end();
        }
        auto* outer = box::column(this, QMargins(0, 0, 0, 0));
        DtCardLook look;
        look.border = tokens::color(tokens::kPanelBorder);
        look.radius = 10;
        m_card = new DtPaintedCard(look, this);
        outer->addWidget(m_card);
        new QVBoxLayout(m_card);
        rebuild();
    }
    // The width is fixed and the height follows the card, which grows by a row when the date
    // fields appear. The rebuild therefore ends by announcing a changed geometry.
    QSize sizeHint() const override { return QSize(420, m_card->sizeHint().height()); }

private:
    // Replaces the whole content of the card from the preset and the two dates, which are the
    // popup's only state. A handler changes that state and calls this again, so no widget has to
    // be updated in place.
    void rebuild()
    {
        QLayout* col = m_card->layout();
        // This can run inside the click handler of a chip that is itself being replaced. Whatever
        // takes the old items away must not destroy that chip before its handler has returned.
        retireLayoutItems(col);
        // The cast holds because the constructor gives the card a QVBoxLayout before the first
        // rebuild.
        auto* v = static_cast<QVBoxLayout*>(col);
        v->setContentsMargins(20, 16, 20, 16);
        v->setSpacing(12);
        QPointer<TeamFilterPopup> self(this);
        auto* head = new QWidget(m_card);
        auto* headRow = box::row(head, QMargins(0, 0, 0, 0));
        headRow->addWidget(dt::label(QStringLiteral("Filter"), 16, 700, tokens::kTextOnSurface, head));
        headRow->addStretch(1);
        headRow->addWidget(new DtIconButton(
            QStringLiteral("close"), 18, tokens::color(tokens::kSecondaryGrey),
            [self] {
                if (self && self->m_onClose)
                    self->m_onClose();
            },
            head));
        v->addWidget(head);
        v->addWidget(dt::label(QStringLiteral("Date Range"), 12, 600, tokens::kSecondaryGrey, m_card));
        auto* chips = new QWidget(m_card);
        auto* chipRow = box::row(chips, QMargins(0, 0, 0, 0), 8);
        const std::pair<tp::Preset, const char*> presets[]
            = { { tp::Preset::ThisWeek, "This Week" }, { tp::Preset::ThisMonth, "This Month" },
                  { tp::Preset::ThisYear, "This Year" }, { tp::Preset::Custom, "Custom" } };
        for (const auto& [preset, label] : presets) {
            const bool on = preset == m_preset;
            DashboardFilterFace::Look l;
            l.fill = on ? alpha(tokens::kBrandBlue, 0.1) : tokens::color(tokens::kWhite);
            l.border = on ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kBorderGrey);
            l.text = on ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kTextBody);
            l.weight = on ? 700 : 500;
            const QString text = QString::fromLatin1(label);
            // The width is measured in the bold weight even for chips drawn in the normal one, so
            // selecting a chip does not change its size and push its neighbours aside.
            auto* chip = new DashboardFilterFace(
                text, l, QSize(QFontMetrics(dt::font(13, 700)).horizontalAdvance(text) + 28, 34),
                [self, p = preset] {
                    if (!self)
                        return;
                    // Choosing a preset changes only the popup; the dashboard's filter stays as it
                    // is until Apply.
                    self->m_preset = p;
                    self->rebuild();
                },
                chips);
            chip->setObjectName(QStringLiteral("teamFilterPreset"));
            chipRow->addWidget(chip);
        }
        chipRow->addStretch(1);
        v->addWidget(chips);
        if (m_preset == tp::Preset::Custom) {
            auto* fields = new QWidget(m_card);
            auto* fieldRow = box::row(fields, QMargins(0, 0, 0, 0), 12);
            // The callback rebuilds after a date is picked so that Apply is judged again: it gets
            // its action once both dates are there.
            date_range::addPickedFields(
                fieldRow, m_from, m_to, QStringLiteral("teamFilterFrom"), QStringLiteral("teamFilterTo"), this,
                [self] {
                    if (self)
                        self->rebuild();
                },
                fields);
            fieldRow->addStretch(1);
            v->addWidget(fields);
        }
        auto* footer = new QWidget(m_card);
        auto* footRow = box::row(footer, QMargins(0, 4, 0, 0));
        footRow->addStretch(1);
        footRow->addWidget(new CustomTextButton(
            QStringLiteral("Close"),
            [self] {
                if (self && self->m_onClose)
                    self->m_onClose();
            },
            footer));
        footRow->addSpacing(10);
        // This result only decides whether the button gets an action. The click works the filter
        // out again, so a popup left open past midnight applies "This Week" for the new day.
        const auto filter = tp::presetFilter(m_preset, app_clock::today(), m_from, m_to);
        auto* apply = new DtPrimaryButton(QString(), QStringLiteral("Apply"),
            filter ? std::function<void()>([self] {
                if (!self)
                    return;
                if (auto f = tp::presetFilter(self->m_preset, app_clock::today(), self->m_from, self->m_to))
                    self->m_onApply(*f);
            })
                   : std::function<void()>(),
            36, footer);
        apply->setObjectName(QStringLiteral("teamFilterApply"));
        footRow->addWidget(apply);
        v->addWidget(footer);
        updateGeometry();
    }

    std::function<void(DashboardDateFilter)> m_onApply;
    std::function<void()> m_onClose;
    tp::Preset m_preset;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    DtPaintedCard* m_card = nullptr;
};

} // namespace

// The header comes from a lambda called on the spot because the base class is constructed before
// any member of this page exists.
TeamPerformanceScreenDesktop::TeamPerformanceScreenDesktop(QWidget* parent)
    : DtWorkspacePage(
        [] {
            Header h;
            h.objectName = QStringLiteral("teamPerformanceScreenDesktop");
            h.title = QStringLiteral("Team Performance");
            h.subtitle = QStringLiteral("View leads, deals, and win rate per team member");
            h.cardName = QStringLiteral("teamPerformanceCard");
            h.bodyName = QStringLiteral("teamPerformanceBody");
            return h;
        }(),
        parent)
{
    auto& locator = core::ServiceLocator::instance();
    // The page shares the dashboard controller already registered, and so its filter and rows. If
    // there is none, it registers one; the locator owns it, and the page keeps a plain pointer.
    if (!locator.isRegistered<DashboardController>())
        locator.put(std::make_unique<DashboardController>());
    m_c = locator.find<DashboardController>();
    QPointer<TeamPerformanceScreenDesktop> self(this);

    auto* reset = new DtSecondaryButton(
        QStringLiteral("close"), QStringLiteral("Reset"),
        [self] {
            if (!self)
                return;
            // The dashboard reloads the team under no filter.
            self->m_c->clearDateFilter();
        },
        38, this);
    reset->setObjectName(QStringLiteral("teamPerformanceReset"));
    m_reset = reset;
    addHeaderAction(reset);

    // The table keeps its own cell delegates; its boxes, select-page box and
    // sort clicks are the page's.
    m_table = new TeamPerformanceTable(this);
    TeamPerformanceTableModel* model = m_table->model();
    // The sizes are taken from the model's constants, so the frozen and scrolling parts have one
    // source for their measures.
    Table table;
    table.objectName = QStringLiteral("teamPerformanceTable");
    table.frozenColumns = TeamPerformanceTableModel::kFrozenColumns;
    table.frozenWidth = TeamPerformanceTableModel::kFrozenWidth;
    table.scrollWidth = TeamPerformanceTableModel::kScrollWidth;
    table.rowHeight = TeamPerformanceTableModel::kRowHeight;
    adoptTable(m_table, m_table->shell(), model, table);

    // The tab's closures keep this reference, so the controller that holds the list must live as
    // long as they can be called.
    core::ListState<TeamMember>& state = m_c->team.state;
    // Each opening of the page starts unnarrowed.
    state.searchText = QString();
    Tab tab;
    tab.title = QStringLiteral("Team Performance");
    tab.list = &m_c->team;
    tab.pages = PagesOf::HeldRows;
    tab.table = m_table->shell();
    tab.model = model;
    // The search (the list's text) and the sort narrow and order the rows
    // held; the page shows its share of them.
    tab.fill = [model, &state](qsizetype first, qsizetype count, const DtSortState& sort) {
        // Searching and sorting come before the cut, so the order runs across all rows held and
        // not just within one page. With 10 rows a page, the second page asks for first 10 and
        // count 10 and gets rows 10 to 19; a start past the end gives an empty page.
        model->setRows(
            tp::visibleRows(state.rows.peek(), state.searchText.peek(), sort.key, sort.ascending).mid(first, count));
    };
    // The order does not affect the number of rows, so no sort key is passed.
    tab.shownCount = [&state] { return tp::visibleRows(state.rows.peek(), state.searchText.peek(), {}, true).size(); };
    tab.search = [self, &state](const QString& text) {
        if (!self)
            return;
        // The text is stored before the refill because filling and counting both read it from the
        // state. A search of spaces alone is trimmed to nothing and shows every row held.
        state.searchText = text.trimmed();
        self->refillRows();
    };
    tab.searchHint = QStringLiteral("Search team member by name or email…");
    tab.openFilters = [self] {
        if (self)
            self->openFilter();
    };
    tab.emptyText = QStringLiteral("No team members found");
    tab.emptyIcon = QStringLiteral("group");
    tab.emptyPageText = QStringLiteral("No team members match the current filter");
    tab.pluralNoun = QStringLiteral("team members");
    tab.singularNoun = QStringLiteral("team member");
    addTab(std::move(tab));
    start();

    // Set once by hand for a filter that was in force before the page opened; the subscription
    // below handles later changes.
    m_reset->setVisible(m_c->dateFilter.peek().isActive());
    m_c->dateFilter.changes(m_lifetime, [self](const DashboardDateFilter& filter) {
        if (!self)
            return;
        self->m_reset->setVisible(filter.isActive());
        // The team under another filter is shown from its first page.
        self->m_lifetime.start(self->goToPage(1));
    });
    reload();
}

TeamPerformanceScreenDesktop::~TeamPerformanceScreenDesktop() = default;

DashboardController* TeamPerformanceScreenDesktop::controller() const
{
    return m_c;
}

QList<qint64> TeamPerformanceScreenDesktop::selectedIds() const
{
    return m_c->team.state.selectedIds.peek();
}

void TeamPerformanceScreenDesktop::reload()
{
    // The task is handed to the page's lifetime and not awaited, so the call returns before the
    // rows have arrived.
    m_lifetime.start(m_c->team.load());
}

QWidget* TeamPerformanceScreenDesktop::openFilter()
{
    if (!OverlayHost::instance())
        return nullptr;
    QPointer<TeamPerformanceScreenDesktop> self(this);
    // The callbacks are created before the popup they have to close, so they share this holder,
    // which is filled right after construction. The guarded pointer inside becomes null when the
    // popup is destroyed, which makes a late close do nothing.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto* popup = new TeamFilterPopup(
        m_c->dateFilter.peek(),
        [self, holder](DashboardDateFilter filter) {
            // The popup is closed first, so it goes away even if the page no longer exists. The
            // filter is the callback's own value and does not depend on the popup staying alive.
            if (*holder)
                DtOverlayRoute::closeOf(*holder);
            if (!self)
                return;
            // The dashboard reloads the team under the new filter; the page
            // shows its first page.
            self->m_c->applyDateFilter(std::move(filter));
        },
        [holder] {
            if (*holder)
                DtOverlayRoute::closeOf(*holder);
        });
    *holder = popup;
    OverlayOptions options;
    options.barrierOpacity = 0.15;
    // A popup that could not be pushed is not returned, so callers must be ready for null here as
    // well as without a host.
    if (!DtOverlayRoute::push(popup, options))
        return nullptr;
    return popup;
}

QWidget* createTeamPerformanceScreenDesktop(QWidget* parent)
{
    return new TeamPerformanceScreenDesktop(parent);
}
