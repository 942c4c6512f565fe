/*
 * Turns lead send times into counts per hour and draws them as stacked bars with a summary line
 * and a tooltip. buildFromLeads makes the two lists and returns opens first, while the constructor
 * takes sends first, so a caller has to swap them. The lists are matched by index, and the send
 * list decides how many columns there are. The chart gets the values once, together with two
 * callbacks that come back to showTooltip and hideTooltip with a column index.
 */
#include "pages/email/common_hourly_open_bar_graph.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_module/charts_module.h"
#include "common_widgets/lazy_module/module_unavailable.h"
#include "utils/app_clock.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/lazy_module.h"
#include "utils/locale_format.h"
#include "utils/screen_util.h"

#include <QCursor>
#include <QPointer>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHours = 24;
constexpr int kMaxSentPart = 99'999;
constexpr int kHourlyOpenBarGraphAnimationMs = 1500;
// With 24 columns the axis names the hours 0, 4, 8, 12, 16 and 20, shown as 12a, 4a, 8a, 12p, 4p
// and 8p.
constexpr int kLabelInterval = 4;

using tokens::px;

// A gap scaled twice by the height factor (the "hh" sizes).
int hh(double v)
{
    // With a height factor of 0.5, hh(8) hands 2 to px, not 4.
    return px(ScreenUtil::h(ScreenUtil::h(v)));
}

// The same double scaling by the width factor, for gaps along a row.
int ww(double v)
{
    return px(ScreenUtil::w(ScreenUtil::w(v)));
}

QColor whiteAt(double opacity)
{
    QColor c = tokens::color(tokens::kWhite);
    c.setAlphaF(float(opacity));
    return c;
}

// Blanks around the number are accepted; empty text, "9.5" or words give nullopt, so each caller
// picks its own fallback.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The hour on a 12-hour clock (12 for midnight and noon), then `am` or `pm`.
QString clockHourText(int h, const QString& am, const QString& pm)
{
    // Hour 0 shows as 12 and the hours above 12 lose 12: 0 is 12 am, 12 is 12 pm, 15 is 3 pm. The
    // hour is not reduced here, so it has to be within 0 to 23 already.
    const int shown = h == 0 ? 12 : (h > 12 ? h - 12 : h);
    return QString::number(shown) + (h >= 12 ? pm : am);
}

AppText* oneLineText(const QString& s, const TextStyle& style, QWidget* parent)
{
    auto* t = new AppText(s, style, parent);
    t->setMaxLines(1);
    t->setOverflow(TextOverflow::ellipsis);
    return t;
}

class Dot : public QWidget {
public:
    Dot(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        // At least one pixel, so a small scale factor can't make the dot vanish.
        const int side = std::max(1, px(ScreenUtil::r(8)));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(rect());
    }

private:
    QColor m_color;
};

// The dark box that names an hour and its counts.
class HourTooltip : public QWidget {
public:
    explicit HourTooltip(QWidget* parent)
        : QWidget(parent)
    {
        // The box appears near the pointer; if it took mouse events it could steal the hover from
        // the bar below it and flicker.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* column = box::column(
            this, { px(ScreenUtil::w(12)), px(ScreenUtil::h(10)), px(ScreenUtil::w(12)), px(ScreenUtil::h(10)) }, 0);
        m_range
            = oneLineText(QString(), AppTextStyle::text12StyleW600().withColor(tokens::color(tokens::kWhite)), this);
        m_range->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(m_range);
        column->addSpacing(hh(8));
        // row() creates the count label and stores it through its last argument, so m_opens and
        // m_sent are set here, before set() or lines() can use them.
        column->addLayout(row(QStringLiteral("Opens"), tokens::color(tokens::kBrandBlue), m_opens));
        column->addSpacing(hh(4));
        column->addLayout(row(QStringLiteral("Sent"), tokens::color(tokens::kChartSentDot), m_sent));
        hide();
    }

    void set(const QString& range, int opens, int sent)
    {
        m_range->setText(range);
        m_opens->setText(QString::number(opens));
        m_sent->setText(QString::number(sent));
        // Fits the box to the new texts. showTooltip relies on this: it calls set() first and then
        // places the box by its size.
        adjustSize();
    }
    QStringList lines() const
    {
        // The row names are written out again here, so a name changed in the constructor must be
        // changed here too.
        return { m_range->text(), QStringLiteral("Opens ") + m_opens->text(),
            QStringLiteral("Sent ") + m_sent->text() };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BoxDecoration deco;
        deco.color = tokens::color(tokens::kChartTooltip);
        deco.radius = BorderRadius::circular(ScreenUtil::r(4));
        deco.paint(p, QRectF(rect()));
    }

