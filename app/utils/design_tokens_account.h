#pragma once

// The colours of the account and option-list pages, beside the shared table
// of design_tokens.h (whose names they follow).

#include "utils/design_tokens.h"

namespace tokens {

// The option lists' colour swatches: the desktop add dialog's ten and the
// add sheet's seven, in their order.
inline constexpr QRgb kOptionSwatches[10] = { 0xFFB91C1C, 0xFFEA580C, 0xFFEAB308, 0xFF84CC16, 0xFF22C55E, 0xFF38BDF8,
    0xFF2563EB, 0xFF4F46E5, 0xFF7C3AED, 0xFFA855F7 };
inline constexpr QRgb kOptionSheetSwatches[7]
    = { 0xFFAB1717, 0xFFEF7E22, 0xFFF1C232, 0xFF8BC34A, 0xFF43A047, 0xFF1E88E5, 0xFF3F51B5 };
inline constexpr Colour kOptionDefaultPill { 0xFF2196F3 };
inline constexpr Colour kOptionRestrictedPill { 0xFF16A34A };
// The account page's role badge and the password checklist's marks.
inline constexpr Colour kRoleBadgeText { 0xFF15803D };
inline constexpr Colour kRoleBadgeFill { 0xFFDCFCE7 };
inline constexpr Colour kRuleMet { 0xFF22C55E };
inline constexpr Colour kRuleUnmet { 0xFFDB0000 };

} // namespace tokens
