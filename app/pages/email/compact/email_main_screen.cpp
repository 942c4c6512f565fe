/*
 * Builds the e-mail outreach agent's screen: an app bar, a bar of three tabs, the stacked pages
 * they switch and a round add button floating over them. The screen and the dashboard page hold
 * the same controller pointer and read its observable values, so a change there redraws the parts
 * that depend on it, while clicks and date choices go back as calls on the controller. The
 * dashboard page throws away and rebuilds its figures on each change instead of updating labels in
 * place. Sheets and pickers answer later through coroutines, so their callbacks check that the
 * page still exists before touching it.
 */
#include "pages/email/compact/email_main_screen.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "utils/app_clock.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/banner/banner_gradient.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "pages/email/common_hourly_open_bar_graph.h"
#include "common_widgets/date_range_picker/date_range_picker.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/built_on_show.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/stat_cards/stat_cards.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/email/email_main_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/email/compact/email_leads_tab.h"
#include "pages/email/compact/email_templates_tab.h"
#include "pages/shared/email_ui.h"
#include "utils/design_tokens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// A missing or negative count becomes an em dash, so "not known" stays distinct from a real zero,
// which prints as "0". Digits are not grouped: 12500 gives "12500".
QString emailDashboardFigure(std::optional<qint64> value)
{
    if (!value || *value < 0)
        return QString(QChar(0x2014));
    return QString::number(*value);
}

// The share of value in total, to one decimal: 37 of 120 is 30.83, shown as "30.8%". Nothing is
// clamped, so a value above the total reads over 100%.
QString emailDashboardPercent(std::optional<qint64> value, std::optional<qint64> total)
{
    // The unknown cases are sorted out first, so a missing value over a zero total gives a dash,
    // not "0%".
    if (!value || *value < 0 || !total || *total < 0)
        return QString(QChar(0x2014));
    // Keeps the division below away from a zero total. The text here is "0%", while a zero value
    // over a positive total comes out as "0.0%".
    if (*total < 1)
        return QStringLiteral("0%");
    return QString::number(double(*value) / double(*total) * 100.0, 'f', 1) + QStringLiteral("%");
}

namespace email_main_screen {

// The summary band: a left-to-right blue gradient.
class SummaryCard : public QWidget {
public:
    explicit SummaryCard(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("emailSummaryCard"));
    }

protected:
    // Qt paints a parent before its children, so the labels and growth cards placed on this widget
    // appear over the gradient.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintBannerGradient(p, QRectF(rect()), 14);
    }
};

// A positive height fixes the holder's size, so the ring takes a known space in a column; zero
// leaves it free to fill the layout, as the full-page spinner needs.
QWidget* spinner(int height, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("emailSpinner"));
    if (height > 0)
        holder->setFixedHeight(height);
    auto* l = new QVBoxLayout(holder);
    auto* ring = new CircularProgress(32, tokens::color(tokens::kBrandBlue), holder);
    l->addWidget(ring, 0, Qt::AlignCenter);
    return holder;
}

// The dashboard page. Two loading flags act at different depths: isLoading swaps the whole scroll
// area for the spinner, while isStatsLoading replaces only the figures and leaves the date
// selector in reach.
class DashboardTab : public QWidget {
public:
    explicit DashboardTab(EmailMainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("emailDashboardTab"));
        auto* outer = box::column(this, QMargins(0, 0, 0, 0));
        m_fullSpinner = spinner(0, this);
        outer->addWidget(m_fullSpinner);
        // The call also sets m_area through its pointer argument, so it must come before any use
        // of m_area. Rows are then parented to the widget that carries the returned layout.
        m_column = email_ui::scrollColumn(this, &m_area, QStringLiteral("emailDashboardScroll"));
        outer->addWidget(m_area);
        QWidget* content = m_column->parentWidget();

        m_selector = new email_ui::Clickable([this] { chooseRange(); }, content);
        m_selector->setObjectName(QStringLiteral("dateRangeSelector"));
        DtCardLook look;
        look.border = tokens::color(tokens::kBorderGrey);
        look.radius = 10;
        m_selector->setLook(look);
        m_selector->setMaximumWidth(320);
        auto* h = box::row(m_selector, QMargins(12, 8, 12, 8));
        m_rangeLabel = email_ui::text(QString(), 14, 500, tokens::kTextOnSurface, m_selector);
        m_rangeLabel->setObjectName(QStringLiteral("dateRangeLabel"));
        h->addWidget(m_rangeLabel, 1);
        h->addWidget(new MaterialIcon(
            QStringLiteral("keyboard_arrow_down"), 20, tokens::color(tokens::kSecondaryGrey), m_selector));
        m_column->addWidget(m_selector);
        // The figures get a container and layout of their own so a rebuild can clear them without
        // removing the selector above.
        m_figures = new QWidget(content);
        m_figuresLayout = box::column(m_figures, QMargins(0, 0, 0, 0), 12);
        m_column->addWidget(m_figures);
        m_column->addStretch(1);

