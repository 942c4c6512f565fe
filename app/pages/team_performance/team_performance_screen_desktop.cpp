#include "pages/team_performance/team_performance_screen_desktop.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop/dt_icon_button.h"
#include "common_widgets/desktop/dt_list_header.h"
#include "common_widgets/desktop/dt_overlay_route.h"
#include "common_widgets/desktop/dt_painted_card.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/dashboard/dashboard_controller.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/dashboard/dashboard_date_filter_popup.h"
#include "pages/team_performance/team_performance_table.h"
#include "utils/design_tokens.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoroTask>

#include <algorithm>
#include <memory>

namespace team_performance {

QList<TeamMember> visibleRows(QList<TeamMember> rows, const QString& search, const QString& sortKey, bool ascending)
{
    if (!search.isEmpty()) {
        const QString needle = search.toLower();
        rows.removeIf([&](const TeamMember& m) {
            return !m.name.toLower().contains(needle) && !m.email.toLower().contains(needle);
        });
    }
    if (sortKey.isEmpty())
        return rows;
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
    std::stable_sort(rows.begin(), rows.end(), [&](const TeamMember& a, const TeamMember& b) {
        const int c = compare(a, b);
        return ascending ? c < 0 : c > 0;
    });
    return rows;
}

int pageAfterSizeChange(int oldSize, int currentPage, int newSize, qint64 total)
{
    const qint64 pages = total <= 0 ? 1 : std::clamp<qint64>((total + newSize - 1) / newSize, 1, 9999);
    const qint64 page = qint64(oldSize) * (currentPage - 1) / newSize + 1;
    return int(std::clamp<qint64>(page, 1, pages));
}

Preset presetOf(const QString& type)
{
    if (type == QLatin1String("week"))
        return Preset::ThisWeek;
    if (type == QLatin1String("year"))
        return Preset::ThisYear;
    if (type == QLatin1String("custom"))
        return Preset::Custom;
    return Preset::ThisMonth;
}

std::optional<DashboardDateFilter> presetFilter(
    Preset preset, const QDate& today, const std::optional<QDate>& from, const std::optional<QDate>& to)
{
    switch (preset) {
    case Preset::ThisWeek: {
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return DashboardDateFilter(QStringLiteral("week"), monday, monday.addDays(6), QStringLiteral("This Week"));
    }
    case Preset::ThisMonth:
        return DashboardDateFilter(QStringLiteral("month"), QDate(today.year(), today.month(), 1),
            QDate(today.year(), today.month(), today.daysInMonth()), QStringLiteral("This Month"));
    case Preset::ThisYear:
        return DashboardDateFilter(QStringLiteral("year"), QDate(today.year(), 1, 1), QDate(today.year(), 12, 31),
            QStringLiteral("This Year"));
    case Preset::Custom:
        if (!from || !to)
            return std::nullopt;
        return dashboard_periods::customFilter(*from, *to);
    }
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
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        DtCardLook look;
        look.border = tokens::color(tokens::kPanelBorder);
        look.radius = 10;
        m_card = new DtPaintedCard(look, this);
        outer->addWidget(m_card);
        new QVBoxLayout(m_card);
        rebuild();
    }
    QSize sizeHint() const override { return QSize(420, m_card->sizeHint().height()); }

private:
    void rebuild()
    {
        QLayout* col = m_card->layout();
        while (QLayoutItem* item = col->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
                for (QWidget* inner : w->findChildren<QWidget*>())
                    inner->setObjectName(QString());
            }
            delete item;
        }
        auto* v = static_cast<QVBoxLayout*>(col);
        v->setContentsMargins(20, 16, 20, 16);
        v->setSpacing(12);
        QPointer<TeamFilterPopup> self(this);
        auto* head = new QWidget(m_card);
        auto* headRow = new QHBoxLayout(head);
        headRow->setContentsMargins(0, 0, 0, 0);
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
        auto* chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->setSpacing(8);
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
            auto* chip = new DashboardFilterFace(
                text, l, QSize(QFontMetrics(dt::font(13, 700)).horizontalAdvance(text) + 28, 34),
                [self, p = preset] {
                    if (!self)
                        return;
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
            auto* fieldRow = new QHBoxLayout(fields);
            fieldRow->setContentsMargins(0, 0, 0, 0);
            fieldRow->setSpacing(12);
            for (bool from : { true, false })
                fieldRow->addWidget(dashboardDateField(
                    from ? QStringLiteral("From") : QStringLiteral("To"), from ? m_from : m_to,
                    [self, from] {
                        if (self)
                            self->pickDate(from);
                    },
                    from ? QStringLiteral("teamFilterFrom") : QStringLiteral("teamFilterTo"), fields));
            fieldRow->addStretch(1);
            v->addWidget(fields);
        }
        auto* footer = new QWidget(m_card);
        auto* footRow = new QHBoxLayout(footer);
        footRow->setContentsMargins(0, 4, 0, 0);
        footRow->addStretch(1);
        footRow->addWidget(new CustomTextButton(
            QStringLiteral("Close"),
            [self] {
                if (self && self->m_onClose)
                    self->m_onClose();
            },
            footer));
        footRow->addSpacing(10);
        const auto filter = tp::presetFilter(m_preset, QDate::currentDate(), m_from, m_to);
        auto* apply = new DtPrimaryButton(QString(), QStringLiteral("Apply"),
            filter ? std::function<void()>([self] {
                if (!self)
                    return;
                if (auto f = tp::presetFilter(self->m_preset, QDate::currentDate(), self->m_from, self->m_to))
                    self->m_onApply(*f);
            })
                   : std::function<void()>(),
            36, footer);
        apply->setObjectName(QStringLiteral("teamFilterApply"));
        footRow->addWidget(apply);
        v->addWidget(footer);
        updateGeometry();
    }

