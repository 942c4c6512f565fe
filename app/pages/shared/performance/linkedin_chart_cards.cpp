/*
 * Builds two cards from lists of maps: a smooth area over dated counts, and a ring of shares with
 * a legend. The trend card sorts its entries, and LinkedinTrendChart turns them into labels,
 * counts and a curve for the charts module. A press comes back through showPoint, which stores the
 * point, heading and rows in the chart; the overlay lying over the view reads them from there when
 * it paints. The doughnut card takes its entries in the order given and needs no module, as its
 * ring is painted here.
 */
#include "pages/shared/performance/linkedin_chart_cards.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_module/charts_module.h"
#include "common_widgets/lazy_module/module_unavailable.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/lazy_module.h"
#include "utils/natural_spline.h"
#include "utils/locale_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace linkedin_charts {

qint64 niceInterval(double m)
{
    // The limits have to stay in ascending order, because the first one that fits wins. Each limit
    // is inclusive: 100 gives a step of 25, while 101 gives 50.
    const struct {
        double upTo;
        qint64 step;
    } steps[] = { { 50, 10 }, { 100, 25 }, { 200, 50 }, { 500, 100 }, { 1000, 200 }, { 2000, 500 }, { 5000, 1000 },
        { 10000, 2000 } };
    for (const auto& s : steps)
        if (m <= s.upTo)
            return s.step;
    // Past the table a fifth of the value is the step, rounded up so that it stays whole: 12001 /
    // 5 = 2400.2 gives 2401.
    return qint64(std::ceil(m / 5));
}

QDate dateOf(const QVariantMap& entry)
{
    const QString text = entry.value(QStringLiteral("date")).toString().trimmed();
    if (text.isEmpty())
        return {};
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid())
        return day;
    // Text that is not accepted as a date gets a second try as a date-time. Its day is read in the
    // text's own offset with no conversion to local time, so 23:30 UTC stays on its day.
    return QDateTime::fromString(text, Qt::ISODateWithMs).date();
}

QList<QVariantMap> sortedByDate(const QList<QVariantMap>& data)
{
    QList<QVariantMap> copy = data;
    // Undated entries count as 1 January of the year 0, before every real date.
    std::stable_sort(copy.begin(), copy.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDate x = dateOf(a);
        const QDate y = dateOf(b);
        // True only when a is undated and b is dated. Two undated entries compare as equal, which
        // keeps the ordering valid for the sort, and the stable sort leaves them in input order.
        if (!x.isValid() || !y.isValid())
            return !x.isValid() && y.isValid();
        return x < y;
    });
    return copy;
}

double numberOf(const QVariantMap& entry, const QString& key)
{
    // A missing key, text that is no number, NaN and infinity all become 0, so neither the largest
    // value nor the curve computed from the counts can be spoilt by one bad entry.
    bool ok = false;
    const double n = entry.value(key).toDouble(&ok);
    return ok && std::isfinite(n) ? n : 0;
}

DtCardLook cardLook()
{
    DtCardLook look;
    look.border = dt::c(tokens::kBorderGrey);
    look.radius = 12;
    return look;
}

} // namespace linkedin_charts

