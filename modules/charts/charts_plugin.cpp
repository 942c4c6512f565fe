// The Qt Charts plug-in: Qt Charts is loaded with it, when the first chart
// is shown, never at start-up.

#include "common_widgets/lazy_module/charts_module.h"
#include "utils/shown_text.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QMouseEvent>
#include <QObject>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Qt Charts lays out every text it draws (axis labels, legends) as HTML, and
// an image in it names a file that would be read: a name from the server is
// written so that it shows as it stands.
QString chartText(const QString& text)
{
    // Escaping comes last, so that nothing can alter the entities it writes: "A & B" is handed on
    // as "A &amp; B" and drawn as "A & B".
    return shown_text::bounded(text).toHtmlEscaped();
}

// The common start of every chart here: no legend, background, margins or animation, so that the
// plot fills the widget and the page shows through. A caller that wants animation or margins sets
// them afterwards. The chart has no owner until a QChartView is built on it and takes it over.
QChart* bareChart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins());
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

// A chart view that tells which category a press on the plot is nearest.
class PressChartView : public QChartView {
public:
    // The series must belong to the chart and have its axes attached, because presses are mapped
    // through it. values[i] is the value at x = i on that series. Without followPointer only left
    // presses are reported; with it, moves are too, and for that Qt must deliver moves made with
    // no button held, which is what mouse tracking turns on.
    PressChartView(QChart* chart, QAbstractSeries* series, QList<double> values, ChartsModule::PointListener onPress,
        bool followPointer, QWidget* parent)
        : QChartView(chart, parent)
        , m_series(series)
        , m_values(std::move(values))
        , m_onPress(std::move(onPress))
        , m_follow(followPointer)
    {
        setMouseTracking(followPointer);
        viewport()->setMouseTracking(followPointer);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QChartView::mousePressEvent(event);
        if (event->button() == Qt::LeftButton)
            tell(event->position().toPoint());
    }
    // A move with a button held arrives even without tracking, so the flag is tested here as well.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QChartView::mouseMoveEvent(event);
        if (m_follow)
            tell(event->position().toPoint());
    }
    // Index -1 with an empty point tells the listener that the pointer is on no category any more,
    // so that it can put away what it showed.
    void leaveEvent(QEvent* event) override
    {
        QChartView::leaveEvent(event);
        if (m_follow && m_onPress)
            m_onPress(-1, QPointF());
    }

private:
    // Turns a position in the view into the nearest category and reports that category's own
    // point, not the place pressed. The way there is view, scene, chart, value; the way back runs
    // in reverse, so the listener gets view coordinates. With no listener or no values nothing is
    // reported.
    void tell(QPoint pos)
    {
        if (!m_onPress || m_values.isEmpty())
            return;
        const QPointF inChart = chart()->mapFromScene(mapToScene(pos));
        // Eight pixels of grace around the plot let a point on its very edge be hit from just
        // outside. Beyond that, a following view reports -1, while a press is simply ignored.
        if (!chart()->plotArea().adjusted(-8, -8, 8, 8).contains(inChart)) {
            if (m_follow)
                m_onPress(-1, QPointF());
            return;
        }
        const QPointF value = chart()->mapToValue(inChart, m_series);
        // Rounds to the nearest whole x and holds it within the list. With five values, 2.4 gives
        // 2, and 4.7 rounds to 5 and is brought back to 4. The clamp needs a list that is not
        // empty, which the check at the top of the method ensures.
        const int index = std::clamp(int(std::lround(value.x())), 0, int(m_values.size()) - 1);
        const QPointF at = chart()->mapToPosition(QPointF(index, m_values[index]), m_series);
        m_onPress(index, QPointF(mapFromScene(chart()->mapToScene(at))));
    }

    // Owned by the chart, which this view owns, so the plain pointer stays good for as long as
    // presses can come.
    QAbstractSeries* m_series;
    QList<double> m_values;
    ChartsModule::PointListener m_onPress;
    bool m_follow;
};

// Both the brush and the style sheet are set to transparent, so that neither the scene nor the
// widget paints a ground over the page behind it.
void plainView(QChartView* view)
{
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::transparent);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
}