        core::watch(m_lifetime, [this] {
            const bool loading = m_c->isLoading.value();
            m_fullSpinner->setVisible(loading);
            m_area->setVisible(!loading);
            // The label follows the controller's value and is not set by chooseRange, so a
            // cancelled sheet or picker leaves it as it was.
            m_rangeLabel->setText(m_c->selectedDateRange.value());
        });
        core::watch(m_lifetime, [this] { rebuildFigures(); });
    }

private:
    // Asks for a preset first and, for "Custom Range" alone, opens the date picker as a second
    // step. The page can be destroyed while either is open, so each callback tests the guard
    // again. An empty answer from either changes nothing.
    void chooseRange()
    {
        QPointer<DashboardTab> guard(this);
        const QStringList options { QStringLiteral("All Time"), QStringLiteral("Today"), QStringLiteral("Yesterday"),
            QStringLiteral("Last Week"), QStringLiteral("Last Month"), QStringLiteral("Custom Range") };
        SingleSheetOptions<QString> o;
        o.heightFactor = 0.5;
        QCoro::connect(CustomBottomSheet::showSingle<QString>(
                           [](const QString& s) { return s; }, options, QStringLiteral("Date Range"), o),
            this, [guard](std::optional<QString> label) {
                if (!guard || !label)
                    return;
                // The match is on the option's text, so this literal must stay the same as the
                // last entry in options.
                if (*label != u"Custom Range") {
                    // The controller is the context of this call, not the page, so the request
                    // does not hang on the page staying alive.
                    QCoro::connect(guard->m_c->onDateRangeSelected(*label), guard->m_c, [] {});
                    return;
                }
                DateRangePickerOptions picker;
                // The limits run from 1 January 2020 to today, with today taken from app_clock
                // like the rest of the app's dates here.
                picker.first = QDate(2020, 1, 1);
                picker.last = app_clock::today();
                QCoro::connect(
                    showDateRangePicker(picker), guard.data(), [guard](std::optional<QPair<QDate, QDate>> r) {
                        if (!guard || !r)
                            return;
                        // Whole days are widened to times so the last day counts too: picking 3 to
                        // 5 March sends 3 March 00:00:00 to 5 March 23:59:59.
                        QCoro::connect(guard->m_c->onDateRangeSelected(QStringLiteral("Custom Range"),
                                           QDateTime(r->first, QTime(0, 0)), QDateTime(r->second, QTime(23, 59, 59))),
                            guard->m_c, [] {});
                    });
            });
    }

    // Draws one of several states, tested in this order: loading, no stats, then the full figures.
    // Loading wins even when older stats are still held, and an error is shown only when there are
    // no stats. With neither stats nor an error the area stays empty.
    void rebuildFigures()
    {
        // All four values are read before the first return, so every run of the watch touches the
        // same set whichever state it ends up drawing.
        const bool statsLoading = m_c->isStatsLoading.value();
        const std::optional<EmailFunnelStatsModel> stats = m_c->funnelStats.value();
        const QString statsError = m_c->statsError.value();
        const QList<EmailContactModel> leads = m_c->leads.value();
        email_ui::clear(m_figuresLayout);
        if (statsLoading) {
            m_figuresLayout->addWidget(spinner(300, m_figures));
            return;
        }
        if (!stats) {
            // A failed load says why with Retry, never a blank dashboard.
            if (!statsError.isEmpty()) {
                // The retry callback holds a guarded pointer to the controller and nothing of the
                // page, because it runs on a later click.
                QWidget* failed = compact_list::FailureLine::page(
                    statsError,
                    [c = QPointer<EmailMainController>(m_c)] {
                        if (c)
                            QCoro::connect(c->reloadStats(), c.data(), [] {});
                    },
                    m_figures);
                failed->setMinimumHeight(300);
                m_figuresLayout->addWidget(failed);
            }
            return;
        }
        const std::optional<qint64> total = stats->total();
        auto* summary = new SummaryCard(m_figures);
        auto* sc = box::column(summary, QMargins(20, 16, 20, 18));
        auto* totalWord = new QLabel(QStringLiteral("TOTAL"), summary);
        totalWord->setFont(dt::font(12, 600, 1.2));
        // The palette is copied, changed in one role and set back; QLabel draws its plain text
        // with WindowText.
        QPalette pal = totalWord->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        totalWord->setPalette(pal);
        sc->addWidget(totalWord);
        auto* row = new QHBoxLayout;
        row->addWidget(new GrowthCard(emailDashboardFigure(total), QStringLiteral("EMAILS"), summary), 1);
        row->addWidget(
            new GrowthCard(emailDashboardFigure(stats->sentCompanies), QStringLiteral("COMPANIES"), summary), 1);
        row->addWidget(new GrowthCard(emailDashboardFigure(stats->leadsCreated), QStringLiteral("LEADS"), summary), 1);
        sc->addLayout(row);
        m_figuresLayout->addWidget(summary);
        // Days of the series the answer held but could not be read are told
        // under the totals they would have counted in.
        if (QLabel* notice
            = dt::unreadableNotice(stats->unreadableSeries, QStringLiteral("emailSeriesUnreadable"), m_figures))
            m_figuresLayout->addWidget(notice);

        auto* grid = new QWidget(m_figures);
        grid->setObjectName(QStringLiteral("emailMetricGrid"));
        auto* g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(12);
        struct Metric {
            const char* title;
            std::optional<qint64> value;
            QRgb colour;
        };
        // The order here sets the place in the grid and the number in each card's object name.
        const Metric metrics[] = { { "Emails Sent", stats->emailsSent, tokens::kBrandBlue },
            { "Emails Opened", stats->emailsOpened, tokens::kSuccessGreen },
            { "Enriched Companies", stats->enrichedCompanies, tokens::kWarningOrange },
            { "Sync Companies", stats->openedCompanies, tokens::kPurple } };
        // The bound repeats the length of metrics by hand, so both change together. All four
        // percentages use the same total.
        for (int i = 0; i < 4; ++i) {
            CommonStatCard::Options o;
            o.title = QString::fromLatin1(metrics[i].title);
            o.value = emailDashboardFigure(metrics[i].value);
            o.percentage = emailDashboardPercent(metrics[i].value, total);
            o.color = tokens::color(metrics[i].colour);
            auto* card = new CommonStatCard(o, grid);
            card->setObjectName(QStringLiteral("statCard") + QString::number(i));
            card->setMinimumHeight(110);
            // Fills two columns row by row: index 2 lands in row 1, column 0, and index 3 in row
            // 1, column 1.
            g->addWidget(card, i / 2, i % 2);
        }
        m_figuresLayout->addWidget(grid);

        // The chart is fed from the leads list, not from stats, and only the opened and sentAt
        // fields are passed on.
        QList<EmailLeadTiming> timings;
        timings.reserve(leads.size());
        for (const EmailContactModel& l : leads)
            timings.append(EmailLeadTiming { l.opened, l.sentAt });
        // The pair is unpacked as opens then sent, but the chart takes sent first; keep the swap
        // when editing either line.
        const auto [opens, sent] = CommonHourlyOpenBarGraph::buildFromLeads(timings);
        auto* chart = new CommonHourlyOpenBarGraph(sent, opens, QStringLiteral("Email Open Timing"),
            QStringLiteral("Shows which hours of the day get the most email opens"), m_figures);
        chart->setObjectName(QStringLiteral("emailOpenTiming"));
        chart->setMinimumHeight(320);
        m_figuresLayout->addWidget(chart);
    }

    EmailMainController* m_c;
    QWidget* m_fullSpinner;
    QScrollArea* m_area = nullptr;
    QVBoxLayout* m_column;
    email_ui::Clickable* m_selector;
    QLabel* m_rangeLabel;
    QWidget* m_figures;
    QVBoxLayout* m_figuresLayout;
    // Both watches are registered on this. As a member it is destroyed before the QWidget base
    // deletes the child widgets they touch.
    core::Lifetime m_lifetime { this };
};

