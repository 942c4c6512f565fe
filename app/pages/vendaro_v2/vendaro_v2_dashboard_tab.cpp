/*
 * Shows a controller's records as date chips, figure cards and a painted funnel, and lets the user
 * reload them or start a pipeline run. The tab keeps no figures of its own: its watch callbacks
 * read the controller's observables, and rebuild() refills the notices, the cards and the funnel's
 * steps from them. User actions go the other way, as calls on the controller, and the two
 * asynchronous ones answer through callbacks that first check that the tab still exists. The free
 * functions hold the funnel's arithmetic apart from the widgets, so text and bar heights depend on
 * nothing but the counts passed in.
 */
#include "pages/vendaro_v2/vendaro_v2_dashboard_tab.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/common_kpi_card/common_kpi_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/height_for_width.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QAbstractButton>
#include <QVBoxLayout>

// Both counts become doubles before the division, so the fraction survives until the rounding: 1
// of 8 is 12.5 and gives "13%". The result is not capped; a count above its base reads over 100%.
QString vendaroFunnelPct(qint64 a, qint64 b)
{
    if (b == 0)
        return QStringLiteral("\u2014");
    return QString::number(locale_format::roundHalfAwayFromZero(double(a) / double(b) * 100.0)) + QLatin1Char('%');
}

// The difference is measured against b, the earlier step: 30 after 40 gives "-25%", 50 after 40
// gives "+25%", and equal counts give "+0%".
QString vendaroFunnelDelta(qint64 a, qint64 b)
{
    if (b == 0)
        return {};
    const qint64 d = locale_format::roundHalfAwayFromZero(double(a - b) / double(b) * 100.0);
    // QString::number writes the minus itself, so just the plus is added here. Funnel::paintEvent
    // looks for that leading minus to choose its colour.
    return (d < 0 ? QString() : QStringLiteral("+")) + QString::number(d) + QLatin1Char('%');
}

// With a largest count of 120, a count of 60 gives 60 pixels, while 5 would give 5 and is raised
// to 20, so that a small or empty step still shows a bar. Taking a largest of 0 as 1 avoids
// dividing by zero.
int vendaroFunnelBarHeight(qint64 count, qint64 largest)
{
    const double m = double(std::max<qint64>(largest, 1));
    return std::clamp(int(std::lround(double(count) / m * 120.0)), 20, 120);
}