private:
    // `_tooltipRow`: dot, label, count.
    QHBoxLayout* row(const QString& label, const QColor& dot, AppText*& count)
    {
        auto* r = new QHBoxLayout;
        r->setSpacing(0);
        r->addWidget(new Dot(dot, this), 0, Qt::AlignVCenter);
        r->addSpacing(ww(6));
        r->addWidget(
            oneLineText(label, AppTextStyle::text12StyleW400().withColor(whiteAt(0.7)), this), 0, Qt::AlignVCenter);
        r->addSpacing(ww(16));
        count = oneLineText(QString(), AppTextStyle::text12StyleW600().withColor(tokens::color(tokens::kWhite)), this);
        r->addWidget(count, 0, Qt::AlignVCenter);
        r->addStretch(1);
        return r;
    }

    AppText* m_range = nullptr;
    AppText* m_opens = nullptr;
    AppText* m_sent = nullptr;
};

class Card : public QWidget {
public:
    using QWidget::QWidget;
    // One shadow serves both painting and layout: paintEvent takes its extent off the rectangle,
    // and the graph's constructor adds the same extent to the card's margins. If the two differed,
    // the content would sit off the drawn card.
    static const BoxShadow& shadow()
    {
        static const BoxShadow s { QColor(0, 0, 0, qRound(255 * 0.04)), QPointF(0, 2), 8 };
        return s;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BoxDecoration deco;
        deco.color = tokens::color(tokens::kWhite);
        deco.borderColor = tokens::color(tokens::kDividerLight);
        deco.borderWidth = 1;
        deco.radius = BorderRadius::circular(ScreenUtil::r(4));
        deco.shadow = shadow();
        // A widget can't paint outside its own rectangle, so the card is drawn smaller and the
        // shadow gets the room around it.
        deco.paint(p, QRectF(rect()).marginsRemoved(QMarginsF(shadow().extent())));
    }
};

class SummaryStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        BoxDecoration deco;
        deco.color = tokens::color(tokens::kTrackGrey);
        deco.radius = BorderRadius::circular(ScreenUtil::r(1));
        deco.paint(p, QRectF(rect()));
    }
};

} // namespace

struct CommonHourlyOpenBarGraph::Private {
    QList<BarDataPoint> sent;
    QList<BarDataPoint> opens;
    QWidget* view = nullptr;
    HourTooltip* tooltip = nullptr;

    // The opens list may be shorter than the sends; a column without a partner counts 0 opens
    // instead of reading past the end.
    int opensAt(qsizetype i) const { return i < opens.size() ? opens[i].value : 0; }
};