// The whole screen. The tab index ties three places together: the tab titles, the order of pages
// added to the stack, and the add button's test for index 1.
class MainScreen : public QWidget {
public:
    explicit MainScreen(EmailMainController* c)
        : m_c(c)
    {
        setObjectName(QStringLiteral("emailMainScreen"));
        // The compact screens' thin bar over every tab's scrolling body, set
        // before the tabs are built so they are styled once.
        useThinScrollBars(this);
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
        auto* settings
            = new email_ui::Clickable([] { core::Navigator::instance().to(QStringLiteral("/email-settings")); });
        settings->setObjectName(QStringLiteral("emailSettingsButton"));
        settings->setToolTip(QStringLiteral("Automation Settings"));
        settings->setFixedSize(36, 36);
        auto* gear = box::row(settings, QMargins(0, 0, 0, 0));
        gear->addWidget(
            new MaterialIcon(QStringLiteral("settings"), 20, tokens::color(tokens::kTextStandard), settings), 0,
            Qt::AlignCenter);
        CustomAppBar::Options bar;
        bar.title = QStringLiteral("Email Outreach Agent");
        bar.centerTitle = true;
        bar.showBackButton = true;
        bar.actions = { settings };
        column->addWidget(new CustomAppBar(bar, this));

        // Created ahead of the tab bar because the bar's callback switches this stack.
        m_pages = new QStackedWidget(this);
        m_pages->setObjectName(QStringLiteral("emailTabPages"));
        auto* tabs = new AppTabBarCommonWidget(
            { QStringLiteral("  Dashboard  "), QStringLiteral("  Leads  "), QStringLiteral("  Templates  ") },
            [this](int i) {
                m_c->currentTab = i;
                m_pages->setCurrentIndex(i);
            },
            nullptr, this);
        tabs->setObjectName(QStringLiteral("emailTabBar"));
        // The pill row sits on the bar's own white band.
        tabs->scrollArea()->setFrameShape(QFrame::NoFrame);
        tabs->scrollArea()->viewport()->setAutoFillBackground(false);
        if (QWidget* row = tabs->scrollArea()->widget())
            row->setAutoFillBackground(false);
        column->addWidget(tabs);
        // The leads and templates tabs are built when first chosen: their
        // lists and cards are not seen before, and would cost the opening.
        m_pages->addWidget(new DashboardTab(c, m_pages));
        // The builder captures the controller pointer by value and runs later, so the controller
        // must still be alive when the tab is first shown.
        m_pages->addWidget(new BuiltOnShow([c](QWidget* parent) { return createEmailLeadsTab(c, parent); }, m_pages));
        m_pages->addWidget(
            new BuiltOnShow([c](QWidget* parent) { return createEmailTemplatesTab(c, parent); }, m_pages));
        column->addWidget(m_pages, 1);

        // Left out of the column layout so it can float over the pages; resizeEvent places it. The
        // 28px corner radius is half its 56px side, which makes it a circle.
        m_add = new QToolButton(this);
        m_add->setObjectName(QStringLiteral("emailAddLeadButton"));
        m_add->setFixedSize(56, 56);
        m_add->setCursor(Qt::PointingHandCursor);
        m_add->setText(QStringLiteral("+"));
        m_add->setToolTip(QStringLiteral("Add Lead"));
        m_add->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border: none;"
                                            " border-radius: 28px; font-size: 28px; font-weight: 500; }")
                                 .arg(tokens::css(tokens::kBrandBlue)));
        QObject::connect(m_add, &QToolButton::clicked, this, [this] {
            // The option is returned and nothing acts on it: no way of adding
            // leads is settled for this agent.
            QCoro::connect(showEmailAddLeadSheet(), this, [](std::optional<EmailAddLeadOption>) {});
        });
        // Subscribed only after m_add exists, since the callback uses it. It drives the button
        // alone; the page is switched in the tab bar's callback.
        m_c->currentTab.subscribe(m_lifetime, [this](int tab) {
            m_add->setVisible(tab == 1);
            // Siblings share one stacking order, so the button is lifted again to stay above the
            // pages.
            m_add->raise();
        });
    }

protected:
    // Keeps the 56px button 24px from the right and bottom edges: at 400 by 800 its corner sits at
    // (320, 720). The 56 must match setFixedSize.
    void resizeEvent(QResizeEvent*) override { m_add->move(width() - 56 - 24, height() - 56 - 24); }

private:
    EmailMainController* m_c;
    QStackedWidget* m_pages;
    QToolButton* m_add;
    core::Lifetime m_lifetime { this };
};

} // namespace email_main_screen

// The screen is returned without a parent, so the caller has to place it in a parent or delete it.
// The controller is only borrowed.
QWidget* createEmailMainScreen(EmailMainController* controller)
{
    return new email_main_screen::MainScreen(controller);
}
