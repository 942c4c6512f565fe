/*
 * Lays out the shimmer bars of a form placeholder in a column inside a scroll area.
 */
#include "pages/contacts/contact_form_shimmer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QScrollArea>
#include <QVBoxLayout>

ContactFormShimmer::ContactFormShimmer(QWidget* parent)
    : ShimmerPage(QColor::fromRgba(tokens::kLightGrey), QColor::fromRgba(tokens::kBadgeGrey), false, parent)
{
    using tokens::px;
    QScrollArea* scroll = shimmerScroll(this, true);
    auto* column = box::column(
        m_shimmer, { px(ScreenUtil::w(16)), px(ScreenUtil::h(16)), px(ScreenUtil::w(16)), 0 }, px(ScreenUtil::h(8)));
    for (int i = 0; i < 5; ++i) {
        column->addWidget(new ShimmerBox(ScreenUtil::h(14), ScreenUtil::w(110), 4), 0, Qt::AlignLeft);
        // The field at i == 4 is 120 high and the four before it 48, before scaling.
        column->addWidget(new ShimmerBox(ScreenUtil::h(i == 4 ? 120 : 48), std::nullopt, 8));
        column->addSpacing(px(ScreenUtil::h(12)));
    }
    // Takes up the spare height, so the bars stay at the top.
    column->addStretch();
    // QScrollArea needs the widget's layout in place before this call, and owns the widget
    // afterwards.
    scroll->setWidget(m_shimmer);
}
