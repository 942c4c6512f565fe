/*
 * Builds a scrolling, centred column of three sections under one Shimmer. Each section starts with
 * previewShimmerSection, which adds the heading and a line to the column and hands back an empty
 * body for the constructor to fill: label and value pairs, then pills, then text lines. The
 * sections appear in the order of those calls.
 */
#include "common_widgets/shimmers/template_preview_shimmer.h"

#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget* previewShimmerDivider()
{
    auto* line = new QWidget;
    line->setFixedHeight(1);
    // A plain widget does not paint its Window colour without this, so the line would stay
    // invisible.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(tokens::kDividerLight));
    line->setPalette(pal);
    return line;
}

// The body already belongs to `into` when it is returned; the caller only adds to it and must not
// insert it again.
QVBoxLayout* previewShimmerSection(QVBoxLayout* into)
{
    auto* head = new QHBoxLayout;
    head->addWidget(new ShimmerBox(18, 160.0, 4));
    head->addStretch(1);
    head->addWidget(new ShimmerBox(18, 18.0, 4));
    into->addLayout(head);
    into->addWidget(previewShimmerDivider());
    auto* body = new QVBoxLayout;
    body->setSpacing(10);
    into->addLayout(body);
    return body;
}

} // namespace

TemplatePreviewShimmer::TemplatePreviewShimmer(QWidget* parent)
    : QWidget(parent)
    , m_shimmer(new Shimmer(QColor::fromRgba(tokens::kLightGrey), QColor::fromRgba(tokens::kBadgeGrey)))
{
    setObjectName(QStringLiteral("templatePreviewShimmer"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 16, 0, 16);
    centre->addStretch(1);
    m_shimmer->setMaximumWidth(402);
    // The weights 1, 100 and 1 give the column nearly all the width until it reaches its cap. In a
    // 1000-pixel view it stops at 402, and the remaining 598 is split into 299 on each side.
    // Adding it here also gives the shimmer its parent.
    centre->addWidget(m_shimmer, 100);
    centre->addStretch(1);
    scroll->setWidget(holder);

    auto* col = new QVBoxLayout(m_shimmer);
    col->setContentsMargins(16, 0, 16, 0);
    col->setSpacing(14);
    QVBoxLayout* pairs = previewShimmerSection(col);
    for (int i = 0; i < 5; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new ShimmerBox(12, 90.0, 4));
        row->addStretch(1);
        row->addWidget(new ShimmerBox(12, 130.0, 4));
        pairs->addLayout(row);
    }
    QVBoxLayout* pills = previewShimmerSection(col);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Four pills to a row, so seven make rows of 4 and 3, with widths cycling through 70, 84 and
    // 98. Pill 5, for example, lands in row 1, column 1, and is 70 + 2 * 14 = 98 wide.
    for (int i = 0; i < 7; ++i)
        grid->addWidget(new ShimmerBox(28, 70.0 + (i % 3) * 14, 14), i / 4, i % 4, Qt::AlignLeft);
    pills->addLayout(grid);
    QVBoxLayout* text = previewShimmerSection(col);
    // Without a width these bars fill the column, like lines of running text.
    for (int i = 0; i < 3; ++i)
        text->addWidget(new ShimmerBox(12, std::nullopt, 4));
    text->addWidget(previewShimmerDivider());
    for (int i = 0; i < 2; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new ShimmerBox(8, 8.0, 4));
        row->addWidget(new ShimmerBox(12, 180.0, 4));
        row->addStretch(1);
        text->addLayout(row);
    }
    text->addWidget(previewShimmerDivider());
    col->addStretch(1);
}
