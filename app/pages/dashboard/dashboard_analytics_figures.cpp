#include "pages/dashboard/dashboard_analytics_figures.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/lazy_module/module_unavailable.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_module/charts_module.h"
#include "controller/dashboard/dashboard_controller.h"
#include "models/dashboard/dashboard_analytics_model.h"
#include "utils/design_tokens.h"
#include "utils/lazy_module.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// One small card's content, filled by position in the order label, value, icon. The two pointers
// are not owned and are read as Latin-1, so string literals in that range fit.
struct Metric {
    const char* label;
    qint64 value;
    const char* icon;
};

QWidget* summaryCard(const char* label, qint64 value, const char* icon, tokens::Colour accent, QWidget* parent)
{
    auto* card = analytics_figures::card(parent);
    card->setObjectName(QStringLiteral("analyticsSummaryCard"));
    auto* row = box::row(card, QMargins(16, 14, 16, 14), 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(dt::label(QString::fromLatin1(label), 12, 400, tokens::kSecondaryGrey, card));
    QLabel* figure = dt::label(DashboardController::formatNumber(value), 24, 700, tokens::kTextOnSurface, card);
    // The four summary cards share this name and the card's own, so a lookup by name alone finds
    // several; the label text tells them apart.
    figure->setObjectName(QStringLiteral("analyticsSummaryValue"));
    texts->addWidget(figure);
    row->addLayout(texts, 1);
    // Gives back the tinted tile and the layout inside it. The accent is used at 12 % opacity for
    // the tile and at full strength for the icon, so one colour serves both.
    auto [square, inTile]
        = dtCardBox(DtCardLook { .fill = dt::withAlpha(accent, 0.12), .radius = 8 }, card, { 0, 0, 0, 0 });
    square->setFixedSize(44, 44);
    inTile->addWidget(
        new MaterialIcon(QString::fromLatin1(icon), 22, tokens::color(accent), square), 0, Qt::AlignCenter);
    row->addWidget(square, 0, Qt::AlignVCenter);
    return card;
}

QWidget* summaryRow(const DashboardAnalyticsModel& m, QWidget* parent)
{
    auto* box = new QWidget(parent);
    // Equal stretch makes the four cards the same width where their contents allow: 1048 px less
    // three gaps of 16 leaves 1000, so 250 px per card.
    auto* row = box::row(box, QMargins(0, 0, 0, 0), 16);
    row->addWidget(summaryCard("Total Mails Sent", m.totalMailsSent, "mail", tokens::kBrandBlue, box), 1);
    row->addWidget(summaryCard("Total WhatsApp", m.totalWhatsappSent, "chat", tokens::kPositiveGreen, box), 1);
    row->addWidget(summaryCard("OTP Sent", m.otpSent, "lock", tokens::kAnalyticsPurple, box), 1);
    row->addWidget(summaryCard("Form Responses", m.formResponses, "assignment", tokens::kAnalyticsOrange, box), 1);
    return box;
}

QWidget* heading(const QString& title, const char* icon, tokens::Colour accent, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = box::row(box, QMargins(0, 0, 0, 0), 8);
    row->addWidget(new MaterialIcon(QString::fromLatin1(icon), 20, tokens::color(accent), box));
    row->addWidget(dt::label(title, 16, 700, tokens::kTextOnSurface, box));
    // The stretch takes the spare width, which keeps icon and title together at the left.
    row->addStretch(1);
    return box;
}

QWidget* metricCard(const Metric& metric, QWidget* parent)
{
    auto* card = analytics_figures::card(parent);
    card->setObjectName(QStringLiteral("analyticsMetricCard"));
    // A fixed width lets the flow layout break the cards into even columns. A 1000 px wide section
    // holds at most six, since seven would need 1085 px before gaps.
    card->setFixedWidth(155);
    auto* row = box::row(card, QMargins(12, 10, 10, 10), 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(dt::label(QString::fromLatin1(metric.label), 11, 400, tokens::kSecondaryGrey, card));
    QLabel* figure = dt::label(DashboardController::formatNumber(metric.value), 18, 700, tokens::kTextOnSurface, card);
    figure->setObjectName(QStringLiteral("analyticsMetricValue"));
    texts->addWidget(figure);
    row->addLayout(texts, 1);
    // Metric icons are the same grey in all sections; a section's accent colours just its heading
    // icon.
    row->addWidget(new MaterialIcon(QString::fromLatin1(metric.icon), 18, tokens::color(tokens::kDisabledText), card),
        0, Qt::AlignVCenter);
    return card;
}

// The metrics are read before this returns and their texts are copied into labels. That matters
// because the array behind an initializer_list made in the call ends with the calling expression,
// so the list must not be kept for later.
QWidget* section(
    const char* title, const char* icon, tokens::Colour accent, std::initializer_list<Metric> metrics, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("analyticsSection"));
    // The sections share one object name, so the title is also stored as a property by which a
    // single one can be picked out.
    box->setProperty("title", QString::fromLatin1(title));
    auto* column = box::column(box, QMargins(0, 0, 0, 0), 12);
    column->addWidget(heading(QString::fromLatin1(title), icon, accent, box));
    auto* cards = new QWidget(box);
    auto* flow = new FlowLayout(cards, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Metric& m : metrics)
        flow->addWidget(metricCard(m, cards));
    column->addWidget(cards);
    return box;
}

QWidget* bounceChart(const BounceAndErrorRates& rates, QWidget* parent)
{
    auto* card = analytics_figures::card(parent);
    card->setObjectName(QStringLiteral("analyticsBounceChart"));
    auto* column = box::column(card, QMargins(16, 14, 16, 14), 10);
    column->addWidget(heading(QStringLiteral("Bounce & Error Rates"), "info", tokens::kBrandBlue, card));
    ChartsModule::HorizontalBars bars;
    // The chart takes doubles, so the counts are converted here and turned back to whole numbers
    // for the tooltip. Bar order matters: the index in the hover callback refers to this list.
    bars.bars = {
        { QStringLiteral("Email Bounce"), double(rates.emailBounces), tokens::color(tokens::kSecondaryGrey) },
        { QStringLiteral("WhatsApp Errors"), double(rates.whatsappErrors), tokens::color(tokens::kDangerRed) },
        { QStringLiteral("OTP Bounces"), double(rates.otpBounces), tokens::color(tokens::kSlateBorder) },
    };
    bars.barWidth = 0.7;
    bars.gridColor = tokens::color(tokens::kBorderGrey);
    bars.labelFont = dt::font(11);
    bars.labelColor = tokens::color(tokens::kSecondaryGrey);
    bars.valueFont = dt::font(11, 600);
    bars.valueColor = tokens::color(tokens::kTextOnSurface);
    bars.animationMs = 1500;
    QWidget* view = nullptr;
    // A null result means the charts module is not available, and the card then shows the
    // replacement view instead of bars.
    if (auto* charts = lazy_module::get<ChartsModule>(lazy_module::kCharts)) {
        QPointer<QWidget> self(card);
        // The callback runs after this function has returned, when bars no longer exists, so it
        // gets a copy of the list.
        const QList<ChartsModule::HorizontalBar> shown = bars.bars;
        view = charts->createHorizontalBars(
            bars,
            [self, shown](int index, QPointF at) {
                // The card may have gone by the time of the call, and an index outside 0 to 2
                // belongs to no bar; both cases show no tooltip.
                if (!self || index < 0 || index >= shown.size())
                    return;
                // The chart is found by name because view has no value yet when the callback is
                // created. The name is given further down and must stay the same in both places.
                auto* chartView = self->findChild<QWidget*>(QStringLiteral("analyticsBounceBars"));
                if (!chartView)
                    return;
                // For a count of 12 the first bar reads "Email Bounce: 12"; the cast to qint64
                // keeps decimals or an exponent out of the text.
                const QString text
                    = shown[index].label + QStringLiteral(": ") + QString::number(qint64(shown[index].value));
                // The position is taken as local to the chart and mapped to the screen, as
                // showText expects global coordinates. Passing chartView ties the tooltip to that
                // widget.
                QToolTip::showText(chartView->mapToGlobal(at.toPoint()), plainToolTip(text), chartView);
            },
            card);
    } else {
        view = module_unavailable::chart(card);
    }
    // Name and height apply to the real chart and its replacement alike, so the card keeps its
    // height either way.
    view->setObjectName(QStringLiteral("analyticsBounceBars"));
    view->setFixedHeight(220);
    column->addWidget(view);
    return card;
}

// A blank block with a fill and no border set, which stretches across and is fixed in height.
QWidget* placeholder(int height, QWidget* parent)
{
    DtCardLook look;
    look.fill = tokens::color(tokens::kShimmerBar);
    look.radius = 8;
    auto* block = new DtPaintedCard(look, parent);
    block->setFixedHeight(height);
    return block;
}

} // namespace