namespace vendaro_dashboard {

// One step, ready to paint. The texts arrive finished; delta is not drawn, its sign decides the
// colour of pct. The gradient runs from the colour at the bar's top to the one at its bottom.
struct Step {
    QString label;
    qint64 count;
    QString pct;
    QString delta;
    QRgb from, to;
};

// The six steps side by side, each its count, label, share and bar; where
// the card is too narrow for six (a phone's), in two rows of three.
class Funnel : public HeightForWidthWidget {
public:
    explicit Funnel(QWidget* parent)
        : HeightForWidthWidget(QStringLiteral("vendaroFunnel"), QSizePolicy::Preferred, QSizePolicy::Preferred, parent)
    {
    }
    // One row needs 6 × 72 = 432 pixels: from there up the height is 230, below it the two rows
    // take 460.
    int heightForWidth(int width) const override { return rowsAt(width) * kRowHeight; }
    // Three slots wide, because two rows of three is the narrowest arrangement that rowsAt()
    // chooses.
    QSize minimumSizeHint() const override { return { 3 * kNarrowestStep, kRowHeight }; }
    // A repaint is enough: the height follows from the width and not from the steps, so the layout
    // need not be asked again.
    void setSteps(QList<Step> steps)
    {
        m_steps = std::move(steps);
        update();
    }
    const QList<Step>& steps() const { return m_steps; }
    QSize sizeHint() const override { return { 6 * 84, kRowHeight }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Starting at 1 keeps the scale positive when the counts are all zero; the bars are then
        // all at their least height.
        qint64 largest = 1;
        for (const Step& s : m_steps)
            largest = std::max(largest, s.count);
        const int n = int(m_steps.size());
        if (n == 0)
            return;
        const int rows = rowsAt(width());
        // Rounded up, so that no step is left without a row: six steps give (6 + 1) / 2 = 3 in two
        // rows and 6 in one.
        const int perRow = (n + rows - 1) / rows;
        const double slot = double(width()) / perRow;
        // Leaves at least 8 pixels between neighbours and stops growing at 72: a width of 504
        // gives slots of 84 and columns of 72, a width of 432 slots of 72 and columns of 64.
        const double column = std::min(72.0, slot - 8);
        for (int i = 0; i < n; ++i) {
            const Step& s = m_steps[i];
            const int bottom = (i / perRow + 1) * kRowHeight - 4;
            const double x = (i % perRow) * slot + (slot - column) / 2;
            const int bar = vendaroFunnelBarHeight(s.count, largest);
            // The gradient spans this bar and not the row, so a short bar shows both of its
            // colours in full.
            QLinearGradient g(0, bottom - bar, 0, bottom);
            g.setColorAt(0, tokens::color(s.from));
            g.setColorAt(1, tokens::color(s.to));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(QRectF(x, bottom - bar, column, bar), 8, 8);
            // An empty delta, as the first step has and as any step gets against 0, counts as not
            // falling and stays grey.
            const bool falling = s.delta.startsWith(QLatin1Char('-'));
            // The texts are stacked upwards from the bar's top: share, label, count. Over the
            // tallest bar in the first row the share ends at 226 - 120 - 8 = 98 and the count
            // begins at 38, so the stack fits the 230 pixel row. A larger font or bar has to be
            // checked against that room.
            double y = bottom - bar - 8;
            p.setFont(dt::font(12, 600));
            p.setPen(tokens::color(falling ? tokens::kDangerRed : tokens::kSecondaryGrey));
            p.drawText(QRectF(x - 6, y - 16, column + 12, 16), Qt::AlignCenter, s.pct);
            y -= 18;
            p.setFont(dt::font(12, 500));
            p.setPen(tokens::color(tokens::kSecondaryGrey));
            p.drawText(QRectF(x - 8, y - 16, column + 16, 16), Qt::AlignCenter, s.label);
            y -= 18;
            p.setFont(dt::font(18, 700));
            p.setPen(tokens::color(tokens::kTextOnSurface));
            p.drawText(QRectF(x - 8, y - 24, column + 16, 24), Qt::AlignCenter, QString::number(s.count));
        }
    }

private:
    // A step's narrowest slot: its label ("Discovered") whole.
    static constexpr int kNarrowestStep = 72;
    static constexpr int kRowHeight = 230;
    static int rowsAt(int width) { return width >= 6 * kNarrowestStep ? 1 : 2; }

    QList<Step> m_steps;
};

// The custom range: From and To; Apply only with both.
class CustomDateSheet : public QWidget {
public:
    // The rows begin with the controller's present custom range. The closing refresh() is needed
    // because the changed signal tells of later edits: without it, a range already filled in would
    // leave Apply with no handler.
    explicit CustomDateSheet(VendaroV2Controller* c)
        : m_c(c)
    {
        setObjectName(QStringLiteral("vendaroCustomDateSheet"));
        auto* column = box::column(this, QMargins(20, 12, 20, 20), 12);
        column->addWidget(email_ui::text(QStringLiteral("Custom date range"), 18, 700, tokens::kTextOnSurface, this));
        m_rows = new vendaro_ui::DateRangeRows(
            vendaro_ui::localDay(c->customStart.peek()), vendaro_ui::localDay(c->customEnd.peek()), this);
        column->addWidget(m_rows);
        PrimaryButton::Options o;
        o.label = QStringLiteral("Apply");
        m_apply = new PrimaryButton(o, this);
        m_apply->setObjectName(QStringLiteral("vendaroApplyCustom"));
        column->addWidget(m_apply);
        QObject::connect(m_rows, &vendaro_ui::DateRangeRows::changed, this, [this] { refresh(); });
        refresh();
    }

private:
    // Apply acts through the handler set here, and an empty one takes its action away. The handler
    // reads the rows when pressed, so it must be set just while both days are there to be
    // dereferenced.
    void refresh()
    {
        if (m_rows->from() && m_rows->to())
            m_apply->setOnPressed([this] {
                // Both days are passed as local midnight, To included, so applyCustom() receives
                // the start of the last day and not its end.
                m_c->applyCustom(QDateTime(*m_rows->from(), QTime(0, 0)), QDateTime(*m_rows->to(), QTime(0, 0)));
                vendaro_ui::closeSheet(this);
            });
        else
            m_apply->setOnPressed({});
    }
    VendaroV2Controller* m_c;
    vendaro_ui::DateRangeRows* m_rows;
    PrimaryButton* m_apply;
};

// The widgets are built once in the constructor; what depends on the records is redone by
// rebuild(). The controller is used but not owned.
class DashboardTab : public QWidget {
public:
    DashboardTab(VendaroV2Controller* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("vendaroDashboardTab"));
        m_stack = new QStackedLayout(this);
        // Added first, so the spinner is page 0 and the body page 1; the loading watch below
        // switches by these numbers.
        m_stack->addWidget(vendaro_ui::spinner(this));
        auto* body = new QWidget(this);
        auto* bodyLayout = box::column(body, QMargins(0, 0, 0, 0));
        // Fills m_area as well as returning the column, so it has to run before m_area is handed
        // to AppSmartRefresh.
        QVBoxLayout* column = email_ui::scrollColumn(body, &m_area, QStringLiteral("vendaroDashboardScroll"));
        column->setContentsMargins(20, 16, 20, 16);
        column->setSpacing(16);
        // The widget that scrolls. The chips, notices, cards and funnel card take it as their
        // parent so that they scroll together.
        QWidget* content = column->parentWidget();
        m_refresh = new AppSmartRefresh(
            m_area, &m_pull, false, [this] { pullToRefresh(); }, {}, nullptr, body);
        bodyLayout->addWidget(m_refresh);

