/*
 * Draws daily counts of several series as smoothed lines with a legend and a pointer tooltip. The
 * constructor sorts the rows by date, so a row's position is its x value, and splits each series
 * where a count is missing; the charts module then draws the result. A press comes back through
 * showPoint, which stores title, values and position, and the overlay paints the tooltip from
 * those members. The series order ties everything together: pieces, stored values and tooltip rows
 * share its indexes.
 */
#include "pages/workflow_analysis/widgets/common_workflow_run_trend_chart.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_module/charts_module.h"
#include "common_widgets/lazy_module/module_unavailable.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/lazy_module.h"
#include "utils/natural_spline.h"
#include "utils/value_formatters.h"
#include "utils/locale_format.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The first ten characters are tried as a plain date, so "2024-12-01T23:30:00Z" stays December 1
// with no shift of time zone. The whole text is parsed only if that fails, and an absent or
// unreadable date gives an invalid QDate, which callers must test.
QDate dateOfRow(const QVariantMap& row)
{
    const QString text = row.value(QStringLiteral("date")).toString();
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate).date();
    return d;
}

// A day's value of a series; none where the row has no readable count.
std::optional<double> valueOf(const QVariantMap& row, const QString& key)
{
    bool ok = false;
    // A missing key or a text that is no number clears ok; a number must also pass isCount. A real
    // zero is kept and is distinct from no value.
    const double v = row.value(key).toDouble(&ok);
    if (!ok || !figure::isCount(v))
        return std::nullopt;
    return v;
}