// The category axis of the line and point charts: a label on each category.
QCategoryAxis* categoryAxisOf(const ChartsModule::CategoryChart& spec)
{
    // Category i stands at x = i, the same place at which the series put their i-th value; labels
    // and points line up only while both keep to that. The axis still has to be added to a chart
    // by the caller.
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a category is left free at both ends: three categories give last = 2 and a range from
    // -0.5 to 2.5, and none at all gives -0.5 to 0.5, so the range is never empty.
    const double last = spec.categories.isEmpty() ? 0 : double(spec.categories.size() - 1);
    axis->setStartValue(-0.5);
    axis->setRange(-0.5, last + 0.5);
    // A caller that leaves categories unlabelled has spaced the labels it
    // shows: they are drawn whole rather than cut to one category's width.
    bool spaced = false;
    for (int i = 0; i < spec.categories.size(); ++i) {
        spaced = spaced || spec.categories[i].isEmpty();
        // QCategoryAxis takes a label only once, so an unnamed category gets a run of blanks of
        // its own length: one blank at index 0, three at index 2. They look empty but differ from
        // each other.
        axis->append(
            spec.categories[i].isEmpty() ? QString(i + 1, QLatin1Char(' ')) : chartText(spec.categories[i]), i);
    }
    axis->setTruncateLabels(!spaced);
    axis->setGridLineVisible(false);
    axis->setMinorGridLineVisible(false);
    axis->setLineVisible(false);
    axis->setLabelsFont(spec.labelFont);
    axis->setLabelsColor(spec.labelColor);
    // Hiding the labels leaves the axis and its range in place, so the points stay where they are.
    axis->setLabelsVisible(spec.categoryAxis);
    return axis;
}

QValueAxis* valueAxisOf(const ChartsModule::CategoryChart& spec)
{
    auto* axis = new QValueAxis;
    // A top that is not above the bottom is replaced by the bottom plus one: 0 and 0 become 0 to
    // 1. This keeps a chart whose values are all equal from having a range without height.
    axis->setRange(spec.yMin, spec.yMax > spec.yMin ? spec.yMax : spec.yMin + 1);
    // The hidden axis still sets the scale of the series attached to it, which is why it is
    // returned and not left out.
    if (!spec.valueAxis) {
        axis->setVisible(false);
        return axis;
    }
    // Five ticks, both ends included, make four equal steps: 0 to 100 is labelled 0, 25, 50, 75
    // and 100.
    axis->setTickCount(5);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setLabelsFont(spec.labelFont);
    axis->setLabelsColor(spec.labelColor);
    axis->setLineVisible(false);
    QPen grid(spec.gridColor, 1);
    grid.setDashPattern({ 4, 4 });
    axis->setGridLinePen(grid);
    axis->setMinorGridLineVisible(false);
    return axis;
}

// The grouped columns take the chart's width, however many categories it
// holds: where a category is narrower than its label, the labels slant
// (upright where even a slant would touch the next) rather than run into
// each other or be cut.
void slantWhereNarrow(QChart* chart, QBarCategoryAxis* axis, const QStringList& labels, const QFont& font)
{
    // Besides having nothing to slant, an empty list would make the division by n below a division
    // by zero.
    if (labels.isEmpty())
        return;
    const QFontMetrics metrics(font);
    // The widest label decides for all of them, since the axis has a single angle.
    int widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const int lineHeight = metrics.height();
    // Everything is captured by value because the lambda outlives this call: it runs again
    // whenever the plot changes its size.
    const auto fit = [axis, widest, lineHeight, n = int(labels.size())](const QRectF& plot) {
        const double category = plot.width() / n;
        // The least slant whose labels each stay within their own column
        // (Qt Charts leaves out an end label that reaches past the plot) and
        // lie a line apart; upright when nothing less fits.
        int angle = -90;
        // Tried from flat to steep, so the first that fits is the least slant. Take a widest label
        // of 60, a line height of 14 and categories 50 wide: flat needs 64, 30 degrees about 63
        // and 45 degrees about 56, while 60 degrees needs about 46 and is chosen.
        for (const int degrees : { 0, 30, 45, 60 }) {
            const double a = qDegreesToRadians(double(degrees));
            const double across = widest * std::cos(a) + lineHeight * std::sin(a);
            // The first test is the width of a slanted label plus 4 pixels of air. The second is
            // the distance between two neighbouring slanted lines, category * sin(a), which must
            // exceed the line height by 2. Flat labels lie side by side on one line, where that
            // distance is 0, so they are exempt.
            if (across + 4 <= category && (degrees == 0 || category * std::sin(a) >= lineHeight + 2)) {
                angle = -degrees;
                break;
            }
        }
        // Another angle changes the room the labels need and with it the plot area, which calls
        // this again. Setting the angle only when it differs lets that come to rest.
        if (axis->labelsAngle() != angle)
            axis->setLabelsAngle(angle);
    };
    // With the axis as context the connection ends when the axis does, so the lambda cannot use a
    // deleted one. The angle is first worked out when the chart reports a plot area.
    QObject::connect(chart, &QChart::plotAreaChanged, axis, fit);
}