namespace analytics_figures {

// The shared frame of the summary, metric and chart cards: grey border, radius 10 and the default
// fill of DtCardLook. It lies outside the unnamed namespace because the helpers above call it by
// its qualified name. The card has no layout yet; the caller adds one.
DtPaintedCard* card(QWidget* parent)
{
    DtCardLook look;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 10;
    return new DtPaintedCard(look, parent);
}

// The model is read during this call alone, so it may go once the widget is returned.
QWidget* create(const DashboardAnalyticsModel& m, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("analyticsFigures"));
    auto* column = box::column(box, QMargins(0, 0, 0, 0), 24);
    column->addWidget(summaryRow(m, box));
    const ContactsAnalytics& c = m.contactsAnalytics;
    // Cards appear in the order listed here, and a further figure needs just another entry of
    // label, value and icon name. The sections differ in what they count, so their lists are
    // written out one by one rather than shared.
    column->addWidget(section("Contacts Analytics", "people", tokens::kBrandBlue,
        { { "Created", c.created, "add_circle_outline" }, { "Bulk Uploads", c.bulkUploads, "cloud_upload" },
            { "Exports", c.exports, "cloud_download" }, { "Assigned", c.assigned, "person_add" },
            { "Moved to Leads", c.movedToLeads, "arrow_forward" }, { "Added to List", c.addedToList, "playlist_add" },
            { "Emails Sent", c.emailsSent, "send" }, { "WhatsApp Sent", c.whatsappSent, "chat_bubble_outline" },
            { "Deleted", c.deleted, "delete_outline" } },
        box));
    const LeadsAnalytics& l = m.leadsAnalytics;
    column->addWidget(section("Leads Analytics", "trending_up", tokens::kPositiveGreen,
        { { "Created", l.created, "add_circle_outline" }, { "Bulk Uploads", l.bulkUploads, "cloud_upload" },
            { "Exports", l.exports, "cloud_download" }, { "Assigned", l.assigned, "person_add" },
            { "Moved to Deal", l.movedToDeal, "arrow_forward" }, { "Added to List", l.addedToList, "playlist_add" },
            { "Deleted", l.deleted, "delete_outline" }, { "Stage Changes", l.stageChanges, "swap_horiz" } },
        box));
    const DealsAnalytics& d = m.dealsAnalytics;
    column->addWidget(section("Deals Analytics", "table_chart", tokens::kAnalyticsPurple,
        { { "Created", d.created, "add_circle_outline" }, { "Bulk Uploads", d.bulkUploads, "cloud_upload" },
            { "Exports", d.exports, "cloud_download" }, { "Assigned", d.assigned, "person_add" },
            { "Added to List", d.addedToList, "playlist_add" }, { "Emails Sent", d.emailsSent, "send" },
            { "WhatsApp Sent", d.whatsappSent, "chat_bubble_outline" },
            { "Stage Changes", d.stageChanges, "swap_horiz" }, { "Deleted", d.deleted, "delete_outline" } },
        box));
    const CompanyAnalytics& co = m.companyAnalytics;
    column->addWidget(section("Company Analytics", "table_chart", tokens::kAnalyticsOrange,
        { { "Created", co.created, "add_circle_outline" }, { "Bulk Uploads", co.bulkUploads, "cloud_upload" },
            { "Added to List", co.addedToList, "playlist_add" } },
        box));
    const OperationalMetrics& o = m.operationalMetrics;
    column->addWidget(section("Operational Metrics", "bar_chart", tokens::kSecondaryGrey,
        { { "Templates Created", o.templatesCreated, "description" }, { "Forms Created", o.formsCreated, "assignment" },
            { "Meetings", o.meetings, "videocam" }, { "Business Created", o.businessCreated, "business" },
            { "Academy Clicks", o.academyClicks, "school" } },
        box));
    // The chart stands in the column itself, not in a flow of cards, so it gets the full width.
    column->addWidget(bounceChart(m.bounceAndErrorRates, box));
    return box;
}

// Roughly follows the real layout so that the page moves less when the figures arrive: four equal
// blocks for the totals, then three wide ones for what follows. With gaps of 16 that makes 80 + 3
// × (16 + 100) = 428 px in height.
QWidget* createShimmer(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("analyticsShimmer"));
    auto* column = box::column(box, QMargins(0, 0, 0, 0), 16);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    for (int i = 0; i < 4; ++i)
        row->addWidget(placeholder(80, box), 1);
    column->addLayout(row);
    for (int i = 0; i < 3; ++i)
        column->addWidget(placeholder(100, box));
    return box;
}

// Shows the message alone, with 40 px above and below. It has no button, so a way to try again has
// to come from the caller.
QWidget* createFailure(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = box::column(box, QMargins(0, 40, 0, 40));
    QLabel* text = dt::label(
        QStringLiteral("Failed to load analytics. Please try again."), 14, 400, tokens::kSecondaryGrey, box);
    text->setObjectName(QStringLiteral("analyticsFailure"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return box;
}

} // namespace analytics_figures