        auto* chips = new QWidget(content);
        chips->setObjectName(QStringLiteral("vendaroDateFilterBar"));
        // Wrapped onto a second line where the column is narrow (a phone's).
        auto* chipRow = new FlowLayout(chips, 8);
        chipRow->setContentsMargins(0, 0, 0, 0);
        // The chips start unselected and with their plain labels; rebuild() marks the current one.
        for (VendaroDateFilter f : vendaroDateFilters()) {
            auto* chip = new vendaro_ui::FilterChip(
                vendaroDateFilterLabel(f), false,
                [this, f] {
                    // Choosing the custom chip opens the sheet and leaves the filter as it is; the
                    // range is applied by the sheet's own button.
                    if (f == VendaroDateFilter::custom)
                        vendaro_ui::openSheet(new CustomDateSheet(m_c));
                    else
                        m_c->applyFilter(f);
                },
                chips);
            m_chips.append({ f, chip });
            chipRow->addWidget(chip);
        }
        column->addWidget(chips);

        // A failed load with Retry and the records that could not be read,
        // over the figures or in their place.
        m_told = new QWidget(content);
        m_told->setObjectName(QStringLiteral("vendaroDashboardTold"));
        m_toldLayout = box::column(m_told, QMargins(0, 0, 0, 0), 8);
        column->addWidget(m_told);

        auto* grid = new QWidget(content);
        grid->setObjectName(QStringLiteral("vendaroStatsGrid"));
        m_grid = new QGridLayout(grid);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(12);
        column->addWidget(grid);

        auto [card, cl] = vendaro_ui::cardColumn(content, 14, QStringLiteral("vendaroFunnelCard"), { 16, 14, 16, 14 });
        auto* title = new QHBoxLayout;
        title->setSpacing(6);
        title->addWidget(email_ui::text(QStringLiteral("Pipeline funnel"), 16, 700, tokens::kTextOnSurface, card));
        title->addWidget(email_ui::text(QStringLiteral("· per contact"), 13, 500, tokens::kSecondaryGrey, card));
        title->addStretch(1);
        cl->addLayout(title);
        m_funnel = new Funnel(card);
        cl->addWidget(m_funnel);
        column->addWidget(card);
        m_funnelCard = card;
        column->addStretch(1);
        m_stack->addWidget(body);

        // Over the page's corner in a band of its own: the funnel's bars
        // scroll above it, never under it.
        m_run = new vendaro_v2_parts::FloatingButton(QStringLiteral("play_arrow"), QString(), body);
        m_run->setObjectName(QStringLiteral("vendaroRunDraft"));
        m_run->setToolTip(QStringLiteral("Run the pipeline now"));
        QObject::connect(m_run, &QAbstractButton::clicked, this, [this] { runDraft(); });