// The first series' values, where a press finds its point.
QList<double> firstValues(const ChartsModule::CategoryChart& spec)
{
    // No series gives an empty list, and PressChartView then reports no presses.
    return spec.series.isEmpty() ? QList<double>() : spec.series.first().values;
}

// Horizontal bars over Qt Charts' axes and grid: the chart's own bars are
// transparent and only take the presses; the view paints each bar rounded
// at its value end, with the value just past that end, growing in from the
// axis. A frame repaints only the bars' band of the plot.
class HorizontalBarsView : public QChartView {
public:
    static constexpr double kRadius = 4;

    HorizontalBarsView(QChart* chart, QAbstractBarSeries* series, const ChartsModule::HorizontalBars& spec,
        ChartsModule::PointListener onPress, QWidget* parent)
        : QChartView(chart, parent)
        , m_series(series)
        , m_spec(spec)
        , m_onPress(std::move(onPress))
    {
        // Relies on createHorizontalBars() adding one set per bar in the order of the bars, so
        // that the set's index is the bar's. The signal's own index is the slot and is not needed.
        // The point reported is the bar's full end, even while the bar is still growing.
        const QList<QBarSet*> sets = series->barSets();
        for (int i = 0; i < sets.size(); ++i)
            QObject::connect(sets[i], &QBarSet::clicked, this, [this, i](int) {
                if (m_onPress)
                    m_onPress(i, valueEnd(i, 1.0));
            });
        // The animation is a member as well as a child. Members are destroyed before the QObject
        // base deletes its children, so it has left the child list by then and is not deleted
        // twice.
        m_grow.setParent(this); // found by whoever waits for animations under the window
        m_grow.setStartValue(0.0);
        m_grow.setEndValue(1.0);
        // At least 1 ms, though a chart without animation does not start it: its progress begins
        // at 1.
        m_grow.setDuration(std::max(1, spec.animationMs));
        m_grow.setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(&m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_progress = v.toDouble();
            viewport()->update(barsBand());
        });
        QObject::connect(&m_grow, &QVariantAnimation::finished, this, [this] { setProperty("grown", true); });
        m_progress = spec.animationMs > 0 ? 0.0 : 1.0;
        // "grown" tells a screen test that the bars stand at their values.
        setProperty("grown", m_progress >= 1.0);
    }

