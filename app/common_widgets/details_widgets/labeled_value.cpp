/*
 * Stacks a caption over a value, or builds nothing at all when the value is the marker for missing
 * data. The constructor decides this once and keeps it in m_shown, which both size hints read
 * afterwards.
 */
#include "common_widgets/details_widgets/labeled_value.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QVBoxLayout>

namespace {
constexpr int kVerticalPadding = 10;
constexpr int kLabeledValueGap = 4;
} // namespace

LabeledValue::LabeledValue(
    const QString& label, const QString& value, std::optional<QColor> valueColor, QWidget* parent)
    : QWidget(parent)
    , m_shown(value != QLatin1String("Not Available"))
{
    // The early return leaves m_value null, so callers of valueView() must check isShown() first.
    // The match is exact: an empty value still gets its caption and its space.
    if (!m_shown) {
        setFixedSize(0, 0);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return;
    }
    auto* column = box::column(this, { 0, kVerticalPadding, 0, kVerticalPadding }, 0);
    auto* caption
        = new AppText(label, AppTextStyle::text12StyleW500().withColor(tokens::color(tokens::kSecondaryGrey)), this);
    caption->setLineHeight(1.0);
    column->addWidget(caption);
    column->addSpacing(kLabeledValueGap);
    m_value = new AppText(value,
        AppTextStyle::text14StyleW500().withColor(valueColor.value_or(tokens::color(tokens::kTextStandard))), this);
    m_value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column->addWidget(m_value);
}

QSize LabeledValue::sizeHint() const
{
    // Without a layout QWidget::sizeHint() is an invalid size, so the hidden case answers zero
    // itself.
    return m_shown ? QWidget::sizeHint() : QSize(0, 0);
}

QSize LabeledValue::minimumSizeHint() const
{
    return m_shown ? QWidget::minimumSizeHint() : QSize(0, 0);
}
