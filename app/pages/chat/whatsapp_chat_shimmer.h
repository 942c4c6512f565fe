#pragma once

// The WhatsApp chat's loading placeholder: seven white rounded bubbles of
// varying widths standing on the bottom, from the bottom up on the right,
// left, right, left, left, right and right side, under a grey shimmer.

#include "common_widgets/shimmers/shimmer.h"

class WhatsAppChatShimmer : public ShimmerPage {
    Q_OBJECT
public:
    explicit WhatsAppChatShimmer(QWidget* parent = nullptr);
};