    void pickDate(bool from)
    {
        QPointer<TeamFilterPopup> self(this);
        const std::optional<QDate> current = from ? m_from : m_to;
        auto task = showAppDatePicker(QDate(2000, 1, 1), current.value_or(QDate::currentDate()), QDate(2100, 1, 1));
        QCoro::connect(std::move(task), this, [self, from](std::optional<QDate> day) {
            if (!self || !day)
                return;
            (from ? self->m_from : self->m_to) = *day;
            self->rebuild();
        });
    }

    std::function<void(DashboardDateFilter)> m_onApply;
    std::function<void()> m_onClose;
    tp::Preset m_preset;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    DtPaintedCard* m_card = nullptr;
};

} // namespace

struct TeamPerformanceScreenDesktop::Private {
    DashboardController* c = nullptr;
    TextEditingController search;
    QString searchText;
    int pageSize = 20;
    int currentPage = 1;
    bool pageLoading = false;
    QString sortKey;
    bool ascending = true;
    core::RxList<qint64> selected;

    QWidget* reset = nullptr;
    QWidget* selectionBar = nullptr;
    QLabel* selectionCount = nullptr;
    QWidget* area = nullptr;
    TeamPerformanceTable* table = nullptr;
    QWidget* spinner = nullptr;
    QWidget* empty = nullptr;
    QLabel* noMatch = nullptr;
    DtTableFooter* footer = nullptr;
};