        core::watch(m_lifetime, [this] {
            const bool loading = m_c->isLoading.value();
            m_stack->setCurrentIndex(loading ? 0 : 1);
            // The button is a sibling of the scrolled content inside body, so it is brought to the
            // front to stay visible and clickable.
            m_run->raise();
        });
        // Follows the controller's flag and not the click, so the button stays disabled for as
        // long as a run is reported, and a second click cannot start another.
        core::watch(m_lifetime, [this] {
            const bool running = m_c->isRunningDraft.value();
            m_run->setEnabled(!running);
            m_run->setBusy(running);
        });
        // Set up once the widgets exist: rebuild() uses the chips, both layouts and the funnel
        // without checking them.
        core::watch(m_lifetime, [this] { rebuild(); });
    }

private:
    // Brings the page in line with the controller. Chips and funnel are kept and updated, while
    // notices and cards are deleted and made anew, so nothing may hold on to a card between two
    // runs.
    void rebuild()
    {
        const VendaroDateFilter current = m_c->dateFilter.value();
        for (const auto& [f, chip] : m_chips) {
            chip->setSelected(f == current);
            // While the custom range is in force its chip shows the range itself; otherwise it
            // goes back to the plain word.
            if (f == VendaroDateFilter::custom)
                chip->setLabel(current == VendaroDateFilter::custom ? m_c->filterLabel() : QStringLiteral("Custom"));
        }
        // takeAt() gives up the layout item but leaves the widget with its parent, so both are
        // deleted; otherwise the old cards would stay on screen beneath the new ones.
        while (QLayoutItem* item = m_grid->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        while (QLayoutItem* item = m_toldLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The figures are counted from the records: with none read, those the
        // answers held but could not be read, or the failure, are told in
        // their place, never as zeros.
        const QString error = m_c->loadError.value();
        const qint64 unreadable
            = m_c->unreadableEmails.value() + m_c->unreadablePeoples.value() + m_c->unreadableCompanies.value();
        const bool anyRead
            = !m_c->emails.value().isEmpty() || !m_c->peoples.value().isEmpty() || !m_c->companies.value().isEmpty();
        if (!error.isEmpty()) {
            // The retry handler holds a QPointer, so a press after the controller has gone does
            // nothing.
            const auto failure = compact_list::FailureLine::make(m_told, [c = QPointer<VendaroV2Controller>(m_c)] {
                if (c)
                    c->loadAllData();
            });
            failure.show(error, false);
            m_toldLayout->addWidget(failure.box);
        }
        if (QLabel* notice = dt::unreadableNotice(unreadable, QStringLiteral("vendaroUnreadable"), m_told))
            m_toldLayout->addWidget(notice);
        // Hidden when empty, since a visible empty widget would still cost the column its 16
        // pixels of spacing.
        m_told->setVisible(m_toldLayout->count() > 0);
        // With records read, the figures show, below any notice. With none read and something
        // told, the notice stands alone. With none read and nothing told, the figures show, and
        // their zeros are true counts.
        const bool figures = anyRead || m_toldLayout->count() == 0;
        m_grid->parentWidget()->setVisible(figures);
        m_funnelCard->setVisible(figures);
        // The old cards are already deleted and the funnel, which keeps its last steps, is hidden,
        // so no outdated figure stays in view.
        if (!figures)
            return;
        struct Kpi {
            const char* label;
            QString value;
            QString subtitle;
            QRgb color;
            const char* icon;
        };
        const Kpi kpis[] = {
            { "Companies discovered", QString::number(m_c->companiesDiscovered()), QStringLiteral("across all targets"),
                tokens::kAccentIndigo, "business" },
            { "Contacts enriched", QString::number(m_c->contactsEnriched()), QStringLiteral("with an email found"),
                tokens::kInfoBlue, "people" },
            { "Emails sent", QString::number(m_c->emailsSent()), QStringLiteral("in selected range"), tokens::kEmerald,
                "mail" },
            { "Open rate", m_c->openRatePct(), m_c->openRateDetail(), tokens::kTeal, "visibility" },
        };
        QWidget* grid = m_grid->parentWidget();
        // Two cards a row: the open rate, index 3, lands in row 1, column 1. The bound has to
        // match the length of kpis.
        for (int i = 0; i < 4; ++i) {
            auto* card = new CommonKpiCard(QString::fromLatin1(kpis[i].label), kpis[i].value, kpis[i].subtitle,
                tokens::color(kpis[i].color), QString::fromLatin1(kpis[i].icon), grid);
            card->setObjectName(QStringLiteral("vendaroKpi%1").arg(i));
            card->setMinimumHeight(104);
            m_grid->addWidget(card, i / 2, i % 2);
        }
        // The funnel counts contacts, so its first two steps take the same number: Enriched reads
        // "100%", or a dash when there are none.
        const qint64 discovered = m_c->contactsEnriched();
        const qint64 enriched = discovered;
        const qint64 drafted = m_c->funnelDrafted();
        const qint64 scheduled = m_c->funnelScheduled();
        const qint64 sent = m_c->emailsSent();
        const qint64 opened = m_c->emailsOpened();
        // Shares are taken against Discovered and changes against the step before, except that
        // Opened takes its share against Sent: with 200 discovered, 50 sent and 20 opened, Sent
        // shows 25% and Opened 40%.
        m_funnel->setSteps({
            { QStringLiteral("Discovered"), discovered, QStringLiteral("start"), QString(), tokens::kSeriesGreyLight,
                tokens::kSeriesGrey },
            { QStringLiteral("Enriched"), enriched, vendaroFunnelPct(enriched, discovered),
                vendaroFunnelDelta(enriched, discovered), tokens::kSeriesIndigoLight, tokens::kAccentIndigo },
            { QStringLiteral("Drafted"), drafted, vendaroFunnelPct(drafted, discovered),
                vendaroFunnelDelta(drafted, enriched), tokens::kSeriesAmberLight, tokens::kAccentAmber },
            { QStringLiteral("Scheduled"), scheduled, vendaroFunnelPct(scheduled, discovered),
                vendaroFunnelDelta(scheduled, drafted), tokens::kSeriesBlueLight, tokens::kInfoBlue },
            { QStringLiteral("Sent"), sent, vendaroFunnelPct(sent, discovered), vendaroFunnelDelta(sent, scheduled),
                tokens::kConnectionsBarStart, tokens::kEmerald },
            { QStringLiteral("Opened"), opened, vendaroFunnelPct(opened, sent), vendaroFunnelDelta(opened, sent),
                tokens::kSeriesTealLight, tokens::kTeal },
        });
    }

    // Starts a run and tells its outcome in a toast. No reply means failure; otherwise the reply's
    // own detail text is shown, or a fixed sentence when it has none. The button's busy state is
    // not touched here, as it follows isRunningDraft.
    void runDraft()
    {
        QPointer<DashboardTab> guard(this);
        // The reply comes later, when the tab may be gone; then nothing is told.
        QCoro::connect(m_c->runDraft(), this, [guard](std::optional<json::Object> reply) {
            if (!guard)
                return;
            if (!reply) {
                customSnackBar(QStringLiteral("Failed to start pipeline"), ToastType::failed);
                return;
            }
            const json::Reader r(*reply);
            const QString detail = r.string("detail");
            customSnackBar(detail.isEmpty() ? QStringLiteral("Pipeline started.") : detail, ToastType::success);
        });
    }

    // Reports either outcome to m_pull, the refresh controller that AppSmartRefresh was built
    // with, so that a failed fetch ends the pull as well.
    void pullToRefresh()
    {
        QPointer<DashboardTab> guard(this);
        QCoro::connect(m_c->fetchAll(), this, [guard](bool ok) {
            if (!guard)
                return;
            if (ok)
                guard->m_pull.refreshCompleted();
            else
                guard->m_pull.refreshFailed();
        });
    }

    VendaroV2Controller* m_c;
    QStackedLayout* m_stack;
    QScrollArea* m_area = nullptr;
    RefreshController m_pull;
    AppSmartRefresh* m_refresh;
    QList<QPair<VendaroDateFilter, vendaro_ui::FilterChip*>> m_chips;
    QWidget* m_told;
    QVBoxLayout* m_toldLayout;
    QGridLayout* m_grid;
    Funnel* m_funnel;
    QWidget* m_funnelCard = nullptr;
    vendaro_v2_parts::FloatingButton* m_run;
    // Declared last and so destroyed first, before the other members that the watch callbacks use.
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_dashboard

// The parent owns the returned tab; with a null parent the caller does. The controller is
// dereferenced without a check, so it must not be null.
QWidget* createVendaroV2DashboardTab(VendaroV2Controller* controller, QWidget* parent)
{
    return new vendaro_dashboard::DashboardTab(controller, parent);
}