// The trackball line and the tooltip card over the chart.
class LinkedinTrendChart::Overlay : public QWidget {
public:
    explicit Overlay(LinkedinTrendChart* chart)
        : QWidget(chart)
        , m_chart(chart)
    {
        // The overlay covers the whole chart, so without this it would take the presses meant for
        // the view below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The index is -1 until the first accepted press, and nothing is drawn before that.
        if (m_chart->m_shown < 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The point is in the chart's coordinates. They hold here as well because the overlay has
        // the chart's full rectangle.
        const QPointF at = m_chart->m_at;
        p.setPen(QPen(dt::c(tokens::kSecondaryGrey), 1));
        p.drawLine(QPointF(at.x(), 4), QPointF(at.x(), height() - 22));
        p.setPen(Qt::NoPen);
        p.setBrush(dt::c(tokens::kBrandBlue));
        p.drawEllipse(at, 4, 4);

        const QFont heading = dt::font(11, 600);
        const QFont text = dt::font(11, 400);
        const QFont value = dt::font(11, 600);
        const QFontMetrics hm(heading);
        const QFontMetrics tm(text);
        // The card is as wide as its widest line. A row counts 14 px more than its text, for the 8
        // px dot and the 6 px gap after it, and it is measured with the same fonts that draw it
        // below.
        int width = hm.horizontalAdvance(m_chart->m_heading);
        for (const Row& r : m_chart->m_rows)
            width = std::max(width,
                14 + tm.horizontalAdvance(r.label + QStringLiteral(": "))
                    + QFontMetrics(value).horizontalAdvance(QString::number(r.value)));
        const int rowHeight = 18;
        // The 24 px are 12 on each side. With a heading 14 px high and three rows the height is 12
        // + 14 + 4 + 54 + 8 = 92; drawing starts 8 px down, so the last row ends at 80 with 12 px
        // left under it.
        const QSize size(width + 24, 12 + hm.height() + 4 + rowHeight * int(m_chart->m_rows.size()) + 8);
        // The card starts 12 px right of the point, centred on it but at least 4 px from the top.
        // If it would pass the right margin it flips to the left: in a chart 400 wide, a 100 px
        // card for x = 350 would end at 462, so it starts at 350 - 12 - 100 = 238.
        QPointF corner(at.x() + 12, std::max(4.0, at.y() - size.height() / 2.0));
        if (corner.x() + size.width() > this->width() - 4)
            corner.setX(at.x() - 12 - size.width());
        // The bottom limit comes last and so wins over the top one: in a chart too low for the
        // card, the card's upper edge is what gets cut.
        corner.setY(std::min(corner.y(), double(height() - size.height() - 4)));
        const QRectF card(corner, size);
        // A soft shadow under the white card.
        for (int i = 3; i > 0; --i) {
            // The widest layer goes first. The translucent layers lie over each other and add up,
            // so the shadow is darkest next to the card, and the shift of 2 px makes it fall
            // downwards.
            p.setBrush(dt::withAlpha(tokens::kTextStandard, 0.03 * i));
            p.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), 10 + i, 10 + i);
        }
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 10, 10);
        p.setFont(heading);
        p.setPen(dt::c(tokens::kTextStandard));
        p.drawText(QRectF(card.left() + 12, card.top() + 8, width, hm.height()), Qt::AlignLeft | Qt::AlignVCenter,
            m_chart->m_heading);
        double y = card.top() + 8 + hm.height() + 4;
        for (const Row& r : m_chart->m_rows) {
            p.setPen(Qt::NoPen);
            p.setBrush(r.color);
            p.drawEllipse(QRectF(card.left() + 12, y + (rowHeight - 8) / 2.0, 8, 8));
            p.setFont(text);
            p.setPen(dt::c(tokens::kSecondaryGrey));
            const QString label = r.label + QStringLiteral(": ");
            p.drawText(QRectF(card.left() + 26, y, width, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
            p.setFont(value);
            p.setPen(dt::c(tokens::kTextStandard));
            // The value starts where the label with its colon and space ends, so both pieces need
            // the label's exact text and font to line up.
            p.drawText(QRectF(card.left() + 26 + tm.horizontalAdvance(label), y, width, rowHeight),
                Qt::AlignLeft | Qt::AlignVCenter, QString::number(r.value));
            y += rowHeight;
        }
    }

private:
    LinkedinTrendChart* m_chart;
};