CommonHourlyOpenBarGraph::CommonHourlyOpenBarGraph(
    QList<BarDataPoint> sent, QList<BarDataPoint> opens, const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // The lists go into the private struct before anything is built, because bestTimeText,
    // totalOpens and sentBarValues read them from there. Nothing replaces them later, so new data
    // needs a new graph.
    d->sent = std::move(sent);
    d->opens = std::move(opens);
    const QColor ink = tokens::color(tokens::kTextOnSurface);

    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    column->addWidget(oneLineText(title, AppTextStyle::text14StyleW600().withColor(ink), this));
    column->addSpacing(hh(4));
    column->addWidget(
        oneLineText(subtitle, AppTextStyle::text12StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)), this));
    column->addSpacing(hh(12));

    auto* card = new Card(this);
    const int pad = px(ScreenUtil::r(16));
    auto* inner = box::column(card, QMargins(pad, pad, pad, pad) + Card::shadow().extent(), 0);

    auto* strip = new SummaryStrip(card);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // its line, not the card's spare height
    auto* stripRow = box::row(
        strip, { px(ScreenUtil::w(12)), px(ScreenUtil::h(5)), px(ScreenUtil::w(12)), px(ScreenUtil::h(5)) }, 0);
    // One line: the label, the best hour right after it on the same line,
    // the total at the right end.
    auto* bestLabel
        = oneLineText(QStringLiteral("Best Time:  "), AppTextStyle::text14StyleW400().withColor(ink), strip);
    bestLabel->setObjectName(QStringLiteral("bestTimeLabel"));
    bestLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Fixed at its natural width, so that in a narrow strip the best hour, which takes the spare
    // room, is shortened and this label is not.
    bestLabel->setFixedWidth(bestLabel->sizeHint().width());
    stripRow->addWidget(bestLabel, 0, Qt::AlignVCenter);
    auto* best = oneLineText(bestTimeText(), AppTextStyle::text14StyleW600().withColor(ink), strip);
    best->setObjectName(QStringLiteral("bestTime"));
    best->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    stripRow->addWidget(best, 1, Qt::AlignVCenter);
    // Without one timed send there is nothing to count opens of: the total
    // is unknown, as the best time is, not 0.
    const bool timed = std::any_of(d->sent.begin(), d->sent.end(), [](const BarDataPoint& p) { return p.value > 0; });
    auto* total
        = oneLineText((timed ? QString::number(totalOpens()) : QStringLiteral("\u2014")) + QStringLiteral(" OPENS"),
            AppTextStyle::text14StyleW400().withColor(tokens::color(tokens::kBrandBlue)), strip);
    total->setObjectName(QStringLiteral("totalOpens"));
    total->setAlignment(Qt::AlignRight);
    total->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    stripRow->addWidget(total, 0, Qt::AlignVCenter);
    inner->addWidget(strip);
    inner->addSpacing(hh(12));

    // The chart: Qt Charts is loaded with the first one.
    ChartsModule::StackedBars bars;
    ChartsModule::BarSet sentSet { QStringLiteral("Sent"), tokens::color(tokens::kDividerLight), {} };
    ChartsModule::BarSet opensSet { QStringLiteral("Opens"), tokens::color(tokens::kBrandBlue), {} };
    const QList<int> greyParts = sentBarValues();
    // Starts at 1 so the axis keeps a height above zero when the counts are all 0 or there are no
    // columns.
    int top = 1;
    for (qsizetype i = 0; i < d->sent.size(); ++i) {
        sentSet.values.append(greyParts[i]);
        opensSet.values.append(d->opensAt(i));
        // The axis must reach the tallest stack, grey plus blue. With 10 sends and 4 opens that is
        // 6 + 4 = 10; with 2 sends and 5 opens it is 0 + 5 = 5.
        top = std::max(top, greyParts[i] + d->opensAt(i));
    }
    bars.sets = { sentSet, opensSet };
    // Columns are centred on whole numbers, so the range goes half a step past both ends: 24
    // columns give -0.5 to 23.5. Without data it is still one column wide, -0.5 to 0.5.
    bars.xMin = -0.5;
    bars.xMax = std::max<qsizetype>(1, d->sent.size()) - 0.5;
    for (qsizetype i = 0; i < d->sent.size(); i += kLabelInterval) {
        const auto hour = wholeNumber(d->sent[i].label);
        // A column whose label is not a number keeps its bar and only goes without axis text.
        if (hour)
            bars.xLabels.append({ xLabel(*hour), double(i) });
    }
    bars.labelFont = AppTextStyle::text10StyleW400().font();
    bars.labelFont.setPixelSize(std::max(1, px(ScreenUtil::sp(10))));
    bars.labelColor = tokens::color(tokens::kSecondaryGrey);
    bars.yMax = top;
    bars.animationMs = kHourlyOpenBarGraphAnimationMs;

    // The place of opensSet in bars.sets; it has to change if the order of the sets does.
    constexpr int kOpensSet = 1;
    // The chart keeps the callbacks, so they hold a guarded pointer and do nothing once the graph
    // is gone.
    QPointer<CommonHourlyOpenBarGraph> self(this);
    // Only the blue part has a tooltip; the grey part has none of its own.
    auto onHover = [self](int set, int index, bool entered) {
        if (!self || set != kOpensSet)
            return;
        // The callback names only a set and a column, so the place comes from the cursor, mapped
        // into the graph because the tooltip is its child.
        if (entered)
            self->showTooltip(index, self->mapFromGlobal(QCursor::pos()));
        else
            self->hideTooltip();
    };
    // A click shows the tooltip too, without a hover before it, but does not toggle or hide it.
    auto onClick = [self](int set, int index) {
        if (self && set == kOpensSet)
            self->showTooltip(index, self->mapFromGlobal(QCursor::pos()));
    };
    // When the charts module can't be had, a placeholder takes the chart's place, so the view is
    // set either way and the layout keeps its height.
    if (auto* charts = lazy_module::get<ChartsModule>(lazy_module::kCharts))
        d->view = charts->createStackedBars(bars, onHover, onClick, card);
    else
        d->view = module_unavailable::chart(card);
    d->view->setFixedHeight(px(ScreenUtil::h(160)));
    inner->addWidget(d->view);
    column->addWidget(card);

    // A child of the graph, not of the card, so it can also lie over the title and is held within
    // the whole graph's bounds.
    d->tooltip = new HourTooltip(this);
}

CommonHourlyOpenBarGraph::~CommonHourlyOpenBarGraph() = default;

