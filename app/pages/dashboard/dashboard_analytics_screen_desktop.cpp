/*
 * Builds the analytics page once, in its constructor, and then keeps it current through watches on
 * the controller's state. User actions go the other way: chips, search, sort and retry call the
 * controller, and the page changes only when the controller's values do. The figures block is
 * rebuilt whole on each change, while the leaderboard keeps its widgets and switches their
 * visibility. Watches and started tasks hang on the lifetime in Private. Without a controller only
 * the title and a refusal text are built.
 */
#include "pages/dashboard/dashboard_analytics_screen_desktop.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/dashboard/dashboard_analytics_controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "pages/dashboard/dashboard_analytics_figures.h"
#include "pages/dashboard/dashboard_analytics_leaderboard.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The chips are created in this order, and the watch on the preset pairs chip i with entry i.
constexpr DaDatePreset kPresets[] = { DaDatePreset::day, DaDatePreset::week, DaDatePreset::month, DaDatePreset::year,
    DaDatePreset::all, DaDatePreset::custom };

// There is no default case, so a compiler can warn when a new preset lacks a label; a value
// outside the enum gives an empty string.
QString presetLabel(DaDatePreset p)
{
    switch (p) {
    case DaDatePreset::day:
        return QStringLiteral("Day");
    case DaDatePreset::week:
        return QStringLiteral("Week");
    case DaDatePreset::month:
        return QStringLiteral("Month");
    case DaDatePreset::year:
        return QStringLiteral("Year");
    case DaDatePreset::all:
        return QStringLiteral("All");
    case DaDatePreset::custom:
        return QStringLiteral("Custom");
    }
    return {};
}

// A period chip: blue with white text when selected, white with a light
// border and grey text otherwise; the change blends over 150 ms.
class FilterChip : public QAbstractButton {
public:
    FilterChip(const QString& label, QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("analyticsPresetChip"));
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFont(dt::font(12, 500));
        setFixedHeight(32);
        // The width is measured with the font set just above, so setFont has to come first. The
        // extra 28 px leave 14 on each side of the label.
        setFixedWidth(int(QFontMetricsF(font()).horizontalAdvance(label)) + 28);
        m_blend.setDuration(150);
        m_blend.setStartValue(0.0);
        m_blend.setEndValue(1.0);
        connect(&m_blend, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    // Calling this with the present state does nothing, which lets the watch call it for every
    // chip on each change without restarting a blend.
    void setSelected(bool selected)
    {
        if (selected == m_selected)
            return;
        m_selected = selected;
        setProperty("selected", selected);
        // One animation serves both ways. Backward runs it from 1 to 0, and a click during a blend
        // turns it round from the point it has reached.
        m_blend.setDirection(selected ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        // A chip that is not on screen jumps to its end state, so the page does not open in the
        // middle of a blend.
        if (isVisible())
            m_blend.start();
        else
            m_blend.setCurrentTime(selected ? m_blend.duration() : 0);
        update();
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The animated value counts only while the blend runs. At rest m_selected decides, so the
        // final colours are exact whatever value the animation stopped at.
        const double t = m_blend.state() == QAbstractAnimation::Running ? m_blend.currentValue().toDouble()
                                                                        : (m_selected ? 1.0 : 0.0);
        // Blends each colour channel in a straight line: from 1.0 to 0.2 at t = 0.25 gives 0.8.
        // Alpha is not blended, and the result is opaque.
        const auto mix = [t](const QColor& a, const QColor& b) {
            return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t));
        };
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor blue = tokens::color(tokens::kBrandBlue);
        p.setPen(QPen(mix(tokens::color(tokens::kBorderGrey), blue), 1));
        p.setBrush(mix(Qt::white, blue));
        // The half pixel inset puts the centre of the 1 px pen on pixel centres, so the border
        // stays sharp and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setPen(mix(tokens::color(tokens::kSecondaryGrey), Qt::white));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected = false;
    QVariantAnimation m_blend;
};

} // namespace

