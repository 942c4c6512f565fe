#pragma once

// A template's emoji, centred on a round tint of its category's colour,
// `side` px across, in a `fontPx` font.

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "models/workflow/workflow_template_model.h"

inline DtPaintedLabel* templateEmoji(const WorkflowTemplateModel& t, int side, int fontPx, QWidget* parent)
{
    auto* emoji = new DtPaintedLabel(t.shownEmoji(),
        DtCardLook { dt::withAlpha(t.categoryColor().argb, 0.12), Qt::transparent, side / 2.0, 0 }, {}, parent);
    emoji->setFixedSize(side, side);
    emoji->setAlignment(Qt::AlignCenter);
    emoji->setFont(dt::font(fontPx));
    return emoji;
}