std::pair<QList<BarDataPoint>, QList<BarDataPoint>> CommonHourlyOpenBarGraph::buildFromLeads(
    const QList<EmailLeadTiming>& leads)
{
    int sends[kHours] = {};
    int opens[kHours] = {};
    for (const auto& lead : leads) {
        // Leads with no send time, and below those whose time can't be parsed, are left out
        // entirely, even when they are marked as opened.
        if (!lead.sentAt || lead.sentAt->isEmpty())
            continue;
        const auto moment = locale_format::parseIso8601(*lead.sentAt);
        if (!moment)
            continue;
        // The hour is read after the conversion to local time; read before it, a send stamped in
        // UTC could land in another column.
        const int hour = app_clock::local(*moment).time().hour();
        ++sends[hour];
        // A lead carries no time of opening, so an open counts at the hour of the send: sent at
        // 9:40 and opened in the evening adds to hour 9. Opens of an hour therefore never exceed
        // its sends.
        if (lead.opened)
            ++opens[hour];
    }
    QList<BarDataPoint> opensOut;
    QList<BarDataPoint> sendsOut;
    // Hours without sends are written as 0 too, so a point's index equals its hour.
    for (int h = 0; h < kHours; ++h) {
        opensOut.append({ QString::number(h), opens[h] });
        sendsOut.append({ QString::number(h), sends[h] });
    }
    return { opensOut, sendsOut };
}

QString CommonHourlyOpenBarGraph::xLabel(int hour)
{
    return clockHourText(hour, QStringLiteral("a"), QStringLiteral("p"));
}

QString CommonHourlyOpenBarGraph::hourRange(int hour)
{
    // The end hour wraps past midnight: 23 gives 24 % 24 = 0, shown as 12:00 AM. In C++ % keeps
    // the sign, so the added kHours and second % bring a negative result back into 0 to 23.
    const int next = ((hour + 1) % kHours + kHours) % kHours;
    return clockHourText(hour, QStringLiteral(" AM"), QStringLiteral(" PM")) + QStringLiteral(" - ")
        + clockHourText(next, QStringLiteral(":00 AM"), QStringLiteral(":00 PM"));
}

int CommonHourlyOpenBarGraph::totalOpens() const
{
    int total = 0;
    for (const auto& p : d->opens)
        total += p.value;
    return total;
}

std::optional<BarDataPoint> CommonHourlyOpenBarGraph::bestOpen() const
{
    const BarDataPoint* best = nullptr;
    for (const auto& p : d->opens)
        if (!best || p.value > best->value)
            best = &p;
    // An empty list and one with nothing but zeros both have no best hour; without this check the
    // first hour would be named with 0 opens.
    if (!best || best->value < 1)
        return std::nullopt;
    return *best;
}

QString CommonHourlyOpenBarGraph::bestTimeText() const
{
    const auto best = bestOpen();
    if (!best)
        return QStringLiteral("—");
    return hourRange(wholeNumber(best->label).value_or(0));
}

QList<int> CommonHourlyOpenBarGraph::sentBarValues() const
{
    QList<int> out;
    // Sends include the opened e-mails, so the opens come off to keep the whole bar as high as the
    // sends: 10 sent and 4 opened leave 6. More opens than sends would give a negative part and is
    // held at 0.
    for (qsizetype i = 0; i < d->sent.size(); ++i)
        out << std::clamp(d->sent[i].value - d->opensAt(i), 0, kMaxSentPart);
    return out;
}

void CommonHourlyOpenBarGraph::showTooltip(int index, const QPoint& at)
{
    if (index < 0 || index >= d->sent.size()) {
        hideTooltip();
        return;
    }
    // A label that is not a number leaves the column's index to stand for the hour.
    const int hour = wholeNumber(d->sent[index].label).value_or(index);
    d->tooltip->set(hourRange(hour), d->opensAt(index), d->sent[index].value);
    // First 12 px right of the point and 8 px above it, then pushed back inside the graph. In a
    // graph 300 wide, a box 120 wide asked for at x 250 goes to 262 and is moved to 180.
    QPoint pos = at + QPoint(12, -d->tooltip->height() - 8);
    // std::clamp needs its lower bound not above the upper one, so the inner max covers a box
    // wider than the graph, which then starts at 0.
    pos.setX(std::clamp(pos.x(), 0, std::max(0, width() - d->tooltip->width())));
    pos.setY(std::clamp(pos.y(), 0, std::max(0, height() - d->tooltip->height())));
    d->tooltip->move(pos);
    d->tooltip->show();
    d->tooltip->raise();
}

void CommonHourlyOpenBarGraph::hideTooltip()
{
    d->tooltip->hide();
}

QWidget* CommonHourlyOpenBarGraph::tooltip() const
{
    return d->tooltip;
}

QStringList CommonHourlyOpenBarGraph::tooltipLines() const
{
    // isHidden asks only about the tooltip's own state, so the lines can be read even while the
    // graph's window is not on screen.
    return d->tooltip->isHidden() ? QStringList() : d->tooltip->lines();
}

QWidget* CommonHourlyOpenBarGraph::chartView() const
{
    return d->view;
}
