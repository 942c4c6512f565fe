/*
 * Draws and runs the option chip, once as free functions and once as a widget. The functions in
 * `dt_chip` hold no state: they turn a config and a stored value into a label, a colour, a width,
 * a painting and a menu, so a table cell can use them without a widget. `DtOptionChip` adds the
 * current value and the hover flag and passes both to them. A pick travels from the menu through
 * the `openMenu` lambda to the caller's callback; the chip's own value changes only through
 * `setValue`.
 */
#include "common_widgets/desktop/dt_option_chip.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/conversions.h"
#include "utils/plain_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {
constexpr int kOptionChipHeight = 30;
constexpr int kOptionChipPad = 10;
constexpr int kArrow = 14;
constexpr int kOptionChipGap = 4;

// Made on first use, not at program start. Measuring, eliding and drawing all take this font,
// which keeps the computed widths true to the painted text.
const QFont& chipFont()
{
    static const QFont f = dt::font(12, 600);
    return f;
}
} // namespace

namespace dt_chip {

// With duplicate values the first option wins. An empty value is compared like the others, so an
// option with an empty value is a match.
int match(const QList<DtChipOption>& options, const QString& value)
{
    for (int i = 0; i < options.size(); ++i)
        if (options[i].value == value)
            return i;
    return -1;
}

// The order matters: an option that matches an empty value shows its label before the placeholder
// is considered, and `unmatchedText` is asked only about non-empty values.
QString text(const DtOptionChipConfig& config, const QString& value)
{
    const int i = match(config.options, value);
    if (i >= 0)
        return config.options[i].label;
    if (value.isEmpty())
        return config.placeholder;
    return config.unmatchedText ? config.unmatchedText(value) : value;
}

QColor optionColor(const DtChipOption& option)
{
    const std::optional<QColor> c = HexColorX::fromHEX(option.colorHex);
    if (!c || c->alpha() == 0)
        return dt::c(tokens::kSecondaryGrey);
    return *c;
}

QColor color(const DtOptionChipConfig& config, const QString& value)
{
    const int i = match(config.options, value);
    return i >= 0 ? optionColor(config.options[i]) : dt::c(tokens::kSecondaryGrey);
}

// Must add up the same parts that `paint` takes off. A text 41.3 px wide rounds up to 42, giving
// 10 + 42 + 4 + 14 + 10 = 80.
int naturalWidth(const QString& text)
{
    // Rounded up from the exact advance the painting elides against, so the
    // label fits its own width whole.
    const int textW = int(std::ceil(dt_paint_cache::advance(text, chipFont())));
    return kOptionChipPad + textW + kOptionChipGap + kArrow + kOptionChipPad;
}

void paint(QPainter& p, const QRectF& rect, const QString& text, const QColor& color, bool hovered)
{
    QColor border = color;
    border.setAlphaF(0.4f);
    QColor fill = Qt::white;
    if (hovered) {
        fill = color;
        fill.setAlphaF(0.06f);
    }
    dt::paintBox(p, rect, 4, Qt::white, border);
    // The hover tint is nearly transparent, so it goes over the white box already drawn; its own
    // transparent border leaves the first one visible.
    if (hovered)
        dt::paintBox(p, rect, 4, fill, Qt::transparent);
    // Takes 10 px off the left and 28 off the right: a chip 80 px wide leaves 42 for the text,
    // just what `naturalWidth` allowed.
    const QRectF textRect = rect.adjusted(kOptionChipPad, 0, -(kOptionChipPad + kOptionChipGap + kArrow), 0);
    const QString shown = dt_paint_cache::elided(text, chipFont(), textRect.width());
    p.save();
    p.setFont(chipFont());
    p.setPen(color);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    // The arrow follows the end of the drawn text, not the chip's right edge; the cap keeps it
    // inside the chip when the elided text measures wider than its space.
    const double textW = std::min(textRect.width(), dt_paint_cache::advance(shown, chipFont()));
    icons::paint(p, QRectF(textRect.left() + textW + kOptionChipGap, rect.center().y() - kArrow / 2.0, kArrow, kArrow),
        QStringLiteral("keyboard_arrow_down"), color);
    p.restore();
}

void paintCached(
    QPainter& p, const QRect& rect, const QString& text, const QColor& color, const QColor& background, bool hovered)
{
    const QString key = QStringLiteral("dtChip|%1|%2|%3").arg(text).arg(color.rgba()).arg(hovered ? 1 : 0);
    // The lambda paints at the origin because the position is passed separately as
    // `rect.topLeft()`.
    dt_paint_cache::drawCached(
        p, rect.topLeft(), rect.size(), key,
        [&](QPainter& into) { paint(into, QRectF(QPointF(0, 0), QSizeF(rect.size())), text, color, hovered); },
        background);
}

DtMenu* openMenu(QWidget* anchor, const QRect& chipRect, const DtOptionChipConfig& config, const QString& value,
    std::function<void(const QString&)> onChanged)
{
    QList<DtMenuItem> items;
    for (const DtChipOption& option : config.options) {
        DtMenuItem item;
        item.text = option.label;
        item.value = option.value;
        item.dot = optionColor(option);
        if (config.plainMenu) {
            item.dotSize = 12;
            item.height = 40;
            item.font = dt::font(13, 400);
            item.textColor = dt::c(tokens::kTextOnSurface);
        } else {
            item.dotSize = 8;
            item.height = 34;
            item.font = dt::font(12, 500);
            // Safe to dereference, as `dot` was set just above for every option.
            item.textColor = *item.dot;
            item.checked = option.value == value;
        }
        items << item;
    }
    if (config.onAddNew) {
        DtMenuItem divider;
        divider.kind = DtMenuItem::Kind::Divider;
        items << divider;
        DtMenuItem add;
        add.kind = DtMenuItem::Kind::AddEntry;
        add.text = config.addLabel;
        add.value = QString::fromLatin1(kDtAddNewValue);
        add.height = 48;
        items << add;
    }
    DtMenuOptions options;
    // Measured from the chip's top: a chip 30 px high leaves a 2 px gap above the menu.
    options.offsetY = 32;
    options.minWidth = std::max(160, chipRect.width());
    DtMenu* menu = DtMenu::open(anchor, chipRect, std::move(items), options);
    if (!menu)
        return nullptr;
    // Copied out because `config` is a reference and the pick comes after this function has
    // returned.
    const auto onAddNew = config.onAddNew;
    const bool reportSame = config.reportSame;
    QObject::connect(menu, &DtMenu::picked, menu, [onAddNew, onChanged, value, reportSame](const QVariant& v) {
        const QString picked = v.toString();
        // Tested before the value comparison, so the reserved value never reaches `onChanged`,
        // even with no add handler.
        if (picked == QLatin1String(kDtAddNewValue)) {
            if (onAddNew)
                onAddNew();
            return;
        }
        // `value` is the one held when the menu opened. With "a" current, picking "b" is reported,
        // and picking "a" only with `reportSame`.
        if ((picked != value || reportSame) && onChanged)
            onChanged(picked);
    });
    return menu;
}

} // namespace dt_chip