QLabel* plain(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, colour, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// The tooltip and its vertical line, painted over the chart. As a nested class it reads the
// chart's private members directly and holds no state of its own, so the chart has to call update
// after changing them.
class CommonWorkflowRunTrendChart::Overlay : public QWidget {
public:
    explicit Overlay(CommonWorkflowRunTrendChart* chart)
        : QWidget(chart->m_area)
        , m_chart(chart)
    {
        // The overlay covers the view, so without this the chart beneath would no longer receive
        // the pointer.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_chart->m_shown < 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF at = m_chart->m_at;
        p.setPen(QPen(tokens::color(tokens::kTrackballLine), 1));
        p.drawLine(QPointF(at.x(), 0), QPointF(at.x(), height()));
        QFont title = font();
        title.setPixelSize(12);
        title.setWeight(QFont::DemiBold);
        QFont text = font();
        text.setPixelSize(11);
        const QFontMetrics tm(text);
        const int rowHeight = 18;
        // The card is as wide as its widest line. The 26 is where a row's text starts: 12 of
        // padding, the dot of 8 and a gap of 6, matching the drawing below.
        int labelWidth = QFontMetrics(title).horizontalAdvance(m_chart->m_title);
        for (int i = 0; i < m_chart->m_series.size(); ++i)
            labelWidth = std::max(labelWidth,
                26 + tm.horizontalAdvance(m_chart->m_series[i].label + QStringLiteral(": "))
                    + tm.horizontalAdvance(figure::countText(m_chart->m_values.value(i, -1))));
        const double w = labelWidth + 24;
        // Padding of 8 above and below, the title's 18 and 18 per series: two series make 70.
        const double h = 16 + 18 + rowHeight * m_chart->m_series.size();
        double x = at.x() + 12;
        // The card stands right of the line unless it would cross the edge. In an area 400 wide
        // with a card of 120, a point at 300 would end at 432, so the card starts at 168 instead.
        // The later bound of 0 keeps its left edge visible in a narrow area.
        if (x + w > width())
            x = at.x() - 12 - w;
        x = std::max(0.0, x);
        // The inner maximum covers a card taller than the area: std::clamp needs an upper bound
        // that is not below the lower one.
        const double y = std::clamp(at.y() - h / 2, 0.0, std::max(0.0, height() - h));
        const QRectF card(x, y, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kFilterDrawerShadow));
        p.drawRoundedRect(card.translated(0, 2), 10, 10);
        p.setBrush(tokens::color(tokens::kWhite));
        p.drawRoundedRect(card, 10, 10);
        p.setFont(title);
        p.setPen(tokens::color(tokens::kTextOnSurface));
        p.drawText(QRectF(x + 12, y + 8, w - 24, 18), Qt::AlignLeft | Qt::AlignVCenter, m_chart->m_title);
        double ry = y + 8 + 18;
        p.setFont(text);
        for (int i = 0; i < m_chart->m_series.size(); ++i) {
            const RunTrendSeries& s = m_chart->m_series[i];
            p.setPen(Qt::NoPen);
            p.setBrush(s.colour);
            p.drawEllipse(QRectF(x + 12, ry + (rowHeight - 8) / 2.0, 8, 8));
            p.setPen(tokens::color(tokens::kSecondaryGrey));
            const QString label = s.label + (m_chart->m_look.colonRows ? QStringLiteral(": ") : QStringLiteral("  "));
            p.drawText(QRectF(x + 26, ry, w, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
            QFont bold = text;
            bold.setWeight(QFont::DemiBold);
            p.setFont(bold);
            p.setPen(tokens::color(tokens::kTextOnSurface));
            p.drawText(QRectF(x + 26 + tm.horizontalAdvance(label), ry, w, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                figure::countText(m_chart->m_values.value(i, -1)));
            // The regular font comes back for the next row's label, whose width is measured with
            // the regular metrics.
            p.setFont(text);
            ry += rowHeight;
        }
    }

private:
    CommonWorkflowRunTrendChart* m_chart;
};

// Rows without a valid date come first, and the stable sort keeps them, and rows of the same day,
// in the order given. Two undated rows compare as equal, which the sort needs for a consistent
// order.
QList<QVariantMap> CommonWorkflowRunTrendChart::sortedRows(QList<QVariantMap> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDate da = dateOfRow(a);
        const QDate db = dateOfRow(b);
        if (!da.isValid() || !db.isValid())
            return !da.isValid() && db.isValid();
        return da < db;
    });
    return rows;
}

// An undated row is labelled with today's date, so that each row still has a category.
QString CommonWorkflowRunTrendChart::categoryOf(const QVariantMap& row)
{
    const QDate d = dateOfRow(row);
    return locale_format::formatShort(d.isValid() ? d : app_clock::today(), u"MMM dd");
}

// Finds the first dated row with this label; undated rows are passed over. The label carries no
// year, so the lookup depends on rows that do not repeat a calendar day. With no match the map is
// empty and its values read as missing.
QVariantMap CommonWorkflowRunTrendChart::rowForCategory(const QString& category) const
{
    for (const QVariantMap& r : m_rows) {
        const QDate d = dateOfRow(r);
        if (d.isValid() && locale_format::formatShort(d, u"MMM dd") == category)
            return r;
    }
    return {};
}

// The tooltip adds the year that the axis label leaves out, and falls back to the label when the
// row has no date.
QString CommonWorkflowRunTrendChart::tooltipTitle(const QVariantMap& row, const QString& category)
{
    const QDate d = dateOfRow(row);
    return d.isValid() ? d.toString(QStringLiteral("dd MMM yyyy")) : category;
}

CommonWorkflowRunTrendChart::CommonWorkflowRunTrendChart(QString title, QString subtitle, QList<QVariantMap> rows,
    QList<RunTrendSeries> series, double chartHeight, QWidget* parent, Look look)
    : QWidget(parent)
    , m_rows(sortedRows(std::move(rows)))
    , m_series(std::move(series))
    , m_look(look)
{
    setObjectName(QStringLiteral("workflowRunTrendChart"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 6);
    // Without rows the chart ends here, before the area, view and overlay are made, which is why
    // showPoint and resizeEvent test those pointers.
    if (m_rows.isEmpty()) {
        auto* box = new QWidget(this);
        box->setFixedHeight(int(chartHeight));
        auto* c = new QVBoxLayout(box);
        QLabel* none = plain(QStringLiteral("No data available"), 13, 400, tokens::kSecondaryGrey, box);
        none->setObjectName(QStringLiteral("trendNoData"));
        c->addWidget(none, 0, Qt::AlignCenter);
        column->addWidget(box);
        return;
    }
    if (!title.isEmpty())
        column->addWidget(plain(title, 15, 700, tokens::kTextOnSurface, this));
    if (!subtitle.isEmpty())
        column->addWidget(plain(subtitle, 12, 400, tokens::kSecondaryGrey, this));
    auto* legend = new QHBoxLayout;
    legend->setSpacing(14);
    for (const RunTrendSeries& s : m_series) {
        DtCardLook dotLook;
        dotLook.fill = s.colour;
        dotLook.radius = 4;
        auto* dot = new DtPaintedCard(dotLook, this);
        dot->setFixedSize(8, 8);
        auto* entry = new QHBoxLayout;
        entry->setSpacing(5);
        entry->addWidget(dot);
        QLabel* name = plain(s.label, 12, 500, tokens::kTextBody, this);
        name->setObjectName(QStringLiteral("trendLegend"));
        entry->addWidget(name);
        legend->addLayout(entry);
    }
    legend->addStretch(1);
    column->addLayout(legend);

    // A day whose count cannot be read breaks its line there: a line is
    // drawn through the days read, never through a made-up zero.
    double top = 0;
    // One list per series, holding its unbroken pieces, each a list of points with the row index
    // as x.
    QList<QList<QList<QPointF>>> pieces(m_series.size());
    QList<double> firstValues;
    for (int i = 0; i < m_rows.size(); ++i) {
        m_categories << categoryOf(m_rows[i]);
        for (int s = 0; s < m_series.size(); ++s) {
            const std::optional<double> v = valueOf(m_rows[i], m_series[s].dataKey);
            // The first series also keeps one number per row, 0 where none can be read, so that
            // this list stays as long as the categories.
            if (s == 0)
                firstValues << v.value_or(0);
            if (!v)
                continue;
            QList<QList<QPointF>>& runs = pieces[s];
            // A new piece starts when the previous row gave no point. Counts 4, 7, none, 5 yield
            // one piece at x 0 and 1 and another at x 3. A piece gets its first point right after
            // it is created, so reading its last point is valid.
            if (runs.isEmpty() || runs.last().last().x() != i - 1)
                runs.append(QList<QPointF>());
            runs.last() << QPointF(i, *v);
            top = std::max(top, *v);
        }
    }
    ChartsModule::Area area;
    // Every category keeps its point; only some are labelled, so the labels fit.
    const int step = std::max<int>(1, int(std::ceil(m_categories.size() / 6.0)));
    // About six labels remain: 30 days give a step of 5 and labels at 0, 5, 10, 15, 20 and 25;
    // with up to six days each one is labelled.
    for (int i = 0; i < m_categories.size(); ++i)
        area.categories << (i % step == 0 ? m_categories[i] : QString());
    area.values = firstValues;
    // The first piece of the first series serves as the area's outline. The value() calls yield an
    // empty list when there is no series or no readable count, where indexing would fail.
    area.outline = naturalSpline(pieces.value(0).value(0), 12);
    area.lineColor = m_series.value(0).colour;
    area.lineWidth = m_look.lineWidth;
    // Both fill colours are transparent, so the area shows as a line like the other series.
    area.fillTop = Qt::transparent;
    area.fillBottom = Qt::transparent;
    area.valueAxis = true;
    area.yMin = 0;
    // Ten percent of headroom is added and the top rounded up to a whole step. A highest count of
    // 42 gives 46.2, a step of 10 and an axis to 50; with a fixed step of 20 it would reach 60. If
    // no count is above zero, the step and the maximum are both 1 by default, so the axis never
    // has zero height.
    const double axisStep = m_look.valueStep > 0 ? m_look.valueStep : std::max(1.0, std::ceil(top * 1.1 / 5.0));
    area.yMax = std::max(axisStep, std::ceil(top * 1.1 / axisStep) * axisStep);
    area.yInterval = axisStep;
    area.gridColor = tokens::color(tokens::kTrendGridLine);
    area.gridDash = { 3, 3 };
    area.followPointer = true;
    QFont small = font();
    small.setPixelSize(10);
    area.labelFont = small;
    area.labelColor = tokens::color(tokens::kSecondaryGrey);
    area.animationMs = 1500;
    // The first series starts at its second piece because the first is already the outline; other
    // series add all of theirs.
    for (int s = 0; s < m_series.size(); ++s)
        for (int piece = s == 0 ? 1 : 0; piece < pieces[s].size(); ++piece)
            area.lines << ChartsModule::Area::Line { naturalSpline(pieces[s][piece], 12), m_series[s].colour,
                m_look.lineWidth };

    m_area = new QWidget(this);
    m_area->setFixedHeight(int(chartHeight));
    auto* areaLayout = box::column(m_area, { 0, 0, 0, 0 });
    // The callback is held by the view, so it checks that the chart still exists. It also reads
    // m_view when called, not when created, because the member is assigned only after createArea
    // returns.
    QPointer<CommonWorkflowRunTrendChart> self(this);
    const auto onPress = [self](int index, QPointF at) {
        // The point arrives in the view's coordinates and is mapped to the area's, in which the
        // overlay paints.
        if (self)
            self->showPoint(index, self->m_view ? QPointF(self->m_view->mapTo(self->m_area, at.toPoint())) : at);
    };
    // If the charts module is not available a placeholder takes the view's place, so the layout
    // below is the same in both cases.
    if (auto* charts = lazy_module::get<ChartsModule>(lazy_module::kCharts))
        m_view = charts->createArea(area, onPress, m_area);
    else
        m_view = module_unavailable::chart(m_area);
    m_view->setObjectName(QStringLiteral("runTrendView"));
    areaLayout->addWidget(m_view);
    column->addWidget(m_area);
    // Created after m_area, which its constructor takes as parent, and raised above the view. It
    // is in no layout, so resizeEvent gives it its size.
    m_overlay = new Overlay(this);
    m_overlay->raise();
}

// An index outside the categories, such as -1, hides the tooltip; a valid one stores what the
// overlay will paint.
void CommonWorkflowRunTrendChart::showPoint(int index, QPointF at)
{
    if (index < 0 || index >= m_categories.size()) {
        m_shown = -1;
        if (m_overlay)
            m_overlay->update();
        return;
    }
    m_shown = index;
    m_at = at;
    const QString category = m_categories[index];
    const QVariantMap row = rowForCategory(category);
    m_title = tooltipTitle(row, category);
    // Refilled in series order, since the overlay looks values up by series index; -1 marks a day
    // without a readable count.
    m_values.clear();
    for (const RunTrendSeries& s : m_series)
        m_values << qint64(valueOf(row, s.dataKey).value_or(-1));
    if (m_overlay)
        m_overlay->update();
}

void CommonWorkflowRunTrendChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The overlay covers the area exactly, so the stored point needs no further conversion when
    // painting.
    if (m_overlay && m_area)
        m_overlay->setGeometry(m_area->rect());
}