// Expects entries already sorted by date, since they are placed along the axis in list order. The
// entries are moved in and kept, because showPoint searches them again on a press.
LinkedinTrendChart::LinkedinTrendChart(QList<QVariantMap> sorted, Options options, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(sorted))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("linkedinTrendChart"));
    const QString today = locale_format::formatShort(app_clock::today(), m_options.labelFormat);
    QList<QPointF> knots;
    QList<double> values;
    double top = 0;
    // Labels, values and knots get one element per entry at the same index, so the index of a
    // press is valid for all of them. An undated entry is kept and carries today's label.
    for (int i = 0; i < m_data.size(); ++i) {
        const QDate day = linkedin_charts::dateOf(m_data[i]);
        m_categories << (day.isValid() ? locale_format::formatShort(day, m_options.labelFormat) : today);
        const double count = linkedin_charts::numberOf(m_data[i], QStringLiteral("count"));
        values << count;
        knots << QPointF(i, count);
        top = std::max(top, count);
    }
    ChartsModule::Area area;
    // Just the drawn labels are thinned out. The full list stays in m_categories, where showPoint
    // finds the label of a point whose axis text is blank.
    m_axisLabels = spacedLabels(m_categories);
    area.categories = m_axisLabels;
    area.values = values;
    area.outline = naturalSpline(knots, 12);
    area.lineColor = m_options.line;
    area.lineWidth = m_options.lineWidth;
    area.fillTop = m_options.fillTop;
    area.fillBottom = m_options.fillBottom;
    area.valueAxis = m_options.valueAxis;
    area.labelFont = m_options.labelFont;
    area.labelColor = dt::c(tokens::kSecondaryGrey);
    area.gridColor = dt::c(tokens::kBorderGrey);
    if (m_options.valueAxis) {
        // The top gets a tenth of headroom: a largest count of 40 gives an axis up to 44 with a
        // step of 10.
        area.yMax = top * 1.1;
        area.yInterval = top > 0 ? double(linkedin_charts::niceInterval(top)) : 1;
    } else {
        // Room above the highest point, and below the lowest for the curve's swing.
        double low = 0;
        for (const QPointF& p : area.outline)
            low = std::min(low, p.y());
        area.yMin = low;
        // At least 1, as counts that are all zero would otherwise leave the axis without any
        // height.
        area.yMax = std::max(1.0, top * 1.15);
    }
    // The handler is handed to the chart view, so it holds a guarded pointer and does nothing once
    // this widget is gone.
    QPointer<LinkedinTrendChart> self(this);
    const auto onPress = [self](int index, QPointF at) {
        // The press arrives in the view's coordinates, while the overlay paints in this widget's,
        // hence the mapping. Without a view the point is used as it came.
        if (self)
            self->showPoint(index, self->m_view ? self->m_view->mapTo(self.data(), at.toPoint()) : at);
    };
    // Without the charts module a placeholder takes the view's place. The pointer is set on both
    // paths, which the lines after this rely on.
    if (auto* charts = lazy_module::get<ChartsModule>(lazy_module::kCharts))
        m_view = charts->createArea(area, onPress, this);
    else
        m_view = module_unavailable::chart(this);
    m_view->setObjectName(QStringLiteral("trendChartView"));
    auto* column = box::column(this, QMargins(0, 0, 0, 0));
    column->addWidget(m_view);
    // Created after the view and raised, so that it is painted on top. It is not in the layout;
    // resizeEvent gives it its size.
    m_overlay = new Overlay(this);
    m_overlay->raise();
}

QStringList LinkedinTrendChart::spacedLabels(const QStringList& labels, int most)
{
    const qsizetype n = labels.size();
    // A limit under 2 turns thinning off, which also keeps the division below away from zero.
    if (n <= most || most < 2)
        return labels;
    // The division rounds up, so at most `most` labels remain. With 15 labels and a limit of 7 the
    // step is 21 / 7 = 3, and the indexes 2, 5, 8, 11 and 14 stay.
    const qsizetype step = (n + most - 1) / most;
    QStringList out = labels;
    // Counting runs back from the end, so the last label is kept whatever the step is. The others
    // are blanked and not removed, because the chart needs one category per value.
    for (qsizetype i = 0; i < n; ++i)
        if ((n - 1 - i) % step != 0)
            out[i].clear();
    return out;
}

