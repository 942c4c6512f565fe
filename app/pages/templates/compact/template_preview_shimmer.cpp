/*
 * Draws the skeleton shown while a template preview loads, as fixed-size bars in a narrow centred
 * column. One helper starts each section and returns the column that its rows go into; everything
 * sits on the shimmer widget inherited from ShimmerPage.
 */
#include "pages/templates/compact/template_preview_shimmer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Adds the head and divider to `into`, then an empty nested column, which `into` owns and the
// caller fills.
QVBoxLayout* previewShimmerSection(QVBoxLayout* into)
{
    auto* head = new QHBoxLayout;
    head->addWidget(new ShimmerBox(18, 160.0, 4));
    head->addStretch(1);
    head->addWidget(new ShimmerBox(18, 18.0, 4));
    into->addLayout(head);
    into->addWidget(shimmerDivider(QColor::fromRgba(tokens::kDividerLight)));
    auto* body = new QVBoxLayout;
    body->setSpacing(10);
    into->addLayout(body);
    return body;
}

} // namespace

TemplatePreviewShimmer::TemplatePreviewShimmer(QWidget* parent)
    : ShimmerPage(QColor::fromRgba(tokens::kLightGrey), QColor::fromRgba(tokens::kBadgeGrey), false, parent)
{
    setObjectName(QStringLiteral("templatePreviewShimmer"));
    QScrollArea* scroll = shimmerScroll(this, false);
    auto* holder = new QWidget;
    auto* centre = box::row(holder, { 0, 16, 0, 16 });
    centre->addStretch(1);
    m_shimmer->setMaximumWidth(402);
    // The column takes 100 of 102 shares up to its maximum: about 353 px of a 360 px view, but 402
    // of a 1000 px one, with the rest split between the sides.
    centre->addWidget(m_shimmer, 100);
    centre->addStretch(1);
    scroll->setWidget(holder);

    auto* col = box::column(m_shimmer, { 16, 0, 16, 0 }, 14);
    QVBoxLayout* pairs = previewShimmerSection(col);
    for (int i = 0; i < 5; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new ShimmerBox(12, 90.0, 4));
        row->addStretch(1);
        row->addWidget(new ShimmerBox(12, 130.0, 4));
        pairs->addLayout(row);
    }
    QVBoxLayout* pills = previewShimmerSection(col);
    // Pill i goes to row i / 3 and column i % 3, and its width follows the column: 70, 84 or 98.
    // Pill 5 lands in row 1, column 2, at 98 px; the seventh stands alone in row 2.
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Three to a row: four of these are wider than a phone.
    for (int i = 0; i < 7; ++i)
        grid->addWidget(new ShimmerBox(28, 70.0 + (i % 3) * 14, 14), i / 3, i % 3, Qt::AlignLeft);
    pills->addLayout(grid);
    QVBoxLayout* text = previewShimmerSection(col);
    for (int i = 0; i < 3; ++i)
        text->addWidget(new ShimmerBox(12, std::nullopt, 4));
    text->addWidget(shimmerDivider(QColor::fromRgba(tokens::kDividerLight)));
    for (int i = 0; i < 2; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new ShimmerBox(8, 8.0, 4));
        row->addWidget(new ShimmerBox(12, 180.0, 4));
        row->addStretch(1);
        text->addLayout(row);
    }
    text->addWidget(shimmerDivider(QColor::fromRgba(tokens::kDividerLight)));
    // Takes up spare height, so the sections stay together at the top.
    col->addStretch(1);
}
