/*
 * Builds the chat's round avatar and keeps one row of a message list in step with a reply that
 * arrives in pieces, by reading and rewriting the caller's own row and label pointers on each
 * call.
 */
#include "pages/brain/brain_chat_parts.h"

#include "common_widgets/chat/typing_indicator.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace brain_onboarding {

QWidget* avatar(int diameter, QWidget* parent)
{
    DtCardLook look;
    look.fill = tokens::color(tokens::kBrainNavy);
    look.radius = diameter / 2.0;
    auto* a = new DtPaintedCard(look, parent);
    a->setObjectName(QStringLiteral("orrinAvatar"));
    a->setFixedSize(diameter, diameter);
    const int pad = diameter / 4;
    auto* l = box::column(a, QMargins(pad, pad, pad, pad));
    l->addWidget(
        new MaterialIcon(QStringLiteral("sentiment_satisfied"), diameter / 2, tokens::color(tokens::kWhite), a));
    return a;
}

void showStreamingReply(const StreamingReply& shown, const std::optional<QString>& reply, QWidget* list,
    QVBoxLayout* layout, const std::function<QWidget*(const QString&)>& bubble)
{
    const bool dots = shown.row && shown.row->objectName() == shown.typingName;
    // The old row goes when the reply is over, or when the first text arrives while the dots still
    // stand. The pointers are cleared at once because deleteLater only runs later, and the code
    // below takes a null row as "make a new one".
    if (!reply || (!reply->isEmpty() && dots)) {
        if (shown.row)
            shown.row->deleteLater();
        shown.row = nullptr;
        shown.text = nullptr;
        if (!reply)
            return;
    }
    if (reply->isEmpty()) {
        if (!shown.row) {
            shown.row = new TypingIndicator(avatar(30, nullptr), list);
            shown.row->setObjectName(shown.typingName);
            layout->insertWidget(layout->count() - 1, shown.row);
        }
        return;
    }
    if (!shown.row) {
        shown.row = bubble(*reply);
        shown.row->setObjectName(shown.bubbleName);
        layout->insertWidget(layout->count() - 1, shown.row);
        return;
    }
    // The label is known only if `bubble` set it; without one the row stays as it was made.
    if (!shown.text)
        return;
    shown.text->setText(*reply);
    // With followWidth 300, text 180 px wide gets a minimum of 184 and text 500 px wide gets 300.
    if (shown.followWidth > 0)
        shown.text->setMinimumWidth(
            std::min(shown.text->fontMetrics().horizontalAdvance(*reply) + 4, shown.followWidth));
}

} // namespace brain_onboarding
