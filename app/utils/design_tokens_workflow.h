#pragma once

// The colours of the workflow analysis views, beside the shared table of
// design_tokens.h (whose names they follow).

#include "utils/design_tokens.h"

namespace tokens {

// The activity heatmap, from no runs (level 0) to the most (level 4).
inline constexpr Colour kHeatLevels[5]
    = { { 0xFFEEF8EE }, { 0xFFC6E6C6 }, { 0xFF86C786 }, { 0xFF4CAF50 }, { 0xFF2E7D32 } };
inline constexpr Colour kHeatTooltip { 0xFF1E1E2E };
inline constexpr Colour kStepWaiting { 0xFFFF9500 }; // a waiting or delayed step
inline constexpr Colour kDelayAccent { 0xAA677489 }; // delay cards of the actions tab
inline constexpr Colour kTrackballLine { 0xFFCCCCCC };
inline constexpr Colour kWorkflowStatusAmber { 0xFFF59E0B }; // the paused pill of the desktop header
inline constexpr Colour kWorkflowRunningIndigo { 0xFF6366F1 };
inline constexpr Colour kEmailPendingYellow { 0xFFCA8A04 };

// The analysis panels' own shades beside the shared table.
inline constexpr Colour kFailingRowFill { 0xFFFEF2F2 }; // a failing node's row
inline constexpr Colour kFilterPillDark { 0xFF111827 }; // the chosen lead filter
inline constexpr Colour kTriggerModelFill { 0xFFFDF4FF };
inline constexpr Colour kTriggerModelText { 0xFF9333EA };
inline constexpr Colour kDelayNodeFill { 0xFFFEF9C3 };
inline constexpr Colour kPeriodPillGrey { 0xFFF3F4F6 };
inline constexpr Colour kErrorCardBorder { 0xFFFFE4E6 };
inline constexpr Colour kTrendGridLine { 0x33CBD5E1 };
inline constexpr Colour kNoStrip { 0x00000000 }; // a card without its side bar or border

} // namespace tokens