void LinkedinTrendChart::showPoint(int index, QPointF at)
{
    // An index out of range leaves the tooltip as it was, since no member has been changed yet.
    if (index < 0 || index >= m_categories.size())
        return;
    m_shown = index;
    m_at = at;
    // The first dated entry with the pressed label (two years' same day share it).
    const QString label = m_categories[index];
    // Stays empty when no dated entry has this label, as for an undated one labelled with today.
    // The heading then falls back to the label, and the rows are built from an empty map.
    QVariantMap entry;
    for (const QVariantMap& e : m_data) {
        const QDate day = linkedin_charts::dateOf(e);
        if (day.isValid() && locale_format::formatShort(day, m_options.labelFormat) == label) {
            entry = e;
            break;
        }
    }
    const QDate day = linkedin_charts::dateOf(entry);
    m_heading = day.isValid() ? day.toString(QStringLiteral("dd MMM yyyy")) : label;
    // Calling an empty std::function throws, so a chart without a row builder shows the heading
    // alone.
    m_rows = m_options.rows ? m_options.rows(entry) : QList<Row>();
    m_overlay->update();
}

void LinkedinTrendChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the overlay's coordinates equal to the chart's, which the stored press point depends
    // on.
    m_overlay->setGeometry(rect());
}

// The caption and the figure are real labels in a child laid over the ring. The fixed size has to
// be set before that child takes its geometry from rect(), because no resize handler adjusts it
// later.
LinkedinDoughnut::LinkedinDoughnut(QList<double> values, QList<QColor> colors, double holeSize, double separator,
    int size, QString caption, QString figure, double captionPx, double figurePx, QWidget* parent)
    : QWidget(parent)
    , m_values(std::move(values))
    , m_colors(std::move(colors))
    , m_holeSize(holeSize)
    , m_separator(separator)
{
    setObjectName(QStringLiteral("linkedinDoughnut"));
    setFixedSize(size, size);
    auto* centre = new QWidget(this);
    centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(centre);
    column->setSpacing(2);
    column->addStretch(1);
    QLabel* top = dt::label(caption, captionPx, 400, tokens::kSecondaryGrey, centre);
    top->setTextFormat(Qt::PlainText);
    top->setObjectName(QStringLiteral("doughnutCaption"));
    column->addWidget(top, 0, Qt::AlignHCenter);
    // A smaller figure is set bolder: 700 under 24 px, 600 from 24 px up.
    QLabel* value = dt::label(figure, figurePx, figurePx >= 24 ? 600 : 700, tokens::kTextStandard, centre);
    value->setTextFormat(Qt::PlainText);
    value->setObjectName(QStringLiteral("doughnutFigure"));
    column->addWidget(value, 0, Qt::AlignHCenter);
    column->addStretch(1);
    centre->setGeometry(rect());
}

void LinkedinDoughnut::paintEvent(QPaintEvent*)
{
    // Each segment is the band between the two circles over its share of
    // the total, filled and outlined in its colour (or a white separator).
    // Values that add up to nothing share no angle: every segment is then
    // its outline at the top.
    double total = 0;
    for (double v : m_values)
        total += v;
    // The ring fills the square between the outer pixels' centres and is
    // cut to it.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPointF mid = area.center();
    const double radius = std::min(area.width(), area.height()) / 2;
    const double hole = radius * m_holeSize;
    const QRectF outer(mid.x() - radius, mid.y() - radius, radius * 2, radius * 2);
    const QRectF inner(mid.x() - hole, mid.y() - hole, hole * 2, hole * 2);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    double start = 0;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        // Shares are in degrees: values 1 and 3 add up to 4 and give spans of 90 and 270. The test
        // for a zero total avoids a division by zero.
        const double span = total != 0 ? 360 * (m_values[i] / total) : 0;
        // Values without a colour of their own are drawn grey, so a short colour list never leads
        // to a read past its end.
        const QColor colour = i < m_colors.size() ? m_colors[i] : QColor(Qt::gray);
        QPainterPath segment;
        if (hole > 0) {
            // Qt counts angles anticlockwise from three o'clock. Starting at 90 - start therefore
            // begins at the top, and the negative span runs clockwise.
            segment.arcMoveTo(outer, 90 - start);
            segment.arcTo(outer, 90 - start, -span);
            // The inner arc runs back the other way. arcTo first joins the end of the outer arc to
            // it with a straight line, and closing the path draws the other side of the band.
            segment.arcTo(inner, 90 - start - span, span);
        } else {
            // Without a hole the segment is a slice from the centre.
            segment.moveTo(outer.center());
            segment.arcTo(outer, 90 - start, -span);
        }
        segment.closeSubpath();
        QPen pen(colour);
        // The white pen is centred on the segment's edge, so it also covers part of the neighbour
        // drawn before. Its width is cut to whole pixels.
        if (m_separator > 0) {
            pen.setColor(Qt::white);
            pen.setWidth(int(m_separator));
        }
        p.setPen(pen);
        p.setBrush(colour);
        p.drawPath(segment);
        start += span;
    }
}

