/*
 * Builds the bar in one call as a square-cornered white card with both buttons laid out in a row.
 * The buttons are children of the card and are deleted with it; the returned struct holds plain
 * pointers and owns nothing. An empty handler leaves its button disabled.
 */
#include "common_widgets/primary_button/two_button_bar.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>

TwoButtonBar twoButtonBar(const TwoButtonBarLook& look, const QString& secondaryLabel,
    std::function<void()> onSecondary, const QString& primaryLabel, std::function<void()> onPrimary, QWidget* parent)
{
    TwoButtonBar b;
    DtCardLook card;
    card.fill = Qt::white;
    card.radius = 0;
    b.bar = new DtPaintedCard(card, parent);
    b.bar->setObjectName(look.barName);
    auto* row = box::row(b.bar, { look.sideMargin, 12, look.sideMargin, 12 }, 12);
    PrimaryButton::Options secondary;
    secondary.label = secondaryLabel;
    secondary.onPressed = std::move(onSecondary);
    // White turns the gradient off, so this button keeps full opacity even when `onSecondary` is
    // empty.
    secondary.backgroundColor = Qt::white;
    secondary.labelColor = tokens::color(tokens::kTextStandard);
    secondary.borderColor = tokens::color(tokens::kBorderGrey);
    b.secondary = new PrimaryButton(secondary, b.bar);
    b.secondary->setObjectName(look.secondaryName);
    PrimaryButton::Options primary;
    primary.label = primaryLabel;
    primary.onPressed = std::move(onPrimary);
    if (look.primarySpinner)
        primary.spinnerColor = *look.primarySpinner;
    b.primary = new PrimaryButton(primary, b.bar);
    b.primary->setObjectName(look.primaryName);
    // The stretches share out the width left after margins and spacing: with `primaryStretch` 2,
    // 300 px split into 100 and 200, unless a button's minimum width needs more.
    row->addWidget(b.secondary, 1);
    row->addWidget(b.primary, look.primaryStretch);
    // A result told while the bar shows stands above it, never over its buttons.
    DesktopToasts::keepClear(b.bar);
    return b;
}