protected:
    // The growing waits for the first showing, so that it is seen. A view shown again later does
    // not repeat it, as the progress is 1 by then, and one shown while it still runs does not
    // start it over.
    void showEvent(QShowEvent* event) override
    {
        QChartView::showEvent(event);
        if (m_progress < 1.0 && m_grow.state() != QAbstractAnimation::Running)
            m_grow.start();
    }

    // Runs after the chart's items are drawn, so the bars lie over the grid. The painter works in
    // scene coordinates here, hence sceneAt() for every position; they are worked out anew at each
    // paint and so follow a resize.
    void drawForeground(QPainter* painter, const QRectF& rect) override
    {
        QChartView::drawForeground(painter, rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QFontMetricsF metrics(m_spec.valueFont);
        const double slot = slotHeight();
        for (int i = 0; i < m_spec.bars.size(); ++i) {
            const ChartsModule::HorizontalBar& bar = m_spec.bars[i];
            const QPointF base = sceneAt(0, slotOf(i));
            const QPointF end = sceneAt(bar.value * m_progress, slotOf(i));
            const double thickness = slot * m_spec.barWidth;
            // The bar is centred on its slot. A negative value would put the end left of the base;
            // the width is then held at 0, no bar is painted and the number alone is drawn.
            const QRectF box(base.x(), base.y() - thickness / 2, std::max(0.0, end.x() - base.x()), thickness);
            // The radius is at most half the bar's width, so a bar 6 pixels long is rounded by 3
            // instead of 4 and its corners do not reach back past its middle.
            if (box.width() > 0) {
                // Rounded at the value end only.
                const double r = std::min(kRadius, box.width() / 2);
                QPainterPath path;
                path.moveTo(box.topLeft());
                path.lineTo(box.right() - r, box.top());
                path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
                path.lineTo(box.right(), box.bottom() - r);
                path.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
                path.lineTo(box.bottomLeft());
                path.closeSubpath();
                painter->fillPath(path, bar.color);
            }
            painter->setFont(m_spec.valueFont);
            painter->setPen(m_spec.valueColor);
            // The number counts up with the bar and is rounded to a whole one: 250 at half
            // progress reads 125.
            const QString text = QString::number(qint64(std::llround(bar.value * m_progress)));
            // drawText() takes the baseline. Half of ascent minus descent below the middle centres
            // the text on the bar: with 12 and 4 the baseline lies 4 below.
            painter->drawText(QPointF(end.x() + 6, end.y() + (metrics.ascent() - metrics.descent()) / 2), text);
        }
        painter->restore();
    }

private:
    // Bars are listed from the top but slots count from the bottom: of four bars, bar 0 has slot 3
    // and bar 3 has slot 0.
    int slotOf(int bar) const { return int(m_spec.bars.size()) - 1 - bar; }
    // On this horizontal chart x is the value and y the slot. The answer depends on the axes
    // attached to the series, and on the chart's present size.
    QPointF sceneAt(double value, int slot) const
    {
        return chart()->mapToScene(chart()->mapToPosition(QPointF(value, slot), m_series));
    }
    // The distance between the middles of two neighbouring slots. A single bar has no neighbour to
    // measure against, and its slot is the whole plot.
    double slotHeight() const
    {
        return m_spec.bars.size() < 2 ? chart()->plotArea().height() : std::abs(sceneAt(0, 0).y() - sceneAt(0, 1).y());
    }
    // The listener is given view coordinates, as it is by PressChartView.
    QPointF valueEnd(int bar, double progress) const
    {
        return QPointF(mapFromScene(sceneAt(m_spec.bars[bar].value * progress, slotOf(bar))));
    }
    // The plot and the room right of it where the values are written.
    QRect barsBand() const
    {
        const QRectF plot = chart()->mapToScene(chart()->plotArea()).boundingRect();
        return mapFromScene(plot).boundingRect().adjusted(0, 0, 80, 0).intersected(viewport()->rect());
    }

    QAbstractBarSeries* m_series;
    // A copy, because painting goes on long after the caller's spec may be gone.
    ChartsModule::HorizontalBars m_spec;
    ChartsModule::PointListener m_onPress;
    QVariantAnimation m_grow;
    // Runs from 0 to 1 and scales both the bars' lengths and the numbers beside them.
    double m_progress = 1.0;
};

} // namespace

// Keeps no state between calls: each create method builds a chart, wraps it in a view with the
// given parent and hands that view back. Within a method the order matters. A series and an axis
// must both have been added to the chart before attachAxis() joins them, and the view comes last,
// when the series it maps through has its axes.
class ChartsPlugin : public QObject, public ChartsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTRUM_CHARTS_MODULE_IID)
    Q_INTERFACES(ChartsModule)