namespace {

QLabel* chartCardTitle(const QString& title, QWidget* parent)
{
    QLabel* label = dt::label(title, 15, 600, tokens::kTextStandard, parent);
    // Shown as plain text, so a title holding tags or an ampersand appears exactly as written.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("chartCardTitle"));
    // Ignoring the text's own width lets a long title be cut by the card instead of widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

LinkedinDashboardLeadGraphCommonWidget::LinkedinDashboardLeadGraphCommonWidget(
    const QString& title, const QList<QVariantMap>& data, bool isLeadsChart, QWidget* parent)
    : DtPaintedCard(linkedin_charts::cardLook(), parent)
{
    setObjectName(QStringLiteral("linkedinTrendCard"));
    const QList<QVariantMap> sorted = linkedin_charts::sortedByDate(data);
    auto* column = new QVBoxLayout(this);
    if (sorted.isEmpty()) {
        setFixedHeight(200);
        QLabel* empty = dt::label(QStringLiteral("No Data Available"), 13, 400, tokens::kSecondaryGrey, this);
        empty->setObjectName(QStringLiteral("trendCardEmpty"));
        column->addWidget(empty, 0, Qt::AlignCenter);
        // chart() stays null for an empty card, and callers have to allow for that.
        return;
    }
    // One entry decides for the whole card. Undated entries sort first, so an undated one is the
    // one tested when there is any.
    m_runStatistics = sorted.first().contains(QStringLiteral("failed"));
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(10);
    QLabel* heading = chartCardTitle(title, this);
    column->addWidget(heading);
    column->addWidget(dt::horizontalDivider(this));
    LinkedinTrendChart::Options o;
    o.line = dt::c(tokens::kEmailHeaderEnd);
    o.fillTop = dt::withAlpha(tokens::kBrandBlue, 0.3);
    o.fillBottom = dt::withAlpha(tokens::kBrandBlue, 0.05);
    // The leads chart has no value axis and so takes the other scaling branch of
    // LinkedinTrendChart, with 15 percent of headroom.
    o.valueAxis = !isLeadsChart;
    o.labelFont = dt::font(12);
    // Copied to a local so that the lambda, which the chart keeps, needs no pointer to this card.
    const bool runs = m_runStatistics;
    o.rows = [runs, isLeadsChart](const QVariantMap& e) {
        const auto n = [&e](const char* key) {
            // Fractions are dropped and not rounded, so 2.9 shows as 2. A key the entry lacks
            // shows as 0.
            return qint64(std::trunc(linkedin_charts::numberOf(e, QString::fromLatin1(key))));
        };
        // Run statistics take precedence over isLeadsChart for the rows, while the value axis
        // still follows isLeadsChart.
        if (runs)
            return QList<LinkedinTrendChart::Row> { { dt::c(tokens::kSuccessGreen), QStringLiteral("Completed"),
                                                        n("count") },
                { dt::c(tokens::kDestructiveRed), QStringLiteral("Failed"), n("failed") },
                { dt::c(tokens::kDangerRed), QStringLiteral("Skipped"), n("skipped") } };
        return QList<LinkedinTrendChart::Row> { isLeadsChart
                ? LinkedinTrendChart::Row { dt::c(tokens::kBrandBlue), QStringLiteral("Leads"), n("count") }
                : LinkedinTrendChart::Row { dt::c(tokens::kPurple), QStringLiteral("Fires"), n("count") } };
    };
    m_chart = new LinkedinTrendChart(sorted, std::move(o), this);
    m_chart->setFixedHeight(220);
    column->addWidget(m_chart);
}

const QMap<QString, LinkedinCircularGraphCommonWidget::SourceConfig>&
LinkedinCircularGraphCommonWidget::defaultConfigs()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The keys are lower case because configFor lowers the source before it looks it
    // up.
    static const QMap<QString, SourceConfig> configs {
        { QStringLiteral("low"), { dt::c(tokens::kDisabledText), QStringLiteral("Low") } },
        { QStringLiteral("medium"), { dt::c(tokens::kAccentAmber), QStringLiteral("Medium") } },
        { QStringLiteral("high"), { dt::c(tokens::kScoreHighOrange), QStringLiteral("High") } },
        { QStringLiteral("hot"), { dt::c(tokens::kDangerRed), QStringLiteral("Hot") } },
    };
    return configs;
}

LinkedinCircularGraphCommonWidget::SourceConfig LinkedinCircularGraphCommonWidget::configFor(
    const QString& source, const QMap<QString, SourceConfig>& configs)
{
    // Just the source is lowered, so a map passed in has to have lower-case keys to be matched.
    const auto it = configs.constFind(source.toLower());
    if (it != configs.constEnd())
        return *it;
    return { dt::c(tokens::kSecondaryGrey), source };
}

LinkedinCircularGraphCommonWidget::LinkedinCircularGraphCommonWidget(const QList<QVariantMap>& data,
    const QString& centerValue, std::function<QString(qint64)> countFormatter, const QString& title,
    std::optional<QMap<QString, SourceConfig>> sourceConfigs, QWidget* parent)
    : DtPaintedCard(linkedin_charts::cardLook(), parent)
{
    setObjectName(QStringLiteral("linkedinDoughnutCard"));
    // A map that is given replaces the defaults entirely. An empty one is not the same as none: it
    // makes every source grey under its own name.
    const QMap<QString, SourceConfig>& configs = sourceConfigs ? *sourceConfigs : defaultConfigs();
    auto* column = box::column(this, QMargins(16, 14, 16, 14), 12);
    column->addWidget(chartCardTitle(title, this));
    column->addWidget(dt::horizontalDivider(this));
    QList<double> values;
    QList<QColor> colors;
    QList<std::pair<SourceConfig, qint64>> legend;
    // Entries are neither merged nor sorted. Two with the same source give two segments and two
    // legend items, and an entry with a count of 0 still gets its legend item.
    for (const QVariantMap& entry : data) {
        const SourceConfig c = configFor(entry.value(QStringLiteral("source")).toString(), configs);
        const qint64 count = entry.value(QStringLiteral("count")).toLongLong();
        values << double(count);
        colors << c.color;
        legend.append({ c, count });
    }
    // At 220 px the ring has a radius of 109.5 and a hole of 0.7 times that, about 76.7, which
    // leaves a band roughly 33 px wide.
    column->addWidget(
        new LinkedinDoughnut(values, colors, 0.7, 2, 220, QStringLiteral("Average Score"), centerValue, 12, 24, this),
        0, Qt::AlignHCenter);
    auto* legendBox = new QWidget(this);
    legendBox->setObjectName(QStringLiteral("doughnutLegend"));
    auto* flow = new FlowLayout(legendBox, 8);
    for (const auto& [config, count] : legend) {
        auto* item = new QWidget(legendBox);
        auto* row = box::row(item, QMargins(0, 0, 8, 0), 6);
        auto* dot = new DtPaintedCard({ config.color, Qt::transparent, 4, 0 }, item);
        dot->setFixedSize(8, 8);
        row->addWidget(dot);
        QLabel* name = dt::label(config.label, 14, 400, tokens::kSecondaryGrey, item);
        name->setTextFormat(Qt::PlainText);
        row->addWidget(name);
        QLabel* value = dt::label(
            countFormatter ? countFormatter(count) : QString::number(count), 14, 600, tokens::kTextStandard, item);
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(QStringLiteral("doughnutLegendCount"));
        row->addWidget(value);
        flow->addWidget(item);
    }
    column->addWidget(legendBox);
}
