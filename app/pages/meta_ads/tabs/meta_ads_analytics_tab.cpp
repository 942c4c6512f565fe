// The Meta Ads page's first tab: ten key figures in two columns, then the
// cards of leads over time, leads by platform, spend against leads, the
// conversion funnel, the cost per lead and the daily spend (charts from the
// lazily loaded charts module, their tooltips and trackballs painted here),
// the top campaigns and the recent leads. Money is in the ad account's
// currency throughout.

#include "pages/meta_ads/tabs/meta_ads_tabs.h"
#include "common_widgets/layout/height_for_width.h"
#include "common_widgets/lazy_module/module_unavailable.h"

#include "common_widgets/common_kpi_card/common_kpi_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_module/charts_module.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/meta_ads_controller.h"
#include "pages/shared/performance/linkedin_chart_cards.h"
#include "pages/meta_ads/tabs/meta_ads_tab_frame.h"
#include "utils/design_tokens.h"
#include "utils/value_formatters.h"
#include "utils/lazy_module.h"
#include "utils/locale_format.h"
#include "utils/natural_spline.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace meta_ads_format;

// Takes the alpha from the number's top byte, which QColor's plain QRgb constructor would ignore.
// A value without one would paint fully transparent.
QColor rgb(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// A tooltip painted over a chart: a heading and lines, at the pressed point;
// with `line`, a vertical trackball line through it.
class ChartTip : public QWidget {
public:
    // The tip is a child that covers the whole chart. It lets the mouse through, or it would catch
    // the next press meant for the chart, and it filters the chart's events to keep to its size.
    ChartTip(QWidget* chart, bool line)
        : QWidget(chart)
        , m_line(line)
    {
        setObjectName(QStringLiteral("metaAdsChartTip"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(chart->rect());
        chart->installEventFilter(this);
    }
    void showAt(QPointF at, const QString& heading, const QStringList& lines)
    {
        m_at = at;
        m_heading = heading;
        m_lines = lines;
        // The same text as is painted, readable from outside as a property, with the heading as
        // its first line.
        setProperty("tipText", (QStringList { heading } + lines).join(u'\n'));
        raise();
        show();
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A child gets no resize of its own when its parent grows, so the tip copies the chart's
        // new size here. The event still goes on to the chart.
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        // An empty heading paints nothing, line included. The tip functions answer an index
        // outside their data with an empty pair, which ends here.
        if (m_heading.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn before the box, so the box covers the line where they meet.
        if (m_line) {
            p.setPen(QPen(tokens::color(tokens::kSecondaryGrey), 1));
            p.drawLine(QPointF(m_at.x(), 0), QPointF(m_at.x(), height()));
        }
        const QFont bold = dt::font(12, 600);
        const QFont text = dt::font(11, 400);
        // The box is as wide as its widest text, the heading measured in its own bolder font.
        int w = QFontMetrics(bold).horizontalAdvance(m_heading);
        for (const QString& l : m_lines)
            w = std::max(w, QFontMetrics(text).horizontalAdvance(l));
        const double cw = w + 20;
        // 6 px above and below, 16 for the heading and 16 for each line; a tip of two lines is 60
        // high.
        const double ch = 12 + 16 + 16 * m_lines.size();
        // Right of the point by 10 px, or left of it when that would run over the edge. On a chart
        // 300 wide, a box of 120 at x 200 would end at 330, so it starts at 200 - 10 - 120 = 70. A
        // box too wide for either side starts at 0.
        double x = m_at.x() + 10;
        if (x + cw > width())
            x = m_at.x() - 10 - cw;
        x = std::max(0.0, x);
        // Centred on the point but kept inside the chart. The inner max is needed when the box is
        // higher than the chart: std::clamp requires an upper bound not below the lower one.
        const double y = std::clamp(m_at.y() - ch / 2, 0.0, std::max(0.0, height() - ch));
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kTextOnSurface));
        p.drawRoundedRect(QRectF(x, y, cw, ch), 6, 6);
        p.setPen(Qt::white);
        p.setFont(bold);
        p.drawText(QRectF(x + 10, y + 6, cw - 20, 16), Qt::AlignLeft | Qt::AlignVCenter, m_heading);
        p.setFont(text);
        for (int i = 0; i < m_lines.size(); ++i)
            p.drawText(QRectF(x + 10, y + 22 + 16 * i, cw - 20, 16), Qt::AlignLeft | Qt::AlignVCenter, m_lines[i]);
    }

private:
    bool m_line;
    QPointF m_at;
    QString m_heading;
    QStringList m_lines;
};

// May give null when the module cannot be had. The card builders test for that and put noCharts()
// in the chart's place.
ChartsModule* charts()
{
    return lazy_module::get<ChartsModule>(lazy_module::kCharts);
}

// The look shared by the category charts; the caller still adds the categories, the series and the
// top of the axis.
ChartsModule::CategoryChart baseChart()
{
    ChartsModule::CategoryChart c;
    c.labelFont = dt::font(10, 400);
    c.labelColor = tokens::color(tokens::kSecondaryGrey);
    c.gridColor = tokens::color(tokens::kBorderGrey);
    return c;
}

// Leaves 15 percent of air over the highest value, so 40 gives an axis up to 46. With no values,
// or none above zero, the answer is 1, which keeps the axis from having no height.
double topOf(const QList<ChartsModule::Series>& series)
{
    double top = 0;
    for (const auto& s : series)
        for (double v : s.values)
            top = std::max(top, v);
    return top > 0 ? top * 1.15 : 1;
}

// Takes the height of the chart it stands in for, so the card is as tall with the note as with the
// chart.
QWidget* noCharts(QWidget* parent, int height)
{
    QWidget* note = module_unavailable::chart(parent);
    note->setFixedHeight(height);
    return note;
}

// A chart made by `make` with a press listener that shows the tip of the
// pressed category (`tipFor`: its heading and lines).
using TipText = std::pair<QString, QStringList>;
// `make` is called once, before this returns, so it may capture by reference. `tipFor` is kept by
// the chart's listener and must own what it uses.
QWidget* chartWithTip(int height, bool trackball, const std::function<QWidget*(ChartsModule::PointListener)>& make,
    std::function<TipText(int)> tipFor)
{
    // The listener is needed to make the chart, and the chart is needed to make the tip. This
    // shared cell breaks the circle: it is empty while `make` runs and filled afterwards. The
    // QPointer inside turns null if the tip is destroyed first.
    auto tip = std::make_shared<QPointer<ChartTip>>();
    QWidget* chart = make([tip, tipFor = std::move(tipFor)](int i, QPointF at) {
        // A press that comes without a tip in place is ignored.
        if (!*tip)
            return;
        const TipText text = tipFor(i);
        (*tip)->showAt(at, text.first, text.second);
    });
    chart->setObjectName(QStringLiteral("metaAdsChart"));
    chart->setFixedHeight(height);
    *tip = new ChartTip(chart, trackball);
    (*tip)->hide();
    return chart;
}

// Leaves at most six of a day chart's labels (as many as a phone's width
// holds), every `atLeast`-th day or further apart, so the labels shown never
// run into each other and are drawn whole; the other days stay unlabelled.
void spaceLabels(QStringList& labels, int atLeast)
{
    // Rounds the division by six up: 30 labels give 35 / 6 = 5, so days 0, 5, 10, 15, 20 and 25
    // keep theirs. Ten labels with atLeast 5 give max(5, 2) = 5. atLeast must be 1 or more, as an
    // empty list would otherwise bring the step to 0.
    const int every = std::max<int>(atLeast, (int(labels.size()) + 5) / 6);
    // Labels are emptied, not removed, because the place in the list ties a label to its value and
    // to the pressed index.
    for (int i = 0; i < labels.size(); ++i)
        if (i % every != 0)
            labels[i].clear();
}

// A row wider than the card scrolls sideways over the thin bar under it (a
// phone), at least `width` wide; a wider card gives it all its width.
QScrollArea* sidewaysScroll(QWidget* content, int width, const QString& objectName, QWidget* parent)
{
    // Extra height under the content, so the sideways bar does not lie over the last row.
    constexpr int kBarRoom = 8;
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    useThinScrollBars(scroll);
    scroll->setProperty("scrollsSideways", true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content stretches with the view, and its minimum width stops it from shrinking below
    // `width`; from there on the view scrolls.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setMinimumWidth(width);
    scroll->setWidget(content);
    // The card shows through (set after, as taking the widget fills it).
    content->setAutoFillBackground(false);
    // The height is measured once, at this moment, and there is no vertical bar. The content must
    // have all its rows before it is passed in, or the late ones would be cut off.
    scroll->setFixedHeight(std::max(content->sizeHint().height(), content->minimumHeight()) + kBarRoom);
    return scroll;
}

// The legend under a chart: a dot and the name of each series.
QWidget* legend(const QList<ChartsModule::Series>& series, QWidget* parent)
{
    // Reads just the name and colour of a series, so callers may pass series without values. The
    // stretches at both ends keep the entries centred.
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 14);
    h->addStretch(1);
    for (const auto& s : series) {
        auto* dot = new QLabel(row);
        QPixmap pm(10, 10);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(s.color);
        p.drawEllipse(0, 0, 10, 10);
        // The painter has to let go of the pixmap before the label takes it.
        p.end();
        dot->setPixmap(pm);
        h->addWidget(dot);
        h->addWidget(dt::label(s.name, 11, 500, tokens::kSecondaryGrey, row));
    }
    h->addStretch(1);
    return row;
}

// The frame of the chart and table cards: title, subtitle and an optional control.
QWidget* chartCard(const QString& objectName, const QString& title, const QString& subtitle, QWidget* control,
    QWidget* parent, QVBoxLayout** body)
{
    // `body` must point to a variable of the caller: card() stores the card's layout in it, the
    // heading goes in first, and the caller adds its content below.
    QWidget* card = meta_ads_tabs::card(parent, body);
    card->setObjectName(objectName);
    auto* head = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(dt::label(title, 15, 700, tokens::kTextOnSurface, card));
    if (!subtitle.isEmpty())
        texts->addWidget(dt::label(subtitle, 11, 400, tokens::kSecondaryGrey, card));
    head->addLayout(texts, 1);
    // The control is optional. It may come without a parent; from here on the card owns it.
    if (control) {
        control->setParent(card);
        head->addWidget(control, 0, Qt::AlignTop);
    }
    (*body)->addLayout(head);
    return card;
}

// The key figures: cards 1.6 times wider than high, in rows.
class KpiGrid : public HeightForWidthWidget {
public:
    // Has no layout: heightForWidth tells the height the cards need, and resizeEvent places them
    // by hand.
    explicit KpiGrid(QWidget* parent)
        : HeightForWidthWidget(QStringLiteral("metaAdsKpiGrid"), QSizePolicy::Expanding, QSizePolicy::Preferred, parent)
    {
    }
    void add(QWidget* card)
    {
        // The grid becomes the owner, and the order of adding is the reading order, row by row.
        card->setParent(this);
        m_cards << card;
    }
    // Two columns on a phone; a wide window takes up to five, so the cards
    // keep the size of a phone's.
    static int columnsFor(int w) { return std::clamp(w / 230, 2, 5); }
    int heightForWidth(int w) const override
    {
        const int columns = columnsFor(w);
        // Rounds up, so a last row that is not full still gets its height.
        const int rows = int((m_cards.size() + columns - 1) / columns);
        // Ten cards at width 600 make 2 columns and 5 rows; a card is (600 - 12) / 2 = 294 wide
        // and 183.75 high, so the grid asks for 5 * 183.75 + 4 * 12 = 966 px.
        const double cell = (w - (columns - 1) * kGap) / double(columns) / 1.6;
        return int(rows * cell + (rows - 1) * kGap);
    }
    QSize sizeHint() const override { return { 600, heightForWidth(600) }; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The same sums as in heightForWidth; a change to one belongs in the other, or the last
        // row is cut off or leaves a gap.
        const int columns = columnsFor(width());
        const double cw = (width() - (columns - 1) * kGap) / double(columns);
        const double chh = cw / 1.6;
        for (int i = 0; i < m_cards.size(); ++i) {
            const int r = i / columns;
            const int c = i % columns;
            // Each place is worked out from the fractional size and cut to whole pixels last, so
            // the rounding does not add up along a row. At width 600 card 3 is in row 1, column 1,
            // at x 306 and y 195.
            m_cards[i]->setGeometry(int(c * (cw + kGap)), int(r * (chh + kGap)), int(cw), int(chh));
        }
    }

private:
    static constexpr int kGap = 12;
    QList<QWidget*> m_cards;
};

QWidget* kpiGrid(const MetaAdsAnalyticsModel& a, QWidget* parent)
{
    auto* grid = new KpiGrid(parent);
    const MetaAdsKpiModel& k = a.kpis;
    // The label and the shown value are also kept as properties of the card, next to an object
    // name that the cards have in common.
    const auto add
        = [&](const QString& label, const QString& value, const std::optional<QString>& subtitle, QColor accent) {
              auto* card = new CommonKpiCard(label, value, subtitle, accent, std::nullopt, grid);
              card->setObjectName(QStringLiteral("metaAdsKpi"));
              card->setProperty("kpiLabel", label);
              card->setProperty("kpiValue", value);
              grid->add(card);
          };
    add(QStringLiteral("Total Spend"), money(k.spend, 0, a.currency), std::nullopt, rgb(tokens::kMetaSpendIndigo));
    add(QStringLiteral("Total Leads"), meta_ads_format::count(k.leads), std::nullopt, rgb(tokens::kMetaCountBlue));
    add(QStringLiteral("Cost per Lead"), money(k.cpl, 0, a.currency), std::nullopt, tokens::color(tokens::kFlatGold));
    // This figure and its total come from the analytics answer itself; the other cards use its key
    // figures.
    add(QStringLiteral("Active Campaigns"), meta_ads_format::count(a.activeCampaigns),
        QStringLiteral("of %1 total").arg(meta_ads_format::count(a.totalCampaigns)), tokens::color(tokens::kFlatRed));
    add(QStringLiteral("Frequency"), perPerson(k.frequency, 2), QStringLiteral("per person"),
        rgb(tokens::kMetaFrequencyGreen));
    add(QStringLiteral("Impressions"), shortCount(k.impressions), std::nullopt, rgb(tokens::kMetaCountBlue));
    add(QStringLiteral("Reach"), shortCount(k.reach), std::nullopt, rgb(tokens::kMetaCountBlue));
    add(QStringLiteral("Link Clicks"), shortCount(k.clicks), std::nullopt, rgb(tokens::kMetaCountBlue));
    add(QStringLiteral("CTR (Link)"), percent(k.ctr, 2), std::nullopt, tokens::color(tokens::kMaterialPink));
    // Not a field of the answer: the rate is worked out from the key figures.
    add(QStringLiteral("Lead CVR"), percent(leadConversionRate(k), 4), QStringLiteral("impressions → lead"),
        tokens::color(tokens::kFlatGold));
    return grid;
}

// "Daily" and "Monthly".
class ToggleChip : public QWidget {
public:
    // The callback may be empty, as leadsOverTimeCard passes it at first; a pick then only moves
    // the highlight.
    ToggleChip(std::function<void(bool daily)> onPick, QWidget* parent)
        : QWidget(parent)
        , m_onPick(std::move(onPick))
    {
        setObjectName(QStringLiteral("metaAdsPeriodToggle"));
        setFixedSize(136, 28);
    }
    void setOnPick(std::function<void(bool)> onPick) { m_onPick = std::move(onPick); }
    // Moves the highlight without calling m_onPick.
    void setDaily(bool daily)
    {
        m_daily = daily;
        update();
    }
    // Painting and clicks share these boxes. Two chips of 66 with a gap of 4 fill the fixed width
    // of 136.
    QRect chip(bool daily) const { return daily ? QRect(0, 0, 66, 28) : QRect(70, 0, 66, 28); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(dt::font(11, 600));
        for (bool daily : { true, false }) {
            const bool on = daily == m_daily;
            p.setPen(Qt::NoPen);
            p.setBrush(tokens::color(on ? tokens::kBrandBlue : tokens::kBadgeGrey));
            p.drawRoundedRect(QRectF(chip(daily)), 14, 14);
            p.setPen(on ? QColor(Qt::white) : tokens::color(tokens::kSecondaryGrey));
            p.drawText(chip(daily), Qt::AlignCenter, daily ? QStringLiteral("Daily") : QStringLiteral("Monthly"));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click on the chosen chip or in the gap does nothing. The chips do not overlap, so when
        // the first round has changed m_daily, the second cannot match the same point and switch
        // it back.
        for (bool daily : { true, false })
            if (chip(daily).contains(event->position().toPoint()) && daily != m_daily) {
                // The state changes before the callback runs, so the toggle is already right while
                // the chart is rebuilt.
                m_daily = daily;
                update();
                if (m_onPick)
                    m_onPick(daily);
            }
    }

private:
    bool m_daily = true;
    std::function<void(bool)> m_onPick;
};

// Makes one chart for one period; leadsOverTimeCard calls it again on each switch and drops the
// old one.
QWidget* leadsOverTimeChart(const QList<MetaAdsDayModel>& days, bool daily, QWidget* parent)
{
    ChartsModule* module = charts();
    if (!module)
        return noCharts(parent, 180);
    // From here on an index means a row of this list, not of `days`; the points, the labels and
    // the tip all go by it.
    const QList<MetaAdsDayModel> rows = leadsOverTime(days, daily);
    ChartsModule::CategoryChart c = baseChart();
    ChartsModule::Series leads { QStringLiteral("Leads"), rgb(tokens::kMetaCountBlue), {} };
    ChartsModule::Series clicks { QStringLiteral("Clicks"), tokens::color(tokens::kFlatPurple), {} };
    for (const MetaAdsDayModel& r : rows) {
        c.categories << dayLabel(r.date, daily);
        // A figure not sent draws at the base line; its tip says "—".
        leads.values << double(r.leads.value_or(0));
        clicks.values << double(r.clicks.value_or(0));
    }
    c.series = { leads, clicks };
    c.yMax = topOf(c.series);
    // Kept before spaceLabels empties some of them, so the property holds the full list.
    const QStringList labels = c.categories;
    spaceLabels(c.categories, 1);
    // The first function captures by reference, as it runs inside this call. The second stays with
    // the chart and holds its own copy of the rows.
    QWidget* chart = chartWithTip(
        180, false, [&](ChartsModule::PointListener press) { return module->createLines(c, std::move(press), parent); },
        [rows, daily](int i) -> TipText {
            // An index outside the rows gives an empty text, for which the tip paints nothing.
            if (i < 0 || i >= rows.size())
                return {};
            return { dayLabel(rows[i].date, daily),
                { QStringLiteral("Leads: %1").arg(meta_ads_format::count(orNone(rows[i].leads))),
                    QStringLiteral("Clicks: %1").arg(meta_ads_format::count(orNone(rows[i].clicks))) } };
        });
    chart->setProperty("categories", labels);
    return chart;
}

// Leads over time, daily or monthly; the period lives as long as the card.
QWidget* leadsOverTimeCard(const QList<MetaAdsDayModel>& days, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    // Made without a callback, because the callback needs the holder, the holder needs the card,
    // and the card takes the toggle. setOnPick closes the circle further down.
    auto* toggle = new ToggleChip({}, nullptr);
    QWidget* card = chartCard(
        QStringLiteral("metaAdsLeadsOverTime"), QStringLiteral("Leads Over Time"), QString(), toggle, parent, &body);
    // The chart has a holder of its own so that a switch can empty it without touching the heading
    // or the legend.
    auto* holder = new QWidget(card);
    auto* hc = box::column(holder, QMargins(0, 0, 0, 0));
    body->addWidget(holder);
    // Kept by the toggle after this function returns, so it copies the days and the two pointers.
    // Toggle and holder both belong to the card.
    const auto show = [holder, hc, days](bool daily) {
        // takeAt hands over the layout item but not its widget, so both are disposed of: the item
        // at once, the old chart when control is back in the event loop.
        while (QLayoutItem* item = hc->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        hc->addWidget(leadsOverTimeChart(days, daily, holder));
        holder->setProperty("daily", daily);
    };
    toggle->setOnPick(show);
    // The first chart is daily, as the toggle's own starting state is; the two must agree.
    show(true);
    // Outside the holder, so it stays through a switch. Its colours repeat those of the series in
    // leadsOverTimeChart and must be changed along with them.
    body->addWidget(legend({ { QStringLiteral("Leads"), rgb(tokens::kMetaCountBlue), {} },
                               { QStringLiteral("Clicks"), tokens::color(tokens::kFlatPurple), {} } },
        card));
    return card;
}

// Leads by platform: the leads of each platform (not its impressions), the
// total of leads in the centre.
QWidget* leadsByPlatformCard(const QList<MetaAdsPlatformModel>& platforms, QWidget* parent)
{
    using Config = LinkedinCircularGraphCommonWidget::SourceConfig;
    // Built once and shared by later calls. The keys are matched with the "source" of the rows
    // below, so they have to be spelled as the platform field is.
    static const QMap<QString, Config> colours {
        { QStringLiteral("facebook"), { tokens::color(tokens::kBrandBlue), QStringLiteral("Facebook") } },
        { QStringLiteral("instagram"), { tokens::color(tokens::kSampleOptionPink), QStringLiteral("Instagram") } },
        { QStringLiteral("messenger"), { tokens::color(tokens::kSuccessGreen), QStringLiteral("Messenger") } },
        { QStringLiteral("audience_network"),
            { tokens::color(tokens::kPendingOrange), QStringLiteral("Audience Network") } },
        { QStringLiteral("unknown"), { tokens::color(tokens::kSecondaryGrey), QStringLiteral("Unknown") } },
    };
    QList<QVariantMap> rows;
    qint64 total = 0;
    // Stays true for an empty list, so no platforms at all read as a total of zero. Leads of 12,
    // none sent and 5 make it false, and the centre shows no figure instead of 17.
    bool whole = true;
    for (const MetaAdsPlatformModel& p : platforms) {
        // A platform whose leads were not sent has no slice; the total of
        // the others would be no total, so it reads "—".
        rows << QVariantMap { { QStringLiteral("source"), p.platform },
            { QStringLiteral("count"), p.leads.value_or(0) } };
        total += p.leads.value_or(0);
        whole = whole && p.leads.has_value();
    }
    const QString centre = whole ? shortCount(total) : QString(figure::kNoFigure);
    auto* card = new LinkedinCircularGraphCommonWidget(
        rows, centre, [](qint64 n) { return shortCount(n); }, QStringLiteral("Leads By Platform"), colours, parent);
    card->setProperty("centerValue", centre);
    return card;
}

QWidget* spendVsLeadsCard(const MetaAdsAnalyticsModel& a, QWidget* parent)
{
    // Trimmed because the symbol is set inside other text here, next to a K or in brackets.
    const QString symbol = currencySymbol(a.currency).trimmed();
    QVBoxLayout* body = nullptr;
    QWidget* card = chartCard(QStringLiteral("metaAdsSpendVsLeads"), QStringLiteral("Spend vs Leads by Campaign"),
        QStringLiteral("Spend in %1K / lead count").arg(symbol), nullptr, parent, &body);
    ChartsModule::Series spend { QStringLiteral("Spend (%1K)").arg(symbol), tokens::color(tokens::kBrandBlue), {} };
    ChartsModule::Series leads { QStringLiteral("Leads"), tokens::color(tokens::kSuccessGreen), {} };
    ChartsModule::CategoryChart c = baseChart();
    c.valueAxis = true;
    // A copy for the tip, which outlives the model passed in; the pressed index counts in this
    // same order.
    const QList<MetaAdsCampaignModel> campaigns = a.campaigns;
    for (const MetaAdsCampaignModel& m : campaigns) {
        c.categories << shortCampaignName(m.name);
        // In thousands, as both series share one axis: a spend of 45000 draws as 45 and can stand
        // beside 45 leads. The tip gives the amount undivided.
        spend.values << m.spend.value_or(0) / 1000.0;
        leads.values << double(m.leads.value_or(0));
    }
    c.series = { spend, leads };
    c.yMax = topOf(c.series);
    ChartsModule* module = charts();
    // The series are ready by now, so the card keeps its legend even when a note replaces the
    // chart.
    if (!module) {
        body->addWidget(noCharts(card, 180));
        body->addWidget(legend(c.series, card));
        return card;
    }
    // The chart fits its card at any width: the module slants the campaigns'
    // labels where they do not fit side by side.
    QWidget* chart = chartWithTip(
        180, false,
        [&](ChartsModule::PointListener press) { return module->createGroupedColumns(c, std::move(press), card); },
        [campaigns, currency = a.currency](int i) -> TipText {
            // The axis has the short name of a campaign, the tip the whole one.
            if (i < 0 || i >= campaigns.size())
                return {};
            return { campaigns[i].name,
                { QStringLiteral("Spend: %1").arg(money(orNone(campaigns[i].spend), 0, currency)),
                    QStringLiteral("Leads: %1").arg(meta_ads_format::count(orNone(campaigns[i].leads))) } };
        });
    body->addWidget(chart);
    body->addWidget(legend(c.series, card));
    return card;
}

// One stage: its label, the bar of its share, its count.
QWidget* funnelRow(const QString& label, qint64 value, qint64 impressions, QColor colour, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("metaAdsFunnelRow"));
    row->setProperty("stage", label);
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 10);
    auto* name = dt::label(label, 12, 500, tokens::kTextOnSurface, row);
    // The fixed widths of name and count make the bars of all stages start and end at the same
    // places, so their lengths can be compared.
    name->setFixedWidth(84);
    h->addWidget(name);
    QColor fill = colour;
    fill.setAlphaF(0.85f);
    // The bar shows the stage's share of the impressions, not of the stage above it.
    auto* bar = new meta_ads_tabs::ShareBar(funnelFraction(value, impressions), fill, 20, 4, row);
    bar->setObjectName(QStringLiteral("metaAdsFunnelBar"));
    h->addWidget(bar, 1);
    auto* count = dt::label(funnelCount(value), 12, 700, tokens::kTextOnSurface, row);
    count->setFixedWidth(64);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(count);
    return row;
}

QWidget* funnelCard(const MetaAdsKpiModel& k, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QWidget* card = chartCard(QStringLiteral("metaAdsFunnel"), QStringLiteral("Conversion Funnel"),
        QStringLiteral("Impressions → Leads"), nullptr, parent, &body);
    struct Stage {
        QString label;
        qint64 value;
        QColor colour;
    };
    // The order matters: each stage is set against the next for the conversion text between them.
    // Impressions come first and are also the base of the bars.
    const QList<Stage> stages { { QStringLiteral("Impressions"), k.impressions, rgb(tokens::kMetaCountBlue) },
        { QStringLiteral("Reach"), k.reach, rgb(tokens::kMetaSpendIndigo) },
        { QStringLiteral("Clicks"), k.clicks, tokens::color(tokens::kFlatPurple) },
        { QStringLiteral("Leads"), k.leads, rgb(tokens::kMetaFrequencyGreen) } };
    for (int i = 0; i < stages.size(); ++i) {
        body->addWidget(funnelRow(stages[i].label, stages[i].value, k.impressions, stages[i].colour, card));
        // Four stages have three steps between them; nothing follows the last.
        if (i + 1 < stages.size()) {
            auto* step
                = dt::label(QStringLiteral("↓ %1 conversion").arg(stepConversion(stages[i].value, stages[i + 1].value)),
                    11, 400, tokens::kSecondaryGrey, card);
            step->setObjectName(QStringLiteral("metaAdsFunnelStep"));
            // Lines the text up with the bars: 84 for the name and 10 for the spacing in
            // funnelRow.
            step->setContentsMargins(94, 0, 0, 0);
            body->addWidget(step);
        }
    }
    return card;
}

QWidget* cplTrendCard(const MetaAdsAnalyticsModel& a, QWidget* parent)
{
    const QList<MetaAdsDayModel> days = cplDays(a.dailySeries);
    // Without a day to draw there is no card; the dashboard leaves out a null.
    if (days.isEmpty())
        return nullptr;
    QVBoxLayout* body = nullptr;
    const QString symbol = currencySymbol(a.currency).trimmed();
    QWidget* card = chartCard(QStringLiteral("metaAdsCplTrend"), QStringLiteral("CPL Trend"),
        QStringLiteral("All Time average cost per lead"), nullptr, parent, &body);
    ChartsModule::CategoryChart c = baseChart();
    ChartsModule::Series cpl { QStringLiteral("CPL (%1)").arg(symbol), tokens::color(tokens::kWarningOrange), {} };
    for (const MetaAdsDayModel& d : days) {
        c.categories << dayLabel(d.date, true);
        // Read without a test, as is the tip's value below. Both count on cplDays returning just
        // the days that have a cost per lead.
        cpl.values << *d.cpl;
    }
    c.series = { cpl };
    c.yMax = topOf(c.series);
    ChartsModule* module = charts();
    // The full labels, copied before some are emptied for the axis, so the tip can name any
    // pressed day.
    const QStringList labels = c.categories;
    spaceLabels(c.categories, 1);
    // Only the chosen side is run, so the module is not touched when it is null.
    body->addWidget(module
            ? chartWithTip(
                150, true,
                [&](ChartsModule::PointListener press) { return module->createPoints(c, std::move(press), card); },
                [labels, days, currency = a.currency](int i) -> TipText {
                    if (i < 0 || i >= days.size())
                        return {};
                    return { labels[i], { money(*days[i].cpl, 2, currency) } };
                })
            : noCharts(card, 150));
    return card;
}

QWidget* dailySpendCard(const MetaAdsAnalyticsModel& a, QWidget* parent)
{
    const QList<MetaAdsDayModel> days = sortedDays(a.dailySeries);
    // As with the cost per lead, no days means no card.
    if (days.isEmpty())
        return nullptr;
    QVBoxLayout* body = nullptr;
    const QString symbol = currencySymbol(a.currency).trimmed();
    QWidget* card = chartCard(QStringLiteral("metaAdsDailySpend"), QStringLiteral("Daily Spend"),
        QStringLiteral("All Time"), nullptr, parent, &body);
    card->setProperty("seriesName", QStringLiteral("Daily Spend (%1)").arg(symbol));
    // An area chart has a type of its own, so the fonts and colours that baseChart sets for the
    // others are set here again.
    ChartsModule::Area area;
    QList<QPointF> knots;
    double top = 0;
    for (int i = 0; i < days.size(); ++i) {
        area.categories << dayLabel(days[i].date, true);
        const double spent = days[i].spend.value_or(0); // none draws at the base line
        area.values << spent;
        // The day's index is the x, so the curve keeps to the places of the categories.
        knots << QPointF(i, spent);
        top = std::max(top, spent);
    }
    // A smooth curve through points can swing under them: through 0, 100, 0, 0 it dips below zero
    // between the last two days. Spend cannot be negative, so the loop lifts such points to the
    // base line.
    area.outline = naturalSpline(knots);
    for (QPointF& p : area.outline)
        p.setY(std::max(0.0, p.y()));
    area.lineColor = rgb(tokens::kMetaCountBlue);
    QColor fill = area.lineColor;
    fill.setAlphaF(0.3f);
    // Both ends get the same colour, so the area is an even tint without a gradient.
    area.fillTop = fill;
    area.fillBottom = fill;
    area.valueAxis = true;
    area.yMin = 0;
    // The same rule as topOf: 15 percent of air, or 1 when nothing was spent. The top is that of
    // the days, not of the curve.
    area.yMax = top > 0 ? top * 1.15 : 1;
    // Four equal steps; a top spend of 400 gives an axis to 460 with steps of 115.
    area.yInterval = area.yMax / 4;
    area.gridColor = tokens::color(tokens::kBorderGrey);
    area.labelFont = dt::font(10, 400);
    area.labelColor = tokens::color(tokens::kSecondaryGrey);
    // Every fifth day at the closest.
    spaceLabels(area.categories, 5);
    ChartsModule* module = charts();
    body->addWidget(module
            ? chartWithTip(
                150, true,
                [&](ChartsModule::PointListener press) { return module->createArea(area, std::move(press), card); },
                [days, currency = a.currency](int i) -> TipText {
                    if (i < 0 || i >= days.size())
                        return {};
                    // The label is made anew from the day, since most entries in area.categories
                    // have been emptied. A spend that was not sent goes through orNone, though the
                    // curve draws it at zero.
                    return { dayLabel(days[i].date, true), { money(orNone(days[i].spend), 2, currency) } };
                })
            : noCharts(card, 150));
    return card;
}

QLabel* cell(const QString& text, tokens::Colour colour, int weight, Qt::Alignment align, QWidget* parent)
{
    auto* l = dt::label(text, 12, weight, colour, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    // The width of the text is ignored, so the stretch factors alone share out the row. This keeps
    // the columns of separate rows in line whatever they hold.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QWidget* topCampaignsCard(const MetaAdsAnalyticsModel& a, QWidget* parent)
{
    if (a.campaigns.isEmpty())
        return nullptr;
    QVBoxLayout* body = nullptr;
    QWidget* card = chartCard(
        QStringLiteral("metaAdsTopCampaigns"), QStringLiteral("Top Campaigns"), QString(), nullptr, parent, &body);
    // The six columns keep their shares of a table at least kTableWidth wide:
    // on a narrower card (a phone) the table scrolls sideways, over the thin
    // bar under it, instead of cutting its figures short.
    constexpr int kTableWidth = 600;
    auto* table = new QWidget(card);
    // Uses the card's own spacing, so the rows stand as far apart as if they were in the card
    // directly.
    auto* column = box::column(table, QMargins(0, 0, 0, 0), body->spacing());
    auto* header = new QHBoxLayout;
    // The second number is the column's share. They add up to 8, so at 600 px, spacing aside, the
    // campaign gets 225 and each of the others 75. The rows below repeat these shares in their
    // stretch factors and must match.
    const QList<std::pair<QString, int>> columns { { QStringLiteral("Campaign"), 3 }, { QStringLiteral("Leads"), 1 },
        { QStringLiteral("CPL"), 1 }, { QStringLiteral("CTR"), 1 }, { QStringLiteral("Spend"), 1 },
        { QStringLiteral("Status"), 1 } };
    for (int i = 0; i < columns.size(); ++i)
        header->addWidget(
            cell(columns[i].first, tokens::kSecondaryGrey, 600, i == 0 ? Qt::AlignLeft : Qt::AlignHCenter, table),
            columns[i].second);
    column->addLayout(header);
    column->addWidget(dt::horizontalDivider(table));
    for (const MetaAdsCampaignModel& c : a.campaigns) {
        auto* row = new QWidget(table);
        row->setObjectName(QStringLiteral("metaAdsTopCampaignRow"));
        auto* h = box::row(row, QMargins(0, 2, 0, 2));
        // A campaign with at least one lead has its name in blue; leads that were not sent count
        // as none here.
        auto* name = cell(
            c.name, c.leads.value_or(0) > 0 ? tokens::kBrandBlue : tokens::kTextOnSurface, 600, Qt::AlignLeft, row);
        profile::elide(name);
        h->addWidget(name, 3);
        // A figure the answer did not send is "—", never 0.
        h->addWidget(
            cell(meta_ads_format::count(orNone(c.leads)), tokens::kTextOnSurface, 500, Qt::AlignHCenter, row), 1);
        h->addWidget(cell(money(orNone(c.cpl), 0, a.currency), tokens::kTextOnSurface, 500, Qt::AlignHCenter, row), 1);
        h->addWidget(cell(percent(orNone(c.ctr), 2), tokens::kBrandBlue, 500, Qt::AlignHCenter, row), 1);
        h->addWidget(
            cell(money(orNone(c.spend), 0, a.currency), tokens::kTextOnSurface, 500, Qt::AlignHCenter, row), 1);
        // An empty status reads as a dash, and the colour follows isActive(), not the text.
        auto* status = cell(c.status.isEmpty() ? QStringLiteral("—") : c.status,
            c.isActive() ? tokens::kSuccessGreen : tokens::kSecondaryGrey, 600, Qt::AlignHCenter, row);
        status->setObjectName(QStringLiteral("metaAdsStatusTag"));
        h->addWidget(status, 1);
        column->addWidget(row);
    }
    // Wrapped after the last row is in, because sidewaysScroll fixes the height from what the
    // table holds at that time.
    body->addWidget(sidewaysScroll(table, kTableWidth, QStringLiteral("metaAdsTopCampaignsTable"), card));
    return card;
}

// A lead is raw JSON from the answer. An entry that is not an object, or a key for which the
// reader has no text, gives the dash; an empty text that was sent stays empty.
QString leadText(const json::Value& lead, std::string_view key)
{
    if (!lead.is_object())
        return QStringLiteral("—");
    const json::Reader r(lead.get_object(), json::Rule::Lenient);
    const std::optional<QString> text = r.looseText(key);
    return text ? *text : QStringLiteral("—");
}

QWidget* recentLeadsCard(const MetaAdsAnalyticsModel& a, QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    QWidget* card = chartCard(
        QStringLiteral("metaAdsRecentLeads"), QStringLiteral("Recent Leads"), QString(), nullptr, parent, &body);
    // Unlike the top campaigns, this card stays when there is nothing to list and says so.
    if (a.recentLeads.empty()) {
        auto* none = cell(QStringLiteral("No recent leads"), tokens::kSecondaryGrey, 400, Qt::AlignHCenter, card);
        none->setObjectName(QStringLiteral("metaAdsNoRecentLeads"));
        body->addWidget(none);
        return card;
    }
    auto* header = new QHBoxLayout;
    // Shares of 3, 3 and 2, repeated by the cells of each lead below so that they stand under
    // their headings.
    header->addWidget(cell(QStringLiteral("Name"), tokens::kSecondaryGrey, 600, Qt::AlignLeft, card), 3);
    header->addWidget(cell(QStringLiteral("Form"), tokens::kSecondaryGrey, 600, Qt::AlignLeft, card), 3);
    header->addWidget(cell(QStringLiteral("Time"), tokens::kSecondaryGrey, 600, Qt::AlignRight, card), 2);
    body->addLayout(header);
    body->addWidget(dt::horizontalDivider(card));
    for (const json::Value& lead : a.recentLeads) {
        auto* row = new QWidget(card);
        row->setObjectName(QStringLiteral("metaAdsRecentLeadRow"));
        auto* h = box::row(row, QMargins(0, 2, 0, 2));
        // One entry per column: the key in the lead, the share of the width and the side the text
        // keeps to.
        for (auto [key, stretch, align] : { std::tuple { "name", 3, Qt::AlignLeft },
                 std::tuple { "form_name", 3, Qt::AlignLeft }, std::tuple { "created_time", 2, Qt::AlignRight } }) {
            auto* l = cell(leadText(lead, key), tokens::kTextOnSurface, 400, align, row);
            profile::elide(l);
            h->addWidget(l, stretch);
        }
        body->addWidget(row);
    }
    // A null notice means there is nothing to tell, and no line is added.
    if (QLabel* notice = dt::notShownNotice(
            a.notShownLeads, QStringLiteral("recent leads"), QStringLiteral("metaAdsRecentLeadsNotShown"), card))
        body->addWidget(notice);
    return card;
}

QWidget* dashboard(const MetaAdsAnalyticsModel& a, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* scroll = meta_ads_tabs::cardColumn(parent, 12, 12, &column);
    scroll->setObjectName(QStringLiteral("metaAdsDashboard"));
    // The cards belong to the widget inside the scroll area, not to the scroll area itself, so
    // they are made as children of the column's own widget.
    QWidget* inner = column->parentWidget();
    // Days, campaigns and platforms of the answer that could not be read are
    // told over the charts they are missing from.
    if (QLabel* notice = dt::unreadableNotice(a.unreadableDays + a.unreadableCampaigns + a.unreadablePlatforms,
            QStringLiteral("metaAdsAnalyticsUnreadable"), inner))
        column->addWidget(notice);
    // So are those past what a page shows (the answer holds the first).
    for (const auto& [count, what, name] :
        { std::tuple { a.notShownCampaigns, QStringLiteral("campaigns"), QStringLiteral("metaAdsCampaignsNotShown") },
            std::tuple {
                a.notShownPlatforms, QStringLiteral("platforms"), QStringLiteral("metaAdsPlatformsNotShown") } })
        if (QLabel* notice = dt::notShownNotice(count, what, name, inner))
            column->addWidget(notice);
    column->addWidget(kpiGrid(a, inner));
    column->addWidget(leadsOverTimeCard(a.dailySeries, inner));
    column->addWidget(leadsByPlatformCard(a.platformBreakdown, inner));
    // spendVsLeadsCard makes its card whatever the list holds, so the test for campaigns is made
    // here; the optional cards below test for themselves and return null.
    if (!a.campaigns.isEmpty())
        column->addWidget(spendVsLeadsCard(a, inner));
    column->addWidget(funnelCard(a.kpis, inner));
    // The three are built first, in this order, then added in the same order with the nulls passed
    // over.
    for (QWidget* optional : { cplTrendCard(a, inner), dailySpendCard(a, inner), topCampaignsCard(a, inner) })
        if (optional)
            column->addWidget(optional);
    column->addWidget(recentLeadsCard(a, inner));
    // Takes up the spare height, so a short dashboard stays at the top and its cards are not
    // pulled apart.
    column->addStretch(1);
    return scroll;
}

} // namespace

// Hands the controller to stateFrame together with the text for no data and the function that
// builds the content, so dashboard() works from the model it is given and does not know the
// controller.
QWidget* createMetaAdsAnalyticsTab(MetaAdsController* controller, QWidget* parent)
{
    return meta_ads_tabs::stateFrame(
        controller, QStringLiteral("metaAdsAnalyticsTab"), QStringLiteral("No data available"),
        [](const MetaAdsAnalyticsModel& a, QWidget* frame) -> QWidget* { return dashboard(a, frame); }, parent);
}
