/*
 * Assembles the whole skeleton in the constructor, section by section from the top, inside a
 * single Shimmer that fills the widget. The boxes are created without a parent and get one when
 * their layout joins the tree under the shimmer, which is also how each box later finds the
 * shimmer that colours it. Nothing is kept in fields, because the tree is not changed after
 * construction.
 */
#include "common_widgets/shimmers/contact_detail_shimmer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ContactDetailShimmer::ContactDetailShimmer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("contactDetailShimmer"));
    auto* outer = box::column(this, { 0, 0, 0, 0 });
    // Taller than a phone screen: the skeleton is cut at the bottom rather
    // than making the window grow.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    // Ignored takes the height hint out of the parent layout's reckoning, so the widget gets
    // whatever height is left to it. It works together with the missing size constraint above:
    // either one alone would still let the content's height count.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* shimmer = new Shimmer(QColor::fromRgba(tokens::kShimmerBar), QColor::fromRgba(tokens::kSurfaceMuted), this);
    outer->addWidget(shimmer);
    auto* v = box::column(shimmer, { 16, 16, 16, 16 }, 14);

    auto* identity = new QHBoxLayout;
    identity->addWidget(new ShimmerBox(56, 56, 28));
    auto* lines = new QVBoxLayout;
    lines->addWidget(new ShimmerBox(16, 160));
    lines->addWidget(new ShimmerBox(12, 110));
    lines->addWidget(new ShimmerBox(20, 70, 10));
    identity->addLayout(lines, 1);
    v->addLayout(identity);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    for (int i = 0; i < 4; ++i)
        actions->addWidget(new ShimmerBox(44, 44, 22));
    actions->addStretch(1);
    v->addLayout(actions);

    auto* tabs = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* tab = new QVBoxLayout;
        tab->addWidget(new ShimmerBox(14));
        // Only the first tab gets the 3-pixel underline. It has no width of its own and therefore
        // stretches across the tab's third of the row.
        if (i == 0)
            tab->addWidget(new ShimmerBox(3, std::nullopt, 1));
        tabs->addLayout(tab, 1);
    }
    v->addLayout(tabs);

    v->addWidget(new ShimmerBox(16, 140));
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        // The middle entry is mirrored: a stretch stands where the circle would be and pushes the
        // bubble to the right edge. Its bubble gets stretch 0 further down so that it does not
        // share that free space.
        if (i != 1)
            row->addWidget(new ShimmerBox(28, 28, 14), 0, Qt::AlignTop);
        else
            row->addStretch(1);
        auto* bubble = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        head->addWidget(new ShimmerBox(10, 80));
        head->addWidget(new ShimmerBox(10, 50));
        head->addStretch(1);
        bubble->addLayout(head);
        bubble->addWidget(new ShimmerBox(12, 200));
        bubble->addWidget(new ShimmerBox(16, 60, 8));
        row->addLayout(bubble, i == 1 ? 0 : 1);
        v->addLayout(row);
    }
    v->addWidget(new ShimmerBox(16, 140));
    for (int i = 0; i < 4; ++i) {
        v->addWidget(new ShimmerBox(10, 90));
        v->addWidget(new ShimmerBox(14));
    }
    v->addStretch(1);
}
