/*
 * Paints a one-line count text directly, without a child label, because its parts use different
 * fonts. The count function's result is stored in m_countText, and runs() turns that and the
 * loading flag into font-tagged pieces. Text, size hint and painting all start from runs(), so
 * what is measured is what is drawn.
 */
#include "common_widgets/list_count/showing_list_count.h"

#include "common_widgets/layout/box_layouts.h"
#include "core/observable.h"
#include "common_widgets/base_extenstions/text_shorthands.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

ShowingListCount::ShowingListCount(CountFn count, const QString& label, bool reactive, bool isLoading, QWidget* parent)
    : QWidget(parent)
    , m_count(std::move(count))
    , m_label(label)
    , m_loading(isLoading)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (reactive) {
        // The callback does the same work as rebuild: a new count can change the line's width, so
        // the layout has to hear of it as well as the painter.
        core::watch(m_lifetime, [this] {
            m_countText = m_count ? m_count() : QString();
            updateGeometry();
            update();
        });
    } else {
        rebuild();
    }
}

void ShowingListCount::setLoading(bool loading)
{
    // The count is not computed here. The stored text stays as it was during loading and shows
    // again afterwards, so a non-reactive line needs rebuild to pick up a new number.
    m_loading = loading;
    updateGeometry();
    update();
}

void ShowingListCount::rebuild()
{
    m_countText = m_count ? m_count() : QString();
    updateGeometry();
    update();
}

QList<ShowingListCount::Run> ShowingListCount::runs() const
{
    // Only the font is taken from this style; the black is dropped, and paintEvent draws this text
    // in the same grey as the count.
    if (m_loading)
        return { { QStringLiteral("Loading..."), themeTextStyle(600, 14, Qt::black).font() } };
    const QFont regular = AppTextStyle::text14SecondaryStyleW500().font();
    const QFont bold = AppTextStyle::text14SecondaryStyleW600().withWeight(700).font();
    return { { QStringLiteral("Showing "), regular }, { m_countText + u' ', bold }, { m_label, regular } };
}

QString ShowingListCount::displayText() const
{
    QString out;
    for (const auto& r : runs())
        out += r.text;
    return out;
}

QSize ShowingListCount::sizeHint() const
{
    qreal width = 0;
    qreal height = 0;
    for (const auto& r : runs()) {
        const QFontMetricsF fm(r.font);
        width += fm.horizontalAdvance(r.text);
        height = std::max(height, fm.height());
    }
    // Rounded up, with one spare pixel in width: an advance of 142.3 gives 144.
    return { int(std::ceil(width)) + 1, int(std::ceil(height)) };
}

void ShowingListCount::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(tokens::color(tokens::kListCountGrey));
    qreal x = 0;
    const auto all = runs();
    qreal ascent = 0;
    qreal descent = 0;
    // The largest ascent and descent over the pieces set the line's box. With a height of 20,
    // ascent 13 and descent 4, the baseline lies at (20 - 17) / 2 + 13 = 14.5.
    for (const auto& r : all) {
        const QFontMetricsF fm(r.font);
        ascent = std::max(ascent, fm.ascent());
        descent = std::max(descent, fm.descent());
    }
    // One shared baseline, the line centred vertically.
    const qreal baseline = (height() - (ascent + descent)) / 2 + ascent;
    for (const auto& r : all) {
        p.setFont(r.font);
        p.drawText(QPointF(x, baseline), r.text);
        x += QFontMetricsF(r.font).horizontalAdvance(r.text);
    }
}

CommonListCountSortWidget::CommonListCountSortWidget(
    ShowingListCount::CountFn count, const QString& label, bool reactive, bool isLoading, QWidget* parent)
    : QWidget(parent)
    , m_line(new ShowingListCount(std::move(count), label, reactive, isLoading, this))
{
    auto* row = box::row(this, { 0, 0, 0, 0 });
    row->addWidget(m_line, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
}