public:
    QWidget* createStackedBars(
        const StackedBars& spec, HoverListener onHover, ClickListener onClick, QWidget* parent) override
    {
        QChart* chart = bareChart();
        chart->setAnimationOptions(spec.animationMs > 0 ? QChart::SeriesAnimations : QChart::NoAnimation);
        if (spec.animationMs > 0)
            chart->setAnimationDuration(spec.animationMs);

        auto* series = new QStackedBarSeries;
        for (int s = 0; s < spec.sets.size(); ++s) {
            const BarSet& set = spec.sets[s];
            auto* bars = new QBarSet(chartText(set.name));
            bars->setColor(set.color);
            bars->setBorderColor(set.color);
            for (int v : set.values)
                bars->append(v);
            series->append(bars);
            // Listeners may be empty, and then nothing is connected. The set is both sender and
            // context, so the connection ends with it; s tells the listener which set it was,
            // index which column.
            if (onHover)
                connect(
                    bars, &QBarSet::hovered, bars, [onHover, s](bool status, int index) { onHover(s, index, status); });
            if (onClick)
                connect(bars, &QBarSet::clicked, bars, [onClick, s](int index) { onClick(s, index); });
        }
        // A width of 1 fills the whole category, so neighbouring columns touch without a gap.
        series->setBarWidth(1.0);
        chart->addSeries(series);

        auto* xAxis = new QCategoryAxis;
        xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        xAxis->setStartValue(spec.xMin);
        xAxis->setRange(spec.xMin, spec.xMax);
        // Positions are on the scale of the column indexes: a label at 3 stands under the fourth
        // column. QCategoryAxis refuses a label it already has and one whose position is not
        // beyond the last, so the labels must differ and come in rising order.
        for (const auto& [label, at] : spec.xLabels)
            xAxis->append(chartText(label), at);
        xAxis->setGridLineVisible(false);
        xAxis->setMinorGridLineVisible(false);
        xAxis->setLineVisible(false);
        xAxis->setLabelsFont(spec.labelFont);
        xAxis->setLabelsColor(spec.labelColor);
        chart->addAxis(xAxis, Qt::AlignBottom);
        series->attachAxis(xAxis);

        auto* yAxis = new QValueAxis;
        // The axis is not shown but fixes the scale, with the columns standing on 0.
        yAxis->setRange(0, spec.yMax);
        yAxis->setVisible(false);
        chart->addAxis(yAxis, Qt::AlignLeft);
        series->attachAxis(yAxis);

        auto* view = new QChartView(chart, parent);
        plainView(view);
        return view;
    }

    QWidget* createArea(const Area& spec, PointListener onPress, QWidget* parent) override
    {
        QChart* chart = bareChart();
        auto* upper = new QLineSeries;
        // The outline is drawn as given and may hold more points than there are categories; the
        // values per category come separately, in spec.values.
        for (const QPointF& p : spec.outline)
            upper->append(p);
        const double last = spec.categories.isEmpty() ? 0 : double(spec.categories.size() - 1);
        // The lower edge is a straight line at the bottom of the scale, from the first category to
        // the last.
        auto* lower = new QLineSeries;
        lower->append(0, spec.yMin);
        lower->append(last, spec.yMin);
        auto* area = new QAreaSeries(upper, lower);
        QLinearGradient fill(QPointF(0, 0), QPointF(0, 1));
        fill.setColorAt(0, spec.fillTop);
        fill.setColorAt(1, spec.fillBottom);
        // In this mode the gradient's 0 to 1 means the top to the bottom of the filled shape,
        // whatever its size in pixels; otherwise the two stops would lie one pixel apart.
        fill.setCoordinateMode(QGradient::ObjectBoundingMode);
        area->setBrush(fill);
        area->setPen(Qt::NoPen);
        chart->addSeries(area);
        // The top edge alone, drawn over the fill.
        auto* edge = new QLineSeries;
        for (const QPointF& p : spec.outline)
            edge->append(p);
        edge->setPen(QPen(spec.lineColor, spec.lineWidth));
        chart->addSeries(edge);
        // Gathers what must share the two axes. A series that is drawn but not listed here would
        // not follow their scale.
        QList<QAbstractSeries*> attached { area, edge };
        // Added after the edge, so these lines are drawn above it and the fill.
        for (const Area::Line& line : spec.lines) {
            auto* series = new QLineSeries;
            for (const QPointF& p : line.points)
                series->append(p);
            series->setPen(QPen(line.color, line.width));
            chart->addSeries(series);
            attached << series;
        }
        if (spec.animationMs > 0) {
            chart->setAnimationOptions(QChart::SeriesAnimations);
            chart->setAnimationDuration(spec.animationMs);
        }

        auto* xAxis = new QCategoryAxis;
        xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // The first label's category reaches from this start to 0, where the label stands. The
        // visible range is narrower, a quarter of a category beyond each end: seven categories
        // show -0.25 to 6.25.
        xAxis->setStartValue(-0.5);
        xAxis->setRange(-0.25, last + 0.25);
        // An unlabelled category still needs a label of its own (the axis takes
        // each label once). A caller that leaves categories unlabelled has
        // spaced the labels it shows, so they are drawn whole rather than cut
        // to one category's narrow width.
        bool spaced = false;
        for (int i = 0; i < spec.categories.size(); ++i) {
            spaced = spaced || spec.categories[i].isEmpty();
            xAxis->append(
                spec.categories[i].isEmpty() ? QString(i + 1, QLatin1Char(' ')) : chartText(spec.categories[i]), i);
        }
        xAxis->setTruncateLabels(!spaced);
        // The first and last labels are centred on the plot's ends: the chart
        // keeps half of each beside the plot, so they are not cut at its edges.
        if (spaced && !spec.categories.isEmpty()) {
            const QFontMetrics metrics(spec.labelFont);
            // Half the label's width, rounded up, plus one pixel: a label 35 wide gets 19.
            const auto half = [&](const QString& label) { return (metrics.horizontalAdvance(label) + 1) / 2 + 1; };
            chart->setMargins(QMargins(half(spec.categories.first()), 0, half(spec.categories.last()), 0));
        }
        xAxis->setGridLineVisible(false);
        xAxis->setMinorGridLineVisible(false);
        xAxis->setLineVisible(false);
        xAxis->setLabelsFont(spec.labelFont);
        xAxis->setLabelsColor(spec.labelColor);
        chart->addAxis(xAxis, Qt::AlignBottom);

        auto* yAxis = new QValueAxis;
        yAxis->setRange(spec.yMin, spec.yMax);
        if (spec.valueAxis) {
            // Ticks are counted from yMin in steps of yInterval, not spread evenly over the range:
            // from 0 by 25 up to 100 they fall on 0, 25, 50, 75 and 100. An interval of 0 or less
            // would give no usable step, and 1 is taken instead.
            yAxis->setTickType(QValueAxis::TicksDynamic);
            yAxis->setTickAnchor(spec.yMin);
            yAxis->setTickInterval(spec.yInterval > 0 ? spec.yInterval : 1);
            yAxis->setLabelFormat(QStringLiteral("%d"));
            yAxis->setLabelsFont(spec.labelFont);
            yAxis->setLabelsColor(spec.labelColor);
            yAxis->setLineVisible(false);
            QPen grid(spec.gridColor, 1);
            grid.setDashPattern(spec.gridDash.isEmpty() ? QList<qreal> { 4, 4 } : spec.gridDash);
            yAxis->setGridLinePen(grid);
            yAxis->setMinorGridLineVisible(false);
        } else {
            yAxis->setVisible(false);
        }
        chart->addAxis(yAxis, Qt::AlignLeft);
        for (QAbstractSeries* s : attached) {
            s->attachAxis(xAxis);
            s->attachAxis(yAxis);
        }
        // The edge serves to turn pixels into values and back, while spec.values tells how many
        // categories there are and the height to report. It must therefore have its values at x =
        // 0, 1, 2 and so on, in the order of the categories.
        auto* view = new PressChartView(chart, edge, spec.values, std::move(onPress), spec.followPointer, parent);
        plainView(view);
        return view;
    }

    QWidget* createLines(const CategoryChart& spec, PointListener onPress, QWidget* parent) override
    {
        return pointsOrLines(spec, std::move(onPress), parent, true);
    }

    QWidget* createPoints(const CategoryChart& spec, PointListener onPress, QWidget* parent) override
    {
        return pointsOrLines(spec, std::move(onPress), parent, false);
    }

    QWidget* createGroupedColumns(const CategoryChart& spec, PointListener onPress, QWidget* parent) override
    {
        QChart* chart = bareChart();
        auto* series = new QBarSeries;
        for (const Series& s : spec.series) {
            auto* set = new QBarSet(chartText(s.name));
            set->setColor(s.color);
            set->setBorderColor(s.color);
            for (double v : s.values)
                set->append(v);
            series->append(set);
        }
        // The share of a category that its group of columns takes up; the rest is the gap to the
        // next group.
        series->setBarWidth(spec.columnWidth);
        chart->addSeries(series);
        auto* xAxis = new QBarCategoryAxis;
        QStringList labels;
        QStringList shown; // as they read, to be measured
        for (int i = 0; i < spec.categories.size(); ++i) {
            const bool none = spec.categories[i].isEmpty();
            // Two lists are kept because the escaped text is longer than what is seen: "A&B" is
            // passed on as "A&amp;B", and measuring that would slant labels that fit.
            labels << (none ? QString(i + 1, QLatin1Char(' ')) : chartText(spec.categories[i]));
            shown << (none ? labels.last() : shown_text::bounded(spec.categories[i]));
        }
        xAxis->append(labels);
        // Nothing is cut here, since slantWhereNarrow() makes the labels fit by turning them.
        xAxis->setTruncateLabels(false);
        xAxis->setGridLineVisible(false);
        xAxis->setLineVisible(false);
        xAxis->setLabelsFont(spec.labelFont);
        xAxis->setLabelsColor(spec.labelColor);
        xAxis->setLabelsVisible(spec.categoryAxis);
        chart->addAxis(xAxis, Qt::AlignBottom);
        series->attachAxis(xAxis);
        slantWhereNarrow(chart, xAxis, shown, spec.labelFont);
        QValueAxis* yAxis = valueAxisOf(spec);
        chart->addAxis(yAxis, Qt::AlignLeft);
        series->attachAxis(yAxis);
        // Presses are found through an invisible line over the same categories.
        auto* anchor = new QLineSeries;
        // Built from the first series alone, so a press reports the height of that series' column,
        // at the middle of the group.
        const QList<double> values = firstValues(spec);
        for (int i = 0; i < values.size(); ++i)
            anchor->append(i, values[i]);
        anchor->setPen(Qt::NoPen);
        chart->addSeries(anchor);
        auto* hidden = new QValueAxis;
        // Matches the category axis, on which category i is centred at i: four values give -0.5 to
        // 3.5. With another range a press would be read as a neighbouring column. Without values
        // the range is -0.5 to 0.5.
        hidden->setRange(-0.5, values.isEmpty() ? 0.5 : values.size() - 0.5);
        hidden->setVisible(false);
        chart->addAxis(hidden, Qt::AlignTop);
        anchor->attachAxis(hidden);
        // Shares the columns' own value axis, so the point reported lies at the column's height.
        anchor->attachAxis(yAxis);
        auto* view = new PressChartView(chart, anchor, values, std::move(onPress), false, parent);
        plainView(view);
        return view;
    }

    QWidget* createHorizontalBars(const HorizontalBars& spec, PointListener onPress, QWidget* parent) override
    {
        QChart* chart = bareChart();
        // Qt Charts puts the first category at the bottom; the bars are
        // given from the top. One set per bar, holding only its own
        // category, gives every bar a full slot to take presses in; the
        // view paints the bars.
        const int n = int(spec.bars.size());
        // Stacked, so that the sets of one slot share a single full-width bar; grouped sets would
        // each get an nth of it.
        auto* series = new QHorizontalStackedBarSeries;
        double most = 0;
        QStringList categories;
        // Filled from the last bar to the first, to match the upward order: A, B, C become C, B,
        // A. A bar without a label gets blanks of its own length, as the axis needs labels that
        // differ.
        for (int row = n - 1; row >= 0; --row)
            categories << (spec.bars[row].label.isEmpty() ? QString(row + 1, QLatin1Char(' '))
                                                          : chartText(spec.bars[row].label));
        for (int i = 0; i < n; ++i) {
            const HorizontalBar& bar = spec.bars[i];
            auto* set = new QBarSet(chartText(bar.label));
            set->setColor(Qt::transparent);
            set->setBorderColor(Qt::transparent);
            // Set i has its value in slot n - 1 - i and zeros elsewhere: the first of three bars
            // gives 0, 0, value. The zeros add no length, so each bar still starts at the axis.
            // HorizontalBarsView::slotOf() uses the same formula, and the two must change
            // together.
            for (int slot = 0; slot < n; ++slot)
                set->append(slot == n - 1 - i ? bar.value : 0);
            series->append(set);
            most = std::max(most, bar.value);
        }
        series->setBarWidth(spec.barWidth);
        chart->addSeries(series);

        auto* categoryAxis = new QBarCategoryAxis;
        categoryAxis->append(categories);
        categoryAxis->setGridLineVisible(false);
        categoryAxis->setLineVisible(false);
        categoryAxis->setLabelsFont(spec.labelFont);
        categoryAxis->setLabelsColor(spec.labelColor);
        chart->addAxis(categoryAxis, Qt::AlignLeft);
        series->attachAxis(categoryAxis);

        auto* valueAxis = new QValueAxis;
        // Room past the longest bar for its value.
        valueAxis->setRange(0, most > 0 ? most * 1.15 : 1);
        // Widens the range set just above to round tick values, so it has to come after it. A
        // longest bar of 200 asks for 230 at least; with no bar above 0 the range starts from 0 to
        // 1.
        valueAxis->applyNiceNumbers();
        valueAxis->setLabelFormat(QStringLiteral("%.0f"));
        valueAxis->setLabelsFont(spec.labelFont);
        valueAxis->setLabelsColor(spec.labelColor);
        valueAxis->setLineVisible(false);
        valueAxis->setGridLinePen(QPen(spec.gridColor, 1));
        valueAxis->setMinorGridLineVisible(false);
        chart->addAxis(valueAxis, Qt::AlignBottom);
        series->attachAxis(valueAxis);

        auto* view = new HorizontalBarsView(chart, series, spec, std::move(onPress), parent);
        plainView(view);
        return view;
    }