TeamPerformanceScreenDesktop::TeamPerformanceScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("teamPerformanceScreenDesktop"));
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<DashboardController>())
        locator.put(std::make_unique<DashboardController>());
    d->c = locator.find<DashboardController>();
    QPointer<TeamPerformanceScreenDesktop> self(this);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(16);
    auto* reset = new DtSecondaryButton(
        QStringLiteral("close"), QStringLiteral("Reset"),
        [self] {
            if (!self)
                return;
            self->d->c->clearDateFilter();
            self->d->currentPage = 1;
            self->m_lifetime.start(self->d->c->fetchTeamPerformancePage(1, self->d->pageSize));
            self->showRows();
        },
        38, this);
    reset->setObjectName(QStringLiteral("teamPerformanceReset"));
    d->reset = reset;
    col->addWidget(new DtListHeader(QStringLiteral("Team Performance"),
        QStringLiteral("View leads, deals, and win rate per team member"), { reset }, this));

    DtCardLook look;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 12;
    auto* card = new DtPaintedCard(look, this);
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(1, 1, 1, 1);
    cardCol->setSpacing(0);
    DtSearchToolbar::Options tools;
    tools.controller = &d->search;
    tools.hint = QStringLiteral("Search team member by name or email…");
    tools.onChanged = [self](const QString& text) {
        if (!self)
            return;
        self->d->searchText = text.trimmed();
        self->showRows();
    };
    tools.onFilter = [self] {
        if (self)
            self->openFilter();
    };
    tools.onRefresh = [self] {
        if (!self)
            return;
        self->d->selected.clear();
        self->d->currentPage = 1;
        self->m_lifetime.start(self->d->c->fetchTeamPerformancePage(1, self->d->pageSize));
        self->showRows();
    };
    cardCol->addWidget(new DtSearchToolbar(tools, card));

    d->selectionBar = new QWidget(card);
    d->selectionBar->setObjectName(QStringLiteral("teamSelectionBar"));
    d->selectionBar->setAutoFillBackground(true);
    QPalette band = d->selectionBar->palette();
    band.setColor(QPalette::Window, tokens::color(tokens::kSelectionBand));
    d->selectionBar->setPalette(band);
    auto* barRow = new QHBoxLayout(d->selectionBar);
    barRow->setContentsMargins(16, 6, 16, 6);
    d->selectionCount = dt::label(QString(), 13, 600, tokens::kTextOnSurface, d->selectionBar);
    barRow->addWidget(d->selectionCount);
    barRow->addSpacing(12);
    barRow->addWidget(new DtSecondaryButton(
        QStringLiteral("close"), QStringLiteral("Deselect"),
        [self] {
            if (self)
                self->d->selected.clear();
        },
        32, d->selectionBar));
    barRow->addStretch(1);
    cardCol->addWidget(d->selectionBar);

    d->area = new QWidget(card);
    auto* areaCol = new QVBoxLayout(d->area);
    areaCol->setContentsMargins(0, 0, 0, 0);
    d->table = new TeamPerformanceTable(
        &d->selected,
        [self](const QString& key) {
            if (self)
                self->onSort(key);
        },
        d->area);
    areaCol->addWidget(d->table, 1);
    d->spinner = new CircularProgress(36, tokens::color(tokens::kBrandBlue), d->area);
    areaCol->addWidget(d->spinner, 1, Qt::AlignCenter);
    d->empty = new TeamPerformanceEmpty(d->area);
    areaCol->addWidget(d->empty, 1);
    d->noMatch = dt::label(
        QStringLiteral("No team members match the current filter"), 13, 400, tokens::kSecondaryGrey, d->area);
    d->noMatch->setObjectName(QStringLiteral("teamNoMatch"));
    areaCol->addWidget(d->noMatch, 1, Qt::AlignCenter);
    cardCol->addWidget(d->area, 1);

    DtTableFooter::Options foot;
    foot.pageSize = d->pageSize;
    foot.currentPage = 1;
    foot.onPageChanged = [self](int page) {
        if (self)
            self->goToPage(page);
    };
    foot.onPageSizeChanged = [self](int size) {
        if (self)
            self->changePageSize(size);
    };
    d->footer = new DtTableFooter(foot, card);
    cardCol->addWidget(d->footer);
    col->addWidget(card, 1);

    core::watch(m_lifetime, [self] {
        if (!self)
            return;
        self->d->c->teamMembers.value();
        self->d->c->isTeamLoading.value();
        self->d->c->totalTeamMembers.value();
        self->d->c->dateFilter.value();
        self->d->selected.value();
        self->showRows();
    });
    m_lifetime.start(d->c->fetchTeamPerformancePage(1, d->pageSize));
}

TeamPerformanceScreenDesktop::~TeamPerformanceScreenDesktop() = default;