// The page's state between events. Without a controller, the pointers from the chips' part onward
// stay null. The struct is destroyed before the QWidget base deletes the child widgets, so the
// lifetime ends while the widgets its watches use still exist.
struct DashboardAnalyticsScreenDesktop::Private {
    DashboardAnalyticsController* controller = nullptr;
    QVBoxLayout* column = nullptr;
    QWidget* body = nullptr;
    QList<FilterChip*> chips;
    QWidget* figures = nullptr; // the block shown now
    int figuresIndex = 0; // where it sits in the column
    DtSearchBar* search = nullptr;
    QTimer* debounce = nullptr;
    FilterDropdown* sort = nullptr;
    AnalyticsLeaderboardModel* model = nullptr;
    DtTableView* table = nullptr;
    QWidget* spinner = nullptr;
    QLabel* empty = nullptr;
    DtLoadFailure failure;
    // Declared last and so destroyed first, before the other members that the watches reach
    // through d.
    core::Lifetime lifetime;
};

DashboardAnalyticsScreenDesktop::DashboardAnalyticsScreenDesktop(
    DashboardAnalyticsController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("dashboardAnalyticsScreenDesktop"));
    d->controller = controller;
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    d->body = new QWidget;
    QScrollArea* scroll = clearScrollOf(d->body, this, ScrollSideways::AsNeeded);
    scroll->setObjectName(QStringLiteral("analyticsScroll"));
    dt::styleScrollBars(scroll);
    outer->addWidget(scroll);
    d->column = box::column(d->body, QMargins(24, 20, 24, 24), 24);
    QWidget* body = d->body;

    // The header: the title and the period chips.
    auto* header = new QHBoxLayout;
    QLabel* title
        = dt::label(QStringLiteral("Master Admin Dashboard & Leaderboard"), 20, 700, tokens::kTextOnSurface, body);
    header->addWidget(title, 1);
    d->column->addLayout(header);

    // The title is already in place here. Returning early leaves out every watch and connection
    // below, all of which use the controller without a null check.
    if (!controller) {
        QLabel* refused = dt::label(
            QStringLiteral("Analytics are not available for your role."), 14, 400, tokens::kSecondaryGrey, body);
        refused->setObjectName(QStringLiteral("analyticsRefused"));
        refused->setAlignment(Qt::AlignCenter);
        d->column->addWidget(refused);
        d->column->addStretch(1);
        return;
    }

    header->setSpacing(8);
    for (DaDatePreset preset : kPresets) {
        auto* chip = new FilterChip(presetLabel(preset), body);
        d->chips << chip;
        header->addWidget(chip, 0, Qt::AlignVCenter);
        QPointer<QWidget> page(this);
        // The click does not mark the chip. The mark follows the controller's preset, so
        // cancelling a custom range leaves the earlier chip selected.
        connect(chip, &QAbstractButton::clicked, this, [this, controller, preset, page] {
            if (preset != DaDatePreset::custom) {
                controller->applyPreset(preset);
                return;
            }
            // Start, then end; either cancelled changes nothing.
            auto pick = [](QPointer<QWidget> page, DashboardAnalyticsController* c) -> QCoro::Task<> {
                // The day is read once, so both dialogs share the same limit even if midnight
                // passes between them.
                const QDate today = app_clock::today();
                const std::optional<QDate> start
                    = co_await showAppDatePicker(QDate(2015, 1, 1), today, today, QStringLiteral("Select Start Date"));
                // The page may be closed while a dialog is open. The guarded pointer is then null,
                // and the controller, which goes with the page, must not be used. The same test
                // follows the second dialog.
                if (!start || !page)
                    co_return;
                // The chosen start is passed as the first date here, where the first dialog had
                // 2015, so that the end does not come before the start.
                const std::optional<QDate> end
                    = co_await showAppDatePicker(*start, today, today, QStringLiteral("Select End Date"));
                if (!end || !page)
                    co_return;
                co_await c->applyCustomRange(*start, *end);
            };
            d->lifetime.start(pick(page, controller));
        });
    }
    // Runs over all chips on each change of the preset, so the old one is cleared and the new one
    // marked in the same pass.
    core::watch(d->lifetime, [this, controller] {
        const DaDatePreset chosen = controller->preset.value();
        for (int i = 0; i < d->chips.size(); ++i)
            d->chips[i]->setSelected(kPresets[i] == chosen);
    });

    // The figures: placeholders while loading, the failure text, or every figure.
    d->figuresIndex = d->column->count();
    core::watch(d->lifetime, [this, controller] {
        // Both values are read before the choice is made, so the watch follows both whichever
        // branch is taken. Loading comes first: during a reload the placeholders replace even a
        // summary that is still held.
        const bool loading = controller->isAnalyticsLoading.value();
        const std::optional<DashboardAnalyticsModel>& summary = controller->analytics.value();
        QWidget* next = loading ? analytics_figures::createShimmer(d->body)
            : !summary          ? analytics_figures::createFailure(d->body)
                                : analytics_figures::create(*summary, d->body);
        // The old block is deleted only when control returns to the event loop. Until then it is
        // still in the layout, and hiding it keeps it from taking up space beside the new one.
        if (d->figures) {
            d->figures->hide();
            d->figures->deleteLater();
        }
        d->figures = next;
        d->column->insertWidget(d->figuresIndex, next);
    });

    // The leaderboard.
    auto* leaderboardHeading = new QHBoxLayout;
    leaderboardHeading->setSpacing(8);
    leaderboardHeading->addWidget(
        new MaterialIcon(QStringLiteral("trending_up"), 20, tokens::color(tokens::kBrandBlue), body));
    leaderboardHeading->addWidget(
        dt::label(QStringLiteral("Leaderboard & Rankings"), 16, 700, tokens::kTextOnSurface, body));
    leaderboardHeading->addStretch(1);
    auto* section = new QVBoxLayout;
    section->setSpacing(12);
    section->addLayout(leaderboardHeading);
    QWidget* card = analytics_figures::card(body);
    card->setObjectName(QStringLiteral("analyticsLeaderboard"));
    section->addWidget(card);
    d->column->addLayout(section);
    d->column->addStretch(1);

    // The 1 px margins keep the dividers and the table from covering the card's border.
    auto* inCard = box::column(card, QMargins(1, 1, 1, 1), 0);
    auto* bar = box::row(nullptr, QMargins(16, 14, 16, 14), 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(dt::label(QStringLiteral("Action Leaderboard"), 15, 700, tokens::kTextOnSurface, card));
    texts->addWidget(
        dt::label(QStringLiteral("Ranking users by activity volume"), 12, 400, tokens::kSecondaryGrey, card));
    bar->addLayout(texts, 1);
    // Each start() of a running timer begins the wait again, so only a pause in typing sends a
    // search. With changes at 0 and 300 ms and an interval of 400 ms, one search goes out at 700
    // ms.
    d->debounce = new QTimer(this);
    d->debounce->setSingleShot(true);
    d->debounce->setInterval(kSearchDebounceMs);
    // The change callback only restarts the timer; the text is read from the field when the timer
    // fires, so the latest text is sent.
    d->search = new DtSearchBar({ .onChanged = [this](const QString&) { d->debounce->start(); },
                                    .hint = QStringLiteral("Search Business, Creator..."),
                                    .height = 36,
                                    .width = 220 },
        card);
    d->search->setObjectName(QStringLiteral("analyticsSearch"));
    connect(d->debounce, &QTimer::timeout, this,
        [this, controller] { d->lifetime.start(controller->setSearch(d->search->lineEdit()->text().trimmed())); });
    connect(d->search->lineEdit(), &QLineEdit::returnPressed, this, [this, controller] {
        // Return searches at once. Without the stop, a pending timer would send the same text a
        // second time.
        d->debounce->stop();
        d->lifetime.start(controller->setSearch(d->search->lineEdit()->text().trimmed()));
    });
    bar->addWidget(d->search, 0, Qt::AlignVCenter);
    QStringList sortLabels;
    // Labels are added in the order of sortKeys(), so a position in the dropdown is also a
    // position in that list.
    for (const auto& key : DashboardAnalyticsController::sortKeys())
        sortLabels << QString::fromLatin1(key.label);
    d->sort = new FilterDropdown(
        sortLabels,
        [controller, this](int index) {
            const auto& keys = DashboardAnalyticsController::sortKeys();
            // An index outside the list is ignored; otherwise the key, not the label shown, goes
            // to the controller.
            if (index >= 0 && index < keys.size())
                d->lifetime.start(controller->setSortBy(QString::fromLatin1(keys[index].key)));
        },
        card);
    d->sort->setObjectName(QStringLiteral("analyticsSort"));
    d->sort->box()->setPlaceholder(QStringLiteral("Rank By Action"));
    d->sort->setFixedSize(200, 36);
    d->sort->box()->setFixedHeight(36);
    bar->addWidget(d->sort, 0, Qt::AlignVCenter);
    inCard->addLayout(bar);
    inCard->addWidget(dt::horizontalDivider(card));
    // The way back from the controller's key to a position in the dropdown. A key that is not in
    // the list leaves the index at -1, meaning no choice.
    core::watch(d->lifetime, [this, controller] {
        const QString key = controller->sortBy.value();
        const auto& keys = DashboardAnalyticsController::sortKeys();
        int index = -1;
        for (int i = 0; i < keys.size(); ++i)
            if (key == QLatin1String(keys[i].key))
                index = i;
        d->sort->setCurrent(index);
    });

    // The body: the spinner, "No data found" or the table, with the failure
    // of the last load over the rows it kept.
    d->failure = DtLoadFailure::make(
        card, DtLoadFailure::Kind::Band, [this, controller] { d->lifetime.start(controller->fetchLeaderboard()); });
    inCard->addWidget(d->failure.box);
    d->spinner = new QWidget(card);
    auto* spinnerRow = box::column(d->spinner, QMargins(0, 40, 0, 40));
    spinnerRow->addWidget(new CircularProgress(32, tokens::color(tokens::kBrandBlue), d->spinner), 0, Qt::AlignCenter);
    inCard->addWidget(d->spinner);
    d->empty = dt::label(QStringLiteral("No data found"), 13, 400, tokens::kSecondaryGrey, card);
    d->empty->setObjectName(QStringLiteral("analyticsNoData"));
    d->empty->setAlignment(Qt::AlignCenter);
    d->empty->setMinimumHeight(120);
    inCard->addWidget(d->empty);
    d->model = new AnalyticsLeaderboardModel(this);
    d->table = createAnalyticsLeaderboardTable(d->model, card);
    inCard->addWidget(d->table);
    inCard->addWidget(dt::horizontalDivider(card));
    inCard->addWidget(createAnalyticsLeaderboardFooter(controller, card));

    // A reference into the controller, also captured by the last watch, so the controller has to
    // live as long as that watch.
    const core::ListState<EntityRecord>& state = controller->leaderboard.state;
    // Only a change of the rows refills the model, and the page number is taken at that moment.
    // The controller must therefore have set the page by the time the rows notify, or the ranks
    // would be counted from the wrong page.
    core::onChange(state.rows.notifier(), d->lifetime, [this, controller] {
        d->model->setPage(controller->leaderboard.state.rows.peek(), controller->leaderboard.state.page.peek());
    });
    // While loading, only the spinner shows. After that, rows show the table, with the failure
    // band above it if there is an error; no rows show the band when there is an error and the
    // empty text when there is none.
    core::watch(d->lifetime, [this, &state] {
        const bool loading = state.isLoading.value();
        const bool none = state.rows.value().isEmpty();
        const QString error = state.error.value();
        d->failure.setText(error);
        d->failure.box->setVisible(!loading && !error.isEmpty());
        d->spinner->setVisible(loading);
        d->empty->setVisible(!loading && none && error.isEmpty());
        d->table->setVisible(!loading && !none);
        // The table is made exactly as tall as its header and rows, as it has no scroll bar of its
        // own and the whole page scrolls instead. Ten rows of 52 px add 520 to the header's
        // height.
        d->table->setFixedHeight(
            DtHeaderView::kHeight + int(state.rows.peek().size()) * AnalyticsLeaderboardModel::kRowHeight);
    });
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares the struct.
DashboardAnalyticsScreenDesktop::~DashboardAnalyticsScreenDesktop() = default;

// Null when the page was built without a controller, so callers have to check.
DashboardAnalyticsController* DashboardAnalyticsScreenDesktop::controller() const
{
    return d->controller;
}

// Paints the page's muted background, over which the child widgets then draw themselves.
void DashboardAnalyticsScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kSurfaceMuted));
}