private:
    // The lines and the points differ only in how a series is drawn; axes, positions and presses
    // are the same for both.
    static QWidget* pointsOrLines(const CategoryChart& spec, PointListener onPress, QWidget* parent, bool lines)
    {
        QChart* chart = bareChart();
        QCategoryAxis* xAxis = categoryAxisOf(spec);
        QValueAxis* yAxis = valueAxisOf(spec);
        chart->addAxis(xAxis, Qt::AlignBottom);
        chart->addAxis(yAxis, Qt::AlignLeft);
        // The series through which presses are mapped. It has to be the first one, as
        // firstValues() hands the view that series' values.
        QAbstractSeries* first = nullptr;
        for (const Series& s : spec.series) {
            QXYSeries* series = nullptr;
            if (lines) {
                auto* line = new QLineSeries;
                line->setPen(QPen(s.color, spec.lineWidth));
                line->setPointsVisible(true);
                // The markers on a line are drawn smaller than those standing alone: a size of 10
                // becomes 6.
                line->setMarkerSize(spec.markerSize * 0.6);
                series = line;
            } else {
                auto* points = new QScatterSeries;
                points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
                points->setMarkerSize(spec.markerSize);
                points->setColor(s.color);
                points->setBorderColor(s.color);
                series = points;
            }
            series->setColor(s.color);
            // The index is the x position, which places value i on the label categoryAxisOf() put
            // at i.
            for (int i = 0; i < s.values.size(); ++i)
                series->append(i, s.values[i]);
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
            if (!first)
                first = series;
        }
        if (!first) {
            // Empty axes: a series without points keeps the plot's frame.
            auto* none = new QLineSeries;
            chart->addSeries(none);
            none->attachAxis(xAxis);
            none->attachAxis(yAxis);
            // The view still needs a series to hold. It gets no values with it, so presses on the
            // empty plot report nothing.
            first = none;
        }
        auto* view = new PressChartView(chart, first, firstValues(spec), std::move(onPress), false, parent);
        plainView(view);
        return view;
    }
};

#include "charts_plugin.moc"