DashboardController* TeamPerformanceScreenDesktop::controller() const
{
    return d->c;
}
int TeamPerformanceScreenDesktop::currentPage() const
{
    return d->currentPage;
}
int TeamPerformanceScreenDesktop::pageSize() const
{
    return d->pageSize;
}
QString TeamPerformanceScreenDesktop::sortKey() const
{
    return d->sortKey;
}
bool TeamPerformanceScreenDesktop::ascending() const
{
    return d->ascending;
}
QList<qint64> TeamPerformanceScreenDesktop::selectedIds() const
{
    return d->selected.peek();
}

void TeamPerformanceScreenDesktop::showRows()
{
    const QList<TeamMember>& members = d->c->teamMembers.peek();
    const bool waiting = d->pageLoading || (d->c->isTeamLoading.peek() && members.isEmpty());
    const QList<TeamMember> rows = tp::visibleRows(members, d->searchText, d->sortKey, d->ascending);
    d->spinner->setVisible(waiting);
    d->empty->setVisible(!waiting && members.isEmpty());
    d->noMatch->setVisible(!waiting && !members.isEmpty() && rows.isEmpty());
    d->table->setVisible(!waiting && !rows.isEmpty());
    d->table->setRows(rows, d->sortKey, d->ascending);
    d->reset->setVisible(d->c->dateFilter.peek().isActive());
    const qsizetype chosen = d->selected.peek().size();
    d->selectionBar->setVisible(chosen > 0);
    d->selectionCount->setText(QStringLiteral("%1 selected").arg(chosen));
    d->footer->setTotal(d->c->totalTeamMembers.peek());
    d->footer->setPageSize(d->pageSize);
    d->footer->setCurrentPage(d->currentPage);
}

void TeamPerformanceScreenDesktop::goToPage(int page)
{
    if (page == d->currentPage)
        return;
    d->currentPage = page;
    d->pageLoading = true;
    d->selected.clear();
    showRows();
    QPointer<TeamPerformanceScreenDesktop> self(this);
    m_lifetime.then(d->c->fetchTeamPerformancePage(page, d->pageSize), [self] {
        if (!self)
            return;
        self->d->pageLoading = false;
        self->showRows();
    });
}

void TeamPerformanceScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        return;
    const int page = tp::pageAfterSizeChange(d->pageSize, d->currentPage, size, d->c->totalTeamMembers.peek());
    d->pageSize = size;
    d->currentPage = page;
    d->pageLoading = true;
    d->selected.clear();
    showRows();
    QPointer<TeamPerformanceScreenDesktop> self(this);
    m_lifetime.then(d->c->fetchTeamPerformancePage(page, size), [self] {
        if (!self)
            return;
        self->d->pageLoading = false;
        self->showRows();
    });
}

void TeamPerformanceScreenDesktop::onSort(const QString& key)
{
    if (key == d->sortKey) {
        d->ascending = !d->ascending;
    } else {
        d->sortKey = key;
        d->ascending = true;
    }
    showRows();
}

QWidget* TeamPerformanceScreenDesktop::openFilter()
{
    if (!OverlayHost::instance())
        return nullptr;
    QPointer<TeamPerformanceScreenDesktop> self(this);
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto* popup = new TeamFilterPopup(
        d->c->dateFilter.peek(),
        [self, holder](DashboardDateFilter filter) {
            if (*holder)
                DtOverlayRoute::closeOf(*holder);
            if (!self)
                return;
            // The dashboard reloads under the new filter; this page then asks
            // for its own first page, which replaces the dashboard's.
            self->d->c->applyDateFilter(std::move(filter));
            self->d->currentPage = 1;
            self->m_lifetime.start(self->d->c->fetchTeamPerformancePage(1, self->d->pageSize));
            self->showRows();
        },
        [holder] {
            if (*holder)
                DtOverlayRoute::closeOf(*holder);
        });
    *holder = popup;
    OverlayOptions options;
    options.barrierOpacity = 0.15;
    if (!DtOverlayRoute::push(popup, options))
        return nullptr;
    return popup;
}

QWidget* createTeamPerformanceScreenDesktop()
{
    return new TeamPerformanceScreenDesktop;
}