DtOptionChip::DtOptionChip(
    DtOptionChipConfig config, QString value, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
    , m_value(std::move(value))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("dtOptionChip"));
    setFixedHeight(kOptionChipHeight);
    setCursor(Qt::PointingHandCursor);
    setToolTip(plainToolTip(m_config.tooltip));
    // Maximum makes the size hint the widest the chip gets; a tight layout may still narrow it,
    // and the text is then elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Does not call `m_onChanged`. The width depends on the label, so the layout is told as well as
// the painting.
void DtOptionChip::setValue(const QString& value)
{
    m_value = value;
    updateGeometry();
    update();
}

QString DtOptionChip::shownText() const
{
    return dt_chip::text(m_config, m_value);
}

QColor DtOptionChip::shownColor() const
{
    return dt_chip::color(m_config, m_value);
}

QSize DtOptionChip::sizeHint() const
{
    return { dt_chip::naturalWidth(shownText()), kOptionChipHeight };
}

DtMenu* DtOptionChip::openMenu()
{
    // The callback is held by the menu, which may outlive the chip; a pick made after the chip is
    // gone is dropped.
    QPointer<DtOptionChip> self(this);
    return dt_chip::openMenu(this, rect(), m_config, m_value, [self](const QString& v) {
        if (self && self->m_onChanged)
            self->m_onChanged(v);
    });
}

void DtOptionChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt_chip::paint(p, rect(), shownText(), shownColor(), m_hover);
}

void DtOptionChip::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release inside the chip, so dragging off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openMenu();
}

void DtOptionChip::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void DtOptionChip::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}
