/*
 * Defines compile-time colour constants in the shared tokens namespace, each written as
 * 0xAARRGGBB, so the leading byte is opacity and 0xFF is solid. Tiles and pills come as pairs, a
 * pale fill followed by the stronger colour drawn on it. Several values recur under different
 * names, and since each is a separate literal, changing one leaves its twins as they were.
 */
#pragma once

// The colours of the workflow list, the template galleries and the workflow
// chat, beside the shared table of design_tokens.h.

#include "utils/design_tokens.h"

namespace tokens {

// Status pills: background, then text and dot.
inline constexpr Colour kWfActiveBg { 0xFFDCFCE7 };
inline constexpr Colour kWfActiveText { 0xFF15803D };
inline constexpr Colour kWfPausedBg { 0xFFFEF3C7 };
inline constexpr Colour kWfPausedText { 0xFFB45309 };
inline constexpr Colour kWfDraftBg { 0xFFEFF6FF };
inline constexpr Colour kWfDraftText { 0xFF1D4ED8 };
inline constexpr Colour kWfSwitchOff { 0xFFCBD5E1 }; // also the dashed connectors
inline constexpr Colour kWfRule { 0xFFE5E7EB };
inline constexpr Colour kWfHeaderBand { 0xFFF8FAFC };
// The flow strip of a card: trigger, condition, action, end.
inline constexpr Colour kWfFlowTrigger { 0xFFF97316 };
inline constexpr Colour kWfFlowCondition { 0xFF8B5CF6 };
inline constexpr Colour kWfFlowAction { 0xFF0891B2 };
inline constexpr Colour kWfFlowEnd { 0xFF94A3B8 };
inline constexpr Colour kWfDuplicate { 0xFFF59E0B };
inline constexpr Colour kWfDelete { 0xFFEF4444 };
inline constexpr Colour kWfPopular { 0xFFEA580C };
inline constexpr Colour kWfLinkGreen { 0xFF009056 };
// The leading tiles: tile, then icon.
inline constexpr Colour kWfTileMail { 0xFFFEE2E2 };
inline constexpr Colour kWfIconMail { 0xFFEA4335 };
inline constexpr Colour kWfTileTask { 0xFFDCFCE7 };
// This pair has the same values as kWfActiveBg and kWfActiveText, so recolouring the active pill
// alone makes the two differ.
inline constexpr Colour kWfIconTask { 0xFF15803D };
inline constexpr Colour kWfTileDeal { 0xFFEDE9FE };
inline constexpr Colour kWfIconDeal { 0xFF8B5CF6 };
inline constexpr Colour kWfTileAlert { 0xFFDBEAFE };
inline constexpr Colour kWfIconAlert { 0xFF3B82F6 };
inline constexpr Colour kWfTileChat { 0xFFCFFAFE };
inline constexpr Colour kWfIconChat { 0xFF06B6D4 };
inline constexpr Colour kWfTileContact { 0xFFE0F2FE };
inline constexpr Colour kWfIconContact { 0xFF0EA5E9 };
inline constexpr Colour kWfTileCampaign { 0xFFFFEDD5 };
inline constexpr Colour kWfIconCampaign { 0xFFF97316 };
inline constexpr Colour kWfTileDefault { 0xFFFEF3C7 };
// Same value as kWfDuplicate, while its tile matches kWfPausedBg.
inline constexpr Colour kWfIconDefault { 0xFFF59E0B };
// Template categories.
inline constexpr Colour kWfCatContacts { 0xFF2196F3 };
inline constexpr Colour kWfCatDeals { 0xFFFF9500 };
inline constexpr Colour kWfCatLeads { 0xFF009056 };
inline constexpr Colour kWfCatLinkedin { 0xFF0A66C2 };
inline constexpr Colour kWfCatMeetings { 0xFF800080 };
inline constexpr Colour kWfCatOutreach { 0xFF0EA5E9 };
inline constexpr Colour kWfCatOther { 0xFF677489 };
inline constexpr Colour kWfNoteBox { 0xFFFFF8E1 };
// The workflow chat.
inline constexpr Colour kWfChatRule { 0xFFE8EAED };
inline constexpr Colour kWfChatIconGrey { 0xFF6C757D };
inline constexpr Colour kWfChatDelete { 0xFFDB0000 };
inline constexpr Colour kWfChatUserAvatar { 0xFF334155 };
inline constexpr Colour kWfChatBubble { 0xFFF1F5F9 };
inline constexpr Colour kWfCreatedCard { 0xFFE8F5E9 };
// The green of kWfLinkGreen at alpha 0x66, 102 of 255 or 40 percent, so what lies beneath shows
// through.
inline constexpr Colour kWfCreatedBorder { 0x66009056 };
// Alpha 0x14 is 20 of 255, about 8 percent: over white this blue comes out near 0xFFEEF7FE. Made
// opaque, it would be the full blue of kWfCatContacts.
inline constexpr Colour kWfSelectedChat { 0x142196F3 };
// The phone-width list.
inline constexpr Colour kWfPausedOrange { 0xFFE65100 };
inline constexpr Colour kWfFaintText { 0xAA677489 };
// The same grey as kWfFaintText, fainter only by alpha: 0x99 is 60 percent, 0xAA about 67.
inline constexpr Colour kWfFainterText { 0x99677489 };
inline constexpr Colour kWfScreenGrey { 0xFFF7F7F7 };

} // namespace tokens
