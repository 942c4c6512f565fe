/*
 * Builds the chat's loading placeholder by turning a fixed table of bubble sizes into rows, with a
 * leading stretch that pushes them to the bottom.
 */
#include "pages/chat/whatsapp_chat_shimmer.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/shimmer.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

WhatsAppChatShimmer::WhatsAppChatShimmer(QWidget* parent)
    : ShimmerPage(QColor::fromRgba(tokens::kLightGrey), QColor::fromRgba(tokens::kBadgeGrey), false, parent)
{
    setObjectName(QStringLiteral("whatsAppChatShimmer"));
    QVBoxLayout* col = shimmerColumn(QMargins(16, 12, 16, 12), 12);
    col->addStretch(1);
    struct Bubble {
        bool right;
        double width;
        double height;
    };
    // Listed from the top down; the bottom one is the first of the sides.
    const Bubble bubbles[] = { { true, 150, 40 }, { true, 210, 52 }, { false, 180, 40 }, { false, 120, 40 },
        { true, 230, 64 }, { false, 170, 40 }, { true, 200, 52 } };
    for (const Bubble& b : bubbles) {
        auto* row = box::row(nullptr, { 0, 0, 0, 0 });
        // ShimmerBox takes the height before the width, the reverse of the table's order.
        auto* box = new ShimmerBox(b.height, b.width, 12);
        // The stretch takes the free width: placed before the box it pushes the bubble right,
        // placed after it the bubble stays left.
        if (b.right)
            row->addStretch(1);
        row->addWidget(box);
        if (!b.right)
            row->addStretch(1);
        col->addLayout(row);
    }
}
